/*
 * Fills a labelled popup from a table and ties it to the setting "PDFXVersion" through a map from
 * popup index to enum value.
 */
#include "ui/check-action-panes/GMOvCheckPDFXDeviceColors.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionValue.h"

#include <QComboBox>
#include <QIcon>

namespace {

constexpr int32_t kCheckPDFXDeviceColorsLabel = 5301600;
// Each row keeps a label next to the version it stores, so the popup and the map, both filled in
// one loop, cannot get out of step. Another standard takes just another row.
const struct {
    int32_t text;
    GOPDFXSupport::PDFXVersion version;
} kCheckPDFXDeviceColorsItems[] = {
    {5301601, GOPDFXSupport::kPDFX4},
    {5301602, GOPDFXSupport::kPDFX6},
};

} // namespace

GMOvCheckPDFXDeviceColors::GMOvCheckPDFXDeviceColors(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* version = new QComboBox;
    GDict<int32_t, GOPDFXSupport::PDFXVersion> versions;
    int32_t index = 0;
    for (const auto& item : kCheckPDFXDeviceColorsItems) {
        version->addItem(QIcon(), GetLocalizedQString(item.text));
        // The index is used and then raised, so item 0 maps to kPDFX4 and item 1 to kPDFX6.
        versions.Set(index++, item.version);
    }
    BuildSingleFieldRow(this, kCheckPDFXDeviceColorsLabel, version);
    // The handler is typed on the enum, not on int32_t, and the map's value type has to match it.
    AddHandler(new GalvPopupHandler<GOPDFXSupport::PDFXVersion>(GBuffer("PDFXVersion"), version,
                                                                versions));
}

GMOvCheckPDFXDeviceColors::~GMOvCheckPDFXDeviceColors() = default;
