/*
 * Moves item settings between an item and its defaults, a tagged record or a legacy profile,
 * guided by tables that pair each key with a kind. The kind selects the typed reader, writer or
 * conversion, so a table must name the kind its item uses for that key. The three legacy imports
 * share one pattern: decide whether the old entry is present, copy values only if it is, then
 * remove old keys. Copying has to come before removal, because the values are read from the keys
 * about to go.
 */
#include "profiles/items/GpetSettingTable.h"

#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

// A kind outside the four cases would store nothing, so a new kind needs a case here and in the
// write, read and legacy import switches.
void SetDefaultSettings(GpetProfileItem& item, const GpetSettingSpec* specs, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GpetSettingSpec& spec = specs[i];
        switch (spec.mKind) {
        case GpetSettingSpec::kBool:
            item.SetSetting(spec.mKey, MakeSettingValue<bool>(spec.mDefault != 0));
            break;
        case GpetSettingSpec::kLong:
            // The cast drops any fraction, so 2.7 would be stored as 2, and the default must fit
            // in an int32_t.
            item.SetSetting(spec.mKey, MakeSettingValue<int32_t>(int32_t(spec.mDefault)));
            break;
        case GpetSettingSpec::kDouble:
            item.SetSetting(spec.mKey, MakeSettingValue<double>(spec.mDefault));
            break;
        case GpetSettingSpec::kText:
            // The numeric default is ignored for texts.
            item.SetSetting(spec.mKey, MakeSettingValue<GString>(GString()));
            break;
        }
    }
}

void WriteTableSettings(const GpetProfileItem& item, const GOTaggedRecord& record,
                        const GpetSettingSpec* specs, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GpetSettingSpec& spec = specs[i];
        switch (spec.mKind) {
        case GpetSettingSpec::kBool:
            record.WriteBool(spec.mKey, ReadBoolSetting(item, spec.mKey));
            break;
        case GpetSettingSpec::kLong:
            record.WriteLong(spec.mKey, ReadLongSetting(item, spec.mKey));
            break;
        case GpetSettingSpec::kDouble:
            record.WriteDouble(spec.mKey, ReadDoubleSetting(item, spec.mKey));
            break;
        case GpetSettingSpec::kText:
            record.WriteText(spec.mKey, ReadTextSetting(item, spec.mKey));
            break;
        }
    }
}

void ReadTableSettings(GpetProfileItem& item, const GOTaggedRecord& record,
                       const GpetSettingSpec* specs, size_t count) {
    // Each key in the table is set whether or not its tag was found, so reading into an item that
    // already has values replaces them instead of merging.
    for (size_t i = 0; i < count; ++i) {
        const GpetSettingSpec& spec = specs[i];
        switch (spec.mKind) {
        case GpetSettingSpec::kBool: {
            bool value = false;
            // Setting the value again after a failed read keeps the result independent of whatever
            // the reader left in it. The other kinds do the same.
            if (!record.ReadBool(spec.mKey, value))
                value = false;
            item.SetSetting(spec.mKey, MakeSettingValue<bool>(value));
            break;
        }
        case GpetSettingSpec::kLong: {
            int32_t value = 0;
            if (!record.ReadLong(spec.mKey, value))
                value = 0;
            item.SetSetting(spec.mKey, MakeSettingValue<int32_t>(value));
            break;
        }
        case GpetSettingSpec::kDouble: {
            double value = 0.0;
            if (!record.ReadDouble(spec.mKey, value))
                value = 0.0;
            item.SetSetting(spec.mKey, MakeSettingValue<double>(value));
            break;
        }
        case GpetSettingSpec::kText: {
            GString value;
            if (!record.ReadText(spec.mKey, value))
                value = GString();
            item.SetSetting(spec.mKey, MakeSettingValue<GString>(value));
            break;
        }
        }
    }
}

bool IsLegacyCheckPresent(const GmProfile& legacy, int32_t switchKey, int32_t checkKey) {
    // One buffer serves both reads, which works because the first text has been converted to an
    // integer before the second read starts.
    GString text;
    if (legacy.GetSettingString(text, switchKey).ToInt() == 0)
        return false;
    return legacy.GetSettingString(text, checkKey).ToInt() != 0;
}

