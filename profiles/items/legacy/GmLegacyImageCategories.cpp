// The image categories of the legacy conversion: recompression of colour, grayscale and 1-bit
// images and the checks of their filters and JPEG compression; resolution with its warning
// ranges and resampling, alternate images, 16-bit images, image geometry and OPI.

#include "pdf/objects/GAFilter.h"
#include "profiles/GmLegacyChecks.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "report/database/GrDefaultLogging.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"
#include "visitors/fontsimages/GOVChangeRemoveOPI.h"
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"
#include "visitors/fontsimages/GOVCheckCallbackOPI.h"
#include "visitors/fontsimages/GOVCheckFlipped.h"
#include "visitors/fontsimages/GOVCheckImageAlternates.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/fontsimages/GOVCheckOPIType.h"
#include "visitors/fontsimages/GOVCheckRotated.h"
#include "visitors/fontsimages/GOVCheckSkewed.h"
#include "visitors/fontsimages/GOVCheckXYScalingDifference.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <cstddef>

namespace {

// Image types of the type select: 1-bit, grayscale, colour.
enum : int32_t { kLegacyOneBitImage = 1, kLegacyGrayImage = 2, kLegacyColorImage = 3 };
// Filter bits of the filter selects and checks.
enum : int32_t {
    // These are bits, so several filters can go into one mask: DCT and Flate together give 0x8 |
    // 0x10 = 0x18. Check tables, in contrast, pass one entry at a time.
    kLegacyCCITT = 0x4,
    kLegacyDCT = 0x8,
    kLegacyFlate = 0x10,
    kLegacyLZW = 0x20,
    kLegacyRunLength = 0x40,
    kLegacyJBIG2 = 0x80,
    kLegacyJPX = 0x100,
    // ASCIIHex, ASCII85 or a filter the layer does not know.
    kLegacyNotCompressed = 0x203,
};
// Images without any filter; images all of whose filters are ASCII filters.
constexpr int32_t kLegacyNoFilter = 0;
// The value does not fit into a signed 32-bit integer, hence the cast. It comes out negative, so a
// test for a positive mask would miss it.
constexpr int32_t kLegacyOnlyASCII = int32_t(0x80000003u);
// The compression check: JPEG images, compression compared as "less than".
constexpr int32_t kLegacyCompressionDCT = 3;
constexpr int32_t kLegacyCompressionLess = 1;
// Image types and comparators of the resolution check.
enum : int32_t { kLegacyResolutionColor = 1, kLegacyResolutionOneBit = 2 };
enum : int32_t { kLegacyLessThan = 0, kLegacyMoreThan = 2, kLegacyBetween = 5 };
// "Image is rotated", "Image is sheared", "Image is flipped".
constexpr int32_t kLegacyRotatedContext = 4301118;
constexpr int32_t kLegacyShearedContext = 4301119;
constexpr int32_t kLegacyFlippedContext = 4301120;
// OPI types of the OPI check: used at all, 1.3, 2.0, 1.3 or 2.0.
enum : int32_t { kLegacyOPIUsed = 0, kLegacyOPI13 = 1 };

// Pairs a switch with the filter value it stands for. A setting may appear in more than one entry,
// and each entry then counts by itself.
struct LegacyFilterSwitch {
    int32_t setting;
    int32_t filter;
};

// Operators follow their operands: kNot works on the latest result, kAnd and kOr on the latest
// two.
void LegacyImageOperator(GOVisitorList& list, int32_t code) {
    list.Add(new GOVSelectOperator(code));
}

void LegacySelectImageType(GOVisitorList& list, int32_t type) {
    list.Add(new GOVSelectImageType(type));
}

// Grayscale OR colour images.
void LegacySelectGrayOrColorImages(GOVisitorList& list) {
    // The closing OR leaves one result, so a caller can treat the pair as a single operand of a
    // following AND.
    LegacySelectImageType(list, kLegacyGrayImage);
    LegacySelectImageType(list, kLegacyColorImage);
    LegacyImageOperator(list, GOVSelectOperator::kOr);
}

GAFilter LegacyDefaultFlate() {
    // Predictor 1, one column, one colour, 8 bits per component.
    return MakeFlateFilter(1, 1, 1, 8);
}

// The ASCII85 encoding of recompressed images, asked for by the data-format fix set to ASCII.
GAFilter LegacyASCIIFilter(const GmLegacyConversion& c) {
    // The data-format fix must be switched on and its value must be 1. In other cases an empty
    // filter is returned.
    if (c.On(3201) && c.Int(3009) == 1)
        return MakeASCII85Filter();
    return GAFilter();
}

// The five legacy steps run from 0, the best, to 4, the lowest: 100, 75, 50, 25 and 5. An unknown
// step falls back to 100 and marks the conversion as not faithful.
int32_t LegacyJPEGQuality(GmLegacyConversion& c) {
    switch (c.Int(26202)) {
    case 0:
        return 100;
    case 1:
        return 75;
    case 2:
        return 50;
    case 3:
        return 25;
    case 4:
        return 5;
    default:
        c.MarkNotFaithful();
        return 100;
    }
}

// The target of the colour and grayscale recompression: 0 JPEG, 1 Flate; none otherwise.
GAFilter LegacyColorTarget(GmLegacyConversion& c) {
    // The quality is read for JPEG alone. An unknown quality step therefore does not mark the
    // conversion as not faithful when Flate is chosen.
    switch (c.Int(26201)) {
    case 0:
        return MakeDCTFilter(-1, 0, 0, 1, LegacyJPEGQuality(c));
    case 1:
        return LegacyDefaultFlate();
    default:
        c.MarkNotFaithful();
        return GAFilter();
    }
}

template <size_t N>
int32_t LegacyFilterMask(const GmLegacyConversion& c, const LegacyFilterSwitch (&switches)[N]) {
    // The mask stays 0 when none of the switches is on, and 0 is also the value of
    // kLegacyNoFilter. Callers must handle that case before they use the mask in a select. With
    // 26001 and 26003 on, the result is 0x8 | 0x10 = 0x18.
    int32_t mask = 0;
    for (const LegacyFilterSwitch& entry : switches)
        if (c.On(entry.setting))
            mask |= entry.filter;
    return mask;
}

// The filter checks of check N, one per switched-on filter, after the images' selection.
template <size_t N>
void LegacyFilterChecks(GmLegacyConversion& c, GOVisitorList& checks, int32_t check,
                        const LegacyFilterSwitch (&switches)[N], void (*select)(GOVisitorList&)) {
    if (!c.On(check))
        return;
    // Whether a selection is needed is known only after the loop, so the checks are gathered
    // apart. Each one is added under the setting of the main check, not that of its filter switch.
    GOVisitorList made(true);
    for (const LegacyFilterSwitch& entry : switches)
        if (c.On(entry.setting))
            c.AddCheck(made, new GOVCheckImageFilters(entry.filter, false), check);
    if (made.GetCount() == 0)
        return;
    select(checks);
    // The checks are cloned here, so the local list keeps its own visitors.
    checks.AddClones(made);
}

// A wrapper with the signature that LegacyFilterChecks expects for its select argument.
void LegacySelectOneBitOnly(GOVisitorList& list) {
    LegacySelectImageType(list, kLegacyOneBitImage);
}

// The resolution settings of one block: the 1-bit or the colour and grayscale images.
struct LegacyResolutionBlock {
    // The type goes straight to the resolution check. The other fields hold setting numbers, not
    // values, and are read through On or Int.
    int32_t imageType;
    // The switch of the upper check, its limit, the switch of its warning range and the lower end
    // of that range.
    int32_t above, aboveLimit, aboveRange, aboveRangeLimit;
    // The switch of the resampling fix, its target resolution, its method, and a switch that keeps
    // the threshold at the limit even with a warning range.
    int32_t resample, resampleTo, method, thresholdIsLimit;
    // The same four as for above, but here the range limit is the upper end of the warning range.
    int32_t below, belowLimit, belowRange, belowRangeLimit;
};

// The values are matched by position, so they must follow the order of the fields. All of them are
// integers, and the compiler would not notice two that are swapped.
constexpr LegacyResolutionBlock kLegacyOneBitBlock = {kLegacyResolutionOneBit,
                                                      25006,
                                                      25007,
                                                      38077,
                                                      38078,
                                                      25203,
                                                      25204,
                                                      40000,
                                                      38079,
                                                      25004,
                                                      25005,
                                                      38075,
                                                      38076};
constexpr LegacyResolutionBlock kLegacyColorBlock = {kLegacyResolutionColor,
                                                     25002,
                                                     25003,
                                                     38072,
                                                     38073,
                                                     25200,
                                                     25201,
                                                     40001,
                                                     38074,
                                                     25000,
                                                     25001,
                                                     38070,
                                                     38071};

// The resampler's method of the legacy value: 0 subsampling, 1 average, 2 to 4 kept.
int32_t LegacyResampleMethod(const GmLegacyConversion& c, int32_t id) {
    // The value 1 has no case of its own: it gives average through the default, as unknown values
    // do.
    switch (c.Int(id)) {
    case 0:
        return GOVChangeImageResolution::kSubsampling;
    case 2:
        return GOVChangeImageResolution::kBicubic;
    case 3:
        return GOVChangeImageResolution::kBilinear;
    case 4:
        return GOVChangeImageResolution::kBicubicBSpline;
    default:
        return GOVChangeImageResolution::kAverage;
    }
}

// The severity is set here directly instead of coming from a setting through AddCheck, and
// sign-off is switched off. The range must be given as low, then high.
GOVisitorBase* LegacyWarningRange(int32_t type, int32_t low, int32_t high) {
    auto* check = new GOVCheckImageResolution(type, kLegacyBetween, low, high, false);
    check->SetSeverity(GrDefaultLogging::kWarning);
    check->SetAllowSignOff(false);
    return check;
}

// One block: its checks (above, then below) and its resampling fix, each behind the block's
// selection. The colour block's warning range below the limit gets a group of its own.
void LegacyResolutionChecks(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes,
                            const LegacyResolutionBlock& b) {
    // The resampling fix belongs to the upper check, so with both checks off the block has nothing
    // to add.
    if (!c.On(b.above) && !c.On(b.below))
        return;
    const bool oneBit = b.imageType == kLegacyResolutionOneBit;
    GOVisitorList fix(true);
    if (c.On(b.above) && c.FixesAllowed() && c.On(b.resample)) {
        // With a warning range, resampling starts at the range limit unless thresholdIsLimit is
        // on. For a limit of 450 and a range limit of 300, images above 300 are resampled; with
        // thresholdIsLimit on, those above 450.
        int32_t threshold = c.Int(b.aboveLimit);
        if (c.On(b.aboveRange) && !c.On(b.thresholdIsLimit))
            threshold = c.Int(b.aboveRangeLimit);
        c.AddFix(fix, new GOVChangeImageResolution(LegacyResampleMethod(c, b.method),
                                                   c.Int(b.resampleTo), true, threshold));
    }
    GOVisitorList gathered(true);
    GOVisitorList ownGroup(true);
    if (c.On(b.above)) {
        const int32_t raw = c.Int(GetLegacySeveritySettingID(b.above));
        // A severity setting of 1 splits the check in two. With a limit of 450 and a range limit
        // of 300, images above 450 are reported under the setting and those from 300 to 450 as a
        // warning. With another value one check is enough, and it starts at 300 because the range
        // would add nothing of its own.
        if (raw == 1) {
            c.AddCheck(gathered,
                       new GOVCheckImageResolution(b.imageType, kLegacyMoreThan,
                                                   c.Int(b.aboveLimit), false),
                       b.above);
            if (c.On(b.aboveRange))
                gathered.Add(
                    LegacyWarningRange(b.imageType, c.Int(b.aboveRangeLimit), c.Int(b.aboveLimit)));
        } else {
            const int32_t limit = c.Int(c.On(b.aboveRange) ? b.aboveRangeLimit : b.aboveLimit);
            c.AddCheck(gathered,
                       new GOVCheckImageResolution(b.imageType, kLegacyMoreThan, limit, false),
                       b.above);
        }
    }
    if (c.On(b.below)) {
        // The same split, mirrored. With a limit of 150 and a range limit of 225, an error is
        // reported below 150 and a warning from 150 to 225. If the severity is not error, a single
        // check covers what lies below 225.
        if (LegacyCheckSeverity(c.GetProfile(), b.below) == GrDefaultLogging::kError) {
            c.AddCheck(gathered,
                       new GOVCheckImageResolution(b.imageType, kLegacyLessThan,
                                                   c.Int(b.belowLimit), false),
                       b.below);
            // The range of 1-bit images stays with the other checks of the block; that of colour
            // images waits in ownGroup for the selection built further down.
            if (c.On(b.belowRange))
                (oneBit ? gathered : ownGroup)
                    .Add(LegacyWarningRange(b.imageType, c.Int(b.belowLimit),
                                            c.Int(b.belowRangeLimit)));
        } else {
            const int32_t limit = c.Int(c.On(b.belowRange) ? b.belowRangeLimit : b.belowLimit);
            c.AddCheck(gathered,
                       new GOVCheckImageResolution(b.imageType, kLegacyLessThan, limit, false),
                       b.below);
        }
    }
    // Checks and fix use the same selection, so resampling works on the images that the checks
    // look at.
    const auto select = [oneBit](GOVisitorList& list) {
        if (oneBit)
            AppendSelectOneBitImages(list, true);
        else
            AppendSelectImagesNotOneBit(list, true);
    };
    if (gathered.GetCount() > 0) {
        select(checks);
        checks.AddAll(gathered.Release());
    }
    if (ownGroup.GetCount() > 0) {
        // The images that are not 1-bit, without text and line art.
        GmLegacyConversion::AddSelectImages(checks);
        // In postfix order this reads: images, 1-bit, text and line art, OR, NOT, AND. The OR must
        // come before the NOT so that both groups are excluded together, and the AND then takes
        // them from the images selected above.
        LegacySelectImageType(checks, kLegacyOneBitImage);
        AppendSelectTextAndLineArt(checks);
        LegacyImageOperator(checks, GOVSelectOperator::kOr);
        LegacyImageOperator(checks, GOVSelectOperator::kNot);
        LegacyImageOperator(checks, GOVSelectOperator::kAnd);
        checks.AddAll(ownGroup.Release());
    }
    if (fix.GetCount() > 0) {
        select(fixes);
        fixes.AddAll(fix.Release());
    }
}

// A geometry check in a report context of its own.
void LegacyInContext(GmLegacyConversion& c, GOVisitorList& list, GOVisitorBase* check,
                     int32_t setting, int32_t context) {
    // The context applies to what follows it in the list. Without the reset, later checks such as
    // the scaling check, which sets no context, would be reported under it as well.
    list.Add(new GOVSetReportContext(context));
    c.AddCheck(list, check, setting);
    list.Add(new GOVResetReportContext);
}

} // namespace

