#include "profiles/items/GpetTextItems.h"

#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetLineArtWhiteKnockout.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeOptOnAllSeps.h"
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/output/GOVCheckOverprint.h"
#include "visitors/output/GOVCheckTextPointSize.h"
#include "visitors/output/GOVSelectByOverprint.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"
#include "visitors/output/GOVSelectTextPointSize.h"

#include <memory>

namespace {

enum : int32_t {
    kTextSizeBelow = 202410,
    kGpetTextItemsTextPoints = 202412,
    kTextMinimum = 202460,
    kTextSeparations = 202461,
    kTextBlackText = 202420,
    kTextSmallerThan = 202421,
    kTextMakeOverprint = 202452,
};

// Comparison code of the plate-count select: at least.
constexpr int32_t kAtLeast = 5;

// Paint parts of the colour selects, and of the overprint check (stroke 0, fill 1).
enum : int32_t { kFillPart = 1, kStrokePart = 2 };
// Comparison code of the point-size select: at most.
constexpr int32_t kAtMost = 2;
// Overprint states a select tests and requests a change makes; 999 leaves the part alone.
enum : int32_t { kOverprintStateOff = 0, kOverprintSetOn = 2, kOverprintUntested = 999 };
// The change variant that sets overprint on.
constexpr int32_t kOverprintVariant = 2;
// How dark a colour has to be to count as black.
constexpr double kBlackThreshold = 0.97;
// The Separation colorant choice of the black select: "Black".
constexpr int32_t kBlackColorant = 3;
// "Black text does not overprint".
constexpr int32_t kTextBlackNotOverprinting = 4310501;
// "White text does not knock out".
constexpr int32_t kTextWhiteNotKnockingOut = 4310500;
// The overprint checks' object-type bits of texts.
constexpr int32_t kTextObjects = 16384;

// Objects whose paint part is black: CMYK with enough black, dark gray, RGB or a Separation named
// Black, DeviceN of process colorants with enough black, or calibrated, ICC-based or Lab colours
// that convert to a dark RGB. One selection is left.
void AddBlackColorSelection(GOVisitorList& out, int32_t part) {
    const double t = kBlackThreshold;
    const double light = 1 - t;
    out.Add(new GOVSelectColorRange(0, 1, 0, 1, 0, 1, t, 1, part, false, false));
    out.Add(new GOVSelectColorRange(0, light, part, GOColorSpaceResource::kDeviceGray));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(new GOVSelectColorRange(0, light, 0, light, 0, light, part,
                                    GOColorSpaceResource::kDeviceRGB));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(new GOVSelectColorRange(t, 1, part, false, kBlackColorant, GBuffer()));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(new GOVSelectColorRange(0, 1, 0, 1, 0, 1, t, 1, part, true, false));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    const auto bySpace = [part](int32_t kind) {
        return new GOVSelectByColorSpace(part == kFillPart ? kind : -1,
                                         part == kStrokePart ? kind : -1, -1);
    };
    out.Add(bySpace(GOVSelectByColorSpace::kCalRGB));
    out.Add(bySpace(GOVSelectByColorSpace::kCalGray));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(bySpace(GOVSelectByColorSpace::kICCTagged));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(bySpace(GOVSelectByColorSpace::kLab));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    auto* converted = new GOVSelectColorRange(0, light, 0, light, 0, light, part,
                                              GOColorSpaceResource::kDeviceRGB);
    converted->SetCheckConvertedValues(true);
    out.Add(converted);
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
}

// Text whose paint part does not overprint, reported with the item's text.
GOVisitorBase* MakeOverprintCheck(int32_t part) {
    auto check = std::make_unique<GOVCheckOverprint>(
        GOVCheckOverprint::kReportKnockingOut,
        part == kFillPart ? GOVCheckOverprint::kFillOnly : GOVCheckOverprint::kStrokeOnly,
        GOVCheckOverprint::kTexts);
    GOCustomiseRDBMessagesTool messages(*check);
    messages.SetAllTexts(kTextBlackNotOverprinting);
    messages.Apply();
    return check.release();
}

// The text overprint check: mode 666 reports text whose tested paint (0 stroke, 1 fill)
// overprints, 667 text whose paint does not.
void AddOverprintCheck(GOVisitorList& out, int32_t mode, int32_t paintCode, int32_t level,
                       bool signOff, int32_t messageID) {
    AddOverprintStateCheck(out, mode, paintCode, kTextObjects, level, signOff, messageID);
}

// Text whose paint part is white.
void AddWhiteTextSelection(GOVisitorList& out, int32_t part) {
    out.Add(new GOVSelectType(GOObjectKindSet(GOText::kKind)));
    AddWhiteColorSelection(out, part, kGpetWhiteTolerance);
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
}

using GpetTextItemsSize = GpetTextSize;
using Black = GpetTextBlackText;

const GpetSettingSpec kGpetTextItemsSizeSettings[] = {
    {GpetTextItemsSize::kSizeKey, GpetSettingSpec::kDouble, 5.0},
    {GpetTextItemsSize::kPlatesOnKey, GpetSettingSpec::kBool, 0},
    {GpetTextItemsSize::kPlatesKey, GpetSettingSpec::kLong, 2},
    {GpetTextItemsSize::kExpandedKey, GpetSettingSpec::kBool, 1},
};

const GpetSettingSpec kBlackSettings[] = {
    {Black::kSmallOnlyKey, GpetSettingSpec::kBool, 0},
    {Black::kSmallSizeKey, GpetSettingSpec::kDouble, 12.0},
    {Black::kFixKey, GpetSettingSpec::kBool, 0},
    {Black::kExpandedKey, GpetSettingSpec::kBool, 1},
};

} // namespace

