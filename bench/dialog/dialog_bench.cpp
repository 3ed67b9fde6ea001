// Cost of one user change in the calculator: a list choice, or a digit typed
// into the day count, until the three result fields show the new figures.
// Real widgets on Qt's offscreen platform, through the same notifications a
// user's action raises. Baseline in the same run: setText on a bare QLineEdit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <string>

#include "bench/common/bench_run.h"
#include "ui/framework/afx.h"
#include "ui/ovalith_dlg.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

bool EnsureGui() {
    static const bool ready = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::string error;
        if (!AfxInitWindowSystem(&error)) return false;
        RegisterOvalithResources();
        return true;
    }();
    return ready;
}

QWidget* WidgetOf(HWND h) {
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->property("ovalith_hwnd").toULongLong() == reinterpret_cast<std::uintptr_t>(h)) {
            return w;
        }
    }
    return nullptr;
}

std::string Text(CDialog& dlg, int id) {
    std::string t;
    dlg.GetDlgItem(id)->GetWindowText(t);
    return t;
}

void BM_BareLineEditSetText(benchmark::State& state) {
    if (!EnsureGui()) return state.SkipWithError("no window system");
    QLineEdit edit;
    const QString texts[2] = {QStringLiteral("249"), QStringLiteral("384")};
    int i = 0;
    for (auto _ : state) {
        edit.setText(texts[i ^= 1]);
        benchmark::DoNotOptimize(edit.text().size());
    }
}
BENCHMARK(BM_BareLineEditSetText);

void BM_ChooseEncodeMode(benchmark::State& state) {
    if (!EnsureGui()) return state.SkipWithError("no window system");
    COvalithDlg dlg;
    if (!dlg.Create(IDD_CALC_DIALOG)) return state.SkipWithError("no dialog");
    auto* list = qobject_cast<QComboBox*>(WidgetOf(dlg.GetDlgItem(IDC_ENCODE_MODE)->m_hWnd));
    int index = 0;
    for (auto _ : state) {
        index ^= 1;
        list->setCurrentIndex(index);
        emit list->activated(index);  // what the list raises on a user's choice
    }
    // The last choice's figures are on screen: H.265 249, H.264 384 per camera.
    if (Text(dlg, IDC_PER_CAMERA) != (index == 1 ? "249" : "384")) {
        state.SkipWithError("figures not updated");
    }
    dlg.DestroyWindow();
}
BENCHMARK(BM_ChooseEncodeMode);

void BM_TypeDayCount(benchmark::State& state) {
    if (!EnsureGui()) return state.SkipWithError("no window system");
    COvalithDlg dlg;
    if (!dlg.Create(IDD_CALC_DIALOG)) return state.SkipWithError("no dialog");
    auto* days = qobject_cast<QLineEdit*>(WidgetOf(dlg.GetDlgItem(IDC_DAYS)->m_hWnd));
    bool eight = false;
    for (auto _ : state) {
        eight = !eight;
        days->selectAll();
        QTest::keyClick(days, eight ? Qt::Key_8 : Qt::Key_7);  // replaces the selection
    }
    // 8 days give 33 GB, 7 days 29 GB at the start-up choices.
    if (Text(dlg, IDC_STORAGE) != (eight ? "33" : "29")) state.SkipWithError("figures not updated");
    dlg.DestroyWindow();
}
BENCHMARK(BM_TypeDayCount);

}  // namespace

OVALITH_BENCHMARK_MAIN();
