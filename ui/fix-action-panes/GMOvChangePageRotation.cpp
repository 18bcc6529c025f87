/*
 * Offers four angles in a combo box and ties the choice to the visitor's Rotate setting. One loop
 * fills both the combo box and the index map, and the handler that joins them is added once both
 * are complete.
 */
#include "ui/fix-action-panes/GMOvChangePageRotation.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangePageRotationLeadText = 494123;
constexpr int32_t kChangePageRotationUnitText = 494124;
constexpr int kChangePageRotationComboWidth = 80;

const int32_t kChangePageRotationAngles[] = {-90, 0, 90, 180};

} // namespace

GMOvChangePageRotation::GMOvChangePageRotation(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* angle = new QComboBox(this);
    angle->setFixedWidth(kChangePageRotationComboWidth);
    GDict<int32_t, int32_t> angles;
    int32_t index = 0;
    // The key counts up with the item appended in the same pass: 0 gives -90, 1 gives 0, 2 gives
    // 90 and 3 gives 180. The map holds the angle itself, so reordering the array moves the items
    // without changing what an angle stores.
    for (int32_t degrees : kChangePageRotationAngles) {
        angles.Set(index++, degrees);
        angle->insertItem(angle->count(), QIcon(), QString::number(degrees));
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kChangePageRotationLeadText), this));
    row->addWidget(angle);
    row->addWidget(new QLabel(GetLocalizedQString(kChangePageRotationUnitText), this));
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Rotate"), angle, angles));
}

GMOvChangePageRotation::~GMOvChangePageRotation() = default;
