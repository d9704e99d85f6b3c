/*
 * Turns the argument words into a CommandLine in three stages: an optional command word at the
 * front, then options looked up in a table of rules that each write their own field, then checks
 * that involve several options at once. The first bad word ends the parse with a message and no
 * result. An option given twice keeps its last value.
 */
#include "startup/CommandLine.h"

#include <charconv>
#include <functional>

namespace {

// Accepts only a whole decimal number: 12x stops before the end, a leading space or plus sign is
// refused, and a number too large for long comes back as an error. A minus sign is allowed, so
// callers check the range themselves.
bool parseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// MODE,SEASON,LEVEL with a game mode (1, 2, 3 or 5), a season 1..6 and a level 1..8.
bool parseBattle(const std::string& text, CommandLine::BattleChoice& out) {
    long parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int index = 0; index < 3; ++index) {
        size_t comma = text.find(',', start);
        bool last = index == 2;
        // A comma must follow the first two parts and must not follow the third: 1,2 fails at the
        // second part and 1,2,3,4 at the third.
        if (last != (comma == std::string::npos)) return false;
        std::string part = text.substr(start, last ? std::string::npos : comma - start);
        if (!parseLong(part, parts[index])) return false;
        // After the last part comma is npos and this wraps to 0, which is harmless because the
        // loop ends there.
        start = comma + 1;
    }
    bool modeKnown = parts[0] == 1 || parts[0] == 2 || parts[0] == 3 || parts[0] == 5;
    // The ranges are checked while the values are still long, so the casts to int below cannot cut
    // them.
    if (!modeKnown || parts[1] < 1 || parts[1] > 6 || parts[2] < 1 || parts[2] > 8) return false;
    out = {int(parts[0]), int(parts[1]), int(parts[2])};
    return true;
}

// WIDTHxHEIGHT in pixels, each 100..8192.
bool parseWindowSize(const std::string& text, std::pair<int, int>& out) {
    // Splits at the first small x, so 1280x720 gives 1280 and 720. A second x lands in the height
    // and fails as a number.
    size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    long width = 0, height = 0;
    if (!parseLong(text.substr(0, cross), width) || !parseLong(text.substr(cross + 1), height)) return false;
    if (width < 100 || height < 100 || width > 8192 || height > 8192) return false;
    out = {int(width), int(height)};
    return true;
}

