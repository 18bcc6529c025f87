/*
 * Derives what can be worked out from an image's own answers (component count, decode defaults,
 * decoded size, kind, box, resolution, hit tests) and steers the replacement of its samples.
 * ApplyFilter takes one of three routes: recolour an Indexed palette, swap the colour space alone,
 * or pull new samples through a sink into SetData or SetDataAndColorSpace. FitFiltersToImageData
 * separately adapts filter descriptors to new data, one at a time. The page and content matrices
 * come from the top of GOContextStack, so GetEffectiveResolution and the walked forms of
 * GetPlacedBox depend on where the walk stands.
 */
#include "model/elements/GOImageInterface.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOImageFilterSource.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageChainingFilter.h"
#include "model/resources/GOImageFilterSink.h"
#include "model/resources/GOIndexedSpace.h"
#include "pdf/objects/GADCTFilterImp.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAJPXFilterImp.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr int32_t kImageDimensionsUnusable = 1116000;
constexpr int32_t kImageColorSpaceUnusable = 1116001;
constexpr int32_t kImageBitsUnusable = 1116017;
constexpr int32_t kICCProfileUnreadable = 1112017;

// The DCT colour transform for new data whose descriptor never said: YCC pays off for RGB and
// CMYK images from about a thousand samples on.
int32_t ImageDefaultColorTransform(const std::pair<int32_t, int32_t>& size,
                                   GOColorSpaceResource* space) {
    if (!space)
        return 0;
    const int32_t type = space->GetType();
    if (type != GOColorSpaceResource::kDeviceRGB && type != GOColorSpaceResource::kDeviceCMYK &&
        type != GOColorSpaceResource::kCalRGB)
        return 0;
    // The factors are widened before multiplying, as 65536 x 65536 would overflow 32 bits. An RGB
    // image of 40 x 25 reaches 1000 and answers 1, one of 30 x 30 stops at 900 and answers 0.
    const int64_t area = int64_t(size.first) * int64_t(size.second);
    return size.first >= 1000 || size.second >= 1000 || area >= 1000 ? 1 : 0;
}

GAFilter ImageDefaultFlateFilter() {
    return MakeFlateFilter(1, 1, 1, 8);
}

// The whole decoded profile, refused beyond the bound: the stream is outside data and may
// inflate without end.
GBuffer ImageICCProfileBytes(GOColorSpaceResource& space) {
    std::unique_ptr<GInStream> data(space.OpenICCProfileStream());
    GBuffer profile;
    GBuffer chunk;
    while (data->Read(chunk, GInStream::kCopyChunkSize) > 0) {
        // The test runs before the chunk is appended, so the profile never grows past the bound
        // and the subtraction never goes negative. A profile of exactly 67108864 bytes passes; one
        // byte more throws.
        if (chunk.Length() > GOImageInterface::kMaxICCProfileBytes - profile.Length())
            throw GOSimpleException(kICCProfileUnreadable);
        profile += chunk;
    }
    return profile;
}

void FitJPXFilter(GAJPXFilterImp& jpx, const std::pair<int32_t, int32_t>& size, int32_t components,
                  int32_t bitsPerComponent, GOColorSpaceResource* space) {
    jpx.SetSize(size);
    jpx.SetColors(components);
    jpx.SetBitsPerComponent(bitsPerComponent);
    // A null space enters the switch as 0. Types without a case of their own, such as Indexed or
    // Separation, end in the default and leave the descriptor without a colour space.
    switch (space ? space->GetType() : 0) {
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
        jpx.SetColorSpace(GAJPXFilterImp::kColorSpaceSRGB, GBuffer());
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        jpx.SetColorSpace(GAJPXFilterImp::kColorSpaceCMYK, GBuffer());
        break;
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalGray:
        jpx.SetColorSpace(GAJPXFilterImp::kColorSpaceGray, GBuffer());
        break;
    case GOColorSpaceResource::kLab:
        jpx.SetColorSpace(GAJPXFilterImp::kColorSpaceCIELab, GBuffer());
        break;
    case GOColorSpaceResource::kICCBased:
        jpx.SetColorSpace(GAJPXFilterImp::kColorSpaceICC, ImageICCProfileBytes(*space));
        break;
    default:
        jpx.SetColorSpace(GAJPXFilterImp::kColorSpaceNone, GBuffer());
        break;
    }
}

