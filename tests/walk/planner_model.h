// What a walk sees of the site planner after each action (a snapshot both
// window systems report the same way), and the model it is checked against:
// a plan document of the planning library driven with the same edits as the
// window, which must show exactly what the document holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "planning/document/plan_document.h"
#include "planning/group/group_fields.h"
#include "planning/site/site_options.h"
#include "tests/walk/planner_action.h"

namespace ovalith::walk {

/// The planner as the user sees it.
struct PlannerSnapshot {
    std::vector<std::vector<std::string>> rows;  ///< every row's cells, the total row last
    int selected = -1;                           ///< the group list's selected row
    /// Each form field's text; a list shows "index/entries:entry text".
    std::array<std::string, planning::kFieldCount> form;
    std::string enabled;       ///< '1' or '0' for each form control (Field order), then Duplicate,
                               ///< Remove, Move up, Move down, Undo and Redo
    std::string groupProblem;  ///< the form's refusal text
    std::array<std::string, planning::kSiteOptionCount> options;  ///< the option fields
    std::string optionProblem;                                    ///< the options' refusal text
    std::vector<std::pair<std::string, std::string>> figures;     ///< the site figures
    std::string warning;                                          ///< the warning under them
    std::string title;                                            ///< the window's title
    friend bool operator==(const PlannerSnapshot&, const PlannerSnapshot&) = default;
};

/// The one-line form of a snapshot, the same on every window system: its parts joined by
/// " | ", line breaks shown as "\n".
std::string FormatPlannerSnapshot(const PlannerSnapshot& s);
/// What the generator needs to know of a snapshot.
PlannerContext ContextOf(const PlannerSnapshot& s);

/// The window's rules, followed action by action on a plan document of its own.
class PlannerModel {
public:
    /// Opens the plan the window opened; returns the problem, or an empty text.
    std::string Start(const std::string& planPath);
    /// Does to the model what `action` does to the window.
    void Apply(const PlannerAction& action);
    /// What the window must show now.
    PlannerSnapshot Expected() const;
    /// The parts of `shown` that differ from Expected(); empty when the window is right.
    std::vector<std::string> Check(const PlannerSnapshot& shown);
    /// Parts checked so far.
    std::int64_t Checks() const { return m_nChecks; }

private:
    void Select(int row);
    void ShowForm();
    void FieldChanged();
    void OptionChanged();
    void Typed(int control, const std::string& text);
    void Pick(int control, int index);
    planning::FormTexts Form() const;

    planning::PlanDocument m_doc;
    std::string m_fileName;
    int m_nListRow = -1;           ///< the group list's selected row
    int m_nGroup = -1;             ///< the group in the form, -1 for none
    planning::FormTexts m_fields;  ///< the form's field texts (lists: see m_lists)
    std::array<int, 6> m_lists{};  ///< each list's selected entry, -1 for none
    int m_nLabelStandard = 0;      ///< the standard whose labels the resolution list shows
    int m_nFpsEntries = 0;         ///< entries of the frame-rate list
    std::string m_groupProblem;
    std::array<std::string, planning::kSiteOptionCount> m_options;
    std::string m_optionProblem;
    std::int64_t m_nChecks = 0;
};

}  // namespace ovalith::walk
