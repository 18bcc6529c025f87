/*
 * Renders a page box, searches the image for areas whose ink coverage meets a comparison with a
 * reference value, and reports them as one record per page. CheckPage picks the resolution: small
 * windows are measured at 72 dpi at once, larger ones on a coarse image first, with doubtful hits
 * rendered again at 72 dpi. MeasureInkCoverage does each rendering and scan, and ReportInkCoverage
 * turns pixel regions into page areas and adds the record. The areas are kept in mAreas, from
 * which CurrentObjectID builds the identity of the result, so they must be cleared for each page
 * and filled before the record is added. Exceptions are swallowed, logged on a second
 * configuration or passed on, depending on the report mode.
 */
#include "visitors/colour/GOVCheckInkCoverage.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/platform/GSystemFunctions.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrAreaID.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueViewingMode.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOInkChannelSelection.h"
#include "visitors/services/GOVCheckInkCoverageHighlighting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
namespace checkinkcoverage {

const int32_t kVersion = 3;
const int32_t kNameMessage = 473588;
const int32_t kTotalMessage = 4310680;
const int32_t kFailureMessage = 4310681;
const int32_t kSeparationMessage = 4310682;
const int32_t kTotalIgnoringWhiteMessage = 4310683;
const int32_t kSeparationIgnoringWhiteMessage = 4310684;
const int32_t kFailureCategory = 15;
const uint32_t kWorkflowFlags = 4096;
const int32_t kReportModeSilent = 1;
const int32_t kReportModeReason = 2;
const int32_t kLegacyReportMode = 3;
const double kFineResolution = 72.0;
const double kHighlightPixelBudget = 10000000.0;
// Determinants smaller than this count as zero, and the matrix is not inverted.
const double kSingular = 1e-30;
// Renderings of more pixels than this (a square of about 3 m at 72 dpi) are refused: a hostile
// box would otherwise keep the measuring going for hours.
const double kPixelLimit = 64.0 * 1024 * 1024;

const GBuffer kReferenceCoverageKey("ReferenceCoverage");
const GBuffer kCompareOperatorKey("CompareOperator");
const GBuffer kWindowSideKey("WindowSide");
const GBuffer kPageBoxTypeKey("PageBoxType");
const GBuffer kInkCoverageOptionKey("InkCoverageOption");
const GBuffer kIgnoreModeKey("IgnoreModeCheckBox");

// The type given here must be the one LoadSettings asks for with GetValueAs, so int32_t, double
// and bool are spelled out at the calls in Declare.
template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

GMatrix InverseOrIdentity(const GMatrix& matrix) {
    if (std::fabs(matrix.mA * matrix.mD - matrix.mB * matrix.mC) < kSingular)
        return GMatrix();
    GMatrix inverse = matrix;
    inverse.Invert();
    return inverse;
}

GRectBase<double> PixelsToBox(const GOVInkCoverageScanner::Rect& pixels, const GMatrix& image) {
    GRectBase<double> rect(pixels.mX0, pixels.mY0, pixels.mX1, pixels.mY1);
    rect.Transform(image);
    return rect;
}

// Length shared by two intervals, 0 if they are apart: 0..10 and 6..20 share 10 - 6 = 4.
double Overlap(int32_t a0, int32_t a1, int32_t b0, int32_t b1) {
    return double(std::max(0, std::min(a1, b1) - std::max(a0, b0)));
}

// The comparisons are strict, so rectangles that merely touch, such as 0..4 and 4..8, do not
// overlap.
bool Overlaps(const GOVInkCoverageScanner::Rect& a, const GOVInkCoverageScanner::Rect& b) {
    return a.mX0 < b.mX1 && b.mX0 < a.mX1 && a.mY0 < b.mY1 && b.mY0 < a.mY1;
}

// Merges overlapping rectangles into their bounding rectangles until none overlap.
std::vector<GOVInkCoverageScanner::Rect>
MergeOverlapping(std::vector<GOVInkCoverageScanner::Rect> rects) {
    bool merged = true;
    // Each merge starts the search again, because the grown rectangle may now overlap one that was
    // already passed over. Each merge also removes one rectangle, so the loop ends.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                if (!Overlaps(rects[i], rects[j]))
                    continue;
                rects[i] = GOVInkCoverageScanner::Rect(
                    std::min(rects[i].mX0, rects[j].mX0), std::min(rects[i].mY0, rects[j].mY0),
                    std::max(rects[i].mX1, rects[j].mX1), std::max(rects[i].mY1, rects[j].mY1));
                // j is greater than i, so erasing does not move the merged rectangle. Both loops
                // stop right after, before the shifted indices are used.
                rects.erase(rects.begin() + long(j));
                merged = true;
            }
    }
    return rects;
}

