#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"

#include <cstdint>

class GCConverter;
class GOColorSpaceResource;
class GOFunction;
class GSampledFunction;
class ZCMLittleCMSLink;

// A colour conversion as a function, to be composed with the document's own functions when
// shadings and tint transforms are converted: the m components of a colour of the source space
// in, the n components of the colour in the target space out. The engine converter is chosen
// once, at construction, by the colour management settings of the current context.
class GOColorConvertorFunction : public GFunction {
public:
    // The transfer functions are held (counted) and handed to the converter with every
    // conversion, together with the undercolour-removal and black-generation functions (also
    // held; either may be null). The object type is the conversion object type whose profiles
    // and device link the conversion takes.
    //
    // A source or target without components or without an engine colour space (of the source's
    // process space: the alternate of a special space, the base of an Indexed space) raises
    // GOSimpleException 1112023. With ICC conversion asked for and no device link for the
    // pair, a missing profile of either side raises 1121011 (gray), 1121012 (RGB), 1121013
    // (CMYK), 1121014 (Lab), else 1112023; so does a pair the factory has no converter for.
    // The converter factory's own exceptions pass. With full precision the engine evaluates every
    // colour (see GCConversionRequest::SetFullPrecision), for functions written into documents.
    GOColorConvertorFunction(GOColorSpaceResource& source, GOColorSpaceResource& target,
                             bool useICC, int32_t intent, bool blackPointCompensation,
                             const GTable<GSharedObject<GOFunction>>& transfer,
                             GOFunction* undercolorRemoval, GOFunction* blackGeneration,
                             int32_t objectType, bool fullPrecision = false);
    GOColorConvertorFunction(const GOColorConvertorFunction&) = delete;
    GOColorConvertorFunction& operator=(const GOColorConvertorFunction&) = delete;
    ~GOColorConvertorFunction() override;

    // The first m inputs as a colour of the source space, resolved through tint transforms,
    // palettes and pattern underlying spaces to the process space, then converted (or copied
    // when the conversion changes nothing). Fewer than m inputs give no outputs. A colour that
    // does not resolve to the process space's components raises GOSimpleException 1112023; the
    // engine's exceptions pass.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return mInputCount; }
    int32_t GetOutputCount() const override { return mOutputCount; }
    int32_t GetDomainSize() const override { return 2 * mInputCount; }
    int32_t GetRangeSize() const override { return 2 * mOutputCount; }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

    // Whether colours go through an engine converter (false: they are passed on unchanged).
    bool HasConverter() const { return !mConverter.IsNull(); }
    // Whether the functions made from now on convert each colour straight through the Little
    // CMS link of a converter that is that link alone (the default), or through the converter.
    // The same colours either way.
    static void SetUnitColourLinks(bool on);

private:
    static bool sUnitColourLinks;

    GSmartPtr<GCConverter> mConverter;
    // The converter's link when one colour goes straight through it; null otherwise. Borrowed
    // from the converter, which holds its world.
    const ZCMLittleCMSLink* mUnitLink = nullptr;
    GSharedObject<GOColorSpaceResource> mSource;
    // The tint transform of a special source space over a device, CIE-based or ICC-based
    // alternate, whose outputs are the process components as they are; null otherwise.
    GSharedObject<GOFunction> mTint;
    // The tint's engine where the tint is a sampled function, evaluated in place.
    GSampledFunction* mSampledTint = nullptr;
    int32_t mInputCount = 0;
    int32_t mOutputCount = 0;
    int32_t mProcessCount = 0;
    GTable<GSharedObject<GOFunction>> mTransfer;
    GTable<GFunction*> mTransferParts;
    GSharedObject<GOFunction> mUndercolorRemoval;
    GSharedObject<GOFunction> mBlackGeneration;
    GTable<double> mRange;
    GTable<double> mDomain;
    // Scratch tables of evaluation, kept so that evaluating many colours allocates none.
    GTable<double> mInputs;
    GTable<double> mProcess;
};
