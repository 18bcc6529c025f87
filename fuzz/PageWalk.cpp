// Opens the input bytes as a model document and walks every page (the first 16) in both modes
// with a visitor that wants every kind; then builds the form's fields over their /Parent chains
// and asks their full names, widget test and top fields, ties a new field and a page's widgets,
// and builds and releases the location stacks of the page's content objects, forms and
// annotations. Hostile files (loops through /Parent, /Kids of other kinds, null annotations,
// contents that fail half way) may only end in exceptions handed to the visitor or thrown by the
// object layer or the model: never a crash, a hang or unbounded memory, and every context the
// walks and stacks entered is left again.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/PageFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOContent.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOLocationStack.h"
#include "model/elements/GOSignatureField.h"
#include "model/native/GOCachedFieldDict.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

constexpr int32_t kMaxPages = 16;
constexpr int32_t kMaxFields = 64;
constexpr int32_t kMaxChain = 32;
constexpr int32_t kMaxStacks = 64;

// A handler that takes every failure handed to it and lets the walk go on.
class AbsorbingHandler : public GODefaultExHandler {
public:
    void HandleException() override {}
};

class WalkAllVisitor : public GOVDefault {
public:
    explicit WalkAllVisitor(uint8_t mode) {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
        mStrategy.SetMode(mode);
        mStrategy.SetOfferGroupColorSpaces(true);
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    AbsorbingHandler mHandler;
};

// No annotation context is left behind either.
void CheckNothingEntered() {
    CheckPageContextsLeft();
    Check(GOContextStack::TopAnnotation() == nullptr);
}

// The field of the dictionary with fields for its /Parent chain, stopped at a repeat.
GSharedObject<GOInteractiveFormField> FieldChain(const GAObject& start) {
    std::vector<GADict> chain;
    std::set<GAObjectImp*> seen;
    for (GAObject at = start;
         at.GetType() == GAObjectImp::kDict && static_cast<int32_t>(chain.size()) < kMaxChain &&
         seen.insert(at.GetImp()).second;
         at = GADict(at).Get("Parent"))
        chain.emplace_back(at);
    GSharedObject<GOInteractiveFormField> field;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        field = GSharedObject<GOInteractiveFormField>(new GOInteractiveFormField(*it, field.Get()));
    return field;
}

void ExerciseFields(const GADoc& file) {
    TryStep([&] { GOCachedFieldDict::GetSigFlags(file); });
    GAArray fields;
    bool listed = false;
    TryStep([&] { listed = GOCachedFieldDict::GetFields(file, fields); });
    if (!listed)
        return;
    const int32_t count = std::min(fields.GetCount(), kMaxFields);
    for (int32_t i = 0; i < count; ++i) {
        TryStep([&] {
            const GAObject entry = fields.Get(i);
            const GAObject kids =
                entry.GetType() == GAObjectImp::kDict ? GADict(entry).Get("Kids") : GAObject();
            // A kid names its parent: its chain is the deeper one.
            const GAObject start =
                kids.GetType() == GAObjectImp::kArray && GAArray(kids).GetCount() > 0
                    ? GAArray(kids).Get(0)
                    : entry;
            const GSharedObject<GOInteractiveFormField> field = FieldChain(start);
            if (field.IsNull())
                return;
            field->GetFullName();
            TryStep([&] { field->IsWidgetField(); });
            GOCachedFieldDict::IsTopLevelField(field->GetDict());
            GOCachedFieldDict::GetTopField(field->GetDict());
            field->RefreshValue();
        });
    }
}

void ExerciseLocationStacks(GOPage& page) {
    int32_t made = 0;
    TryStep([&] {
        GOContent* content = page.GetContent();
        for (int32_t i = 0; i < content->GetCount() && made < kMaxStacks; ++i, ++made) {
            GOContentObject* object = content->GetAt(i);
            TryStep([&] { CreateLocationStack(object); });
            if (auto* form = dynamic_cast<GOForm*>(object)) {
                TryStep([&] {
                    GOContent* inner = form->GetContent();
                    if (inner->GetCount() > 0)
                        CreateLocationStack(inner->GetAt(0));
                });
            }
        }
    });
    TryStep([&] {
        GTable<GOAnnotation*>& annotations = page.GetAnnotations();
        for (int32_t i = 0; i < annotations.GetCount() && made < kMaxStacks; ++i, ++made)
            TryStep([&] { CreateLocationStack(annotations[i]); });
    });
    CheckNothingEntered();
}

void TieWidgets(GODocument& doc, GOPage& page) {
    TryStep([&] {
        const GSharedObject<GOInteractiveFormField> field(
            new GOSignatureField(doc.GetPDFDoc(), nullptr, GString("Fuzz")));
        field->GetFullName();
        GTable<GOAnnotation*>& annotations = page.GetAnnotations();
        for (int32_t i = 0; i < annotations.GetCount() && i < 4; ++i) {
            if (auto* widget = dynamic_cast<GOAnnotWidget*>(annotations[i]))
                TryStep([&] { widget->SetFormField(field.Get(), i % 2 == 0); });
        }
        field->IsWidgetField();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-pagewalk");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const int32_t count = std::min(doc.GetPageCount(), kMaxPages);
        for (int32_t i = 0; i < count; ++i) {
            TryStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                for (const uint8_t mode : {uint8_t(1), uint8_t(0)}) {
                    WalkAllVisitor visitor(mode);
                    TryStep([&] { page->Process(visitor); });
                    CheckNothingEntered();
                }
                ExerciseLocationStacks(*page);
                TieWidgets(doc, *page);
                WalkAllVisitor again(1);
                TryStep([&] { page->Process(again); });
                CheckNothingEntered();
            });
        }
        ExerciseFields(file);
    });
    CheckNothingEntered();
    return 0;
}
