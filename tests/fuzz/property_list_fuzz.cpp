// Property lists: parse, read every leaf as every kind, write, and the written form must read back
// to the same document.
#include <optional>

#include "FuzzSupport.h"
#include "engine/PropertyList.h"

namespace {
void readEveryLeaf(const PropertyList& value) {
    for (const PropertyList& item : value.items()) readEveryLeaf(item);
    for (const PropertyList::Entry& entry : value.entries()) readEveryLeaf(entry.second);
    (void)value.asString();
    (void)value.asInteger();
    (void)value.asReal();
    (void)value.asBoolean();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<PropertyList> value = PropertyList::read(fuzz::asString(data, size));
    if (!value) return 0;
    readEveryLeaf(*value);
    const std::string written = PropertyList::write(*value);
    std::optional<PropertyList> again = PropertyList::read(written);
    if (!again) fuzz::fail("a written property list does not read back");
    if (PropertyList::write(*again) != written) fuzz::fail("a property list changed on its way back");
    return 0;
}
