#include "Families.h"
namespace artgen {
void makeFrozen(Output&, const Tables&) {}
void makeParticles(Output&, const Tables&) {}
void makeUi(Output&, const Tables&) {}
void makeFloors(Output&, const Tables&) {}
void makeSounds(Output&, const Tables&) {}
void makeMusic(Output&, const Tables&) {}
}
