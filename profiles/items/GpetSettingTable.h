#pragma once

#include <cstddef>
#include <cstdint>

class GOTaggedRecord;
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
