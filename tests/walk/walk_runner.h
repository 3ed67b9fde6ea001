// Runs a walk on the real calculator dialog, on whichever window system the
// build uses: the dialog runs modally as in the program, and each step, run
// from the dialog's own message loop (or the loop of a prompt or about box it
// opened), reads the dialog, checks it against the model, writes a trace line
// and hands the next action to the window system as input.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tests/walk/walk_action.h"
#include "tests/walk/walk_model.h"
#include "ui/ovalith_dlg.h"

namespace ovalith::walk {

/// The calculator with its program files in a folder of the walk's choosing.
class WalkDlg : public COvalithDlg {
public:
    explicit WalkDlg(std::string programDir) : COvalithDlg(std::move(programDir)) {}
    /// The list bound to `control` (one of kWalkLists).
    CComboBox& List(int control);
};

/// How a window system takes a walk's input and reports what it shows.
class WalkDriver {
public:
    virtual ~WalkDriver() = default;
    /// Runs `step` once from the running message loop, after the input already given.
    virtual void Later(std::function<void()> step) = 0;
    /// Gives `action` to the window system as a user's input, then runs `next`
    /// once it has been handled (inside the loop of any modal window it opened).
    virtual void Apply(const Action& action, std::function<void()> next) = 0;
    /// The open modal windows other than the calculator, as Snapshot::modals.
    virtual std::vector<std::string> Modals() = 0;
    /// The day count's selection, in characters.
    virtual std::pair<int, int> DaysSelection() = 0;
};

/// The window system's driver for `dlg`.
std::unique_ptr<WalkDriver> MakeWalkDriver(WalkDlg& dlg);

/// Where the walk's actions come from.
struct WalkPlan {
    std::uint64_t seed = 0;       ///< generator seed, when `actions` is empty
    int count = 0;                ///< actions to generate
    std::vector<Action> actions;  ///< a fixed sequence (a replay) instead
};

/// What a walk did.
struct WalkResult {
    std::int64_t actions = 0;           ///< actions given to the dialog
    std::int64_t skipped = 0;           ///< replayed actions a user could not take then
    std::int64_t checks = 0;            ///< rules checked
    std::vector<std::string> failures;  ///< the first broken rules, with their step
    std::vector<Action> done;           ///< the actions given, in order
    Snapshot last;                      ///< the dialog after the last planned action
};

/// Runs `plan` on a new calculator whose program folder is `programDir`, then
/// closes any open box and ends the calculator with Esc. Writes one trace
/// line per step to `trace` when given. Stops at the first step that breaks a rule.
WalkResult RunWalk(const WalkPlan& plan, const std::string& programDir, std::ostream* trace);

}  // namespace ovalith::walk
