/*
 * Offers two PDF/A parts in one labelled popup and ties the choice to the "Version" setting. The
 * popup is filled first, then a dictionary from item position to code goes with it to the handler.
 */
#include "ui/fix-action-panes/GMOvChangePDFAXMPSchemas.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kChangePDFAXMPSchemasLabel = 5203165;
// "PDF/A-1" and "PDF/A-2", stored as their PDF/X-and-PDF/A standard codes.
constexpr int32_t kChangePDFAXMPSchemasPDFA1 = 5203175;
const int32_t kChangePDFAXMPSchemasValues[] = {6, 7};

} // namespace

GMOvChangePDFAXMPSchemas::GMOvChangePDFAXMPSchemas(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* popup = new QComboBox(this);
    popup->addItem(GetLocalizedQString(kChangePDFAXMPSchemasPDFA1));
    popup->addItem(GetLocalizedQString(kChangePDFAXMPSchemasPDFA1 + 1));
    BuildSingleFieldRow(this, kChangePDFAXMPSchemasLabel, popup);

    // Position 0 stands for 6 and position 1 for 7, so the codes must keep the order of the two
    // addItem calls.
    GDict<int32_t, int32_t> values;
    int32_t index = 0;
    for (int32_t value : kChangePDFAXMPSchemasValues)
        values.Set(index++, value);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), popup, values));
}

GMOvChangePDFAXMPSchemas::~GMOvChangePDFAXMPSchemas() = default;
