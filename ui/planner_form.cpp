// The planner's form: the selected group's fields, shown from the document
// and, on every change, read back and handed to it; a field it refuses says
// why under the form, and the figures keep the last good state.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/choice_lists.h"
#include "core/selection_rules.h"
#include "ui/planner_controls.h"
#include "ui/planner_dlg.h"

namespace pl = ovalith::planning;
using planner::ControlOf;
using planner::IsListField;

namespace {

CComboBox* ListOf(const CWnd& dlg, pl::Field field) {
    return static_cast<CComboBox*>(dlg.GetDlgItem(ControlOf(field)));
}

void FillList(CComboBox& list, const std::vector<std::string>& texts, int selected) {
    list.ResetContent();
    for (const std::string& text : texts) list.AddString(text.c_str());
    list.SetCurSel(selected);
}

std::vector<std::string> ResolutionTexts(int standard) {
    std::vector<std::string> texts;
    for (std::string_view text :
         ovalith::ResolutionLabelsFor(static_cast<ovalith::VideoStandard>(standard)))
        texts.emplace_back(text);
    return texts;
}

}  // namespace

std::string CPlannerDlg::FieldText(int id) const {
    std::string text;
    if (CWnd* control = GetDlgItem(id)) control->GetWindowText(text);
    return text;
}

void CPlannerDlg::SetField(int id, const std::string& text) {
    if (CWnd* control = GetDlgItem(id)) AfxSetWindowText(control->m_hWnd, text.c_str());
}

std::string CPlannerDlg::LabelOf(int id) const {
    // A field's label is the control just before it, as screen readers take it.
    std::string label;
    for (CWnd* c = GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
        CWnd* next = c->GetWindow(GW_HWNDNEXT);
        if (next != nullptr && next->GetDlgCtrlID() == id) {
            c->GetWindowText(label);
            break;
        }
    }
    return label;
}

void CPlannerDlg::SelectGroup(int index) {
    const int count = static_cast<int>(m_doc.size());
    if (index >= count) index = count - 1;
    m_nSelected = index;
    m_bFilling = true;  // the list's notification of this selection is not the user's
    m_lstGroups.SetSelectionMark(index);
    if (index >= 0) m_lstGroups.EnsureVisible(index, FALSE);
    m_bFilling = false;
    ShowForm();
}

void CPlannerDlg::ShowForm() {
    m_bFilling = true;
    m_bChoicesHidden = false;  // the lists are filled with the group's choices afresh
    SetField(IDC_PL_GROUP_PROBLEM, "");
    if (m_nSelected < 0) {
        for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
            const auto field = static_cast<pl::Field>(f);
            if (IsListField(field)) {
                ListOf(*this, field)->SetCurSel(-1);
            } else {
                SetField(ControlOf(field), "");
            }
        }
    } else {
        const auto index = static_cast<std::size_t>(m_nSelected);
        const ovalith::CapacityInputs t = m_doc.group(index).inputs.table;
        const pl::FormTexts texts = m_doc.FormOf(index);
        m_cmbCodec.SetCurSel(static_cast<int>(t.encodeMode));
        m_cmbStandard.SetCurSel(static_cast<int>(t.videoStandard));
        FillList(m_cmbResolution, ResolutionTexts(static_cast<int>(t.videoStandard)), t.resolution);
        m_cmbQuality.SetCurSel(t.quality);
        FillList(m_cmbFps, ovalith::NumberListTexts(ovalith::MaxFrameRateFor(t.resolution)),
                 t.frameRate - 1);
        m_cmbGop.SetCurSel(t.gop - 1);
        for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
            const auto field = static_cast<pl::Field>(f);
            if (!IsListField(field)) SetField(ControlOf(field), texts[f]);
        }
    }
    m_bFilling = false;
    EnableForm();
}

