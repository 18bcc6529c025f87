/*
 * Builds a pane with a lead text, a window size field that carries a unit and a plain number field
 * for a node count. The constructor makes the widgets, lays them out in rows and then registers a
 * handler per field with AddHandler, which ties the field to the visitor setting of the given key.
 * Each widget has to exist before its handler, which receives it as a pointer.
 */
#include "ui/select-action-panes/GMOvSelectDenseGraphics.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kDenseGraphicsLeadText = 5300070;
constexpr int32_t kDenseGraphicsNodesText = 5300071;
constexpr int32_t kDenseGraphicsWindowText = 5300072;
constexpr int kDenseGraphicsFieldWidth = 80;

} // namespace

GMOvSelectDenseGraphics::GMOvSelectDenseGraphics(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* window = new GvvUnitSpinBoxWithVariable(this);
    window->setFixedWidth(kDenseGraphicsFieldWidth);
    // Zero is allowed here, while the node count below starts at 1.
    window->setMinimum(0);
    auto* nodes = new GvvLineEditWithVariable(this);
    nodes->setFixedWidth(kDenseGraphicsFieldWidth);
    // The line edit is passed as parent and so deletes the validator; setValidator takes no
    // ownership.
    auto* validator = new GQUIIntValidator(nodes);
    validator->SetMinimum(1);
    nodes->setValidator(validator);

    auto* windowRow = new QHBoxLayout;
    windowRow->addWidget(new QLabel(GetLocalizedQString(kDenseGraphicsWindowText), this));
    windowRow->addWidget(window);
    windowRow->addStretch(1);
    auto* nodesRow = new QHBoxLayout;
    nodesRow->addWidget(new QLabel(GetLocalizedQString(kDenseGraphicsNodesText), this));
    nodesRow->addWidget(nodes);
    nodesRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kDenseGraphicsLeadText), this));
    column->addLayout(windowRow);
    column->addLayout(nodesRow);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("NodesPerAreaThreshold"), nodes));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("WindowSize"), window));
}

GMOvSelectDenseGraphics::~GMOvSelectDenseGraphics() = default;
