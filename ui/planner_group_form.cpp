/*
 * Carries the selected group's values between the document and the controls. Show copies a group
 * in; the change handlers read the whole form back and offer it to the document, which takes it or
 * names the field it refuses. A new standard refills the resolutions, then the frame rates, and
 * ends in OnFieldChanged, so it makes one edit. m_bFilling makes OnFieldChanged ignore what the
 * code itself writes, and m_bChoicesHidden says that the table lists' choices are kept in
 * m_anHiddenChoice while a measured bitrate is entered. Bind and FillLists must run before the
 * first Show.
 */
#include "ui/planner_group_form.h"

#include <string>
#include <vector>

#include "core/choice_lists.h"
#include "core/selection_rules.h"
#include "ui/dialog_fields.h"
#include "ui/framework/dataexchange.h"
#include "ui/planner_controls.h"
#include "ui/res/resource.h"

namespace pl = ovalith::planning;
using ovalith::ui::FieldText;
using ovalith::ui::LabelOf;
using ovalith::ui::SetField;
using planner::ControlOf;
using planner::IsListField;

namespace {

// The cast holds for list fields only, so callers check IsListField first.
CComboBox* ListOf(const CWnd& dlg, pl::Field field) {
    return static_cast<CComboBox*>(dlg.GetDlgItem(ControlOf(field)));
}

// ResetContent drops the selection with the entries, so a caller that wants to keep a choice
// passes the old index, read before the call. An index of -1 leaves the list without a choice.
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

CPlannerGroupForm::CPlannerGroupForm(CWnd& dlg, pl::PlanDocument& doc) : m_dlg(dlg), m_doc(doc) {}

bool CPlannerGroupForm::IsProblemText(int id) { return id == IDC_PL_GROUP_PROBLEM; }

void CPlannerGroupForm::Bind(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_PL_CODEC, m_cmbCodec);
    DDX_Control(pDX, IDC_PL_STANDARD, m_cmbStandard);
    DDX_Control(pDX, IDC_PL_RESOLUTION, m_cmbResolution);
    DDX_Control(pDX, IDC_PL_QUALITY, m_cmbQuality);
    DDX_Control(pDX, IDC_PL_FPS, m_cmbFps);
    DDX_Control(pDX, IDC_PL_GOP, m_cmbGop);
}

// Entries are appended without a reset, so this must run once per window. Their order carries
// meaning, because Show selects them by index. The PAL resolutions are a first filling, replaced
// when a group is shown or the standard changes; the frame rates depend on the resolution and are
// filled at those points instead.
void CPlannerGroupForm::FillLists() {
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

// A negative index means no group and empties the form. Were m_bChoicesHidden left set from the
// group before, HideTableChoices(true) would return at once and ListChoice would give that group's
// saved choices for this one.
void CPlannerGroupForm::Show(int index) {
    m_nGroup = index;
    m_bFilling = true;
    m_bChoicesHidden = false;  // the lists are filled with the group's choices afresh
    SetField(m_dlg, IDC_PL_GROUP_PROBLEM, "");
    if (m_nGroup < 0) {
        for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
            const auto field = static_cast<pl::Field>(f);
            if (IsListField(field)) {
                ListOf(m_dlg, field)->SetCurSel(-1);
            } else {
                SetField(m_dlg, ControlOf(field), "");
            }
        }
    } else {
        const auto group = static_cast<std::size_t>(m_nGroup);
        const ovalith::CapacityInputs t = m_doc.group(group).inputs.table;
        const pl::FormTexts texts = m_doc.FormOf(group);
        m_cmbCodec.SetCurSel(static_cast<int>(t.encodeMode));
        m_cmbStandard.SetCurSel(static_cast<int>(t.videoStandard));
        FillList(m_cmbResolution, ResolutionTexts(static_cast<int>(t.videoStandard)), t.resolution);
        m_cmbQuality.SetCurSel(t.quality);
        // The list starts at 1, so a rate of 25 is entry 24; the GOP below is shifted the same
        // way.
        FillList(m_cmbFps, ovalith::NumberListTexts(ovalith::MaxFrameRateFor(t.resolution)),
                 t.frameRate - 1);
        m_cmbGop.SetCurSel(t.gop - 1);
        for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
            const auto field = static_cast<pl::Field>(f);
            if (!IsListField(field)) SetField(m_dlg, ControlOf(field), texts[f]);
        }
    }
    m_bFilling = false;
    // Comes last because it reads the bitrate field just filled to decide which lists apply.
    Enable();
}

