// Opens the input bytes as a model document and runs the attachment removal over it as an action
// list runs it (select all, then the removal's run list: duplicate, select file attachment
// annotations, AND, the removal, drop the top) over the document and its first 16 pages, then
// writes the pages. Hostile /Names, /EmbeddedFiles and /JavaScript trees (wrong types, loops,
// missing entries) and hostile annotations may only end in the layers' exceptions: never a crash,
// a hang or unbounded memory. The seeds are the attachment fixtures of
// tests/visitors/structure/make_annotation_fixtures.py.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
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
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVRemoveAttachments.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxAttachmentPages = 16;

struct AttachmentFuzzScope {
    GOContextStack::Token mToken;
    ~AttachmentFuzzScope() { GOContextStack::Pop(mToken); }
};

template <class Step>
void TryAttachmentStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-attachments");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const AttachmentFuzzScope docScope{GOContextStack::SetCurrentDocument(&doc)};
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        GOVRemoveAttachments().ExpandInto(list);
        std::vector<std::unique_ptr<GOVisitorBase>> entries;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            entries.emplace_back(list[i]);
        std::vector<GSharedObject<GOPage>> pages;
        const int32_t count = std::min(doc.GetPageCount(), kMaxAttachmentPages);
        for (int32_t i = 0; i < count; ++i)
            TryAttachmentStep([&] { pages.push_back(doc.GetPage(i)); });
        for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
            TryAttachmentStep([&] { doc.Process(*entry); });
            for (const GSharedObject<GOPage>& page : pages)
                TryAttachmentStep([&] { page->Process(*entry); });
            TryAttachmentStep([&] { entry->LeaveDocument(&doc); });
        }
        for (const GSharedObject<GOPage>& page : pages)
            TryAttachmentStep([&] { page->CommitContent(true); });
        pages.clear();
    });
    return 0;
}
