/*
 * Builds a row with a lead text and a popup of object kinds, and stores the bit mask of the chosen
 * kind instead of its position. The popup texts come from one localized list and the masks from an
 * array beside it, so the two must keep the same order and length.
 */
#include "ui/check-action-panes/GMOvCheckHalftonePhase.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckHalftonePhaseLead = 405340;
// "Paths", "Text", "Images", "All rendering objects".
constexpr int32_t kCheckHalftonePhaseObjects = 405331;
// The object-kind masks the items stand for: paths, text, images, and every rendering object
// (bits 10 to 19 and 22).
const int32_t kCheckHalftonePhasePurposes[] = {0x800, 0x4000, 0x8000, 0x4FFC00};

} // namespace

GMOvCheckHalftonePhase::GMOvCheckHalftonePhase(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mLead = new QLabel(GetLocalizedQString(kCheckHalftonePhaseLead), this);
    mObjects = new QComboBox(this);
    mObjects->setObjectName(QStringLiteral("Purpose"));
    mObjects->addItems(GetLocalizedQStringList(kCheckHalftonePhaseObjects));

    auto* inner = new QHBoxLayout;
    inner->addWidget(mObjects);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mLead);
    row->addLayout(inner);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, int32_t> purposes;
    int32_t index = 0;
    // Position 0 maps to 0x800, bit 11, and position 3 to 0x4FFC00. That last mask includes the
    // bits of the three before it: 11, 14 and 15.
    for (int32_t purpose : kCheckHalftonePhasePurposes)
        purposes.Set(index++, purpose);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Purpose"), mObjects, purposes));
}

GMOvCheckHalftonePhase::~GMOvCheckHalftonePhase() = default;
