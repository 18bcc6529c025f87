// The PDF/X-4 item's check list (every visitor it makes, expanded into its run list, prepared
// before any entry walks the document, each entry then walking the document and every page as a
// run list does) over the corpus files that open without a password, each file opened afresh.
// No other program runs the same rules, so there is no peer; the counters give files and pages
// per second.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOVisitorBase.h"

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a PDF/X-4 check over a folder of documents, with the libraries started before main and
// stopped in reverse order at exit. Corpus picks the usable files once and adds up their pages,
// outside the timed loop. For each file the benchmark opens the document, fetches its pages, makes
// it the current document and has PDFXRunList build the entries. All entries are then prepared,
// each walks the document and its pages, and all are finished before the document is popped from
// the context stack.
struct PDFXModuleStart {
    PDFXModuleStart() {
        if (!GmLibraryStartup(3, 0))
            std::abort();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        if (!GpetLibraryStartup())
            std::abort();
    }
    ~PDFXModuleStart() {
        GpetLibraryShutdown();
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GmLibraryShutdown();
    }
} gPDFXModuleStart;

// files holds full paths and pages the sum of their page counts. The two are filled together,
// since the rates at the end are computed from both.
struct PDFXCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

GPathName PDFXBenchPathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// QZV_CORPUS_DIR names another corpus folder, as for the tests.
std::string PDFXCorpusDir() {
    // An empty variable counts as unset, and the folder named by the build is used.
    const char* folder = std::getenv("QZV_CORPUS_DIR");
    return folder && *folder ? std::string(folder) : std::string(QZV_BENCH_CORPUS);
}

// The scan runs once, on the first call. A file is accepted when its name fits, qpdf exits with 0
// for it and GODocument can open it and count its pages.
const PDFXCorpus& Corpus() {
    static const PDFXCorpus corpus = [] {
        PDFXCorpus found;
        for (const char* sub : {"/qpdf", "/pdfjs"}) {
            const std::string folder = PDFXCorpusDir() + sub;
            DIR* dir = opendir(folder.c_str());
            // A missing subfolder is passed over, so a corpus with just one of the two still
            // works.
            if (!dir)
                continue;
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                // The length test comes first because size() - 4 would wrap round for shorter
                // names. It also drops a bare ".pdf", while "a.pdf" with its five characters
                // passes. The match is case-sensitive, so "A.PDF" is left out.
                if (name.size() < 5 || name.substr(name.size() - 4) != ".pdf" ||
                    name.find("bomb") != std::string::npos)
                    continue;
                const std::string file = folder + "/" + name;
                // Any non-zero status drops the file. qpdf also exits non-zero for mere warnings,
                // and the shell does so when qpdf is not installed, in which case the corpus is
                // empty.
                if (std::system(("qpdf --check '" + file + "' >/dev/null 2>&1").c_str()) != 0)
                    continue;
                try {
                    GODocument document(PDFXBenchPathOf(file));
                    const int32_t pages = document.GetPageCount();
                    // Reached only once opening and counting have succeeded, so a file that throws
                    // adds neither a path nor pages.
                    found.files.push_back(file);
                    found.pages += pages > 0 ? pages : 0;
                } catch (const GException&) {
                }
            }
            closedir(dir);
        }
        return found;
    }();
    return corpus;
}

// The item's check list, expanded into its run list; the run list owns the entries.
void PDFXRunList(const GmProfile& profile, std::vector<std::unique_ptr<GOVisitorBase>>& out) {
    // Item type 47 supplies the checks. The item itself is local and is destroyed on return, while
    // the entries placed in out live on with the caller.
    std::unique_ptr<GpetProfileItem> item = GpetProfileItemManager::Instance().CreateItem(47);
    if (!item)
        std::abort();
    item->SetSetting(30053, MakeSettingValue<int32_t>(4));
    GOVisitorList checks(true);
    item->CreateCheckVisitors(profile, checks);
    GTable<GOVisitorBase*> list;
    // Expansion lets a visitor decide what it adds to the list, so the number of entries need not
    // equal the number of check visitors.
    for (int32_t i = 0; i < checks.GetCount(); ++i)
        checks.At(i)->ExpandInto(list);
    // Each raw pointer becomes a unique_ptr here, so the caller's vector deletes the entries.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.emplace_back(list[i]);
}

void BM_PDFX4Check_Corpus(benchmark::State& state) {
    const PDFXCorpus& corpus = Corpus();
    // The profile is built on a newly created document that gets no settings here. It is made
    // once, outside the timed loop, and shared by all files.
    GADoc profileDoc;
    profileDoc.CreateNew();
    const GmProfile profile(profileDoc);
    // Declared before scope so that it is destroyed after it, which keeps the pushed database
    // alive for as long as the scope exists.
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            try {
                GODocument document(PDFXBenchPathOf(file));
                // The pages are fetched once per file and held for all entries, so the walks below
                // do not fetch them again.
                std::vector<GSharedObject<GOPage>> pages;
                for (int32_t page = 0; page < document.GetPageCount(); ++page)
                    pages.push_back(document.GetPage(page));
                // The document becomes current before the entries are made and stays so until they
                // have finished; the token is what Pop needs to undo this.
                const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
                std::vector<std::unique_ptr<GOVisitorBase>> entries;
                PDFXRunList(profile, entries);
                for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
                    entry->PrepareRun();
                    entry->PrepareRecordConfiguration();
                }
                // One entry completes its whole walk, document first, then pages in order, then
                // LeaveDocument, before the next begins. With 3 entries and 10 pages that is 30
                // page walks.
                for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
                    document.Process(*entry);
                    for (const GSharedObject<GOPage>& page : pages)
                        page->Process(*entry);
                    entry->LeaveDocument(&document);
                }
                // A separate loop, so no entry is finished until every entry has walked the
                // document.
                for (const std::unique_ptr<GOVisitorBase>& entry : entries)
                    entry->FinishRun();
                GOContextStack::Pop(token);
                benchmark::DoNotOptimize(pages.size());
            } catch (const GException&) {
            }
        }
    }
    // The totals are multiplied by the iteration count because kIsRate divides by the time of all
    // iterations together.
    state.counters["files/s"] = benchmark::Counter(
        double(corpus.files.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
    state.counters["pages"] = double(corpus.pages);
}
// One iteration is already a pass over the whole corpus, so the count is fixed and not left to the
// library to choose.
BENCHMARK(BM_PDFX4Check_Corpus)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
