/*
 * Builds a one-row pane that compares flatness with a number: a drop-down for the operator and a
 * field for the value. The table of comparisons fills the drop-down and the map from row to stored
 * code together. Two handlers then tie the controls to the "Operator" and "Flatness" settings,
 * once items, map and validator are in place.
 */
#include "ui/select-action-panes/GMOvSelectFlatness.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectFlatnessLabel = 492411;

// The visitor's own comparison codes: 1 less, 2 more, 3 less or equal, 4 equal, 5 not equal,
// 6 more or equal.
struct SelectFlatnessComparison {
    int32_t textId;
    int32_t stored;
};
// Listed in display order, which differs from the order of the codes, so a row number must not be
// stored in place of its code.
const SelectFlatnessComparison kSelectFlatnessComparisons[] = {
    {492413, 1}, // "less than"
    {492416, 3}, // "less than or equal to"
    {492417, 4}, // "equal to"
    {492418, 5}, // "not equal to"
    {492419, 6}, // "more than or equal to"
    {492412, 2}, // "more than"
};

} // namespace

GMOvSelectFlatness::GMOvSelectFlatness(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* comparison = new QComboBox(this);
    comparison->setObjectName(QStringLiteral("Operator"));
    GDict<int32_t, int32_t> values;
    int32_t index = 0;
    for (const SelectFlatnessComparison& entry : kSelectFlatnessComparisons) {
        comparison->addItem(GetLocalizedQString(entry.textId));
        // Row 1, "less than or equal to", stores 3, and the last row, 5, "more than", stores 2.
        values.Set(index++, entry.stored);
    }
    auto* flatness = new GvvLineEditWithVariable(this);
    flatness->setObjectName(QStringLiteral("Flatness"));
    flatness->setFixedWidth(80);
    // Accepts 0 to 100, the range PDF gives flatness, with one decimal: 0.5 fits, 0.55 does not.
    // The field is the validator's parent and deletes it.
    flatness->setValidator(new GQUIDoubleValidator(0, 100, 1, flatness));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectFlatnessLabel), this));
    row->addWidget(comparison);
    row->addWidget(flatness);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), comparison, values));
    AddHandler(new GalvDataEntryHandler(GBuffer("Flatness"), flatness));
}

GMOvSelectFlatness::~GMOvSelectFlatness() = default;
