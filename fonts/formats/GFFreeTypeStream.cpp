#include "fonts/formats/GFFreeTypeStream.h"

#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFException.h"

#include <cstring>
#include <memory>

namespace {

// What a record's descriptor owns: a clone of an in-memory stream whose adopted bytes the record
// reads in place, or a copy of the bytes of any other stream.
struct RecordBytes {
    std::unique_ptr<GInStream> sharer;
    std::unique_ptr<GBuffer> copy;
};

void CloseStreamRecord(FT_Stream stream) {
    CloseFreeTypeStream(stream);
}

// The bytes of the clone from its start, at most kMaxFontProgramBytes of them.
GBuffer* ReadCapped(GInStream& clone) {
    clone.Rewind();
    auto bytes = std::make_unique<GBuffer>();
    GBuffer chunk;
    for (;;) {
        const int32_t got = clone.Read(chunk, GInStream::kCopyChunkSize);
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
    std::unique_ptr<GInStream> clone(stream.Clone());
    if (!clone)
        throw GFException(GFException::kNoData);
    auto held = std::make_unique<RecordBytes>();
    const GBuffer* bytes = nullptr;
    const auto* memory = dynamic_cast<const GMemoryInStream*>(clone.get());
    const GBuffer* shared = memory ? memory->GetSharedBytes() : nullptr;
    // The buffer the stream and its clones share stays as it is while the clone lives, unless
    // it borrows another's memory (a copy of a borrowed buffer does): that is the lender's to
    // free, maybe long before the face is done, so it is copied.
    if (shared && shared->IsOwned()) {
        bytes = shared;
        if (int64_t(bytes->Length()) > kMaxFontProgramBytes)
            throw GFException(GFException::kFontNotReadable);
        held->sharer = std::move(clone);
    } else {
        held->copy.reset(ReadCapped(*clone));
        bytes = held->copy.get();
    }
    auto record = std::make_unique<FT_StreamRec>();
    std::memset(record.get(), 0, sizeof(FT_StreamRec));
    record->base = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes->Data()));
    record->size = static_cast<unsigned long>(bytes->Length());
    record->descriptor.pointer = held.release();
    record->close = &CloseStreamRecord;
    return record.release();
}

void CloseFreeTypeStream(FT_Stream stream) {
    if (!stream)
        return;
    delete static_cast<RecordBytes*>(stream->descriptor.pointer);
    std::memset(stream, 0, sizeof(FT_StreamRec));
}

void DeleteFreeTypeStream(FT_Stream stream) {
    if (!stream)
        return;
    CloseFreeTypeStream(stream);
    delete stream;
}