// The fix needs the check's switch 25008, permission for fixes and its own switch 25206.
void ConvertLegacyAlternatesFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.On(25008) || !c.FixesAllowed() || !c.On(25206))
        return;
    // Highest is the starting value and remains for each value of 25207 other than 0 and 2.
    int32_t keep = GOVChangeRemoveAlternates::kKeepHighest;
    if (c.Int(25207) == 0)
        keep = GOVChangeRemoveAlternates::kKeepDefaultForPrinting;
    else if (c.Int(25207) == 2)
        keep = GOVChangeRemoveAlternates::kKeepLowest;
    // The flag 31016 is also handed to the alternates check in ConvertLegacyImages, so select and
    // check follow the same setting.
    fixes.Add(new GOVSelectImageAlternates(c.On(31016)));
    c.AddFix(fixes, new GOVChangeRemoveAlternates(keep));
}

void ConvertLegacyImageCompressionFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    static const LegacyFilterSwitch kMethods[] = {
        {26001, kLegacyDCT},       {26003, kLegacyFlate}, {26002, kLegacyLZW},
        {26004, kLegacyRunLength}, {33001, kLegacyJPX},
    };
    if (!c.On(26000) || !c.FixesAllowed() || !c.On(26200))
        return;
    // 26005 is not in the table because it needs two selects of its own, so it has to be tested
    // next to the mask. With neither, there is nothing to recompress.
    if (LegacyFilterMask(c, kMethods) == 0 && !c.On(26005))
        return;
    GOVisitorList made(true);
    // If 26005 is the only switch on, the mask is 0 and this select equals the one for images
    // without a filter. The OR that follows then changes nothing.
    made.Add(new GOVSelectImageByFilterType(LegacyFilterMask(c, kMethods), false));
    if (c.On(26005)) {
        made.Add(new GOVSelectImageByFilterType(kLegacyNoFilter, false));
        LegacyImageOperator(made, GOVSelectOperator::kOr);
        made.Add(new GOVSelectImageByFilterType(kLegacyOnlyASCII, false));
        LegacyImageOperator(made, GOVSelectOperator::kOr);
    }
    // The left operand of this AND is not in the gathered list: it is the grayscale or colour
    // selection that goes into the fixes just before the list is appended. The two steps must keep
    // that order.
    LegacyImageOperator(made, GOVSelectOperator::kAnd);
    const GAFilter target = LegacyColorTarget(c);
    // The four flags at the end correspond to the four filters at the start. The first two are on
    // and share one target, while the 1-bit slot and the last one stay empty and off.
    c.AddFix(made, new GOVChangeImageCompression(target, target, GAFilter(), GAFilter(),
                                                 LegacyASCIIFilter(c), true, true, false, false));
    LegacySelectGrayOrColorImages(fixes);
    fixes.AddAll(made.Release());
}

void ConvertLegacyOneBitCompressionFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    static const LegacyFilterSwitch kMethods[] = {
        {26007, kLegacyJBIG2}, {26009, kLegacyFlate},     {26010, kLegacyLZW},
        {26008, kLegacyCCITT}, {26011, kLegacyRunLength}, {26012, kLegacyNotCompressed},
    };
    if (!c.On(26006) || !c.FixesAllowed() || !c.On(26203))
        return;
    // 26012 has an entry in this table, so the mask alone tells whether a kind of filter was
    // chosen, and no second test is needed.
    const int32_t mask = LegacyFilterMask(c, kMethods);
    if (mask == 0)
        return;
    LegacySelectImageType(fixes, kLegacyOneBitImage);
    fixes.Add(new GOVSelectImageByFilterType(mask, false));
    // Images without a filter have the value 0, which cannot be expressed as a bit in the mask, so
    // they are joined by a select of their own.
    if (c.On(26012)) {
        fixes.Add(new GOVSelectImageByFilterType(kLegacyNoFilter, false));
        LegacyImageOperator(fixes, GOVSelectOperator::kOr);
    }
    LegacyImageOperator(fixes, GOVSelectOperator::kAnd);
    // Three results are waiting after this and the next line: the filtered 1-bit images, text and
    // line art. The first OR joins the last two and the second adds the images, so two operators
    // are needed to leave one result.
    GmLegacyConversion::AddSelectText(fixes);
    GmLegacyConversion::AddSelectLineArt(fixes);
    LegacyImageOperator(fixes, GOVSelectOperator::kOr);
    LegacyImageOperator(fixes, GOVSelectOperator::kOr);
    // 0 stands for Flate and 1 for CCITT. Other values are marked as not faithful but still
    // recompressed with CCITT.
    const int32_t method = c.Int(26204);
    if (method != 0 && method != 1)
        c.MarkNotFaithful();
    // Any method but Flate is taken as CCITT fax, group 3 one-dimensional, at fax width.
    const GAFilter filter = method != 0 ? MakeCCITTFilter(0, false, false, 1728, 0, true, false, 0)
                                        : LegacyDefaultFlate();
    // The mirror of the colour fix: the third filter and the third flag are set, so colour and
    // grayscale images keep their compression.
    c.AddFix(fixes, new GOVChangeImageCompression(GAFilter(), GAFilter(), filter, GAFilter(),
                                                  LegacyASCIIFilter(c), false, false, true, false));
}

