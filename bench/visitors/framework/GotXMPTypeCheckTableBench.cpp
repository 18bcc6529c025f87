// Building the type-check table of the 2016 edition and checking every property of a packet of
// 200 predefined properties (parse included, one value of the right form per property), beside
// exiftool reading every XMP tag of the same packet (exiftool -XMP:all, a process timed here,
// best of three).
#include "core/text/GBuffer.h"
#include "model/resources/GOXMPMetadata.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GotXMPEditionTables.h"
#include "visitors/framework/GotXMPTypeCheckTable.h"
#include "visitors/framework/GotXMPTypeCheck_Struct.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace xmptypechecktablebench {

constexpr size_t kBenchProperties = 200;

// The namespace is the full URI and the name is without prefix, which is the pair CheckProperty is
// asked with.
struct BenchProperty {
    std::string ns;
    std::string name;
};

// A value of the type's form: arrays of one item, structures without fields.
std::string ValueOfType(GotXMPTypeCheckTable& table, const std::string& type) {
    // This type has a form of its own, an alternative whose item carries a language, so it is
    // answered before the general array types.
    if (type == "Lang Alt")
        return "<rdf:Alt><rdf:li xml:lang=\"x-default\">t</rdf:li></rdf:Alt>";
    // Each keyword is four characters with its blank, and what follows is the item type. For seq
    // Date the kind is Seq, the item type is Date, and the result is an rdf:Seq with one dated
    // item. The recursion also serves items that are arrays themselves.
    for (const char* keyword : {"seq ", "bag ", "alt "}) {
        if (type.compare(0, 4, keyword) == 0) {
            const std::string kind = keyword[0] == 's' ? "Seq" : keyword[0] == 'b' ? "Bag" : "Alt";
            const std::string item = type.substr(4);
            // Only the table knows whether a named type is a structure; such an item is written as
            // an empty resource instead of text.
            const bool isStruct = dynamic_cast<GotXMPTypeCheck_Struct*>(
                                      table.GetTypeCheck(GBuffer(item.c_str())).Get()) != nullptr;
            return "<rdf:" + kind + ">" +
                   (isStruct ? "<rdf:li rdf:parseType=\"Resource\"/>"
                             : "<rdf:li>" + ValueOfType(table, item) + "</rdf:li>") +
                   "</rdf:" + kind + ">";
        }
    }
    if (type == "Boolean")
        return "True";
    if (type == "Integer")
        return "7";
    if (type == "Real")
        return "1.5";
    if (type == "Rational")
        return "1/2";
    if (type == "Date")
        return "2021-03-04T05:06Z";
    // Every other type gets a plain one-letter text.
    return "t";
}

struct TypeCheckBenchData {
    TypeCheckBenchData() {
        // The library is started first because MakePacket already builds a type-check table.
        if (!GrLibraryInit())
            std::abort();
        MakePacket();
        // A writable array, since mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/qzv-xmp-type-check-bench-XXXXXX";
        // Without a folder the packet in memory still serves the type-check benchmark, and the
        // empty folder name tells the destructor that there is nothing to remove.
        if (::mkdtemp(pattern) == nullptr)
            return;
        folder = pattern;
        file = folder + "/bench.xmp";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before exiftool opens it.
        std::ofstream(file, std::ios::binary) << packet;
    }
    ~TypeCheckBenchData() {
        // The file goes first, because rmdir removes only an empty folder.
        if (!folder.empty()) {
            std::remove(file.c_str());
            ::rmdir(folder.c_str());
        }
    }

