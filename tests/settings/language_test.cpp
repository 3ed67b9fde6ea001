// Language file resolution, text-key lookup with its fallbacks, and the
// shipped language files.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/language.h"
#include "settings/private_profile.h"
#include "temp_dir.h"

namespace {

using namespace ovalith;
using namespace ovalith::ini;
using ovalith::test::TempDir;

// The probe program's output for args, run as a fresh process.
std::string ProbeOutput(const std::string& args) {
    FILE* pipe = ::popen((std::string(OVALITH_PROBE_PATH) + " " + args).c_str(), "r");
    if (pipe == nullptr) return "<not started>";
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    return ::pclose(pipe) == 0 ? out : "<failed>";
}

struct StemCase {
    const char* what;
    std::string config;    // contents of Config.ini; "<none>" for no file
    std::string langFile;  // expected g_strLangFile after dir; "" when none
};

TEST(Language, InitLanguageFileNamesFileInProgramDirectory) {
    const std::string stem70(70, 's');
    const std::vector<StemCase> cases = {
        {"no settings file", "<none>", "English.lang"},
        {"no Solution key", "[themes]\nOther=1\n", "English.lang"},
        {"empty Solution", "[themes]\nSolution=\n", "English.lang"},
        {"SimpChinese", "[themes]\nSolution=SimpChinese\n[Language]\nlanguage=0\n",
         "SimpChinese.lang"},
        {"stem cut to 63 bytes", "[themes]\nSolution=" + stem70 + "\n",
         stem70.substr(0, 63) + ".lang"},
        {"parent directory", "[themes]\nSolution=../evil\n", ""},
        {"dot-dot alone", "[themes]\nSolution=..\n", ""},
        {"slash", "[themes]\nSolution=sub/English\n", ""},
        {"absolute path", "[themes]\nSolution=/etc/passwd\n", ""},
        {"backslash", "[themes]\nSolution=sub\\English\n", ""},
        {"drive colon", "[themes]\nSolution=C:English\n", ""},
        // Letters, digits, '_' and '-' only: the rule --lang names a stem by.
        {"dot", "[themes]\nSolution=English.v2\n", ""},
        {"blank inside", "[themes]\nSolution=Simp Chinese\n", ""},
        {"non-ASCII", "[themes]\nSolution=Fran\xc3\xa7ois\n", ""},
        {"dash and underscore", "[themes]\nSolution=pt-BR_2\n", "pt-BR_2.lang"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (c.config != "<none>") dir.Write("Config.ini", c.config);
        InitLanguageFile(dir.Path() + "/");
        EXPECT_EQ(g_strLangFile, c.langFile.empty() ? "" : dir.File(c.langFile)) << c.what;
    }
}

TEST(Language, TranslateFallsBackToTextAfterFirstDot) {
    TempDir dir;
    const std::string long350(350, 'L');
    dir.Write("Config.ini", "[themes]\nSolution=Test\n");
    dir.Write("Test.lang",
              "[String]\nCalc.Days=Recording days\nTip.Info=\nCalc.Camera num=Cameras\n"
              "Long=" +
                  long350 + "\n7=seven\n");
    InitLanguageFile(dir.Path() + "/");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Calc.Days", "Recording days"},
        {"Calc.Camera num", "Cameras"},
        {"Calc.EncodeMode", "EncodeMode"},
        {"Tip.Info", "Info"},
        {"A.B.C", "B.C"},
        {"Calc.", ""},
        {"BPS", "BPS"},
        {"", ""},
        {"Long", std::string(299, 'L')},
        {"7", "seven"},
        {"H.264", "264"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(Translate(key), expected) << key;
}

TEST(Language, UnsafeStemOrNoInitMeansFallbackOnly) {
    TempDir dir;
    dir.Write("English.lang", "[String]\nCalc.Days=Recording days\n");
    // Before InitLanguageFile, in a process of its own: the fallback, though
    // the folder's language file has the key.
    EXPECT_EQ(ProbeOutput("'" + dir.Path() + "/' Calc.Days"), "Days\nRecording days");

    dir.Write("Config.ini", "[themes]\nSolution=../" +
                                dir.Path().substr(dir.Path().rfind('/') + 1) + "/English\n");
    InitLanguageFile(dir.Path() + "/");
    EXPECT_EQ(Translate("Calc.Days"), "Days");

    dir.Write("Config.ini", "");
    InitLanguageFile(dir.Path() + "/");
    EXPECT_EQ(Translate("Calc.Days"), "Recording days");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        }
        i += n;
    }
    return true;
}

// Every key the calculator looks up has a text that fits its 299-byte buffer,
// and the build put the files beside the programs.
// A window is translated from one reading of the language file: a change
// during the batch shows only after it, and a switch to another language file
// is never answered from the old one.
TEST(Language, BatchTranslatesFromTheFileAsItWasWhenItBegan) {
    TempDir dir;
    dir.Write("Config.ini", "[themes]\nSolution=Test\n");
    dir.Write("Test.lang", "[String]\nk=old\n");
    dir.Write("Other.lang", "[String]\nk=other\n");
    InitLanguageFile(dir.Path() + "/");
    {
        const TranslationBatch batch;
        EXPECT_EQ(Translate("k"), "old");
        dir.Write("Test.lang", "[String]\nk=new\n");
        EXPECT_EQ(Translate("k"), "old");
        {
            const TranslationBatch inner;  // nested: still the outer reading
            EXPECT_EQ(Translate("k"), "old");
        }
        EXPECT_EQ(Translate("k"), "old");
        dir.Write("Config.ini", "[themes]\nSolution=Other\n");
        InitLanguageFile(dir.Path() + "/");
        EXPECT_EQ(Translate("k"), "other");
        dir.Write("Config.ini", "[themes]\nSolution=Test\n");
        InitLanguageFile(dir.Path() + "/");
    }
    EXPECT_EQ(Translate("k"), "new");
}

TEST(Language, ShippedFilesTranslateEveryKey) {
    const std::vector<std::string> keys = {"Ovalith",
                                           "Calc.Calcuate",
                                           "Cancel",
                                           "Calc.EncodeMode",
                                           "Calc.Resolution",
                                           "Calc.Quality",
                                           "Calc.Camera num",
                                           "Calc.Frame Rate",
                                           "Calc.Days",
                                           "Calc.Bandwidth",
                                           "Calc.Percamera",
                                           "Calc.Estimate Storage",
                                           "Calc.GOP",
                                           "Calc.P/N",
                                           "BPS",
                                           "GB",
                                           "Tip.Info",
                                           "Calc.Language",
                                           "English",
                                           "SimpleChinese"};
    for (const std::string name : {"English.lang", "SimpChinese.lang"}) {
        const std::string source = std::string(OVALITH_DIST_DIR) + "/" + name;
        const std::string shipped = std::string(OVALITH_RUNTIME_DIR) + "/" + name;
        ASSERT_TRUE(IsValidUtf8(ReadFile(source))) << name;
        EXPECT_EQ(ReadFile(shipped), ReadFile(source)) << name;
        for (const auto& key : keys) {
            const std::string text = ReadProfileString("String", key, "", 1000, source);
            EXPECT_FALSE(text.empty()) << name << ": " << key;
            EXPECT_LE(text.size(), 299u) << name << ": " << key;
        }
        EXPECT_EQ(ReadProfileString("String", "BPS", "", 300, source), "kbit/s");
        EXPECT_EQ(ReadProfileString("String", "GB", "", 300, source), "GB");
    }
}

}  // namespace