// 26005 appears twice on purpose of the two cases it covers: images with nothing but ASCII filters
// and images without a filter. Switched on, it yields two checks, both reported under 26000.
void ConvertLegacyImageFilterChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    static const LegacyFilterSwitch kChecks[] = {
        {26001, kLegacyDCT},       {26002, kLegacyLZW}, {26003, kLegacyFlate},
        {26004, kLegacyRunLength}, {33001, kLegacyJPX}, {26005, kLegacyOnlyASCII},
        {26005, kLegacyNoFilter},
    };
    LegacyFilterChecks(c, checks, 26000, kChecks, LegacySelectGrayOrColorImages);
}

// The table works like the one for colour images, but 26012 has a single entry here, the one for
// images without a filter.
void ConvertLegacyOneBitFilterChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    static const LegacyFilterSwitch kChecks[] = {
        {26007, kLegacyJBIG2}, {26010, kLegacyLZW},       {26008, kLegacyCCITT},
        {26009, kLegacyFlate}, {26011, kLegacyRunLength}, {26012, kLegacyNoFilter},
    };
    LegacyFilterChecks(c, checks, 26006, kChecks, LegacySelectOneBitOnly);
}

void ConvertLegacyJPEGRatioCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(26013))
        return;
    // Everything can be selected because the check itself is limited to JPEG images by its first
    // argument. The limit 26014 is read as a real number, so fractions are kept.
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(
        checks,
        new GOVCheckImageCompression(kLegacyCompressionDCT, kLegacyCompressionLess, c.Real(26014)),
        26013);
}