// Throws before anything is rendered if the image would be too large. A side under one pixel
// counts as one, so a very thin but very long box is still measured by its length. A square of
// 8192 by 8192 pixels is exactly at the limit and passes.
void RequireRenderable(const GRectBase<double>& box, double resolution) {
    const double width = (box.mX1 - box.mX0) * resolution / 72.0;
    const double height = (box.mY1 - box.mY0) * resolution / 72.0;
    // NaN has to be caught here, since the comparison with the limit would be false for it and let
    // the box through.
    if (!std::isfinite(width) || !std::isfinite(height) ||
        std::max(width, 1.0) * std::max(height, 1.0) > kPixelLimit)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
}

} // namespace checkinkcoverage
} // namespace

// Result of one rendering. The regions are in pixels of this image, so both are kept together
// until the image matrix has converted them. A confirming measurement sets found and leaves
// regions empty.
struct GOVCheckInkCoverage::Measure {
    std::unique_ptr<GprRenderedImage> image;
    double resolution = 0;
    GTable<GOVInkCoverageScanner::Region> regions;
    bool found = false;
};

GOVCheckInkCoverage::GOVCheckInkCoverage() : GOVCheckInkCoverage(300, 6, 0, 4, 1, false) {}

GOVCheckInkCoverage::GOVCheckInkCoverage(int32_t referenceCoverage, int32_t compareOperator,
                                         double windowSide, int32_t pageBoxType,
                                         int32_t inkCoverageOption, bool ignorePaperWhite)
    : mReferenceCoverage(referenceCoverage), mCompareOperator(compareOperator),
      mWindowSide(windowSide), mPageBoxType(pageBoxType), mInkCoverageOption(inkCoverageOption),
      mIgnorePaperWhite(ignorePaperWhite) {
    SetID(kVisitorID);
    // Declares the values from the members, so it has to come after they are initialized.
    PublishDefaults();
    SetFlags(checkinkcoverage::kWorkflowFlags);
}

// Copies the settings but not the areas, the serial or the failure configuration, which come from
// checking pages and from ConfigurationCreated.
GOVCheckInkCoverage::GOVCheckInkCoverage(const GOVCheckInkCoverage& other)
    : GOVDefaultCheck(other), mReferenceCoverage(other.mReferenceCoverage),
      mCompareOperator(other.mCompareOperator), mWindowSide(other.mWindowSide),
      mPageBoxType(other.mPageBoxType), mInkCoverageOption(other.mInkCoverageOption),
      mIgnorePaperWhite(other.mIgnorePaperWhite) {}

GOVCheckInkCoverage::~GOVCheckInkCoverage() = default;

GOVisitorBase* GOVCheckInkCoverage::Clone() const {
    return new GOVCheckInkCoverage(*this);
}

int32_t GOVCheckInkCoverage::GetVersion() const {
    return checkinkcoverage::kVersion;
}

void GOVCheckInkCoverage::GetName(GString& out) const {
    LookupLocalizedString(checkinkcoverage::kNameMessage, out);
}

void GOVCheckInkCoverage::GetDescription(GString& out) const {
    LookupLocalizedString(checkinkcoverage::kNameMessage, out);
}

// One table serves both declaring and updating, which keeps keys and value types the same in both.
// The window side is published in full here, while WriteSettings stores half of it.
void GOVCheckInkCoverage::Declare(bool declare) {
    using namespace checkinkcoverage;
    const std::pair<const GBuffer*, GSharedObject<GValueImp>> values[] = {
        {&kReferenceCoverageKey, Value<int32_t>(mReferenceCoverage)},
        {&kCompareOperatorKey, Value<int32_t>(mCompareOperator)},
        {&kWindowSideKey, Value<double>(mWindowSide)},
        {&kPageBoxTypeKey, Value<int32_t>(mPageBoxType)},
        {&kInkCoverageOptionKey, Value<int32_t>(mInkCoverageOption)},
        {&kIgnoreModeKey, Value<bool>(mIgnorePaperWhite)},
    };
    for (const auto& value : values) {
        if (declare)
            DeclareSetting(*value.first, value.second);
        else
            SetSetting(*value.first, value.second);
    }
}