void ImportLegacySettings(GpetProfileItem& item, const GmProfile& legacy,
                          const GpetLegacySetting* settings, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GpetLegacySetting& setting = settings[i];
        // A new text for each setting keeps one key's value from carrying over to the next. The
        // legacy keys are only read here; removing them is left to the callers.
        GString text;
        legacy.GetSettingString(text, setting.mLegacyKey);
        switch (setting.mKind) {
        case GpetSettingSpec::kBool:
            item.SetSetting(setting.mKey, MakeSettingValue<bool>(text.ToInt() != 0));
            break;
        case GpetSettingSpec::kLong:
            item.SetSetting(setting.mKey, MakeSettingValue<int32_t>(text.ToInt()));
            break;
        case GpetSettingSpec::kDouble:
            item.SetSetting(setting.mKey, MakeSettingValue<double>(text.ToDouble()));
            break;
        case GpetSettingSpec::kText:
            item.SetSetting(setting.mKey, MakeSettingValue<GString>(text));
            break;
        }
    }
}

int32_t ImportTableLegacy(GpetProfileItem& item, GmProfile& legacy, const GpetLegacyImport& spec) {
    // The answer is kept in a variable because the check key is removed before the function
    // returns it.
    const bool present = IsLegacyCheckPresent(legacy, spec.mSwitchKey, spec.mCheckKey);
    if (present) {
        // The severity is looked up through the check key, so this must run before that key is
        // removed below.
        item.SetSetting(
            GpetProfileItem::kSeverityKey,
            MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, spec.mCheckKey, true)));
        ImportLegacySettings(item, legacy, spec.mSettings, spec.mSettingCount);
    }
    // Removal also runs for an absent check, so leftover values of a switched-off check leave the
    // legacy profile too, while the item keeps the settings it had.
    legacy.RemoveSetting(spec.mCheckKey);
    for (size_t i = 0; i < spec.mSettingCount; ++i)
        legacy.RemoveSetting(spec.mSettings[i].mLegacyKey);
    for (size_t i = 0; i < spec.mRemovedCount; ++i)
        legacy.RemoveSetting(spec.mRemoved[i]);
    return present ? 1 : 0;
}

int32_t ImportFixLegacy(GpetProfileItem& item, GmProfile& legacy, const GpetLegacyFixImport& spec) {
    GString text;
    bool present = false;
    // The search stops at the first key that reads non-zero: with values 0, 1 and 1 the third is
    // not read. An empty list of enable keys counts as absent.
    for (size_t i = 0; i < spec.mEnableCount && !present; ++i)
        present = legacy.GetSettingString(text, spec.mEnableKeys[i]).ToInt() != 0;
    if (present)
        ImportLegacySettings(item, legacy, spec.mSettings, spec.mSettingCount);
    // This loop covers the full list, including enable keys the search above did not reach.
    for (size_t i = 0; i < spec.mEnableCount; ++i)
        legacy.RemoveSetting(spec.mEnableKeys[i]);
    for (size_t i = 0; i < spec.mSettingCount; ++i)
        legacy.RemoveSetting(spec.mSettings[i].mLegacyKey);
    for (size_t i = 0; i < spec.mRemovedCount; ++i)
        legacy.RemoveSetting(spec.mRemoved[i]);
    return present ? 1 : 0;
}

int32_t ImportFirstLegacyInstance(GpetProfileItem& item, GmProfile& legacy, int32_t switchKey,
                                  const GpetLegacyInstance* instances, size_t count) {
    // Order in the array is priority. If the first check is absent and the next two are present,
    // the second is imported, the result is 1 and the third stays untouched.
    for (size_t i = 0; i < count; ++i) {
        const GpetLegacyInstance& instance = instances[i];
        if (!IsLegacyCheckPresent(legacy, switchKey, instance.mCheckKey))
            continue;
        item.SetSetting(
            GpetProfileItem::kSeverityKey,
            MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, instance.mCheckKey, true)));
        ImportLegacySettings(item, legacy, instance.mSettings, instance.mSettingCount);
        // Only the matching check key is removed here. The legacy keys of its settings stay in the
        // profile, unlike in ImportTableLegacy, so a caller that wants them gone has to remove
        // them.
        legacy.RemoveSetting(instance.mCheckKey);
        // The result is an index, so 0 means the first instance was imported, whereas 0 from the
        // other two imports means nothing was.
        return int32_t(i);
    }
    return -1;
}
