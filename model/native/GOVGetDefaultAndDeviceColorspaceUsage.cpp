/*
 * Records, for CMYK, RGB and Gray, whether a content's resources hold a default colour space,
 * whether a space of that default's type is used, and whether the device space itself is used. The
 * results go straight into the caller's flags. EnterContent has to run before the elements are
 * visited, since it sets the present flags and the defaults that VisitSpace compares with. The
 * element visits stop looking once IsSearchOpen answers false, while page groups, forms and single
 * resources go to VisitSpace without that test.
 */
#include "model/native/GOVGetDefaultAndDeviceColorspaceUsage.h"

#include "model/GOPage.h"
#include "model/GOTransparencyGroup.h"
#include "model/content/GOContent.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSpecialColorSpace.h"

namespace {

// Separation and DeviceN spaces lead on through their alternates; outside data may loop.
constexpr int32_t kMaxUsageDepth = GOSpecialColorSpace::kMaxAlternateDepth;

// Indexed by family, so its order has to match the rows of mFlags and the family constants.
constexpr GOColorSpaceResource::ColorSpaceType kDeviceTypeOfFamily[] = {
    GOColorSpaceResource::kDeviceCMYK, GOColorSpaceResource::kDeviceRGB,
    GOColorSpaceResource::kDeviceGray};

// The family of a component count: 4 CMYK, 3 RGB, 1 Gray; -1 for any other.
int32_t UsageFamilyOfComponents(int32_t components) {
    switch (components) {
    case 4:
        return GOVGetDefaultAndDeviceColorspaceUsage::kCMYK;
    case 3:
        return GOVGetDefaultAndDeviceColorspaceUsage::kRGB;
    case 1:
        return GOVGetDefaultAndDeviceColorspaceUsage::kGray;
    default:
        return -1;
    }
}

void DropIfDevice(GSharedObject<GOColorSpaceResource>& space,
                  GOColorSpaceResource::ColorSpaceType device) {
    if (!space.IsNull() && space->GetType() == device)
        space = nullptr;
}

} // namespace

GOVGetDefaultAndDeviceColorspaceUsage::GOVGetDefaultAndDeviceColorspaceUsage(
    bool* cmykDefaultPresent, bool* cmykDefaultTypeUsed, bool* deviceCMYKUsed,
    bool* rgbDefaultPresent, bool* rgbDefaultTypeUsed, bool* deviceRGBUsed,
    bool* grayDefaultPresent, bool* grayDefaultTypeUsed, bool* deviceGrayUsed)
    : mFlags{{cmykDefaultPresent, cmykDefaultTypeUsed, deviceCMYKUsed},
             {rgbDefaultPresent, rgbDefaultTypeUsed, deviceRGBUsed},
             {grayDefaultPresent, grayDefaultTypeUsed, deviceGrayUsed}} {
    // All nine pointers must be valid, and must stay so as long as this object is used, because
    // later visits write through them.
    for (auto& family : mFlags) {
        for (bool* flag : family)
            *flag = false;
    }
}

GOVGetDefaultAndDeviceColorspaceUsage::~GOVGetDefaultAndDeviceColorspaceUsage() = default;

// Each default is tested only against the device space of its own family: a default RGB that is
// DeviceGray stays.
void GOVGetDefaultAndDeviceColorspaceUsage::DropDeviceDefaults(
    GSharedObject<GOColorSpaceResource>& defaultCMYK,
    GSharedObject<GOColorSpaceResource>& defaultRGB,
    GSharedObject<GOColorSpaceResource>& defaultGray) {
    DropIfDevice(defaultCMYK, GOColorSpaceResource::kDeviceCMYK);
    DropIfDevice(defaultRGB, GOColorSpaceResource::kDeviceRGB);
    DropIfDevice(defaultGray, GOColorSpaceResource::kDeviceGray);
}

bool GOVGetDefaultAndDeviceColorspaceUsage::IsSearchOpen() const {
    for (const auto& family : mFlags) {
        // A family with a default keeps the search open until both of its used flags are set. One
        // without a default never does, so in a content with no defaults the element visits record
        // nothing, device use included.
        if (*family[kPresent] && !(*family[kDefaultTypeUsed] && *family[kDeviceUsed]))
            return true;
    }
    return false;
}

void GOVGetDefaultAndDeviceColorspaceUsage::EnterContent(GOContent* content) {
    GOContainer* container = content != nullptr ? content->GetContainer() : nullptr;
    GOResourceManager* resources = container != nullptr ? container->GetResources() : nullptr;
    // Without a content, container or resources these stay null, which clears the present flags
    // and the defaults of the content entered before.
    GOColorSpaceResource* found[kFamilyCount] = {nullptr, nullptr, nullptr};
    if (resources != nullptr) {
        found[kCMYK] = resources->GetDefaultCMYK();
        found[kRGB] = resources->GetDefaultRGB();
        found[kGray] = resources->GetDefaultGray();
    }
    // The present flags are overwritten for each content, while the used flags add up over all of
    // them.
    for (int32_t family = 0; family < kFamilyCount; ++family) {
        *mFlags[family][kPresent] = found[family] != nullptr;
        mDefaults[family] = found[family];
        // Comes after the present flag is set: a default that is just the device space counts as
        // present, but is not kept for the type comparison in VisitSpace.
        DropIfDevice(mDefaults[family], kDeviceTypeOfFamily[family]);
    }
}

