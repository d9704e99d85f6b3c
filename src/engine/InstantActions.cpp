/*
 * Each of these actions does its whole work in a single update call on its target node; the time
 * argument is ignored, so repeating it changes nothing for Show and Hide.
 */
#include "engine/InstantActions.h"

#include "engine/Node.h"

Show* Show::create() { return adoptAutoreleased(new Show()); }
void Show::update(float) { getTarget()->setVisible(true); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return adoptAutoreleased(new Hide()); }
void Hide::update(float) { getTarget()->setVisible(false); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return adoptAutoreleased(new RemoveSelf(cleanup)); }
void RemoveSelf::update(float) { getTarget()->removeFromParentAndCleanup(cleanup_); }
