// The site planner on offscreen widgets, its program folder a scratch folder
// with the shipped language files and a copy of the sample plan, and the
// helpers that act on it as a user does.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "planning/document/plan_document.h"
#include "settings/language.h"
#include "settings/private_profile.h"
#include "tests/framework/gui_support.h"
#include "tests/settings/temp_dir.h"
#include "ui/planner_dlg.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace ovalith_test {

/// The planner with its document in view.
class CPlannerProbe : public CPlannerDlg {
public:
    using CPlannerDlg::CPlannerDlg;
    using CPlannerDlg::FigureList;
    using CPlannerDlg::GroupList;
};

/// Fixture: scratch program folder holding English.lang, SimpChinese.lang and site-plan.csv.
class PlannerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterOvalithResources();
        ovalith::ini::FlushProfileCache();
        for (const char* name : {"English.lang", "SimpChinese.lang"})
            dir.Write(name, ReadAll(std::string(OVALITH_DIST_DIR) + "/" + name));
        plan =
            dir.Write("site-plan.csv", ReadAll(std::string(OVALITH_DOCS_DIR) + "/site-plan.csv"));
    }
    void TearDown() override {
        if (dlg && dlg->m_hWnd != nullptr) dlg->DestroyWindow();
        dlg.reset();
        GuiTest::TearDown();
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    /// Creates the planner modelessly on `path` (empty: a new plan); OnInitDialog has run.
    void Open(const std::string& path) {
        dlg = std::make_unique<CPlannerProbe>(nullptr, path, dir.Path() + "/");
        ASSERT_TRUE(dlg->Create(IDD_PLANNER));
    }
    /// The plan file as a fresh document reads it.
    ovalith::planning::PlanDocument Reference(const std::string& path) const {
        ovalith::planning::PlanDocument doc;
        EXPECT_EQ(doc.Open(path), "");
        return doc;
    }
    std::string Text(int id) const {
        std::string t;
        dlg->GetDlgItem(id)->GetWindowText(t);
        return t;
    }
    std::string Title() const {
        std::string t;
        dlg->GetWindowText(t);
        return t;
    }
    std::string Cell(int row, int column) const {
        return dlg->GroupList().GetItemText(row, column);
    }
    QWidget* Widget(int id) const { return WidgetOf(dlg->GetDlgItem(id)); }
    /// Replaces a field's text as typing does.
    void Type(int id, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(Widget(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(QString::fromUtf8(text));
        emit edit->textEdited(edit->text());
    }
    /// Chooses entry `index` of a list as a user does.
    void Choose(int id, int index) {
        auto* list = qobject_cast<QComboBox*>(Widget(id));
        ASSERT_NE(list, nullptr) << id;
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    void Click(int id) {
        auto* button = qobject_cast<QPushButton*>(Widget(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    /// Selects row `row` of the group list as a click does.
    void SelectRow(int row) { dlg->GroupList().SetSelectionMark(row); }

    ovalith::test::TempDir dir;
    std::string plan;
    std::unique_ptr<CPlannerProbe> dlg;
};

}  // namespace ovalith_test