void CPlannerGroupForm::Enable() {
    const bool any = m_nGroup >= 0;
    // A measured bitrate replaces the table's figure: the table's lists do not apply, and
    // show no choice rather than one that says nothing of the group's stream.
    const bool table = any && FieldText(m_dlg, IDC_PL_KBPS).empty();
    // With a group selected and "4000" in the bitrate field, table is false: the choices are
    // hidden and the replaced fields disabled. Emptying the field brings both back. With no group
    // nothing is hidden, only disabled.
    HideTableChoices(any && !table);
    for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
        const auto field = static_cast<pl::Field>(f);
        const bool on = pl::ColumnOf(field).replacedByKbps ? table : any;
        if (CWnd* control = m_dlg.GetDlgItem(ControlOf(field))) control->EnableWindow(on);
    }
}

void CPlannerGroupForm::HideTableChoices(bool hide) {
    // A second hide must not reach the loop: it would save the blank -1 over the choices kept by
    // the first.
    if (hide == m_bChoicesHidden) return;
    // The earlier value is put back at the end, not a plain false, so a caller that is itself
    // filling stays muted.
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (std::size_t f = 0; f < pl::kTableFieldCount; ++f) {
        const auto field = static_cast<pl::Field>(f);
        if (!IsListField(field) || !pl::ColumnOf(field).replacedByKbps) continue;
        CComboBox* list = ListOf(m_dlg, field);
        if (hide) m_anHiddenChoice[f] = list->GetCurSel();
        list->SetCurSel(hide ? -1 : m_anHiddenChoice[f]);
    }
    m_bChoicesHidden = hide;
    m_bFilling = filling;
}

int CPlannerGroupForm::ListChoice(pl::Field field) const {
    const auto f = static_cast<std::size_t>(field);
    // Mirrors the test in HideTableChoices, so just the lists blanked there are answered from the
    // saved choices; the bound keeps f inside that array.
    if (m_bChoicesHidden && f < pl::kTableFieldCount && pl::ColumnOf(field).replacedByKbps)
        return m_anHiddenChoice[f];
    return ListOf(m_dlg, field)->GetCurSel();
}

bool CPlannerGroupForm::OnStandardChanged() {
    // The old index is read while the arguments are evaluated, before FillList empties the list.
    // The choice is thus carried over by position, not by its text.
    FillList(m_cmbResolution, ResolutionTexts(m_cmbStandard.GetCurSel()),
             m_cmbResolution.GetCurSel());
    return OnResolutionChanged();
}

bool CPlannerGroupForm::OnResolutionChanged() {
    // The frame rates the resolution allows, the choice carried over as the calculator does.
    const int count = ovalith::MaxFrameRateFor(m_cmbResolution.GetCurSel());
    // As with the resolutions, the current choice is read before the list is emptied;
    // CarryOverFrameRateIndex fits it to the new count.
    FillList(m_cmbFps, ovalith::NumberListTexts(count),
             ovalith::CarryOverFrameRateIndex(m_cmbFps.GetCurSel(), count));
    return OnFieldChanged();
}

pl::FormTexts CPlannerGroupForm::ReadFormTexts() const {
    // The lists give the plan's words: the keyword of the entry, or its number.
    pl::FormTexts texts;
    for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
        const auto field = static_cast<pl::Field>(f);
        const pl::GroupColumn& column = pl::ColumnOf(field);
        if (!IsListField(field)) {
            texts[f] = FieldText(m_dlg, ControlOf(field));
            continue;
        }
        // A hidden choice still gives the group's value, as the document keeps it.
        const int selected = ListChoice(field);
        // A number list undoes the shift made in Show: entry 24 gives "25".
        texts[f] = column.kind == pl::ColumnKind::Keyword
                       ? std::string(column.keywordName(selected))
                       : std::to_string(selected + 1);
    }
    return texts;
}

bool CPlannerGroupForm::OnFieldChanged() {
    if (m_bFilling || m_nGroup < 0) return false;
    // Runs before the form is read: if the change was to the bitrate, the table choices are hidden
    // or restored first. It also runs when the edit is then refused.
    Enable();
    const auto group = static_cast<std::size_t>(m_nGroup);
    // The whole group is offered, not just the changed field, so the refusal can name another
    // field than the one the user touched. True is returned only for an edit taken, which tells
    // the caller that the figures need showing again.
    if (const auto error = m_doc.Edit(group, ReadFormTexts())) {
        // Not taken: the field says what is allowed; the figures stay at the last good state.
        SetField(
            m_dlg, IDC_PL_GROUP_PROBLEM,
            LabelOf(m_dlg, ControlOf(error->field)) + ": " + pl::PlanDocument::Message(*error));
        return false;
    }
    SetField(m_dlg, IDC_PL_GROUP_PROBLEM, "");
    return true;
}
