// Building and deleting each action pane through the factory, against building and deleting the
// same widgets without setting handlers: what the binding protocol adds to showing an action.
#include "core/containers/GTable.h"
#include "core/files/GSpecialFolders.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/platform/GFoundationStart.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>

namespace {

// Both benchmarks pick a row of the recipe table by the index in their argument and label the run
// with that row's id, so the two results for one pane can be paired. One has the factory build the
// pane from a visitor filled with settings, the other makes bare widgets from the row's counts.
// Each calls StartOnce first; its static runs the start-up a single time per process, and a failed
// module start aborts.
void StartOnce() {
    static const bool started = [] {
        FoundationStart();
        RegisterApplicationSpecialFolders();
        return GMOvModuleInit();
    }();
    if (!started)
        std::abort();
}

// What each pane is made of, for the handler-free peer.
struct PaneRecipe {
    int32_t id;
    int labels;
    int unitFields;
    int lineEdits;
    int comboItems;
    int checkBoxes;
    int toolButtons;
};

// The position in this table is the benchmark argument: 0 is 1008 and 10 is 4851. The row {1012,
// 3, 9, 0, 0, 0, 2} gives the peer three labels, nine unit fields and two tool buttons, 14 child
// widgets in all.
const PaneRecipe kRecipes[] = {
    {1008, 4, 0, 0, 0, 0, 3}, {1009, 4, 0, 0, 0, 0, 3}, {1010, 1, 1, 0, 0, 0, 0},
    {1011, 1, 0, 1, 0, 0, 0}, {1012, 3, 9, 0, 0, 0, 2}, {1057, 1, 0, 1, 0, 0, 0},
    {1145, 1, 0, 1, 0, 1, 0}, {1163, 2, 0, 1, 9, 0, 0}, {4743, 1, 0, 1, 6, 0, 0},
    {4843, 1, 0, 1, 6, 0, 0}, {4851, 2, 0, 1, 6, 2, 0},
};

// One set of settings serves every recipe id, so a visitor is given all of them whichever pane it
// is for.
void DeclareSettings(panetest::PaneTestVisitor& visitor) {
    visitor.Declare("LineCap", int32_t(1));
    visitor.Declare("LineJoin", int32_t(1));
    visitor.Declare("NewVisualLineWidth", 1.0);
    visitor.Declare("MiterLimit", 10.0);
    visitor.Declare("DashArray", GTable<double>{3, 2});
    visitor.Declare("DashPhase", 0.0);
    visitor.Declare("Flatness", 1.0);
    visitor.Declare("NumOfSpotColors", int32_t(2));
    visitor.Declare("IgnoreSuffixes", false);
    visitor.Declare("NumOfPages", int32_t(4));
    visitor.Declare("CompareValue", int32_t(4));
    visitor.Declare("Operator", int32_t(2));
    visitor.Declare("RefNum", int32_t(4));
    visitor.Declare("Fill", true);
    visitor.Declare("Stroke", false);
    // The same key takes a different type by id: a comparator value for 4743, a plain integer for
    // the rest.
    if (visitor.GetID() == 4743)
        visitor.Declare("CompareOperator", GComparatorBase::kEqual);
    else
        visitor.Declare("CompareOperator", int32_t(3));
}

void BM_BuildPane(benchmark::State& state) {
    StartOnce();
    const PaneRecipe& recipe = kRecipes[state.range(0)];
    panetest::PaneTestVisitor visitor(recipe.id);
    DeclareSettings(visitor);
    const GMOvPaneFactory& factory = GMOvPaneFactory::Instance();
    // The visitor is filled once, outside the loop, so declaring settings is not timed; every pane
    // is built from the same visitor.
    for (auto _ : state) {
        GMOvActionPane* pane = factory.CreateVisitorPane(&visitor, nullptr);
        benchmark::DoNotOptimize(pane);
        delete pane;
    }
    state.SetLabel(std::to_string(recipe.id));
}

void BM_BuildWidgetsWithoutHandlers(benchmark::State& state) {
    StartOnce();
    const PaneRecipe& recipe = kRecipes[state.range(0)];
    for (auto _ : state) {
        auto* pane = new QWidget;
        // The layout installs itself on the pane and each widget gets the pane as parent, so the
        // one delete at the end of the pass frees them all.
        auto* layout = new QVBoxLayout(pane);
        for (int i = 0; i < recipe.labels; ++i)
            layout->addWidget(new QLabel(QStringLiteral("Label"), pane));
        for (int i = 0; i < recipe.unitFields; ++i)
            layout->addWidget(new GvvUnitSpinBoxWithVariable(pane));
        for (int i = 0; i < recipe.lineEdits; ++i)
            layout->addWidget(new GvvLineEditWithVariable(pane));
        // A count of zero means no combo box at all, not an empty one; 1163 gets one box with nine
        // items.
        if (recipe.comboItems > 0) {
            auto* combo = new QComboBox(pane);
            for (int i = 0; i < recipe.comboItems; ++i)
                combo->addItem(QStringLiteral("item"));
            layout->addWidget(combo);
        }
        for (int i = 0; i < recipe.checkBoxes; ++i)
            layout->addWidget(new GvvCheckBoxWithVariable(QStringLiteral("box"), pane));
        for (int i = 0; i < recipe.toolButtons; ++i)
            layout->addWidget(new QToolButton(pane));
        benchmark::DoNotOptimize(pane);
        delete pane;
    }
    state.SetLabel(std::to_string(recipe.id));
}

} // namespace

// DenseRange includes both ends, so 0 to 10 runs all eleven recipes. The index is not checked
// against the table: change both ranges along with the number of rows.
BENCHMARK(BM_BuildPane)->DenseRange(0, 10);
BENCHMARK(BM_BuildWidgetsWithoutHandlers)->DenseRange(0, 10);
