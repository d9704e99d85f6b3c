#pragma once

#include <string>

// The save files' own base64: standard bit layout, our own alphabet order, "$" as padding, and a
// last short group filled with '0' bytes rather than zeros. Keeps values in the saves unreadable at
// a glance; it is not a secret.
std::string base64_encode(const unsigned char* bytes, unsigned length);
// Reads up to the first "$", the end, or a character outside the alphabet.
std::string base64_decode(const std::string& text);

// Shorthands for the values the saves hold: an int as its decimal text, a string as its bytes.
std::string base64EncodeText(const std::string& text);
std::string base64EncodeInt(int value);
