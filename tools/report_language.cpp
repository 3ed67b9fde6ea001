#include "tools/report_language.h"

#include <algorithm>

#include "planning/text/value_parsers.h"
#include "platform/file_io.h"
#include "settings/language.h"

namespace ovalith::calc {

namespace {

// A language's text as it may reach a terminal in the text output: each control character
// (C0, DEL, C1) written as \xNN byte by byte, so that a language file cannot move the
// cursor, clear the screen or retitle the window of whoever reads the figures. Everything
// else as given.
std::string WithoutControls(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::max<std::size_t>(planning::Utf8Length(text, i), 1);
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool control =
            (length == 1 && (byte < 0x20 || byte == 0x7F)) ||
            (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        for (std::size_t k = 0; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if (control) {
                out += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
            } else {
                out += static_cast<char>(b);
            }
        }
        i += length;
    }
    return out;
}

bool IsPath(std::string_view name) {
    return name.find_first_of("/\\") != std::string_view::npos ||
           (name.size() > 5 && name.substr(name.size() - 5) == ".lang");
}

}  // namespace

std::optional<planning::ReportTexts> LoadReportLanguage(std::string_view name,
                                                        const std::string& programDir,
                                                        std::string& problem,
                                                        std::string* pathRead) {
    std::string path;
    if (IsPath(name)) {
        path = std::string(name);
    } else if (IsLanguageStem(name)) {
        path = programDir + std::string(name) + ".lang";
    } else {
        problem = planning::Quoted(name) +
                  " names no language; give the stem of a language file beside ovalith-calc "
                  "(such as English or SimpChinese) or the path of a .lang file";
        return std::nullopt;
    }
    if (!platform::ReadOnlyFile(path).IsOpen()) {
        problem = "cannot read the language file " + planning::Quoted(path);
        return std::nullopt;
    }
    if (pathRead != nullptr) {
        *pathRead = path;
    }
    // One reading of the file for every text of the run, as the dialog reads its window's texts.
    return planning::ReportTexts([texts = LanguageFileTexts(path)](std::string_view key) {
        return WithoutControls(texts(key));
    });
}

}  // namespace ovalith::calc
