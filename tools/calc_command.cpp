/*
 * Turns a command line into camera storage figures, printed as text or JSON, with an HTML report
 * on request. The entry point parses the options as plain text, reads the disk size, the site
 * options and the language in that order, then takes one of two paths: a plan streamed from a file
 * or standard input, or a single camera group built from the options. Both paths check the
 * report's destination before they calculate, and write the report only after the results are out,
 * so a report that fails at that last step leaves the results delivered. Failures put a message on
 * the error stream and return a status that separates bad input from failed output.
 */
#include "tools/calc_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/domain_limits.h"
#include "planning/group/group_columns.h"
#include "planning/group/group_fields.h"
#include "planning/output/group_report.h"
#include "planning/output/plan.h"
#include "planning/output/site_output.h"
#include "planning/report/html_report.h"
#include "planning/text/value_parsers.h"
#include "platform/file_io.h"
#include "platform/file_replacement.h"
#include "platform/output_target.h"
#include "settings/module_dir.h"
#include "tools/calc_help.h"
#include "tools/measure_command.h"
#include "tools/report_language.h"

namespace ovalith::calc {

// The command reads its options into the planning library's types and leaves the rest to it.
using namespace planning;

namespace {

constexpr const char* kProgram = "ovalith-calc";

// Holds the option values as typed; ranges are checked later by the code that uses them. The
// entries of given and siteGiven point at options owned by the CLI::App, so they are usable only
// while that app lives. They tell an option left out from one given an empty value, which the
// strings alone cannot.
struct Arguments {
    std::array<std::string, kFieldCount> fields;
    std::array<CLI::Option*, kFieldCount> given{};
    std::array<std::string, kSiteOptionCount> site;
    std::array<CLI::Option*, kSiteOptionCount> siteGiven{};
    std::string plan;
    std::string diskGb;
    std::string report;
    std::string lang;
    std::string langPath;  ///< the language file --lang read, empty without it
    bool json = false;
    planning::ReportTexts texts;  ///< the language of --lang, English without it
};

void Complain(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
}

// CLI11 keeps references to the strings passed to add_option and fills them during parse, so args
// must stay at the same address from here until parsing is over.
void Declare(CLI::App& app, Arguments& args) {
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        const GroupColumn& column = kGroupColumns[f];
        args.given[f] = app.add_option(OptionName(column.field), args.fields[f], ColumnHelp(column))
                            ->option_text(ColumnValueText(column));
    }
    app.add_option("--plan", args.plan, kPlanHelp)->option_text("FILE|-");
    app.add_option("--disk-gb", args.diskGb, DiskHelp())->option_text("N");
    app.add_flag("--json", args.json, kJsonHelp);
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        const SiteOptionSpec& spec = kSiteOptionSpecs[i];
        args.siteGiven[i] =
            app.add_option("--" + std::string(spec.name), args.site[i], SiteOptionHelp(spec))
                ->option_text(std::string(spec.valueText))
                ->group("Site sizing");
    }
    app.add_option("--report", args.report, kReportHelp)->option_text("FILE.html");
    app.add_option("--lang", args.lang, kLangHelp)->option_text("NAME|FILE.lang");
}

// Reads the site options; absent when none is given. With a plan they are checked against
// one another only once the plan's own site rows are known.
std::optional<SiteOptions> ReadSite(const Arguments& args, bool withPlan, std::string& problem) {
    std::array<std::optional<std::string>, kSiteOptionCount> texts;
    bool any = false;
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        // An option's bool conversion tells whether it appeared on the command line, so an option
        // given with an empty value still reaches the reader instead of passing for absent.
        if (*args.siteGiven[i]) {
            texts[i] = args.site[i];
            any = true;
        }
    }
    SiteOptions options;
    problem = withPlan ? ReadSiteOptionValues(texts, options) : ReadSiteOptions(texts, options);
    // Nothing is returned both when no site option was given and when one was bad; only problem
    // tells the two apart, so the caller has to look at it first.
    if (!any || !problem.empty()) {
        return std::nullopt;
    }
    return options;
}

