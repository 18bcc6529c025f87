/*
 * Builds a pane that compares a line-art length with a limit, either for each piece or for the
 * whole document. Two radio buttons choose the scope, a popup the comparison and a unit field the
 * limit. The constructor lays them out and registers one handler per setting, each with the map
 * that turns button ids or popup rows into stored values.
 */
#include "ui/check-action-panes/GMOvCheckLengthOfLineArt.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kLineArtSingleText = 5204996;
constexpr int32_t kLineArtTotalText = 5204997;
constexpr int32_t kLineArtComparisons = 440000;
constexpr int kLineArtLengthWidth = 80;

} // namespace

GMOvCheckLengthOfLineArt::GMOvCheckLengthOfLineArt(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* single = new QRadioButton(GetLocalizedQString(kLineArtSingleText), this);
    auto* total = new QRadioButton(GetLocalizedQString(kLineArtTotalText), this);
    auto* option = new QButtonGroup(this);
    // The ids given here are the keys of the options map below; without explicit ids the group
    // would assign negative ones, which that map does not hold.
    option->addButton(single, 0);
    option->addButton(total, 1);
    auto* comparison = new QComboBox(this);
    comparison->addItems(GetLocalizedQStringList(kLineArtComparisons));
    auto* length = new GvvUnitSpinBoxWithVariable(this);
    length->setFixedWidth(kLineArtLengthWidth);
    // Lengths cannot be negative, and the floor is set before the handler takes over the field.
    length->setMinimum(0);

    auto* row = new QHBoxLayout;
    row->addWidget(comparison);
    row->addWidget(length);
    row->addStretch(1);
    // The group only makes the buttons exclusive and has no place on screen, so both buttons are
    // added to the layout themselves.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(single);
    column->addWidget(total);
    column->addLayout(row);
    column->addStretch(1);

    // The option is stored as its own type: button 0 each line art, button 1 all together.
    GDict<int32_t, int32_t> comparisons;
    GDict<int32_t, GOVCheckLengthOfLineArt::Options> options;
    options.Set(0, GOVCheckLengthOfLineArt::kEachSubPath);
    options.Set(1, GOVCheckLengthOfLineArt::kDocumentTotal);
    // The six comparisons are stored as 1 to 6 in popup order, so the first row gives 1. The rows
    // come from the string list, whose order therefore fixes what each number means.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvRadioButtonGroupHandler<GOVCheckLengthOfLineArt::Options>(
        GBuffer("PathOption"), option, options));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("CompareValue"), length));
}

GMOvCheckLengthOfLineArt::~GMOvCheckLengthOfLineArt() = default;
