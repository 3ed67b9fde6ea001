/*
 * Keeps the state the calculator dialog should be in and compares it with snapshots of what the
 * dialog shows. Start sets the expected selections and day count, Expect moves them on by one user
 * action, and Check returns a line for each rule the snapshot breaks. Expect needs the snapshot
 * taken before the action, because the new day count text is worked out from the old text and
 * selection; Check needs the one taken after it. Key moves, text edits and number reading are
 * worked out here, while labels, frame rate limits and figures come from the core functions.
 */
#include "tests/walk/walk_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>

#include "core/capacity.h"
#include "core/choice_lists.h"
#include "core/domain_limits.h"
#include "core/selection_rules.h"

namespace ovalith::walk {

namespace {

// Positions of the lists in kWalkLists.
enum ListSlot { kEncode, kStandard, kResolution, kQuality, kCameras, kFrameRate, kListCount };

// The exchange reads at most this many characters of a field.
constexpr std::size_t kExchangeReadLimit = 63;

// Check looks for this text at the end of the open prompt's line, so it must match the dialog's
// wording exactly.
constexpr char kIntegerPrompt[] = "Please enter an integer.";
constexpr int kDayCountId = 1006;

// Copies a range of texts into the type of ListView's entries, so that Check can compare whole
// lists with ==.
template <class Texts>
std::vector<std::string> Strings(const Texts& texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}

std::string Joined(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// The day count's text after replacing its selection [start, end) by `with`.
std::string Replaced(const Snapshot& s, const std::string& with) {
    // Both ends are clamped into the text, and the end is never before the start, so substr cannot
    // throw. With days "30" and selection 1 to 2, typing 5 gives "35"; with equal ends the text is
    // inserted at the caret.
    const auto size = s.days.size();
    const auto start =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, s.selStart)), size);
    const auto end =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, s.selEnd)), start, size);
    return s.days.substr(0, start) + with + s.days.substr(end);
}

// The text after Backspace (forward = false) or Delete: the selection, else
// the character before or after the caret.
std::string Erased(const Snapshot& s, bool forward) {
    if (s.selStart != s.selEnd) return Replaced(s, "");
    // With no selection, a copy is widened by one character and then erased like a selection. At
    // the edge of the text nothing is widened, the text comes back unchanged, and ExpectEdit takes
    // that as no edit.
    Snapshot one = s;
    const int size = static_cast<int>(s.days.size());
    if (forward && s.selEnd < size) one.selEnd = s.selEnd + 1;
    if (!forward && s.selStart > 0) one.selStart = s.selStart - 1;
    return Replaced(one, "");
}

// The day count the exchange reads from `text`, worked out here from the digits'
// decimal length rather than by the framework's scanner: blanks, a sign, then digits
// up to the first other character; no digit, or a value outside 32 bits, reads nothing.
std::optional<int> DayCountOf(std::string text) {
    // The cut comes before the scan, so blanks, sign and leading zeros count towards the limit.
    // For " -007x" the sign is at 1, the digits are "007", and the result is -7.
    text = text.substr(0, kExchangeReadLimit);
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) return std::nullopt;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    const std::size_t end = std::min(text.find_first_not_of("0123456789", i), text.size());
    if (end == i) return std::nullopt;
    const std::string digits = text.substr(i, end - i);
    // Leading zeros go before the length test, so "00000000000030" still reads as 30. The size() -
    // 1 keeps one digit when all are zeros.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    const std::string significant = digits.substr(first);
    if (significant.size() > 10) return std::nullopt;  // at least 10^10, past 2^31
    // At most ten digits are left here, which long long holds, so the range test below sees the
    // true value.
    const long long value = (negative ? -1 : 1) * std::stoll(significant);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Moves stop at the ends instead of wrapping: Up on entry 0 stays at 0, and Down on the last of 5
// entries stays at 4.
int Moved(Key key, int selected, int count) {
    switch (key) {
        case Key::Up:
            return std::max(0, selected - 1);
        case Key::Down:
            return std::min(count - 1, selected + 1);
        case Key::Home:
            return 0;
        case Key::End:
            return count - 1;
        default:
            return selected;
    }
}

// Returns -1 for an identifier that is not a walk list, including the 0 that actions without a
// list carry; Expect tests for it before indexing.
int SlotOf(int control) {
    for (int i = 0; i < kListCount; ++i) {
        if (kWalkLists[i] == control) return i;
    }
    return -1;
}

}  // namespace

