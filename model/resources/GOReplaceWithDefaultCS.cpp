/*
 * Decides which device colour spaces give way to default spaces and enters each pair in the
 * inherited mStrategy. The constructor filters the defaults, RegisterReplacement walks from a
 * compound space down to a device space, and VisitImage sets a replacement on the image element.
 */
#include "model/resources/GOReplaceWithDefaultCS.h"

#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOTilingBaseSpace.h"

namespace {

// The space when its component count is the role's, else null.
GOColorSpaceResource* DefaultSpaceForRole(GOColorSpaceResource* space, int32_t components) {
    // A three-component space offered for CMYK compares 3 with 4 and yields null, which later
    // makes RegisterReplacement return false for DeviceCMYK.
    auto* uniform =
        space && space->IsUniform() ? dynamic_cast<GOUniformColorSpace*>(space) : nullptr;
    return uniform && uniform->GetComponentCount() == components ? space : nullptr;
}

} // namespace

GOReplaceWithDefaultCS::GOReplaceWithDefaultCS(GOColorSpaceResource* defaultCMYK,
                                               GOColorSpaceResource* defaultRGB,
                                               GOColorSpaceResource* defaultGray, const GADoc& doc)
    : mDefaultCMYK(DefaultSpaceForRole(defaultCMYK, 4)),
      mDefaultRGB(DefaultSpaceForRole(defaultRGB, 3)),
      mDefaultGray(DefaultSpaceForRole(defaultGray, 1)), mDoc(doc) {}

GOReplaceWithDefaultCS::~GOReplaceWithDefaultCS() = default;

bool GOReplaceWithDefaultCS::RegisterReplacement(GOColorSpaceResource* space) {
    // Spaces nest as deep as a file makes them: the walk down the chain is bounded.
    for (int32_t depth = 0; space != nullptr && depth <= GOTilingBaseSpace::kMaxBaseDepth;
         ++depth) {
        GOColorSpaceResource* target = nullptr;
        switch (space->GetType()) {
        case GOColorSpaceResource::kDeviceGray:
            target = mDefaultGray;
            break;
        case GOColorSpaceResource::kDeviceCMYK:
            target = mDefaultCMYK;
            break;
        case GOColorSpaceResource::kDeviceRGB:
            target = mDefaultRGB;
            break;
        case GOColorSpaceResource::kTilingPattern:
            return false;
        default:
            // The continue below goes to the loop's increment, so each step down counts against
            // the bound. For a Separation whose underlying space is DeviceCMYK, depth 0 steps down
            // and depth 1 picks the target.
            space = UnderlyingSpace(space);
            continue;
        }
        if (target == nullptr)
            return false;
        // The pair is entered for the device space reached, not for the compound space the walk
        // began with.
        mStrategy.TranslateObject(space, target, false);
        return true;
    }
    return false;
}

void GOReplaceWithDefaultCS::VisitImage(GOImage* image) {
    if (image->IsImageMask()) {
        ReplaceStencilColor(*image);
        return;
    }
    const GSharedObject<GOColorSpaceResource> replacement = ReplacementOf(image->GetColorSpace());
    if (!replacement.IsNull())
        image->SetDefaultColorSpace(replacement.Get());
}
