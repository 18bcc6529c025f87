// The font-type, embedding and missing-characters checks chained over the corpus files that both
// our reader and pdffonts open, against pdffonts listing the fonts of the same files (one process
// per file) in the same run; files that pdffonts cannot list in 20 s are left out. Counters give
// pages per second. The embed fix's subset step (a subset job fed one text, its result streamed
// out) is timed against HarfBuzz's subsetter on the same glyph sets, called in the process and
// run as hb-subset: 100 glyphs of DejaVuSans (TrueType, glyph ids kept) and of C059-Roman
// (OpenType with CFF outlines).
#include "bench/fonts/SubsetBench.h"
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSubsetJob.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>
#include <hb-subset.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Times two things side by side: font checks run over a filtered corpus against pdffonts on the
// same files, and one font subsetting step against HarfBuzz in process and as a command. The
// corpus is built once, on first use, and shared by both corpus benchmarks, so they divide by the
// same page count. The subset benchmarks take a font path and a glyph count in place of the
// corpus, and report the size of the font they wrote beside the time.
constexpr const char* kFontBenchDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBenchC059 = "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf";
// Glyphs 1 to 100: the glyph set of a page of text.
constexpr int32_t kFontBenchGlyphs = 100;

// The quotes keep a path with spaces as one argument. timeout exits non-zero when it has to stop
// pdffonts, so callers learn of a slow file from the exit status alone.
std::string FontBenchListCommand(const std::string& file) {
    return "timeout 20 pdffonts '" + file + "' 2>/dev/null";
}

// Counts output lines instead of parsing them. pdffonts prints two heading lines before its fonts,
// so a file with three fonts gives 5 lines and passes, while a file with none gives at most 2 and
// is dropped.
bool FontBenchListed(const std::string& file) {
    FILE* pipe = popen(FontBenchListCommand(file).c_str(), "r");
    if (pipe == nullptr)
        return false;
    int64_t lines = 0;
    // The pipe is read to its end before pclose, so pdffonts can neither block on a full pipe nor
    // die writing to a closed one, and its exit status stays meaningful.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        lines += c == '\n';
    return pclose(pipe) == 0 && lines > 2;
}

// The traced corpus's files that pdffonts lists with at least one font.
const documentbench::ChainCorpus& FontBenchCorpus() {
    static const documentbench::ChainCorpus corpus = [] {
        const documentbench::ChainCorpus& traced = documentbench::TracedCorpus();
        // Unembedded fonts are looked for among the installed fonts, scanned before any timing.
        auto files = std::make_unique<GFFileManager>();
        // The iterator is added before FinishAll, and the file manager is moved away after it, so
        // nothing may use files below this point.
        files->AddIterator(new GFSystemFontIteratorDS());
        files->FinishAll();
        // Static because the object factory is handed its bare address, which has to stay valid
        // after this lambda returns.
        static GFParsedStreamManagerFiles manager(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(&manager);
        documentbench::ChainCorpus found;
        for (const std::string& file : traced.files) {
            if (!FontBenchListed(file))
                continue;
            GODocument document(documentbench::PathOf(file));
            found.files.push_back(file);
            // Pages are summed only for files that passed the listing, which keeps the page total
            // in step with the file list that both benchmarks walk.
            found.pages += document.GetPageCount();
        }
        return found;
    }();
    return corpus;
}

// The select-all entry goes first in the list, and each entry walks the whole document before the
// next one starts, so the selection is complete when the first check runs.
void RunFontChecks(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    std::vector<std::unique_ptr<GOVisitorBase>> checks;
    checks.emplace_back(new GOVCheckFontType(1, true, false));
    checks.emplace_back(new GOVCheckFontType(2, true, false));
    checks.emplace_back(new GOVCheckFontEmbedded(true, false));
    checks.emplace_back(new GOVCheckMissingCharacters(true));
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& check : checks) {
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->ExpandInto(list);
    }
    // ExpandInto leaves bare pointers in the list. From here the unique_ptrs own them, the select
    // operator included, and free them even when a walk throws.
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kPassOver);
        entry->FinishRun();
    }
    // A document may yield no pages, so the first page is read only when there is one.
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

void BM_FontChecks_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = FontBenchCorpus();
    // One database serves the whole run and is pushed before the timed loop. It is declared before
    // the scope, so it outlives it.
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    for (auto _ : state) {
        // A file that throws ends its own run only.
        for (const std::string& file : corpus.files) {
            try {
                RunFontChecks(file);
            } catch (const GException&) {
            }
        }
    }
    scope.End();
    documentbench::CountPages(state, corpus);
}

// The listing is thrown away, so the time covers starting the process and its work, not reading
// its output here. Any non-zero exit, a timeout included, marks the result as an error.
void BM_Pdffonts_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = FontBenchCorpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            if (std::system((FontBenchListCommand(file) + " >/dev/null").c_str()) != 0)
                state.SkipWithError("pdffonts failed");
    documentbench::CountPages(state, corpus);
}

