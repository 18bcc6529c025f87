/*
 * Keeps a page as its index alone, taken once in the constructor, and stores it as a small
 * dictionary that ReadObjectID can turn back into an equal id.
 */
#include "report/values/GrPageID.h"

#include "core/text/GName.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

const GName kGrPageIDType("Type");
const GName kPageIndex("PageIndex");

} // namespace

GrPageID::GrPageID(const GOPage* page) : mPageIndex(page != nullptr ? page->GetPageIndex() : -1) {}

GrPageID::~GrPageID() = default;

void GrPageID::Read(const GAObject& stored) {
    // "Type" is not looked at here, since ReadObjectID has already chosen this class by it.
    mPageIndex = GADict(stored).GetNumber(kPageIndex).GetInt();
}

GAObject GrPageID::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrPageIDType, GAName(doc, ObjectIDTypeName(kPage), GAObjectImp::kCreateDirect));
    dict.Put(kPageIndex, GANumber(doc, mPageIndex, GAObjectImp::kCreateDirect));
    return dict;
}

bool GrPageID::IsEqual(const GrObjectID& other) const {
    // The type test must come first, as the cast is valid only for a page id.
    return other.GetType() == kPage && static_cast<const GrPageID&>(other).mPageIndex == mPageIndex;
}

GrObjectIDPtr GrPageID::Clone() const {
    return GrObjectIDPtr(new GrPageID(*this));
}
