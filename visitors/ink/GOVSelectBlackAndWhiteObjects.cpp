/*
 * Selects objects by how far their colours lie from the neutral axis in Lab. Paths, text and image
 * masks go to the single-colour test, shadings to a test of their two end colours, and other
 * images to a sum over their pixels. These tests reduce their input to a squared chroma and end in
 * the same two steps, Counted and IsWithinTolerance, unless a gray space settles the answer
 * earlier. What cannot be converted is treated as coloured and stays unselected. The tolerance is
 * a fraction in the member and in the record, but a percentage in the published settings.
 */
#include "visitors/ink/GOVSelectBlackAndWhiteObjects.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOSpecialCSToProcessCSFilter.h"
#include "graphics/objectcolour/GOSquareChromaConversionFilter.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOImageFilterSource.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVBlackAndWhiteMethodValue.h"

#include <cmath>
#include <memory>

namespace {
namespace selectblackandwhite {

const int32_t kNameMessage = 475570;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSubID = 0;
// Handed to each read of the chroma chain, so that an image is summed in blocks.
const int32_t kBlockSize = 0x100000;

// Declaring, setting and loading must use the same keys, or a changed setting would not reach the
// members.
const GBuffer kToleranceKey("Tolerance");
const GBuffer kMethodKey("Method");

// The intent of the colour settings when they set one, else of the element's intent name.
int32_t IntentFor(const GBuffer& name, bool general) {
    // A resolved value of 0 counts as not set and falls through to the name. The codes are then 4,
    // 2 and 1 for the three names tested, and 3 for every other name.
    if (const GCColorManipulation* settings = GCColorManipulation::Instance())
        if (const int32_t intent = settings->ResolveSettingValue(general))
            return intent;
    if (name == GBuffer("AbsoluteColorimetric"))
        return 4;
    if (name == GBuffer("Saturation"))
        return 2;
    if (name == GBuffer("Perceptual"))
        return 1;
    return 3;
}

// ICC-based spaces are not included, so their colours are measured like any others.
bool IsGray(const GOColorSpaceResource& space) {
    return space.GetType() == GOColorSpaceResource::kDeviceGray ||
           space.GetType() == GOColorSpaceResource::kCalGray;
}

// Every colorant of a Separation or DeviceN space a process colorant or "None".
bool HasProcessColorantsOnly(GOColorSpaceResource& space) {
    // The mask clears bits 1 and 4, and anything left is another kind of colorant: kinds 5 gives 0
    // and passes, kinds 3 leaves 2 and fails.
    return space.HasOnlyProcessColorants() ||
           (space.GetColorantKinds() & ~(1 | 4)) == 0; // process colorants and None only
}

} // namespace selectblackandwhite
} // namespace

GOVSelectBlackAndWhiteObjects::GOVSelectBlackAndWhiteObjects()
    : GOVSelectBlackAndWhiteObjects(0.03, kColoredAreas) {}

GOVSelectBlackAndWhiteObjects::GOVSelectBlackAndWhiteObjects(double tolerance, tMethod method)
    : mTolerance(tolerance), mMethod(method) {
    SetID(kVisitorID);
    SetSubID(selectblackandwhite::kSubID);
    SetFlags(selectblackandwhite::kWorkflowFlags);
    // Publishes the members, so it has to run after they are initialised.
    PublishDefaults();
}

GOVSelectBlackAndWhiteObjects::GOVSelectBlackAndWhiteObjects(
    const GOVSelectBlackAndWhiteObjects& other) = default;

GOVSelectBlackAndWhiteObjects::~GOVSelectBlackAndWhiteObjects() = default;

GOVisitorBase* GOVSelectBlackAndWhiteObjects::Clone() const {
    return new GOVSelectBlackAndWhiteObjects(*this);
}

void GOVSelectBlackAndWhiteObjects::GetName(GString& out) const {
    LookupLocalizedString(selectblackandwhite::kNameMessage, out);
}

