/*
 * Reads the server's command line into a ServerOptions, which already holds the defaults, so an
 * option left out keeps its default. parse() walks the arguments in pairs of option and value,
 * with the help flags standing alone, and stops at the first bad one with a reason in error. What
 * earlier arguments set stays set then, so the options are only complete when it returns true. A
 * repeated option overwrites the earlier value.
 */
#include "server/ServerOptions.h"

#include "server/ServerClock.h"

namespace {

// Takes digits only, so a sign or a space is refused. The limit of ten digits keeps the value at
// 9999999999 or below, far inside int64_t, so the range can be checked after the loop without an
// overflow.
std::optional<int64_t> number(const std::string& text, int64_t low, int64_t high) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

bool parseListen(const std::string& text, ServerOptions& options) {
    // Splits at the last colon, so an address may hold colons itself: "::1:8711" gives the host
    // "::1" and the port 8711. An empty host is refused here, an empty port by number().
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::optional<int64_t> port = number(text.substr(colon + 1), 0, 65535);
    if (!port) return false;
    options.host = text.substr(0, colon);
    options.port = static_cast<int>(*port);
    return true;
}

}  // namespace

bool ServerOptions::usesPostgres() const {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

const char* ServerOptions::usage() {
    return "hordefire-server [options]\n"
           "  --listen ADDRESS:PORT     where to listen (default 127.0.0.1:8711; port 0 picks a free one)\n"
           "  --database FILE|URI       SQLite file (default hordefire-server.db) or postgresql://...\n"
           "  --keywords FILE           the game's forbidden words (Keywords.xml)\n"
           "  --access-log FILE|-       access log file, - for standard output (default), '' for none\n"
           "  --device-rate N           requests per minute from one device (default 120, 0 no limit)\n"
           "  --address-rate N          requests per minute from one address (default 1200, 0 no limit)\n"
           "  --threads N               request threads (default 64)\n"
           "  --connections N           database connections (default: SQLite one reader per core up to 16,\n"
           "                            PostgreSQL 16)\n"
           "  --today YYYYMMDD          serve as if the local date were this day\n";
}

bool ServerOptions::parse(const std::vector<std::string>& arguments, ServerOptions& options, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        // Whatever gets past the help flags needs a value after it, so a last argument standing
        // alone is an error, worded by whether it looks like an option.
        if (i + 1 >= arguments.size()) {
            error = option.rfind("--", 0) == 0 ? option + " needs a value" : "unknown argument " + option;
            return false;
        }
        // Takes the next argument whatever it looks like and moves i onto it, so the loop goes on
        // with the option after it. In "--threads --help" the second word is the value and is
        // refused as a number.
        const std::string& value = arguments[++i];
        std::optional<int64_t> count;
        if (option == "--listen") {
            if (!parseListen(value, options)) {
                error = "--listen wants ADDRESS:PORT, not " + value;
                return false;
            }
        } else if (option == "--database") {
            if (value.empty()) {
                error = "--database needs a file or a postgresql:// address";
                return false;
            }
            options.database = value;
        } else if (option == "--keywords") {
            options.keywordFile = value;
        } else if (option == "--access-log") {
            options.accessLog = value;
        } else if (option == "--device-rate" || option == "--address-rate") {
            // The condition assigns, then tests whether there is a number, not whether it is zero;
            // 0 passes and turns the limit off.
            if (!(count = number(value, 0, 1'000'000'000))) {
                error = option + " wants a whole number, not " + value;
                return false;
            }
            (option == "--device-rate" ? options.deviceRequestsPerMinute : options.addressRequestsPerMinute) = *count;
        } else if (option == "--threads") {
            if (!(count = number(value, 1, 1024))) {
                error = "--threads wants a number from 1 to 1024, not " + value;
                return false;
            }
            options.threads = static_cast<int>(*count);
        } else if (option == "--connections") {
            // The 0 that stands for the backend's default is not accepted here; leaving the option
            // out keeps it.
            if (!(count = number(value, 1, 1024))) {
                error = "--connections wants a number from 1 to 1024, not " + value;
                return false;
            }
            options.connections = static_cast<int>(*count);
        } else if (option == "--today") {
            // Checked here because the ServerClock constructor takes the day as it is, and
            // yesterday() later cuts it up by position for std::stoi, which throws on text without
            // digits.
            if (!ServerClock::isDay(value)) {
                error = "--today wants a date YYYYMMDD, not " + value;
                return false;
            }
            options.fixedDay = value;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}
