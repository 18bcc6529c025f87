#include "profiles/items/GpetPDFVersionItems.h"

#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

const GpetSettingSpec kVersionSettings[] = {
    {GpetPDFVersionCheck::kNumberingKey, GpetSettingSpec::kLong, 1},
    {GpetPDFVersionCheck::kRelationKey, GpetSettingSpec::kLong, 3},
    {GpetPDFVersionCheck::kReferenceKey, GpetSettingSpec::kLong, 1},
    {GpetPDFVersionCheck::kSecondConditionKey, GpetSettingSpec::kBool, 0},
    {GpetPDFVersionCheck::kSecondRelationKey, GpetSettingSpec::kLong, 2},
    {GpetPDFVersionCheck::kSecondReferenceKey, GpetSettingSpec::kLong, 0},
    {GpetPDFVersionCheck::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetPDFVersionCheck::kFixTargetKey, GpetSettingSpec::kLong, 1},
};

const GpetSettingSpec kKeySettings[] = {
    {GpetPDFVersionKey::kVersionKey, GpetSettingSpec::kLong, 0},
    {GpetPDFVersionKey::kFixKey, GpetSettingSpec::kBool, 0},
};

enum : int32_t {
    kTextAcrobatNumbering = 200211,
    kTextPDFNumbering = 200212,
    kGpetPDFVersionItemsTextAnd = 200241,
    kTextFixAcrobat = 200278,
    kTextFixPDF = 200279,
    kTextVersionKey = 202814,
};

constexpr int32_t kPDF20Choice = 6;
// PDF 2.0 in the problem ranges: above the releases 3 to 8 of the PDF 1.x choices.
constexpr int32_t kPDF20Release = 9;

// The release a condition's reference stands for in the problem ranges.
int32_t RangeRelease(int32_t choice) {
    return choice == kPDF20Choice ? kPDF20Release
                                  : GpetPDFVersionCheck::AcrobatVersionFromIndex(choice);
}

// The releases a condition reports: the document's release stands in the relation to v.
void AddComparisonRanges(int32_t v, int32_t relation, GRange& out) {
    switch (relation) {
    case 0:
        out.AddFirstLast(GRange::kOpenStart, v - 1);
        break;
    case 1:
        out.AddFirstLast(GRange::kOpenStart, v);
        break;
    case 2:
        out.AddFirstLast(v, v);
        break;
    case 3:
        out.AddFirstLast(GRange::kOpenStart, v - 1);
        out.AddFirstLast(v + 1, GRange::kOpenEnd);
        break;
    case 4:
        out.AddFirstLast(v + 1, GRange::kOpenEnd);
        break;
    case 5:
        out.AddFirstLast(v, GRange::kOpenEnd);
        break;
    default:
        break;
    }
}

// How the other item's reported releases stand to this item's: 2 not inside, 1 equal, 0 inside.
int CompareRanges(const GpetProfileItem& self, const GpetProfileItem& other) {
    GRange theirs;
    GRange mine;
    GpetPDFVersionCheck::AddProblemRanges(other, theirs);
    GpetPDFVersionCheck::AddProblemRanges(self, mine);
    return theirs.Compare(mine);
}

struct KeyChoice {
    int32_t mCheckText;
    int32_t mFixText;
};

const KeyChoice kKeyChoices[] = {{204252, 202844}, {204253, 202845}, {204254, 202846},
                                 {204255, 202847}, {204289, 202855}, {204290, 202856},
                                 {204304, 202860}, {204306, 202861}};

} // namespace

// PDF version.

GpetPDFVersionCheck::GpetPDFVersionCheck() : GpetProfileItem(kTypeID, 204605, 203410, true, true) {}

int32_t GpetPDFVersionCheck::AcrobatVersionFromIndex(int32_t choice) {
    return choice >= 0 && choice <= 5 ? choice + 3 : 0;
}

