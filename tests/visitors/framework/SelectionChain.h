#pragma once

// Runs visitors one after another over a whole model document, as an action list's run does
// (each visitor walks the document and every page before the next starts, so the selection
// stacks carry from one to the next), and lists what the objects of the pages hold afterwards.

#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace selectionchain {

struct DocumentScope {
    explicit DocumentScope(GODocument& document)
        : mToken(GOContextStack::SetCurrentDocument(&document)) {}
    ~DocumentScope() { GOContextStack::Pop(mToken); }
    DocumentScope(const DocumentScope&) = delete;
    DocumentScope& operator=(const DocumentScope&) = delete;
    GOContextStack::Token mToken;
};

// The pages stay built between the visitors: the handles keep them out of the page cache's
// purge.
inline std::vector<GSharedObject<GOPage>> PagesOf(GODocument& document) {
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < document.GetPageCount(); ++i)
        pages.push_back(document.GetPage(i));
    return pages;
}

inline void RunOne(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                   GOVisitorBase& visitor) {
    visitor.PrepareRun();
    visitor.PrepareRecordConfiguration();
    {
        const DocumentScope scope(document);
        document.Process(visitor);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(visitor);
        visitor.LeaveDocument(&document);
    }
    visitor.FinishRun();
}

inline void Run(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                const std::vector<GOVisitorBase*>& visitors) {
    for (GOVisitorBase* visitor : visitors)
        RunOne(document, pages, *visitor);
}

// One object as the walk offered it.
struct Seen {
    const GOObject* object;
    GOObjectKindSet kinds;
    // From 1; 0 for the document.
    int32_t page;
    // How many forms the object lies in.
    int32_t formDepth;
    bool selected;
    uint32_t userFlags;

    bool Is(int32_t kind) const { return kinds.Intersects(GOObjectKindSet(kind)); }
};

// Walks everything and changes nothing.
class Collector : public GOVisitorBase {
public:
    Collector() { mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds)); }
    GOVisitorBase* Clone() const override { return new Collector; }
    int32_t GetKind() const override { return kInternal; }
    bool ModifiesDocument() const override { return false; }
    int32_t GetCategory() const override { return 0; }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }

    void VisitPage(GOPage* page) override {
        mPage = page->GetPageIndex() + 1;
        VisitObject(page);
    }
    void VisitObject(GOObject* object) override {
        mSeen.push_back({object, object->GetKindSet(), mPage, GOContextStack::GetFormDepth() - 1,
                         object->IsSelected(), object->GetUserFlags()});
    }

    std::vector<Seen> mSeen;

private:
    GOProcessingStrategyDefault mStrategy;
    int32_t mPage = 0;
};

inline std::vector<Seen> Collect(GODocument& document,
                                 const std::vector<GSharedObject<GOPage>>& pages) {
    Collector collector;
    RunOne(document, pages, collector);
    return collector.mSeen;
}

// The seen objects of the kind, in walk order.
inline std::vector<Seen> OfKind(const std::vector<Seen>& seen, int32_t kind) {
    std::vector<Seen> out;
    for (const Seen& s : seen)
        if (s.Is(kind))
            out.push_back(s);
    return out;
}

// The page numbers whose page object is selected.
inline std::vector<int32_t> SelectedPages(const std::vector<Seen>& seen) {
    std::vector<int32_t> out;
    for (const Seen& s : OfKind(seen, 3))
        if (s.selected)
            out.push_back(s.page);
    return out;
}

// The fixtures of make_selection_fixtures.py, written once for the test binary; skips without
// pikepdf.
inline void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/framework/make_selection_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

} // namespace selectionchain