// Answers either the descriptor it was given, adjusted through its setters, or a new one that
// takes its place. An invalid descriptor and the types without a case come back untouched.
GAFilter FitOneFilter(const GAFilter& filter, const std::pair<int32_t, int32_t>& size,
                      int32_t components, int32_t bitsPerComponent, GOColorSpaceResource* space) {
    if (!filter.IsValid())
        return filter;
    switch (filter.GetFilterType()) {
    case GAFilterImp::kCCITT:
        // CCITT codes bilevel data only, so an image that has become 8-bit grey cannot keep it.
        if (components != 1 || bitsPerComponent != 1)
            return ImageDefaultFlateFilter();
        filter.SetCCITTFilterColumns(size.first);
        filter.SetCCITTFilterRows(size.second);
        return filter;
    case GAFilterImp::kDCT: {
        // Five components, as a DeviceN space may have, or 16-bit samples rule DCT out.
        if (bitsPerComponent != 8 || components > 4)
            return ImageDefaultFlateFilter();
        // The DCT geometry is given when the filter is made, so a new descriptor is built; quality
        // and colour transform are carried over from the old one.
        GAFilter fitted = MakeDCTFilter(filter.GetDCTFilterColorTransform(false), size.first,
                                        size.second, components, filter.GetDCTFilterQuality());
        int32_t transform = filter.GetDCTFilterColorTransform(true);
        // Here -1 means the descriptor never said. A 300 x 200 DeviceRGB image then gets 1, a
        // DeviceGray image 0 at any size.
        if (transform == -1)
            transform = ImageDefaultColorTransform(size, space);
        fitted.SetDCTFilterColorTransform(transform, true);
        return fitted;
    }
    // A predictor works on whole rows, so components, bits and columns must match the new data
    // together; with old values the row boundaries would fall in the wrong places. The LZW case
    // follows the same rule.
    case GAFilterImp::kFlate:
        filter.SetFlateFilterColors(components);
        filter.SetFlateFilterBitsPerComponent(bitsPerComponent);
        filter.SetFlateFilterColumns(size.first);
        return filter;
    case GAFilterImp::kLZW:
        filter.SetLZWFilterColors(components);
        filter.SetLZWFilterBitsPerComponent(bitsPerComponent);
        filter.SetLZWFilterColumns(size.first);
        return filter;
    case GAFilterImp::kJPX:
        if (GAJPXFilterImp* jpx = filter.GetImp()->AsJPX())
            FitJPXFilter(*jpx, size, components, bitsPerComponent, space);
        return filter;
    default:
        return filter;
    }
}

// Wide enough for width x components x bits x height of any 32-bit factors.
__extension__ typedef unsigned __int128 ImageWideCount;

// The unit square through the matrix.
void ImageCornersThrough(const GMatrix& matrix, GPointBase<double> (&corners)[4]) {
    // The corners run round the square, so neighbours in the array share an edge. Overlaps relies
    // on this when it pairs corner i with corner (i + 1) % 4.
    const GPointBase<double> unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = unit[i];
        corners[i].Transform(matrix);
    }
}

// Twice the signed area of the triangle o, a, b: the sign tells on which side of the line oa the
// point b lies, and 0 means the three are in line. For (0,0), (1,0), (0,1) it is 1.
double ImageCross(const GPointBase<double>& o, const GPointBase<double>& a,
                  const GPointBase<double>& b) {
    return (a.mX - o.mX) * (b.mY - o.mY) - (a.mY - o.mY) * (b.mX - o.mX);
}

// A bounding box test only, so p must already be known to lie on the line through a and b; the
// caller asks only after a cross product of 0.
bool ImageOnSegment(const GPointBase<double>& a, const GPointBase<double>& b,
                    const GPointBase<double>& p) {
    return std::min(a.mX, b.mX) <= p.mX && p.mX <= std::max(a.mX, b.mX) &&
           std::min(a.mY, b.mY) <= p.mY && p.mY <= std::max(a.mY, b.mY);
}

// Whether the closed segments ab and cd meet.
bool ImageSegmentsMeet(const GPointBase<double>& a, const GPointBase<double>& b,
                       const GPointBase<double>& c, const GPointBase<double>& d) {
    // d1 and d2 place a and b relative to the line cd, d3 and d4 place c and d relative to the
    // line ab. The segments properly cross when both pairs have strictly opposite signs.
    const double d1 = ImageCross(c, d, a);
    const double d2 = ImageCross(c, d, b);
    const double d3 = ImageCross(a, b, c);
    const double d4 = ImageCross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // Touching ends and collinear overlaps have a zero among the four. With ab from (0,0) to (2,0)
    // and cd from (1,0) to (1,3), d3 is 0 and c lies on ab, so they meet.
    return (d1 == 0 && ImageOnSegment(c, d, a)) || (d2 == 0 && ImageOnSegment(c, d, b)) ||
           (d3 == 0 && ImageOnSegment(a, b, c)) || (d4 == 0 && ImageOnSegment(a, b, d));
}

