/*
 * Keeps an ICC profile as a pair of settings, a name under a number and the embedded stream 20
 * above it. The readers accept a pair only when the name is not empty and the second setting holds
 * a stream, which the shared space map then turns into a profile. The writer sets both halves or
 * clears both, so that the readers never meet a new name with an old stream.
 */
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"
#include "profiles/GmProfile.h"

namespace {

// The stream of a profile pair lies this far above its name.
constexpr int32_t kStreamOffset = 20;

} // namespace

// With number 40205 the name is read from 40205 and the stream from 40225. An empty name ends the
// lookup at once, and each failure returns the null profile.
GSharedObject<GCICCProfile> GmProfile::GetICCProfileSetting(int32_t number) const {
    GSharedObject<GCICCProfile> profile;
    GString name;
    if (GetSettingString(name, number).IsEmpty())
        return profile;
    GAObject stored;
    if (!GetSetting(number + kStreamOffset, stored) || stored.GetType() != GAObjectImp::kStream)
        return profile;
    if (GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance())
        map->GetProfileForStream(profile, GAStream(stored));
    return profile;
}

// The out argument is overwritten on failure too, so it is null whenever this returns false.
bool GmProfile::HasICCProfileSetting(int32_t number, GSharedObject<GCICCProfile>& out) const {
    out = GetICCProfileSetting(number);
    return !out.IsNull();
}

int32_t GmProfile::ResolveColorManagementSetting(int32_t number) const {
    const auto on = [this](int32_t id) { return GetSettingInt(id) != 0; };
    // The image block lies this far above the general one.
    constexpr int32_t kImageBlock = 100;
    const bool imageProfile = number >= 9400 && number <= 9407;
    // The two steps build on each other. With 9295 and 9299 on, 9403 first becomes 9303 and then
    // 9302; with 9295 off and 9399 on, it becomes 9402 and the second step no longer applies.
    if (on(9295) && (number == 9398 || number == 9410 || imageProfile))
        number -= kImageBlock;
    else if (on(9399) && imageProfile && number % 2 == 1)
        number -= 1;
    if (on(9299) && number >= 9301 && number <= 9307 && number % 2 == 1)
        number -= 1;
    return number;
}

// True means that the name and a stream are stored; on false both outputs are cleared.
bool GmProfile::GetICCSetting(int32_t number, GSharedObject<GCICCProfile>& profile,
                              GString& name) const {
    GetSettingString(name, number);
    GAObject stored;
    if (!name.IsEmpty() && GetSetting(number + kStreamOffset, stored) &&
        stored.GetType() == GAObjectImp::kStream) {
        GSharedObject<GCICCProfile> found;
        if (GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance())
            map->GetProfileForStream(found, GAStream(stored));
        profile = found;
        return true;
    }
    profile = GSharedObject<GCICCProfile>();
    name = GString();
    return false;
}

void GmProfile::SetICCProfileSetting(int32_t number, const GSharedObject<GCICCProfile>& profile) {
    // An empty name is what makes the readers report no profile.
    if (profile.IsNull() || !profile->HasColorKind()) {
        SetSetting(number, GString());
        RemoveSetting(number + kStreamOffset);
        return;
    }
    GString description;
    profile->GetDescription(description);
    GBuffer data;
    profile->ReadData(data);
    SetSetting(number, description);
    SetSettingObject(number + kStreamOffset, CreateStreamFromBuffer(mDict.GetDoc(), data));
}

void GmProfile::CopyICCProfileSetting(int32_t from, int32_t to) {
    GString name;
    SetSetting(to, GetSettingString(name, from));
    GAObject stream;
    if (GetSetting(from + kStreamOffset, stream))
        SetSettingObject(to + kStreamOffset, stream);
}
