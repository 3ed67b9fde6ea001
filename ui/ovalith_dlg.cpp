/*
 * Turns list positions and typed numbers into capacity figures and shows them in the same window.
 * The numeric members are a buffer that UpdateData moves to and from the fields, while the lists
 * are read directly by position, so the order of their entries has to agree with the enums and
 * indexes of the calculation. Handlers chain downwards: video standard, then resolution, then
 * Recalculate, and start-up enters at the top of that chain. The lists must be bound and filled
 * before the chain first runs.
 */
#include "ui/ovalith_dlg.h"

#include <string>
#include <utility>

#include "core/capacity.h"
#include "core/choice_lists.h"
#include "core/domain_limits.h"
#include "core/selection_rules.h"
#include "settings/language.h"
#include "settings/module_dir.h"
#include "settings/restart.h"
#include "settings/settings.h"
#include "ui/about_dlg.h"
#include "ui/framework/dataexchange.h"
#include "ui/framework/gdi.h"
#include "ui/framework/msgbox.h"
#include "ui/framework/winapi.h"
#include "ui/framework/winapp.h"
#include "ui/framework/window_menu.h"
#include "ui/planner_dlg.h"
#include "ui/res/resource.h"
#include "ui/window_text.h"

namespace {

// Exit status that tells whoever started the program that it restarts itself.
constexpr int kLanguageSwitchExitCode = 16;
constexpr COLORREF kTipTextColour = 0xFF;  // pure red
// The planner's menu item's keys, after the tab that separates them from its label.
constexpr const char* kPlannerShortcut = "\tCtrl+P";

// Entries keep the order of `texts`, since positions are what the calculation reads later. The
// std::string copy supplies the terminator AddString needs, which a string view does not promise.
template <class Texts>
void FillList(CComboBox& list, const Texts& texts, int selected) {
    for (const auto& text : texts) list.AddString(std::string(text).c_str());
    list.SetCurSel(selected);
}

}  // namespace

// Inputs that leave the other lists alone share OnInputChanged; the resolution and video-standard
// lists have handlers of their own because they rebuild lists before the figures are computed.
BEGIN_MESSAGE_MAP(COvalithDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDOK, &COvalithDlg::OnBnClickedOk)
ON_CBN_SELCHANGE(IDC_RESOLUTION, &COvalithDlg::OnSelchangeResolution)
ON_CBN_SELCHANGE(IDC_VIDEO_STANDARD, &COvalithDlg::OnSelchangeVideoStandard)
ON_CBN_SELCHANGE(IDC_FRAME_RATE, &COvalithDlg::OnInputChanged)
ON_EN_CHANGE(IDC_DAYS, &COvalithDlg::OnInputChanged)
ON_CBN_SELCHANGE(IDC_CAMERA_NUM, &COvalithDlg::OnInputChanged)
ON_CBN_SELCHANGE(IDC_QUALITY, &COvalithDlg::OnInputChanged)
ON_EN_CHANGE(IDC_GOP, &COvalithDlg::OnInputChanged)
ON_CBN_SELCHANGE(IDC_LANGUAGE, &COvalithDlg::OnSelchangeLanguage)
ON_CBN_SELCHANGE(IDC_ENCODE_MODE, &COvalithDlg::OnInputChanged)
END_MESSAGE_MAP()

COvalithDlg::COvalithDlg()
    : CDialog(IDD_CALC_DIALOG, nullptr),
      m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr),
      m_llBandwidth(0),
      m_nDays(ovalith::kStartupInputs.days),
      m_nGop(ovalith::kStartupInputs.gop),
      m_nPerCamera(0),
      m_llStorage(0) {}

COvalithDlg::COvalithDlg(std::string programDir) : COvalithDlg() {
    m_strProgramDir = std::move(programDir);
}

std::string COvalithDlg::ProgramDir() const {
    return m_strProgramDir.empty() ? ovalith::GetModuleDir() : m_strProgramDir;
}

