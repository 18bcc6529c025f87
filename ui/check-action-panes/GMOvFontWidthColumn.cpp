/*
 * Builds a column with an explanation, a tolerance field with its unit and a check box, then binds
 * the field and the box to the pane's settings. The caller chooses the explanation and how the
 * column closes; the other texts and the keys are fixed, so panes using it share the same
 * settings.
 */
#include "ui/check-action-panes/GMOvFontWidthColumn.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFontWidthColumnToleranceText = 494406;
constexpr int32_t kFontWidthColumnUnitText = 494407;
constexpr int32_t kFontWidthColumnVerticalText = 494408;
constexpr int32_t kFontWidthColumnDecimals = 4;
constexpr int kFontWidthColumnFieldWidth = 120;

} // namespace

// The column is installed as the pane's layout, so this can run only once for a pane and before it
// has another layout.
void BuildFontWidthColumn(GMOvVisitorPane* pane, int32_t explanationId, int closingStretch) {
    auto* explanation = new QLabel(GetLocalizedQString(explanationId), pane);
    // Without wrapping, the label would ask for the width of its whole text on one line and force
    // the pane that wide.
    explanation->setWordWrap(true);
    auto* tolerance = new GvvLineEditWithVariable(pane);
    auto* validator = new GQUIDoubleValidator(tolerance);
    // Limits the digits after the decimal point: 0.0005 fits, 0.00005 has one too many. No range
    // is set here.
    validator->SetDecimals(kFontWidthColumnDecimals);
    tolerance->setValidator(validator);
    tolerance->setFixedWidth(kFontWidthColumnFieldWidth);
    auto* vertical =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kFontWidthColumnVerticalText), pane);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kFontWidthColumnToleranceText), pane));
    row->addWidget(tolerance);
    row->addWidget(new QLabel(GetLocalizedQString(kFontWidthColumnUnitText), pane));
    row->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
    column->addLayout(row);
    column->addWidget(vertical);
    column->addStretch(closingStretch);

    pane->AddHandler(new GalvDataEntryHandler(GBuffer("Tolerance"), tolerance));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("CheckVerticalWidth"), vertical));
}
