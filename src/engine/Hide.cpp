/*
 * Hides the target through setVisible and offers Show as the reverse action.
 */
#include "engine/Hide.h"

#include "engine/Node.h"
#include "engine/Show.h"

Hide* Hide::create() { return adoptAutoreleased(new Hide()); }
void Hide::update(float) { getTarget()->setVisible(false); }
ActionInstant* Hide::reverse() const { return Show::create(); }
