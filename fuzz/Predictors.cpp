// Runs every predictor encoder over the input and decodes the result again, which must give the
// input back; then decodes the raw input, which never fails (a PNG tag above 4 leaves its row
// as it is).
// Aborts on any disagreement.
//
// Layout: [request pattern] [columns high] [columns low] [colors] [bits index into 1 2 4 8 16],
// then the rows. A colors byte with its high bit set asks for (low seven bits) x 2^24 + 1
// colours: rows far longer than any input, which must cost only what the input holds.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/filters/GPNGAvgEncode.h"
#include "pdf/filters/GPNGNoneEncode.h"
#include "pdf/filters/GPNGOptiDecode.h"
#include "pdf/filters/GPNGPaethEncode.h"
#include "pdf/filters/GPNGSubEncode.h"
#include "pdf/filters/GPNGUpEncode.h"
#include "pdf/filters/GTIFFPred2Decode.h"
#include "pdf/filters/GTIFFPred2Encode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr size_t kHeader = 5;

std::string ReadAll(GInStream& stream, uint8_t pattern) {
    std::string all;
    GBuffer chunk;
    for (uint32_t step = 0;; ++step) {
        const int32_t request = 1 + static_cast<int32_t>((pattern >> (step % 8)) & 7) * 37;
        const int32_t n = stream.Read(chunk, request);
        if (n < 0)
            break;
        Check(n > 0 && n == chunk.Length() && n <= request);
        all.append(chunk.Data(), static_cast<size_t>(n));
    }
    return all;
}

// damaged, when given, tells whether the decoder said the data ended inside a row.
std::string Decode(const std::string& bytes, bool png, int32_t columns, int32_t colors,
                   int32_t bits, uint8_t pattern, bool* damaged = nullptr) {
    auto* source =
        new GMemoryInStream(new GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
    std::unique_ptr<GInStream> decoder;
    if (png)
        decoder.reset(new GPNGOptiDecode(source, columns, colors, bits));
    else
        decoder.reset(new GTIFFPred2Decode(source, columns, colors, bits));
    std::string all = ReadAll(*decoder, pattern);
    if (damaged)
        *damaged = GFilterStream::IsChainDamaged(*decoder);
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader || size > (1u << 18))
        return 0;
    const uint8_t pattern = data[0];
    const int32_t columns = (data[1] << 8 | data[2]) % 2048 + 1;
    const int32_t colors = (data[3] & 0x80) ? ((data[3] & 0x7F) << 24) + 1 : data[3] % 8 + 1;
    static const int32_t kBits[] = {1, 2, 4, 8, 16};
    const int32_t bits = kBits[data[4] % 5];
    try {
        GFilterStream::CheckedRowLength(columns, colors, bits);
    } catch (const GException&) {
        // Rows no buffer could hold are refused before anything is made.
        return 0;
    }
    const size_t tagged =
        static_cast<size_t>(GFilterStream::CheckedRowLength(columns, colors, bits)) + 1;
    const GBuffer rows(data + kHeader, static_cast<int32_t>(size - kHeader));
    const std::string plain = GBuffer::ToStdString(rows);

    for (int tag = 0; tag <= 5; ++tag) {
        GMemoryInStream source(rows);
        std::unique_ptr<GInStream> encoder;
        switch (tag) {
        case 0:
            encoder.reset(new GPNGNoneEncode(source, columns, colors, bits));
            break;
        case 1:
            encoder.reset(new GPNGSubEncode(source, columns, colors, bits));
            break;
        case 2:
            encoder.reset(new GPNGUpEncode(source, columns, colors, bits));
            break;
        case 3:
            encoder.reset(new GPNGAvgEncode(source, columns, colors, bits));
            break;
        case 4:
            encoder.reset(new GPNGPaethEncode(source, columns, colors, bits));
            break;
        default:
            encoder.reset(new GTIFFPred2Encode(source, columns, colors, bits));
            break;
        }
        const std::string encoded = ReadAll(*encoder, pattern);
        bool damaged = false;
        Check(Decode(encoded, tag < 5, columns, colors, bits, static_cast<uint8_t>(pattern * 7),
                     &damaged) == plain);
        // A PNG-encoded last row shorter than a whole one is a row cut short.
        Check(damaged == (tag < 5 && plain.size() % (tagged - 1) != 0));
    }
    // Every row but the last, which may be cut short, gives all its bytes but the tag; a last
    // row cut short says so.
    const size_t tags = (plain.size() + tagged - 1) / tagged;
    bool damaged = false;
    Check(Decode(plain, true, columns, colors, bits, pattern, &damaged).size() ==
          plain.size() - tags);
    Check(damaged == (plain.size() % tagged != 0));
    Decode(plain, false, columns, colors, bits, pattern);
    return 0;
}
