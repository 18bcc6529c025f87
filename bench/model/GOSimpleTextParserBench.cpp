// Text objects and inline images of the content reader.
//
// BM_TextParseAndGlyphs reads a dense text page (argument 0: 4000 lines of Tj, TJ with
// displacements, Td and T*, written by qpdf) and the text pages of the corpus that it reads whole
// (argument 1: pages with at least 50 texts) and walks every glyph of every text through its
// iterator (code, metrics and glyph matrix); with a second argument 0 it only reads. Against qpdf's
// content parser (QPDFObjectHandle::parseContentStream, operators counted) and MuPDF's
// structured-text extraction (fz_new_stext_page_from_page, characters counted) over the same pages.
//
// BM_InlineImageEISearch reads one inline image of 1 MB of unfiltered binary data with a false
// "EI " every 64 bytes; BM_InlineImageLexerCopy copies the same content through the lexer byte by
// byte, BM_InlineImageMemcpy copies the data once: the search stays linear.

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
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GAHandleFunctions.h"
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
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Lines written into the generated page. The y position is reset every 70 lines, so 4000 lines
// make 58 passes over the same page area instead of running off its bottom edge.
constexpr int32_t kTextBenchLines = 4000;
// Pages with fewer texts are left out of the corpus list. The -1 that TextsOfPage gives for a page
// it can't read falls below this bound too, so it needs no test of its own.
constexpr int32_t kTextBenchMinTexts = 50;
// 1,048,576 bytes. ImageBench also uses the number as the image width: at one row of 8-bit gray,
// one pixel is one byte, so the width and the data length must stay equal.
constexpr int32_t kImageBytes = 1 << 20;

// The environment variable wins over the folder set by the build. A build folder that can't be
// resolved is returned as it was given.
std::string TextBenchCorpusFolder() {
    if (const char* folder = std::getenv("QZV_CORPUS_DIR"))
        return folder;
    // The build names the corpus folder: a compiler cache may make __FILE__ relative.
    const std::string folder = QZV_BENCH_CORPUS;
    // With a null second argument realpath allocates the result itself, so it is copied into a
    // string and then released with free.
    char* absolute = realpath(folder.c_str(), nullptr);
    if (!absolute)
        return folder;
    const std::string result = absolute;
    std::free(absolute);
    return result;
}

// One page of dense text in Helvetica with widths, written by qpdf.
std::string DenseTextFile() {
    // The file is written on the first call and its path kept, so the readers that are compared
    // open the same file.
    static const std::string path = [] {
        std::string content = "BT /F1 9 Tf 11 TL 36 780 Td\n";
        char line[256];
        // Each of the three line forms moves down by 11 units exactly once, so line k after a
        // reset starts at 780 - 11k. The last one before the next reset, k = 69, starts at 21,
        // still on the page.
        for (int32_t i = 0; i < kTextBenchLines; ++i) {
            // Tm replaces the line matrix as well as the text matrix, so the Td and T* that follow
            // count from 36 780 again.
            if (i % 70 == 0)
                content += "1 0 0 1 36 780 Tm\n";
            switch (i % 3) {
            case 0:
                std::snprintf(line, sizeof line,
                              "(Line %d of the dense page, set in one string.) Tj T*\n", i);
                break;
            case 1:
                std::snprintf(line, sizeof line,
                              "[(Ke) 20 (rned ) -250 (words) 15 ( of line %d) -30 (, more)] TJ "
                              "0 -11 Td\n",
                              i);
                break;
            default:
                // The ' operator moves to the next line before it shows its string. A and B
                // therefore stand on the current line and the third string 11 units lower, which
                // is this form's one move down.
                std::snprintf(line, sizeof line, "(A) Tj (B) Tj ( text %d in three shows) ' \n", i);
                break;
            }
            content += line;
        }
        content += "ET\n";
        QPDF pdf;
        pdf.emptyPDF();
        std::string widths = "[";
        // One width for each code from 32 to 126, 95 in all, to match FirstChar and LastChar
        // below. The values lie between 250 and 749: code 32 gives 250 + 1184 % 500 = 434.
        for (int c = 32; c < 127; ++c)
            widths += std::to_string(250 + (c * 37) % 500) + " ";
        widths += "]";
        QPDFObjectHandle page = QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type /Font "
            "/Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 /Encoding "
            "/WinAnsiEncoding /Widths " +
            widths + " >> >> >> >>");
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        // A page must be an indirect object in the page tree. The false argument adds it at the
        // end rather than in front.
        QPDFPageDocumentHelper(pdf).addPage(pdf.makeIndirectObject(page), false);
        // The process id keeps two runs at the same time from writing to one file.
        const std::string file = "/tmp/qzv-text-bench-" + std::to_string(getpid()) + ".pdf";
        QPDFWriter writer(pdf, file.c_str());
        writer.write();
        return file;
    }();
    return path;
}

