// Writing and reading a 10,000-entry ZQ_TDict (string keys; integer, double, string and nested
// dictionary values) in the human-readable form, against nlohmann::json's dump and parse of the
// same content.

#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tmemorystream.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kZQTHumanReadableBenchEntries = 10000;

const ZQ_TDict& ZQTHumanReadableBenchDict() {
    static const ZQ_TDict dict = [] {
        ZQ_TAny::StaticClassInfo()->Initialize();
        ZQ_TString::StaticClassInfo()->Initialize();
        ZQ_TDict::StaticClassInfo()->Initialize();
        ZQ_TDict d;
        for (int i = 0; i < kZQTHumanReadableBenchEntries; ++i) {
            char key[32];
            std::snprintf(key, sizeof(key), "parameter%d", i);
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

const nlohmann::json& ZQTHumanReadableBenchJson() {
    static const nlohmann::json json = [] {
        nlohmann::json j = nlohmann::json::object();
        for (int i = 0; i < kZQTHumanReadableBenchEntries; ++i) {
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
                j[key] = {{"id", i}, {"name", "nested"}};
            }
        }
        return j;
    }();
    return json;
}

void ZQTHumanReadableBenchDictRoundTrip(benchmark::State& state) {
    const ZQ_TDict& dict = ZQTHumanReadableBenchDict();
    size_t written = 0;
    for (auto _ : state) {
        ZQ_TMemoryStream memory;
        ZQ_THumanReadableStream stream(&memory);
        stream.WriteObject(dict);
        written = memory.GetSize();
        memory.Seek(0);
        std::unique_ptr<ZQ_IHumanReadable> back(stream.ReadValue());
        const auto* read = static_cast<const ZQ_TDict*>(back->CastTo("ZQ_TDict"));
        if (read == nullptr || read->GetCount() != dict.GetCount()) {
            state.SkipWithError("dictionary read back short");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
    state.counters["text_bytes"] = static_cast<double>(written);
}

void ZQTHumanReadableBenchJsonRoundTrip(benchmark::State& state) {
    const nlohmann::json& json = ZQTHumanReadableBenchJson();
    size_t written = 0;
    for (auto _ : state) {
        const std::string text = json.dump(2);
        written = text.size();
        const nlohmann::json back = nlohmann::json::parse(text);
        if (back.size() != json.size()) {
            state.SkipWithError("object read back short");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
    state.counters["text_bytes"] = static_cast<double>(written);
}

} // namespace

BENCHMARK(ZQTHumanReadableBenchDictRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(ZQTHumanReadableBenchJsonRoundTrip)->Unit(benchmark::kMillisecond);
