/*
 * Puts the site options into their fields, reads them back on a change and lists the figures that
 * the document works out. The fields go to the document as one set, and its answer decides whether
 * a problem is shown or the caller is told to refresh the figures. Control ids run in step with
 * the option numbers, so one index finds an option's description, field and unit label.
 */
#include "ui/planner_site_panel.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "planning/site/site_entries.h"
#include "planning/text/value_parsers.h"
#include "settings/language.h"
#include "ui/dialog_fields.h"
#include "ui/framework/dataexchange.h"
#include "ui/framework/winapp.h"
#include "ui/list_columns.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace pl = ovalith::planning;
using ovalith::ui::FieldText;
using ovalith::ui::SetField;

namespace {

constexpr ovalith::ui::ListColumn kColumns[] = {
    {"Planner.Figure", LVCFMT_LEFT, 140},
    {"Planner.Value", LVCFMT_RIGHT, 112},  // room for a whole byte count with its unit
};

}  // namespace

CPlannerSitePanel::CPlannerSitePanel(CWnd& dlg, pl::PlanDocument& doc, const pl::ReportTexts& texts)
    : m_dlg(dlg), m_doc(doc), m_texts(texts) {}

bool CPlannerSitePanel::IsProblemText(int id) {
    return id == IDC_PL_OPTION_PROBLEM || id == IDC_PL_WARNING;
}

void CPlannerSitePanel::Bind(CDataExchange* pDX) { DDX_Control(pDX, IDC_PL_FIGURES, m_lstFigures); }

void CPlannerSitePanel::Init(int clientCx) {
    ovalith::ui::InsertListColumns(m_lstFigures, kColumns, clientCx, PlannerDialogTemplate().cx);
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        const pl::SiteOptionSpec& spec = pl::kSiteOptionSpecs[i];
        std::string unit = spec.unit.empty() ? std::string() : m_texts.Unit("2", spec.unit);
        // An option with both a unit and a default gets them joined by a comma; with a default
        // alone the label starts at the word for it.
        if (spec.fallback) {
            const std::string value = pl::FixedPointText(*spec.fallback, spec.decimals);
            unit +=
                (unit.empty() ? "" : ", ") + ovalith::Translate("Planner.default") + " " + value;
        }
        SetField(m_dlg, static_cast<int>(IDC_PL_UNIT_FIRST + i), unit);
    }
}

// Writing a field sets off its change notification. Without the flag, OnOptionChanged would hand
// the document a half-filled set of options.
void CPlannerSitePanel::ShowOptions() {
    m_bFilling = true;
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        SetField(m_dlg, static_cast<int>(IDC_PL_OPTION_FIRST + i),
                 m_doc.SiteOptionText(static_cast<pl::SiteOption>(i)));
    }
    SetField(m_dlg, IDC_PL_OPTION_PROBLEM, "");
    m_bFilling = false;
}

// Clears the list first, so without a site it stays empty and the document's problem stands alone
// as the warning.
void CPlannerSitePanel::ShowFigures() {
    m_lstFigures.DeleteAllItems();
    std::string warning = m_doc.siteProblem();
    if (const auto& site = m_doc.site()) {
        const pl::SiteEntries entries = pl::ListSite(*site, m_doc.siteOptions(), m_texts);
        // Counted apart from the entries, because skipped ones must leave no gap in the row
        // numbers.
        int row = 0;
        for (const pl::SiteEntry& entry : entries.entries) {
            if (entry.section == "assumptions") continue;  // the option fields show them
            std::string value = pl::ValueForPeople(entry, m_texts);
            // Digit grouping is for numbers, so text entries pass unchanged. The unit is chosen
            // from the raw value, not from the grouped text.
            if (!entry.text) value = m_texts.Grouped(value, AfxDigitGroupSeparator());
            if (!entry.unit.empty()) value += " " + m_texts.Unit(entry.value, entry.unit);
            m_lstFigures.InsertItem(row, entry.label.c_str());
            m_lstFigures.SetItemText(row, 1, value.c_str());
            ++row;
        }
        for (const std::string& w : entries.warnings) warning += (warning.empty() ? "" : "\n") + w;
    }
    SetField(m_dlg, IDC_PL_WARNING, warning);
}

// An empty field is passed as no value rather than as an empty string. An earlier problem text is
// cleared once the whole set is accepted.
bool CPlannerSitePanel::OnOptionChanged() {
    if (m_bFilling) return false;
    std::array<std::optional<std::string>, pl::kSiteOptionCount> texts;
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        std::string text = FieldText(m_dlg, static_cast<int>(IDC_PL_OPTION_FIRST + i));
        if (!text.empty()) texts[i] = std::move(text);
    }
    if (const std::string problem = m_doc.SetSiteOptions(texts); !problem.empty()) {
        SetField(m_dlg, IDC_PL_OPTION_PROBLEM, problem);
        return false;
    }
    SetField(m_dlg, IDC_PL_OPTION_PROBLEM, "");
    return true;
}
