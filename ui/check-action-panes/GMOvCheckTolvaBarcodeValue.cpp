/*
 * Lets the user enter a value, pick how it is compared and set two options, letter case and
 * regular expression. The popup items and the map to their operations are made in the same loop,
 * so index and operation stay in step. Four handlers then tie the widgets to their settings.
 */
#include "ui/check-action-panes/GMOvCheckTolvaBarcodeValue.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/marks/GOVCheckTolvaBarcodeValue.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckTolvaBarcodeValueLabel = 5204180;
// "equals", "does not equal", "contains", "does not contain": operations 0 to 3.
constexpr int32_t kCheckTolvaBarcodeValueOperations[] = {492154, 492155, 492156, 492157};
constexpr int32_t kCheckTolvaBarcodeValueMatchCase = 492159;
constexpr int32_t kCheckTolvaBarcodeValueRegex = 471123;
constexpr int kCheckTolvaBarcodeValueWidth = 120;

} // namespace

GMOvCheckTolvaBarcodeValue::GMOvCheckTolvaBarcodeValue(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    using Operation = GOVCheckTolvaBarcodeValue::CompareOperation;
    auto* operation = new QComboBox(this);
    GDict<int32_t, Operation> operations;
    // Before an item is added, count() is the index it will get, so the map entry has to be set
    // first. For "contains" the count is 2, giving the entry 2 to Operation(2). With the two steps
    // swapped, the keys would start at 1 and miss the first item. The cast also requires the texts
    // to stay in the order of the enum's values.
    for (const int32_t text : kCheckTolvaBarcodeValueOperations) {
        operations.Set(operation->count(), Operation(operation->count()));
        operation->addItem(GetLocalizedQString(text));
    }
    auto* value = new GvvLineEditWithVariable(this);
    value->setMinimumWidth(kCheckTolvaBarcodeValueWidth);
    auto* matchCase =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckTolvaBarcodeValueMatchCase), this);
    auto* regex =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckTolvaBarcodeValueRegex), this);

    auto* row = new QHBoxLayout;
    row->addWidget(operation);
    // The stretch of 1 gives the field the row's spare width; the minimum width set above keeps it
    // usable in a narrow pane.
    row->addWidget(value, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckTolvaBarcodeValueLabel), this));
    column->addLayout(row);
    column->addWidget(matchCase);
    column->addWidget(regex);
    column->addStretch(0);

    AddHandler(new GalvDataEntryHandler(GBuffer("BarcodeValue"), value));
    AddHandler(new GalvPopupHandler<Operation>(GBuffer("Operation"), operation, operations));
    // The two options are separate settings, so either can be on without the other.
    AddHandler(new GalvCheckBoxHandler(GBuffer("CaseSensitive"), matchCase));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Regex"), regex));
}

GMOvCheckTolvaBarcodeValue::~GMOvCheckTolvaBarcodeValue() = default;
