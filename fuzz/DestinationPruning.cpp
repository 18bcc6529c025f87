// Opens the input bytes as a model document and prunes its unused named destinations: the
// check's tree search, then the removal from /Dests and the destination name tree with its
// /Limits. Trees that loop, share nodes, nest deeply or hold wrong types may only end in
// removals or in the object layer's refusal of the file: never a crash or a hang.
#include "core/containers/GSet.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/structure/GOVChangeRemoveUnusedDests.h"
#include "visitors/structure/GOVCheckUnusedDests.h"

#include <cstdint>

namespace {

template <class Step>
void TryPruningStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A broken object refused by the object layer.
    }
}

GADict DestinationTreeOf(const GADoc& file) {
    const GAObject names = file.GetRoot().Get(GName("Names"));
    if (names.GetType() != GAObjectImp::kDict)
        return GADict();
    const GAObject tree = GADict(names).Get(GName("Dests"));
    return tree.GetType() == GAObjectImp::kDict ? GADict(tree) : GADict();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-destination-pruning");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        TryPruningStep([&] {
            const GADict tree = DestinationTreeOf(file);
            if (!tree.IsValid())
                return;
            GSet<GBuffer> none;
            GOVCheckUnusedDests::HasUnusedDestName(tree, none);
        });
        GOVCheckUnusedDests check;
        TryPruningStep([&] { check.CheckDocument(&doc); });
        GOVChangeRemoveUnusedDests remove;
        TryPruningStep([&] { remove.ChangeDocument(&doc); });
        // A pass over what the first left behind (uses inside removed entries are gone now).
        TryPruningStep([&] { remove.ChangeDocument(&doc); });
    });
    return 0;
}