void CPlannerDlg::EnableForm() {
    const bool any = m_nSelected >= 0;
    // A measured bitrate replaces the table's figure: the table's lists do not apply, and
    // show no choice rather than one that says nothing of the group's stream.
    const bool table = any && FieldText(IDC_PL_KBPS).empty();
    HideTableChoices(any && !table);
    for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
        const auto field = static_cast<pl::Field>(f);
        const bool on = pl::ColumnOf(field).replacedByKbps ? table : any;
        if (CWnd* control = GetDlgItem(ControlOf(field))) control->EnableWindow(on);
    }
    const int count = static_cast<int>(m_doc.size());
    GetDlgItem(IDC_PL_DUPLICATE)->EnableWindow(any);
    GetDlgItem(IDC_PL_REMOVE)->EnableWindow(any);
    GetDlgItem(IDC_PL_MOVE_UP)->EnableWindow(any && m_nSelected > 0);
    GetDlgItem(IDC_PL_MOVE_DOWN)->EnableWindow(any && m_nSelected + 1 < count);
}

void CPlannerDlg::HideTableChoices(bool hide) {
    if (hide == m_bChoicesHidden) return;
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (std::size_t f = 0; f < pl::kTableFieldCount; ++f) {
        const auto field = static_cast<pl::Field>(f);
        if (!IsListField(field) || !pl::ColumnOf(field).replacedByKbps) continue;
        CComboBox* list = ListOf(*this, field);
        if (hide) m_anHiddenChoice[f] = list->GetCurSel();
        list->SetCurSel(hide ? -1 : m_anHiddenChoice[f]);
    }
    m_bChoicesHidden = hide;
    m_bFilling = filling;
}

int CPlannerDlg::ListChoice(pl::Field field) const {
    const auto f = static_cast<std::size_t>(field);
    if (m_bChoicesHidden && f < pl::kTableFieldCount && pl::ColumnOf(field).replacedByKbps)
        return m_anHiddenChoice[f];
    return ListOf(*this, field)->GetCurSel();
}

void CPlannerDlg::OnStandardChanged() {
    FillList(m_cmbResolution, ResolutionTexts(m_cmbStandard.GetCurSel()),
             m_cmbResolution.GetCurSel());
    OnResolutionChanged();
}

void CPlannerDlg::OnResolutionChanged() {
    // The frame rates the resolution allows, the choice carried over as the calculator does.
    const int count = ovalith::MaxFrameRateFor(m_cmbResolution.GetCurSel());
    FillList(m_cmbFps, ovalith::NumberListTexts(count),
             ovalith::CarryOverFrameRateIndex(m_cmbFps.GetCurSel(), count));
    OnFieldChanged();
}

pl::FormTexts CPlannerDlg::ReadFormTexts() const {
    // The lists give the plan's words: the keyword of the entry, or its number.
    pl::FormTexts texts;
    for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
        const auto field = static_cast<pl::Field>(f);
        const pl::GroupColumn& column = pl::ColumnOf(field);
        if (!IsListField(field)) {
            texts[f] = FieldText(ControlOf(field));
            continue;
        }
        // A hidden choice still gives the group's value, as the document keeps it.
        const int selected = ListChoice(field);
        texts[f] = column.kind == pl::ColumnKind::Keyword
                       ? std::string(column.keywordName(selected))
                       : std::to_string(selected + 1);
    }
    return texts;
}

void CPlannerDlg::OnFieldChanged() {
    if (m_bFilling || m_nSelected < 0) return;
    EnableForm();
    const auto index = static_cast<std::size_t>(m_nSelected);
    if (const auto error = m_doc.Edit(index, ReadFormTexts())) {
        // Not taken: the field says what is allowed; the figures stay at the last good state.
        SetField(IDC_PL_GROUP_PROBLEM,
                 LabelOf(ControlOf(error->field)) + ": " + pl::PlanDocument::Message(*error));
        return;
    }
    SetField(IDC_PL_GROUP_PROBLEM, "");
    ShowGroupRow(index);
    ShowTotalRow();
    Changed();
}

void CPlannerDlg::OnOptionChanged() {
    if (m_bFilling) return;
    std::array<std::optional<std::string>, pl::kSiteOptionCount> texts;
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        std::string text = FieldText(static_cast<int>(IDC_PL_OPTION_FIRST + i));
        if (!text.empty()) texts[i] = std::move(text);
    }
    if (const std::string problem = m_doc.SetSiteOptions(texts); !problem.empty()) {
        SetField(IDC_PL_OPTION_PROBLEM, problem);
        return;
    }
    SetField(IDC_PL_OPTION_PROBLEM, "");
    Changed();
}
