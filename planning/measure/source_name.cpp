/*
 * Splits a source string at "://" and rebuilds from the pieces the forms that may be shown.
 * SplitUrl is the common first step: where it fails, the source counts as a plain file name. The
 * URL pieces are views into the caller's string, so they hold only while that string lives, while
 * the functions that build text return strings of their own. No state is kept between calls.
 */
#include "planning/measure/source_name.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ovalith::measure {

namespace {

struct UrlParts {
    std::string_view scheme;     // before "://"
    std::string_view authority;  // user information, host and port
    std::string_view rest;       // path, query and fragment
};

bool SplitUrl(std::string_view source, UrlParts& parts) {
    const std::size_t colon = source.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    parts.scheme = source.substr(0, colon);
    const std::string_view after = source.substr(colon + 3);
    // With no delimiter the search gives npos; clamped to the size, it leaves `rest` empty instead
    // of making substr throw.
    const std::size_t end = std::min(after.find_first_of("/?#"), after.size());
    parts.authority = after.substr(0, end);
    parts.rest = after.substr(end);
    return true;
}

std::string_view HostOf(std::string_view authority) {
    // Searching for the last '@' keeps a password that itself holds one out of the host:
    // "u:p@ss@cam" gives "cam".
    const std::size_t at = authority.rfind('@');
    return at == std::string_view::npos ? authority : authority.substr(at + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, hence the casts for
               // bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsLoginKey(std::string_view key) {
    // The array size must equal the number of names: a spare slot would be an empty view and match
    // the empty key of "=x".
    static constexpr std::array<std::string_view, 13> kKeys = {
        "user", "username", "usr",  "login", "password", "passwd", "pass",
        "pwd",  "token",    "auth", "key",   "secret",   "apikey"};
    return std::any_of(kKeys.begin(), kKeys.end(),
                       [key](std::string_view k) { return SameLetters(k, key); });
}

// The query "a=1&password=x" as "a=1&password=***".
std::string MaskQuery(std::string_view query) {
    std::string out;
    while (true) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t eq = pair.find('=');
        // A pair without '=' has no value to hide and is copied whole.
        if (eq != std::string_view::npos && IsLoginKey(pair.substr(0, eq))) {
            out.append(pair.substr(0, eq + 1)).append("***");
        } else {
            out.append(pair);
        }
        if (amp == std::string_view::npos) {
            return out;
        }
        out.push_back('&');
        query.remove_prefix(amp + 1);
    }
}

}  // namespace

bool IsLiveSource(std::string_view source) {
    UrlParts parts;
    return SplitUrl(source, parts) && !SameLetters(parts.scheme, "file");
}

std::string WithoutCredentials(std::string_view source) {
    UrlParts parts;
    if (!SplitUrl(source, parts)) {
        return std::string(source);
    }
    std::string out(parts.scheme);
    out.append("://").append(HostOf(parts.authority));
    std::string_view rest = parts.rest;
    // The fragment comes off first, so that a '?' inside it is not taken for the start of a query.
    const std::size_t hash = rest.find('#');
    const std::string_view fragment =
        hash == std::string_view::npos ? std::string_view() : rest.substr(hash);
    rest = rest.substr(0, hash);
    const std::size_t question = rest.find('?');
    out.append(rest.substr(0, question));
    if (question != std::string_view::npos) {
        out.push_back('?');
        out.append(MaskQuery(rest.substr(question + 1)));
    }
    out.append(fragment);
    return out;
}

std::string PlanNameOf(std::string_view source) {
    std::string name;
    UrlParts parts;
    if (SplitUrl(source, parts) && !SameLetters(parts.scheme, "file")) {
        std::string_view host = HostOf(parts.authority);
        // A port follows the last ':' unless that is inside an IPv6 address's brackets.
        const std::size_t port = host.rfind(':');
        // In "[::1]:554" no ']' follows the last colon, so ":554" goes; in "[::1]" one does, and
        // the address stays whole.
        if (port != std::string_view::npos && host.find(']', port) == std::string_view::npos) {
            host = host.substr(0, port);
        }
        const std::string_view path = parts.rest.substr(0, parts.rest.find_first_of("?#"));
        // A path of just "/" adds nothing to the host.
        name.append(host).append(path.size() > 1 ? path : std::string_view());
    } else {
        const std::string_view path =
            SplitUrl(source, parts) ? parts.rest.substr(0, parts.rest.find_first_of("?#")) : source;
        const std::size_t slash = path.find_last_of('/');
        name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    }
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return name;
}

}  // namespace ovalith::measure
