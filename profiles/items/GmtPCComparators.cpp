/*
 * Decides setting by setting whether a candidate profile checks at least as strictly as a
 * reference profile, and whether the two are identical. The Compare methods share one protocol:
 * they only ever clear the two flags, so the caller sets both to true first. A return of true
 * means failure, with both flags already false, and GmtPCAnd then skips its second operand. A
 * return of false means go on, with identical perhaps cleared. Numeric conditions are turned into
 * sets of values by ValueRangeOf before they are compared, and the larger rules are built from the
 * smaller operators and the helpers in the unnamed namespace.
 */
#include "profiles/items/GmtPCComparators.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GRange.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetPDFVersionItems.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Wrong-tint values closer than this are the same.
constexpr double kGmtPCTintTolerance = 1.6e-05;

// Equal reals; a text that reads as no number (nan) is the same as itself.
bool GmtPCSameReal(double a, double b) {
    // nan never equals itself under ==, so without the second test a profile holding one would
    // differ from its own copy.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The returned true is the stop signal of every Compare, so a caller can clear both flags and
// leave in one return statement.
bool GmtPCFail(bool& atLeastAsStrict, bool& identical) {
    atLeastAsStrict = false;
    identical = false;
    return true;
}

GString GmtPCText(const GmProfile& profile, int32_t id) {
    GString text;
    profile.GetSettingString(text, id);
    return text;
}

// Reference on, candidate off: fail; reference off, candidate on: not identical.
bool GmtPCStricterWhenOn(const GmProfile& reference, const GmProfile& candidate, int32_t id,
                         bool& atLeastAsStrict, bool& identical) {
    // Fits switches that add something to check: the candidate may add more but must not drop any.
    // With both on or both off the flags stay as they were.
    const bool r = reference.IsSettingOn(id);
    const bool c = candidate.IsSettingOn(id);
    if (r && !c)
        return GmtPCFail(atLeastAsStrict, identical);
    if (!r && c)
        identical = false;
    return false;
}

// Reference on, candidate off: not identical; reference off, candidate on: fail.
bool GmtPCWeakerWhenOn(const GmProfile& reference, const GmProfile& candidate, int32_t id,
                       bool& atLeastAsStrict, bool& identical) {
    // The mirror image of GmtPCStricterWhenOn, for switches that exempt something from a check: an
    // exemption only the candidate has lets more pass, so it fails.
    const bool r = reference.IsSettingOn(id);
    const bool c = candidate.IsSettingOn(id);
    if (!r && c)
        return GmtPCFail(atLeastAsStrict, identical);
    if (r && !c)
        identical = false;
    return false;
}

// Used for settings where neither position counts as stricter, so that callers treat a difference
// as a failure.
bool GmtPCDiffersOnOff(const GmProfile& reference, const GmProfile& candidate, int32_t id) {
    return reference.IsSettingOn(id) != candidate.IsSettingOn(id);
}

bool GmtPCIntsDiffer(const GmProfile& reference, const GmProfile& candidate, int32_t id) {
    return reference.GetSettingInt(id) != candidate.GetSettingInt(id);
}

bool GmtPCTextsDiffer(const GmProfile& reference, const GmProfile& candidate, int32_t id) {
    return GmtPCText(reference, id) != GmtPCText(candidate, id);
}

// Reads as "value op reference". An op outside the six known codes holds for nothing, so
// GmtPCIntValue then fails even for equal values.
bool GmtPCHolds(int64_t value, int32_t op, int64_t reference) {
    switch (op) {
    case GComparatorBase::kLessThan:
        return value < reference;
    case GComparatorBase::kLessThanOrEqual:
        return value <= reference;
    case GComparatorBase::kEqual:
        return value == reference;
    case GComparatorBase::kNotEqual:
        return value != reference;
    case GComparatorBase::kGreaterThanOrEqual:
        return value >= reference;
    case GComparatorBase::kGreaterThan:
        return value > reference;
    default:
        return false;
    }
}

// The reference's set must lie in the candidate's: not inside fails, inside but not equal is
// not identical.
bool GmtPCCompareRanges(const GRange& reference, const GRange& candidate, bool& atLeastAsStrict,
                        bool& identical) {
    // The ranges hold the values that get reported, so a larger set is the stricter one. A
    // reference reporting values below 3 lies inside a candidate reporting values below 5: that
    // passes and only clears identical. The other way round fails.
    switch (reference.Compare(candidate)) {
    case 1:
        return false;
    case 0:
        identical = false;
        return false;
    default:
        return GmtPCFail(atLeastAsStrict, identical);
    }
}

// Forms the union in to, which keeps what it already holds.
void GmtPCAddRanges(const GRange& from, GRange& to) {
    for (int32_t i = 0; i < from.GetIntervalCount(); ++i) {
        int32_t first = 0;
        // The length needs 64 bits: the widest range ValueRangeOf gives, -2147483647 to
        // 2147483646, has 4294967294 values.
        int64_t length = 0;
        from.GetRange(i, first, length);
        // The last value is inclusive, so first 3 with length 4 adds 3 to 6. An interval of length
        // 0 would give a last value below its first and is left out.
        if (length > 0)
            to.AddFirstLast(first, int32_t(int64_t(first) + length - 1));
    }
}

// The PDF versions a profile's checks 3002-3006 report.
void GmtPCVersionRanges(const GmProfile& profile, GRange& out) {
    // This has to come first, because ValueRangeOf replaces what out holds.
    ValueRangeOf(GpetPDFVersionCheck::AcrobatVersionFromIndex(profile.GetSettingInt(3003)),
                 profile.GetSettingInt(3002), out);
    // The second condition goes through a range of its own, since writing it straight to out would
    // wipe the first. The result is the union: a version is reported when either condition holds.
    if (profile.IsSettingOn(3004)) {
        GRange second;
        ValueRangeOf(GpetPDFVersionCheck::AcrobatVersionFromIndex(profile.GetSettingInt(3006)),
                     profile.GetSettingInt(3005), second);
        GmtPCAddRanges(second, out);
    }
}

// Trims the codes 8, 9, 10, 11, 13 and 32 at both ends.
GString GmtPCTrimmed(const GString& piece) {
    // Trimming single bytes cannot cut a character in two, because in UTF-8 the bytes of a
    // multi-byte character are all 128 or above. Code 12 is not in the list and stays.
    const GBuffer utf8 = piece.Encode(GUtf8EncodingGet());
    const auto blank = [](char c) {
        return c == 8 || c == 9 || c == 10 || c == 11 || c == 13 || c == 32;
    };
    // A piece made up only of blanks ends with begin equal to end and gives an empty string, which
    // GmtPCValueList counts as a blank piece.
    int32_t begin = 0;
    int32_t end = utf8.Length();
    while (begin < end && blank(utf8.Data()[begin]))
        ++begin;
    while (end > begin && blank(utf8.Data()[end - 1]))
        --end;
    return GString(GBuffer(utf8.Data() + begin, end - begin), GUtf8EncodingGet(), true);
}

// A comma-separated setting split into trimmed values, with blank pieces remembered only as a
// flag. The text "a, ,b" gives the values a and b with mEmpty set. If mValues is empty, mEmpty is
// true, because at least one piece is looked at.
struct GmtPCValueList {
    std::vector<GString> mValues;
    bool mEmpty = false;

    GmtPCValueList(const GmProfile& profile, int32_t id) {
        GTable<GString> pieces;
        GmtPCText(profile, id).Split(GString(","), pieces, true);
        // A setting that splits into nothing counts as one blank piece, so an empty text is a
        // condition on the blank value rather than no condition.
        if (pieces.GetCount() == 0)
            pieces.Append(GString());
        for (int32_t i = 0; i < pieces.GetCount(); ++i) {
            const GString piece = GmtPCTrimmed(pieces[i]);
            if (piece.IsEmpty())
                mEmpty = true;
            else
                mValues.push_back(piece);
        }
    }
    bool Holds(const GString& value) const {
        for (const GString& own : mValues)
            if (own == value)
                return true;
        return false;
    }
    // Looks at the non-blank values alone, so callers compare mEmpty separately. A list without
    // values is held by every other list, and order and repeats play no part.
    bool HoldsAllOf(const GmtPCValueList& other) const {
        for (const GString& value : other.mValues)
            if (!Holds(value))
                return false;
        return true;
    }
};

// One tint exception: four real values and, when mNamed is set, a name that has to match as well.
struct GmtPCTintEntry {
    double mValues[4];
    bool mNamed;
    GBuffer mName;

    bool Equals(const GmtPCTintEntry& other) const {
        // The exact test comes first because two nan values are the same here but would fail a
        // comparison by distance.
        for (int32_t i = 0; i < 4; ++i)
            if (!GmtPCSameReal(mValues[i], other.mValues[i]) &&
                !IsNearlyEqual(mValues[i], other.mValues[i], kGmtPCTintTolerance, false))
                return false;
        // The name counts only if both entries are named; a named and an unnamed entry differ even
        // with equal values.
        return mNamed == other.mNamed && (!mNamed || mName == other.mName);
    }
};

std::vector<GmtPCTintEntry> GmtPCTintEntries(const GmProfile& profile) {
    // Names are compared as bytes, so both profiles have to go through the same encoding; WinAnsi
    // steps in where the system encoding is not available.
    GEncoding* ansi = GetSystemAnsiEncoding();
    if (!ansi)
        ansi = GWinAnsiEncodingGet();
    std::vector<GmtPCTintEntry> entries;
    for (int32_t k = 0; k < 5; ++k) {
        // Five groups of seven ids start at 14002, 14009, 14016, 14023 and 14030. Within a group
        // come the switch, four reals, the name switch and the name, so the last group ends at
        // 14036, just before the ids 14037 and 14038 that GmtPCColorRemap reads itself.
        const int32_t base = 14002 + 7 * k;
        if (!profile.IsSettingOn(base))
            continue;
        GmtPCTintEntry entry{};
        for (int32_t i = 0; i < 4; ++i)
            entry.mValues[i] = profile.GetSettingReal(base + 1 + i);
        entry.mNamed = profile.IsSettingOn(base + 5);
        if (entry.mNamed)
            entry.mName = GmtPCText(profile, base + 6).Encode(ansi);
        entries.push_back(entry);
    }
    return entries;
}

// The byte texts of 12013, 12018, 12019 ... up to the first empty one; the walk never steps past
// the largest setting id.
std::vector<GBuffer> GmtPCSeparationNames(const GmProfile& profile) {
    std::vector<GBuffer> names;
    // The first name lies apart from the rest, and the ids in between include 12014 and 12015,
    // which GmtPCSeparations reads as other settings. An empty first name ends the list at once,
    // even if 12018 holds one.
    GBuffer name = profile.GetSettingBytes(12013);
    for (int32_t id = 12018; name.Length() > 0; ++id) {
        names.push_back(name);
        // Leaving here keeps ++id from overflowing a signed integer, which is undefined behaviour.
        if (id == INT_MAX)
            break;
        name = profile.GetSettingBytes(id);
    }
    return names;
}

bool GmtPCHoldsName(const std::vector<GBuffer>& names, const GBuffer& name) {
    for (const GBuffer& own : names)
        if (own == name)
            return true;
    return false;
}

// The four margins of a side; a side left out counts as four zeros.
struct GmtPCMargins {
    // The zeros let GmtPCTypeZone compare a profile without margins against one that has them.
    double mValues[4] = {0, 0, 0, 0};

    GmtPCMargins() = default;
    // Reads four consecutive ids, so first 8014 covers 8014 to 8017.
    GmtPCMargins(const GmProfile& profile, int32_t first) {
        for (int32_t i = 0; i < 4; ++i)
            mValues[i] = profile.GetSettingReal(first + i);
    }
};

// Larger margins are stricter, and all four have to be at least as large. Against a reference of
// 5, 5, 5, 5 a candidate of 5, 6, 5, 5 passes as not identical, while 4, 9, 9, 9 fails on its
// first margin.
bool GmtPCCompareFourMargins(const GmtPCMargins& reference, const GmtPCMargins& candidate,
                             bool& atLeastAsStrict, bool& identical) {
    bool equal = true;
    bool atLeast = true;
    for (int32_t i = 0; i < 4; ++i) {
        equal = equal && GmtPCSameReal(reference.mValues[i], candidate.mValues[i]);
        atLeast = atLeast && candidate.mValues[i] >= reference.mValues[i];
    }
    // Equality is settled before atLeast is used, because nan >= nan is false and two equal sets
    // holding a nan would otherwise fail.
    if (equal)
        return false;
    if (atLeast) {
        identical = false;
        return false;
    }
    return GmtPCFail(atLeastAsStrict, identical);
}

// The major version is read but not returned, so the caller's choice rests on the minor number
// alone.
int32_t GmtPCMinor(const GmProfile& profile) {
    int32_t major = 0;
    int32_t minor = 0;
    profile.GetVersion(major, minor);
    return minor;
}

} // namespace

