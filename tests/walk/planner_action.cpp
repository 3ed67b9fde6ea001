/*
 * Turns user actions on the planner window into one-line text and back, and draws random actions
 * from a seeded generator. ControlName and ControlNamed translate between control identifiers and
 * words, which lets ParsePlannerAction read what FormatPlannerAction wrote. The generator's Next
 * draws a candidate, with a value where one is typed, and draws again until PlannerActionPossible
 * accepts it for the given context. The tables and the order of the draws matter to both sides:
 * changing them changes which lines are understood or which walk a seed gives.
 */
#include "tests/walk/planner_action.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

#include "planning/group/group_columns.h"
#include "planning/site/site_options.h"
#include "planning/text/value_parsers.h"
#include "ui/planner_controls.h"
#include "ui/res/resource.h"

namespace ovalith::walk {

namespace pl = ovalith::planning;

// A list's position here is also its index in PlannerContext::listCounts, so both must keep the
// same order.
const int kPlannerLists[6] = {IDC_PL_CODEC,   IDC_PL_STANDARD, IDC_PL_RESOLUTION,
                              IDC_PL_QUALITY, IDC_PL_FPS,      IDC_PL_GOP};

namespace {

// Pairs a button with its word, so that one table serves formatting, parsing and the generator's
// choice.
struct Named {
    int control;
    std::string_view name;
};
constexpr Named kButtons[] = {{IDC_PL_ADD, "add"},        {IDC_PL_DUPLICATE, "duplicate"},
                              {IDC_PL_REMOVE, "remove"},  {IDC_PL_MOVE_UP, "up"},
                              {IDC_PL_MOVE_DOWN, "down"}, {IDC_PL_UNDO, "undo"},
                              {IDC_PL_REDO, "redo"}};
// Indexed by ListKey, so the words must stand in the order of that enumeration.
constexpr std::string_view kKeyNames[] = {"up", "down", "home", "end", "insert", "delete"};

// Names a user might give a group: quotes, separators and another script included.
constexpr std::string_view kNames[] = {"Gate", "北门 Gate", "Lobby \"A\"; reception",
                                       "a,b",  "x",         "Car park 2"};

bool IsButton(int control) {
    return std::any_of(std::begin(kButtons), std::end(kButtons),
                       [control](const Named& b) { return b.control == control; });
}

bool IsList(int control) {
    return std::find(std::begin(kPlannerLists), std::end(kPlannerLists), control) !=
           std::end(kPlannerLists);
}

// The range test works because field identifiers run on from IDC_PL_CODEC in column order. Lists
// lie in the same range and are taken out, since they are picked from and not typed into.
bool IsField(int control) {
    return control >= IDC_PL_CODEC && control < IDC_PL_CODEC + static_cast<int>(pl::kFieldCount) &&
           !IsList(control);
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Gives 6, one past the last list, for a control that is no list, so the result needs a bounds
// check before it is used as an index.
int ListIndex(int control) {
    return static_cast<int>(std::find(std::begin(kPlannerLists), std::end(kPlannerLists), control) -
                            std::begin(kPlannerLists));
}

}  // namespace

bool IsOptionControl(int control) {
    return control >= IDC_PL_OPTION_FIRST &&
           control < IDC_PL_OPTION_FIRST + static_cast<int>(pl::kSiteOptionCount);
}

std::string ControlName(int control) {
    for (const Named& b : kButtons) {
        if (b.control == control) return std::string(b.name);
    }
    if (IsOptionControl(control))
        return std::string(
            pl::kSiteOptionSpecs[static_cast<std::size_t>(control - IDC_PL_OPTION_FIRST)].name);
    if (control >= IDC_PL_CODEC && control < IDC_PL_CODEC + static_cast<int>(pl::kFieldCount))
        return std::string(
            pl::kGroupColumns[static_cast<std::size_t>(control - IDC_PL_CODEC)].name);
    return {};
}

// Searches buttons, options and columns in the order ControlName uses. A word found in two tables
// would belong to the earlier one, so names must differ for a line to read back as the same
// control.
int ControlNamed(const std::string& name) {
    for (const Named& b : kButtons) {
        if (b.name == name) return b.control;
    }
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        if (pl::kSiteOptionSpecs[i].name == name) return IDC_PL_OPTION_FIRST + static_cast<int>(i);
    }
    for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
        if (pl::kGroupColumns[f].name == name) return IDC_PL_CODEC + static_cast<int>(f);
    }
    return 0;
}

