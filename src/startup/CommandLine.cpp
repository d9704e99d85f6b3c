#include "startup/CommandLine.h"

#include <charconv>
#include <functional>

namespace {

bool parseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

struct OptionRule {
    const char* name;
    bool takesValue;
    // Applies the option; returns false when the value is malformed.
    std::function<bool(CommandLine&, const std::string&)> apply;
};

const std::vector<OptionRule>& optionRules() {
    static const std::vector<OptionRule> rules = {
        {"--headless", false, [](CommandLine& c, const std::string&) { c.headless = true; return true; }},
        {"--frames", true, [](CommandLine& c, const std::string& v) {
             long n = 0;
             if (!parseLong(v, n) || n < 0) return false;
             c.frames = n;
             return true;
         }},
        {"--res", true, [](CommandLine& c, const std::string& v) { c.resDir = v; return !v.empty(); }},
        {"--save-dir", true, [](CommandLine& c, const std::string& v) { c.saveDir = v; return !v.empty(); }},
        {"--screenshot", true, [](CommandLine& c, const std::string& v) { c.screenshotPath = v; return !v.empty(); }},
        {"--seed", true, [](CommandLine& c, const std::string& v) {
             long n = 0;
             if (!parseLong(v, n)) return false;
             c.seed = n;
             return true;
         }},
    };
    return rules;
}

const OptionRule* findRule(const std::string& name) {
    for (const auto& rule : optionRules())
        if (name == rule.name) return &rule;
    return nullptr;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine result;
    size_t i = 0;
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
    }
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
            value = args[++i];
        }
        if (!rule->apply(result, value)) {
            error = std::string("malformed value '") + value + "' for " + rule->name;
            return std::nullopt;
        }
    }
    return result;
}