void GOVCheckInkCoverage::PublishDefaults() {
    Declare(true);
}

void GOVCheckInkCoverage::PublishValues() {
    Declare(false);
}

// Values that are missing are treated in two ways: the reference coverage, window side and
// paper-white flag keep what the member holds, while the operator falls back to 1 and the box type
// and coverage option to 0.
void GOVCheckInkCoverage::LoadSettings() {
    using namespace checkinkcoverage;
    if (const int32_t* v = GetValueAs<int32_t>(GetSetting(kReferenceCoverageKey).Get()))
        mReferenceCoverage = *v;
    const int32_t* op = GetValueAs<int32_t>(GetSetting(kCompareOperatorKey).Get());
    mCompareOperator = op ? *op : 1;
    if (const double* v = GetValueAs<double>(GetSetting(kWindowSideKey).Get()))
        mWindowSide = *v;
    const int32_t* box = GetValueAs<int32_t>(GetSetting(kPageBoxTypeKey).Get());
    mPageBoxType = box ? *box : 0;
    const int32_t* option = GetValueAs<int32_t>(GetSetting(kInkCoverageOptionKey).Get());
    mInkCoverageOption = option ? *option : 0;
    if (const bool* v = GetValueAs<bool>(GetSetting(kIgnoreModeKey).Get()))
        mIgnorePaperWhite = *v;
}

