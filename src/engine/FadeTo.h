#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

// Fades the target's opacity to a value (0 transparent .. 255 opaque).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override { return create(getDuration(), endOpacity_); }

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), endOpacity_(opacity) {}

private:
    uint8_t endOpacity_;
    uint8_t startOpacity_ = 255;
};

// The fades to full and to nothing come along with it.
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
