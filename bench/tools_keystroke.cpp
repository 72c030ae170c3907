// SPDX-License-Identifier: MIT
// One keystroke's answer in the tools window, from the change of a field to the result texts
// set, under the offscreen platform: Standard value, Read marking, Divider (E192 parts, the
// search off the window's thread and back) and LED. Each iteration changes the field between
// two texts, so that every one is answered afresh.
//   QT_QPA_PLATFORM=offscreen tools_keystroke
#include <benchmark/benchmark.h>

#include <QApplication>

#include "zel/tools/window.h"

namespace {

zel::tools::ToolsWindow* gWindow = nullptr;

// Sets `edit` to each text in turn; `done` says when the answer to it is shown.
template <class Done>
void typeAndWait(benchmark::State& state, QLineEdit* edit, const char* a, const char* b,
                 Done done) {
    bool first = true;
    for (auto _ : state) {
        edit->setText(QString::fromLatin1(first ? a : b));
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        first = !first;
    }
}

void StandardValue(benchmark::State& state) {
    auto* page = gWindow->standard();
    page->series->setCurrentText(QStringLiteral("E192"));
    typeAndWait(state, page->value.edit, "4k7", "12.34k",
                [page] { return page->results->rowCount() > 0; });
}

void ReadMarking(benchmark::State& state) {
    auto* page = gWindow->marking();
    typeAndWait(state, page->code.edit, "4R7", "01C",
                [page] { return page->results->rowCount() > 0; });
}

void Divider(benchmark::State& state) {
    auto* page = gWindow->divider();
    page->source.series->setCurrentText(QStringLiteral("E192"));
    page->vin.edit->setText(QStringLiteral("5"));
    typeAndWait(state, page->vout.edit, "3.3", "1.8",
                [page] { return !page->searching() && page->results->rowCount() > 0; });
}

void Led(benchmark::State& state) {
    auto* page = gWindow->led();
    page->supply.edit->setText(QStringLiteral("12"));
    page->forward.edit->setText(QStringLiteral("2"));
    typeAndWait(state, page->current.edit, "20mA", "15mA",
                [page] { return page->results->rowCount() > 0; });
}

BENCHMARK(StandardValue)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadMarking)->Unit(benchmark::kMillisecond);
BENCHMARK(Divider)->Unit(benchmark::kMillisecond);
BENCHMARK(Led)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zel::tools::ToolsWindow window; // no settings: no earlier inputs

    window.show();
    gWindow = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
