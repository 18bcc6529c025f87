#pragma once

#include <cstdint>
#include <streambuf>

namespace LumSys {

class FileIO;

// A FileIO behind the standard stream-buffer interface. It keeps no get or put area of its own:
// every character goes straight to the FileIO, whose buffer absorbs the small transfers. A flush
// request therefore writes nothing out; destroying the buffer (which closes an owned FileIO)
// does.
class FileStreamBuffer : public std::streambuf {
public:
    FileStreamBuffer(FileIO* io, bool ownsIo);
    FileStreamBuffer(const FileStreamBuffer&) = delete;
    FileStreamBuffer& operator=(const FileStreamBuffer&) = delete;
    ~FileStreamBuffer() override;

    // Creates a missing (but named) file empty first, then opens it buffered with 64 KiB.
    bool OpenFile(std::int32_t mode);

protected:
    int_type overflow(int_type c) override;
    std::streamsize showmanyc() override;
    int_type underflow() override;
    int_type uflow() override;
    std::streamsize xsgetn(char_type* destination, std::streamsize n) override;
    std::streamsize xsputn(const char_type* source, std::streamsize n) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    pos_type Answer(bool moved) const;

    FileIO* io;
    bool ownsIo;
};

} // namespace LumSys
