/*
 * Turns a report detail of the general item into the visitor that makes its inventory and adds it
 * to the caller's list. A helper picks the visitor class by key and answers null for a key it does
 * not know; the public method turns that null into an exception carrying the localized name, so a
 * refused detail leaves the list unchanged.
 */
#include "profiles/items/GpetDocumentInventoryMaker.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "visitors/document/GOVInformInks.h"
#include "visitors/document/GOVInformLayers.h"
#include "visitors/document/GOVInformOutputIntent.h"
#include "visitors/document/GOVInformPageBoxes.h"

#include <memory>

namespace {
namespace documentinventorymaker {

const int32_t kGeneralNameID = 200100;

// One case per report detail.
std::unique_ptr<GOVisitorBase> NewInventory(int32_t detailKey) {
    switch (detailKey) {
    case GpetGeneral::kPageBoxesKey:
        return std::make_unique<GOVInformPageBoxes>();
    case GpetGeneral::kOutputIntentKey:
        return std::make_unique<GOVInformOutputIntent>();
    case GpetGeneral::kInksKey:
        return std::make_unique<GOVInformInks>();
    case GpetGeneral::kLayersKey:
        return std::make_unique<GOVInformLayers>();
    default:
        return nullptr;
    }
}

} // namespace documentinventorymaker
} // namespace

GpetDocumentInventoryMaker::~GpetDocumentInventoryMaker() = default;

void GpetDocumentInventoryMaker::CreateInventoryVisitor(int32_t detailKey,
                                                        GOVisitorList& out) const {
    std::unique_ptr<GOVisitorBase> visitor = documentinventorymaker::NewInventory(detailKey);
    if (!visitor) {
        GString name;
        LookupLocalizedString(documentinventorymaker::kGeneralNameID, name);
        throw GpetException(GpetException::kVisitorsNotAvailable, name);
    }
    // A silent inventory still reports when it is part of a profile.
    visitor->SetSeverityFlags(true);
    // Ownership is given up only here, after the flags are set; had that call thrown, the
    // unique_ptr would still have freed the visitor.
    out.Add(visitor.release());
}
