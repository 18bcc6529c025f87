/*
 * Turns the keyed settings of a resolution item into check and fix visitors, a settings record and
 * a summary. SetDefaults, ReadSettings and ImportLegacy fill the settings; the other methods read
 * them again on each call. The setting tables are grouped by record version, and GetRecordVersion
 * decides from the values in use which groups WriteSettings stores. ImportLegacy consumes the
 * legacy profile step by step, so it has to be called repeatedly until it returns 0.
 */
#include "profiles/items/GpetImagesResolution.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/fontsimages/GOVSelectByImageSize.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/fontsimages/GOVSelectSingleImagePageImage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

namespace {

using GpetImagesResolutionItem = GpetImagesResolution;

enum : int32_t {
    kTextResolutionOf = 202059,
    kTextPpi = 202008,
    kTextAnd = 202065,
    kTextIgnoreSmall = 202075,
    kTextPixels = 202078,
    kTextIgnoreSoftMasks = 202083,
    kTextDownsample = 202040,
    kTextResample = 202066,
};

// The settings each record version adds, in the order of the defaults.
const GpetSettingSpec kVersion1Settings[] = {
    {GpetImagesResolutionItem::kPaneExpandedKey, GpetSettingSpec::kBool, 1},
    {GpetImagesResolutionItem::kImageKindKey, GpetSettingSpec::kLong, 0},
    {GpetImagesResolutionItem::kComparisonKey, GpetSettingSpec::kLong,
     GpetImagesResolutionItem::kAbove},
    {GpetImagesResolutionItem::kLimitKey, GpetSettingSpec::kLong, 450},
    {GpetImagesResolutionItem::kLowerLimitKey, GpetSettingSpec::kLong, 150},
    {GpetImagesResolutionItem::kUpperLimitKey, GpetSettingSpec::kLong, 450},
    {GpetImagesResolutionItem::kKeptKey, GpetSettingSpec::kBool, 0},
};
// At these defaults, with the default comparison, GetRecordVersion still gives 1, so a fresh item
// needs none of this group in its record.
const GpetSettingSpec kVersion2Settings[] = {
    {GpetImagesResolutionItem::kIgnoreSmallKey, GpetSettingSpec::kBool, 0},
    {GpetImagesResolutionItem::kSmallSizeKey, GpetSettingSpec::kLong, 64},
    {GpetImagesResolutionItem::kPageKindKey, GpetSettingSpec::kLong, 0},
};
const GpetSettingSpec kVersion3Settings[] = {
    {GpetImagesResolutionItem::kIgnoreSoftMasksKey, GpetSettingSpec::kBool, 0},
};
// Belongs to no single version: written and read with versions 1 to 3 alike, and not looked at by
// GetRecordVersion.
const GpetSettingSpec kFixSettings[] = {
    {GpetImagesResolutionItem::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetImagesResolutionItem::kTargetKey, GpetSettingSpec::kLong, 300},
    {GpetImagesResolutionItem::kMethodKey, GpetSettingSpec::kLong, 2},
};

// A choice outside the table, such as 7 for three texts, gives a default-constructed message
// instead of reading past the ids.
GLocalizedMessage GpetImagesResolutionChoiceMessage(const int32_t* ids, int32_t count,
                                                    int32_t choice) {
    if (choice < 0 || choice >= count)
        return GLocalizedMessage();
    return GLocalizedMessage(ids[choice]);
}

template <size_t N>
GLocalizedMessage GpetImagesResolutionChoiceMessage(const int32_t (&ids)[N], int32_t choice) {
    return GpetImagesResolutionChoiceMessage(ids, int32_t(N), choice);
}

int32_t Long(const GpetProfileItem& item, int32_t key) {
    return ReadLongSetting(item, key);
}

bool Bool(const GpetProfileItem& item, int32_t key) {
    return ReadBoolSetting(item, key);
}

} // namespace

