// Opens the input bytes as a model document and walks the forms of its pages (the first 16): each
// form's content is read, its boxes and hit test asked, the form is processed by a visitor that
// builds contents (mode 0) and by one that does not (mode 1), and a changed content is written
// back into a new stream in memory. Then every form is marked changed again, every other one
// leaving all its parameters to its painter, and the page is committed in memory: the generator
// writes the forms back from the state they are painted with, with the default colour spaces
// and soft masks of the page. Forms nest to a bounded depth and each stream is looked at once.
// Hostile forms (painting themselves, broken /Matrix, /BBox or /Resources) may only end in the
// object layer's or the model's exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOContent.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOFormResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

constexpr int32_t kMaxPages = 16;
constexpr int32_t kMaxDepth = 8;
constexpr size_t kMaxForms = 256;

class FormWalkVisitor : public GOVDefault {
public:
    explicit FormWalkVisitor(uint8_t mode) {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
        mStrategy.SetMode(mode);
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// Pops a context-stack entry on every way out.
struct FormFuzzScope {
    GOContextStack::Token mToken;
    ~FormFuzzScope() { GOContextStack::Pop(mToken); }
};

template <class Step>
void TryFormStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void CollectForms(GOContent& content, int32_t depth, std::set<const void*>& seen,
                  std::vector<GOForm*>& forms) {
    const int32_t count = content.GetCount();
    for (int32_t i = 0; i < count && forms.size() < kMaxForms; ++i) {
        auto* form = dynamic_cast<GOForm*>(content.GetAt(i));
        if (form == nullptr || form->GetFormResource() == nullptr)
            continue;
        if (!seen.insert(form->GetFormResource()->GetStream().GetImp()).second)
            continue;
        forms.push_back(form);
        if (depth + 1 < kMaxDepth)
            TryFormStep([&] { CollectForms(*form->GetContent(), depth + 1, seen, forms); });
    }
}

void ExerciseForm(GOForm& form) {
    for (int32_t space = 0; space <= 2; ++space) {
        TryFormStep([&] {
            GRectBase<double> box;
            form.GetBBox(box, space);
        });
    }
    TryFormStep([&] { form.IntersectsQuad(GQuad({0, 0}, {100, 0}, {100, 100}, {0, 100})); });
    TryFormStep([&] { form.IsTransparencyGroup(); });
    for (const uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        TryFormStep([&] {
            FormWalkVisitor visitor(mode);
            form.Process(visitor);
        });
    }
    TryFormStep([&] {
        GOContent* content = form.GetContent();
        content->EnableChangeTracking();
        content->SetChanged();
        form.MakeUnique(true, false);
    });
}

// The page's content written back with its forms changed, half of them capturing every
// parameter.
void CommitWithForms(GOPage& page, const std::vector<GOForm*>& forms) {
    bool capture = false;
    for (GOForm* form : forms) {
        TryFormStep([&] {
            GOContent* content = form->GetContent();
            content->EnableChangeTracking();
            content->SetChanged();
            form->SetStateParameterBits(capture ? GOGraphicsStateParameters::kAll : 0);
        });
        capture = !capture;
    }
    TryFormStep([&] {
        page.GetContent()->SetChanged();
        page.CommitContent(true);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-formxobjects");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const FormFuzzScope docScope{GOContextStack::SetCurrentDocument(&doc)};
        const int32_t count = std::min(doc.GetPageCount(), kMaxPages);
        for (int32_t i = 0; i < count; ++i) {
            TryFormStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                const FormFuzzScope pageScope{GOContextStack::PushPage(page.Get())};
                std::set<const void*> seen;
                std::vector<GOForm*> forms;
                CollectForms(*page->GetContent(), 0, seen, forms);
                for (GOForm* form : forms)
                    ExerciseForm(*form);
                CommitWithForms(*page, forms);
            });
        }
    });
    return 0;
}
