// Feeds arbitrary bytes to the planner window's document as a plan file. Whatever it
// takes must save as ovalith-calc's own output for it, and the saved bytes must open and
// save again unchanged; the first byte picks edits made before saving.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "planning/document/plan_document.h"
#include "planning/output/plan.h"

using namespace ovalith::planning;

namespace {

std::string CalcOutput(const std::string& plan) {
    std::string text;
    LineReader lines(MemorySource(plan));
    OutputBuffer out(text);
    const std::string problem = RunPlan(lines, "saved.csv", {}, out);
    out.Flush();
    return problem.empty() ? text : "problem: " + problem;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    const std::string_view plan(reinterpret_cast<const char*>(data + 1), size - 1);
    PlanDocument document;
    if (!document.LoadBytes(plan, "fuzz.csv").empty()) {
        return 0;
    }
    if ((flags & 1) != 0 && document.size() > 0) {
        document.Duplicate(0);
        document.Move(0, document.size() - 1);
    }
    if ((flags & 2) != 0 && document.size() > 0) {
        document.Remove(document.size() / 2);
    }
    if ((flags & 4) != 0) {
        DocumentGroup group;
        // A group the form reads is always taken.
        if (!document.ReadForm(PlanDocument::NewForm(), group) && !document.Insert(0, group)) {
            std::abort();
        }
    }
    const std::string saved = document.SaveText();
    // A site that cannot be sized is saved with its options, and refused on reading.
    if (document.siteProblem().empty() && CalcOutput(saved) != saved) {
        std::abort();
    }
    PlanDocument reopened;
    if (document.siteProblem().empty() &&
        (!reopened.LoadBytes(saved, "saved.csv").empty() || reopened.SaveText() != saved)) {
        std::abort();
    }
    return 0;
}
