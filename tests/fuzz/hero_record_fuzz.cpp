// The hero's property-list save: whatever reads, writing it and reading that again gives the same file.
#include "FuzzSupport.h"
#include "profile/HeroData.h"
#include "profile/PlistWriter.h"

namespace {
constexpr const char* kFile = "Hero.plist";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepareEngine();
    fuzz::writeScratchFile(kFile, fuzz::asString(data, size));
    HeroData hero;
    // Input that does not read as a hero is an ordinary outcome, not a failure.
    if (!PlistWriter::read(hero, kFile)) return 0;
    if (!PlistWriter::write(hero, kFile)) fuzz::fail("a hero that was read could not be written");
    // The first output is the reference, not the input, which may spell the same hero differently.
    // It is held in memory because the second write replaces the file.
    const std::string written = fuzz::readScratchFile(kFile);

    HeroData again;
    if (!PlistWriter::read(again, kFile)) fuzz::fail("a written hero does not read back");
    if (!PlistWriter::write(again, kFile)) fuzz::fail("a reread hero could not be written");
    if (fuzz::readScratchFile(kFile) != written) fuzz::fail("the hero changed on its way back");
    return 0;
}
