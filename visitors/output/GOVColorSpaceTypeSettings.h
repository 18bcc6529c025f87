#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GBuffer;
class GOColorSpaceResource;
class GOTaggedRecord;
class GOVisitorBase;

// The set of colour-space types a user ticks for the colour visitors that judge a colour space by
// its kind (spot alternates, blending spaces): an ordered table of type codes with the ten bool
// settings it is shown as, its stored form, its report texts and the test of a space against it.
// The static operations work on any table, so that a visitor may keep several sets, each under
// its own key suffix; an object of the class is one set together with the flag that admits a
// missing colour space, as the blending-space visitors keep it.
class GOVColorSpaceTypeSettings {
public:
    enum : int32_t {
        kDeviceCMYK = 0,
        kDeviceGray = 1,
        kDeviceRGB = 2,
        kICCTaggedGray = 3,
        kICCTaggedRGB = 4,
        kICCTaggedCMYK = 5,
        kICCTaggedLab = 6,
        kCalibratedGray = 7,
        kCalibratedRGB = 8,
        kLabSpace = 9,
        kTypeCount = 10,
    };
    // The report text of the four ICC types together.
    static constexpr int32_t kAllICCTaggedMessage = 4310894;
    // A setting that is not a bool.
    static constexpr int32_t kWrongSettingError = 2450;

    GOVColorSpaceTypeSettings() : mNotDefined(false) {}
    GOVColorSpaceTypeSettings(const GTable<int32_t>& types, bool notDefined)
        : mTypes(types), mNotDefined(notDefined) {}

    GTable<int32_t>& Types() { return mTypes; }
    const GTable<int32_t>& Types() const { return mTypes; }
    bool NotDefined() const { return mNotDefined; }
    void SetNotDefined(bool on) { mNotDefined = on; }
    // Whether the space is of a type of the set.
    bool Matches(GOColorSpaceResource* space) const { return Matches(mTypes, space); }
    // Same flag and the same types in the same order.
    bool operator==(const GOVColorSpaceTypeSettings& other) const;
    bool operator!=(const GOVColorSpaceTypeSettings& other) const { return !(*this == other); }

    // The setting key of the type: its name followed by the suffix; the suffix alone for a code
    // outside 0 to 9.
    static GBuffer KeyFor(int32_t type, const GBuffer& suffix);
    // The report text of one type; 0 outside 0 to 9.
    static int32_t NameMessage(int32_t type);
    // Whether the space's family is one the set admits directly, or the space is ICCBased and
    // its profile's colour kind is one of the ICC types of the set. A space whose profile does
    // not read, DeviceN, Separation, Indexed and pattern spaces, and no space, match nothing.
    static bool Matches(const GTable<int32_t>& types, GOColorSpaceResource* space);
    // Whether the table holds the type.
    static bool Holds(const GTable<int32_t>& types, int32_t type);
    // The ten bool settings in type order, true for the types of the set: declared, or set.
    static void PublishDefaults(GOVisitorBase& visitor, const GTable<int32_t>& types,
                                const GBuffer& suffix);
    static void PublishValues(GOVisitorBase& visitor, const GTable<int32_t>& types,
                              const GBuffer& suffix);
    // Empties the set, then appends, in type order, every type whose setting is true. A setting
    // that does not hold a bool throws GException 2450; the types read before it stay.
    static void LoadSettings(const GOVisitorBase& visitor, GTable<int32_t>& types,
                             const GBuffer& suffix);
    // The set as one table of integers under the tag, in its order and with any duplicates.
    static void ReadBinary(const GOTaggedRecord& record, int32_t tag, GTable<int32_t>& types);
    static void WriteBinary(const GOTaggedRecord& record, int32_t tag,
                            const GTable<int32_t>& types);
    // The types not in the set, in the order 0, 1, 2, 7, 8, (9), 3, 4, 5, (6); the two Lab types
    // only with withLab.
    static void Complement(const GTable<int32_t>& types, bool withLab, GTable<int32_t>& out);
    // The report texts that name the set: the device, calibrated and Lab types in the order 0, 1,
    // 2, 8, 7, 9, then the single ICC types 3, 4, 5, 6, or the one text of all four.
    static void DescribeTypes(const GTable<int32_t>& types, GTable<int32_t>& out);

private:
    GTable<int32_t> mTypes;
    bool mNotDefined;
};
