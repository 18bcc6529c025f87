#pragma once

#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCConverter.h"

#include <cstdint>
#include <memory>

class GCTransferApplier;
class GZCMColorWorld;
class ZCMEngineLink;
class ZCMLittleCMSLink;

// Runs colours through an engine link: optionally a calibrated space's step to XYZ before it,
// the transfer functions of the source's device kind, and a step from the link's output into a
// calibrated or Lab space after it. The world is shared, so the converter keeps working after
// the cache of worlds has been emptied.
class GZCMConverter : public GCConverter {
public:
    // The applier, pre-step and post-step are owned; each may be null.
    GZCMConverter(GCTransferApplier* applier, const GSmartPtr<GZCMColorWorld>& world,
                  GCConverter* preStep, GCConverter* postStep);
    ~GZCMConverter() override;

    // Throws GCSimpleException kConversionFailed when the engine fails, and also when the link
    // reports no input channels, as then no number of colours can be told from the input.
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool HasEffect(const GCTransferTable&) override { return true; }
    // Offered when the link alone makes the conversion (no step before or after it, no transfer
    // functions to apply) and its channel counts are the ones given.
    bool ConvertColors(const double* input, int32_t inComponents, int32_t count,
                       const GCTransferTable& transfer, double* output,
                       int32_t outComponents) override;
    // The link streams the doubles of device spaces past the caches.
    bool ConvertColorsPastCaches(const double* input, int32_t inComponents, int32_t count,
                                 const GCTransferTable& transfer, double* output,
                                 int32_t outComponents) override;
    // The link evaluates colours of three channels into four a batch at a time where that
    // pays (see ZCMLittleCMSLink::SetBatchedEvaluations).
    bool ConvertColorsInBatches(const double* input, int32_t inComponents, int32_t count,
                                const GCTransferTable& transfer, double* output,
                                int32_t outComponents) override;

    const GSmartPtr<GZCMColorWorld>& GetWorld() const { return mWorld; }
    GCTransferApplier* GetApplier() const { return mApplier.get(); }
    GCConverter* GetPreStep() const { return mPreStep.get(); }
    GCConverter* GetPostStep() const { return mPostStep.get(); }
    // The engine link that makes the converter's whole conversion of colours without transfer
    // functions (as ConvertColors runs them), with these channel counts; null when a step
    // before or after the link takes part or the counts differ. Borrowed from the world.
    ZCMEngineLink* GetWholeLink(int32_t inComponents, int32_t outComponents) const;
    // That link when it is a Little CMS link that takes unit colours
    // (ZCMLittleCMSLink::TakesUnitColours): one colour through its TransformUnitColour is what
    // ConvertColors writes for it. Null for any other converter.
    const ZCMLittleCMSLink* GetUnitColourLink(int32_t inComponents, int32_t outComponents) const;

private:
    void RunEngine(const GTable<double>& input, GTable<double>& output);
    // How ConvertThroughLink calls the link: TransformColors, TransformColorsPastCaches or
    // TransformColorsInBatches.
    enum class LinkEntry { kColors, kPastCaches, kInBatches };
    bool ConvertThroughLink(const double* input, int32_t inComponents, int32_t count,
                            const GCTransferTable& transfer, double* output, int32_t outComponents,
                            LinkEntry entry);

    std::unique_ptr<GCTransferApplier> mApplier;
    GSmartPtr<GZCMColorWorld> mWorld;
    std::unique_ptr<GCConverter> mPreStep;
    std::unique_ptr<GCConverter> mPostStep;
};