GmtPCOperator::~GmtPCOperator() = default;

GmtPCAnd::GmtPCAnd(GmtPCOperatorPtr first, GmtPCOperatorPtr second)
    : mFirst(std::move(first)), mSecond(std::move(second)) {}

GmtPCAnd::~GmtPCAnd() = default;

// Both operands work on the same flags, so identical cleared by the first stays cleared whatever
// the second finds. The operands are used without a null test and must both be set.
bool GmtPCAnd::Compare(bool& atLeastAsStrict, bool& identical) {
    if (mFirst->Compare(atLeastAsStrict, identical))
        return true;
    return mSecond->Compare(atLeastAsStrict, identical);
}

GmtPCProfileOperator::GmtPCProfileOperator(const GmProfile& reference, const GmProfile& candidate)
    : mReference(reference), mCandidate(candidate) {}

GmtPCProfileOperator::~GmtPCProfileOperator() = default;

GmtPCCheckBoxes::GmtPCCheckBoxes(const GmProfile& reference, const GmProfile& candidate,
                                 const int32_t* ids, int32_t count)
    : GmtPCProfileOperator(reference, candidate), mIDs(ids), mCount(count) {}

// Every listed switch follows the stricter-when-on rule, and the first one missing in the
// candidate ends the walk. A count of 0 changes nothing.
bool GmtPCCheckBoxes::Compare(bool& atLeastAsStrict, bool& identical) {
    for (int32_t i = 0; i < mCount; ++i)
        if (GmtPCStricterWhenOn(mReference, mCandidate, mIDs[i], atLeastAsStrict, identical))
            return true;
    return false;
}

