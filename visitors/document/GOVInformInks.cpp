/*
 * Measures ink use page by page and keeps a running total for the document. InformPage calls
 * MeasurePage, which renders the page, sums the channel bytes and converts them to square points;
 * the result is logged and then added to mInks and mTotal. LeaveDocument logs those totals and
 * empties them, and PrepareRun empties them too, so a run starts from zero. A page whose
 * measurement throws adds nothing, since logging and adding both come after it.
 */
#include "visitors/document/GOVInformInks.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/render/GprPreviewInk.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOPage.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
namespace informinks {

const int32_t kGOVInformInksNameMessage = 474160;
const int32_t kGOVInformInksRecordMessage = 4311163;
const int32_t kCategory = 6;
const int32_t kSubID = 3;
const int32_t kGOVInformInksVersion = 1;
const double kBaseResolution = 36.0;
const double kPixelBudget = 1000000.0;
// What rounding may add to the budget before a page counts as one that cannot be measured.
const int64_t kPixelLimit = 4000000;
// Channel bytes are read in blocks of this many pixels (fewer with very many inks).
const int32_t kBlockPixels = 102400;
const int32_t kManyInksBlockPixels = 1024;
const int32_t kManyInks = 100;
const int32_t kAntiAliasing = 1;

const char* const kProcessInks[] = {"Cyan", "Magenta", "Yellow", "Black"};

} // namespace informinks
} // namespace

GOVInformInks::GOVInformInks() : mTotal(0) {
    SetID(kVisitorID);
    SetSubID(informinks::kSubID);
}

GOVInformInks::GOVInformInks(const GOVInformInks& other) : GOVDefaultInform(other), mTotal(0) {}

GOVInformInks::~GOVInformInks() = default;

GOVisitorBase* GOVInformInks::Clone() const {
    return new GOVInformInks(*this);
}

void GOVInformInks::PrepareRun() {
    GOVDefaultInform::PrepareRun();
    mInks.RemoveAll();
    mTotal = 0;
}

int32_t GOVInformInks::GetVersion() const {
    return informinks::kGOVInformInksVersion;
}

void GOVInformInks::GetName(GString& out) const {
    LookupLocalizedString(informinks::kGOVInformInksNameMessage, out);
}

void GOVInformInks::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformInks::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Pixels grow with the square of the resolution, hence the square root. A page of 612 by 792
// points gives 121176 pixels and stays at 36 dpi; one of 2384 by 3370 gives 2008520 and is
// measured at about 25.4. An area of zero yields 36 as well, without being divided by.
double GOVInformInks::MeasuringResolution(double width, double height) {
    using namespace informinks;
    // The pixel count at 36 dpi, a quarter of the area in square points.
    const double pixels = std::floor(width * height * 1296.0 / 5184.0);
    if (pixels >= kPixelBudget + 1)
        return kBaseResolution * std::sqrt(kPixelBudget / pixels);
    return kBaseResolution;
}

