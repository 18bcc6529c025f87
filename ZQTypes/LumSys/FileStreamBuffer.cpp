/*
 * Adapts the virtual calls of std::streambuf to a FileIO, so that standard streams can read, write
 * and seek through it. With no buffer area here, the read position is the FileIO's own, and a peek
 * has to read a byte and step back. Seeks pass an origin code: 0 for the start, 1 for the end and
 * 2 for the current position. Without a FileIO the transfers and seeks answer failure or zero.
 */
#include "ZQTypes/LumSys/FileStreamBuffer.h"

#include "ZQTypes/LumSys/FileIO.h"
#include "ZQTypes/LumSys/FileSpecFunctions.h"

#include <limits>

namespace LumSys {

FileStreamBuffer::FileStreamBuffer(FileIO* fileIO, bool owns) : io(fileIO), ownsIo(owns) {}

FileStreamBuffer::~FileStreamBuffer() {
    if (ownsIo)
        delete io;
}

bool FileStreamBuffer::OpenFile(std::int32_t mode) {
    if (!io)
        return false;
    FileSpec spec(io->GetSpec());
    if (spec.IsSpecified() && !spec.Exists()) {
        FileSpecFunctions functions;
        // The result is not looked at; the Open below decides what the caller is told.
        functions.CreateEmptyFile(spec);
    }
    return io->Open(mode);
}

FileStreamBuffer::int_type FileStreamBuffer::overflow(int_type c) {
    // An end-of-file argument means there is no character to write. The answer must differ from
    // eof, which would signal failure.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (!io || !io->WriteByte(static_cast<unsigned char>(traits_type::to_char_type(c))))
        return traits_type::eof();
    return c;
}

std::streamsize FileStreamBuffer::showmanyc() {
    if (!io)
        return -1;
    const std::uint64_t size = io->GetSize();
    const std::uint64_t position = io->GetPosition();
    // Checked before the unsigned subtraction, which would wrap round for a position past the end.
    // The -1 tells the stream that no more characters are to be had.
    if (position >= size)
        return -1;
    const std::uint64_t left = size - position;
    const auto most = static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max());
    return static_cast<std::streamsize>(left < most ? left : most);
}

FileStreamBuffer::int_type FileStreamBuffer::uflow() {
    if (!io || io->IsAtEnd())
        return traits_type::eof();
    const int byte = io->ReadByte();
    if (byte < 0)
        return traits_type::eof();
    // The byte goes through char_type and to_int_type, so that 0xFF comes out as 255 and is not
    // mistaken for eof.
    return traits_type::to_int_type(static_cast<char_type>(byte));
}

FileStreamBuffer::int_type FileStreamBuffer::underflow() {
    const int_type next = uflow();
    // The standard wants underflow to leave the character unread, so the position goes back by
    // one. A result other than eof also proves that io is not null.
    if (!traits_type::eq_int_type(next, traits_type::eof()))
        io->Seek(-1, 2);
    return next;
}

std::streamsize FileStreamBuffer::xsgetn(char_type* destination, std::streamsize n) {
    if (!io || n <= 0)
        return 0;
    return static_cast<std::streamsize>(io->Read(destination, static_cast<std::size_t>(n)));
}

std::streamsize FileStreamBuffer::xsputn(const char_type* source, std::streamsize n) {
    if (!io || n <= 0)
        return 0;
    return static_cast<std::streamsize>(io->Write(source, static_cast<std::size_t>(n)));
}

FileStreamBuffer::pos_type FileStreamBuffer::Answer(bool moved) const {
    if (!moved)
        return pos_type(off_type(-1));
    // The position is read back after the move, so the caller gets the absolute place even for a
    // relative seek.
    return pos_type(static_cast<off_type>(io->GetPosition()));
}

FileStreamBuffer::pos_type FileStreamBuffer::seekoff(off_type offset,
                                                     std::ios_base::seekdir direction,
                                                     std::ios_base::openmode) {
    if (!io)
        return pos_type(off_type(-1));
    const auto delta = static_cast<std::int64_t>(offset);
    switch (direction) {
    case std::ios_base::beg:
        return Answer(io->Seek(delta, 0));
    case std::ios_base::cur:
        return Answer(io->Seek(delta, 2));
    // An offset of -10 becomes a distance of 10 before the end. The smallest 64-bit value has no
    // positive counterpart, so it is refused before the negation could overflow.
    case std::ios_base::end:
        // From the end the file I/O counts backwards.
        return Answer(delta != std::numeric_limits<std::int64_t>::min() && io->Seek(-delta, 1));
    default:
        return pos_type(off_type(-1));
    }
}

FileStreamBuffer::pos_type FileStreamBuffer::seekpos(pos_type position, std::ios_base::openmode) {
    if (!io)
        return pos_type(off_type(-1));
    return Answer(io->Seek(static_cast<std::int64_t>(static_cast<off_type>(position)), 0));
}

} // namespace LumSys