GmtPCIntValue::GmtPCIntValue(const GmProfile& reference, const GmProfile& candidate, int32_t id,
                             int32_t op)
    : GmtPCProfileOperator(reference, candidate), mID(id), mOperator(op) {}

// The operator is applied as "candidate op reference". With less than or equal and a reference of
// 10, a candidate of 8 passes as not identical, 10 leaves both flags alone and 12 fails. A strict
// operator such as less than rejects equal values too.
bool GmtPCIntValue::Compare(bool& atLeastAsStrict, bool& identical) {
    const int32_t r = mReference.GetSettingInt(mID);
    const int32_t c = mCandidate.GetSettingInt(mID);
    if (!GmtPCHolds(c, mOperator, r))
        return GmtPCFail(atLeastAsStrict, identical);
    if (c != r)
        identical = false;
    return false;
}

GmtPCRealValue::GmtPCRealValue(const GmProfile& reference, const GmProfile& candidate, int32_t id,
                               int32_t op)
    : GmtPCProfileOperator(reference, candidate), mID(id), mOperator(op) {}

bool GmtPCRealValue::Compare(bool& atLeastAsStrict, bool& identical) {
    const double r = mReference.GetSettingReal(mID);
    const double c = mCandidate.GetSettingReal(mID);
    // Two nan values count as the same setting and must be caught before the comparator, since
    // ordinary comparisons with nan do not hold.
    if (std::isnan(c) && std::isnan(r))
        return false;
    if (!GComparator<double>(mOperator).Compare(c, r))
        return GmtPCFail(atLeastAsStrict, identical);
    if (!(c == r))
        identical = false;
    return false;
}

