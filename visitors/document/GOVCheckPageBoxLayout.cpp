/*
 * Hands the boxes of each page to GOPage::CheckBoxLayout, together with five rule values, and
 * turns the codes it returns into report messages. The geometry is judged there; this check keeps
 * the values, stores them and names the rule in the report. Members, published settings and the
 * tagged record hold the same five values, and CheckPage reads the members directly, so values
 * taken in by ReadSettings or LoadSettings apply to the next page checked.
 */
#include "visitors/document/GOVCheckPageBoxLayout.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

// The name shown for the check; the next constant is the record message and also the base to which
// violation codes are added.
const int32_t kGOVCheckPageBoxLayoutName = 405400;
const int32_t kGOVCheckPageBoxLayoutMessage = 4310505;
const int32_t kGOVCheckPageBoxLayoutVersion = 4;
const uint32_t kGOVCheckPageBoxLayoutFlags = 0x20;
const int32_t kGOVCheckPageBoxLayoutPageKind = 3;
const int32_t kGOVCheckPageBoxLayoutPageContentKind = 6;
const int32_t kGOVCheckPageBoxLayoutSoftMaskContentKind = 10;

const GBuffer kGOVCheckPageBoxLayoutPurposeKey("Purpose");
const GBuffer kGOVCheckPageBoxLayoutMediaKey("MinMediaOffset");
const GBuffer kGOVCheckPageBoxLayoutBleedKey("MinBleedOffset");
const GBuffer kGOVCheckPageBoxLayoutCropKey("WhatWithCropBox");
const GBuffer kGOVCheckPageBoxLayoutVersionKey("PDFXVersion");

} // namespace

GOVCheckPageBoxLayout::GOVCheckPageBoxLayout(int32_t purpose, double minMediaOffset,
                                             double minBleedOffset, int32_t cropRule,
                                             int32_t pdfxVersion)
    : mPurpose(purpose), mMinMediaOffset(minMediaOffset), mMinBleedOffset(minBleedOffset),
      mCropRule(cropRule), mPDFXVersion(pdfxVersion) {
    // Boxes belong to the page itself, so the strategy drops page content and soft mask content
    // and takes the page kind instead.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPageBoxLayoutPageContentKind) |
                                     GOObjectKindSet(kGOVCheckPageBoxLayoutSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVCheckPageBoxLayoutPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckPageBoxLayoutFlags);
    // Comes after the initialiser list has set the members, since these become the declared
    // defaults.
    PublishDefaults();
}

GOVCheckPageBoxLayout::GOVCheckPageBoxLayout(const GOVCheckPageBoxLayout& other) = default;

GOVCheckPageBoxLayout::~GOVCheckPageBoxLayout() = default;

// Only the PDF/X purpose goes on to the second switch; the other two known purposes have one text
// whatever the version. A result of 0 means there is no text, as for version 6 or 7 or an unknown
// purpose, and the caller then logs no name.
int32_t GOVCheckPageBoxLayout::LayoutNameMessage(int32_t purpose, int32_t pdfxVersion) {
    switch (purpose) {
    case GOPage::kLayoutNoBoxes:
        return 4309443;
    case GOPage::kLayoutDistances:
        return 4309444;
    case GOPage::kLayoutPDFX:
        break;
    default:
        return 0;
    }
    switch (pdfxVersion) {
    case 0:
        return 4309920;
    case 1:
        return 4309922;
    case 2:
        return 4309921;
    case 3:
        return 4309923;
    case 4:
        return 4310410;
    case 5:
        return 4310411;
    case 8:
        return 4312750;
    case 9:
        return 4312751;
    default:
        return 0;
    }
}

// Gives the lowest record version that covers a PDF/X version: 0 gives 1, 1 to 3 give 2, 4 to 7
// give 3, and 8 and above give 4. The tests run downwards, so the first match is the right one.
int32_t GOVCheckPageBoxLayout::RecordVersionOf(int32_t pdfxVersion) {
    if (pdfxVersion >= 8)
        return 4;
    if (pdfxVersion >= 4)
        return 3;
    if (pdfxVersion <= 0)
        return 1;
    return 2;
}

int32_t GOVCheckPageBoxLayout::ViolationMessage(int32_t code) {
    // Code 2, for example, gives 4310507. The texts must therefore stay numbered in the order of
    // the codes.
    return kGOVCheckPageBoxLayoutMessage + code;
}

GOVisitorBase* GOVCheckPageBoxLayout::Clone() const {
    return new GOVCheckPageBoxLayout(*this);
}

int32_t GOVCheckPageBoxLayout::GetVersion() const {
    return kGOVCheckPageBoxLayoutVersion;
}

void GOVCheckPageBoxLayout::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckPageBoxLayoutName, out);
}

void GOVCheckPageBoxLayout::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckPageBoxLayout::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{RecordVersionOf(mPDFXVersion)});
    record.WriteLong(kPurposeTag, mPurpose);
    record.WriteDouble(kMinMediaOffsetTag, mMinMediaOffset);
    record.WriteDouble(kMinBleedOffsetTag, mMinBleedOffset);
    record.WriteLong(kWhatWithCropBoxTag, mCropRule);
    // Written whatever the record version, though ReadSettings takes it only from version 2 on. A
    // negative value is stored as version 1 and so comes back as 0.
    record.WriteLong(kPDFXVersionTag, mPDFXVersion);
}

