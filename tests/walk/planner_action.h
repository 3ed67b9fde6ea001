// The user actions of a random walk over the site planner window: on the
// group list, the selected group's form and the site options. Their one-line
// text form (traces and replays use it) and the seeded generator that picks
// them among what the window lets a user do.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ovalith::walk {

/// The form's lists, in Field order: codec, standard, resolution, quality, fps, GOP.
extern const int kPlannerLists[6];

/// What the user does in the planner.
enum class PlannerActionKind {
    Row,    ///< clicks row `number` of the group list (the total row included)
    Key,    ///< presses key `number` (a ListKey) in the group list
    Click,  ///< clicks button `control`
    Type,   ///< selects all of field `control` and types `text` over it, key by key
    Clear,  ///< selects all of field `control` and presses Delete
    Pick,   ///< picks entry `number` of list `control`
};

/// Keys pressed in the group list.
enum class ListKey { Up, Down, Home, End, Insert, Delete };

/// One user action on the planner.
struct PlannerAction {
    PlannerActionKind kind = PlannerActionKind::Row;
    int control = 0;   ///< control identifier of a button, field or list
    int number = 0;    ///< row, key or list entry
    std::string text;  ///< typed characters (UTF-8)

    friend bool operator==(const PlannerAction&, const PlannerAction&) = default;
};

/// The short name of a control the walk acts on ("cameras", "raid", "add"); empty for others.
std::string ControlName(int control);
/// The control of a short name; 0 for none.
int ControlNamed(const std::string& name);
/// True for the site options' fields.
bool IsOptionControl(int control);

/// The one-line form: "row 2", "key down", "click add", "type cameras 13", "clear kbps",
/// "pick fps 24".
std::string FormatPlannerAction(const PlannerAction& action);
/// Reads FormatPlannerAction's form back; nothing for a line it does not know.
std::optional<PlannerAction> ParsePlannerAction(const std::string& line);

/// What the generator needs to know of the window to act as a user can.
struct PlannerContext {
    int rows = 0;                 ///< rows of the group list, the total row included
    int selected = -1;            ///< the selected row, -1 for none
    std::vector<int> enabled;     ///< controls the user can act on now
    std::vector<int> listCounts;  ///< entries of each form list, in Field order of the lists
    std::vector<int> nonEmpty;    ///< fields holding text
};

/// Picks actions from a seed; the same seed and contexts give the same actions.
class PlannerActionGenerator {
public:
    explicit PlannerActionGenerator(std::uint64_t seed) : m_rng(seed) {}
    /// The next action a user could take in `context`.
    PlannerAction Next(const PlannerContext& context);

private:
    int Below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
    std::string ValueFor(int control);
    std::string Number(std::int64_t low, std::int64_t high, int decimals);
    std::mt19937_64 m_rng;
};

/// Whether a user could take `action` in `context` (replays skip what they could not).
bool PlannerActionPossible(const PlannerAction& action, const PlannerContext& context);

}  // namespace ovalith::walk
