/*
 * Reads through a FileStreamBuffer that is attached once the istream base exists and detached
 * before the buffer is destroyed.
 */
#include "ZQTypes/LumSys/FileInStream.h"

#include "ZQTypes/LumSys/FileIO.h"
#include "ZQTypes/LumSys/FileStreamBuffer.h"

namespace LumSys {

FileInStream::FileInStream(const FileSpec& spec, std::int32_t mode)
    : std::istream(nullptr), buffer(std::make_unique<FileStreamBuffer>(new FileIO(spec), true)) {
    rdbuf(buffer.get());
    buffer->OpenFile(mode);
}

FileInStream::~FileInStream() {
    rdbuf(nullptr);
}

} // namespace LumSys