// Checks before any work that the report may be written to path: never an input (the plan
// being read, the language file read for the words) nor the file standard output goes to
// (by identity, not by name), and only what the file replacement would accept. Gives the
// exit status, 0 when it may.
int CheckReportPath(const Arguments& args, std::FILE* plan, std::FILE* out, std::FILE* err) {
    const std::string& path = args.report;
    if (plan != nullptr && platform::IsSameFile(path, plan)) {
        Complain(err,
                 "--report: " + Quoted(path) + " is the plan itself; the report would replace it");
        return kExitBadInput;
    }
    if (!args.langPath.empty() && platform::IsSameFile(path, args.langPath)) {
        Complain(err, "--report: " + Quoted(path) +
                          " is the language file of --lang; the report would replace it");
        return kExitBadInput;
    }
    // Standard output may be redirected to a file, so the comparison is with the open stream
    // rather than with a name.
    if (platform::IsSameFile(path, out)) {
        Complain(err, "--report: " + Quoted(path) +
                          " is where standard output goes; the report would replace that output");
        return kExitBadInput;
    }
    // Opened and dropped: a folder, device, read-only file or missing folder is named
    // now, and nothing is left behind.
    const platform::FileReplacement probe(path, {.refuseReadOnly = true});
    if (!probe.IsOpen()) {
        Complain(err, "--report: " + Quoted(path) + " " + probe.Error());
        return kExitIoError;
    }
    return 0;
}

// The status of a report's writing, which gives `problem` when there is one.
int ReportWritten(const std::string& problem, std::FILE* err) {
    if (!problem.empty()) {
        Complain(err, "--report: " + problem);
        return kExitIoError;
    }
    return 0;
}

// Streams a plan through RunPlan. Everything that can be refused without reading a row is refused
// first: clashing options, the --gop value, the plan's path, then the report's path.
int RunPlanCommand(const Arguments& args, PlanOptions& options, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        // The cast relies on kGroupColumns standing in the order of Field, since given was filled
        // by column index.
        if (*args.given[f] && static_cast<Field>(f) != Field::Gop) {
            Complain(err, OptionName(static_cast<Field>(f)) +
                              " cannot be combined with --plan: a plan gives it in every row "
                              "(only --gop, --json, --disk-gb, --report and the site options go "
                              "with --plan)");
            return kExitBadInput;
        }
    }
    // Only the check happens here; the number is dropped and options.gop stays text for RunPlan.
    // Without it a bad --gop would surface only after the plan had been opened.
    if (options.gop) {
        if (const auto gop =
                ParseWholeNumber(*options.gop, ColumnOf(Field::Gop).low, ColumnOf(Field::Gop).high);
            !gop.ok()) {
            Complain(err, "--gop " + gop.problem);
            return kExitBadInput;
        }
    }
    const bool useStdin = args.plan == "-";
    // Tested before opening so that a directory gets a message of its own instead of a system
    // error from opening or reading it.
    if (!useStdin && platform::KindOf(args.plan) == platform::PathKind::Directory) {
        Complain(err, "--plan: " + Quoted(args.plan) + " is a directory; name a plan file");
        return kExitBadInput;
    }
    // For "-" the pointer stays null, and unique_ptr does not call its deleter on null, so the
    // caller's input stream is never closed here.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        useStdin ? nullptr : platform::OpenForReading(args.plan), &std::fclose);
    if (!useStdin && !file) {
        Complain(err, "--plan: cannot open " + Quoted(args.plan) + ": " + std::strerror(errno));
        return kExitBadInput;
    }
    std::FILE* plan = useStdin ? in : file.get();
    if (!args.report.empty()) {
        if (const int status = CheckReportPath(args, plan, out, err)) return status;
    }
    // Results go to the target's stream and count as delivered only after Commit; each failure
    // after this point calls Discard first.
    platform::OutputTarget target(out, plan);
    if (target.stream() == nullptr) {
        Complain(err, target.Error());
        return kExitIoError;
    }
    // The report's rows are written as the plan's rows stream through.
    std::optional<HtmlReportWriter> report;
    if (!args.report.empty()) {
        // options holds a pointer to the writer inside the optional, so report must be neither
        // reset nor emplaced again before RunPlan returns.
        options.groups = &report.emplace(args.texts);
    }
    LineReader lines(FileSource(plan));
    OutputBuffer buffer(target.stream());
    const std::string source = useStdin ? "stdin" : args.plan;
    PlanSummary summary;
    const std::string problem = RunPlan(lines, source, options, buffer, &summary);
    if (!problem.empty()) {
        target.Discard();
        // A failed write is the output's failure, not the plan's: straight into the output,
        // or into the spool of the results or the report's rows (a missing or full TMPDIR).
        if (!buffer.ok()) {
            const std::string spool = target.Error();
            Complain(err, spool.empty() ? "cannot write the results" : spool);
            return kExitIoError;
        }
        // The results buffer is still good at this point, so the output that failed is the
        // report's, and the message names --report.
        if (summary.outputFailed) {
            Complain(err, "--report: " + problem);
            return kExitIoError;
        }
        Complain(err, problem);
        return kExitBadInput;
    }
    // The order matters: the buffer is flushed into the target's stream first, and a failed flush
    // skips Commit, so incomplete results are not committed.
    if (!buffer.Flush() || !target.Commit()) {
        target.Discard();
        const std::string spool = target.Error();
        Complain(err, spool.empty() ? "cannot write the results" : spool);
        return kExitIoError;
    }
    if (!args.report.empty()) {
        return ReportWritten(
            report->Write(args.report, {source, summary.totals,
                                        summary.siteOptions ? &*summary.siteOptions : nullptr,
                                        summary.site ? &*summary.site : nullptr}),
            err);
    }
    return 0;
}