void GOVSelectBlackAndWhiteObjects::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectBlackAndWhiteObjects::PublishDefaults() {
    using namespace selectblackandwhite;
    // Published as a percentage: 0.03 becomes 3. LoadSettings divides by 100 again, so the two
    // factors must be changed together.
    DeclareSetting(kToleranceKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<double>(mTolerance * 100.0)));
    DeclareSetting(kMethodKey, GSharedObject<GValueImp>(new GConcreteValueImp<tMethod>(mMethod)));
}

void GOVSelectBlackAndWhiteObjects::PublishValues() {
    using namespace selectblackandwhite;
    SetSetting(kToleranceKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<double>(mTolerance * 100.0)));
    SetSetting(kMethodKey, GSharedObject<GValueImp>(new GConcreteValueImp<tMethod>(mMethod)));
}

void GOVSelectBlackAndWhiteObjects::LoadSettings() {
    using namespace selectblackandwhite;
    // A null result leaves the member as it was.
    if (const double* tolerance = GetValueAs<double>(GetSetting(kToleranceKey).Get()))
        mTolerance = *tolerance / 100.0;
    if (const tMethod* method = GetValueAs<tMethod>(GetSetting(kMethodKey).Get()))
        mMethod = *method;
}

void GOVSelectBlackAndWhiteObjects::WriteSettings(const GOTaggedRecord& record) const {
    // The record takes the fraction itself, 0.03 and not 3.
    record.WriteDouble(kToleranceTag, mTolerance);
    record.WriteLong(kMethodTag, int32_t(mMethod));
}

// An absent tag reads as 0.
bool GOVSelectBlackAndWhiteObjects::ReadSettings(const GOTaggedRecord& record) {
    double tolerance = 0.0;
    if (!record.ReadDouble(kToleranceTag, tolerance))
        tolerance = 0.0;
    mTolerance = tolerance;
    // Method 0 is kImageAverage, so a record without this tag does not give the constructor's
    // default of kColoredAreas.
    int32_t method = 0;
    if (!record.ReadLong(kMethodTag, method))
        method = 0;
    mMethod = tMethod(method);
    // Brings the published settings in line with the members just read.
    PublishValues();
    return true;
}

// The one the factory keeps in the scratch document: a select is made for every run, and a space
// of its own each time would stay in the scratch document after the run.
GOColorSpaceResource* GOVSelectBlackAndWhiteObjects::LabSpace() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    return factory ? factory->GetScratchLabSpace(true) : nullptr;
}

bool GOVSelectBlackAndWhiteObjects::IsWithinTolerance(double measure) const {
    const double scaled = mMethod == kColoredAreas ? measure * 0.00006103515625 : measure / 983.04;
    return std::sqrt(scaled) <= mTolerance;
}

// Drops small chroma before it is summed. With a tolerance of 0.03 the limit is 3, so a squared
// chroma of 8 counts as 0 and one of 16 stays 16. A tolerance of exactly 1.0 makes everything
// count as 0, so every measured colour passes. Comparing squares avoids a root for each pixel.
double GOVSelectBlackAndWhiteObjects::Counted(double squareChroma) const {
    const double limit = 100.0 * mTolerance;
    return mTolerance != 1.0 && squareChroma > limit * limit ? squareChroma : 0.0;
}

