#include "ui/check-action-panes/GMOvCheckAnnotPrintSetting.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckPrintText = 492682;
constexpr int32_t kCheckPrintList = 492683; // "print", "non-printing"

} // namespace

GMOvCheckAnnotPrintSetting::GMOvCheckAnnotPrintSetting(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* print = new QComboBox(this);
    print->addItems(GetLocalizedQStringList(kCheckPrintList));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kCheckPrintText), this));
    row->addWidget(print);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "print" stores true, "non-printing" false.
    GDict<int32_t, bool> states;
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("PrintSet"), print, MakeIndexBoolMapInverted(states)));
}

GMOvCheckAnnotPrintSetting::~GMOvCheckAnnotPrintSetting() = default;
