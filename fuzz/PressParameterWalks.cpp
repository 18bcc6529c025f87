// Opens the input bytes as a document and runs the press-parameter selections over it: the
// scans of every graphics-state dictionary reachable from the page tree for transfer functions
// and halftone phases, and the element selections by halftone, transfer, undercolour removal,
// black generation, phase, origin, overprint mode, blend modes and transparency (objects, with
// annotation appearances and image soft masks, and pages through their probe) over the first
// pages. Cyclic or deep page trees and damaged graphics states may only end in the layers'
// exceptions: never a crash, stack exhaustion, a hang or unbounded memory.
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "visitors/output/GOVSelectBlackGeneration.h"
#include "visitors/output/GOVSelectBlendModes.h"
#include "visitors/output/GOVSelectExtGState.h"
#include "visitors/output/GOVSelectHalftone.h"
#include "visitors/output/GOVSelectHalftoneOrigin.h"
#include "visitors/output/GOVSelectHalftonePhase.h"
#include "visitors/output/GOVSelectOPM.h"
#include "visitors/output/GOVSelectTransfer.h"
#include "visitors/output/GOVSelectTransparency.h"
#include "visitors/output/GOVSelectTransparentPages.h"
#include "visitors/output/GOVSelectUnderColorRemoval.h"

#include <algorithm>
#include <cstdint>

namespace {

template <class Step>
void TryPressWalk(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void RunPageSelects(GODocument& document) {
    GOVSelectBlackGeneration blackGeneration(0);
    GOVSelectHalftone halftone(0);
    GOVSelectUnderColorRemoval removal(0);
    GOVSelectTransfer transfer(0);
    GOVSelectHalftonePhase phase(GOVSelectHalftonePhase::kEverything);
    GOVSelectHalftoneOrigin origin(2, 1, 0, 0, 0);
    GOVSelectOPM overprintMode(true, true, 0, false);
    GOVSelectBlendModes blendModes(true);
    GOVSelectExtGState halftoneRule(GOVSelectExtGState::kHalftoneRule);
    GOVSelectTransparency transparency(false, false, false);
    GOVSelectTransparentPages transparentPages;
    GOVSelect* const selects[] = {&blackGeneration, &halftone,     &removal,         &transfer,
                                  &phase,           &origin,       &overprintMode,   &blendModes,
                                  &halftoneRule,    &transparency, &transparentPages};
    const GOContextStack::Token documentToken = GOContextStack::SetCurrentDocument(&document);
    const int32_t count = std::min(document.GetPageCount(), 8);
    for (int32_t i = 0; i < count; ++i)
        for (GOVSelect* select : selects)
            TryPressWalk([&] { document.GetPage(i)->Process(*select); });
    GOContextStack::Pop(documentToken);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-presswalks");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        TryPressWalk([&] { GOVSelectTransfer::HasTransferInPageTree(file, false); });
        TryPressWalk([&] { GOVSelectTransfer::HasTransferInPageTree(file, true); });
        TryPressWalk([&] { GOVSelectHalftonePhase::HasPhaseInPageTree(file); });
        GODocument document(file, false);
        RunPageSelects(document);
    });
    return 0;
}
