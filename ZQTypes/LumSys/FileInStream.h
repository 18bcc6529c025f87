#pragma once

#include <cstdint>
#include <istream>
#include <memory>

namespace LumSys {

class FileSpec;
class FileStreamBuffer;

// The standard input stream over a file. The stream's state does not say whether the open
// succeeded: a file that could not be opened reads as empty. A named file that does not exist is
// created, empty.
class FileInStream : public std::istream {
public:
    FileInStream(const FileSpec& spec, std::int32_t mode);
    ~FileInStream() override;

private:
    std::unique_ptr<FileStreamBuffer> buffer;
};

} // namespace LumSys