void GOVCheckInkCoverage::WriteSettings(const GOTaggedRecord& record) const {
    using namespace checkinkcoverage;
    record.WriteLong(kReferenceCoverageTag, mReferenceCoverage);
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    // The record holds half the side and ReadSettings doubles it: a side of 15 is written as 7.5.
    // Both places must change together.
    record.WriteDouble(kWindowSideTag, mWindowSide / 2);
    record.WriteLong(kPageBoxTypeTag, mPageBoxType);
    // The two newer tags are written, with version 3, just when they differ from what older
    // versions imply, which is option 1 without ignoring paper white. Otherwise the version is 2,
    // or 1 in the legacy report mode. Option 0, for example, gives version 3.
    const bool newer = mInkCoverageOption != 1 || mIgnorePaperWhite;
    if (newer) {
        record.WriteLong(kInkCoverageOptionTag, mInkCoverageOption);
        record.WriteBool(kIgnoreModeTag, mIgnorePaperWhite);
    }
    const int32_t version = newer ? 3 : GetReportMode() == kLegacyReportMode ? 1 : 2;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

// Starts from presets, which stay in force if the version is not 1 to 3. Versions 1 and 2 keep
// option 1 and do not ignore paper white, matching the condition under which WriteSettings uses
// them. The result is true in each case.
bool GOVCheckInkCoverage::ReadSettings(const GOTaggedRecord& record) {
    mReferenceCoverage = 300;
    mCompareOperator = 6;
    mWindowSide = 0;
    mPageBoxType = 1;
    mInkCoverageOption = 1;
    mIgnorePaperWhite = false;
    const int32_t version = ReadVersions(record);
    if (version == 3) {
        mInkCoverageOption = 0;
        record.ReadLong(kInkCoverageOptionTag, mInkCoverageOption);
        record.ReadBool(kIgnoreModeTag, mIgnorePaperWhite);
    }
    if (version >= 1 && version <= 3) {
        record.ReadLong(kReferenceCoverageTag, mReferenceCoverage);
        // For a known version, a missing operator means 1, not the preset 6.
        mCompareOperator = 1;
        if (record.Has(kCompareOperatorTag))
            record.ReadLong(kCompareOperatorTag, mCompareOperator);
        double half = 0;
        record.ReadDouble(kWindowSideTag, half);
        mWindowSide = half * 2;
        mPageBoxType = 0;
        record.ReadLong(kPageBoxTypeTag, mPageBoxType);
    }
    // Brings the published settings into line with the members just read.
    PublishValues();
    return true;
}

// Chooses the message by coverage option and paper-white flag; an option other than 0 or 1 leaves
// the message as it was. Comparator, reference and window side are the same for all pages, so they
// are put on the configuration here. A second configuration is created for pages that cannot be
// measured.
void GOVCheckInkCoverage::ConfigurationCreated() {
    using namespace checkinkcoverage;
    int32_t message = 0;
    if (mInkCoverageOption == 1)
        message = mIgnorePaperWhite ? kTotalIgnoringWhiteMessage : kTotalMessage;
    else if (mInkCoverageOption == 0)
        message = mIgnorePaperWhite ? kSeparationIgnoringWhiteMessage : kSeparationMessage;
    if (message != 0)
        SetMessage(message);
    if (GrRecordConfiguration* own = GetRecordConfiguration()) {
        if (IsRecordEnabled(own)) {
            const GName comparator("Comparator");
            const GName reference("ReferenceInkCoverage");
            if (IsKeyEnabled(own, comparator))
                SetRecordConstant(own, comparator, new GrValueComparator(mCompareOperator));
            if (IsKeyEnabled(own, reference))
                SetRecordConstant(own, reference, new GrValueNumber(mReferenceCoverage));
            LogNumberWithUnit(own, GName("SurfaceSide"), mWindowSide);
        }
    }
    mFailure = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
    if (mFailure)
        SetRecordMessage(mFailure, kFailureMessage);
}

// While areas are present the result is identified by them and the serial; with none, as in a
// failure report, the default identity applies.
GrObjectIDPtr GOVCheckInkCoverage::CurrentObjectID() {
    if (mAreas.GetCount() == 0)
        return GOVDefaultCheck::CurrentObjectID();
    return GrObjectIDPtr(new GrAreaID(mAreas, mSerial));
}

// Rendering is costly, so a page is skipped when its result would go nowhere: logging is off and
// nothing is collecting all results, or there is no report database.
void GOVCheckInkCoverage::VisitPage(GOPage* page) {
    if (page == nullptr || (GetSeverity() == kDoNotLog && !IsCollectingAll()) ||
        !GrReportDatabase::Current())
        return;
    CheckPage(page);
}

// A box type outside the range kMediaBox to 5 is replaced by the media box.
int32_t GOVCheckInkCoverage::RenderedBoxType() const {
    return mPageBoxType >= GOPage::kMediaBox && mPageBoxType <= 5 ? mPageBoxType
                                                                  : int32_t(GOPage::kMediaBox);
}

// Renders the box at the given resolution and scans it with a square window given in pixels of
// that resolution. Option 0 compares the inks separately, other values compare their total. The
// box must be in page matrix space, as CheckPage passes it.
void GOVCheckInkCoverage::MeasureInkCoverage(GOPage& page, const GRectBase<double>& box,
                                             double resolution, int32_t window, bool confirm,
                                             Measure& out) const {
    // The size test has to precede the rendering, as it is what bounds time and memory.
    checkinkcoverage::RequireRenderable(box, resolution);
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = new GOVRenderingGuardForOptionalContent(&page, 0);
    guard.mOwned = true;
    out.image = std::make_unique<GprRenderedImage>(&page, box, GprResolutionSettings(resolution),
                                                   mIgnorePaperWhite ? 0 : 1, nullptr, guard);
    out.resolution = resolution;
    GOVInkCoverageScanner scanner;
    scanner.InitForRenderedImage(*out.image, mCompareOperator, double(mReferenceCoverage),
                                 mInkCoverageOption != 0 ? kInkModeTotal : kInkModeEachSelected,
                                 mIgnorePaperWhite);
    // For a confirmation a yes or no is enough, so the scan stops at the first hit and collects no
    // regions.
    if (confirm) {
        out.found = scanner.FindFirst(window, window);
        return;
    }
    scanner.FindAll(window, window, out.regions);
    out.found = out.regions.GetCount() > 0;
}

// Areas from the previous page are dropped first, so that they cannot identify a result of this
// one. A page without hits returns without a record.
void GOVCheckInkCoverage::CheckPage(GOPage* page) {
    using namespace checkinkcoverage;
    if (page == nullptr)
        return;
    mAreas.RemoveAll();
    try {
        const GRectBase<double> box =
            page->GetBox(RenderedBoxType(), true, GOPage::kPageMatrixSpace);
        // A negative, infinite or NaN side counts as 0, which leads to the 72 dpi path with a
        // window of one pixel.
        const double side = std::isfinite(mWindowSide) && mWindowSide > 0 ? mWindowSide : 0;
        // Makes one coarse pixel half the window side: a side of 10 points gives 72 / 5 = 14.4
        // dpi, or 5 points per pixel. A square of the full side then contains at least one whole
        // pixel wherever the pixel grid falls, so a window of one pixel is enough to find it.
        const double coarse = side != 0 ? kFineResolution / (side / 2) : kFineResolution;
        // The cap keeps the conversion to int32_t below in range for huge sides.
        const double truncated = std::trunc(std::min(side, 1e9));
        // At 72 dpi a pixel is one point, and a square of 10 points that is not aligned to the
        // grid is sure to hold just 9 whole pixels each way, hence one less than the side.
        // Ignoring paper white uses a single pixel whatever the side.
        const int32_t window = mIgnorePaperWhite ? 1 : truncated >= 2 ? int32_t(truncated) - 1 : 1;
        Measure measure;
        // Above 36 dpi, that is for sides under 4 points, a coarse pass would save little, so the
        // page is measured at 72 dpi directly. A side of 4 gives exactly 36 and takes the coarse
        // path.
        if (mIgnorePaperWhite || coarse > 36) {
            MeasureInkCoverage(*page, box, kFineResolution, window, false, measure);
            if (measure.found)
                ReportInkCoverage(*page, box, measure);
            return;
        }
        MeasureInkCoverage(*page, box, coarse, 1, false, measure);
        if (!measure.found)
            return;
        std::vector<GOVInkCoverageScanner::Rect> thin;
        bool stands = false;
        for (int32_t i = 0; i < measure.regions.GetCount() && !stands; ++i)
            for (int32_t j = 0; j < measure.regions[i].GetCount() && !stands; ++j) {
                const GOVInkCoverageScanner::Rect& r = measure.regions[i][j];
                // Two coarse pixels make up the full window side, so a region of at least 2 by 2
                // is accepted as it is. One such region settles the page and ends both loops.
                stands = r.mX1 - r.mX0 >= 2 && r.mY1 - r.mY0 >= 2;
                // A thinner hit may belong to an area reaching into the neighbouring pixels, so it
                // is widened by one pixel on each side: 4..5 becomes 3..6.
                thin.push_back(
                    GOVInkCoverageScanner::Rect(r.mX0 - 1, r.mY0 - 1, r.mX1 + 1, r.mY1 + 1));
            }
        if (!stands) {
            const GMatrix toBox = measure.image->GetImageMatrix();
            bool confirmed = false;
            // Widened suspects often share their margins; merging them avoids rendering the same
            // part several times and keeps an area lying across two suspects in one piece.
            for (const GOVInkCoverageScanner::Rect& suspect : MergeOverlapping(thin)) {
                Measure fine;
                MeasureInkCoverage(*page, PixelsToBox(suspect, toBox), kFineResolution, window,
                                   true, fine);
                // The assignment is intended: the first confirmed suspect ends the search.
                if ((confirmed = fine.found))
                    break;
            }
            if (!confirmed)
                return;
        }
        // Whether accepted directly or confirmed, the page is reported with the regions of the
        // coarse image; the fine images serve just to decide.
        ReportInkCoverage(*page, box, measure);
    } catch (const GException& exception) {
        // Clearing the areas lets CurrentObjectID fall back to the default identity for the
        // failure record.
        mAreas.RemoveAll();
        const int32_t mode = GetReportMode();
        if (mode == kReportModeSilent)
            return;
        // Modes other than silent and reason pass the exception on to the caller.
        if (mode != kReportModeReason)
            throw;
        ReportFailure(exception);
    }
}

// Regions are thinned out, converted to page coordinates and stored before the configuration is
// tested, so mAreas is filled even if no record is added.
void GOVCheckInkCoverage::ReportInkCoverage(GOPage& page, const GRectBase<double>& box,
                                            Measure& measure) {
    using namespace checkinkcoverage;
    std::vector<GOVInkCoverageScanner::Rect> kept;
    for (int32_t i = 0; i < measure.regions.GetCount(); ++i)
        for (int32_t j = 0; j < measure.regions[i].GetCount(); ++j) {
            const GOVInkCoverageScanner::Rect& r = measure.regions[i][j];
            const double halfWidth = (r.mX1 - r.mX0) / 2.0;
            const double halfHeight = (r.mY1 - r.mY0) / 2.0;
            bool covered = false;
            // A rectangle is dropped if a single kept one covers at least half its width and half
            // its height. With 0..10 against a kept 4..20 the overlap is 6, which reaches the 5
            // needed in that direction. Earlier rectangles win, so the order of the regions
            // matters.
            for (const GOVInkCoverageScanner::Rect& k : kept)
                covered = covered || (Overlap(r.mX0, r.mX1, k.mX0, k.mX1) >= halfWidth &&
                                      Overlap(r.mY0, r.mY1, k.mY0, k.mY1) >= halfHeight);
            if (!covered)
                kept.push_back(r);
        }
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    // The image matrix leads from pixels to page matrix space, and the inverse page matrix leads
    // on from there to the page's own coordinates. This must happen before the image is replaced
    // below, as the regions fit just the image they were measured on.
    GMatrix toPage = measure.image->GetImageMatrix();
    toPage.Concat(InverseOrIdentity(pageMatrix));
    mAreas.RemoveAll();
    for (const GOVInkCoverageScanner::Rect& r : kept)
        mAreas.Append(PixelsToBox(r, toPage));
    NextSerialNumber(mSerial);

    GrRecordConfiguration* own = GetRecordConfiguration();
    if (!own || !IsRecordEnabled(own))
        return;
    const GName highlighting("SeverityHighlighting");
    if (IsKeyEnabled(own, highlighting)) {
        const double area = (box.mX1 - box.mX0) * (box.mY1 - box.mY0);
        // At 72 dpi a square point is one pixel, so the area can be compared with the pixel budget
        // directly. An area of 40,000,000 gives 72 * sqrt(0.25) = 36 dpi.
        const double wanted = area <= kHighlightPixelBudget
                                  ? kFineResolution
                                  : kFineResolution * std::sqrt(kHighlightPixelBudget / area);
        // The measured image is reused if its resolution is within a tenth of the larger value: 72
        // against 66 differs by 6, less than 7.2, and is kept, while a coarse 14.4 is rendered
        // again.
        if (std::fabs(wanted - measure.resolution) > 0.1 * std::max(wanted, measure.resolution)) {
            GprRenderedImage::GuardHolder guard;
            guard.mGuard = new GOVRenderingGuardForOptionalContent(&page, 0);
            guard.mOwned = true;
            // Frees the old image first, so that the two are not held in memory together.
            measure.image.reset();
            measure.image =
                std::make_unique<GprRenderedImage>(&page, box, GprResolutionSettings(wanted),
                                                   mIgnorePaperWhite ? 0 : 1, nullptr, guard);
            measure.resolution = wanted;
        }
        // The highlighting needs a scratch document to hold its form. If there is none, or no form
        // results, the record is still added without it.
        GODocument* scratch = GODocument::ScratchDocument();
        GOResource* form =
            scratch ? MakeInkCoverageHighlightForm(*measure.image, mCompareOperator,
                                                   double(mReferenceCoverage),
                                                   page.GetRawBox(GOPage::kMediaBox), pageMatrix,
                                                   *scratch, mInkCoverageOption, mIgnorePaperWhite)
                    : nullptr;
        if (form)
            AddValue(own, highlighting, GrValueRef(new GrValueViewingMode(form)));
    }
    // Comes last, after the highlighting value has been added to the configuration.
    AddInstance(own);
}

// Does nothing if ConfigurationCreated has produced no failure configuration or that record is
// disabled.
void GOVCheckInkCoverage::ReportFailure(const GException& exception) {
    if (mFailure && IsRecordEnabled(mFailure))
        LogLocalizedMessage(mFailure, GName("Reason"), exception);
}

void CreateCheckInkCoverage(GOVisitorRegistration&) {
    Register(new GOVCheckInkCoverage());
}
