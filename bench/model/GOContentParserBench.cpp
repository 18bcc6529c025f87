// The content reader over a page of 10^6 paths (argument 0) and over the page contents of the
// corpus that it reads whole (argument 1: the pages whose contents hold no operator left to the
// reader's next stage, each with its own resources): objects and bytes per second, heap bytes
// per object read and heap requests per operand. The contents read are deleted outside the
// timing: the peers build no model to give back. Against qpdf's content parser
// (QPDFObjectHandle::parseContentStream with callbacks that count the operators) and MuPDF
// running each page over a bbox device (fz_run_page), over the same pages of the same files.

#include "bench/model/ModelBenchAllocations.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOSimpleContentLexer.h"
#include "model/elements/GOPageContent.h"
#include "pdf/objects/GAStream.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

extern "C" {
#include <mupdf/fitz.h>
}

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A multiple of four, so each of the four kinds of path in SyntheticFile occurs exactly 250,000
// times.
constexpr int32_t kSyntheticPaths = 1000000;

// The environment variable wins and is returned as it stands. Otherwise the folder named by the
// build is made absolute where that succeeds.
std::string ParserBenchCorpusFolder() {
    if (const char* folder = std::getenv("QZV_CORPUS_DIR"))
        return folder;
    // The build names the corpus folder: a compiler cache may make __FILE__ relative.
    const std::string folder = QZV_BENCH_CORPUS;
    // With a null second argument realpath allocates the result itself, so it has to be copied
    // into a string before the free below. It returns null when the path can't be resolved, and
    // the name is then used unchanged.
    char* absolute = realpath(folder.c_str(), nullptr);
    if (!absolute)
        return folder;
    const std::string result = absolute;
    std::free(absolute);
    return result;
}

// A one-page file of 10^6 stroked, filled and clipped paths, written by qpdf.
std::string SyntheticFile() {
    // The static makes the file once per process, however often the benchmarks ask for it. The
    // process id in its name keeps two runs at the same time from writing over each other's file.
    static const std::string path = [] {
        std::string content;
        // Enough to avoid any regrowth: the longest lines of the four kinds take 24, 21, 40 and 51
        // bytes, which is 34 on average.
        content.reserve(size_t(kSyntheticPaths) * 40);
        char line[160];
        for (int32_t i = 0; i < kSyntheticPaths; ++i) {
            // Positions fill a grid of 500 columns and 700 rows that starts over after 350,000
            // paths, so everything stays inside the 612 by 792 page. For i = 1234, x is 234, y is
            // 2 and the kind is 2, a curve. As 500 is divisible by 4, a column holds the same kind
            // of path in every row.
            const int32_t x = i % 500;
            const int32_t y = (i / 500) % 700;
            switch (i % 4) {
            case 0:
                std::snprintf(line, sizeof line, "%d %d m %d.5 %d l S\n", x, y, x + 20, y + 3);
                break;
            case 1:
                std::snprintf(line, sizeof line, "%d %d 10 5.25 re f\n", x, y);
                break;
            case 2:
                std::snprintf(line, sizeof line, "%d %d m %d %d %d %d %d %d c h B\n", x, y, x + 1,
                              y + 5, x + 4, y + 6, x + 8, y);
                break;
            default:
                // The q and Q pair confines both the grey fill and the clip to this one line.
                // Without it the clips would intersect one after another and cut away all later
                // paths. This kind builds two paths, the clip rectangle and the stroked line: i =
                // 3 gives a 4 by 4 clip at (3, 0) and a line to (7, 4).
                std::snprintf(line, sizeof line, "q 0.5 g %d %d 4 4 re W n %d %d m %d %d l S Q\n",
                              x, y, x, y, x + 4, y + 4);
                break;
            }
            content += line;
        }
        QPDF pdf;
        pdf.emptyPDF();
        // The operators written above name no font, image or graphics state, so an empty resource
        // dictionary is enough.
        QPDFObjectHandle page =
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>");
        // The stream belongs to pdf, which therefore has to live until the writer has finished.
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        QPDFPageDocumentHelper(pdf).addPage(pdf.makeIndirectObject(page), false);
        const std::string file = "/tmp/qzv-parser-bench-" + std::to_string(getpid()) + ".pdf";
        QPDFWriter writer(pdf, file.c_str());
        writer.write();
        return file;
    }();
    return path;
}

