// The strings file and the resource decoder. An odd first byte stores the rest encrypted with the
// game's key, so the text parser is reached through the decoder; an even one hands the rest to the
// decoder as it stands (a damaged encrypted file when it carries the sign).
#include <memory>

#include "FuzzSupport.h"
#include "data/ReadString.h"
#include "engine/ResourceDecoder.h"
#include "startup/BuildSettings.h"

namespace {
constexpr const char* kKeys[] = {"strID_Start", "", "id"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ResourceDecoder* decoder = ResourceDecoder::getInstance();
    decoder->setKeyAndSign(BuildSettings::kResourceKey, BuildSettings::kResourceSign);
    const std::string rest = fuzz::asString(data + 1, size - 1);
    const std::string stored = (data[0] & 1) ? decoder->encode(rest) : rest;

    std::string text;
    if (!decoder->decode(stored, text)) return 0;
    if ((data[0] & 1) && text != rest) fuzz::fail("encrypted bytes decoded to something else");
    for (int language : {0, 1}) {
        ReadString::languageConfig = language;
        std::unique_ptr<ReadString> strings = ReadString::fromText(text);
        if (!strings) continue;
        for (const char* key : kKeys) {
            (void)strings->parse(key);
            (void)strings->has(key);
        }
    }
    return 0;
}
