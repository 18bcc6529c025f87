/*
 * Builds a pane with one combo box of page angles between two texts, and ties it to the setting
 * "Rotate" through a map from item index to angle.
 */
#include "ui/select-action-panes/GMOvSelectPageRotation.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageRotationLeadText = 494252;
constexpr int32_t kPageRotationUnitText = 494124;
constexpr int kPageRotationAngleWidth = 80;
// The same in every language.
constexpr int32_t kPageRotationAngles[] = {-90, 0, 90, 180};

} // namespace

GMOvSelectPageRotation::GMOvSelectPageRotation(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mAngle = new QComboBox(this);
    mAngle->setObjectName(QStringLiteral("Rotate"));
    mAngle->setFixedWidth(kPageRotationAngleWidth);
    GDict<int32_t, int32_t> angles;
    for (int32_t angle : kPageRotationAngles) {
        // The count is read before the item is added, so it is the index the new item will get:
        // -90 is stored under 0, 0 under 1, 90 under 2 and 180 under 3. With the two lines
        // swapped, each angle would belong to the item after it.
        angles.Set(mAngle->count(), angle);
        mAngle->addItem(QString::number(angle));
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kPageRotationLeadText), this));
    row->addWidget(mAngle);
    row->addWidget(new QLabel(GetLocalizedQString(kPageRotationUnitText), this));
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Rotate"), mAngle, angles));
}

GMOvSelectPageRotation::~GMOvSelectPageRotation() = default;