GpetImagesResolution::GpetImagesResolution()
    : GpetProfileItem(kTypeID, 204745, 203599, true, false) {}

// Tests the newest setting first, since the highest version needed wins: ignoring soft masks gives
// 3 even if small images are ignored too, and page kind 1 alone gives 2. A small size edited while
// its switch is off does not raise the version, so a version 1 record drops it.
int32_t GpetImagesResolution::GetRecordVersion() const {
    if (Bool(*this, kIgnoreSoftMasksKey))
        return 3;
    const int32_t comparison = Long(*this, kComparisonKey);
    if (Bool(*this, kIgnoreSmallKey) || comparison == kAboveOrEqual ||
        comparison == kBelowOrEqual || Long(*this, kPageKindKey) != 0)
        return 2;
    return 1;
}

// The check's image types: 1 every image that is not 1-bit, 2 the 1-bit images; -1 for an image
// kind the item does not know.
int32_t GpetImagesResolution::GetCheckImageType() const {
    switch (Long(*this, kImageKindKey)) {
    case 0:
        return 1;
    case 1:
        return 2;
    default:
        return -1;
    }
}

// Builds the selection in postfix order, operands before operators, and puts the resolution check
// behind it. With small images ignored and page kind 2 the list reads: all, small, not, and,
// single-image page, not, and, check.
void GpetImagesResolution::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The check's comparators by comparison: greater, less, between (limits included), greater
    // or equal, less or equal.
    static const int32_t kComparators[] = {2, 0, 5, 3, 1};
    const int32_t imageType = GetCheckImageType();
    const int32_t comparison = Long(*this, kComparisonKey);
    // An unknown image kind or comparison adds no visitors. The range test also keeps the index
    // into the five entries of kComparators valid.
    if (imageType < 0 || comparison < kAbove || comparison > kBelowOrEqual)
        return;
    const bool ignoreSoftMasks = Bool(*this, kIgnoreSoftMasksKey);
    // The check is set up apart and appended at the end, because the selection in out has to stand
    // before it.
    GOVisitorList scratch(true);
    if (comparison == kBetween)
        AddCheckVisitor(new GOVCheckImageResolution(imageType, kComparators[comparison],
                                                    Long(*this, kLowerLimitKey),
                                                    Long(*this, kUpperLimitKey), ignoreSoftMasks),
                        scratch);
    else
        AddCheckVisitor(new GOVCheckImageResolution(imageType, kComparators[comparison],
                                                    Long(*this, kLimitKey), ignoreSoftMasks),
                        scratch);
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    if (Bool(*this, kIgnoreSmallKey)) {
        // Images whose width or height is below the size leave the selection.
        out.Add(new GOVSelectByImageSize(Long(*this, kSmallSizeKey), 1));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kNot));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    }
    const int32_t pageKind = Long(*this, kPageKindKey);
    // Page kind 1 keeps the images GOVSelectSingleImagePageImage selects, 2 keeps the others, and
    // 0 or an unknown value adds no page filter.
    if (pageKind == 1 || pageKind == 2) {
        out.Add(new GOVSelectSingleImagePageImage);
        if (pageKind == 2)
            out.Add(new GOVSelectOperator(GOVSelectOperator::kNot));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    }
    out.AddClones(scratch);
}

