// Parsing and serialising a 100 KB packet through the model's metadata object against the same
// toolkit calls made bare: what the model adds (the implementation object, the copies into and
// out of its buffers, the nesting check before the parse) is the difference.
#include "core/text/GBuffer.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOXMPMetadata.h"

#include <benchmark/benchmark.h>
#include <exempi/xmp.h>

#include <cstdlib>
#include <string>

namespace {

// The static runs the startup once, however often the benchmarks call this; its result is kept and
// tested on every call.
void StartModel() {
    static const bool started = GOLibraryStartup();
    if (!started)
        std::abort();
}

// About 100 KB: a subject bag, a creator sequence, a title alternative and simple properties.
const std::string& Packet() {
    // Built on the first call and then shared, so both benchmarks parse the same bytes.
    static const std::string packet = [] {
        std::string p = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                        "<rdf:Description rdf:about=\"\" "
                        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                        "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">"
                        "<pdf:Producer>bench</pdf:Producer>"
                        "<xmp:CreateDate>2021-06-15T08:30:00-04:00</xmp:CreateDate>"
                        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Report</rdf:li>"
                        "<rdf:li xml:lang=\"de\">Bericht</rdf:li></rdf:Alt></dc:title>"
                        "<dc:creator><rdf:Seq>";
        for (int i = 0; i < 400; ++i)
            p += "<rdf:li>Creator number " + std::to_string(i) + "</rdf:li>";
        p += "</rdf:Seq></dc:creator><dc:subject><rdf:Bag>";
        // The list stops growing at 102200 bytes. The last item adds at most 31 bytes and the
        // closing tags 82, so the packet stays under 102400. The current size serves as the
        // keyword's number, which makes every keyword different.
        while (p.size() < 100 * 1024 - 200)
            p += "<rdf:li>keyword " + std::to_string(p.size()) + "</rdf:li>";
        p += "</rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>"
             "<?xpacket end=\"w\"?>";
        return p;
    }();
    return packet;
}

void BM_ModelParseSerialize(benchmark::State& state) {
    StartModel();
    // This first copy is made outside the timing; the loop pays only for what the metadata object
    // does with it.
    const GBuffer packet(Packet().data(), static_cast<int32_t>(Packet().size()));
    for (auto _ : state) {
        // A new object each round, so no parsed state carries over; its destruction is timed too.
        GOXMPMetadata metadata(packet);
        GBuffer written;
        metadata.Serialize(written);
        benchmark::DoNotOptimize(written.Length());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Packet().size()));
}

void BM_BareToolkitParseSerialize(benchmark::State& state) {
    StartModel();
    const std::string& packet = Packet();
    for (auto _ : state) {
        // The toolkit's C objects have to be freed by hand. Doing it inside the loop matches the
        // model benchmark, whose objects also die in each round.
        XmpPtr tree = xmp_new_empty();
        if (!xmp_parse(tree, packet.data(), packet.size()))
            std::abort();
        XmpStringPtr written = xmp_string_new();
        // Padding is 75, and the newline, the tab and the base indent are all empty or zero.
        xmp_serialize_and_format(tree, written, 0, 75, "", "", 0);
        benchmark::DoNotOptimize(xmp_string_len(written));
        xmp_string_free(written);
        xmp_free(tree);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(packet.size()));
}

BENCHMARK(BM_ModelParseSerialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareToolkitParseSerialize)->Unit(benchmark::kMillisecond);

} // namespace

