// Writing a page content back: our content generator over a content read once, against qpdf
// rewriting the same bytes (a pass-through token filter through filterContents) and MuPDF
// (pdf_process_contents into a buffer processor). Case 0 is a page of 10^6 stroked lines, case 1
// the first pages of the corpus whose content the generator writes, joined. Counters: the input
// rate (bytes_per_second) and the output size over the input size ("out/in"). qpdf and MuPDF
// read as they write; ours is timed without its read, which "read+write" adds.
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/GOPageContent.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentParser.h"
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
#include <memory>
#include <string>
#include <vector>

namespace {

std::string ManyLines() {
    std::string text;
    text.reserve(30000000);
    char line[96];
    for (int i = 0; i < 1000000; ++i) {
        std::snprintf(line, sizeof line, "%d.5 %d m %d %d.25 l S\n", i % 600, i % 800,
                      (i * 7) % 600, (i * 3) % 800);
        text += line;
    }
    return text;
}

std::string ReadStream(GInStream& stream) {
    std::string text;
    GBuffer piece;
    for (int32_t n; (n = stream.Read(piece, 1 << 16)) > 0;)
        text.append(piece.Data(), size_t(n));
    return text;
}

bool WritesBack(const std::string& content);

// The first page of each corpus file that the generator writes back: its decoded content.
std::string CorpusPages() {
    std::string joined;
    for (const char* sub : {"/pdfjs", "/qpdf"}) {
        const std::string folder = std::string(QZV_BENCH_CORPUS) + sub;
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
        for (const std::string& name : names) {
            try {
                GODocument doc{GPathName(name.c_str())};
                if (doc.GetPageCount() < 1)
                    continue;
                const GSharedObject<GOPage> page = doc.GetPage(0);
                std::vector<GAStream> streams;
                page->GetContentStreams(streams);
                std::string bytes;
                for (const GAStream& stream : streams) {
                    GBuffer data;
                    stream.GetData(data);
                    bytes.append(data.Data() ? data.Data() : "", size_t(data.Length()));
                    bytes += '\n';
                }
                if (bytes.size() > 64 && WritesBack(bytes))
                    joined += bytes;
            } catch (const GException&) {
            }
        }
    }
    return joined;
}

const GADoc& BenchDoc() {
    static const GADoc doc = [] {
        GOLibraryStartup();
        return GADocFactory::GetDefault()->NewDocument();
    }();
    return doc;
}

// A content read from the bytes, with its resource manager.
struct ReadContent {
    std::unique_ptr<GOResourceManager> resources;
    std::unique_ptr<GOPageContent> content;
    bool complete = false;
};

ReadContent Read(const std::string& bytes) {
    ReadContent read;
    read.resources = std::make_unique<GOResourceManager>(BenchDoc());
    read.content = std::make_unique<GOPageContent>(nullptr);
    GTable<GAObject> streams;
    streams.Append(CreateStreamFromBuffer(BenchDoc(), GBuffer(bytes.data(), int32_t(bytes.size()))));
    try {
        GOContentParser parser;
        parser.Parse(streams, *read.resources, *read.content);
        read.complete = read.content->IsComplete();
    } catch (const GException&) {
    }
    return read;
}

std::string Generate(ReadContent& read) {
    GOContentGenerator generator(read.resources.get());
    read.content->Process(generator);
    return ReadStream(*generator.TakeStream());
}

bool WritesBack(const std::string& content) {
    // Names of the file's resources are not there: contents that use none are kept.
    ReadContent read = Read(content);
    if (!read.complete)
        return false;
    try {
        Generate(read);
    } catch (const GException&) {
        return false;
    }
    return true;
}

const std::string& Input(int64_t which) {
    static const std::string lines = ManyLines();
    static const std::string corpus = CorpusPages();
    return which == 0 ? lines : corpus;
}

void Report(benchmark::State& state, size_t in, size_t out) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in));
    state.counters["out/in"] = in > 0 ? double(out) / double(in) : 0;
    state.counters["in_MB"] = double(in) / 1e6;
}

void BM_GeneratorWriteBack(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    ReadContent read = Read(input);
    if (!read.complete) {
        state.SkipWithError("not read");
        return;
    }
    size_t out = 0;
    for (auto _ : state) {
        const std::string written = Generate(read);
        out = written.size();
        benchmark::DoNotOptimize(written.data());
    }
    Report(state, input.size(), out);
}

void BM_GeneratorReadAndWriteBack(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    size_t out = 0;
    for (auto _ : state) {
        ReadContent read = Read(input);
        const std::string written = Generate(read);
        out = written.size();
        benchmark::DoNotOptimize(written.data());
    }
    Report(state, input.size(), out);
}

class PassThrough : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(QPDFTokenizer::Token const& token) override { writeToken(token); }
};

void BM_QPDFFilterContents(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>"));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, input));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
    QPDFPageObjectHelper helper(pdf.getAllPages().at(0));
    size_t out = 0;
    for (auto _ : state) {
        PassThrough filter;
        Pl_Buffer buffer("out");
        helper.filterContents(&filter, &buffer);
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
    fz_try(ctx) {
        doc = pdf_create_document(ctx);
        fz_buffer* data = fz_new_buffer_from_copied_data(
            ctx, reinterpret_cast<const unsigned char*>(input.data()), input.size());
        stream = pdf_add_stream(ctx, doc, data, nullptr, 0);
        fz_drop_buffer(ctx, data);
        resources = pdf_new_dict(ctx, doc, 1);
        for (auto _ : state) {
            fz_buffer* written = fz_new_buffer(ctx, input.size());
            pdf_processor* proc = pdf_new_buffer_processor(ctx, written, 0);
            pdf_process_contents(ctx, proc, doc, stream, resources, nullptr);
            pdf_close_processor(ctx, proc);
            pdf_drop_processor(ctx, proc);
            out = fz_buffer_storage(ctx, written, nullptr);
            fz_drop_buffer(ctx, written);
        }
    }
    fz_catch(ctx) {
        state.SkipWithError("MuPDF failed");
    }
    pdf_drop_obj(ctx, resources);
    pdf_drop_obj(ctx, stream);
    pdf_drop_document(ctx, doc);
    fz_drop_context(ctx);
    Report(state, input.size(), out);
}

} // namespace

BENCHMARK(BM_GeneratorWriteBack)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratorReadAndWriteBack)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPDFFilterContents)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuPDFBufferProcessor)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
