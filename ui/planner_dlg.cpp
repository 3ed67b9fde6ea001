/*
 * Edits a plan of camera groups by routing window events to four helpers, for the group list, the
 * form, the site panel and the files, all constructed with the one document m_doc. A handler lets
 * a helper make the change, and the helper's answer says whether anything happened; only then is
 * the window refreshed. GroupEdited redraws a single group, Changed the figures, title and undo
 * state, and ShowDocument the whole plan. While m_bStarting is set, notifications caused by
 * filling the controls are ignored.
 */
#include "ui/planner_dlg.h"

#include <optional>
#include <string>
#include <utility>

#include "settings/language.h"
#include "settings/module_dir.h"
#include "ui/framework/gdi.h"
#include "ui/framework/window_menu.h"
#include "ui/planner_layout.h"
#include "ui/res/planner_ids.h"
#include "ui/res/resource.h"
#include "ui/window_text.h"

namespace pl = ovalith::planning;

namespace {

// A COLORREF keeps red in its lowest byte, so this is red 192 with no green or blue.
constexpr COLORREF kProblemColour = 0x0000C0;  // dark red: the problems and the warning

// The words of the language the calculator chose, from one reading of its file.
pl::ReportTexts LanguageTexts() {
    // With no language file selected, the default-constructed texts are used.
    if (ovalith::g_strLangFile.empty()) return {};
    return pl::ReportTexts(ovalith::LanguageFileTexts(ovalith::g_strLangFile));
}

}  // namespace

// The form's lists and edits share one run of identifiers, so that range is mapped twice, once for
// selection changes and once for text changes. Undo and redo arrive both from buttons here and
// from menu items through OnSysCommand.
BEGIN_MESSAGE_MAP(CPlannerDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PL_GROUPS, &CPlannerDlg::OnGroupChanged)
ON_NOTIFY(LVN_KEYDOWN, IDC_PL_GROUPS, &CPlannerDlg::OnGroupKeyDown)
ON_NOTIFY(LVN_GETDISPINFO, IDC_PL_GROUPS, &CPlannerDlg::OnGroupCellText)
ON_BN_CLICKED(IDC_PL_ADD, &CPlannerDlg::OnAdd)
ON_BN_CLICKED(IDC_PL_DUPLICATE, &CPlannerDlg::OnDuplicate)
ON_BN_CLICKED(IDC_PL_REMOVE, &CPlannerDlg::OnRemove)
ON_BN_CLICKED(IDC_PL_MOVE_UP, &CPlannerDlg::OnMoveUp)
ON_BN_CLICKED(IDC_PL_MOVE_DOWN, &CPlannerDlg::OnMoveDown)
ON_BN_CLICKED(IDC_PL_NEW, &CPlannerDlg::OnNew)
ON_BN_CLICKED(IDC_PL_OPEN, &CPlannerDlg::OnOpen)
ON_BN_CLICKED(IDC_PL_SAVE, &CPlannerDlg::OnSave)
ON_BN_CLICKED(IDC_PL_SAVE_AS, &CPlannerDlg::OnSaveAs)
ON_BN_CLICKED(IDC_PL_REPORT, &CPlannerDlg::OnReport)
ON_BN_CLICKED(IDC_PL_UNDO, &CPlannerDlg::OnUndo)
ON_BN_CLICKED(IDC_PL_REDO, &CPlannerDlg::OnRedo)
ON_CBN_SELCHANGE(IDC_PL_STANDARD, &CPlannerDlg::OnStandardChanged)
ON_CBN_SELCHANGE(IDC_PL_RESOLUTION, &CPlannerDlg::OnResolutionChanged)
// Every other field of the form, one control for each group column (ui/res/planner_ids.h).
ON_CBN_SELCHANGE_RANGE(IDC_PL_CODEC, planner::kLastFormControl, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE_RANGE(IDC_PL_CODEC, planner::kLastFormControl, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE_RANGE(IDC_PL_OPTION_FIRST, planner::kLastOptionControl, &CPlannerDlg::OnOptionChanged)
ON_WM_SYSCOMMAND()
ON_WM_CTLCOLOR()
ON_WM_SIZE()
END_MESSAGE_MAP()

CPlannerDlg::CPlannerDlg(CWnd* parent, std::string planPath, std::string programDir)
    : CDialog(IDD_PLANNER, parent),
      m_strOpenFirst(std::move(planPath)),
      m_strProgramDir(std::move(programDir)),
      m_groups(*this, m_doc, m_texts),
      m_form(*this, m_doc),
      m_site(*this, m_doc, m_texts),
      m_files(*this, m_doc, m_texts) {}

std::string CPlannerDlg::ProgramDir() const {
    return m_strProgramDir.empty() ? ovalith::GetModuleDir() : m_strProgramDir;
}

void CPlannerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    m_groups.Bind(pDX);
    m_site.Bind(pDX);
    m_form.Bind(pDX);
}

BOOL CPlannerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    RECT client;
    GetClientRect(&client);
    // The opening client size is the reference for the column widths and for every later layout.
    // OnSize does nothing until both values are positive.
    m_nMinCx = client.right - client.left;
    m_nMinCy = client.bottom - client.top;
    // The language the calculator chose, from the same settings.
    ovalith::InitLanguageFile(ProgramDir());
    // Depends on the InitLanguageFile call above, which sets the file that LanguageTexts reads.
    m_texts = LanguageTexts();
    // Translating and filling the controls can raise change notifications, which must not be taken
    // for edits of the plan.
    m_bStarting = true;
    TranslateWindow(this);
    m_groups.InsertColumns(m_nMinCx);
    m_site.Init(m_nMinCx);
    m_form.FillLists();
    // The undo and redo keys, carried by the window menu's items (shown where the backend
    // draws that menu, and taken while the window is active).
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        const std::string undo = ovalith::Translate("Planner.Undo");
        const std::string redo = ovalith::Translate("Planner.Redo");
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_PL_UNDO, (undo + "\tCtrl+Z").c_str());
        menu->AppendMenu(MF_STRING, IDM_PL_REDO, (redo + "\tCtrl+Y").c_str());
        // Redo gets a second item because each item's text carries one shortcut; OnSysCommand
        // treats both identifiers alike.
        menu->AppendMenu(MF_STRING, IDM_PL_REDO_SHIFT, (redo + "\tCtrl+Shift+Z").c_str());
    }
    m_bStarting = false;
    // The result is not needed: ShowDocument follows in either case and shows whatever m_doc
    // holds.
    if (!m_strOpenFirst.empty()) OpenFrom(m_strOpenFirst);
    ShowDocument();
    return TRUE;
}

