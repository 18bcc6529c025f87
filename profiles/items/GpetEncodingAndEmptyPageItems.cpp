#include "profiles/items/GpetEncodingAndEmptyPageItems.h"

#include "model/GOObjectKindSet.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVChangeDocumentEncoding.h"
#include "visitors/document/GOVCheckDocDataFormat.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVCheckEmptyPages.h"
#include "visitors/document/GOVCheckPS.h"
#include "visitors/document/GOVRemoveEmptyPages.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectType.h"

namespace {

enum : int32_t {
    kTextDocumentIs = 200246,
    kTextASCII = 200247,
    kTextBinary = 200248,
    kTextRemoveASCII = 200282,
    kTextEncodeASCII = 200281,
    kTextPageEmpty = 200510,
    kTextInsideBox = 200580,
    kTextIgnoreInvisible = 200593,
    kTextRemoveEmptyPage = 200570,
};

const GpetSettingSpec kEncodingSettings[] = {
    {GpetDocumentEncoding::kEncodingKey, GpetSettingSpec::kLong, 0},
    {GpetDocumentEncoding::kFixKey, GpetSettingSpec::kBool, 0},
};

const GpetSettingSpec kEmptyPageSettings[] = {
    {GpetEmptyPage::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetEmptyPage::kInsideBoxKey, GpetSettingSpec::kBool, 0},
    {GpetEmptyPage::kPageBoxKey, GpetSettingSpec::kLong, 0},
    {GpetEmptyPage::kIgnoreInvisibleKey, GpetSettingSpec::kBool, 0},
    {GpetEmptyPage::kPaneExpandedKey, GpetSettingSpec::kBool, 1},
};

// The object kinds of inline PostScript and of PostScript XObjects.
constexpr int32_t kEncodingItemsInlinePSKind = 15;
constexpr int32_t kEncodingItemsPSXObjectKind = 30;

} // namespace

// Encoding.

GpetDocumentEncoding::GpetDocumentEncoding()
    : GpetProfileItem(kTypeID, 204602, 203412, true, true) {}

void GpetDocumentEncoding::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    // The fix gives the document the other encoding, so there is nothing left to report.
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    // The check names the format it requires: binary while ASCII is reported, and the reverse.
    const int32_t required = ReadLongSetting(*this, kEncodingKey) == kReportBinary
                                 ? GOVSelectByDocDataFormat::kASCII
                                 : GOVSelectByDocDataFormat::kBinary;
    AddCheckVisitor(new GOVCheckDocDataFormat(required), out);
}

void GpetDocumentEncoding::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Only the two encodings it knows have a fix: the select finds the reported format.
    int32_t found = 0;
    int32_t purpose = 0;
    switch (ReadLongSetting(*this, kEncodingKey)) {
    case kReportASCII:
        found = GOVSelectByDocDataFormat::kASCII;
        purpose = GOVChangeDocumentEncoding::kRemoveASCII;
        break;
    case kReportBinary:
        found = GOVSelectByDocDataFormat::kBinary;
        purpose = GOVChangeDocumentEncoding::kApplyASCII;
        break;
    default:
        return;
    }
    out.Add(new GOVSelectByDocDataFormat(found));
    auto* change = new GOVChangeDocumentEncoding(purpose);
    change->SetSeverityFlags(report);
    out.Add(change);
}

void GpetDocumentEncoding::SetDefaults() {
    SetDefaultSettings(*this, kEncodingSettings);
}

bool GpetDocumentEncoding::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                          const GmProfile&) const {
    return ReadLongSetting(*this, kEncodingKey) == ReadLongSetting(other, kEncodingKey);
}

void GpetDocumentEncoding::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kEncodingSettings);
}

void GpetDocumentEncoding::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kEncodingSettings);
}

void GpetDocumentEncoding::AppendSummary(GpetItemSummary& summary) const {
    const int32_t reported = ReadLongSetting(*this, kEncodingKey);
    const bool fixOn = ReadBoolSetting(*this, kFixKey);
    summary.mCheckPieces.Add(GLocalizedMessage(kTextDocumentIs));
    if (reported == kReportASCII) {
        summary.mCheckPieces.Add(GLocalizedMessage(kTextASCII));
        if (fixOn)
            summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveASCII));
    } else if (reported == kReportBinary) {
        summary.mCheckPieces.Add(GLocalizedMessage(kTextBinary));
        if (fixOn)
            summary.mFixPieces.Add(GLocalizedMessage(kTextEncodeASCII));
    }
}

// Editing annotations.

GpetEditingAnnotations::GpetEditingAnnotations()
    : GpetSecurityPermissionItem(kTypeID, 204629, 203469, kModeKey, 200435) {}

void GpetEditingAnnotations::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // On: documents that do not allow it are reported.
    AddCheckVisitor(
        new GOVCheckDocPermissions(kPermissionKind, ReadLongSetting(*this, kModeKey) == 1), out);
}

// Embedded PostScript.

