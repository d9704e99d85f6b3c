#pragma once

#include "engine/ActionInstant.h"

// Takes the target out of its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float progress) override;
    RemoveSelf* clone() const override { return create(cleanup_); }

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};
