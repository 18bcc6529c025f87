#include "profiles/items/fixes/GpetVersionAndMetadataFixes.h"

#include "core/text/GString.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <iterator>
#include <string>

namespace {

const GpetSettingSpec kPDF1VersionSettings[] = {
    {GpetFixPDF1Version::kMinorKey, GpetSettingSpec::kLong, 5},
};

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

} // namespace

// PDF version.

GpetFixPDFVersion::GpetFixPDFVersion(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, nullptr, 0) {}

void GpetFixPDFVersion::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
}

void GpetFixPDFVersion::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextPDFVersion));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixPDFVersion::Clone() const {
    return std::make_unique<GpetFixPDFVersion>(*this);
}

// PDF 1.x version.

GpetFixPDF1Version::GpetFixPDF1Version(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kPDF1VersionSettings,
                       std::size(kPDF1VersionSettings)) {}

void GpetFixPDF1Version::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
}

void GpetFixPDF1Version::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextPDF1Version));
    // The target is not bounded: the sum is taken in 64 bits.
    const int64_t minor = int64_t(ReadLongSetting(*this, kMinorKey)) + 2;
    summary.mFixPieces.Add(GLocalizedMessage(GString(("1." + std::to_string(minor)).c_str())));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixPDF1Version::Clone() const {
    return std::make_unique<GpetFixPDF1Version>(*this);
}

// Document title.

GpetFixDocumentTitle::GpetFixDocumentTitle(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kTitleSettings, std::size(kTitleSettings)) {}

void GpetFixDocumentTitle::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
}

void GpetFixDocumentTitle::SetDefaults() {
    SetSetting(kTitleKey, MakeSettingValue<GString>(GString("Unknown")));
}

void GpetFixDocumentTitle::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextTitle));
    summary.mFixPieces.Add(GLocalizedMessage(kTextSetTitle));
    summary.mFixPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kTitleKey)));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixDocumentTitle::Clone() const {
    return std::make_unique<GpetFixDocumentTitle>(*this);
}

// Trapped flag.

GpetFixTrappedFlag::GpetFixTrappedFlag(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kTrappedSettings, std::size(kTrappedSettings)) {}

void GpetFixTrappedFlag::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    const int32_t state = ReadLongSetting(*this, kStateKey);
    const int32_t code = GetVersionCode();
    if ((state == 1 || state == 2) && code != 6 && code != 7)
        ThrowFixVisitorsMissing();
}

void GpetFixTrappedFlag::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kGpetVersionAndMetadataFixesTextTrapped));
    summary.mFixPieces.Add(GLocalizedMessage(kGpetVersionAndMetadataFixesTextSetTrapped));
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

void GpetFixXMPFileIdentifier::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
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

void GpetFixRemoveObjectMetadata::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
}

void GpetFixRemoveObjectMetadata::WriteSettings(const GOTaggedRecord& record) const {
    const bool remove = ReadBoolSetting(*this, kRemoveKey);
    if (!remove)
        record.WriteBool(kRemoveKey, false);
    record.WriteLong(GOTaggedRecord::kTagVersions, remove ? 1 : 2);
}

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
