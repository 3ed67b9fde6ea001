// COvalithDlg: the calculator dialog, built from IDD_CALC_DIALOG.
//
// Map of the dialog: six lists and the day count are the inputs; every user
// change reaches a handler through the message map and ends in Recalculate,
// which reads the fields, asks core/capacity.h for the three figures and
// writes them back. A change of video standard or resolution first rebuilds
// the resolution and frame-rate lists by core/selection_rules.h. At start the
// dialog translates its own texts (ui/window_text.h) from the language the
// settings file names (settings/settings.h); the language list stores a new
// choice there and restarts the program (settings/restart.h).
#pragma once

#include <string>

#include "ui/framework/controls.h"
#include "ui/framework/dialog.h"
#include "ui/framework/msgmap.h"

/// The calculator's main dialog.
class COvalithDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    /// A calculator dialog without a window, at the start-up values; DoModal creates it.
    COvalithDlg();
    ~COvalithDlg() override = default;

protected:
    /// A calculator whose settings, language files and restart script are in
    /// programDir (ending in its separator) instead of the executable's folder.
    explicit COvalithDlg(std::string programDir);

    HICON m_hIcon;  ///< the application icon, for the minimised window and the drag icon
    CComboBox m_cmbEncodeMode;     ///< encode-mode list
    CComboBox m_cmbResolution;     ///< resolution list
    CComboBox m_cmbQuality;        ///< quality list
    CComboBox m_cmbCameraNum;      ///< camera-count list
    CComboBox m_cmbFrameRate;      ///< frame-rate list
    long long m_llBandwidth;       ///< total bandwidth, kbit/s
    int m_nDays;                   ///< recording period, days
    int m_nGop;                    ///< GOP factor, valid 1 to 30
    CComboBox m_cmbVideoStandard;  ///< video-standard list
    int m_nPerCamera;              ///< bandwidth of one camera, kbit/s
    long long m_llStorage;         ///< storage estimate, whole GB
    CComboBox m_cmbLanguage;       ///< language list
    std::string m_strProgramDir;   ///< empty: the executable's folder (GetModuleDir)

    /// Binds the seven lists and exchanges the five numeric fields, in template-independent fixed
    /// order.
    void DoDataExchange(CDataExchange* pDX) override;
    /// Fills the lists, computes the first figures, sets the tip font and translates the texts.
    BOOL OnInitDialog() override;

    /// Reads the fields, computes the three figures and writes every field back.
    void Recalculate();

    /// About box for system commands 0x0010 to 0x001F, the site planner for IDM_PLANNER
    /// (0x0200 to 0x020F), else the default handling.
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    /// Draws the icon while minimised, else paints by default.
    afx_msg void OnPaint();
    /// The drag icon: the application icon.
    afx_msg HCURSOR OnQueryDragIcon();
    /// Red text for the tip; every control keeps the default brush.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    /// Enter: reads the fields and nothing else; the dialog stays open.
    afx_msg void OnBnClickedOk();
    /// Rebuilds the frame-rate list for the chosen resolution, then recomputes.
    afx_msg void OnSelchangeResolution();
    /// Relabels the resolution list for the chosen standard, then as OnSelchangeResolution.
    afx_msg void OnSelchangeVideoStandard();
    /// Any other input changed: recomputes.
    afx_msg void OnInputChanged();
    /// Stores the chosen language, restarts the program and quits with 16; on a
    /// failed store says why and puts the list back on its previous entry.
    afx_msg void OnSelchangeLanguage();

private:
    /// The folder of the settings, language files and restart script.
    std::string ProgramDir() const;
    void FillLists();
    void SetTipFont();
};
