#include "profiles/items/fixes/GpetImageCompressionFixes.h"

#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"

#include <iterator>

namespace {

const GpetSettingSpec kImageSettings[] = {
    {GpetFixImageCompression::kFilterKey, GpetSettingSpec::kLong, 1},
    {GpetFixImageCompression::kQualityKey, GpetSettingSpec::kLong, 0},
};

const GpetSettingSpec kOneBitSettings[] = {
    {GpetFix1BitImageCompression::kFilterKey, GpetSettingSpec::kLong, 0},
};

enum : int32_t {
    kTextRecompress = 204293,
    kGpetImageCompressionFixesTextJPEG = 202271,
    kTextQuality = 204294,
    kTextQualityMaximum = 202281,
    kTextQualityHigh = 202282,
    kTextQualityMedium = 202283,
    kTextQualityLow = 202284,
    kTextQualityMinimum = 202285,
    kTextFlate = 202246,
    kTextRecompressOneBit = 204301,
    kGpetImageCompressionFixesTextCCITT = 202249,
};

} // namespace

GpetFixImageCompression::GpetFixImageCompression(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kImageSettings, std::size(kImageSettings)) {}

void GpetFixImageCompression::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    // The image selection and the recompression are made whatever the filter choice.
    ThrowFixVisitorsMissing();
}

void GpetFixImageCompression::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextRecompress));
    switch (ReadLongSetting(*this, kFilterKey)) {
    case 0: {
        summary.mFixPieces.Add(GLocalizedMessage(kGpetImageCompressionFixesTextJPEG));
        summary.mFixPieces.Add(GLocalizedMessage(kTextQuality));
        static const int32_t qualities[] = {kTextQualityHigh, kTextQualityMedium, kTextQualityLow,
                                            kTextQualityMinimum};
        const int32_t quality = ReadLongSetting(*this, kQualityKey);
        summary.mFixPieces.Add(GLocalizedMessage(
            quality >= 1 && quality <= 4 ? qualities[quality - 1] : kTextQualityMaximum));
        break;
    }
    case 1:
        summary.mFixPieces.Add(GLocalizedMessage(kTextFlate));
        break;
    default:
        break;
    }
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixImageCompression::Clone() const {
    return std::make_unique<GpetFixImageCompression>(*this);
}

GpetFix1BitImageCompression::GpetFix1BitImageCompression(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kOneBitSettings, std::size(kOneBitSettings)) {}

void GpetFix1BitImageCompression::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
}

void GpetFix1BitImageCompression::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextRecompressOneBit));
    switch (ReadLongSetting(*this, kFilterKey)) {
    case 0:
        summary.mFixPieces.Add(GLocalizedMessage(kTextFlate));
        break;
    case 1:
        summary.mFixPieces.Add(GLocalizedMessage(kGpetImageCompressionFixesTextCCITT));
        break;
    default:
        break;
    }
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFix1BitImageCompression::Clone() const {
    return std::make_unique<GpetFix1BitImageCompression>(*this);
}

int32_t GpetFixImageCompression::ImportLegacy(GmProfile& legacy) {
    // The PDF/X and the PDF/A compliance items kept their fixes under numbers of their own.
    const int32_t base = IsPDFX() ? 37213 : 40213;
    const int32_t enable[] = {base};
    const GpetLegacySetting settings[] = {
        {kFilterKey, GpetSettingSpec::kLong, base + 1},
        {kQualityKey, GpetSettingSpec::kLong, base + 2},
    };
    return ImportFixLegacy(*this, legacy, {enable, 1, settings, 2, nullptr, 0});
}

int32_t GpetFix1BitImageCompression::ImportLegacy(GmProfile& legacy) {
    const int32_t base = IsPDFX() ? 37216 : 40216;
    const int32_t enable[] = {base};
    const GpetLegacySetting settings[] = {{kFilterKey, GpetSettingSpec::kLong, base + 1}};
    return ImportFixLegacy(*this, legacy, {enable, 1, settings, 1, nullptr, 0});
}
