// Growth of two document structures the model edits in place: appending siblings to one outline
// item (an append after the last child starts from the parent's total its previous append left,
// so the whole run grows linearly; the 1,000, 10,000 and 100,000 runs show it) and inserting
// keys into a number tree (nodes of at most 100 entries, so each insertion costs about the
// depth of the tree; 1,000 and 10,000 keys).
#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/native/GOBookmark.h"
#include "model/native/GONumberTree.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void InstallFactory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
}

void BM_AppendOutlineSiblings(benchmark::State& state) {
    InstallFactory();
    const int64_t count = state.range(0);
    for (auto _ : state) {
        GADoc doc(GAMakeInMemoryDocument());
        {
            GSharedObject<GOBookmark> root(GOObjectFactory::Instance()->GetBookmark(
                GADict(doc, GAObjectImp::kCreateIndirect)));
            for (int64_t i = 0; i < count; ++i) {
                const GADict item(doc, GAObjectImp::kCreateIndirect);
                item.Put("Title", GAString(doc, GBuffer("item"), GAObjectImp::kCreateDirect));
                root->AppendChild(*GOObjectFactory::Instance()->GetBookmark(item));
            }
            if (root->GetCount() != count)
                std::abort();
        }
        GOObjectFactory::Instance()->ForgetDocument(doc);
        doc.Close();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendOutlineSiblings)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_NumberTreeInsertions(benchmark::State& state) {
    InstallFactory();
    const int64_t count = state.range(0);
    for (auto _ : state) {
        GADoc doc(GAMakeInMemoryDocument());
        {
            GONumberTree tree(GADict(doc, GAObjectImp::kCreateIndirect));
            for (int64_t i = 0; i < count; ++i) {
                const int32_t key = static_cast<int32_t>((i * 7919) % count);
                tree.Insert(key,
                            GANumber(doc, static_cast<double>(key), GAObjectImp::kCreateDirect));
            }
        }
        doc.Close();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NumberTreeInsertions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
