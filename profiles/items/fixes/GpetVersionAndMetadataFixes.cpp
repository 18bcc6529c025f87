/*
 * Turns the stored settings of the version and metadata fixes into visitors, a localized summary
 * and an import from legacy profiles. To create visitors, a fix first adds a select visitor to the
 * list, then passes a change visitor to AddFixVisitor together with the report flag and the same
 * list, so the selection stands ahead of the change it limits. Fixes whose settings or version
 * code leave nothing to do return before adding either of the two. The settings tables at the top
 * supply keys, types and defaults to the base class, which handles records unless a fix overrides
 * that.
 */
#include "profiles/items/fixes/GpetVersionAndMetadataFixes.h"

#include "core/text/GString.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVChangeDocumentInfo.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangePDFVersion.h"
#include "visitors/output/GOVChangeRemoveNonWellFormedMetadata.h"
#include "visitors/output/GOVChangeTrappedFlag.h"
#include "visitors/output/GOVChangeXMPFileIdentifiers.h"
#include "visitors/output/GOVSelectByPDFVersion.h"
#include "visitors/output/GOVSelectByTrappedFlag.h"
#include "visitors/output/GOVSelectXMPFileIdentifiers.h"
#include "visitors/services/GOPDFXSupport.h"

#include <iterator>
#include <string>

namespace {

// The default 5 stands for PDF 1.7, as the minor version is the stored value plus 2.
const GpetSettingSpec kPDF1VersionSettings[] = {
    {GpetFixPDF1Version::kMinorKey, GpetSettingSpec::kLong, 5},
};

// The 0 is only a placeholder for a text setting; SetDefaults below supplies the real default
// title.
const GpetSettingSpec kTitleSettings[] = {
    {GpetFixDocumentTitle::kTitleKey, GpetSettingSpec::kText, 0},
};

const GpetSettingSpec kTrappedSettings[] = {
    {GpetFixTrappedFlag::kStateKey, GpetSettingSpec::kLong, 1},
};

const GpetSettingSpec kRemoveMetadataSettings[] = {
    {GpetFixRemoveObjectMetadata::kRemoveKey, GpetSettingSpec::kBool, 1},
};

enum : int32_t {
    kTextPDFVersion = 204260,
    kTextPDF1Version = 205203,
    kTextTitle = 204282,
    kTextSetTitle = 204268,
    kGpetVersionAndMetadataFixesTextTrapped = 204283,
    kGpetVersionAndMetadataFixesTextSetTrapped = 200286,
    kTextTrappedUnknown = 200287,
    kTextTrappedFalse = 200288,
    kTextTrappedTrue = 200289,
    kTextXMPIdentifiers = 433305,
    kTextFixMetadata = 474150,
    kTextRemoveUnfixable = 474151,
};

// The version choices and comparisons of the version select: PDF 1.3 and PDF 2.0; at least the
// chosen version, above it.
constexpr int32_t kVersionChoicePDF13 = 7;
constexpr int32_t kVersionChoicePDF20 = 15;
constexpr int32_t kVersionAtLeast = 5;
constexpr int32_t kVersionAbove = 6;
// Document information: the Title entry, an empty value; read from the XMP metadata or the
// information dictionary.
constexpr int32_t kInfoTitle = 1;
constexpr int32_t kInfoIsEmpty = 3;
constexpr int32_t kReadFromXMP = 1;
constexpr int32_t kReadFromInfo = 2;
// Trapped states.
constexpr int32_t kTrappedUnknown = 1;
// These are the visitors' codes and differ from the values stored under kStateKey: a stored 1
// (False) becomes 3 here, while a stored 2 (True) stays 2.
constexpr int32_t kTrappedTrue = 2;
constexpr int32_t kTrappedFalse = 3;

} // namespace

// PDF version.

GpetFixPDFVersion::GpetFixPDFVersion(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, nullptr, 0) {}

void GpetFixPDFVersion::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    // The comparison is strict, so a PDF 1.3 document is not selected and keeps its version, while
    // a PDF 1.4 document is selected and set to 1.3.
    out.Add(new GOVSelectByPDFVersion(kVersionChoicePDF13, kVersionAbove));
    AddFixVisitor(new GOVChangePDFVersion(1, 3), report, out);
}

void GpetFixPDFVersion::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextPDFVersion));
}

// Each concrete fix clones itself, since make_unique must name the final type for the copy to keep
// its overrides. The copy has its own settings table.
std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixPDFVersion::Clone() const {
    return std::make_unique<GpetFixPDFVersion>(*this);
}

// PDF 1.x version.

