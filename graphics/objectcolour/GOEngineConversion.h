#pragma once

#include <cstdint>

class GCConversionRequest;

// How a request fared in the colour engine.
enum GOEngineConversionResult : int32_t {
    // No converter for the pair: the target has no components.
    kGOEngineNotConverted = -1,
    // The converter changes nothing: the target holds the source components.
    kGOEngineUnchanged = 0,
    kGOEngineConverted = 1,
};

// Runs the request through the installed converter factory, with the request's ICC profiles (or
// device link), intent and black-point compensation; the target part receives the components.
// The engine's exceptions (no ICC engine, a failing engine) pass to the caller.
GOEngineConversionResult ConvertRequestICC(GCConversionRequest& request);
// The same with the engine's device formulas; a converter without effect counts as converted
// when it runs between engine spaces that differ in type, parameters or profile. Both are the
// request's own conversions (GCConversionRequest::ConvertColorOutcome and
// ConvertColorICCOutcome): components are clamped into their ranges before they are converted.
GOEngineConversionResult ConvertRequestDevice(GCConversionRequest& request);