void GOVGetDefaultAndDeviceColorspaceUsage::EnterPageContent(GOPageContent* pageContent) {
    // Goes first so that the group's space is compared with the defaults of this page. The page
    // content itself must not be null, though EnterContent would accept that.
    EnterContent(pageContent);
    auto* page = dynamic_cast<GOPage*>(pageContent->GetContainer());
    if (page != nullptr && page->IsTransparencyGroup())
        VisitSpace(page->GetGroupColorSpace(), 0);
}

void GOVGetDefaultAndDeviceColorspaceUsage::EnterForm(GOForm* form) {
    GOGraphicsState state;
    // The colours visited are those the form puts into this fresh state. The defaults and present
    // flags remain those of the last EnterContent.
    form->FillGraphicsState(state);
    VisitSpace(state.GetFillColor().GetColorSpace(), 0);
    VisitSpace(state.GetStrokeColor().GetColorSpace(), 0);
    auto* group = dynamic_cast<GOTransparencyGroup*>(form);
    if (group != nullptr && group->IsTransparencyGroup())
        VisitSpace(group->GetGroupColorSpace(), 0);
}

void GOVGetDefaultAndDeviceColorspaceUsage::VisitColorSpaceResource(
    GOColorSpaceResource* colorSpaceResource) {
    VisitSpace(colorSpaceResource, 0);
}

void GOVGetDefaultAndDeviceColorspaceUsage::VisitSpace(GOColorSpaceResource* space, int32_t depth) {
    // The outermost space has depth 0, and a null space ends the visit without setting a flag.
    if (space == nullptr || depth > kMaxUsageDepth)
        return;
    const GOColorSpaceResource::ColorSpaceType type = space->GetType();
    for (int32_t family = 0; family < kFamilyCount; ++family) {
        // Device spaces are settled first, by type alone, and are never compared with a default.
        if (type == kDeviceTypeOfFamily[family]) {
            *mFlags[family][kDeviceUsed] = true;
            return;
        }
    }
    if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
        if (auto* special = dynamic_cast<GOSpecialColorSpace*>(space)) {
            // The local reference holds the alternate during the recursion. A Separation over
            // DeviceCMYK thus sets the CMYK device flag at depth 1, and nothing is recorded for
            // the Separation itself.
            const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
            VisitSpace(alternate.Get(), depth + 1);
        }
        return;
    }
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(space);
    if (uniform == nullptr || !uniform->IsUniform())
        return;
    const int32_t family = UsageFamilyOfComponents(uniform->GetComponentCount());
    // The test for -1 must stay in front, as it guards the index into mDefaults.
    if (family < 0 || mDefaults[family].IsNull())
        return;
    // Only types are compared, not the spaces themselves: a space with three components sets the
    // RGB flag when its type equals that of the default RGB, even if it is another object.
    if (mDefaults[family]->GetType() == type)
        *mFlags[family][kDefaultTypeUsed] = true;
}

void GOVGetDefaultAndDeviceColorspaceUsage::VisitElementSpaces(const GOColorSpec& fill,
                                                               const GOColorSpec& stroke) {
    if (!IsSearchOpen())
        return;
    VisitSpace(fill.GetColorSpace(), 0);
    // Asked again because the fill may have set the last flag that was missing.
    if (IsSearchOpen())
        VisitSpace(stroke.GetColorSpace(), 0);
}

void GOVGetDefaultAndDeviceColorspaceUsage::VisitPath(GOPath* path) {
    VisitElementSpaces(path->GetFillColor(), path->GetStrokeColor());
}

void GOVGetDefaultAndDeviceColorspaceUsage::VisitText(GOText* text) {
    VisitElementSpaces(text->GetFillColor(), text->GetStrokeColor());
}

void GOVGetDefaultAndDeviceColorspaceUsage::VisitShading(GOShading* shading) {
    if (IsSearchOpen())
        VisitSpace(shading->GetColorSpace(), 0);
}

void GOVGetDefaultAndDeviceColorspaceUsage::VisitInlineImage(GOInlineImage* inlineImage) {
    if (IsSearchOpen())
        VisitSpace(inlineImage->GetColorSpace(), 0);
}

// As with inline images and shadings, there is one space to look at, so a single test is enough.
void GOVGetDefaultAndDeviceColorspaceUsage::VisitImage(GOImage* image) {
    if (IsSearchOpen())
        VisitSpace(image->GetColorSpace(), 0);
}