// The pages measured: each file with the indices of its pages.
struct BenchFile {
    std::string path;
    // Counted from zero, as GetPage, qpdf's page vector and fz_load_page all take them, so one
    // list serves the three readers.
    std::vector<int32_t> pages;
};

// Finds out by a trial run: the page is parsed into a content that is thrown away, and a
// GException from fetching the streams or from the parser means no. The steps are those
// BM_ContentParser times later, so a page accepted here is one it can read to the end.
bool ReadsWhole(GOPage& page) {
    try {
        std::vector<GAStream> streams;
        page.GetContentStreams(streams);
        GTable<GAObject> objects;
        for (const GAStream& stream : streams)
            objects.Append(stream);
        GOPageContent content(&page);
        GOContentParser parser;
        parser.Parse(objects, *page.GetResources(), content);
        return true;
    } catch (const GException&) {
        return false;
    }
}

// Gives qpdf something to do for each object while adding next to no cost of its own. One instance
// serves one parse, as the count is not reset between contents.
class CountingCallbacks : public QPDFObjectHandle::ParserCallbacks {
public:
    void handleObject(QPDFObjectHandle object) override {
        if (object.isOperator())
            ++mOperators;
    }
    void handleEOF() override {}
    int64_t mOperators = 0;
};

// Whether qpdf and MuPDF both open the file and find its pages: only files that all three
// read are measured.
bool PeersRead(const BenchFile& file) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(file.path.c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        for (int32_t index : file.pages) {
            if (size_t(index) >= pages.size())
                return false;
            // qpdf stops at a stream it cannot decode where our object layer reads on.
            CountingCallbacks callbacks;
            QPDFObjectHandle page = pages[size_t(index)].getObjectHandle();
            QPDFObjectHandle::parseContentStream(page.getKey("/Contents"), &callbacks);
        }
    } catch (const std::exception&) {
        return false;
    }
    // MuPDF reports errors by a long jump and not by C++ exceptions, so it gets a block of its own
    // with its own context.
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_register_document_handlers(ctx);
    fz_set_warning_callback(
        ctx, [](void*, const char*) {}, nullptr);
    fz_set_error_callback(
        ctx, [](void*, const char*) {}, nullptr);
    // The outcome goes into a flag because a return from inside fz_try would leave MuPDF's
    // exception stack unbalanced. It needs no fz_var: after an error fz_catch overwrites it
    // anyway.
    bool read = true;
    fz_document* doc = nullptr;
    // doc is assigned inside fz_try and read in fz_always. Without fz_var its value after a long
    // jump would be undefined, and the drop could miss the document or get a stray pointer.
    fz_var(doc);
    fz_try(ctx) {
        doc = fz_open_document(ctx, file.path.c_str());
        const int count = fz_count_pages(ctx, doc);
        for (int32_t index : file.pages)
            read = read && index < count;
    }
    fz_always(ctx) {
        fz_drop_document(ctx, doc);
    }
    fz_catch(ctx) {
        read = false;
    }
    fz_drop_context(ctx);
    return read;
}

// Both lists are built on the first call, whichever is asked for, and in the order written: the
// library has to be started before the corpus scan opens documents. The scan thus happens once,
// before any timed loop, and the references returned stay valid until the process ends.
const std::vector<BenchFile>& Files(int64_t which) {
    static const bool started = GOLibraryStartup();
    (void)started;
    static const std::vector<BenchFile> synthetic = {BenchFile{SyntheticFile(), {0}}};
    static const std::vector<BenchFile> corpus = [] {
        std::vector<BenchFile> files;
        for (const std::string& file :
             corpusfiles::CorpusPdfFiles(ParserBenchCorpusFolder(), true)) {
            try {
                GODocument doc{GPathName(file.c_str())};
                BenchFile entry{file, {}};
                const int32_t count = doc.GetPageCount();
                for (int32_t i = 0; i < count; ++i) {
                    if (ReadsWhole(*doc.GetPage(i)))
                        entry.pages.push_back(i);
                }
                // The peers are asked about the whole file, so a single page that qpdf can't parse
                // drops all its pages. The entry is stored only here, so an exception earlier in
                // the file leaves nothing half filled in the list.
                if (!entry.pages.empty() && PeersRead(entry))
                    files.push_back(entry);
            } catch (const GException&) {
                // A file the object layer refuses adds nothing.
            }
        }
        return files;
    }();
    return which == 0 ? synthetic : corpus;
}

