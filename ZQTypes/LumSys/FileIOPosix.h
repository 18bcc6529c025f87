#pragma once

#include "ZQTypes/LumSys/FileIOImp.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace LumSys {

class FileIO;

// File I/O on POSIX descriptors, with positioned reads and writes. With the worker option an
// unwaited direct transfer is handed to a thread of the file's own; it serves one request at a
// time, and a new one is posted only after the last has finished.
class FileIOPosix : public FileIOImp {
public:
    explicit FileIOPosix(FileIO& owner);
    ~FileIOPosix() override;

    bool Open(std::int32_t mode, std::int32_t flags, std::uint64_t bufferSize,
              std::int32_t workerOption) override;
    bool Close() override;
    bool TruncateAtPosition() override;
    std::uint64_t GetSize() override;
    std::uint64_t GetPosition() const override;
    void FillBuffer() override;
    void FlushBuffer() override;
    void SetPosition(std::uint64_t offset) override;
    std::size_t WriteDirect(const void* data, std::size_t length, bool wait) override;
    std::size_t ReadDirect(void* data, std::size_t length, bool wait) override;

private:
    enum RequestKind { kReadRequest = 0, kWriteRequest = 1, kStopRequest = 2 };
    struct Request {
        RequestKind kind = kReadRequest;
        void* data = nullptr;
        std::size_t length = 0;
        std::uint64_t offset = 0;
    };

    std::size_t ReadAt(void* data, std::size_t length, std::uint64_t offset);
    std::size_t WriteAt(const void* data, std::size_t length, std::uint64_t offset);
    void Post(const Request& request);
    void WaitUntilDone();
    void RunWorker();
    void StopWorker();

    FileIO& owner;
    int handle = -1;
    std::int32_t syncMode = 2;
    std::uint64_t cachedSize = 0;

    // The worker's hand-over: the counter stands in for a semaphore.
    std::mutex mutex;
    std::condition_variable wake;
    unsigned posted = 0;
    bool done = true;
    bool pending = false;
    Request request;
    std::thread worker;
};

} // namespace LumSys
