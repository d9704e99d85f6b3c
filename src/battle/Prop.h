#pragma once

#include "engine/Layer.h"

// A pickup lying on the field; a Msg_PickProp telegram carries it to the hero.
class Prop : public Layer {
public:
    enum Type {
        Around = 0,
        Hp = 1,
        Ice = 2,
        Nuclear = 3,
        Shield = 4,
        Speed = 5,
        Vrille = 6,
        Time = 7,
        Gold = 8,
    };

    Type getKind() const { return kind; }
    // The gold amount for gold, 1 for power-ups.
    int getValue() const { return value; }

protected:
    Prop(Type kind, int value) : kind(kind), value(value) {}
    ~Prop() override = default;

    Type kind;
    int value;
};