// Inside in either corner order.
bool ImageQuadHolds(const GQuad& quad, const GPointBase<double>& point) {
    if (quad.Contains(point))
        return true;
    // A mirroring matrix turns the image's corners the other way round, so the outline is tried in
    // both directions.
    const GQuad reversed(quad.mPoints[3], quad.mPoints[2], quad.mPoints[1], quad.mPoints[0]);
    return reversed.Contains(point);
}

} // namespace

GOImageInterface::~GOImageInterface() = default;

// The quad must be in the coordinates that GetMatrix maps to, as no content or page matrix is
// applied here. The two containment tests are needed beside the edge test because an outline lying
// wholly inside the other crosses none of its edges.
bool GOImageInterface::Overlaps(const GQuad& quad) {
    GPointBase<double> corners[4];
    ImageCornersThrough(GetMatrix(), corners);
    const GQuad image(corners[0], corners[1], corners[2], corners[3]);
    if (std::all_of(std::begin(corners), std::end(corners),
                    [&](const GPointBase<double>& corner) { return ImageQuadHolds(quad, corner); }))
        return true;
    if (std::all_of(
            std::begin(quad.mPoints), std::end(quad.mPoints),
            [&](const GPointBase<double>& corner) { return ImageQuadHolds(image, corner); }))
        return true;
    // All 16 pairs of edges are tried; the modulo closes each outline from its last corner to its
    // first.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (ImageSegmentsMeet(corners[i], corners[(i + 1) % 4], quad.mPoints[j],
                                  quad.mPoints[(j + 1) % 4]))
                return true;
    return false;
}

GSharedObject<GOColorSpaceResource>
GOImageInterface::OfferColorSpace(GOVisitor& visitor, const GOColorSpec& stencilColor,
                                  int32_t noStencilColor, bool& stencil,
                                  GSharedObject<GOColorSpaceResource>& offered) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    // Set before the first return, so the caller reads a defined flag even when the strategy
    // offers no fill colour spaces.
    stencil = false;
    if (!strategy.GetOfferFillColorSpaces())
        return GSharedObject<GOColorSpaceResource>();
    stencil = IsImageMask();
    if (stencil && !stencilColor.HasColorSpace())
        throw GOSimpleException(noStencilColor);
    offered = stencil ? stencilColor.GetColorSpace() : GetColorSpace();
    if (offered.IsNull() || !strategy.FirstVisitOfResource(offered.Get(), visitor))
        return GSharedObject<GOColorSpaceResource>();
    const GSharedObject<GOResource> replacement = strategy.ReplaceResource(offered.Get());
    // The pair is registered before the selection test, so an image that is not selected still
    // records the replacement though it gets nothing to install.
    strategy.TranslateObject(offered.Get(), replacement.Get(), false);
    if (!GetElement()->IsSelected())
        return GSharedObject<GOColorSpaceResource>();
    // A null replacement, or one that is not a colour space, becomes null through the cast.
    return GSharedObject<GOColorSpaceResource>(
        dynamic_cast<GOColorSpaceResource*>(replacement.Get()));
}

void GOImageInterface::GetPlacedBox(GRectBase<double>& box, int32_t space) const {
    GPointBase<double> corners[4];
    ImageCornersThrough(GetMatrix(), corners);
    // Any other value leaves the corners in the matrix's own coordinates.
    if (space == 1 || space == 2) {
        const GMatrix& walk =
            space == 1 ? GOContextStack::TopContentMatrix() : GOContextStack::TopPageMatrix();
        for (GPointBase<double>& corner : corners)
            corner.Transform(walk);
    }
    // Starting from the first corner rather than from zeros keeps the origin out of boxes that lie
    // away from it. All four corners count, as rotation moves the extremes: a matrix taking (1,0)
    // to (0,100) and (0,1) to (-50,0) gives the box -50, 0, 0, 100.
    box = GRectBase<double>(corners[0].mX, corners[0].mY, corners[0].mX, corners[0].mY);
    for (int i = 1; i < 4; ++i) {
        box.mX0 = std::min(box.mX0, corners[i].mX);
        box.mY0 = std::min(box.mY0, corners[i].mY);
        box.mX1 = std::max(box.mX1, corners[i].mX);
        box.mY1 = std::max(box.mY1, corners[i].mY);
    }
}

