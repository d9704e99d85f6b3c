// encrypt_resource --key K --sign S IN OUT
// Writes IN to OUT as the sign followed by the XXTEA-encrypted bytes (docs/resource-encryption.md),
// so that FileUtils::readFile gives back IN's bytes once the game has set the same key and sign.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ResourceDecoder.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr, "encrypt_resource: %s\nusage: encrypt_resource --key K --sign S IN OUT\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string key, sign, in, out;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if ((argument == "--key" || argument == "--sign") && i + 1 < argc) {
            (argument == "--key" ? key : sign) = argv[++i];
        } else if (!argument.empty() && argument[0] == '-' && argument.size() > 1) {
            return usage(("unknown option " + argument).c_str());
        } else if (in.empty()) {
            in = argument;
        } else if (out.empty()) {
            out = argument;
        } else {
            return usage("too many arguments");
        }
    }
    if (key.empty() || sign.empty()) return usage("--key and --sign are needed and may not be empty");
    if (in.empty() || out.empty()) return usage("IN and OUT are needed");

    std::ifstream input(in, std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "encrypt_resource: cannot read %s\n", in.c_str());
        return 1;
    }
    std::string plain((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());

    ResourceDecoder* decoder = ResourceDecoder::getInstance();
    decoder->setKeyAndSign(key, sign);
    // A file that already carries the sign would be read back still encrypted.
    if (decoder->isEncrypted(plain)) {
        std::fprintf(stderr, "encrypt_resource: %s already begins with the sign\n", in.c_str());
        return 1;
    }
    std::ofstream output(out, std::ios::binary | std::ios::trunc);
    output << decoder->encode(plain);
    if (!output.flush()) {
        std::fprintf(stderr, "encrypt_resource: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
