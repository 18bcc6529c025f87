#include "ui/select-action-panes/GMOvSelectLayersByUsage.h"

#include "core/text/GBuffer.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGMOvSelectLayersByUsagePrintText = 5204660;
// "Prints When Visible", "Never Prints", "Always Prints": the items run opposite to the values.
constexpr int32_t kFirstPrintStateText = 5204661;

} // namespace

GMOvSelectLayersByUsage::GMOvSelectLayersByUsage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mUsage = new QComboBox(this);
    for (int32_t i = 0; i < 3; ++i)
        mUsage->insertItem(mUsage->count(), GetLocalizedQString(kFirstPrintStateText + i));
    GDict<int32_t, GOOCGroup::Usage> usages;
    AddHandler(new GalvPopupHandler<GOOCGroup::Usage>(GBuffer("UsagePrint"), mUsage,
                                                      MakeIndexValueMap(usages, 3, 2, -1)));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kGMOvSelectLayersByUsagePrintText), this));
    row->addWidget(mUsage);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
}

GMOvSelectLayersByUsage::~GMOvSelectLayersByUsage() = default;