void GpetImagesResolution::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    // Images below a limit are not downsampled.
    const int32_t comparison = Long(*this, kComparisonKey);
    if (!Bool(*this, kFixKey) || comparison == kBelow || comparison == kBelowOrEqual)
        return;
    // The resampler's codes by method: subsampling and average swap places.
    static const int32_t kMethods[] = {
        GOVChangeImageResolution::kSubsampling, GOVChangeImageResolution::kAverage,
        GOVChangeImageResolution::kBicubic, GOVChangeImageResolution::kBilinear,
        GOVChangeImageResolution::kBicubicBSpline};
    const int32_t method = Long(*this, kMethodKey);
    // The change gets the lower end of what the check reports: above 450 gives 450, between 150
    // and 450 gives 150.
    int32_t threshold = 0;
    if (comparison == kAbove || comparison == kAboveOrEqual)
        threshold = Long(*this, kLimitKey);
    else if (comparison == kBetween)
        threshold = Long(*this, kLowerLimitKey);
    GOVisitorList scratch(true);
    // A method outside 0 to 4 falls back to averaging instead of indexing past the table; the
    // default method 2 gives bicubic.
    AddFixVisitor(new GOVChangeImageResolution(method >= 0 && method < 5
                                                   ? kMethods[method]
                                                   : GOVChangeImageResolution::kAverage,
                                               Long(*this, kTargetKey), true, threshold),
                  report, scratch);
    // The images of the kind (GOVSelectImageType's 1 is the 1-bit images), with all text and line
    // art, whose own images the change finds inside them.
    const GOObjectKindSet lineArtAndText = GOObjectKindSet(GOSubPath::kKind) |
                                           GOObjectKindSet(GOPath::kKind) |
                                           GOObjectKindSet(GOText::kKind);
    switch (Long(*this, kImageKindKey)) {
    // kNot alone would also take in objects that are no images, so kAnd joins it with the images
    // selected first. Line art and text follow by kOr, as that kAnd would have removed them.
    case 0:
        out.Add(new GOVSelectType(GOObjectKindSet(GOImageInterface::kKind)));
        out.Add(new GOVSelectImageType(1));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kNot));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
        out.Add(new GOVSelectType(lineArtAndText));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
        break;
    case 1:
        out.Add(new GOVSelectImageType(1));
        out.Add(new GOVSelectType(lineArtAndText));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
        break;
    default:
        break;
    }
    out.AddClones(scratch);
}

namespace {

// One of the four legacy resolution checks; the fix keys are 0 for the checks without a fix.
struct GpetImagesResolutionLegacyBlock {
    // Key of the check's state: 0 is off, a positive value is still to be imported, and
    // ImportLegacy writes -1 when just the range is left.
    int32_t mCheck;
    int32_t mLimit;
    int32_t mSecondSwitch;
    int32_t mSecondLimit;
    int32_t mFixSwitch;
    int32_t mTarget;
    int32_t mMethod;
    // Key that decides which item gets the fix when a block gives two: nonzero for the one above
    // the limit, 0 for the range.
    int32_t mFixChoice;
    int32_t mImageKind;
};

// Rows are imported in this order. kGpetImagesResolutionOneBitBlock addresses the third by its
// index, so a row inserted before it has to move that constant.
const GpetImagesResolutionLegacyBlock kGpetImagesResolutionLegacyBlocks[] = {
    {25000, 25001, 38070, 38071, 0, 0, 0, 0, 0},
    {25002, 25003, 38072, 38073, 25200, 25201, 25202, 38074, 0},
    {25004, 25005, 38075, 38076, 0, 0, 0, 0, 1},
    {25006, 25007, 38077, 38078, 25203, 25204, 25205, 38079, 1},
};
constexpr int32_t kGpetImagesResolutionLegacySwitch = 1022;
constexpr int32_t kGpetImagesResolutionOneBitBlock = 2;

} // namespace

