#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Fills localised texts that carry printf placeholders. The texts are content, so a placeholder that
// does not fit the arguments must not reach printf: such a text is shown as it stands.
class TextFormatter {
public:
    enum class Kind { Integer, Real, Text };
    using Argument = std::variant<long long, double, std::string>;

    // The kinds of the placeholders in order (%d %i %u integers, %f %e %g reals, %s texts, each with
    // optional flags, width and precision; %% is a literal). Nothing when the text holds any other
    // conversion, a '*' width or a lone '%' at the end.
    static std::optional<std::vector<Kind>> placeholders(std::string_view format);

    // The filled text when the placeholders match the arguments in count and kind, else the format
    // itself unchanged.
    static std::string format(const std::string& format, const std::vector<Argument>& arguments);

    template <class... Args>
    static std::string fill(const std::string& format, const Args&... arguments) {
        return TextFormatter::format(format, {toArgument(arguments)...});
    }

private:
    template <class T>
    static Argument toArgument(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return static_cast<long long>(value);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return static_cast<long long>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else {
            return std::string(value);
        }
    }
};
