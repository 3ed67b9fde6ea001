#include "settings/language.h"

#include <memory>

#include "settings/profile.h"
#include "settings/settings_file.h"

std::string g_strLangFile;

namespace {

// Buffer sizes the lookups have always used; a text keeps one byte less.
constexpr std::size_t kStemBufferSize = 64;
constexpr std::size_t kTextBufferSize = 300;

// The reading of the language file shared by the current batch, if any.
std::unique_ptr<ProfileSnapshot> g_batchSnapshot;

// A stem may only name a file directly inside the program directory.
bool IsPlainStem(std::string_view stem) {
    return stem.find_first_of("/\\:") == std::string_view::npos &&
           stem.find("..") == std::string_view::npos;
}

}  // namespace

void InitLanguageFile(const std::string& dir) {
    std::string stem = ReadProfileString(kThemesSection, kSolutionKey, "", kStemBufferSize,
                                         dir + kSettingsFileName);
    if (stem.empty()) stem = "English";
    g_strLangFile = IsPlainStem(stem) ? dir + stem + ".lang" : std::string();
}

TranslationBatch::TranslationBatch() {
    if (g_batchSnapshot) return;
    g_batchSnapshot = std::make_unique<ProfileSnapshot>(g_strLangFile);
    m_bOutermost = true;
}

TranslationBatch::~TranslationBatch() {
    if (m_bOutermost) g_batchSnapshot.reset();
}

std::string Translate(std::string_view key) {
    if (!g_strLangFile.empty()) {
        // A batch begun before the language file changed does not apply.
        std::string text =
            g_batchSnapshot && g_batchSnapshot->Path() == g_strLangFile
                ? g_batchSnapshot->ReadString("String", key, "", kTextBufferSize)
                : ReadProfileString("String", key, "", kTextBufferSize, g_strLangFile);
        if (!text.empty()) return text;
    }
    const std::size_t dot = key.find('.');
    return std::string(dot == std::string_view::npos ? key : key.substr(dot + 1));
}
