/*
 * Moves the group and luminosity type sets between a visitor's members, its named settings and its
 * binary record. Publish and Load are the pair for named settings, sharing keys and the luminosity
 * suffix; Write and Read are the pair for records, sharing tags and version numbers. The class
 * holds no state: callers pass in both sets, and Load and Read overwrite just what they find. A
 * change to a key, tag or version must therefore be made on both sides of its pair.
 */
#include "visitors/output/GOVBlendingSpaceSettings.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"

namespace {
namespace blendingspacesettings {

const GBuffer kNotDefinedKey("NotDefined");
const GBuffer kNotDefinedLuminosityKey("NotDefined_Luminosity");
const GBuffer kLuminositySuffix("_Luminosity");

GSharedObject<GValueImp> BlendingFlagValue(bool on) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(on));
}

// Reads one switch and one type set. The switch starts from its present value, and an absent types
// tag skips the read, so a partial record keeps the caller's starting values.
void ReadBlendingFamily(const GOTaggedRecord& record, int32_t flagTag, int32_t typesTag,
                        GOVColorSpaceTypeSettings& settings) {
    bool on = settings.NotDefined();
    if (record.ReadBool(flagTag, on))
        settings.SetNotDefined(on);
    if (record.Has(typesTag))
        GOVColorSpaceTypeSettings::ReadBinary(record, typesTag, settings.Types());
}

} // namespace blendingspacesettings
} // namespace

void GOVBlendingSpaceSettings::Publish(GOVisitorBase& visitor,
                                       const GOVColorSpaceTypeSettings& group,
                                       const GOVColorSpaceTypeSettings& luminosity, bool declare) {
    using namespace blendingspacesettings;
    // Both branches must cover the same four parts with the same keys, since Load looks them up
    // under these names.
    if (declare) {
        visitor.DeclareSetting(kNotDefinedKey, BlendingFlagValue(group.NotDefined()));
        visitor.DeclareSetting(kNotDefinedLuminosityKey,
                               BlendingFlagValue(luminosity.NotDefined()));
        GOVColorSpaceTypeSettings::PublishDefaults(visitor, group.Types(), GBuffer(""));
        GOVColorSpaceTypeSettings::PublishDefaults(visitor, luminosity.Types(), kLuminositySuffix);
    } else {
        visitor.SetSetting(kNotDefinedKey, BlendingFlagValue(group.NotDefined()));
        visitor.SetSetting(kNotDefinedLuminosityKey, BlendingFlagValue(luminosity.NotDefined()));
        GOVColorSpaceTypeSettings::PublishValues(visitor, group.Types(), GBuffer(""));
        GOVColorSpaceTypeSettings::PublishValues(visitor, luminosity.Types(), kLuminositySuffix);
    }
}

void GOVBlendingSpaceSettings::Load(const GOVisitorBase& visitor, GOVColorSpaceTypeSettings& group,
                                    GOVColorSpaceTypeSettings& luminosity) {
    using namespace blendingspacesettings;
    if (const bool* on = GetValueAs<bool>(visitor.GetSetting(kNotDefinedKey).Get()))
        group.SetNotDefined(*on);
    if (const bool* on = GetValueAs<bool>(visitor.GetSetting(kNotDefinedLuminosityKey).Get()))
        luminosity.SetNotDefined(*on);
    GOVColorSpaceTypeSettings::LoadSettings(visitor, group.Types(), GBuffer(""));
    GOVColorSpaceTypeSettings::LoadSettings(visitor, luminosity.Types(), kLuminositySuffix);
}

// The version written tells Read which tags to expect: 1 stands for no tags, 2 for the group tags
// alone, 3 for all four.
void GOVBlendingSpaceSettings::Write(const GOTaggedRecord& record,
                                     const GOVColorSpaceTypeSettings& group,
                                     const GOVColorSpaceTypeSettings& luminosity, bool isDefault) {
    if (isDefault) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteBool(kNotDefinedTag, group.NotDefined());
    GOVColorSpaceTypeSettings::WriteBinary(record, kGroupTypesTag, group.Types());
    // Equal sets are stored once. If both accept the same types with the same switch, tags 1 and 2
    // are written with version 2, and Read rebuilds the luminosity set from them.
    if (group == luminosity) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
        return;
    }
    record.WriteBool(kNotDefinedLuminosityTag, luminosity.NotDefined());
    GOVColorSpaceTypeSettings::WriteBinary(record, kLuminosityTypesTag, luminosity.Types());
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
}

void GOVBlendingSpaceSettings::Read(const GOTaggedRecord& record, int32_t version,
                                    GOVColorSpaceTypeSettings& group,
                                    GOVColorSpaceTypeSettings& luminosity) {
    using namespace blendingspacesettings;
    // The copy has to follow the group read; taken earlier, it would give luminosity the starting
    // values instead of the record's.
    if (version == 2) {
        ReadBlendingFamily(record, kNotDefinedTag, kGroupTypesTag, group);
        luminosity = group;
    } else if (version >= 3 || version < 0) {
        ReadBlendingFamily(record, kNotDefinedTag, kGroupTypesTag, group);
        ReadBlendingFamily(record, kNotDefinedLuminosityTag, kLuminosityTypesTag, luminosity);
    }
}