// Fills this item from the first block whose check is not 0, then changes the legacy profile so
// that the next call moves on. With the second switch on, a limit of 450 and a second limit of
// 300, the block starting at 25002 gives an item above 450 first and one between 300 and 450 on
// the next call.
int32_t GpetImagesResolution::ImportLegacy(GmProfile& legacy) {
    GString text;
    const auto readInt = [&](int32_t key) { return legacy.GetSettingString(text, key).ToInt(); };
    if (readInt(kGpetImagesResolutionLegacySwitch) == 0)
        return 0;
    const GpetImagesResolutionLegacyBlock* block = nullptr;
    int32_t index = 0;
    for (const GpetImagesResolutionLegacyBlock& candidate : kGpetImagesResolutionLegacyBlocks) {
        // Tests for nonzero, not for positive, so that a block marked -1 is found again for its
        // range.
        if (readInt(candidate.mCheck) != 0) {
            block = &candidate;
            break;
        }
        ++index;
    }
    if (!block)
        return 0;
    const auto setLong = [&](int32_t key, int32_t value) {
        SetSetting(key, MakeSettingValue<int32_t>(value));
    };
    const auto setFix = [&](bool on) { SetSetting(kFixKey, MakeSettingValue<bool>(on)); };
    // Has to run after the last read from the block, as it removes the keys those reads use. A key
    // of 0 marks a setting the block lacks.
    const auto removeBlock = [&] {
        for (const int32_t key :
             {block->mCheck, block->mLimit, block->mSecondSwitch, block->mSecondLimit,
              block->mFixSwitch, block->mTarget, block->mMethod, block->mFixChoice}) {
            if (key != 0)
                legacy.RemoveSetting(key);
        }
    };
    const bool hasFix = block->mFixSwitch != 0;
    const bool fix = hasFix && readInt(block->mFixSwitch) != 0;
    const bool fixFirst = hasFix && readInt(block->mFixChoice) != 0;
    if (hasFix) {
        setLong(kTargetKey, readInt(block->mTarget));
        setLong(kMethodKey, readInt(block->mMethod));
    } else {
        setFix(false);
        setLong(kTargetKey, 300);
        setLong(kMethodKey, 2);
    }
    setLong(kImageKindKey, block->mImageKind);
    const int32_t check = readInt(block->mCheck);
    if (check > 0) {
        setLong(kComparisonKey, hasFix ? kAbove : kBelow);
        setLong(kSeverityKey, ImportLegacySeverity(legacy, block->mCheck, true));
        setLong(kLimitKey, readInt(block->mLimit));
        // When a range follows, the fix goes to one of the two items: to this one if the fix
        // choice is nonzero, otherwise to the range.
        if (readInt(block->mSecondSwitch) != 0) {
            // The range check follows on the next call.
            if (hasFix)
                setFix(fix && fixFirst);
            // Keeps the block for one more call: -1 fails the test for a positive check, so that
            // call takes the range branch and removes the keys.
            legacy.SetSetting(block->mCheck, GString("-1"));
        } else {
            if (hasFix)
                setFix(fix);
            removeBlock();
        }
    } else {
        setLong(kComparisonKey, kBetween);
        // By the second call the check holds -1 and no longer what ImportLegacySeverity read from
        // it, so the range gets a fixed severity.
        setLong(kSeverityKey, kSeverityWarning);
        if (hasFix) {
            // With a fix, the first limit was reported above and so becomes the top of the range.
            // Without one it was reported below and becomes the bottom: 150 and a second limit of
            // 200 give 150 to 200.
            setLong(kLowerLimitKey, readInt(block->mSecondLimit));
            setLong(kUpperLimitKey, readInt(block->mLimit));
            setFix(fix && !fixFirst);
        } else {
            setLong(kLowerLimitKey, readInt(block->mLimit));
            setLong(kUpperLimitKey, readInt(block->mSecondLimit));
        }
        removeBlock();
    }
    // Has to follow the branch for blocks without a fix, whose target of 300 it replaces.
    if (index == kGpetImagesResolutionOneBitBlock)
        setLong(kTargetKey, 2400);
    return 2;
}

void GpetImagesResolution::SetDefaults() {
    SetDefaultSettings(*this, kVersion1Settings);
    SetDefaultSettings(*this, kVersion2Settings);
    SetDefaultSettings(*this, kVersion3Settings);
    SetDefaultSettings(*this, kFixSettings);
}

