#pragma once

#include "ZQTypes/LumSys/FileIOBase.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace LumSys {

class FileIOImp;

// Reads and writes one existing file named by a FileSpec, at a logical position, through one
// memory buffer or straight to the system. Nothing throws: transfers answer their byte counts,
// the rest true or false. Open never creates a file (FileSpecFunctions::CreateEmptyFile does).
class FileIO : public FileIOBase {
public:
    explicit FileIO(const FileSpec& spec);
    ~FileIO() override;

    // Buffered with 64 KiB, synchronous.
    bool Open(std::int32_t mode) override;
    bool Close() override;
    bool TruncateAtPosition() override;
    std::uint64_t GetSize() override;
    std::uint64_t GetPosition() const override;
    void FillBuffer() override;
    void FlushBuffer() override;
    void SetPosition(std::uint64_t offset) override;
    std::size_t WriteDirect(const void* data, std::size_t length, bool wait) override;
    std::size_t ReadDirect(void* data, std::size_t length, bool wait) override;
    // A bufferSize of 0 takes the option's default (4 KiB, 64 KiB for kBuffered, 256 KiB for
    // kSequential); workerOption kWorker serves unwaited direct transfers on a thread of the
    // file's own.
    bool Open(std::int32_t mode, std::int32_t flags, std::uint64_t bufferSize,
              std::int32_t workerOption) override;

    std::size_t Read(void* destination, std::size_t n);
    std::size_t Write(const void* source, std::size_t n);
    // whence 0 from the start, 1 back from the end (the target is size - offset), 2 relative to
    // the current position. A target before the start answers false and moves nothing.
    bool Seek(std::int64_t offset, std::int32_t whence);
    bool IsAtEnd();
    // The next byte, or -1 when there is none.
    int ReadByte();
    bool WriteByte(unsigned char byte);
    void ResetBuffers();

private:
    std::unique_ptr<FileIOImp> imp;
};

} // namespace LumSys
