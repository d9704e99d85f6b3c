/*
 * Writes generated images, sound and text below one root folder and keeps a set of names for the
 * manifest. The file writers go through prepare(), which creates the folder and records the name,
 * and then add the file's size to a shared total. One mutex guards the names and the additions to
 * that total, but is not held while pixels or samples are encoded. writeManifest() belongs last,
 * because it lists only names recorded by then.
 */
#include "Output.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace artgen {

namespace fs = std::filesystem;

Output::Output(std::string root) : root_(std::move(root)) {}

// Takes the mutex through listName(). std::mutex is not recursive, so callers must lock only after
// this returns.
std::string Output::prepare(const std::string& path) {
    fs::path full = fs::path(root_) / path;
    fs::create_directories(full.parent_path());
    listName(path);
    return full.string();
}

void Output::listName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.insert(name);
}

void Output::writePng(const std::string& path, const Image& image) {
    writePng(path, image.width(), image.height(), image.toRgba8());
}

void Output::writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::string full = prepare(path);
    FILE* file = std::fopen(full.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + full);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so its structs and the file are released before
    // the exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("libpng failed on " + full);
    }
    png_init_io(png, file);
    // Speed matters more than the last few percent: the build runs this on every generator change.
    png_set_compression_level(png, 5);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    long size = std::ftell(file);
    std::fclose(file);
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_ += static_cast<size_t>(std::max(0L, size));
}

namespace {

// Low byte first, as WAV requires on any host: 0x01020304 is stored as 04 03 02 01.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

void Output::writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    std::string data;
    data.reserve(samples.size() * 2);
    for (float v : samples) {
        // Clamping first makes the value fit 16 bits: 0.5 becomes 16384 and 2.0 becomes 32767.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(data, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. 100 samples add 200, giving 236.
    put32(wav, static_cast<uint32_t>(36 + data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);   // PCM
    put16(wav, 1);   // mono
    put32(wav, static_cast<uint32_t>(sampleRate));
    put32(wav, static_cast<uint32_t>(sampleRate * 2));
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, static_cast<uint32_t>(data.size()));
    wav += data;
    writeText(path, wav);
}

void Output::writeText(const std::string& path, const std::string& text) {
    std::string full = prepare(path);
    // Binary mode matters because writeWav() also ends here, and newline translation would corrupt
    // its samples.
    std::ofstream out(full, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + full);
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_ += text.size();
}

void Output::copyFile(const std::string& from, const std::string& to) {
    std::string target = prepare(to);
    fs::copy_file(fs::path(root_) / from, target, fs::copy_options::overwrite_existing);
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_ += static_cast<size_t>(fs::file_size(target));
}

void Output::writeContact(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba) {
    if (contactDir_.empty()) return;
    // Shown at twice the size, cropped to a screenful: enough to judge a sheet at a glance.
    const int zoom = 2;
    // A sheet 1000 pixels wide would become 2000, so it is cut to 1600 and shows its left 800
    // pixels.
    int shownWidth = std::min(width * zoom, 1600), shownHeight = std::min(height * zoom, 1600);
    std::vector<uint8_t> shown(static_cast<size_t>(shownWidth) * shownHeight * 4);
    for (int y = 0; y < shownHeight; ++y) {
        for (int x = 0; x < shownWidth; ++x) {
            const uint8_t* src = &rgba[(static_cast<size_t>(y / zoom) * width + x / zoom) * 4];
            uint8_t* dst = &shown[(static_cast<size_t>(y) * shownWidth + x) * 4];
            // Two greys alternate in 16-pixel tiles so that transparent areas show. The mix below
            // expects colour that is not premultiplied by alpha.
            int checker = ((x / 16) + (y / 16)) % 2 ? 96 : 110;
            float a = src[3] / 255.0f;
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<uint8_t>(src[k] * a + checker * (1 - a));
            dst[3] = 255;
        }
    }
    // A separate Output keeps these names and bytes out of the main manifest and total.
    Output contact(contactDir_);
    contact.writePng(name + ".png", shownWidth, shownHeight, shown);
}

void Output::writeManifest(const std::string& path) {
    std::string text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The manifest lists itself too. The set yields sorted names without duplicates, whatever
        // order the files were written in.
        names_.insert(path);
        for (const auto& n : names_) text += n + "\n";
    }
    std::string full = (fs::path(root_) / path).string();
    std::ofstream out(full, std::ios::binary);
    out << text;
}

}  // namespace artgen