bool GOVSelectBlackAndWhiteObjects::IsNeutralColor(const GOColorSpec& color, int32_t kind,
                                                   const GBuffer& intent) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (!space)
        return false;
    // A shading pattern has no single colour value, so its shading is judged instead; that test
    // calls back here with the end colours.
    if (space->GetType() == GOColorSpaceResource::kShadingPattern) {
        auto* pattern = dynamic_cast<GOShadingColorSpace*>(space);
        GOShadingResource* shading = pattern ? pattern->GetShading() : nullptr;
        return shading && IsNeutralShading(*shading);
    }
    GOColorSpaceResource* lab = LabSpace();
    if (!lab)
        return false;
    try {
        std::unique_ptr<GOColorSpec> process = color.ToProcessSpace();
        if (!process || !process->GetColorSpace())
            return false;
        GOColorSpaceResource& processSpace = *process->GetColorSpace();
        // Gray is neutral by definition and passes at any tolerance, without a conversion.
        if (selectblackandwhite::IsGray(processSpace))
            return true;
        const int32_t type = processSpace.GetType();
        if (type == GOColorSpaceResource::kTilingPattern || !process->GetValue())
            return false;
        // Spot colours are judged by their CMYK equivalent. Images differ: there a spot colorant
        // rules the image out.
        if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
            std::unique_ptr<GOColorSpec> cmyk;
            GOColorSpec::ToDeviceCMYK(cmyk, *process);
            if (!cmyk)
                return false;
            process = std::move(cmyk);
        }
        const GCColorManipulation* settings = GCColorManipulation::Instance();
        const bool managed = settings && settings->ResolveSettingFlagFor(true);
        // Asks the spec again, because process may have been replaced by its CMYK form since
        // processSpace was taken. Black-point compensation is resolved for sources other than
        // DeviceRGB.
        const bool rgb = process->GetColorSpace()->GetType() == GOColorSpaceResource::kDeviceRGB;
        const bool compensation = settings && !rgb && settings->ResolveBlackPointCompensation();
        GAutoPtr<GOColorSpec> converted;
        ConvertTintValue(converted, *process, *lab, kind, managed,
                         selectblackandwhite::IntentFor(intent, true), compensation,
                         GTable<GFunction*>(), nullptr, nullptr);
        if (!converted.Get() || !converted->GetValue())
            return false;
        GTable<double> components;
        converted->GetValue()->GetComponents(components);
        if (components.GetCount() < 3)
            return false;
        // Components 1 and 2 are a and b; lightness is ignored, so black, white and mid gray
        // measure alike. With a = 3 and b = 4 this is 25, and under kColoredAreas the root of
        // 25/16384 is about 0.039, which fails a tolerance of 0.03.
        const double q = components[1] * components[1] + components[2] * components[2];
        return IsWithinTolerance(Counted(q));
    } catch (const GException&) {
        // A failed conversion leaves this object unselected instead of ending the run.
        return false;
    }
}

bool GOVSelectBlackAndWhiteObjects::IsNeutralShading(GOShadingResource& shading) {
    try {
        const int32_t type = shading.GetShadingType();
        // Types 2 and 3 are the axial and radial shadings of PDF, which run between two end
        // colours. Other types are not selected.
        if (type != 2 && type != 3)
            return false;
        GOColorSpaceResource* space = shading.GetColorSpace();
        if (!space)
            return false;
        GOColorNValue first(0);
        GOColorNValue last(0);
        shading.GetEndColors(first, last);
        const GOColorSpec start(space, std::make_unique<GOColorNValue>(first));
        const GOColorSpec end(space, std::make_unique<GOColorNValue>(last));
        // Both ends must pass; colours between them are not examined.
        return IsNeutralColor(start, kShadingKind, GBuffer()) &&
               IsNeutralColor(end, kShadingKind, GBuffer());
    } catch (const GException&) {
        return false;
    }
}

