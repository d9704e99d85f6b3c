/*
 * Tells encrypted resources from plain ones by the leading sign_ and converts between the two
 * forms with Xxtea, working from the key and sign that setKeyAndSign() stored.
 */
#include "engine/ResourceDecoder.h"

#include "engine/Xxtea.h"

ResourceDecoder* ResourceDecoder::getInstance() {
    static ResourceDecoder decoder;
    return &decoder;
}

void ResourceDecoder::setKeyAndSign(const std::string& key, const std::string& sign) {
    key_ = key;
    sign_ = sign;
}

bool ResourceDecoder::isEncrypted(const std::string& stored) const {
    // compare() takes at most the sign's length from the front, so bytes shorter than the sign do
    // not match.
    return !sign_.empty() && stored.compare(0, sign_.size(), sign_) == 0;
}

bool ResourceDecoder::decode(const std::string& stored, std::string& out) const {
    if (!isEncrypted(stored)) {
        out = stored;
        return true;
    }
    auto plain = Xxtea::decrypt(stored.substr(sign_.size()), key_);
    out = plain ? std::move(*plain) : std::string();
    return plain.has_value();
}

std::string ResourceDecoder::encode(const std::string& plain) const { return sign_ + Xxtea::encrypt(plain, key_); }