// Handles one group described by the options alone. Site sizing works on plan totals, so the group
// is added to a PlanTotals as its only entry and goes through the same SizePlan interface.
int RunSingle(const Arguments& args, std::optional<std::int64_t> diskGb, const SiteOptions* site,
              std::FILE* out, std::FILE* err) {
    if (!args.report.empty()) {
        // No plan is being read, so null leaves out that comparison; the language file and
        // standard output are still compared.
        if (const int status = CheckReportPath(args, nullptr, out, err)) return status;
    }
    FieldTexts texts;
    bool extended = site != nullptr;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        // An empty value is no value: a script's unset variable must not become a default.
        if (*args.given[f] && TrimBlanks(args.fields[f]).empty()) {
            const GroupColumn& column = kGroupColumns[f];
            Complain(err, OptionName(column.field) + " needs a value (" + ColumnValueText(column) +
                              "); leave it out for its default");
            return kExitBadInput;
        }
        // Defaults are texts too and pass through ReadGroup like typed values, so there is one
        // path for parsing and range checks.
        texts[f] = *args.given[f] ? std::string_view(args.fields[f]) : FieldDefaults()[f];
        // Output becomes extended when site options are present or when an option at or beyond
        // kTableFieldCount is given. Being given is what counts: typing such an option with its
        // default value still turns it on.
        extended = extended || (f >= kTableFieldCount && *args.given[f]);
    }
    CameraGroup group;
    if (const auto error = ReadGroup(texts, group)) {
        Complain(err, OptionName(error->field) + " " + error->problem);
        return kExitBadInput;
    }
    const GroupFigures figures = FiguresOf(group);
    PlanTotals totals;
    totals.Add(figures, group.table.cameraCount);
    std::optional<SiteSizing> figuresOfSite;
    std::optional<SiteEntries> entries;
    if (site != nullptr) {
        // SizePlan writes into the object by reference, so the optional must hold a value before
        // the call.
        figuresOfSite.emplace();
        if (std::string problem = SizePlan(totals, *site, *figuresOfSite); !problem.empty()) {
            Complain(err, problem);
            return kExitBadInput;
        }
        // JSON is for programs: its texts stay English whatever the language.
        entries = ListSite(*figuresOfSite, *site, args.json ? ReportTexts() : args.texts);
    }
    OutputBuffer buffer(out);
    if (args.json) {
        // The site object joins the group's own.
        AppendJsonReport(buffer, group, figures, diskGb, true, extended,
                         entries ? SiteJson(*entries) : std::string());
        buffer.Append('\n');
    } else {
        AppendTextReport(buffer, group, figures, diskGb, extended, args.texts);
        if (entries) {
            AppendSiteText(buffer, *entries, args.texts);
        }
    }
    if (!buffer.Flush()) {
        Complain(err, "cannot write the results");
        return kExitIoError;
    }
    if (!args.report.empty()) {
        // The report takes a list of groups, so the single one becomes a list of one. The word
        // "options" fills the source's place, where a plan run passes the file name or "stdin".
        const std::vector<KeptGroup> kept = {{group, std::string(group.name), figures}};
        return ReportWritten(
            WriteHtmlReport(args.report, {"options", kept, totals, site,
                                          figuresOfSite ? &*figuresOfSite : nullptr, &args.texts}),
            err);
    }
    return 0;
}

}  // namespace

