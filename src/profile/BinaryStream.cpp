/*
 * Writes and reads 32-bit words lowest byte first, with a sticky failure flag on the reading side.
 */
#include "profile/BinaryStream.h"

void BinaryWriter::writeInt(int32_t value) {
    uint32_t word = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>((word >> shift) & 0xff);
}

bool BinaryReader::readInt(int32_t& value) {
    if (ranShort_ || bytes_.size() - offset_ < 4) {
        ranShort_ = true;
        return false;
    }
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= uint32_t(static_cast<unsigned char>(bytes_[offset_ + i])) << (8 * i);
    offset_ += 4;
    value = static_cast<int32_t>(word);
    return true;
}

bool BinaryReader::readBytes(size_t count, std::string& out) {
    // Comparing with the bytes left, rather than adding count to the offset, can't overflow on a
    // huge count. On failure out stays untouched.
    if (ranShort_ || bytes_.size() - offset_ < count) {
        ranShort_ = true;
        return false;
    }
    out.append(bytes_, offset_, count);
    offset_ += count;
    return true;
}
