/*
 * Passes colour conversions to one process-wide callback installed by the host. Both factory
 * methods wrap the request in a GCCallbackConverter, which hands its own copy to sCallback along
 * with the colours. The pointer is read at each conversion, so a callback set later also serves
 * converters that already exist.
 */
#include "graphics/colour/cmm/GCCallbackConverterFactory.h"

namespace {

GCCallbackChangeColor* sCallback = nullptr;

} // namespace

GCCallbackChangeColor::~GCCallbackChangeColor() = default;

// The copy is put together property by property, so anything further the host should see of a
// request has to be carried over here as well.
GCCallbackConverter::GCCallbackConverter(const GCConversionRequest& request)
    : mRequest(request.GetSource(), request.GetTarget().GetColorSpace(),
               request.GetTarget().GetProfile(), request.GetIntent()) {
    if (!request.GetDeviceLink().IsNull())
        mRequest.SetDeviceLink(request.GetDeviceLink());
    mRequest.SetBlackPointCompensation(request.GetBlackPointCompensation());
    mRequest.GetTarget().SetObjectClass(request.GetTarget().GetObjectClass());
    mRequest.GetTarget().SetComponents(request.GetTarget().GetComponents());
}

GCCallbackConverter::~GCCallbackConverter() = default;

// The transfer table and the two functions are left unnamed: they are not applied here, nor does
// the host receive them.
void GCCallbackConverter::Convert(const GTable<double>& input, const GCTransferTable&, GFunction*,
                                  GFunction*, GTable<double>& output) {
    if (!sCallback)
        throw GCSimpleException(GCException::kConversionFailed);
    GTable<double> copy;
    // The host may size and fill output while still reading its input, so the two must not be the
    // same table; copy provides the storage for that case.
    if (sCallback->ChangeColor(mRequest, GCDistinctInput(input, output, copy), output) != 0)
        throw GCSimpleException(GCException::kConversionFailed);
}

void GCCallbackConverter::SetCallback(GCCallbackChangeColor* callback) {
    sCallback = callback;
}

GCCallbackChangeColor* GCCallbackConverter::GetCallback() {
    return sCallback;
}

void GCCallbackConverterFactory::CreateConverter(GSmartPtr<GCConverter>& out,
                                                 const GCConversionRequest& request) {
    out = GSmartPtr<GCConverter>(new GCCallbackConverter(request));
}

void GCCallbackConverterFactory::CreateICCConverter(GSmartPtr<GCConverter>& out,
                                                    const GCConversionRequest& request) {
    out = GSmartPtr<GCConverter>(new GCCallbackConverter(request));
}
