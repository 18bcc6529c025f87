// Linearized save of a generated 1,000-page file, against `qpdf --linearize` on the same file in
// the same run. Peak memory: this process's high-water mark after our saves (file generation and
// the harness included), and qpdf's own as GNU time reports it.
#include "core/encodings/GEncoding.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The global's constructor runs before main and its destructor at exit, so the layer is up for
// every benchmark. The static file that File() builds is constructed later and so destroyed first.
struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

constexpr int kPages = 1000;

// Pages with their own content and font, sharing one font and one image.
struct BenchFile {
    BenchFile() {
        // mkdtemp replaces the six X characters in place, so the name must be a writable array,
        // not a pointer to a literal.
        char folder[] = "/tmp/qzv-linearize-bench-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        mFolder = folder;
        mInput = mFolder + "/in.pdf";
        // Slot i holds object number i + 1. The catalog and the page tree (slots 0 and 1) stay
        // empty until after the loop, because /Kids needs the number of every page.
        std::vector<std::string> objects(4);
        objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
        objects[3] = "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace "
                     "/DeviceGray /BitsPerComponent 8 /Length 1 >>\nstream\n\x40\nendstream";
        std::string kids;
        for (int i = 0; i < kPages; ++i) {
            // The next object pushed gets number size() + 1. Page 0 therefore has font 5, content
            // 6 and page object 7, page 1 has 8, 9 and 10, and the file ends with 4 + 3 * 1000 =
            // 3004 objects. A push between taking a number and using it would shift the
            // references.
            const size_t font = objects.size() + 1;
            objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
            std::string text = "BT /F1 12 Tf 72 700 Td (Page " + std::to_string(i) +
                               ") Tj ET q 10 0 0 10 72 72 cm /Im Do Q";
            // Baselines run from 600 down to 600 - 20 * 19 = 220, inside the 792-point page.
            for (int line = 0; line < 20; ++line)
                text += " BT /F2 9 Tf 72 " + std::to_string(600 - 20 * line) +
                        " Td (Line of text on the page) Tj ET";
            const size_t content = objects.size() + 1;
            // /Length counts the text alone; the newline before endstream is not part of it.
            objects.push_back("<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text +
                              "\nendstream");
            const size_t page = objects.size() + 1;
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                              "/Resources << /Font << /F1 " +
                              std::to_string(font) +
                              " 0 R /F2 3 0 R >> /XObject << /Im 4 0 R "
                              ">> >> /Contents " +
                              std::to_string(content) + " 0 R >>");
            kids += std::to_string(page) + " 0 R ";
        }
        objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
        objects[1] =
            "<< /Type /Pages /Count " + std::to_string(kPages) + " /Kids [" + kids + "] >>";

        std::string file = "%PDF-1.5\n";
        std::string xref =
            "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        // Each offset is the file size just before its object is appended, so the entry must be
        // made first. Object 1 follows the 9-byte header and gets "0000000009 00000 n " and a
        // newline: exactly 20 bytes, the fixed entry size of a classic table.
        for (size_t i = 0; i < objects.size(); ++i) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", file.size());
            xref += entry;
            file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        // startxref must give the position of the word xref, so the size is taken before the table
        // is appended.
        const size_t start = file.size();
        file += xref + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
                " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
        FILE* out = std::fopen(mInput.c_str(), "wb");
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
    // rmdir removes only an empty folder, so the files go first. An output whose benchmark did not
    // run is missing, and its failed unlink is ignored.
    ~BenchFile() {
        for (const char* name : {"/in.pdf", "/ours.pdf", "/qpdf.pdf"})
            ::unlink((mFolder + name).c_str());
        ::rmdir(mFolder.c_str());
    }
    std::string mFolder;
    std::string mInput;
};

// Built on the first call and then shared. The benchmark library may call a benchmark function
// several times to settle its iteration count, and the file is still made once.
const BenchFile& File() {
    static const BenchFile file;
    return file;
}

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Linux gives ru_maxrss in kilobytes. The mark never falls, so a reading covers everything the
// process did before it.
double PeakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

void BM_LinearizedSave(benchmark::State& state) {
    const BenchFile& file = File();
    const std::string output = file.mFolder + "/ours.pdf";
    // The high-water mark before the first save: harness and generated file.
    static const double before = PeakKilobytes();
    // The static keeps the reading of the first call; later calls report that same value, not one
    // raised by earlier saves.
    state.counters["rss_before_kB"] = before;
    for (auto _ : state) {
        // Opened afresh in each iteration, so reading the input is timed here as it is in the qpdf
        // run.
        GADoc doc = GADocFactory::GetDefault()->OpenDocument(PathOf(file.mInput), GBuffer(), false);
        GANativeObjectFactory* factory =
            static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
        GFileOutStream out(PathOf(output), 1);
        factory->Save(out, 0, GADocSaveParams(GADocSaveParams::kLinearize));
        out.Close();
        doc.Close();
    }
    state.counters["peak_rss_kB"] = PeakKilobytes();
}
BENCHMARK(BM_LinearizedSave)->Unit(benchmark::kMillisecond);

void BM_QpdfLinearize(benchmark::State& state) {
    const BenchFile& file = File();
    // GNU time reports qpdf's own peak (a child's usage would include this process's pages
    // copied at the fork).
    const std::string command = "/usr/bin/time -f %M qpdf --linearize '" + file.mInput + "' '" +
                                file.mFolder + "/qpdf.pdf' 2>&1 >/dev/null";
    double peak = 0;
    for (auto _ : state) {
        FILE* pipe = ::popen(command.c_str(), "r");
        char line[64] = {};
        const bool read = pipe && std::fgets(line, sizeof line, pipe) != nullptr;
        // pclose runs even when nothing was read, so the child is still waited for. After
        // SkipWithError the loop has to be left by an explicit break.
        if (!pipe || ::pclose(pipe) != 0 || !read) {
            state.SkipWithError("qpdf or GNU time failed or is not installed");
            break;
        }
        // The largest peak of all iterations is kept; atof stops at the newline after the number.
        peak = std::max(peak, std::atof(line));
    }
    state.counters["peak_rss_kB"] = peak;
}
BENCHMARK(BM_QpdfLinearize)->Unit(benchmark::kMillisecond);

} // namespace
