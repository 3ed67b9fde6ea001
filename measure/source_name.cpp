#include "measure/source_name.h"

#include <algorithm>
#include <array>

#include "core/ascii_case.h"

namespace ovalith::measure {

namespace {

bool Contains(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (SameIgnoringCase(text.substr(i, word.size()), word)) {
            return true;
        }
    }
    return false;
}

bool IsStreamScheme(std::string_view scheme) {
    return SameIgnoringCase(scheme, "rtsp") || SameIgnoringCase(scheme, "rtsps") ||
           SameIgnoringCase(scheme, "http") || SameIgnoringCase(scheme, "https");
}

// A key whose value is a login: one of these words, or a longer key holding one of the
// unmistakable ones ("adminPassword", "access_token").
bool IsLoginKey(std::string_view key) {
    static constexpr std::array<std::string_view, 15> kKeys = {
        "user", "username", "usr",  "login", "password", "passwd", "pass",      "pwd",
        "pw",   "token",    "auth", "key",   "secret",   "apikey", "passphrase"};
    static constexpr std::array<std::string_view, 5> kParts = {"pass", "pwd", "token", "secret",
                                                               "auth"};
    return std::any_of(kKeys.begin(), kKeys.end(),
                       [key](std::string_view k) { return SameIgnoringCase(k, key); }) ||
           std::any_of(kParts.begin(), kParts.end(),
                       [key](std::string_view k) { return Contains(key, k); });
}

bool StartsSegment(char c) { return c == '/' || c == '?' || c == '&' || c == ';' || c == '#'; }
bool EndsValue(char c) { return c == '&' || c == ';' || c == '#'; }

// `text` with the value of every login parameter as "***": a parameter is "key=value" at
// the start of `text` or after any of / ? & ; # (so "&amp;password=" too), and its value
// runs to the next & ; or #, whatever it holds.
std::string MaskParameters(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && !StartsSegment(text[end])) {
            ++end;
        }
        const std::string_view segment = text.substr(i, end - i);
        const std::size_t eq = segment.find('=');
        if (eq != std::string_view::npos && IsLoginKey(segment.substr(0, eq))) {
            out.append(segment.substr(0, eq + 1)).append("***");
            end = i + eq + 1;
            while (end < text.size() && !EndsValue(text[end])) {
                ++end;
            }
        } else {
            out.append(segment);
        }
        if (end < text.size()) {
            out.push_back(text[end]);  // the delimiter
            ++end;
        }
        i = end;
    }
    return out;
}

// A name with a scheme, in parts: "rtsp" ":" "//" "user:pw@" "host/path?query".
struct Parts {
    std::string_view scheme;
    std::string_view slashes;  // the '/' after the ':', as many as were typed
    std::string_view body;     // after the user information
};

bool Split(std::string_view source, Parts& parts) {
    parts.scheme = SchemeOf(source);
    if (parts.scheme.empty()) {
        return false;
    }
    std::string_view rest = source.substr(parts.scheme.size() + 1);
    const std::size_t slashes = std::min(rest.find_first_not_of('/'), rest.size());
    parts.slashes = rest.substr(0, slashes);
    rest.remove_prefix(slashes);
    const std::size_t at = rest.rfind('@');
    parts.body = at == std::string_view::npos ? rest : rest.substr(at + 1);
    return true;
}

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string_view SchemeOf(std::string_view source) {
    // scheme = letter *( letter / digit / "+" / "-" / "." ), then ':'.
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!(letter || (i > 0 && other))) {
            break;
        }
        ++i;
    }
    return i > 0 && i < source.size() && source[i] == ':' ? source.substr(0, i)
                                                          : std::string_view();
}

SourceForm FormOf(std::string_view source) {
    if (source.empty()) {
        return SourceForm::Empty;
    }
    const std::string_view scheme = SchemeOf(source);
    if (scheme.empty()) {
        return SourceForm::File;
    }
    if (!IsStreamScheme(scheme)) {
        return SourceForm::OtherProtocol;
    }
    return source.substr(scheme.size()).starts_with("://") ? SourceForm::Stream
                                                           : SourceForm::MistypedStream;
}

bool IsLiveSource(std::string_view source) { return FormOf(source) == SourceForm::Stream; }

bool IsStreamUrl(std::string_view url) { return FormOf(url) == SourceForm::Stream; }

std::string WithoutCredentials(std::string_view source) {
    Parts parts;
    if (!Split(source, parts)) {
        return std::string(source);
    }
    std::string out(parts.scheme);
    out.append(":").append(parts.slashes).append(MaskParameters(parts.body));
    return out;
}

std::string PlanNameOf(std::string_view source) {
    std::string name;
    Parts parts;
    if (FormOf(source) == SourceForm::Stream && Split(source, parts)) {
        const std::size_t hostEnd = std::min(parts.body.find_first_of("/?#;"), parts.body.size());
        std::string_view host = parts.body.substr(0, hostEnd);
        // A port follows the last ':' unless that is inside an IPv6 address's brackets.
        const std::size_t port = host.rfind(':');
        if (port != std::string_view::npos && host.find(']', port) == std::string_view::npos) {
            host = host.substr(0, port);
        }
        std::string_view path = parts.body.substr(hostEnd);
        path = path.substr(0, path.find_first_of("?#"));
        // Even a host may be typed as a login parameter ("http://pwd=x;...").
        name.append(MaskParameters(host))
            .append(path.size() > 1 ? MaskParameters(path) : std::string());
    } else {
        // Any other name with a scheme is shown without its login, and named so too.
        name =
            FileNameOf(SchemeOf(source).empty() ? std::string(source) : WithoutCredentials(source));
    }
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return name;
}

}  // namespace ovalith::measure
