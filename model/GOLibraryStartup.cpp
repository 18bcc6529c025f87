/*
 * Brings the library up and down under a start count: the first start does the work, later ones
 * only add to the count, and the last shutdown undoes it. The lower layers start first in a fixed
 * order, then the model's shared objects are installed, and the XMP toolkit comes last. Shutdown
 * goes the other way, beginning with the toolkit. A start that fails gives its count back and ends
 * the layers it had started, and an optional hook can make single steps fail.
 */
#include "model/GOLibraryStartup.h"

#include "core/platform/GFoundationStart.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOPathSupport.h"
#include "model/elements/GOGraphicsState.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOMessages.h"
#include "model/resources/GOXMPToolkit.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/filters/GCodecLayer.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAScratchDoc.h"

namespace {

int32_t gStartCount = 0;
int32_t gContentGenerationFlag = 0;
GOLibraryStartHook gStartHook = nullptr;

// A hook that answers false makes the step count as failed without running it.
bool RunStep(int32_t step, bool (*start)()) {
    if (gStartHook != nullptr && !gStartHook(step))
        return false;
    return start();
}

// Ends the lower layers whose starts succeeded, newest first; `started` counts the steps of
// GOLibraryStartStep that succeeded.
void EndLowerLayers(int32_t started) {
    if (started >= kModelStepFontLayer) {
        GFFontSourceRegistry::End();
        TerminateFontLayer();
    }
    if (started >= kModelStepNativeLayer)
        GATerminateNativeLayer();
    if (started >= kModelStepXMPLayer)
        TerminateXMPLayer();
    // The PDF layer is started twice, so it is ended once for each start that succeeded.
    if (started >= kModelStepPDFLayerSecond)
        GATerminatePDFLayer();
    if (started >= kModelStepPDFLayerFirst)
        GATerminatePDFLayer();
    if (started >= kModelStepCodecs)
        TerminateCodecLayer();
    if (started >= kModelStepFoundation)
        FoundationEnd();
}

// Starts the layers below the model in their fixed order; on a failure ends the ones started.
bool StartLowerLayers() {
    using StartFunction = bool (*)();
    // The order must match the step numbers, since EndLowerLayers concludes from the count alone
    // which layers are up.
    static const StartFunction kStarts[kModelStepCount] = {
        FoundationStart,    InitializeCodecLayer,    GAInitializePDFLayer, GAInitializePDFLayer,
        InitializeXMPLayer, GAInitializeNativeLayer, InitializeFontLayer,
    };
    int32_t started = 0;
    try {
        for (; started < kModelStepCount; ++started) {
            if (!RunStep(started + 1, kStarts[started])) {
                // The step that failed is not counted yet: if the fourth fails, the count is 3 and
                // only the first three are ended.
                EndLowerLayers(started);
                return false;
            }
        }
        GFFontSourceRegistry::Start();
    } catch (...) {
        EndLowerLayers(started);
        throw;
    }
    return true;
}

// Takes down what the first start installed above the lower layers.
void EndModelObjects() {
    GOPathSupport::Install(nullptr);
    GODocument::SetScratchDocument(nullptr);
    GOObjectFactory::SetInstance(nullptr);
    GONativeObjectImpFactory::SetInstance(nullptr, false);
    GOGraphicsState::ReleaseDefault();
    GOCalculatorOperators::Unregister();
    GOContextStack::Reset();
}

// A refusal by the hook is turned into a failure flag set ahead of InitializeXMP. The flag is
// cleared on both ways out, so a later start does not inherit it.
void StartXMP() {
    if (gStartHook != nullptr && !gStartHook(kModelStepXMPNamespaces))
        SetXMPStartFailure(true);
    try {
        InitializeXMP();
    } catch (...) {
        SetXMPStartFailure(false);
        throw;
    }
    SetXMPStartFailure(false);
}

} // namespace

bool GOLibraryStartup() {
    // Each call that answers true needs its own GOLibraryShutdown.
    if (gStartCount++ != 0)
        return true;
    // A failed start does not count, so the next one tries again.
    try {
        if (!StartLowerLayers()) {
            --gStartCount;
            return false;
        }
    } catch (...) {
        --gStartCount;
        throw;
    }
    GOContextStack::Initialise();
    GOCalculatorOperators::Register();
    RegisterModelMessages();
    GOObjectFactory::SetInstance(new GOObjectFactory);
    GODocument::SetScratchDocument(new GODocument(GetSharedScratchDoc(), true));
    GOPathSupport::Install(new GOPathSupport);
    GOGraphicsState::CreateDefault();
    // By now all lower layers are up, so both the model objects and the full set of layers are
    // taken down before the exception travels on.
    try {
        StartXMP();
    } catch (...) {
        EndModelObjects();
        EndLowerLayers(kModelStepCount);
        --gStartCount;
        throw;
    }
    return true;
}

void GOLibraryShutdown() {
    // A shutdown without a matching start is ignored, which keeps the count from going negative.
    if (gStartCount <= 0)
        return;
    if (--gStartCount != 0)
        return;
    // The layers still go down when the toolkit refuses to end.
    try {
        TerminateXMP();
    } catch (...) {
        // The count is already zero here, so the library can be started again even though the
        // exception is passed on.
        EndModelObjects();
        EndLowerLayers(kModelStepCount);
        throw;
    }
    EndModelObjects();
    EndLowerLayers(kModelStepCount);
}

int32_t GOGetLibraryStartCount() {
    return gStartCount;
}

void SetContentGenerationFlag(int32_t flag) {
    gContentGenerationFlag = flag;
}

int32_t GetContentGenerationFlag() {
    return gContentGenerationFlag;
}

// Consulted as each step runs, so it has to be set before the first start to have an effect there;
// null removes it.
void SetLibraryStartHook(GOLibraryStartHook hook) {
    gStartHook = hook;
}