// Only plain http(s) addresses: the requests add their paths after it.
bool isServicesUrl(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

// One row of the option table; a new option needs only a row and a field to write. For an option
// that takes no value, apply gets an empty string.
struct OptionRule {
    const char* name;
    bool takesValue;
    // Applies the option; returns false when the value is malformed.
    std::function<bool(CommandLine&, const std::string&)> apply;
};

// A whole number within [low, high].
bool parseBounded(const std::string& text, long low, long high, int& out) {
    // On refusal out keeps what it had.
    long n = 0;
    if (!parseLong(text, n) || n < low || n > high) return false;
    out = int(n);
    return true;
}

// Built on the first call and kept until exit, so the pointers findRule returns into it stay
// valid.
const std::vector<OptionRule>& optionRules() {
    static const std::vector<OptionRule> rules = {
        {"--headless", false, [](CommandLine& c, const std::string&) { c.headless = true; return true; }},
        {"--frames", true, [](CommandLine& c, const std::string& v) {
             long n = 0;
             // Zero is accepted as a frame count; only negative ones are refused.
             if (!parseLong(v, n) || n < 0) return false;
             c.frames = n;
             return true;
         }},
        {"--res", true, [](CommandLine& c, const std::string& v) { c.resDir = v; return !v.empty(); }},
        {"--save-dir", true, [](CommandLine& c, const std::string& v) { c.saveDir = v; return !v.empty(); }},
        {"--screenshot", true, [](CommandLine& c, const std::string& v) { c.screenshotPath = v; return !v.empty(); }},
        {"--battle", true, [](CommandLine& c, const std::string& v) {
             CommandLine::BattleChoice choice;
             if (!parseBattle(v, choice)) return false;
             c.battle = choice;
             return true;
         }},
        {"--record", true, [](CommandLine& c, const std::string& v) { c.recordPath = v; return !v.empty(); }},
        {"--replay", true, [](CommandLine& c, const std::string& v) { c.replayPath = v; return !v.empty(); }},
        {"--verbose", false, [](CommandLine& c, const std::string&) { c.verbose = true; return true; }},
        {"--scene", true, [](CommandLine& c, const std::string& v) { c.sceneName = v; return !v.empty(); }},
        {"--services", true, [](CommandLine& c, const std::string& v) {
             c.servicesUrl = v;
             // Needs more than 8 characters, so a bare scheme without a host is refused.
             return isServicesUrl(v) && v.size() > std::string("https://").size();
         }},
        {"--window-size", true, [](CommandLine& c, const std::string& v) {
             std::pair<int, int> size;
             if (!parseWindowSize(v, size)) return false;
             c.windowSize = size;
             return true;
         }},
        {"--autoplay", false, [](CommandLine& c, const std::string&) { c.autoplay = true; return true; }},
        {"--summary", false, [](CommandLine& c, const std::string&) { c.summary = true; return true; }},
        {"--seed", true, [](CommandLine& c, const std::string& v) {
             long n = 0;
             if (!parseLong(v, n)) return false;
             c.seed = n;
             return true;
         }},
        {"--mode", true, [](CommandLine& c, const std::string& v) { return parseBounded(v, 1, 3, c.simulateMode); }},
        {"--runs", true, [](CommandLine& c, const std::string& v) { return parseBounded(v, 1, 100, c.runs); }},
        {"--seasons", true, [](CommandLine& c, const std::string& v) { return parseBounded(v, 1, 6, c.seasons); }},
        {"--out", true, [](CommandLine& c, const std::string& v) { c.outDir = v; return !v.empty(); }},
        {"--start-profile", true, [](CommandLine& c, const std::string& v) { c.startProfile = v; return !v.empty(); }},
    };
    return rules;
}

// Names must match exactly, so --seed=5 is unknown: the value has to be a word of its own. Returns
// null for an unknown name.
const OptionRule* findRule(const std::string& name) {
    for (const auto& rule : optionRules())
        if (name == rule.name) return &rule;
    return nullptr;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine result;
    size_t i = 0;
    // A command word counts only as the first argument; later it would be looked up as an option
    // and refused. The list must therefore start after the program's name. The profile command
    // uses up two words, the others one.
    if (i < args.size() && args[i] == "profile") {
        if (i + 1 >= args.size() || args[i + 1] != "show") {
            error = "usage: hordefire profile show [--save-dir DIR]";
            return std::nullopt;
        }
        result.command = Command::ProfileShow;
        i += 2;
    } else if (i < args.size() && args[i] == "validate-data") {
        result.command = Command::ValidateData;
        i += 1;
    } else if (i < args.size() && args[i] == "simulate-campaign") {
        result.command = Command::SimulateCampaign;
        i += 1;
    }
    // Options are accepted with whichever command was chosen, so --runs parses for a plain game
    // too.
    for (; i < args.size(); ++i) {
        const OptionRule* rule = findRule(args[i]);
        if (!rule) {
            error = "unknown option '" + args[i] + "' (see README for the command line)";
            return std::nullopt;
        }
        std::string value;
        if (rule->takesValue) {
            if (i + 1 >= args.size()) {
                error = std::string("option ") + rule->name + " needs a value";
                return std::nullopt;
            }
            // Steps past the value so the loop does not read it as an option. The word is taken
            // even if it starts with a dash, which lets --seed -5 through.
            value = args[++i];
        }
        if (!rule->apply(result, value)) {
            error = std::string("malformed value '") + value + "' for " + rule->name;
            return std::nullopt;
        }
    }
    // A TD battle ends on its own clock, the player or not.
    bool tdBattle = result.battle && result.battle->mode == 5;
    // Tests whether --frames was given, not its number, so --frames 0 counts as an end.
    bool endsByItself = result.frames || result.autoplay || !result.replayPath.empty() || tdBattle;
    // Only the game itself is held to this; the other commands pass with --headless alone.
    if (result.command == Command::Play && result.headless && !endsByItself) {
        error = "a headless game needs --frames N, --autoplay, --replay FILE or a TD battle, or nothing would ever end it";
        return std::nullopt;
    }
    // Both paths are empty by default and would compare equal, hence the test for an empty one
    // first.
    if (!result.recordPath.empty() && result.recordPath == result.replayPath) {
        error = "--record and --replay name the same file";
        return std::nullopt;
    }
    return result;
}
