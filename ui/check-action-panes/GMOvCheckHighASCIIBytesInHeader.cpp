/*
 * Builds a column of check boxes from a table of texts and setting keys, and ties each box to its
 * key as soon as it is created.
 */
#include "ui/check-action-panes/GMOvCheckHighASCIIBytesInHeader.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

struct HeaderCheckBox {
    int32_t textId;
    const char* key;
};

const HeaderCheckBox kHeaderCheckBoxes[] = {
    {5301200, "UsePDFACheck"},
    {5301201, "UsePDFA2Check"},
    {5301202, "VersionCheck"},
};

} // namespace

GMOvCheckHighASCIIBytesInHeader::GMOvCheckHighASCIIBytesInHeader(GOVisitorBase* visitor,
                                                                 QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The table order is the order on screen. An entry added to the table gets its box and its
    // handler here without further changes, provided its key is one the visitor knows.
    for (const HeaderCheckBox& entry : kHeaderCheckBoxes) {
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(entry.textId), this);
        column->addWidget(box);
        AddHandler(new GalvCheckBoxHandler(GBuffer(entry.key), box));
    }
    column->addStretch(1);
}

GMOvCheckHighASCIIBytesInHeader::~GMOvCheckHighASCIIBytesInHeader() = default;
