/*
 * Copies the facts of an ICC profile into a plain record, so that later checks, comparisons and
 * storage work without the profile itself. The record is filled from a profile, a colour or a
 * tagged record, and each of these ways clears it first. The valid flag governs the rest: without
 * it the version check and the colour kind code give their fallback results, and equality ignores
 * the other fields.
 */
#include "visitors/services/GOICCProfileInfo.h"

#include "graphics/colour/GCICCProfile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/services/GOPDFXColorKinds.h"
#include "visitors/services/GOPDFXSupport.h"

namespace GOPDFXSupport {

namespace {

constexpr uint32_t kTagA2B1 = GCICCSignature('A', '2', 'B', '1');

} // namespace

void ICCProfileInfo::Clear() {
    *this = ICCProfileInfo();
}

void ICCProfileInfo::SetFromProfile(const GSharedObject<GCICCProfile>& profile) {
    // Clearing before the test means that a null profile, or one without a colour kind, leaves no
    // facts of an earlier profile behind.
    Clear();
    if (profile.IsNull() || !profile->HasColorKind())
        return;
    valid = true;
    colorKind = profile->GetColorKind();
    deviceClass = profile->GetDeviceClass();
    profileID = profile->GetProfileID(true);
    versionField = profile->GetVersionField();
    versionMajor = profile->GetVersionMajor();
    profile->GetDescription(description);
    headerHash = profile->GetHeaderHash();
    checkSum = profile->GetDigest();
    hasA2B1 = profile->HasTag(kTagA2B1);
}

void ICCProfileInfo::SetFromColorSpec(const GOColorSpec& color) {
    SetFromProfile(ProfileOfColorSpec(color));
}

int32_t ICCProfileInfo::CheckForVersion(int32_t version) const {
    if (!valid)
        return kProfileUnsuitable;
    int32_t ceiling = 0;
    // Each case first turns away unsuitable profiles and then sets the highest major version
    // allowed. For kPDFX1a2001 a profile without the A2B1 tag is unsuitable whatever its version.
    switch (version) {
    case kPDFX1a2001:
        if (!hasA2B1)
            return kProfileUnsuitable;
        ceiling = 2;
        break;
    case kPDFA1:
        ceiling = 2;
        break;
    case kPDFA2:
        // Only this case accepts a display profile on the strength of its class; the default case
        // insists on an output profile.
        if (deviceClass != GCICCProfile::kClassOutput && deviceClass != GCICCProfile::kClassDisplay)
            return kProfileUnsuitable;
        ceiling = 4;
        break;
    default:
        // The class is tested before the version is recognised, so an unlisted version gives
        // kProfileUnsuitable for a display profile and kProfileNotAllowed for an output profile.
        if (deviceClass != GCICCProfile::kClassOutput)
            return kProfileUnsuitable;
        if (version >= kPDFX32002 && version <= kPDFX32003)
            ceiling = 2;
        else if (version == kPDFX4 || version == kPDFX4p || version == kPDFX6 || version == kPDFX6p)
            ceiling = 4;
        else
            return kProfileNotAllowed;
        break;
    }
    // The ceiling itself is allowed: with a ceiling of 2, major version 2 passes and 4 is too
    // high.
    return versionMajor > ceiling ? kProfileVersionTooHigh : kOutputIntentOK;
}

int32_t ICCProfileInfo::ColorKindCode() const {
    if (!valid)
        return kIntentKindUnknown;
    switch (colorKind) {
    case GCICCProfile::kKindGray:
        return kIntentKindGray;
    case GCICCProfile::kKindRGB:
        return kIntentKindRGB;
    case GCICCProfile::kKindCMYK:
        return kIntentKindCMYK;
    default:
        return kIntentKindUnknown;
    }
}

void ICCProfileInfo::Read(const GOTaggedRecord& record, int32_t base) {
    Clear();
    int32_t number = 0;
    record.ReadBool(base, valid);
    record.ReadLong(base + 1, colorKind);
    // The variable is shared by several tags, so it is taken over only after a successful read;
    // otherwise a missing tag could pick up the value of an earlier one.
    if (record.ReadLong(base + 2, number))
        deviceClass = uint32_t(number);
    record.ReadString(base + 3, profileID);
    if (record.ReadLong(base + 4, number))
        versionField = uint32_t(number);
    record.ReadLong(base + 5, versionMajor);
    record.ReadText(base + 6, description);
    if (record.ReadLong(base + 7, number))
        headerHash = uint32_t(number);
    record.ReadString(base + 8, checkSum);
    record.ReadBool(base + 9, hasA2B1);
}

// The offsets must match those in Read, and a further field needs a new offset and a larger
// kTagCount. A base of 100 uses tags 100 to 109.
void ICCProfileInfo::Write(const GOTaggedRecord& record, int32_t base) const {
    // The unsigned fields keep their bits through the signed integers of the record.
    record.WriteBool(base, valid);
    record.WriteLong(base + 1, colorKind);
    record.WriteLong(base + 2, int32_t(deviceClass));
    record.WriteString(base + 3, profileID, true);
    record.WriteLong(base + 4, int32_t(versionField));
    record.WriteLong(base + 5, versionMajor);
    record.WriteText(base + 6, description);
    record.WriteLong(base + 7, int32_t(headerHash));
    record.WriteString(base + 8, checkSum, true);
    record.WriteBool(base + 9, hasA2B1);
}

bool ICCProfileInfo::operator==(const ICCProfileInfo& other) const {
    // Two records that are not valid may still differ in their fields, as Read fills these
    // whatever the flag says, so the flags are compared first.
    if (this == &other || (!valid && !other.valid))
        return true;
    return valid == other.valid && colorKind == other.colorKind &&
           deviceClass == other.deviceClass && profileID == other.profileID &&
           versionField == other.versionField && versionMajor == other.versionMajor &&
           description == other.description && headerHash == other.headerHash &&
           checkSum == other.checkSum && hasA2B1 == other.hasA2B1;
}

} // namespace GOPDFXSupport
