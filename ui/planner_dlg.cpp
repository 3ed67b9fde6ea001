#include "ui/planner_dlg.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/choice_lists.h"
#include "core/selection_rules.h"
#include "core/site_units.h"
#include "planning/group/group_columns.h"
#include "planning/site/site_entries.h"
#include "planning/text/value_parsers.h"
#include "settings/language.h"
#include "settings/module_dir.h"
#include "settings/profile.h"
#include "ui/framework/dataexchange.h"
#include "ui/framework/gdi.h"
#include "ui/framework/winapp.h"
#include "ui/planner_controls.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"
#include "ui/window_text.h"

namespace pl = ovalith::planning;

namespace {

constexpr COLORREF kProblemColour = 0x0000C0;  // dark red: the problems and the warning
// The longest text the dialog takes from a language file, so all windows show the same texts.
constexpr std::size_t kTextBuffer = 300;

// The group list's columns: heading key, alignment, width in dialog units (0: the heading's).
struct ListColumn {
    const char* key;
    int format;
    int width;
};
constexpr ListColumn kGroupListColumns[] = {
    {"Planner.Name", LVCFMT_LEFT, 70},         {"Planner.Cameras", LVCFMT_RIGHT, 0},
    {"Planner.Stream", LVCFMT_LEFT, 150},      {"Planner.Per camera kbit/s", LVCFMT_RIGHT, 0},
    {"Planner.Total kbit/s", LVCFMT_RIGHT, 0}, {"Planner.Hours a day", LVCFMT_RIGHT, 0},
    {"Planner.Event %", LVCFMT_RIGHT, 0},      {"Planner.Days", LVCFMT_RIGHT, 0},
    {"Planner.Storage GB", LVCFMT_RIGHT, 0},
};
constexpr ListColumn kFigureListColumns[] = {
    {"Planner.Figure", LVCFMT_LEFT, 140},
    {"Planner.Value", LVCFMT_RIGHT, 112},  // room for a whole byte count with its unit
};
enum GroupListCell {
    kName,
    kCameras,
    kStream,
    kPerCamera,
    kTotal,
    kHours,
    kEvent,
    kDays,
    kStorage
};

// What the main stream is, in the words of the lists: the table inputs that give its figure,
// or the measured bitrate; then the extra streams recorded beside it.
std::string StreamSummary(const pl::CameraGroup& g) {
    std::string text;
    if (g.measured) {
        text = ovalith::Translate("Planner.measured") + " " + std::to_string(g.kbps) + " kbit/s";
    } else {
        const ovalith::CapacityInputs& t = g.table;
        text =
            std::string(ovalith::kEncodeModeTexts[static_cast<std::size_t>(t.encodeMode)]) + " " +
            std::string(ovalith::kVideoStandardTexts[static_cast<std::size_t>(t.videoStandard)]) +
            " " + std::string(ovalith::ResolutionLabelsFor(t.videoStandard)[t.resolution]) + " " +
            std::string(ovalith::kQualityTexts[static_cast<std::size_t>(t.quality)]) + ", " +
            std::to_string(t.frameRate) + " fps, GOP " + std::to_string(t.gop);
    }
    if (g.subKbps > 0) text += " + " + std::to_string(g.subKbps) + " kbit/s";
    if (g.audioKbps > 0) text += " + " + std::to_string(g.audioKbps) + " kbit/s";
    return text;
}

// The words of the language the calculator chose, from one reading of its file.
pl::ReportTexts LanguageTexts() {
    if (ovalith::g_strLangFile.empty()) return {};
    auto snapshot = std::make_shared<const ovalith::ini::ProfileSnapshot>(ovalith::g_strLangFile);
    return pl::ReportTexts([snapshot](std::string_view key) {
        return snapshot->ReadString("String", key, "", kTextBuffer);
    });
}

}  // namespace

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
ON_CBN_SELCHANGE(IDC_PL_CODEC, &CPlannerDlg::OnFieldChanged)
ON_CBN_SELCHANGE(IDC_PL_STANDARD, &CPlannerDlg::OnStandardChanged)
ON_CBN_SELCHANGE(IDC_PL_RESOLUTION, &CPlannerDlg::OnResolutionChanged)
ON_CBN_SELCHANGE(IDC_PL_QUALITY, &CPlannerDlg::OnFieldChanged)
ON_CBN_SELCHANGE(IDC_PL_FPS, &CPlannerDlg::OnFieldChanged)
ON_CBN_SELCHANGE(IDC_PL_GOP, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_NAME, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_CAMERAS, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_DAYS, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_KBPS, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_SUB_KBPS, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_AUDIO_KBPS, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_HOURS, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_EVENT_PCT, &CPlannerDlg::OnFieldChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 0, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 1, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 2, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 3, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 4, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 5, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 6, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 7, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 8, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 9, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 10, &CPlannerDlg::OnOptionChanged)
ON_EN_CHANGE(IDC_PL_OPTION_FIRST + 11, &CPlannerDlg::OnOptionChanged)
ON_WM_CTLCOLOR()
ON_WM_SIZE()
END_MESSAGE_MAP()

