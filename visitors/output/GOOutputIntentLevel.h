#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GOColorSpaceResource;

// One colour state of an output-intent stack: the space of the output intent's destination
// profile, the profile's identity (its 16-byte ID, or the CheckSum of a profile reference), and
// the spaces that stand for DeviceGray, DeviceRGB and DeviceCMYK there. Copies take their own
// references on the spaces.
class GOOutputIntentLevel {
public:
    // No intent; the shared device spaces as defaults.
    GOOutputIntentLevel();

    // Sets the intent, resets the defaults to the device spaces and, when the intent space is
    // there and is no device space, makes it the default for its component count (1, 3 or 4).
    void SetOutputIntent(GOColorSpaceResource* intentSpace, const GBuffer& profileID,
                         const GBuffer& checksum);
    // The space stands for the device space of its component count when it is there, is no
    // device space and has 1, 3 or 4 components; otherwise nothing changes.
    void SetDefaultFromSpace(GOColorSpaceResource* space);

    GOColorSpaceResource* GetIntentSpace() const { return mIntentSpace.Get(); }
    const GBuffer& GetProfileID() const { return mProfileID; }
    const GBuffer& GetChecksum() const { return mChecksum; }
    // The identity of the intent stands for a device space of the count: any count for a
    // profile reference (whose colour kind is not known here), else the intent space's count.
    bool IdentityCharacterizes(int32_t components) const;
    // For 1 component the gray default, for 3 the RGB one, for any other count the CMYK one.
    // Borrowed.
    GOColorSpaceResource* GetDefaultSpace(int32_t components) const;

    // Whether the space is one of the device families.
    static bool IsDeviceSpace(const GOColorSpaceResource& space);
    // The component count of a uniform space; 0 for others and for one whose count cannot be
    // read.
    static int32_t ComponentCountOf(GOColorSpaceResource& space);

private:
    void ResetDefaults();

    GSharedObject<GOColorSpaceResource> mIntentSpace;
    GBuffer mProfileID;
    GBuffer mChecksum;
    // The intent space's component count; 0 without one.
    int32_t mIntentComponents = 0;
    GSharedObject<GOColorSpaceResource> mDefaultGray;
    GSharedObject<GOColorSpaceResource> mDefaultRGB;
    GSharedObject<GOColorSpaceResource> mDefaultCMYK;
};