// The switch exempts something from the check, so turning it on in the candidate alone fails.
bool GmtPCIgnoreCheck::Compare(bool& atLeastAsStrict, bool& identical) {
    return GmtPCWeakerWhenOn(mReference, mCandidate, mID, atLeastAsStrict, identical);
}

// Texts have no stricter side, so any difference fails instead of just clearing identical.
bool GmtPCStringValue::Compare(bool& atLeastAsStrict, bool& identical) {
    if (GmtPCTextsDiffer(mReference, mCandidate, mID))
        return GmtPCFail(atLeastAsStrict, identical);
    return false;
}

bool GmtPCICCColor::Compare(bool& atLeastAsStrict, bool& identical) {
    const int32_t r = mReference.GetSettingInt(mID);
    const int32_t c = mCandidate.GetSettingInt(mID);
    // Value 1 is the stricter of 0 and 1: going from 1 to 0 fails, from 0 to 1 only clears
    // identical. The eight texts 9300 to 9307 matter when both sides have 1, and then all of them
    // must agree.
    if (r == 1) {
        if (c == 0)
            return GmtPCFail(atLeastAsStrict, identical);
        if (c == 1)
            for (int32_t id = 9300; id <= 9307; ++id)
                if (GmtPCTextsDiffer(mReference, mCandidate, id))
                    return GmtPCFail(atLeastAsStrict, identical);
    } else if (r == 0 && c == 1) {
        identical = false;
    }
    return false;
}

bool GmtPCRendPar::Compare(bool& atLeastAsStrict, bool& identical) {
    const int32_t r = mReference.GetSettingInt(mID);
    const int32_t c = mCandidate.GetSettingInt(mID);
    // Value 2 is the strictest: moving to it from 0 or 1 passes as not identical, and leaving it
    // for either one fails. Between 0 and 1 neither is stricter, so a change fails both ways.
    if ((r == 0 && c == 1) || (r == 1 && c == 0) || (r == 2 && (c == 0 || c == 1)))
        return GmtPCFail(atLeastAsStrict, identical);
    if ((r == 0 || r == 1) && c == 2)
        identical = false;
    return false;
}

// The switch mFirst gives the list in mSecond its meaning: on, it names the accepted values; off,
// the unwanted ones. The allowed direction of change therefore flips with the switch. From "a,b"
// to "a" passes when both are on and fails when both are off.
bool GmtPCDocInfo::Compare(bool& atLeastAsStrict, bool& identical) {
    const bool r = mReference.IsSettingOn(mFirst);
    const bool c = mCandidate.IsSettingOn(mFirst);
    if (r && !c)
        return GmtPCFail(atLeastAsStrict, identical);
    const GmtPCValueList ref(mReference, mSecond);
    const GmtPCValueList cand(mCandidate, mSecond);
    if (r && c) {
        // Accepted values: the candidate may accept fewer.
        if ((cand.mEmpty && !ref.mEmpty) || !ref.HoldsAllOf(cand))
            return GmtPCFail(atLeastAsStrict, identical);
        if ((ref.mEmpty && !cand.mEmpty) || !cand.HoldsAllOf(ref))
            identical = false;
        return false;
    }
    if (!r && !c) {
        // Unwanted values: the candidate may reject more.
        if ((ref.mEmpty && !cand.mEmpty) || !cand.HoldsAllOf(ref))
            return GmtPCFail(atLeastAsStrict, identical);
        if ((cand.mEmpty && !ref.mEmpty) || !ref.HoldsAllOf(cand))
            identical = false;
        return false;
    }
    // The reference rejects its values, the candidate accepts its own.
    identical = false;
    // Two pairs pass: the reference rejects just the blank value and the candidate accepts only
    // non-blank ones, or the reference rejects only non-blank values and the candidate accepts
    // just the blank one. Two lists that both hold words fail, even without a word in common.
    const bool stays = (ref.mValues.empty() && !cand.mEmpty && !cand.mValues.empty()) ||
                       (!ref.mValues.empty() && !ref.mEmpty && cand.mValues.empty());
    return stays ? false : GmtPCFail(atLeastAsStrict, identical);
}

// The switch mFirst narrows the check to what mSecond selects. Dropping the narrowing makes the
// candidate stricter, adding it fails, and with both on the selections must be the same. With both
// off mSecond is not compared.
bool GmtPCPageBoxes::Compare(bool& atLeastAsStrict, bool& identical) {
    const bool r = mReference.IsSettingOn(mFirst);
    const bool c = mCandidate.IsSettingOn(mFirst);
    if (r && !c) {
        identical = false;
    } else if (r && c) {
        if (GmtPCIntsDiffer(mReference, mCandidate, mSecond))
            return GmtPCFail(atLeastAsStrict, identical);
    } else if (c) {
        return GmtPCFail(atLeastAsStrict, identical);
    }
    return false;
}

bool GmtPCRendInt::Compare(bool& atLeastAsStrict, bool& identical) {
    const bool r = mReference.IsSettingOn(mFirst);
    const bool c = mCandidate.IsSettingOn(mFirst);
    const bool differ = GmtPCIntsDiffer(mReference, mCandidate, mSecond);
    if (r && !c)
        return GmtPCFail(atLeastAsStrict, identical);
    // The switch reverses the condition on mSecond. A reference that is off with value 1 and a
    // candidate that is on with value 2 pass as not identical; with value 1 on both sides the
    // conditions contradict each other and fail.
    if (!r && c) {
        identical = false;
        return differ ? false : GmtPCFail(atLeastAsStrict, identical);
    }
    // With both switches in the same position the values have to be equal, as no value is stricter
    // than another.
    return differ ? GmtPCFail(atLeastAsStrict, identical) : false;
}

