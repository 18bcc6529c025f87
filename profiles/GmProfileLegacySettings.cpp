// The conventions of legacy numbered settings: integer and real readings, check levels, the
// legacy-version test and the upgrade of older version-2 revisions to the 2.15 layout.

#include "profiles/GmProfile.h"

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCOutputConditions.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "profiles/GmLegacyChecks.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kGmLegacyMajor = 2;
constexpr int32_t kGmLegacyNewestMinor = 15;
constexpr int32_t kGmLegacyRevisionSetting = 2100;
constexpr int32_t kGmLegacyCMYKKind = 4;
// The output conditions that legacy settings index: the first rows of the engine's table.
constexpr int32_t kGmLegacyConditionRows = 9;

const GName kGmLegacyLastChanged("LastChanged");
const GName kGmLegacyLastChanged2("LastChanged2");

// Settings hold text, so numbers are written in decimal for GetSettingInt to read back.
GString GmLegacyDecimal(int64_t value) {
    return GString(std::to_string(value).c_str());
}

// The engine's output-condition texts, registered once in case no colour module start did.
void GmLegacyEnsureConditionTexts() {
    // The static is initialised on the first call only, so later upgrades skip the registration.
    static const bool registered = [] {
        RegisterOutputConditionTexts();
        return true;
    }();
    (void)registered;
}

// The identifier of an output condition by a legacy index; empty outside the indexed rows.
GString GmLegacyConditionIdentifier(int32_t index) {
    if (index < 0 || index >= kGmLegacyConditionRows)
        return GString();
    return GetOutputConditionIdentifier(index);
}

struct GmLegacyDefault {
    int32_t mSetting;
    // Read only where mFromCondition is 0.
    const char* mValue;
    // 0 the value, 1 to 3 the identifier, registry name or colour space of output condition 0.
    int32_t mFromCondition;
};

// Written by revision 6, in this order.
constexpr GmLegacyDefault kGmLegacyRevision6Defaults[] = {
    {9295, "1", 0},     {9299, "0", 0},     {9399, "0", 0},     {37001, "0", 0},
    {37213, "1", 0},    {37214, "1", 0},    {37215, "0", 0},    {37216, "1", 0},
    {37217, "0", 0},    {37218, "1", 0},    {37219, "1", 0},    {37220, "1", 0},
    {37221, "Unknown", 0}, {37231, "1", 0}, {37232, "0", 0},    {37201, "1", 0},
    {37204, "", 1},     {37205, "", 2},     {37206, "", 3},     {37241, "1", 0},
    {37242, "0.00", 0}, {37243, "0.00", 0}, {37244, "0.00", 0}, {37245, "0.00", 0},
    {37240, "1", 0},    {37238, "1", 0},    {37233, "1", 0},    {37223, "1", 0},
    {37224, "1", 0},    {37225, "1", 0},    {37226, "1", 0},    {37227, "0", 0},
    {37228, "0", 0},    {37229, "0", 0},    {37230, "0", 0},    {37207, "1", 0},
    {37208, "1", 0},    {37209, "1", 0},
};

// Fields 1 and 2 are chosen by number, and 3 falls to the default. The revision 6 loop never
// passes 0, since it takes the row's own value then.
GString GmLegacyConditionField(int32_t field) {
    switch (field) {
    case 1:
        return GetOutputConditionIdentifier(0);
    case 2:
        return GetOutputConditionRegistryName(0);
    default:
        return GetOutputConditionColorSpace(0);
    }
}

} // namespace

int32_t GmProfile::GetSettingInt(int32_t number) const {
    GString text;
    return GetSettingString(text, number).ToInt();
}

double GmProfile::GetSettingReal(int32_t number) const {
    GString text;
    return GetSettingString(text, number).ToDouble();
}

bool GmProfile::IsSettingOn(int32_t number) const {
    return GetSettingInt(number) != 0;
}

// The severity setting decides first: 0 gives level 2 without a look at the sign-off. Otherwise a
// sign-off of exactly 1 gives level 1, and any other value level 0.
int32_t GmProfile::GetLegacyCheckLevel(int32_t check) const {
    if (GetSettingInt(GetLegacySeveritySettingID(check)) == 0)
        return 2;
    return GetSettingInt(GetLegacySignOffSettingID(check)) == 1 ? 1 : 0;
}

bool GmProfile::HasLegacyVersion() const {
    int32_t major = 0;
    int32_t minor = 0;
    GetVersion(major, minor);
    // 1.20 and 2.15 count as legacy, 2.16 and 3.0 do not.
    return major < kGmLegacyMajor || (major == kGmLegacyMajor && minor <= kGmLegacyNewestMinor);
}

