/*
 * Turns an error code into one line a user can act on: codes with a plain cause are tested one by
 * one, and whatever matches none of them falls through to FFmpeg's own text.
 */
#include "measure/library_error.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <cerrno>

namespace ovalith::measure {

namespace {

// FFmpeg's own words for `code`.
std::string LibraryError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // The result needs no check: for a code it does not know, av_strerror still writes a generic
    // text with the number.
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

std::string Explain(int code, bool live, std::int64_t timeoutSeconds) {
    // AVERROR_EXIT is what FFmpeg returns when an interrupt callback ends a blocking call, so it
    // is worded as a timeout too.
    if (code == AVERROR_EXIT || code == AVERROR(ETIMEDOUT)) {
        return "no answer within " + std::to_string(timeoutSeconds) + " s (--timeout)";
    }
    if (code == AVERROR_INVALIDDATA) {
        return live ? "the stream's data is not a stream FFmpeg can read"
                    : "not a recording FFmpeg can read, or damaged or truncated";
    }
    if (code == AVERROR(ENOMEM)) {
        return "out of memory";
    }
    if (code == AVERROR(ENOENT)) {
        return "no such file";
    }
    if (code == AVERROR(ECONNREFUSED)) {
        return "connection refused";
    }
    // Only a live source has a login; for a file, EACCES and EPERM go on to FFmpeg's own words.
    if (live && (code == AVERROR_HTTP_UNAUTHORIZED || code == AVERROR_HTTP_FORBIDDEN ||
                 code == AVERROR(EACCES) || code == AVERROR(EPERM))) {
        return "login refused (check the user name and password)";
    }
    if (code == AVERROR_PROTOCOL_NOT_FOUND) {
        return "unknown protocol";
    }
    if (code == AVERROR_EOF) {
        return "the source ended before any packet";
    }
    return LibraryError(code);
}

}  // namespace ovalith::measure
