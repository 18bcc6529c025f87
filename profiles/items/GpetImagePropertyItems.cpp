/*
 * Builds the checks and fixes for image properties: bit depth, flipping, OPI information and
 * alternate images. Items with a fixed check supply it through MakeCheckVisitor, and their shared
 * base adds it to the list. The others read their settings first and may put a selection into the
 * list ahead of the check or fix it belongs to. Settings tables drive defaults, writing and
 * reading, while the legacy imports map older numbers onto the same keys. Choices read from
 * settings are tested against their range before they pick a code or a text.
 */
#include "profiles/items/GpetImagePropertyItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"
#include "visitors/fontsimages/GOVChangeRemoveOPI.h"
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"
#include "visitors/fontsimages/GOVCheckCallbackOPI.h"
#include "visitors/fontsimages/GOVCheckFlipped.h"
#include "visitors/fontsimages/GOVCheckImageAlternates.h"
#include "visitors/fontsimages/GOVCheckOPIType.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"

#include <memory>

namespace {

enum : int32_t {
    kTextIncompatibleWith = 202311,
    kTextHasAlternates = 202018,
    kTextPrintingDefault = 202021,
    kTextRemoveAlternates = 202048,
};

// The report text of every flipped image.
constexpr int32_t kTextImageFlipped = 4301120;
// GOVCheckOPIType's type of OPI of either version.
constexpr int32_t kOPIAnyVersion = 0;

// The default is 0, which requires version 1.3. The stored number is also the index into the
// version texts of AppendSummary, so the two must keep the same order.
const GpetSettingSpec kIncompatibleSettings[] = {
    {GpetImagesIncompatibleOPI::kVersionKey, GpetSettingSpec::kLong, 0},
};

// By default every image with alternates is reported and the fix is off. The keep choice has its
// own order, which CreateFixVisitors translates into the removal's codes.
const GpetSettingSpec kAlternateSettings[] = {
    {GpetImagesAlternateImages::kPrintingDefaultOnlyKey, GpetSettingSpec::kBool, 0},
    {GpetImagesAlternateImages::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetImagesAlternateImages::kKeepKey, GpetSettingSpec::kLong, 0},
};

// The piece of the choice, or the empty message for a choice the table does not name.
template <size_t N>
GLocalizedMessage ChoiceMessage(const int32_t (&ids)[N], int32_t choice) {
    // N comes from the array, so the bound follows the table by itself. With three texts a choice
    // of 2 gives the last one, while 3 or -1 gives the empty message. N is cast to signed because
    // in an unsigned comparison a negative choice would turn into a huge number.
    if (choice < 0 || choice >= int32_t(N))
        return GLocalizedMessage();
    return GLocalizedMessage(ids[choice]);
}

} // namespace

// Properties with a fixed check.

void GpetImagePropertyItem::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The derived item decides which check is made and this step attaches it, so MakeCheckVisitor
    // should return a new visitor that is not yet in any list.
    AddCheckVisitor(MakeCheckVisitor(), out);
}

GpetImages16BitsPerChannel::GpetImages16BitsPerChannel()
    : GpetImagePropertyItem(kTypeID, 204722, 203595, 202020) {}

GOVisitorBase* GpetImages16BitsPerChannel::MakeCheckVisitor() const {
    return new GOVCheckBitsPerChannel(16);
}

GpetImagesFlipped::GpetImagesFlipped() : GpetImagePropertyItem(kTypeID, 204725, 203612, 202121) {}

// Whichever way an image is flipped, the report reads the same.
GOVisitorBase* GpetImagesFlipped::MakeCheckVisitor() const {
    // The unique_ptr owns the check while its texts are being changed, so an exception on the way
    // does not leak it. Ownership passes to the caller with release.
    auto check = std::make_unique<GOVCheckFlipped>();
    GOCustomiseRDBMessagesTool messages(*check);
    messages.SetAllTexts(kTextImageFlipped);
    messages.Apply();
    return check.release();
}

GpetImagesOPIMissing::GpetImagesOPIMissing()
    : GpetImagePropertyItem(kTypeID, 204724, 203657, 202314) {}