bool GOVSelectBlackAndWhiteObjects::IsNeutralImage(GOImageInterface& image) {
    GOColorSpaceResource* lab = LabSpace();
    if (!lab)
        return false;
    try {
        // The gray test and the choice of filters below work on this resolved base space.
        GOColorSpaceResource* space = GOColorSpaceResource::ResolveBaseSpace(image.GetColorSpace());
        if (!space)
            return false;
        if (selectblackandwhite::IsGray(*space))
            return true;
        const int32_t type = space->GetType();
        // Each filter takes ownership of the one before it, so the order of construction is the
        // order of processing: source, process colours if needed, Lab, squared chroma.
        std::unique_ptr<GOImageFilter> chain = std::make_unique<GOImageFilterSource>(image, false);
        if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
            if (!selectblackandwhite::HasProcessColorantsOnly(*space))
                return false;
            chain = std::make_unique<GOSpecialCSToProcessCSFilter>(std::move(chain));
        }
        chain = std::make_unique<GOVColorConversionFilter>(std::move(chain), image, *lab);
        GOSquareChromaConversionFilter chroma(std::move(chain));
        std::pair<int32_t, int32_t> size;
        image.GetSize(size);
        double sum = 0.0;
        int64_t colored = 0;
        GTable<double> values;
        while (chroma.ReadPixels(values, selectblackandwhite::kBlockSize)) {
            for (int32_t i = 0; i < values.GetCount(); ++i) {
                const double counted = Counted(values[i]);
                // Pixels under the limit add nothing to the sum and are left out of the coloured
                // count.
                if (counted > 0.0) {
                    sum += counted;
                    ++colored;
                }
            }
        }
        double measure = 0.0;
        // The average divides by the whole image, the other method by the coloured pixels. Take
        // 1000 pixels of which 10 have a squared chroma of 25, and a tolerance of 0.03: the
        // average is 0.25, scaled to about 0.016, and passes; the coloured areas give 25, scaled
        // to about 0.039, and fail. An image without counted pixels measures 0 and is neutral.
        if (mMethod == kImageAverage) {
            // Multiplied as doubles, so large dimensions cannot overflow an integer.
            const double pixels = double(size.first) * double(size.second);
            measure = pixels > 0 ? sum / pixels : 0.0;
        } else if (colored > 0) {
            measure = sum / double(colored);
        }
        return IsWithinTolerance(measure);
    } catch (const GException&) {
        return false;
    }
}

// Unlike the other select methods, this one does not look at the nested content count.
bool GOVSelectBlackAndWhiteObjects::SelectShading(GOShading* shading) {
    GOShadingResource* resource = shading ? shading->GetShadingResource() : nullptr;
    return resource && IsNeutralShading(*resource);
}

bool GOVSelectBlackAndWhiteObjects::SelectImageInterface(GOImageInterface* image) {
    if (!image || GOContextStack::GetNestedContentCount() > 0)
        return false;
    // A mask has no colours of its own; it is painted in the stencil colour, so that is judged
    // instead of the pixels.
    if (image->IsImageMask()) {
        GOElement* element = image->GetElement();
        return IsNeutralColor(image->GetStencilColor(), kMaskKind,
                              element ? element->GetRenderingIntent() : GBuffer());
    }
    return IsNeutralImage(*image);
}

// Fill and stroke must both be neutral where they are painted: black text with a red stroke is not
// selected. Text that is neither filled nor stroked is selected.
bool GOVSelectBlackAndWhiteObjects::SelectText(GOText* text) {
    if (!text || GOContextStack::GetNestedContentCount() > 0)
        return false;
    const GBuffer intent = text->GetRenderingIntent();
    if (text->IsTextFilled() && !IsNeutralColor(text->GetFillColor(), kTextKind, intent))
        return false;
    if (text->IsTextStroked())
        return IsNeutralColor(text->GetStrokeColor(), kTextKind, intent);
    return true;
}

// The same rule as for text, so a path without fill and stroke is selected too.
bool GOVSelectBlackAndWhiteObjects::SelectPath(GOPath* path) {
    if (!path || GOContextStack::GetNestedContentCount() > 0)
        return false;
    const GBuffer intent = path->GetRenderingIntent();
    if (path->IsFilled() && !IsNeutralColor(path->GetFillColor(), kPathKind, intent))
        return false;
    if (path->IsStroked())
        return IsNeutralColor(path->GetStrokeColor(), kPathKind, intent);
    return true;
}

void CreateSelectBlackAndWhiteObjects(GOVisitorRegistration&) {
    Register(new GOVSelectBlackAndWhiteObjects());
}