// Size.

GpetTextSize::GpetTextSize() : GpetProfileItem(kTypeID, 204709, 203665, false, false) {}

// Limited to text of several plates, only objects painted with at least that many plates are
// looked at, and the findings name the plate count.
void GpetTextSize::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const double size = ReadDoubleSetting(*this, kSizeKey);
    if (ReadBoolSetting(*this, kPlatesOnKey)) {
        const int32_t plates = ReadLongSetting(*this, kPlatesKey);
        out.Add(new GOVSelectNumOfColorPlates(kAtLeast, plates, true, true));
        AddCheckVisitor(
            new GOVCheckTextPointSize(size, GOVCheckTextPointSize::kMinimumSeparations, plates),
            out);
        return;
    }
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddCheckVisitor(new GOVCheckTextPointSize(size, GOVCheckTextPointSize::kMinimum, -1), out);
}

void GpetTextSize::SetDefaults() {
    SetDefaultSettings(*this, kGpetTextItemsSizeSettings);
}

bool GpetTextSize::Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                          const GmProfile& otherProfile) const {
    const bool own = ReadBoolSetting(*this, kPlatesOnKey);
    const bool theirs = ReadBoolSetting(other, kPlatesOnKey);
    const double size = ReadDoubleSetting(*this, kSizeKey);
    const double otherSize = ReadDoubleSetting(other, kSizeKey);
    if (!own && !theirs)
        return size > otherSize;
    if (own && theirs)
        return size >= otherSize &&
               ReadLongSetting(*this, kPlatesKey) <= ReadLongSetting(other, kPlatesKey) &&
               !IsEquivalentTo(other, ownProfile, otherProfile);
    // All text reports at least the text of some plates when its size is not smaller.
    return !own && size >= otherSize;
}

bool GpetTextSize::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
    const bool plates = ReadBoolSetting(*this, kPlatesOnKey);
    return ReadDoubleSetting(*this, kSizeKey) == ReadDoubleSetting(other, kSizeKey) &&
           plates == ReadBoolSetting(other, kPlatesOnKey) &&
           (!plates || ReadLongSetting(*this, kPlatesKey) == ReadLongSetting(other, kPlatesKey));
}

void GpetTextSize::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetTextItemsSizeSettings);
}

void GpetTextSize::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetTextItemsSizeSettings);
}

void GpetTextSize::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextSizeBelow));
    check.Add(FixedPointMessage(ReadDoubleSetting(*this, kSizeKey)));
    check.Add(GLocalizedMessage(kGpetTextItemsTextPoints));
    if (ReadBoolSetting(*this, kPlatesOnKey)) {
        check.Add(GLocalizedMessage(kTextMinimum));
        check.Add(LongTextMessage(ReadLongSetting(*this, kPlatesKey)));
        check.Add(GLocalizedMessage(kTextSeparations));
    }
}

// White text.

GpetTextWhiteText::GpetTextWhiteText()
    : GpetSingleFixItem(kTypeID, 204710, 203668, kFixKey, 202425, 202453) {}

// Stroke first, then fill: white text that overprints.
void GpetTextWhiteText::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    int32_t level = 0;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    AddWhiteTextSelection(out, kStrokePart);
    AddOverprintCheck(out, GOVCheckOverprint::kReportOverprinting, GOVCheckOverprint::kStrokeOnly,
                      level, signOff, kTextWhiteNotKnockingOut);
    AddWhiteTextSelection(out, kFillPart);
    AddOverprintCheck(out, GOVCheckOverprint::kReportOverprinting, GOVCheckOverprint::kFillOnly,
                      level, signOff, kTextWhiteNotKnockingOut);
}

// Fill first, then stroke: the paint's overprint goes off, the other stays as it is.
void GpetTextWhiteText::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    for (const int32_t part : {kFillPart, kStrokePart}) {
        const bool fill = part == kFillPart;
        AddWhiteTextSelection(out, part);
        AddFixVisitor(new GOVChangeOverprint(fill ? kOverprintStateOff : kOverprintUntested,
                                             fill ? kOverprintUntested : kOverprintStateOff,
                                             GOVChangeOverprint::kWhiteTextToKnockout),
                      report, out);
    }
}

