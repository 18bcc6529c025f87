// Opens the input bytes as a model document and walks its first pages as a visitor run does,
// asking for every painted object, mark and annotation the optional-content memberships that
// apply to it, all six tests over them, whether a mark begins an optional-content sequence and
// whether the memberships refer to each layer. Hostile files (/OC of every kind, broken
// property lists, nested and unbalanced marked content, forms painting themselves) may only end
// in the object layer's or the model's exceptions: never a crash, a hang or unbounded memory.
#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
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
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOOCProperties.h"
#include "visitors/services/GOOCMemberships.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxMembershipPages = 4;
constexpr int32_t kMaxMembershipLayers = 16;

class MembershipFuzzWalk : public GOVDefault {
public:
    MembershipFuzzWalk(const GDict<GOOCGroup*, bool>& state, const GTable<GOOCGroup*>& groups)
        : mState(state), mGroups(groups) {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitDocument(GODocument* document) override {
        const int32_t pages = std::min(document->GetPageCount(), kMaxMembershipPages);
        for (int32_t i = 0; i < pages; ++i)
            document->GetPage(i)->Process(*this);
    }
    void VisitPath(GOPath* path) override { Ask(path); }
    void VisitImage(GOImage* image) override { Ask(image); }
    void VisitXObject(GOXObject* xobject) override { Ask(xobject); }
    void EnterForm(GOForm* form) override { Ask(form); }
    void VisitMark(GOMark* mark) override {
        Ask(mark);
        GOOCMemberships::IsOCMarkBegin(mark, GOContextStack::CurrentDocument());
    }
    void VisitAnnotation(GOAnnotation* annotation) override {
        for (int32_t code = 0; code <= 6; ++code)
            GOOCMemberships::TestAnnotationOCState(annotation, code, mState);
    }

private:
    void Ask(GOObject* object) {
        GOOCMemberships::List list;
        GOOCMemberships::CollectOCMemberships(object, list);
        for (int32_t code = 0; code <= 6; ++code) {
            const bool answer = GOOCMemberships::TestObjectOCState(object, code, mState);
            if (code == 0)
                Check(answer == (list.GetCount() > 0));
            if (code == 1)
                Check(answer == (list.GetCount() == 0));
        }
        for (int32_t i = 0; i < mGroups.GetCount(); ++i)
            GOOCMemberships::AnyMembershipRefers(list, mGroups[i]);
    }

    const GDict<GOOCGroup*, bool>& mState;
    const GTable<GOOCGroup*>& mGroups;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-ocmemberships");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        GDict<GOOCGroup*, bool> state;
        GTable<GOOCGroup*> groups;
        try {
            if (GOOCProperties* properties = doc.LoadOptionalContent(false)) {
                properties->FillVisibilityState(state);
                properties->GetOCGroups(groups);
            }
        } catch (const GException&) {
        }
        while (groups.GetCount() > kMaxMembershipLayers)
            groups.RemoveAt(groups.GetCount() - 1);
        MembershipFuzzWalk walk(state, groups);
        doc.Process(walk);
    });
    return 0;
}
