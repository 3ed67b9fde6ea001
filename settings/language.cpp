#include "settings/language.h"

#include <memory>

#include "settings/private_profile.h"
#include "settings/settings.h"

namespace ovalith {
namespace {

std::string g_langFile;

// The reading of the language file shared by the current batch, if any.
std::unique_ptr<ini::ProfileSnapshot> g_batchSnapshot;

}  // namespace

const std::string& g_strLangFile = g_langFile;

bool IsLanguageStem(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void InitLanguageFile(const std::string& dir) {
    const std::string stem = SettingsFile::ForProgramIn(dir).LanguageStem();
    g_langFile = IsLanguageStem(stem) ? dir + stem + ".lang" : std::string();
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
                ? g_batchSnapshot->ReadString("String", key, "", kLanguageTextBuffer)
                : ini::ReadProfileString("String", key, "", kLanguageTextBuffer, g_langFile);
        if (!text.empty()) return text;
    }
    const std::size_t dot = key.find('.');
    return std::string(dot == std::string_view::npos ? key : key.substr(dot + 1));
}

std::function<std::string(std::string_view key)> LanguageFileTexts(const std::string& path) {
    auto snapshot = std::make_shared<const ini::ProfileSnapshot>(path);
    return [snapshot](std::string_view key) {
        return snapshot->ReadString("String", key, "", kLanguageTextBuffer);
    };
}

}  // namespace ovalith
