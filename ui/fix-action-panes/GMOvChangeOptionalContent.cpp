/*
 * Turns a table of setting keys and text ids into a column of check boxes, where one pass of the
 * loop makes a box, places it and binds it to its key. A further switch needs only a further row.
 */
#include "ui/fix-action-panes/GMOvChangeOptionalContent.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

// The key goes to the handler as the setting's name, while textId only picks the label.
struct OptionalContentSwitch {
    const char* key;
    int32_t textId;
};

// Layout and handler order.
const OptionalContentSwitch kOptionalContentSwitches[] = {
    {"RemoveConfigsKey", 5203334},    {"AddMissingOCCDNames", 5203330},
    {"MakeOCCDNamesUnique", 5203331}, {"RemoveOCCDOrderArray", 5203332},
    {"RemoveOCCDASEntry", 5203333},
};

} // namespace

GMOvChangeOptionalContent::GMOvChangeOptionalContent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const OptionalContentSwitch& entry : kOptionalContentSwitches) {
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(entry.textId), this);
        column->addWidget(box);
        AddHandler(new GalvCheckBoxHandler(GBuffer(entry.key), box));
    }
    column->addStretch(1);
}

GMOvChangeOptionalContent::~GMOvChangeOptionalContent() = default;