// A file and the zero-based indices of its pages that take part. The three page readers work from
// the same entries, which is what makes their times comparable.
struct TextBenchFile {
    std::string path;
    std::vector<int32_t> pages;
};

// The number of texts of the page when its content reads whole, else -1.
int32_t TextsOfPage(GOPage& page) {
    // The page is read the same way as in the timed loop, so a page that passes here has already
    // gone through the parser once without an exception. A page that reads well but has no text
    // gives 0, not -1.
    try {
        std::vector<GAStream> streams;
        page.GetContentStreams(streams);
        // The parser takes a table of objects, not of streams. The order is kept, because a page's
        // content may be split over several streams that are read as one.
        GTable<GAObject> objects;
        for (const GAStream& stream : streams)
            objects.Append(stream);
        GOPageContent content(&page);
        GOContentParser parser;
        parser.Parse(objects, *page.GetResources(), content);
        int32_t texts = 0;
        // Counts the texts that are direct elements of the page content; the loop doesn't look
        // inside other elements.
        for (int32_t i = 0; i < content.GetCount(); ++i) {
            if (dynamic_cast<GOText*>(content.GetAt(i)) != nullptr)
                ++texts;
        }
        return texts;
    } catch (const GException&) {
        return -1;
    }
}

// Both lists are built on the first call whichever one is asked for, so even a run over the dense
// page alone goes through the corpus once. The references stay valid until the program ends.
const std::vector<TextBenchFile>& TextBenchFiles(int64_t which) {
    // Stands ahead of the lists because building the corpus list opens documents and parses pages.
    static const bool started = GOLibraryStartup();
    (void)started;
    static const std::vector<TextBenchFile> dense = {TextBenchFile{DenseTextFile(), {0}}};
    static const std::vector<TextBenchFile> corpus = [] {
        std::vector<TextBenchFile> files;
        for (const std::string& file : corpusfiles::CorpusPdfFiles(TextBenchCorpusFolder(), true)) {
            // An exception while a file is opened or one of its pages is fetched drops the whole
            // file, including pages already noted, since the entry is stored only after the loop
            // over its pages.
            try {
                GODocument doc{GPathName(file.c_str())};
                TextBenchFile entry{file, {}};
                const int32_t count = doc.GetPageCount();
                for (int32_t i = 0; i < count; ++i) {
                    if (TextsOfPage(*doc.GetPage(i)) >= kTextBenchMinTexts)
                        entry.pages.push_back(i);
                }
                if (!entry.pages.empty())
                    files.push_back(entry);
            } catch (const GException&) {
            }
        }
        return files;
    }();
    return which == 0 ? dense : corpus;
}

// The glyph walk is skipped when the second argument is 0: the reader alone.
void BM_TextParseAndGlyphs(benchmark::State& state) {
    // The first argument picks the files, the second switches the glyph walk on.
    const bool walk = state.range(1) != 0;
    const std::vector<TextBenchFile>& files = TextBenchFiles(state.range(0));
    // Locals are destroyed in reverse order, so the documents outlive the pages and streams taken
    // from them.
    std::vector<std::unique_ptr<GODocument>> docs;
    std::vector<GSharedObject<GOPage>> pages;
    std::vector<GTable<GAObject>> streams;
    for (const TextBenchFile& file : files) {
        // Opening the files and fetching pages and streams is done before the timed loop. From
        // here on streams[i] belongs to pages[i].
        docs.push_back(std::make_unique<GODocument>(GPathName(file.path.c_str())));
        for (int32_t index : file.pages) {
            pages.push_back(docs.back()->GetPage(index));
            std::vector<GAStream> list;
            pages.back()->GetContentStreams(list);
            GTable<GAObject> objects;
            for (const GAStream& stream : list)
                objects.Append(stream);
            streams.push_back(objects);
        }
    }
    int64_t glyphs = 0;
    // Declared outside the loops so that one buffer takes the code of each glyph in turn.
    GBuffer code;
    for (auto _ : state) {
        for (size_t i = 0; i < pages.size(); ++i) {
            // Content and parser are new for each page, so building and destroying the elements is
            // part of the measured time.
            GOPageContent content(pages[i].Get());
            GOContentParser parser;
            parser.Parse(streams[i], *pages[i]->GetResources(), content);
            for (int32_t k = 0; k < content.GetCount(); ++k) {
                auto* text = dynamic_cast<GOText*>(content.GetAt(k));
                if (text == nullptr || !walk)
                    continue;
                GOTextIterator it = text->CreateTextIterator();
                // Next must be called before the first glyph is read; it returns false when no
                // glyph is left.
                while (it.Next()) {
                    it.GetCode(code);
                    benchmark::DoNotOptimize(it.GetGlyphMatrix());
                    benchmark::DoNotOptimize(it.GetGlyphWidth());
                    ++glyphs;
                }
            }
        }
    }
    state.counters["pages"] = double(pages.size());
    // The count runs over all iterations and is divided by the elapsed time. Without the walk it
    // stays 0, and the iteration time is the figure to read.
    state.counters["glyphs/s"] = benchmark::Counter(double(glyphs), benchmark::Counter::kIsRate);
}