void GpetPDFVersionCheck::AddProblemRanges(const GpetProfileItem& item, GRange& out) {
    AddComparisonRanges(RangeRelease(ReadLongSetting(item, kReferenceKey)),
                        ReadLongSetting(item, kRelationKey), out);
    if (ReadBoolSetting(item, kSecondConditionKey))
        AddComparisonRanges(RangeRelease(ReadLongSetting(item, kSecondReferenceKey)),
                            ReadLongSetting(item, kSecondRelationKey), out);
}

void GpetPDFVersionCheck::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetPDFVersionCheck::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDFVersionCheck::SetDefaults() {
    SetDefaultSettings(*this, kVersionSettings);
}

bool GpetPDFVersionCheck::Covers(const GpetProfileItem& other, const GmProfile&,
                                 const GmProfile&) const {
    return CompareRanges(*this, other) != 2;
}

bool GpetPDFVersionCheck::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                         const GmProfile&) const {
    return CompareRanges(*this, other) == 1;
}

void GpetPDFVersionCheck::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kVersionSettings);
    record.WriteLong(GOTaggedRecord::kTagVersions,
                     ReadLongSetting(*this, kFixTargetKey) == kPDF20Choice ? 2 : 1);
}

void GpetPDFVersionCheck::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kVersionSettings);
}

void GpetPDFVersionCheck::AppendSummary(GpetItemSummary& summary) const {
    const int32_t numbering = ReadLongSetting(*this, kNumberingKey);
    const bool pdf = numbering == 1;
    if (numbering == 0)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextAcrobatNumbering));
    else if (pdf)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextPDFNumbering));
    summary.mCheckPieces.Add(ComparisonMessage(ReadLongSetting(*this, kRelationKey)));
    summary.mCheckPieces.Add(PDFVersionMessage(ReadLongSetting(*this, kReferenceKey), pdf));
    if (ReadBoolSetting(*this, kSecondConditionKey)) {
        summary.mCheckPieces.Add(GLocalizedMessage(kGpetPDFVersionItemsTextAnd));
        summary.mCheckPieces.Add(ComparisonMessage(ReadLongSetting(*this, kSecondRelationKey)));
        summary.mCheckPieces.Add(
            PDFVersionMessage(ReadLongSetting(*this, kSecondReferenceKey), pdf));
    }
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(pdf ? kTextFixPDF : kTextFixAcrobat));
    summary.mFixPieces.Add(PDFVersionMessage(ReadLongSetting(*this, kFixTargetKey), pdf));
}

// PDF/X version key.

GpetPDFVersionKey::GpetPDFVersionKey() : GpetProfileItem(kTypeID, 204619, 203883, true, true) {}

int32_t GpetPDFVersionKey::PDFXVersionFromIndex(int32_t choice) {
    if (choice >= 1 && choice <= 5)
        return choice;
    if (choice == 6)
        return 8;
    if (choice == 7)
        return 9;
    return 0;
}

void GpetPDFVersionKey::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetPDFVersionKey::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDFVersionKey::SetDefaults() {
    SetDefaultSettings(*this, kKeySettings);
}

bool GpetPDFVersionKey::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    return ReadLongSetting(*this, kVersionKey) == ReadLongSetting(other, kVersionKey);
}

void GpetPDFVersionKey::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t choice = ReadLongSetting(*this, kVersionKey);
    record.WriteLong(GOTaggedRecord::kTagVersions, choice == 6 || choice == 7 ? 2 : 1);
    WriteTableSettings(*this, record, kKeySettings);
}

void GpetPDFVersionKey::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kKeySettings);
}

void GpetPDFVersionKey::AppendSummary(GpetItemSummary& summary) const {
    const int32_t choice = ReadLongSetting(*this, kVersionKey);
    const bool known = choice >= 0 && choice <= 7;
    summary.mCheckPieces.Add(GLocalizedMessage(kTextVersionKey));
    summary.mCheckPieces.Add(GLocalizedMessage(known ? kKeyChoices[choice].mCheckText : 204252));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(known ? GLocalizedMessage(kKeyChoices[choice].mFixText)
                                     : GLocalizedMessage());
}
