/*
 * Stores one record as a single byte string. Loading reads the whole file into memory and hands it
 * to the subclass's readData; saving lets writeData fill a buffer first, so the file is touched
 * only once the bytes are complete. The helpers write values one after another without tags, so a
 * subclass must read its fields in the order it wrote them.
 */
#include "profile/DataSaver.h"


#include "engine/FileUtils.h"

std::string DataSaver::getFullPath() const {
    std::string directory = FileUtils::getInstance()->getWritablePath();
    return directory.empty() ? std::string() : directory + fileName_;
}

bool DataSaver::loadData() {
    std::string path = getFullPath();
    if (path.empty()) return false;
    FileUtils* files = FileUtils::getInstance();
    std::string bytes;
    if (!files->readRawFile(path, bytes)) {
        if (FileUtils::pathExists(path)) files->keepAside(path, "it cannot be read");
        return false;
    }
    BinaryReader reader(bytes);
    readData(reader);
    // What was read is kept; the short original is kept too, for whoever wants to look at it.
    if (reader.ranShort()) files->keepAside(path, "it ends early");
    return true;
}

bool DataSaver::saveData() {
    std::string path = getFullPath();
    if (path.empty()) return false;
    BinaryWriter writer;
    writeData(writer);
    return FileUtils::getInstance()->writeFileAtomically(path, writer.bytes());
}

// The pair count goes first, then each key and value: {2: 30} becomes the ints 1, 2, 30.
void DataSaver::writeMap(const std::map<int, int>& map, BinaryWriter& file) {
    file.writeInt(static_cast<int32_t>(map.size()));
    for (const auto& [key, value] : map) {
        file.writeInt(key);
        file.writeInt(value);
    }
}

void DataSaver::readMap(std::map<int, int>& map, BinaryReader& file) {
    int32_t count = 0;
    if (!file.readInt(count)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t key, value;
        // A pair cut in half is dropped, while the pairs before it stay in the map.
        if (!file.readInt(key) || !file.readInt(value)) return;
        map[key] = value;
    }
}

void DataSaver::writeString(const std::string& text, BinaryWriter& file) {
    file.writeInt(static_cast<int32_t>(text.size()));
    file.writeBytes(text);
}

void DataSaver::readString(std::string& text, BinaryReader& file) {
    int32_t length = 0;
    if (!file.readInt(length)) return;
    // Cast to size_t, a negative length would become a huge one. Marking the reader short makes
    // loadData keep the file aside.
    if (length < 0) {
        file.markShort();
        return;
    }
    std::string read;
    if (file.readBytes(static_cast<size_t>(length), read)) text = read;
}

void DataSaver::readInt(int& value, BinaryReader& file) {
    int32_t read;
    if (file.readInt(read)) value = read;
}