CPlannerDlg::CPlannerDlg(CWnd* parent, std::string planPath, std::string programDir)
    : CDialog(IDD_PLANNER, parent),
      m_strOpenFirst(std::move(planPath)),
      m_strProgramDir(std::move(programDir)) {}

std::string CPlannerDlg::ProgramDir() const {
    return m_strProgramDir.empty() ? ovalith::GetModuleDir() : m_strProgramDir;
}

void CPlannerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PL_GROUPS, m_lstGroups);
    DDX_Control(pDX, IDC_PL_FIGURES, m_lstFigures);
    DDX_Control(pDX, IDC_PL_CODEC, m_cmbCodec);
    DDX_Control(pDX, IDC_PL_STANDARD, m_cmbStandard);
    DDX_Control(pDX, IDC_PL_RESOLUTION, m_cmbResolution);
    DDX_Control(pDX, IDC_PL_QUALITY, m_cmbQuality);
    DDX_Control(pDX, IDC_PL_FPS, m_cmbFps);
    DDX_Control(pDX, IDC_PL_GOP, m_cmbGop);
}

BOOL CPlannerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    RECT client;
    GetClientRect(&client);
    m_nMinCx = client.right - client.left;
    m_nMinCy = client.bottom - client.top;
    // The language the calculator chose, from the same settings.
    ovalith::InitLanguageFile(ProgramDir());
    m_texts = LanguageTexts();
    m_bFilling = true;
    TranslateWindow(this);
    InsertColumns();
    FillFormLists();
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        const pl::SiteOptionSpec& spec = pl::kSiteOptionSpecs[i];
        std::string unit = spec.unit.empty() ? std::string() : m_texts.Unit("2", spec.unit);
        if (spec.fallback) {
            const std::string value = pl::FixedPointText(*spec.fallback, spec.decimals);
            unit +=
                (unit.empty() ? "" : ", ") + ovalith::Translate("Planner.default") + " " + value;
        }
        SetField(static_cast<int>(IDC_PL_UNIT_FIRST + i), unit);
    }
    m_bFilling = false;
    if (!m_strOpenFirst.empty()) OpenFrom(m_strOpenFirst);
    ShowDocument();
    return TRUE;
}

void CPlannerDlg::InsertColumns() {
    // Dialog units to pixels by the template's own scale, its client size.
    const int templateCx = PlannerDialogTemplate().cx;
    const auto insert = [&](CListCtrl& list, const auto& columns) {
        int index = 0;
        for (const ListColumn& c : columns) {
            const int width = c.width > 0 ? (c.width * m_nMinCx + templateCx / 2) / templateCx : -1;
            list.InsertColumn(index++, ovalith::Translate(c.key).c_str(), c.format, width);
        }
    };
    insert(m_lstGroups, kGroupListColumns);
    insert(m_lstFigures, kFigureListColumns);
}

