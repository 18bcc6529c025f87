/*
 * Turns the settings of two version items into visitors, stored records and summary texts. For the
 * PDF version item, GetVersionConditions translates the settings into codes and required
 * operators; the checks use these as they are, and the fix negates the operators back to select
 * the documents to change. Covers and IsEquivalentTo take another path and compare ranges of
 * releases built from the same settings. The PDF/X key item sends its choice through
 * PDFXVersionFromIndex for both check and fix. The items' state lies in their settings, which the
 * two tables below list for defaults, reading and writing.
 */
#include "profiles/items/GpetPDFVersionItems.h"

#include "core/text/GComparatorBase.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangePDFVersion.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVSelectByPDFVersion.h"

namespace {

// The last value in a row is the default. A new item thus reports documents whose version is not
// equal (relation 3) to PDF 1.3 (reference 1), in PDF numbering, with the second condition and the
// fix off.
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
    // PDF 2.0 needs its own branch because AcrobatVersionFromIndex gives 0 for it, which would
    // sort below PDF 1.2. Choice 5 gives 8 and choice 6 gives 9.
    return choice == kPDF20Choice ? kPDF20Release
                                  : GpetPDFVersionCheck::AcrobatVersionFromIndex(choice);
}

// The releases a condition reports: the document's release stands in the relation to v.
void AddComparisonRanges(int32_t v, int32_t relation, GRange& out) {
    // Releases are whole numbers, so a strict relation becomes a closed range by moving the bound
    // by one. Not equal to PDF 1.3 (v = 4) adds two ranges, up to 3 and from 5.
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
    // The direction matters: this asks whether their releases lie inside ours. If they report 4
    // alone and we report everything up to 5, the result is 0; with the two swapped it would be 2.
    return theirs.Compare(mine);
}

// The version codes of the version visitors for a choice 0 to 6 (an unknown choice as 5): PDF 1.2
// to 2.0 in PDF numbering; Acrobat 3 to 8 in release numbering, where code 14 also compares
// the extension level of PDF 1.7.
int32_t PDFVersionItemsCode(int32_t choice, bool pdfNumbering) {
    // Choice 1 gives 7 in PDF numbering and 3 in release numbering. Choices 5 and 6 share release
    // code 14 but stay apart as 13 and 15 in PDF numbering.
    static const int32_t pdf[] = {6, 7, 8, 9, 11, 13, 15};
    static const int32_t releases[] = {2, 3, 4, 10, 12, 14, 14};
    // Keeps the index inside both tables of seven entries; choice 9, for example, is looked up as
    // 5.
    if (choice < 0 || choice > 6)
        choice = 5;
    return pdfNumbering ? pdf[choice] : releases[choice];
}

// The operator the check requires of the document's version: the negation of the relation
// under which a document is reported (an unknown relation as 5, greater or equal).
int32_t PDFVersionItemsRequired(int32_t relation) {
    // The results are not numbered like the relation settings: here 1 is lower, 2 lower or equal,
    // 3 equal, 4 not equal, 5 greater or equal and 6 greater. Relation 1 (lower or equal)
    // therefore gives 6, and relation 4 (greater) gives 2. Do not pass a relation setting where an
    // operator is expected.
    static const int32_t required[] = {5, 6, 4, 3, 2, 1};
    return relation >= 0 && relation <= 5 ? required[relation] : 1;
}

// Appends a visitor with the item's log severity and sign-off.
void PDFVersionItemsAddCheck(const GpetProfileItem& item, GOVisitorBase* check,
                             GOVisitorList& out) {
    // Both values come from the item, so the two checks of an item with a second condition log
    // alike.
    int32_t level = GpetProfileItem::kLogOff;
    bool signOff = false;
    item.GetLogSeverity(level, signOff);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

void PDFVersionItemsAddFix(GOVisitorBase* fix, bool report, GOVisitorList& out) {
    // A fix visitor takes the caller's report flag here, where a check takes the item's log
    // severity.
    fix->SetSeverityFlags(report);
    out.Add(fix);
}

struct KeyChoice {
    int32_t mCheckText;
    int32_t mFixText;
};

// Indexed by the version key choice 0 to 7. A further choice needs a row here, a wider range test
// in AppendSummary and a code in PDFXVersionFromIndex.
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
    // Both conditions add to the same ranges, so a release that meets either one is reported.
    // Lower than PDF 1.3 together with equal to PDF 1.7 gives everything up to 3, and 8.
    if (ReadBoolSetting(item, kSecondConditionKey))
        AddComparisonRanges(RangeRelease(ReadLongSetting(item, kSecondReferenceKey)),
                            ReadLongSetting(item, kSecondRelationKey), out);
}

