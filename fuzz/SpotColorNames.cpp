// Spot colour names of arbitrary bytes through the key rule and the spot-colour register: the
// input is split at NUL bytes into names, each made a key with the options of its first byte
// and registered with alternate values from its bytes, merged by name or by definition. Invalid
// UTF-8 and names of any length may only give keys: never a crash, a hang or unbounded memory.
// The register's bookkeeping must hold: every key is listed as conflicting at most once, and
// every entry's found names are distinct.
#include "core/encodings/GEncodingsLifecycle.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/output/GOSpotColorRegister.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace {

constexpr size_t kMaxSpotNames = 512;

void CheckRegister(const GOSpotColorRegister& spots) {
    std::set<GBuffer> keys;
    for (int32_t i = 0; i < spots.GetConflictingKeys().GetCount(); ++i)
        Check(keys.insert(spots.GetConflictingKeys()[i]).second);
    for (const GOSpotColorEntry& entry : spots.GetEntries()) {
        std::set<GBuffer> names;
        for (int32_t i = 0; i < entry.mFoundNames.GetCount(); ++i)
            Check(names.insert(entry.mFoundNames[i]).second);
    }
    Check(spots.GetDistinctKeyCount() <= int32_t(spots.GetEntries().size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        GEncodingsStart();
        return true;
    }();
    (void)started;
    GOSpotColorRegister byDefinition;
    GOSpotColorRegister byName;
    size_t start = 0;
    size_t names = 0;
    for (size_t at = 0; at <= size && names < kMaxSpotNames; ++at) {
        if (at < size && data[at] != 0)
            continue;
        const uint8_t* bytes = data + start;
        const size_t length = at - start;
        start = at + 1;
        ++names;
        const uint8_t options = length > 0 ? bytes[0] : 0;
        GBuffer name(reinterpret_cast<const char*>(bytes), int32_t(length));
        const GBuffer key = NormalizeSpotColorName(name, options & 1, options & 2);
        // The suffix rule only drops: applied to a key again it never makes it longer.
        if (!(options & 2))
            Check(NormalizeSpotColorName(key, options & 1, false).Length() <= key.Length());
        GOSpotColorEntry entry;
        entry.mKey = key;
        entry.mFoundNames.Append(name);
        entry.mAlternateType = (options & 4) ? 514 : 513;
        entry.mHasNone = (options & 8) != 0;
        for (size_t i = 1; i < length && i < 5; ++i)
            entry.mAlternateValues.Append(bytes[i] / 255.0);
        byDefinition.Add(entry, false);
        byName.Add(entry, true);
    }
    CheckRegister(byDefinition);
    CheckRegister(byName);
    Check(byName.GetConflictingKeys().GetCount() == 0);
    return 0;
}
