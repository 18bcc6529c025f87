/*
 * Offers one popup of standards and stores a version code for the chosen one under "Version".
 * Texts and codes come from one table, so an item is added or moved in a single place.
 */
#include "ui/check-action-panes/GMOvCheckFileStructure.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kFileStructureText = 433450;

struct FileStructureItem {
    int32_t textId;
    int32_t version;
};

// The version codes of PDF/X-6, PDF/A-1 and PDF/A-2.
const FileStructureItem kFileStructureItems[] = {{433456, 8}, {433458, 6}, {433459, 7}};

} // namespace

GMOvCheckFileStructure::GMOvCheckFileStructure(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* standard = new QComboBox(this);
    GDict<int32_t, int32_t> versions(5);
    int32_t index = 0;
    for (const FileStructureItem& item : kFileStructureItems) {
        standard->addItem(GetLocalizedQString(item.textId));
        // The codes do not follow the item order, so the map is filled by hand: item 0 stores 8,
        // item 1 stores 6 and item 2 stores 7.
        versions.Set(index++, item.version);
    }
    BuildSingleFieldRow(this, kFileStructureText, standard);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), standard, versions));
}

GMOvCheckFileStructure::~GMOvCheckFileStructure() = default;
