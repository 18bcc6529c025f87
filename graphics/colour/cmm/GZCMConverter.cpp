/*
 * Takes colours through up to four stages: pre-step, transfer functions, engine link and
 * post-step. Convert handles every combination of them on tables, while the ConvertColors family
 * works on plain arrays and declines with false when the link alone does not make the conversion.
 * The link belongs to the shared world, and its first and last colour spaces fix the channel
 * counts. Engine failures leave as GCSimpleException kConversionFailed.
 */
#include "graphics/colour/cmm/GZCMConverter.h"

#include "graphics/colour/GCDeviceConverters.h"
#include "graphics/colour/cmm/GZCMColorWorld.h"
#include "graphics/colour/cmm/ZCMException.h"
#include "graphics/colour/cmm/ZCMLinkRef.h"
#include "graphics/colour/cmm/ZCMLittleCMSLink.h"

#include <cstdint>

GZCMConverter::GZCMConverter(GCTransferApplier* applier, const GSmartPtr<GZCMColorWorld>& world,
                             GCConverter* preStep, GCConverter* postStep)
    : mApplier(applier), mWorld(world), mPreStep(preStep), mPostStep(postStep) {}

GZCMConverter::~GZCMConverter() = default;

void GZCMConverter::Convert(const GTable<double>& input, const GCTransferTable& transfer,
                            GFunction* undercolorRemoval, GFunction* blackGeneration,
                            GTable<double>& output) {
    GTable<double> stepped;
    GTable<double> transferred;
    // Points to the result of the latest stage, so a stage that is absent costs no copy.
    const GTable<double>* engineInput = &input;
    if (mPreStep) {
        mPreStep->Convert(input, transfer, undercolorRemoval, blackGeneration, stepped);
        engineInput = &stepped;
    }
    // Runs after the pre-step, so the functions act on the values that enter the link. An empty
    // transfer table skips the stage even when there is an applier.
    if (mApplier && transfer.GetCount() > 0) {
        mApplier->Apply(*engineInput, transferred, transfer);
        engineInput = &transferred;
    }
    if (!mPostStep) {
        GTable<double> copy;
        // The engine writes straight into output here, which may be the caller's input table as
        // well; RunEngine sizes output before it reads, so the input has to be distinct.
        RunEngine(GCDistinctInput(*engineInput, output, copy), output);
        return;
    }
    GTable<double> linked;
    RunEngine(*engineInput, linked);
    // The transfer table and the two functions concern the source side and were passed to the
    // earlier stages, so the post-step gets none.
    mPostStep->Convert(linked, GCTransferTable(), nullptr, nullptr, output);
}

bool GZCMConverter::ConvertColors(const double* input, int32_t inComponents, int32_t count,
                                  const GCTransferTable& transfer, double* output,
                                  int32_t outComponents) {
    return ConvertThroughLink(input, inComponents, count, transfer, output, outComponents,
                              LinkEntry::kColors);
}

bool GZCMConverter::ConvertColorsPastCaches(const double* input, int32_t inComponents,
                                            int32_t count, const GCTransferTable& transfer,
                                            double* output, int32_t outComponents) {
    return ConvertThroughLink(input, inComponents, count, transfer, output, outComponents,
                              LinkEntry::kPastCaches);
}

bool GZCMConverter::ConvertColorsInBatches(const double* input, int32_t inComponents, int32_t count,
                                           const GCTransferTable& transfer, double* output,
                                           int32_t outComponents) {
    return ConvertThroughLink(input, inComponents, count, transfer, output, outComponents,
                              LinkEntry::kInBatches);
}

// False means declined, with nothing written, so the caller can still use Convert; a failure in
// the link itself throws instead. The three public methods differ just in the entry they pass.
bool GZCMConverter::ConvertThroughLink(const double* input, int32_t inComponents, int32_t count,
                                       const GCTransferTable& transfer, double* output,
                                       int32_t outComponents, LinkEntry entry) {
    if (mPreStep || mPostStep || (mApplier && transfer.GetCount() > 0) || count < 0)
        return false;
    const ZCMLinkRef& link = mWorld->GetLink();
    try {
        // Channel 0 of the list is the input space and the last one the output: a link from RGB to
        // CMYK has to be called with 3 and 4. The queries stand inside the try because they may
        // throw a ZCMException too.
        if (inComponents <= 0 || outComponents <= 0 || link.GetChannelCount(0) != inComponents ||
            link.GetChannelCount(link.GetColorSpaceCount() - 1) != outComponents)
            return false;
        // Zero colours count as done once the channel counts have matched, without calling the
        // link.
        const bool done =
            count == 0 ||
            (entry == LinkEntry::kPastCaches  ? link.TransformColorsPastCaches(count, input, output)
             : entry == LinkEntry::kInBatches ? link.TransformColorsInBatches(count, input, output)
                                              : link.TransformColors(count, input, output));
        if (!done)
            throw GCSimpleException(GCException::kConversionFailed);
    } catch (const ZCMException&) {
        throw GCSimpleException(GCException::kConversionFailed);
    }
    return true;
}

// The applier is not looked at, since no transfer table is given here; a caller with functions to
// apply must not use the link directly.
ZCMEngineLink* GZCMConverter::GetWholeLink(int32_t inComponents, int32_t outComponents) const {
    if (mPreStep || mPostStep || mWorld.IsNull())
        return nullptr;
    const ZCMLinkRef& link = mWorld->GetLink();
    if (link.IsEmpty() || link.GetChannelCount(0) != inComponents ||
        link.GetChannelCount(link.GetColorSpaceCount() - 1) != outComponents)
        return nullptr;
    return link.Get();
}

const ZCMLittleCMSLink* GZCMConverter::GetUnitColourLink(int32_t inComponents,
                                                         int32_t outComponents) const {
    // The cast gives null both for a null link and for a link of another class, so one test below
    // covers every refusal.
    const auto* unit =
        dynamic_cast<const ZCMLittleCMSLink*>(GetWholeLink(inComponents, outComponents));
    return unit && unit->TakesUnitColours() ? unit : nullptr;
}

// The two tables must be different objects, because output is resized before input is read.
void GZCMConverter::RunEngine(const GTable<double>& input, GTable<double>& output) {
    const ZCMLinkRef& link = mWorld->GetLink();
    try {
        const int32_t inChannels = link.GetChannelCount(0);
        const int32_t outChannels = link.GetChannelCount(link.GetColorSpaceCount() - 1);
        if (inChannels <= 0 || outChannels <= 0)
            throw GCSimpleException(GCException::kConversionFailed);
        // Whole colours only: 7 values for a link of 3 input channels make 2 colours, and the last
        // value is ignored.
        const int32_t colours = input.GetCount() / inChannels;
        // Worked out in 64 bits because the result can outgrow a table's count: 600,000,000 gray
        // values into 4 channels would need 2,400,000,000, above INT32_MAX, and throw.
        const int64_t outCount = int64_t(colours) * outChannels;
        if (outCount > INT32_MAX)
            throw GCSimpleException(GCException::kConversionFailed);
        // Sized before GetElements is called, as resizing may move the storage. With no colours
        // output ends up empty and the engine is not called.
        GCSizeValues(output, int32_t(outCount));
        if (colours > 0 &&
            !link.TransformColors(colours, input.GetElements(), output.GetElements()))
            throw GCSimpleException(GCException::kConversionFailed);
    } catch (const ZCMException&) {
        throw GCSimpleException(GCException::kConversionFailed);
    }
}
