/*
 * An instant action without state of its own, so cloning just creates another.
 */
#pragma once

#include "engine/ActionInstant.h"

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float progress) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};
