/*
 * Renders a page at low resolution, counts its coloured pixels and answers for the whole page at
 * once. SelectPage does the work: it takes the resolution from Resolution, reads the image row by
 * row as CMYK bytes, gets each colour's chroma from a cache and compares the coloured share with
 * the reference through PlainCompare. The result stays in mAnswer, which SelectObject returns for
 * the objects that follow, until SelectOnLeavePage clears it, so SelectPage has to run first.
 * Settings live twice, as members and as published values, and Declare and LoadSettings carry them
 * across with a factor of 100 on the two fractions.
 */
#include "visitors/ink/GOVSelectPageByGraySurface.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCObjectInfo.h"
#include "graphics/objectcolour/GOColorDifference.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <memory>
#include <unordered_map>

namespace {
namespace selectpagebygraysurface {

const int32_t kNameMessage = 406050;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kSubID = 3;
const int32_t kAntiAliasing = 1;
// The resolution grows with the square root of this budget, so four times the pixels only doubles
// it, while the counting work grows in step with the pixels.
const double kPixelBudget = 50000.0;
// 72 dpi squared: points squared to square inches.
const double kPointsPerSquareInch = 5184.0;

const GBuffer kCompareOperatorKey("CompareOperator");
const GBuffer kReferenceSurfaceKey("ReferenceSurface");
const GBuffer kGrayToleranceKey("GrayTolerance");
const GBuffer kPageBoxTypeKey("PageBoxType");

template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// A box type outside the range falls back to the media box for rendering only; the member and the
// stored record keep the value as it was set.
int32_t RenderedBox(int32_t box) {
    return box >= GOPage::kMediaBox && box <= 5 ? box : int32_t(GOPage::kMediaBox);
}

// Compares exactly, with no margin for rounding. An operator outside the six gives false, so the
// page is not selected.
bool PlainCompare(int32_t comparison, double a, double b) {
    switch (comparison) {
    case GComparatorBase::kLessThan:
        return a < b;
    case GComparatorBase::kLessThanOrEqual:
        return a <= b;
    case GComparatorBase::kEqual:
        return a == b;
    case GComparatorBase::kNotEqual:
        return a != b;
    case GComparatorBase::kGreaterThanOrEqual:
        return a >= b;
    case GComparatorBase::kGreaterThan:
        return a > b;
    default:
        return false;
    }
}

// The squared chroma of output-preview CMYK bytes, each colour converted once.
class ChromaCache {
public:
    double Of(const uint8_t* bytes) {
        // The four bytes fill the 32-bit key without overlap, so two different colours cannot
        // share an entry: bytes 255, 0, 0, 128 give 0xFF000080. The cast comes before the shift
        // because a byte of 128 or more moved up by 24 would not fit a signed int.
        const uint32_t key = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 |
                             uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
        const auto found = mChroma.find(key);
        if (found != mChroma.end())
            return found->second;
        // The conversion takes components from 0 to 1, so a byte of 51 becomes 0.2.
        const GTable<double> components{bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0,
                                        bytes[3] / 255.0};
        const GCSourceObjectInfo source(1, components, mDevice, GSharedObject<GCICCProfile>());
        const double chroma = GetSourceChroma(source);
        mChroma.emplace(key, chroma);
        return chroma;
    }

private:
    const GCDeviceCMYK mDevice;
    std::unordered_map<uint32_t, double> mChroma;
};

} // namespace selectpagebygraysurface
} // namespace

GOVSelectPageByGraySurface::GOVSelectPageByGraySurface()
    : GOVSelectPageByGraySurface(GComparatorBase::kLessThan, 0, 0.03, GOPage::kTrimBox) {}

GOVSelectPageByGraySurface::GOVSelectPageByGraySurface(int32_t compareOperator,
                                                       double referenceSurface,
                                                       double grayTolerance, int32_t pageBoxType)
    : mCompareOperator(compareOperator), mReferenceSurface(referenceSurface),
      mGrayTolerance(grayTolerance), mPageBoxType(pageBoxType) {
    SetID(kVisitorID);
    SetSubID(selectpagebygraysurface::kSubID);
    SetFlags(selectpagebygraysurface::kWorkflowFlags);
    // Comes after the members are set, since it publishes their current values as the defaults.
    PublishDefaults();
}

