#include "ui/select-action-panes/GMOvSelectTextPointSize.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectTextPointSizeLead = 450500;
// "less than" ... "more than", stored as 1 to 6.
constexpr int32_t kSelectTextPointSizeComparisons = 440000;
constexpr int32_t kSelectTextPointSizeUnit = 450501;

} // namespace

GMOvSelectTextPointSize::GMOvSelectTextPointSize(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* lead = new QLabel(GetLocalizedQString(kSelectTextPointSizeLead), this);
    auto* comparison = new QComboBox(this);
    comparison->setObjectName(QStringLiteral("Operator"));
    comparison->addItems(GetLocalizedQStringList(kSelectTextPointSizeComparisons));
    auto* size = new GvvLineEditWithVariable(this);
    size->setObjectName(QStringLiteral("PointSize"));
    size->setFixedWidth(80);
    size->setValidator(new GQUIDoubleValidator(0, 1e37, 2, size));

    auto* row = new QHBoxLayout;
    row->addWidget(comparison);
    row->addWidget(size);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectTextPointSizeUnit), this));
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lead);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, int32_t> comparisons;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvDataEntryHandler(GBuffer("PointSize"), size));
}

GMOvSelectTextPointSize::~GMOvSelectTextPointSize() = default;
