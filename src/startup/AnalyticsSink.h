#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

// Where analytics reports go on this build: one JSON line per report appended to "analytics.jsonl"
// in the writable directory, {"event":...,"args":{...},"time":<ms>}. Fire and forget: a file that
// cannot be written loses the report and nothing else.
class AnalyticsSink {
public:
    using Value = std::variant<long long, double, std::string>;
    using Arguments = std::vector<std::pair<std::string, Value>>;

    static constexpr const char* kFileName = "analytics.jsonl";

    static void report(const std::string& event, const Arguments& arguments = {});
    // The line report() writes, without its newline.
    static std::string line(const std::string& event, const Arguments& arguments, long long timeMilliseconds);
    // A JSON string literal (quotes included); bytes that are not UTF-8 become U+FFFD.
    static std::string quote(const std::string& text);
};