// Lists are labelled by position, so the snapshot must hold them in the order of kWalkLists. A
// negative selection start is printed as a lone dash.
std::string FormatSnapshot(const Snapshot& s) {
    if (!s.alive) return "ended";
    std::ostringstream out;
    for (std::size_t i = 0; i < s.lists.size(); ++i) {
        out << kWalkLists[i] << '=' << s.lists[i].selected << '[' << Joined(s.lists[i].entries, '|')
            << "] ";
    }
    out << "days='" << s.days << "' sel=";
    if (s.selStart < 0) {
        out << '-';
    } else {
        out << s.selStart << '-' << s.selEnd;
    }
    out << " figures=" << s.perCamera << '/' << s.total << '/' << s.storage << " focus=" << s.focus
        << " modal={" << Joined(s.modals, ';') << '}';
    return out.str();
}

// Gives the generator the counts in the snapshot's list order, which Next indexes by position in
// kWalkLists.
ActionContext ContextOf(const Snapshot& s) {
    ActionContext c;
    c.modalOpen = !s.modals.empty();
    c.daysLength = static_cast<int>(s.days.size());
    for (const ListView& list : s.lists)
        c.listCounts.push_back(static_cast<int>(list.entries.size()));
    return c;
}

// The expected state comes from the program's startup constants and not from the first snapshot; a
// dialog that opens with other values then fails Check instead of becoming the baseline.
void WalkModel::Start(const Snapshot& first) {
    m_selected = {InitialSelections::kEncodeMode,  InitialSelections::kVideoStandard,
                  InitialSelections::kResolution,  InitialSelections::kQuality,
                  InitialSelections::kCameraCount, InitialSelections::kFrameRate};
    m_nDays = kStartupInputs.days;
    (void)first;
}

// Takes the full text after an edit. A readable text replaces m_nDays; an unreadable one leaves
// m_nDays at the last good count and expects the prompt, with the text still standing in the
// field.
void WalkModel::ExpectEdit(const std::string& text, const Snapshot& before) {
    if (text == before.days) return;  // nothing changed: no recompute can differ
    const std::optional<int> value = DayCountOf(text);
    if (value) {
        m_nDays = *value;
    } else {
        m_pendingPrompt = kIntegerPrompt;
        m_promptText = text;
    }
}

// The snapshot is taken by value because the caret may be moved in it before the new text is
// worked out.
void WalkModel::Expect(const Action& a, Snapshot before) {
    const int slot = SlotOf(a.control);
    if (IsDayCountAction(a) && before.focus != kDayCountId) {
        // Clicked into from elsewhere: the caret is at the end of the text.
        before.selStart = before.selEnd = static_cast<int>(before.days.size());
    }
    switch (a.kind) {
        case ActionKind::ListKey:
        case ActionKind::ListPick: {
            if (slot < 0) break;
            const int count =
                static_cast<int>(before.lists[static_cast<std::size_t>(slot)].entries.size());
            // A reference into m_selected, so a newly chosen resolution is already stored when the
            // frame rate limit is looked up from it below.
            int& selected = m_selected[static_cast<std::size_t>(slot)];
            selected = a.kind == ActionKind::ListPick ? a.number : Moved(a.key, selected, count);
            if (slot == kResolution || slot == kStandard) {
                const int rates = MaxFrameRateFor(m_selected[kResolution]);
                m_selected[kFrameRate] = CarryOverFrameRateIndex(m_selected[kFrameRate], rates);
            }
            break;
        }
        case ActionKind::DaysChar:
            // A typed character other than a digit is expected to leave the field as it was.
            if (a.text[0] >= '0' && a.text[0] <= '9') ExpectEdit(Replaced(before, a.text), before);
            break;
        case ActionKind::DaysKey:
            if (a.key == Key::Backspace || a.key == Key::Delete)
                ExpectEdit(Erased(before, a.key == Key::Delete), before);
            break;
        case ActionKind::DaysPaste:
            // Pasted text is not filtered as typing is: "-5" over the whole field gives -5 days,
            // and "12a3" gives 12.
            ExpectEdit(Replaced(before, a.text), before);
            break;
        case ActionKind::About:
            m_bAboutExpected = true;
            break;
        case ActionKind::ModalKey:
            // Each modal key is taken to close the window. With 30 days and "x" pasted over them,
            // Check expects "x" while the prompt is open and "30" once this has run, since m_nDays
            // was not touched.
            m_pendingPrompt.reset();
            m_promptText.reset();
            m_bAboutExpected = false;
            break;
        case ActionKind::Finish:
            m_bFinished = true;
            break;
        case ActionKind::DaysSelect:
        case ActionKind::Enter:
            break;
    }
}

