/*
 * Declares an instant action with no fields of its own, so clone simply creates another.
 */
#pragma once

#include "engine/ActionInstant.h"

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float progress) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};
