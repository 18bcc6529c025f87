/*
 * Builds two check boxes, each with an indented colour pane below it, and binds them to the keys
 * State, FillColor and StrokeColor. One group handler folds both boxes into the single State
 * value, while each colour pane has a handler of its own. Connectors and signal links tie each
 * pane to its box.
 */
#include "ui/fix-action-panes/GMOvChangeColorUI.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvCheckBoxGroupHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GalvColorPaneHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeColorUIFillText = 471200;
constexpr int32_t kChangeColorUIStrokeText = 471201;
constexpr int kChangeColorUIIndent = 15;
// "State" by the boxes' combination: neither, fill only, stroke only, both.
constexpr int32_t kChangeColorUIStates[] = {1, 2, 3, 4};

// Moves the pane 15 pixels to the right so that it reads as part of the box above; the stretch
// takes up the remaining width.
void ChangeColorUIIndented(QVBoxLayout* column, QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->addSpacing(kChangeColorUIIndent);
    row->addWidget(widget);
    row->addStretch(1);
    column->addLayout(row);
}

} // namespace

GMOvChangeColorUI::GMOvChangeColorUI(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeColorUIFillText), this);
    // Named as the buttons of a group key are: the key, "#" and the bit.
    fill->setObjectName(QStringLiteral("State#0"));
    auto* fillColor = new GMOvMutatorColorPane(this);
    auto* stroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeColorUIStrokeText), this);
    stroke->setObjectName(QStringLiteral("State#1"));
    auto* strokeColor = new GMOvMutatorColorPane(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(fill);
    ChangeColorUIIndented(column, fillColor);
    column->addWidget(stroke);
    ChangeColorUIIndented(column, strokeColor);
    column->addStretch(1);

    GTable<QCheckBox*> boxes;
    boxes.Append(fill);
    boxes.Append(stroke);
    GTable<int32_t> states;
    // The order of both tables matters: fill is bit 0 and stroke bit 1, so stroke alone is
    // combination 2 and picks the third entry, 3, and both boxes are combination 3 and pick 4.
    for (const int32_t state : kChangeColorUIStates)
        states.Append(state);
    AddHandler(new GalvCheckBoxGroupHandler<int32_t>(GBuffer("State"), boxes, states));
    AddHandler(MakeColorPaneHandler("FillColor", fillColor));
    AddHandler(MakeColorPaneHandler("StrokeColor", strokeColor));

    (new GalvCheckPaneConnector(this, fill))->AddPane(fillColor);
    (new GalvCheckPaneConnector(this, stroke))->AddPane(strokeColor);
    // Runs whenever the box changes, on clearing as well as on ticking.
    connect(fill, SIGNAL(stateChanged(int)), fillColor, SLOT(EnsureValidColor()));
    connect(stroke, SIGNAL(stateChanged(int)), strokeColor, SLOT(EnsureValidColor()));
}

GMOvChangeColorUI::~GMOvChangeColorUI() = default;