// One routine serves both directions: UpdateData(TRUE) fills the numeric members,
// UpdateData(FALSE) writes them out. The lists are bound as controls, not as values, so changing a
// selection never passes through here. The binding happens inside CDialog::OnInitDialog, which
// therefore has to run before any list member is used.
void COvalithDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ENCODE_MODE, m_cmbEncodeMode);
    DDX_Control(pDX, IDC_RESOLUTION, m_cmbResolution);
    DDX_Control(pDX, IDC_QUALITY, m_cmbQuality);
    DDX_Control(pDX, IDC_CAMERA_NUM, m_cmbCameraNum);
    DDX_Control(pDX, IDC_FRAME_RATE, m_cmbFrameRate);
    DDX_Text(pDX, IDC_BANDWIDTH, m_llBandwidth);
    DDX_Text(pDX, IDC_DAYS, m_nDays);
    DDX_Text(pDX, IDC_GOP, m_nGop);
    DDX_Control(pDX, IDC_VIDEO_STANDARD, m_cmbVideoStandard);
    DDX_Text(pDX, IDC_PER_CAMERA, m_nPerCamera);
    DDX_Text(pDX, IDC_STORAGE, m_llStorage);
    DDV_MinMaxInt(pDX, m_nGop, ovalith::kMinGop, ovalith::kMaxGop);
    DDX_Control(pDX, IDC_LANGUAGE, m_cmbLanguage);
}

BOOL COvalithDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    FillLists();
    // Calling the handler directly sends the start-up selections down the same path as a user's
    // change, which also produces the first figures.
    OnSelchangeVideoStandard();
    SetTipFont();
    const std::string dir = ProgramDir();
    const int language = ovalith::SettingsFile::ForProgramIn(dir).LanguageIndex();
    // Has to precede TranslateWindow and the Translate calls below, which look their texts up in
    // the language selected here.
    ovalith::InitLanguageFile(dir);
    TranslateWindow(this);
    // Added in the order of kLanguages, so that a row is the language index which LanguageIndex
    // returns and StoreLanguage takes.
    for (const ovalith::LanguageEntry& entry : ovalith::kLanguages)
        m_cmbLanguage.AddString(ovalith::Translate(entry.textKey).c_str());
    m_cmbLanguage.SetCurSel(language);
    // The planner's entry in the window's system menu, in the language just chosen, with a
    // shortcut no control of the dialog uses (shown and taken where the backend draws the
    // menu; on Linux also the dialog's right-click menu).
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(
            MF_STRING, IDM_PLANNER,
            (ovalith::Translate("Planner.Site planner...") + kPlannerShortcut).c_str());
    }
    return TRUE;  // the framework focuses the first tab stop, the encode-mode list
}

void COvalithDlg::FillLists() {
    using Initial = ovalith::InitialSelections;
    FillList(m_cmbEncodeMode, ovalith::kEncodeModeTexts, Initial::kEncodeMode);
    // These labels are provisional: OnSelchangeVideoStandard replaces them right after and carries
    // only the selected row over. The same goes for the frame-rate entries below, which
    // OnSelchangeResolution rebuilds.
    FillList(m_cmbResolution, ovalith::ResolutionLabelsFor(ovalith::VideoStandard::PAL),
             Initial::kResolution);
    FillList(m_cmbVideoStandard, ovalith::kVideoStandardTexts, Initial::kVideoStandard);
    FillList(m_cmbQuality, ovalith::kQualityTexts, Initial::kQuality);
    FillList(m_cmbCameraNum, ovalith::NumberListTexts(ovalith::kCameraCountEntries),
             Initial::kCameraCount);
    FillList(m_cmbFrameRate, ovalith::NumberListTexts(ovalith::kFirstFrameRateEntries),
             Initial::kFrameRate);
}

void COvalithDlg::SetTipFont() {
    // One font for the life of the process: it has to outlive every tip
    // control that uses it, and a second dialog shares it instead of adding one.
    static CFont* const font = [] {
        auto* f = new CFont;
        f->Attach(CreateFontA(AfxScaleForDpi(16), 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0,
                              FF_SWISS, "Arial"));
        return f;
    }();
    if (CWnd* tip = GetDlgItem(IDC_TIP_INFO)) {
        tip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font)), 1);
    }
}

// Writing the fields back changes the text of the days and GOP edits, whose EN_CHANGE leads here
// again; UpdateData discards notifications during its pass, which keeps this from recursing.
void COvalithDlg::Recalculate() {
    UpdateData(TRUE);  // a field that cannot be read has prompted and keeps its last value
    ovalith::CapacityInputs in;
    // The casts here and for the encode mode take the row as the enum's value, so reordering a
    // list's texts without its enum would change the results silently.
    in.videoStandard = static_cast<ovalith::VideoStandard>(m_cmbVideoStandard.GetCurSel());
    in.resolution = m_cmbResolution.GetCurSel();
    in.encodeMode = static_cast<ovalith::EncodeMode>(m_cmbEncodeMode.GetCurSel());
    // Both lists count up from their smallest value.
    in.cameraCount = m_cmbCameraNum.GetCurSel() + ovalith::kMinCameras;
    in.frameRate = m_cmbFrameRate.GetCurSel() + ovalith::kMinFrameRate;
    in.quality = m_cmbQuality.GetCurSel();
    in.gop = m_nGop;
    in.days = m_nDays;
    const ovalith::CapacityResult out = ovalith::ComputeCapacity(in);
    m_nPerCamera = out.perCameraKbps;
    m_llBandwidth = out.totalKbps;
    m_llStorage = out.storageGB;
    UpdateData(FALSE);  // also shows a typed "007" as "7"
}

