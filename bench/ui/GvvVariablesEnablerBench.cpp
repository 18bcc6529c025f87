// Switching a pane's variables off and on: every bound line edit gives up its binding (echo,
// focus, buttons, padding, an announcement) and takes it back. The yardstick is the bare part of
// that work, the echo mode of as many plain QLineEdits switched away and back.
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvVariablesEnabler.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <vector>

namespace {

constexpr int kFields = 1000;

struct Pane : QWidget, GvvVariablesEnabler {
    Pane() : GvvVariablesEnabler(true) {}
};

void BM_SwitchVariablesOfBoundLineEdits(benchmark::State& state) {
    Pane pane;
    int announced = 0;
    for (int i = 0; i < kFields; ++i) {
        auto* edit = new GvvLineEditWithVariable(&pane);
        edit->setGeometry(0, i * 2, 200, 24);
        edit->setText(QStringLiteral("12.5"));
        edit->SetEnabler(&pane);
        edit->SetVariable(QStringLiteral("bleed"));
        QObject::connect(edit, &GvvLineEditWithVariable::VariableChanged,
                         [&announced](const QString&) { ++announced; });
    }
    pane.show();
    QApplication::processEvents();
    for (auto _ : state) {
        pane.SetEnabled(false);
        pane.SetEnabled(true);
    }
    if (announced != 2 * kFields * int(state.iterations()))
        state.SkipWithError("every field announces each switch once");
    state.SetItemsProcessed(state.iterations() * kFields * 2);
}
BENCHMARK(BM_SwitchVariablesOfBoundLineEdits)->Unit(benchmark::kMillisecond);

void BM_ToggleEchoModeOfPlainLineEdits(benchmark::State& state) {
    QWidget pane;
    std::vector<QLineEdit*> edits;
    for (int i = 0; i < kFields; ++i) {
        auto* edit = new QLineEdit(&pane);
        edit->setGeometry(0, i * 2, 200, 24);
        edit->setText(QStringLiteral("12.5"));
        edits.push_back(edit);
    }
    pane.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (QLineEdit* edit : edits)
            edit->setEchoMode(QLineEdit::NoEcho);
        for (QLineEdit* edit : edits)
            edit->setEchoMode(QLineEdit::Normal);
    }
    state.SetItemsProcessed(state.iterations() * kFields * 2);
}
BENCHMARK(BM_ToggleEchoModeOfPlainLineEdits)->Unit(benchmark::kMillisecond);

} // namespace