GOVisitorBase* GpetImagesOPIMissing::MakeCheckVisitor() const {
    return new GOVCheckCallbackOPI;
}

// OPI.

GpetImagesOPI::GpetImagesOPI()
    : GpetSingleFixItem(kTypeID, 204714, 203655, kFixKey, 202310, 202330) {}

// The check gives way to the fix where the profile allows fixes: the OPI it would report is
// removed.
void GpetImagesOPI::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    // Both conditions are needed. With the fix ticked in a profile that does not allow fixes,
    // nothing would be removed, so the check still has to report the OPI.
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    out.Add(new GOVSelectObjectsWithOPI);
    AddCheckVisitor(new GOVCheckOPIType(kOPIAnyVersion), out);
}

void GpetImagesOPI::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    // Only the item's own setting is tested here; whether the profile allows fixes is asked in
    // CreateCheckVisitors.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(new GOVSelectObjectsWithOPI);
    AddFixVisitor(new GOVChangeRemoveOPI, report, out);
}

// Incompatible OPI.

GpetImagesIncompatibleOPI::GpetImagesIncompatibleOPI()
    : GpetProfileItem(kTypeID, 204726, 203656, false, true) {}

// OPI that is not of version 1.3 alone (type 1), of 2.0 alone (2) or of neither (3).
void GpetImagesIncompatibleOPI::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The guard keeps the sum below within types 1 to 3. Without it a stored -1 would become type
    // 0, which means OPI of either version, and the item would report OPI it was never set to
    // report. A version out of range adds neither selection nor check.
    const int32_t version = ReadLongSetting(*this, kVersionKey);
    if (version < kVersion13 || version > kBothVersions)
        return;
    out.Add(new GOVSelectObjectsWithOPI);
    // The setting counts from 0 and the check's types from 1, as 0 is taken by kOPIAnyVersion: a
    // required version 2.0 is stored as 1 and passed as 2.
    AddCheckVisitor(new GOVCheckOPIType(version + 1), out);
}

void GpetImagesIncompatibleOPI::SetDefaults() {
    SetDefaultSettings(*this, kIncompatibleSettings);
}

// An item that accepts one version reports everything that an item accepting both does, and also
// the OPI of the other version. Setting 0 therefore covers setting 2, but 0 and 1 do not cover
// each other, since each reports what the other accepts.
bool GpetImagesIncompatibleOPI::Covers(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    return ReadLongSetting(other, kVersionKey) == kBothVersions &&
           ReadLongSetting(*this, kVersionKey) != kBothVersions;
}

bool GpetImagesIncompatibleOPI::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                               const GmProfile&) const {
    return ReadLongSetting(*this, kVersionKey) == ReadLongSetting(other, kVersionKey);
}

void GpetImagesIncompatibleOPI::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kIncompatibleSettings);
}

void GpetImagesIncompatibleOPI::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kIncompatibleSettings);
}

void GpetImagesIncompatibleOPI::AppendSummary(GpetItemSummary& summary) const {
    static constexpr int32_t kVersionTexts[] = {202340, 202341, 202342};
    summary.mCheckPieces.Add(GLocalizedMessage(kTextIncompatibleWith));
    // A version outside 0 to 2 adds an empty message here, in line with CreateCheckVisitors, which
    // adds no check for it.
    summary.mCheckPieces.Add(ChoiceMessage(kVersionTexts, ReadLongSetting(*this, kVersionKey)));
}

// Alternate images.

GpetImagesAlternateImages::GpetImagesAlternateImages()
    : GpetProfileItem(kTypeID, 204717, 203594, true, true) {}

void GpetImagesAlternateImages::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Unlike the OPI item, this check is added whether or not the fix is ticked.
    AddCheckVisitor(new GOVCheckImageAlternates(ReadBoolSetting(*this, kPrintingDefaultOnlyKey)),
                    out);
}