const GOObjectKindSet& GOImageInterface::GetKindSet() const {
    static const GOObjectKindSet kinds(kKind);
    return kinds;
}

bool GOImageInterface::ApplyFilter(std::unique_ptr<GOImageChainingFilter> filter) {
    if (!filter)
        return false;
    // A stencil mask counts as having no space here, which also keeps it out of the palette route.
    GOColorSpaceResource* space = IsImageMask() ? nullptr : GetColorSpace();
    if (space && (space->GetType() & GOColorSpaceResource::kIndexed) &&
        filter->CanFilterPalette()) {
        auto* indexed = dynamic_cast<GOIndexedSpace*>(space);
        if (!indexed)
            throw GOSimpleException(kImageColorSpaceUnusable);
        // Only the palette's colours are filtered; the samples are indices and stay valid. A null
        // palette means nothing changed.
        GOColorSpaceResource* palette = indexed->FilterPalette(*filter);
        if (!palette)
            return false;
        SetColorSpace(palette);
        return true;
    }
    // The source is attached before the filter is asked for its colour space, size and depth, so
    // those answers can draw on the image.
    filter->SetUpstream(std::make_unique<GOImageFilterSource>(*this, true));
    GOColorSpaceResource* output = filter->GetColorSpace();
    // No output space, the same object or an equal space all count as no change; an output space
    // where the image had none counts as a change.
    const bool otherSpace = output && output != space && !(space && space->IsEqual(*output));
    if (filter->LeavesSamplesUnchanged()) {
        if (!otherSpace)
            return false;
        SetColorSpace(output);
        return true;
    }
    GTable<GAFilter> stored;
    GetFilters(stored);
    GTable<GAFilter> filters;
    // GetFilters lists the descriptors in decoding order, while writing applies them the other way
    // round: ASCII85, DCT becomes DCT, ASCII85.
    for (int32_t i = stored.GetCount() - 1; i >= 0; --i)
        filters.Append(stored[i]);
    // Everything needed from the filter is read now, because the move into the sink leaves this
    // pointer null.
    std::pair<int32_t, int32_t> size(0, 0);
    filter->GetSize(size);
    const int32_t components = filter->GetComponentCount();
    const int32_t bits = filter->GetBitsPerComponent();
    const bool stencil = filter->IsStencilMask();
    // The sink owns the chain from here on, source included, and deletes it with itself.
    GOImageFilterSink sink(std::move(filter));
    // A stencil result takes SetData even when the filter names a space, as a mask has none of its
    // own. The sink yields plain samples, so encoded is false, and the old Decode is dropped along
    // with the samples it was written for.
    if (!stencil && otherSpace)
        SetDataAndColorSpace(sink, filters, size, components, bits, output, false, true);
    else
        SetData(sink, filters, size, components, bits, false, true);
    return true;
}

std::pair<int32_t, int32_t> GOImageInterface::GetSize() {
    std::pair<int32_t, int32_t> size;
    GetSize(size);
    return size;
}

double GOImageInterface::GetCompressionRatio() {
    return static_cast<double>(GetDecodedSize()) / static_cast<double>(GetEncodedLength());
}

int32_t GOImageInterface::GetComponentCount() {
    if (IsImageMask())
        return 1;
    GOColorSpaceResource* space = GetColorSpace();
    // A missing space, a space that is not uniform and a failed cast all end in the same
    // exception.
    auto* uniform =
        space && space->IsUniform() ? dynamic_cast<GOUniformColorSpace*>(space) : nullptr;
    if (!uniform)
        throw GOSimpleException(kImageColorSpaceUnusable);
    return uniform->GetComponentCount();
}

