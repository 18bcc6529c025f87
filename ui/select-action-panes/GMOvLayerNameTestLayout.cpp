/*
 * Builds and stores a layer-name test for panes that share this layout. The name and the two check
 * boxes reach their settings through handlers; the comparison popup has none, so Build reads it
 * from two flags and WriteComparison writes it back. The pane that calls Build has to connect the
 * popup itself and pass each new index to WriteComparison.
 */
#include "ui/select-action-panes/GMOvLayerNameTestLayout.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvNameComparison.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace layernametestlayout {

namespace {

constexpr int32_t kLayerNameTestMatchCaseText = 492159;
constexpr int32_t kLayerNameTestRegexText = 471123;
constexpr int kLayerNameTestMinimumWidth = 180;
// One comparison is stored as this pair of flags; reading and writing share the keys so that both
// sides always mean the same settings.
const GBuffer kLayerNameTestSubStringKey("SubString");
const GBuffer kLayerNameTestNegatedKey("NotContains");

} // namespace

QComboBox* Build(GMOvVisitorPane* pane, GOVisitorBase* visitor, int32_t headingText) {
    QComboBox* comparison = namecomparison::CreateComparisonComboBox(pane);
    auto* name = new GvvLineEditWithVariable(pane);
    name->setMinimumWidth(kLayerNameTestMinimumWidth);
    auto* matchCase =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kLayerNameTestMatchCaseText), pane);
    auto* regex = new GvvCheckBoxWithVariable(GetLocalizedQString(kLayerNameTestRegexText), pane);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(comparison);
    row->addWidget(name, 1);
    // Installs the layout on the pane, which must not have one yet, because Qt does not replace an
    // existing layout.
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(headingText), pane));
    column->addLayout(row);
    column->addWidget(matchCase);
    column->addWidget(regex);
    column->addStretch(1);

    pane->AddHandler(new GalvDataEntryHandler(GBuffer("LayerName"), name));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("MatchCase"), matchCase));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), regex));

    // The popup's index is not stored anywhere; it is worked out from the two flags each time the
    // pane is built.
    const bool subString = namecomparison::ReadBoolSetting(visitor, kLayerNameTestSubStringKey);
    const bool negated = namecomparison::ReadBoolSetting(visitor, kLayerNameTestNegatedKey);
    comparison->setCurrentIndex(namecomparison::IndexOf(subString, negated));
    return comparison;
}

void WriteComparison(GMOvVisitorPane* pane, int index) {
    // The flags are written before the commit, so the commit covers the new comparison.
    namecomparison::WriteFlags(pane->GetVisitor(), index, kLayerNameTestSubStringKey,
                               kLayerNameTestNegatedKey);
    pane->CommitVisitorSettings();
}

} // namespace layernametestlayout
