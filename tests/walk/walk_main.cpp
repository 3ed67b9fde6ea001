// ovalith_dialog_walk: random use of the calculator dialog on this build's
// window system, checked against the dialog's rules after every action; with
// --planner, of the site planner window over the sample plan, checked after
// every action against a plan document given the same edits.
//
//   ovalith_dialog_walk [--planner] [--seed N] [--actions N] [--walks N] [--replay FILE] [--trace]
//
// --walks runs N walks with seeds N, N+1, ...; --replay runs the actions of
// FILE (one per line, as traces and failure reports print them) instead.
// --trace writes one line per step to stdout: step, action, what the dialog
// shows. Prints the totals to stderr; exits 1 when a rule broke, 2 on bad usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/walk/planner_runner.h"
#include "tests/walk/scratch_folder.h"
#include "tests/walk/walk_runner.h"
#include "ui/framework/winapp.h"
#include "ui/res/templates.h"

namespace {

namespace fs = std::filesystem;

// The prompts' caption is the program's name, as in the calculator itself.
CWinApp g_app("Ovalith");

struct Options {
    std::uint64_t seed = 1;
    int actions = 500;
    int walks = 1;
    std::string replay;
    bool trace = false;
    bool planner = false;
};

bool ReadNumber(const char* text, std::uint64_t max, std::uint64_t* out) {
    if (text == nullptr || *text == '\0') return false;
    std::uint64_t v = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        const auto digit = static_cast<std::uint64_t>(*p - '0');
        if (v > (max - digit) / 10) return false;
        v = v * 10 + digit;
    }
    *out = v;
    return true;
}

bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        std::uint64_t n = 0;
        if (arg == "--trace" || arg == "--planner") {
            (arg == "--trace" ? o->trace : o->planner) = true;
            continue;
        }
        if (value == nullptr) {
            *error = arg + " needs a value";
            return false;
        }
        ++i;
        if (arg == "--replay") {
            o->replay = value;
        } else if (arg == "--seed" && ReadNumber(value, UINT64_MAX, &n)) {
            o->seed = n;
        } else if (arg == "--actions" && ReadNumber(value, 100'000'000, &n)) {
            o->actions = static_cast<int>(n);
        } else if (arg == "--walks" && ReadNumber(value, 1'000'000, &n) && n > 0) {
            o->walks = static_cast<int>(n);
        } else {
            *error = "bad option or value: " + arg + " " + value;
            return false;
        }
    }
    return true;
}

// The lines of FILE as actions of the walk's kind.
template <typename Action, typename Parse>
bool ReadReplay(const std::string& path, Parse parse, std::vector<Action>* actions,
                std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto action = parse(line);
        if (!action) {
            *error = path + ":" + std::to_string(number) + ": not an action: " + line;
            return false;
        }
        actions->push_back(*action);
    }
    return true;
}

// A program folder of the walk's own: no settings or language file in it.
fs::path ScratchFolder() { return ovalith::walk::MakeScratchFolder("ovalith-walk"); }

// Runs the walks of `options` with `run` (a replay once); prints what broke.
template <typename Plan, typename Run, typename Format>
int RunWalks(const Options& options, Plan plan, Run run, Format format,
             const std::string& programDir) {
    std::int64_t actions = 0, checks = 0;
    int failed = 0;
    const int walks = plan.actions.empty() ? options.walks : 1;
    for (int w = 0; w < walks; ++w) {
        plan.seed = options.seed + static_cast<std::uint64_t>(w);
        plan.count = options.actions;
        const auto result = run(plan, programDir, options.trace ? &std::cout : nullptr);
        actions += result.actions;
        checks += result.checks;
        if (result.failures.empty()) continue;
        ++failed;
        std::cerr << "seed " << plan.seed << " broke a rule:\n";
        for (const std::string& f : result.failures) std::cerr << "  " << f << '\n';
        std::cerr << "actions to replay it:\n";
        for (const auto& a : result.done) std::cerr << "  " << format(a) << '\n';
    }
    std::cout.flush();
    std::cerr << "walks " << walks << ", actions " << actions << ", checks " << checks
              << ", failed walks " << failed << '\n';
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    namespace walk = ovalith::walk;
    Options options;
    std::string error;
    walk::WalkPlan plan;
    walk::PlannerWalkPlan plannerPlan;
    const auto parseAction = [](const std::string& line) { return walk::ParseAction(line); };
    const auto parsePlanner = [](const std::string& line) {
        return walk::ParsePlannerAction(line);
    };
    bool ok = ParseOptions(argc, argv, &options, &error);
    if (ok && !options.replay.empty()) {
        ok = options.planner
                 ? ReadReplay(options.replay, parsePlanner, &plannerPlan.actions, &error)
                 : ReadReplay(options.replay, parseAction, &plan.actions, &error);
    }
    if (!ok || !AfxInitWindowSystem(&error)) {
        std::fprintf(stderr, "ovalith_dialog_walk: %s\n", error.c_str());
        return 2;
    }
    RegisterOvalithResources();
    const fs::path dir = ScratchFolder();
    const std::string programDir = (dir / "").string();
    const int status = options.planner
                           ? RunWalks(options, plannerPlan, walk::RunPlannerWalk,
                                      walk::FormatPlannerAction, programDir)
                           : RunWalks(options, plan, walk::RunWalk, walk::FormatAction, programDir);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return status;
}
