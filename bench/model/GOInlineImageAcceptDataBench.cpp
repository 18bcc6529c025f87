// Finding the end of inline image data full of "EI": a content reader offers AcceptData every
// candidate end in turn, here 1 000 and 10 000 candidates spread over 1 MB of binary data (the
// Flate-compressed samples of a 1024 x 1024 gray image, whose true end is the last candidate).
// Each candidate is decoded no further than the image needs, so the 10 000 case may take at
// most 12 times the 1 000 case. Compare the two times per run (one run = every candidate).
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kAcceptSide = 1024;

// Noise that does not compress: the compressed data stays about 1 MB.
const GBuffer& AcceptDataBytes() {
    static const GBuffer bytes = [] {
        std::vector<Bytef> samples(size_t(kAcceptSide) * kAcceptSide);
        uint32_t state = 99;
        for (Bytef& sample : samples) {
            state = state * 1103515245u + 12345u;
            sample = static_cast<Bytef>(state >> 24);
        }
        uLongf length = compressBound(uLong(samples.size()));
        std::vector<Bytef> out(length);
        compress2(out.data(), &length, samples.data(), uLong(samples.size()), 6);
        return GBuffer(out.data(), static_cast<int32_t>(length));
    }();
    return bytes;
}

void InlineImageAcceptData(benchmark::State& state) {
    static const bool started = GOLibraryStartup();
    if (!started)
        std::abort();
    const GBuffer& data = AcceptDataBytes();
    const int32_t candidates = static_cast<int32_t>(state.range(0));
    const GADoc doc = GADocFactory::GetDefault()->NewDocument();
    GOInlineImage image(doc);
    const GADict& dict = image.GetDictionary();
    dict.Put(GName("W"), GANumber(doc, kAcceptSide, GAObjectImp::kCreateInline));
    dict.Put(GName("H"), GANumber(doc, kAcceptSide, GAObjectImp::kCreateInline));
    dict.Put(GName("BPC"), GANumber(doc, 8, GAObjectImp::kCreateInline));
    dict.Put(GName("CS"), GAName(doc, GBuffer("G"), GAObjectImp::kCreateInline));
    dict.Put(GName("F"), GAName(doc, GBuffer("Fl"), GAObjectImp::kCreateInline));
    for (auto _ : state) {
        int32_t accepted = 0;
        for (int32_t i = 1; i <= candidates; ++i) {
            // The bytes before the candidate "EI", borrowed from the content as the reader does.
            GBuffer candidate;
            candidate.AssignBorrowed(data.Data(),
                                     static_cast<int32_t>(int64_t(data.Length()) * i / candidates));
            accepted += image.AcceptData(candidate) ? 1 : 0;
        }
        if (accepted != 1)
            std::abort();
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["candidates"] = candidates;
}

BENCHMARK(InlineImageAcceptData)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