// Ranks two items by strictness. Items that differ in image kind or comparison are not ranked, and
// two with the same settings give false, which leaves them to IsEquivalentTo.
bool GpetImagesResolution::Covers(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
    if (Long(*this, kImageKindKey) != Long(other, kImageKindKey) ||
        Long(*this, kComparisonKey) != Long(other, kComparisonKey))
        return false;
    // Reached with every other aspect alike, or where this item is less strict in one: whether
    // this item looks at soft masks the other leaves out.
    const bool softMaskStricter =
        !Bool(*this, kIgnoreSoftMasksKey) && Bool(other, kIgnoreSoftMasksKey);
    bool stricter = false;

    const bool ownSmall = Bool(*this, kIgnoreSmallKey);
    const bool otherSmall = Bool(other, kIgnoreSmallKey);
    const int32_t ownSize = Long(*this, kSmallSizeKey);
    const int32_t otherSize = Long(other, kSmallSizeKey);
    // Leaving out fewer images is stricter: ignoring none beats ignoring those below 64, and below
    // 32 beats below 64.
    if (!ownSmall && otherSmall)
        stricter = true;
    else if (ownSmall && otherSmall && ownSize < otherSize)
        stricter = true;
    else if ((ownSmall && !otherSmall) || (ownSmall && otherSmall && ownSize > otherSize))
        return stricter || softMaskStricter;

    const int32_t ownPage = Long(*this, kPageKindKey);
    const int32_t otherPage = Long(other, kPageKindKey);
    if (ownPage != otherPage) {
        // Page kind 0 takes images on either sort of page, so it is wider than 1 or 2, while
        // neither of those contains the other.
        if (ownPage != 0)
            return stricter || softMaskStricter;
        stricter = true;
    }

    const int32_t comparison = Long(*this, kComparisonKey);
    const bool sameLimits = comparison == kBetween
                                ? Long(*this, kLowerLimitKey) == Long(other, kLowerLimitKey) &&
                                      Long(*this, kUpperLimitKey) == Long(other, kUpperLimitKey)
                                : Long(*this, kLimitKey) == Long(other, kLimitKey);
    if (sameLimits)
        return stricter || softMaskStricter;
    bool limitsStricter = false;
    // Equal limits have returned above, so <= and >= still mean that one end is wider, as with 100
    // to 500 against 150 to 450. For a single limit, 300 is stricter than 450 when reporting
    // above, and 450 when reporting below.
    if (comparison == kBetween)
        limitsStricter = Long(*this, kLowerLimitKey) <= Long(other, kLowerLimitKey) &&
                         Long(*this, kUpperLimitKey) >= Long(other, kUpperLimitKey);
    else if (comparison == kAbove || comparison == kAboveOrEqual)
        limitsStricter = Long(*this, kLimitKey) < Long(other, kLimitKey);
    else
        limitsStricter = Long(*this, kLimitKey) > Long(other, kLimitKey);
    return limitsStricter || stricter || softMaskStricter;
}

// Compares the settings that take effect, so two items with the small image switch off are alike
// even with sizes of 64 and 100. The fix settings are left out: different targets do not keep
// items apart.
bool GpetImagesResolution::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                          const GmProfile&) const {
    for (const int32_t key : {kImageKindKey, kPageKindKey, kComparisonKey})
        if (Long(*this, key) != Long(other, key))
            return false;
    if (Long(*this, kComparisonKey) == kBetween) {
        if (Long(*this, kUpperLimitKey) != Long(other, kUpperLimitKey) ||
            Long(*this, kLowerLimitKey) != Long(other, kLowerLimitKey))
            return false;
    } else if (Long(*this, kLimitKey) != Long(other, kLimitKey)) {
        return false;
    }
    const bool ownSmall = Bool(*this, kIgnoreSmallKey);
    const bool otherSmall = Bool(other, kIgnoreSmallKey);
    if (ownSmall && otherSmall) {
        if (Long(*this, kSmallSizeKey) != Long(other, kSmallSizeKey))
            return false;
    } else if (ownSmall != otherSmall) {
        return false;
    }
    return Bool(*this, kIgnoreSoftMasksKey) == Bool(other, kIgnoreSoftMasksKey);
}