void GOImageInterface::GetDefaultDecode(GTable<double>& values) {
    values.RemoveAll();
    if (IsImageMask()) {
        values.Append(0.0);
        values.Append(1.0);
        return;
    }
    GOColorSpaceResource* space = GetColorSpace();
    if (!space)
        return;
    switch (space->GetType()) {
    case GOColorSpaceResource::kIndexed: {
        const int32_t bits = GetBitsPerComponent();
        if (bits < 0)
            throw GOSimpleException(kImageBitsUnusable);
        values.Append(0.0);
        // 8 bits give 255 and 1 bit gives 1. Working in double avoids an integer shift, which
        // would be undefined for an overlarge depth read from a file.
        values.Append(std::ldexp(1.0, bits) - 1.0);
        return;
    }
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kDeviceCMYK:
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalRGB:
    case GOColorSpaceResource::kLab:
    case GOColorSpaceResource::kCalGray:
    case GOColorSpaceResource::kICCBased:
        if (auto* uniform = dynamic_cast<GOUniformColorSpace*>(space))
            uniform->GetComponentRanges(values);
        return;
    default:
        return;
    }
}

int64_t GOImageInterface::GetDecodedSize() {
    const std::pair<int32_t, int32_t> size = GetSize();
    if (size.first < 0 || size.second < 0)
        throw GOSimpleException(kImageDimensionsUnusable);
    const int32_t bits = GetBitsPerComponent();
    if (bits < 0)
        throw GOSimpleException(kImageBitsUnusable);
    const int32_t components = IsImageMask() ? 1 : GetComponentCount();
    if (components < 0)
        throw GOSimpleException(kImageColorSpaceUnusable);
    // Negative values were refused above, so the unsigned casts keep each value. Three 31-bit
    // factors stay below 2^93, and the height brings the total below 2^124, which fits in 128
    // bits.
    const ImageWideCount rowBits =
        ImageWideCount(uint32_t(size.first)) * uint32_t(components) * uint32_t(bits);
    // Each row is padded to whole bytes before the height is applied: 10 x 3 samples of one bit
    // take 2 bytes a row and 6 in all, not the 4 that 30 packed bits would need.
    const ImageWideCount total = (rowBits + 7) / 8 * uint32_t(size.second);
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    if (total >= ImageWideCount(kLargest))
        return kLargest;
    return total < 1 ? 1 : int64_t(total);
}

int32_t GOImageInterface::GetImageKind() {
    if (IsImageMask())
        return 1;
    // Tested before the grey check, so a one-bit DeviceGray image is kind 2, not 3.
    // GetComponentCount may throw and is asked only for one-bit images.
    if (GetBitsPerComponent() == 1 && GetComponentCount() == 1)
        return 2;
    if (GOColorSpaceResource::IsGrayOnly(GetColorSpace()))
        return 3;
    return 4;
}

void GOImageInterface::GetEffectiveResolution(double& horizontal, double& vertical) {
    const GMatrix image = GetMatrix();
    const GMatrix& page = GOContextStack::TopPageMatrix();
    const std::pair<int32_t, int32_t> size = GetSize();
    if (size.first < 0 || size.second < 0)
        throw GOSimpleException(kImageDimensionsUnusable);
    // u and v are the image's width and height edges carried onto the page. They are directions,
    // so the translation parts of both matrices play no role.
    const double ux = page.mA * image.mA + page.mC * image.mB;
    const double uy = page.mB * image.mA + page.mD * image.mB;
    const double vx = page.mA * image.mC + page.mC * image.mD;
    const double vy = page.mB * image.mC + page.mD * image.mD;
    const double lu = std::hypot(ux, uy);
    const bool noWidth = GComparisonTolerance::IsNearlyEqual(lu, 0.0);
    // The height is measured at right angles to u, so shear does not stretch it. For 600 x 300
    // samples with u = (144,0) and v = (72,72), lu is 144 and t is 72, giving 300 on both axes.
    // Without a width there is no such direction, and the length of v serves instead of a division
    // by zero.
    const double t = noWidth ? std::hypot(vx, vy) : std::fabs(ux * vy - uy * vx) / lu;
    horizontal = noWidth ? 0.0 : size.first / lu * 72.0;
    vertical = GComparisonTolerance::IsNearlyEqual(t, 0.0) ? 0.0 : size.second / t * 72.0;
}

void GOImageInterface::FitFiltersToImageData(GTable<GAFilter>& filters,
                                             const std::pair<int32_t, int32_t>& size,
                                             int32_t components, int32_t bitsPerComponent,
                                             GOColorSpaceResource* space) {
    // The caller's table is replaced only once the whole list has been fitted, so an exception
    // from an ICC profile leaves its entries standing.
    GTable<GAFilter> fitted;
    fitted.Reserve(filters.GetCount());
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        fitted.Append(FitOneFilter(filters[i], size, components, bitsPerComponent, space));
    filters = fitted;
}
