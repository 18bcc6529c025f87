#pragma once

#include "core/memory/GNonCopyable.h"

#include <cstdint>

class GBuffer;
class GInStream;
class GPathName;

// The bytes of a file-backed document, and the three landmarks the cross-reference reader, the
// document and the repair scan look for in them: the header offset (every offset written in the
// file counts from it), the number after the last "startxref" and the end of "trailer".
class GAPDFFile : private GNonCopyable {
public:
    // How far into the file the header may start; PDF producers put mail headers or printer
    // job lines before it, seldom more than this.
    static constexpr int32_t kHeaderSearchLength = 1048;
    // Where "startxref" must lie: within this many bytes before the end.
    static constexpr int32_t kStartXRefSearchLength = 1024;

    GAPDFFile() : mHeaderOffset(-1) {}
    virtual ~GAPDFFile();

    // A new stream over the file from offset to its end; the caller owns it.
    virtual GInStream* NewStreamAt(int64_t offset) = 0;
    virtual int64_t GetSize() = 0;
    virtual int64_t GetPosition() = 0;
    // Takes effect with the next Read or Write; answers true.
    virtual bool SetPosition(int64_t position) = 0;
    // Replaces out with up to n bytes from the position; -1 (out empty) when nothing is read.
    virtual int32_t Read(GBuffer& out, int32_t n) = 0;
    // Writes the bytes at the position; -1 when the buffer is empty or nothing was written.
    virtual int32_t Write(const GBuffer& bytes) = 0;
    virtual const GPathName& GetPathName() const = 0;

    // Bytes before "%PDF-" (or before a PostScript header that names the PDF version), found
    // once and remembered. Throws GASimpleException 1000120 when the start holds neither.
    int32_t GetHeaderOffset();
    // The number after the last "startxref" within kStartXRefSearchLength bytes before end (the
    // file size or a revision's end). Throws GASimpleException 1000113 when there is none, when
    // nothing follows it or when it is not above 0.
    int64_t FindStartXRef(int64_t end);
    // Whether FindStartXRef takes the number from the bytes it searched when they hold it (on,
    // the default) or reads it again (off, the way before).
    static void SetStartXRefNumberFromTail(bool on);
    // The offset just after the first "trailer" at or after the last cross-reference section,
    // or 0 when there is none.
    int64_t FindTrailer(int64_t end);

private:
    int32_t mHeaderOffset;
};
