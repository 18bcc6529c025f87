// Opens the input bytes as a model document and runs the JavaScript select and removal and the
// action check and removal over it: the document, then the first 16 pages and 64 annotations of
// each. Loops in outlines and "Next" chains, deep nesting and wrong types may only end in
// removals or in the object layer's refusal of the file: never a crash or a hang.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveJavascript.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVSelectJavascript.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxRemovalPages = 16;
constexpr int32_t kMaxRemovalAnnotations = 64;

template <class Step>
void TryRemovalStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A broken object refused by the object layer.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-javascript-removal");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        GOVSelectJavascript select;
        GOVChangeRemoveJavascript remove;
        TryRemovalStep([&] { select.SelectDocument(&doc); });
        TryRemovalStep([&] { remove.ChangeDocument(&doc); });
        // After the removal the document-level walk finds nothing more.
        TryRemovalStep([&] { Check(!select.SelectDocument(&doc)); });
        const int32_t count = std::min(doc.GetPageCount(), kMaxRemovalPages);
        for (int32_t i = 0; i < count; ++i) {
            TryRemovalStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                select.SelectPage(page.Get());
                remove.ChangePage(page.Get());
                Check(!select.SelectPage(page.Get()));
                GTable<GOAnnotation*>& annotations = page->GetAnnotations();
                const int32_t n = std::min(annotations.GetCount(), kMaxRemovalAnnotations);
                for (int32_t a = 0; a < n; ++a) {
                    select.SelectAnnotation(annotations[a]);
                    remove.ChangeAnnotation(annotations[a]);
                    Check(!select.SelectAnnotation(annotations[a]));
                }
            });
        }
        GOVCheckActions check;
        GOVChangeRemoveActions actions;
        TryRemovalStep([&] { check.CheckDocument(&doc); });
        TryRemovalStep([&] { actions.ChangeDocument(&doc); });
        // Every action type went, so a second pass removes nothing.
        TryRemovalStep([&] {
            actions.ChangeDocument(&doc);
            Check(actions.GetRemovedCount() == 0);
        });
    });
    return 0;
}
