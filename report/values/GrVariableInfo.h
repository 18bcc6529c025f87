#pragma once

#include <cstdint>

// How the several values of one report key are shown in a message; the numbers are the group
// types that stored groupings carry.
enum GrGroupKind : int32_t {
    kGroupAll = 1,       // "%[]Key%": every distinct value
    kGroupInstances = 2, // "Instances": the count and the pages of the occurrences
    kGroupOne = 3,       // "%Key%": one value
    kGroupRange = 4,     // "%[...]Key%": the lowest and the highest value
};

// What the placeholder of one variable of a message asks for. The groupings themselves belong to
// the report database, which makes them from the kind.
class GrVariableInfo {
public:
    explicit GrVariableInfo(GrGroupKind kind) : mGroupKind(kind) {}

    GrGroupKind GetGroupKind() const { return mGroupKind; }

private:
    GrGroupKind mGroupKind;
};
