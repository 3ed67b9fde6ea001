// The user actions of a random walk over the calculator dialog, their one-line
// text form (traces and replays use it), and the seeded generator that picks
// them as a user at the keyboard and mouse might.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ovalith::walk {

/// The six lists a user chooses from (the language list restarts the program
/// and is left out of walks).
inline constexpr int kWalkLists[] = {1000, 1013, 1001, 1002, 1004, 1005};

/// What the user does.
enum class ActionKind {
    ListKey,     ///< focuses a list and presses `key` (Up, Down, Home, End)
    ListPick,    ///< picks entry `number` of a list with the mouse (the list's own selection)
    DaysChar,    ///< focuses the day count and types character `text[0]`
    DaysKey,     ///< focuses the day count and presses `key` (Backspace, Delete, Home, End)
    DaysSelect,  ///< selects characters `number` to `number2` of the day count (EM_SETSEL)
    DaysPaste,   ///< focuses the day count and pastes `text` over its selection
    Enter,       ///< presses Enter in the calculator
    About,       ///< the about command, system command 0x0010 + `number`
    ModalKey,    ///< presses `key` (Return, Escape, Space) in the open prompt or about box
    Finish,      ///< presses Esc in the calculator, which ends it
};

/// Keys the actions press.
enum class Key { Up, Down, Home, End, Backspace, Delete, Return, Escape, Space };

/// One user action.
struct Action {
    ActionKind kind = ActionKind::Enter;
    int control = 0;  ///< list identifier for ListKey and ListPick
    Key key = Key::Return;
    int number = 0;    ///< entry, first selected character or system command offset
    int number2 = 0;   ///< last selected character for DaysSelect
    std::string text;  ///< typed or pasted characters

    friend bool operator==(const Action&, const Action&) = default;
};

/// Whether the action works on the day count.
bool IsDayCountAction(const Action& action);

/// The one-line form, e.g. "key 1001 down", "paste 007", "modal escape".
std::string FormatAction(const Action& action);
/// Reads FormatAction's form back; nothing for a line it does not know.
std::optional<Action> ParseAction(const std::string& line);

/// What the generator needs to know of the dialog to act as a user can.
struct ActionContext {
    bool modalOpen = false;       ///< a prompt or the about box is open
    int daysLength = 0;           ///< characters in the day count
    std::vector<int> listCounts;  ///< entries of each list of kWalkLists, in that order
};

/// Picks actions from a seed; the same seed and contexts give the same actions.
class ActionGenerator {
public:
    explicit ActionGenerator(std::uint64_t seed) : m_rng(seed) {}
    /// The next action a user could take in `context`.
    Action Next(const ActionContext& context);

private:
    int Below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
    std::string PasteText();
    std::mt19937_64 m_rng;
};

}  // namespace ovalith::walk
