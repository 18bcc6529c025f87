/*
 * Builds a pane with a label above a comparison popup and a number field, and ties the two inputs
 * to "CompareOperator" and "CompareValue". The visitor's id affects the label alone; controls and
 * keys are the same for every visitor.
 */
#include "ui/check-action-panes/GMOvCheckNumberOfElementsOnPage.h"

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

constexpr int32_t kPathsId = 4743;
constexpr int32_t kImagesId = 4908;

// Id 4743 gives text 5203091 and id 4908 gives 5203093. A null visitor counts as id 0 and, like
// any other id, ends at text id 0. A further visitor that uses this pane needs its own case here.
int32_t LabelFor(const GOVisitorBase* visitor) {
    const int32_t id = visitor ? visitor->GetID() : 0;
    if (id == kPathsId)
        return 5203091;
    if (id == kImagesId)
        return 5203093;
    return 0;
}

} // namespace

GMOvCheckNumberOfElementsOnPage::GMOvCheckNumberOfElementsOnPage(GOVisitorBase* visitor,
                                                                 QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* label = new QLabel(GetLocalizedQString(LabelFor(visitor)), this);
    QComboBox* comparison =
        CreateComparisonPopup(this, {440000, 440001, 440002, 440003, 440004, 440005});
    GvvLineEditWithVariable* number = CreateCountField(this, 50);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(comparison);
    row->addWidget(number);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, GComparatorBase::Operator> operators;
    // This popup stores a GComparatorBase::Operator rather than a plain number, so the order of
    // the six texts above has to agree with the order of the operator map.
    AddHandler(new GalvPopupHandler<GComparatorBase::Operator>(
        GBuffer("CompareOperator"), comparison, MakeIndexOperatorMap(operators)));
    AddHandler(new GalvDataEntryHandler(GBuffer("CompareValue"), number));
}

GMOvCheckNumberOfElementsOnPage::~GMOvCheckNumberOfElementsOnPage() = default;
