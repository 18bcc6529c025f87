// The content lexer over a 50 MB synthetic content (paths, text with strings, inline
// dictionaries, comments): bytes and tokens per second, against qpdf's QPDFTokenizer and
// MuPDF's pdf_lex over the same bytes. Our figure counts the pool and heap allocations made
// while the tokens are read (the lexer's buffers are reserved once; none should be per token).

#include "bench/model/ModelBenchAllocations.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/content/GOSimpleContentLexer.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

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
#include <memory>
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

void Report(benchmark::State& state, int64_t tokens) {
    state.SetBytesProcessed(state.iterations() * int64_t(Synthetic().size()));
    state.counters["tokens/s"] = benchmark::Counter(double(tokens), benchmark::Counter::kIsRate);
}

void BM_ContentLexer(benchmark::State& state) {
    const std::string& text = Synthetic();
    GTable<GAObject> streams;
    streams.Append(CreateStreamFromBuffer(Document(), GBuffer(text.data(), int32_t(text.size()))));
    int64_t tokens = 0;
    int64_t allocations = 0;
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
}

void BM_QPDFTokenizer(benchmark::State& state) {
    const std::string& text = Synthetic();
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
    const std::string& text = Synthetic();
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    int64_t tokens = 0;
    for (auto _ : state) {
        fz_stream* stream =
            fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        pdf_lexbuf buffer;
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

BENCHMARK(BM_ContentLexer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPDFTokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuPDFLex)->Unit(benchmark::kMillisecond);
