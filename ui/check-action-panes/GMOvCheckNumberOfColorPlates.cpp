#include "ui/check-action-panes/GMOvCheckNumberOfColorPlates.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The visitor counts "more than" (4) before "more than or equal to" (5), unlike the other
// comparisons; the texts follow the codes.
const std::initializer_list<int32_t> kComparisonTexts = {440000, 440001, 440002,
                                                         440003, 440005, 440004};

} // namespace

GMOvCheckNumberOfColorPlates::GMOvCheckNumberOfColorPlates(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* upper = new QGridLayout;
    upper->addWidget(new QLabel(GetLocalizedQString(474734), this), 0, 0);
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(474732), this);
    auto* stroke = new GvvCheckBoxWithVariable(GetLocalizedQString(474733), this);
    upper->addWidget(fill, 1, 0);
    upper->addWidget(stroke, 2, 0);

    QComboBox* comparison = CreateComparisonPopup(this, kComparisonTexts);
    GvvLineEditWithVariable* number = CreateCountField(this, 50);
    auto* lower = new QGridLayout;
    lower->addWidget(new QLabel(GetLocalizedQString(474731), this), 0, 0, 1, 3);
    lower->addWidget(comparison, 1, 0);
    lower->addWidget(number, 1, 1);
    lower->addItem(new QSpacerItem(20, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(upper);
    column->addLayout(lower);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), comparison,
                                             MakeIndexValueMap<int32_t>(6, 0)));
    AddHandler(new GalvDataEntryHandler(GBuffer("RefNum"), number));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Fill"), fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Stroke"), stroke));
}

GMOvCheckNumberOfColorPlates::~GMOvCheckNumberOfColorPlates() = default;
