/*
 * Builds a label above a row with a comparison popup and an x-height field, and binds both to the
 * pane's settings. The interface language decides only the order in the row; keys and stored
 * values are the same in every language. The column is returned open at the bottom, so that the
 * caller can add more widgets and the closing stretch.
 */
#include "ui/check-action-panes/GMOvFontXHeightRow.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// "less than" ... "more than".
constexpr int32_t kFontXHeightComparisons = 440000;

} // namespace

QBoxLayout* BuildFontXHeightRows(GMOvVisitorPane* pane, int32_t leadId) {
    auto* lead = new QLabel(GetLocalizedQString(leadId), pane);
    auto* comparison = new QComboBox(pane);
    comparison->addItems(GetLocalizedQStringList(kFontXHeightComparisons));
    auto* xHeight = new GvvUnitSpinBoxWithVariable(pane);
    xHeight->setMinimum(0);

    auto* row = new QHBoxLayout;
    // In Japanese the value comes before the comparison, so the sentence reads naturally only with
    // the field first. The language code must match exactly.
    if (GetCurrentLanguage() == GString("jaJA")) {
        row->addWidget(xHeight);
        row->addWidget(comparison);
    } else {
        row->addWidget(comparison);
        row->addWidget(xHeight);
    }
    row->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lead);
    column->addLayout(row);

    // The map shifts the popup's index by one: the first item, index 0, is stored as 1 and the
    // sixth as 6.
    GDict<int32_t, int32_t> comparisons;
    pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), comparison,
                                                   MakeIndexValueMap_1to6(comparisons)));
    pane->AddHandler(new GalvUnitLineEditHandler(GBuffer("XHeight"), xHeight));
    return column;
}
