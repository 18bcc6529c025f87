// Fills a sampled function through its setters with tables that need not agree with each
// other (sizes, samples, encode, decode, sample range, order), as a document's function may,
// and evaluates it at arbitrary and non-finite inputs: nothing may be read outside the tables.
#include "core/containers/GTable.h"
#include "graphics/functions/GSampledFunction.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size), mOffset(0) {}
    uint8_t Byte() { return mOffset < mSize ? mData[mOffset++] : 0; }
    // Raw bytes, so that infinities, NaNs and denormals turn up; short input gives small values.
    double Double() {
        if (mSize - mOffset < sizeof(double))
            return Byte() / 16.0 - 4;
        double value;
        std::memcpy(&value, mData + mOffset, sizeof value);
        mOffset += sizeof value;
        return value;
    }
    GTable<double> Doubles(int32_t count) {
        GTable<double> values;
        for (int32_t i = 0; i < count; ++i)
            values.Append(Double());
        return values;
    }
    bool AtEnd() const { return mOffset >= mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mOffset;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 14)
        return 0;
    ByteReader in(data, size);
    // The work per evaluation grows as 2^m (6^m for cubic): a handful of inputs is the real range.
    const int32_t m = 1 + in.Byte() % 5;
    const int32_t n = 1 + in.Byte() % 5;
    const uint8_t flags = in.Byte();
    GTable<int32_t> sizes;
    const int32_t sizeCount = in.Byte() % (m + 2);
    for (int32_t i = 0; i < sizeCount; ++i) {
        const uint8_t b = in.Byte();
        sizes.Append(b == 255 ? std::numeric_limits<int32_t>::max() : int32_t(b % 24) - 2);
    }
    GSampledFunction function;
    function.SetDomain(in.Doubles(2 * m - ((flags & 0x40) ? 1 : 0)));
    function.SetRange(in.Doubles(2 * n));
    function.SetOrder((flags & 1) ? 3 : (flags & 0x80) ? 7 : 1);
    function.SetSamples(in.Doubles(in.Byte()), sizes, in.Doubles(in.Byte() % (2 * n + 2)));
    if (flags & 2)
        function.SetEncode(in.Doubles(in.Byte() % (2 * m + 2)));
    if (flags & 4)
        function.SetDecode(in.Doubles(in.Byte() % (2 * n + 2)));
    if (flags & 8)
        function.SetSizes(GTable<int32_t>{int32_t(in.Byte()) - 5});

    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               0,
                               1,
                               -1e308};
    GTable<double> input;
    GTable<double> output;
    for (double special : specials) {
        input.RemoveAll();
        for (int32_t j = 0; j < m; ++j)
            input.Append(special);
        function.Evaluate(input, output);
        function.EvaluateAtIndex(input, output);
    }
    for (int32_t round = 0; round < 64 && !in.AtEnd(); ++round) {
        input = in.Doubles(1 + in.Byte() % (m + 1));
        function.Evaluate(input, output);
        function.EvaluateAtIndex(input, output);
    }
    GSampledFunction moved;
    moved = static_cast<GSampledFunction&&>(function);
    moved.Evaluate(input, output);
    return 0;
}
