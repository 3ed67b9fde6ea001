/*
 * Turns plain text into HTML text; HtmlWithPowers escapes the stretches between powers with
 * HtmlEscape and writes the superscript tags itself.
 */
#include "planning/text/html_escape.h"

namespace ovalith::planning {

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each character is looked at once, so the '&' of a reference just written is not escaped
    // again.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string HtmlWithPowers(std::string_view text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    // Everything before done is already in out. For "10^12 B" at is 2 and end is 5: "10" is
    // escaped, "12" goes into the superscript, and " B" is left for the return.
    std::size_t done = 0;
    for (std::size_t at = text.find('^'); at != std::string_view::npos;
         at = text.find('^', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && digit(text[end])) {
            ++end;
        }
        if (at == 0 || !digit(text[at - 1]) || end == at + 1) {
            continue;  // a caret that raises no number to a power
        }
        out += HtmlEscape(text.substr(done, at - done));
        out += "<sup>";
        out += text.substr(at + 1, end - at - 1);
        out += "</sup>";
        done = end;
    }
    return out + HtmlEscape(text.substr(done));
}

}  // namespace ovalith::planning
