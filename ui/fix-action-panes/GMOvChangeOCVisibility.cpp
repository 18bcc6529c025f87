#include "ui/fix-action-panes/GMOvChangeOCVisibility.h"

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

constexpr int32_t kChangeSelectedLayersText = 5203834;
constexpr int32_t kChangeRestrictionsText = 5203830;
constexpr int32_t kChangeChangesText = 5203832;
constexpr int32_t kChangeRestrictToNameText = 494295;
constexpr int32_t kChangeMatchCaseText = 492159;
constexpr int32_t kChangeRegexText = 471123;
constexpr int32_t kChangeVisibleText = 494202;
constexpr int32_t kChangeFirstVisibilityText = 494203;
constexpr int32_t kChangePresenceText = 494205;
constexpr int32_t kChangeFirstPresenceText = 494206;
constexpr int kChangeNameMinimumWidth = 180;
const GBuffer kChangeOnlySelectedKey("OnlySelectedLayers");
const GBuffer kChangeSubStringKey("SubString");
const GBuffer kChangeNegatedKey("NotContains");

QFrame* ChangeVisibilityLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

QComboBox* ChangeVisibilityCombo(QWidget* parent, int32_t firstText) {
    auto* combo = new QComboBox(parent);
    combo->insertItem(combo->count(), GetLocalizedQString(firstText));
    combo->insertItem(combo->count(), GetLocalizedQString(firstText + 1));
    return combo;
}

} // namespace

GMOvChangeOCVisibility::GMOvChangeOCVisibility(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mComparison(nullptr) {
    const bool onlySelected = namecomparison::ReadBoolSetting(visitor, kChangeOnlySelectedKey);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    if (onlySelected) {
        auto* explanation = new QLabel(GetLocalizedQString(kChangeSelectedLayersText), this);
        explanation->setWordWrap(true);
        column->addWidget(explanation);
        column->addWidget(ChangeVisibilityLine(this));
    } else {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        auto* restrictions = new QLabel(GetLocalizedQString(kChangeRestrictionsText), this);
        restrictions->setFont(bold);
        auto* changes = new QLabel(GetLocalizedQString(kChangeChangesText), this);
        changes->setFont(bold);
        auto* restrict =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeRestrictToNameText), this);
        mComparison = namecomparison::CreateComparisonComboBox(this);
        auto* name = new GvvLineEditWithVariable(this);
        name->setMinimumWidth(kChangeNameMinimumWidth);
        auto* matchCase =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeMatchCaseText), this);
        auto* regex = new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeRegexText), this);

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
        column->addWidget(ChangeVisibilityLine(this));
        column->addWidget(changes);

        auto* connector = new GalvCheckPaneConnector(this, restrict);
        connector->AddPanes({mComparison, name, matchCase, regex});
        AddHandler(new GalvDataEntryHandler(GBuffer("LayerName"), name));
        AddHandler(new GalvCheckBoxHandler(GBuffer("RestrictToName"), restrict));
        AddHandler(new GalvCheckBoxHandler(GBuffer("MatchCase"), matchCase));
        AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), regex));
    }

    auto* changeVisible =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeVisibleText), this);
    QComboBox* visible = ChangeVisibilityCombo(this, kChangeFirstVisibilityText);
    auto* changePresence =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangePresenceText), this);
    QComboBox* present = ChangeVisibilityCombo(this, kChangeFirstPresenceText);
    auto* visibleRow = new QHBoxLayout;
    visibleRow->setContentsMargins(0, 0, 0, 0);
    visibleRow->addWidget(changeVisible);
    visibleRow->addWidget(visible);
    visibleRow->addStretch(1);
    auto* presenceRow = new QHBoxLayout;
    presenceRow->setContentsMargins(0, 0, 0, 0);
    presenceRow->addWidget(changePresence);
    presenceRow->addWidget(present);
    presenceRow->addStretch(1);
    column->addLayout(visibleRow);
    column->addLayout(presenceRow);
    column->addStretch(1);

    (new GalvCheckPaneConnector(this, changeVisible))->AddPane(visible);
    (new GalvCheckPaneConnector(this, changePresence))->AddPane(present);
    GDict<int32_t, bool> visibility;
    GDict<int32_t, bool> presence;
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeVisible"), changeVisible));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeLayersPalette"), changePresence));
    AddHandler(new GalvPopupHandler<bool>(GBuffer("Visible"), visible,
                                          MakeIndexBoolMapInverted(visibility)));
    AddHandler(new GalvPopupHandler<bool>(GBuffer("InLayersPalette"), present,
                                          MakeIndexBoolMapInverted(presence)));
    visible->setEnabled(changeVisible->isChecked());
    present->setEnabled(changePresence->isChecked());

    if (mComparison && !namecomparison::ReadBoolSetting(visitor, kChangeOnlySelectedKey)) {
        const bool subString = namecomparison::ReadBoolSetting(visitor, kChangeSubStringKey);
        const bool negated = namecomparison::ReadBoolSetting(visitor, kChangeNegatedKey);
        mComparison->setCurrentIndex(namecomparison::IndexOf(subString, negated));
        // Connected only now, so that showing the stored comparison writes nothing.
        connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
                SLOT(PopupMenu_EqualsSelectionChanged(int)));
    }
}

GMOvChangeOCVisibility::~GMOvChangeOCVisibility() = default;

void GMOvChangeOCVisibility::PopupMenu_EqualsSelectionChanged(int inIndex) {
    namecomparison::WriteFlags(GetVisitor(), inIndex, kChangeSubStringKey, kChangeNegatedKey);
    CommitVisitorSettings();
}
