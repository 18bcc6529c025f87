/*
 * Lays out a pane that picks layers and then states their visibility and their presence in the
 * palette. A bool setting read at the start decides whether the layer part is a plain explanation
 * or a full name test with its own handlers; the two lower rows are built in both cases. Most
 * widgets are tied to settings by handlers, but the comparison popup stands for two bool settings
 * at once, so it is filled by hand while building and written back by a separate function.
 */
#include "ui/check-action-panes/GMOvOCVisibilityLayout.h"

#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvNameComparison.h"
#include "ui/paneframework/GMOvVisitorPane.h"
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

namespace ocvisibilitylayout {

namespace {

constexpr int32_t kOCVisibilityMatchCaseText = 492159;
constexpr int32_t kOCVisibilityRegexText = 471123;
constexpr int kOCVisibilityNameMinimumWidth = 180;
const GBuffer kOCVisibilityOnlySelectedKey("OnlySelectedLayers");
const GBuffer kOCVisibilitySubStringKey("SubString");

QFrame* OCVisibilityLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

// Takes the id of the first text only; the second item's text has to sit at the next id. Item 0 is
// the positive choice for the inverted bool maps used in Build.
QComboBox* OCVisibilityCombo(QWidget* parent, int32_t firstText) {
    auto* combo = new QComboBox(parent);
    combo->insertItem(combo->count(), GetLocalizedQString(firstText));
    combo->insertItem(combo->count(), GetLocalizedQString(firstText + 1));
    return combo;
}

} // namespace

QComboBox* Build(GMOvVisitorPane* pane, GOVisitorBase* visitor, const Terms& terms) {
    QComboBox* comparison = nullptr;
    // Read once, before any widget exists, because it decides which widgets and handlers the pane
    // gets.
    const bool onlySelected =
        namecomparison::ReadBoolSetting(visitor, kOCVisibilityOnlySelectedKey);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);

