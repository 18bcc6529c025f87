#pragma once

#include <cstdint>

class GOTaggedRecord;
class GOVColorSpaceTypeSettings;
class GOVisitorBase;

// The settings of the blending colour-space visitors: one set of colour-space types for the
// transparency groups and one for the luminosity soft masks, each with its "not defined" switch.
// Record tags 1 to 4 hold the group switch, the group types, the luminosity switch and the
// luminosity types; version 1 is the default record, version 2 a luminosity set equal to the
// group set, version 3 both sets.
class GOVBlendingSpaceSettings {
public:
    enum : int32_t {
        kNotDefinedTag = 1,
        kGroupTypesTag = 2,
        kNotDefinedLuminosityTag = 3,
        kLuminosityTypesTag = 4,
    };

    // Declares (declare) or replaces the two switches and the two type sets.
    static void Publish(GOVisitorBase& visitor, const GOVColorSpaceTypeSettings& group,
                        const GOVColorSpaceTypeSettings& luminosity, bool declare);
    // Takes the settings of the expected types; the others leave their part alone.
    static void Load(const GOVisitorBase& visitor, GOVColorSpaceTypeSettings& group,
                     GOVColorSpaceTypeSettings& luminosity);
    // A default record holds only the version.
    static void Write(const GOTaggedRecord& record, const GOVColorSpaceTypeSettings& group,
                      const GOVColorSpaceTypeSettings& luminosity, bool isDefault);
    // Fills what the record of that version holds over the given starting sets.
    static void Read(const GOTaggedRecord& record, int32_t version,
                     GOVColorSpaceTypeSettings& group, GOVColorSpaceTypeSettings& luminosity);
};
