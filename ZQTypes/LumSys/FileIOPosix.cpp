/*
 * Carries out the opening, buffering and transfers of a FileIO with POSIX calls. The descriptor,
 * the cached size and the worker thread live here, while mode, position and the buffer fields
 * belong to the owning FileIO and are changed in place. Reads and writes end in ReadAt or WriteAt
 * at an explicit offset: buffered traffic uses bufferOffset, direct traffic uses position, and no
 * transfer here advances position. In worker mode an unwaited direct call passes through Post to
 * RunWorker, and Close waits for it before giving up the descriptor.
 */
#include "ZQTypes/LumSys/FileIOPosix.h"

#include "ZQTypes/LumSys/FileIO.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace LumSys {

namespace {

int AccessFor(std::int32_t mode) {
    switch (mode) {
    case FileIOBase::kWrite:
        return O_WRONLY;
    case FileIOBase::kRead:
        return O_RDONLY;
    default:
        return O_RDWR;
    }
}

// Tests that a transfer ends within the signed 64-bit range. Checking offset first keeps the
// subtraction from wrapping: at 10 below the limit, a length of 10 passes and 11 fails.
bool FitsOffset(std::uint64_t offset, std::size_t length) {
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX);
    return offset <= limit && length <= limit - offset;
}

} // namespace

FileIOPosix::FileIOPosix(FileIO& fileIO) : owner(fileIO) {}

// The state used by Close sits in the owner's FileIOBase part, which outlives the members of
// FileIO.
FileIOPosix::~FileIOPosix() {
    if (owner.isOpen)
        Close();
}

bool FileIOPosix::Open(std::int32_t mode, std::int32_t flags, std::uint64_t bufferSize,
                       std::int32_t workerOption) {
    if (workerOption == 1 || owner.isOpen || !owner.spec.IsSpecified())
        return false;
    if (mode < FileIOBase::kWrite || mode > FileIOBase::kAppend)
        return false;
    owner.isOpen = false;
    done = true;
    pending = false;
    if (!owner.spec.Exists())
        return false;

    owner.mode = mode;
    owner.flags = flags;
    // The default depends on flags alone, so 0 with kSequential becomes 262144 and with either
    // direct option 4096.
    if (bufferSize == 0) {
        bufferSize = flags == FileIOBase::kSequential ? 262144
                     : flags == FileIOBase::kBuffered ? 65536
                                                      : 4096;
    }
    owner.bufferSize = bufferSize;
    // Direct modes never use the worker, whatever workerOption asks for.
    syncMode = owner.IsDirectMode() ? FileIOBase::kSynchronous : workerOption;

    std::string path;
    if (!owner.spec.GetSystemPath(path))
        return false;
    // Not blocking, so that a pipe or device in place of a file cannot stall the open; only
    // regular files are read and written.
    handle = open(path.c_str(), AccessFor(mode) | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0)
        return false;
    // The type is checked on the open descriptor, not on the path, so the answer concerns the very
    // file that will be used. Once it is known to be regular, blocking is switched back on.
    struct stat status {};
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(handle);
        handle = -1;
        return false;
    }
    cachedSize = static_cast<std::uint64_t>(status.st_size);
    owner.position = 0;
    // A thread that cannot be started throws, which is turned into a plain false. The counter is
    // reset first so that the new thread does not wake for an old request.
    if (syncMode == FileIOBase::kWorker) {
        try {
            posted = 0;
            worker = std::thread(&FileIOPosix::RunWorker, this);
        } catch (const std::system_error&) {
            close(handle);
            handle = -1;
            return false;
        }
    }
    owner.ResetBuffers();
    // Buffered modes cannot work without memory. The thread must be joined before leaving, since
    // destroying or reassigning a joinable std::thread ends the process.
    if (!owner.IsDirectMode() && !owner.buffer) {
        if (worker.joinable())
            StopWorker();
        close(handle);
        handle = -1;
        return false;
    }
    // Set before the steps below, because FlushBuffer and TruncateAtPosition do nothing on a
    // closed file.
    owner.isOpen = true;

    if (mode == FileIOBase::kWrite) {
        FlushBuffer();
        TruncateAtPosition();
    } else if (mode == FileIOBase::kAppend) {
        // Whence 1 with offset 0 targets size - 0, the end. The mode then becomes kWrite, so Close
        // flushes the buffer without looking at dirty.
        owner.Seek(0, 1);
        owner.mode = FileIOBase::kWrite;
    }
    return owner.IsOpen();
}

