/*
 * Places one combo box between two labels and binds its row to the boolean setting "PrintSet". The
 * class has no slot and no member of its own, so the link between box and setting rests on the
 * popup handler.
 */
#include "ui/select-action-panes/GMOvSelectAnnotationByPrint.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectPrintText = 492672;
constexpr int32_t kSelectPrintList = 492673; // "set", "not set"
constexpr int32_t kSelectPrintTailText = 492676;

} // namespace

GMOvSelectAnnotationByPrint::GMOvSelectAnnotationByPrint(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* print = new QComboBox(this);
    // The list has to deliver "set" before "not set": the map below goes by row number, row 0 for
    // true and row 1 for false, and knows nothing of the words.
    print->addItems(GetLocalizedQStringList(kSelectPrintList));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(kSelectPrintText), this));
    row->addWidget(print);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectPrintTailText), this));
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "set" stores true, "not set" false.
    GDict<int32_t, bool> states;
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("PrintSet"), print, MakeIndexBoolMapInverted(states)));
}

GMOvSelectAnnotationByPrint::~GMOvSelectAnnotationByPrint() = default;
