#pragma once

#include "ZQTypes/LumSys/FileSpec.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace LumSys {

class FileIOPosix;

// The abstract root of file I/O: the whole state of an open file but its platform part.
class FileIOBase {
public:
    // Open modes.
    static constexpr std::int32_t kWrite = 0;  // empties the file
    static constexpr std::int32_t kRead = 1;   // writes nothing; seeks stop at the end
    static constexpr std::int32_t kUpdate = 2; // keeps the content, starts at 0
    static constexpr std::int32_t kAppend = 3; // keeps the content, starts at the end
    // Buffering options.
    static constexpr std::int32_t kDirect = 0x10;
    static constexpr std::int32_t kDirectFlushed = 0x11;
    static constexpr std::int32_t kSequential = 0x20; // 256 KiB, seeks only to where it stands
    static constexpr std::int32_t kBuffered = 0x21;   // 64 KiB, what Open(mode) uses
    // Worker options.
    static constexpr std::int32_t kWorker = 0;
    static constexpr std::int32_t kSynchronous = 2;

    explicit FileIOBase(const FileSpec& spec);
    FileIOBase(const FileIOBase&) = delete;
    FileIOBase& operator=(const FileIOBase&) = delete;
    virtual ~FileIOBase();

    virtual bool Open(std::int32_t mode) = 0;
    virtual bool Close() = 0;
    virtual bool TruncateAtPosition() = 0;
    virtual std::uint64_t GetSize() = 0;
    virtual bool IsOpen() const;

    const FileSpec& GetSpec() const { return spec; }
    virtual std::uint64_t GetPosition() const = 0;
    virtual void FillBuffer() = 0;
    virtual void FlushBuffer() = 0;
    virtual void SetPosition(std::uint64_t offset) = 0;
    virtual std::size_t WriteDirect(const void* data, std::size_t length, bool wait) = 0;
    virtual std::size_t ReadDirect(void* data, std::size_t length, bool wait) = 0;
    virtual bool Open(std::int32_t mode, std::int32_t flags, std::uint64_t bufferSize,
                      std::int32_t workerOption) = 0;

protected:
    friend class FileIOPosix;

    bool IsDirectMode() const { return flags == kDirect || flags == kDirectFlushed; }

    FileSpec spec;
    bool isOpen = false;
    std::int32_t mode = 0;
    std::int32_t flags = 0;
    std::uint64_t bufferSize = 0;
    std::uint64_t position = 0;
    std::unique_ptr<unsigned char[]> buffer;
    std::uint64_t bufferCapacity = 0; // bytes allocated in buffer
    std::uint64_t bufferOffset = 0;
    std::uint64_t bufferPos = 0;
    std::uint64_t bufferValid = 0;
    bool dirty = false;
};

} // namespace LumSys
