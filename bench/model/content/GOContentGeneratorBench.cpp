// Writing a page content back: our content generator over a content read once, against qpdf
// rewriting the same bytes (a pass-through token filter through filterContents) and MuPDF
// (pdf_process_contents into a buffer processor). Case 0 is a page of 10^6 stroked lines, case 1
// the first pages of the corpus whose content the generator writes: ours page by page with each
// page's resources, qpdf and MuPDF over their joined bytes without resources. Counters: the input
// rate (bytes_per_second) and the output size over the input size ("out/in"). qpdf and MuPDF
// read as they write; ours is timed without its read, which "read+write" adds. The corpus is
// the folder QZV_CORPUS_DIR names, else ../shared/corpus beside the source tree.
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
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

#include <benchmark/benchmark.h>

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A line takes at most 27 bytes, so a million of them fit the 30 MB reserved and the string never
// has to move while it grows.
std::string ManyLines() {
    std::string text;
    text.reserve(30000000);
    char line[96];
    for (int i = 0; i < 1000000; ++i) {
        // The remainders keep x below 600 and y below 800 before the fractions are added. For i =
        // 1000 the line reads "400.5 200 m 400 600.25 l S".
        std::snprintf(line, sizeof line, "%d.5 %d m %d %d.25 l S\n", i % 600, i % 800,
                      (i * 7) % 600, (i * 3) % 800);
        text += line;
    }
    return text;
}

// Reads in pieces of up to 65536 bytes until a read returns zero or less.
std::string ReadStream(GInStream& stream) {
    std::string text;
    GBuffer piece;
    for (int32_t n; (n = stream.Read(piece, 1 << 16)) > 0;)
        text.append(piece.Data(), size_t(n));
    return text;
}

// A corpus page whose content the generator writes back, with its document kept open.
struct CorpusPage {
    // Declared before the page, so the page's reference is released before the document is
    // destroyed.
    std::unique_ptr<GODocument> doc;
    GSharedObject<GOPage> page;
    // Length of the page's decoded contents, counting the newline added after each stream.
    size_t size = 0;
};

// Declared ahead because CorpusSet calls both functions, which are defined further down.
std::string Generate(GOContent& content, GOResourceManager* resources);
const GADoc& BenchDoc();

// The first page of each corpus file that the generator writes back (no text yet), and the
// joined decoded bytes of their contents.
std::vector<CorpusPage>& CorpusSet(std::string& joined) {
    // The scan runs once and its results live as long as the program. Later calls only copy the
    // joined bytes and return the same pages, which stay open between benchmarks.
    static std::vector<CorpusPage> pages;
    static std::string bytesOfAll;
    static bool scanned = false;
    if (!scanned) {
        scanned = true;
        // Called for its side effect: it starts the library before the first corpus document is
        // opened.
        BenchDoc();
        for (const char* sub : {"/pdfjs", "/qpdf"}) {
            // An empty variable counts as unset and falls back to the built-in folder.
            const char* set = std::getenv("QZV_CORPUS_DIR");
            const std::string folder = std::string(set && *set ? set : QZV_BENCH_CORPUS) + sub;
            DIR* dir = opendir(folder.c_str());
            // A folder that cannot be opened is skipped, so the set may come out smaller or even
            // empty.
            if (dir == nullptr)
                continue;
            std::vector<std::string> names;
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                // The name must be longer than the extension, and the match is case-sensitive.
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0)
                    names.push_back(folder + "/" + name);
            }
            closedir(dir);
            // readdir promises no order. Sorting keeps the joined bytes the same from one run to
            // the next over the same files.
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                // Any file whose opening, reading or trial generation throws is dropped whole. The
                // page and its bytes are stored only in the last steps, so a failure leaves
                // neither behind.
                try {
                    CorpusPage entry;
                    entry.doc = std::make_unique<GODocument>(GPathName(name.c_str()));
                    if (entry.doc->GetPageCount() < 1)
                        continue;
                    entry.page = entry.doc->GetPage(0);
                    std::vector<GAStream> streams;
                    entry.page->GetContentStreams(streams);
                    std::string bytes;
                    for (const GAStream& stream : streams) {
                        GBuffer data;
                        stream.GetData(data);
                        // The buffer's pointer may be null, and append must not be given a null
                        // pointer.
                        bytes.append(data.Data() ? data.Data() : "", size_t(data.Length()));
                        // The newline keeps the last token of one stream from running into the
                        // first token of the next.
                        bytes += '\n';
                    }
                    // Repeated generations must not prune what the original stream names: the
                    // timed runs read that stream again.
                    entry.page->GetResources()->SetKeepUnusedResources(true);
                    GOContent* content = entry.page->GetContent();
                    // Contents under 64 bytes, or not read completely, are left out of both the
                    // page list and the joined bytes.
                    if (bytes.size() < 64 || !content->IsComplete())
                        continue;
                    // A trial run whose result is thrown away. A page the generator refuses throws
                    // here and never reaches the timed loops.
                    Generate(*content, entry.page->GetResources());
                    entry.size = bytes.size();
                    bytesOfAll += bytes;
                    // Moving the entry moves only the pointers; the document and the page stay
                    // where they are.
                    pages.push_back(std::move(entry));
                } catch (const GException&) {
                }
            }
        }
    }
    joined = bytesOfAll;
    return pages;
}