void GmProfile::UpgradeLegacyContent() {
    // The clamp must come first. The upgrade raises setting 2100 to 15 and may fill 39000 to 39003
    // from older settings, so in reverse order the clamp would also treat profiles that were below
    // revision 10 and change the values just copied.
    ClampPDFXSettings();
    UpgradeLegacySettings();
}

void GmProfile::ClampPDFXSettings() {
    if (GetSettingInt(kGmLegacyRevisionSetting) < 10)
        return;
    // A value of 6 is reset to 0, while 5 stays.
    for (int32_t number = 39000; number <= 39003; ++number)
        ResetSettingAbove(number, 5, 0);
}

void GmProfile::ResetSettingAbove(int32_t number, int32_t limit, int32_t value) {
    if (GetSettingInt(number) > limit)
        SetSetting(number, GmLegacyDecimal(value));
}

void GmProfile::UpgradeLegacySettings() {
    int32_t major = 0;
    int32_t minor = 0;
    GetVersion(major, minor);
    // Other major versions are refused before anything is written.
    if (major != kGmLegacyMajor)
        throw GSimpleException(GException::kGeneral);
    GmLegacyEnsureConditionTexts();
    // Read once, before the steps, so that all of them judge by the revision the profile came
    // with.
    const int32_t revision = GetSettingInt(kGmLegacyRevisionSetting);
    // The flag and both dates are taken before the first write, because the end of the method puts
    // them back for a profile that had no unsaved changes.
    const bool wasModified = mModified;
    GAObject lastChanged;
    GAObject lastChanged2;
    if (mInfo.IsValid()) {
        lastChanged = mInfo.Get(kGmLegacyLastChanged);
        lastChanged2 = mInfo.Get(kGmLegacyLastChanged2);
    }

    // A step runs only when the minor version and the recorded revision are both below it. A 2.3
    // profile at revision 5 skips step 4 and runs step 6. The steps must stay in ascending order,
    // since later ones read what earlier ones wrote: step 1 fills 31015, which step 13 copies to
    // 40100.
    const auto applies = [&](int32_t step) { return minor < step && revision < step; };
    const auto set = [&](int32_t number, int64_t value) {
        SetSetting(number, GmLegacyDecimal(value));
    };
    const auto copy = [&](int32_t from, int32_t to) {
        GString text;
        SetSetting(to, GetSettingString(text, from));
    };
    const auto on = [&](int32_t number) { return IsSettingOn(number); };
    const auto setIfZero = [&](int32_t number) {
        if (GetSettingInt(number) == 0)
            set(number, 1);
    };

    if (applies(1)) {
        copy(1027, 1029);
        copy(1027, 1028);
        for (int32_t i = 0; i < 4; ++i)
            copy(30000 + i, 31000 + i);
        // One of 31200 and 31202 ends up 1 and the other 0. The profile pair is copied only when
        // 30202 is off, its name from 30203 to 31201 and its stream from 30223 to 31221.
        if (on(30201)) {
            if (on(30202)) {
                set(31202, 1);
                set(31200, 0);
            } else {
                set(31200, 1);
                set(31202, 0);
                CopyICCProfileSetting(30203, 31201);
            }
        }
        copy(12006, 31015);
    }
    if (applies(4)) {
        set(34004, 1);
        set(34006, 1);
        set(34008, 2);
        if (GetSettingInt(28012) == 1) {
            set(34011, 1);
            set(34010, 1);
        }
    }
    // This block and the next one depend on no step: they run on each upgrade and look at the
    // stored values instead.
    if (GetSettingInt(14038) == 0) {
        bool anyPair = false;
        // The pairs lie 7 apart, from 14002 with 14007 up to 14030 with 14035. One pair with both
        // settings on is enough to leave 14038 at 0.
        for (int32_t k = 0; k < 5; ++k)
            anyPair = anyPair || (on(14002 + 7 * k) && on(14007 + 7 * k));
        if (!anyPair)
            set(14038, -1);
    }
    {
        GString first;
        GString second;
        // One empty identifier is enough to rewrite both conditions, so a filled 35004 is replaced
        // when 35007 is empty.
        if (GetSettingString(first, 35004).IsEmpty() || GetSettingString(second, 35007).IsEmpty()) {
            // An index outside the table names no condition: the identifier is left empty.
            SetSetting(35004, GmLegacyConditionIdentifier(GetSettingInt(31010)));
            SetSetting(35007, GmLegacyConditionIdentifier(GetSettingInt(30204)));
            SetSetting(35006, GString("CMYK"));
            SetSetting(35009, GString("CMYK"));
            SetSetting(35005, GString(kICCRegistryName));
            SetSetting(35008, GString(kICCRegistryName));
        }
    }
    if (applies(6)) {
        const int32_t both = on(2002) && on(2003) && on(2004) && on(2005) ? 1 : 0;
        set(38010, both);
        set(38011, both);
        // Each row is written whatever the setting held before.
        for (const GmLegacyDefault& entry : kGmLegacyRevision6Defaults)
            SetSetting(entry.mSetting, entry.mFromCondition
                                           ? GmLegacyConditionField(entry.mFromCondition)
                                           : GString(entry.mValue));
    }
    if (applies(7)) {
        const int32_t managed = on(1006) ? 1 : 0;
        set(9298, managed);
        set(9398, managed);
        set(9310, 0);
        set(9410, 0);
    }
    if (applies(9)) {
        // For a profile that also ran step 6, 37001 has just been set to 0, and that is the value
        // 39000 receives.
        copy(37001, 39000);
        copy(31004, 39001);
        copy(30004, 39002);
        copy(31005, 39003);
        set(39202, 1);
        set(9311, 1);
        set(9411, 1);
    } else {
        // Profiles past this step keep a value they have; only a reading of 0 is turned into 1.
        setIfZero(9311);
        setIfZero(9411);
    }
    if (applies(10) && GetSettingInt(38015) < 1)
        set(38015, 1);
    if (applies(11)) {
        // Fills the target only when it reads 0 or less, and never with less than low. A 25001 of
        // 30 gives 80 in 38071, while a 25003 of 30 gives -20, raised to 0, in 38073. The sum is
        // 64 bits wide so that a source near the 32-bit limit cannot overflow.
        const auto atLeast = [&](int32_t target, int32_t source, int64_t delta, int64_t low) {
            if (GetSettingInt(target) <= 0)
                set(target, std::max<int64_t>(int64_t(GetSettingInt(source)) + delta, low));
        };
        atLeast(38071, 25001, 50, 1);
        atLeast(38076, 25005, 50, 1);
        atLeast(38073, 25003, -50, 0);
        atLeast(38078, 25007, -50, 0);
    } else {
        setIfZero(9311);
        setIfZero(9411);
    }
    if (applies(12)) {
        copy(25205, 40000);
        copy(25202, 40001);
    }
    if (applies(13)) {
        copy(31015, 40100);
        set(9414, 0);
        set(40101, 0);
        set(40103, 0);
    }
    if (applies(14)) {
        set(40202, 1);
        set(40204, 1);
        SetSetting(40207, GmLegacyConditionField(1));
        SetSetting(40208, GmLegacyConditionField(2));
        SetSetting(40209, GmLegacyConditionField(3));
        set(40213, 1);
        set(40214, 1);
        set(40215, 0);
        set(40216, 1);
        set(40217, 0);
        set(40250, 1);
        set(40251, 0);
        set(40253, 1);
    }
    if (applies(15)) {
        set(40218, 0);
        GSharedObject<GCICCProfile> stored;
        // Setting 40203 asks for a profile, so a missing one is replaced by the default profile of
        // kind 4. 40206 is set only when that profile was really stored.
        if (on(40203) && !HasICCProfileSetting(40205, stored)) {
            GSharedObject<GCICCProfile> fallback;
            if (const GCColorManipulation* manipulation = GCColorManipulation::Instance())
                fallback = manipulation->GetDefaultProfile(kGmLegacyCMYKKind);
            if (!fallback.IsNull() && fallback->HasColorKind()) {
                SetICCProfileSetting(40205, fallback);
                set(40206, 1);
            }
        }
    }
    // The recorded revision stops at 15, so this step applies again on a later upgrade of a
    // profile below 2.16. Testing for a value below 2 makes the repeat change nothing.
    if (applies(16) && GetSettingInt(8008) < 2)
        set(8008, 2);
    // The recorded revision is only ever raised, never lowered.
    if (revision < kGmLegacyNewestMinor)
        set(kGmLegacyRevisionSetting, kGmLegacyNewestMinor);

    // For a profile without earlier changes the upgrade is not to count as an edit, so its dates
    // and its flag return to their former state. A profile already modified keeps what the steps
    // left.
    if (!wasModified) {
        if (mInfo.IsValid()) {
            for (const auto& entry : {std::make_pair(kGmLegacyLastChanged, lastChanged),
                                      std::make_pair(kGmLegacyLastChanged2, lastChanged2)}) {
                // There was no such date before the upgrade, so one that appeared meanwhile is
                // taken out.
                if (entry.second.IsNull()) {
                    mInfo.Remove(entry.first);
                    continue;
                }
                // The recorded value went out of the dictionary; a copy of it goes back.
                GAObject copy = entry.second;
                GADeepCloneStrategy strategy;
                copy.Clone(strategy, mDict.GetDoc());
                mInfo.Put(entry.first, copy);
            }
        }
        // Cleared after the last setting is written, so that no step can raise the flag again.
        mModified = false;
    }
}
