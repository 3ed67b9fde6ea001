// Feeds arbitrary source names to what decides what a source is and how it is shown: its
// form, the name without its login, its plan name, the name escaped for a terminal, as
// JSON, and as a plan row. None may crash or throw; a name with a scheme keeps no user
// information and no login parameter's value; what a terminal gets has no control
// character; JSON gets UTF-8 and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "measure/measure_output.h"
#include "measure/source_name.h"
#include "planning/text/value_parsers.h"

namespace {

using namespace ovalith::measure;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsUtf8(std::string_view text, bool withControls) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = ovalith::planning::Utf8Length(text, i);
        if (length == 0 ||
            (!withControls && ovalith::planning::IsControlCharacter(text.substr(i, length)))) {
            return false;
        }
        i += length;
    }
    return true;
}

bool IsLoginKey(std::string_view key) {
    std::string lower;
    for (char c : key) {
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (std::string_view k :
         {"password", "passwd", "pass", "pwd", "pw", "token", "key", "auth", "secret", "user"}) {
        if (lower == k) {
            return true;
        }
    }
    return false;
}

// Every "key=value" between the delimiters / ? & ; # whose key is a login key has the
// value "***"; and no '@' remains.
void CheckMasked(std::string_view shown) {
    Check(shown.find('@') == std::string_view::npos);
    std::size_t start = 0;
    while (start <= shown.size()) {
        const std::size_t end = std::min(shown.find_first_of("/?&;#", start), shown.size());
        const std::string_view segment = shown.substr(start, end - start);
        const std::size_t eq = segment.find('=');
        if (eq != std::string_view::npos && IsLoginKey(segment.substr(0, eq))) {
            Check(segment.substr(eq + 1) == "***");
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    const SourceForm form = FormOf(source);
    Check(IsLiveSource(source) == (form == SourceForm::Stream));
    Check((form == SourceForm::Empty) == source.empty());
    const std::string shown = WithoutCredentials(source);
    Check(WithoutCredentials(shown) == shown);
    const std::string planName = PlanNameOf(source);
    Check(planName.find_first_of("\r\n") == std::string::npos);
    if (!SchemeOf(source).empty()) {
        CheckMasked(shown.substr(SchemeOf(source).size() + 1));
        CheckMasked(planName);
    } else {
        Check(shown == source);
    }
    Check(IsUtf8(Printable(shown), false));
    bool replaced = false;
    const std::string utf8 = AsUtf8(source, replaced);
    Check(IsUtf8(utf8, true));
    Check(replaced != IsUtf8(source, true));
    Check(replaced || utf8 == source);

    // The outputs of a source of that name, measured and not.
    SourceResult failed;
    failed.shown = shown;
    failed.planName = planName;
    failed.error = "no such file";
    SourceResult measured = failed;
    measured.error.clear();
    measured.video.push_back({"h264", 160, 120, {}});
    measured.video.front().figures.meanKbps = size % 3;  // 0: a rate --plan refuses
    const std::string json = MeasureJson({failed, measured}, MeasuredRate::Mean);
    Check(nlohmann::json::parse(json).at("sources").size() == 2);
    std::string text;
    AppendMeasureText(text, measured);
    std::string problem;
    const std::string row = MeasurePlanRow(measured, MeasuredRate::Mean, problem);
    Check(row.empty() != problem.empty());
    Check(row.empty() || measured.video.front().figures.meanKbps > 0);
    return 0;
}
