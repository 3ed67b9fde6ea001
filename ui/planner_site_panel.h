// CPlannerSitePanel: the planner's site options, the site figures computed
// from them and the groups, and the warnings under the figures. An option
// change is checked by the plan document and taken at once, or refused with
// its words under the options while the figures keep the last good state.
#pragma once

#include "planning/document/plan_document.h"
#include "planning/text/report_texts.h"
#include "ui/framework/listctrl.h"

class CDataExchange;
class CWnd;

/// The site panel of a planner window.
class CPlannerSitePanel {
public:
    /// The panel among the controls of `dlg`, showing `doc` in the words of `texts`.
    CPlannerSitePanel(CWnd& dlg, ovalith::planning::PlanDocument& doc,
                      const ovalith::planning::ReportTexts& texts);

    /// Binds the figure list.
    void Bind(CDataExchange* pDX);
    /// Inserts the figure list's columns, sized for the window's client width `clientCx`
    /// (pixels), and labels each option with its unit and default.
    void Init(int clientCx);
    /// Shows the document's options and no problem with them.
    void ShowOptions();
    /// Rewrites the site figures and the warnings.
    void ShowFigures();
    /// An option changed: true when the document took the options (the figures are to be
    /// shown again); false when it refused them (the panel says why).
    bool OnOptionChanged();

    /// True for the controls that say why options were refused and what the figures warn of
    /// (shown as warnings).
    static bool IsProblemText(int id);

    /// The figure list.
    CListCtrl& Figures() { return m_lstFigures; }
    const CListCtrl& Figures() const { return m_lstFigures; }

private:
    CWnd& m_dlg;
    ovalith::planning::PlanDocument& m_doc;
    const ovalith::planning::ReportTexts& m_texts;
    CListCtrl m_lstFigures;   ///< the site figures
    bool m_bFilling = false;  ///< the panel writes the options: their changes are not edits
};
