#include "core/streams/GContentSniffing.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string BigEndian32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string LittleEndian32(uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// An sfnt header with a table directory; the data is padded to `length` bytes.
std::string Sfnt(const std::string& version, const std::vector<std::string>& tags,
                 size_t length = 2000) {
    std::string data = version;
    data += char(tags.size() >> 8);
    data += char(tags.size());
    data += std::string(6, '\0');
    uint32_t offset = 12 + 16 * uint32_t(tags.size());
    for (const std::string& tag : tags) {
        data += tag + BigEndian32(0) + BigEndian32(offset) + BigEndian32(4);
        offset += 4;
    }
    data.resize(length, '\0');
    return data;
}

const std::vector<std::string> kTrueTypeTables = {"cmap", "glyf", "head", "hhea",
                                                  "hmtx", "loca", "maxp", "post"};

std::vector<std::string> With(std::vector<std::string> tags, const std::string& extra) {
    tags.push_back(extra);
    return tags;
}

std::vector<std::string> Without(std::vector<std::string> tags, const std::string& gone) {
    std::vector<std::string> kept;
    for (const std::string& tag : tags) {
        if (tag != gone)
            kept.push_back(tag);
    }
    return kept;
}

std::set<int32_t> AcceptedKinds(const std::string& data) {
    const GBuffer bytes(data.data(), static_cast<int32_t>(data.size()));
    GMemoryInStream stream(bytes);
    std::set<int32_t> kinds;
    for (int32_t kind = 0; kind <= 23; ++kind) {
        if (SniffContentType(stream, kind))
            kinds.insert(kind);
    }
    return kinds;
}

std::string Junk(size_t n) {
    return std::string(n, 'j');
}

std::string EpsHeader() {
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n";
}