void GpetPDFVersionCheck::GetVersionConditions(const GpetProfileItem& item, int32_t& code1,
                                               int32_t& operator1, int32_t& code2,
                                               int32_t& operator2) {
    // One numbering setting governs both references. With the defaults, reference 1 becomes code 7
    // and relation 3 becomes operator 3, so the check requires a document to be equal to PDF 1.3.
    const bool pdf = ReadLongSetting(item, kNumberingKey) == 1;
    code1 = PDFVersionItemsCode(ReadLongSetting(item, kReferenceKey), pdf);
    operator1 = PDFVersionItemsRequired(ReadLongSetting(item, kRelationKey));
    if (!ReadBoolSetting(item, kSecondConditionKey))
        return;
    code2 = PDFVersionItemsCode(ReadLongSetting(item, kSecondReferenceKey), pdf);
    operator2 = PDFVersionItemsRequired(ReadLongSetting(item, kSecondRelationKey));
}

void GpetPDFVersionCheck::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    int32_t code1 = 0;
    int32_t operator1 = 0;
    int32_t code2 = 0;
    int32_t operator2 = 0;
    GetVersionConditions(*this, code1, operator1, code2, operator2);
    // Two separate checks express the either-or of the conditions: a document is reported when one
    // of them holds, so it passes only if the negations of both hold, and failing either visitor
    // is enough.
    PDFVersionItemsAddCheck(*this, new GOVCheckPDFVersion(code1, operator1), out);
    // Tested again because code2 and operator2 are still 0, and no real condition, when the second
    // one is off.
    if (ReadBoolSetting(*this, kSecondConditionKey))
        PDFVersionItemsAddCheck(*this, new GOVCheckPDFVersion(code2, operator2), out);
}

void GpetPDFVersionCheck::CreateFixVisitors(const GmProfile&, bool report,
                                            GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    int32_t code1 = 0;
    int32_t operator1 = 0;
    int32_t code2 = 0;
    int32_t operator2 = 0;
    GetVersionConditions(*this, code1, operator1, code2, operator2);
    // The selects take the reported relation, the negation of what the checks require.
    out.Add(new GOVSelectByPDFVersion(code1, NegateComparisonType(operator1)));
    if (ReadBoolSetting(*this, kSecondConditionKey)) {
        out.Add(new GOVSelectByPDFVersion(code2, NegateComparisonType(operator2)));
        // The fix needs an explicit Or, since its selects state the reported relations themselves.
        // It follows both selects because an operator works on the selections before it.
        out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    }
    // The targets 0 to 5 are PDF 1.2 to 1.7, 6 is PDF 2.0; any other writes PDF 1.3.
    const int32_t target = ReadLongSetting(*this, kFixTargetKey);
    // These starting values remain for a target outside 0 to 6.
    int32_t major = 1;
    int32_t minor = 3;
    if (target >= 0 && target <= 5) {
        // The minor version runs two ahead of the target: 0 gives PDF 1.2 and 5 gives PDF 1.7.
        minor = target + 2;
    } else if (target == kPDF20Choice) {
        major = 2;
        minor = 0;
    }
    // Added last, so that the change applies to what the steps above have selected.
    PDFVersionItemsAddFix(new GOVChangePDFVersion(major, minor), report, out);
}

void GpetPDFVersionCheck::SetDefaults() {
    SetDefaultSettings(*this, kVersionSettings);
}

bool GpetPDFVersionCheck::Covers(const GpetProfileItem& other, const GmProfile&,
                                 const GmProfile&) const {
    // Both 0 (inside) and 1 (equal) count as covered; 2 alone means that the other item reports a
    // release this one does not.
    return CompareRanges(*this, other) != 2;
}

bool GpetPDFVersionCheck::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                         const GmProfile&) const {
    // Items with different settings can be equivalent: lower than PDF 1.4 and lower or equal to
    // PDF 1.3 both give the releases up to 4. The numbering and the fix settings play no part.
    return CompareRanges(*this, other) == 1;
}

