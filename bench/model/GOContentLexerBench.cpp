// The content lexer over a 50 MB synthetic content (paths, text with strings, inline
// dictionaries, comments; argument 0) and over the page contents of the corpus decoded by our
// object layer and joined with one space (argument 1; 2 without the pages that hold inline
// images): bytes and tokens per second, against
// qpdf's QPDFTokenizer and MuPDF's pdf_lex over the same bytes. Our figure counts the heap
// requests made while the tokens are read (the lexer's buffers are reserved once; none should be
// per token), beside those that reading the same stream's data alone makes.

#include "bench/model/ModelBenchAllocations.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/content/GOSimpleContentLexer.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <string>

namespace {

const std::string& Synthetic() {
    static const std::string text = [] {
        std::string out;
        out.reserve(52 * 1024 * 1024);
        int32_t i = 0;
        while (out.size() < 50u * 1024 * 1024) {
            char line[512];
            std::snprintf(line, sizeof line,
                          "q 1 0 0 1 %d.5 %d cm %% step %d\n%d %d m %d.25 %d l %d %d %d %d %d "
                          "%d c h f\nBT /F%d 12 Tf (Text \\(%d\\) line) Tj [(a) -120 (b)] TJ "
                          "ET\n/OC /MC%d <</MCID %d /Alt (x)>> BDC 0.5 g <48656c6c6f> Tj EMC Q\n",
                          i % 600, i % 800, i, i % 97, i % 89, i % 83, i % 79, i % 73, i % 71,
                          i % 67, i % 61, i % 59, i % 53, i % 9, i, i % 5, i);
            out += line;
            ++i;
        }
        return out;
    }();
    return text;
}

const GADoc& Document() {
    static const GADoc doc = [] {
        if (!GAInitializePDFLayer())
            std::abort();
        return GADocFactory::GetDefault()->NewDocument();
    }();
    return doc;
}

std::string LexerBenchCorpusFolder() {
    if (const char* folder = std::getenv("QZV_CORPUS_DIR"))
        return folder;
    // The build names the corpus folder: a compiler cache may make __FILE__ relative.
    const std::string folder = QZV_BENCH_CORPUS;
    char* absolute = realpath(folder.c_str(), nullptr);
    if (!absolute)
        return folder;
    const std::string result = absolute;
    std::free(absolute);
    return result;
}

// Whether the content holds an inline image: the ID operator between white space.
bool HasInlineImage(const std::string& content) {
    auto white = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    for (size_t at = content.find("ID"); at != std::string::npos; at = content.find("ID", at + 1)) {
        if (at > 0 && white(content[at - 1]) && at + 2 < content.size() && white(content[at + 2]))
            return true;
    }
    return false;
}

// The decoded contents of the pages of one page-tree node and its kids, each after one space;
// without inline images, the pages that have any are left out.
void AppendPageContents(const GADict& node, int32_t depth, bool inlineImages,
                        std::set<GAObjectImp*>& seen, std::string& out) {
    if (depth > 64 || !seen.insert(node.GetImp()).second)
        return;
    const GAObject kids = node.Get("Kids");
    if (kids.GetType() == GAObjectImp::kArray) {
        const GAArray array(kids);
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            const GAObject kid = array.Get(i);
            if (kid.GetType() == GAObjectImp::kDict)
                AppendPageContents(GADict(kid), depth + 1, inlineImages, seen, out);
        }
        return;
    }
    GTable<GAObject> streams;
    const GAObject contents = node.Get("Contents");
    if (contents.GetType() == GAObjectImp::kStream) {
        streams.Append(contents);
    } else if (contents.GetType() == GAObjectImp::kArray) {
        const GAArray array(contents);
        for (int32_t i = 0; i < array.GetCount(); ++i)
            streams.Append(array.Get(i));
    }
    std::string page;
    for (int32_t i = 0; i < streams.GetCount(); ++i) {
        if (streams[i].GetType() != GAObjectImp::kStream)
            continue;
        GBuffer data;
        GAStream(streams[i]).GetData(data);
        page += ' ';
        page.append(data.Data(), size_t(data.Length()));
    }
    if (inlineImages || !HasInlineImage(page))
        out += page;
}

std::string CorpusPageContents(bool inlineImages) {
    Document();
    std::string out;
    for (const std::string& file : corpusfiles::CorpusPdfFiles(LexerBenchCorpusFolder(), true)) {
        try {
            const GADoc doc =
                GADocFactory::GetDefault()->OpenDocument(GPathName(file.c_str()), GBuffer(), false);
            const GAObject pages = doc.GetRoot().Get("Pages");
            std::set<GAObjectImp*> seen;
            if (pages.GetType() == GAObjectImp::kDict)
                AppendPageContents(GADict(pages), 0, inlineImages, seen, out);
        } catch (const GException&) {
            // A file the object layer refuses, or a stream it cannot decode, adds nothing more.
        }
    }
    return out;
}