TEST(GContentSniffingTest, AcceptsExactlyTheKindsWhoseSignatureMatches) {
    const std::string icc = BigEndian32(200) + "lcms" + std::string(192, '\0');
    const std::string dosEps = "\xC5\xD0\xD3\xC6" + LittleEndian32(5000) + std::string(4992, ' ') +
                               EpsHeader() + "showpage\n";
    const std::string cffFont = Sfnt("OTTO", With(Without(kTrueTypeTables, "glyf"), "CFF "));
    const std::string type1Text = "%!PS-AdobeFont-1.0: Foo 001.000\n/FontName /Foo def\n";
    const std::string bmp = std::string("BM") + LittleEndian32(60) + std::string(54, '\0');
    struct Case {
        const char* name;
        std::string data;
        std::set<int32_t> kinds;
    };
    const Case cases[] = {
        {"pdf at start", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", {2}},
        {"pdf after 1019 bytes of junk", Junk(1019) + "%PDF-1.4\n", {2}},
        {"pdf after 1020 bytes of junk", Junk(1020) + "%PDF-1.4\n", {}},
        {"postscript", "%!PS-Adobe-3.0\n%%Pages: 1\n", {3}},
        {"eps", EpsHeader(), {3, 4}},
        {"eps without a line end", "%!PS-Adobe-3.0 EPSF-3.0", {3}},
        {"eps marker on a later line", "%!PS-Adobe-3.0\n%EPSF\n", {3}},
        {"eps with dos binary header", dosEps, {4}},
        {"dos header pointing past the data", dosEps.substr(0, 9) + "x", {}},
        {"jpeg jfif",
         "\xFF\xD8\xFF\xE0\x00\x10"
         "JFIF",
         {5}},
        {"jpeg second byte d9", "\xFF\xD9\xFF\xE0", {5}},
        {"jpeg exif",
         "\xFF\xD8\xFF\xE1\x00\x10"
         "Exif",
         {}},
        {"gif87a", "GIF87a\x01\x00", {6}},
        {"gif89a", "GIF89a", {6}},
        {"gif90a", "GIF90a", {}},
        {"tiff little-endian", std::string("II*\0", 4) + "rest", {7}},
        {"tiff big-endian", std::string("MM\0*", 4) + "rest", {7}},
        {"bmp", bmp, {8}},
        {"bmp with the wrong size",
         std::string("BM") + LittleEndian32(61) + std::string(54, 0),
         {}},
        {"cmap", "%!PS-Adobe-3.0 Resource-CMap\n%%DocumentNeededResources", {3, 9}},
        {"cmap marker before the header", "Resource-CMap %!PS-Adobe-3.0", {3}},
        {"multiple master", "%!FontType1-1.0\n/BlendDesignPositions [[0][1]] def\n", {10, 12}},
        {"type 1 binary", "\x80\x01\x10\x00\x00\x00" + type1Text, {3, 11}},
        {"type 1 text", type1Text, {3, 12}},
        {"type 1 placeholder",
         type1Text + "%This file serves as a place holder in the Windows font registry\n",
         {3}},
        {"opentype cff", cffFont, {13}},
        {"truetype", Sfnt(std::string("\0\1\0\0", 4), kTrueTypeTables), {14}},
        {"truetype tagged 0001 with anything after",
         Sfnt(std::string("\0\1xy", 4), kTrueTypeTables),
         {14}},
        {"truetype with cff too",
         Sfnt(std::string("\0\1\0\0", 4), With(kTrueTypeTables, "CFF ")),
         {15}},
        {"cff with glyf and loca too", Sfnt("OTTO", With(kTrueTypeTables, "CFF ")), {15}},
        {"truetype without loca",
         Sfnt(std::string("\0\1\0\0", 4), With(Without(kTrueTypeTables, "loca"), "name")),
         {}},
        {"cff without CFF table", Sfnt("OTTO", kTrueTypeTables), {}},
        {"truetype with fewer than 8 tables",
         Sfnt(std::string("\0\1\0\0", 4), Without(kTrueTypeTables, "post")),
         {}},
        {"truetype whose directory outgrows the data",
         Sfnt(std::string("\0\1\0\0", 4), kTrueTypeTables, 140),
         {}},
        {"truetype whose table lies beyond the data",
         Sfnt(std::string("\0\1\0\0", 4), kTrueTypeTables, 150),
         {}},
        {"collection",
         "ttcf" + BigEndian32(0x10000) + BigEndian32(12) + std::string(100, '\0'),
         {16}},
        {"collection offset beyond the data",
         "ttcf" + BigEndian32(0x10000) + BigEndian32(112) + std::string(100, '\0'),
         {}},
        {"typ1 sfnt", Sfnt("typ1", {"TYP1", "name"}, 100), {17}},
        {"typ1 without tables", Sfnt("typ1", {}, 100), {}},
        {"tagged true", Sfnt("true", With(kTrueTypeTables, "name")), {18}},
        {"tagged true without name", Sfnt("true", With(kTrueTypeTables, "kern")), {}},
        {"icc profile", icc, {19}},
        {"icc profile size one too large", BigEndian32(201) + icc.substr(4), {}},
        {"icc profile of 127 bytes", BigEndian32(127) + std::string(123, '\0'), {19}},
        {"icc profile of 126 bytes", BigEndian32(126) + std::string(122, '\0'), {}},
        {"afm", "StartFontMetrics 4.1\nFontName Foo\n", {20}},
        {"xml", "<?xml version=\"1.0\"?><a/>", {21}},
        {"xml without blank", "<?xml\tversion=\"1.0\"?>", {}},
        {"three bytes", "\xFF\xD8\xFF", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AcceptedKinds(c.data), c.kinds);
    }
}

// Only the first 4,096 bytes are looked at.
TEST(GContentSniffingTest, LooksAtThePrefixOnly) {
    EXPECT_EQ(AcceptedKinds(Junk(4086) + "%!PS-Adobe"), std::set<int32_t>{3});
    EXPECT_EQ(AcceptedKinds(Junk(4087) + "%!PS-Adobe"), std::set<int32_t>{});
    EXPECT_EQ(AcceptedKinds(Junk(4080) + "StartFontMetrics"), std::set<int32_t>{20});
}

TEST(GContentSniffingTest, LeavesTheCallersStreamWhereItWas) {
    const std::string data = "%PDF-1.7\nrest of the file";
    const GBuffer bytes(data.data(), static_cast<int32_t>(data.size()));
    GMemoryInStream stream(bytes);
    GBuffer head;
    ASSERT_EQ(stream.Read(head, 5), 5);
    // The clone starts where the stream is, but the test reads from the start of the data.
    EXPECT_TRUE(SniffContentType(stream, kContentPDF));
    EXPECT_FALSE(IsEPS(stream));
    EXPECT_FALSE(IsMMType1Font(stream));
    GBuffer rest;
    ASSERT_EQ(stream.Read(rest, 100), int32_t(data.size()) - 5);
    EXPECT_EQ(GBuffer::ToStdString(rest), data.substr(5));
}

class UnclonableStream : public GMemoryInStream {
public:
    using GMemoryInStream::GMemoryInStream;
    GInStream* Clone() override { return nullptr; }
};

TEST(GContentSniffingTest, AnUnclonableStreamMatchesNothing) {
    const GBuffer bytes("%PDF-1.7\n");
    UnclonableStream stream(bytes);
    EXPECT_FALSE(SniffContentType(stream, kContentPDF));
}

// The id of what the call threw; 0 when it threw nothing.
int32_t ContentSniffingErrorIdOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

TEST(GContentSniffingTest, TestsFilesByPath) {
    const scratch::ScratchFolder scratch;
    const auto path = [&](const std::string& name) {
        return GPathName(scratch.Path(name).c_str());
    };
    std::string profile = BigEndian32(128) + "ADBE";
    profile.resize(128, '\0');
    scratch::WriteFile(scratch.Path("doc.pdf"), Junk(1019) + "%PDF-1.7\n" + Junk(9000));
    scratch::WriteFile(scratch.Path("late.pdf"), Junk(1020) + "%PDF-1.7\n");
    scratch::WriteFile(scratch.Path("profile.icc"), profile);
    scratch::WriteFile(scratch.Path("short"), "%PD");
    ASSERT_EQ(0, ::symlink(scratch.Path("doc.pdf").c_str(), scratch.Path("link").c_str()));
    ASSERT_EQ(0, ::mkdir(scratch.Path("folder.pdf").c_str(), 0755));

    struct Case {
        const char* name;
        int32_t kind;
        bool expected;
    };
    const Case cases[] = {
        {"doc.pdf", kContentPDF, true},      {"doc.pdf", kContentICCProfile, false},
        {"late.pdf", kContentPDF, false},    {"profile.icc", kContentICCProfile, true},
        {"profile.icc", kContentPDF, false}, {"short", kContentPDF, false},
        {"link", kContentPDF, true},         {"folder.pdf", kContentPDF, false},
        {"missing.pdf", kContentPDF, false}, {"doc.pdf", 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + std::to_string(c.kind));
        EXPECT_EQ(c.expected, IsFileOfType(path(c.name), c.kind));
    }
    EXPECT_EQ(40068,
              ContentSniffingErrorIdOf([] { IsFileOfType(GPathName("doc.pdf"), kContentPDF); }));

    // A file that is there but cannot be read is not silently "of another kind".
    ::chmod(scratch.Path("doc.pdf").c_str(), 0);
    const scratch::WithoutRightsOverride rights;
    if (scratch::WithoutRightsOverride::RightsEnforced(scratch.Path())) {
        EXPECT_EQ(40064,
                  ContentSniffingErrorIdOf([&] { IsFileOfType(path("doc.pdf"), kContentPDF); }));
    }
}

} // namespace
