/*
 * Takes the default colour space off images and remembers, for each XObject changed that way, the
 * XObject that came out. A later image drawing the same old XObject is given the stored result
 * without its colour space being looked at. That map is the shared state, so images share results
 * only when one instance visits them all.
 */
#include "model/native/GOVSaveImageDefaultColorspace.h"

#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOResource.h"

GOVSaveImageDefaultColorspace::GOVSaveImageDefaultColorspace(bool cmyk, bool rgb, bool gray)
    : mCMYK(cmyk), mRGB(rgb), mGray(gray), mReplacements(5) {}

GOVSaveImageDefaultColorspace::~GOVSaveImageDefaultColorspace() = default;

void GOVSaveImageDefaultColorspace::VisitImage(GOImage* image) {
    GOResource* before = image->GetResource();
    if (const GSharedObject<GOResource>* replacement = mReplacements.Find(before)) {
        // The default is cleared first because clearing can itself change the image's resource;
        // setting the shared XObject afterwards makes it the final one.
        image->SetDefaultColorSpace(nullptr);
        image->SetResource(replacement->Get());
        return;
    }
    auto* base = dynamic_cast<GOUniformColorSpace*>(
        GOColorSpaceResource::ResolveBaseSpace(image->GetColorSpace()));
    if (base == nullptr)
        return;
    const int32_t components = base->GetComponentCount();
    const bool wanted =
        (components == 4 && mCMYK) || (components == 3 && mRGB) || (components == 1 && mGray);
    // The colour space the image had before a default replaced it is the one beneath the
    // replacement it still carries; giving it back drops the replacement.
    if (!wanted || image->GetDefaultColorSpace() == nullptr)
        return;
    // Clearing the default may make the image release its old XObject. This reference keeps it
    // alive until the comparison below, so a new object cannot turn up at the same address and
    // pass for the old one.
    const GSharedObject<GOResource> held(before);
    image->SetDefaultColorSpace(nullptr);
    GOResource* after = image->GetResource();
    if (after != before)
        mReplacements.Set(before, GSharedObject<GOResource>(after));
}
