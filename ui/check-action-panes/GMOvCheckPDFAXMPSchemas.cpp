/*
 * Shows a popup of two standards and ties it to the setting "Version" through a map from popup
 * index to stored code.
 */
#include "ui/check-action-panes/GMOvCheckPDFAXMPSchemas.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckPDFAXMPSchemasLabel = 5203170;
// "PDF/A-1" and "PDF/A-2", stored as their PDF/X-and-PDF/A standard codes.
constexpr int32_t kCheckPDFAXMPSchemasPDFA1 = 5203175;
// Entry i belongs to popup item i: the first item stores 6 and the second 7, so the stored value
// is not the index.
const int32_t kCheckPDFAXMPSchemasValues[] = {6, 7};

} // namespace

GMOvCheckPDFAXMPSchemas::GMOvCheckPDFAXMPSchemas(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* popup = new QComboBox(this);
    popup->addItem(GetLocalizedQString(kCheckPDFAXMPSchemasPDFA1));
    // The second text has no constant of its own; its id is the first plus one, 5203176, so the
    // two must stay adjacent.
    popup->addItem(GetLocalizedQString(kCheckPDFAXMPSchemasPDFA1 + 1));
    BuildSingleFieldRow(this, kCheckPDFAXMPSchemasLabel, popup);

    GDict<int32_t, int32_t> values;
    int32_t index = 0;
    for (int32_t value : kCheckPDFAXMPSchemasValues)
        values.Set(index++, value);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), popup, values));
}

GMOvCheckPDFAXMPSchemas::~GMOvCheckPDFAXMPSchemas() = default;
