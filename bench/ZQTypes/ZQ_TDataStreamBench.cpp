// Packing and unpacking a 10,000-entry ZQ_TDict (string keys; integer, double, string and
// nested dictionary values) and a 1 MB ZQ_TDataBlock through the data stream, against
// nlohmann::json's MessagePack (to_msgpack / from_msgpack) of the same content.

#include "ZQTypes/zq_tdatablock.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tstring.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kZQTDataStreamBenchEntries = 10000;
constexpr ZQ_TUInt32 kZQTDataStreamBenchBlock = 1024 * 1024;

// Runs the class set-up of the types used here. Both the dictionary builder and the block
// benchmark call it, because a filter may select either one alone; it can therefore run more than
// once in a process.
void ZQTDataStreamBenchInitialize() {
    ZQ_TAny::StaticClassInfo()->Initialize();
    ZQ_TString::StaticClassInfo()->Initialize();
    ZQ_TDict::StaticClassInfo()->Initialize();
    ZQ_TDataBlock::StaticClassInfo()->Initialize();
}

// Built on the first call and shared afterwards. The class set-up happens inside the initializer,
// before the first dictionary is created.
const ZQ_TDict& ZQTDataStreamBenchDict() {
    static const ZQ_TDict dict = [] {
        ZQTDataStreamBenchInitialize();
        ZQ_TDict d;
        for (int i = 0; i < kZQTDataStreamBenchEntries; ++i) {
            char key[32];
            std::snprintf(key, sizeof(key), "parameter%d", i);
            // Four kinds of value take turns, 2,500 of each. For example, entry 4 is the integer
            // 4, entry 5 the double 2.5, entry 6 a string and entry 7 a dictionary with id 7.
            switch (i % 4) {
            case 0:
                d.Set(key, ZQ_TAny(ZQ_TInt32(i)));
                break;
            case 1:
                d.Set(key, ZQ_TAny(i * 0.5));
                break;
            case 2:
                d.Set(key, ZQ_TAny("a value of some length"));
                break;
            default: {
                ZQ_TDict nested;
                nested.Set("id", ZQ_TAny(ZQ_TInt32(i)));
                nested.Set("name", ZQ_TAny("nested"));
                d.Set(key, ZQ_TAny(nested));
            }
            }
        }
        return d;
    }();
    return dict;
}

// Has to mirror the dictionary above in keys, order of kinds and values; a change to only one of
// them would make the comparison uneven.
const nlohmann::json& ZQTDataStreamBenchJson() {
    static const nlohmann::json json = [] {
        nlohmann::json j = nlohmann::json::object();
        for (int i = 0; i < kZQTDataStreamBenchEntries; ++i) {
            const std::string key = "parameter" + std::to_string(i);
            switch (i % 4) {
            case 0:
                j[key] = i;
                break;
            case 1:
                j[key] = i * 0.5;
                break;
            case 2:
                j[key] = "a value of some length";
                break;
            default:
                // nlohmann::json turns a list of pairs that each begin with a string into an
                // object, so this matches the nested dictionary.
                j[key] = {{"id", i}, {"name", "nested"}};
            }
        }
        return j;
    }();
    return json;
}

std::vector<ZQ_TUInt8> ZQTDataStreamBenchBytes() {
    std::vector<ZQ_TUInt8> bytes(kZQTDataStreamBenchBlock);
    for (ZQ_TUInt32 i = 0; i < kZQTDataStreamBenchBlock; ++i) {
        // The sum is cut to its low 8 bits. The second term shifts the pattern by one for every
        // 256 bytes: byte 0 is 0, while byte 256 is 7,936 + 1, which leaves 1.
        bytes[i] = static_cast<ZQ_TUInt8>(i * 31 + (i >> 8));
    }
    return bytes;
}