void CPlannerDlg::FillFormLists() {
    for (std::string_view text : ovalith::kEncodeModeTexts)
        m_cmbCodec.AddString(std::string(text).c_str());
    for (std::string_view text : ovalith::kVideoStandardTexts)
        m_cmbStandard.AddString(std::string(text).c_str());
    for (std::string_view text : ovalith::ResolutionLabelsFor(ovalith::VideoStandard::PAL))
        m_cmbResolution.AddString(std::string(text).c_str());
    for (std::string_view text : ovalith::kQualityTexts)
        m_cmbQuality.AddString(std::string(text).c_str());
    for (const std::string& text : ovalith::NumberListTexts(ovalith::kMaxGop))
        m_cmbGop.AddString(text.c_str());
}

void CPlannerDlg::ShowDocument() {
    m_bFilling = true;
    // The list asks for the texts of the rows it shows: a plan of any size opens at the cost
    // of one screen of rows.
    const std::size_t count = m_doc.size();
    m_lstGroups.SetItemCountEx(static_cast<int>(count + 1),
                               LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    m_lstGroups.RedrawItems(0, static_cast<int>(count));
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        SetField(static_cast<int>(IDC_PL_OPTION_FIRST + i),
                 m_doc.SiteOptionText(static_cast<pl::SiteOption>(i)));
    }
    SetField(IDC_PL_OPTION_PROBLEM, "");
    m_bFilling = false;
    SelectGroup(count > 0 ? 0 : -1);
    ShowSite();
    ShowTitle();
}

std::string CPlannerDlg::GroupCellText(std::size_t row, int column) const {
    if (row == m_doc.size()) {
        const pl::PlanTotals& totals = m_doc.totals();
        switch (column) {
            case kName:
                return m_texts.Text("Report.Total");
            case kCameras:
                return std::to_string(totals.cameras);
            case kTotal:
                return ovalith::site::DecimalText(totals.exact.totalKbps);
            case kStorage:
                return ovalith::site::DecimalText(totals.storageGb);
            default:
                return {};
        }
    }
    if (row > m_doc.size()) return {};
    const pl::DocumentGroup group = m_doc.group(row);
    const pl::CameraGroup& g = group.inputs;
    const auto text = [&](pl::Field field) {
        const pl::GroupColumn& c = pl::ColumnOf(field);
        return pl::ColumnValueOf(c, c.load(g));
    };
    switch (column) {
        case kName:
            return group.name;
        case kCameras:
            return text(pl::Field::Cameras);
        case kStream:
            return StreamSummary(g);
        // Only the figure cells make the group's figures: the list asks cell by cell.
        case kPerCamera:
            return std::to_string(group.Figures().perCameraKbps);
        case kTotal:
            return std::to_string(group.Figures().totalKbps);
        case kHours:
            return text(pl::Field::Hours);
        case kEvent:
            return text(pl::Field::EventPct);
        case kDays:
            return text(pl::Field::Days);
        case kStorage:
            return ovalith::site::DecimalText(group.Figures().storageGB);
        default:
            return {};
    }
}

void CPlannerDlg::OnGroupCellText(NMHDR* header, LRESULT* result) {
    *result = 0;
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0) return;
    // The list reads the text where it is pointed to, before it asks twice more.
    std::string& text = m_cellTexts[m_nNextCellText];
    m_nNextCellText = (m_nNextCellText + 1) % m_cellTexts.size();
    text = GroupCellText(static_cast<std::size_t>(item.iItem), item.iSubItem);
    item.pszText = text.data();
}

void CPlannerDlg::ShowGroupRow(std::size_t index) {
    m_lstGroups.RedrawItems(static_cast<int>(index), static_cast<int>(index));
}

void CPlannerDlg::ShowTotalRow() { ShowGroupRow(m_doc.size()); }

