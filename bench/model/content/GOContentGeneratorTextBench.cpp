// Writing text contents back: our content generator, against qpdf rewriting the same bytes (a
// pass-through token filter through filterContents) and MuPDF (pdf_process_contents into a
// buffer processor). Case 0 is a dense text page, 10^5 glyphs in 10^4 text objects of one font;
// case 1 the first page with text of every corpus file whose content reads: ours page by page
// with each page's resources, qpdf and MuPDF over their joined bytes with no resources. Counters:
// the input rate (bytes_per_second) and the output size over the input size ("out/in"). qpdf and
// MuPDF read as they write; "BM_TextReadAndWriteBack" times our read and write together.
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
#include "model/elements/GOText.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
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

// 10^4 text objects of ten strings of ten glyphs each, with moves, kerning and state changes.
std::string DenseText() {
    // An object takes about 340 bytes, so ten thousand of them fit the 4 MB reserved and the
    // string does not have to grow.
    std::string text;
    text.reserve(4000000);
    char line[160];
    for (int i = 0; i < 10000; ++i) {
        // The font size cycles from 8 to 12. For i = 1234 the line is "BT /F1 12 Tf 234.5 454 Td".
        std::snprintf(line, sizeof line, "BT /F1 %d Tf %d.5 %d Td\n", 8 + i % 5, i % 500, i % 780);
        text += line;
        // The ten strings are four kerned arrays, three plain strings and three with state
        // changes. An escaped parenthesis shows one glyph, so each string has ten glyphs and a
        // text object a hundred. The character spacing is set back to 0 after its string, while
        // the grey stays in force.
        for (int k = 0; k < 10; ++k) {
            if (k % 3 == 0)
                text += "[(abcde) -120 (fghij)] TJ 0 -10 Td\n";
            else if (k % 3 == 1)
                text += "(klmnopqrst) Tj 12 0 Td\n";
            else
                text += "0.5 g 1 Tc (uvwxyz\\(\\)AB) Tj 0 Tc\n";
        }
        text += "ET\n";
    }
    return text;
}

// Collects the whole stream in pieces of at most 65536 bytes; a result of zero or less ends it.
std::string ReadStream(GInStream& stream) {
    std::string text;
    GBuffer piece;
    for (int32_t n; (n = stream.Read(piece, 1 << 16)) > 0;)
        text.append(piece.Data(), size_t(n));
    return text;
}

// A corpus page whose content the generator writes back, with its document kept open.
struct CorpusPage {
    // The page is declared after its document and so is released first.
    std::unique_ptr<GODocument> doc;
    GSharedObject<GOPage> page;
    size_t size = 0;
};

std::string Generate(GOContent& content, GOResourceManager* resources);

// Looks only at the content's own elements and stops at the first text. Text nested inside another
// element does not count.
bool HoldsText(GOContent& content) {
    for (int32_t i = 0; i < content.GetCount(); ++i)
        if (dynamic_cast<GOText*>(content.GetAt(i)) != nullptr)
            return true;
    return false;
}

// The first page with text of each corpus file that the generator writes back, and the joined
// decoded bytes of their contents.
const GADoc& BenchDoc();

std::vector<CorpusPage>& CorpusSet(std::string& joined) {
    // Filled by the first call and kept until the program ends. Each later call copies the joined
    // bytes into the argument and returns the same open pages.
    static std::vector<CorpusPage> pages;
    static std::string bytesOfAll;
    static bool scanned = false;
    if (!scanned) {
        scanned = true;
        // The model starts before the first document opens.
        BenchDoc();
        for (const char* sub : {"/pdfjs", "/qpdf"}) {
            const char* root = std::getenv("QZV_CORPUS_DIR");
            const std::string folder = std::string(root != nullptr ? root : QZV_BENCH_CORPUS) + sub;
            DIR* dir = opendir(folder.c_str());
            // A missing folder is passed over without an error, so the corpus case may run on
            // fewer files or none.
            if (dir == nullptr)
                continue;
            std::vector<std::string> names;
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0)
                    names.push_back(folder + "/" + name);
            }
            closedir(dir);
            // Directory order is not defined; sorting fixes the order of the joined bytes.
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                // A file that throws at any step is left out. The bytes and the page are added
                // together at the very end, so the two always describe the same set.
                try {
                    CorpusPage entry;
                    entry.doc = std::make_unique<GODocument>(GPathName(name.c_str()));
                    if (entry.doc->GetPageCount() < 1)
                        continue;
                    GOContent* content = nullptr;
                    // Tries the first four pages at most, so a ten-page file is judged by its
                    // pages 0 to 3.
                    for (int32_t p = 0; p < std::min(entry.doc->GetPageCount(), 4); ++p) {
                        entry.page = entry.doc->GetPage(p);
                        content = entry.page->GetContent();
                        // Leaving the loop here keeps the page and its content in step: the entry
                        // still holds the page on which the text was found.
                        if (content->IsComplete() && HoldsText(*content))
                            break;
                        // Cleared after each unsuitable page, so a null after the loop means that
                        // none was found.
                        content = nullptr;
                    }
                    if (content == nullptr)
                        continue;
                    std::vector<GAStream> streams;
                    entry.page->GetContentStreams(streams);
                    std::string bytes;
                    for (const GAStream& stream : streams) {
                        GBuffer data;
                        stream.GetData(data);
                        // append must not receive a null pointer, which the buffer may give.
                        bytes.append(data.Data() ? data.Data() : "", size_t(data.Length()));
                        // Separates the streams, so that tokens at their ends cannot merge.
                        bytes += '\n';
                    }
                    if (bytes.size() < 64)
                        continue;
                    // The output is discarded. The call is there to throw now, outside the timing,
                    // if the generator cannot write this page.
                    Generate(*content, entry.page->GetResources());
                    entry.size = bytes.size();
                    bytesOfAll += bytes;
                    pages.push_back(std::move(entry));
                } catch (const GException&) {
                }
            }
        }
    }
    joined = bytesOfAll;
    return pages;
}

