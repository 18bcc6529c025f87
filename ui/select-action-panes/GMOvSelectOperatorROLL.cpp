#include "ui/select-action-panes/GMOvSelectOperatorROLL.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGMOvSelectOperatorROLLLeadText = 5204400;
constexpr int32_t kDepthText = 5204401;
constexpr int32_t kDistanceText = 5204402;
constexpr int kFieldWidth = 50;
// A roll needs two selections, and moves them by one place at least.
constexpr int32_t kSmallestDepth = 2;
constexpr int32_t kSmallestDistance = 1;

GvvLineEditWithVariable* CreateWholeNumberField(QWidget* parent, const char* name,
                                                int32_t minimum) {
    auto* field = new GvvLineEditWithVariable(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFixedWidth(kFieldWidth);
    auto* validator = new GQUIIntValidator(field);
    validator->SetMinimum(minimum);
    field->setValidator(validator);
    return field;
}

} // namespace

GMOvSelectOperatorROLL::GMOvSelectOperatorROLL(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mDepth = CreateWholeNumberField(this, "StackDepth", kSmallestDepth);
    mDistance = CreateWholeNumberField(this, "RollDistance", kSmallestDistance);

    auto* lead = new QHBoxLayout;
    lead->setContentsMargins(0, 0, 0, 0);
    lead->addWidget(new QLabel(GetLocalizedQString(kGMOvSelectOperatorROLLLeadText), this));
    lead->addStretch(0);
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(GetLocalizedQString(kDepthText), mDepth);
    form->addRow(GetLocalizedQString(kDistanceText), mDistance);
    // Unlike the other panes this one keeps the style's margins around its column.
    auto* column = new QVBoxLayout(this);
    column->addLayout(lead);
    column->addLayout(form);
    column->addStretch(0);

    AddHandler(new GalvDataEntryHandler(GBuffer("StackDepth"), mDepth));
    AddHandler(new GalvDataEntryHandler(GBuffer("RollDistance"), mDistance));
}

GMOvSelectOperatorROLL::~GMOvSelectOperatorROLL() = default;