// The typed text goes last and unquoted after a single space, so its own spaces survive: " 5" is
// written with two spaces, and the parser drops only the first. An empty text would not read back,
// as the parser wants something to type.
std::string FormatPlannerAction(const PlannerAction& a) {
    switch (a.kind) {
        case PlannerActionKind::Row:
            return "row " + std::to_string(a.number);
        case PlannerActionKind::Key:
            return "key " + std::string(kKeyNames[a.number]);
        case PlannerActionKind::Click:
            return "click " + ControlName(a.control);
        case PlannerActionKind::Type:
            return "type " + ControlName(a.control) + " " + a.text;
        case PlannerActionKind::Clear:
            return "clear " + ControlName(a.control);
        case PlannerActionKind::Pick:
            return "pick " + ControlName(a.control) + " " + std::to_string(a.number);
    }
    return {};
}

std::optional<PlannerAction> ParsePlannerAction(const std::string& line) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return std::nullopt;
    const std::string verb = line.substr(0, space);
    const std::string rest = line.substr(space + 1);
    const std::size_t second = rest.find(' ');
    const std::string word = rest.substr(0, second);
    const std::string tail = second == std::string::npos ? std::string() : rest.substr(second + 1);
    // Takes digits only, and at most six of them, so std::stoi can neither throw nor overflow:
    // 999999 is the largest result.
    const auto number = [](const std::string& text) -> std::optional<int> {
        if (text.empty() || text.size() > 6 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(text);
    };
    // The word is looked up before the verb is known; for "row" and "key" the result is simply not
    // used.
    PlannerAction a;
    const int control = ControlNamed(word);
    if (verb == "row" && number(rest)) {
        a.kind = PlannerActionKind::Row;
        a.number = *number(rest);
        return a;
    }
    if (verb == "key") {
        for (std::size_t k = 0; k < std::size(kKeyNames); ++k) {
            if (kKeyNames[k] == rest) {
                a.kind = PlannerActionKind::Key;
                a.number = static_cast<int>(k);
                return a;
            }
        }
        return std::nullopt;
    }
    if (verb == "click" && tail.empty() && IsButton(control)) {
        a.kind = PlannerActionKind::Click;
        a.control = control;
        return a;
    }
    const bool field = IsField(control) || IsOptionControl(control);
    // Only the first space after the control's name separates, so "type name Car park 2" gives the
    // text "Car park 2".
    if (verb == "type" && field && !tail.empty()) {
        a.kind = PlannerActionKind::Type;
        a.control = control;
        a.text = tail;
        return a;
    }
    if (verb == "clear" && field && second == std::string::npos) {
        a.kind = PlannerActionKind::Clear;
        a.control = control;
        return a;
    }
    if (verb == "pick" && IsList(control) && number(tail)) {
        a.kind = PlannerActionKind::Pick;
        a.control = control;
        a.number = *number(tail);
        return a;
    }
    return std::nullopt;
}

bool PlannerActionPossible(const PlannerAction& a, const PlannerContext& c) {
    switch (a.kind) {
        case PlannerActionKind::Row:
            // Only the upper end is tested, as neither the parser nor the generator produces a
            // negative number.
            return a.number < c.rows;
        case PlannerActionKind::Key:
            // The arrows move from a selected row; Insert and Delete act on the list itself.
            return a.number >= static_cast<int>(ListKey::Insert) || c.selected >= 0;
        case PlannerActionKind::Click:
        case PlannerActionKind::Type:
            return Contains(c.enabled, a.control);
        case PlannerActionKind::Clear:
            return Contains(c.enabled, a.control) && Contains(c.nonEmpty, a.control);
        case PlannerActionKind::Pick: {
            // The index is checked against listCounts before it is used, so a context with fewer
            // counts makes the pick impossible instead of reading past the end.
            const int list = ListIndex(a.control);
            return Contains(c.enabled, a.control) && list < static_cast<int>(c.listCounts.size()) &&
                   a.number < c.listCounts[static_cast<std::size_t>(list)];
        }
    }
    return false;
}

