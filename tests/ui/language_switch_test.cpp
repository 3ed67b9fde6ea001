// Choosing a language in the calculator: the choice is stored, the script
// beside the program runs (never one in the current directory), and the
// program quits with 16; a failed store says why and changes nothing.
#include <filesystem>

#include "tests/ui/calc_fixture.h"
#include "ui/framework/winapp.h"

namespace {

using ovalith_test::CalcTest;

// Two scratch folders each hold a StartApp.sh that leaves its mark in its own folder, so the marks
// tell which script ran. The current directory is moved to the second folder, where a script
// looked up by bare name would be found.
class SwitchTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        // The script notes that it ran; it starts nothing.
        dir.Write("StartApp.sh", "echo ran >> '" + dir.File("script ran") + "'\n");
        elsewhere.Write("StartApp.sh", "echo ran >> '" + elsewhere.File("script ran") + "'\n");
        m_cwd = std::filesystem::current_path();
        std::filesystem::current_path(elsewhere.Path());
    }
    void TearDown() override {
        // The current directory belongs to the whole process, so it is put back for the tests that
        // follow.
        std::filesystem::current_path(m_cwd);
        CalcTest::TearDown();
    }
    ovalith::test::TempDir elsewhere;

private:
    std::filesystem::path m_cwd;
};

TEST_F(SwitchTest, ChoiceIsStoredScriptBesideProgramRunsAndQuitCodeIs16) {
    struct Case {
        int stored, chosen;
        const char* expected;
    };
    // Each case starts with Solution=English, so the last one shows that choosing the entry
    // already stored still writes both keys, runs the script and quits. The comment line, the
    // other section and the order of the sections must come through unchanged.
    const Case cases[] = {
        {0, 1, "; kept\n[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n[Other]\nk=v\n"},
        {1, 0, "; kept\n[themes]\nSolution=English\n[Language]\nlanguage=0\n[Other]\nk=v\n"},
        {1, 1, "; kept\n[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n[Other]\nk=v\n"},
    };
    for (const Case& c : cases) {
        dir.Write("Config.ini", "; kept\n[themes]\nSolution=English\n[Language]\nlanguage=" +
                                    std::to_string(c.stored) + "\n[Other]\nk=v\n");
        // The script appends, so a mark left by the previous case would make this one read as two
        // runs.
        std::filesystem::remove(dir.File("script ran"));
        // A quit request outlives the dialog; without this the 16 from the previous case would
        // satisfy the check below.
        AfxClearQuitRequest();
        Open();
        Choose(IDC_LANGUAGE, c.chosen);
        EXPECT_EQ(dir.Read("Config.ini"), c.expected) << c.chosen;
        // Read straight after Choose with no waiting, so the script must have finished by the time
        // the choice has been handled.
        EXPECT_EQ(dir.Read("script ran"), "ran\n") << c.chosen;
        int code = 0;
        EXPECT_TRUE(AfxQuitRequested(&code));
        EXPECT_EQ(code, 16);
        dlg.DestroyWindow();
    }
    EXPECT_EQ(elsewhere.Read("script ran"), "<missing>");
}

TEST_F(SwitchTest, FailedStoreSaysWhyRunsNothingAndKeepsTheEntry) {
    std::filesystem::create_directory(dir.File("Config.ini"));  // unwritable, even for root
    Open();
    Choose(IDC_LANGUAGE, 1);
    const auto prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].text.find(dir.File("Config.ini")), std::string::npos) << prompts[0].text;
    EXPECT_NE(prompts[0].text.find("\" is a folder."), std::string::npos) << prompts[0].text;
    EXPECT_EQ(dir.Read("script ran"), "<missing>");
    int code = 0;
    EXPECT_FALSE(AfxQuitRequested(&code));
    // Choose had already moved the list to entry 1, so 0 means that the dialog put the old entry
    // back.
    EXPECT_EQ(dlg.m_cmbLanguage.GetCurSel(), 0);
    EXPECT_EQ(Figures(), "384/384/29");
}

TEST_F(SwitchTest, RestartThatCannotStartSaysSoAndStillQuitsWith16) {
    // The shipped script ends with 1 when the program beside it is gone.
    dir.Write("StartApp.sh", "exit 1\n");
    // There is no [Language] section yet, so storing the index has to add one after the existing
    // text.
    dir.Write("Config.ini", "[themes]\nSolution=English\n");
    Open();
    Choose(IDC_LANGUAGE, 1);
    const auto prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].text.find("could not be started again:\n" + dir.File("StartApp.sh")),
              std::string::npos)
        << prompts[0].text;
    EXPECT_NE(prompts[0].text.find("shows the next time"), std::string::npos) << prompts[0].text;
    // The choice stays stored although the script failed, which is what the prompt's promise about
    // the next start rests on.
    EXPECT_EQ(dir.Read("Config.ini"), "[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n");
    int code = 0;
    EXPECT_TRUE(AfxQuitRequested(&code));
    EXPECT_EQ(code, 16);
}

}  // namespace
