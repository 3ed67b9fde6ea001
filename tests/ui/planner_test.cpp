// The site planner window on offscreen widgets: it shows the plan document
// it opened, takes every edit at once or refuses it with ovalith-calc's
// words, keeps the site figures current, saves and reports through the file
// dialogs, asks before unsaved changes are lost, and speaks the language the
// calculator chose.
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <vector>

#include <sys/stat.h>

#include "core/site_units.h"
#include "tests/ui/calc_fixture.h"
#include "tests/ui/planner_fixture.h"
#include "ui/framework/afx.h"
#include "ui/ovalith_app.h"

namespace {

using ovalith::site::DecimalText;
using ovalith_test::PlannerTest;
namespace pl = ovalith::planning;

// Columns of the group list.
enum { kName, kCameras, kStream, kPerCamera, kTotal, kHours, kEvent, kDays, kStorage };

// Every group row and the total row against a document's figures.
void ExpectListShows(const PlannerTest& t, const ovalith_test::CPlannerProbe& dlg,
                     const pl::PlanDocument& doc) {
    (void)t;
    ASSERT_EQ(dlg.GroupList().GetItemCount(), static_cast<int>(doc.size()) + 1);
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const int row = static_cast<int>(i);
        const pl::DocumentGroup g = doc.group(i);
        EXPECT_EQ(dlg.GroupList().GetItemText(row, kName), g.name) << i;
        EXPECT_EQ(dlg.GroupList().GetItemText(row, kCameras),
                  std::to_string(g.inputs.table.cameraCount))
            << i;
        EXPECT_EQ(dlg.GroupList().GetItemText(row, kPerCamera),
                  std::to_string(g.Figures().perCameraKbps))
            << i;
        EXPECT_EQ(dlg.GroupList().GetItemText(row, kTotal), std::to_string(g.Figures().totalKbps))
            << i;
        EXPECT_EQ(dlg.GroupList().GetItemText(row, kStorage), DecimalText(g.Figures().storageGB))
            << i;
    }
    const int total = static_cast<int>(doc.size());
    EXPECT_EQ(dlg.GroupList().GetItemText(total, kCameras), std::to_string(doc.totals().cameras));
    EXPECT_EQ(dlg.GroupList().GetItemText(total, kTotal),
              DecimalText(doc.totals().exact.totalKbps));
    EXPECT_EQ(dlg.GroupList().GetItemText(total, kStorage), DecimalText(doc.totals().storageGb));
}

TEST_F(PlannerTest, ShowsEveryGroupOfThePlanWithItsFiguresHeadingsAndTotal) {
    Open(plan);
    const pl::PlanDocument doc = Reference(plan);
    ASSERT_EQ(doc.size(), 4u);
    ExpectListShows(*this, *dlg, doc);
    const char* const headings[] = {"Name",         "Cameras",     "Stream",  "Per camera kbit/s",
                                    "Total kbit/s", "Hours a day", "Event %", "Days",
                                    "Storage GB"};
    for (int c = 0; c < 9; ++c) {
        std::string heading;
        ASSERT_TRUE(dlg->GroupList().GetColumnHeading(c, heading));
        EXPECT_EQ(heading, headings[c]);
    }
    EXPECT_EQ(Cell(2, kStream).rfind("measured 3072 kbit/s", 0), 0u) << Cell(2, kStream);
    EXPECT_EQ(Cell(4, kName), "Total");
    EXPECT_EQ(Cell(4, kCameras), "82");  // 12 + 40 + 24 + 6
    EXPECT_EQ(Title(), "site-plan.csv - Site planner");
    // The first group is in the form.
    EXPECT_EQ(Text(IDC_PL_NAME), "Entrance");
    EXPECT_EQ(Text(IDC_PL_CAMERAS), "12");
}

