/*
 * Applies a brightness and contrast change to batches of samples pulled from the upstream filter.
 * The first ReadPixels runs Prepare, which looks at the upstream's colour space and records
 * whether to act at all, which way brightness moves a value and whether a detour through a working
 * RGB space is needed. Later batches reuse that decision, as does a clone of a prepared filter.
 * Adjust treats each value alone, so components mix only in the two Lab conversions.
 */
#include "graphics/objectcolour/GOVImageBrightnessContrastFilter.h"

#include "core/memory/GAutoPtr.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

#include <algorithm>

namespace {

using GOVImageBrightnessContrastFilterSpace = GOColorSpaceResource;

GAArray BrightnessNumbers(const GADoc& doc, std::initializer_list<double> values) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (double v : values)
        array.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
    return array;
}

// The working space of Lab images: sRGB primaries under D65 with gamma 2.2222.
GOVImageBrightnessContrastFilterSpace* MakeWorkingCalRGB(const GADoc& doc) {
    const GADict params(doc, GAObjectImp::kCreateDirect);
    params.Put("WhitePoint", BrightnessNumbers(doc, {0.9505, 1, 1.089}));
    params.Put("BlackPoint", BrightnessNumbers(doc, {0, 0, 0}));
    // Each group of three is the XYZ of one primary. The X, Y and Z values add up to 0.9505, 1 and
    // 1.089, the white point above, so RGB 1, 1, 1 lands on white.
    params.Put("Matrix", BrightnessNumbers(doc, {0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192,
                                                 0.1805, 0.0722, 0.9505}));
    params.Put("Gamma", BrightnessNumbers(doc, {2.2222, 2.2222, 2.2222}));
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    array.Append(GAName(doc, GBuffer("CalRGB"), GAObjectImp::kCreateDirect));
    array.Append(params);
    return GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
}

} // namespace

GOVImageBrightnessContrastFilter::GOVImageBrightnessContrastFilter(double brightness,
                                                                   double contrast)
    : GOImageChainingFilter(nullptr), mBrightness(brightness), mContrast(contrast) {}

GOVImageBrightnessContrastFilter::GOVImageBrightnessContrastFilter(
    const GOVImageBrightnessContrastFilter& other)
    : GOImageChainingFilter(other), mBrightness(other.mBrightness), mContrast(other.mContrast),
      mPrepared(other.mPrepared), mActive(other.mActive), mAdditive(other.mAdditive),
      mLab(other.mLab), mToWorking(other.mToWorking), mFromWorking(other.mFromWorking) {}

GOVImageBrightnessContrastFilter::~GOVImageBrightnessContrastFilter() = default;

std::unique_ptr<GOImageFilter> GOVImageBrightnessContrastFilter::Clone() {
    return std::make_unique<GOVImageBrightnessContrastFilter>(*this);
}

// Needs the upstream in place: the constructor leaves it null, and the colour space is read from
// it.
void GOVImageBrightnessContrastFilter::Prepare() {
    mActive = true;
    mAdditive = false;
    mLab = false;
    GOVImageBrightnessContrastFilterSpace* space = Upstream().GetColorSpace();
    int32_t family = space ? space->GetType() : 0;
    if (family == GOVImageBrightnessContrastFilterSpace::kICCBased)
        family = GetICCSpaceFamily(*space);
    if (family == GOVImageBrightnessContrastFilterSpace::kIndexed) {
        GOVImageBrightnessContrastFilterSpace* base = space->GetBaseSpace();
        family = base ? base->GetType() : 0;
    }
    // A bit test, so a family with either bit counts as additive, ahead of the equality checks
    // below. A missing space gives 0, which has neither bit.
    if (family & 0x9) {
        mAdditive = true;
    } else if (family == GOVImageBrightnessContrastFilterSpace::kSeparation || family == GOVImageBrightnessContrastFilterSpace::kDeviceN ||
               family == GOVImageBrightnessContrastFilterSpace::kDeviceCMYK) {
        // mAdditive stays false, so Adjust subtracts the brightness shift and more brightness
        // means less ink.
        mActive = true;
    } else if (family == GOVImageBrightnessContrastFilterSpace::kLab) {
        mAdditive = true;
        mLab = true;
        // Without both converters the filter turns inactive and Lab pixels pass as they came.
        mActive = PrepareLabConverters();
    } else {
        mActive = false;
    }
    mPrepared = true;
}

bool GOVImageBrightnessContrastFilter::PrepareLabConverters() {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return false;
    GOVImageBrightnessContrastFilterSpace* working = MakeWorkingCalRGB(document->GetPDFDoc());
    GAutoPtr<GCColorSpace> workingEngine = MakeEngineColorSpace(working);
    GAutoPtr<GCColorSpace> imageEngine = MakeEngineColorSpace(Upstream().GetColorSpace());
    if (!workingEngine.Get() || !imageEngine.Get())
        return false;
    GOFilterConversion conversion;
    conversion.mObjectType = 3;
    conversion.mWithProfiles = false;
    // Adjusted values must return to the image's own space, hence one converter each way between
    // the same two spaces.
    MakeFilterConverter(mToWorking, *imageEngine, *workingEngine, conversion);
    MakeFilterConverter(mFromWorking, *workingEngine, *imageEngine, conversion);
    return !mToWorking.IsNull() && !mFromWorking.IsNull();
}

// Contrast 0 takes the first formula, which then leaves v alone. With contrast -0.5 and no
// brightness, 1 becomes 0.5 + 0.25 = 0.75 and 0 becomes 0.25; at -1 every value becomes 0.5.
double GOVImageBrightnessContrastFilter::Adjust(double v) const {
    const double c = mContrast;
    if (c <= 0)
        v = v * (c + 1) - c * 0.5;
    // Full brightness shifts by 100 / 255, about 0.39, not by the whole range.
    const double e = mBrightness * 100 / 255;
    v = mAdditive ? v + e : v - e;
    // The extra 0.0000001 keeps the divisor above zero at contrast 1, where the step is almost a
    // threshold at 0.5. With contrast 0.5, 0.6 becomes about 0.7.
    if (c > 0)
        v = (v - 0.5) / (1.0000001 - c) + 0.5;
    return std::min(1.0, std::max(0.0, v));
}

bool GOVImageBrightnessContrastFilter::ReadPixels(GTable<double>& values, int32_t count) {
    if (!mPrepared)
        Prepare();
    if (!Upstream().ReadPixels(mScratch, count)) {
        values.RemoveAll();
        return false;
    }
    if (!mActive) {
        values = mScratch;
        return true;
    }
    const GCTransferTable none;
    GTable<double>* work = &mScratch;
    if (mLab) {
        mToWorking->Convert(mScratch, none, nullptr, nullptr, mWorking);
        work = &mWorking;
    }
    for (int32_t i = 0; i < work->GetCount(); ++i)
        (*work)[i] = Adjust((*work)[i]);
    if (mLab)
        mFromWorking->Convert(mWorking, none, nullptr, nullptr, values);
    else
        values = mScratch;
    return values.GetCount() > 0;
}