bool GOVCheckPageBoxLayout::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // All five are cleared before reading, so a check that is loaded a second time keeps nothing
    // of its earlier values. For a version 1 record the 0 set here is the final PDF/X version.
    mPDFXVersion = 0;
    mPurpose = 0;
    mMinMediaOffset = 0;
    mMinBleedOffset = 0;
    mCropRule = 0;
    record.ReadLong(kPurposeTag, mPurpose);
    record.ReadDouble(kMinMediaOffsetTag, mMinMediaOffset);
    record.ReadDouble(kMinBleedOffsetTag, mMinBleedOffset);
    record.ReadLong(kWhatWithCropBoxTag, mCropRule);
    if (version > 1)
        record.ReadLong(kPDFXVersionTag, mPDFXVersion);
    // Must follow the reads, or the published settings would show the cleared values.
    PublishValues();
    return true;
}

void GOVCheckPageBoxLayout::PublishDefaults() {
    DeclareSetting(kGOVCheckPageBoxLayoutPurposeKey, pageboxselect::LongValue(mPurpose));
    DeclareSetting(kGOVCheckPageBoxLayoutMediaKey, pageboxselect::DoubleValue(mMinMediaOffset));
    DeclareSetting(kGOVCheckPageBoxLayoutBleedKey, pageboxselect::DoubleValue(mMinBleedOffset));
    DeclareSetting(kGOVCheckPageBoxLayoutCropKey, pageboxselect::LongValue(mCropRule));
    DeclareSetting(kGOVCheckPageBoxLayoutVersionKey, pageboxselect::LongValue(mPDFXVersion));
}

void GOVCheckPageBoxLayout::PublishValues() {
    SetSetting(kGOVCheckPageBoxLayoutPurposeKey, pageboxselect::LongValue(mPurpose));
    SetSetting(kGOVCheckPageBoxLayoutMediaKey, pageboxselect::DoubleValue(mMinMediaOffset));
    SetSetting(kGOVCheckPageBoxLayoutBleedKey, pageboxselect::DoubleValue(mMinBleedOffset));
    SetSetting(kGOVCheckPageBoxLayoutCropKey, pageboxselect::LongValue(mCropRule));
    SetSetting(kGOVCheckPageBoxLayoutVersionKey, pageboxselect::LongValue(mPDFXVersion));
}

void GOVCheckPageBoxLayout::LoadSettings() {
    pageboxselect::LoadLongOrZero(*this, kGOVCheckPageBoxLayoutPurposeKey, mPurpose);
    pageboxselect::LoadDouble(*this, kGOVCheckPageBoxLayoutMediaKey, mMinMediaOffset);
    pageboxselect::LoadDouble(*this, kGOVCheckPageBoxLayoutBleedKey, mMinBleedOffset);
    pageboxselect::LoadLongOrZero(*this, kGOVCheckPageBoxLayoutCropKey, mCropRule);
    pageboxselect::LoadLongOrZero(*this, kGOVCheckPageBoxLayoutVersionKey, mPDFXVersion);
}

// The layout name is fixed for the whole run and belongs to no single page, so it is logged
// without an instance. It is chosen from the purpose and PDF/X version held at this moment, which
// means that settings have to be loaded before.
void GOVCheckPageBoxLayout::ConfigurationCreated() {
    SetMessage(kGOVCheckPageBoxLayoutMessage);
    if (const int32_t name = LayoutNameMessage(mPurpose, mPDFXVersion))
        LogOwnStringIDNoInstance(GName("BoxLayoutType"), name);
}

void GOVCheckPageBoxLayout::CheckPage(GOPage* page) {
    if (page == nullptr)
        return;
    GTable<int32_t> codes;
    try {
        // Fills the table with one code per problem found; an empty table means that the page
        // keeps the rules. If the call throws, the exception goes to the handler and the page is
        // not reported, even if some codes were already added.
        GOPage::CheckBoxLayout(*page, mPurpose, mMinMediaOffset, mMinBleedOffset, mCropRule,
                               mPDFXVersion, codes);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
        return;
    }
    if (codes.GetCount() == 0)
        return;
    GTable<int32_t> messages;
    // One message per code, in the order the codes came, so a page with several problems gets them
    // all in a single table.
    for (int32_t i = 0; i < codes.GetCount(); ++i)
        messages.Append(ViolationMessage(codes[i]));
    // The condition covers the logging only. SetViolated below runs for a failing page even if
    // there is no record configuration to write to.
    if (HasRecordConfiguration())
        LogStringIDTable(GetRecordConfiguration(), GName("PageBoxLayoutError"), messages);
    SetViolated();
}

void CreateCheckPageBoxLayout(GOVisitorRegistration&) {
    // The prototype has no distances and no PDF/X version; with this purpose, LayoutNameMessage
    // gives 4309443.
    Register(new GOVCheckPageBoxLayout(GOPage::kLayoutNoBoxes, 0, 0, GOPage::kCropEqualsMedia, 0));
}
