/*
 * Builds a lead text, a comparison popup and a count field, and ties the last two to the settings
 * CompareOperator and CompareValue. The same pane serves two kinds of action: the visitor's id
 * decides the lead text, while the controls and setting names stay the same.
 */
#include "ui/select-action-panes/GMOvSelectPageByNumberOfElements.h"

#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageElementsPathsId = 4742;
constexpr int32_t kPageElementsImagesId = 4907;
constexpr int kPageElementsCountWidth = 50;

// The lead names what the action counts; an id counting something else gets no lead.
QString PageElementsLead(const GOVisitorBase* visitor) {
    // A null visitor counts as id 0, which matches neither constant and so gives the empty lead.
    const int32_t id = visitor ? visitor->GetID() : 0;
    if (id == kPageElementsPathsId)
        return GetLocalizedQString(5203090);
    if (id == kPageElementsImagesId)
        return GetLocalizedQString(5203092);
    // The constructor still makes a label from the empty text, so the layout is built the same way
    // with or without a lead.
    return QString();
}

} // namespace

GMOvSelectPageByNumberOfElements::GMOvSelectPageByNumberOfElements(GOVisitorBase* visitor,
                                                                   QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* label = new QLabel(PageElementsLead(visitor), this);
    // Text ids in operator order: the map below goes by item index, so swapping two ids here would
    // store the wrong operator for both.
    QComboBox* comparison =
        CreateComparisonPopup(this, {440000, 440001, 440002, 440003, 440004, 440005});
    GvvLineEditWithVariable* count = CreateCountField(this, kPageElementsCountWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(comparison);
    row->addWidget(count);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, GComparatorBase::Operator> operators;
    AddHandler(new GalvPopupHandler<GComparatorBase::Operator>(
        GBuffer("CompareOperator"), comparison, MakeIndexOperatorMap(operators)));
    AddHandler(new GalvDataEntryHandler(GBuffer("CompareValue"), count));
}

GMOvSelectPageByNumberOfElements::~GMOvSelectPageByNumberOfElements() = default;
