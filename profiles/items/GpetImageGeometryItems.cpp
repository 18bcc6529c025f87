/*
 * Builds the checks that report images by how they are placed: rotated, scaled unevenly in x and
 * y, or sheared. An item reads its settings at the moment it is asked, turns them into a check and
 * hands that check to AddCheckVisitor. The rotated and the scaled item each keep a switch and a
 * limit, and one table per item serves its defaults, its writing and its reading. Their
 * comparisons ask IsLimited first, so a limit that excludes nothing counts as no limit. The
 * sheared item has no limit to compare.
 */
#include "profiles/items/GpetImageGeometryItems.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/fontsimages/GOVCheckRotated.h"
#include "visitors/fontsimages/GOVCheckSkewed.h"
#include "visitors/fontsimages/GOVCheckXYScalingDifference.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"

namespace {

enum : int32_t {
    kTextRotated = 202110,
    kTextRotatedLimit = 202113,
    kTextRotatedBelow = 202114,
    kTextDegrees = 202116,
    kTextSheared = 202120,
    kTextScaled = 202122,
    kTextScaledLimit = 202124,
    kTextScaledAbove = 202125,
    kTextPercent = 202127,
};

// The report texts of every rotated and every sheared image.
constexpr int32_t kTextImageRotated = 4301118;
constexpr int32_t kTextImageSheared = 4301119;

// Every report message of the check reads the text.
void SetAllReportTexts(GOVisitorBase& check, int32_t textID) {
    GOCustomiseRDBMessagesTool messages(check);
    messages.SetAllTexts(textID);
    messages.Apply();
}

// A rotation limit of this many degrees or more reports every rotated image.
constexpr int32_t kNoRotationLimit = 45;

// By default the switch is off and the limit is 3 degrees, so the 3 takes effect once the switch
// is turned on. SetDefaults, WriteSettings and ReadSettings all use these rows, so a change here
// reaches all three.
const GpetSettingSpec kRotatedSettings[] = {
    {GpetImagesRotatedImage::kLimitOnKey, GpetSettingSpec::kBool, 0},
    {GpetImagesRotatedImage::kLimitKey, GpetSettingSpec::kLong, 3},
};

const GpetSettingSpec kScaledSettings[] = {
    {GpetImagesScaled::kLimitOnKey, GpetSettingSpec::kBool, 0},
    {GpetImagesScaled::kLimitKey, GpetSettingSpec::kLong, 5},
};

} // namespace

// Rotated.

GpetImagesRotatedImage::GpetImagesRotatedImage()
    : GpetProfileItem(kTypeID, 204723, 203610, false, true) {}

// The switch alone does not decide. Switched on, a limit of 44 is limited and one of 45 is not;
// switched off, the stored number plays no part.
bool GpetImagesRotatedImage::IsLimited() const {
    return ReadBoolSetting(*this, kLimitOnKey) &&
           ReadLongSetting(*this, kLimitKey) < kNoRotationLimit;
}

void GpetImagesRotatedImage::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const bool limited = ReadBoolSetting(*this, kLimitOnKey);
    GOVisitorList scratch(true);
    // The switch is passed beside the number, so a limit of 0 degrees stays distinct from no
    // limit, which also passes 0. The number goes in as stored, without the cut at 45 that
    // IsLimited applies.
    auto* check = new GOVCheckRotated(limited ? ReadLongSetting(*this, kLimitKey) : 0, limited);
    SetAllReportTexts(*check, kTextImageRotated);
    AddCheckVisitor(check, scratch);
    out.AddClones(scratch);
}

void GpetImagesRotatedImage::SetDefaults() {
    SetDefaultSettings(*this, kRotatedSettings);
}

// True when this item reports at least what the other does. A limit of 10 covers one of 3 but not
// one of 20, and a limited item never covers an unlimited one. Two equal limits give false here
// and are left to IsEquivalentTo.
bool GpetImagesRotatedImage::Covers(const GpetProfileItem& other, const GmProfile&,
                                    const GmProfile&) const {
    // The cast is unchecked, so the caller must pass an item of this same type.
    const auto& rotated = static_cast<const GpetImagesRotatedImage&>(other);
    if (!IsLimited())
        return true;
    // A larger limit reports more images.
    return rotated.IsLimited() &&
           ReadLongSetting(*this, kLimitKey) > ReadLongSetting(other, kLimitKey);
}

bool GpetImagesRotatedImage::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                            const GmProfile&) const {
    const auto& rotated = static_cast<const GpetImagesRotatedImage&>(other);
    // Two unlimited items are equal whatever numbers they store: switched off at 3 matches
    // switched on at 60.
    if (IsLimited() != rotated.IsLimited())
        return false;
    return !IsLimited() || ReadLongSetting(*this, kLimitKey) == ReadLongSetting(other, kLimitKey);
}