bool CPlannerDlg::OpenFrom(const std::string& path) { return m_files.OpenFrom(path); }

// The rows have to exist before one is selected. An empty plan selects -1, meaning no group.
void CPlannerDlg::ShowDocument() {
    m_groups.ShowAll();
    m_site.ShowOptions();
    SelectGroup(m_doc.size() > 0 ? 0 : -1);
    Changed();
}

// Refreshes the form itself instead of relying on the list to report the new selection.
void CPlannerDlg::SelectGroup(int index) {
    m_groups.Select(index);
    ShowSelected();
}

void CPlannerDlg::ShowSelected() {
    m_form.Show(m_groups.Selected());
    m_groups.EnableButtons();
}

// The total row is redrawn with the edited one because it sums over the groups; the other rows
// stay as they are.
void CPlannerDlg::GroupEdited(std::size_t index) {
    m_groups.ShowRow(index);
    m_groups.ShowTotalRow();
    Changed();
}

// Leaves the group rows alone, so a caller that altered them refreshes them itself. Both buttons
// must exist in the template, as GetDlgItem's result is used directly.
void CPlannerDlg::Changed() {
    m_site.ShowFigures();
    m_files.ShowTitle();
    GetDlgItem(IDC_PL_UNDO)->EnableWindow(m_doc.canUndo());
    GetDlgItem(IDC_PL_REDO)->EnableWindow(m_doc.canRedo());
}

// Shared by undo and redo. An empty `change` means there was nothing to reverse, and the window
// stays untouched.
void CPlannerDlg::Reversed(const std::optional<pl::DocumentChange>& change) {
    if (!change) return;
    // Taken before the rows are rebuilt, while it still refers to the list as the user saw it.
    const int selected = m_groups.Selected();
    m_groups.ShowAll();
    m_groups.ShowTotalRow();
    if (change->kind == pl::DocumentChange::Kind::Options) m_site.ShowOptions();
    // The same group stays selected where it is still there; else the row that took its
    // place.
    int select = m_doc.size() > 0 ? 0 : -1;
    if (selected >= 0) {
        const auto followed = change->Follow(static_cast<std::size_t>(selected));
        // When Follow finds no new place, the row number is kept: if row 1 was selected and its
        // group vanished, row 1 now holds the former row 2.
        select = followed ? static_cast<int>(*followed) : selected;
    }
    SelectGroup(select);
    Changed();
}

void CPlannerDlg::OnUndo() { Reversed(m_doc.Undo()); }

void CPlannerDlg::OnRedo() { Reversed(m_doc.Redo()); }

void CPlannerDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // Clears the low four bits, which the system uses itself, so the menu identifiers compared
    // here must have them zero.
    switch (nID & 0xFFF0) {
        case IDM_PL_UNDO:
            OnUndo();
            break;
        case IDM_PL_REDO:
        case IDM_PL_REDO_SHIFT:
            OnRedo();
            break;
        default:
            CDialog::OnSysCommand(nID, lParam);
            break;
    }
}

void CPlannerDlg::OnGroupChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (m_bStarting) return;
    if (m_groups.OnItemChanged(header)) {
        m_doc.EndTyping();  // typing into another group is a change of its own
        ShowSelected();
    }
}

void CPlannerDlg::OnGroupCellText(NMHDR* header, LRESULT* result) {
    m_groups.OnCellText(header, result);
}

// Insert and Delete run the same handlers as the buttons, so both ways refresh and select alike.
void CPlannerDlg::OnGroupKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    switch (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey) {
        case VK_INSERT:
            OnAdd();
            break;
        case VK_DELETE:
            OnRemove();
            break;
        default:
            break;
    }
}

// An empty answer means no group was added and nothing is refreshed. Otherwise the new row is
// selected, which also loads it into the form. The handlers below follow the same pattern.
void CPlannerDlg::OnAdd() {
    if (const auto at = m_groups.Add()) {
        Changed();
        SelectGroup(static_cast<int>(*at));
    }
}

void CPlannerDlg::OnDuplicate() {
    if (const auto at = m_groups.Duplicate()) {
        Changed();
        SelectGroup(static_cast<int>(*at));
    }
}

void CPlannerDlg::OnRemove() {
    if (const auto at = m_groups.Remove()) {
        Changed();
        SelectGroup(*at);
    }
}

void CPlannerDlg::OnMoveUp() {
    if (const auto to = m_groups.Move(-1)) {
        Changed();
        SelectGroup(*to);
    }
}

void CPlannerDlg::OnMoveDown() {
    if (const auto to = m_groups.Move(1)) {
        Changed();
        SelectGroup(*to);
    }
}

void CPlannerDlg::OnFieldChanged() {
    // A true answer has to mean that a group is shown: Shown() becomes an unsigned index, and -1
    // would turn into a huge one.
    if (!m_bStarting && m_form.OnFieldChanged())
        GroupEdited(static_cast<std::size_t>(m_form.Shown()));
}

// Needs no m_bStarting test, since filling a list or setting its selection from code raises no
// CBN_SELCHANGE. The edits behind OnFieldChanged do report text written by code.
void CPlannerDlg::OnStandardChanged() {
    if (m_form.OnStandardChanged()) GroupEdited(static_cast<std::size_t>(m_form.Shown()));
}

void CPlannerDlg::OnResolutionChanged() {
    if (m_form.OnResolutionChanged()) GroupEdited(static_cast<std::size_t>(m_form.Shown()));
}

void CPlannerDlg::OnOptionChanged() {
    // Options belong to the site and not to a group, so no row is redrawn.
    if (!m_bStarting && m_site.OnOptionChanged()) Changed();
}

void CPlannerDlg::OnOK() {
    // Enter belongs to the field being typed in; it never closes the planner.
}

void CPlannerDlg::OnCancel() {
    // When MayDiscard refuses, the base is not called and the planner stays open with its plan.
    if (m_files.MayDiscard()) CDialog::OnCancel();
}

void CPlannerDlg::OnNew() {
    if (m_files.New()) ShowDocument();
}

void CPlannerDlg::OnOpen() {
    // Any row or option may differ after opening, hence the full refresh; a false answer leaves
    // the window as it was.
    if (m_files.Open()) ShowDocument();
}

void CPlannerDlg::OnSave() { m_files.Save(); }

void CPlannerDlg::OnSaveAs() { m_files.SaveAs(); }

void CPlannerDlg::OnReport() { m_files.WriteReport(); }

HBRUSH CPlannerDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr) {
        const int id = pWnd->GetDlgCtrlID();
        if (CPlannerGroupForm::IsProblemText(id) || CPlannerSitePanel::IsProblemText(id))
            pDC->SetTextColor(kProblemColour);
    }
    return brush;
}

void CPlannerDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // A minimised window reports no usable client area, and laying out for it would collapse the
    // controls.
    if (m_nMinCx <= 0 || m_nMinCy <= 0 || nType == SIZE_MINIMIZED) return;
    planner::LayOut(*this, m_nMinCx, m_nMinCy, cx, cy);
    // Repaints the background that moved controls leave behind.
    Invalidate();
}
