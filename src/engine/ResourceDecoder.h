#pragma once

#include <string>

// Turns stored resource bytes into what the game reads. A file that begins with the sign is
// XXTEA-encrypted behind it; any other file is plain and passes unchanged. The key and the sign are
// build settings of the game, handed over once at start-up before any resource is read.
class ResourceDecoder {
public:
    static ResourceDecoder* getInstance();

    void setKeyAndSign(const std::string& key, const std::string& sign);

    // True when the bytes carry the sign (never true while no sign is set).
    bool isEncrypted(const std::string& stored) const;
    // Plain bytes are copied; encrypted ones decrypted. False when the bytes carry the sign but do
    // not decrypt (wrong key, damaged file); out is then empty.
    bool decode(const std::string& stored, std::string& out) const;
    // The stored form of plain bytes: the sign, then the encrypted bytes.
    std::string encode(const std::string& plain) const;

private:
    ResourceDecoder() = default;
    std::string key_;
    std::string sign_;
};
