#include "ui/select-action-panes/GMOvSelectLineWidth.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kLeadText = 450200;
constexpr int32_t kGMOvSelectLineWidthComparisonTexts = 440000;

// Japanese puts the value before its comparison.
bool ValueComesFirst() {
    return GetCurrentLanguage() == GString("jaJA");
}

} // namespace

GMOvSelectLineWidth::GMOvSelectLineWidth(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mComparison = new QComboBox(this);
    mComparison->setObjectName(QStringLiteral("Operator"));
    mComparison->addItems(GetLocalizedQStringList(kGMOvSelectLineWidthComparisonTexts));
    mWidth = new GvvUnitSpinBoxWithVariable(this);
    mWidth->setObjectName(QStringLiteral("RefVisualWidth"));

    auto* row = new QHBoxLayout;
    if (ValueComesFirst()) {
        row->addWidget(mWidth);
        row->addWidget(mComparison);
    } else {
        row->addWidget(mComparison);
        row->addWidget(mWidth);
    }
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kLeadText), this));
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, int32_t> comparisons;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), mComparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    mWidth->setMinimum(0);
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RefVisualWidth"), mWidth));
}

GMOvSelectLineWidth::~GMOvSelectLineWidth() = default;
