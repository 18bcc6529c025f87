/*
 * Builds two labelled popups, the kind of colour space and the attribute, each with a map from
 * item to stored value that its handler receives. Neither popup stores its plain item index: the
 * kind is shifted by one and the attribute is turned into a single bit.
 */
#include "ui/check-action-panes/GMOvCheckDeviceNAttr.h"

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

constexpr int32_t kCheckDeviceNAttrKindLabel = 433237;
constexpr int32_t kCheckDeviceNAttrAttributeLabel = 433238;
// "DeviceN" stores 1, "NChannel" 2.
constexpr int32_t kCheckDeviceNAttrKinds[] = {494309, 494310};
// The six attributes, item i storing bit i.
constexpr int32_t kCheckDeviceNAttrAttributes = 494317;

// Puts a new label and an existing popup in one row. The returned layout has no parent yet; the
// caller's addLayout gives it one.
QHBoxLayout* CheckDeviceNAttrRow(QWidget* pane, int32_t labelId, QComboBox* popup) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(popup);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvCheckDeviceNAttr::GMOvCheckDeviceNAttr(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* kind = new QComboBox(this);
    GDict<int32_t, int32_t> kinds;
    for (int32_t i = 0; i < 2; ++i) {
        kind->addItem(QIcon(), GetLocalizedQString(kCheckDeviceNAttrKinds[i]));
        // Item 0 stores 1 and item 1 stores 2, so the order of kCheckDeviceNAttrKinds decides what
        // is stored.
        kinds.Set(i, i + 1);
    }
    auto* attribute = new QComboBox(this);
    attribute->addItems(GetLocalizedQStringList(kCheckDeviceNAttrAttributes));
    GDict<int32_t, int32_t> attributes;
    // Runs over the items really loaded, so the order of the text list decides the bits: item 0
    // stores 1, item 3 stores 8 and item 5 stores 32.
    for (int32_t i = 0; i < attribute->count(); ++i)
        attributes.Set(i, int32_t(1) << i);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(CheckDeviceNAttrRow(this, kCheckDeviceNAttrKindLabel, kind));
    column->addLayout(CheckDeviceNAttrRow(this, kCheckDeviceNAttrAttributeLabel, attribute));
    column->addStretch(1);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("DeviceNType"), kind, kinds));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Attribute"), attribute, attributes));
}

GMOvCheckDeviceNAttr::~GMOvCheckDeviceNAttr() = default;
