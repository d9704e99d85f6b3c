/*
 * Defines makeParticles as a no-op, so calling it writes nothing.
 */
#include "Families.h"
namespace artgen {
void makeParticles(Output&, const Tables&) {}
}
