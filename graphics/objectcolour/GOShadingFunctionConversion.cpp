/*
 * Composes a shading's colour function with a tint function and, for axial and radial shadings,
 * checks the outcome against directly converted colours. ConvertShadingFunction chooses between
 * mapping the end colours of the existing function and sampling the whole composition.
 * ConvertAxialOrRadialShading calls it in its passes, compares the midpoints of the colour ramp in
 * Lab and adds stops where the difference is too large. The sampling helper reads a per-thread
 * counter that GOSampledConversionsInMemory raises, so such a scope has to be open before the
 * conversion starts.
 */
#include "graphics/objectcolour/GOShadingFunctionConversion.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GFunction.h"
#include "core/geometry/GFunctionPair.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/functions/GSampledFunction.h"
#include "graphics/functions/GShadingFunctionAdapter.h"
#include "graphics/objectcolour/GCombinedTintFunction.h"
#include "graphics/objectcolour/GOColorConvertorFunction.h"
#include "graphics/objectcolour/GOColorDifference.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GODeviceNFlatXYZBlender.h"
#include "graphics/objectcolour/GONoneComponentRemover.h"
#include "graphics/objectcolour/GOShadingColorRamp.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "graphics/objectcolour/GOTintCreatorFunction.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOFunctionType2.h"
#include "model/resources/GOFunctionType3.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"

#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxRampNodes = 63;
constexpr int32_t kMaxRefinementPasses = 8;
// A difference of exactly 1.0 is still accepted.
constexpr double kLargestDifference = 1.0;

// The tint function runs last, so its output range is the range of the composed function.
GAArray RangeArrayOf(const GADoc& doc, const GFunction& tint) {
    const GTable<double> range = tint.GetRange();
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < range.GetCount(); ++i)
        array.Append(GANumber(doc, range[i], GAObjectImp::kCreateDirect));
    return array;
}

// Sampled functions are streams, with their entries in the stream's dictionary, while exponential
// and stitching functions are plain dictionaries.
GADict DictionaryOf(const GAObject& object) {
    return object.GetType() == GAObjectImp::kStream ? GAStream(object).GetDict() : GADict(object);
}

// Entries that the callers do not replace, such as the exponent N or the stitching Bounds and
// Encode, carry over from the source.
GAObject ShallowCopy(const GAObject& source, const GADoc& doc) {
    GAObject copy = source;
    GAShallowCloneStrategy shallow;
    copy.Clone(shallow, doc);
    return copy;
}

// The GOSampledConversionsInMemory scopes open on this thread.
thread_local int32_t tSampledInMemory = 0;

// The pair sampled on the grid of SampleCountForInputs, as a new sampled function object.
GAObject SampledComposition(GFunction& first, GFunction& tint, const GADoc& doc) {
    GFunctionPair pair(&first, &tint);
    GTable<int32_t> sizes;
    const int32_t inputs = pair.GetInputCount();
    // Each input gets the same number of samples, so the grid grows as a power of the input count:
    // 10 samples per input would make 100 grid points for two inputs.
    for (int32_t i = 0; i < inputs; ++i)
        sizes.Append(static_cast<int32_t>(SampleCountForInputs(inputs)));
    GSampledFunction sampled(pair, sizes);
    GOFunctionType0* made =
        GOObjectFactory::Instance()->CreateSampledFunction(doc, sampled, tSampledInMemory > 0);
    // If the factory makes nothing, the null object goes back; ConvertShadingFunction takes that
    // as a failed analytic route.
    return made ? made->GetPDFObject() : GAObject();
}

// A null pointer gives false, since dynamic_cast of null is null, so the halves of a pair can be
// passed without a check.
bool IsColorConversion(GFunction* function) {
    return dynamic_cast<GOColorConvertorFunction*>(function) != nullptr;
}

// The tint functions whose composition with an exponential function stays exponential enough:
// colour-engine conversions and the DeviceN routes built on them.
bool TakesAnalyticRoute(GFunction& tint) {
    if (IsColorConversion(&tint))
        return true;
    auto* pair = dynamic_cast<GFunctionPair*>(&tint);
    if (!pair)
        return false;
    // Two shapes of pair qualify: a colour conversion followed by a tint creator, and a
    // None-component remover followed by a colour conversion or the flat XYZ blender. Other pairs
    // are sampled.
    if (IsColorConversion(pair->GetFirst()))
        return dynamic_cast<GOTintCreatorFunction*>(pair->GetSecond()) != nullptr;
    if (dynamic_cast<GONoneComponentRemover*>(pair->GetFirst()))
        return IsColorConversion(pair->GetSecond()) ||
               dynamic_cast<GOColorSupport::Private::GODeviceNFlatXYZBlender*>(pair->GetSecond()) !=
                   nullptr;
    return false;
}

