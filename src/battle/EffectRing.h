#pragma once

#include <cstddef>
#include <vector>

#include "battle/EffectSprite.h"

// Effect sprites in a fixed number of places, oldest first: what the battle shows at once is bounded,
// and the oldest goes first when more come. Allocates only when built.
class EffectRing {
public:
    explicit EffectRing(size_t capacity) : slots(capacity, nullptr) {}

    size_t size() const { return count; }
    bool isFull() const { return count == slots.size(); }
    // The oldest; nullptr when empty.
    EffectSprite* front() const { return count > 0 ? slots[head] : nullptr; }
    void popFront() {
        if (count == 0) return;
        head = (head + 1) % slots.size();
        --count;
    }
    // Adds at the back; a full ring first lets its oldest go and hands it back.
    EffectSprite* push(EffectSprite* sprite) {
        EffectSprite* dropped = nullptr;
        if (isFull()) {
            dropped = front();
            popFront();
        }
        slots[(head + count) % slots.size()] = sprite;
        ++count;
        return dropped;
    }
    // The oldest moves to the back and is handed back (for reuse); nullptr when empty.
    EffectSprite* rotate() {
        EffectSprite* oldest = front();
        if (oldest != nullptr) {
            popFront();
            push(oldest);
        }
        return oldest;
    }

    // The sprite for one more effect: the oldest when it has played or the ring is full (it starts
    // over), else a new one from create().
    template <typename Create>
    EffectSprite* take(Create create) {
        EffectSprite* oldest = front();
        if (oldest != nullptr && (!oldest->isShowing() || isFull())) {
            return rotate();
        }
        EffectSprite* made = create();
        push(made);
        return made;
    }

    // Fills the ring with hidden sprites from create(), so that no effect of a battle makes one.
    template <typename Create>
    void fill(Create create) {
        while (!isFull()) {
            EffectSprite* made = create();
            made->setVisible(false);
            push(made);
        }
    }

private:
    std::vector<EffectSprite*> slots;
    size_t head = 0;
    size_t count = 0;
};
