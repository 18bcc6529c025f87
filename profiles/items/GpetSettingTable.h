#pragma once

#include <cstddef>
#include <cstdint>

class GOTaggedRecord;
class GmProfile;
class GpetProfileItem;

// One own setting of an item class as its table of settings gives it: the key, the kind of its
// value and its default. The classes whose settings are each stored under their own key, with
// the writer of their kind, keep such a table and leave defaults, writing and reading to it.
struct GpetSettingSpec {
    enum Kind : int32_t { kBool, kLong, kDouble, kText };

    int32_t mKey;
    Kind mKind;
    // Not 0 for true; a whole number for a long; texts start empty.
    double mDefault;
};

// Stores every setting's default, in the table's order.
void SetDefaultSettings(GpetProfileItem& item, const GpetSettingSpec* specs, size_t count);
// Writes every setting under its key, in the table's order; texts as text strings.
void WriteTableSettings(const GpetProfileItem& item, const GOTaggedRecord& record,
                        const GpetSettingSpec* specs, size_t count);
// Reads every setting back; a tag that is missing or holds another kind of object reads as
// false, 0, 0.0 or the empty text, never as the default. A name reads as its text.
void ReadTableSettings(GpetProfileItem& item, const GOTaggedRecord& record,
                       const GpetSettingSpec* specs, size_t count);

// One own setting imported from a legacy profile: a bool from whether the legacy text's integer
// is not 0, a long from that integer, a double from the text read as a real, a text as it is.
struct GpetLegacySetting {
    int32_t mKey;
    GpetSettingSpec::Kind mKind;
    int32_t mLegacyKey;
};

// An item's legacy form: its category switch, its check key, its own settings in their import
// order and the further legacy keys it removes.
struct GpetLegacyImport {
    int32_t mSwitchKey;
    int32_t mCheckKey;
    const GpetLegacySetting* mSettings;
    size_t mSettingCount;
    const int32_t* mRemoved;
    size_t mRemovedCount;
};

// Whether the switch and then the check key read non-zero; the check key is not read while the
// switch reads 0.
bool IsLegacyCheckPresent(const GmProfile& legacy, int32_t switchKey, int32_t checkKey);
// Sets each own setting from its legacy key, in order, with the conversion of its kind.
void ImportLegacySettings(GpetProfileItem& item, const GmProfile& legacy,
                          const GpetLegacySetting* settings, size_t count);
// The common legacy import: when the check is present, the severity (its keys removed), then
// each own setting in order; the answer 1. Absent: 0. In both cases the check key and every own
// and further legacy key go; the switch stays, other items share it.
int32_t ImportTableLegacy(GpetProfileItem& item, GmProfile& legacy, const GpetLegacyImport& spec);

// One legacy check of an item that imports several: its check key and the settings it sets.
struct GpetLegacyInstance {
    int32_t mCheckKey;
    const GpetLegacySetting* mSettings;
    size_t mSettingCount;
};

// The first instance, in order, whose check is present gets the severity and its settings, and
// its check key goes: its index. -1 when none is present (nothing changes).
int32_t ImportFirstLegacyInstance(GpetProfileItem& item, GmProfile& legacy, int32_t switchKey,
                                  const GpetLegacyInstance* instances, size_t count);

// A fix's legacy form, which has no severity: present when any of its enable keys reads a
// non-zero integer; only then each own setting from its legacy key, in order. The enable keys,
// the settings' legacy keys and the further keys go in every case. 1 when present, else 0.
struct GpetLegacyFixImport {
    const int32_t* mEnableKeys;
    size_t mEnableCount;
    const GpetLegacySetting* mSettings;
    size_t mSettingCount;
    const int32_t* mRemoved;
    size_t mRemovedCount;
};
int32_t ImportFixLegacy(GpetProfileItem& item, GmProfile& legacy, const GpetLegacyFixImport& spec);

template <size_t N, size_t M>
int32_t ImportTableLegacy(GpetProfileItem& item, GmProfile& legacy, int32_t switchKey,
                          int32_t checkKey, const GpetLegacySetting (&settings)[N],
                          const int32_t (&removed)[M]) {
    return ImportTableLegacy(item, legacy, {switchKey, checkKey, settings, N, removed, M});
}

template <size_t N>
void SetDefaultSettings(GpetProfileItem& item, const GpetSettingSpec (&specs)[N]) {
    SetDefaultSettings(item, specs, N);
}
template <size_t N>
void WriteTableSettings(const GpetProfileItem& item, const GOTaggedRecord& record,
                        const GpetSettingSpec (&specs)[N]) {
    WriteTableSettings(item, record, specs, N);
}
template <size_t N>
void ReadTableSettings(GpetProfileItem& item, const GOTaggedRecord& record,
                       const GpetSettingSpec (&specs)[N]) {
    ReadTableSettings(item, record, specs, N);
}
