/*
 * Decides whether a player name may be shown. fromKeywordFile() loads the forbidden words once,
 * and refusal() then checks each name against the UTF-8, length, control character and word rules
 * in turn, returning the first reason that applies.
 */
#include "server/NameRules.h"

#include <tinyxml2.h>

#include <cstdint>
#include <stdexcept>

// Empty words are dropped because find() matches an empty string in any name, which would refuse
// every player.
NameRules::NameRules(std::vector<std::string> forbiddenWords) {
    for (std::string& word : forbiddenWords)
        if (!word.empty()) forbiddenWords_.push_back(std::move(word));
}

NameRules NameRules::fromKeywordFile(const std::string& path) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        throw std::runtime_error("cannot read the forbidden words from " + path);
    const tinyxml2::XMLElement* root = document.RootElement();
    std::vector<std::string> words;
    // Only direct children of the root are read, and a Keyword without the attribute is skipped.
    for (const tinyxml2::XMLElement* keyword = root ? root->FirstChildElement("Keyword") : nullptr; keyword;
         keyword = keyword->NextSiblingElement("Keyword")) {
        if (const char* word = keyword->Attribute("keyword")) words.emplace_back(word);
    }
    return NameRules(std::move(words));
}

// Counts code points, not bytes or visible glyphs. The lead byte's high bits give the number of
// bytes that follow: 0xC3 0xA9 has one, and (0x03 << 6) | 0x29 gives 0xE9, one character.
std::optional<size_t> NameRules::utf8Length(const std::string& text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t extra;
        uint32_t code;
        if (lead < 0x80) {
            extra = 0;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // Keeps the loop below inside the text: a lone 0xC3 at the end needs one more byte and is
        // refused.
        if (i + extra >= text.size()) return std::nullopt;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length. 0xC0 0xAF decodes to 0x2F, which fits in one
        // byte, so this overlong form is refused, as are surrogates and codes past 0x10FFFF.
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        i += extra + 1;
    }
    return characters;
}

std::optional<std::string> NameRules::refusal(const std::string& name) const {
    std::optional<size_t> length = utf8Length(name);
    if (!length) return "the name is not valid UTF-8";
    if (*length == 0) return "the name is empty";
    if (*length > kMaxCharacters) return "the name is longer than 16 characters";
    // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and so below
    // 0x20.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "the name holds a control character";
    // Matches anywhere in the name and minds case: "bad" refuses "badge" but not "Bad".
    for (const std::string& word : forbiddenWords_)
        if (name.find(word) != std::string::npos) return "the name holds a forbidden word";
    return std::nullopt;
}
