/*
 * Turns two image-recompression settings into visitor lists that pick images by filter and type
 * and then change their compression, one fix for grey and colour images and one for one-bit
 * images. Each fix starts from a small settings table; its visitor builder and its summary both
 * read the same keys, so the two must agree on what a value means. The selectors form a postfix
 * expression: each select adds an operand, and each operator joins the results before it. Their
 * order is therefore part of the logic, and the change visitor has to come last. Legacy import
 * fills the same keys from numbers in older profiles.
 */
#include "profiles/items/fixes/GpetImageCompressionFixes.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GAFilter.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

#include <iterator>

namespace {

// Each row is a key, a value type and a starting value, so a new fix recompresses with Flate. The
// quality row starts at step 0 and counts only once the filter is set to 0.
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

// The filters the standards forbid, as filter masks: LZW alone for the PDF/X-4 family, LZW, JBIG2
// and JPEG 2000 for every other; one-bit images lose JBIG2 too outside that family.
enum : int32_t {
    // The masks are sums of filter bits: 0x20 is LZW, adding 0x80 for JBIG2 gives 0xa0, and adding
    // 0x100 for JPEG 2000 gives 0x1a0.
    kFixMaskLZW = 0x20,
    kFixMaskLZWJBIG2 = 0xa0,
    kFixMaskLZWJBIG2JPX = 0x1a0,
};

// GOVSelectImageType's codes.
enum : int32_t { kFixImageType1Bit = 1, kFixImageTypeGray = 2, kFixImageTypeColor = 3 };

// A plain Flate filter: every decode parameter at its default, so none are written.
GAFilter FixFlateFilter() {
    return MakeFlateFilter(1, 1, 1, 8);
}

// The PDF/X-4 and X-6 family of the PDF/X compliance item.
bool GpetImageCompressionFixesInX4Family(int32_t versionCode, bool pdfx) {
    // The version codes mean these standards only within the PDF/X item, so the flag is tested
    // first: code 4 with pdfx false gives false and leads to the wider mask.
    return pdfx && (versionCode == 4 || versionCode == 5 || versionCode == 8 || versionCode == 9);
}

} // namespace

GpetFixImageCompression::GpetFixImageCompression(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kImageSettings, std::size(kImageSettings)) {}

// Grey and colour images carrying a forbidden filter; the selection and the recompression are
// made whatever the filter choice (without one, the images lose their compression).
void GpetFixImageCompression::CreateFixVisitors(const GmProfile&, bool report,
                                                GOVisitorList& out) const {
    // First operand of the expression, the filter test. It stays waiting until the And below,
    // after the two image types have been joined.
    out.Add(new GOVSelectImageByFilterType(
        GpetImageCompressionFixesInX4Family(GetVersionCode(), IsPDFX()) ? kFixMaskLZW
                                                                        : kFixMaskLZWJBIG2JPX,
        false));
    out.Add(new GOVSelectImageType(kFixImageTypeGray));
    out.Add(new GOVSelectImageType(kFixImageTypeColor));
    // Joins grey with colour before the And applies the filter test, giving filter and (grey or
    // colour). With the two operators swapped, the filter would be tied to colour alone and grey
    // images would match whatever their filter.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    AddAnnotationExclusionForX4(out, GetVersionCode());
    static const int32_t kQualities[] = {100, 75, 50, 25, 5};
    GAFilter filter;
    switch (ReadLongSetting(*this, kFilterKey)) {
    case 0: {
        const int32_t step = ReadLongSetting(*this, kQualityKey);
        // The range check guards the array index: step 2 gives 50, while step 5 or -1 falls back
        // to 100 instead of reading outside the five entries.
        filter = MakeDCTFilter(-1, 0, 0, 1, step >= 0 && step < 5 ? kQualities[step] : 100);
        break;
    }
    case 1:
        filter = FixFlateFilter();
        break;
    default:
        break;
    }
    // The first two filter slots and the first two switches serve grey and colour images. The
    // one-bit fix fills the third slot and switch instead, so neither fix touches the other's
    // images.
    AddFixVisitor(new GOVChangeImageCompression(filter, filter, GAFilter(), GAFilter(), GAFilter(),
                                                true, true, false, false),
                  report, out);
}

