// CPlannerDlg: the site planner, built from IDD_PLANNER.
//
// Map of the window: the plan document (planning/document/plan_document.h) is the
// model and computes everything; four parts show it and turn the user's edits
// into the document's operations, each over its own controls:
// - the group list (planner_group_list.h): every group's figures and a total
//   row, and the buttons that add, copy, remove and move groups;
// - the group form (planner_group_form.h): the selected group's fields, each
//   change checked by the document with ovalith-calc's rules and taken at once,
//   or refused with its words under the form while the figures keep the last
//   good state;
// - the site panel (planner_site_panel.h): the site options, taken the same
//   way, and the site figures and their warnings;
// - the files (planner_files.h): New, Open..., Save, Save as..., Write
//   report..., and the title that names the plan's file;
// - Undo and Redo (also Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z), which the document
//   keeps for every change: the window shows the document again after each.
// The parts know the document, never each other: this window receives the
// messages, hands each to its part, and tells the others what changed. The
// layout follows the window's size (planner_layout.h). Its texts come from the
// language file the calculator chose.
#pragma once

#include <optional>
#include <string>

#include "planning/document/plan_document.h"
#include "planning/text/report_texts.h"
#include "ui/framework/dialog.h"
#include "ui/framework/listctrl.h"
#include "ui/framework/msgmap.h"
#include "ui/planner_files.h"
#include "ui/planner_group_form.h"
#include "ui/planner_group_list.h"
#include "ui/planner_site_panel.h"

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
    /// The group list's control.
    CListCtrl& GroupList() { return m_groups.Control(); }
    const CListCtrl& GroupList() const { return m_groups.Control(); }
    /// The site figures' control.
    CListCtrl& FigureList() { return m_site.Figures(); }
    const CListCtrl& FigureList() const { return m_site.Figures(); }

    /// Binds the parts' controls.
    void DoDataExchange(CDataExchange* pDX) override;
    /// Fills the lists and columns, translates the texts, opens the plan given, if any.
    BOOL OnInitDialog() override;
    /// Enter does not close the planner.
    void OnOK() override;
    /// Esc and every close request: asks to save unsaved changes first.
    void OnCancel() override;

    afx_msg void OnGroupChanged(NMHDR* header, LRESULT* result);   ///< a row was selected
    afx_msg void OnGroupCellText(NMHDR* header, LRESULT* result);  ///< the list asks a cell
    /// Insert adds a group, Delete removes the selected one.
    afx_msg void OnGroupKeyDown(NMHDR* header, LRESULT* result);
    afx_msg void OnAdd();                ///< a new group after the selected one
    afx_msg void OnDuplicate();          ///< a copy of the selected group after it
    afx_msg void OnRemove();             ///< removes the selected group
    afx_msg void OnMoveUp();             ///< moves the selected group up one place
    afx_msg void OnMoveDown();           ///< moves the selected group down one place
    afx_msg void OnFieldChanged();       ///< a form field changed
    afx_msg void OnStandardChanged();    ///< the form's video standard changed
    afx_msg void OnResolutionChanged();  ///< the form's resolution changed
    afx_msg void OnOptionChanged();      ///< a site option changed
    afx_msg void OnNew();                ///< a new, empty plan (asks about unsaved changes)
    afx_msg void OnOpen();               ///< opens a plan file (asks about unsaved changes)
    afx_msg void OnSave();               ///< saves to the plan's file, or as OnSaveAs
    afx_msg void OnSaveAs();             ///< saves to a file the user names
    afx_msg void OnReport();             ///< writes the HTML report and offers to open it
    afx_msg void OnUndo();               ///< undoes the last change
    afx_msg void OnRedo();               ///< makes the last undone change again
    /// The undo and redo keys, taken as the window-menu commands that carry them.
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    /// Red text for the problems and the warning.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    /// Lays the controls out for the new client size.
    afx_msg void OnSize(UINT nType, int cx, int cy);

    /// Shows the whole document: list, form, options, figures, title.
    void ShowDocument();
    /// Opens `path`; says why when it cannot, and keeps the plan shown then.
    bool OpenFrom(const std::string& path);

private:
    std::string ProgramDir() const;
    void SelectGroup(int index);
    void ShowSelected();
    void GroupEdited(std::size_t index);
    void Changed();
    void Reversed(const std::optional<ovalith::planning::DocumentChange>& change);

    std::string m_strOpenFirst;              ///< the plan to open as the window starts, if any
    std::string m_strProgramDir;             ///< empty: the executable's folder
    ovalith::planning::PlanDocument m_doc;   ///< the plan
    ovalith::planning::ReportTexts m_texts;  ///< the words of the chosen language
    CPlannerGroupList m_groups;              ///< the group list and its buttons
    CPlannerGroupForm m_form;                ///< the selected group's fields
    CPlannerSitePanel m_site;                ///< the site options and figures
    CPlannerFiles m_files;                   ///< the plan's files and the title
    bool m_bStarting = false;        ///< the window fills its controls: their changes are not edits
    int m_nMinCx = 0, m_nMinCy = 0;  ///< the client size of the template, pixels
};