void GpetPDFVersionCheck::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kVersionSettings);
    // The target alone decides the version, so a PDF 2.0 target is written as version 2 even while
    // the fix is off.
    record.WriteLong(GOTaggedRecord::kTagVersions,
                     ReadLongSetting(*this, kFixTargetKey) == kPDF20Choice ? 2 : 1);
}

void GpetPDFVersionCheck::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kVersionSettings);
}

void GpetPDFVersionCheck::AppendSummary(GpetItemSummary& summary) const {
    const int32_t numbering = ReadLongSetting(*this, kNumberingKey);
    const bool pdf = numbering == 1;
    // A numbering other than 0 or 1 adds no piece of its own, though the versions that follow are
    // then still worded as for Acrobat releases.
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
    // The fix pieces are built only when the fix is on; the check pieces are complete by now.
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
    // The choices are consecutive but the codes are not: 6 and 7 become 8 and 9, the codes that
    // AddAnnotationExclusion treats as PDF/X-6 and PDF/X-6p.
    if (choice == 6)
        return 8;
    if (choice == 7)
        return 9;
    return 0;
}

void GpetPDFVersionKey::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Fresh visitors: their PDF/X state is their own, linked to no other check.
    PDFVersionItemsAddCheck(
        *this,
        new GOVCheckPDFXVersionKey(PDFXVersionFromIndex(ReadLongSetting(*this, kVersionKey))), out);
}

void GpetPDFVersionKey::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    // The version is mapped exactly as in the check, so the fix writes the same version the check
    // compares with.
    if (ReadBoolSetting(*this, kFixKey))
        PDFVersionItemsAddFix(
            new GOVChangePDFXVersionKey(PDFXVersionFromIndex(ReadLongSetting(*this, kVersionKey))),
            report, out);
}

void GpetPDFVersionKey::SetDefaults() {
    SetDefaultSettings(*this, kKeySettings);
}

bool GpetPDFVersionKey::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    // The chosen version alone is compared, so items that differ just in whether the fix is on are
    // equivalent.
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
    // An unknown choice must not index the table. It gets the check text of choice 0, in line with
    // PDFXVersionFromIndex, which maps it to 0, and an empty message as its fix piece.
    const bool known = choice >= 0 && choice <= 7;
    summary.mCheckPieces.Add(GLocalizedMessage(kTextVersionKey));
    summary.mCheckPieces.Add(GLocalizedMessage(known ? kKeyChoices[choice].mCheckText : 204252));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(known ? GLocalizedMessage(kKeyChoices[choice].mFixText)
                                     : GLocalizedMessage());
}

// Each row pairs a setting key and its type with a legacy key. The legacy keys of the conditions
// lie one above the setting keys, so 3001 is the relation as a setting but the numbering as a
// legacy key; the two columns must not be mixed up. The fix keys do not follow that pattern.
int32_t GpetPDFVersionCheck::ImportLegacy(GmProfile& legacy) {
    // The legacy check key 3000 shares its number with the numbering setting; they live apart.
    static const GpetLegacySetting settings[] = {
        {kNumberingKey, GpetSettingSpec::kLong, 3001},
        {kRelationKey, GpetSettingSpec::kLong, 3002},
        {kReferenceKey, GpetSettingSpec::kLong, 3003},
        {kSecondConditionKey, GpetSettingSpec::kBool, 3004},
        {kSecondRelationKey, GpetSettingSpec::kLong, 3005},
        {kSecondReferenceKey, GpetSettingSpec::kLong, 3006},
        {kFixKey, GpetSettingSpec::kBool, 31208},
        {kFixTargetKey, GpetSettingSpec::kLong, 31209},
    };
    static const int32_t removed[] = {3000};
    return ImportTableLegacy(*this, legacy, 1000, 3000, settings, removed);
}

// The legacy fix key 30205 and the setting key kFixKey, 30025, are different numbers despite their
// likeness.
int32_t GpetPDFVersionKey::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kVersionKey, GpetSettingSpec::kLong, 39002},
        {kFixKey, GpetSettingSpec::kBool, 30205},
    };
    static const int32_t removed[] = {31003};
    return ImportTableLegacy(*this, legacy, 1028, 31003, settings, removed);
}
