#include "ZQTypes/LumSys/FileIO.h"

#include "ZQTypes/LumSys/FileIOPosix.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace LumSys {

namespace {

// Far above every buffer the layer asks for; a larger one is refused rather than attempted.
constexpr std::uint64_t kLargestBuffer = std::uint64_t{1} << 30;

// base + offset as a file offset; false when it would fall before 0 or past the largest one.
bool AddOffset(std::uint64_t base, std::int64_t offset, std::uint64_t& out) {
    const std::uint64_t largest = static_cast<std::uint64_t>(INT64_MAX);
    if (base > largest)
        return false;
    if (offset >= 0) {
        if (static_cast<std::uint64_t>(offset) > largest - base)
            return false;
        out = base + static_cast<std::uint64_t>(offset);
        return true;
    }
    const std::uint64_t back = std::uint64_t{0} - static_cast<std::uint64_t>(offset);
    if (back > base)
        return false;
    out = base - back;
    return true;
}

} // namespace

FileIO::FileIO(const FileSpec& fileSpec)
    : FileIOBase(fileSpec), imp(std::make_unique<FileIOPosix>(*this)) {}

FileIO::~FileIO() {
    // The platform part closes an open file, writing out what the buffer still holds.
    imp.reset();
}

bool FileIO::Open(std::int32_t openMode) {
    return Open(openMode, kBuffered, 0, kSynchronous);
}

bool FileIO::Open(std::int32_t openMode, std::int32_t openFlags, std::uint64_t openBufferSize,
                  std::int32_t workerOption) {
    return imp->Open(openMode, openFlags, openBufferSize, workerOption);
}

bool FileIO::Close() {
    return imp->Close();
}
bool FileIO::TruncateAtPosition() {
    return imp->TruncateAtPosition();
}
std::uint64_t FileIO::GetSize() {
    return imp->GetSize();
}
std::uint64_t FileIO::GetPosition() const {
    return imp->GetPosition();
}
void FileIO::FillBuffer() {
    imp->FillBuffer();
}
void FileIO::FlushBuffer() {
    imp->FlushBuffer();
}
void FileIO::SetPosition(std::uint64_t offset) {
    imp->SetPosition(offset);
}

std::size_t FileIO::WriteDirect(const void* data, std::size_t length, bool wait) {
    return imp->WriteDirect(data, length, wait);
}

std::size_t FileIO::ReadDirect(void* data, std::size_t length, bool wait) {
    return imp->ReadDirect(data, length, wait);
}

void FileIO::ResetBuffers() {
    if (IsDirectMode()) {
        buffer.reset();
        bufferCapacity = 0;
    } else if (!buffer || bufferCapacity != bufferSize) {
        // A buffer kept from an earlier open of another size is made anew: filling it with the
        // new size would run past its end.
        buffer.reset();
        bufferCapacity = 0;
        if (bufferSize <= kLargestBuffer) {
            buffer.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(bufferSize)]);
            if (buffer)
                bufferCapacity = bufferSize;
        }
    }
    bufferOffset = 0;
    bufferPos = 0;
    bufferValid = 0;
}

std::size_t FileIO::Read(void* destination, std::size_t n) {
    if (!isOpen)
        return 0;
    std::size_t delivered = 0;
    if (IsDirectMode()) {
        delivered = ReadDirect(destination, n, true);
    } else {
        auto* out = static_cast<unsigned char*>(destination);
        if (bufferPos + n <= bufferValid) {
            std::memcpy(out, buffer.get() + bufferPos, n);
            bufferPos += n;
            delivered = n;
        } else {
            if (bufferPos < bufferValid) {
                delivered = static_cast<std::size_t>(bufferValid - bufferPos);
                std::memcpy(out, buffer.get() + bufferPos, delivered);
                bufferPos = bufferValid;
            }
            if (mode == kWrite || (mode == kUpdate && dirty))
                FlushBuffer();
            while (delivered < n) {
                FillBuffer();
                if (bufferValid == 0)
                    break;
                const std::size_t wanted = n - delivered;
                const std::size_t take =
                    bufferValid < wanted ? static_cast<std::size_t>(bufferValid) : wanted;
                std::memcpy(out + delivered, buffer.get(), take);
                bufferPos = take;
                delivered += take;
            }
        }
    }
    position += delivered;
    return delivered;
}

std::size_t FileIO::Write(const void* source, std::size_t n) {
    if (!isOpen || mode == kRead)
        return 0;
    std::size_t accepted = 0;
    if (IsDirectMode()) {
        accepted = WriteDirect(source, n, true);
    } else {
        const auto* in = static_cast<const unsigned char*>(source);
        if (bufferPos + n <= bufferSize) {
            std::memcpy(buffer.get() + bufferPos, in, n);
            bufferPos += n;
            if (bufferValid < bufferPos)
                bufferValid = bufferPos;
        } else {
            std::size_t done = static_cast<std::size_t>(bufferSize - bufferPos);
            std::memcpy(buffer.get() + bufferPos, in, done);
            bufferPos = bufferValid = bufferSize;
            dirty = true;
            while (done < n) {
                FlushBuffer();
                const std::size_t remaining = n - done;
                const std::size_t take =
                    bufferSize < remaining ? static_cast<std::size_t>(bufferSize) : remaining;
                std::memcpy(buffer.get(), in + done, take);
                bufferPos = bufferValid = take;
                done += take;
            }
        }
        dirty = true;
        accepted = n;
    }
    position += accepted;
    return accepted;
}

bool FileIO::Seek(std::int64_t offset, std::int32_t whence) {
    if (!isOpen)
        return false;
    const std::uint64_t size = GetSize();
    const std::uint64_t current = IsDirectMode() ? position : bufferOffset + bufferPos;
    std::uint64_t to = 0;
    bool fits = false;
    switch (whence) {
    case 0:
        fits = AddOffset(0, offset, to);
        break;
    case 1:
        if (offset > 0 && static_cast<std::uint64_t>(offset) > size) {
            fits = true;
            to = 0;
        } else {
            fits = offset != INT64_MIN && AddOffset(size, -offset, to);
        }
        break;
    case 2:
        fits = AddOffset(current, offset, to);
        break;
    default:
        return false;
    }
    // A target before the start, or past what a file offset can hold, is refused instead of
    // wrapping round.
    if (!fits)
        return false;
    if (flags == kSequential)
        return to == bufferOffset + bufferPos;
    if (mode == kRead && whence != 1 && to > size)
        to = size;
    if (IsDirectMode()) {
        SetPosition(to);
    } else if (to >= bufferOffset && to <= bufferOffset + bufferValid) {
        bufferPos = to - bufferOffset;
    } else {
        if (mode == kWrite || (mode == kUpdate && dirty))
            FlushBuffer();
        bufferOffset = to;
        bufferValid = 0;
        bufferPos = 0;
    }
    position = to;
    return true;
}

bool FileIO::IsAtEnd() {
    return !isOpen || position >= GetSize();
}

int FileIO::ReadByte() {
    unsigned char byte = 0;
    return Read(&byte, 1) == 1 ? byte : -1;
}

bool FileIO::WriteByte(unsigned char byte) {
    return Write(&byte, 1) == 1;
}

} // namespace LumSys
