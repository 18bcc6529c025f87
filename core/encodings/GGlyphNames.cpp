#include "core/encodings/GGlyphNames.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/encodings/tables/GEncodingTables.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

// Size hints: the row counts and the unit counts the built-in rows produce.
constexpr int32_t kNameLookupHint = 4574;
constexpr int32_t kSingleNameHint = 4002;
constexpr int32_t kSeveralNamesHint = 571;
constexpr int32_t kCompatibilityHint = 365;

struct GlyphNameTables {
    GDict<GBuffer, char16_t> mNameToUnit{kNameLookupHint};
    GDict<char16_t, GBuffer> mSingleName{kSingleNameHint};
    GDict<char16_t, GTable<GBuffer>> mSeveralNames{kSeveralNamesHint};
    GDict<char16_t, char16_t> mCompatibility{kCompatibilityHint};
};

// The tables are built by the first lookup after start-up: most processes never look up a glyph
// name, and building them costs more than the rest of a start.
std::atomic<bool> gEnabled{false};
std::atomic<GlyphNameTables*> gTables{nullptr};
std::mutex gBuildMutex;

// Numbered dingbat names come last; otherwise the strictly shorter name goes first and a name
// already there keeps its place.
bool RanksBefore(const GBuffer& name, const GBuffer& existing) {
    const bool nameIsDingbat = IsNumberedDingbatName(name);
    if (nameIsDingbat != IsNumberedDingbatName(existing))
        return !nameIsDingbat;
    return name.Length() < existing.Length();
}

void AddName(GlyphNameTables& tables, const GBuffer& name, char16_t unit) {
    tables.mNameToUnit.Set(name, unit);
    if (const GBuffer* existing = tables.mSingleName.Find(unit)) {
        GTable<GBuffer> names;
        if (RanksBefore(name, *existing)) {
            names.Append(name);
            names.Append(*existing);
        } else {
            names.Append(*existing);
            names.Append(name);
        }
        tables.mSeveralNames.Set(unit, names);
        tables.mSingleName.Remove(unit);
    } else if (GTable<GBuffer>* names = tables.mSeveralNames.Find(unit)) {
        if (RanksBefore(name, (*names)[0]))
            names->InsertAt(0, name);
        else
            names->Append(name);
    } else {
        tables.mSingleName.Set(unit, name);
    }
}

GlyphNameTables* MakeTables() {
    GlyphNameTables* tables = new GlyphNameTables;
    try {
        GBuffer name;
        for (int32_t i = 0; i < kGlyphNameRowCount; ++i) {
            name.AssignLiteral(kGlyphNameRows[i].mName);
            AddName(*tables, name, kGlyphNameRows[i].mUnit);
        }
        for (int32_t i = 0; i < kCompatibilityPairCount; ++i)
            tables->mCompatibility.Set(kCompatibilityPairs[i].mUnit,
                                       kCompatibilityPairs[i].mSubstitute);
    } catch (...) {
        delete tables;
        throw;
    }
    return tables;
}

// The tables, built now if this is the first lookup since start-up; null outside start and end.
const GlyphNameTables* Tables() {
    GlyphNameTables* tables = gTables.load(std::memory_order_acquire);
    if (tables || !gEnabled.load(std::memory_order_acquire))
        return tables;
    std::lock_guard<std::mutex> lock(gBuildMutex);
    tables = gTables.load(std::memory_order_relaxed);
    if (!tables && gEnabled.load(std::memory_order_relaxed)) {
        tables = MakeTables();
        gTables.store(tables, std::memory_order_release);
    }
    return tables;
}

} // namespace

void BuildGlyphNameTables() {
    ReleaseGlyphNameTables();
    GUnicodeEncoding::BuildReverseTables();
    gEnabled.store(true, std::memory_order_release);
}

void ReleaseGlyphNameTables() {
    std::lock_guard<std::mutex> lock(gBuildMutex);
    gEnabled.store(false, std::memory_order_release);
    delete gTables.exchange(nullptr, std::memory_order_acq_rel);
}

bool IsNumberedDingbatName(const GBuffer& name) {
    const int32_t length = name.Length();
    if (length < 2 || name.Data()[0] != 'a')
        return false;
    // The rest must be an int exactly as it would be written back: an optional minus, no
    // leading zero, no sign on zero, no surplus digits.
    int32_t pos = 1;
    const bool negative = name.Data()[pos] == '-';
    if (negative)
        ++pos;
    const int32_t digits = length - pos;
    if (digits < 1 || digits > 10)
        return false;
    int64_t value = 0;
    for (int32_t i = pos; i < length; ++i) {
        const char c = name.Data()[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (digits > 1 && name.Data()[pos] == '0')
        return false;
    if (negative)
        return value != 0 && value <= int64_t(INT32_MAX) + 1;
    return value <= INT32_MAX;
}

void LigatureNameToCode(const GBuffer& name, GShortString& code) {
    code.Clear();
    if (name.FindByte('_') < 0 || !Tables())
        return;
    GBuffer joined = name;
    joined.ReplaceAll(0, GBuffer("_"), GBuffer());
    char16_t unit;
    if (GlyphNameToUnit(joined, unit)) {
        code.SetValue16(unit);
        return;
    }
    unsigned char units[GShortString::kMaxLength];
    int32_t length = 0;
    int32_t start = 0;
    while (start <= name.Length()) {
        int32_t stop = name.FindByte('_', start);
        if (stop < 0)
            stop = name.Length();
        if (stop > start) {
            // A ligature too long for a code has no code.
            if (!GlyphNameToUnit(name.Mid(start, stop - start), unit) ||
                length + 2 > GShortString::kMaxLength)
                return;
            units[length++] = static_cast<unsigned char>(unit >> 8);
            units[length++] = static_cast<unsigned char>(unit);
        }
        start = stop + 1;
    }
    code.Assign(units, length);
}

bool GlyphNameToUnit(const GBuffer& name, char16_t& unit) {
    const GlyphNameTables* tables = Tables();
    if (!tables)
        return false;
    const char16_t* found = tables->mNameToUnit.Find(name);
    if (!found)
        return false;
    unit = *found;
    return true;
}

void UnitToGlyphNames(char16_t unit, GTable<GBuffer>& names) {
    const GlyphNameTables* tables = Tables();
    if (!tables)
        return;
    if (const GBuffer* single = tables->mSingleName.Find(unit)) {
        names.Append(*single);
    } else if (const GTable<GBuffer>* several = tables->mSeveralNames.Find(unit)) {
        names.AppendArray(several->GetElements(), several->GetCount());
    }
}

bool UnitToFirstGlyphName(char16_t unit, GBuffer& name) {
    const GlyphNameTables* tables = Tables();
    if (!tables)
        return false;
    if (const GBuffer* single = tables->mSingleName.Find(unit)) {
        name = *single;
        return true;
    }
    if (const GTable<GBuffer>* several = tables->mSeveralNames.Find(unit)) {
        name = (*several)[0];
        return true;
    }
    return false;
}

bool CompatibilityUnit(char16_t unit, char16_t& substitute) {
    const GlyphNameTables* tables = Tables();
    if (!tables)
        return false;
    const char16_t* found = tables->mCompatibility.Find(unit);
    if (!found)
        return false;
    substitute = *found;
    return true;
}
