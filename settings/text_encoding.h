// The encodings a profile file may be saved in: UTF-8 (with or without a
// byte-order mark) or UTF-16 with a byte-order mark in either byte order, as
// Windows editors save "Unicode" text. Profile text is handled as UTF-8 and
// written back in the encoding it was read in.
#pragma once

#include <string>
#include <string_view>

namespace ovalith::ini {

/// How a profile file's bytes encode its text.
enum class TextEncoding {
    Utf8,     ///< UTF-8 or ASCII, a UTF-8 byte-order mark kept as bytes
    Utf16Le,  ///< UTF-16, little-endian, starting with FF FE
    Utf16Be,  ///< UTF-16, big-endian, starting with FE FF
};

/// The encoding named by the byte-order mark at the start of bytes.
TextEncoding DetectEncoding(std::string_view bytes);

/// UTF-16 bytes (byte-order mark included) as UTF-8 text without the mark;
/// an unpaired surrogate becomes U+FFFD and an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, TextEncoding encoding);

/// UTF-8 text as UTF-16 bytes in encoding, starting with its byte-order mark;
/// bytes that are not valid UTF-8 become U+FFFD.
std::string Utf8ToUtf16(std::string_view text, TextEncoding encoding);

}  // namespace ovalith::ini
