// A full save of a large file, against qpdf rewriting the same file in the same run: ours opens
// the file and saves it in full (plain, and with object streams), qpdf runs `qpdf in out` and
// `qpdf --object-streams=generate in out`. Both sides read and write the whole file, so the
// times compare. Files: the corpus file with the most objects, and one generated here (many
// pages, each with its own content stream, image and annotation; shared fonts).
//
// Counters: objects/s (objects reachable from the trailer), input and output MiB/s, and the
// peak resident memory of one run, measured in a child process for both sides so that one
// benchmark's peak does not hide another's.
#include "bench/pdf/QuietProcess.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GBufferedOutStreamDecorator.h"
#include "core/streams/GException.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/pdf/native/DocumentWalker.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

// Made on first use and removed with what it holds when the process ends.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/qzv-savebench-XXXXXX";
        const char* made = mkdtemp(pattern);
        mPath = made ? made : "";
    }
    ~Scratch() {
        if (!mPath.empty())
            std::system(("rm -rf '" + mPath + "'").c_str());
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

std::string ScratchFolder() {
    static const Scratch folder;
    return folder.Path();
}

// A copy of the corpus file in the scratch folder: packing object streams needs a document
// opened for writing, and the corpus is read-only.
std::string CorpusFile() {
    // The build names the corpus folder: a compiler cache may make __FILE__ relative.
    const std::string copy = ScratchFolder() + "/corpus.pdf";
    std::ifstream in(std::string(QZV_BENCH_CORPUS) + "/pdfjs/bug1978317.pdf", std::ios::binary);
    std::ofstream(copy, std::ios::binary) << in.rdbuf();
    return copy;
}

int64_t FileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? int64_t(info.st_size) : 0;
}

std::string Deflate(const std::string& data) {
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
             uLong(data.size()));
    out.resize(size);
    return out;
}

// Pages of text with an image and a link each: 5 objects per page plus the shared ones.
std::string GeneratedFile() {
    static const std::string path = [] {
        constexpr int kPages = 20000;
        const std::string file = ScratchFolder() + "/generated.pdf";
        std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
        std::vector<size_t> offsets;
        auto add = [&](const std::string& body) {
            offsets.push_back(out.size());
            out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
        };
        const int first = 5;
        std::string kids;
        for (int p = 0; p < kPages; ++p)
            kids += std::to_string(first + 5 * p) + " 0 R ";
        add("<< /Type /Catalog /Pages 2 0 R >>");
        add("<< /Type /Pages /Count " + std::to_string(kPages) + " /Kids [" + kids + "] >>");
        add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        add("<< /Title (generated) /Producer (bench) >>");
        for (int p = 0; p < kPages; ++p) {
            const int page = first + 5 * p;
            std::string text = "BT /F1 10 Tf 72 720 Td 12 TL\n";
            for (int line = 0; line < 40; ++line)
                text += "(Page " + std::to_string(p) + " line " + std::to_string(line) +
                        " of the generated document) '\n";
            text += "ET q 100 0 0 100 400 600 cm /Im1 Do Q\n";
            const std::string content = Deflate(text);
            std::string pixels(32 * 32 * 3, '\0');
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = char((i * 7 + size_t(p)) & 0xFF);
            const std::string image = Deflate(pixels);
            add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                std::to_string(page + 1) +
                " 0 R /Resources << /Font << /F1 3 0 R >> /XObject << "
                "/Im1 " +
                std::to_string(page + 2) + " 0 R >> >> /Annots [" + std::to_string(page + 3) +
                " 0 R] >>");
            add("<< /Length " + std::to_string(content.size()) +
                " /Filter /FlateDecode >>\n"
                "stream\n" +
                content + "\nendstream");
            add("<< /Type /XObject /Subtype /Image /Width 32 /Height 32 /ColorSpace /DeviceRGB "
                "/BitsPerComponent 8 /Length " +
                std::to_string(image.size()) + " /Filter /FlateDecode >>\nstream\n" + image +
                "\nendstream");
            add("<< /Type /Annot /Subtype /Link /Rect [72 72 144 90] /Border [0 0 0] /A " +
                std::to_string(page + 4) + " 0 R >>");
            add("<< /S /URI /URI (https://example.org/" + std::to_string(p) + ") >>");
        }
        const size_t xref = out.size();
        out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            out += entry;
        }
        out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
               " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        std::ofstream(file, std::ios::binary) << out;
        return file;
    }();
    return path;
}