const GADoc& BenchDoc() {
    // Starting the library and making the document form one initialiser, so the first use of the
    // document always comes after the startup.
    static const GADoc doc = [] {
        GOLibraryStartup();
        return GADocFactory::GetDefault()->NewDocument();
    }();
    return doc;
}

// A content read from the bytes, with its resource manager.
struct ReadContent {
    // The content is declared after the manager and is therefore destroyed before it.
    std::unique_ptr<GOResourceManager> resources;
    std::unique_ptr<GOPageContent> content;
    // Set only after the parser returns normally, so an exception leaves it false.
    bool complete = false;
};

// Resources with the font F1 of the dense page.
GADict TextResources() {
    // Type, subtype and base name are enough here, because Helvetica is one of the standard PDF
    // fonts, which need neither widths nor an embedded program.
    const GADoc& doc = BenchDoc();
    constexpr uint32_t direct = GAObjectImp::kCreateDirect;
    GADict font(doc, direct);
    font.Put(GName("Type"), GAName(doc, GBuffer("Font"), direct));
    font.Put(GName("Subtype"), GAName(doc, GBuffer("Type1"), direct));
    font.Put(GName("BaseFont"), GAName(doc, GBuffer("Helvetica"), direct));
    GADict fonts(doc, direct);
    // This key must match the name the Tf operators in DenseText use, or their font could not be
    // looked up.
    fonts.Put(GName("F1"), font);
    GADict resources(doc, direct);
    resources.Put(GName("Font"), fonts);
    return resources;
}

ReadContent Read(const std::string& bytes) {
    ReadContent read;
    // A new set of resources is built on every call. In the benchmark that reads and writes, this
    // small cost falls inside the timed loop.
    read.resources = std::make_unique<GOResourceManager>(TextResources());
    read.content = std::make_unique<GOPageContent>(nullptr);
    GTable<GAObject> streams;
    streams.Append(
        CreateStreamFromBuffer(BenchDoc(), GBuffer(bytes.data(), int32_t(bytes.size()))));
    // A parse error ends here and is reported only through the complete flag.
    try {
        GOContentParser parser;
        parser.Parse(streams, *read.resources, *read.content);
        read.complete = read.content->IsComplete();
    } catch (const GException&) {
    }
    return read;
}

// The content drives the generator element by element. The stream is then taken from it and read
// out in full, so the copy into a string is timed along with the writing.
std::string Generate(GOContent& content, GOResourceManager* resources) {
    GOContentGenerator generator(resources);
    content.Process(generator);
    return ReadStream(*generator.TakeStream());
}

std::string Generate(ReadContent& read) {
    return Generate(*read.content, read.resources.get());
}

// Both inputs are prepared on the first call, even when only one is wanted. This happens ahead of
// any timed loop, because the benchmarks fetch their input first.
const std::string& Input(int64_t which) {
    static const std::string lines = DenseText();
    static std::string corpus;
    static const bool scanned = (CorpusSet(corpus), true);
    (void)scanned;
    return which == 0 ? lines : corpus;
}

void Report(benchmark::State& state, size_t in, size_t out) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in));
    // The test avoids a division by zero when no corpus page was found. Writing 3 MB from 4 MB of
    // input gives 0.75.
    state.counters["out/in"] = in > 0 ? double(out) / double(in) : 0;
    state.counters["in_MB"] = double(in) / 1e6;
}

