#pragma once

#include <cstdint>

class GOVisitorBase;

// The ten annotation flag settings ("Invisible" 0x1 to "LockedContents" 0x200), each a bool
// that stands for one bit of a mask, and the "Required" bool beside them: shared by the flag
// select and the flag fix.
class GOVAnnotationFlagKeys {
public:
    static constexpr int32_t kLockedContents = 0x200;

    // Declares (or, with declare off, sets) the eleven keys from the mask and the flag.
    static void Publish(GOVisitorBase& visitor, int32_t mask, bool required, bool declare);
    // Takes each key that holds a bool: true sets its bit, false clears it.
    static void Load(const GOVisitorBase& visitor, int32_t& mask, bool& required);
    // 2 when the mask holds a flag that version 1 did not know, else 1.
    static int32_t VersionFor(int32_t mask);
};