const std::string& InputOf(int which) {
    static const std::string corpus = CorpusFile();
    static const std::string generated = GeneratedFile();
    return which == 0 ? corpus : generated;
}

// Opens and saves in full; the number of objects reachable from the trailer when asked.
void SaveOnce(const std::string& input, const std::string& output, int32_t objectStreamMode,
              int64_t* objects) {
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    {
        const GADoc doc = factory->OpenDocument(GPathName(input.c_str()), GBuffer(), true);
        if (objects) {
            docwalk::WalkCounts counts;
            docwalk::Walk(doc, false, counts, [](uint32_t, uint16_t, const GAObject&) {});
            *objects = counts.objects;
        }
        GADocSaveParams params(0);
        params.SetObjectStreamMode(objectStreamMode);
        GFileOutStream file(GPathName(output.c_str()), 1);
        GBufferedOutStreamDecorator buffered(file, 0x100000);
        static_cast<GADocNativeImp*>(doc.GetDocImp())
            ->GetNativeFactory()
            ->Save(buffered, 0, params);
        buffered.Flush();
        file.Close();
    }
    factory->ReleaseUnusedDocuments();
}

// Runs qpdf; its exit status, and its peak resident memory in KiB.
int RunQpdf(const std::vector<std::string>& args, long& peakKiB) {
    std::vector<std::string> command = {"qpdf"};
    command.insert(command.end(), args.begin(), args.end());
    return benchprocess::RunQuietly(std::move(command), &peakKiB);
}

// One save in a child process, for its peak memory alone.
long OurPeakKiB(const std::string& input, const std::string& output, int32_t mode) {
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            SaveOnce(input, output, mode, nullptr);
        } catch (const GException&) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void SetCounters(benchmark::State& state, const std::string& input, const std::string& output,
                 int64_t objects, long peakKiB) {
    const double runs = double(state.iterations());
    state.counters["objects"] = double(objects);
    state.counters["objects_per_s"] =
        benchmark::Counter(double(objects) * runs, benchmark::Counter::kIsRate);
    state.counters["in_MiB_per_s"] =
        benchmark::Counter(double(FileSize(input)) * runs / (1 << 20), benchmark::Counter::kIsRate);
    state.counters["out_MiB"] = double(FileSize(output)) / (1 << 20);
    state.counters["peak_rss_MiB"] = double(peakKiB) / 1024;
}

// Arguments: file (0 the corpus file, 1 the generated one), object-stream mode.
void BM_OurFullSave(benchmark::State& state) {
    const std::string& input = InputOf(int(state.range(0)));
    const int32_t mode = int32_t(state.range(1));
    const std::string output = ScratchFolder() + "/ours.pdf";
    int64_t objects = 0;
    try {
        SaveOnce(input, output, mode, &objects);
        for (auto _ : state)
            SaveOnce(input, output, mode, nullptr);
    } catch (const GException& e) {
        state.SkipWithError(("the save failed: " + std::to_string(e.GetErrorId())).c_str());
        return;
    }
    SetCounters(state, input, output, objects, OurPeakKiB(input, output, mode));
}
BENCHMARK(BM_OurFullSave)
    ->ArgsProduct({{0, 1}, {0, 3}})
    ->ArgNames({"file", "objstm_mode"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Arguments: file, 1 with --object-streams=generate.
void BM_QpdfRewrite(benchmark::State& state) {
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0) {
        state.SkipWithError("no qpdf");
        return;
    }
    const std::string& input = InputOf(int(state.range(0)));
    const std::string output = ScratchFolder() + "/qpdf.pdf";
    std::vector<std::string> args;
    if (state.range(1) != 0)
        args.push_back("--object-streams=generate");
    args.push_back(input);
    args.push_back(output);
    long peakKiB = 0;
    for (auto _ : state) {
        const int status = RunQpdf(args, peakKiB);
        if (status != 0 && status != 3) {
            state.SkipWithError("qpdf failed");
            return;
        }
    }
    int64_t objects = 0;
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    {
        const GADoc doc = factory->OpenDocument(GPathName(input.c_str()), GBuffer(), false);
        docwalk::WalkCounts counts;
        docwalk::Walk(doc, false, counts, [](uint32_t, uint16_t, const GAObject&) {});
        objects = counts.objects;
    }
    factory->ReleaseUnusedDocuments();
    SetCounters(state, input, output, objects, peakKiB);
}
BENCHMARK(BM_QpdfRewrite)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"file", "objstm"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
