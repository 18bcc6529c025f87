#include "graphics/objectcolour/GOEngineConversion.h"

#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"

namespace {

GOEngineConversionResult RunConverter(GCConversionRequest& request, GCConverter* converter,
                                      bool device) {
    if (!converter)
        return kGOEngineNotConverted;
    const GCTransferTable& transfer = request.GetTransferFunctions();
    const GTable<double>& input = request.GetComponents();
    const int32_t targetCount = request.GetTarget().GetColorSpace().GetComponentCount();
    const bool sameSpace =
        request.GetColorSpace().GetType() == request.GetTarget().GetColorSpace().GetType();
    if (!converter->HasEffect(transfer) && input.GetCount() == targetCount) {
        request.GetTarget().SetComponents(input);
        return device && !sameSpace ? kGOEngineConverted : kGOEngineUnchanged;
    }
    GTable<double> output;
    converter->Convert(input, transfer, request.GetUndercolorRemoval(),
                       request.GetBlackGeneration(), output);
    request.GetTarget().SetComponents(output);
    return kGOEngineConverted;
}

} // namespace

GOEngineConversionResult ConvertRequestICC(GCConversionRequest& request) {
    GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    if (!factory)
        throw GCSimpleException(GCException::kEngineUnavailable);
    GSmartPtr<GCConverter> converter;
    factory->CreateICCConverter(converter, request);
    return RunConverter(request, converter.Get(), false);
}

GOEngineConversionResult ConvertRequestDevice(GCConversionRequest& request) {
    // The device formulas are the same in every factory; without one installed, those of the
    // factory that converts without ICC profiles serve.
    static GCDefaultConverterFactory deviceFormulas;
    GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    GSmartPtr<GCConverter> converter;
    (factory ? factory : &deviceFormulas)->CreateConverter(converter, request);
    return RunConverter(request, converter.Get(), true);
}
