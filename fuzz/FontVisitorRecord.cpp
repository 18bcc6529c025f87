// Reads the input as one PDF object and, when it is a dictionary, as the stored record of every
// font visitor, of the placement checks and of the single-image page select (the type,
// embedding, OpenType, missing characters, name, vendor, city-font and complete-subset checks
// and selects, the un-embed and embed fixes and the select of texts whose font can be embedded):
// the version check, the identity header and the visitor's own settings. Reading may end only with
// the errors of malformed header data. What a visitor read is written into a new document and must
// read back to the same id and settings; a check of font types keeps its id in step with its type
// code.
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVCheckByFontName.h"
#include "visitors/fontsimages/GOVCheckCityFonts.h"
#include "visitors/fontsimages/GOVCheckFlipped.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVCheckFontVendor.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVCheckRotated.h"
#include "visitors/fontsimages/GOVCheckSkewed.h"
#include "visitors/fontsimages/GOVCheckXYScalingDifference.h"
#include "visitors/fontsimages/GOVSelectByFontName.h"
#include "visitors/fontsimages/GOVSelectCityFonts.h"
#include "visitors/fontsimages/GOVSelectFontComplSubset.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/fontsimages/GOVSelectFontVendor.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectSingleImagePageImage.h"
#include "visitors/fontsimages/GOVSelectTextWithEmbeddableFont.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

// Parses the input once and offers the same dictionary to 28 visitor prototypes in turn, whichever
// class the record was meant for. SameFontSettings and JudgeFontRead are handed to
// ReadAndRoundTripVisitor as callbacks: the first compares two visitors by settings, the second
// judges one visitor. Both take the base class and find the concrete one by dynamic_cast, so one
// pair of functions serves all prototypes. The limit below is 65536 bytes and is passed to
// ParseFuzzDictionary along with the input.
constexpr size_t kMaxFontRecordInput = 1 << 16;

// True when a is a T; same then tells whether b is one too with the same settings.
template <class T, class Get>
bool FontRecordSame(const GOVisitorBase& a, const GOVisitorBase& b, bool& same, Get get) {
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so a failed
    // match just lets the caller try the next class. In that case same is left untouched.
    const auto* first = dynamic_cast<const T*>(&a);
    if (!first)
        return false;
    const auto* second = dynamic_cast<const T*>(&b);
    // A b of another class makes second null; the && then yields false before get could
    // dereference it. The result is still a match on a, reported as different settings.
    same = second && get(*first) == get(*second);
    return true;
}

// The class of a picks the comparison. A visitor with settings that has no branch here compares as
// equal to anything, so a new one needs its own entry for a lost setting to be noticed.
bool SameFontSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    // This branch and the next check only the class of a and then static_cast b, so b must already
    // be of the same class. The entries built on FontRecordSame don't need that, as they test b as
    // well.
    if (const auto* rotated = dynamic_cast<const GOVCheckRotated*>(&a)) {
        const auto& other = static_cast<const GOVCheckRotated&>(b);
        return rotated->mAngle == other.mAngle &&
               rotated->mCompareRotation == other.mCompareRotation &&
               rotated->mNormalize == other.mNormalize &&
               rotated->mIgnoreAligned == other.mIgnoreAligned;
    }
    // The limit is compared exactly, with no tolerance, so a value that changes at all between the
    // two visitors counts as a difference.
    if (const auto* scaling = dynamic_cast<const GOVCheckXYScalingDifference*>(&a))
        return scaling->mLimit == static_cast<const GOVCheckXYScalingDifference&>(b).mLimit;
    // Stays true unless a FontRecordSame call recognises a and finds a difference.
    bool same = true;
    // The || chain works as a type switch: FontRecordSame returns true when the class matches, not
    // when the settings agree, and this ends the chain with the verdict in same. The first match
    // wins, and dynamic_cast also accepts derived classes, so a class derived from another one
    // listed here would have to stand before it.
    if ((FontRecordSame<GOVCheckFontType>(a, b, same,
                                          [](const GOVCheckFontType& v) {
                                              // Packs three settings into one number so that a
                                              // single == covers them. With flags of 0 or 1 they
                                              // fill the two low bits below the type code: code 7
                                              // with both flags set gives 28 + 2 + 1 = 31, code 1
                                              // with neither gives 4.
                                              return v.GetTypeCode() * 4 +
                                                     v.GetIgnoreDoubleByte() * 2 +
                                                     v.GetIgnoreEmbedAsOpenType();
                                          })) ||
        (FontRecordSame<GOVSelectFontType>(
            a, b, same, [](const GOVSelectFontType& v) { return v.GetTypeCode(); })) ||
        (FontRecordSame<GOVCheckFontEmbedded>(
            a, b, same, [](const GOVCheckFontEmbedded& v) { return v.GetMustBeEmbedded(); })) ||
        (FontRecordSame<GOVSelectFontEmbedded>(
            a, b, same, [](const GOVSelectFontEmbedded& v) { return v.GetMustBeEmbedded(); })) ||
        (FontRecordSame<GOVCheckOpenTypeEmbedded>(
            a, b, same,
            [](const GOVCheckOpenTypeEmbedded& v) { return v.GetMustBeOpenTypeEmbedded(); })) ||
        (FontRecordSame<GOVSelectOpenTypeEmbedded>(
            a, b, same,
            [](const GOVSelectOpenTypeEmbedded& v) { return v.GetMustBeOpenTypeEmbedded(); })) ||
        (FontRecordSame<GOVCheckMissingCharacters>(
            a, b, same,
            [](const GOVCheckMissingCharacters& v) { return v.GetCheckRemovedBySubsetting(); })) ||
        (FontRecordSame<GOVCheckByFontName>(a, b, same,
                                            [](const GOVCheckByFontName& v) {
                                                // A pair compares equal only when both parts do, so
                                                // the same name with a different regular-expression
                                                // flag counts as a difference. make_pair stores its
                                                // own copies, so the result doesn't depend on
                                                // references into the visitor.
                                                return std::make_pair(v.GetFontName(),
                                                                      v.GetRegularExpression());
                                            })) ||
        (FontRecordSame<GOVSelectByFontName>(a, b, same,
                                             [](const GOVSelectByFontName& v) {
                                                 return std::make_pair(v.GetFontName(),
                                                                       v.GetRegularExpression());
                                             })) ||
        (FontRecordSame<GOVCheckFontVendor>(a, b, same,
                                            [](const GOVCheckFontVendor& v) {
                                                return std::make_pair(v.GetVendorName(),
                                                                      v.GetMustBeFromVendor());
                                            })) ||
        (FontRecordSame<GOVSelectFontVendor>(a, b, same,
                                             [](const GOVSelectFontVendor& v) {
                                                 return std::make_pair(v.GetVendorName(),
                                                                       v.GetMustBeFromVendor());
                                             })) ||
        (FontRecordSame<GOVCheckFontComplSubset>(a, b, same,
                                                 [](const GOVCheckFontComplSubset& v) {
                                                     // The two flags give a distinct value from 0 to 3
                                                     // for each combination, so swapped flags are told
                                                     // apart: 2 against 1.
                                                     return v.GetMustBeSubsetted() * 2 +
                                                            v.GetComposite();
                                                 })) ||
        (FontRecordSame<GOVSelectFontComplSubset>(
            a, b, same, [](const GOVSelectFontComplSubset& v) { return v.GetMustBeSubset(); })) ||
        (FontRecordSame<GOVUnEmbedFont>(
            a, b, same, [](const GOVUnEmbedFont& v) { return v.GetFailIfUnsafe(); })))
        return same;
    // The city-font checks, the embed fix and the embeddable-font select keep no settings.
    return true;
}

