// Inflating an 8 MB gzip member through ZQ_TZipStream over a memory stream, against zlib's own
// inflate loop over the same bytes with the same buffer size.

#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tzipstream.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kZQTZipStreamBenchSize = 8 * 1024 * 1024;

const std::vector<unsigned char>& ZQTZipStreamBenchPayload() {
    static const std::vector<unsigned char> payload = [] {
        std::vector<unsigned char> bytes;
        bytes.reserve(kZQTZipStreamBenchSize);
        unsigned state = 12345;
        while (bytes.size() < kZQTZipStreamBenchSize) {
            state = state * 1103515245u + 12345u;
            char line[64];
            const int n = std::snprintf(line, sizeof(line), "entry %u value %u of the payload\n",
                                        state >> 20, (state >> 8) & 0xFFF);
            bytes.insert(bytes.end(), line, line + n);
        }
        bytes.resize(kZQTZipStreamBenchSize);
        return bytes;
    }();
    return payload;
}

// One gzip member, made by zlib itself.
const std::vector<unsigned char>& ZQTZipStreamBenchMember() {
    static const std::vector<unsigned char> member = [] {
        const std::vector<unsigned char>& payload = ZQTZipStreamBenchPayload();
        z_stream deflater{};
        deflateInit2(&deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
        std::vector<unsigned char> out(deflateBound(&deflater, payload.size()));
        deflater.next_in = const_cast<unsigned char*>(payload.data());
        deflater.avail_in = static_cast<uInt>(payload.size());
        deflater.next_out = out.data();
        deflater.avail_out = static_cast<uInt>(out.size());
        deflate(&deflater, Z_FINISH);
        out.resize(out.size() - deflater.avail_out);
        deflateEnd(&deflater);
        return out;
    }();
    return member;
}

void ZQTZipStreamBenchInflate(benchmark::State& state) {
    const auto bufferSize = static_cast<ZQ_TUInt32>(state.range(0));
    std::vector<unsigned char> member = ZQTZipStreamBenchMember();
    std::vector<unsigned char> out(kZQTZipStreamBenchSize);
    for (auto _ : state) {
        ZQ_TMemoryStream memory(member.data(), static_cast<ZQ_TUInt32>(member.size()),
                                static_cast<ZQ_TUInt32>(member.size()), nullptr);
        ZQ_TZipStream zip(&memory, bufferSize, 512);
        zip.Read(out.data(), static_cast<ZQ_TUInt32>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    if (out != ZQTZipStreamBenchPayload()) {
        state.SkipWithError("inflated other bytes");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kZQTZipStreamBenchSize));
}

void ZQTZipStreamBenchZlibInflate(benchmark::State& state) {
    const auto bufferSize = static_cast<size_t>(state.range(0));
    std::vector<unsigned char> member = ZQTZipStreamBenchMember();
    std::vector<unsigned char> out(kZQTZipStreamBenchSize);
    for (auto _ : state) {
        z_stream inflater{};
        inflateInit2(&inflater, 47);
        inflater.next_in = member.data();
        inflater.avail_in = static_cast<uInt>(member.size());
        size_t done = 0;
        int result = Z_OK;
        while (result == Z_OK && done < out.size()) {
            inflater.next_out = out.data() + done;
            const size_t room = out.size() - done;
            inflater.avail_out = static_cast<uInt>(room < bufferSize ? room : bufferSize);
            const uInt before = inflater.avail_out;
            result = inflate(&inflater, Z_NO_FLUSH);
            done += before - inflater.avail_out;
        }
        inflateEnd(&inflater);
        benchmark::DoNotOptimize(out.data());
    }
    if (out != ZQTZipStreamBenchPayload()) {
        state.SkipWithError("inflated other bytes");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kZQTZipStreamBenchSize));
}

} // namespace

BENCHMARK(ZQTZipStreamBenchInflate)->Arg(512)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(ZQTZipStreamBenchZlibInflate)->Arg(512)->Arg(65536)->Unit(benchmark::kMillisecond);
