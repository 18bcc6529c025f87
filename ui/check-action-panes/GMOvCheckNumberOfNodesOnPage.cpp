/*
 * Builds a one-row pane of label, comparison popup and number field, and ties the two inputs to
 * the "CompareOperator" and "CompareValue" settings.
 */
#include "ui/check-action-panes/GMOvCheckNumberOfNodesOnPage.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

GMOvCheckNumberOfNodesOnPage::GMOvCheckNumberOfNodesOnPage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The position of each text is its key in the map below, so a reordered list would pair
    // comparisons with the wrong stored values.
    QComboBox* comparison =
        CreateComparisonPopup(this, {440000, 440001, 440002, 440003, 440004, 440005});
    GvvLineEditWithVariable* number = CreateCountField(this, 80);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(5204041), this));
    row->addWidget(comparison);
    row->addWidget(number);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, int32_t> comparisons;
    // The comparison is stored as an int32_t here, while the elements-on-page pane uses an
    // operator type under the same key. The two handlers are therefore not interchangeable.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvDataEntryHandler(GBuffer("CompareValue"), number));
}

GMOvCheckNumberOfNodesOnPage::~GMOvCheckNumberOfNodesOnPage() = default;