void GpetImagesAlternateImages::CreateFixVisitors(const GmProfile&, bool report,
                                                  GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The removal's keep codes: 0 the default for printing, 1 the lowest resolution, 2 the
    // highest; a choice the item does not know keeps the highest.
    static const int32_t kKeepCodes[] = {0, 2, 1};
    // The item's choices 1 and 2 are swapped against the removal's codes: choice 1 becomes code 2
    // and keeps the highest resolution, choice 2 becomes code 1 and keeps the lowest. The range
    // test comes before the table is indexed, so a choice of 3 or -1 falls back to code 2.
    const int32_t keep = ReadLongSetting(*this, kKeepKey);
    // The selection takes the same setting as the check, so limiting the report to images with a
    // default for printing limits the removal as well.
    out.Add(new GOVSelectImageAlternates(ReadBoolSetting(*this, kPrintingDefaultOnlyKey)));
    AddFixVisitor(new GOVChangeRemoveAlternates(keep >= 0 && keep < 3 ? kKeepCodes[keep] : 2),
                  report, out);
}

void GpetImagesAlternateImages::SetDefaults() {
    SetDefaultSettings(*this, kAlternateSettings);
}

bool GpetImagesAlternateImages::Covers(const GpetProfileItem&, const GmProfile&,
                                       const GmProfile&) const {
    // Limited to images whose alternates include the default for printing, this item reports
    // only a part of what it reports without the limit: it is never the stricter one.
    return false;
}

bool GpetImagesAlternateImages::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                               const GmProfile&) const {
    // Only what is reported counts. Two items that differ just in the fix or in the image to keep
    // are still equivalent.
    return ReadBoolSetting(*this, kPrintingDefaultOnlyKey) ==
           ReadBoolSetting(other, kPrintingDefaultOnlyKey);
}

void GpetImagesAlternateImages::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kAlternateSettings);
}

void GpetImagesAlternateImages::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kAlternateSettings);
}

void GpetImagesAlternateImages::AppendSummary(GpetItemSummary& summary) const {
    static constexpr int32_t kKeepTexts[] = {202049, 202050, 202051};
    summary.mCheckPieces.Add(GLocalizedMessage(kTextHasAlternates));
    if (ReadBoolSetting(*this, kPrintingDefaultOnlyKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextPrintingDefault));
    // The keep choice is named only with the fix ticked, as it has no effect without it.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveAlternates));
    summary.mFixPieces.Add(ChoiceMessage(kKeepTexts, ReadLongSetting(*this, kKeepKey)));
}

int32_t GpetImages16BitsPerChannel::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1022, 33000, nullptr, 0, nullptr, 0});
}

int32_t GpetImagesFlipped::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1021, 24004, nullptr, 0, nullptr, 0});
}

int32_t GpetImagesOPI::ImportLegacy(GmProfile& legacy) {
    // The legacy number 27200 fills the fix setting and also stands in the list of removed
    // numbers, next to 27000 for the item itself.
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 27200},
    };
    static const int32_t removed[] = {27000, 27200};
    return ImportTableLegacy(*this, legacy, 1024, 27000, settings, removed);
}

int32_t GpetImagesIncompatibleOPI::ImportLegacy(GmProfile& legacy) {
    // The version the document's OPI must match is the setting beside the check (0 OPI 1.3,
    // 1 OPI 2.0, 2 both), as the legacy comparison and conversion read it.
    static const GpetLegacySetting settings[] = {{kVersionKey, GpetSettingSpec::kLong, 27002}};
    static const int32_t removed[] = {27001};
    return ImportTableLegacy(*this, legacy, 1024, 27001, settings, removed);
}

int32_t GpetImagesOPIMissing::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1024, 27003, nullptr, 0, nullptr, 0});
}

int32_t GpetImagesAlternateImages::ImportLegacy(GmProfile& legacy) {
    // The rows draw on separate legacy ranges: the limit to printing defaults comes from 31016,
    // the fix and its keep choice from 25206 and 25207. The keep choice is read as a number and
    // the other two as switches.
    static const GpetLegacySetting settings[] = {
        {kPrintingDefaultOnlyKey, GpetSettingSpec::kBool, 31016},
        {kFixKey, GpetSettingSpec::kBool, 25206},
        {kKeepKey, GpetSettingSpec::kLong, 25207},
    };
    static const int32_t removed[] = {25008, 31016, 25206, 25207};
    return ImportTableLegacy(*this, legacy, 1022, 25008, settings, removed);
}
