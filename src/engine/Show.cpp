/*
 * Switches the target to visible on update; the reverse is a Hide.
 */
#include "engine/Show.h"

#include "engine/Hide.h"
#include "engine/Node.h"

Show* Show::create() { return adoptAutoreleased(new Show()); }
void Show::update(float) { getTarget()->setVisible(true); }
ActionInstant* Show::reverse() const { return Hide::create(); }
