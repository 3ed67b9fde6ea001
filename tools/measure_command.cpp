#include "tools/measure_command.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "measure/measure_limits.h"
#include "measure/measure_output.h"
#include "planning/text/value_parsers.h"
#include "tools/calc_help.h"
#include "tools/measure_help.h"

#ifdef OVALITH_HAVE_MEASURE
#include "measure/measure_source.h"
#endif

namespace ovalith::calc {

namespace {

using measure::MeasuredRate;
using planning::ParseWholeNumber;
using planning::Quoted;
using planning::TrimBlanks;

constexpr const char* kProgram = "ovalith-calc";

struct MeasureArguments {
    std::vector<std::string> sources;
    std::string seconds;
    std::string window;
    std::string use = "mean";
    std::string timeout;
    bool json = false;
    bool planRow = false;
};

void Complain(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
}

bool Write(std::FILE* out, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

// A whole number option in range, or the complaint about it.
std::optional<std::int64_t> Number(const std::string& name, const std::string& text,
                                   std::int64_t low, std::int64_t high, std::string& problem) {
    const auto parsed = ParseWholeNumber(text, low, high);
    if (!parsed.ok()) {
        problem = name + " " + parsed.problem;
        return std::nullopt;
    }
    return parsed.value;
}

std::optional<MeasuredRate> RateOf(std::string_view text) {
    const std::string_view value = TrimBlanks(text);
    if (value == "mean") {
        return MeasuredRate::Mean;
    }
    if (value == "p95") {
        return MeasuredRate::P95;
    }
    if (value == "peak") {
        return MeasuredRate::Peak;
    }
    return std::nullopt;
}

#ifdef OVALITH_HAVE_MEASURE
// "name: what went wrong", the name as it may be printed; a source without a name is
// named by the complaint alone.
std::string About(const measure::SourceResult& result, const std::string& what) {
    return result.shown.empty() ? what : measure::Printable(result.shown) + ": " + what;
}

int MeasureAll(const MeasureArguments& args, const measure::MeasureOptions& options,
               MeasuredRate use, std::FILE* out, std::FILE* err) {
    bool failed = false;
    std::vector<measure::SourceResult> kept;
    if (args.planRow && !Write(out, measure::MeasurePlanHeader())) {
        Complain(err, "cannot write the results");
        return kExitIoError;
    }
    for (const std::string& source : args.sources) {
        measure::SourceResult result = measure::MeasureSource(source, options);
        if (!result.error.empty()) {
            Complain(err, About(result, result.error));
            failed = true;
        } else if (!result.complete) {
            Complain(err, About(result, "stopped early: " + result.stopReason));
            failed = true;
        }
        std::string text;
        if (args.json) {
            kept.push_back(std::move(result));
            continue;
        }
        if (!result.error.empty()) {
            continue;
        }
        if (args.planRow) {
            // A plan row has no room for what the figures leave out: said here.
            for (const std::string& note : result.notes) {
                Complain(err, About(result, "note: " + note));
            }
            std::string problem;
            text = measure::MeasurePlanRow(result, use, problem);
            if (!problem.empty()) {
                Complain(err, About(result,
                                    "no plan row written, as --plan would refuse it: " + problem));
                failed = true;
                continue;
            }
        } else {
            measure::AppendMeasureText(text, result);
        }
        if (!Write(out, text)) {
            Complain(err, "cannot write the results");
            return kExitIoError;
        }
    }
    if (args.json && !Write(out, measure::MeasureJson(kept, use))) {
        Complain(err, "cannot write the results");
        return kExitIoError;
    }
    return failed ? kExitSomeFailed : 0;
}
#endif

}  // namespace

bool IsMeasureCommand(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            return false;
        }
        if (arg == "--measure" || arg.starts_with("--measure=")) {
            return true;
        }
    }
    return false;
}

// True when the arguments ask for help: --measure takes every argument after it as a
// source, so that "--measure --help" would otherwise look for a file named --help.
bool AsksForHelp(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            return false;
        }
        if (arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

int RunMeasureCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    CLI::App app(MeasureDescription(), kProgram);
    app.get_formatter()->column_width(30);
    MeasureArguments args;
    app.add_option("--measure", args.sources, kMeasureHelp)->option_text("SOURCE...");
    app.add_option("--seconds", args.seconds, MeasureSecondsHelp())->option_text("N");
    app.add_option("--window", args.window, MeasureWindowHelp())->option_text("N");
    app.add_option("--use", args.use, kMeasureUseHelp)->option_text("mean|p95|peak");
    app.add_option("--timeout", args.timeout, MeasureTimeoutHelp())->option_text("N");
    CLI::Option* json = app.add_flag("--json", args.json, kJsonHelp);
    app.add_flag("--plan-row", args.planRow, kMeasurePlanRowHelp)->excludes(json);
    if (AsksForHelp(argc, argv)) {
        return Write(out, app.help()) ? 0 : kExitIoError;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Write(out, app.help()) ? 0 : kExitIoError;
    } catch (const CLI::ParseError& e) {
        Complain(err, std::string(e.what()) + " (see --help)");
        return kExitBadInput;
    }
    if (args.sources.empty()) {
        Complain(err, "--measure needs at least one file or stream URL");
        return kExitBadInput;
    }
    std::string problem;
    std::optional<std::int64_t> seconds;
    std::optional<std::int64_t> window = measure::kDefaultWindowSeconds;
    std::optional<std::int64_t> timeout = measure::kDefaultTimeoutSeconds;
    if (app.count("--seconds") > 0) {
        seconds =
            Number("--seconds", args.seconds, measure::kMinSeconds, measure::kMaxSeconds, problem);
    }
    if (app.count("--window") > 0) {
        window = Number("--window", args.window, measure::kMinSeconds, measure::kMaxWindowSeconds,
                        problem);
    }
    if (app.count("--timeout") > 0) {
        timeout = Number("--timeout", args.timeout, measure::kMinSeconds,
                         measure::kMaxTimeoutSeconds, problem);
    }
    const std::optional<MeasuredRate> use = RateOf(args.use);
    if (problem.empty() && !use) {
        problem = "--use " + Quoted(args.use) + " is not allowed; use mean, p95 or peak";
    }
    if (!problem.empty()) {
        Complain(err, problem);
        return kExitBadInput;
    }
#ifdef OVALITH_HAVE_MEASURE
    measure::MeasureOptions options;
    options.seconds = seconds;
    options.windowSeconds = *window;
    options.timeoutSeconds = *timeout;
    return MeasureAll(args, options, *use, out, err);
#else
    (void)out;
    Complain(err,
             "--measure: this build cannot measure: it was built without FFmpeg (libavformat)");
    return kExitBadInput;
#endif
}

}  // namespace ovalith::calc
