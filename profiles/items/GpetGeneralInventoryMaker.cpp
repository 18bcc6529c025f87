/*
 * Turns a report-detail key into the visitor that takes the inventory of that detail. A fixed
 * table pairs each key with a function that creates the matching visitor. CreateInventoryVisitor
 * searches the table, raises the severity flags on the new visitor and hands it over to the
 * caller's list. A key without a row ends in an exception before anything is added to the list.
 */
#include "profiles/items/GpetGeneralInventoryMaker.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "visitors/document/GOVInformColors.h"
#include "visitors/document/GOVInformFonts.h"
#include "visitors/document/GOVInformImages.h"
#include "visitors/document/GOVInformInks.h"
#include "visitors/document/GOVInformLayers.h"
#include "visitors/document/GOVInformOPI.h"
#include "visitors/document/GOVInformOutputIntent.h"
#include "visitors/document/GOVInformPageBoxes.h"
#include "visitors/document/GOVInformPageColorType.h"

#include <memory>

namespace {
namespace generalinventorymaker {

// "General".
const int32_t kItemNameMessage = 200100;

// A constructor has no address that a table could store, so this wraps each one in a plain
// function of one common type. The caller owns the result.
template <class T>
GOVisitorBase* MakeInventory() {
    return new T();
}

struct Detail {
    int32_t key;
    GOVisitorBase* (*make)();
};

// One line per report detail.
const Detail kDetails[] = {
    {GpetGeneral::kFontsKey, &MakeInventory<GOVInformFonts>},
    {GpetGeneral::kImagesKey, &MakeInventory<GOVInformImages>},
    {GpetGeneral::kColorKey, &MakeInventory<GOVInformColors>},
    {GpetGeneral::kOPIKey, &MakeInventory<GOVInformOPI>},
    {GpetGeneral::kPageBoxesKey, &MakeInventory<GOVInformPageBoxes>},
    {GpetGeneral::kOutputIntentKey, &MakeInventory<GOVInformOutputIntent>},
    {GpetGeneral::kInksKey, &MakeInventory<GOVInformInks>},
    {GpetGeneral::kLayersKey, &MakeInventory<GOVInformLayers>},
    {GpetGeneral::kPageColorTypeKey, &MakeInventory<GOVInformPageColorType>},
};

} // namespace generalinventorymaker
} // namespace

GpetGeneralInventoryMaker::~GpetGeneralInventoryMaker() = default;

void GpetGeneralInventoryMaker::CreateInventoryVisitor(int32_t detailKey,
                                                       GOVisitorList& out) const {
    for (const generalinventorymaker::Detail& detail : generalinventorymaker::kDetails) {
        if (detail.key != detailKey)
            continue;
        // Held here until the list takes it over, so an exception while the flags are set does not
        // leak the visitor.
        std::unique_ptr<GOVisitorBase> visitor(detail.make());
        visitor->SetSeverityFlags(true);
        out.Add(visitor.release());
        return;
    }
    // Reached only when no row matched the key, since a match returns from inside the loop.
    GString name;
    LookupLocalizedString(generalinventorymaker::kItemNameMessage, name);
    throw GpetException(GpetException::kVisitorsNotAvailable, name);
}
