#include "tools/calc_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "core/limits.h"
#include "tools/calc_fields.h"
#include "tools/calc_help.h"
#include "tools/calc_report.h"
#include "tools/plan.h"
#include "tools/report_target.h"
#include "tools/value_parsers.h"

namespace ovalith::calc {

namespace {

constexpr const char* kProgram = "ovalith-calc";

struct Arguments {
    std::array<std::string, kFieldCount> fields;
    std::array<CLI::Option*, kFieldCount> given{};
    std::string plan;
    std::string diskGb;
    bool json = false;
};

void Complain(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
}

void Declare(CLI::App& app, Arguments& args) {
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        args.given[f] = app.add_option("--" + std::string(kFieldNames[f]), args.fields[f],
                                       std::string(kFieldHelp[f].description))
                            ->option_text(std::string(kFieldHelp[f].valueText));
    }
    app.add_option("--plan", args.plan, kPlanHelp)->option_text("FILE|-");
    app.add_option("--disk-gb", args.diskGb, kDiskHelp)->option_text("N");
    app.add_flag("--json", args.json, kJsonHelp);
}

int RunPlanCommand(const Arguments& args, const PlanOptions& options, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        if (*args.given[f] && static_cast<Field>(f) != Field::Gop) {
            Complain(err, "--" + std::string(kFieldNames[f]) +
                              " cannot be combined with --plan: a plan gives it in every row "
                              "(only --gop, --json and --disk-gb go with --plan)");
            return kExitBadInput;
        }
    }
    if (options.gop) {
        if (const auto gop = ParseWholeNumber(*options.gop, kMinGop, kMaxGop); !gop.ok()) {
            Complain(err, "--gop " + gop.problem);
            return kExitBadInput;
        }
    }
    const bool useStdin = args.plan == "-";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        useStdin ? nullptr : std::fopen(args.plan.c_str(), "rb"), &std::fclose);
    if (!useStdin && !file) {
        Complain(err, "--plan: cannot open " + Quoted(args.plan) + ": " + std::strerror(errno));
        return kExitBadInput;
    }
    std::FILE* plan = useStdin ? in : file.get();
    ReportTarget target(out, plan);
    if (target.stream() == nullptr) {
        Complain(err, std::string("cannot create a temporary file: ") + std::strerror(errno));
        return kExitIoError;
    }
    LineReader lines(FileSource(plan));
    OutputBuffer buffer(target.stream());
    const std::string source = useStdin ? "stdin" : args.plan;
    const std::string problem = RunPlan(lines, source, options, buffer);
    if (!problem.empty()) {
        target.Discard();
        // Straight into the output, a failed write is the output's failure, not the plan's.
        if (target.direct() && !buffer.ok()) {
            Complain(err, "cannot write the results");
            return kExitIoError;
        }
        Complain(err, problem);
        return kExitBadInput;
    }
    if (!buffer.Flush() || !target.Commit()) {
        target.Discard();
        Complain(err, "cannot write the results");
        return kExitIoError;
    }
    return 0;
}

int RunSingle(const Arguments& args, std::optional<std::int64_t> diskGb, std::FILE* out,
              std::FILE* err) {
    FieldTexts texts;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        texts[f] = *args.given[f] ? std::string_view(args.fields[f]) : FieldDefaults()[f];
    }
    CapacityInputs inputs;
    if (const auto error = ReadFields(texts, inputs)) {
        Complain(err, "--" + std::string(kFieldNames[static_cast<std::size_t>(error->field)]) +
                          " " + error->problem);
        return kExitBadInput;
    }
    const CapacityResult result = ComputeCapacity(inputs);
    OutputBuffer buffer(out);
    if (args.json) {
        AppendJsonReport(buffer, inputs, result, diskGb, true);
        buffer.Append('\n');
    } else {
        AppendTextReport(buffer, result, diskGb);
    }
    if (!buffer.Flush()) {
        Complain(err, "cannot write the results");
        return kExitIoError;
    }
    return 0;
}

}  // namespace

int RunCalcCommand(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
    CLI::App app(kDescription, kProgram);
    app.footer(kFooter);
    app.get_formatter()->column_width(24);
    Arguments args;
    Declare(app, args);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const std::string help = app.help();
        std::fputs(help.c_str(), out);
        return std::fflush(out) == 0 ? 0 : kExitIoError;
    } catch (const CLI::ParseError& e) {
        Complain(err, std::string(e.what()) + " (see --help)");
        return kExitBadInput;
    }
    std::optional<std::int64_t> diskGb;
    if (app.count("--disk-gb") > 0) {
        const auto parsed = ParseWholeNumber(args.diskGb, 0, kMaxDiskGb);
        if (!parsed.ok()) {
            Complain(err, "--disk-gb " + parsed.problem);
            return kExitBadInput;
        }
        diskGb = parsed.value;
    }
    if (app.count("--plan") > 0) {
        PlanOptions options;
        options.json = args.json;
        options.diskGb = diskGb;
        if (*args.given[static_cast<std::size_t>(Field::Gop)]) {
            options.gop = args.fields[static_cast<std::size_t>(Field::Gop)];
        }
        return RunPlanCommand(args, options, in, out, err);
    }
    return RunSingle(args, diskGb, out, err);
}

}  // namespace ovalith::calc