// The startup sits inside the initialiser, so it runs exactly once and before the document is
// made. Callers may keep the reference, since the document is static.
const GADoc& BenchDoc() {
    static const GADoc doc = [] {
        GOLibraryStartup();
        return GADocFactory::GetDefault()->NewDocument();
    }();
    return doc;
}

// A content read from the bytes, with its resource manager.
struct ReadContent {
    // Declared before the content, so the content is destroyed while its resource manager still
    // exists.
    std::unique_ptr<GOResourceManager> resources;
    std::unique_ptr<GOPageContent> content;
    // Stays false when the parser throws, which is how a caller learns of the failure.
    bool complete = false;
};

// Wraps the bytes in a stream of the shared document and parses it into a new content. A parse
// error is not passed on; it shows only in the complete flag.
ReadContent Read(const std::string& bytes) {
    ReadContent read;
    read.resources = std::make_unique<GOResourceManager>(BenchDoc());
    read.content = std::make_unique<GOPageContent>(nullptr);
    GTable<GAObject> streams;
    streams.Append(
        CreateStreamFromBuffer(BenchDoc(), GBuffer(bytes.data(), int32_t(bytes.size()))));
    try {
        GOContentParser parser;
        parser.Parse(streams, *read.resources, *read.content);
        read.complete = read.content->IsComplete();
    } catch (const GException&) {
    }
    return read;
}

// Process walks the content and feeds the generator, whose finished stream is then taken and read
// to its end. Copying the output into a string is therefore part of every timed generation.
std::string Generate(GOContent& content, GOResourceManager* resources) {
    GOContentGenerator generator(resources);
    content.Process(generator);
    return ReadStream(*generator.TakeStream());
}

std::string Generate(ReadContent& read) {
    return Generate(*read.content, read.resources.get());
}

// The first call builds both inputs, whichever case is asked for. Benchmarks call this before
// their loop, so neither the building nor the corpus scan is timed.
const std::string& Input(int64_t which) {
    static const std::string lines = ManyLines();
    static std::string corpus;
    static const bool scanned = (CorpusSet(corpus), true);
    (void)scanned;
    return which == 0 ? lines : corpus;
}

void Report(benchmark::State& state, size_t in, size_t out) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in));
    // An empty corpus would divide by zero, so the ratio is reported as 0. With 25 MB in and 20 MB
    // out it is 0.8.
    state.counters["out/in"] = in > 0 ? double(out) / double(in) : 0;
    state.counters["in_MB"] = double(in) / 1e6;
}

void BM_GeneratorWriteBack(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    size_t out = 0;
    // Case 1 generates from the contents the pages already hold, each with its own resources. The
    // joined bytes serve only as the input size for the report.
    if (state.range(0) == 1) {
        std::string joined;
        std::vector<CorpusPage>& pages = CorpusSet(joined);
        for (auto _ : state) {
            // Reset in each round, so the reported size is that of one pass over the pages and not
            // a sum over all rounds.
            out = 0;
            for (CorpusPage& page : pages)
                out += Generate(*page.page->GetContent(), page.page->GetResources()).size();
        }
        state.counters["pages"] = double(pages.size());
        Report(state, input.size(), out);
        return;
    }
    // The read happens before the loop, so only the generation is timed. A content that was not
    // read completely ends the benchmark with an error instead of a misleading figure.
    ReadContent read = Read(input);
    if (!read.complete) {
        state.SkipWithError("not read");
        return;
    }
    for (auto _ : state) {
        const std::string written = Generate(read);
        out = written.size();
        benchmark::DoNotOptimize(written.data());
    }
    Report(state, input.size(), out);
}

