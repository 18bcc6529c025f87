/*
 * Selects pages by passing five layout values to GOPage::CheckBoxLayoutFirst and treating a result
 * other than 0 as a hit. The values are held in members, mirrored in settings and stored in
 * records whose version depends on the PDF/X version code. SelectPage has to run before
 * SelectObject, which repeats the page's stored result for its objects.
 */
#include "visitors/document/GOVSelectByPageBoxLayout.h"

#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectByPageBoxLayoutVersion = 4;
const uint32_t kGOVSelectByPageBoxLayoutFlags = 0x20;

// These keys tie the three settings methods together: what PublishDefaults declares, PublishValues
// updates and LoadSettings reads by the same key.
const GBuffer kGOVSelectByPageBoxLayoutPurposeKey("Purpose");
const GBuffer kGOVSelectByPageBoxLayoutMediaKey("MinMediaOffset");
const GBuffer kGOVSelectByPageBoxLayoutBleedKey("MinBleedOffset");
const GBuffer kGOVSelectByPageBoxLayoutCropKey("WhatWithCropBox");
const GBuffer kGOVSelectByPageBoxLayoutPDFXKey("PDFXVersion");

} // namespace

GOVSelectByPageBoxLayout::GOVSelectByPageBoxLayout(int32_t purpose, double minMediaOffset,
                                                   double minBleedOffset, int32_t cropChoice,
                                                   int32_t pdfxVersion)
    : mPurpose(purpose), mMinMediaOffset(minMediaOffset), mMinBleedOffset(minBleedOffset),
      mCropChoice(cropChoice), mPDFXVersion(pdfxVersion), mLastResult(0) {
    SetID(kVisitorID);
    // Declares the settings from the members, so it relies on the initializer list having run.
    PublishDefaults();
    SetFlags(kGOVSelectByPageBoxLayoutFlags);
}

GOVSelectByPageBoxLayout::GOVSelectByPageBoxLayout(const GOVSelectByPageBoxLayout& other) = default;

GOVSelectByPageBoxLayout::~GOVSelectByPageBoxLayout() = default;

GOVisitorBase* GOVSelectByPageBoxLayout::Clone() const {
    return new GOVSelectByPageBoxLayout(*this);
}

int32_t GOVSelectByPageBoxLayout::GetVersion() const {
    return kGOVSelectByPageBoxLayoutVersion;
}

// Derives the record version from the PDF/X version code alone: 0 gives 1, codes 1 to 3 give 2,
// codes 4 to 7 give 3 and codes from 8 on give 4. The higher ranges are tested first, as code 9
// would also satisfy the later conditions.
int32_t GOVSelectByPageBoxLayout::StoredVersion() const {
    if (mPDFXVersion >= 8)
        return 4;
    if (mPDFXVersion >= 4)
        return 3;
    return mPDFXVersion >= 1 ? 2 : 1;
}

void GOVSelectByPageBoxLayout::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(GOTaggedRecord::kTagVersions, StoredVersion());
    record.WriteLong(kPurposeTag, mPurpose);
    record.WriteDouble(kMinMediaOffsetTag, mMinMediaOffset);
    record.WriteDouble(kMinBleedOffsetTag, mMinBleedOffset);
    record.WriteLong(kCropChoiceTag, mCropChoice);
    // Written for version 1 records as well, where the code is 0 and ReadSettings does not look at
    // the tag.
    record.WriteLong(kPDFXVersionTag, mPDFXVersion);
}

bool GOVSelectByPageBoxLayout::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    record.ReadLong(kPurposeTag, mPurpose);
    record.ReadDouble(kMinMediaOffsetTag, mMinMediaOffset);
    record.ReadDouble(kMinBleedOffsetTag, mMinBleedOffset);
    record.ReadLong(kCropChoiceTag, mCropChoice);
    // Reset before the version test, so that a version 1 record yields 0 and not the code the
    // object had before. The other four values are read for every version.
    mPDFXVersion = 0;
    if (version >= 2)
        record.ReadLong(kPDFXVersionTag, mPDFXVersion);
    // Without this the settings would still hold the values from before the read, and LoadSettings
    // would bring them back.
    PublishValues();
    return true;
}

void GOVSelectByPageBoxLayout::PublishDefaults() {
    DeclareSetting(kGOVSelectByPageBoxLayoutPurposeKey, pageboxselect::LongValue(mPurpose));
    DeclareSetting(kGOVSelectByPageBoxLayoutMediaKey, pageboxselect::DoubleValue(mMinMediaOffset));
    DeclareSetting(kGOVSelectByPageBoxLayoutBleedKey, pageboxselect::DoubleValue(mMinBleedOffset));
    DeclareSetting(kGOVSelectByPageBoxLayoutCropKey, pageboxselect::LongValue(mCropChoice));
    DeclareSetting(kGOVSelectByPageBoxLayoutPDFXKey, pageboxselect::LongValue(mPDFXVersion));
}

void GOVSelectByPageBoxLayout::PublishValues() {
    SetSetting(kGOVSelectByPageBoxLayoutPurposeKey, pageboxselect::LongValue(mPurpose));
    SetSetting(kGOVSelectByPageBoxLayoutMediaKey, pageboxselect::DoubleValue(mMinMediaOffset));
    SetSetting(kGOVSelectByPageBoxLayoutBleedKey, pageboxselect::DoubleValue(mMinBleedOffset));
    SetSetting(kGOVSelectByPageBoxLayoutCropKey, pageboxselect::LongValue(mCropChoice));
    SetSetting(kGOVSelectByPageBoxLayoutPDFXKey, pageboxselect::LongValue(mPDFXVersion));
}

void GOVSelectByPageBoxLayout::LoadSettings() {
    pageboxselect::LoadLongOrZero(*this, kGOVSelectByPageBoxLayoutPurposeKey, mPurpose);
    pageboxselect::LoadDouble(*this, kGOVSelectByPageBoxLayoutMediaKey, mMinMediaOffset);
    pageboxselect::LoadDouble(*this, kGOVSelectByPageBoxLayoutBleedKey, mMinBleedOffset);
    pageboxselect::LoadLongOrZero(*this, kGOVSelectByPageBoxLayoutCropKey, mCropChoice);
    pageboxselect::LoadLongOrZero(*this, kGOVSelectByPageBoxLayoutPDFXKey, mPDFXVersion);
}

bool GOVSelectByPageBoxLayout::SelectPage(GOPage* page) {
    // Clearing the result first matters if the layout check throws: nothing is caught here, and
    // objects asked about afterwards would otherwise get the previous page's answer.
    mLastResult = 0;
    // The comparison reduces the check's result to 0 or 1, so a result of 3 is stored as 1 and its
    // exact value is not kept.
    mLastResult = GOPage::CheckBoxLayoutFirst(*page, mPurpose, mMinMediaOffset, mMinBleedOffset,
                                              mCropChoice, mPDFXVersion) != 0;
    return mLastResult != 0;
}

bool GOVSelectByPageBoxLayout::SelectObject(GOObject*) {
    // Gives every object the answer of the last page checked, without looking at the object.
    return mLastResult != 0;
}

void CreateSelectByPageBoxLayout(GOVisitorRegistration&) {
    // The prototype starts with both minimum offsets at 0 and PDF/X version code 0, so its values
    // would be stored as a version 1 record.
    Register(
        new GOVSelectByPageBoxLayout(GOPage::kLayoutNoBoxes, 0, 0, GOPage::kCropEqualsMedia, 0));
}
