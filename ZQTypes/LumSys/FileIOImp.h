/*
 * Declares the calls a FileIO can hand to its platform part, all pure virtual so that a derived
 * class must supply each one. The destructor is virtual so that an implementation can be destroyed
 * through a pointer to this type, and copying is ruled out.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace LumSys {

// The platform part of a FileIO: every system call of file I/O goes through it.
class FileIOImp {
public:
    FileIOImp() = default;
    FileIOImp(const FileIOImp&) = delete;
    FileIOImp& operator=(const FileIOImp&) = delete;
    virtual ~FileIOImp() = default;

    virtual bool Open(std::int32_t mode, std::int32_t flags, std::uint64_t bufferSize,
                      std::int32_t workerOption) = 0;
    virtual bool Close() = 0;
    virtual bool TruncateAtPosition() = 0;
    virtual std::uint64_t GetSize() = 0;
    virtual std::uint64_t GetPosition() const = 0;
    virtual void FillBuffer() = 0;
    virtual void FlushBuffer() = 0;
    virtual void SetPosition(std::uint64_t offset) = 0;
    virtual std::size_t WriteDirect(const void* data, std::size_t length, bool wait) = 0;
    virtual std::size_t ReadDirect(void* data, std::size_t length, bool wait) = 0;
};

} // namespace LumSys
