// A calculator dialog on offscreen widgets whose program directory is a
// scratch folder, so that each test brings its own Config.ini, language
// files and restart script.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <utility>

#include "settings/private_profile.h"
#include "tests/framework/gui_support.h"
#include "tests/settings/temp_dir.h"
#include "ui/framework/dataexchange.h"
#include "ui/ovalith_dlg.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace ovalith_test {

/// The calculator with its members in view and its data-exchange passes counted.
class CCountingDlg : public COvalithDlg {
public:
    /// A calculator whose program files are in programDir.
    explicit CCountingDlg(std::string programDir) : COvalithDlg(std::move(programDir)) {}
    using COvalithDlg::m_cmbLanguage;
    using COvalithDlg::m_nDays;
    using COvalithDlg::m_nGop;
    int m_nReads = 0;   ///< read passes since the last reset
    int m_nWrites = 0;  ///< write passes since the last reset

    void DoDataExchange(CDataExchange* pDX) override {
        ++(pDX->m_bSaveAndValidate ? m_nReads : m_nWrites);
        COvalithDlg::DoDataExchange(pDX);
    }
};

/// Fixture: scratch program directory, dialog created on demand.
class CalcTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterOvalithResources();
        ovalith::ini::FlushProfileCache();
    }
    void TearDown() override {
        if (dlg.m_hWnd != nullptr) dlg.DestroyWindow();
        GuiTest::TearDown();
    }
    /// Creates the dialog modelessly; OnInitDialog has run when it returns.
    void Open() {
        ASSERT_TRUE(dlg.Create(IDD_CALC_DIALOG));
        dlg.m_nReads = dlg.m_nWrites = 0;
    }
    /// The text a control shows.
    std::string Text(int id) {
        std::string t;
        dlg.GetDlgItem(id)->GetWindowText(t);
        return t;
    }
    /// The three figures: per camera, total, storage.
    std::string Figures() {
        return Text(IDC_PER_CAMERA) + "/" + Text(IDC_BANDWIDTH) + "/" + Text(IDC_STORAGE);
    }
    QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(WidgetOf(dlg.GetDlgItem(id))); }
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(WidgetOf(dlg.GetDlgItem(id))); }
    /// Chooses entry `index` as a user does: the list reports its activation.
    void Choose(int id, int index) {
        QComboBox* c = Combo(id);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }

    ovalith::test::TempDir dir;
    CCountingDlg dlg{dir.Path() + "/"};
};

}  // namespace ovalith_test
