/*
 * Converts a set of colour-space type codes between its forms (code table, ten bool settings,
 * stored integers, report texts) and tests a colour space against it. kTypeRows ties the forms
 * together: a type code is the index of its row, which supplies the setting key, the family to
 * compare and the message. The publish and load methods must be given the same suffix to reach the
 * same settings. Callers own the tables, and the static methods keep no state.
 */
#include "visitors/output/GOVColorSpaceTypeSettings.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

namespace colorspacetypesettings {

using Space = GOColorSpaceResource;
using Types = GOVColorSpaceTypeSettings;

struct TypeRow {
    const char* key;
    // The family a device, calibrated or Lab type admits, or the family of the profile an ICC
    // type admits.
    int32_t family;
    // Tells whether family is compared with the space itself or with its ICC profile. Lab needs
    // this, as types 6 and 9 share the family kLab.
    bool icc;
    int32_t message;
};

// The rows must stay in the order of the type codes, because code 3 is looked up as row 3. The key
// texts are part of the setting names, so changing one renames the setting.
const TypeRow kTypeRows[Types::kTypeCount] = {
    {"DeviceCMYK", Space::kDeviceCMYK, false, 4310891},
    {"DeviceGray", Space::kDeviceGray, false, 4310892},
    {"DeviceRGB", Space::kDeviceRGB, false, 4310893},
    {"ICCTaggedGray", Space::kDeviceGray, true, 4310895},
    {"ICCTaggedRGB", Space::kDeviceRGB, true, 4310896},
    {"ICCTaggedCMYK", Space::kDeviceCMYK, true, 4310897},
    {"ICCTaggedLab", Space::kLab, true, 4310898},
    {"CalibratedGray", Space::kCalGray, false, 4310899},
    {"CalibratedRGB", Space::kCalRGB, false, 4310900},
    {"LabSpace", Space::kLab, false, 4310901},
};

bool IsTypeCode(int32_t type) {
    return type >= 0 && type < Types::kTypeCount;
}

GSharedObject<GValueImp> TypeFlagValue(bool on) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(on));
}

} // namespace colorspacetypesettings

bool GOVColorSpaceTypeSettings::operator==(const GOVColorSpaceTypeSettings& other) const {
    // Comparing the counts first keeps the loop within both tables. Order matters, so {0, 1} and
    // {1, 0} are different.
    if (mNotDefined != other.mNotDefined || mTypes.GetCount() != other.mTypes.GetCount())
        return false;
    for (int32_t i = 0; i < mTypes.GetCount(); ++i)
        if (mTypes[i] != other.mTypes[i])
            return false;
    return true;
}

GBuffer GOVColorSpaceTypeSettings::KeyFor(int32_t type, const GBuffer& suffix) {
    using namespace colorspacetypesettings;
    if (!IsTypeCode(type))
        return suffix;
    GBuffer key(kTypeRows[type].key);
    // Type 3 with the suffix "Alt" gives "ICCTaggedGrayAlt", which keeps several sets apart within
    // one visitor.
    key += suffix;
    return key;
}

int32_t GOVColorSpaceTypeSettings::NameMessage(int32_t type) {
    using namespace colorspacetypesettings;
    return IsTypeCode(type) ? kTypeRows[type].message : 0;
}

bool GOVColorSpaceTypeSettings::Holds(const GTable<int32_t>& types, int32_t type) {
    for (int32_t i = 0; i < types.GetCount(); ++i)
        if (types[i] == type)
            return true;
    return false;
}

bool GOVColorSpaceTypeSettings::Matches(const GTable<int32_t>& types, GOColorSpaceResource* space) {
    using namespace colorspacetypesettings;
    if (!space)
        return false;
    const int32_t family = space->GetType();
    // The profile is read only when an ICC type could admit the space.
    int32_t profileFamily = -1;
    for (int32_t i = 0; i < types.GetCount(); ++i) {
        // Tables read by ReadBinary are not range-checked, so a code outside 0 to 9 is passed over
        // here before it can index the rows.
        if (!IsTypeCode(types[i]))
            continue;
        const TypeRow& row = kTypeRows[types[i]];
        if (!row.icc) {
            if (row.family == family)
                return true;
            continue;
        }
        if (family != Space::kICCBased)
            continue;
        // A value of -1 means the profile has not been asked yet. For the set {3, 4} and an RGB
        // profile, type 3 triggers the read and fails, then type 4 reuses the result and matches.
        if (profileFamily < 0)
            profileFamily = GetDeviceTypeForICCSpace(*space);
        // A result of 0 stands for a profile that gives no usable kind, and it must not match a
        // row.
        if (profileFamily != 0 && row.family == profileFamily)
            return true;
    }
    return false;
}

