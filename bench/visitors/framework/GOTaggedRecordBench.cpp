// Tagged records: the key of a tag (made and interned on every access), and the typed writes and
// reads of one visitor record (the nine header tags and five settings of a small action),
// against qpdf's library doing the same with its dictionaries: a key text made per access, an
// object of the value's kind stored, then every entry read back as its type.
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <string>

namespace {

// The global object starts the layer before main runs and ends it after main returns, so each
// benchmark in this file finds it running.
struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

constexpr int32_t kRecords = 1000;
constexpr int32_t kTags = 1000;

void BM_TagKey(benchmark::State& state) {
    // The benchmark argument chooses the compact form of record, so the two runs time KeyOf in
    // both modes.
    const bool compact = state.range(0) != 0;
    GADoc doc(GAMakeInMemoryDocument());
    // One record serves all iterations, so creating the dictionary is not part of the time.
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateDirect), compact, false);
    for (auto _ : state) {
        // The tags cycle through 100000 to 100019, so each of the twenty keys is asked for 50
        // times per iteration, and after the first round each one is a repeat.
        for (int32_t tag = 0; tag < kTags; ++tag)
            benchmark::DoNotOptimize(record.KeyOf(100000 + tag % 20));
    }
    state.SetItemsProcessed(state.iterations() * kTags);
    doc.Close();
}
BENCHMARK(BM_TagKey)->ArgName("compact")->Arg(0)->Arg(1);

// The peer's key per access: the tag's text as a std::string name.
void BM_TagKeyQpdf(benchmark::State& state) {
    // The same cycle of twenty tags as in BM_TagKey, so that the items per second of the two can
    // be compared.
    for (auto _ : state) {
        for (int32_t tag = 0; tag < kTags; ++tag)
            benchmark::DoNotOptimize("/" + std::to_string(100000 + tag % 20));
    }
    state.SetItemsProcessed(state.iterations() * kTags);
}
BENCHMARK(BM_TagKeyQpdf);

// Writes twelve entries: seven under tags from 100000 up and five settings under 1 to 5. Those
// that depend on i differ between records: for i = 3 they are 3 under 100000, 9 under 1, 3.5 under
// 2 and true under 3. ReadRecord must ask for each tag with the type used here, and the qpdf
// benchmark repeats the same values.
void WriteRecord(const GOTaggedRecord& record, int32_t i) {
    record.WriteLong(100000, i);
    record.WriteLong(100001, 2);
    record.WriteBool(100003, true);
    record.WriteLong(100005, 1);
    record.WriteLong(100006, 2);
    record.WriteLong(100004, 3);
    record.WriteBool(100007, false);
    record.WriteLong(1, i * 3);
    record.WriteDouble(2, 0.5 + i);
    record.WriteBool(3, (i & 1) != 0);
    record.WriteText(4, GString("Label"));
    record.WriteRect(5, GRectBase<double>(0, 0, 612, 792));
}

// Folds every value into one sum, so that no read can be dropped as unused.
int64_t ReadRecord(const GOTaggedRecord& record) {
    int32_t number = 0;
    double real = 0;
    bool flag = false;
    GString text;
    GRectBase<double> rect;
    int64_t sum = 0;
    for (int32_t tag : {100000, 100001, 100005, 100006, 100004, 1}) {
        record.ReadLong(tag, number);
        sum += number;
    }
    for (int32_t tag : {100003, 100007, 3}) {
        record.ReadBool(tag, flag);
        sum += flag;
    }
    record.ReadDouble(2, real);
    record.ReadText(4, text);
    record.ReadRect(5, rect);
    // The real is truncated, and the text and the rectangle count through one number each, which
    // keeps the summing cheap beside the reads.
    return sum + int64_t(real) + text.Bytes().Length() + int64_t(rect.mX1);
}

void BM_RecordWriteRead(benchmark::State& state) {
    // Chooses whether the record stores its values as text; the tags and values written are the
    // same in both runs.
    const bool textValues = state.range(0) != 0;
    GADoc doc(GAMakeInMemoryDocument());
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t i = 0; i < kRecords; ++i) {
            // Each record starts from a new, empty dictionary, so the writes add entries instead
            // of replacing old ones, and creating the dictionary belongs to the measured work.
            const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateDirect), false, textValues);
            WriteRecord(record, i);
            sum += ReadRecord(record);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    doc.Close();
}
BENCHMARK(BM_RecordWriteRead)->ArgName("text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// qpdf expects dictionary keys with their leading slash, so tag 5 becomes /5. The string is built
// anew for each write and each read.
std::string Key(int32_t tag) {
    return "/" + std::to_string(tag);
}

// Mirrors WriteRecord and ReadRecord entry by entry. For i = 3 the integers add up to 20, the
// booleans to 2, the real gives 3, the text 5 and the rectangle 612, so the record contributes
// 642.
void BM_RecordWriteReadQpdf(benchmark::State& state) {
    QPDF pdf;
    pdf.emptyPDF();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t i = 0; i < kRecords; ++i) {
            QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
            dict.replaceKey(Key(100000), QPDFObjectHandle::newInteger(i));
            dict.replaceKey(Key(100001), QPDFObjectHandle::newInteger(2));
            dict.replaceKey(Key(100003), QPDFObjectHandle::newBool(true));
            dict.replaceKey(Key(100005), QPDFObjectHandle::newInteger(1));
            dict.replaceKey(Key(100006), QPDFObjectHandle::newInteger(2));
            dict.replaceKey(Key(100004), QPDFObjectHandle::newInteger(3));
            dict.replaceKey(Key(100007), QPDFObjectHandle::newBool(false));
            dict.replaceKey(Key(1), QPDFObjectHandle::newInteger(i * 3));
            // qpdf keeps a real as decimal text, here with at most six places, so the number is
            // formatted on this line and parsed again when it is read.
            dict.replaceKey(Key(2), QPDFObjectHandle::newReal(0.5 + i, 6));
            dict.replaceKey(Key(3), QPDFObjectHandle::newBool((i & 1) != 0));
            dict.replaceKey(Key(4), QPDFObjectHandle::newUnicodeString("Label"));
            dict.replaceKey(
                Key(5), QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, 612, 792)));
            for (int32_t tag : {100000, 100001, 100005, 100006, 100004, 1})
                sum += dict.getKey(Key(tag)).getIntValueAsInt();
            for (int32_t tag : {100003, 100007, 3})
                sum += dict.getKey(Key(tag)).getBoolValue();
            sum += int64_t(dict.getKey(Key(2)).getNumericValue());
            sum += int64_t(dict.getKey(Key(4)).getUTF8Value().size());
            sum += int64_t(dict.getKey(Key(5)).getArrayAsRectangle().urx);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RecordWriteReadQpdf)->Unit(benchmark::kMicrosecond);

} // namespace
