// The zip stream: what it writes is a gzip member that gzip and Python's gzip accept; what
// Python's zlib and gzip -c make reads back; zlib's failures arrive as the foundation's
// exceptions with zlib's text; the inflate limit stops a bomb.

#include "tests/TestTools.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tzipstream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A memory stream that counts the calls of its Flush.
class ZQTZipStreamTestCounting : public ZQ_TMemoryStream {
public:
    // Only counts and reports success, so a test can tell how often the zip stream passes a flush
    // down.
    bool Flush() override {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

// Copies all the bytes held, wherever the stream's position stands; the explicit length keeps zero
// bytes, which compressed data may contain.
std::string ZQTZipStreamTestBytes(const ZQ_TMemoryStream& memory) {
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

// The rewind matters: a zip stream bound afterwards reads from the current position, which the
// write has left at the end.
void ZQTZipStreamTestFill(ZQ_TMemoryStream& memory, const std::string& bytes) {
    memory.Write(bytes.data(), static_cast<ZQ_TUInt32>(bytes.size()));
    memory.Seek(0);
}

// A scratch folder for the files the outside tools read and write.
struct ZQTZipStreamTestFolder {
    ZQTZipStreamTestFolder() {
        // mkdtemp replaces the X's in place, so the name must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/zqzipXXXXXX";
        path = mkdtemp(name);
    }
    ~ZQTZipStreamTestFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string File(const char* name) const { return path + "/" + name; }
    void Put(const char* name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so a tool started next finds
        // the whole file on disk.
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    // A file that can't be opened gives an empty string, not a failure.
    std::string Get(const char* name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Runs a Python script with the folder as its working directory; true when it succeeds.
    bool Python(const std::string& script) const {
        Put("script.py", script);
        // The cd happens in the child shell, so the test's own working directory stays as it was.
        // An uncaught Python exception ends the script with a nonzero status and so gives false.
        return std::system(("cd '" + path + "' && /usr/bin/python3 script.py").c_str()) == 0;
    }
    std::string path;
};

// Repetitive text with a changing number in each line (0, 919, 838, ...), so it compresses well
// without being one long run. The last line is cut to give exactly size bytes.
std::string ZQTZipStreamTestText(size_t size) {
    std::string text;
    for (size_t i = 0; text.size() < size; ++i) {
        text += "line " + std::to_string(i * 7919 % 1000) + " of the zip stream test\n";
    }
    text.resize(size);
    return text;
}

// Reads byte by byte until the end-of-stream exception, the only one caught here; zlib failures
// pass through to the caller, which the failure test relies on.
std::string ZQTZipStreamTestReadAll(ZQ_TZipStream& zip) {
    std::string out;
    try {
        for (;;) {
            out += static_cast<char>(zip.Read());
        }
    } catch (const ZQ_EStreamEndReached& e) {
        EXPECT_EQ(e.GetMessage(), "End of file");
    }
    return out;
}

} // namespace

TEST(ZQ_TZipStreamTest, WritesOneGzipMemberThatGzipAndPythonExpand) {
    if (!testtools::CanCompareWith({"gzip", "python3"})) {
        return;
    }
    ZQTZipStreamTestFolder folder;
    for (const std::string& payload : {std::string("0123456789"), ZQTZipStreamTestText(100000)}) {
        ZQ_TMemoryStream memory;
        ZQ_TZipStream zip(&memory, 512, 512);
        // The first half goes in as a block and the rest byte by byte; both ways of writing must
        // feed the same member, in order.
        zip.Write(payload.data(), static_cast<ZQ_TUInt32>(payload.size() / 2));
        for (size_t i = payload.size() / 2; i < payload.size(); ++i) {
            zip.Write(static_cast<ZQ_TUInt8>(payload[i]));
        }
        // The member is complete only after Close, so the bytes are taken after it.
        EXPECT_TRUE(zip.Close());
        const std::string written = ZQTZipStreamTestBytes(memory);
        // A gzip member has at least a 10-byte header and an 8-byte trailer.
        ASSERT_GE(written.size(), 18u);
        EXPECT_EQ(written.substr(0, 3), "\x1f\x8b\x08");
        folder.Put("out.gz", written);
        EXPECT_EQ(std::system(("gzip -t '" + folder.File("out.gz") + "'").c_str()), 0);
        ASSERT_TRUE(folder.Python("import gzip\n"
                                  "data = gzip.decompress(open('out.gz', 'rb').read())\n"
                                  "open('out.raw', 'wb').write(data)\n"));
        EXPECT_EQ(folder.Get("out.raw"), payload);
    }
}

TEST(ZQ_TZipStreamTest, FlushesTheBoundStreamWhenTheBufferFillsAndWritesNothingUnwritten) {
    ZQTZipStreamTestCounting memory;
    {
        ZQ_TZipStream zip(&memory, 512, 512);
        // With nothing written, neither Finish nor Close may leave an empty member behind: the
        // size stays 0.
        EXPECT_TRUE(zip.Finish());
        EXPECT_TRUE(zip.Close());
        EXPECT_EQ(memory.GetSize(), 0u);
        // Starts the count afresh, so that flushes made by the calls above don't enter the one
        // expected below.
        memory.flushes = 0;
        const std::string payload = ZQTZipStreamTestText(1000);
        // Writing works again after the Close above: Close ends a member but leaves the stream
        // bound.
        zip.Write(payload.data(), 1000);
        // 1000 bytes fill a 512-byte buffer once and leave 488 over, hence a single flush before
        // Close.
        EXPECT_EQ(memory.flushes, 1);
        zip.Close();
        // A member complete once is not finished again.
        const ZQ_TUInt32 size = memory.GetSize();
        zip.Finish();
        EXPECT_EQ(memory.GetSize(), size);
        memory.Seek(0);
        ZQ_TZipStream reader(&memory, 512, 512);
        // Getting the whole payload back shows that Close also wrote out what was still buffered.
        EXPECT_EQ(ZQTZipStreamTestReadAll(reader), payload);
    }
    // Write buffers below 512 bytes are raised to 512.
    ZQ_TZipStream small(&memory, 1, 7);
    // Both requested sizes, 1 and 7, come out as 512.
    EXPECT_EQ(small.GetReadBufferSize(), 512u);
    EXPECT_EQ(small.GetWriteBufferSize(), 512u);
}

TEST(ZQ_TZipStreamTest, ReadsWhatPythonsZlibAndGzipMake) {
    if (!testtools::CanCompareWith({"gzip", "python3"})) {
        return;
    }
    ZQTZipStreamTestFolder folder;
    const std::string payload = ZQTZipStreamTestText(70000);
    folder.Put("plain", payload);
    ASSERT_TRUE(folder.Python("import zlib\n"
                              "data = open('plain', 'rb').read()\n"
                              "open('zlib', 'wb').write(zlib.compress(data))\n"
                              "open('two', 'wb').write(zlib.compress(b'first') + b'tail')\n"));
    ASSERT_EQ(std::system(
                  ("gzip -c '" + folder.File("plain") + "' > '" + folder.File("gz") + "'").c_str()),
              0);
    // The second gzip appends to the same file, giving two members back to back that gzip itself
    // would expand to "onetwo".
    ASSERT_EQ(std::system(("printf one | gzip -c > '" + folder.File("members") +
                           "' && printf two | gzip -c >> '" + folder.File("members") + "'")
                              .c_str()),
              0);
    // One is in zlib format and the other in gzip format; the reader is built the same way for
    // both, so it must tell them apart from the data.
    for (const char* name : {"zlib", "gz"}) {
        ZQ_TMemoryStream memory;
        ZQTZipStreamTestFill(memory, folder.Get(name));
        ZQ_TZipStream zip(&memory, 512, 512);
        EXPECT_EQ(ZQTZipStreamTestReadAll(zip), payload) << name;
    }
    // Only the first member is read; bytes after it stay unread.
    ZQ_TMemoryStream members;
    ZQ_TMemoryStream two;
    ZQTZipStreamTestFill(members, folder.Get("members"));
    ZQTZipStreamTestFill(two, folder.Get("two"));
    ZQ_TZipStream zip(&members, 512, 512);
    EXPECT_EQ(ZQTZipStreamTestReadAll(zip), "one");
    // A further read after the end raises the end again at once and doesn't go on to the second
    // member.
    EXPECT_EQ(ZQTZipStreamTestReadAll(zip), "");
    // Attach clears the ended state, and the same reader moves from gzip data to zlib data. The
    // four bytes of "tail" must not show up in the result.
    zip.Attach(&two);
    EXPECT_EQ(ZQTZipStreamTestReadAll(zip), "first");
}

TEST(ZQ_TZipStreamTest, BoundedReadsSkipAndAttachKeepTheirPlace) {
    const std::string payload = ZQTZipStreamTestText(700);
    ZQ_TMemoryStream compressed;
    {
        // No Close is called here: the writer's destructor has to complete the member, so the
        // scope must end before the data is read.
        ZQ_TZipStream writer(&compressed, 512, 512);
        writer.Write(payload.data(), 700);
    }
    compressed.Seek(0);
    ZQ_TMemoryStream second;
    ZQ_TZipStream zip(&compressed, 512, 512);
    char buffer[1000];
    // The arguments are a minimum and a maximum count. The call may return fewer bytes than asked
    // for, so only the range from 1 to 700 is certain.
    const ZQ_TUInt32 first = zip.Read(buffer, 1, 1000);
    EXPECT_GE(first, 1u);
    EXPECT_LE(first, 700u);
    ZQ_TUInt32 total = first;
    while (total < 700) {
        // The minimum of 1 makes each round advance, and the shrinking maximum keeps the read
        // inside the buffer.
        total += zip.Read(buffer + total, 1, 1000 - total);
    }
    EXPECT_EQ(std::string(buffer, 700), payload);
    // All 700 bytes are consumed by now, yet a minimum of 0 returns 0 instead of raising the end
    // of the stream.
    EXPECT_EQ(zip.Read(buffer, 0, 10), 0u);

    // Skip passes over waiting bytes only.
    compressed.Seek(0);
    zip.Attach(&compressed);
    EXPECT_EQ(zip.Read(), static_cast<ZQ_TUInt8>(payload[0]));
    // A skip that can't be met in full consumes nothing, so the next read still gives byte 1.
    EXPECT_FALSE(zip.Skip(100000));
    EXPECT_EQ(zip.Read(), static_cast<ZQ_TUInt8>(payload[1]));
    // Bytes 0 and 1 are read, the skip passes over 2 to 9, and byte 10 follows.
    EXPECT_TRUE(zip.Skip(8));
    EXPECT_EQ(zip.Read(), static_cast<ZQ_TUInt8>(payload[10]));

    // A second stream reads from its start whatever of the first was left.
    {
        ZQ_TZipStream writer(&second, 512, 512);
        writer.Write("second", 6);
    }
    second.Seek(0);
    // Bytes of the first stream from position 11 on are still unread; none of them may appear in
    // front of "second".
    zip.Attach(&second);
    zip.Read(buffer, 6);
    EXPECT_EQ(std::string(buffer, 6), "second");
}

TEST(ZQ_TZipStreamTest, InflateFailuresBecomeTheirExceptionsWithZlibsText) {
    if (!testtools::CanCompareWith({"python3"})) {
        return;
    }
    ZQTZipStreamTestFolder folder;
    // The expected texts are those Python's zlib reports for the same bytes.
    ASSERT_TRUE(
        folder.Python("import zlib\n"
                      "cases = [b'\\x78\\x9c\\x07\\x00\\x00\\x00']\n"
                      "good = zlib.compress(b'checked data')\n"
                      "cases.append(good[:-1] + bytes([good[-1] ^ 1]))\n"
                      "cases.append(b'\\x12\\x34\\x56\\x78')\n"
                      "c = zlib.compressobj(zdict=b'abcabc')\n"
                      "cases.append(c.compress(b'abcabcabc') + c.flush())\n"
                      "out = open('cases', 'w')\n"
                      "for case in cases:\n"
                      "    try:\n"
                      "        zlib.decompress(case, 47)\n"
                      "        message = ''\n"
                      "    except zlib.error as e:\n"
                      "        message = str(e).split(': ', 1)[1] if ': ' in str(e) else ''\n"
                      "    out.write(case.hex() + ' ' + message + '\\n')\n"));
    // In the order of the script's cases: a bad block type, a checksum with its last bit flipped,
    // bytes without a valid header, and data that needs a preset dictionary.
    const char* classes[] = {"ZQ_EZipDataIntegrityError", "ZQ_EZipDataIntegrityError",
                             "ZQ_EZipDataIntegrityError", "ZQ_EZipNeedsPresetDictionary"};
    std::istringstream lines(folder.Get("cases"));
    std::string line;
    for (const char* expected : classes) {
        ASSERT_TRUE(std::getline(lines, line));
        // Each line is the case in hex, a blank, then the message. The message has blanks of its
        // own, so only the first one separates.
        const size_t blank = line.find(' ');
        std::string bytes;
        // Two hex digits make one byte: "789c" gives 0x78 and 0x9c.
        for (size_t i = 0; i + 1 < blank; i += 2) {
            bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
        }
        const std::string message = line.substr(blank + 1);
        ZQ_TMemoryStream memory;
        ZQTZipStreamTestFill(memory, bytes);
        ZQ_TZipStream zip(&memory, 512, 512);
        try {
            ZQTZipStreamTestReadAll(zip);
            ADD_FAILURE() << "no failure for " << line;
        } catch (const ZQ_EZipStreamException& e) {
            // The catch takes the common base class, so the exact class is checked by its name.
            EXPECT_STREQ(e.GetClassName(), expected) << line;
            // Python prints "Error 2" without text where zlib leaves none.
            if (std::string(expected) != "ZQ_EZipNeedsPresetDictionary") {
                EXPECT_EQ(e.GetMessage(), message.c_str()) << line;
            }
            EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_tzipstream");
        }
    }
    // Makes sure the script really recorded zlib's texts; otherwise the comparisons could pass on
    // empty messages.
    EXPECT_NE(folder.Get("cases").find("invalid block type"), std::string::npos);
}

TEST(ZQ_TZipStreamTest, TheInflateLimitStopsABomb) {
    const std::string zeros(1 << 20, '\0');
    ZQ_TMemoryStream bomb;
    {
        ZQ_TZipStream writer(&bomb, 512, 4096);
        writer.Write(zeros.data(), static_cast<ZQ_TUInt32>(zeros.size()));
    }
    // A mebibyte shrinks to under 4096 bytes, so only a count of inflated bytes can trip the
    // limits below.
    EXPECT_LT(bomb.GetSize(), 4096u);
    // A limit of 0 means none. A limit equal to the data's 1048576 bytes still passes, and one
    // byte less fails.
    const struct {
        ZQ_TUInt64 limit;
        bool fails;
    } cases[] = {{0, false}, {1 << 20, false}, {(1 << 20) - 1, true}, {65536, true}};
    for (const auto& c : cases) {
        bomb.Seek(0);
        ZQ_TZipStream zip(&bomb, 4096, 512);
        zip.SetInflateLimit(c.limit);
        // Filled with 'x' so that any byte the read leaves untouched differs from the expected
        // zeros.
        std::string out(zeros.size(), 'x');
        if (c.fails) {
            try {
                zip.Read(&out[0], static_cast<ZQ_TUInt32>(out.size()));
                ADD_FAILURE() << c.limit;
            } catch (const ZQ_EZipIOError& e) {
                EXPECT_EQ(e.GetMessage(), "inflated data exceeds the limit");
            }
            continue;
        }
        zip.Read(&out[0], static_cast<ZQ_TUInt32>(out.size()));
        EXPECT_EQ(out, zeros);
        // With the limit exactly used up, the next read reports the end of the stream and not an
        // exceeded limit.
        EXPECT_THROW(zip.Read(), ZQ_EStreamEndReached);
    }
}

TEST(ZQ_TZipStreamTest, UnboundOperationsRaise) {
    ZQ_TMemoryStream memory;
    ZQ_TZipStream zip;
    EXPECT_FALSE(zip.IsReadable());
    EXPECT_FALSE(zip.IsWritable());
    EXPECT_FALSE(zip.IsMarkable());
    char buffer[4];
    // Wrapped as functions so that each call is made, and must raise, on its own; captured by
    // reference, they all use the one unbound stream.
    const std::function<void()> calls[] = {
        [&] { zip.Read(); },
        [&] { zip.Read(buffer, 1, 4); },
        [&] { zip.Read(buffer, 4); },
        [&] { zip.Write(buffer, 4); },
        [&] { zip.Write(ZQ_TUInt8(1)); },
        [&] { zip.Close(); },
        [&] { zip.Flush(); },
        [&] { zip.Finish(); },
        [&] { zip.Skip(1); },
    };
    for (const auto& call : calls) {
        EXPECT_THROW(call(), ZQ_EStreamIsNotBound);
    }
    zip.Attach(&memory);
    // Now bound, the zip stream still refuses these calls, although the memory stream beneath it
    // can seek: the refusal is its own.
    EXPECT_THROW(zip.Available(), ZQ_EStreamIsNotSeekable);
    EXPECT_THROW(zip.Tell(), ZQ_EStreamIsNotSeekable);
    EXPECT_THROW(zip.SetMark(1), ZQ_EStreamIsNotMarkable);
}