// The streams are parameters and the result is the exit status, so the command can run without
// touching the process's own standard streams.
int RunCalcCommand(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
    // Decided before the parser below exists, because the measure command receives the raw
    // arguments and reads them itself.
    if (IsMeasureCommand(argc, argv)) {
        return RunMeasureCommand(argc, argv, out, err);
    }
    CLI::App app(kDescription, kProgram);
    app.footer(HelpFooter());
    app.get_formatter()->column_width(34);
    Arguments args;
    Declare(app, args);
    try {
        // CLI11 reports a help request by throwing, and CallForHelp derives from ParseError. Its
        // handler must therefore come first, or asking for help would end as bad input.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const std::string help = app.help();
        // A write that fails anywhere leaves the stream's error flag set.
        std::fputs(help.c_str(), out);
        if (std::fflush(out) != 0 || std::ferror(out)) {
            Complain(err, "cannot write the help");
            return kExitIoError;
        }
        return 0;
    } catch (const CLI::ParseError& e) {
        Complain(err, std::string(e.what()) + " (see --help)");
        return kExitBadInput;
    }
    // Kept optional so that a typed 0 remains different from leaving --disk-gb out.
    std::optional<std::int64_t> diskGb;
    if (app.count("--disk-gb") > 0) {
        const auto parsed = ParseWholeNumber(args.diskGb, 0, site::kMaxDiskGb);
        if (!parsed.ok()) {
            Complain(err, "--disk-gb " + parsed.problem);
            return kExitBadInput;
        }
        diskGb = parsed.value;
    }
    std::string problem;
    const std::optional<SiteOptions> site = ReadSite(args, app.count("--plan") > 0, problem);
    if (!problem.empty()) {
        Complain(err, problem);
        return kExitBadInput;
    }
    if (app.count("--lang") > 0) {
        // A successful load also fills args.langPath, which CheckReportPath needs to keep the
        // report off that file, so the language has to be loaded before either run starts.
        auto texts = LoadReportLanguage(args.lang, GetModuleDir(), problem, &args.langPath);
        if (!texts) {
            Complain(err, "--lang: " + problem);
            return kExitBadInput;
        }
        args.texts = std::move(*texts);
    }
    // Further on an empty args.report means that no report was asked for, so without this check an
    // empty file name would silently produce none.
    if (app.count("--report") > 0 && args.report.empty()) {
        Complain(err, "--report needs a file name");
        return kExitBadInput;
    }
    // The count is tested rather than the text, so --plan with an empty value remains a plan run
    // and does not fall back to calculating a single group from defaults.
    if (app.count("--plan") > 0) {
        PlanOptions options;
        options.json = args.json;
        options.diskGb = diskGb;
        // Points into the local site, which outlives the call below; null means that no site
        // option was given on the command line.
        options.site = site ? &*site : nullptr;
        if (*args.given[static_cast<std::size_t>(Field::Gop)]) {
            options.gop = args.fields[static_cast<std::size_t>(Field::Gop)];
        }
        return RunPlanCommand(args, options, in, out, err);
    }
    return RunSingle(args, diskGb, site ? &*site : nullptr, out, err);
}

}  // namespace ovalith::calc