// Applies the rule of GmtPCRendInt to a text: 18006 is the switch and 18007 the text it refers to.
bool GmtPCFontVendor::Compare(bool& atLeastAsStrict, bool& identical) {
    const bool r = mReference.IsSettingOn(18006);
    const bool c = mCandidate.IsSettingOn(18006);
    const bool differ = GmtPCTextsDiffer(mReference, mCandidate, 18007);
    if (r && !c)
        return GmtPCFail(atLeastAsStrict, identical);
    if (!r && c) {
        identical = false;
        return differ ? false : GmtPCFail(atLeastAsStrict, identical);
    }
    return differ ? GmtPCFail(atLeastAsStrict, identical) : false;
}

bool GmtPCPDFXVersion::Compare(bool& atLeastAsStrict, bool& identical) {
    // Each profile picks the id by its own minor version, so the two values may come from
    // different settings: minor 8 reads mFirst, minor 9 reads mSecond.
    const int32_t r = mReference.GetSettingInt(GmtPCMinor(mReference) < 9 ? mFirst : mSecond);
    const int32_t c = mCandidate.GetSettingInt(GmtPCMinor(mCandidate) < 9 ? mFirst : mSecond);
    return r != c ? GmtPCFail(atLeastAsStrict, identical) : false;
}

// mFirst holds the value and mSecond the relation code. Comparing sets instead of settings makes
// "less than 3" and "at most 2" the same condition, although both value and code differ.
bool GmtPCRange::Compare(bool& atLeastAsStrict, bool& identical) {
    GRange r;
    GRange c;
    ValueRangeOf(mReference.GetSettingInt(mFirst), mReference.GetSettingInt(mSecond), r);
    ValueRangeOf(mCandidate.GetSettingInt(mFirst), mCandidate.GetSettingInt(mSecond), c);
    return GmtPCCompareRanges(r, c, atLeastAsStrict, identical);
}

// Each side is the union of up to two conditions, so a candidate with one wide condition can cover
// a reference that needs two.
bool GmtPCAcrobatVersions::Compare(bool& atLeastAsStrict, bool& identical) {
    GRange r;
    GRange c;
    GmtPCVersionRanges(mReference, r);
    GmtPCVersionRanges(mCandidate, c);
    return GmtPCCompareRanges(r, c, atLeastAsStrict, identical);
}

bool GmtPCOPIType::Compare(bool& atLeastAsStrict, bool& identical) {
    const int32_t r = mReference.GetSettingInt(27002);
    const int32_t c = mCandidate.GetSettingInt(27002);
    // Value 2 is the weakest here, the reverse of GmtPCRendPar: leaving it for 0 or 1 only clears
    // identical, while moving to it fails. Changes between 0 and 1 fail as well.
    if ((r == 0 && (c == 1 || c == 2)) || (r == 1 && (c == 0 || c == 2)))
        return GmtPCFail(atLeastAsStrict, identical);
    if (r == 2 && (c == 0 || c == 1))
        identical = false;
    return false;
}

bool GmtPCDoubleByte::Compare(bool& atLeastAsStrict, bool& identical) {
    const int32_t r = mReference.GetSettingInt(34008);
    const int32_t c = mCandidate.GetSettingInt(34008);
    if (r == c)
        return false;
    // Value 2 is the strictest, so every other value may change to it; any other change, including
    // one away from 2, fails.
    if (c == 2) {
        identical = false;
        return false;
    }
    return GmtPCFail(atLeastAsStrict, identical);
}

// Both exemption switches are weighed before the narrowing by 21004 and 21005. All three parts
// lower the same flags, so identical stays cleared once one of them has cleared it.
bool GmtPCFontEmbed::Compare(bool& atLeastAsStrict, bool& identical) {
    if (GmtPCWeakerWhenOn(mReference, mCandidate, 21002, atLeastAsStrict, identical) ||
        GmtPCWeakerWhenOn(mReference, mCandidate, 21003, atLeastAsStrict, identical))
        return true;
    return GmtPCPageBoxes(mReference, mCandidate, 21004, 21005).Compare(atLeastAsStrict, identical);
}

bool GmtPCImageRot::Compare(bool& atLeastAsStrict, bool& identical) {
    // A limit of 45 or more counts as switched off, so the number has an effect only below that.
    const auto active = [](const GmProfile& profile) {
        return profile.IsSettingOn(24001) && profile.GetSettingInt(24002) < 45;
    };
    const bool r = active(mReference);
    const bool c = active(mCandidate);
    // A higher limit is stricter, and an inactive exemption is stricter than any limit. Against an
    // active reference of 10, a candidate of 20 passes, one of 50 is inactive and passes too, and
    // one of 5 fails.
    if (r && c)
        return GmtPCIntValue(mReference, mCandidate, 24002, GComparatorBase::kGreaterThanOrEqual)
            .Compare(atLeastAsStrict, identical);
    if (r)
        identical = false;
    else if (c)
        return GmtPCFail(atLeastAsStrict, identical);
    return false;
}

