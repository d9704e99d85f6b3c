/*
 * Reads particle settings from a property list in XML. load fetches the text and passes it to
 * parse, which walks the key and value pairs of the top dict and hands each to applyKey, where the
 * key picks the field and the way its value is converted. parse works on a local config and copies
 * it out only after the last pair succeeds, so one bad value leaves the caller's config as it was,
 * never half filled.
 */
#include "engine/ParticleConfig.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "engine/FileUtils.h"

namespace {

using Element = const tinyxml2::XMLElement;

// Leaves out untouched on failure. Text after the number is ignored, so "12abc" reads as 12, while
// "1e99" overflows to infinity and is refused like "nan".
bool readNumber(Element* value, float& out) {
    std::string kind = value->Name();
    if (kind != "real" && kind != "integer") return false;
    const char* text = value->GetText();
    if (!text) return false;
    char* end = nullptr;
    float number = std::strtof(text, &end);
    if (end == text || !std::isfinite(number)) return false;
    out = number;
    return true;
}

// Channels the dict does not name take the value of missing: with red 0.5 alone, a colour (missing
// 1) becomes 0.5, 1, 1, 1 and a variance (missing 0) becomes 0.5, 0, 0, 0. A channel of unknown
// name is ignored, but its value must still be a number.
bool readColor(Element* value, Color4F& out, float missing) {
    if (std::string(value->Name()) != "dict") return false;
    out = Color4F{missing, missing, missing, missing};
    for (Element* key = value->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        // Without a name argument this takes whatever element follows the key, so a key with no
        // value meets the next key here and readNumber refuses it.
        Element* channel = key->NextSiblingElement();
        std::string name = key->GetText() ? key->GetText() : "";
        float number = 0;
        if (!channel || !readNumber(channel, number)) return false;
        if (name == "red" || name == "r") out.r = number;
        if (name == "green" || name == "g") out.g = number;
        if (name == "blue" || name == "b") out.b = number;
        if (name == "alpha" || name == "a") out.a = number;
    }
    return true;
}

// Every number key and where it goes.
const std::unordered_map<std::string, float ParticleConfig::*>& numberKeys() {
    // Pointers to members let one table serve any config; a new plain number needs only a line
    // here, and a size also belongs in sizeKeys.
    static const std::unordered_map<std::string, float ParticleConfig::*> keys = {
        {"duration", &ParticleConfig::duration},
        {"emissionRate", &ParticleConfig::emissionRate},
        {"life", &ParticleConfig::life},
        {"lifeVariance", &ParticleConfig::lifeVariance},
        {"speed", &ParticleConfig::speed},
        {"speedVariance", &ParticleConfig::speedVariance},
        {"angle", &ParticleConfig::angle},
        {"angleVariance", &ParticleConfig::angleVariance},
        {"radialAcceleration", &ParticleConfig::radialAcceleration},
        {"radialAccelerationVariance", &ParticleConfig::radialAccelerationVariance},
        {"tangentialAcceleration", &ParticleConfig::tangentialAcceleration},
        {"tangentialAccelerationVariance", &ParticleConfig::tangentialAccelerationVariance},
        {"startSize", &ParticleConfig::startSize},
        {"startSizeVariance", &ParticleConfig::startSizeVariance},
        {"endSize", &ParticleConfig::endSize},
        {"endSizeVariance", &ParticleConfig::endSizeVariance},
        {"startSpin", &ParticleConfig::startSpin},
        {"startSpinVariance", &ParticleConfig::startSpinVariance},
        {"endSpin", &ParticleConfig::endSpin},
        {"endSpinVariance", &ParticleConfig::endSpinVariance},
    };
    return keys;
}

const std::set<std::string>& sizeKeys() {
    static const std::set<std::string> keys = {"startSize", "startSizeVariance", "endSize", "endSizeVariance"};
    return keys;
}

bool applyKey(ParticleConfig& config, const std::string& key, Element* value, const std::string& folder) {
    std::string kind = value->Name();
    float number = 0;
    if (auto found = numberKeys().find(key); found != numberKeys().end()) {
        if (!readNumber(value, number)) return false;
        // A typo in a size would have the renderer build a picture of gigabytes for one particle.
        if (sizeKeys().count(key))
            number = std::clamp(number, -ParticleConfig::kLargestParticle, ParticleConfig::kLargestParticle);
        config.*(found->second) = number;
        return true;
    }
    if (key == "maxParticles") {
        if (!readNumber(value, number)) return false;
        // Clamped while still a float, because converting a float outside the int range is
        // undefined. The fraction is dropped: 12.7 gives 12, and -5 gives 0.
        config.maxParticles = int(std::clamp(number, 0.f, float(ParticleConfig::kMostParticles)));
        return true;
    }
    if (key == "gravityX") return readNumber(value, config.gravity.x);
    if (key == "gravityY") return readNumber(value, config.gravity.y);
    if (key == "positionVarianceX" || key == "sourceVarianceX") return readNumber(value, config.positionVariance.x);
    if (key == "positionVarianceY" || key == "sourceVarianceY") return readNumber(value, config.positionVariance.y);
    if (key == "startColor") return readColor(value, config.startColor, 1);
    if (key == "startColorVariance") return readColor(value, config.startColorVariance, 0);
    // The flag is set only once the colour has been read; the comma expression then yields true as
    // the result.
    if (key == "endColor") return readColor(value, config.endColor, 1) && ((config.hasEndColor = true), true);
    if (key == "endColorVariance") return readColor(value, config.endColorVariance, 0);
    if (key == "additive" || key == "blendAdditive") {
        // A boolean is carried by the element's own name, so there is no text to read.
        if (kind != "true" && kind != "false") return false;
        config.additive = kind == "true";
        return true;
    }
    if (key == "texture") {
        if (kind != "string") return false;
        std::string name = value->GetText() ? value->GetText() : "";
        // The folder already ends in a slash, so joining is enough. An empty name stays empty
        // instead of becoming the bare folder.
        config.texturePath = name.empty() ? "" : folder + name;
        return true;
    }
    if (key == "positionType") {
        static const std::unordered_map<std::string, ParticleConfig::PositionType> types = {
            {"free", ParticleConfig::PositionType::Free},
            {"relative", ParticleConfig::PositionType::Relative},
            {"grouped", ParticleConfig::PositionType::Grouped},
        };
        // An element without text looks up an empty name, which the table lacks, so it fails like
        // an unknown type.
        auto found = types.find(value->GetText() ? value->GetText() : "");
        if (kind != "string" || found == types.end()) return false;
        config.positionType = found->second;
        return true;
    }
    return true;  // unknown keys are ignored
}

}  // namespace