std::string PlannerActionGenerator::Number(std::int64_t low, std::int64_t high, int decimals) {
    // Mostly values the field takes, near its ends as often as inside; then the
    // ones it must refuse: out of range, too many decimals, not a number.
    std::int64_t value = low;
    // Each limit and each value one step outside it comes up once in ten draws; the other six
    // draws land somewhere in the range.
    switch (Below(10)) {
        case 0:
            value = low;
            break;
        case 1:
            value = high;
            break;
        case 2:
            value = low - 1;
            break;
        case 3:
            value = high + 1;
            break;
        default: {
            const std::int64_t span = high - low;
            std::int64_t limit = 1;
            // Draws a length first and then an offset of at most that many digits, so small
            // offsets are not drowned by large ones. With a span of 250, one digit gives offsets 0
            // to 9, two give 0 to 99, and three give 0 to 250, where the span caps the limit of
            // 1000. A span of 0 leaves the limit at 1, so the modulus is 1 and the value is low.
            for (int digits = 1 + Below(static_cast<int>(std::to_string(span).size()));
                 digits > 0 && limit <= span; --digits)
                limit *= 10;
            value = low + static_cast<std::int64_t>(
                              m_rng() % static_cast<std::uint64_t>(std::min(span, limit - 1) + 1));
        }
    }
    std::string text = pl::FixedPointText(value, decimals);
    // The plan reads decimal commas; a user may type either.
    if (const auto point = text.find('.'); point != std::string::npos && Below(2) == 0)
        text[point] = ',';
    return text;
}

std::string PlannerActionGenerator::ValueFor(int control) {
    static constexpr std::string_view kOdd[] = {
        "x", "1.234", "007", " 5", "+5", "1e3", "99999999999999999999", "-", "5 ", ",5"};
    // The name is settled before the odd values get their one chance in five, because it is free
    // text with samples of its own.
    if (control == IDC_PL_NAME) return std::string(kNames[Below(std::size(kNames))]);
    if (Below(5) == 0) return std::string(kOdd[Below(std::size(kOdd))]);
    if (IsOptionControl(control)) {
        const auto& spec =
            pl::kSiteOptionSpecs[static_cast<std::size_t>(control - IDC_PL_OPTION_FIRST)];
        if (spec.name == "raid") {
            static constexpr std::string_view kLevels[] = {"0",  "1",  "5",  "6",
                                                           "10", "50", "60", "7"};
            return std::string(kLevels[Below(std::size(kLevels))]);
        }
        return Number(spec.low, spec.high, spec.decimals);
    }
    const pl::GroupColumn& column =
        pl::kGroupColumns[static_cast<std::size_t>(control - IDC_PL_CODEC)];
    // For a Hundredths column the bounds are whole numbers of hundredths, so one step past a limit
    // is 0.01.
    return Number(column.low, column.high, column.kind == pl::ColumnKind::Hundredths ? 2 : 0);
}

PlannerAction PlannerActionGenerator::Next(const PlannerContext& c) {
    // Rejected candidates use up random numbers too, so the context shapes the rest of the
    // sequence. The loop can end in any context, because the Insert and Delete keys are possible
    // in all of them.
    for (;;) {
        PlannerAction a;
        const int roll = Below(100);
        if (roll < 10) {
            a.kind = PlannerActionKind::Row;
            // Below divides by its argument, so an empty list still asks for 1; the resulting row
            // 0 is then turned down below.
            a.number = Below(std::max(c.rows, 1));
        } else if (roll < 20) {
            a.kind = PlannerActionKind::Key;
            a.number = Below(static_cast<int>(std::size(kKeyNames)));
        } else if (roll < 32) {
            a.kind = PlannerActionKind::Click;
            a.control = kButtons[Below(std::size(kButtons))].control;
        } else if (roll < 45) {
            a.kind = PlannerActionKind::Pick;
            a.control = kPlannerLists[Below(std::size(kPlannerLists))];
            const int list = ListIndex(a.control);
            if (list < static_cast<int>(c.listCounts.size()))
                a.number = Below(std::max(c.listCounts[static_cast<std::size_t>(list)], 1));
        } else {
            // A field of the form (the measured bitrate often), or a site option.
            int control = 0;
            const int which = Below(10);
            if (which < 2) {
                control = IDC_PL_KBPS;
            } else if (which < 6) {
                // Draws again on a list, since lists have their own branch above.
                do {
                    control = IDC_PL_CODEC + Below(static_cast<int>(pl::kFieldCount));
                } while (IsList(control));
            } else {
                control = IDC_PL_OPTION_FIRST + Below(static_cast<int>(pl::kSiteOptionCount));
            }
            a.control = control;
            if (Below(6) == 0) {
                a.kind = PlannerActionKind::Clear;
            } else {
                a.kind = PlannerActionKind::Type;
                a.text = ValueFor(control);
            }
        }
        if (PlannerActionPossible(a, c)) return a;
    }
}

}  // namespace ovalith::walk