void CPlannerDlg::ShowSite() {
    m_lstFigures.DeleteAllItems();
    std::string warning = m_doc.siteProblem();
    if (const auto& site = m_doc.site()) {
        const pl::SiteEntries entries = pl::ListSite(*site, m_doc.siteOptions(), m_texts);
        int row = 0;
        for (const pl::SiteEntry& entry : entries.entries) {
            if (entry.section == "assumptions") continue;  // the option fields show them
            std::string value = pl::ValueForPeople(entry, m_texts);
            if (!entry.text) value = m_texts.Grouped(value, AfxDigitGroupSeparator());
            if (!entry.unit.empty()) value += " " + m_texts.Unit(entry.value, entry.unit);
            m_lstFigures.InsertItem(row, entry.label.c_str());
            m_lstFigures.SetItemText(row, 1, value.c_str());
            ++row;
        }
        for (const std::string& w : entries.warnings) warning += (warning.empty() ? "" : "\n") + w;
    }
    SetField(IDC_PL_WARNING, warning);
}

void CPlannerDlg::ShowRowsFrom(std::size_t first) {
    // A row came or went: the rows from `first` on, the total row among them, moved.
    const auto last = static_cast<int>(m_doc.size());
    m_lstGroups.SetItemCountEx(last + 1, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    m_lstGroups.RedrawItems(static_cast<int>(first), last);
}

void CPlannerDlg::OnGroupChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (m_bFilling) return;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uChanged & LVIF_STATE) == 0 || (change->uNewState & LVIS_SELECTED) == 0) return;
    // The total row is not a group: selecting it leaves the form empty.
    m_nSelected = change->iItem < static_cast<int>(m_doc.size()) ? change->iItem : -1;
    ShowForm();
}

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

void CPlannerDlg::OnAdd() {
    // A new group holds the calculator's start-up values, after the selected group.
    pl::DocumentGroup group;
    if (m_doc.ReadForm(pl::PlanDocument::NewForm(), group)) return;
    const std::size_t at =
        m_nSelected < 0 ? m_doc.size() : static_cast<std::size_t>(m_nSelected) + 1;
    if (!m_doc.Insert(at, group)) return;  // a read form always fits
    InsertedRow(at);
}

void CPlannerDlg::OnDuplicate() {
    if (m_nSelected < 0) return;
    const auto at = static_cast<std::size_t>(m_nSelected) + 1;
    m_doc.Duplicate(at - 1);
    InsertedRow(at);
}

void CPlannerDlg::InsertedRow(std::size_t at) {
    ShowRowsFrom(at);
    Changed();
    SelectGroup(static_cast<int>(at));
}

void CPlannerDlg::OnRemove() {
    if (m_nSelected < 0) return;
    const int at = m_nSelected;
    m_doc.Remove(static_cast<std::size_t>(at));
    ShowRowsFrom(static_cast<std::size_t>(at));
    Changed();
    SelectGroup(at);
}

void CPlannerDlg::MoveSelected(int by) {
    const int to = m_nSelected + by;
    if (m_nSelected < 0 || to < 0 || to >= static_cast<int>(m_doc.size())) return;
    m_doc.Move(static_cast<std::size_t>(m_nSelected), static_cast<std::size_t>(to));
    ShowGroupRow(static_cast<std::size_t>(m_nSelected));
    ShowGroupRow(static_cast<std::size_t>(to));
    Changed();
    SelectGroup(to);
}

void CPlannerDlg::OnMoveUp() { MoveSelected(-1); }

void CPlannerDlg::OnMoveDown() { MoveSelected(1); }

void CPlannerDlg::Changed() {
    ShowSite();
    ShowTitle();
}

HBRUSH CPlannerDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr) {
        const int id = pWnd->GetDlgCtrlID();
        if (id == IDC_PL_GROUP_PROBLEM || id == IDC_PL_OPTION_PROBLEM || id == IDC_PL_WARNING)
            pDC->SetTextColor(kProblemColour);
    }
    return brush;
}
