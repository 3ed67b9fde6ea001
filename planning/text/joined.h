#pragma once
// Lists for people: "a, b and c", "0, 1 or 5", "h264|h265". Every list a message, a help
// text or a heading shows is joined here.

#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace ovalith::planning {

/// `texts` joined by `separator`, the last two by `last`: {"a", "b", "c"} with ", " and
/// " and " gives "a, b and c"; one text is itself, none is empty.
template <typename Texts>
std::string Joined(const Texts& texts, std::string_view separator, std::string_view last) {
    std::string text;
    const std::size_t count = std::size(texts);
    std::size_t i = 0;
    for (const auto& each : texts) {
        text += i == 0 ? std::string_view() : i + 1 == count ? last : separator;
        text += std::string_view(each);
        ++i;
    }
    return text;
}

/// Joined for a list written in place.
inline std::string Joined(std::initializer_list<std::string_view> texts, std::string_view separator,
                          std::string_view last) {
    return Joined<std::initializer_list<std::string_view>>(texts, separator, last);
}

}  // namespace ovalith::planning
