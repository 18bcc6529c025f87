/*
 * Builds a pane that picks a document-information entry, its source, a comparison and the text to
 * compare with, each tied to a visitor setting by a handler. A change of operator goes first to
 * the handler, which stores the new value, and then to the slot, which reads that value back from
 * the visitor and adjusts the widgets that depend on it. The stored operator, not the pop-up's
 * index, therefore decides what the user can edit.
 */
#include "ui/select-action-panes/GMOvSelectByDocInfo.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kDocInfoHeading = 492150;
constexpr int32_t kDocInfoEntryLabel = 492170;
// "title", "subject", "author", "keywords", "producer", "creator".
constexpr int32_t kDocInfoEntries = 492160;
constexpr int32_t kDocInfoSourceLabel = 494380;
constexpr int32_t kDocInfoSources = 494382;
constexpr int32_t kDocInfoOperatorLabel = 492171;
constexpr int32_t kDocInfoCompareLabel = 492172;
constexpr int32_t kDocInfoMatchCase = 492159;
constexpr int32_t kDocInfoRegex = 471123;
constexpr int kDocInfoTextWidth = 180;
// A stored operator value, not a pop-up index: it has to equal the value of the "is empty" entry
// in kDocInfoOperators, whose index is 4.
constexpr int32_t kDocInfoIsEmpty = 3;

// The operator items in their order and the comparison each stores: "is empty" comes last
// although it stores 3.
const struct {
    int32_t text;
    int32_t value;
} kDocInfoOperators[] = {
    {492154, 1}, // equals
    {492155, 2}, // does not equal
    {492156, 4}, // contains
    {492157, 5}, // does not contain
    {492174, 3}, // is empty
};

} // namespace

GMOvSelectByDocInfo::GMOvSelectByDocInfo(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* entry = new QComboBox(this);
    entry->addItems(GetLocalizedQStringList(kDocInfoEntries));
    auto* operation = new QComboBox(this);
    GDict<int32_t, int32_t> operators;
    int32_t index = 0;
    for (const auto& item : kDocInfoOperators) {
        operation->addItem(GetLocalizedQString(item.text));
        // Item and map entry are made in the same pass, so reordering the table keeps them in
        // step. The third item, "contains", gets index 2 and stores 4.
        operators.Set(index++, item.value);
    }
    auto* source = new QComboBox(this);
    source->addItems(GetLocalizedQStringList(kDocInfoSources));
    mCompareLabel = new QLabel(GetLocalizedQString(kDocInfoCompareLabel), this);
    mCompareString = new GvvLineEditWithVariable(this);
    mCompareString->setMinimumWidth(kDocInfoTextWidth);
    mExactMatch = new GvvCheckBoxWithVariable(GetLocalizedQString(kDocInfoMatchCase), this);
    mRegularExpression = new GvvCheckBoxWithVariable(GetLocalizedQString(kDocInfoRegex), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(GetLocalizedQString(kDocInfoEntryLabel), this), 0, 0);
    grid->addWidget(entry, 0, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kDocInfoSourceLabel), this), 1, 0);
    grid->addWidget(source, 1, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kDocInfoOperatorLabel), this), 2, 0);
    grid->addWidget(operation, 2, 1);
    grid->addWidget(mCompareLabel, 3, 0);
    grid->addWidget(mCompareString, 3, 1, 1, 2);
    grid->addWidget(mExactMatch, 4, 0);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum), 4, 2);
    grid->addWidget(mRegularExpression, 5, 0, 1, 2);
    // Column 2 takes the spare width. The pop-ups sit in column 1 and gain nothing from it, while
    // the compare field spans columns 1 and 2 and grows with the pane.
    grid->setColumnStretch(2, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kDocInfoHeading), this));
    column->addLayout(grid);
    column->addStretch(1);

    GDict<int32_t, int32_t> entries;
    // Six entries counted up from 1, so "title" at index 0 stores 1 and "creator" at index 5
    // stores 6.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("InfoType"), entry,
                                             MakeIndexValueMap(entries, 6, 1)));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operation"), operation, operators));
    AddHandler(new GalvDataEntryHandler(GBuffer("CompareString"), mCompareString));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExactMatch"), mExactMatch));
    GDict<int32_t, int32_t> sources;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReadFrom"), source,
                                             MakeIndexValueMap(sources, 5, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), mRegularExpression));

    // After the operator's handler, so that the slot finds the new operator stored.
    connect(operation, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_OperatorMethodSelectionChanged(int)));
    // The signal reports only changes, so the state for the operator already stored has to be set
    // once here.
    UpdateOperatorDependents();
}

GMOvSelectByDocInfo::~GMOvSelectByDocInfo() = default;

// Ignores the index it is given, because the stored value decides: index 3 is "does not contain",
// whereas value 3 is "is empty".
void GMOvSelectByDocInfo::PopupMenu_OperatorMethodSelectionChanged(int) {
    UpdateOperatorDependents();
}

// Changes only whether the widgets can be used or seen. Text and ticks stay in them, so going to
// "is empty" and back to "contains" brings the same text back into use.
void GMOvSelectByDocInfo::UpdateOperatorDependents() {
    const int32_t operation = ReadChoiceSetting<int32_t>(GetVisitor(), GBuffer("Operation"));
    // "is empty" compares with no text.
    const bool needsText = operation != kDocInfoIsEmpty;
    mCompareLabel->setEnabled(needsText);
    mCompareString->setEnabled(needsText);
    mExactMatch->setEnabled(needsText);
    // Only "equals" (1) and "does not equal" (2) compare against a pattern.
    mRegularExpression->setVisible(operation == 1 || operation == 2);
}
