#include "pdf/filters/GJBIG2Decode.h"

#include "core/streams/GStreamHelpers.h"
#include "core/text/GBuffer.h"
#include "pdf/filters/GJBIG2StreamInput.h"
#include "pdf/filters/JBIG2Stream.h"

GJBIG2Decode::GJBIG2Decode(GInStream* source, GInStream* globals, bool owns)
    : GFilterStream(source, false) {
    // The input adapters own the streams, so that a failing constructor still frees them.
    auto mainInput = std::make_unique<GJBIG2StreamInput>(source, owns);
    std::unique_ptr<GJBIG2StreamInput> globalsInput;
    if (globals != nullptr)
        globalsInput = std::make_unique<GJBIG2StreamInput>(globals, owns);
    mDecoder = std::make_unique<JBIG2Stream>(std::move(mainInput), std::move(globalsInput));
    mDecoder->Reset();
}

GJBIG2Decode::GJBIG2Decode(GInStream& source, GInStream* globals)
    : GJBIG2Decode(&source, globals, false) {}

GJBIG2Decode::GJBIG2Decode(GInStream& source) : GJBIG2Decode(&source, nullptr, false) {}

GJBIG2Decode::GJBIG2Decode(GInStream* source, GInStream* globals)
    : GJBIG2Decode(source, globals, true) {}

GJBIG2Decode::~GJBIG2Decode() = default;

GInStream* GJBIG2Decode::Clone() {
    return nullptr;
}

int32_t GJBIG2Decode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0 || !mDecoder)
        return -1;
    out.SetLength(n);
    const int32_t count = mDecoder->ReadBytes(reinterpret_cast<uint8_t*>(out.WritableCStr()), n);
    out.SetLength(count);
    return count > 0 ? count : -1;
}

void GJBIG2Decode::Rewind() {
    if (mDecoder)
        mDecoder->Reset();
}
