/*
 * Finds pages whose TrimBox is touched by one image and no other content element, then selects
 * that image if it covers the box. The work is split over the walk: SelectPage inspects the whole
 * page in advance and leaves its candidate in mPageImage, and SelectImageInterface later compares
 * each visited image with that candidate and measures it. SelectPage therefore has to run before
 * the images of the same page are tested.
 */
#include "visitors/fontsimages/GOVSelectSingleImagePageImage.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVGetSelectedObjects.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace selectsingleimagepageimage {

const int32_t kNameMessage = 473910;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kSubID = 3;
const int32_t kImageKind = 52;
const int32_t kContentElementKinds = 90;
const int32_t kTrimBox = 4;
const int32_t kPageSpace = 2;

} // namespace selectsingleimagepageimage

GOVSelectSingleImagePageImage::GOVSelectSingleImagePageImage()
    : mAtMost(2, 2, 1, 0), mAtLeast(5, 2, 1, 0) {
    SetID(kVisitorID);
    SetFlags(selectsingleimagepageimage::kWorkflowFlags);
    SetSubID(selectsingleimagepageimage::kSubID);
}

// mPageImage keeps its null initializer in a copy, so a clone selects nothing until its own
// SelectPage has run.
GOVSelectSingleImagePageImage::GOVSelectSingleImagePageImage(
    const GOVSelectSingleImagePageImage& other)
    : GOVDefaultSelect(other), mAtMost(2, 2, 1, 0), mAtLeast(5, 2, 1, 0) {}

GOVSelectSingleImagePageImage::~GOVSelectSingleImagePageImage() = default;

GOVisitorBase* GOVSelectSingleImagePageImage::Clone() const {
    return new GOVSelectSingleImagePageImage(*this);
}

void GOVSelectSingleImagePageImage::GetName(GString& out) const {
    LookupLocalizedString(selectsingleimagepageimage::kNameMessage, out);
}

void GOVSelectSingleImagePageImage::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectSingleImagePageImage::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectSingleImagePageImage::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectSingleImagePageImage::SelectPage(GOPage* page) {
    // Reset before any early return, so a candidate from the previous page cannot survive into
    // this one.
    mPageImage = nullptr;
    if (page == nullptr)
        return false;
    const GProgressSection section(0.0);
    const GRectBase<double> trim = page->GetBox(selectsingleimagepageimage::kTrimBox, false,
                                                selectsingleimagepageimage::kPageSpace);
    GOVSelectHitElement touching(trim, false, true, false);
    touching.SetHitType(GOVSelectHitElement::kHit);
    touching.SetClipMode(GOVSelectHitElement::kClipWhenMeeting);
    touching.SetPrecise(true);
    GOVGetSelectedObjects collect;
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    // The order matters: the first pass selects what touches the TrimBox, the second gathers that
    // selection, and the third takes it off again so that it does not stay behind for the rest of
    // the walk.
    page->Process(touching);
    page->Process(collect);
    page->Process(removeTop);
    const GTable<GOObject*>& objects = *collect.GetObjects();
    const GOObjectKindSet images(selectsingleimagepageimage::kImageKind);
    const GOObjectKindSet elements(selectsingleimagepageimage::kContentElementKinds);
    for (int32_t i = 0; i < objects.GetCount(); ++i) {
        GOObject* object = objects[i];
        const GOObjectKindSet& kinds = object->GetKindSet();
        if (kinds.Intersects(images)) {
            // A second image rules the page out. For two images the first sets the candidate, the
            // second clears it, and the break keeps a third from being taken as the only one.
            if (mPageImage != nullptr) {
                mPageImage = nullptr;
                break;
            }
            mPageImage = dynamic_cast<GOElement*>(object);
        } else if (kinds.Intersects(elements)) {
            // One content element that is not an image is enough to rule the page out, even if an
            // image was found before it. Objects of neither kind set are passed over.
            mPageImage = nullptr;
            break;
        }
    }
    // The result is kept in mPageImage; the page itself is refused in every case.
    return false;
}

bool GOVSelectSingleImagePageImage::SelectImageInterface(GOImageInterface* image) {
    // With no candidate nothing matches, so images on a page that was ruled out end here without
    // being measured.
    if (image == nullptr || mPageImage == nullptr || image->GetElement() != mPageImage)
        return false;
    const GOPage* page = GOContextStack::TopPage();
    if (page == nullptr)
        return false;
    const GRectBase<double> trim = page->GetBox(selectsingleimagepageimage::kTrimBox, false,
                                                selectsingleimagepageimage::kPageSpace);
    GRectBase<double> box;
    GOVGetClippedBoundingBox measure(false, &box);
    mPageImage->Process(measure);
    // The measured box is brought through the page matrix before the comparison, as the TrimBox
    // was requested in page space.
    box.Transform(GOContextStack::TopPageMatrix());
    // Each edge is compared separately, low edges with mAtLeast and high edges with mAtMost. A
    // TrimBox from 0 to 600 is covered in x by an image from -10 to 610, but not by one from 50 to
    // 610, since 0 is not at least 50.
    return mAtLeast.Compare(trim.mX0, box.mX0) && mAtMost.Compare(trim.mX1, box.mX1) &&
           mAtLeast.Compare(trim.mY0, box.mY0) && mAtMost.Compare(trim.mY1, box.mY1);
}

void CreateSelectSingleImagePageImage(GOVisitorRegistration&) {
    Register(new GOVSelectSingleImagePageImage());
}
