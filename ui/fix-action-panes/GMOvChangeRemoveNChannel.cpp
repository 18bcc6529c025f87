#include "ui/fix-action-panes/GMOvChangeRemoveNChannel.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvCheckBoxGroupHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

// "DeviceN", "NChannel with regular DeviceN color information only", "NChannel with color
// information additional to regular DeviceN": box i stands for bit i.
const int32_t kRemoveNChannelBoxes[] = {433045, 433046, 433047};

} // namespace

GMOvChangeRemoveNChannel::GMOvChangeRemoveNChannel(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    GTable<QCheckBox*> boxes;
    for (const int32_t text : kRemoveNChannelBoxes) {
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(text), this);
        // Named as the buttons of a group key are: the key, "#" and the bit.
        box->setObjectName(QStringLiteral("DeviceNTypes#") + QString::number(boxes.GetCount()));
        column->addWidget(box);
        boxes.Append(box);
    }
    column->addStretch(1);

    // Entry k of the table is k: the stored value is the bit set of the checked boxes.
    GTable<int32_t> values;
    for (int32_t k = 0; k < (int32_t(1) << boxes.GetCount()); ++k)
        values.Append(k);
    AddHandler(new GalvCheckBoxGroupHandler<int32_t>(GBuffer("DeviceNTypes"), boxes, values));
}

GMOvChangeRemoveNChannel::~GMOvChangeRemoveNChannel() = default;