bool GmtPCImageScale::Compare(bool& atLeastAsStrict, bool& identical) {
    // A limit of 0 or less counts as switched off.
    const auto active = [](const GmProfile& profile) {
        return profile.IsSettingOn(24006) && profile.GetSettingInt(24007) > 0;
    };
    const bool r = active(mReference);
    const bool c = active(mCandidate);
    // Here the lower limit is the stricter one, opposite to GmtPCImageRot. Against an active
    // reference of 10, a candidate of 5 or 0 passes as not identical and one of 20 fails.
    if (r && c)
        return GmtPCIntValue(mReference, mCandidate, 24007, GComparatorBase::kLessThanOrEqual)
            .Compare(atLeastAsStrict, identical);
    if (r)
        identical = false;
    else if (c)
        return GmtPCFail(atLeastAsStrict, identical);
    return false;
}

bool GmtPCPageBoxLayout::Compare(bool& atLeastAsStrict, bool& identical) {
    if (GmtPCIntsDiffer(mReference, mCandidate, 6001))
        return GmtPCFail(atLeastAsStrict, identical);
    // With 6001 at 0 on both sides the remaining settings are not compared, so leftovers in them
    // do not make the profiles differ.
    if (mReference.GetSettingInt(6001) == 0)
        return false;
    if (GmtPCIntsDiffer(mReference, mCandidate, 6004))
        return GmtPCFail(atLeastAsStrict, identical);
    const double r2 = mReference.GetSettingReal(6002);
    const double r3 = mReference.GetSettingReal(6003);
    const double c2 = mCandidate.GetSettingReal(6002);
    const double c3 = mCandidate.GetSettingReal(6003);
    if (GmtPCSameReal(r2, c2) && GmtPCSameReal(r3, c3))
        return false;
    // Both numbers must be at least the reference's; a gain in one does not make up for a loss in
    // the other.
    if (c2 >= r2 && c3 >= r3) {
        identical = false;
        return false;
    }
    return GmtPCFail(atLeastAsStrict, identical);
}

bool GmtPCColorRemap::Compare(bool& atLeastAsStrict, bool& identical) {
    if (GmtPCStricterWhenOn(mReference, mCandidate, 14037, atLeastAsStrict, identical))
        return true;
    // The text 14038 is compared only when both sides use it; a candidate that adds 14037 was
    // already marked as not identical.
    if (mReference.IsSettingOn(14037) && mCandidate.IsSettingOn(14037) &&
        GmtPCTextsDiffer(mReference, mCandidate, 14038))
        return GmtPCFail(atLeastAsStrict, identical);
    if (GmtPCDiffersOnOff(mReference, mCandidate, 14001))
        return GmtPCFail(atLeastAsStrict, identical);
    const std::vector<GmtPCTintEntry> ref = GmtPCTintEntries(mReference);
    const std::vector<GmtPCTintEntry> cand = GmtPCTintEntries(mCandidate);
    const auto within = [](const GmtPCTintEntry& entry, const std::vector<GmtPCTintEntry>& list) {
        for (const GmtPCTintEntry& other : list)
            if (entry.Equals(other))
                return true;
        return false;
    };
    // The entries act as exceptions, so the candidate may have fewer but none of its own. With A
    // and B in the reference, A alone passes as not identical and A with C fails. Their place
    // among the five groups does not matter.
    for (const GmtPCTintEntry& entry : cand)
        if (!within(entry, ref))
            return GmtPCFail(atLeastAsStrict, identical);
    for (const GmtPCTintEntry& entry : ref)
        if (!within(entry, cand))
            identical = false;
    return false;
}

// Setting 8004 selects how the page count is tested: 0 by a relation in 8005 with a value in 8006,
// 1 by the value in 8007, 2 by a multiple in 8008. Each pair of modes needs its own rule.
bool GmtPCNumberOfPages::Compare(bool& atLeastAsStrict, bool& identical) {
    const int32_t r = mReference.GetSettingInt(8004);
    const int32_t c = mCandidate.GetSettingInt(8004);
    if (r == 0) {
        if (c == 0)
            return GmtPCRange(mReference, mCandidate, 8006, 8005)
                .Compare(atLeastAsStrict, identical);
        if (c == 1 || c == 2)
            return GmtPCFail(atLeastAsStrict, identical);
        return false;
    }
    if (r == 1) {
        if (c == 0)
            return GmtPCFail(atLeastAsStrict, identical);
        if (c == 1)
            return GmtPCIntValue(mReference, mCandidate, 8007, GComparatorBase::kEqual)
                .Compare(atLeastAsStrict, identical);
        if (c == 2) {
            // Value 0 in mode 1 and a multiple of 2 in mode 2 count as the same requirement, so
            // the flags stay untouched although the modes differ.
            if (mReference.GetSettingInt(8007) == 0 && mCandidate.GetSettingInt(8008) == 2)
                return false;
            return GmtPCFail(atLeastAsStrict, identical);
        }
        return false;
    }
    if (r != 2)
        return false;
    // In 64 bits the remainder below cannot overflow, which the smallest 32-bit integer divided by
    // -1 would do.
    const int64_t rMultiple = mReference.GetSettingInt(8008);
    if (c == 0)
        return GmtPCFail(atLeastAsStrict, identical);
    if (c == 1) {
        if (mCandidate.GetSettingInt(8007) == 0 && rMultiple % 2 == 0) {
            if (rMultiple != 2)
                identical = false;
            return false;
        }
        return GmtPCFail(atLeastAsStrict, identical);
    }
    if (c != 2)
        return false;
    // Every multiple of the candidate's number has to be one of the reference's too. Reference 2
    // with candidate 4 passes, as 4 % 2 is 0, and clears identical; reference 4 with candidate 6
    // fails, as 6 % 4 is 2. A reference of 0 is handled before it could become the divisor.
    const int64_t cMultiple = mCandidate.GetSettingInt(8008);
    if (rMultiple == 0) {
        // A multiple of 0 reports nothing, as the page-count check does with it: a candidate
        // with 0 is the same, any other asks for more.
        if (cMultiple != 0)
            identical = false;
        return false;
    }
    // A candidate multiple of 0 reports nothing where the reference reports.
    if (cMultiple == 0 || cMultiple % rMultiple != 0)
        return GmtPCFail(atLeastAsStrict, identical);
    if (cMultiple != rMultiple)
        identical = false;
    return false;
}

