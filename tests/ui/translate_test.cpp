// Window-text translation: a small window with every kind of child, and the
// calculator with a fixture language file.
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/language.h"
#include "tests/ui/calc_fixture.h"
#include "ui/framework/afx.h"
#include "ui/window_text.h"

namespace {

using ovalith_test::CalcTest;

enum : int {
    IDD_WALK = 950,
    IDD_WALK_BARE = 951,
    IDC_W_LIST = 20,
    IDC_W_EDIT = 21,
    IDC_W_IP = 22,
    IDC_W_PLAIN = 23,
    IDC_W_EMPTY = 24,
};

constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
const ControlTemplate kWalkControls[] = {
    {ControlKind::Static, IDC_STATIC, "Walk.Label", 5, 5, 80, 8, kVisible},
    {ControlKind::ComboBox, IDC_W_LIST, "", 5, 20, 80, 60, kVisible | CBS_DROPDOWNLIST},
    {ControlKind::Edit, IDC_W_EDIT, "Walk.Edit", 5, 40, 80, 14, kVisible},
    {ControlKind::Edit, IDC_W_IP, "Walk.Ip", 5, 60, 80, 14, kVisible},
    {ControlKind::Edit, IDC_W_PLAIN, "Walk.Plain", 5, 80, 80, 14, kVisible},
    {ControlKind::Static, IDC_W_EMPTY, "", 5, 100, 80, 8, kVisible},
};

void RegisterWalkTemplates() {
    static const DialogTemplate walk{.id = IDD_WALK,
                                     .caption = "Walk.Caption",
                                     .cx = 100,
                                     .cy = 120,
                                     .style = WS_POPUP | WS_CAPTION,
                                     .faceName = "Arial",
                                     .controls = kWalkControls};
    static const DialogTemplate bare{
        .id = IDD_WALK_BARE, .caption = "", .cx = 50, .cy = 50, .style = WS_POPUP, .controls = {}};
    AfxRegisterDialogTemplate(walk);
    AfxRegisterDialogTemplate(bare);
}

/// Binds the edit to a CEdit, the address field to a CIPAddressCtrl and the list to a CComboBox.
class CWalkDlg : public CDialog {
public:
    CWalkDlg() : CDialog(IDD_WALK) {}
    CComboBox m_cmbList;
    CEdit m_edit;
    CIPAddressCtrl m_ip;
    int m_nPlainChanges = 0;
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_W_LIST, m_cmbList);
        DDX_Control(pDX, IDC_W_EDIT, m_edit);
        DDX_Control(pDX, IDC_W_IP, m_ip);
    }
    afx_msg void OnPlainChange() { ++m_nPlainChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWalkDlg, CDialog)
ON_EN_CHANGE(IDC_W_PLAIN, &CWalkDlg::OnPlainChange)
END_MESSAGE_MAP()

class TranslateTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        RegisterWalkTemplates();
        dir.Write("Config.ini", "[themes]\nSolution=Fixture\n");
        dir.Write("Fixture.lang",
                  "[String]\nWalk.Caption=Caption!\nWalk.Label=Label!\nWalk.Edit=Edit!\n"
                  "Walk.Ip=Ip!\nWalk.Plain=Plain!\n=Empty!\nItem=Entry!\n"
                  "Ovalith=Rechner\nCalc.Days=Tage\n7=9\nH.264=Refused\nEnglish=Englisch\n");
        ovalith::InitLanguageFile(dir.Path() + "/");
    }
    std::string TextOf(CWnd& w, int id) {
        std::string t;
        w.GetDlgItem(id)->GetWindowText(t);
        return t;
    }
};

TEST_F(TranslateTest, CaptionAndDirectChildrenExceptBoundEditAndAddressFields) {
    CWalkDlg walk;
    ASSERT_TRUE(walk.Create(IDD_WALK));
    walk.m_cmbList.AddString("Item");
    walk.m_cmbList.SetCurSel(0);
    TranslateWindow(&walk);
    std::string caption;
    walk.GetWindowText(caption);
    EXPECT_EQ(caption, "Caption!");
    EXPECT_EQ(walk.GetWindow(GW_CHILD)->GetRuntimeClass()->m_lpszClassName, std::string("CWnd"));
    std::string label;
    walk.GetWindow(GW_CHILD)->GetWindowText(label);
    EXPECT_EQ(label, "Label!");
    EXPECT_EQ(TextOf(walk, IDC_W_EDIT), "Walk.Edit");  // CEdit: untouched
    EXPECT_EQ(TextOf(walk, IDC_W_IP), "Walk.Ip");      // CIPAddressCtrl: untouched
    EXPECT_EQ(TextOf(walk, IDC_W_PLAIN), "Plain!");    // generic wrapper: translated
    EXPECT_EQ(TextOf(walk, IDC_W_EMPTY), "Empty!");    // empty text has its own entry
    EXPECT_EQ(TextOf(walk, IDC_W_LIST), "Item");       // a list refuses the set
    EXPECT_EQ(walk.m_cmbList.GetCount(), 1);
    walk.DestroyWindow();
}

// Setting a text again would raise an edit field's change notification for
// nothing; a text that translates to itself is left as it is.
TEST_F(TranslateTest, TextThatTranslatesToItselfIsNotSetAgain) {
    CWalkDlg walk;
    ASSERT_TRUE(walk.Create(IDD_WALK));
    const struct {
        const char* text;
        const char* shown;
        int changes;
    } cases[] = {
        {"Same", "Same", 0},          // no entry, no '.': itself
        {"Walk.Plain", "Plain!", 1},  // an entry
        {"A.B", "B", 1},              // no entry: the part after the '.'
    };
    for (const auto& c : cases) {
        walk.GetDlgItem(IDC_W_PLAIN)->SetWindowText(c.text);
        walk.m_nPlainChanges = 0;
        TranslateWindow(&walk);
        EXPECT_EQ(TextOf(walk, IDC_W_PLAIN), c.shown) << c.text;
        EXPECT_EQ(walk.m_nPlainChanges, c.changes) << c.text;
    }
    walk.DestroyWindow();
}

TEST_F(TranslateTest, EmptyCaptionIsLeftAndWindowWithoutChildrenIsFine) {
    CDialog bare(IDD_WALK_BARE);
    ASSERT_TRUE(bare.Create(IDD_WALK_BARE));
    TranslateWindow(&bare);  // "" would translate to "Empty!" if it were set
    std::string caption;
    bare.GetWindowText(caption);
    EXPECT_EQ(caption, "");
    bare.DestroyWindow();
}

TEST_F(TranslateTest, CalculatorTextsFollowTheLanguageFileAndEditSetsRecompute) {
    Open();
    std::string caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Rechner");
    // The days label has an entry and shows it; no child keeps the key's own text.
    std::vector<std::string> labels;
    for (CWnd* child = dlg.GetWindow(GW_CHILD); child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        std::string text;
        child->GetWindowText(text);
        labels.push_back(text);
    }
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Tage"), 1);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Calc.Days"), 0);
    // The days field's "7" has an entry: its set recomputes with 9 days.
    EXPECT_EQ(Text(IDC_DAYS), "9");
    EXPECT_EQ(Figures(), "384/384/37");
    EXPECT_EQ(Text(IDC_ENCODE_MODE), "H.264");  // list entries are never translated
    EXPECT_EQ(Text(IDC_LANGUAGE), "Englisch");
    EXPECT_EQ(Text(IDC_TIP_INFO), "Info");  // no entry: fallback
}

}  // namespace
