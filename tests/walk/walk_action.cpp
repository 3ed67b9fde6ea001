/*
 * Turns user actions into one-line text and back, and draws random actions for a walk from a
 * seeded generator. A line starts with a verb that fixes the action's kind, followed by the fields
 * that kind uses, so a verb written by FormatAction has to be known to ParseAction for a printed
 * trace to replay. ActionGenerator::Next looks at the context first and then draws from m_rng, the
 * state its draws share; adding, removing or reordering a draw changes what a given seed produces.
 */
#include "tests/walk/walk_action.h"

#include <array>
#include <sstream>
#include <string_view>

namespace ovalith::walk {

namespace {

// Indexed by the numeric value of Key, so the names must stay in the enum's order and the size
// must grow with it.
constexpr std::array<std::string_view, 9> kKeyNames = {
    "up", "down", "home", "end", "backspace", "delete", "return", "escape", "space"};

std::string_view KeyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::optional<Key> KeyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace

bool IsDayCountAction(const Action& a) {
    return a.kind == ActionKind::DaysChar || a.kind == ActionKind::DaysKey ||
           a.kind == ActionKind::DaysSelect || a.kind == ActionKind::DaysPaste;
}

// Text goes last and unquoted, because ParseAction takes the rest of the line as it stands; a
// typed space is written as "char" and two spaces.
std::string FormatAction(const Action& a) {
    std::ostringstream out;
    switch (a.kind) {
        case ActionKind::ListKey:
            out << "key " << a.control << ' ' << KeyName(a.key);
            break;
        case ActionKind::ListPick:
            out << "pick " << a.control << ' ' << a.number;
            break;
        case ActionKind::DaysChar:
            out << "char " << a.text;
            break;
        case ActionKind::DaysKey:
            out << "dkey " << KeyName(a.key);
            break;
        case ActionKind::DaysSelect:
            out << "select " << a.number << ' ' << a.number2;
            break;
        case ActionKind::DaysPaste:
            out << "paste " << a.text;
            break;
        case ActionKind::Enter:
            out << "enter";
            break;
        case ActionKind::About:
            out << "about " << a.number;
            break;
        case ActionKind::ModalKey:
            out << "modal " << KeyName(a.key);
            break;
        case ActionKind::Finish:
            out << "finish";
            break;
    }
    return out.str();
}

std::optional<Action> ParseAction(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    Action a;
    std::string word;
    auto key = [&]() -> bool {
        if (!(in >> word)) return false;
        auto k = KeyNamed(word);
        if (k) a.key = *k;
        return k.has_value();
    };
    // Characters and pasted texts are the rest of the line after one space.
    auto rest = [&]() -> bool {
        // Skips the verb and one space by position, so the verb must start the line: for "paste
        // 007" the text begins at 6. Reading with >> would drop blanks that belong to the text.
        const std::size_t at = verb.size() + 1;
        if (line.size() <= at) return false;
        a.text = line.substr(at);
        return true;
    };
    bool ok = false;
    if (verb == "key") {
        a.kind = ActionKind::ListKey;
        // The && makes the list identifier come off the stream before the key name.
        ok = static_cast<bool>(in >> a.control) && key();
    } else if (verb == "pick") {
        a.kind = ActionKind::ListPick;
        ok = static_cast<bool>(in >> a.control >> a.number);
    } else if (verb == "char") {
        a.kind = ActionKind::DaysChar;
        ok = rest() && a.text.size() == 1;
    } else if (verb == "dkey") {
        a.kind = ActionKind::DaysKey;
        ok = key();
    } else if (verb == "select") {
        a.kind = ActionKind::DaysSelect;
        ok = static_cast<bool>(in >> a.number >> a.number2);
    } else if (verb == "paste") {
        a.kind = ActionKind::DaysPaste;
        ok = rest();
    } else if (verb == "enter" || verb == "finish") {
        a.kind = verb == "enter" ? ActionKind::Enter : ActionKind::Finish;
        ok = true;
    } else if (verb == "about") {
        a.kind = ActionKind::About;
        // The same 0 to 15 that Next draws; Windows keeps the low four bits of a system command
        // for its own use.
        ok = static_cast<bool>(in >> a.number) && a.number >= 0 && a.number < 16;
    } else if (verb == "modal") {
        a.kind = ActionKind::ModalKey;
        ok = key();
    }
    // An unknown verb ends here too, as ok is still false. Words after the fields a verb needs are
    // not looked at.
    if (!ok) return std::nullopt;
    return a;
}

std::string ActionGenerator::PasteText() {
    static constexpr std::string_view kOthers = "a-+ .x";
    std::string text;
    switch (Below(6)) {
        case 0:  // a plain day count
            text = std::to_string(Below(1000));
            break;
        case 1:  // leading zeros
            text = std::string(static_cast<std::size_t>(1 + Below(4)), '0') +
                   std::to_string(Below(400));
            break;
        case 2:  // too long for 32 bits, or for the exchange's 63-character read
            // 10 to 79 digits. The shortest can still fit: 1234567890 is below 2147483647 and is
            // read as a number.
            for (int n = 10 + Below(70); n > 0; --n) text += static_cast<char>('0' + Below(10));
            break;
        case 3:  // digits with something else inside
            text = std::to_string(Below(100));
            // The position runs from 0 to the text's size, so "42" with an x can become "x42",
            // which has no leading number, "4x2", which reads as 4, or "42x", which reads as 42.
            text.insert(static_cast<std::size_t>(Below(static_cast<int>(text.size()) + 1)), 1,
                        kOthers[static_cast<std::size_t>(Below(kOthers.size()))]);
            break;
        case 4:  // a signed number, which the exchange reads
            text = std::string(Below(2) == 0 ? "-" : "+") + std::to_string(Below(100));
            break;
        default:  // no digit at all
            text = std::string(1, kOthers[static_cast<std::size_t>(Below(kOthers.size()))]);
            break;
    }
    return text;
}

Action ActionGenerator::Next(const ActionContext& context) {
    Action a;
    // An open modal window takes the input, so just the keys meant to close it are offered until
    // it is gone.
    if (context.modalOpen) {
        a.kind = ActionKind::ModalKey;
        constexpr Key kCloseKeys[] = {Key::Return, Key::Escape, Key::Space};
        a.key = kCloseKeys[Below(3)];
        return a;
    }
    // One roll shares out the kinds in percent: lists 40, typed characters 22, edit keys 14,
    // selections 8, pastes 9, Enter 4, about 3. Finish is not drawn, so ending the calculator is
    // left to the caller.
    const int roll = Below(100);
    if (roll < 40) {
        const int list = Below(static_cast<int>(std::size(kWalkLists)));
        a.control = kWalkLists[list];
        // Without counts a pick falls back to entry 0; the same guard below keeps Below from
        // dividing by zero for an empty list.
        const int count = context.listCounts.empty() ? 1 : context.listCounts[list];
        if (Below(2) == 0) {
            a.kind = ActionKind::ListPick;
            a.number = Below(count > 0 ? count : 1);
        } else {
            a.kind = ActionKind::ListKey;
            constexpr Key kListKeys[] = {Key::Up, Key::Down, Key::Home, Key::End};
            // Up and Down more often than the jumps, so walks linger near an entry.
            a.key = kListKeys[Below(10) < 8 ? Below(2) : 2 + Below(2)];
        }
    } else if (roll < 62) {
        a.kind = ActionKind::DaysChar;
        a.text = Below(8) == 0 ? std::string(1, "a- .+x"[Below(6)])
                               : std::string(1, static_cast<char>('0' + Below(10)));
    } else if (roll < 76) {
        a.kind = ActionKind::DaysKey;
        constexpr Key kEditKeys[] = {Key::Backspace, Key::Delete, Key::Home, Key::End};
        a.key = kEditKeys[Below(4)];
    } else if (roll < 84) {
        // For a text of 2 characters each end is drawn from -1 to 3.
        a.kind = ActionKind::DaysSelect;
        // Ends from "no selection" (-1) to past the text, in either order.
        a.number = Below(context.daysLength + 3) - 1;
        a.number2 = Below(context.daysLength + 3) - 1;
    } else if (roll < 93) {
        a.kind = ActionKind::DaysPaste;
        a.text = PasteText();
    } else if (roll < 97) {
        a.kind = ActionKind::Enter;
    } else {
        a.kind = ActionKind::About;
        a.number = Below(16);
    }
    return a;
}

}  // namespace ovalith::walk
