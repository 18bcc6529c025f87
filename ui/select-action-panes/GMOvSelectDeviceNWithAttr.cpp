/*
 * Builds a pane for the DeviceN select: fill and stroke boxes, a drop-down for the kind and an
 * indented column of attribute boxes. Widgets and layouts are made first, then handlers tie the
 * controls to visitor setting keys, with one handler for the whole attribute group. The drop-down
 * stores its row plus one, while the attribute boxes together store one integer with a bit per
 * box. The choices come from localized lists, so the order of those lists decides which number a
 * choice stores.
 */
#include "ui/select-action-panes/GMOvSelectDeviceNWithAttr.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvCheckBoxGroupHandler.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectDeviceNWithAttrSelect = 494306;
constexpr int32_t kSelectDeviceNWithAttrFill = 400122;
constexpr int32_t kSelectDeviceNWithAttrStroke = 400123;
constexpr int32_t kSelectDeviceNWithAttrKindLabel = 494307;
// "DeviceN", "NChannel", "DeviceN and NChannel": 1, 2, 3.
constexpr int32_t kSelectDeviceNWithAttrKinds = 494309;
constexpr int32_t kSelectDeviceNWithAttrAttributesLabel = 494315;
// The six attributes, box i standing for bit i.
constexpr int32_t kSelectDeviceNWithAttrAttributes = 494317;
constexpr int kSelectDeviceNWithAttrIndent = 15;

} // namespace

GMOvSelectDeviceNWithAttr::GMOvSelectDeviceNWithAttr(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectDeviceNWithAttrFill), this);
    auto* stroke =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectDeviceNWithAttrStroke), this);
    auto* selectColumn = new QVBoxLayout;
    selectColumn->addWidget(new QLabel(GetLocalizedQString(kSelectDeviceNWithAttrSelect), this));
    selectColumn->addStretch(1);
    auto* boxColumn = new QVBoxLayout;
    boxColumn->addWidget(fill);
    boxColumn->addWidget(stroke);
    auto* selectRow = new QHBoxLayout;
    selectRow->addLayout(selectColumn);
    selectRow->addLayout(boxColumn);
    selectRow->addStretch(1);

    auto* kind = new QComboBox(this);
    kind->addItems(GetLocalizedQStringList(kSelectDeviceNWithAttrKinds));
    GDict<int32_t, int32_t> kinds;
    // Maps row to row plus one: 0 to 1, 1 to 2, 2 to 3. The row count is read from the drop-down,
    // so the items have to be added first.
    MakeIndexValueMap(kinds, kind->count(), 1);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(GetLocalizedQString(kSelectDeviceNWithAttrKindLabel), this));
    kindRow->addWidget(kind);
    kindRow->addStretch(1);

    // The attribute boxes get a parent widget of their own, whose layout indents them as one
    // block.
    auto* attributes = new QWidget(this);
    auto* attributeColumn = new QVBoxLayout;
    GTable<QCheckBox*> boxes;
    for (const QString& text : GetLocalizedQStringList(kSelectDeviceNWithAttrAttributes)) {
        auto* box = new GvvCheckBoxWithVariable(text, attributes);
        // Named as the buttons of a group key are: the key, "#" and the bit.
        box->setObjectName(QStringLiteral("Attributes#") + QString::number(boxes.GetCount()));
        attributeColumn->addWidget(box);
        // The position in this table is the box's bit, so boxes are appended in text order, and
        // after the name above has used the count.
        boxes.Append(box);
    }
    auto* attributeRow = new QHBoxLayout(attributes);
    attributeRow->setContentsMargins(0, 0, 0, 0);
    attributeRow->addSpacing(kSelectDeviceNWithAttrIndent);
    attributeRow->addLayout(attributeColumn);
    attributeRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(selectRow);
    column->addLayout(kindRow);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectDeviceNWithAttrAttributesLabel), this));
    column->addWidget(attributes);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("Fill"), fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Stroke"), stroke));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("DeviceNType"), kind, kinds));
    // Entry k of the table is k: the stored value is the bit set of the checked boxes.
    GTable<int32_t> values;
    // Six boxes give 1 << 6 = 64 entries, 0 to 63; boxes 0 and 2 checked select entry 5, which is
    // 1 + 4. The table doubles with each further box.
    for (int32_t k = 0; k < (int32_t(1) << boxes.GetCount()); ++k)
        values.Append(k);
    AddHandler(new GalvCheckBoxGroupHandler<int32_t>(GBuffer("Attributes"), boxes, values));
}

GMOvSelectDeviceNWithAttr::~GMOvSelectDeviceNWithAttr() = default;
