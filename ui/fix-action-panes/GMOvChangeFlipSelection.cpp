/*
 * Builds a choice between two reference areas and two radio buttons for the flip direction, and
 * binds them to "BoxType" and "FlipHorizontally". The direction is stored as a bool, so the two
 * buttons stand for the two values of one setting. After the layout is filled, the pane fixes its
 * minimum size from it.
 */
#include "ui/fix-action-panes/GMOvChangeFlipSelection.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "visitors/document/GOVChangeFlipSelection.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFlipSelectionLeadText = 476013;
constexpr int32_t kFlipSelectionBoundingBoxText = 471483;
constexpr int32_t kFlipSelectionVisibleAreaText = 471484;
constexpr int32_t kFlipSelectionHorizontally = 470921;
constexpr int32_t kFlipSelectionVertically = 470922;

} // namespace

GMOvChangeFlipSelection::GMOvChangeFlipSelection(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* box = new QComboBox(this);
    // The items are inserted at explicit positions because 0 and 1 are the keys of the boxes map
    // below.
    box->insertItem(0, QIcon(), GetLocalizedQString(kFlipSelectionBoundingBoxText));
    box->insertItem(1, QIcon(), GetLocalizedQString(kFlipSelectionVisibleAreaText));
    auto* across = new QRadioButton(GetLocalizedQString(kFlipSelectionHorizontally), this);
    auto* up = new QRadioButton(GetLocalizedQString(kFlipSelectionVertically), this);
    auto* direction = new QButtonGroup(this);
    direction->addButton(across, 0);
    direction->addButton(up, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* lead = new QHBoxLayout;
    lead->setContentsMargins(0, 0, 0, 0);
    lead->addWidget(new QLabel(GetLocalizedQString(kFlipSelectionLeadText), this));
    lead->addWidget(box);
    lead->addStretch(1);
    column->addLayout(lead);
    column->addWidget(across);
    column->addWidget(up);
    column->addStretch(1);

    GDict<int32_t, GOVChangeFlipSelection::BoxType> boxes;
    boxes.Set(0, GOVChangeFlipSelection::kSelectionBoundingBox);
    boxes.Set(1, GOVChangeFlipSelection::kVisibleArea);
    GDict<int32_t, bool> directions;
    // Button 0 stores true and button 1 false. There is no entry for -1, the id of a group with no
    // checked button, as a bool has no third value for it.
    directions.Set(0, true);
    directions.Set(1, false);
    AddHandler(
        new GalvPopupHandler<GOVChangeFlipSelection::BoxType>(GBuffer("BoxType"), box, boxes));
    AddHandler(
        new GalvRadioButtonGroupHandler<bool>(GBuffer("FlipHorizontally"), direction, directions));
    updateGeometry();
    // This has to follow the filling of the layout, because sizeHint() is worked out from the
    // widgets in it. The minimum keeps a surrounding layout from squeezing the pane below that
    // size; widgets added later would not be counted.
    setMinimumSize(sizeHint());
}

GMOvChangeFlipSelection::~GMOvChangeFlipSelection() = default;