void GOVInformInks::MeasurePage(GOPage& page, GTable<Ink>& inks, double& area) {
    using namespace informinks;
    inks.RemoveAll();
    area = 0;
    const GRectBase<double> box = page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    const double width = box.mX1 - box.mX0;
    const double height = box.mY1 - box.mY0;
    // Two finite sides can still have an infinite product, so the area is tested too.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(width * height))
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    const double resolution = MeasuringResolution(std::fabs(width), std::fabs(height));

    // Rounding each side up to a whole pixel can take a sliver of a page far beyond the budget
    // along its long side: such a page is refused rather than rendered.
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    GprRenderedImage::PixelSize(box, GprResolutionSettings(resolution), pixelWidth, pixelHeight);
    // Multiplied in 64 bits, as the product of two sides may not fit in 32. A box of 0.001 by
    // 20000000 points has an area of 5000 pixels and keeps 36 dpi, yet renders to 1 by 10000000
    // pixels and is refused.
    if (int64_t(std::max(pixelWidth, 1)) * std::max(pixelHeight, 1) > kPixelLimit)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);

    // Borrowed by the image, which it outlives.
    GOVRenderingGuardForOptionalContent optionalContent(&page, 0);
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = &optionalContent;
    GprRenderedImage image(&page, box, GprResolutionSettings(resolution), kAntiAliasing, nullptr,
                           guard);

    // Sums are matched to inks by index alone, so inks must be appended in channel order.
    for (const char* name : kProcessInks)
        inks.Append(Ink{GString(name), 0.0});
    GTable<GprPreviewInk> spots;
    GetPreviewInks(image, spots);
    for (int32_t i = 0; i < spots.GetCount(); ++i)
        inks.Append(Ink{spots[i].GetNameText(), 0.0});

    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    const int32_t count = inks.GetCount();
    // With a channel more or fewer than there are inks, bytes would be credited to the wrong inks
    // from the second pixel on.
    if (stream.GetStride() != count)
        throw GprSimpleException(GprSimpleException::kNoSpaceGatherer);
    const int32_t blockPixels = count >= kManyInks ? kManyInksBlockPixels : kBlockPixels;
    std::vector<uint64_t> sums(size_t(count), 0);
    GBuffer block;
    for (;;) {
        const int32_t read = stream.Read(block, blockPixels * count);
        if (read <= 0)
            break;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block.Data());
        // Blocks hold whole pixels, so every block starts at the first ink.
        int32_t channel = 0;
        for (int32_t i = 0; i < read; ++i) {
            sums[size_t(channel)] += bytes[i];
            if (++channel == count)
                channel = 0;
        }
        // A short block is the last one; data that ends on a full block is ended by the next,
        // empty read.
        if (read < blockPixels * count)
            break;
    }

    const double pixelsPerSquarePoint = resolution * resolution / 5184.0;
    // Runs from the end so that RemoveAt leaves the lower indices in step with sums. At 36 dpi a
    // square point holds 0.25 pixels, so one pixel of full ink comes to 255 / (0.25 * 255) = 4
    // square points.
    for (int32_t i = count - 1; i >= 0; --i) {
        const double sum = double(sums[size_t(i)]);
        if (GComparisonTolerance::IsNearlyEqual(sum, 0.0))
            inks.RemoveAt(i);
        else
            inks[i].mLevel = sum / (pixelsPerSquarePoint * 255.0);
    }
    // Taken from the rendered pixels rather than the box, so that area and ink levels rest on the
    // same grid.
    area = double(image.GetPixelCount()) / pixelsPerSquarePoint;
}

void GOVInformInks::InformPage(GOPage* page) {
    static const GName kCoverage("Coverage");
    GTable<Ink> inks;
    double area = 0;
    MeasurePage(*page, inks, area);
    LogOwnInkCoverage(kCoverage, GrValueInkCoverage(area, inks));
    mTotal += area;
    // An ink is appended when its name is not in mInks yet, so names stay unique there. Cyan 10 on
    // one page and Cyan 3 on the next give Cyan 13.
    for (int32_t i = 0; i < inks.GetCount(); ++i) {
        int32_t found = -1;
        for (int32_t j = mInks.GetCount() - 1; j >= 0 && found < 0; --j)
            if (mInks[j].mName == inks[i].mName)
                found = j;
        if (found >= 0)
            mInks[found].mLevel += inks[i].mLevel;
        else
            mInks.Append(inks[i]);
    }
}

void GOVInformInks::LeaveDocument(GODocument*) {
    static const GName kCoverage("Coverage");
    LogOwnInkCoverage(kCoverage, GrValueInkCoverage(mTotal, mInks));
    mInks.RemoveAll();
    mTotal = 0;
}

void GOVInformInks::ConfigurationCreated() {
    SetMessage(informinks::kGOVInformInksRecordMessage);
}

int32_t GOVInformInks::GetCategory() const {
    return informinks::kCategory;
}

void CreateInformInks(GOVisitorRegistration&) {
    Register(new GOVInformInks());
}