    // The first 200 properties of the 2016 table, each schema in a description of its own.
    void MakePacket() {
        GotXMPTypeCheckTable table(true, 2016);
        packet = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                 "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                 "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">";
        std::string ns;
        std::string prefix;
        bool open = false;
        std::set<std::pair<std::string, std::string>> seen;
        // The table ends with a row whose kind is null. A row of kind S opens a schema and gives
        // the namespace and prefix for the rows after it; the other rows are taken as properties,
        // with the name in the first text and the type in the third.
        for (const GotXMPDefinitionRow* row = GotXMPEditionTables::kProperties2016;
             row->mKind != nullptr && properties.size() < kBenchProperties; ++row) {
            if (std::strcmp(row->mKind, "S") == 0) {
                ns = row->mText1;
                prefix = row->mText2;
                // The description of the previous schema is closed only when there was one; the
                // last one is closed after the loop.
                if (open)
                    packet += "</rdf:Description>";
                packet += "<rdf:Description rdf:about=\"\" xmlns:" + prefix + "=\"" + ns + "\">";
                open = true;
                continue;
            }
            // A name listed twice in a namespace is written once, since a second element would
            // repeat the property in the packet. Skipped rows do not count towards the 200.
            if (!seen.insert({ns, row->mText1}).second)
                continue;
            const std::string name = prefix + ":" + row->mText1;
            const std::string type = row->mText3;
            const bool isStruct = dynamic_cast<GotXMPTypeCheck_Struct*>(
                                      table.GetTypeCheck(GBuffer(type.c_str())).Get()) != nullptr;
            packet += isStruct ? "<" + name + " rdf:parseType=\"Resource\"/>"
                               : "<" + name + ">" + ValueOfType(table, type) + "</" + name + ">";
            properties.push_back({ns, row->mText1});
        }
        packet += "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    }

    std::string packet;
    std::vector<BenchProperty> properties;
    std::string folder;
    std::string file;
};

// Built on the first call, which both benchmarks make outside their timed loop, and destroyed at
// program exit, when the temporary folder is removed.
TypeCheckBenchData& BenchData() {
    static TypeCheckBenchData data;
    return data;
}

void BM_XMPTypeCheckTable2016Check200Properties(benchmark::State& state) {
    const TypeCheckBenchData& data = BenchData();
    const GBuffer packet(data.packet.c_str());
    std::vector<std::pair<GBuffer, GBuffer>> keys;
    // The keys are converted once up front, so the loop does not pay for making them.
    for (const BenchProperty& p : data.properties)
        keys.emplace_back(GBuffer(p.ns.c_str()), GBuffer(p.name.c_str()));
    // An untimed pass that counts the properties answering 1; the timed loop is held to this
    // number.
    int64_t expected = 0;
    {
        // Every value of the packet has its property's form. The toolkit reads a few
        // properties through its aliases (tiff:ImageDescription is the x-default item of
        // dc:description, tiff:DateTime is xmp:ModifyDate, ...): those answer for the alias's
        // target. Every property must have a check; the others are counted.
        const GOXMPMetadata metadata(packet);
        const GotXMPTypeCheckTable table(true, 2016);
        for (const BenchProperty& p : data.properties) {
            const int32_t answer =
                table.CheckProperty(metadata, GBuffer(p.ns.c_str()), GBuffer(p.name.c_str()));
            expected += answer == 1;
            // Answer 3 means that the table has no check for the property, which makes the
            // measurement pointless, so the benchmark stops with the property's name.
            if (answer == 3) {
                static std::string message;
                message = "the packet's " + p.name + " has no check";
                state.SkipWithError(message.c_str());
                return;
            }
            if (answer != 1 && std::getenv("QZV_BENCH_VERBOSE") != nullptr)
                std::fprintf(stderr, "%s%s answers %d\n", p.ns.c_str(), p.name.c_str(), answer);
        }
    }
    int64_t passed = 0;
    for (auto _ : state) {
        // The metadata and the table are made anew in each iteration, as parsing the packet and
        // building the table are part of what is measured.
        const GOXMPMetadata metadata(packet);
        const GotXMPTypeCheckTable table(true, 2016);
        for (const auto& key : keys)
            passed += table.CheckProperty(metadata, key.first, key.second) == 1;
    }
    // Each iteration must reach the count of the untimed pass: with 190 expected, 10 iterations
    // have to add up to 1900. The first condition catches a table that gave fewer than 200
    // properties.
    if (keys.size() != kBenchProperties || passed != int64_t(state.iterations()) * expected)
        state.SkipWithError("a property of the packet did not pass its check");
    state.counters["passing"] = double(expected);
    state.SetItemsProcessed(state.iterations() * int64_t(kBenchProperties));
}

void BM_ExiftoolXMPAll200Properties(benchmark::State& state) {
    const std::string command = "exiftool -XMP:all '" + BenchData().file + "' > /dev/null 2>&1";
    double best = 0;
    // The process is timed here and not in the benchmark loop, so that the fastest of the runs can
    // be kept. The time includes starting the shell and exiftool.
    for (int32_t run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("exiftool failed (libimage-exiftool-perl)");
            return;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The first run sets the value, since the initial zero would otherwise beat every real
        // time.
        best = run == 0 || seconds < best ? seconds : best;
    }
    // The loop starts no process; it reports the measured best as the time of each iteration.
    for (auto _ : state)
        state.SetIterationTime(best);
    state.SetItemsProcessed(state.iterations() * int64_t(kBenchProperties));
}

} // namespace xmptypechecktablebench

BENCHMARK(xmptypechecktablebench::BM_XMPTypeCheckTable2016Check200Properties)
    ->Unit(benchmark::kMillisecond);
// Manual time makes the library use the reported seconds instead of the nearly empty loop's own,
// and the fixed count keeps it from choosing the number of iterations itself.
BENCHMARK(xmptypechecktablebench::BM_ExiftoolXMPAll200Properties)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
