// A profile's run over the corpus against the same visitors as one action list holds them, in
// one run. The profile is what a profile run joins: every item of the document-wide types asked
// for its check, fix, secondary check and secondary fix visitors, joined as the profile-run tests
// join them (tests/profiles/items/ProfileRunList.h). The action list holds the same check
// visitors after one leading select, as a list built by hand does.
// Both walk the files that both our reader and mutool open, with a report database current.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "report/database/GrReportDatabase.h"
#include "tests/profiles/items/ProfileRunList.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVKitStartup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Encoding, PostScript, Fast Web View, permissions, compression, object streams, damage and the
// document information fields.
constexpr int32_t kProfileRunTypes[] = {1,  12, 16, 20, 24, 10, 11, 13, 21,
                                        22, 27, 28, 29, 30, 31, 32, 33};

struct ProfileRunStart {
    ProfileRunStart() {
        if (!GmLibraryStartup(3, 0))
            std::abort();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        if (!GpetLibraryStartup() || !GOVKitStartup())
            std::abort();
    }
    // No end: the corpus the walks share stays open in statics of its own until the process
    // ends, after any end called here.
};

ProfileRunStart& Started() {
    static ProfileRunStart start;
    return start;
}

// The items of kProfileRunTypes with their defaults, in a profile of their own.
struct ProfileRunItems {
    ProfileRunItems() : profile(MakeDoc()) {
        for (const int32_t type : kProfileRunTypes) {
            std::unique_ptr<GpetProfileItem> item =
                GpetProfileItemManager::Instance().CreateItem(type);
            if (!item)
                std::abort();
            items.push_back(std::move(item));
        }
    }
    static GADoc MakeDoc() {
        GADoc doc;
        doc.CreateNew();
        return doc;
    }
    GmProfile profile;
    std::vector<std::unique_ptr<GpetProfileItem>> items;
};

ProfileRunItems& Items() {
    Started();
    static ProfileRunItems items;
    return items;
}

void FillProfileRun(GOVTable& table) {
    ProfileRunItems& run = Items();
    profilerunlist::RunListJoin join(table);
    for (const auto& item : run.items)
        join.AppendItem(*item, run.profile);
    table.EnsureLeadingSelect();
    table.Expand();
}

void FillActionList(GOVTable& table) {
    ProfileRunItems& run = Items();
    for (const auto& item : run.items) {
        GOVisitorList check(false);
        item->CreateCheckVisitors(run.profile, check);
        table.AppendVisitors(check.GetVisitors());
    }
    table.EnsureLeadingSelect();
    table.Expand();
}

// Every visitor of the table prepared, walked over the document and its pages, and finished, in
// turn, with a report database current.
void RunFile(const std::string& file, void (*fill)(GOVTable&)) {
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    GOVTable table;
    fill(table);
    const GTable<GOVisitorBase*>& visitors = table.Visitors();
    for (int32_t v = 0; v < visitors.GetCount(); ++v) {
        GOVisitorBase& visitor = *visitors[v];
        visitor.PrepareRun();
        visitor.PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, visitor, documentbench::PageFaults::kPassOver);
        visitor.FinishRun();
    }
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

void BM_ProfileRunOfTheDocumentItems(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus,
                                 [](const std::string& file) { RunFile(file, FillProfileRun); });
    documentbench::CountPages(state, corpus);
}
BENCHMARK(BM_ProfileRunOfTheDocumentItems)->Unit(benchmark::kMillisecond);

void BM_ActionListOfTheSameVisitors(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus,
                                 [](const std::string& file) { RunFile(file, FillActionList); });
    documentbench::CountPages(state, corpus);
}
BENCHMARK(BM_ActionListOfTheSameVisitors)->Unit(benchmark::kMillisecond);

} // namespace
