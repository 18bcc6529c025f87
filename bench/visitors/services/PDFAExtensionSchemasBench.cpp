// Reading the PDF/A extension schema descriptions of a packet of 50 described schemas and 2000
// properties in use (parse, FillExtensionSchemas, then the path check of every property in use),
// beside exiftool reading every XMP tag of the same packet (exiftool -XMP:all, a process timed
// here, best of three).
#include "core/text/GBuffer.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/services/PDFAExtensionSchemas.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The two counts multiply to the 2000 properties that both benchmark names state, and they set the
// packet's size, the expected number of accepted paths and the reported item rate.
constexpr int32_t kSchemas = 50;
constexpr int32_t kPropertiesPerSchema = 40;

// The same text serves as the xmlns value, the described namespaceURI and the lookup key of the
// timed loop. All three have to match exactly, or the iterator finds no properties for a schema
// and the accepted count falls short.
std::string SchemaURI(int32_t s) {
    return "http://ns.example.com/bench/" + std::to_string(s) + "/";
}

// Each schema's properties in a description of their own (the toolkit's sibling limit), then the
// container describing every schema.
std::string MakeBenchPacket() {
    // The bytes EF BB BF are the UTF-8 byte order mark that an xpacket header carries in its begin
    // attribute.
    std::string packet = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                         "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">";
    for (int32_t s = 0; s < kSchemas; ++s) {
        const std::string prefix = "b" + std::to_string(s);
        packet += "<rdf:Description rdf:about=\"\" xmlns:" + prefix + "=\"" + SchemaURI(s) + "\">";
        for (int32_t p = 0; p < kPropertiesPerSchema; ++p) {
            const std::string name = prefix + ":p" + std::to_string(p);
            // Values are plain digits, p * 7, so p39 holds 273. They fit both value types declared
            // further down, Integer for even p and Text for odd p.
            packet += "<" + name + ">" + std::to_string(p * 7) + "</" + name + ">";
        }
        packet += "</rdf:Description>";
    }
    packet += "<rdf:Description rdf:about=\"\""
              " xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\""
              " xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\""
              " xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">"
              "<pdfaExtension:schemas><rdf:Bag>";
    for (int32_t s = 0; s < kSchemas; ++s) {
        packet += "<rdf:li rdf:parseType=\"Resource\"><pdfaSchema:schema>Bench schema " +
                  std::to_string(s) + "</pdfaSchema:schema><pdfaSchema:namespaceURI>" +
                  SchemaURI(s) + "</pdfaSchema:namespaceURI><pdfaSchema:prefix>b" +
                  std::to_string(s) + "</pdfaSchema:prefix><pdfaSchema:property><rdf:Seq>";
        // A property is described by its bare name, p3 for instance, while its use above carries
        // the prefix, as in b0:p3. The link between the two is the namespace URI of the enclosing
        // schema.
        for (int32_t p = 0; p < kPropertiesPerSchema; ++p)
            packet += "<rdf:li rdf:parseType=\"Resource\"><pdfaProperty:name>p" +
                      std::to_string(p) + "</pdfaProperty:name><pdfaProperty:valueType>" +
                      (p % 2 == 0 ? "Integer" : "Text") +
                      "</pdfaProperty:valueType><pdfaProperty:category>internal"
                      "</pdfaProperty:category><pdfaProperty:description>Property " +
                      std::to_string(p) + "</pdfaProperty:description></rdf:li>";
        packet += "</rdf:Seq></pdfaSchema:property></rdf:li>";
    }
    packet += "</rdf:Bag></pdfaExtension:schemas></rdf:Description></rdf:RDF></x:xmpmeta>"
              "<?xpacket end=\"w\"?>";
    return packet;
}

// The library is started before the extension schemas, and the packet is built before the
// temporary folder, so the in-process benchmark has its input even when no folder can be made.
struct ExtensionBenchData {
    ExtensionBenchData() {
        if (!GrLibraryInit())
            std::abort();
        PDFAExtensionSchemas::StartExtensionSchemas();
        packet = MakeBenchPacket();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qzv-extension-schemas-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return;
        folder = pattern;
        file = folder + "/bench.xmp";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before another process reads it.
        std::ofstream(file, std::ios::binary) << packet;
    }
    ~ExtensionBenchData() {
        // An empty folder name means that nothing was created. The file goes first because rmdir
        // removes only an empty directory.
        if (!folder.empty()) {
            std::remove(file.c_str());
            ::rmdir(folder.c_str());
        }
    }
    std::string packet;
    std::string folder;
    std::string file;
};

// Built on the first call from whichever benchmark runs first, then shared. Both callers reach it
// ahead of their timing, and its destructor clears the temporary files at program exit.
ExtensionBenchData& BenchData() {
    static ExtensionBenchData data;
    return data;
}

void BM_ExtensionSchemasFillAndCheck2000Properties(benchmark::State& state) {
    const GBuffer packet(BenchData().packet.c_str());
    int64_t accepted = 0;
    for (auto _ : state) {
        // Metadata and table are made anew in each iteration, so parsing is part of the measured
        // time and the table's count starts again instead of adding up.
        const GOXMPMetadata metadata(packet);
        PDFAExtSchemaTable table;
        int32_t errors = 0;
        PDFAExtensionSchemas::FillExtensionSchemas(table, metadata, errors);
        PDFAExtSchemaTable* holder = &table;
        for (int32_t s = 0; s < kSchemas; ++s) {
            for (GOXMPPropertyIterator it =
                     metadata.BeginProperties(GBuffer(SchemaURI(s).c_str()), true);
                 it != GOXMPPropertyIterator::End(); it.Next())
                accepted +=
                    PDFAExtensionSchemas::CheckPropertyPath(holder, it.GetPath(), metadata, 7);
        }
        // Tested inside the loop because the table and the error count live for one iteration.
        if (table.Count() != kSchemas || errors != 0)
            state.SkipWithError("descriptions not read");
    }
    // The total runs over all iterations: three of them must give 3 * 50 * 40 = 6000 accepted
    // paths, one for each property in use.
    if (accepted != int64_t(state.iterations()) * kSchemas * kPropertiesPerSchema)
        state.SkipWithError("a property path was refused");
    state.SetItemsProcessed(state.iterations() * kSchemas * kPropertiesPerSchema);
}

// The process is timed up front and the benchmark loop merely reports the best figure, so the loop
// itself starts no process.
void BM_ExiftoolXMPAll2000Properties(benchmark::State& state) {
    const std::string command = "exiftool -XMP:all '" + BenchData().file + "' > /dev/null 2>&1";
    double best = 0;
    for (int32_t run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("exiftool failed (libimage-exiftool-perl)");
            return;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The first run is taken unconditionally, as best starts at 0 and no time could be below
        // it. Runs of 0.30, 0.25 and 0.28 seconds give 0.25.
        best = run == 0 || seconds < best ? seconds : best;
    }
    for (auto _ : state)
        state.SetIterationTime(best);
    state.SetItemsProcessed(state.iterations() * kSchemas * kPropertiesPerSchema);
}

} // namespace

BENCHMARK(BM_ExtensionSchemasFillAndCheck2000Properties)->Unit(benchmark::kMillisecond);
// Manual time makes the library use the value given to SetIterationTime. The count is fixed at 3
// because the loop body does no work from which a useful count could be found.
BENCHMARK(BM_ExiftoolXMPAll2000Properties)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
