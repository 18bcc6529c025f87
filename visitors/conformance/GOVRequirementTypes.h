#pragma once

#include <cstdint>

class GBuffer;
class GOTaggedRecord;
class GOVisitorBase;
template <typename T>
class GTable;

// The requirement types (codes 0 "OCInteract" to 24 "Encryption") that the requirements check and
// fix share: the type's name is both its settings key and the "S" of a requirement dictionary.
class GOVRequirementTypes {
public:
    static constexpr int32_t kFirstCode = 0;
    static constexpr int32_t kLastCode = 24;

    // The name of the code; empty for codes outside the table.
    static void RequirementTypeName(int32_t code, GBuffer& name);
    // Each code's key set to whether the list holds it, in code order.
    static void Publish(GOVisitorBase& visitor, const GTable<int32_t>& codes, bool declare);
    // The list emptied, then the codes whose keys hold a true bool, in code order.
    static void Load(const GOVisitorBase& visitor, GTable<int32_t>& codes);
    // A stored list replaces the codes: in stored order, each once; codes outside the table stay.
    static void Read(const GOTaggedRecord& record, int32_t tag, GTable<int32_t>& codes);
};