TEST_F(PlannerTest, FieldEditsAreTakenAtOnceOrRefusedWithTheCalculatorsWords) {
    Open(plan);
    pl::PlanDocument expected = Reference(plan);
    const std::string before = Cell(4, kStorage);
    // Each refused text, then the field's own text again, which clears the problem.
    struct Case {
        int id;
        const char* label;
        const char* text;
    };
    const Case refused[] = {
        {IDC_PL_CAMERAS, "Cameras", "0"},
        {IDC_PL_CAMERAS, "Cameras", "1000001"},
        {IDC_PL_CAMERAS, "Cameras", "x"},
        {IDC_PL_HOURS, "Hours a day", "24.5"},
        {IDC_PL_EVENT_PCT, "Event share %", "100.001"},
        {IDC_PL_DAYS, "Recording days", "-1"},
        {IDC_PL_SUB_KBPS, "Sub stream kbit/s", "1,5"},
    };
    for (const Case& c : refused) {
        const std::string good = Text(c.id);
        Type(c.id, c.text);
        // The label of the field, then what ovalith-calc says of it; nothing changed.
        const std::string problem = Text(IDC_PL_GROUP_PROBLEM);
        EXPECT_EQ(problem.rfind(std::string(c.label) + ": ", 0), 0u) << c.text << ": " << problem;
        EXPECT_NE(problem.find(std::string("'") + c.text + "'"), std::string::npos)
            << c.text << ": " << problem;
        EXPECT_EQ(Cell(4, kStorage), before) << c.text;
        EXPECT_TRUE(dlg->Document().group(0).inputs == expected.group(0).inputs) << c.text;
        Type(c.id, good.c_str());
        EXPECT_EQ(Text(IDC_PL_GROUP_PROBLEM), "") << c.text;
    }
    Type(IDC_PL_CAMERAS, "13");
    EXPECT_EQ(Text(IDC_PL_GROUP_PROBLEM), "");
    pl::FormTexts form = expected.FormOf(0);
    form[static_cast<std::size_t>(pl::Field::Cameras)] = "13";
    ASSERT_FALSE(expected.Edit(0, form));
    ExpectListShows(*this, *dlg, expected);
    EXPECT_EQ(Title(), "site-plan.csv* - Site planner");
}

TEST_F(PlannerTest, AMeasuredBitrateDisablesTheTableListsAndClearingItEnablesThem) {
    const int lists[] = {IDC_PL_CODEC,   IDC_PL_STANDARD, IDC_PL_RESOLUTION,
                         IDC_PL_QUALITY, IDC_PL_FPS,      IDC_PL_GOP};
    // Beside a measured bitrate every table list is off and shows no entry at all (not the
    // defaults an empty plan cell reads as, such as CIF).
    const auto expectHidden = [&](const char* when) {
        for (int id : lists) {
            EXPECT_FALSE(Widget(id)->isEnabled()) << when << " " << id;
            EXPECT_EQ(qobject_cast<QComboBox*>(Widget(id))->currentIndex(), -1)
                << when << " " << id;
            EXPECT_EQ(Text(id), "") << when << " " << id;
        }
    };
    Open(plan);
    SelectRow(2);  // Warehouse: measured, its table cells empty
    EXPECT_EQ(Text(IDC_PL_KBPS), "3072");
    expectHidden("opened");
    EXPECT_TRUE(Widget(IDC_PL_CAMERAS)->isEnabled());
    Type(IDC_PL_CAMERAS, "25");  // an edit beside the hidden lists keeps them hidden
    expectHidden("after an edit");
    EXPECT_EQ(dlg->Document().group(2).inputs.table.cameraCount, 25);
    Type(IDC_PL_KBPS, "");
    for (int id : lists) EXPECT_TRUE(Widget(id)->isEnabled()) << id;
    EXPECT_EQ(Text(IDC_PL_CODEC), "H.264");  // the group's own table inputs again
    EXPECT_EQ(Text(IDC_PL_FPS), "25");
    EXPECT_EQ(Text(IDC_PL_GROUP_PROBLEM), "");
    EXPECT_FALSE(dlg->Document().group(2).inputs.measured);
    EXPECT_EQ(Cell(2, kStream).find("measured"), std::string::npos) << Cell(2, kStream);
    // A list choice reaches the document too.
    Choose(IDC_PL_CODEC, 1);
    EXPECT_EQ(dlg->Document().group(2).inputs.table.encodeMode, ovalith::EncodeMode::H265);
    // Measured again: hidden, the choices kept in the group, and shown once more after.
    Type(IDC_PL_KBPS, "2048");
    expectHidden("measured again");
    EXPECT_TRUE(dlg->Document().group(2).inputs.measured);
    EXPECT_EQ(dlg->Document().group(2).inputs.table.encodeMode, ovalith::EncodeMode::H265);
    Type(IDC_PL_KBPS, "");
    EXPECT_EQ(Text(IDC_PL_CODEC), "H.265");
    // A table group that gets a bitrate keeps its table inputs unseen (4M at 20 fps).
    SelectRow(0);
    Type(IDC_PL_KBPS, "4000");
    expectHidden("entrance measured");
    const ovalith::CapacityInputs entrance = dlg->Document().group(0).inputs.table;
    EXPECT_EQ(entrance.frameRate, 20);
    SelectRow(1);
    SelectRow(0);
    expectHidden("entrance selected again");
    Type(IDC_PL_KBPS, "");
    EXPECT_EQ(Text(IDC_PL_FPS), "20");
    EXPECT_EQ(Text(IDC_PL_RESOLUTION), "4M(2560x1440)");
    EXPECT_TRUE(dlg->Document().group(0).inputs.table == entrance);
}

