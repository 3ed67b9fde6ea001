// The calculator as a user drives it: first display, one recompute per
// change, the day count's prompts and plain form, Enter and Esc, the about
// box, the red tip and the stored language index.
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "tests/ui/calc_fixture.h"
#include "ui/framework/winapi.h"

namespace {

using ovalith_test::CalcTest;

// Reads the list through GetLBText and not through the Qt widget, so text and order are those the
// dialog code itself works with.
std::vector<std::string> Entries(CComboBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        std::string t;
        list.GetLBText(i, t);
        out.push_back(t);
    }
    return out;
}

TEST_F(CalcTest, FirstDisplayWithoutSettingsOrLanguageFile) {
    Open();
    Activate(WidgetOf(&dlg));
    EXPECT_EQ(Text(IDC_ENCODE_MODE), "H.264");
    EXPECT_EQ(Text(IDC_VIDEO_STANDARD), "PAL");
    EXPECT_EQ(Text(IDC_RESOLUTION), "CIF(352x288)");
    EXPECT_EQ(Text(IDC_QUALITY), "Normal");
    EXPECT_EQ(Text(IDC_CAMERA_NUM), "1");
    EXPECT_EQ(Text(IDC_FRAME_RATE), "25");
    EXPECT_EQ(Combo(IDC_FRAME_RATE)->count(), 30);
    EXPECT_EQ(Text(IDC_DAYS), "7");
    // Per camera, total and storage. One camera at 384 kbps for 7 days gives 384 x 86400 x 7 / 8 =
    // 29,030,400 kilobytes, shown as 29 GB with decimal units.
    EXPECT_EQ(Figures(), "384/384/29");
    EXPECT_EQ(Entries(dlg.m_cmbLanguage), (std::vector<std::string>{"English", "SimpleChinese"}));
    EXPECT_EQ(dlg.m_cmbLanguage.GetCurSel(), 0);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_ENCODE_MODE);
    // Untranslated keys show their fallbacks.
    std::string caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Ovalith");
    EXPECT_EQ(Text(IDC_TIP_INFO), "Info");
}

TEST_F(CalcTest, EachUserChoiceRecomputesOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> choices;  // list, index
        std::string figures;
        std::string frameRate;
        int frameRates;
    };
    // Storage is cut, not rounded: 32 cameras give 12288 kbps, which over 7 days is 928.97 GB and
    // shows as 928. In the third case index 29 is 30 fps; row 2 then leaves a list of only 25
    // rates, so the choice has to fall back to 25 and the figures follow that rate.
    const Case cases[] = {
        {"H.265", {{IDC_ENCODE_MODE, 1}}, "249/249/18", "25", 30},
        {"NTSC at D1", {{IDC_RESOLUTION, 1}, {IDC_VIDEO_STANDARD, 1}}, "877/877/66", "25", 30},
        {"30 fps then row 2",
         {{IDC_FRAME_RATE, 29}, {IDC_RESOLUTION, 2}},
         "2048/2048/154",
         "25",
         25},
        {"32 cameras", {{IDC_CAMERA_NUM, 31}}, "384/12288/928", "25", 30},
        {"Highest", {{IDC_QUALITY, 5}}, "1024/1024/77", "25", 30},
    };
    for (const Case& c : cases) {
        Open();
        for (auto [id, index] : c.choices) {
            // Reset before each choice, so that the counts belong to that choice alone. A choice
            // that refills another list, as row 2 does with the frame rates, must still end in a
            // single read pass and a single write pass.
            dlg.m_nReads = dlg.m_nWrites = 0;
            Choose(id, index);
            EXPECT_EQ(dlg.m_nReads, 1) << c.what;
            EXPECT_EQ(dlg.m_nWrites, 1) << c.what;
        }
        EXPECT_EQ(Figures(), c.figures) << c.what;
        EXPECT_EQ(Text(IDC_FRAME_RATE), c.frameRate) << c.what;
        EXPECT_EQ(Combo(IDC_FRAME_RATE)->count(), c.frameRates) << c.what;
        // The fixture holds one dialog object, so its window has to go before the next case can
        // create it again with the default choices.
        dlg.DestroyWindow();
    }
    // NTSC relabels the resolution list and keeps its row.
    Open();
    // The resolution is chosen first, so the change to NTSC has to rewrite the label of a row
    // already selected. Row 1 must stay selected and read 704x480.
    Choose(IDC_RESOLUTION, 1);
    Choose(IDC_VIDEO_STANDARD, 1);
    EXPECT_EQ(Text(IDC_RESOLUTION), "D1(704x480)");
}