// A negative rate asks for one derived from the other fields: 200 particles living 2 seconds give
// 100 per second, enough to keep the full number alive. A life of zero or less skips the division
// and returns the maximum itself.
float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate >= 0) return emissionRate;
    return life > 0 ? float(maxParticles) / life : float(maxParticles);
}

bool ParticleConfig::parse(const std::string& xml, const std::string& folder, ParticleConfig& config,
                           std::string& error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML: ") + (document.ErrorStr() ? document.ErrorStr() : "");
        return false;
    }
    Element* root = document.FirstChildElement("plist");
    Element* dict = root ? root->FirstChildElement("dict") : nullptr;
    if (!dict) {
        error = "no <plist><dict> at the top";
        return false;
    }
    ParticleConfig parsed;
    for (Element* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        std::string name = key->GetText() ? key->GetText() : "";
        Element* value = key->NextSiblingElement();
        // A key directly after a key means the first has no value. The name check catches this
        // even for names applyKey would ignore.
        if (!value || std::string(value->Name()) == "key" || !applyKey(parsed, name, value, folder)) {
            error = "bad value for key '" + name + "'";
            return false;
        }
    }
    config = parsed;
    return true;
}

ParticleConfig ParticleConfig::load(const std::string& path) {
    static std::set<std::string> reported;
    ParticleConfig config;
    std::string xml, error;
    size_t slash = path.find_last_of('/');
    // Keeps the slash: "effects/fire.plist" gives "effects/", and a path without a slash gives an
    // empty folder.
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    if (!FileUtils::getInstance()->readFile(path, xml)) {
        error = "cannot read the file";
    } else {
        // The result can be dropped because each failure in parse sets error and leaves config at
        // its defaults, which are then returned.
        parse(xml, folder, config, error);
    }
    // insert reports true only for a path not yet in the set, so a broken file loaded repeatedly
    // prints one line. Testing error first keeps good paths out of the set.
    if (!error.empty() && reported.insert(path).second)
        std::fprintf(stderr, "particles: '%s': %s; using the default fountain\n", path.c_str(), error.c_str());
    return config;
}
