#include "core/platform/posix/PPosixProcFiles.h"

#include "core/platform/posix/PPosixFileSystem.h"
#include "core/platform/posix/PPosixSystemException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool PPosixProcFilesIsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool PPosixProcFiles::ReadText(const char* path, size_t maxBytes, std::string& text) {
    text.assign(maxBytes, '\0');
    int fd;
    do
        fd = open(path, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    int64_t got = -1;
    if (fd >= 0) {
        try {
            // The kernel's files report no size; they are read until their end or the limit.
            got = PPosixFileSystem::ReadAt(fd, &text[0], int64_t(maxBytes), 0);
        } catch (const PPosixSystemException&) {
            // Answered as a file that cannot be read.
        }
        close(fd);
    }
    text.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return got >= 0;
}

bool PPosixProcFiles::FindField(const std::string& text, const char* key, std::string& value) {
    const size_t keyLength = std::strlen(key);
    size_t line = 0;
    while (line < text.size()) {
        size_t end = text.find('\n', line);
        if (end == std::string::npos)
            end = text.size();
        if (end - line > keyLength && text.compare(line, keyLength, key) == 0) {
            size_t p = line + keyLength;
            while (p < end && IsBlank(text[p]))
                ++p;
            if (p < end && text[p] == ':') {
                ++p;
                while (p < end && IsBlank(text[p]))
                    ++p;
                size_t last = end;
                while (last > p && IsBlank(text[last - 1]))
                    --last;
                value.assign(text, p, last - p);
                return true;
            }
        }
        line = end + 1;
    }
    value.clear();
    return false;
}

bool PPosixProcFiles::ParseDecimal(const std::string& text, uint64_t& number) {
    size_t p = 0;
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    if (p == text.size() || !PPosixProcFilesIsDigit(text[p]))
        return false;
    number = 0;
    for (; p < text.size() && PPosixProcFilesIsDigit(text[p]); ++p) {
        const uint64_t digit = static_cast<uint64_t>(text[p] - '0');
        if (number > (UINT64_MAX - digit) / 10) {
            number = UINT64_MAX;
            while (p < text.size() && PPosixProcFilesIsDigit(text[p]))
                ++p;
            return true;
        }
        number = number * 10 + digit;
    }
    return true;
}