// Setting 8012 must agree and 8019 is an exemption; after that 8013 decides whether the margins
// 8014 to 8017 take part.
bool GmtPCTypeZone::Compare(bool& atLeastAsStrict, bool& identical) {
    if (GmtPCIntsDiffer(mReference, mCandidate, 8012))
        return GmtPCFail(atLeastAsStrict, identical);
    if (GmtPCWeakerWhenOn(mReference, mCandidate, 8019, atLeastAsStrict, identical))
        return true;
    const bool r = mReference.IsSettingOn(8013);
    const bool c = mCandidate.IsSettingOn(8013);
    if (r && c) {
        if (GmtPCDiffersOnOff(mReference, mCandidate, 8018))
            return GmtPCFail(atLeastAsStrict, identical);
        return GmtPCCompareFourMargins(GmtPCMargins(mReference, 8014),
                                       GmtPCMargins(mCandidate, 8014), atLeastAsStrict, identical);
    }
    // Missing margins stand for zeros. A reference with margins of 5 fails against a candidate
    // without any, whereas a candidate that adds margins of 0 is still identical.
    if (r)
        return GmtPCCompareFourMargins(GmtPCMargins(mReference, 8014), GmtPCMargins(),
                                       atLeastAsStrict, identical);
    if (c)
        return GmtPCCompareFourMargins(GmtPCMargins(), GmtPCMargins(mCandidate, 8014),
                                       atLeastAsStrict, identical);
    return false;
}

// The settings without a stricter side are compared first, then the margins 38021 to 38024 and
// 38027 to 38030. Larger margins in one set cannot offset smaller ones in the other, since each
// set is judged on its own.
bool GmtPCCloseToPageEdge::Compare(bool& atLeastAsStrict, bool& identical) {
    if (GmtPCIntsDiffer(mReference, mCandidate, 38020) ||
        GmtPCDiffersOnOff(mReference, mCandidate, 38025) ||
        GmtPCDiffersOnOff(mReference, mCandidate, 38034))
        return GmtPCFail(atLeastAsStrict, identical);
    if (GmtPCCompareFourMargins(GmtPCMargins(mReference, 38021), GmtPCMargins(mCandidate, 38021),
                                atLeastAsStrict, identical))
        return true;
    if (GmtPCDiffersOnOff(mReference, mCandidate, 38031))
        return GmtPCFail(atLeastAsStrict, identical);
    return GmtPCCompareFourMargins(GmtPCMargins(mReference, 38027), GmtPCMargins(mCandidate, 38027),
                                   atLeastAsStrict, identical);
}

bool GmtPCSecurityType::Compare(bool& atLeastAsStrict, bool& identical) {
    const auto on = [](const GmProfile& profile, int32_t id) { return profile.IsSettingOn(id); };
    if ((on(mReference, 5001) && !on(mCandidate, 5001)) ||
        (on(mReference, 5004) && !on(mCandidate, 5004)))
        return GmtPCFail(atLeastAsStrict, identical);
    // 5004 in the candidate stands in for these four, so a reference with only 5002 on passes
    // against a candidate with only 5004 on. 5001 and 5004 themselves have no substitute.
    for (const int32_t id : {5003, 5002, 34000, 34001})
        if (on(mReference, id) && !on(mCandidate, id) && !on(mCandidate, 5004))
            return GmtPCFail(atLeastAsStrict, identical);
    // The candidate has 5004 on as well by now, or it would have failed above. It covers the four
    // other switches on both sides, so differences in them do not clear identical.
    if (on(mReference, 5004) && !GmtPCDiffersOnOff(mReference, mCandidate, 5001))
        return false;
    for (const int32_t id : {5002, 5003, 5004, 5001, 34000, 34001})
        if (GmtPCDiffersOnOff(mReference, mCandidate, id))
            identical = false;
    return false;
}

// The limit 11005 may only fall, and 11006 with 11007 narrows the check as in GmtPCPageBoxes. Then
// 40101 picks the settings that count: 40102 for 1, 36000 with 36001 for 0. Both of those limits
// may only rise.
bool GmtPCProcessInkProblem::Compare(bool& atLeastAsStrict, bool& identical) {
    if (GmtPCRealValue(mReference, mCandidate, 11005, GComparatorBase::kLessThanOrEqual)
            .Compare(atLeastAsStrict, identical) ||
        GmtPCPageBoxes(mReference, mCandidate, 11006, 11007).Compare(atLeastAsStrict, identical))
        return true;
    const int32_t r = mReference.GetSettingInt(40101);
    const int32_t c = mCandidate.GetSettingInt(40101);
    if (r != c)
        return GmtPCFail(atLeastAsStrict, identical);
    if (r == 1)
        return GmtPCRealValue(mReference, mCandidate, 40102, GComparatorBase::kGreaterThanOrEqual)
            .Compare(atLeastAsStrict, identical);
    if (r != 0)
        return GmtPCFail(atLeastAsStrict, identical);
    if (GmtPCStricterWhenOn(mReference, mCandidate, 36000, atLeastAsStrict, identical))
        return true;
    if (mReference.IsSettingOn(36000) && mCandidate.IsSettingOn(36000))
        return GmtPCRealValue(mReference, mCandidate, 36001, GComparatorBase::kGreaterThanOrEqual)
            .Compare(atLeastAsStrict, identical);
    return false;
}