// Returns false with the result untouched for kinds that have no end colours to map. The static
// casts rely on the kind matching the class.
bool RewriteInForm(GAObject& result, GOFunction& function, GFunction& tint, const GADoc& doc) {
    switch (function.GetFunctionKind()) {
    case GOFunction::kExponential:
        RewriteExponentialFunction(result, static_cast<GOFunctionType2&>(function), tint, doc);
        return true;
    case GOFunction::kStitching:
        RewriteStitchingFunction(result, static_cast<GOFunctionType3&>(function), tint, doc);
        return true;
    default:
        return false;
    }
}

void AnalyticRoute(GAObject& result, GOShadingResource& shading, GOFunction& function,
                   GFunction& tint, const GADoc& doc) {
    if (RewriteInForm(result, function, tint, doc))
        return;
    // A function of another kind, for instance a sampled one, is first restated by the colour
    // ramp. The restated function gets a second try at being rewritten in its form, and is sampled
    // if its kind does not allow that either.
    const GOShadingColorRamp ramp(shading);
    GOFunction* written = ramp.ToFunction(doc);
    if (!written)
        throw GSimpleException(1122001);
    if (!RewriteInForm(result, *written, tint, doc))
        result = SampledComposition(*written, tint, doc);
}

// A colour without a value leaves out empty, not holding the components of an earlier colour.
void ComponentsOf(const GOColorSpec& color, GTable<double>& out) {
    out.RemoveAll();
    if (color.GetValue())
        color.GetValue()->GetComponents(out);
}

// The colour difference in the comparison Lab space, with the colour settings of shadings.
double DifferenceInLab(const GOColorSpec& expected, const GOColorSpec& got,
                       GOColorSpaceResource& lab) {
    GOTintConversionSettings settings;
    settings.mObjectType = 6;
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    settings.mColorManaged = manipulation && manipulation->ResolveSettingFlagFor(true);
    // The settings hold only the address of this empty table, so it must stay in scope until
    // GetColorDifference returns.
    const GTable<GFunction*> noTransfer;
    settings.mTransfer = &noTransfer;
    return GetColorDifference(expected, got, lab, settings);
}

// The Lab space the refinement compares in: the one the scratch document keeps, so that
// conversion after conversion adds nothing; without a scratch document one made in the
// shading's document, which goes with it.
GOColorSpaceResource* ComparisonLabSpace(GOShadingResource& shading) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (GOColorSpaceResource* kept = factory ? factory->GetScratchLabSpace(true) : nullptr)
        return kept;
    return GOObjectFactory::CreateLabSpace(shading.GetPDFObject().GetDoc(), true);
}

// The cast gives null when the factory's object is not a GOShadingResource; both callers test for
// that.
GOShadingResource* ShadingResourceOf(const GAObject& object) {
    return dynamic_cast<GOShadingResource*>(
        GOObjectFactory::Instance()->GetShadingResource(object));
}

} // namespace

// Counting instead of setting a flag lets an inner scope close (2 down to 1) while the outer one
// keeps its effect.
GOSampledConversionsInMemory::GOSampledConversionsInMemory() {
    ++tSampledInMemory;
}

GOSampledConversionsInMemory::~GOSampledConversionsInMemory() {
    --tSampledInMemory;
}

void MapNumberArray(GAObject& result, const GAArray& array, GFunction& function) {
    // The numbers go in together as one input vector, so the result may differ in length: one gray
    // number can come back as four CMYK numbers.
    GTable<double> input;
    for (int32_t i = 0; i < array.GetCount(); ++i)
        input.Append(array.GetNumber(i).GetReal());
    GTable<double> output;
    function.Evaluate(input, output);
    const GADoc doc = array.GetDoc();
    const GAArray mapped(doc, array.IsDirect() ? GAObjectImp::kCreateDirect
                                               : GAObjectImp::kCreateIndirect);
    for (int32_t i = 0; i < output.GetCount(); ++i)
        mapped.Append(GANumber(doc, output[i], GAObjectImp::kCreateDirect));
    result = mapped;
}