void GOVColorSpaceTypeSettings::PublishDefaults(GOVisitorBase& visitor,
                                                const GTable<int32_t>& types,
                                                const GBuffer& suffix) {
    using namespace colorspacetypesettings;
    // All ten settings are declared, with false for types not in the set, because LoadSettings
    // throws when one yields no bool.
    for (int32_t type = 0; type < kTypeCount; ++type)
        visitor.DeclareSetting(KeyFor(type, suffix), TypeFlagValue(Holds(types, type)));
}

void GOVColorSpaceTypeSettings::PublishValues(GOVisitorBase& visitor, const GTable<int32_t>& types,
                                              const GBuffer& suffix) {
    using namespace colorspacetypesettings;
    for (int32_t type = 0; type < kTypeCount; ++type)
        visitor.SetSetting(KeyFor(type, suffix), TypeFlagValue(Holds(types, type)));
}

void GOVColorSpaceTypeSettings::LoadSettings(const GOVisitorBase& visitor, GTable<int32_t>& types,
                                             const GBuffer& suffix) {
    types.RemoveAll();
    for (int32_t type = 0; type < kTypeCount; ++type) {
        const bool* on = GetValueAs<bool>(visitor.GetSetting(KeyFor(type, suffix)).Get());
        if (!on)
            throw GSimpleException(kWrongSettingError);
        // Appending in type order tidies the set: {5, 0, 5} published and loaded again comes back
        // as {0, 5}, which operator== treats as different.
        if (*on)
            types.Append(type);
    }
}

void GOVColorSpaceTypeSettings::ReadBinary(const GOTaggedRecord& record, int32_t tag,
                                           GTable<int32_t>& types) {
    types.RemoveAll();
    GTable<int32_t> stored;
    // A record without the tag leaves the set empty, as the table was cleared beforehand.
    if (!record.ReadLongTable(tag, stored))
        return;
    for (int32_t i = 0; i < stored.GetCount(); ++i)
        types.Append(stored[i]);
}

void GOVColorSpaceTypeSettings::WriteBinary(const GOTaggedRecord& record, int32_t tag,
                                            const GTable<int32_t>& types) {
    record.WriteLongTable(tag, types);
}

void GOVColorSpaceTypeSettings::Complement(const GTable<int32_t>& types, bool withLab,
                                           GTable<int32_t>& out) {
    const int32_t order[] = {kDeviceCMYK,    kDeviceGray,  kDeviceRGB,     kCalibratedGray,
                             kCalibratedRGB, kLabSpace,    kICCTaggedGray, kICCTaggedRGB,
                             kICCTaggedCMYK, kICCTaggedLab};
    GTable<int32_t> result;
    for (int32_t type : order) {
        // Leaves out both Lab types, plain and ICC. For {0, 7} without Lab the result is 1, 2, 8,
        // 3, 4, 5.
        if (!withLab && (type == kLabSpace || type == kICCTaggedLab))
            continue;
        if (!Holds(types, type))
            result.Append(type);
    }
    // The result is built in a local table and assigned last, so out may be the same table as
    // types.
    out = result;
}

void GOVColorSpaceTypeSettings::DescribeTypes(const GTable<int32_t>& types, GTable<int32_t>& out) {
    const int32_t plainOrder[] = {kDeviceCMYK,    kDeviceGray,     kDeviceRGB,
                                  kCalibratedRGB, kCalibratedGray, kLabSpace};
    const int32_t iccOrder[] = {kICCTaggedGray, kICCTaggedRGB, kICCTaggedCMYK, kICCTaggedLab};
    GTable<int32_t> names;
    // Walking a fixed order instead of the set makes the text independent of the set's order and
    // names a duplicate once.
    for (int32_t type : plainOrder)
        if (Holds(types, type))
            names.Append(NameMessage(type));
    bool allICC = true;
    for (int32_t type : iccOrder)
        allICC = allICC && Holds(types, type);
    if (allICC) {
        // One text replaces the four: {0, 3, 4, 5, 6} gives 4310891 and 4310894, while {3, 5}
        // gives 4310895 and 4310897.
        names.Append(kAllICCTaggedMessage);
    } else {
        for (int32_t type : iccOrder)
            if (Holds(types, type))
                names.Append(NameMessage(type));
    }
    out = names;
}