// Our reader over the chosen pages of every file, the documents opened once.
struct OurPages {
    // Declared first so that it is destroyed last: the pages and streams below come from these
    // documents and are released before them.
    std::vector<std::unique_ptr<GODocument>> docs;
    std::vector<GSharedObject<GOPage>> pages;
    // Runs parallel to pages: streams[i] holds the content streams of pages[i].
    std::vector<GTable<GAObject>> streams;
    // Decoded length of the contents, summed page by page. All three benchmarks use it for their
    // bytes per second, so their rates share one basis.
    int64_t bytes = 0;
    int64_t operands = 0;
};

OurPages& Ours(int64_t which) {
    // One slot for each argument, so which must be 0 or 1. Google Benchmark may call a benchmark
    // function several times while it settles the iteration count, and the filled slot spares
    // reopening the files each time.
    static OurPages sets[2];
    OurPages& set = sets[which];
    if (!set.docs.empty())
        return set;
    for (const BenchFile& file : Files(which)) {
        set.docs.push_back(std::make_unique<GODocument>(GPathName(file.path.c_str())));
        for (int32_t index : file.pages) {
            GSharedObject<GOPage> page = set.docs.back()->GetPage(index);
            std::vector<GAStream> streams;
            page->GetContentStreams(streams);
            GTable<GAObject> objects;
            for (const GAStream& stream : streams) {
                objects.Append(stream);
                GBuffer data;
                stream.GetData(data);
                set.bytes += data.Length();
            }
            GOSimpleContentLexer lexer(objects);
            // Token 86 ends the content. The kinds counted include 6 and 7, the real and integer
            // numbers. This separate pass is made once, outside the timing, only to get the
            // divisor for allocs/operand.
            for (int32_t token = lexer.NextToken(); token != 86; token = lexer.NextToken()) {
                if (token == 0 || token == 1 || token == 6 || token == 7)
                    ++set.operands;
            }
            set.pages.push_back(page);
            set.streams.push_back(objects);
        }
    }
    return set;
}

void BM_ContentParser(benchmark::State& state) {
    OurPages& set = Ours(state.range(0));
    int64_t objects = 0;
    int64_t allocations = 0;
    int64_t heapBytes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < set.pages.size(); ++i) {
            GOPage& page = *set.pages[i];
            auto content = std::make_unique<GOPageContent>(&page);
            // Read after the empty content is made, so that its own allocation is not charged to
            // the parser.
            const int64_t before = modelbenchallocations::HeapAllocations();
            const int64_t bytesBefore =
                modelbenchallocations::HeapBytes() + modelbenchallocations::PoolBytesInUse();
            GOContentParser parser;
            parser.Parse(set.streams[i], *page.GetResources(), *content);
            allocations += modelbenchallocations::HeapAllocations() - before;
            // The parser is still alive here, so memory it holds on to counts along with the
            // content it built.
            heapBytes += modelbenchallocations::HeapBytes() +
                         modelbenchallocations::PoolBytesInUse() - bytesBefore;
            objects += content->GetCount();
            // The content read is the model the reader builds; giving it back is not reading.
            state.PauseTiming();
            content.reset();
            state.ResumeTiming();
        }
    }
    const double iterations = double(state.iterations());
    state.SetBytesProcessed(state.iterations() * set.bytes);
    state.counters["objects/s"] = benchmark::Counter(double(objects), benchmark::Counter::kIsRate);
    state.counters["objects"] = double(objects) / iterations;
    state.counters["pages"] = double(set.pages.size());
    // Objects and bytes both add up over the iterations, so their quotient needs no further
    // division. The operands were counted once for the set, so allocs/operand below divides by the
    // iterations as well. Both fall back to 0 when there is nothing to divide by.
    state.counters["bytes/object"] = objects ? double(heapBytes) / double(objects) : 0;
    state.counters["allocs/object"] = objects ? double(allocations) / double(objects) : 0;
    state.counters["allocs/operand"] =
        set.operands ? double(allocations) / iterations / double(set.operands) : 0;
}

