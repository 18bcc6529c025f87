#include "ui/fix-action-panes/GMOvChangeRotate.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRotateHeadingText = 471481;
constexpr int32_t kRotateAngleText = 471482;
constexpr int32_t kRotateUnitText = 410517; // " counterclockwise"
constexpr double kRotateAngleLimit = 1e37;

} // namespace

GMOvChangeRotate::GMOvChangeRotate(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* angleLabel = new QLabel(GetLocalizedQString(kRotateAngleText), this);
    auto* angle = new GvvLineEditWithVariable(this);
    angle->setFixedWidth(80);
    auto* validator = new GQUIDoubleValidator(angle);
    validator->SetMinimum(-kRotateAngleLimit);
    validator->SetMaximum(kRotateAngleLimit);
    validator->SetDecimals(2);
    angle->setValidator(validator);
    auto* unit = new QLabel(GetLocalizedQString(kRotateUnitText), this);
    auto* heading = new QLabel(GetLocalizedQString(kRotateHeadingText), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(angleLabel);
    row->addWidget(angle);
    row->addWidget(unit);
    row->addStretch(0);
    column->addLayout(row);
    column->addStretch(1);
    AddHandler(new GalvDataEntryHandler(GBuffer("Angle"), angle));
}

GMOvChangeRotate::~GMOvChangeRotate() = default;