void ZQTDataStreamBenchDictRoundTrip(benchmark::State& state) {
    const ZQ_TDict& dict = ZQTDataStreamBenchDict();
    size_t packed = 0;
    for (auto _ : state) {
        // The memory stream is new in each iteration, so the time includes growing it from empty,
        // just as to_msgpack fills a new vector each time.
        ZQ_TMemoryStream memory;
        ZQ_TDataStream stream(&memory);
        static_cast<ZQ_IPacking&>(stream).PackObject(dict);
        packed = memory.GetSize();
        // Packing leaves the position at the end, so it goes back to the start before the same
        // bytes are read.
        memory.Seek(0);
        ZQ_TDict back;
        static_cast<ZQ_IUnpacking&>(stream).UnpackObject(back);
        // Compares the number of entries only, not their values, which keeps the check cheap
        // within the measured loop.
        if (back.GetCount() != dict.GetCount()) {
            state.SkipWithError("dictionary read back short");
        }
    }
    // Each round trip counts the packed size once, though the bytes are both written and read. The
    // size comes from the last iteration and is the same in all, as the content never changes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packed));
    state.SetItemsProcessed(state.iterations() * kZQTDataStreamBenchEntries);
    state.counters["packed_bytes"] = static_cast<double>(packed);
}

void ZQTDataStreamBenchMsgpackDictRoundTrip(benchmark::State& state) {
    const nlohmann::json& json = ZQTDataStreamBenchJson();
    size_t packed = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = nlohmann::json::to_msgpack(json);
        packed = bytes.size();
        // from_msgpack throws on malformed input, so the comparison below only has to catch a
        // wrong number of entries.
        const nlohmann::json back = nlohmann::json::from_msgpack(bytes);
        if (back.size() != json.size()) {
            state.SkipWithError("object read back short");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packed));
    state.SetItemsProcessed(state.iterations() * kZQTDataStreamBenchEntries);
    state.counters["packed_bytes"] = static_cast<double>(packed);
}

void ZQTDataStreamBenchBlockRoundTrip(benchmark::State& state) {
    ZQTDataStreamBenchInitialize();
    const std::vector<ZQ_TUInt8> bytes = ZQTDataStreamBenchBytes();
    ZQ_TDataBlock block;
    // Filled before the loop, so only packing and unpacking are measured.
    block.SetBytes(bytes.data(), static_cast<ZQ_TUInt32>(bytes.size()));
    for (auto _ : state) {
        ZQ_TMemoryStream memory;
        ZQ_TDataStream stream(&memory);
        static_cast<ZQ_IPacking&>(stream).PackObject(block);
        memory.Seek(0);
        ZQ_TDataBlock back;
        static_cast<ZQ_IUnpacking&>(stream).UnpackObject(back);
        if (back.GetLength() != block.GetLength()) {
            state.SkipWithError("block read back short");
        }
    }
    // Counts the 1 MiB of content and not the packed size, so the throughput of both block
    // benchmarks refers to the same number of bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void ZQTDataStreamBenchMsgpackBlockRoundTrip(benchmark::State& state) {
    const std::vector<ZQ_TUInt8> bytes = ZQTDataStreamBenchBytes();
    // Marks the bytes as binary, so that MessagePack stores them as one run. A plain vector would
    // become an array with each number encoded separately.
    const nlohmann::json json = nlohmann::json::binary(bytes);
    for (auto _ : state) {
        const std::vector<std::uint8_t> packed = nlohmann::json::to_msgpack(json);
        const nlohmann::json back = nlohmann::json::from_msgpack(packed);
        if (back.get_binary().size() != bytes.size()) {
            state.SkipWithError("binary read back short");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

} // namespace

// No iteration count is fixed for these four, so the library chooses one that gives a long enough
// run.
BENCHMARK(ZQTDataStreamBenchDictRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(ZQTDataStreamBenchMsgpackDictRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(ZQTDataStreamBenchBlockRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(ZQTDataStreamBenchMsgpackBlockRoundTrip)->Unit(benchmark::kMillisecond);