// Receives the parsed objects from qpdf one at a time and counts the operators; operands such as
// numbers and strings are passed over.
class TextBenchCallbacks : public QPDFObjectHandle::ParserCallbacks {
public:
    void handleObject(QPDFObjectHandle object) override {
        if (object.isOperator())
            ++mOperators;
    }
    void handleEOF() override {}
    int64_t mOperators = 0;
};

void BM_TextQPDFParseContentStream(benchmark::State& state) {
    const std::vector<TextBenchFile>& files = TextBenchFiles(state.range(0));
    // The handles in contents refer to objects owned by these documents, so the documents must
    // stay alive through the timed loop.
    std::vector<std::unique_ptr<QPDF>> docs;
    std::vector<QPDFObjectHandle> contents;
    for (const TextBenchFile& file : files) {
        docs.push_back(std::make_unique<QPDF>());
        docs.back()->processFile(file.path.c_str());
        const std::vector<QPDFPageObjectHelper> pages =
            QPDFPageDocumentHelper(*docs.back()).getAllPages();
        for (int32_t index : file.pages)
            contents.push_back(
                QPDFObjectHandle(pages.at(size_t(index)).getObjectHandle()).getKey("/Contents"));
    }
    int64_t operators = 0;
    for (auto _ : state) {
        for (QPDFObjectHandle& content : contents) {
            // A new object per page starts again from 0, so its count can simply be added to the
            // total.
            TextBenchCallbacks callbacks;
            // The stream data is decoded again on each call, so decompression is part of the time.
            QPDFObjectHandle::parseContentStream(content, &callbacks);
            operators += callbacks.mOperators;
        }
    }
    state.counters["operators/s"] =
        benchmark::Counter(double(operators), benchmark::Counter::kIsRate);
}

void BM_TextMuPDFStructuredText(benchmark::State& state) {
    const std::vector<TextBenchFile>& files = TextBenchFiles(state.range(0));
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_register_document_handlers(ctx);
    // Both callbacks discard their messages; otherwise output about damaged files would be
    // printed, and its cost measured, inside the timed loop.
    fz_set_warning_callback(
        ctx, [](void*, const char*) {}, nullptr);
    fz_set_error_callback(
        ctx, [](void*, const char*) {}, nullptr);
    std::vector<fz_document*> docs;
    for (const TextBenchFile& file : files)
        docs.push_back(fz_open_document(ctx, file.path.c_str()));
    int64_t chars = 0;
    for (auto _ : state) {
        for (size_t f = 0; f < files.size(); ++f) {
            for (int32_t index : files[f].pages) {
                fz_page* page = nullptr;
                fz_stext_page* text = nullptr;
                // fz_try is built on setjmp. Without fz_var the values assigned inside the block
                // could be lost after an error, and the cleanup would drop stale pointers.
                fz_var(page);
                fz_var(text);
                fz_try(ctx) {
                    page = fz_load_page(ctx, docs[f], index);
                    text = fz_new_stext_page_from_page(ctx, page, nullptr);
                    for (fz_stext_block* block = text->first_block; block; block = block->next) {
                        // The block's union holds lines only for text blocks, so the type must be
                        // checked before u.t is read.
                        if (block->type != FZ_STEXT_BLOCK_TEXT)
                            continue;
                        for (fz_stext_line* line = block->u.t.first_line; line; line = line->next)
                            for (fz_stext_char* ch = line->first_char; ch; ch = ch->next)
                                ++chars;
                    }
                }
                // Runs after success and failure alike. Both pointers start as null, and the drop
                // functions accept null, so a page that failed to load is handled here too.
                fz_always(ctx) {
                    fz_drop_stext_page(ctx, text);
                    fz_drop_page(ctx, page);
                }
                // A failing page is passed over: it adds no characters, but the time spent on it
                // still counts.
                fz_catch(ctx) {}
            }
        }
    }
    // Dropping a document needs the context, so the context goes last.
    for (fz_document* doc : docs)
        fz_drop_document(ctx, doc);
    fz_drop_context(ctx);
    state.counters["chars/s"] = benchmark::Counter(double(chars), benchmark::Counter::kIsRate);
}

