#include "ui/select-action-panes/GMOvSelectRotated.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectRotatedLeadText = 5300900;
constexpr int32_t kSelectRotatedDegreesText = 5300901;
constexpr int32_t kSelectRotatedNormalizeText = 5300902;
constexpr int32_t kSelectRotatedIgnoreText = 5300903;
constexpr int32_t kSelectRotatedComparisons = 440000;
constexpr int32_t kSelectRotatedLimit = 180;

} // namespace

GMOvSelectRotated::GMOvSelectRotated(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* comparison = new QComboBox(this);
    comparison->addItems(GetLocalizedQStringList(kSelectRotatedComparisons));
    auto* angle = new GvvLineEditWithVariable(this);
    angle->setValidator(new GQUIIntValidator(-kSelectRotatedLimit, kSelectRotatedLimit, angle));
    auto* normalize =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectRotatedNormalizeText), this);
    auto* ignore = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectRotatedIgnoreText), this);

    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(GetLocalizedQString(kSelectRotatedLeadText), this));
    first->addWidget(comparison);
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addWidget(angle);
    second->addWidget(new QLabel(GetLocalizedQString(kSelectRotatedDegreesText), this));
    second->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(first);
    column->addLayout(second);
    column->addWidget(normalize);
    column->addWidget(ignore);
    column->addStretch(1);

    GDict<int32_t, GComparatorBase::Operator> operators;
    AddHandler(new GalvDataEntryHandler(GBuffer("Angle"), angle));
    AddHandler(new GalvPopupHandler<GComparatorBase::Operator>(
        GBuffer("CompareRotation"), comparison, MakeIndexOperatorMap(operators)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("NormalizeTo_0_45"), normalize));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreAligned"), ignore));
}

GMOvSelectRotated::~GMOvSelectRotated() = default;