TEST_F(PlannerTest, ButtonsAndKeysAddDuplicateRemoveAndMoveGroups) {
    Open(plan);
    const auto names = [&] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < dlg->Document().size(); ++i)
            out.push_back(dlg->Document().group(i).name);
        return out;
    };
    using Names = std::vector<std::string>;
    const std::string lobby = "Lobby \"A\"; reception";
    SelectRow(1);
    Click(IDC_PL_DUPLICATE);  // the copy, selected, after its original
    EXPECT_EQ(names(), (Names{"Entrance", "Car park", "Car park", "Warehouse", lobby}));
    EXPECT_EQ(dlg->GroupList().GetSelectionMark(), 2);
    Click(IDC_PL_MOVE_UP);
    Click(IDC_PL_MOVE_UP);
    Click(IDC_PL_MOVE_UP);  // at the top: the button is off, nothing moves
    EXPECT_EQ(names(), (Names{"Car park", "Entrance", "Car park", "Warehouse", lobby}));
    EXPECT_EQ(dlg->GroupList().GetSelectionMark(), 0);
    EXPECT_FALSE(Widget(IDC_PL_MOVE_UP)->isEnabled());
    SelectRow(3);
    Click(IDC_PL_MOVE_DOWN);
    EXPECT_EQ(names(), (Names{"Car park", "Entrance", "Car park", lobby, "Warehouse"}));
    EXPECT_EQ(dlg->GroupList().GetSelectionMark(), 4);
    EXPECT_FALSE(Widget(IDC_PL_MOVE_DOWN)->isEnabled());
    Click(IDC_PL_REMOVE);
    EXPECT_EQ(names(), (Names{"Car park", "Entrance", "Car park", lobby}));
    EXPECT_EQ(dlg->GroupList().GetSelectionMark(), 3);  // the last one left
    Click(IDC_PL_ADD);
    EXPECT_EQ(names(), (Names{"Car park", "Entrance", "Car park", lobby, ""}));
    EXPECT_EQ(Text(IDC_PL_CAMERAS), "1");  // the calculator's start-up values
    // Delete and Insert in the list.
    Activate(WidgetOf(dlg.get()));
    QWidget* list = Widget(IDC_PL_GROUPS);
    list->setFocus();
    SelectRow(0);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(names(), (Names{"Entrance", "Car park", lobby, ""}));
    QTest::keyClick(list, Qt::Key_Insert);
    EXPECT_EQ(names(), (Names{"Entrance", "", "Car park", lobby, ""}));
    // Every row and the total follow the document.
    ExpectListShows(*this, *dlg, dlg->Document());
    EXPECT_TRUE(dlg->Document().modified());
}

// Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the two buttons walk the document's history; the list,
// the form, the site options and the title follow, and the selected group stays selected.
TEST_F(PlannerTest, UndoAndRedoKeysAndButtonsShowTheRestoredPlan) {
    Open(plan);
    const std::string opened = Reference(plan).SaveText();
    const int reserve = IDC_PL_OPTION_FIRST + static_cast<int>(pl::SiteOption::Reserve);
    EXPECT_FALSE(Widget(IDC_PL_UNDO)->isEnabled());
    EXPECT_FALSE(Widget(IDC_PL_REDO)->isEnabled());
    Type(IDC_PL_CAMERAS, "4");
    Type(IDC_PL_CAMERAS, "40");  // one change with the keystroke before
    Type(reserve, "10");
    EXPECT_TRUE(Widget(IDC_PL_UNDO)->isEnabled());
    Activate(WidgetOf(dlg.get()));
    QWidget* list = Widget(IDC_PL_GROUPS);
    list->setFocus();
    SelectRow(1);
    QTest::keyClick(list, Qt::Key_Delete);  // Car park; Warehouse is selected then
    ASSERT_EQ(dlg->Document().size(), 3u);
    const std::string edited = dlg->Document().SaveText();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(dlg->Document().size(), 4u);
    EXPECT_EQ(Cell(1, kName), "Car park");
    EXPECT_EQ(dlg->GroupList().GetSelectionMark(), 2);
    EXPECT_EQ(Text(IDC_PL_NAME), "Warehouse");
    EXPECT_TRUE(Widget(IDC_PL_REDO)->isEnabled());
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(reserve), "");
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg->Document().SaveText(), opened);
    EXPECT_EQ(Cell(0, kCameras), "12");
    EXPECT_EQ(Title().find('*'), std::string::npos) << Title();
    EXPECT_FALSE(Widget(IDC_PL_UNDO)->isEnabled());
    ExpectListShows(*this, *dlg, dlg->Document());
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, kCameras), "40");
    EXPECT_NE(Title().find('*'), std::string::npos) << Title();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(reserve), "10");
    Click(IDC_PL_REDO);
    EXPECT_EQ(dlg->Document().SaveText(), edited);
    EXPECT_EQ(Text(IDC_PL_NAME), "Warehouse");
    EXPECT_FALSE(Widget(IDC_PL_REDO)->isEnabled());
    ExpectListShows(*this, *dlg, dlg->Document());
    Click(IDC_PL_UNDO);
    EXPECT_EQ(Cell(1, kName), "Car park");
    EXPECT_TRUE(Widget(IDC_PL_REDO)->isEnabled());
}

TEST_F(PlannerTest, SiteOptionsAreRefusedWithTheirRuleOrSizeTheSite) {
    Open(plan);
    const int raid = IDC_PL_OPTION_FIRST + static_cast<int>(pl::SiteOption::Raid);
    const int disk = IDC_PL_OPTION_FIRST + static_cast<int>(pl::SiteOption::DiskTb);
    const int rows = dlg->FigureList().GetItemCount();
    Type(raid, "7");
    EXPECT_NE(Text(IDC_PL_OPTION_PROBLEM).find("0, 1, 5, 6, 10, 50 or 60"), std::string::npos)
        << Text(IDC_PL_OPTION_PROBLEM);
    EXPECT_EQ(dlg->FigureList().GetItemCount(), rows);  // the last good state stays
    EXPECT_FALSE(dlg->Document().hasSiteOptions());
    Type(raid, "5");  // needs a disk size
    EXPECT_NE(Text(IDC_PL_OPTION_PROBLEM), "");
    Type(disk, "8");
    EXPECT_EQ(Text(IDC_PL_OPTION_PROBLEM), "");
    ASSERT_TRUE(dlg->Document().site().has_value());
    std::vector<std::string> labels;
    for (int r = 0; r < dlg->FigureList().GetItemCount(); ++r)
        labels.push_back(dlg->FigureList().GetItemText(r, 0));
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Disks, hot spares included"), labels.end());
    const std::string disks = DecimalText(dlg->Document().site()->figures.array.disks);
    const auto at = std::find(labels.begin(), labels.end(), "Disks, hot spares included");
    EXPECT_EQ(dlg->FigureList().GetItemText(static_cast<int>(at - labels.begin()), 1),
              disks + " disks");
}

TEST_F(PlannerTest, TheProblemsAndTheWarningAreDarkRedAndNothingElseIs) {
    Open(plan);
    WidgetOf(dlg.get())->grab();  // paints every child once
    const QColor darkRed(0xC0, 0, 0);
    int red = 0;
    for (CWnd* c = dlg->GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
        const int id = c->GetDlgCtrlID();
        const bool problem =
            id == IDC_PL_GROUP_PROBLEM || id == IDC_PL_OPTION_PROBLEM || id == IDC_PL_WARNING;
        const bool isRed = WidgetOf(c)->palette().color(QPalette::WindowText) == darkRed;
        EXPECT_EQ(isRed, problem) << id;
        red += isRed ? 1 : 0;
    }
    EXPECT_EQ(red, 3);
}