void GpetImagesRotatedImage::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kRotatedSettings);
}

void GpetImagesRotatedImage::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kRotatedSettings);
}

void GpetImagesRotatedImage::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextRotated));
    // The summary follows the switch and not IsLimited, so a limit of 45 or more is still spelled
    // out while the switch is on.
    if (!ReadBoolSetting(*this, kLimitOnKey))
        return;
    check.Add(GLocalizedMessage(kTextRotatedLimit));
    check.Add(GLocalizedMessage(kTextRotatedBelow));
    check.Add(LongTextMessage(ReadLongSetting(*this, kLimitKey)));
    check.Add(GLocalizedMessage(kTextDegrees));
}

// Scaled.

GpetImagesScaled::GpetImagesScaled() : GpetProfileItem(kTypeID, 204729, 203613, false, true) {}

// A limit of 0 with the switch on counts as unlimited. This agrees with CreateCheckVisitors, which
// passes 0 when the switch is off, so both states build the same check.
bool GpetImagesScaled::IsLimited() const {
    return ReadBoolSetting(*this, kLimitOnKey) && ReadLongSetting(*this, kLimitKey) > 0;
}

void GpetImagesScaled::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckXYScalingDifference(ReadBoolSetting(*this, kLimitOnKey)
                                                        ? ReadLongSetting(*this, kLimitKey)
                                                        : 0),
                    out);
}

void GpetImagesScaled::SetDefaults() {
    SetDefaultSettings(*this, kScaledSettings);
}

// The comparison runs the opposite way to the rotated item's, because this limit is a lower bound:
// 5 percent covers 10 percent, since a difference of 7 is reported by the first alone.
bool GpetImagesScaled::Covers(const GpetProfileItem& other, const GmProfile&,
                              const GmProfile&) const {
    const auto& scaled = static_cast<const GpetImagesScaled&>(other);
    if (!IsLimited())
        return true;
    // A smaller limit reports more images.
    return scaled.IsLimited() &&
           ReadLongSetting(*this, kLimitKey) < ReadLongSetting(other, kLimitKey);
}

bool GpetImagesScaled::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    const auto& scaled = static_cast<const GpetImagesScaled&>(other);
    if (IsLimited() != scaled.IsLimited())
        return false;
    // The stored numbers matter only when both items are limited; the test above has already dealt
    // with a mixed pair.
    return !IsLimited() || ReadLongSetting(*this, kLimitKey) == ReadLongSetting(other, kLimitKey);
}

void GpetImagesScaled::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kScaledSettings);
}

void GpetImagesScaled::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kScaledSettings);
}

void GpetImagesScaled::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextScaled));
    if (!ReadBoolSetting(*this, kLimitOnKey))
        return;
    check.Add(GLocalizedMessage(kTextScaledLimit));
    check.Add(GLocalizedMessage(kTextScaledAbove));
    check.Add(LongTextMessage(ReadLongSetting(*this, kLimitKey)));
    check.Add(GLocalizedMessage(kTextPercent));
}

// Skewed.

GpetImagesSkewed::GpetImagesSkewed()
    : GpetSeverityOnlyItem(kTypeID, 204727, 203611, kTextSheared) {}

void GpetImagesSkewed::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    auto* check = new GOVCheckSkewed;
    SetAllReportTexts(*check, kTextImageSheared);
    AddCheckVisitor(check, out);
}

int32_t GpetImagesRotatedImage::ImportLegacy(GmProfile& legacy) {
    // Each row ties a setting of this item to the legacy number that fills it: the switch comes
    // from 24001 and the limit from 24002.
    static const GpetLegacySetting settings[] = {
        {kLimitOnKey, GpetSettingSpec::kBool, 24001},
        {kLimitKey, GpetSettingSpec::kLong, 24002},
    };
    static const int32_t removed[] = {24000};
    return ImportTableLegacy(*this, legacy, 1021, 24000, settings, removed);
}

int32_t GpetImagesScaled::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kLimitOnKey, GpetSettingSpec::kBool, 24006},
        {kLimitKey, GpetSettingSpec::kLong, 24007},
    };
    static const int32_t removed[] = {24005};
    return ImportTableLegacy(*this, legacy, 1021, 24005, settings, removed);
}

int32_t GpetImagesSkewed::ImportLegacy(GmProfile& legacy) {
    // The null tables with counts of 0 say that there are no settings to carry over.
    return ImportTableLegacy(*this, legacy, {1021, 24003, nullptr, 0, nullptr, 0});
}
