// CPlannerGroupForm: the form under the group list, holding the fields of the
// selected camera group. It is filled from the plan document and, on every
// change, read back and handed to it; a field the document refuses says why
// under the form, and the figures keep the last good state.
#pragma once

#include <array>
#include <string>

#include "planning/document/plan_document.h"
#include "ui/framework/controls.h"

class CDataExchange;
class CWnd;

/// The group form of a planner window.
class CPlannerGroupForm {
public:
    /// The form among the controls of `dlg`, editing the groups of `doc`.
    CPlannerGroupForm(CWnd& dlg, ovalith::planning::PlanDocument& doc);

    /// Binds the lists.
    void Bind(CDataExchange* pDX);
    /// Fills the lists whose entries never change.
    void FillLists();
    /// Shows group `index` of the document, or empties and disables the form for -1.
    void Show(int index);
    /// The group shown, -1 when none.
    int Shown() const { return m_nGroup; }
    /// True for the control that says why a field was refused (shown as a warning).
    static bool IsProblemText(int id);

    /// A field changed: true when the document took the group (its row and the site
    /// figures change); false when nothing changed or the document refused it (the form
    /// says why).
    bool OnFieldChanged();
    /// The video standard changed: relabels the resolutions, then as OnResolutionChanged.
    bool OnStandardChanged();
    /// The resolution changed: rebuilds the frame rates, then as OnFieldChanged.
    bool OnResolutionChanged();

private:
    void Enable();
    void HideTableChoices(bool hide);
    int ListChoice(ovalith::planning::Field field) const;
    ovalith::planning::FormTexts ReadFormTexts() const;

    CWnd& m_dlg;
    ovalith::planning::PlanDocument& m_doc;
    CComboBox m_cmbCodec;       ///< the group's encoding
    CComboBox m_cmbStandard;    ///< its video standard
    CComboBox m_cmbResolution;  ///< its resolution
    CComboBox m_cmbQuality;     ///< its image quality
    CComboBox m_cmbFps;         ///< its frame rate
    CComboBox m_cmbGop;         ///< its GOP factor
    int m_nGroup = -1;          ///< the group shown, -1 when none
    bool m_bFilling = false;    ///< the form writes its fields: their changes are not edits
    /// Beside a measured bitrate the table's lists show no entry; each one's choice is kept
    /// here meanwhile (by field), and shown again when the bitrate is cleared.
    std::array<int, ovalith::planning::kTableFieldCount> m_anHiddenChoice{};
    bool m_bChoicesHidden = false;  ///< the lists' choices are in m_anHiddenChoice
};