// Counts the check whether it holds or not; a live dialog that passes everything adds 18 per
// Check, a finished one adds 1.
void WalkModel::Rule(bool holds, const std::string& what, std::vector<std::string>* failures) {
    ++m_nChecks;
    if (!holds) failures->push_back(what);
}

// Returns early where later rules would have nothing to read: after the end of the dialog, or when
// the lists are not six and indexing them would run out of range.
std::vector<std::string> WalkModel::Check(const Snapshot& s) {
    std::vector<std::string> f;
    if (m_bFinished) {
        Rule(!s.alive, "the calculator is still open after Esc", &f);
        return f;
    }
    Rule(s.alive, "the calculator has ended", &f);
    if (!s.alive) return f;
    Rule(s.modals.size() <= 1, "one modal window opened over another", &f);
    std::string modal = "none";
    if (m_pendingPrompt) modal = "prompt '" + *m_pendingPrompt + "'";
    if (m_bAboutExpected) modal = "the about box";
    // Modal lines start with "prompt " or "dialog ", as the driver's Modals writes them. A prompt
    // is matched by its ending, so its caption is not checked.
    const bool promptShown = s.modals.size() == 1 && s.modals[0].rfind("prompt ", 0) == 0 &&
                             m_pendingPrompt && s.modals[0].ends_with(": " + *m_pendingPrompt);
    const bool aboutShown = s.modals.size() == 1 && s.modals[0].rfind("dialog ", 0) == 0;
    Rule(m_pendingPrompt    ? promptShown
         : m_bAboutExpected ? aboutShown
                            : s.modals.empty(),
         "modal windows: expected " + modal, &f);

    Rule(s.lists.size() == kListCount, "the walk reads six lists", &f);
    if (s.lists.size() != kListCount) return f;
    for (int i = 0; i < kListCount; ++i) {
        Rule(s.lists[static_cast<std::size_t>(i)].selected ==
                 m_selected[static_cast<std::size_t>(i)],
             "list " + std::to_string(kWalkLists[i]) + " selects entry " +
                 std::to_string(m_selected[static_cast<std::size_t>(i)]),
             &f);
    }
    const auto standard = static_cast<VideoStandard>(m_selected[kStandard]);
    const int rates = MaxFrameRateFor(m_selected[kResolution]);
    // In ListSlot order. The resolution labels follow the selected standard and the frame rates
    // follow the selected resolution, so both are built afresh for each check.
    const std::vector<std::string> expected[kListCount] = {Strings(kEncodeModeTexts),
                                                           Strings(kVideoStandardTexts),
                                                           Strings(ResolutionLabelsFor(standard)),
                                                           Strings(kQualityTexts),
                                                           NumberListTexts(kCameraCountEntries),
                                                           NumberListTexts(rates)};
    for (int i = 0; i < kListCount; ++i) {
        Rule(s.lists[static_cast<std::size_t>(i)].entries == expected[i],
             "list " + std::to_string(kWalkLists[i]) + " holds the entries its rules give", &f);
    }

    // Without a prompt the field must show the number itself, not what was entered: after pasting
    // "007" over the whole field it has to read "7".
    const std::string days = m_promptText.value_or(std::to_string(m_nDays));
    Rule(s.days == days, "the day count reads '" + days + "'", &f);
    CapacityInputs in;
    in.encodeMode = static_cast<EncodeMode>(m_selected[kEncode]);
    in.videoStandard = standard;
    in.resolution = m_selected[kResolution];
    in.quality = m_selected[kQuality];
    // Camera and frame rate entries count from 1, so entry 0 stands for one camera; the resolution
    // and quality are passed as plain indexes.
    in.cameraCount = m_selected[kCameras] + 1;
    in.frameRate = m_selected[kFrameRate] + 1;
    in.days = m_nDays;
    const CapacityResult r = ComputeCapacity(in);
    const std::string figures = std::to_string(r.perCameraKbps) + '/' +
                                std::to_string(r.totalKbps) + '/' + std::to_string(r.storageGB);
    // The three figures are compared as one text, so a difference in any of them gives a single
    // failure. While a prompt is open they must still be those of the last good day count.
    Rule(s.perCamera + '/' + s.total + '/' + s.storage == figures,
         "the figures are " + figures + " for " + std::to_string(m_nDays) + " days", &f);
    return f;
}

}  // namespace ovalith::walk
