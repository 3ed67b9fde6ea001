// Cost per row of filling a report list view of nine columns (a planner's
// camera groups) with 10,000 rows, against 100 rows in the same run: the
// ratio stays near 1 when filling scales linearly. Each fill ends with the
// view laid out and painted once, so deferred work is counted too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/common/bench_run.h"
#include "ui/framework/afx.h"

namespace {

constexpr UINT kTemplate = 990;
constexpr int kList = 10;
constexpr int kColumns = 9;

const ControlTemplate kControls[] = {
    {ControlKind::ListView, kList, "", 4, 4, 392, 240,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL},
};

bool EnsureGui() {
    static const bool ready = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::string error;
        if (!AfxInitWindowSystem(&error)) return false;
        static const DialogTemplate tmpl{
            .id = kTemplate,
            .caption = "Bench",
            .cx = 400,
            .cy = 250,
            .style = WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT,
            .faceName = "Arial",
            .controls = kControls};
        AfxRegisterDialogTemplate(tmpl);
        return true;
    }();
    return ready;
}

double FillSeconds(CListCtrl& list, int rows) {
    list.DeleteAllItems();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rows; ++i) {
        const std::string name = "Group " + std::to_string(i);
        const int row = list.InsertItem(i, name.c_str());
        for (int c = 1; c < kColumns; ++c) list.SetItemText(row, c, std::to_string(i * c).c_str());
    }
    QApplication::processEvents();  // the view's deferred layout and a paint
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ListFill10000Vs100(benchmark::State& state) {
    if (!EnsureGui()) return state.SkipWithError("no window system");
    CDialog dlg(kTemplate);
    if (!dlg.Create(kTemplate)) return state.SkipWithError("no dialog");
    dlg.ShowWindow(1);
    CListCtrl list;
    list.SubclassDlgItem(kList, &dlg);
    for (int c = 0; c < kColumns; ++c)
        list.InsertColumn(c, ("Column " + std::to_string(c)).c_str());
    double small = 0, large = 0;
    for (auto _ : state) {
        const double s = FillSeconds(list, 100);
        const double l = FillSeconds(list, 10000);
        small += s;
        large += l;
        state.SetIterationTime(s + l);
    }
    state.counters["us_per_row_100"] = small / 100 / static_cast<double>(state.iterations()) * 1e6;
    state.counters["us_per_row_10000"] =
        large / 10000 / static_cast<double>(state.iterations()) * 1e6;
    state.counters["per_row_ratio"] = (large / 10000) / (small / 100);
    list.Detach();
    dlg.DestroyWindow();
}
BENCHMARK(BM_ListFill10000Vs100)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

OVALITH_BENCHMARK_MAIN();
