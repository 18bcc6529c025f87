#pragma once

// What the filter tests share: reading a stream to its end in requests of a chosen size,
// reproducible sample data, zlib's own one-shot compression as the yardstick, and running the
// independent command-line tools (qpdf, zlib-flate) on scratch files.

#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace filtertest {

inline GBuffer ToBuffer(const std::string& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// A memory stream holding a copy of the bytes, for a filter to adopt.
inline GMemoryInStream* NewSource(const std::string& bytes) {
    return new GMemoryInStream(new GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
}

// Reads until -1; every read must answer the length it placed and never more than asked.
inline std::string ReadAll(GInStream& stream, int32_t request = 65536) {
    std::string all;
    GBuffer chunk;
    for (;;) {
        const int32_t n = stream.Read(chunk, request);
        if (n < 0) {
            EXPECT_EQ(chunk.Length(), 0);
            break;
        }
        EXPECT_EQ(n, chunk.Length());
        EXPECT_LE(n, request);
        all.append(chunk.Data() ? chunk.Data() : "", static_cast<size_t>(chunk.Length()));
        if (n == 0)
            ADD_FAILURE() << "a read answered 0 instead of -1";
        if (n <= 0)
            break;
    }
    return all;
}

// Compares byte strings without printing megabytes: the lengths and the first difference.
inline ::testing::AssertionResult SameBytes(const std::string& actual,
                                            const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return ::testing::AssertionFailure() << "lengths " << actual.size() << " and "
                                         << expected.size() << ", first difference at " << i;
}

// Text-like bytes that compress somewhat but not trivially.
inline std::string SampleData(size_t size, uint32_t seed = 1) {
    static const char* const kWords[] = {"stream ",       "endobj ", "0 0 612 792 re ",   "q Q ",
                                         "BT /F1 12 Tf ", "ET\n",    "1 0 0 1 72 720 cm "};
    std::string data;
    uint32_t x = seed * 2654435761u + 1;
    while (data.size() < size) {
        x = x * 1103515245u + 12345u;
        if ((x >> 28) < 3)
            data.push_back(static_cast<char>(x >> 16));
        else
            data += kWords[(x >> 16) % 7];
    }
    data.resize(size);
    return data;
}

inline std::string ZlibCompress(const std::string& data, int level) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    const int rc = compress2(reinterpret_cast<Bytef*>(&out[0]), &size,
                             reinterpret_cast<const Bytef*>(data.data()),
                             static_cast<uLong>(data.size()), level);
    EXPECT_EQ(rc, Z_OK);
    out.resize(size);
    return out;
}

// A scratch file in the test's temporary folder, removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& bytes) {
        std::string pattern = ::testing::TempDir() + "qzv-filter-XXXXXX";
        const int fd = mkstemp(&pattern[0]);
        EXPECT_GE(fd, 0);
        if (fd >= 0)
            close(fd);
        mPath = pattern;
        std::ofstream(mPath, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~ScratchFile() { std::remove(mPath.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

using testtools::ToolAvailable;

// Runs a shell command and collects its standard output; false when it does not exit with 0.
inline bool RunTool(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char block[65536];
    size_t got;
    while ((got = fread(block, 1, sizeof block, pipe)) > 0)
        output.append(block, got);
    return pclose(pipe) == 0;
}

// A minimal PDF file whose object 3 is a stream with the given dictionary entries (besides
// Length) and encoded bytes, for qpdf to decode.
inline std::string PdfWithStream(const std::string& entries, const std::string& encoded) {
    const std::string objects[] = {"<< /Type /Catalog /Pages 2 0 R >>",
                                   "<< /Type /Pages /Kids [] /Count 0 >>",
                                   "<< /Length " + std::to_string(encoded.size()) + " " + entries +
                                       " >>\nstream\n" + encoded + "\nendstream"};
    std::string file = "%PDF-1.5\n";
    std::string xref = "xref\n0 4\n0000000000 65535 f \n";
    for (int i = 0; i < 3; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", file.size());
        xref += entry;
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xrefOffset = file.size();
    return file + xref + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xrefOffset) + "\n%%EOF\n";
}

// The same with a Flate stream and the given DecodeParms entries.
inline std::string PdfWithFlateStream(const std::string& encoded, const std::string& parms) {
    return PdfWithStream("/Filter /FlateDecode /DecodeParms << " + parms + " >>", encoded);
}

// What qpdf decodes from the stream object number of a file; false when qpdf fails.
inline bool QpdfFilteredStream(const std::string& path, int object, std::string& data) {
    return RunTool("qpdf --show-object=" + std::to_string(object) + " --filtered-stream-data '" +
                       path + "' 2>/dev/null",
                   data);
}

} // namespace filtertest
