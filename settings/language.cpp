#include "settings/language.h"

#include <memory>

#include "settings/profile.h"
#include "settings/settings.h"

namespace ovalith {
namespace {

std::string g_langFile;

// A translation keeps at most 299 bytes, as read into 300.
constexpr std::size_t kTextBufferSize = 300;

// The reading of the language file shared by the current batch, if any.
std::unique_ptr<ini::ProfileSnapshot> g_batchSnapshot;

// A stem may only name a file directly inside the program directory.
bool IsPlainStem(std::string_view stem) {
    return stem.find_first_of("/\\:") == std::string_view::npos &&
           stem.find("..") == std::string_view::npos;
}

}  // namespace

const std::string& g_strLangFile = g_langFile;

void InitLanguageFile(const std::string& dir) {
    const std::string stem = SettingsFile::ForProgramIn(dir).LanguageStem();
    g_langFile = IsPlainStem(stem) ? dir + stem + ".lang" : std::string();
}

TranslationBatch::TranslationBatch() {
    if (g_batchSnapshot) return;
    g_batchSnapshot = std::make_unique<ini::ProfileSnapshot>(g_langFile);
    m_outermost = true;
}

TranslationBatch::~TranslationBatch() {
    if (m_outermost) g_batchSnapshot.reset();
}

std::string Translate(std::string_view key) {
    if (!g_langFile.empty()) {
        // A batch begun before the language file changed does not apply.
        std::string text =
            g_batchSnapshot && g_batchSnapshot->Path() == g_langFile
                ? g_batchSnapshot->ReadString("String", key, "", kTextBufferSize)
                : ini::ReadProfileString("String", key, "", kTextBufferSize, g_langFile);
        if (!text.empty()) return text;
    }
    const std::size_t dot = key.find('.');
    return std::string(dot == std::string_view::npos ? key : key.substr(dot + 1));
}

}  // namespace ovalith
