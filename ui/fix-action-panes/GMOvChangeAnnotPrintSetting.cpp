#include "ui/fix-action-panes/GMOvChangeAnnotPrintSetting.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangePrintText = 492692;
constexpr int32_t kChangePrintList = 492693; // "Printing", "Non-Printing"

} // namespace

GMOvChangeAnnotPrintSetting::GMOvChangeAnnotPrintSetting(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* print = new QComboBox(this);
    print->addItems(GetLocalizedQStringList(kChangePrintList));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kChangePrintText), this));
    row->addWidget(print);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "Printing" stores true, "Non-Printing" false.
    GDict<int32_t, bool> states;
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("SetPrint"), print, MakeIndexBoolMapInverted(states)));
}

GMOvChangeAnnotPrintSetting::~GMOvChangeAnnotPrintSetting() = default;