bool FileIOPosix::Close() {
    if (!owner.isOpen)
        return false;
    const bool writing =
        owner.mode == FileIOBase::kWrite || (owner.mode == FileIOBase::kUpdate && owner.dirty);
    if (writing && owner.bufferValid > 0)
        FlushBuffer();
    // The worker may still be using the descriptor, so its transfer has to finish before close;
    // otherwise the number could already belong to another file.
    if (worker.joinable())
        WaitUntilDone();
    close(handle);
    handle = -1;
    if (worker.joinable())
        StopWorker();
    owner.isOpen = false;
    return true;
}

bool FileIOPosix::TruncateAtPosition() {
    if (!owner.isOpen)
        return false;
    // Buffered bytes go out at bufferOffset first, so the cut applies to them too. The buffer then
    // restarts at the cut.
    FlushBuffer();
    cachedSize = owner.position;
    owner.bufferOffset = owner.position;
    if (owner.position > static_cast<std::uint64_t>(INT64_MAX))
        return false;
    return ftruncate(handle, static_cast<off_t>(owner.position)) == 0;
}

std::uint64_t FileIOPosix::GetSize() {
    if (!owner.isOpen)
        return 0;
    // Direct modes ask the system each time; the others answer from the size noted at opening or
    // at the last truncation.
    if (owner.IsDirectMode()) {
        struct stat status {};
        if (fstat(handle, &status) == 0)
            cachedSize = static_cast<std::uint64_t>(status.st_size);
    }
    return cachedSize;
}

std::uint64_t FileIOPosix::GetPosition() const {
    return owner.isOpen ? owner.position : 0;
}

void FileIOPosix::FillBuffer() {
    // Steps past the bytes just held and loads the next stretch: offset 0 with 65536 valid bytes
    // continues at 65536. At the end of the file bufferValid becomes 0. Unsaved bytes must be
    // flushed beforehand, since the read overwrites them.
    owner.bufferOffset += owner.bufferValid;
    owner.bufferValid = 0;
    if (owner.isOpen && owner.buffer) {
        owner.bufferValid = ReadAt(owner.buffer.get(), static_cast<std::size_t>(owner.bufferSize),
                                   owner.bufferOffset);
    }
    owner.bufferPos = 0;
    owner.dirty = false;
}

void FileIOPosix::FlushBuffer() {
    if (owner.isOpen && owner.buffer) {
        // Writes the first bufferValid bytes whether or not dirty is set, so callers decide if a
        // flush is due. The offset moves by what was written, leaving the empty buffer right
        // behind it.
        const std::size_t written = WriteAt(
            owner.buffer.get(), static_cast<std::size_t>(owner.bufferValid), owner.bufferOffset);
        if (written > 0 && owner.flags == FileIOBase::kDirectFlushed)
            fsync(handle);
        owner.bufferOffset += written;
    }
    owner.bufferPos = 0;
    owner.bufferValid = 0;
    owner.dirty = false;
}

void FileIOPosix::SetPosition(std::uint64_t offset) {
    owner.position = offset;
}

