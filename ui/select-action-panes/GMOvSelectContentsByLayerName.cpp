#include "ui/select-action-panes/GMOvSelectContentsByLayerName.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvNameComparison.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectObjectsInLayersWhereNameText = 494216;
constexpr int32_t kContentsLayerNameMatchCaseText = 492159;
constexpr int32_t kContentsLayerNameRegexText = 471123;
constexpr int kContentsLayerNameMinimumWidth = 180;
const GBuffer kContentsLayerNameSubStringKey("SubString");
const GBuffer kContentsLayerNameNegatedKey("NotContains");

} // namespace

GMOvSelectContentsByLayerName::GMOvSelectContentsByLayerName(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mComparison = namecomparison::CreateComparisonComboBox(this);
    auto* name = new GvvLineEditWithVariable(this);
    name->setMinimumWidth(kContentsLayerNameMinimumWidth);
    auto* matchCase =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kContentsLayerNameMatchCaseText), this);
    auto* regex =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kContentsLayerNameRegexText), this);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mComparison);
    row->addWidget(name, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectObjectsInLayersWhereNameText), this));
    column->addLayout(row);
    column->addWidget(matchCase);
    column->addWidget(regex);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("LayerName"), name));
    AddHandler(new GalvCheckBoxHandler(GBuffer("MatchCase"), matchCase));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), regex));

    const bool subString = namecomparison::ReadBoolSetting(visitor, kContentsLayerNameSubStringKey);
    const bool negated = namecomparison::ReadBoolSetting(visitor, kContentsLayerNameNegatedKey);
    mComparison->setCurrentIndex(namecomparison::IndexOf(subString, negated));
    // Connected only now, so that showing the stored comparison writes nothing.
    connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_EqualsSelectionChanged(int)));
}

GMOvSelectContentsByLayerName::~GMOvSelectContentsByLayerName() = default;

void GMOvSelectContentsByLayerName::PopupMenu_EqualsSelectionChanged(int inIndex) {
    namecomparison::WriteFlags(GetVisitor(), inIndex, kContentsLayerNameSubStringKey,
                               kContentsLayerNameNegatedKey);
    CommitVisitorSettings();
}