void GpetFixImageCompression::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextRecompress));
    switch (ReadLongSetting(*this, kFilterKey)) {
    case 0: {
        summary.mFixPieces.Add(GLocalizedMessage(kGpetImageCompressionFixesTextJPEG));
        summary.mFixPieces.Add(GLocalizedMessage(kTextQuality));
        static const int32_t qualities[] = {kTextQualityHigh, kTextQualityMedium, kTextQualityLow,
                                            kTextQualityMinimum};
        // Step 0 and out-of-range steps both read as maximum, matching the 100 that
        // CreateFixVisitors uses for them. The table therefore starts at step 1: step 3 takes
        // qualities[2], the low text, which stands for 25.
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

// The copy constructor carries the settings over and keeps the concrete class, though the caller
// sees only the base type.
std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixImageCompression::Clone() const {
    return std::make_unique<GpetFixImageCompression>(*this);
}

GpetFix1BitImageCompression::GpetFix1BitImageCompression(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kOneBitSettings, std::size(kOneBitSettings)) {}

// One-bit images carrying a forbidden filter, with all text and line art, which may carry
// one-bit images of their own.
void GpetFix1BitImageCompression::CreateFixVisitors(const GmProfile&, bool report,
                                                    GOVisitorList& out) const {
    out.Add(new GOVSelectImageByFilterType(
        GpetImageCompressionFixesInX4Family(GetVersionCode(), IsPDFX()) ? kFixMaskLZW
                                                                        : kFixMaskLZWJBIG2,
        false));
    out.Add(new GOVSelectImageType(kFixImageType1Bit));
    // Closes the image part, filter and one-bit, before the text and line art operands are added,
    // so the filter test does not restrict those.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    out.Add(new GOVSelectType(GOObjectKindSet(GOText::kKind)));
    out.Add(new GOVSelectType(GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind)));
    // The first Or joins text with paths and subpaths; the second joins that result with the
    // one-bit images. Both are needed, since three operands are waiting at this point.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    AddAnnotationExclusionForX4(out, GetVersionCode());
    // The CCITT arguments are the default decode parameters that PDF defines for that filter, just
    // as FixFlateFilter uses the defaults for Flate.
    const GAFilter filter = ReadLongSetting(*this, kFilterKey) == 0
                                ? FixFlateFilter()
                                : MakeCCITTFilter(0, false, false, 1728, 0, true, false, 0);
    AddFixVisitor(new GOVChangeImageCompression(GAFilter(), GAFilter(), filter, GAFilter(),
                                                GAFilter(), false, false, true, false),
                  report, out);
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
    // These arrays are not static because base depends on the object. A static array would keep
    // the numbers of whichever item imported first, PDF/X or PDF/A.
    const int32_t enable[] = {base};
    const GpetLegacySetting settings[] = {
        {kFilterKey, GpetSettingSpec::kLong, base + 1},
        {kQualityKey, GpetSettingSpec::kLong, base + 2},
    };
    return ImportFixLegacy(*this, legacy, {enable, 1, settings, 2, nullptr, 0});
}

int32_t GpetFix1BitImageCompression::ImportLegacy(GmProfile& legacy) {
    // The numbers follow on from the grey and colour fix, which uses 37213 to 37215 or 40213 to
    // 40215; this one takes the next two.
    const int32_t base = IsPDFX() ? 37216 : 40216;
    const int32_t enable[] = {base};
    const GpetLegacySetting settings[] = {{kFilterKey, GpetSettingSpec::kLong, base + 1}};
    return ImportFixLegacy(*this, legacy, {enable, 1, settings, 1, nullptr, 0});
}