void BM_TextWriteBack(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    size_t out = 0;
    // Each page is generated from its own content with its own resources; the joined bytes only
    // supply the size the rate is based on.
    if (state.range(0) == 1) {
        std::string joined;
        std::vector<CorpusPage>& pages = CorpusSet(joined);
        for (auto _ : state) {
            // Starts again at zero each round, so the ratio compares one pass of output with one
            // pass of input.
            out = 0;
            for (CorpusPage& page : pages)
                out += Generate(*page.page->GetContent(), page.page->GetResources()).size();
        }
        state.counters["pages"] = double(pages.size());
        Report(state, input.size(), out);
        return;
    }
    // Parsed once ahead of the loop, which then times the writing alone.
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

void BM_TextReadAndWriteBack(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    size_t out = 0;
    if (state.range(0) == 1) {
        std::string joined;
        std::vector<CorpusPage>& pages = CorpusSet(joined);
        for (auto _ : state) {
            out = 0;
            for (CorpusPage& page : pages) {
                // Unloading comes first, so that GetContent has to read the page again; otherwise
                // the round might time little more than the writing.
                page.page->Unload();
                try {
                    out += Generate(*page.page->GetContent(), page.page->GetResources()).size();
                } catch (const GException&) {
                    // A page that cannot be read again is left out of this pass.
                }
            }
        }
        Report(state, input.size(), out);
        return;
    }
    for (auto _ : state) {
        // Everything from building the resources to destroying the content belongs to the round.
        ReadContent read = Read(input);
        const std::string written = Generate(read);
        out = written.size();
        benchmark::DoNotOptimize(written.data());
    }
    Report(state, input.size(), out);
}

// Writes back each token as it was read, without building any text objects from them.
class PassThrough : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(QPDFTokenizer::Token const& token) override { writeToken(token); }
};

void BM_TextQPDFFilterContents(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    QPDF pdf;
    pdf.emptyPDF();
    // The resources are empty, so the name F1 leads nowhere; the token filter never looks fonts
    // up.
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>"));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, input));
    // With false the page is added at the end. It is the only page, so index 0 finds it again.
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
    QPDFPageObjectHelper helper(pdf.getAllPages().at(0));
    size_t out = 0;
    for (auto _ : state) {
        // A new filter and buffer for each round, so no output piles up from earlier rounds.
        PassThrough filter;
        Pl_Buffer buffer("out");
        // Filtering into a pipeline leaves the page's contents untouched, and the next round reads
        // the same bytes.
        helper.filterContents(&filter, &buffer);
        // The caller owns the returned buffer, which the unique_ptr frees before the next round.
        std::unique_ptr<Buffer> bytes(buffer.getBuffer());
        out = bytes->getSize();
        benchmark::DoNotOptimize(bytes->getBuffer());
    }
    Report(state, input.size(), out);
}

void BM_TextMuPDFBufferProcessor(benchmark::State& state) {
    const std::string& input = Input(state.range(0));
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    pdf_document* doc = nullptr;
    pdf_obj* stream = nullptr;
    pdf_obj* resources = nullptr;
    size_t out = 0;
    // MuPDF reports errors by jumping to fz_catch. Do not return from inside this block, because
    // the error stack would then not be restored.
    fz_try(ctx) {
        doc = pdf_create_document(ctx);
        fz_buffer* data = fz_new_buffer_from_copied_data(
            ctx, reinterpret_cast<const unsigned char*>(input.data()), input.size());
        stream = pdf_add_stream(ctx, doc, data, nullptr, 0);
        // Gives up the local reference after the stream has been made from the data.
        fz_drop_buffer(ctx, data);
        resources = pdf_new_dict(ctx, doc, 1);
        for (auto _ : state) {
            // The input size is just a starting capacity; the buffer grows if the output is
            // longer.
            fz_buffer* written = fz_new_buffer(ctx, input.size());
            pdf_processor* proc = pdf_new_buffer_processor(ctx, written, 0);
            // The resources come before the stream, whatever the declaration's names say.
            pdf_process_contents(ctx, proc, doc, resources, stream, nullptr);
            // The processor must be closed before the length is read, so that all its output has
            // reached the buffer, and before it is dropped.
            pdf_close_processor(ctx, proc);
            pdf_drop_processor(ctx, proc);
            // Passing null for the data pointer asks for the length alone.
            out = fz_buffer_storage(ctx, written, nullptr);
            fz_drop_buffer(ctx, written);
        }
    }
    fz_catch(ctx) {
        state.SkipWithError("MuPDF failed");
    }
    // Reached after success and failure alike. The objects go before their document, and the
    // context goes last because the other drops use it.
    pdf_drop_obj(ctx, resources);
    pdf_drop_obj(ctx, stream);
    pdf_drop_document(ctx, doc);
    fz_drop_context(ctx);
    Report(state, input.size(), out);
}

} // namespace

// Each benchmark runs twice, with 0 for the dense page and 1 for the corpus pages.
BENCHMARK(BM_TextWriteBack)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReadAndWriteBack)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextQPDFFilterContents)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextMuPDFBufferProcessor)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
