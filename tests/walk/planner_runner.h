// Runs a walk on the real site planner window, on whichever window system the
// build uses: the window is created over a copy of the sample plan, each
// action is given to the window system as a user's input and handled, and
// after each the window is read (through the framework's public calls) and
// checked against the model, which took the same action.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tests/walk/planner_action.h"
#include "tests/walk/planner_model.h"
#include "ui/planner_dlg.h"

namespace ovalith::walk {

/// The planner with its lists in reach of the walk.
class PlannerWalkDlg : public CPlannerDlg {
public:
    using CPlannerDlg::CPlannerDlg;
    /// The group list.
    CListCtrl& Groups() { return GroupList(); }
    /// The site figures.
    CListCtrl& Figures() { return FigureList(); }
};

/// How a window system takes the walk's input.
class PlannerDriver {
public:
    virtual ~PlannerDriver() = default;
    /// Handles every input given so far.
    virtual void Settle() = 0;
    /// Presses `key` in the group list.
    virtual void Key(ListKey key) = 0;
    /// Clicks button `control`.
    virtual void Click(int control) = 0;
    /// Selects all of field `control` and types `text` (UTF-8) over it, key by key.
    virtual void Type(int control, const std::string& text) = 0;
    /// Selects all of field `control` and presses Delete.
    virtual void Clear(int control) = 0;
    /// Picks entry `index` of list `control`.
    virtual void Pick(int control, int index) = 0;
};

/// The window system's driver for `dlg`.
std::unique_ptr<PlannerDriver> MakePlannerDriver(PlannerWalkDlg& dlg);

/// Where the walk's actions come from.
struct PlannerWalkPlan {
    std::uint64_t seed = 0;              ///< generator seed, when `actions` is empty
    int count = 0;                       ///< actions to generate
    std::vector<PlannerAction> actions;  ///< a fixed sequence (a replay) instead
};

/// What a walk did.
struct PlannerWalkResult {
    std::int64_t actions = 0;           ///< actions given to the window
    std::int64_t skipped = 0;           ///< replayed actions a user could not take then
    std::int64_t checks = 0;            ///< parts of the window checked
    std::vector<std::string> failures;  ///< what broke, with its step
    std::vector<PlannerAction> done;    ///< the actions given, in order
    PlannerSnapshot last;               ///< the window after the last action
};

/// Runs `plan` on a new planner over a copy of the sample plan in `programDir` (ending in
/// its separator), then closes it. Writes one trace line per step to `trace` when given:
/// step, action, what the window shows. Stops at the first step the model refutes.
PlannerWalkResult RunPlannerWalk(const PlannerWalkPlan& plan, const std::string& programDir,
                                 std::ostream* trace);

}  // namespace ovalith::walk
