// Opens the input bytes as a model document and takes every object of its first pages out of
// layers as a run does: first out of every layer its layer operand selects (membership
// dictionaries rewritten to the visibility expression left, marks without a layer deleted,
// forms handing their layer down), then out of all layers; the pages are written back and the
// layers are tested for emptiness over all pages. Hostile files (deep and cyclic /VE, /OCGs of
// the wrong kinds, /OC of every kind, forms painting themselves) may only end in the object
// layer's or the model's exceptions: never a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCGroupBase.h"
#include "model/resources/GOOCProperties.h"
#include "visitors/document/GOVCollectLayers.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/services/GOOCMemberships.h"
#include "visitors/structure/GOVChangeRemoveFromOC.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxRemovalPages = 4;
constexpr int32_t kMaxRemovalLayers = 32;

struct LayerRemovalScope {
    GOContextStack::Token mToken;
    ~LayerRemovalScope() { GOContextStack::Pop(mToken); }
};

void RunLayerRemoval(GODocument& doc, const GTable<GOOCGroup*>& groups, int32_t pages,
                     const std::vector<GOVisitorBase*>& entries) {
    for (GOVisitorBase* entry : entries) {
        try {
            entry->PrepareRun();
            for (int32_t i = 0; i < groups.GetCount(); ++i)
                groups[i]->Process(*entry);
            for (int32_t i = 0; i < pages; ++i)
                doc.GetPage(i)->Process(*entry);
        } catch (const GException&) {
        }
    }
    for (GOVisitorBase* entry : entries)
        entry->FinishRun();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-layerremoval");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const LayerRemovalScope scope{GOContextStack::SetCurrentDocument(&doc)};
        GTable<GOOCGroup*> groups;
        try {
            if (GOOCProperties* properties = doc.LoadOptionalContent(false))
                properties->GetOCGroups(groups);
        } catch (const GException&) {
        }
        while (groups.GetCount() > kMaxRemovalLayers)
            groups.RemoveAt(groups.GetCount() - 1);
        int32_t pages = 0;
        try {
            pages = std::min(doc.GetPageCount(), kMaxRemovalPages);
        } catch (const GException&) {
        }
        {
            GOVSelectOperator all(GOVSelectOperator::kSelectAll);
            GOVSelectOperator layers(GOVSelectOperator::kDuplicateTop);
            GOVChangeRemoveFromOC fromSelected(false);
            GOVChangeRemoveFromOC fromAll(true);
            RunLayerRemoval(doc, groups, pages, {&all, &layers, &fromSelected, &fromAll});
        }
        for (int32_t i = 0; i < pages; ++i) {
            try {
                doc.GetPage(i)->CommitContent(true);
            } catch (const GException&) {
            }
        }
        try {
            GTable<GOOCGroupBase*> used;
            GODefaultExHandler handler;
            GOVCollectLayers collect(used, handler);
            RunOnAllPages(collect, doc);
            for (int32_t i = 0; i < groups.GetCount(); ++i)
                GOOCMemberships::AnyMembershipRefers(used, groups[i]);
        } catch (const GException&) {
        }
    });
    return 0;
}
