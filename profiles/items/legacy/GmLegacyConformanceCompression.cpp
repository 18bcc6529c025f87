// The compression topic of the conformance conversion: images whose filters the level forbids
// recompressed, uncompressed streams compressed, stream and image filters checked.

#include "pdf/objects/GAFilter.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyConformance.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "visitors/conformance/GOVCheckPDFXStreamFilters.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/output/GOVCheckPDFXJPXImage.h"

namespace {

// Filter masks: LZW; LZW and JBIG2; LZW and JPX; LZW, JBIG2 and JPX.
enum : int32_t {
    kCompressionLZW = 32,
    kCompressionLZWJBIG2 = 160,
    kCompressionLZWJPX = 288,
    kCompressionLZWJBIG2JPX = 416,
};
// Image types of the selects.
enum : int32_t { kCompressionOneBit = 1, kCompressionGray = 2, kCompressionColor = 3 };

// The settings of one standard: the two recompression switches with their filters and the JPEG
// quality step.
struct CompressionSettings {
    int32_t oneBit, oneBitFilter, images, imageFilter, quality;
};

GAFilter CompressionFlate() {
    return MakeFlateFilter(1, 1, 1, 8);
}

// 1 CCITT, 0 Flate; another value is not faithful and gives CCITT.
GAFilter CompressionOneBitFilter(GmLegacyConversion& c, int32_t setting) {
    switch (c.Int(setting)) {
    case 0:
        return CompressionFlate();
    case 1:
        break;
    default:
        c.MarkNotFaithful();
        break;
    }
    return MakeCCITTFilter(0, false, false, 1728, 0, true, false, 0);
}

// 1 Flate, 0 JPEG at the quality of the step (100, 75, 50, 25, 5; another step is not faithful
// and gives 100); another value is not faithful and gives no filter.
GAFilter CompressionImageFilter(GmLegacyConversion& c, int32_t setting, int32_t qualityStep) {
    static constexpr int32_t kQualities[] = {100, 75, 50, 25, 5};
    switch (c.Int(setting)) {
    case 0: {
        const int32_t step = c.Int(qualityStep);
        int32_t quality = kQualities[0];
        if (step >= 0 && step <= 4)
            quality = kQualities[step];
        else
            c.MarkNotFaithful();
        return MakeDCTFilter(-1, 0, 0, 1, quality);
    }
    case 1:
        return CompressionFlate();
    default:
        c.MarkNotFaithful();
        return GAFilter();
    }
}

// The recompression fixes. For PDF/X-4 the selects take LZW alone and the annotations the
// version forbids are left out.
void CompressionFixes(const GmConformanceContext& x, const CompressionSettings& settings,
                      bool pdfx4) {
    GmLegacyConversion& c = x.conversion;
    GOVisitorList& fixes = x.fixes;
    if (x.fixesAllowed && c.On(settings.oneBit)) {
        GmConformanceContext::Add(
            fixes,
            new GOVSelectImageByFilterType(pdfx4 ? kCompressionLZW : kCompressionLZWJBIG2, false));
        GmConformanceContext::Add(fixes, new GOVSelectImageType(kCompressionOneBit));
        GmConformanceContext::And(fixes);
        GmLegacyConversion::AddSelectText(fixes);
        GmLegacyConversion::AddSelectLineArt(fixes);
        GmConformanceContext::Or(fixes);
        GmConformanceContext::Or(fixes);
        if (pdfx4)
            AppendExcludeAnnotations(fixes, x.level);
        const GAFilter filter = CompressionOneBitFilter(c, settings.oneBitFilter);
        x.Fix(new GOVChangeImageCompression(GAFilter(), GAFilter(), filter, GAFilter(), GAFilter(),
                                            false, false, true, false));
    }
    if (x.fixesAllowed && c.On(settings.images)) {
        GmConformanceContext::Add(
            fixes, new GOVSelectImageByFilterType(pdfx4 ? kCompressionLZW : kCompressionLZWJBIG2JPX,
                                                  false));
        GmConformanceContext::Add(fixes, new GOVSelectImageType(kCompressionGray));
        GmConformanceContext::Add(fixes, new GOVSelectImageType(kCompressionColor));
        GmConformanceContext::Or(fixes);
        GmConformanceContext::And(fixes);
        if (pdfx4)
            AppendExcludeAnnotations(fixes, x.level);
        const GAFilter filter = CompressionImageFilter(c, settings.imageFilter, settings.quality);
        x.Fix(new GOVChangeImageCompression(filter, filter, GAFilter(), GAFilter(), GAFilter(),
                                            true, true, false, false));
    }
}

void CompressionStreams(const GmConformanceContext& x) {
    if (!x.fixesAllowed)
        return;
    GmConformanceContext::SelectAll(x.fixes);
    x.Fix(new GOVCompressStreams(true, false, true, true));
}

} // namespace

void ConvertPDFACompression(const GmConformanceContext& x) {
    const int32_t part = LegacyPDFAPartCode(x.level);
    GmConformanceContext::SelectAll(x.checks);
    CompressionFixes(x, {40216, 40217, 40213, 40214, 40215}, false);
    GmConformanceContext::SelectAll(x.checks);
    CompressionStreams(x);
    x.Check(new GOVCheckPDFXStreamFilters(part));
    x.Check(new GOVCheckImageFilters(part == 6 ? kCompressionLZWJPX : kCompressionLZW, false));
}

void ConvertPDFXCompression(const GmConformanceContext& x) {
    const bool pdfx4 = IsLegacyPDFX4(x.level);
    GmConformanceContext::SelectAll(x.checks);
    if (pdfx4)
        AppendExcludeAnnotations(x.checks, x.level);
    CompressionFixes(x, {37216, 37217, 37213, 37214, 37215}, pdfx4);
    CompressionStreams(x);
    x.Check(new GOVCheckPDFXStreamFilters(x.level));
    x.Check(new GOVCheckImageFilters(pdfx4 ? kCompressionLZW : kCompressionLZWJBIG2JPX, false));
    if (pdfx4)
        x.Check(new GOVCheckPDFXJPXImage(4));
}