GpetEmbedPSFragments::GpetEmbedPSFragments()
    : GpetSingleFixItem(kTypeID, 204620, 203880, kFixKey, 202810, 202840) {}

void GpetEmbedPSFragments::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckPS, out);
}

void GpetEmbedPSFragments::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(new GOVSelectType(GOObjectKindSet(kEncodingItemsInlinePSKind) |
                              GOObjectKindSet(kEncodingItemsPSXObjectKind)));
    auto* remove = new GOVDefaultRemove;
    remove->SetSeverityFlags(report);
    out.Add(remove);
}

// Empty page.

GpetEmptyPage::GpetEmptyPage() : GpetProfileItem(kTypeID, 204643, 203480, true, true) {}

int32_t GpetEmptyPage::GetPageBoxCode() const {
    int32_t code = 1;
    if (ReadBoolSetting(*this, kInsideBoxKey))
        ItemComparatorToCode(ReadLongSetting(*this, kPageBoxKey), code);
    return code;
}

void GpetEmptyPage::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckEmptyPages(ReadBoolSetting(*this, kInsideBoxKey), GetPageBoxCode(),
                                           ReadBoolSetting(*this, kIgnoreInvisibleKey)),
                    out);
}

void GpetEmptyPage::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    AddFixVisitor(new GOVRemoveEmptyPages(ReadBoolSetting(*this, kInsideBoxKey), GetPageBoxCode(),
                                          ReadBoolSetting(*this, kIgnoreInvisibleKey)),
                  report, out);
}

void GpetEmptyPage::SetDefaults() {
    SetDefaultSettings(*this, kEmptyPageSettings);
}

bool GpetEmptyPage::Covers(const GpetProfileItem& other, const GmProfile&, const GmProfile&) const {
    if (ReadBoolSetting(other, kInsideBoxKey) && !ReadBoolSetting(*this, kInsideBoxKey))
        return true;
    return ReadBoolSetting(other, kIgnoreInvisibleKey) &&
           !ReadBoolSetting(*this, kIgnoreInvisibleKey);
}

bool GpetEmptyPage::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                   const GmProfile&) const {
    // The box counts even while only objects inside it do not.
    return ReadBoolSetting(*this, kInsideBoxKey) == ReadBoolSetting(other, kInsideBoxKey) &&
           ReadLongSetting(*this, kPageBoxKey) == ReadLongSetting(other, kPageBoxKey) &&
           ReadBoolSetting(*this, kIgnoreInvisibleKey) ==
               ReadBoolSetting(other, kIgnoreInvisibleKey);
}

void GpetEmptyPage::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kEmptyPageSettings);
    record.WriteLong(GOTaggedRecord::kTagVersions,
                     ReadBoolSetting(*this, kIgnoreInvisibleKey) ? 2 : 1);
}

void GpetEmptyPage::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kEmptyPageSettings);
}

void GpetEmptyPage::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextPageEmpty));
    if (ReadBoolSetting(*this, kInsideBoxKey)) {
        summary.mCheckPieces.Add(GLocalizedMessage(kTextInsideBox));
        summary.mCheckPieces.Add(PageBoxTypeMessage(GetPageBoxCode()));
    }
    if (ReadBoolSetting(*this, kIgnoreInvisibleKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIgnoreInvisible));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveEmptyPage));
}

// Fast Web View.

GpetFastWebView::GpetFastWebView() : GpetSeverityOnlyItem(kTypeID, 204607, 203414, 200250) {}

void GpetFastWebView::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Reports documents that are not optimized.
    AddCheckVisitor(new GOVCheckDocumentFlags(2, true), out);
}

int32_t GpetDocumentEncoding::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kEncodingKey, GpetSettingSpec::kLong, 3009},
        {kFixKey, GpetSettingSpec::kBool, 3201},
    };
    static const int32_t removed[] = {3008, 3009, 3201};
    return ImportTableLegacy(*this, legacy, 1000, 3008, settings, removed);
}

int32_t GpetEditingAnnotations::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kModeKey, GpetSettingSpec::kLong, 5016},
    };
    static const int32_t removed[] = {5015, 5016};
    return ImportTableLegacy(*this, legacy, 1002, 5015, settings, removed);
}

int32_t GpetEmbedPSFragments::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 30200},
    };
    static const int32_t removed[] = {31000, 30200};
    return ImportTableLegacy(*this, legacy, 1028, 31000, settings, removed);
}

int32_t GpetEmptyPage::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 8200},
        {kInsideBoxKey, GpetSettingSpec::kBool, 8001},
        {kPageBoxKey, GpetSettingSpec::kLong, 8002},
    };
    static const int32_t removed[] = {8000, 8002, 8001, 8200};
    const int32_t imported = ImportTableLegacy(*this, legacy, 1005, 8000, settings, removed);
    // The legacy check knew no white or invisible objects; the pane's switch keeps its value.
    if (imported == 1)
        SetSetting(kIgnoreInvisibleKey, MakeSettingValue<bool>(false));
    return imported;
}

int32_t GpetFastWebView::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1000, 3010, nullptr, 0, nullptr, 0});
}