GpetFixPDF1Version::GpetFixPDF1Version(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kPDF1VersionSettings,
                       std::size(kPDF1VersionSettings)) {}

void GpetFixPDF1Version::CreateFixVisitors(const GmProfile&, bool report,
                                           GOVisitorList& out) const {
    // Only versions that exist, PDF 1.0 to 1.7, are written; any other stored value asks for
    // nothing (the description still names it).
    const int32_t stored = ReadLongSetting(*this, kMinorKey);
    // The bounds are the minor version less 2: -2 gives 1.0 and 5 gives 1.7. Checking before the
    // first Add keeps a select visitor from being left in the list without its change, and also
    // keeps the 32-bit sum below from overflowing.
    if (stored < -2 || stored > 5)
        return;
    // Only PDF 2.0 and above is selected. A PDF 1.7 document therefore stays at 1.7 even when the
    // target is 1.4.
    out.Add(new GOVSelectByPDFVersion(kVersionChoicePDF20, kVersionAtLeast));
    AddFixVisitor(new GOVChangePDFVersion(1, stored + 2), report, out);
}

void GpetFixPDF1Version::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextPDF1Version));
    // The target is not bounded: the sum is taken in 64 bits.
    const int64_t minor = int64_t(ReadLongSetting(*this, kMinorKey)) + 2;
    // A stored 2 reads "1.4". Values that CreateFixVisitors refuses are still spelled out: 6 reads
    // "1.8" and -3 reads "1.-1".
    summary.mFixPieces.Add(GLocalizedMessage(GString(("1." + std::to_string(minor)).c_str())));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixPDF1Version::Clone() const {
    return std::make_unique<GpetFixPDF1Version>(*this);
}

// Document title.

GpetFixDocumentTitle::GpetFixDocumentTitle(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kTitleSettings, std::size(kTitleSettings)) {}

void GpetFixDocumentTitle::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    // The X-4 family keeps its title in the XMP metadata, whatever item made the fix.
    out.Add(new GOVSelectByDocInfo(kInfoTitle, kInfoIsEmpty, GString(), false,
                                   IsX4Family() ? kReadFromXMP : kReadFromInfo, false));
    // The select above passes only documents whose title is empty, so an existing title is not
    // overwritten.
    AddFixVisitor(new GOVChangeDocumentInfo(kInfoTitle, false, ReadTextSetting(*this, kTitleKey)),
                  report, out);
}

// Replaces the table's defaults without calling the base, so a setting added to kTitleSettings
// needs its default set here as well.
void GpetFixDocumentTitle::SetDefaults() {
    SetSetting(kTitleKey, MakeSettingValue<GString>(GString("Unknown")));
}

void GpetFixDocumentTitle::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextTitle));
    summary.mFixPieces.Add(GLocalizedMessage(kTextSetTitle));
    // The title goes in as literal text, whereas the two pieces before it are message numbers.
    summary.mFixPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kTitleKey)));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixDocumentTitle::Clone() const {
    return std::make_unique<GpetFixDocumentTitle>(*this);
}

// Trapped flag.

GpetFixTrappedFlag::GpetFixTrappedFlag(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kTrappedSettings, std::size(kTrappedSettings)) {}

// The target is settled first and the version code second, both before anything joins the list, so
// neither early return leaves a select visitor without its change. The X-4 test must precede the
// general PDF/X test: codes 4, 5, 8 and 9 are PDF/X versions too, and would otherwise be looked up
// in the information dictionary instead of the XMP metadata. For code 4 and a stored 1, the pair
// selects an unknown state in the XMP metadata and sets it to False.
void GpetFixTrappedFlag::CreateFixVisitors(const GmProfile&, bool report,
                                           GOVisitorList& out) const {
    int32_t target = 0;
    switch (ReadLongSetting(*this, kStateKey)) {
    case 1:
        target = kTrappedFalse;
        break;
    case 2:
        target = kTrappedTrue;
        break;
    default:
        return;
    }
    // PDF/A has no trapped state to decide.
    if (IsX4Family())
        out.Add(new GOVSelectByTrappedFlag(kTrappedUnknown, kReadFromXMP));
    else if (GOPDFXSupport::IsPDFXVersion(GetVersionCode()))
        out.Add(new GOVSelectByTrappedFlag(kTrappedUnknown, kReadFromInfo));
    else
        return;
    AddFixVisitor(new GOVChangeTrappedFlag(false, target), report, out);
}

