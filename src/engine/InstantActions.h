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

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float progress) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
};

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