    // In this case no name widgets are made and no handlers are added for "LayerName",
    // "RestrictToName", "MatchCase" and "RegularExpression", so this pane offers no way to edit
    // those settings.
    if (onlySelected) {
        auto* explanation = new QLabel(GetLocalizedQString(terms.selectedLayersText), pane);
        explanation->setWordWrap(true);
        column->addWidget(explanation);
        column->addWidget(OCVisibilityLine(pane));
    } else {
        // A copy of the pane's font, so that only the two headings become bold and the other
        // labels keep the normal weight.
        QFont bold = pane->font();
        bold.setWeight(QFont::Bold);
        auto* restrictions = new QLabel(GetLocalizedQString(terms.restrictionsText), pane);
        restrictions->setFont(bold);
        auto* actions = new QLabel(GetLocalizedQString(terms.actionsText), pane);
        actions->setFont(bold);
        auto* restrict =
            new GvvCheckBoxWithVariable(GetLocalizedQString(terms.restrictToNameText), pane);
        comparison = namecomparison::CreateComparisonComboBox(pane);
        auto* name = new GvvLineEditWithVariable(pane);
        name->setMinimumWidth(kOCVisibilityNameMinimumWidth);
        auto* matchCase =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kOCVisibilityMatchCaseText), pane);
        auto* regex =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kOCVisibilityRegexText), pane);

        auto* grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(comparison, 0, 0);
        grid->addWidget(name, 0, 1);
        grid->addWidget(matchCase, 1, 0);
        // Spans both grid columns, so that a long label does not widen the first column, which
        // holds the comparison popup.
        grid->addWidget(regex, 2, 0, 1, 2);
        grid->setColumnStretch(1, 1);
        auto* indented = new QHBoxLayout;
        indented->setContentsMargins(0, 0, 0, 0);
        indented->addSpacing(15);
        indented->addLayout(grid, 1);
        column->addWidget(restrictions);
        column->addWidget(restrict);
        column->addLayout(indented);
        column->addWidget(OCVisibilityLine(pane));
        column->addWidget(actions);

        // The four name-test widgets depend on the restriction box and are filed under it
        // together. The comparison popup belongs here too, although it has no handler of its own.
        auto* connector = new GalvCheckPaneConnector(pane, restrict);
        connector->AddPanes({comparison, name, matchCase, regex});
        pane->AddHandler(new GalvDataEntryHandler(GBuffer("LayerName"), name));
        pane->AddHandler(new GalvCheckBoxHandler(GBuffer("RestrictToName"), restrict));
        pane->AddHandler(new GalvCheckBoxHandler(GBuffer("MatchCase"), matchCase));
        pane->AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), regex));
    }

    auto* switchVisible = new GvvCheckBoxWithVariable(GetLocalizedQString(terms.visibleText), pane);
    QComboBox* visible = OCVisibilityCombo(pane, terms.firstVisibilityText);
    auto* switchPresence =
        new GvvCheckBoxWithVariable(GetLocalizedQString(terms.presenceText), pane);
    QComboBox* present = OCVisibilityCombo(pane, terms.firstPresenceText);
    auto* visibleRow = new QHBoxLayout;
    visibleRow->setContentsMargins(0, 0, 0, 0);
    visibleRow->addWidget(switchVisible);
    visibleRow->addWidget(visible);
    visibleRow->addStretch(1);
    auto* presenceRow = new QHBoxLayout;
    presenceRow->setContentsMargins(0, 0, 0, 0);
    presenceRow->addWidget(switchPresence);
    presenceRow->addWidget(present);
    presenceRow->addStretch(1);
    column->addLayout(visibleRow);
    column->addLayout(presenceRow);
    column->addStretch(1);

    (new GalvCheckPaneConnector(pane, switchVisible))->AddPane(visible);
    (new GalvCheckPaneConnector(pane, switchPresence))->AddPane(present);
    // The inverted maps put true first: item 0 stores true and item 1 stores false, for "Visible"
    // as for "InLayersPalette". Each popup has its own map.
    GDict<int32_t, bool> visibility;
    GDict<int32_t, bool> presence;
    pane->AddHandler(new GalvCheckBoxHandler(terms.visibleSwitchKey, switchVisible));
    pane->AddHandler(new GalvCheckBoxHandler(terms.presenceSwitchKey, switchPresence));
    pane->AddHandler(new GalvPopupHandler<bool>(GBuffer("Visible"), visible,
                                                MakeIndexBoolMapInverted(visibility)));
    pane->AddHandler(new GalvPopupHandler<bool>(GBuffer("InLayersPalette"), present,
                                                MakeIndexBoolMapInverted(presence)));
    // Has to come after the handlers are added, since they bring the stored state into the
    // switches. Done earlier, it would take the enabled state from boxes that do not show their
    // settings yet.
    visible->setEnabled(switchVisible->isChecked());
    present->setEnabled(switchPresence->isChecked());

    if (comparison && !namecomparison::ReadBoolSetting(visitor, kOCVisibilityOnlySelectedKey)) {
        const bool subString = namecomparison::ReadBoolSetting(visitor, kOCVisibilitySubStringKey);
        const bool negated = namecomparison::ReadBoolSetting(visitor, terms.negatedKey);
        // Two bools make one popup index, which a handler for a single key could not express. The
        // negation key comes from the terms, as it differs between the panes sharing this layout.
        comparison->setCurrentIndex(namecomparison::IndexOf(subString, negated));
        return comparison;
    }
    return nullptr;
}

// The counterpart of the index set at the end of Build: the index is split into the substring flag
// and the negation flag on the visitor. Both flags are written before the commit, so that a single
// commit covers the pair.
void WriteComparison(GMOvVisitorPane* pane, int index, const Terms& terms) {
    namecomparison::WriteFlags(pane->GetVisitor(), index, kOCVisibilitySubStringKey,
                               terms.negatedKey);
    pane->CommitVisitorSettings();
}

} // namespace ocvisibilitylayout