void ConvertLegacyImages(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    // The 1-bit block comes before the colour block, and this fixes the order of their checks and
    // fixes in the lists.
    LegacyResolutionChecks(c, checks, fixes, kLegacyOneBitBlock);
    LegacyResolutionChecks(c, checks, fixes, kLegacyColorBlock);
    if (c.On(25008))
        c.AddCheck(checks, new GOVCheckImageAlternates(c.On(31016)), 25008);
    if (c.On(33000)) {
        GmLegacyConversion::AddSelectAll(checks);
        // 16 is the number of bits per channel that the check looks for; it is fixed and has no
        // setting.
        c.AddCheck(checks, new GOVCheckBitsPerChannel(16), 33000);
    }
}

void ConvertLegacyImageGeometry(GmLegacyConversion& c, GOVisitorList& checks) {
    GOVisitorList made(true);
    if (c.On(24000)) {
        // With 24001 off, the tolerance is passed as 0 together with a false flag, and 24002 is
        // not read.
        const bool tolerance = c.On(24001);
        LegacyInContext(c, made, new GOVCheckRotated(tolerance ? c.Int(24002) : 0, tolerance),
                        24000, kLegacyRotatedContext);
    }
    if (c.On(24003))
        LegacyInContext(c, made, new GOVCheckSkewed, 24003, kLegacyShearedContext);
    if (c.On(24004))
        LegacyInContext(c, made, new GOVCheckFlipped, 24004, kLegacyFlippedContext);
    // This check sets no report context. With 24006 off, the permitted difference is 0.
    if (c.On(24005))
        c.AddCheck(made, new GOVCheckXYScalingDifference(c.On(24006) ? c.Int(24007) : 0), 24005);
    if (made.GetCount() == 0)
        return;
    // One image selection serves the whole group, and it is added only if at least one check was
    // made.
    GmLegacyConversion::AddSelectImages(checks);
    checks.AddAll(made.Release());
}

void ConvertLegacyOPI(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    // When the OPI information is to be removed, the function ends here, so none of the OPI checks
    // are added, including those of 27001 and 27003.
    if (c.On(27000) && c.FixesAllowed() && c.On(27200)) {
        fixes.Add(new GOVSelectObjectsWithOPI);
        c.AddFix(fixes, new GOVChangeRemoveOPI);
        return;
    }
    checks.Add(new GOVSelectObjectsWithOPI);
    if (c.On(27000))
        c.AddCheck(checks, new GOVCheckOPIType(kLegacyOPIUsed), 27000);
    if (c.On(27001)) {
        // The setting counts from 0 while the check's types for versions start at 1: 0 gives 1
        // (1.3), 1 gives 2 (2.0) and 2 gives 3 (either). A value outside this range adds no check
        // and marks the conversion as not faithful.
        const int32_t version = c.Int(27002);
        if (version >= 0 && version <= 2)
            c.AddCheck(checks, new GOVCheckOPIType(kLegacyOPI13 + version), 27001);
        else
            c.MarkNotFaithful();
    }
    if (c.On(27003))
        c.AddCheck(checks, new GOVCheckCallbackOPI, 27003);
}
