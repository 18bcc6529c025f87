#include "ui/fix-action-panes/GMOvChangeBlendingColorSpace.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeBlendingGroupLabel = 492510;
constexpr int32_t kChangeBlendingSoftMaskLabel = 492511;
// "none", "gray", "RGB", "CMYK", one text each; "Do not change" apart.
constexpr int32_t kChangeBlendingSpaceTexts[] = {492505, 492506, 492507, 492508};
constexpr int32_t kChangeBlendingKeep = 492512;
// The value of "Do not change".
constexpr int32_t kChangeBlendingKeepValue = 4;

// A popup of the spaces from the given one on, then "Do not change"; item i stores first + i.
QComboBox* ChangeBlendingPopup(int32_t first, GDict<int32_t, int32_t>& values) {
    auto* popup = new QComboBox;
    int32_t index = 0;
    for (int32_t value = first; value < kChangeBlendingKeepValue; ++value) {
        popup->addItem(QIcon(), GetLocalizedQString(kChangeBlendingSpaceTexts[value]));
        values.Set(index++, value);
    }
    popup->addItem(QIcon(), GetLocalizedQString(kChangeBlendingKeep));
    values.Set(index, kChangeBlendingKeepValue);
    return popup;
}

QHBoxLayout* ChangeBlendingRow(QWidget* pane, int32_t labelId, QComboBox* popup) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(popup);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvChangeBlendingColorSpace::GMOvChangeBlendingColorSpace(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    GDict<int32_t, int32_t> groupValues;
    QComboBox* group = ChangeBlendingPopup(0, groupValues);
    // The soft-mask list has no "none": its "gray" stores 1.
    GDict<int32_t, int32_t> softMaskValues;
    QComboBox* softMask = ChangeBlendingPopup(1, softMaskValues);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(ChangeBlendingRow(this, kChangeBlendingGroupLabel, group));
    column->addLayout(ChangeBlendingRow(this, kChangeBlendingSoftMaskLabel, softMask));
    column->addStretch(1);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("BlendCS"), group, groupValues));
    // The key as the action spells it.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("LuminositySoftmasBlendCS"), softMask,
                                             softMaskValues));
}

GMOvChangeBlendingColorSpace::~GMOvChangeBlendingColorSpace() = default;