void RewriteColorEntry(const GADict& dict, const char* key, double defaultValue, GFunction& tint) {
    const GName name(key);
    if (dict.HasKey(name)) {
        GAObject mapped;
        MapNumberArray(mapped, dict.GetArray(name), tint);
        dict.Put(name, mapped);
        return;
    }
    GTable<double> input;
    // An absent C0 means [0.0] and an absent C1 means [1.0], so the default is the colour that has
    // to be mapped.
    input.Append(defaultValue);
    GTable<double> output;
    tint.Evaluate(input, output);
    // The entry may stay absent only if its implied one-number array is still right. A tint
    // function giving 1 - t turns an absent C0 into [1.0], which must be written, and one with
    // four outputs cannot rely on a one-number default.
    if (output.GetCount() == 1 && GComparisonTolerance::IsNearlyEqual(output[0], defaultValue))
        return;
    const GADoc doc = dict.GetDoc();
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < output.GetCount(); ++i)
        array.Append(GANumber(doc, output[i], GAObjectImp::kCreateDirect));
    dict.Put(name, array);
}

// Only the two end colours pass through the tint function; between them the copy interpolates with
// the old exponent. Where the tint function is not linear the colours in between are approximate,
// which is why ConvertAxialOrRadialShading checks midpoints.
void RewriteExponentialFunction(GAObject& result, GOFunctionType2& function, GFunction& tint,
                                const GADoc& doc) {
    result = ShallowCopy(function.GetPDFObject(), doc);
    const GADict dict = DictionaryOf(result);
    dict.Put(GName("Range"), RangeArrayOf(doc, tint));
    RewriteColorEntry(dict, "C0", 0.0, tint);
    RewriteColorEntry(dict, "C1", 1.0, tint);
}

void RewriteStitchingFunction(GAObject& result, GOFunctionType3& function, GFunction& tint,
                              const GADoc& doc, int32_t depth) {
    const GTable<GSharedObject<GOFunction>>& parts = function.GetFunctions();
    const GAArray functions(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < parts.GetCount(); ++i) {
        GOFunction& part = *parts[i];
        GAObject rewritten;
        // Depth starts at 0 and grows by one per nested stitching function; one met at depth 16
        // falls to the last branch and is sampled.
        if (part.GetFunctionKind() == GOFunction::kExponential)
            RewriteExponentialFunction(rewritten, static_cast<GOFunctionType2&>(part), tint, doc);
        else if (part.GetFunctionKind() == GOFunction::kStitching && depth < kMaxRewriteDepth)
            RewriteStitchingFunction(rewritten, static_cast<GOFunctionType3&>(part), tint, doc,
                                     depth + 1);
        else
            rewritten = SampledComposition(part, tint, doc);
        // The pieces keep their order, because Bounds and Encode refer to them by position.
        functions.Append(rewritten);
    }
    // The tint function changes outputs only, so the copied Domain, Bounds and Encode still send
    // each input to the same piece.
    result = ShallowCopy(function.GetPDFObject(), doc);
    const GADict dict = DictionaryOf(result);
    dict.Put(GName("Range"), RangeArrayOf(doc, tint));
    dict.Put(GName("Functions"), functions);
}

void ConvertShadingFunction(GAObject& result, GOShadingResource& shading, GFunction& tint) {
    // Emptied first, so that the early returns below report the null object.
    result = GAObject();
    GOShadingImp* imp = shading.GetImplementation();
    if (!imp)
        return;
    const std::unique_ptr<GShadingFunctionAdapter> adapter = imp->CreateFunctionAdapter();
    if (!adapter)
        return;
    const GADoc doc = shading.GetPDFObject().GetDoc();
    const GTable<GSharedObject<GOFunction>>& functions = imp->GetFunctions();
    // A shading may hold one function with several outputs or an array of one-output functions. In
    // an array no single function holds a whole colour to send through the tint function, so that
    // case is sampled through the adapter.
    if (TakesAnalyticRoute(tint) && functions.GetCount() == 1) {
        // Failure here is not final: a caught exception and a null result both fall through to the
        // sampling below, which overwrites the result.
        try {
            AnalyticRoute(result, shading, *functions[0], tint, doc);
            if (!result.IsNull())
                return;
        } catch (const GException&) {
            // The composition is sampled instead.
        }
    }
    result = SampledComposition(*adapter, tint, doc);
}