// Black text.

GpetTextBlackText::GpetTextBlackText() : GpetProfileItem(kTypeID, 204711, 203667, true, true) {}

// Stroke first, then fill: each part's black text that does not overprint is reported.
void GpetTextBlackText::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const int32_t part : {kStrokePart, kFillPart}) {
        out.Add(MakeSmallTextSelect());
        AddBlackColorSelection(out, part);
        out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
        AddCheckVisitor(MakeOverprintCheck(part), out);
    }
}

// Fill first, then stroke: black text whose part does not overprint is set to overprint, on
// every separation.
void GpetTextBlackText::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const int32_t part : {kFillPart, kStrokePart}) {
        const bool fill = part == kFillPart;
        out.Add(MakeSmallTextSelect());
        AddBlackColorSelection(out, part);
        out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
        out.Add(new GOVSelectByOverprint(fill ? kOverprintStateOff : kOverprintUntested,
                                         fill ? kOverprintUntested : kOverprintStateOff));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
        AddFixVisitor(new GOVChangeOverprint(fill ? kOverprintSetOn : kOverprintUntested,
                                             fill ? kOverprintUntested : kOverprintSetOn,
                                             kOverprintVariant),
                      report, out);
        AddFixVisitor(new GOVChangeOptOnAllSeps(fill, !fill), report, out);
    }
}

// Small text only, or all text.
GOVisitorBase* GpetTextBlackText::MakeSmallTextSelect() const {
    if (ReadBoolSetting(*this, kSmallOnlyKey))
        return new GOVSelectTextPointSize(ReadDoubleSetting(*this, kSmallSizeKey), kAtMost);
    return new GOVSelectType(GOObjectKindSet(GOText::kKind));
}

void GpetTextBlackText::SetDefaults() {
    SetDefaultSettings(*this, kBlackSettings);
}

bool GpetTextBlackText::Covers(const GpetProfileItem& other, const GmProfile&,
                               const GmProfile&) const {
    const bool own = ReadBoolSetting(*this, kSmallOnlyKey);
    const bool theirs = ReadBoolSetting(other, kSmallOnlyKey);
    if (!own)
        return theirs;
    return theirs &&
           ReadDoubleSetting(*this, kSmallSizeKey) > ReadDoubleSetting(other, kSmallSizeKey);
}

bool GpetTextBlackText::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    const bool small = ReadBoolSetting(*this, kSmallOnlyKey);
    if (small != ReadBoolSetting(other, kSmallOnlyKey))
        return false;
    return !small ||
           ReadDoubleSetting(*this, kSmallSizeKey) == ReadDoubleSetting(other, kSmallSizeKey);
}

void GpetTextBlackText::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kBlackSettings);
}

void GpetTextBlackText::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kBlackSettings);
}

void GpetTextBlackText::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextBlackText));
    if (ReadBoolSetting(*this, kSmallOnlyKey)) {
        check.Add(GLocalizedMessage(kTextSmallerThan));
        check.Add(FixedPointMessage(ReadDoubleSetting(*this, kSmallSizeKey)));
        check.Add(GLocalizedMessage(kGpetTextItemsTextPoints));
    }
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextMakeOverprint));
}

int32_t GpetTextSize::ImportLegacy(GmProfile& legacy) {
    // The smallest size, then the smallest size on text of several plates; the stored flag has
    // no legacy form.
    static const GpetLegacySetting smallest[] = {{kSizeKey, GpetSettingSpec::kDouble, 22001}};
    static const GpetLegacySetting plates[] = {
        {kSizeKey, GpetSettingSpec::kDouble, 22003},
        {kPlatesKey, GpetSettingSpec::kLong, 22004},
    };
    static const GpetLegacyInstance instances[] = {{22000, smallest, 1}, {22002, plates, 2}};
    const int32_t imported = ImportFirstLegacyInstance(*this, legacy, 1019, instances, 2);
    if (imported >= 0) {
        SetSetting(kPlatesOnKey, MakeSettingValue<bool>(imported == 1));
        return 2;
    }
    for (const int32_t key : {22000, 22001, 22002, 22003, 22004})
        legacy.RemoveSetting(key);
    return 0;
}

int32_t GpetTextWhiteText::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 22201}};
    static const int32_t removed[] = {22008};
    return ImportTableLegacy(*this, legacy, 1019, 22008, settings, removed);
}

int32_t GpetTextBlackText::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kSmallOnlyKey, GpetSettingSpec::kBool, 22006},
        {kSmallSizeKey, GpetSettingSpec::kDouble, 22007},
        {kFixKey, GpetSettingSpec::kBool, 22200},
    };
    static const int32_t removed[] = {22005};
    return ImportTableLegacy(*this, legacy, 1019, 22005, settings, removed);
}
