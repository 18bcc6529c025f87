#include "visitors/document/GOVSelectInRegion.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectInRegionNameMessage = 410130;
// The Veriform flags of a region of a page box, annotations not handled.
const uint32_t kGOVSelectInRegionWorkflowFlags = 16384 | 32;
// Element boxes and regions are compared in the walk's page space.
const int32_t kRegionPageSpace = 2;

} // namespace

GOVSelectInRegion::GOVSelectInRegion(int32_t boxKind) : mBoxKind(boxKind), mHasRegion(false) {
    SetID(kVisitorID);
    SetFlags(kGOVSelectInRegionWorkflowFlags);
    SetSubID(0);
}

GOVSelectInRegion::GOVSelectInRegion(const GRectBase<double>& rect)
    : mBoxKind(0), mRect(rect), mHasRegion(false) {
    SetID(kVisitorID);
    SetFlags(kGOVSelectInRegionWorkflowFlags);
    SetSubID(0);
}

GOVSelectInRegion::GOVSelectInRegion(const GOVSelectInRegion& other) = default;

GOVSelectInRegion::~GOVSelectInRegion() = default;

GOVisitorBase* GOVSelectInRegion::Clone() const {
    return new GOVSelectInRegion(*this);
}

void GOVSelectInRegion::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectInRegionNameMessage, out);
}

void GOVSelectInRegion::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectInRegion::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GRectBase<double> GOVSelectInRegion::RegionOf(const GOPage& page) const {
    if (mBoxKind != 0)
        return page.GetBox(mBoxKind, true, 0);
    const GRectBase<double> media = page.GetBox(GOPage::kMediaBox, false, 0);
    return GRectBase<double>(mRect.mX0 + media.mX0, mRect.mY0 + media.mY0, mRect.mX1 + media.mX0,
                             mRect.mY1 + media.mY0);
}

bool GOVSelectInRegion::SelectPage(GOPage* page) {
    mHasRegion = false;
    try {
        GRectBase<double> region = RegionOf(*page);
        GMatrix pageMatrix;
        page->GetPageMatrix(pageMatrix);
        region.Transform(pageMatrix);
        mRegion = region;
        mHasRegion = true;
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
    return false;
}

bool GOVSelectInRegion::SelectElement(GOElement* element) {
    return mHasRegion && !element->HitTest(mRegion, kRegionPageSpace);
}

void CreateSelectInRegion(GOVisitorRegistration&) {
    Register(new GOVSelectInRegion(GOPage::kTrimBox));
}