// Each pass converts the current source, compares the outcome with directly converted colours at
// the middle of each ramp segment, and either accepts it or makes the failing midpoints stops of a
// new source. The sources stay in the unconverted colour space, so colours are not converted
// twice.
void ConvertAxialOrRadialShading(GAObject& result, GOShadingResource& shading,
                                 GOColorSpaceResource& target, GFunction& tint,
                                 const GTable<double>& background) {
    result = GAObject();
    GOColorSpaceResource* lab = ComparisonLabSpace(shading);
    if (!lab)
        return;
    GOShadingResource* source = &shading;
    auto model = std::make_unique<GOShadingColorRamp>(*source);
    // Fewer than two samples leave no segment to check, and the result stays null.
    if (model->GetSampleCount() < 2)
        return;
    // Running out of passes also leaves the result null, as it was set at the start.
    for (int32_t pass = 1; pass <= kMaxRefinementPasses; ++pass) {
        // A ramp above the limit ends the refinement: the whole composition is sampled and taken
        // without a Lab comparison. In the last pass it gives up instead.
        if (model->GetSampleCount() > kMaxRampNodes) {
            if (pass == kMaxRefinementPasses)
                return;
            GOShadingImp* imp = source->GetImplementation();
            const std::unique_ptr<GShadingFunctionAdapter> adapter =
                imp ? imp->CreateFunctionAdapter() : nullptr;
            if (!adapter)
                return;
            const GAObject sampled =
                SampledComposition(*adapter, tint, source->GetPDFObject().GetDoc());
            RebuildShadingDict(result, *source, target, sampled, background);
            return;
        }
        // Neighbouring samples bound a segment, so 5 samples give 4 midpoints to check.
        const int32_t segments = model->GetSampleCount() - 1;
        GTable<double> checks;
        std::vector<std::unique_ptr<GOColorSpec>> expected;
        for (int32_t k = 0; k < segments; ++k) {
            const double t = model->MidpointPosition(k);
            checks.Append(t);
            GTable<double> components;
            ComponentsOf(*model->ColorAt(t), components);
            GTable<double> converted;
            // The expected colour comes from the tint function itself at the midpoint, not from a
            // composed function, so it shows what interpolation between converted end colours gets
            // wrong.
            tint.Evaluate(components, converted);
            expected.push_back(
                std::make_unique<GOColorSpec>(&target, std::make_unique<GOColorNValue>(converted)));
        }
        GAObject function;
        ConvertShadingFunction(function, *source, tint);
        GAObject dict;
        RebuildShadingDict(dict, *source, target, function, background);
        GOShadingResource* converted = ShadingResourceOf(dict);
        if (!converted)
            return;
        const GOShadingColorRamp resultModel(*converted);
        GTable<double> collected;
        for (int32_t k = 0; k < segments; ++k) {
            const std::unique_ptr<GOColorSpec> got = resultModel.ColorAt(checks[k]);
            const double difference = DifferenceInLab(*expected[k], *got, *lab);
            // A negative difference asks for a new stop just as one above the limit does.
            if (difference < 0.0 || difference > kLargestDifference)
                collected.Append(checks[k]);
        }
        if (collected.GetCount() == 0) {
            result = dict;
            return;
        }
        for (int32_t i = 0; i < collected.GetCount(); ++i)
            model->AddStop(collected[i], GOColorSpec());
        GOFunction* refined = model->ToFunction(source->GetPDFObject().GetDoc());
        GOColorSpaceResource* own = source->GetColorSpace();
        if (!refined || !own)
            return;
        GAObject next;
        // Rebuilt in the source's own colour space, not the target, because the next pass applies
        // the tint function again.
        RebuildShadingDict(next, *source, *own, refined->GetPDFObject(), background);
        source = ShadingResourceOf(next);
        if (!source)
            return;
        // Read anew from the rebuilt shading, so that samples and midpoints belong to the source
        // the next pass converts.
        model = std::make_unique<GOShadingColorRamp>(*source);
    }
}