void BM_QPDFParseContentStream(benchmark::State& state) {
    const std::vector<BenchFile>& files = Files(state.range(0));
    // Keeps every file open through the timed loop, since the handles in contents refer to objects
    // of these documents.
    std::vector<std::unique_ptr<QPDF>> docs;
    std::vector<QPDFObjectHandle> contents;
    for (const BenchFile& file : files) {
        docs.push_back(std::make_unique<QPDF>());
        docs.back()->setSuppressWarnings(true);
        docs.back()->processFile(file.path.c_str());
        std::vector<QPDFPageObjectHelper> pages =
            QPDFPageDocumentHelper(*docs.back()).getAllPages();
        for (int32_t index : file.pages) {
            QPDFObjectHandle page = pages.at(size_t(index)).getObjectHandle();
            // May be a single stream or an array of streams; parseContentStream takes either.
            contents.push_back(page.getKey("/Contents"));
        }
    }
    int64_t operators = 0;
    for (auto _ : state) {
        for (QPDFObjectHandle& content : contents) {
            CountingCallbacks callbacks;
            QPDFObjectHandle::parseContentStream(content, &callbacks);
            operators += callbacks.mOperators;
        }
    }
    // Asked for after the loop, so that opening and lexing the files on a first call stays out of
    // the timing.
    state.SetBytesProcessed(state.iterations() * Ours(state.range(0)).bytes);
    state.counters["operators/s"] =
        benchmark::Counter(double(operators), benchmark::Counter::kIsRate);
}

void BM_MuPDFRunPageBBox(benchmark::State& state) {
    const std::vector<BenchFile>& files = Files(state.range(0));
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_register_document_handlers(ctx);
    fz_set_warning_callback(
        ctx, [](void*, const char*) {}, nullptr);
    fz_set_error_callback(
        ctx, [](void*, const char*) {}, nullptr);
    std::vector<fz_document*> docs;
    for (const BenchFile& file : files)
        docs.push_back(fz_open_document(ctx, file.path.c_str()));
    for (auto _ : state) {
        for (size_t f = 0; f < files.size(); ++f) {
            for (int32_t index : files[f].pages) {
                fz_page* page = nullptr;
                fz_device* device = nullptr;
                fz_rect box = fz_empty_rect;
                // Both are assigned inside fz_try and dropped in fz_always. They start as null,
                // which the drop functions accept, so an error in fz_load_page leaves nothing
                // wrong to release.
                fz_var(page);
                fz_var(device);
                fz_try(ctx) {
                    // The page is loaded anew in each iteration, so this figure includes loading
                    // it, while the other two benchmarks get their pages ready before the loop.
                    page = fz_load_page(ctx, docs[f], index);
                    device = fz_new_bbox_device(ctx, &box);
                    fz_run_page(ctx, page, device, fz_identity, nullptr);
                    fz_close_device(ctx, device);
                }
                fz_always(ctx) {
                    fz_drop_device(ctx, device);
                    fz_drop_page(ctx, page);
                }
                // An error ends only the page at hand; the loop goes on with the next.
                fz_catch(ctx) {}
                benchmark::DoNotOptimize(box);
            }
        }
    }
    // The documents go before the context they were opened with, which each drop still needs.
    for (fz_document* doc : docs)
        fz_drop_document(ctx, doc);
    fz_drop_context(ctx);
    state.SetBytesProcessed(state.iterations() * Ours(state.range(0)).bytes);
}

} // namespace

BENCHMARK(BM_ContentParser)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPDFParseContentStream)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuPDFRunPageBBox)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
