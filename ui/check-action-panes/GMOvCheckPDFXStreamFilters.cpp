/*
 * Shows one popup of ten versions and ties it to the "PDFXVersion" setting. A single table
 * supplies both the item texts and the stored codes, so the two cannot drift apart.
 */
#include "ui/check-action-panes/GMOvCheckPDFXStreamFilters.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kStreamFiltersText = 433217;

struct StreamFiltersItem {
    int32_t textId;
    int32_t version;
};

// The PDF/X versions in their order, then PDF/A-1 and PDF/A-2, whose codes lie between.
const StreamFiltersItem kStreamFiltersItems[] = {
    {473710, 0}, {473711, 1}, {473712, 2}, {473713, 3}, {473714, 4},
    {473715, 5}, {473718, 8}, {473719, 9}, {473716, 6}, {473717, 7},
};

} // namespace

GMOvCheckPDFXStreamFilters::GMOvCheckPDFXStreamFilters(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* versions = new QComboBox;
    GDict<int32_t, int32_t> codes(5);
    int32_t index = 0;
    for (const StreamFiltersItem& item : kStreamFiltersItems) {
        versions->addItem(GetLocalizedQString(item.textId));
        // The key is the item's position, not its code: item 6 shows text 473718 and stores 8,
        // while item 8 shows 473716 and stores 6.
        codes.Set(index++, item.version);
    }
    BuildSingleFieldRow(this, kStreamFiltersText, versions);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PDFXVersion"), versions, codes));
}

GMOvCheckPDFXStreamFilters::~GMOvCheckPDFXStreamFilters() = default;
