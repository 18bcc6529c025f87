#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/output/GOSpotColorEntry.h"

#include <cstdint>
#include <map>
#include <vector>

class GOColorSpaceResource;

// The key a spot colour name is registered under. The bytes are read as UTF-8 (in the
// platform's encoding when they are not UTF-8); with ignoreCase the text is upper-cased; with
// ignoreSuffixes a name whose first word is PANTONE, HKS or ANPA (in any case) and which holds at
// least two spaces loses everything from its last space on, and any other name holding a digit
// loses what follows the run of digits that starts at its first digit. The key is UTF-8.
GBuffer NormalizeSpotColorName(const GBuffer& name, bool ignoreSuffixes, bool ignoreCase);

// The spot colours a walk over a document registers, for the checks of spot-colour ambiguity
// and spot-colour counts: entries in registration order, the keys that met a second, different
// definition, and the count of distinct keys. Copying a register copies its entries.
class GOSpotColorRegister {
public:
    enum EvaluationMethod : int32_t { kByAlternateValues = 0, kBySpaceDefinition = 1 };

    void SetIgnoreSuffixes(bool on) { mIgnoreSuffixes = on; }
    void SetIgnoreCase(bool on) { mIgnoreCase = on; }
    void SetEvaluationMethod(int32_t method) { mEvaluationMethod = method; }
    bool GetIgnoreSuffixes() const { return mIgnoreSuffixes; }
    bool GetIgnoreCase() const { return mIgnoreCase; }
    int32_t GetEvaluationMethod() const { return mEvaluationMethod; }

    // Registers the space's spot colorants by the evaluation method; another method registers
    // nothing. withDeviceN: the colorants of DeviceN spaces too. Spaces that cannot be read
    // register what was read before the failure.
    void AddColorSpace(GOColorSpaceResource* space, bool withDeviceN, bool mergeByName);
    // One entry per colorant with its alternate colour at full tint.
    void AddByAlternateValues(GOColorSpaceResource* space, bool withDeviceN, bool mergeByName);
    // One entry per Separation space, which the entry keeps.
    void AddBySpaceDefinition(GOColorSpaceResource* space, bool withDeviceN, bool mergeByName);
    // Merges the entry into the first entry of its key it matches (any, with mergeByName) or
    // appends it: as a new key, or as a conflict when an entry of its key differs. An entry
    // whose key is known and not comparable with any of its entries is dropped. A key is listed
    // as conflicting once, however many definitions it has.
    void Add(const GOSpotColorEntry& entry, bool mergeByName);

    const std::vector<GOSpotColorEntry>& GetEntries() const { return mEntries; }
    std::vector<GOSpotColorEntry>& GetEntries() { return mEntries; }
    const GTable<GBuffer>& GetConflictingKeys() const { return mConflictingKeys; }
    int32_t GetDistinctKeyCount() const { return mDistinctKeyCount; }
    void Clear();

private:
    void AddSpaceDefinitionAt(GOColorSpaceResource* space, bool withDeviceN, bool mergeByName,
                              int32_t depth);

    std::vector<GOSpotColorEntry> mEntries;
    // The positions in mEntries of each key's entries, in registration order.
    std::map<GBuffer, std::vector<size_t>> mEntriesByKey;
    GTable<GBuffer> mConflictingKeys;
    int32_t mDistinctKeyCount = 0;
    bool mIgnoreSuffixes = false;
    bool mIgnoreCase = false;
    int32_t mEvaluationMethod = kByAlternateValues;
};
