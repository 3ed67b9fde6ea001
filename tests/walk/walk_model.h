// What a walk sees of the calculator after each action (a snapshot both
// window systems report the same way) and the model that checks it against
// core/: the figures, the lists' contents and selections, the day count's
// text and prompts, as the dialog's rules say they must be.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/walk/walk_action.h"

namespace ovalith::walk {

/// One list: its entries and selected index (-1: none).
struct ListView {
    std::vector<std::string> entries;
    int selected = -1;
    friend bool operator==(const ListView&, const ListView&) = default;
};

/// The dialog as the user sees it.
struct Snapshot {
    bool alive = false;              ///< the calculator's window exists
    std::vector<ListView> lists;     ///< the lists of kWalkLists, in that order
    std::string days;                ///< the day count's text
    int selStart = -1, selEnd = -1;  ///< the day count's selection while it has the focus, else -1
    std::string perCamera, total, storage;  ///< the three figures' texts
    int focus = 0;  ///< identifier of the calculator's control with the focus, 0 for none
    /// Open modal windows other than the calculator, in a fixed order:
    /// "prompt <caption>: <text>" or "dialog <caption>".
    std::vector<std::string> modals;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

/// The one-line form of a snapshot, the same on every window system.
std::string FormatSnapshot(const Snapshot& s);
/// What the generator needs to know of a snapshot.
ActionContext ContextOf(const Snapshot& s);

/// The dialog's rules, followed action by action.
class WalkModel {
public:
    /// Takes the first snapshot: the start-up state.
    void Start(const Snapshot& first);
    /// Records what `action` must do, taken on the dialog shown in `before`.
    void Expect(const Action& action, Snapshot before);
    /// What in `after` breaks a rule; empty when the dialog is as it must be.
    std::vector<std::string> Check(const Snapshot& after);
    /// Checks made so far, one per rule per snapshot.
    std::int64_t Checks() const { return m_nChecks; }

private:
    void Rule(bool holds, const std::string& what, std::vector<std::string>* failures);
    void ExpectEdit(const std::string& text, const Snapshot& before);

    int m_nDays = 7;                             ///< the last day count the exchange read
    std::vector<int> m_selected;                 ///< the expected selection of each list
    std::optional<std::string> m_pendingPrompt;  ///< the prompt the action must open
    std::optional<std::string> m_promptText;     ///< the day count's text while a prompt is open
    bool m_bAboutExpected = false;               ///< the action opens the about box
    bool m_bFinished = false;                    ///< the calculator was ended
    std::int64_t m_nChecks = 0;
};

}  // namespace ovalith::walk
