#include "ui/check-action-panes/GMOvCheckFontEncoding.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kGMOvCheckFontEncodingLabel = 5203190;
// "PDF/A-1a", "PDF/A-1b", "PDF/A-2a", "PDF/A-2b", "PDF/A-2u".
constexpr int32_t kGMOvCheckFontEncodingItems = 5203125;

} // namespace

GMOvCheckFontEncoding::GMOvCheckFontEncoding(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* level = new QComboBox(this);
    level->addItems(GetLocalizedQStringList(kGMOvCheckFontEncodingItems));
    BuildSingleFieldRow(this, kGMOvCheckFontEncodingLabel, level, 1);

    // Item i stands for the PDF/A flavour i.
    GDict<int32_t, int32_t> levels;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PDFAVersion"), level,
                                             MakeIndexValueMap(levels, 5, 0)));
}

GMOvCheckFontEncoding::~GMOvCheckFontEncoding() = default;