bool FontBenchHave(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

// The subset step of the embed fix: a job over the program, the text's codes added, the result
// streamed out.
void SubsetStepOurs(benchmark::State& state, const char* path) {
    // Tested before the loader is called, so a machine without the font gets a skipped benchmark
    // with a message.
    if (!FontBenchHave(path)) {
        state.SkipWithError("font file missing");
        return;
    }
    const GSharedObject<GFFontImp> face = GFGetFontLoader().OpenFontFromFile(GPathName(path), 0);
    const GFFont font(face.Get());
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    encoding->SetCMap(GFCMapCID(GFParsedStream(GPathName(subsetbench::kIdentityH))));
    encoding->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    encoding->SetFont(font);
    GBuffer text;
    for (int32_t g = 1; g <= kFontBenchGlyphs; ++g) {
        // Each code is two bytes, high byte first, as an Identity-H map reads them: glyph 100
        // becomes 00 64, and the full text is 200 bytes.
        const uint8_t code[2] = {uint8_t(g >> 8), uint8_t(g)};
        text.Append(code, 2);
    }
    int64_t size = 0;
    for (auto _ : state) {
        // The tag set and the job are new in each iteration, so no subset starts from glyphs
        // gathered by the one before. The set is declared first because the job holds its address.
        std::set<GBuffer> tags;
        GFSubsetJob job(font, GBuffer("BenchFont"), false, &tags);
        GFReport report;
        if (!job.AddText(text, *encoding, &report)) {
            state.SkipWithError("the font did not subset");
            return;
        }
        std::unique_ptr<GInStream> out;
        GBuffer name;
        GName kind;
        job.GetResult(out, name, kind);
        if (!out) {
            state.SkipWithError("no subset written");
            return;
        }
        GBuffer bytes;
        // Reading the stream to its end belongs to the timed work, as the HarfBuzz side also
        // produces its complete font bytes inside the loop.
        out->CopyAllTo(bytes);
        size = bytes.Length();
    }
    state.counters["file_bytes"] = double(size);
}

void SubsetStepHarfBuzz(benchmark::State& state, const char* path, bool retainGids) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path);
    if (blob == nullptr) {
        state.SkipWithError("font file missing");
        return;
    }
    hb_face_t* face = hb_face_create(blob, 0);
    unsigned size = 0;
    for (auto _ : state) {
        hb_subset_input_t* input = hb_subset_input_create_or_fail();
        // The set belongs to the input, as does the dropped-table set below, so destroying the
        // input releases both.
        hb_set_t* glyphs = hb_subset_input_glyph_set(input);
        for (int32_t g = 1; g <= kFontBenchGlyphs; ++g)
            hb_set_add(glyphs, hb_codepoint_t(g));
        // Like ours, the subset keeps no layout tables.
        hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (const hb_tag_t tag :
             {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F')})
            hb_set_add(dropped, tag);
        if (retainGids)
            hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
        hb_face_t* subset = hb_subset_or_fail(face, input);
        hb_subset_input_destroy(input);
        if (subset == nullptr) {
            state.SkipWithError("hb_subset failed");
            // Breaks instead of returning, so that the face and blob below are still released.
            break;
        }
        // HarfBuzz assembles the subset's font file when the blob is asked for, so this call has
        // to stay inside the timed loop.
        hb_blob_t* out = hb_face_reference_blob(subset);
        size = hb_blob_get_length(out);
        hb_blob_destroy(out);
        hb_face_destroy(subset);
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    state.counters["file_bytes"] = double(size);
}

void SubsetStepProcess(benchmark::State& state, const char* path, bool retainGids) {
    // The process id keeps parallel runs apart, and the suffix keeps the two fonts of one run
    // apart.
    const std::string output = "/tmp/qzv-bench-fontchecks-" + std::to_string(long(getpid())) +
                               (retainGids ? ".ttf" : ".otf");
    std::vector<std::string> args = {"hb-subset", "--gids=1-" + std::to_string(kFontBenchGlyphs),
                                     "--drop-tables+=GSUB,GPOS,GDEF", "--output-file=" + output,
                                     path};
    // Inserted at index 2, after the program name and the glyph range, so the font path stays
    // last.
    if (retainGids)
        args.insert(args.begin() + 2, "--retain-gids");
    subsetbench::TimePeer(state, args);
    std::remove(output.c_str());
}

void BM_SubsetStep_TrueType_Ours(benchmark::State& state) {
    SubsetStepOurs(state, kFontBenchDejaVu);
}
void BM_SubsetStep_TrueType_HarfBuzz(benchmark::State& state) {
    SubsetStepHarfBuzz(state, kFontBenchDejaVu, true);
}
void BM_SubsetStep_TrueType_HbSubsetProcess(benchmark::State& state) {
    SubsetStepProcess(state, kFontBenchDejaVu, true);
}
void BM_SubsetStep_CFF_Ours(benchmark::State& state) {
    SubsetStepOurs(state, kFontBenchC059);
}
void BM_SubsetStep_CFF_HarfBuzz(benchmark::State& state) {
    SubsetStepHarfBuzz(state, kFontBenchC059, false);
}
void BM_SubsetStep_CFF_HbSubsetProcess(benchmark::State& state) {
    SubsetStepProcess(state, kFontBenchC059, false);
}

} // namespace

BENCHMARK(BM_FontChecks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Pdffonts_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// In-process steps are shown in microseconds with the iteration count left to the library. The
// hb-subset runs use wall time, since a child process's work does not count in this process's CPU
// time.
BENCHMARK(BM_SubsetStep_TrueType_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubsetStep_TrueType_HarfBuzz)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubsetStep_TrueType_HbSubsetProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SubsetStep_CFF_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubsetStep_CFF_HarfBuzz)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubsetStep_CFF_HbSubsetProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
