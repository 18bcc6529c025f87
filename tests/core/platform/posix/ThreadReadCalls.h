#pragma once

// Counts the read system calls (read, pread and the like) the calling thread has made, from the
// kernel's own account of it, so that a test can see how often a file was asked for bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace threadio {

// The thread's count as the kernel reports it; -1 where it does not. Taking it is itself one
// read, which ReadCallsOf leaves out.
inline int64_t ReadCallsSoFar() {
    const int fd = ::open("/proc/thread-self/io", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[512];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return -1;
    text[got] = '\0';
    const char* field = std::strstr(text, "syscr:");
    return field ? std::strtoll(field + 6, nullptr, 10) : -1;
}

// The read calls the step makes; -1 where the kernel keeps no count.
template <typename TStep>
int64_t ReadCallsOf(TStep step) {
    const int64_t first = ReadCallsSoFar();
    const int64_t before = ReadCallsSoFar();
    const int64_t idle = before - first;
    step();
    const int64_t after = ReadCallsSoFar();
    if (before < 0 || after < 0)
        return -1;
    return after - before - idle;
}

} // namespace threadio
