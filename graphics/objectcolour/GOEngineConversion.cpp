/*
 * Runs a colour request through its own conversion and hands back the outcome as this module's
 * result enum by a plain cast.
 */
#include "graphics/objectcolour/GOEngineConversion.h"

#include "graphics/colour/GCConversionRequest.h"

// The casts below carry the number over untested, so both enums must number their outcomes alike.
static_assert(int32_t(kGOEngineNotConverted) == int32_t(GCConversionRequest::kNotConverted) &&
                  int32_t(kGOEngineUnchanged) == int32_t(GCConversionRequest::kUnchanged) &&
                  int32_t(kGOEngineConverted) == int32_t(GCConversionRequest::kConverted),
              "the engine results are the request's outcomes");

GOEngineConversionResult ConvertRequestICC(GCConversionRequest& request) {
    return GOEngineConversionResult(request.ConvertColorICCOutcome());
}

GOEngineConversionResult ConvertRequestDevice(GCConversionRequest& request) {
    return GOEngineConversionResult(request.ConvertColorOutcome());
}
