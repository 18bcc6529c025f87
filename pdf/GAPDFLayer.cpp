#include "pdf/GAPDFLayer.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/platform/GFoundationStart.h"
#include "pdf/filters/GCodecLayer.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GANativeOptiMergeStrategy.h"
#include "pdf/native/GANullNativeImp.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAMessageTable.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAString.h"

namespace {

int32_t sInitCount = 0;

void SetTextCandidates() {
    GTable<GEncoding*> candidates;
    GEncoding* const encodings[] = {GPDFDocEncodingGet(), GetShiftJISEncoding(),
                                    GUnicodeEncodingGet()};
    // A platform without code page 932 simply has one candidate less.
    for (GEncoding* encoding : encodings) {
        if (encoding)
            candidates.Append(encoding);
    }
    GAString::SetCandidateEncodings(candidates);
}

} // namespace

bool GAInitializePDFLayer() {
    if (sInitCount > 0) {
        ++sInitCount;
        return true;
    }
    if (!FoundationStart())
        return false;
    if (!InitializeCodecLayer()) {
        FoundationEnd();
        return false;
    }
    RegisterPDFLayerMessages();
    GAObjectImp::SetSharedNull(new GANullNativeImp);
    GAParseContext::Install();
    GAInitializeNativeLayer();
    SetTextCandidates();
    sInitCount = 1;
    InitializeScratchDoc();
    GANativeOptiMergeStrategy::InstallStandardOnFirstUse();
    return true;
}

void GATerminatePDFLayer() {
    if (sInitCount <= 0 || --sInitCount > 0)
        return;
    GANativeOptiMergeStrategy::Install(nullptr);
    TerminateScratchDoc();
    GAString::ClearCandidateEncodings();
    GATerminateNativeLayer();
    GAParseContext::Remove();
    GAObjectImp::SetSharedNull(nullptr);
    TerminateCodecLayer();
    FoundationEnd();
}

int32_t GAGetPDFLayerInitCount() {
    return sInitCount;
}
