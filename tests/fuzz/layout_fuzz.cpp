// Layout files: whatever builds a widget tree is laid out and drawn for one frame.
#include "FuzzSupport.h"
#include "engine/LayoutLoader.h"
#include "engine/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepareEngine();
    std::string error;
    if (Widget* root = LayoutLoader::loadFromString(fuzz::asString(data, size), error)) fuzz::drawOnce(root);
    return 0;
}