TEST_F(CalcTest, DayCountEdits) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* figures;
        int prompts;
    };
    // The figures show which value was really used. Refused text leaves the 7 days and their 29 GB
    // in force, 0 days is accepted and gives 0 GB, and 365 days give 1513.7 GB, cut to 1513.
    const Case cases[] = {
        {"", "7", "384/384/29", 1},  // emptied: one prompt, old value back
        // Too large for the field: refused as bad text is, never wrapped into a
        // negative day count (-1474836481) and a negative storage.
        {"19999999999", "7", "384/384/29", 1},
        {"007", "7", "384/384/29", 0},  // plain form at once
        {"0", "0", "384/384/0", 0},
        {"365", "365", "384/384/1513", 0},
    };
    for (const Case& c : cases) {
        Open();
        QLineEdit* days = Edit(IDC_DAYS);
        Activate(days);
        days->setFocus();
        days->selectAll();
        // With the whole text selected, one Backspace empties the field in a single edit. Pasting
        // likewise replaces it in one edit, where typing 007 key by key would recompute after each
        // digit.
        if (c.typed[0] == '\0') {
            QTest::keyClick(days, Qt::Key_Backspace);
        } else {
            QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
            days->paste();  // one edit, as a paste
        }
        EXPECT_EQ(Text(IDC_DAYS), c.shown) << c.typed;
        EXPECT_EQ(Figures(), c.figures) << c.typed;
        // Taken in each pass, whether or not a prompt is expected: the third case wants none right
        // after two cases that raise one each, so the list must be empty again by then.
        const auto prompts = TakePrompts();
        // Fatal on a mismatch, because prompts[0] below must exist.
        ASSERT_EQ(static_cast<int>(prompts.size()), c.prompts) << c.typed;
        if (c.prompts > 0) {
            EXPECT_EQ(prompts[0].text, "Please enter an integer.");
        }
        dlg.DestroyWindow();
    }
}

TEST_F(CalcTest, EnterOnlyRereadsAndEscEnds) {
    int result = 0;
    std::string during;
    // DoModal blocks until the dialog ends, so the keys are sent from inside its loop and the
    // results are carried out in local variables.
    InsideModalLoop([&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        Activate(w);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
        // The second Enter can only reach the dialog if the first one left it open.
        QTest::keyClick(focus, Qt::Key_Return);
        // Recorded before Esc, while the controls can still be read; the comparison waits until
        // DoModal has returned.
        during = Figures() + (w->isVisible() ? " open" : " closed");
        QTest::keyClick(focus, Qt::Key_Escape);
    });
    result = static_cast<int>(dlg.DoModal());
    EXPECT_EQ(during, "384/384/29 open");
    EXPECT_EQ(result, IDCANCEL);
    // The day field still holds a valid 7, so rereading it on Enter gives no reason for a prompt.
    EXPECT_TRUE(TakePrompts().empty());
}

TEST_F(CalcTest, CloseRequestEndsWithCancel) {
    InsideModalLoop([] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(CalcTest, SystemCommandsInTheAboutRangeOpenTheAboutBox) {
    Open();
    // The low four bits of a system command are reserved for the system, so a handler masks with
    // 0xFFF0. All three values then become 0x0010, while 0x0020 below stays outside.
    for (UINT command : {0x0010u, 0x0017u, 0x001Fu}) {
        // Starts empty for each command, so a box that never opened fails the title check.
        QString title;
        InsideModalLoop([&] {
            QWidget* about = QApplication::activeModalWidget();
            if (about == nullptr) return;
            title = about->windowTitle();
            QTest::keyClick(about, Qt::Key_Escape);
        });
        dlg.SendMessage(WM_SYSCOMMAND, command, 0);
        EXPECT_EQ(title, QString::fromUtf8("关于 Ovalith")) << command;
    }
    EXPECT_EQ(Figures(), "384/384/29");
    // Next to the range: default handling, no box.
    dlg.SendMessage(WM_SYSCOMMAND, 0x0020, 0);
    // Gives a box that would open late the chance to appear before its absence is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CalcTest, TipIsRedBoldItalicAndNothingElseIsRed) {
    Open();
    QWidget* tip = WidgetOf(dlg.GetDlgItem(IDC_TIP_INFO));
    WidgetOf(&dlg)->grab();  // paints every child once
    EXPECT_EQ(tip->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // QFontInfo tells which face was really matched, whereas tip->font() holds only what was asked
    // for. The family check depends on that difference.
    const QFontInfo font(tip->font());
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));  // Arial's metric twin
    for (CWnd* c = dlg.GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
        if (c->GetDlgCtrlID() == IDC_TIP_INFO) continue;
        EXPECT_NE(WidgetOf(c)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
}

TEST_F(CalcTest, StoredLanguageIndexSelectsItsEntry) {
    // The list has two entries, indexes 0 and 1. A stored 5 must leave nothing selected (-1) and
    // must not be pulled back to a valid entry; the figures stay the same in each case.
    const std::pair<const char*, int> cases[] = {
        {"[Language]\nlanguage=1\n", 1},
        {"[Language]\nlanguage=5\n", -1},
        {"[Language]\nlanguage=0\n", 0},
    };
    for (auto [config, selected] : cases) {
        // Written before Open, because the stored index is applied while the dialog is being
        // created.
        dir.Write("Config.ini", config);
        Open();
        EXPECT_EQ(dlg.m_cmbLanguage.GetCurSel(), selected) << config;
        EXPECT_EQ(Figures(), "384/384/29");
        dlg.DestroyWindow();
    }
}

}  // namespace
