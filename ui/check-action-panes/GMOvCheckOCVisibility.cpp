#include "ui/check-action-panes/GMOvCheckOCVisibility.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvNameComparison.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckSelectedLayersText = 5203833;
constexpr int32_t kCheckRestrictionsText = 5203830;
constexpr int32_t kCheckChecksText = 5203831;
constexpr int32_t kCheckRestrictToNameText = 494289;
constexpr int32_t kCheckMatchCaseText = 492159;
constexpr int32_t kCheckRegexText = 471123;
constexpr int32_t kCheckVisibleText = 494282;
constexpr int32_t kCheckFirstVisibilityText = 494283;
constexpr int32_t kCheckPresenceText = 494285;
constexpr int32_t kCheckFirstPresenceText = 494286;
constexpr int kCheckNameMinimumWidth = 180;
const GBuffer kCheckOnlySelectedKey("OnlySelectedLayers");
const GBuffer kCheckSubStringKey("SubString");
const GBuffer kCheckNegatedKey("Not");

QFrame* CheckVisibilityLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

QComboBox* CheckVisibilityCombo(QWidget* parent, int32_t firstText) {
    auto* combo = new QComboBox(parent);
    combo->insertItem(combo->count(), GetLocalizedQString(firstText));
    combo->insertItem(combo->count(), GetLocalizedQString(firstText + 1));
    return combo;
}

} // namespace

GMOvCheckOCVisibility::GMOvCheckOCVisibility(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mComparison(nullptr) {
    const bool onlySelected = namecomparison::ReadBoolSetting(visitor, kCheckOnlySelectedKey);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    if (onlySelected) {
        auto* explanation = new QLabel(GetLocalizedQString(kCheckSelectedLayersText), this);
        explanation->setWordWrap(true);
        column->addWidget(explanation);
        column->addWidget(CheckVisibilityLine(this));
    } else {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        auto* restrictions = new QLabel(GetLocalizedQString(kCheckRestrictionsText), this);
        restrictions->setFont(bold);
        auto* checks = new QLabel(GetLocalizedQString(kCheckChecksText), this);
        checks->setFont(bold);
        auto* restrict =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckRestrictToNameText), this);
        mComparison = namecomparison::CreateComparisonComboBox(this);
        auto* name = new GvvLineEditWithVariable(this);
        name->setMinimumWidth(kCheckNameMinimumWidth);
        auto* matchCase =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckMatchCaseText), this);
        auto* regex = new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckRegexText), this);

        auto* grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(mComparison, 0, 0);
        grid->addWidget(name, 0, 1);
        grid->addWidget(matchCase, 1, 0);
        grid->addWidget(regex, 2, 0, 1, 2);
        grid->setColumnStretch(1, 1);
        auto* indented = new QHBoxLayout;
        indented->setContentsMargins(0, 0, 0, 0);
        indented->addSpacing(15);
        indented->addLayout(grid, 1);
        column->addWidget(restrictions);
        column->addWidget(restrict);
        column->addLayout(indented);
        column->addWidget(CheckVisibilityLine(this));
        column->addWidget(checks);

        auto* connector = new GalvCheckPaneConnector(this, restrict);
        connector->AddPanes({mComparison, name, matchCase, regex});
        AddHandler(new GalvDataEntryHandler(GBuffer("LayerName"), name));
        AddHandler(new GalvCheckBoxHandler(GBuffer("RestrictToName"), restrict));
        AddHandler(new GalvCheckBoxHandler(GBuffer("MatchCase"), matchCase));
        AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), regex));
    }

    auto* checkVisible = new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckVisibleText), this);
    QComboBox* visible = CheckVisibilityCombo(this, kCheckFirstVisibilityText);
    auto* checkPresence =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckPresenceText), this);
    QComboBox* present = CheckVisibilityCombo(this, kCheckFirstPresenceText);
    auto* visibleRow = new QHBoxLayout;
    visibleRow->setContentsMargins(0, 0, 0, 0);
    visibleRow->addWidget(checkVisible);
    visibleRow->addWidget(visible);
    visibleRow->addStretch(1);
    auto* presenceRow = new QHBoxLayout;
    presenceRow->setContentsMargins(0, 0, 0, 0);
    presenceRow->addWidget(checkPresence);
    presenceRow->addWidget(present);
    presenceRow->addStretch(1);
    column->addLayout(visibleRow);
    column->addLayout(presenceRow);
    column->addStretch(1);

    (new GalvCheckPaneConnector(this, checkVisible))->AddPane(visible);
    (new GalvCheckPaneConnector(this, checkPresence))->AddPane(present);
    GDict<int32_t, bool> visibility;
    GDict<int32_t, bool> presence;
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckVisible"), checkVisible));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckLayersPalette"), checkPresence));
    AddHandler(new GalvPopupHandler<bool>(GBuffer("Visible"), visible,
                                          MakeIndexBoolMapInverted(visibility)));
    AddHandler(new GalvPopupHandler<bool>(GBuffer("InLayersPalette"), present,
                                          MakeIndexBoolMapInverted(presence)));
    visible->setEnabled(checkVisible->isChecked());
    present->setEnabled(checkPresence->isChecked());

    if (mComparison && !namecomparison::ReadBoolSetting(visitor, kCheckOnlySelectedKey)) {
        const bool subString = namecomparison::ReadBoolSetting(visitor, kCheckSubStringKey);
        const bool negated = namecomparison::ReadBoolSetting(visitor, kCheckNegatedKey);
        mComparison->setCurrentIndex(namecomparison::IndexOf(subString, negated));
        // Connected only now, so that showing the stored comparison writes nothing.
        connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
                SLOT(PopupMenu_EqualsSelectionChanged(int)));
    }
}

GMOvCheckOCVisibility::~GMOvCheckOCVisibility() = default;

void GMOvCheckOCVisibility::PopupMenu_EqualsSelectionChanged(int inIndex) {
    namecomparison::WriteFlags(GetVisitor(), inIndex, kCheckSubStringKey, kCheckNegatedKey);
    CommitVisitorSettings();
}