// A check of font types that read its record answers to the id of its type code.
void JudgeFontRead(const GOVisitorBase& read) {
    // The texts are thrown away; the calls are made to run the description and validation code on
    // the settings the visitor holds now.
    GString description;
    read.GetDescription(description);
    GString why;
    read.Validate(why);
    if (const auto* type = dynamic_cast<const GOVCheckFontType*>(&read)) {
        // Indexed by type code minus one. The ids don't rise with the codes (code 1 is 1129, code
        // 2 is 1132, code 3 is 1128), so a table is needed rather than an offset.
        static const int32_t kIds[] = {1129, 1132, 1128, 1130, 1131, 3304, 3305};
        const int32_t code = type->GetTypeCode();
        // Keeps the index within the seven entries. For a code outside 1 to 7 the id isn't judged
        // at all.
        if (code >= 1 && code <= 7)
            Check(read.GetID() == kIds[code - 1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    GAObject object;
    // Input that isn't accepted as a dictionary ends the run here, before any visitor is built.
    if (!ParseFuzzDictionary(data, size, kMaxFontRecordInput, object))
        return 0;
    // The prototypes are locals, built anew for each input, so settings read from one record can't
    // carry over into the next run. Several classes appear twice with different starting values.
    GOVCheckFontType type(1, false, false);
    GOVCheckFontType cidType(7, true, true);
    GOVSelectFontType selectType(5);
    GOVCheckFontEmbedded embedded(true, false);
    GOVCheckFontEmbedded notEmbedded(false, true);
    GOVSelectFontEmbedded selectEmbedded(true);
    GOVCheckOpenTypeEmbedded openType(true);
    GOVSelectOpenTypeEmbedded selectOpenType(false);
    GOVCheckMissingCharacters missing(true);
    GOVCheckByFontName byName(GString("Helvetica"), false);
    // Starts as a pattern with the regular-expression argument set, while the check above starts
    // from a plain name without it.
    GOVSelectByFontName selectByName(GString("Hel.*"), true);
    GOVCheckFontVendor vendor(GString("Adobe"), true);
    GOVSelectFontVendor selectVendor(GString("URW"), false);
    GOVCheckCityFonts city;
    GOVSelectCityFonts selectCity;
    GOVCheckFontComplSubset complSubset(true, false);
    GOVCheckFontComplSubset complete(false, true);
    GOVSelectFontComplSubset selectSubset(true);
    GOVUnEmbedFont unembed(false);
    GOVUnEmbedFont emulation(true);
    GOVChangeEmbedFont embedComplete(0, true, 0);
    GOVChangeEmbedFont embedSubset(3, false, 2);
    GOVSelectTextWithEmbeddableFont embeddable;
    GOVCheckFlipped flipped;
    GOVCheckSkewed skewed;
    GOVCheckRotated rotated(0, 4, false, true);
    GOVCheckXYScalingDifference scaling(15);
    GOVSelectSingleImagePageImage pageImage;
    // Holds plain pointers to the locals above and owns nothing. A visitor declared above but not
    // listed here is never exercised.
    GOVisitorBase* const prototypes[] = {
        &type,           &cidType,     &selectType,     &embedded, &notEmbedded,
        &selectEmbedded, &openType,    &selectOpenType, &missing,  &byName,
        &selectByName,   &vendor,      &selectVendor,   &city,     &selectCity,
        &complSubset,    &complete,    &selectSubset,   &unembed,  &emulation,
        &embedComplete,  &embedSubset, &embeddable,     &flipped,  &skewed,
        &rotated,        &scaling,     &pageImage};
    // Each prototype gets its own GADict made from the one parsed object, and is passed as
    // non-const because reading the record changes it.
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameFontSettings, JudgeFontRead);
    return 0;
}
