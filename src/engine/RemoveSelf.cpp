#include "engine/RemoveSelf.h"

#include "engine/Node.h"

RemoveSelf* RemoveSelf::create(bool cleanup) { return adoptAutoreleased(new RemoveSelf(cleanup)); }

void RemoveSelf::update(float) {
    // Through removeFromParent when cleaning up, so node kinds that override it get their say.
    if (cleanup_) getTarget()->removeFromParent();
    else getTarget()->removeFromParentAndCleanup(false);
}
