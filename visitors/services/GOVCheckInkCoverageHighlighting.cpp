/*
 * Turns the ink values of a rendered page into an RGB highlight image and wraps it in a PDF form
 * to lay over the page. For each pixel the stream class first works out an excess, then maps that
 * to a colour; the form builder hands the stream to an image XObject. The two halves are tied
 * together by black: it means "did not pass" in the stream and is the transparent colour in the
 * image's mask. The form's content dims and greys the area before it draws the image on top.
 */
#include "visitors/services/GOVCheckInkCoverageHighlighting.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/render/GprRenderedImage.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOVComparator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {
namespace inkcoveragehighlighting {

const double kGray = 0.7;
// Determinants below this size count as not invertible.
const double kSingular = 1e-30;

bool IsEmptyValue(double fraction) {
    return std::fabs(fraction) <= GComparisonTolerance::GetTolerance();
}

// Cuts instead of rounding, so 127.5 gives 127. The negated test also sends NaN to 0, as
// converting NaN to an integer is undefined.
uint8_t CutToByte(double value) {
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return uint8_t(value);
}

// Numbers of content streams, without the locale.
std::string Number(double value) {
    // "nan" and "inf" are not numbers in a content stream.
    if (!std::isfinite(value))
        value = 0;
    char text[40];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string out(text);
    // The six decimals ensure that only zeros after the separator are stripped: 0.250000 becomes
    // 0.25, and 10.000000 stops at "10." and then loses the point.
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    // A tiny negative value such as -0.0000001 prints as -0.000000 and is stripped down to "-0".
    if (out == "-0")
        out = "0";
    // snprintf follows the process locale, which may use a decimal comma, while PDF syntax needs a
    // point.
    for (char& c : out)
        if (c == ',')
            c = '.';
    return out;
}

GAObject NameObject(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

GAObject NumberObject(const GADoc& doc, double value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

GAArray NumberArray(const GADoc& doc, std::initializer_list<double> values) {
    GAArray array(doc, GAObjectImp::kCreateDirect);
    for (const double value : values)
        array.Append(NumberObject(doc, value));
    return array;
}

// The state sets nothing but the blend mode, so the other graphics parameters stay as they are
// when it is applied.
GADict BlendState(const GADoc& doc, const char* blendMode) {
    GADict state(doc, GAObjectImp::kCreateDirect);
    state.Put(GName("Type"), NameObject(doc, "ExtGState"));
    state.Put(GName("BM"), NameObject(doc, blendMode));
    return state;
}

// Pixels of the rendered page, row 0 at the top, onto the unit square of an image.
GMatrix ImagePlacement(GprRenderedImage& image, const GMatrix& matrix) {
    const double width = image.GetWidth();
    const double height = image.GetHeight();
    // An image's unit square has y pointing up, pixel rows run down. For 200 by 100 pixels the
    // square's (0, 1) maps to pixel (0, 0) and its (0, 0) to (0, 100).
    GMatrix placement(width, 0, 0, -height, 0, height);
    placement.Concat(image.GetImageMatrix());
    GMatrix inverse = matrix;
    const double determinant = matrix.mA * matrix.mD - matrix.mB * matrix.mC;
    // A matrix that cannot be inverted is replaced by a default-constructed one, so the placement
    // does not end up with divisions by zero.
    if (std::fabs(determinant) < kSingular)
        inverse = GMatrix();
    else
        inverse.Invert();
    placement.Concat(inverse);
    return placement;
}

} // namespace inkcoveragehighlighting
} // namespace

// The image is dereferenced to build the mask, so it must not be null.
GOVCheckInkCoverageHighlighting::GOVCheckInkCoverageHighlighting(GprRenderedImage* image,
                                                                 int32_t comparison,
                                                                 double referencePercent,
                                                                 int32_t mode, bool ignoreEmpty)
    : GprRenderedImageByteStream(image), mComparison(comparison), mReference(referencePercent),
      mMask(MakeInkSelectionMask(*image)), mMode(mode), mIgnoreEmpty(ignoreEmpty) {}

GOVCheckInkCoverageHighlighting::~GOVCheckInkCoverageHighlighting() = default;

GInStream* GOVCheckInkCoverageHighlighting::Clone() {
    return new GOVCheckInkCoverageHighlighting(*this);
}

// The flags follow the channel order, four process inks and then the spots: two spot inks give six
// flags, all set.
std::vector<bool> GOVCheckInkCoverageHighlighting::MakeInkSelectionMask(GprRenderedImage& image) {
    const int32_t spots = image.GetInkChannelMap()->GetSpotCount();
    return std::vector<bool>(size_t(4 + spots), true);
}

// Values are fractions and the reference is a percentage, hence the factor 100. For example, inks
// of 0.95 and 0.85 against a reference of 80 with a greater-than comparison give 15 and 5, and the
// larger, 15, is returned. A result of 0 is a pass exactly at the reference, so callers must test
// for a negative value, not for zero.
double GOVCheckInkCoverageHighlighting::PixelExcess(const double* values) const {
    using namespace inkcoveragehighlighting;
    const GOVComparator comparator(mComparison, GOVComparator::kRound, 0);
    const int32_t stride = GetStride();
    double total = 0;
    for (int32_t c = 0; c < stride; ++c)
        if (size_t(c) < mMask.size() && mMask[size_t(c)])
            total += values[c];
    // Checked in both modes. With a less-than comparison bare paper would otherwise pass and be
    // highlighted.
    if (mIgnoreEmpty && IsEmptyValue(total))
        return -1;
    // Any mode other than kPerChannel judges the total: four inks adding up to 3.0 are 300
    // percent, 20 past a reference of 280.
    if (mMode != kPerChannel) {
        const double t = 100.0 * total;
        return comparator.Compare(t, mReference) ? std::fabs(mReference - t) : -1;
    }
    double excess = -1;
    for (int32_t c = 0; c < stride; ++c) {
        if (size_t(c) >= mMask.size() || !mMask[size_t(c)])
            continue;
        // An ink that is absent from this pixel is passed over, while the others are still judged.
        if (mIgnoreEmpty && IsEmptyValue(values[c]))
            continue;
        const double p = 100.0 * values[c];
        if (comparator.Compare(p, mReference))
            excess = std::max(excess, std::fabs(mReference - p));
    }
    return excess;
}

void GOVCheckInkCoverageHighlighting::ExcessColor(double excess, double referencePercent,
                                                  uint8_t rgb[3]) {
    using namespace inkcoveragehighlighting;
    // Written as a negation so that NaN ends up black together with -1.
    if (!(excess >= 0)) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    // Red is full in each passing pixel, so no highlight colour can equal the black that the mask
    // hides.
    rgb[0] = 255;
    if (excess <= 50) {
        // Green falls from 255 at excess 0 to 0 at 50; an excess of 25 gives 127.5, cut to 127, an
        // orange.
        rgb[1] = CutToByte((50 - excess) * 255 / 50);
        rgb[2] = 0;
        return;
    }
    rgb[1] = 0;
    // Blue rises from 50 up to the reference: with a reference of 300 an excess of 175 gives 125 *
    // 255 / 250, cut to 127. The division is reached only when the reference is at least an excess
    // above 50, so the divisor is positive.
    rgb[2] =
        excess <= referencePercent ? CutToByte((excess - 50) * 255 / (referencePercent - 50)) : 255;
}

void GOVCheckInkCoverageHighlighting::ConvertPixels(GBuffer& out) {
    const int32_t stride = GetStride();
    // Guards the division below as well.
    if (stride <= 0)
        return;
    const int32_t pixels = mValues.GetCount() / stride;
    const double* values = mValues.GetElements();
    for (int32_t p = 0; p < pixels; ++p) {
        uint8_t rgb[3];
        ExcessColor(PixelExcess(values + int64_t(p) * stride), mReference, rgb);
        // Three bytes are written for black pixels too, because the image data has no other way to
        // keep the following pixels in position.
        out.Append(reinterpret_cast<const char*>(rgb), 3);
    }
}

GOResource* MakeInkCoverageHighlightForm(GprRenderedImage& image, int32_t comparison,
                                         double referencePercent, const GRectBase<double>& area,
                                         const GMatrix& matrix, GODocument& document, int32_t mode,
                                         bool ignoreEmpty) {
    using namespace inkcoveragehighlighting;
    const GADoc& doc = document.GetPDFDoc();
    // One lossless filter list serves both streams. Lossy compression could shift black away from
    // the exact value the mask looks for.
    const GTable<GAFilter> flate{GAFilter(new GAFlateFilterImp())};

    GOVCheckInkCoverageHighlighting highlight(&image, comparison, referencePercent, mode,
                                              ignoreEmpty);
    GADict imageDict(doc, GAObjectImp::kCreateDirect);
    imageDict.Put(GName("Type"), NameObject(doc, "XObject"));
    imageDict.Put(GName("Subtype"), NameObject(doc, "Image"));
    imageDict.Put(GName("Width"), NumberObject(doc, image.GetWidth()));
    imageDict.Put(GName("Height"), NumberObject(doc, image.GetHeight()));
    imageDict.Put(GName("ColorSpace"), NameObject(doc, "DeviceRGB"));
    imageDict.Put(GName("BitsPerComponent"), NumberObject(doc, 8));
    // A colour-key mask holds a minimum and maximum per component; six zeros make only the exact
    // colour 0, 0, 0 transparent.
    imageDict.Put(GName("Mask"), NumberArray(doc, {0, 0, 0, 0, 0, 0}));
    const GAStream imageStream(doc, imageDict, highlight, false, flate);

    const double w = area.mX1 - area.mX0;
    const double h = area.mY1 - area.mY0;
    // "re" takes a corner with width and height, unlike the BBox below, which takes two corners:
    // the area 10, 20, 110, 70 becomes "10 20 100 50 re f".
    const std::string rect =
        Number(area.mX0) + " " + Number(area.mY0) + " " + Number(w) + " " + Number(h) + " re f";
    const GMatrix placement = ImagePlacement(image, matrix);
    // Multiply with 0.7 grey darkens the page, white becoming 0.7; Saturation with a grey then
    // removes the colour but keeps the brightness. Each step has its own q and Q, so its blend
    // mode does not carry over to the image, which comes last to stay in full colour.
    const std::string content = "q /GS0 gs " + Number(kGray) + " g " + rect + " Q\nq /GS1 gs " +
                                Number(kGray) + " g " + rect + " Q\nq " + Number(placement.mA) +
                                " " + Number(placement.mB) + " " + Number(placement.mC) + " " +
                                Number(placement.mD) + " " + Number(placement.mE) + " " +
                                Number(placement.mF) + " cm /Im0 Do Q\n";

    GADict states(doc, GAObjectImp::kCreateDirect);
    // These resource names must match the ones used in the content text above.
    states.Put(GName("GS0"), BlendState(doc, "Multiply"));
    states.Put(GName("GS1"), BlendState(doc, "Saturation"));
    GADict xobjects(doc, GAObjectImp::kCreateDirect);
    xobjects.Put(GName("Im0"), imageStream);
    GADict resources(doc, GAObjectImp::kCreateDirect);
    resources.Put(GName("ExtGState"), states);
    resources.Put(GName("XObject"), xobjects);

    GADict formDict(doc, GAObjectImp::kCreateDirect);
    formDict.Put(GName("Type"), NameObject(doc, "XObject"));
    formDict.Put(GName("Subtype"), NameObject(doc, "Form"));
    // The image covers the whole rendered page; the BBox clips what is seen of it to the area.
    formDict.Put(GName("BBox"), NumberArray(doc, {area.mX0, area.mY0, area.mX1, area.mY1}));
    formDict.Put(GName("Resources"), resources);
    const GAStream form(doc, formDict, GBuffer(content.data(), int32_t(content.size())), false,
                        flate);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Null without a factory, so callers need to check the result.
    return factory ? factory->GetXObjectResource(form) : nullptr;
}
