// Opens the input bytes as a model document and looks for its JavaScript: the catalog's name
// tree, additional actions, outline and open action, then every page's additional actions and
// its annotations' (the first 16 pages, 64 annotations each), and every catalog entry through
// the action test. Loops in outlines and "Next" chains, deep nesting and wrong types may only
// end in finds or in the object layer's refusal of the file: never a crash or a hang.
#include "actiontool/GOJavascriptProcessor.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxJsPages = 16;
constexpr int32_t kMaxJsAnnotations = 64;

// Counts the finds and touches what it is given, as the two actions would.
class CountingJsProcessor : public GOJavascriptProcessor {
public:
    void FoundAction(const GADict& container, const GName& key, const GADict& action) override {
        Check(container.IsValid() && action.IsValid() && container.Get(key).IsValid());
        ++mFinds;
    }
    void FoundNameTree(const GADict& names, const GName& key, const GADict& tree) override {
        Check(names.IsValid() && tree.IsValid() && names.HasKey(key));
        ++mFinds;
    }
    int64_t mFinds = 0;
};

template <class Step>
void TryJsStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A broken object refused by the object layer.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-javascript");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        CountingJsProcessor receiver;
        TryJsStep([&] { ProcessDocumentJavaScript(doc, receiver); });
        TryJsStep([&] {
            GADictIterator entries(file.GetRoot());
            GName key;
            GAObject value;
            while (entries.Next(key, value)) {
                IsJavaScriptAction(value);
                ProcessAdditionalActions(value, receiver);
                ProcessOutlineJavaScript(value, receiver);
            }
        });
        const int32_t count = std::min(doc.GetPageCount(), kMaxJsPages);
        for (int32_t i = 0; i < count; ++i) {
            TryJsStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                ProcessPageJavaScript(*page, receiver);
                GTable<GOAnnotation*>& annotations = page->GetAnnotations();
                const int32_t shown = std::min(annotations.GetCount(), kMaxJsAnnotations);
                for (int32_t k = 0; k < shown; ++k)
                    TryJsStep([&] { ProcessAnnotationJavaScript(*annotations[k], receiver); });
            });
        }
    });
    return 0;
}
