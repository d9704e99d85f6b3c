/*
 * Turns an event and its named values into one JSON object and appends it to a local file.
 * report() does nothing on a read-only profile; otherwise it takes the wall time, has line() build
 * the text and writes it with a newline. line() sends names and string values through quote() and
 * numbers through number(), so a report stays on one line even when its text holds line breaks.
 */
#include "startup/AnalyticsSink.h"

#include <cmath>
#include <cstdio>

#include "engine/Clock.h"
#include "engine/FileUtils.h"

namespace {
// Length of the well-formed UTF-8 sequence starting at text[at], or 0 when it is not one.
size_t utf8SequenceLength(const std::string& text, size_t at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // 0xC0 and 0xC1 would spell characters below 0x80 in two bytes, so they are refused. A
    // sequence cut off by the end of the text is refused here too, before the loop could read past
    // it.
    if (length == 0 || (length == 2 && lead < 0xC2) || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Must not be given a string: std::get<double> would throw, so line() sorts strings out first.
std::string number(const AnalyticsSink::Value& value) {
    if (const long long* integer = std::get_if<long long>(&value)) return std::to_string(*integer);
    double real = std::get<double>(value);
    // JSON has no NaN or infinity.
    if (!std::isfinite(real)) return "null";
    char buffer[32];
    // 17 significant digits give the same double back when read: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", real);
    return buffer;
}
}  // namespace

std::string AnalyticsSink::quote(const std::string& text) {
    std::string out = "\"";
    for (size_t at = 0; at < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            out += "\\ufffd";
            ++at;
            continue;
        }
        if (length > 1) {
            out.append(text, at, length);
        } else if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(c));
        }
        at += length;
    }
    out.push_back('"');
    return out;
}

std::string AnalyticsSink::line(const std::string& event, const Arguments& arguments, long long timeMilliseconds) {
    std::string out = "{\"event\":" + quote(event) + ",\"args\":{";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) out.push_back(',');
        const Value& value = arguments[i].second;
        out += quote(arguments[i].first) + ":" +
               (std::holds_alternative<std::string>(value) ? quote(std::get<std::string>(value)) : number(value));
    }
    out += "},\"time\":" + std::to_string(timeMilliseconds) + "}";
    return out;
}

void AnalyticsSink::report(const std::string& event, const Arguments& arguments) {
    FileUtils* files = FileUtils::getInstance();
    if (files->isReadOnly()) return;  // a profile being looked at, not played
    std::string text = line(event, arguments, Clock::getInstance()->wallMilliseconds()) + "\n";
    std::string path = files->getWritablePath() + kFileName;
    if (FILE* file = std::fopen(path.c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}
