// Reading and writing back the contents of the corpus pages, against MuPDF's cleaning of the same
// pages (pdf_filter_page_contents with sanitising, what "mutool clean -s" runs per page) in one
// run: every page of the first four of each corpus file whose content our reader takes (text
// pages too), each page timed alone. Ours parses the page's streams with the page's resources
// and writes them back through the content generator; MuPDF interprets the page's content
// through its filter processor into a new stream. Counters: "pages", the median time per page of
// each ("ours_ms", "mupdf_ms"), and the ratio of our total time to MuPDF's ("ours/mupdf"). The
// corpus is the folder QZV_CORPUS_DIR names, else ../shared/corpus beside the source tree.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAStream.h"

#include <benchmark/benchmark.h>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kPagesPerFile = 4;

struct RoundTripPage {
    std::string file;
    int32_t index = 0;
    GSharedObject<GOPage> page;
};

struct RoundTripFile {
    std::unique_ptr<GODocument> doc;
    std::vector<RoundTripPage> pages;
};

std::vector<std::string> RoundTripCorpusFiles() {
    std::vector<std::string> files;
    for (const char* sub : {"/pdfjs", "/qpdf"}) {
        const char* set = std::getenv("QZV_CORPUS_DIR");
        const std::string folder = std::string(set && *set ? set : QZV_BENCH_CORPUS) + sub;
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr)
            continue;
        std::vector<std::string> names;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0)
                names.push_back(folder + "/" + name);
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        files.insert(files.end(), names.begin(), names.end());
    }
    return files;
}

size_t WriteBack(GOPage& page) {
    std::vector<GAStream> streams;
    page.GetContentStreams(streams);
    GTable<GAObject> objects;
    for (const GAStream& stream : streams)
        objects.Append(stream);
    GOPageContent content(nullptr);
    GOContentParser parser;
    parser.Parse(objects, *page.GetResources(), content);
    GOContentGenerator generator(page.GetResources());
    content.Process(generator);
    const std::unique_ptr<GInStream> written(generator.TakeStream());
    size_t size = 0;
    GBuffer piece;
    for (int32_t n; (n = written->Read(piece, 1 << 16)) > 0;)
        size += size_t(n);
    return size;
}

// The pages our reader takes, with their documents kept open.
std::vector<RoundTripFile>& RoundTripSet() {
    static std::vector<RoundTripFile> files;
    static bool scanned = false;
    if (scanned)
        return files;
    scanned = true;
    GOLibraryStartup();
    for (const std::string& name : RoundTripCorpusFiles()) {
        try {
            RoundTripFile file;
            file.doc = std::make_unique<GODocument>(GPathName(name.c_str()));
            const int32_t count = std::min(file.doc->GetPageCount(), kPagesPerFile);
            for (int32_t i = 0; i < count; ++i) {
                try {
                    RoundTripPage entry{name, i, file.doc->GetPage(i)};
                    // Repeated generations must not prune what the original stream names.
                    entry.page->GetResources()->SetKeepUnusedResources(true);
                    GOContent* content = entry.page->GetContent();
                    if (content == nullptr || !content->IsComplete() || content->GetCount() == 0)
                        continue;
                    WriteBack(*entry.page);
                    file.pages.push_back(std::move(entry));
                } catch (const GException&) {
                }
            }
            if (!file.pages.empty())
                files.push_back(std::move(file));
        } catch (const GException&) {
        }
    }
    return files;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_ContentRoundTripAgainstMuPDFClean(benchmark::State& state) {
    std::vector<RoundTripFile>& files = RoundTripSet();
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_register_document_handlers(ctx);
    // MuPDF's side: the same pages of the same files, opened once.
    struct MuPage {
        pdf_document* doc;
        int index;
    };
    std::vector<pdf_document*> docs;
    std::vector<MuPage> mupages;
    for (RoundTripFile& file : files) {
        pdf_document* doc = nullptr;
        fz_try(ctx) {
            doc = pdf_open_document(ctx, file.pages.front().file.c_str());
        }
        fz_catch(ctx) {
            doc = nullptr;
        }
        docs.push_back(doc);
        for (const RoundTripPage& page : file.pages)
            mupages.push_back({doc, page.index});
    }
    std::vector<RoundTripPage*> ours;
    for (RoundTripFile& file : files)
        for (RoundTripPage& page : file.pages)
            ours.push_back(&page);
    std::vector<double> oursBest(ours.size(), 1e30);
    std::vector<double> mupdfBest(ours.size(), 1e30);
    size_t written = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < ours.size(); ++i) {
            const Clock::time_point start = Clock::now();
            try {
                written += WriteBack(*ours[i]->page);
            } catch (const GException&) {
            }
            oursBest[i] = std::min(oursBest[i], Seconds(start));

            if (mupages[i].doc == nullptr)
                continue;
            const Clock::time_point mustart = Clock::now();
            fz_try(ctx) {
                pdf_page* page = pdf_load_page(ctx, mupages[i].doc, mupages[i].index);
                fz_try(ctx) {
                    pdf_filter_options options = {};
                    options.sanitize = 1;
                    pdf_filter_page_contents(ctx, mupages[i].doc, page, &options);
                }
                fz_always(ctx) {
                    fz_drop_page(ctx, &page->super);
                }
                fz_catch(ctx) {
                    fz_rethrow(ctx);
                }
            }
            fz_catch(ctx) {
                // A page MuPDF cannot clean counts with the time it took to give up.
            }
            mupdfBest[i] = std::min(mupdfBest[i], Seconds(mustart));
        }
    }
    benchmark::DoNotOptimize(written);
    double oursTotal = 0;
    double mupdfTotal = 0;
    std::vector<double> oursTimes;
    std::vector<double> mupdfTimes;
    for (size_t i = 0; i < ours.size(); ++i) {
        if (mupages[i].doc == nullptr || mupdfBest[i] >= 1e30)
            continue;
        oursTotal += oursBest[i];
        mupdfTotal += mupdfBest[i];
        oursTimes.push_back(oursBest[i] * 1e3);
        mupdfTimes.push_back(mupdfBest[i] * 1e3);
    }
    state.counters["pages"] = double(oursTimes.size());
    state.counters["ours_ms"] = Median(oursTimes);
    state.counters["mupdf_ms"] = Median(mupdfTimes);
    state.counters["ours/mupdf"] = mupdfTotal > 0 ? oursTotal / mupdfTotal : 0;
    for (pdf_document* doc : docs)
        pdf_drop_document(ctx, doc);
    fz_drop_context(ctx);
}

} // namespace

BENCHMARK(BM_ContentRoundTripAgainstMuPDFClean)->Iterations(3)->Unit(benchmark::kSecond);
