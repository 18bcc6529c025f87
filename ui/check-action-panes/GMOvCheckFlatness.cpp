#include "ui/check-action-panes/GMOvCheckFlatness.h"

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

// "Minimum", "Maximum", stored as 1 and 2.
constexpr int32_t kCheckFlatnessBounds = 472110;
constexpr int32_t kCheckFlatnessLabel = 492402;

} // namespace

GMOvCheckFlatness::GMOvCheckFlatness(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mOperator = new QComboBox(this);
    mOperator->setObjectName(QStringLiteral("Operator"));
    mOperator->addItems(GetLocalizedQStringList(kCheckFlatnessBounds));
    mLabel = new QLabel(GetLocalizedQString(kCheckFlatnessLabel), this);
    mFlatness = new GvvLineEditWithVariable(this);
    mFlatness->setObjectName(QStringLiteral("Flatness"));
    mFlatness->setFixedWidth(80);
    mFlatness->setValidator(new GQUIDoubleValidator(0, 100, 2, mFlatness));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mOperator);
    row->addWidget(mLabel);
    row->addWidget(mFlatness);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), mOperator,
                                             MakeIndexValueMap<int32_t>(2, 1)));
    AddHandler(new GalvDataEntryHandler(GBuffer("Flatness"), mFlatness));
}

GMOvCheckFlatness::~GMOvCheckFlatness() = default;
