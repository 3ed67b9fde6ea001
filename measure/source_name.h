#pragma once
// What a measured source is, and how it may be shown. A source is a recording file or a
// camera's stream URL (rtsp, rtsps, http, https), nothing else: no other protocol is ever
// reached from a source's name. A URL may carry a login, which must never reach any
// output, message or plan.

#include <string>
#include <string_view>

namespace ovalith::measure {

/// What a source's name says it is.
enum class SourceForm {
    Empty,           ///< no name at all
    File,            ///< a name without a scheme: a path
    Stream,          ///< rtsp://, rtsps://, http:// or https:// (any case)
    MistypedStream,  ///< one of those schemes without its "//" ("rtsp:/host"): a path only if
                     ///< such a file exists
    OtherProtocol,   ///< any other "scheme:" (file:, concat:, pipe:, udp://, ...): a path only
                     ///< if such a file exists, never a protocol
};

/// The form of `source`.
SourceForm FormOf(std::string_view source);

/// The scheme of `source` ("udp" of "udp://..."), empty when it has none.
std::string_view SchemeOf(std::string_view source);

/// True for a stream URL (SourceForm::Stream): measured for a limited time.
bool IsLiveSource(std::string_view source);

/// True for a URL a stream may open on its own (an HLS segment, a redirect): rtsp://,
/// rtsps://, http:// or https://.
bool IsStreamUrl(std::string_view url);

/// The source without credentials. A name with a scheme loses everything up to the last
/// '@' after it (user information may hold any character, '/', '?' and '#' too), and the
/// values of login parameters (password, pass, pwd, pw, passwd, token, key, auth, secret,
/// user and the like, any case) in its path, query, ';' parameters or fragment become
/// "***". A name without a scheme is a path and is returned as it is.
std::string WithoutCredentials(std::string_view source);

/// The name of a source in a plan row: a file's name without its folders, or a stream
/// URL's host and path (without login, port, query or login parameters). Line breaks
/// become spaces.
std::string PlanNameOf(std::string_view source);

}  // namespace ovalith::measure
