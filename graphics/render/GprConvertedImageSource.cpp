/*
 * Reads an image's samples from another filter and hands them on already converted to the
 * destination's process space. Converts decides whether a pair of spaces qualifies. ReadPixels
 * then pulls raw values into mRead, lays them out as a raster row in mRow, runs the row conversion
 * and delivers mOut values per sample. mRead and mRow are scratch storage reused from call to
 * call, so each reader needs its own instance, which Clone provides.
 */
#include "graphics/render/GprConvertedImageSource.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprProcessSpace.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>

namespace {

// A device or CIE-based space (no Indexed, Separation, DeviceN or pattern space) of 1, 3 or 4
// components.
bool IsConvertedProcessSpace(const GprProcessSpace& space) {
    const GOColorSpaceResource* resource = space.GetSpace();
    if (!resource)
        return false;
    // Device codes carry 0x200, CIE-based codes 0x400.
    constexpr int32_t kDeviceOrCIEBased = 0x600;
    const int32_t type = resource->GetType();
    // The excluded kinds are tested as bits, so a code carrying one of them is refused even if it
    // also has a device or CIE bit.
    if (!(type & kDeviceOrCIEBased) ||
        (type & (GOColorSpaceResource::kIndexed | GOColorSpaceResource::kSeparation |
                 GOColorSpaceResource::kDeviceN)))
        return false;
    const int32_t n = space.GetComponentCount();
    return n == 1 || n == 3 || n == 4;
}

// One switch for all instances, read anew on each ReadPixels call.
bool sConvertedIntoPiece = true;

} // namespace

void GprConvertedImageSource::SetConvertedIntoPiece(bool on) {
    sConvertedIntoPiece = on;
}

GprConvertedImageSource::GprConvertedImageSource(GOImageFilter& source, int32_t n,
                                                 const GprColorContext& imageContext,
                                                 const GprColorContext& destination,
                                                 const GprPaintAttributes& attributes,
                                                 const GSmartPtr<GCConverter>& converter)
    : mSource(source), mN(n), mOut(destination.GetProcessSpace().GetComponentCount()),
      mImageContext(imageContext), mDestination(destination), mAttributes(attributes),
      mConverter(converter), mRow(imageContext) {
    // ReadPixels divides by mN and sizes its output by mOut, so neither may be zero or negative.
    // The cloning constructor copies values already checked here.
    if (mN <= 0 || mOut <= 0)
        throw GSimpleException(GException::kGeneral);
}

GprConvertedImageSource::~GprConvertedImageSource() = default;

bool GprConvertedImageSource::Converts(const GprColorContext& imageContext,
                                       const GprColorContext& destination) {
    return IsConvertedProcessSpace(imageContext.GetProcessSpace()) &&
           destination.GetProcessSpace().IsCMYK() &&
           IsConvertedProcessSpace(destination.GetProcessSpace());
}

// mOwned is declared before mSource and so is initialised first; swapping the two members would
// bind mSource through a pointer not yet set. The contexts, attributes and converter stay
// references to the original's, so they must outlive the clone too.
GprConvertedImageSource::GprConvertedImageSource(const GprConvertedImageSource& other,
                                                 std::unique_ptr<GOImageFilter> source)
    : mOwned(std::move(source)), mSource(*mOwned), mN(other.mN), mOut(other.mOut),
      mImageContext(other.mImageContext), mDestination(other.mDestination),
      mAttributes(other.mAttributes), mConverter(other.mConverter), mRow(other.mImageContext) {}

std::unique_ptr<GOImageFilter> GprConvertedImageSource::Clone() {
    // Over a clone of the source, at the same place.
    return std::unique_ptr<GOImageFilter>(new GprConvertedImageSource(*this, mSource.Clone()));
}

bool GprConvertedImageSource::ReadPixels(GTable<double>& values, int32_t count) {
    if (!sConvertedIntoPiece)
        values.RemoveAll();
    // The table may still hold the previous piece, so it is emptied on failure rather than left
    // with stale values.
    if (!mSource.ReadPixels(mRead, count)) {
        values.RemoveAll();
        return false;
    }
    // Whole samples only: 10 values at mN 3 give 3 samples, and the tenth value is dropped.
    const int32_t got = mRead.GetCount() / mN;
    if (got <= 0) {
        values.RemoveAll();
        return true;
    }
    // A row of the samples in the image context's channels (0 on any beyond the colour),
    // converted as a resampled row of the image would be.
    mRow.Reset(0, got, mImageContext);
    const int32_t stride = mRow.mStride;
    // The copies below write got * stride values without further checks, so the row must have
    // exactly that size.
    if (stride < mN || mRow.mValues.GetCount() != got * stride)
        throw GSimpleException(GException::kGeneral);
    const double* from = mRead.GetElements();
    double* to = mRow.mValues.GetElements();
    if (stride == mN) {
        std::copy(from, from + int64_t(got) * mN, to);
    } else {
        for (int32_t i = 0; i < got; ++i, from += mN, to += stride) {
            std::copy(from, from + mN, to);
            std::fill(to + mN, to + stride, 0.0);
        }
    }
    // With the table keeping the count of the last piece (a row's length as a rule), sizing it
    // again clears nothing, and the converter writes the converted values straight into it.
    const int64_t outCount = int64_t(got) * mOut;
    // The output can outgrow the input, as with 3 components becoming 4, so the product is formed
    // in 64 bits and checked before narrowing.
    if (outCount > INT32_MAX)
        throw GSimpleException(GException::kGeneral);
    values.Resize(int32_t(outCount));
    double* into = values.GetElements();
    GSmartPtr<GCConverter> converter = mConverter;
    bool written = false;
    if (sConvertedIntoPiece)
        written =
            GprConvertRowInto(mRow, mAttributes, converter, mDestination, into, outCount, true);
    else
        GprConvertRow(mRow, mAttributes, converter, mDestination, true);
    // Nothing was written into the table, so the converted values are taken from mRow.
    if (!written) {
        // Read again, because conversion can change the row's stride.
        const int32_t converted = mRow.mStride;
        if (converted < mOut || mRow.mValues.GetCount() != got * converted)
            throw GSimpleException(GException::kGeneral);
        const double* out = mRow.mValues.GetElements();
        if (converted == mOut) {
            std::copy(out, out + outCount, into);
        } else {
            // A wider row keeps its first mOut channels per sample: with stride 5 and mOut 4, the
            // fifth is skipped.
            for (int32_t i = 0; i < got; ++i, out += converted, into += mOut)
                std::copy(out, out + mOut, into);
        }
    }
    return true;
}
