/*
 * Keeps three default spaces that start as the device spaces, and lets an intent's or group's
 * space replace the one with its component count. SetOutputIntent begins again from the device
 * spaces, whereas SetDefaultFromSpace on its own changes one default and leaves the others as
 * inherited.
 */
#include "visitors/output/GOOutputIntentLevel.h"

#include "core/streams/GException.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"

GOOutputIntentLevel::GOOutputIntentLevel() {
    ResetDefaults();
}

void GOOutputIntentLevel::ResetDefaults() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Without a factory the defaults are null, so GetDefaultSpace can return null.
    mDefaultGray = factory ? factory->GetDeviceGraySpace() : nullptr;
    mDefaultRGB = factory ? factory->GetDeviceRGBSpace() : nullptr;
    mDefaultCMYK = factory ? factory->GetDeviceCMYKSpace() : nullptr;
}

void GOOutputIntentLevel::SetOutputIntent(GOColorSpaceResource* intentSpace,
                                          const GBuffer& profileID, const GBuffer& checksum) {
    mIntentSpace = intentSpace;
    mProfileID = profileID;
    mChecksum = checksum;
    mIntentComponents = intentSpace ? ComponentCountOf(*intentSpace) : 0;
    // Must come before SetDefaultFromSpace, which it would otherwise undo. It also removes an
    // earlier intent's default: when a 3-component intent follows a 4-component one, CMYK returns
    // to the device space.
    ResetDefaults();
    SetDefaultFromSpace(intentSpace);
}

void GOOutputIntentLevel::SetDefaultFromSpace(GOColorSpaceResource* space) {
    if (space == nullptr || IsDeviceSpace(*space))
        return;
    switch (ComponentCountOf(*space)) {
    case 1:
        mDefaultGray = space;
        break;
    case 3:
        mDefaultRGB = space;
        break;
    case 4:
        mDefaultCMYK = space;
        break;
    default:
        break;
    }
}

bool GOOutputIntentLevel::IdentityCharacterizes(int32_t components) const {
    // With a 4-component intent space only a count of 4 passes; with no intent space every count
    // does.
    return mIntentSpace.IsNull() || mIntentComponents == components;
}

GOColorSpaceResource* GOOutputIntentLevel::GetDefaultSpace(int32_t components) const {
    if (components == 1)
        return mDefaultGray.Get();
    if (components == 3)
        return mDefaultRGB.Get();
    return mDefaultCMYK.Get();
}

bool GOOutputIntentLevel::IsDeviceSpace(const GOColorSpaceResource& space) {
    switch (space.GetType()) {
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kDeviceCMYK:
        return true;
    default:
        return false;
    }
}

int32_t GOOutputIntentLevel::ComponentCountOf(GOColorSpaceResource& space) {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    // A count of 0 matches no case in SetDefaultFromSpace, so such a space never becomes a
    // default.
    if (uniform == nullptr)
        return 0;
    try {
        return uniform->GetComponentCount();
    } catch (const GException&) {
        return 0;
    }
}