std::size_t FileIOPosix::ReadAt(void* data, std::size_t length, std::uint64_t offset) {
    // An offset out of range counts as a transfer of 0 bytes, like any other failure.
    if (!FitsOffset(offset, length))
        return 0;
    auto* bytes = static_cast<unsigned char*>(data);
    std::size_t moved = 0;
    while (moved < length) {
        // pread leaves the descriptor's own offset alone, so the worker and the caller can share
        // it. An interrupted call is retried; the end of the file or an error stops the loop with
        // the count so far.
        const ssize_t got =
            pread(handle, bytes + moved, length - moved, static_cast<off_t>(offset + moved));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        moved += static_cast<std::size_t>(got);
    }
    return moved;
}

std::size_t FileIOPosix::WriteAt(const void* data, std::size_t length, std::uint64_t offset) {
    if (!FitsOffset(offset, length))
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t moved = 0;
    while (moved < length) {
        const ssize_t put =
            pwrite(handle, bytes + moved, length - moved, static_cast<off_t>(offset + moved));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        moved += static_cast<std::size_t>(put);
    }
    return moved;
}

std::size_t FileIOPosix::ReadDirect(void* data, std::size_t length, bool wait) {
    if (!owner.isOpen)
        return 0;
    if (syncMode != FileIOBase::kWorker || wait)
        return ReadAt(data, length, owner.position);
    Request read;
    read.kind = kReadRequest;
    read.data = data;
    read.length = length;
    read.offset = owner.position;
    Post(read);
    // The transfer may still be running, so the count is a forecast from the size: with 100 bytes,
    // position 90 and length 20 it is 10. The caller's memory must stay valid until the worker has
    // finished.
    const std::uint64_t size = GetSize();
    const std::uint64_t left = size > owner.position ? size - owner.position : 0;
    return left < length ? static_cast<std::size_t>(left) : length;
}

std::size_t FileIOPosix::WriteDirect(const void* data, std::size_t length, bool wait) {
    if (!owner.isOpen)
        return 0;
    if (syncMode != FileIOBase::kWorker || wait || owner.IsDirectMode()) {
        const std::size_t written = WriteAt(data, length, owner.position);
        if (owner.flags == FileIOBase::kDirectFlushed)
            fsync(handle);
        return written;
    }
    Request write;
    write.kind = kWriteRequest;
    // A request has one pointer for both directions; for a write the worker only reads through it.
    // The full length is answered before anything is written.
    write.data = const_cast<void*>(data);
    write.length = length;
    write.offset = owner.position;
    Post(write);
    return length;
}

void FileIOPosix::WaitUntilDone() {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [this] { return done; });
}

void FileIOPosix::Post(const Request& next) {
    std::unique_lock<std::mutex> lock(mutex);
    // One request slot: the last request must be finished before it is overwritten.
    wake.wait(lock, [this] { return done; });
    request = next;
    // The worker leaves on a stop without setting done again, so clearing it here would block the
    // next waiter forever.
    if (next.kind != kStopRequest) {
        done = false;
        pending = true;
    }
    ++posted;
    wake.notify_all();
}

void FileIOPosix::StopWorker() {
    Request stop;
    stop.kind = kStopRequest;
    // Post waits for the running transfer, so a stop never cuts one short. After the join the
    // thread object can be reused by another Open.
    Post(stop);
    worker.join();
}

void FileIOPosix::RunWorker() {
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return posted > 0; });
        --posted;
        // Copied under the lock; the transfer then runs unlocked, and done stays false so that
        // Post cannot replace the request meanwhile.
        const Request taken = request;
        pending = false;
        if (taken.kind == kStopRequest)
            return;
        if (taken.kind != kReadRequest && taken.kind != kWriteRequest)
            continue;
        const bool open = owner.isOpen;
        lock.unlock();
        if (open && taken.kind == kReadRequest) {
            ReadAt(taken.data, taken.length, taken.offset);
        } else if (open) {
            WriteAt(taken.data, taken.length, taken.offset);
            if (owner.flags == FileIOBase::kDirectFlushed)
                fsync(handle);
        }
        lock.lock();
        done = true;
        // Posters and the worker wait on the same condition variable for different things, so all
        // of them are woken.
        wake.notify_all();
    }
}

} // namespace LumSys
