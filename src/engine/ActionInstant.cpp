/*
 * Fires update(1) once per start; startWithTarget() arms it again.
 */
#include "engine/ActionInstant.h"

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

float ActionInstant::advance(float dt) {
    if (!done_) {
        done_ = true;
        update(1.0f);
    }
    return dt;
}