void GpetFixTrappedFlag::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kGpetVersionAndMetadataFixesTextTrapped));
    summary.mFixPieces.Add(GLocalizedMessage(kGpetVersionAndMetadataFixesTextSetTrapped));
    // Stored values other than 1 and 2 are described as unknown, although CreateFixVisitors adds
    // no visitors for them.
    switch (ReadLongSetting(*this, kStateKey)) {
    case 1:
        summary.mFixPieces.Add(GLocalizedMessage(kTextTrappedFalse));
        break;
    case 2:
        summary.mFixPieces.Add(GLocalizedMessage(kTextTrappedTrue));
        break;
    default:
        summary.mFixPieces.Add(GLocalizedMessage(kTextTrappedUnknown));
        break;
    }
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixTrappedFlag::Clone() const {
    return std::make_unique<GpetFixTrappedFlag>(*this);
}

// XMP file identifiers.

GpetFixXMPFileIdentifier::GpetFixXMPFileIdentifier(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, nullptr, 0) {}

void GpetFixXMPFileIdentifier::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    out.Add(new GOVSelectXMPFileIdentifiers);
    AddFixVisitor(new GOVChangeXMPFileIdentifiers, report, out);
}

void GpetFixXMPFileIdentifier::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextXMPIdentifiers));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixXMPFileIdentifier::Clone() const {
    return std::make_unique<GpetFixXMPFileIdentifier>(*this);
}

// Well-formed XMP metadata.

GpetFixRemoveObjectMetadata::GpetFixRemoveObjectMetadata(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kRemoveMetadataSettings,
                       std::size(kRemoveMetadataSettings)) {}

// The visitors are added whether the switch is on or off; the switch is only an argument that
// tells the change visitor whether to remove metadata.
void GpetFixRemoveObjectMetadata::CreateFixVisitors(const GmProfile&, bool report,
                                                    GOVisitorList& out) const {
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddFixVisitor(new GOVChangeRemoveNonWellFormedMetadata(ReadBoolSetting(*this, kRemoveKey)),
                  report, out);
}

void GpetFixRemoveObjectMetadata::WriteSettings(const GOTaggedRecord& record) const {
    const bool remove = ReadBoolSetting(*this, kRemoveKey);
    if (!remove)
        record.WriteBool(kRemoveKey, false);
    // The version follows the content rather than GetVersion: with the switch on, the record holds
    // just version 1; with it off, it holds the key as false and version 2. ReadSettings relies on
    // this to know whether the key is there.
    record.WriteLong(GOTaggedRecord::kTagVersions, remove ? 1 : 2);
}

// A version 1 record means that the switch is on but does not say so. The item must therefore hold
// its default before reading, since one already switched off would stay off.
void GpetFixRemoveObjectMetadata::ReadSettings(const GOTaggedRecord& record) {
    if (ReadVersion(record) < 2)
        return;
    GpetTableFixItem::ReadSettings(record);
}

void GpetFixRemoveObjectMetadata::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextFixMetadata));
    if (ReadBoolSetting(*this, kRemoveKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveUnfixable));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixRemoveObjectMetadata::Clone() const {
    return std::make_unique<GpetFixRemoveObjectMetadata>(*this);
}

// The braces pair each array with its count: the legacy enable settings, the settings to carry
// over, and a third list unused here. This fix has no settings of its own, so only the enable
// setting 37233 is named.
int32_t GpetFixPDFVersion::ImportLegacy(GmProfile& legacy) {
    static const int32_t enable[] = {37233};
    return ImportFixLegacy(*this, legacy, {enable, 1, nullptr, 0, nullptr, 0});
}

// Legacy setting 37221 is carried over as text to kTitleKey, with 37220 as the enable setting. The
// count beside each array must be kept in step with its entries.
int32_t GpetFixDocumentTitle::ImportLegacy(GmProfile& legacy) {
    static const int32_t enable[] = {37220};
    static const GpetLegacySetting settings[] = {{kTitleKey, GpetSettingSpec::kText, 37221}};
    return ImportFixLegacy(*this, legacy, {enable, 1, settings, 1, nullptr, 0});
}

// Legacy setting 37219 is taken as a long for kStateKey, where only 1 and 2 lead to visitors.
int32_t GpetFixTrappedFlag::ImportLegacy(GmProfile& legacy) {
    static const int32_t enable[] = {37218};
    static const GpetLegacySetting settings[] = {{kStateKey, GpetSettingSpec::kLong, 37219}};
    return ImportFixLegacy(*this, legacy, {enable, 1, settings, 1, nullptr, 0});
}

int32_t GpetFixXMPFileIdentifier::ImportLegacy(GmProfile& legacy) {
    static const int32_t enable[] = {39202};
    return ImportFixLegacy(*this, legacy, {enable, 1, nullptr, 0, nullptr, 0});
}
