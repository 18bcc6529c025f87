/*
 * Lays out a sentence in two rows with a check box below it, and gives each of the four inputs its
 * own handler for one visitor setting. The constructor first builds the widgets, then places them,
 * then adds the handlers, so the widgets are complete when the handlers receive them. After that
 * the pane keeps no pointer to them.
 */
#include "ui/select-action-panes/GMOvSelectSize.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectSizeLeadText = 471402;
constexpr int32_t kSelectSizeIsText = 471403;
constexpr int32_t kSelectSizeDirections = 471405; // "width", "height"
constexpr int32_t kSelectSizeComparisons = 440000;
constexpr int32_t kSelectSizeRotationText = 410668;
constexpr int kSelectSizeWidth = 80;

} // namespace

GMOvSelectSize::GMOvSelectSize(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* direction = new QComboBox(this);
    // The map below goes by position, so the localized list has to name the width first and the
    // height second.
    direction->addItems(GetLocalizedQStringList(kSelectSizeDirections));
    auto* comparison = new QComboBox(this);
    comparison->addItems(GetLocalizedQStringList(kSelectSizeComparisons));
    auto* size = new GvvUnitSpinBoxWithVariable(this);
    size->setFixedWidth(kSelectSizeWidth);
    // A width or a height has no negative value, so the spin box's range starts at 0.
    size->setMinimum(0);
    auto* rotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectSizeRotationText), this);

    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(GetLocalizedQString(kSelectSizeLeadText), this));
    first->addWidget(direction);
    first->addWidget(new QLabel(GetLocalizedQString(kSelectSizeIsText), this));
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addWidget(comparison);
    second->addWidget(size);
    second->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(first);
    column->addLayout(second);
    column->addWidget(rotation);
    column->addStretch(1);

    // Item 0 is the width (1), item 1 the height (2); comparison item i stores i + 1.
    GDict<int32_t, int32_t> directions;
    GDict<int32_t, int32_t> comparisons;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Direction"), direction,
                                             MakeIndexValueMap(directions, 2, 1)));
    // Only the position decides the stored number: the third comparison, index 2, stores 3
    // whatever its text says. Reordering the localized list would therefore change what existing
    // settings mean.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Size"), size));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
}

GMOvSelectSize::~GMOvSelectSize() = default;