// The content of one inline image of 1 MB whose data holds "EI " every 64 bytes.
struct InlineImageBench {
    // Declared first and so destroyed last, after the page and the streams that come from it.
    std::unique_ptr<GODocument> doc;
    GSharedObject<GOPage> page;
    GTable<GAObject> streams;
    // The image bytes alone, without the operators around them; the memcpy measurement copies
    // these.
    GBuffer data;
};

InlineImageBench& ImageBench() {
    static InlineImageBench bench = [] {
        static const bool started = GOLibraryStartup();
        (void)started;
        InlineImageBench b;
        b.doc = std::make_unique<GODocument>(true);
        b.doc->InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        b.page = b.doc->GetPage(0);
        std::string content = "BI /W " + std::to_string(kImageBytes) + " /H 1 /BPC 8 /CS /G ID ";
        std::string data(size_t(kImageBytes), '\0');
        // 251 is prime, so the pattern runs through all values from 0 to 250, starting 7, 138, 18.
        // Zero bytes occur in the data, which matters to the loop that copies through the lexer.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = char((i * 131 + 7) % 251);
        // Writes 16,384 false marks, the last at offset 1,048,512. Each is followed by 61 bytes of
        // the pattern.
        for (size_t i = 0; i + 3 < data.size(); i += 64)
            std::memcpy(&data[i], "EI ", 3);
        // The true end comes after the last data byte, at the very end of the content, so the
        // search has to get past each false mark first.
        content += data + " EI";
        b.data = GBuffer(data.data(), int32_t(data.size()));
        b.streams.Append(CreateStreamFromBuffer(b.doc->GetPDFDoc(),
                                                GBuffer(content.data(), int32_t(content.size()))));
        return b;
    }();
    return bench;
}

void BM_InlineImageEISearch(benchmark::State& state) {
    InlineImageBench& bench = ImageBench();
    for (auto _ : state) {
        GOPageContent content(bench.page.Get());
        GOContentParser parser;
        parser.Parse(bench.streams, *bench.page->GetResources(), content);
        benchmark::DoNotOptimize(content.GetCount());
    }
    // Counts the image data only; the few bytes of operators around it are left out, as in the two
    // measurements below.
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

void BM_InlineImageLexerCopy(benchmark::State& state) {
    InlineImageBench& bench = ImageBench();
    for (auto _ : state) {
        GOSimpleContentLexer lexer(bench.streams);
        GBuffer copy;
        // ReadByte gives 0 at the end of the content, but the data holds zero bytes as well. A
        // zero ends the loop only when HitEnd confirms it; testing the byte alone would stop at
        // the first zero in the image.
        for (uint8_t byte = lexer.ReadByte(); !(byte == 0 && lexer.HitEnd());
             byte = lexer.ReadByte())
            copy.AppendByte(byte);
        benchmark::DoNotOptimize(copy.Length());
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

void BM_InlineImageMemcpy(benchmark::State& state) {
    InlineImageBench& bench = ImageBench();
    // Allocated before the timed loop, so the copy alone is measured.
    std::vector<char> copy(size_t(bench.data.Length()));
    for (auto _ : state) {
        std::memcpy(copy.data(), bench.data.Data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

} // namespace

// Gives four runs: the dense page and the corpus, each with and without the glyph walk.
BENCHMARK(BM_TextParseAndGlyphs)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);
// Arguments 0 and 1 choose the dense page and the corpus, as the first argument does above.
BENCHMARK(BM_TextQPDFParseContentStream)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextMuPDFStructuredText)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineImageEISearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineImageLexerCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineImageMemcpy)->Unit(benchmark::kMillisecond);
