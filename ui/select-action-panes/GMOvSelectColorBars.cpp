/*
 * Builds three length fields, for the smallest and largest patch size and for the border, and
 * binds each to its setting through a unit handler. The pane keeps no pointers to the fields: they
 * are its Qt children, and after construction the handlers work with them.
 */
#include "ui/select-action-panes/GMOvSelectColorBars.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectColorBarsBetweenText = 473431;
constexpr int32_t kSelectColorBarsAndText = 473432;
constexpr int32_t kSelectColorBarsBorderText = 473433;
// Applied with both signs, which gives every field the range from -500000 to 500000.
constexpr double kSelectColorBarsLimit = 500000;

// Sets both bounds explicitly, so the range doesn't depend on the widget's own defaults. The three
// fields share it.
GvvUnitSpinBoxWithVariable* SelectColorBarsField(QWidget* pane) {
    auto* field = new GvvUnitSpinBoxWithVariable(pane);
    field->setMinimum(-kSelectColorBarsLimit);
    field->setMaximum(kSelectColorBarsLimit);
    return field;
}

} // namespace

GMOvSelectColorBars::GMOvSelectColorBars(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* minimum = SelectColorBarsField(this);
    auto* maximum = SelectColorBarsField(this);
    auto* border = SelectColorBarsField(this);

    // Texts and fields alternate so that the row reads as one phrase: between, minimum, and,
    // maximum.
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(new QLabel(GetLocalizedQString(kSelectColorBarsBetweenText), this));
    sizes->addWidget(minimum);
    sizes->addWidget(new QLabel(GetLocalizedQString(kSelectColorBarsAndText), this));
    sizes->addWidget(maximum);
    sizes->addStretch(1);
    auto* borderRow = new QHBoxLayout;
    borderRow->addWidget(new QLabel(GetLocalizedQString(kSelectColorBarsBorderText), this));
    borderRow->addWidget(border);
    borderRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(sizes);
    column->addLayout(borderRow);
    column->addStretch(1);

    // The handlers come after the bounds are set, so the fields already have their full range when
    // they are bound.
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinPatchSize"), minimum));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MaxPatchSize"), maximum));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("ColorPatchesMaxBorder"), border));
}

GMOvSelectColorBars::~GMOvSelectColorBars() = default;