void COvalithDlg::OnSelchangeVideoStandard() {
    const auto standard = static_cast<ovalith::VideoStandard>(m_cmbVideoStandard.GetCurSel());
    // Read before ResetContent, which clears the selection along with the entries.
    const int row = m_cmbResolution.GetCurSel();
    m_cmbResolution.ResetContent();
    for (std::string_view label : ovalith::ResolutionLabelsFor(standard)) {
        m_cmbResolution.AddString(std::string(label).c_str());
    }
    m_cmbResolution.SetCurSel(row);
    // SetCurSel raises no CBN_SELCHANGE, so the next step is called explicitly. It is needed even
    // though the row is unchanged, because it ends in the recalculation.
    OnSelchangeResolution();
}

void COvalithDlg::OnSelchangeResolution() {
    const int count = ovalith::MaxFrameRateFor(m_cmbResolution.GetCurSel());
    const int previous = m_cmbFrameRate.GetCurSel();
    m_cmbFrameRate.ResetContent();
    for (const std::string& text : ovalith::NumberListTexts(count))
        m_cmbFrameRate.AddString(text.c_str());
    // The old position may lie beyond the shorter list, so the new one is worked out from both the
    // position and the new count.
    m_cmbFrameRate.SetCurSel(ovalith::CarryOverFrameRateIndex(previous, count));
    Recalculate();
}

void COvalithDlg::OnInputChanged() { Recalculate(); }

void COvalithDlg::OnBnClickedOk() { UpdateData(TRUE); }

void COvalithDlg::OnSelchangeLanguage() {
    const std::string dir = ProgramDir();
    const auto settings = ovalith::SettingsFile::ForProgramIn(dir);
    std::string error;
    // The store comes before the restart because the new process learns its language from the
    // settings file.
    if (!settings.StoreLanguage(m_cmbLanguage.GetCurSel(), &error)) {
        // Nothing was stored: stay in this language, on the entry shown before.
        AfxMessageBox(error.c_str(), MB_OK | MB_ICONEXCLAMATION);
        m_cmbLanguage.SetCurSel(settings.LanguageIndex());
        return;
    }
    std::string tried;
    if (ovalith::RestartProgram(dir, &tried) == ovalith::RestartKind::Failed) {
        // The choice is stored: say what could not be started and when the
        // new language shows, then end as a switch always does.
        const std::string text = ovalith::Translate("Msg.Ovalith could not be started again") +
                                 ":\n" + (tried.empty() ? std::string("Ovalith") : tried) + "\n\n" +
                                 ovalith::Translate(
                                     "Msg.The new language shows the next time "
                                     "Ovalith is started.");
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    // Reached whether or not the restart succeeded. It only posts the request: the handler returns
    // first, then the message loop ends with this status.
    PostQuitMessage(kLanguageSwitchExitCode);
}

void COvalithDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The system uses the low four bits of a system command itself, so they are masked off before
    // comparing: 0x0205 becomes 0x0200 and still matches IDM_PLANNER.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & 0xFFF0) == IDM_PLANNER) {
        // Over the calculator, which waits until it closes.
        CPlannerDlg planner(this, {}, m_strProgramDir);
        // The planner was given m_strProgramDir as it stands: when empty, its own ProgramDir falls
        // back to the same executable folder.
        planner.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void COvalithDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    // Created only on the minimised path, since the default painting above does its own. Its
    // lifetime brackets the painting and marks the area as painted; otherwise WM_PAINT would keep
    // coming.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    // The + 1 rounds an odd remainder up: a client width of 37 with a 32-pixel icon gives (37 - 32
    // + 1) / 2 = 3, a width of 36 gives 2.
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR COvalithDlg::OnQueryDragIcon() { return m_hIcon; }

HBRUSH COvalithDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The default handling runs first, so the tip's colour set afterwards is the one that stays in
    // the context.
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_TIP_INFO) pDC->SetTextColor(kTipTextColour);
    return brush;
}
