// CPlannerDlg: the site planner, built from IDD_PLANNER.
//
// Map of the window: the plan document (planning/document/plan_document.h) is the
// model and computes everything; the window shows it and turns the user's
// edits into the document's operations. The group list shows every group's
// figures and a total row; selecting a group fills the form below it, and
// each change of a form field is checked by the document with ovalith-calc's
// rules and taken at once, or refused with its words under the form while the
// figures keep the last good state. The site options work the same way; the
// site figures and their warnings follow every change. Files: New, Open...,
// Save, Save as... and Write report... (planner_files.cpp); the layout follows
// the window's size (planner_layout.cpp). Its texts come from the language
// file the calculator chose.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "planning/document/plan_document.h"
#include "planning/text/report_texts.h"
#include "ui/framework/controls.h"
#include "ui/framework/dialog.h"
#include "ui/framework/listctrl.h"
#include "ui/framework/msgmap.h"

/// The site-planner window.
class CPlannerDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    /// A planner over `parent` (null: the main window) with a new plan; `planPath`, when not
    /// empty, is opened as the window starts. `programDir` (ending in its separator) holds the
    /// language files and settings; empty: the executable's folder.
    explicit CPlannerDlg(CWnd* parent = nullptr, std::string planPath = {},
                         std::string programDir = {});
    ~CPlannerDlg() override = default;

    /// The plan shown.
    const ovalith::planning::PlanDocument& Document() const { return m_doc; }

protected:
    CListCtrl m_lstGroups;      ///< the groups and the total row
    CListCtrl m_lstFigures;     ///< the site figures
    CComboBox m_cmbCodec;       ///< the selected group's encoding
    CComboBox m_cmbStandard;    ///< its video standard
    CComboBox m_cmbResolution;  ///< its resolution
    CComboBox m_cmbQuality;     ///< its image quality
    CComboBox m_cmbFps;         ///< its frame rate
    CComboBox m_cmbGop;         ///< its GOP factor
    int m_nSelected = -1;       ///< the group in the form, -1 when none
    bool m_bFilling = false;    ///< the window writes its fields: their changes are not edits
    /// Beside a measured bitrate the table's lists show no entry; each one's choice is kept
    /// here meanwhile (by field), and shown again when the bitrate is cleared.
    std::array<int, ovalith::planning::kTableFieldCount> m_anHiddenChoice{};
    bool m_bChoicesHidden = false;           ///< the lists' choices are in m_anHiddenChoice
    std::string m_strOpenFirst;              ///< the plan to open as the window starts, if any
    std::string m_strProgramDir;             ///< empty: the executable's folder
    ovalith::planning::PlanDocument m_doc;   ///< the plan
    ovalith::planning::ReportTexts m_texts;  ///< the words of the chosen language
    int m_nMinCx = 0, m_nMinCy = 0;          ///< the client size of the template, pixels
    std::array<std::string, 3> m_cellTexts;  ///< the group list's last answers, in turn
    std::size_t m_nNextCellText = 0;         ///< the answer m_cellTexts fills next

    /// Binds the lists.
    void DoDataExchange(CDataExchange* pDX) override;
    /// Fills the lists and columns, translates the texts, opens the plan given, if any.
    BOOL OnInitDialog() override;
    /// Enter does not close the planner.
    void OnOK() override;
    /// Esc and every close request: asks to save unsaved changes first.
    void OnCancel() override;

    /// A row of the group list was selected: the form shows that group.
    afx_msg void OnGroupChanged(NMHDR* header, LRESULT* result);
    /// The group list asks for a cell's text: a group's figure, or the total row's.
    afx_msg void OnGroupCellText(NMHDR* header, LRESULT* result);
    /// Insert adds a group, Delete removes the selected one.
    afx_msg void OnGroupKeyDown(NMHDR* header, LRESULT* result);
    afx_msg void OnAdd();                ///< a new group after the selected one
    afx_msg void OnDuplicate();          ///< a copy of the selected group after it
    afx_msg void OnRemove();             ///< removes the selected group
    afx_msg void OnMoveUp();             ///< moves the selected group up one place
    afx_msg void OnMoveDown();           ///< moves the selected group down one place
    afx_msg void OnFieldChanged();       ///< a form field changed: the document takes the group
    afx_msg void OnStandardChanged();    ///< relabels the resolutions, then as OnFieldChanged
    afx_msg void OnResolutionChanged();  ///< rebuilds the frame rates, then as OnFieldChanged
    afx_msg void OnOptionChanged();      ///< a site option changed: the document takes them
    afx_msg void OnNew();                ///< a new, empty plan (asks about unsaved changes)
    afx_msg void OnOpen();               ///< opens a plan file (asks about unsaved changes)
    afx_msg void OnSave();               ///< saves to the plan's file, or as OnSaveAs
    afx_msg void OnSaveAs();             ///< saves to a file the user names
    afx_msg void OnReport();             ///< writes the HTML report and offers to open it
    /// Red text for the problems and the warning.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    /// Lays the controls out for the new client size.
    afx_msg void OnSize(UINT nType, int cx, int cy);

    /// Shows the whole document: list, form, options, figures, title.
    void ShowDocument();
    /// Rewrites row `index` of the group list and the total row.
    void ShowGroupRow(std::size_t index);
    /// Rewrites the total row.
    void ShowTotalRow();
    /// Fills the form from group m_nSelected (or empties and disables it).
    void ShowForm();
    /// Rewrites the site figures and the warnings.
    void ShowSite();
    /// Puts the window's title: the file's name, a '*' for unsaved changes.
    void ShowTitle();
    /// Selects group `index` in the list and shows it in the form.
    void SelectGroup(int index);
    /// Shows the site figures and the title after an edit.
    void Changed();
    /// True when the plan may be replaced: it has no unsaved changes, or the user saved or
    /// dropped them.
    bool MayDiscard();
    /// Saves to `path`; says why when it cannot.
    bool SaveTo(const std::string& path);
    /// Opens `path`; says why when it cannot, and keeps the plan shown then.
    bool OpenFrom(const std::string& path);

private:
    std::string ProgramDir() const;
    std::string PlanName() const;
    void InsertedRow(std::size_t at);
    std::string GroupCellText(std::size_t row, int column) const;
    void ShowRowsFrom(std::size_t first);
    void MoveSelected(int by);
    void InsertColumns();
    void FillFormLists();
    void EnableForm();
    void HideTableChoices(bool hide);
    int ListChoice(ovalith::planning::Field field) const;
    std::string FieldText(int id) const;
    void SetField(int id, const std::string& text);
    std::string LabelOf(int id) const;
    ovalith::planning::FormTexts ReadFormTexts() const;
};
