/*
 * Searches a name for listed words and turns a hit into a localised refusal text; a null or
 * nullopt result means that no word was found. The pointer returned leads into the caller's list
 * and holds only while that list is unchanged.
 */
#include "data/NameFilter.h"

#include "data/ReadString.h"
#include "data/TextFormatter.h"

const std::string* NameFilter::findForbiddenWord(const std::string& name) const {
    for (const std::string& word : forbiddenWords_) {
        // An empty word would refuse every name; the validator reports it as a table fault.
        if (!word.empty() && name.find(word) != std::string::npos) return &word;
    }
    return nullptr;
}

std::optional<std::string> NameFilter::forbiddenWordMessage(const std::string& name) const {
    const std::string* word = findForbiddenWord(name);
    if (!word) return std::nullopt;
    return TextFormatter::fill(ReadString::text("strID_hanyoumingganci"), *word);
}

std::string NameFilter::text(const std::string& key) const { return ReadString::text(key); }

void NameFilter::storeName(const std::string& name) {
    if (nameStore_) nameStore_(name);
}