// Differs from BM_GeneratorWriteBack in that the parse is inside the loop.
void BM_GeneratorReadAndWriteBack(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    size_t out = 0;
    if (state.range(0) == 1) {
        std::string joined;
        std::vector<CorpusPage>& pages = CorpusSet(joined);
        for (auto _ : state) {
            out = 0;
            for (CorpusPage& page : pages) {
                // Fetching the page's streams is part of the read and is timed with it.
                std::vector<GAStream> streams;
                page.page->GetContentStreams(streams);
                GTable<GAObject> objects;
                for (const GAStream& stream : streams)
                    objects.Append(stream);
                // A fresh content for each page and round, so the parser really runs again. The
                // resources are still the page's own and carry over between rounds.
                GOPageContent content(nullptr);
                try {
                    GOContentParser parser;
                    parser.Parse(objects, *page.page->GetResources(), content);
                    out += Generate(content, page.page->GetResources()).size();
                } catch (const GException& e) {
                    // One refused page ends the whole benchmark, because a pass that skipped it
                    // would be measured against the full input size.
                    state.SkipWithError(
                        ("page refused: " + std::to_string(e.GetErrorId())).c_str());
                    return;
                }
            }
        }
        Report(state, input.size(), out);
        return;
    }
    for (auto _ : state) {
        // The content and its resource manager are also destroyed within the round, so that cost
        // is included.
        ReadContent read = Read(input);
        const std::string written = Generate(read);
        out = written.size();
        benchmark::DoNotOptimize(written.data());
    }
    Report(state, input.size(), out);
}

// Hands every token on unchanged, so qpdf's cost is that of splitting the content into tokens and
// writing them again.
class PassThrough : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(QPDFTokenizer::Token const& token) override { writeToken(token); }
};

void BM_QPDFFilterContents(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    QPDF pdf;
    pdf.emptyPDF();
    // A minimal page with empty resources, built once outside the timing.
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>"));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, input));
    // False appends the page at the end, which in an empty document makes it page 0, the one
    // fetched on the next line.
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
    QPDFPageObjectHelper helper(pdf.getAllPages().at(0));
    size_t out = 0;
    for (auto _ : state) {
        PassThrough filter;
        Pl_Buffer buffer("out");
        // The result goes to the buffer and the page's contents stay as they are, so every round
        // filters the same input.
        helper.filterContents(&filter, &buffer);
        // getBuffer gives the bytes to the caller, and the unique_ptr frees them at the end of the
        // round.
        std::unique_ptr<Buffer> bytes(buffer.getBuffer());
        out = bytes->getSize();
        benchmark::DoNotOptimize(bytes->getBuffer());
    }
    Report(state, input.size(), out);
}

void BM_MuPDFBufferProcessor(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    pdf_document* doc = nullptr;
    pdf_obj* stream = nullptr;
    pdf_obj* resources = nullptr;
    size_t out = 0;
    // Errors inside jump to fz_catch. The body must not be left by a return, which would skip the
    // restoring of MuPDF's error stack.
    fz_try(ctx) {
        doc = pdf_create_document(ctx);
        fz_buffer* data = fz_new_buffer_from_copied_data(
            ctx, reinterpret_cast<const unsigned char*>(input.data()), input.size());
        stream = pdf_add_stream(ctx, doc, data, nullptr, 0);
        // Drops only this function's reference; the stream keeps what it needs.
        fz_drop_buffer(ctx, data);
        resources = pdf_new_dict(ctx, doc, 1);
        for (auto _ : state) {
            fz_buffer* written = fz_new_buffer(ctx, input.size());
            pdf_processor* proc = pdf_new_buffer_processor(ctx, written, 0);
            // The resources come before the stream, whatever the declaration's names say.
            pdf_process_contents(ctx, proc, doc, resources, stream, nullptr);
            // Closing lets the processor finish its output, so it has to come before the size is
            // taken and before the processor is dropped.
            pdf_close_processor(ctx, proc);
            pdf_drop_processor(ctx, proc);
            // With no pointer to fill, the call just returns the length.
            out = fz_buffer_storage(ctx, written, nullptr);
            fz_drop_buffer(ctx, written);
        }
    }
    fz_catch(ctx) {
        state.SkipWithError("MuPDF failed");
    }
    // Cleanup follows both success and failure. The context goes last, because each drop call
    // needs it.
    pdf_drop_obj(ctx, resources);
    pdf_drop_obj(ctx, stream);
    pdf_drop_document(ctx, doc);
    fz_drop_context(ctx);
    Report(state, input.size(), out);
}

} // namespace

// DenseRange(0, 1) registers the two cases, so Input receives 0 for the lines and 1 for the
// corpus.
BENCHMARK(BM_GeneratorWriteBack)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratorReadAndWriteBack)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPDFFilterContents)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuPDFBufferProcessor)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
