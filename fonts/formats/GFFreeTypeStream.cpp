#include "fonts/formats/GFFreeTypeStream.h"

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFException.h"

#include <cstring>
#include <memory>

namespace {

void CloseStreamRecord(FT_Stream stream) {
    CloseFreeTypeStream(stream);
}

GBuffer* ReadCapped(GInStream& source) {
    std::unique_ptr<GInStream> clone(source.Clone());
    if (!clone)
        throw GFException(GFException::kNoData);
    clone->Rewind();
    auto bytes = std::make_unique<GBuffer>();
    GBuffer chunk;
    for (;;) {
        const int32_t got = clone->Read(chunk, GInStream::kCopyChunkSize);
        if (got <= 0)
            break;
        if (int64_t(bytes->Length()) + got > kMaxFontProgramBytes)
            throw GFException(GFException::kFontNotReadable);
        bytes->Append(chunk.Data(), got);
    }
    return bytes.release();
}

} // namespace

FT_Stream CreateFreeTypeStream(GInStream& stream) {
    std::unique_ptr<GBuffer> bytes(ReadCapped(stream));
    auto record = std::make_unique<FT_StreamRec>();
    std::memset(record.get(), 0, sizeof(FT_StreamRec));
    record->base = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes->Data()));
    record->size = static_cast<unsigned long>(bytes->Length());
    record->descriptor.pointer = bytes.release();
    record->close = &CloseStreamRecord;
    return record.release();
}

void CloseFreeTypeStream(FT_Stream stream) {
    if (!stream)
        return;
    delete static_cast<GBuffer*>(stream->descriptor.pointer);
    std::memset(stream, 0, sizeof(FT_StreamRec));
}

void DeleteFreeTypeStream(FT_Stream stream) {
    if (!stream)
        return;
    CloseFreeTypeStream(stream);
    delete stream;
}
