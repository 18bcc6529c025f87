/*
 * Builds a one-row pane, a label beside a three-item popup, and binds the popup to a usage value
 * through an index map. The popup is returned so that the caller can work with it further, while
 * the pane holds the handler that links it to the setting.
 */
#include "ui/check-action-panes/GMOvLayerUsageRow.h"

#include "core/text/GBuffer.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace layerusagerow {

namespace {

// "Prints When Visible", "Never Prints", "Always Prints": the items run opposite to the values.
constexpr int32_t kFirstLayerUsagePrintStateText = 5204661;

} // namespace

QComboBox* Build(GMOvVisitorPane* pane, int32_t labelText) {
    auto* usage = new QComboBox(pane);
    for (int32_t i = 0; i < 3; ++i)
        usage->insertItem(usage->count(), GetLocalizedQString(kFirstLayerUsagePrintStateText + i));
    // The map counts down from 2 in steps of -1: item 0 stores 2, item 1 stores 1 and item 2
    // stores 0. Reordering the texts means changing this map too.
    GDict<int32_t, GOOCGroup::Usage> usages;
    pane->AddHandler(new GalvPopupHandler<GOOCGroup::Usage>(GBuffer("UsagePrint"), usage,
                                                            MakeIndexValueMap(usages, 3, 2, -1)));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(labelText), pane));
    row->addWidget(usage);
    row->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    return usage;
}

} // namespace layerusagerow