TEST_F(PlannerTest, SaveWritesWhatReadsBackAndClosingAsksAboutUnsavedChanges) {
    Open(plan);
    Type(IDC_PL_CAMERAS, "13");
    // Save As through the dialog hook, to a new name.
    const std::string saved = dir.File("saved.csv");
    std::vector<AfxFileDialogRequest> asked;
    AfxSetFileDialogHandler([&](const AfxFileDialogRequest& r) -> std::optional<std::string> {
        asked.push_back(r);
        return saved;
    });
    Click(IDC_PL_SAVE_AS);
    AfxSetFileDialogHandler({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].open);
    EXPECT_EQ(asked[0].defaultExt, "csv");
    EXPECT_EQ(Title(), "saved.csv - Site planner");
    const pl::PlanDocument back = Reference(saved);
    ExpectListShows(*this, *dlg, back);
    // Unsaved again: Cancel keeps the window, No closes it without saving.
    Type(IDC_PL_DAYS, "31");
    std::vector<int> answers = {IDCANCEL, IDNO};
    std::vector<std::string> questions;
    AfxPromptHandler recording =
        AfxSetPromptHandler([&](const std::string& text, const std::string&, UINT type) {
            EXPECT_EQ(type & 0x0F, MB_YESNOCANCEL);
            questions.push_back(text);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WidgetOf(dlg.get())->isVisible());  // Cancel: the planner stays
    EXPECT_TRUE(dlg->Document().modified());
    dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(WidgetOf(dlg.get())->isVisible());  // No: it closes, nothing saved
    AfxSetPromptHandler(std::move(recording));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Reference(saved).group(0).inputs.table.days, 30);  // the discarded edit
}

TEST_F(PlannerTest, TheReportIsWrittenAndOfferedToTheBrowser) {
    Open(plan);
    const std::string report = dir.File("site-plan.html");
    AfxSetFileDialogHandler([&](const AfxFileDialogRequest& r) -> std::optional<std::string> {
        EXPECT_EQ(r.fileName, "site-plan.html");
        return report;
    });
    std::vector<std::string> opened;
    AfxShellOpenHandler previous = AfxSetShellOpenHandler([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    AfxPromptHandler recording =
        AfxSetPromptHandler([](const std::string&, const std::string&, UINT) { return IDYES; });
    Click(IDC_PL_REPORT);
    AfxSetPromptHandler(std::move(recording));
    AfxSetShellOpenHandler(std::move(previous));
    AfxSetFileDialogHandler({});
    EXPECT_EQ(opened, std::vector<std::string>{report});
    const std::string html = ReadAll(report);
    EXPECT_NE(html.find("<html"), std::string::npos);
    EXPECT_NE(html.find("Warehouse"), std::string::npos);
}

// The language file the window's words come from is an input: neither Write report... nor
// Save as... replaces it, whatever name the file dialog gives for it.
TEST_F(PlannerTest, NeitherReportNorSaveReplacesTheLanguageFile) {
    Open(plan);
    const std::string english = dir.File("English.lang");
    const std::string words = ReadAll(english);
    AfxSetFileDialogHandler(
        [&](const AfxFileDialogRequest&) -> std::optional<std::string> { return english; });
    Click(IDC_PL_REPORT);
    Click(IDC_PL_SAVE_AS);
    AfxSetFileDialogHandler({});
    const std::vector<ovalith_test::Prompt> prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 2u);
    for (const ovalith_test::Prompt& prompt : prompts) {
        EXPECT_NE(prompt.text.find("is the language file of the window's words; writing would "
                                   "replace it"),
                  std::string::npos)
            << prompt.text;
    }
    EXPECT_EQ(ReadAll(english), words);
    EXPECT_EQ(Title(), "site-plan.csv - Site planner");
}

TEST_F(PlannerTest, SpeaksTheLanguageTheCalculatorChose) {
    dir.Write("Config.ini", "[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n");
    Open(plan);
    EXPECT_EQ(Text(IDC_PL_NEW), "新建(&N)");
    EXPECT_EQ(Title(), "site-plan.csv - 站点规划");
    std::string heading;
    ASSERT_TRUE(dlg->GroupList().GetColumnHeading(0, heading));
    EXPECT_EQ(heading, "名称");
    EXPECT_EQ(Cell(4, kName), "总计");
    ovalith::InitLanguageFile(dir.Path() + "/no-such-folder/");  // leave no language behind
}

TEST_F(PlannerTest, GrowsItsListsWithTheWindow) {
    Open(plan);
    QWidget* list = Widget(IDC_PL_GROUPS);
    QWidget* figures = Widget(IDC_PL_FIGURES);
    QWidget* name = Widget(IDC_PL_NAME);
    const QRect list0 = list->geometry(), figures0 = figures->geometry(), name0 = name->geometry();
    RECT client;
    dlg->GetClientRect(&client);
    dlg->MoveWindow(0, 0, client.right + 200, client.bottom + 100);
    EXPECT_EQ(list->width(), list0.width() + 200);
    EXPECT_EQ(list->height(), list0.height() + 100);
    EXPECT_EQ(figures->x(), figures0.x() + 200);
    EXPECT_EQ(figures->height(), figures0.height() + 100);
    EXPECT_EQ(name->y(), name0.y() + 100);
}

class PlannerReachTest : public PlannerTest {};

TEST_F(PlannerReachTest, TheCalculatorsSystemMenuOpensThePlannerOverIt) {
    ovalith_test::CCountingDlg calc(dir.Path() + "/");
    ASSERT_TRUE(calc.Create(IDD_CALC_DIALOG));
    Activate(WidgetOf(&calc));
    std::string item, planner;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions()) {
            if (action->data().toUInt() == IDM_PLANNER) {
                item = action->text().toStdString();
                // Inside the planner's modal loop: note its title, then close it.
                QTimer::singleShot(0, [&] {
                    QWidget* top = QApplication::activeModalWidget();
                    if (top == nullptr) return;
                    planner = top->windowTitle().toStdString();
                    QTest::keyClick(top, Qt::Key_Escape);
                });
                action->trigger();
            }
        }
        menu->close();
    });
    // As the keyboard sends it: to the control with the focus, the encode-mode list.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(item, "Site planner...");
    EXPECT_EQ(planner, "Untitled - Site planner");
    calc.DestroyWindow();
}