GOVSelectPageByGraySurface::GOVSelectPageByGraySurface(const GOVSelectPageByGraySurface& other) =
    default;

GOVSelectPageByGraySurface::~GOVSelectPageByGraySurface() = default;

GOVisitorBase* GOVSelectPageByGraySurface::Clone() const {
    return new GOVSelectPageByGraySurface(*this);
}

void GOVSelectPageByGraySurface::GetName(GString& out) const {
    LookupLocalizedString(selectpagebygraysurface::kNameMessage, out);
}

void GOVSelectPageByGraySurface::GetDescription(GString& out) const {
    LookupLocalizedString(selectpagebygraysurface::kNameMessage, out);
}

// Both publishing paths share this table, so a default and a later value cannot differ in key,
// type or scale. The operator and the box type are wrapped as their enum types, the same types
// LoadSettings asks for. A tolerance of 0.03 goes out as 3.
void GOVSelectPageByGraySurface::Declare(bool declare) {
    using namespace selectpagebygraysurface;
    const std::pair<const GBuffer*, GSharedObject<GValueImp>> values[] = {
        {&kCompareOperatorKey,
         Value<GComparatorBase::Operator>(GComparatorBase::Operator(mCompareOperator))},
        {&kReferenceSurfaceKey, Value<double>(mReferenceSurface * 100)},
        {&kGrayToleranceKey, Value<double>(mGrayTolerance * 100)},
        {&kPageBoxTypeKey, Value<GOPage::PageBoxType>(GOPage::PageBoxType(mPageBoxType))},
    };
    for (const auto& value : values) {
        if (declare)
            DeclareSetting(*value.first, value.second);
        else
            SetSetting(*value.first, value.second);
    }
}

void GOVSelectPageByGraySurface::PublishDefaults() {
    Declare(true);
}

void GOVSelectPageByGraySurface::PublishValues() {
    Declare(false);
}

// Takes the published settings back into the members and undoes the factor of 100, so 3 becomes
// 0.03. A setting that yields no value of the expected type leaves its member unchanged.
void GOVSelectPageByGraySurface::LoadSettings() {
    using namespace selectpagebygraysurface;
    if (const auto* v =
            GetValueAs<GComparatorBase::Operator>(GetSetting(kCompareOperatorKey).Get()))
        mCompareOperator = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kReferenceSurfaceKey).Get()))
        mReferenceSurface = *v / 100;
    if (const double* v = GetValueAs<double>(GetSetting(kGrayToleranceKey).Get()))
        mGrayTolerance = *v / 100;
    if (const auto* v = GetValueAs<GOPage::PageBoxType>(GetSetting(kPageBoxTypeKey).Get()))
        mPageBoxType = *v;
}

// Writes the fractions unscaled, unlike the published settings. ReadSettings relies on the same
// tags and value kinds, so changing either breaks existing records.
void GOVSelectPageByGraySurface::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kReferenceSurfaceTag, mReferenceSurface);
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteDouble(kGrayToleranceTag, mGrayTolerance);
    record.WriteLong(kPageBoxTypeTag, mPageBoxType);
}

bool GOVSelectPageByGraySurface::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kReferenceSurfaceTag, mReferenceSurface);
    record.ReadLong(kCompareOperatorTag, mCompareOperator);
    record.ReadDouble(kGrayToleranceTag, mGrayTolerance);
    record.ReadLong(kPageBoxTypeTag, mPageBoxType);
    // Brings the published settings into line with the members just read; otherwise a later
    // LoadSettings would put the old values back.
    PublishValues();
    return true;
}

// Divides the pixel budget by the area in square inches and takes the root. A box of 612 by 792
// points has 93.5 square inches, and the root of 50000 / 93.5 is about 23.1 dpi. The second
// finiteness test catches an area so small that the division overflows.
double GOVSelectPageByGraySurface::Resolution(double width, double height) {
    const double area = width * height / selectpagebygraysurface::kPointsPerSquareInch;
    if (!std::isfinite(area) || !(area > 0))
        return 0;
    const double resolution = std::sqrt(selectpagebygraysurface::kPixelBudget / area);
    return std::isfinite(resolution) ? resolution : 0;
}

