/*
 * Maps colour spaces equivalent to the resources' defaults back to device spaces. The constructor
 * fills a pair of default and device space for each requested family, RegisterReplacement searches
 * the chain of nested spaces for a match, and VisitImage applies the result to images. Conversions
 * are remembered in mConvertedImages, so elements share a converted copy only when the same
 * visitor handles them.
 */
#include "model/resources/GOReplaceWithDeviceCS.h"

#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GAName.h"

namespace {

GOColorSpaceResource* NewReplacementDeviceSpace(const GADoc& doc, const char* name) {
    return GOObjectFactory::Instance()->GetColorSpaceResource(
        GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect), false);
}

} // namespace

GOReplaceWithDeviceCS::GOReplaceWithDeviceCS(GOResourceManager& resources, bool replaceCMYK,
                                             bool replaceRGB, bool replaceGray)
    : mDoc(resources.GetDocument()) {
    // A family not asked for leaves both its members null, and RegisterReplacement passes over it.
    if (replaceCMYK) {
        mDefaultCMYK = resources.GetDefaultCMYK();
        mDeviceCMYK = NewReplacementDeviceSpace(mDoc, "DeviceCMYK");
    }
    if (replaceRGB) {
        mDefaultRGB = resources.GetDefaultRGB();
        mDeviceRGB = NewReplacementDeviceSpace(mDoc, "DeviceRGB");
    }
    if (replaceGray) {
        mDefaultGray = resources.GetDefaultGray();
        mDeviceGray = NewReplacementDeviceSpace(mDoc, "DeviceGray");
    }
}

GOReplaceWithDeviceCS::~GOReplaceWithDeviceCS() = default;

bool GOReplaceWithDeviceCS::RegisterReplacement(GOColorSpaceResource* space) {
    const struct {
        const GSharedObject<GOColorSpaceResource>& mDefault;
        const GSharedObject<GOColorSpaceResource>& mDevice;
    } families[] = {
        {mDefaultCMYK, mDeviceCMYK}, {mDefaultRGB, mDeviceRGB}, {mDefaultGray, mDeviceGray}};
    // Spaces nest as deep as a file makes them: the walk down the chain is bounded.
    for (int32_t depth = 0; space != nullptr && depth <= GOTilingBaseSpace::kMaxBaseDepth;
         ++depth) {
        for (const auto& family : families) {
            // The null tests must precede the dereference: a requested family may still have no
            // default.
            if (!family.mDefault.IsNull() && !family.mDevice.IsNull() &&
                space->IsEquivalent(*family.mDefault)) {
                mStrategy.TranslateObject(space, family.mDevice.Get(), false);
                return true;
            }
        }
        if (space->GetType() == GOColorSpaceResource::kTilingPattern)
            return false;
        // Stepping down comes last, so the outermost match wins: a default built on another space
        // is matched before its base is looked at.
        space = UnderlyingSpace(space);
    }
    return false;
}

void GOReplaceWithDeviceCS::VisitImage(GOImage* image) {
    if (image->IsImageMask()) {
        ReplaceStencilColor(*image);
        return;
    }
    // Held from before the conversion, because SetColorSpace can give the image another resource
    // while old is still needed for the comparison and as the key.
    const GSharedObject<GOResource> old(image->GetImageResource());
    if (!old.IsNull()) {
        const auto found = mConvertedImages.find(old.Get());
        if (found != mConvertedImages.end()) {
            image->SetDefaultColorSpace(nullptr);
            image->SetResource(found->second.mCopy.Get());
            return;
        }
    }
    const GSharedObject<GOColorSpaceResource> replacement = ReplacementOf(image->GetColorSpace());
    if (replacement.IsNull())
        return;
    // The replacement is looked up before the override is cleared; the space is then asked for
    // again, and if it already matches, no conversion is made.
    image->SetDefaultColorSpace(nullptr);
    GOColorSpaceResource* current = image->GetColorSpace();
    if (current != nullptr && current->IsEquivalent(*replacement))
        return;
    image->SetColorSpace(replacement.Get());
    GOResource* converted = image->GetImageResource();
    // Holding the original keeps its address from being reused by another resource while it serves
    // as a key. The next element with that resource finds the entry and takes the copy without
    // converting again.
    if (!old.IsNull() && converted != old.Get())
        mConvertedImages[old.Get()] = Converted{old, GSharedObject<GOResource>(converted)};
}
