// Opens the input bytes as a document and runs every low-level walk of the document-structure
// visitors over it: the filter inventory, the object-compression check and removal, the
// modern-compression test, the graphics-state detector and the removal of transfer functions
// and halftone phases from the graphics states it finds, the stream re-encoding with its
// replacement pass, the LZW conversion and the document-level selects. Deep and cyclic object
// graphs, damaged filter chains and hostile decode parameters may only end in the layers'
// exceptions: never a crash, stack exhaustion, a hang or unbounded memory.
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/document/GAVCheckModernCompression.h"
#include "visitors/document/GAVCheckObjectCompression.h"
#include "visitors/document/GAVCompressStreams.h"
#include "visitors/document/GAVDetectUsedExtGState.h"
#include "visitors/document/GAVGetFilterFormatCompr.h"
#include "visitors/document/GAVRemObjComp.h"
#include "visitors/document/GAVReplaceObjects.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/document/GOVChangeRemoveLZWCompression.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"
#include "visitors/document/GOVSelectByDocEncryption.h"
#include "visitors/document/GOVSelectByDocPermissions.h"
#include "visitors/document/GOVSelectByPDFXCompatibilityWithPDFVersion.h"
#include "visitors/document/GOVSelectContentCompression.h"
#include "visitors/document/GOVSelectDocumentFlags.h"
#include "visitors/document/GOVSelectModernCompression.h"
#include "visitors/output/GOVChangeRemoveTR.h"

#include <algorithm>
#include <cstdint>

namespace {

template <class Step>
void TryWalk(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

class CountingStates : public GAVDetectUsedExtGState::Callback {
public:
    void Found(const GADict&) override { ++mCount; }
    int32_t mCount = 0;
};

void RunLowLevelWalks(const GADoc& doc) {
    TryWalk([&] {
        GAVGetFilterFormatCompr filters(true);
        GAPartialProcessingStrategy strategy(false, false);
        strategy.AddKey(GName("Metadata"));
        doc.Process(filters, strategy);
    });
    TryWalk([&] {
        GAVCheckObjectCompression compression;
        GAPartialProcessingStrategy strategy(false, false);
        strategy.AddKey(GName("Metadata"));
        strategy.AddKey(GName("StructTreeRoot"));
        doc.Process(compression, strategy);
    });
    for (int32_t level : {3, 6, 10}) {
        TryWalk([&] {
            GAVCheckModernCompression modern(level);
            GADeepProcessingStrategy strategy;
            doc.Process(modern, strategy);
        });
    }
    TryWalk([&] {
        CountingStates states;
        GAVDetectUsedExtGState detector(states);
        RunDeepWalk(detector, doc);
    });
    for (bool ascii : {false, true}) {
        TryWalk([&] {
            GAVCompressStreams compress(ascii, ascii, true, false);
            GAPartialProcessingStrategy rewriting(false, false);
            rewriting.AddKey(GName("Metadata"));
            doc.GetRoot().Process(compress, rewriting);
            GAVReplaceObjects replace(compress.GetReplacements());
            GAPartialProcessingStrategy replacing(false, false);
            replacing.AddKey(GName("Metadata"));
            doc.GetRoot().Process(replace, replacing);
            if (doc.HasInfo())
                doc.GetInfo().Process(replace, replacing);
        });
    }
    TryWalk([&] {
        GAVRemObjComp removal;
        GAPartialProcessingStrategy strategy(false, false);
        strategy.AddKey(GName("Metadata"));
        doc.Process(removal, strategy);
    });
}

void RunDocumentSelects(GODocument& document) {
    TryWalk([&] { GOVSelectByDocDataFormat(1).SelectDocument(&document); });
    TryWalk([&] { GOVSelectModernCompression(false).SelectOnLeaveDocument(&document); });
    TryWalk([&] { GOVSelectByDocPermissions(1, false).SelectDocument(&document); });
    TryWalk(
        [&] { GOVSelectByDocEncryption(3, GBuffer("Standard"), true).SelectDocument(&document); });
    TryWalk([&] { GOVSelectDocumentFlags(1, true).SelectDocument(&document); });
    TryWalk([&] { GOVSelectDocumentFlags(2, true).SelectDocument(&document); });
    TryWalk([&] { GOVSelectByPDFXCompatibilityWithPDFVersion(8).SelectDocument(&document); });
    TryWalk([&] {
        GOVSelectContentCompression pages;
        const int32_t count = std::min(document.GetPageCount(), 16);
        for (int32_t i = 0; i < count; ++i)
            TryWalk([&] { pages.SelectPage(document.GetPage(i).Get()); });
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-structurewalks");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument document(file, false);
        RunDocumentSelects(document);
        // The conversion before the walks that change the graph: it meets the file's streams.
        TryWalk([&] {
            GOVChangeRemoveLZWCompression lzw;
            lzw.EndOfDocument(&document);
        });
        // Keeping TR2 /Default first, so that the second pass still has TR2 to remove.
        for (bool keepDefault : {true, false})
            TryWalk([&] { GOVChangeRemoveTR::RemoveTransfersInPageTree(file, keepDefault); });
        TryWalk([&] { GOVChangeRemoveHTP::RemovePhaseEntries(file); });
        RunLowLevelWalks(file);
    });
    return 0;
}
