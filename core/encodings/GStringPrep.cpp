#include "core/encodings/GStringPrep.h"

#include "core/containers/GSet.h"
#include "core/encodings/tables/GEncodingTables.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <cstring>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace {

struct StringPrepSets {
    GSet<char16_t> mNonAsciiSpaces;
    GSet<char16_t> mMappedToNothing;
    GSet<char16_t> mProhibited;
    GSet<char16_t> mDisplayChanging;
    GSet<char16_t> mRightToLeft;
    GSet<char16_t> mLeftToRight;
    GSet<char16_t> mUnassigned;

    bool AnyEmpty() const {
        return mNonAsciiSpaces.Count() == 0 || mMappedToNothing.Count() == 0 ||
               mProhibited.Count() == 0 || mDisplayChanging.Count() == 0 ||
               mRightToLeft.Count() == 0 || mLeftToRight.Count() == 0 || mUnassigned.Count() == 0;
    }
};

StringPrepSets& Sets() {
    static StringPrepSets sets;
    return sets;
}

StringPrepSets& FilledSets() {
    StringPrepSets& sets = Sets();
    if (sets.AnyEmpty())
        InitStringPrepTables();
    return sets;
}

void Fill(GSet<char16_t>& set, const GUnitRun* runs, int32_t count) {
    int32_t members = 0;
    for (int32_t i = 0; i < count; ++i)
        members += runs[i].mLast - runs[i].mFirst + 1;
    set = GSet<char16_t>(members);
    for (int32_t i = 0; i < count; ++i) {
        for (uint32_t unit = runs[i].mFirst; unit <= runs[i].mLast; ++unit)
            set.Add(static_cast<char16_t>(unit));
    }
}

int32_t UnitCount(const GBuffer& utf16) {
    return utf16.Length() / 2;
}

// The buffer's bytes need not be aligned for 16-bit access.
char16_t GStringPrepUnitAt(const GBuffer& utf16, int32_t i) {
    char16_t unit;
    std::memcpy(&unit, utf16.Data() + 2 * i, 2);
    return unit;
}

bool BidiOK(const GBuffer& utf16, const StringPrepSets& sets) {
    const int32_t count = UnitCount(utf16);
    if (count == 0)
        return true;
    bool rightToLeft = false;
    bool leftToRight = false;
    for (int32_t i = 0; i < count; ++i) {
        const char16_t unit = GStringPrepUnitAt(utf16, i);
        if (sets.mDisplayChanging.Contains(unit))
            return false;
        rightToLeft = rightToLeft || sets.mRightToLeft.Contains(unit);
        leftToRight = leftToRight || sets.mLeftToRight.Contains(unit);
    }
    const bool firstRightToLeft = sets.mRightToLeft.Contains(GStringPrepUnitAt(utf16, 0));
    const bool lastRightToLeft = sets.mRightToLeft.Contains(GStringPrepUnitAt(utf16, count - 1));
    if (firstRightToLeft != lastRightToLeft)
        return false;
    return !(rightToLeft && leftToRight);
}

} // namespace

void InitStringPrepTables() {
    StringPrepSets& sets = Sets();
    Fill(sets.mNonAsciiSpaces, kStringPrepNonAsciiSpaces, kStringPrepNonAsciiSpaceRunCount);
    Fill(sets.mMappedToNothing, kStringPrepMappedToNothing, kStringPrepMappedToNothingRunCount);
    Fill(sets.mProhibited, kStringPrepProhibited, kStringPrepProhibitedRunCount);
    Fill(sets.mDisplayChanging, kStringPrepDisplayChanging, kStringPrepDisplayChangingRunCount);
    Fill(sets.mRightToLeft, kStringPrepRightToLeft, kStringPrepRightToLeftRunCount);
    Fill(sets.mLeftToRight, kStringPrepLeftToRight, kStringPrepLeftToRightRunCount);
    Fill(sets.mUnassigned, kStringPrepUnassigned, kStringPrepUnassignedRunCount);
}

GBuffer SASLPrepMap(const GBuffer& text) {
    const StringPrepSets& sets = FilledSets();
    const int32_t count = UnitCount(text);
    GBuffer mapped;
    if (count > 0)
        mapped.Reserve(2 * count);
    for (int32_t i = 0; i < count; ++i) {
        const char16_t unit = GStringPrepUnitAt(text, i);
        // Spaces first: U+200B is in both sets and becomes a space.
        if (sets.mNonAsciiSpaces.Contains(unit))
            mapped.AppendUInt16(0x20);
        else if (!sets.mMappedToNothing.Contains(unit))
            mapped.AppendUInt16(unit);
    }
    return mapped;
}

namespace {

// Passwords must prepare to the same bytes as in every other implementation, so the folding step
// is the full compatibility normalisation (NFKC) that SASLprep names, not just the folding of
// the compatibility zone that the platform encodings offer.
void NormalizeKC(GBuffer& utf16) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status))
        return;
    const int32_t units = utf16.Length() / 2;
    icu::UnicodeString source;
    char16_t* write = source.getBuffer(units);
    if (!write)
        return;
    std::memcpy(write, utf16.Data(), static_cast<size_t>(units) * 2);
    source.releaseBuffer(units);
    const icu::UnicodeString normalized = nfkc->normalize(source, status);
    if (U_FAILURE(status))
        return;
    utf16.Assign(normalized.getBuffer(), normalized.length() * 2);
}

} // namespace

bool SASLPrepBidiOK(const GBuffer& text) {
    return BidiOK(text, FilledSets());
}

bool SASLPrep(const GBuffer& text, GBuffer& out, bool rejectUnassigned) {
    const StringPrepSets& sets = FilledSets();
    if (text.IsEmpty())
        return true;
    if (text.Length() % 2 != 0)
        return false;
    GBuffer prepared = SASLPrepMap(text);
    if (prepared.IsEmpty()) {
        out = prepared;
        return true;
    }
    NormalizeKC(prepared);

    const int32_t count = UnitCount(prepared);
    for (int32_t i = 0; i < count; ++i) {
        const char16_t unit = GStringPrepUnitAt(prepared, i);
        if (sets.mProhibited.Contains(unit))
            return false;
        if (rejectUnassigned && sets.mUnassigned.Contains(unit))
            return false;
    }
    if (!BidiOK(prepared, sets))
        return false;
    out.Swap(prepared);
    return true;
}
