/*
 * Fills printf-style texts without trusting them to match the arguments. scan() finds the
 * placeholders or rejects the text as a whole; format() compares their count and kinds with the
 * arguments, and only then does fillOne() give snprintf one placeholder with one argument. Text in
 * between is copied by appendLiteral(). placeholders() uses the same scan, so what it reports is
 * what format() will accept.
 */
#include "data/TextFormatter.h"

#include <cstdio>

namespace {
// One placeholder as found in the text.
struct Placeholder {
    size_t begin = 0;
    size_t end = 0;  // one past the conversion letter
    TextFormatter::Kind kind = TextFormatter::Kind::Integer;
};

// Unlike strchr, never matches a NUL byte of the text.
bool isOneOf(char c, std::string_view letters) { return letters.find(c) != std::string_view::npos; }

// Parses the placeholder starting at text[begin] == '%'. Returns false for a form we do not fill.
bool parsePlaceholder(std::string_view text, size_t begin, Placeholder& out) {
    size_t at = begin + 1;
    while (at < text.size() && isOneOf(text[at], "-+ #0")) ++at;
    // Width is limited to three digits and precision to two, which bounds the padding. In "%1000d"
    // the fourth digit stands where the letter should be, so the text is rejected; "%5.2f" passes.
    size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 3) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 2) ++at, ++digits;
    }
    // The text ended before a conversion letter, as in "100%".
    if (at >= text.size()) return false;
    const char letter = text[at];
    if (isOneOf(letter, "diu")) {
        out.kind = TextFormatter::Kind::Integer;
    } else if (isOneOf(letter, "fFeEgG")) {
        out.kind = TextFormatter::Kind::Real;
    } else if (letter == 's') {
        out.kind = TextFormatter::Kind::Text;
    } else {
        // This also turns away '*', "%n" and length modifiers such as the l of "%ld".
        return false;
    }
    out.begin = begin;
    out.end = at + 1;
    return true;
}

// Every placeholder of the text, or nothing when one is malformed. Literal "%%" is skipped.
std::optional<std::vector<Placeholder>> scan(std::string_view text) {
    std::vector<Placeholder> found;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') continue;
        if (at + 1 < text.size() && text[at + 1] == '%') {
            ++at;
            continue;
        }
        Placeholder placeholder;
        if (!parsePlaceholder(text, at, placeholder)) return std::nullopt;
        found.push_back(placeholder);
        // The loop's own increment then lands just behind the conversion letter.
        at = placeholder.end - 1;
    }
    return found;
}

TextFormatter::Kind kindOf(const TextFormatter::Argument& argument) {
    // The indexes follow the order of the types in Argument; reordering the variant means changing
    // these cases too.
    switch (argument.index()) {
        case 0: return TextFormatter::Kind::Integer;
        case 1: return TextFormatter::Kind::Real;
        default: return TextFormatter::Kind::Text;
    }
}

// One checked placeholder filled through snprintf with exactly its own argument.
std::string fillOne(std::string spec, const TextFormatter::Argument& argument) {
    char letter = spec.back();
    std::vector<char> buffer(64);
    for (;;) {
        int written = 0;
        if (const long long* integer = std::get_if<long long>(&argument)) {
            // Widen the conversion so that the argument's type is the one printf reads.
            spec.pop_back();
            // "%5d" becomes "%5lld" and "%i" becomes "%lld", matching the long long passed.
            std::string wide = spec + "ll" + (letter == 'i' ? 'd' : letter);
            written = std::snprintf(buffer.data(), buffer.size(), wide.c_str(), *integer);
            // Restored because the loop may run again with a larger buffer.
            spec.push_back(letter);
        } else if (const double* real = std::get_if<double>(&argument)) {
            written = std::snprintf(buffer.data(), buffer.size(), spec.c_str(), *real);
        } else {
            written =
                std::snprintf(buffer.data(), buffer.size(), spec.c_str(), std::get<std::string>(argument).c_str());
        }
        if (written < 0) return std::string();
        // snprintf returns the length without the closing NUL, so a result of 64 characters does
        // not fit 64 bytes and is made again with 65.
        if (static_cast<size_t>(written) < buffer.size()) return std::string(buffer.data(), written);
        buffer.resize(static_cast<size_t>(written) + 1);
    }
}

// The text between placeholders, with "%%" turned into "%".
void appendLiteral(std::string& out, std::string_view text) {
    for (size_t at = 0; at < text.size(); ++at) {
        out.push_back(text[at]);
        // Skips the second sign of a pair: "50%% off" comes out as "50% off".
        if (text[at] == '%' && at + 1 < text.size() && text[at + 1] == '%') ++at;
    }
}
}  // namespace

std::optional<std::vector<TextFormatter::Kind>> TextFormatter::placeholders(std::string_view format) {
    auto found = scan(format);
    if (!found) return std::nullopt;
    std::vector<Kind> kinds;
    for (const Placeholder& placeholder : *found) kinds.push_back(placeholder.kind);
    return kinds;
}

std::string TextFormatter::format(const std::string& format, const std::vector<Argument>& arguments) {
    auto found = scan(format);
    // The text is returned raw here, so a "%%" in it stays doubled.
    if (!found || found->size() != arguments.size()) return format;
    // All kinds are compared before anything is written, so a mismatch in the last argument never
    // leaves a half-filled text.
    for (size_t index = 0; index < arguments.size(); ++index) {
        if ((*found)[index].kind != kindOf(arguments[index])) return format;
    }
    std::string out;
    // Index behind the last placeholder copied. "Buy %d of %s" with 3 and "ammo" appends "Buy ",
    // "3", " of " and "ammo", moving this to 6 and then 12.
    size_t copied = 0;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const Placeholder& placeholder = (*found)[index];
        appendLiteral(out, std::string_view(format).substr(copied, placeholder.begin - copied));
        out += fillOne(format.substr(placeholder.begin, placeholder.end - placeholder.begin), arguments[index]);
        copied = placeholder.end;
    }
    appendLiteral(out, std::string_view(format).substr(copied));
    return out;
}