bool GmtPCPDFXOutputIntent::Compare(bool& atLeastAsStrict, bool& identical) {
    if (GmtPCIntValue(mReference, mCandidate, 31005, GComparatorBase::kEqual)
            .Compare(atLeastAsStrict, identical))
        return true;
    // Ties a switch to its kind setting and to the texts that matter for it, so that one loop
    // serves both tests.
    struct IntentTest {
        int32_t mSwitch;
        int32_t mKind;
        std::vector<int32_t> mTexts;
    };
    const IntentTest tests[] = {{31006, 31007, {31201}}, {31008, 31009, {35004, 35005, 35006}}};
    for (const IntentTest& part : tests) {
        if (GmtPCStricterWhenOn(mReference, mCandidate, part.mSwitch, atLeastAsStrict, identical))
            return true;
        // If just one side is on here, it is the candidate, and identical is already cleared.
        // There is no counterpart to compare the kind and texts with.
        if (!mReference.IsSettingOn(part.mSwitch) || !mCandidate.IsSettingOn(part.mSwitch))
            continue;
        if (GmtPCIntsDiffer(mReference, mCandidate, part.mKind))
            return GmtPCFail(atLeastAsStrict, identical);
        // With kind 1 the texts are not compared, so different leftovers in them do not count.
        if (mReference.GetSettingInt(part.mKind) != 1)
            for (const int32_t id : part.mTexts)
                if (GmtPCTextsDiffer(mReference, mCandidate, id))
                    return GmtPCFail(atLeastAsStrict, identical);
    }
    return false;
}

bool GmtPCSeparations::Compare(bool& atLeastAsStrict, bool& identical) {
    for (const int32_t id : {12010, 12250, 12251, 12252, 12253, 12011, 38015, 12014})
        if (GmtPCDiffersOnOff(mReference, mCandidate, id))
            return GmtPCFail(atLeastAsStrict, identical);
    // 12014 is the same on both sides at this point, so asking the reference is enough.
    if (mReference.IsSettingOn(12014) && GmtPCIntsDiffer(mReference, mCandidate, 12015))
        return GmtPCFail(atLeastAsStrict, identical);
    // 12009 is the value and 12008 the relation code. The set of reported counts has to pass
    // before the names are looked at.
    if (GmtPCRange(mReference, mCandidate, 12009, 12008).Compare(atLeastAsStrict, identical))
        return true;
    const int32_t r = mReference.GetSettingInt(12008);
    const int32_t c = mCandidate.GetSettingInt(12008);
    // Groups the relation codes by the direction in which the name list may change: 1 for less
    // than and at most, 0 for greater than and at least, 2 for a list that must stay the same. -1
    // marks two relations that do not belong together, such as equal against at least, even where
    // their ranges passed.
    int32_t relationClass = -1;
    if ((r == 0 || r == 1) && (c == 0 || c == 1))
        relationClass = 1;
    else if ((r == 2 && c == 2) || (r == 3 && c == 3))
        relationClass = 2;
    else if ((r == 4 || r == 5) && (c == 4 || c == 5))
        relationClass = 0;
    else if (r == c)
        // A relation outside the known ones, the same on both sides: the name lists must agree
        // as for "equal", so that a profile compares with its own copy as identical.
        relationClass = 2;
    const bool rOn = mReference.IsSettingOn(12012);
    const bool cOn = mCandidate.IsSettingOn(12012);
    if (rOn && cOn) {
        if (relationClass < 0)
            return GmtPCFail(atLeastAsStrict, identical);
        const std::vector<GBuffer> ref = GmtPCSeparationNames(mReference);
        const std::vector<GBuffer> cand = GmtPCSeparationNames(mCandidate);
        // inner is the list that must lie completely within outer. In class 1 the candidate may
        // add names, in class 0 it may drop some. Reference A with candidate A and B therefore
        // passes in class 1 and fails in class 0.
        const std::vector<GBuffer>& inner = relationClass == 1 ? ref : cand;
        const std::vector<GBuffer>& outer = relationClass == 1 ? cand : ref;
        for (const GBuffer& name : inner)
            if (!GmtPCHoldsName(outer, name))
                return GmtPCFail(atLeastAsStrict, identical);
        // Names only in outer clear identical, except in class 2, where they fail and so force
        // both lists to hold the same names. Order and repeats do not count.
        for (const GBuffer& name : outer) {
            if (GmtPCHoldsName(inner, name))
                continue;
            if (relationClass == 2)
                return GmtPCFail(atLeastAsStrict, identical);
            identical = false;
        }
        return false;
    }
    if (rOn || cOn) {
        // A list used on one side only is treated like an empty list on the other: the candidate
        // may drop it in class 0 and add it in class 1. Every other combination fails, including
        // classes 2 and -1.
        if (relationClass == (rOn ? 0 : 1)) {
            identical = false;
            return false;
        }
        return GmtPCFail(atLeastAsStrict, identical);
    }
    return false;
}
