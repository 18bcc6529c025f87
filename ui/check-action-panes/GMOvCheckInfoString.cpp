/*
 * Lays out the controls that pick a document information entry, its source, an operator and a
 * comparison text, and ties each to a visitor setting through a handler. The popups translate row
 * numbers into stored numbers with index maps. Choosing an operator stores it first and then
 * reaches the slot, which reads the stored number back to show or hide the regular-expression box.
 * That order depends on the handler being registered before the slot is connected.
 */
#include "ui/check-action-panes/GMOvCheckInfoString.h"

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
#include <QVBoxLayout>

namespace {

constexpr int32_t kInfoStringHeading = 410554;
constexpr int32_t kInfoStringEntryLabel = 492170;
// "title", "subject", "author", "keywords", "producer", "creator".
constexpr int32_t kInfoStringEntries = 492160;
constexpr int32_t kInfoStringSourceLabel = 494380;
constexpr int32_t kInfoStringSources = 494382;
constexpr int32_t kInfoStringOperatorLabel = 492171;
// "equals", "does not equal", "contains", "does not contain".
constexpr int32_t kInfoStringOperators = 492154;
// Used both to fill the popup and to size its value map, so the two stay equally long.
constexpr int32_t kInfoStringOperatorCount = 4;
constexpr int32_t kInfoStringCompareLabel = 492172;
constexpr int32_t kInfoStringMatchCase = 492159;
constexpr int32_t kInfoStringRegex = 471123;
constexpr int kInfoStringTextWidth = 180;

} // namespace

GMOvCheckInfoString::GMOvCheckInfoString(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* entry = new QComboBox(this);
    entry->addItems(GetLocalizedQStringList(kInfoStringEntries));
    auto* source = new QComboBox(this);
    source->addItems(GetLocalizedQStringList(kInfoStringSources));
    auto* operation = new QComboBox(this);
    // The operator texts have consecutive ids, so row i takes the text at the first id plus i, and
    // a new operator needs the next id in line.
    for (int32_t i = 0; i < kInfoStringOperatorCount; ++i)
        operation->addItem(GetLocalizedQString(kInfoStringOperators + i));
    auto* text = new GvvLineEditWithVariable(this);
    text->setMinimumWidth(kInfoStringTextWidth);
    auto* matchCase = new GvvCheckBoxWithVariable(GetLocalizedQString(kInfoStringMatchCase), this);
    // The one control held in a member, because UpdateRegexVisibility has to reach it after
    // construction.
    mRegularExpression = new GvvCheckBoxWithVariable(GetLocalizedQString(kInfoStringRegex), this);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kInfoStringEntryLabel), this), 0, 0);
    grid->addWidget(entry, 0, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kInfoStringSourceLabel), this), 1, 0);
    grid->addWidget(source, 1, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kInfoStringOperatorLabel), this), 2, 0);
    grid->addWidget(operation, 2, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kInfoStringCompareLabel), this), 3, 0);
    grid->addWidget(text, 3, 1, 1, 2);
    grid->addWidget(matchCase, 4, 0);
    grid->addWidget(mRegularExpression, 5, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kInfoStringHeading), this));
    column->addLayout(grid);
    column->addStretch(1);

    // Rows 0 to 5 are stored as 1 to 6, so "title" in row 0 is stored as 1 and "creator" in row 5
    // as 6.
    GDict<int32_t, int32_t> entries;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("InfoType"), entry,
                                             MakeIndexValueMap(entries, 6, 1)));
    // Operators also count from 1: "equals" in row 0 becomes 1 and "does not contain" in row 3
    // becomes 4. UpdateRegexVisibility relies on these numbers.
    GDict<int32_t, int32_t> operators;
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("Operation"), operation,
                                      MakeIndexValueMap(operators, kInfoStringOperatorCount, 1)));
    AddHandler(new GalvDataEntryHandler(GBuffer("CompareString"), text));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExactMatch"), matchCase));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), mRegularExpression));
    // Unlike the other two popups, this one is stored from 0, so the row number and the stored
    // number are the same for rows 0 to 4.
    GDict<int32_t, int32_t> sources;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReadFrom"), source,
                                             MakeIndexValueMap(sources, 5, 0)));

    // After the operator's handler, so that the slot finds the new operator stored.
    connect(operation, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_OperatorMethodSelectionChanged(int)));
    // The connection only reports later changes, so the box is matched to the stored operator once
    // here.
    UpdateRegexVisibility();
}

GMOvCheckInfoString::~GMOvCheckInfoString() = default;

// The row passed in is ignored, since the refresh goes by the stored operator and not by the popup
// row.
void GMOvCheckInfoString::PopupMenu_OperatorMethodSelectionChanged(int) {
    UpdateRegexVisibility();
}

void GMOvCheckInfoString::UpdateRegexVisibility() {
    // This is the stored number, one more than the popup row: "contains" is row 2 but reads as 3,
    // which hides the box. Hiding changes only the display; nothing here clears the
    // RegularExpression setting.
    const int32_t operation = ReadChoiceSetting<int32_t>(GetVisitor(), GBuffer("Operation"));
    // Only "equals" (1) and "does not equal" (2) compare against a pattern.
    mRegularExpression->setVisible(operation == 1 || operation == 2);
}