// A higher version includes the groups of the lower ones. ReadSettings picks its groups by the
// version written here, so the two methods have to change together.
void GpetImagesResolution::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = GetRecordVersion();
    if (version == 3)
        WriteTableSettings(*this, record, kVersion3Settings);
    if (version >= 2)
        WriteTableSettings(*this, record, kVersion2Settings);
    WriteTableSettings(*this, record, kVersion1Settings);
    WriteTableSettings(*this, record, kFixSettings);
    record.WriteLong(GOTaggedRecord::kTagVersions, version);
}

void GpetImagesResolution::ReadSettings(const GOTaggedRecord& record) {
    // A record of a version this item does not know is left alone, and settings newer than the
    // record keep what they held.
    const int32_t version = ReadVersion(record);
    if (version < 1 || version > 3)
        return;
    // After a version 1 record the small image, page kind and soft mask settings stand as before
    // the call, so they are defaults just if SetDefaults ran first.
    if (version == 3)
        ReadTableSettings(*this, record, kVersion3Settings);
    if (version >= 2)
        ReadTableSettings(*this, record, kVersion2Settings);
    ReadTableSettings(*this, record, kVersion1Settings);
    ReadTableSettings(*this, record, kFixSettings);
}

// Pieces are added in reading order, so moving a line changes the sentence. The fix has its own
// list, which stays untouched while its switch is off.
void GpetImagesResolution::AppendSummary(GpetItemSummary& summary) const {
    static constexpr int32_t kPageKindTexts[] = {202080, 202081, 202082};
    static constexpr int32_t kImageKindTexts[] = {202060, 202061};
    static constexpr int32_t kMethodTexts[] = {202084, 202067, 202068, 202069, 202070};
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextResolutionOf));
    check.Add(GpetImagesResolutionChoiceMessage(kPageKindTexts, Long(*this, kPageKindKey)));
    check.Add(GpetImagesResolutionChoiceMessage(kImageKindTexts, Long(*this, kImageKindKey)));
    const int32_t limit = Long(*this, kLimitKey);
    switch (Long(*this, kComparisonKey)) {
    case kAbove:
        check.Add(GLocalizedMessage(202062));
        check.Add(LongTextMessage(limit));
        break;
    case kBelow:
        check.Add(GLocalizedMessage(202063));
        check.Add(LongTextMessage(limit));
        break;
    case kBetween:
        check.Add(GLocalizedMessage(202064));
        check.Add(LongTextMessage(Long(*this, kLowerLimitKey)));
        check.Add(GLocalizedMessage(kTextAnd));
        check.Add(LongTextMessage(Long(*this, kUpperLimitKey)));
        break;
    case kAboveOrEqual:
        check.Add(GLocalizedMessage(202076));
        check.Add(LongTextMessage(limit));
        break;
    case kBelowOrEqual:
        check.Add(GLocalizedMessage(202077));
        check.Add(LongTextMessage(limit));
        break;
    default:
        break;
    }
    check.Add(GLocalizedMessage(kTextPpi));
    if (Bool(*this, kIgnoreSmallKey)) {
        check.Add(GLocalizedMessage(kTextIgnoreSmall));
        check.Add(LongTextMessage(Long(*this, kSmallSizeKey)));
        check.Add(GLocalizedMessage(kTextPixels));
    }
    if (Bool(*this, kIgnoreSoftMasksKey))
        check.Add(GLocalizedMessage(kTextIgnoreSoftMasks));
    if (!Bool(*this, kFixKey))
        return;
    GpetMessageList& fix = summary.mFixPieces;
    fix.Add(GLocalizedMessage(kTextDownsample));
    fix.Add(LongTextMessage(Long(*this, kTargetKey)));
    fix.Add(GLocalizedMessage(kTextPpi));
    fix.Add(GLocalizedMessage(kTextResample));
    fix.Add(GpetImagesResolutionChoiceMessage(kMethodTexts, Long(*this, kMethodKey)));
}
