/*
 * Shows either a short explanation or a form for a name test, depending on "OnlySelectedLayers".
 * In the form, the text field and the check boxes reach the settings through handlers. The
 * comparison combo box does not: its row stands for two settings at once, so the constructor
 * computes the row from them and the slot writes both back and commits.
 */
#include "ui/select-action-panes/GMOvRemoveEmptyLayers.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvNameComparison.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemoveSelectedEmptyLayersText = 5203552;
constexpr int32_t kRemoveRestrictToNameText = 5203550;
constexpr int32_t kRemoveMatchCaseText = 492159;
constexpr int32_t kRemoveRegexText = 471123;
constexpr int kRemoveNameMinimumWidth = 180;
// The constructor reads these two settings and the slot writes them, so both take the keys from
// here and cannot drift apart.
const GBuffer kRemoveSubStringKey("SubString");
const GBuffer kRemoveNegatedKey("Not");

} // namespace

GMOvRemoveEmptyLayers::GMOvRemoveEmptyLayers(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mComparison(nullptr) {
    const bool onlySelected =
        namecomparison::ReadBoolSetting(visitor, GBuffer("OnlySelectedLayers"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // In this mode the pane ends here: mComparison stays null, no handler is added and the slot is
    // not connected.
    if (onlySelected) {
        auto* explanation = new QLabel(GetLocalizedQString(kRemoveSelectedEmptyLayersText), this);
        explanation->setWordWrap(true);
        column->addWidget(explanation);
        column->addStretch(1);
        return;
    }

    auto* restrict =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRemoveRestrictToNameText), this);
    mComparison = namecomparison::CreateComparisonComboBox(this);
    auto* name = new GvvLineEditWithVariable(this);
    name->setMinimumWidth(kRemoveNameMinimumWidth);
    auto* matchCase = new GvvCheckBoxWithVariable(GetLocalizedQString(kRemoveMatchCaseText), this);
    auto* regex = new GvvCheckBoxWithVariable(GetLocalizedQString(kRemoveRegexText), this);

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(mComparison);
    nameRow->addWidget(name, 1);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->addLayout(nameRow);
    nameColumn->addWidget(matchCase);
    nameColumn->addWidget(regex);
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 0, 0);
    // The spacer pushes the name controls 15 pixels to the right, so that they read as belonging
    // to the check box above them.
    indented->addItem(new QSpacerItem(15, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
    indented->addLayout(nameColumn, 1);
    column->addWidget(restrict);
    column->addLayout(indented);
    column->addStretch(1);

    // The four controls of the name test are handed to the connector together, with the restrict
    // box as the one that governs them.
    auto* connector = new GalvCheckPaneConnector(this, restrict);
    connector->AddPanes({mComparison, name, matchCase, regex});

    const bool subString = namecomparison::ReadBoolSetting(visitor, kRemoveSubStringKey);
    const bool negated = namecomparison::ReadBoolSetting(visitor, kRemoveNegatedKey);
    // Two flags fold into one row number here, and WriteFlags unfolds it again in the slot. Both
    // rely on the order of the rows that CreateComparisonComboBox made.
    mComparison->setCurrentIndex(namecomparison::IndexOf(subString, negated));
    AddHandler(new GalvDataEntryHandler(GBuffer("LayerName"), name));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RestrictToName"), restrict));
    AddHandler(new GalvCheckBoxHandler(GBuffer("MatchCase"), matchCase));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), regex));
    // Connected only now, so that showing the stored comparison writes nothing.
    connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_EqualsSelectionChanged(int)));
}

GMOvRemoveEmptyLayers::~GMOvRemoveEmptyLayers() = default;

void GMOvRemoveEmptyLayers::PopupMenu_EqualsSelectionChanged(int inIndex) {
    // Both flags are written before the single commit, so the commit sees the new pair and not one
    // new flag beside an old one.
    namecomparison::WriteFlags(GetVisitor(), inIndex, kRemoveSubStringKey, kRemoveNegatedKey);
    CommitVisitorSettings();
}