// Argument 0: the synthetic content; 1: the corpus's page contents; 2: those without inline
// images, whose binary data the three tokenizers read each after its own fashion (a "(" in the
// data opens a string that qpdf's tokenizer reads to the end, while a "<" before it has made
// our lexer and pdf_lex read on to the next ">"), so that the token counts are the same.
const std::string& Content(int64_t which) {
    static const std::string all = CorpusPageContents(true);
    static const std::string withoutImages = CorpusPageContents(false);
    return which == 0 ? Synthetic() : which == 1 ? all : withoutImages;
}

void Report(benchmark::State& state, int64_t tokens) {
    state.SetBytesProcessed(state.iterations() * int64_t(Content(state.range(0)).size()));
    state.counters["tokens/s"] = benchmark::Counter(double(tokens), benchmark::Counter::kIsRate);
    state.counters["tokens"] = double(tokens) / double(state.iterations());
    state.counters["MB"] = double(Content(state.range(0)).size()) / 1e6;
}

// The heap requests of reading the stream's data alone, in blocks as the lexer reads them.
int64_t ReadAllocations(const GAObject& stream) {
    const int64_t before = modelbenchallocations::HeapAllocations();
    std::unique_ptr<GInStream> input(GAStream(stream).OpenData(true));
    GBuffer block;
    while (input && input->Read(block, 65536) > 0) {
    }
    input.reset();
    return modelbenchallocations::HeapAllocations() - before;
}

void BM_ContentLexer(benchmark::State& state) {
    const std::string& text = Content(state.range(0));
    GTable<GAObject> streams;
    streams.Append(CreateStreamFromBuffer(Document(), GBuffer(text.data(), int32_t(text.size()))));
    int64_t tokens = 0;
    int64_t allocations = 0;
    // The object layer's first read of a new stream allocates what it keeps for later reads;
    // one read before the runs keeps that out of the lexer's count.
    ReadAllocations(streams[0]);
    for (auto _ : state) {
        GOSimpleContentLexer lexer(streams);
        const int64_t before = modelbenchallocations::HeapAllocations();
        double sum = 0;
        for (;;) {
            const int32_t token = lexer.NextToken();
            if (token == 86)
                break;
            ++tokens;
            if (token == 7)
                sum += lexer.GetInteger();
            else if (token == 6)
                sum += lexer.GetReal();
        }
        allocations += modelbenchallocations::HeapAllocations() - before;
        benchmark::DoNotOptimize(sum);
    }
    Report(state, tokens);
    state.counters["allocs/iter"] = double(allocations) / double(state.iterations());
    state.counters["read_allocs/iter"] = double(ReadAllocations(streams[0]));
}

void BM_QPDFTokenizer(benchmark::State& state) {
    const std::string& text = Content(state.range(0));
    int64_t tokens = 0;
    for (auto _ : state) {
        auto input = std::make_shared<BufferInputSource>(
            "content",
            new Buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
                       text.size()),
            true);
        QPDFTokenizer tokenizer;
        tokenizer.allowEOF();
        for (;;) {
            const QPDFTokenizer::Token token = tokenizer.readToken(input, "content", true);
            if (token.getType() == QPDFTokenizer::tt_eof)
                break;
            ++tokens;
            benchmark::DoNotOptimize(token.getValue().size());
        }
    }
    Report(state, tokens);
}

void BM_MuPDFLex(benchmark::State& state) {
    const std::string& text = Content(state.range(0));
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    int64_t tokens = 0;
    for (auto _ : state) {
        fz_stream* stream =
            fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        // A large buffer must be the large struct: pdf_lex writes up to its size in place before
        // it grows the buffer on the heap.
        pdf_lexbuf_large large;
        pdf_lexbuf& buffer = large.base;
        pdf_lexbuf_init(ctx, &buffer, PDF_LEXBUF_LARGE);
        fz_try(ctx) {
            for (;;) {
                const pdf_token token = pdf_lex(ctx, stream, &buffer);
                if (token == PDF_TOK_EOF)
                    break;
                ++tokens;
                benchmark::DoNotOptimize(buffer.i);
            }
        }
        fz_catch(ctx) {
            state.SkipWithError("pdf_lex failed");
        }
        pdf_lexbuf_fin(ctx, &buffer);
        fz_drop_stream(ctx, stream);
    }
    fz_drop_context(ctx);
    Report(state, tokens);
}

} // namespace

BENCHMARK(BM_ContentLexer)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPDFTokenizer)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuPDFLex)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
