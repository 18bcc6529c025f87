/*
 * Offers a comparison popup and a size field in one row between a lead text and a unit text. Two
 * handlers tie them to the settings "CompareOperator" and "PointSize"; the same strings serve as
 * the widgets' object names.
 */
#include "ui/check-action-panes/GMOvCheckTextPointSize.h"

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

constexpr int32_t kCheckTextPointSizeLead = 472114;
// "less than" ... "more than", stored as 1 to 6.
constexpr int32_t kCheckTextPointSizeComparisons = 440000;
constexpr int32_t kCheckTextPointSizeUnit = 450501;

} // namespace

GMOvCheckTextPointSize::GMOvCheckTextPointSize(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* comparison = new QComboBox(this);
    comparison->setObjectName(QStringLiteral("CompareOperator"));
    comparison->addItems(GetLocalizedQStringList(kCheckTextPointSizeComparisons));
    auto* size = new GvvLineEditWithVariable(this);
    size->setObjectName(QStringLiteral("PointSize"));
    size->setFixedWidth(80);
    // Following Qt's argument order, this accepts sizes from 0 to 1e37 with at most one decimal:
    // 12.5 fits, 12.55 does not. The field is the validator's parent and deletes it.
    size->setValidator(new GQUIDoubleValidator(0, 1e37, 1, size));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kCheckTextPointSizeLead), this));
    row->addWidget(comparison);
    row->addWidget(size);
    row->addWidget(new QLabel(GetLocalizedQString(kCheckTextPointSizeUnit), this));
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, int32_t> comparisons;
    // Popup indexes start at 0 but stored operators at 1, so the map shifts by one: index 0
    // becomes 1 and index 5 becomes 6. The localized list must keep its order for this to hold.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvDataEntryHandler(GBuffer("PointSize"), size));
}

GMOvCheckTextPointSize::~GMOvCheckTextPointSize() = default;