TEST_F(PlannerReachTest, ARightClickAndCtrlPOpenThePlannerWhereAWindowManagerKeepsAltSpace) {
    ovalith_test::CCountingDlg calc(dir.Path() + "/");
    ASSERT_TRUE(calc.Create(IDD_CALC_DIALOG));
    Activate(WidgetOf(&calc));
    // Notes the planner's title from inside its modal loop, then closes it.
    std::string planner;
    const auto notePlanner = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (top == nullptr || top == WidgetOf(&calc)) return;
            planner = top->windowTitle().toStdString();
            QTest::keyClick(top, Qt::Key_Escape);
        });
    };
    // On the dialog itself, a label and a list, none of which has a menu of its own.
    for (QWidget* target : {WidgetOf(&calc), WidgetOf(calc.GetDlgItem(IDC_TIP_INFO)),
                            WidgetOf(calc.GetDlgItem(IDC_ENCODE_MODE))}) {
        std::string item, keys;
        planner.clear();
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || action->data().toUInt() != IDM_PLANNER) continue;
                item = action->text().toStdString();
                if (action->isShortcutVisibleInContextMenu())
                    keys = action->shortcut().toString(QKeySequence::PortableText).toStdString();
                notePlanner();
                action->trigger();
            }
            menu->close();
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                                target->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(target, &click);
        EXPECT_TRUE(click.isAccepted()) << target->metaObject()->className();
        EXPECT_EQ(item, "Site planner...") << target->metaObject()->className();
        EXPECT_EQ(keys, "Ctrl+P") << target->metaObject()->className();
        EXPECT_EQ(planner, "Untitled - Site planner") << target->metaObject()->className();
    }
    // The shortcut shown there, typed with the focus in the day count.
    planner.clear();
    Activate(WidgetOf(&calc));
    QWidget* days = WidgetOf(calc.GetDlgItem(IDC_DAYS));
    days->setFocus();
    notePlanner();
    QTest::keyClick(days, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(planner, "Untitled - Site planner");
    calc.DestroyWindow();
}

TEST_F(PlannerReachTest, PlannerArgumentMakesItTheMainWindowWithThePlan) {
    COvalithApp app;
    app.SetArguments({"--planner", plan});
    std::string title;
    InsideModalLoop([&] {
        if (CWnd* main = AfxGetMainWnd()) main->GetWindowText(title);
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(title, "site-plan.csv - Site planner");
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

// A FIFO given as the plan (no writer ever opens it) is refused at once: the window shows
// its new plan, and says why in a box, instead of waiting for ever before it shows.
TEST_F(PlannerReachTest, PlannerArgumentThatIsNoRegularFileShowsTheWindowAndSaysSo) {
    const std::string fifo = dir.File("fifo.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    COvalithApp app;
    app.SetArguments({"--planner", fifo});
    std::string title;
    InsideModalLoop([&] {
        if (CWnd* main = AfxGetMainWnd()) main->GetWindowText(title);
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(title, "Untitled - Site planner");
    const std::vector<ovalith_test::Prompt> prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].text.find("is not a regular file"), std::string::npos) << prompts[0].text;
}

}  // namespace