bool GOVSelectPageByGraySurface::SelectPage(GOPage* page) {
    using namespace selectpagebygraysurface;
    // Cleared before anything can return, so a page that cannot be measured does not inherit the
    // previous page's answer.
    mAnswer = false;
    mLastShare = 0;
    if (page == nullptr)
        return false;
    const GRectBase<double> box =
        page->GetBox(RenderedBox(mPageBoxType), true, GOPage::kPageMatrixSpace);
    const double resolution = Resolution(box.mX1 - box.mX0, box.mY1 - box.mY0);
    // A box without area or with an edge at infinity gives nothing to render: no answer.
    if (!(resolution > 0))
        return false;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // The page's own default CMYK space takes precedence over the device space for the paper
    // colour.
    GOColorSpaceResource* cmyk = page->GetDefaultCMYK();
    if (cmyk == nullptr && factory != nullptr)
        cmyk = factory->GetDeviceCMYKSpace();
    const GOColorSpec paper(cmyk, std::make_unique<GOCMYKValue>(0, 0, 0, 0));
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = new GOVRenderingGuardForOptionalContent(page, 0);
    guard.mOwned = true;
    GprRenderedImage image(page, box, GprResolutionSettings(resolution), paper, kAntiAliasing,
                           nullptr, guard);
    GprRenderedImageOutputPreviewStream stream(&image);
    const int64_t pixels = image.GetPixelCount();
    // The loop below steps four bytes a pixel and the share divides by the pixel count, so any
    // other layout or an empty image has to stop here.
    if (pixels <= 0 || stream.GetBytesPerPixel() != 4)
        return false;
    // Counting may stop once this is passed, because the share is then above the reference and
    // further coloured pixels cannot change the comparison. With 50000 pixels and a reference of
    // 0.1 the threshold is 5000, and counting ends at 5001.
    const double threshold = std::ceil(double(pixels) * mReferenceSurface);
    // The tolerance is a fraction of 100 chroma units, so 0.03 allows a chroma of 3. The cache
    // delivers squared chroma, hence the comparison with 9.
    const double limit = 100.0 * mGrayTolerance;
    const double limitSquared = limit * limit;
    const bool neverColoured = mGrayTolerance >= 1.0;
    const GCColorSettingsScope deviceFormulas;
    ChromaCache chroma;
    const int32_t rowBytes = image.GetWidth() * 4;
    double coloured = 0;
    GBuffer row;
    for (int32_t y = 0; y < image.GetHeight() && coloured <= threshold; ++y) {
        // A short read ends the counting; the share is still taken over the pixel count of the
        // whole image.
        if (stream.Read(row, rowBytes) < rowBytes)
            break;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(row.Data());
        for (int32_t x = 0; x < rowBytes && coloured <= threshold; x += 4) {
            // A pixel with black alone, or with no ink, is gray without a conversion. At a
            // tolerance of 1 or more this holds for every pixel, whatever its chroma.
            if (neverColoured || (bytes[x] == 0 && bytes[x + 1] == 0 && bytes[x + 2] == 0))
                continue;
            if (chroma.Of(bytes + x) > limitSquared)
                coloured += 1;
        }
    }
    mLastShare = coloured / double(pixels);
    mAnswer = PlainCompare(mCompareOperator, mLastShare, mReferenceSurface);
    return mAnswer;
}

// Relies on SelectPage having run for the page the object belongs to.
bool GOVSelectPageByGraySurface::SelectObject(GOObject*) {
    return mAnswer;
}

// Drops the answer so that it cannot reach objects visited after the page. The last share stays
// readable until the next SelectPage.
bool GOVSelectPageByGraySurface::SelectOnLeavePage(GOPage*) {
    mAnswer = false;
    return false;
}

void CreateSelectPageByGraySurface(GOVisitorRegistration&) {
    Register(new GOVSelectPageByGraySurface());
}
