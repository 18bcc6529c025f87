/*
 * Offers a fixed set of angles in one popup, set between a lead text and a unit text, and gives
 * the popup with its index map to a handler for the "Rotation" setting. The numbers shown are the
 * numbers stored.
 */
#include "ui/check-action-panes/GMOvCheckPageRotation.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckRotationLeadText = 494262;
constexpr int32_t kCheckRotationUnitText = 494124;
constexpr int kCheckRotationComboWidth = 80;
// Plain items, not translated; there is none for 270.
const int32_t kCheckRotationAngles[] = {-90, 0, 90, 180};

} // namespace

GMOvCheckPageRotation::GMOvCheckPageRotation(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* angle = new QComboBox;
    angle->setFixedWidth(kCheckRotationComboWidth);
    GDict<int32_t, int32_t> angles;
    for (int32_t degrees : kCheckRotationAngles) {
        // Maps the index the next item will get to its angle: -90 goes under 0 and 180 under 3.
        // Adding the item first would shift each entry by one.
        angles.Set(angle->count(), degrees);
        angle->addItem(QString::number(degrees));
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kCheckRotationLeadText), this));
    row->addWidget(angle);
    row->addWidget(new QLabel(GetLocalizedQString(kCheckRotationUnitText), this));
    row->addStretch(1);
    // Giving the pane as parent installs this layout on it; the row joins it below.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Rotation"), angle, angles));
}

GMOvCheckPageRotation::~GMOvCheckPageRotation() = default;
