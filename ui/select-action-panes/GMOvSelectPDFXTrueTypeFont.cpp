/*
 * Fills one popup from a fixed list of version codes and ties it to the setting PDFXVersion. The
 * same loop adds each item and its map entry, so an item's index leads to the code behind its
 * name.
 */
#include "ui/select-action-panes/GMOvSelectPDFXTrueTypeFont.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "visitors/services/GOPDFXSupport.h"

#include <QComboBox>

namespace {

constexpr int32_t kSelectPDFXTrueTypeFontLabel = 5301400;
// The versions offered, in item order.
constexpr int32_t kSelectPDFXTrueTypeFontVersions[] = {
    GOPDFXSupport::kPDFA1, GOPDFXSupport::kPDFA2, GOPDFXSupport::kPDFX4, GOPDFXSupport::kPDFX6};

} // namespace

GMOvSelectPDFXTrueTypeFont::GMOvSelectPDFXTrueTypeFont(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* version = new QComboBox(this);
    GDict<int32_t, int32_t> versions(5);
    int32_t index = 0;
    for (int32_t code : kSelectPDFXTrueTypeFontVersions) {
        version->addItem(QStringFromGString(GOPDFXSupport::VersionName(code)));
        // The third item, index 2, stores kPDFX4. The code is stored, not the index, so the list
        // can be reordered without changing the meaning of stored values.
        versions.Set(index++, code);
    }
    BuildSingleFieldRow(this, kSelectPDFXTrueTypeFontLabel, version, 1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PDFXVersion"), version, versions));
}

GMOvSelectPDFXTrueTypeFont::~GMOvSelectPDFXTrueTypeFont() = default;
