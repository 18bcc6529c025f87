/*
 * Checks how GFCMapReader turns CMap programs into code-to-CID and code-to-Unicode maps, and how
 * those maps answer lookups. Most small programs sit in the table from Cases(): Build makes the
 * CMap, Ask puts each question to it, and question and answer are compared as text. The same table
 * serves again to hold the short identity read against the whole read. Published CMap files are
 * compared with another reader's results, and two stream classes bring in sources that cannot be
 * cloned or that fail. A reader is often kept for many programs in a row, so state left over from
 * one would show in the next.
 */
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/formats/GFCMapReader.h"
#include "fonts/management/GFCMapUnicodeImp.h"

#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFParsedStream.h"
#include "tests/TestTools.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/PdfminerCMapReadings.h"
#include "tests/fonts/PublishedCMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using fonttest::kPublishedCMaps;
using fonttest::PublishedCMapFiles;

// Two digits make one byte, so "208140" gives 20 81 40 and an odd last digit is dropped. Writing i
// + 1 < size() rather than i < size() - 1 keeps the unsigned size from wrapping on an empty
// string.
GBuffer FromHex(const std::string& hex) {
    GBuffer bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.AppendByte(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const unsigned char* bytes, int n) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < n; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

std::string ToHex(const GShortString& code) {
    return ToHex(code.Data(), code.Length());
}

std::string Join(const GTable<GShortString>& codes) {
    std::string joined;
    for (int32_t i = 0; i < codes.GetCount(); ++i)
        joined += (i ? " " : "") + ToHex(codes[i]);
    return joined;
}

// The number of digits sets the code's length, which is part of its identity: "41" and "0041" are
// different codes.
GShortString FCMapCode(const std::string& hex) {
    return GShortString(FromHex(hex));
}

// The result is null when the data holds no CMap, so callers test it before use. The length is
// passed along with the data instead of being found by a search for a NUL byte.
GSharedObject<GFCMapImp> ReadProgram(GFCMapReader& reader, const std::string& program) {
    GBuffer bytes(program.data(), static_cast<int32_t>(program.size()));
    GMemoryInStream stream(bytes);
    return reader.Read(stream);
}

// What a CMap answers to one question, as text: "-" for no answer.
std::string Ask(GFCMapReader& reader, const std::string& program, GFCMapImp& cmap,
                const std::string& what, const std::string& in) {
    // The kind is tested before each cast, so at most one of the two pointers is set. A question
    // that does not suit the CMap falls through to the "cannot ask" text or gives "not CID", which
    // makes a wrong table entry fail instead of crash.
    GFCMapCIDImp* cid =
        cmap.GetMapKind() == GFCMapImp::kToCID ? static_cast<GFCMapCIDImp*>(&cmap) : nullptr;
    GFCMapUnicodeImp* unicode = cmap.GetMapKind() == GFCMapImp::kToUnicode
                                    ? static_cast<GFCMapUnicodeImp*>(&cmap)
                                    : nullptr;
    GBuffer text;
    if (what == "cid" && cid) {
        int32_t value = 0;
        // The value starts at 0, so a plain "-" shows that GetCID itself stored -1 on failure.
        // Anything else comes out as "- but" and the number.
        const bool found = cid->GetCID(FCMapCode(in), value);
        return found ? std::to_string(value) : value == -1 ? "-" : "- but " + std::to_string(value);
    }
    if (what == "code" && cid) {
        GShortString code;
        const bool found = cid->GetCode(std::stoi(in), code);
        // A failed lookup must also leave the code empty; a leftover code shows up behind "- but".
        return found ? ToHex(code) : code.IsEmpty() ? "-" : "- but " + ToHex(code);
    }
    if (what == "codes" && cid) {
        GTable<GShortString> codes;
        cid->GetCodes(std::stoi(in), codes);
        return Join(codes);
    }
    if (what == "cids" && cid) {
        GTable<int32_t> cids;
        // A trailing "!" means that part of the string gave no CID. With 20 to 7E mapped from 1,
        // "2000" gives "1 !": 20 is CID 1, while 00 is in the code space but unmapped.
        const bool all = cid->GetCIDs(FromHex(in), cids);
        std::string list;
        for (int32_t i = 0; i < cids.GetCount(); ++i)
            list += (i ? " " : "") + std::to_string(cids[i]);
        return all ? list : list + " !";
    }
    if (what == "uni" && unicode) {
        GShortString value;
        return unicode->CodeToUnicode(FCMapCode(in), value) ? ToHex(value) : "-";
    }
    if (what == "codesof" && unicode) {
        GTable<GShortString> codes;
        // Several codes may share a value, and their order counts. In the overlapping three-byte
        // ranges, 0062 comes from 010011 as 0061 + 1 and from 010021 as 0041 + 21 hex, so the
        // answer is "010011 010021".
        const bool found = unicode->UnicodeToCodes(FCMapCode(in), codes);
        return found ? Join(codes) : "-";
    }
    if (what == "back" && unicode) {
        GBuffer code;
        // The input is one UTF-16 unit in hex. An equivalent character may stand in for it: with
        // only 03BC mapped, from code 05, asking for 00B5 also gives 05.
        if (!unicode->UnicodeToCode(static_cast<uint16_t>(std::stoi(in, nullptr, 16)), code))
            return "-";
        return ToHex(reinterpret_cast<const unsigned char*>(code.Data()), code.Length());
    }
    if (what == "split") {
        GTable<GShortString> codes;
        // With the spaces 00-80 and 8140-9FFC, "208140" splits into 20 and 8140. "2081" stops
        // after 20 because 81 lacks its second byte, and "20A0" because A0 starts no code; both
        // answers then end in "!".
        const bool all = cmap.SplitCodes(FromHex(in), codes);
        return all ? Join(codes) : Join(codes) + " !";
    }
    if (what == "equal") {
        // The second CMap comes fresh from the same program, while the first may already have
        // answered lookups. Asked after "back", this shows that a reverse lookup does not change
        // what IsEqual compares.
        GSharedObject<GFCMapImp> again = ReadProgram(reader, program);
        return cmap.IsEqual(*again) ? "1" : "0";
    }
    if (what == "info") {
        if (in == "wmode")
            return std::to_string(cmap.GetWritingMode());
        if (in == "ucoded")
            return cid ? std::to_string(cid->IsUnicodeCoded()) : "not CID";
        if (in == "lowest")
            return cid ? std::to_string(cid->GetLowestCID()) : "not CID";
        if (in == "highest")
            return cid ? std::to_string(cid->GetHighestCID()) : "not CID";
        if (in == "name")
            return GBuffer::ToStdString(cmap.GetName().Bytes());
        // The comma operator finishes the call that fills text before the conversion reads it.
        if (in == "registry")
            return (cmap.GetRegistry(text), GBuffer::ToStdString(text));
        if (in == "ordering")
            return (cmap.GetOrdering(text), GBuffer::ToStdString(text));
        if (in == "supplement")
            return std::to_string(cmap.GetSupplement());
        if (in == "version")
            return std::to_string(cmap.GetVersion());
        if (in == "usecmap")
            return cmap.GetUseCMapName(text) ? GBuffer::ToStdString(text) : "-";
        if (in == "spaces") {
            GTable<GCodeRange> ranges;
            cmap.GetCodeSpaceRanges(ranges);
            std::string list;
            for (int32_t i = 0; i < ranges.GetCount(); ++i) {
                list += (i ? " " : "") + ToHex(ranges[i].LowBytes(), ranges[i].Length()) + "-" +
                        ToHex(ranges[i].HighBytes(), ranges[i].Length());
            }
            return list;
        }
    }
    return "cannot ask " + what + " here";
}

// One line of dialogue with Ask. The form of "in" depends on "what": hex for codes, strings and
// Unicode values, decimal for CIDs, and a property name for "info".
struct Question {
    const char* what;
    const char* in;
    const char* expected;
};

struct CMapCase {
    const char* name;
    // A CMap program, or "name:" and the name of a code-to-CID CMap without mappings.
    std::string program;
    // The program of the CMap it uses, or null.
    const char* parent;
    // GFCMapImp::MapKind of the result; -1 for no CMap at all.
    int32_t kind;
    // Asked in this order of one and the same CMap object, so a question repeated in the list also
    // tests that the first lookup left the answer unchanged.
    std::vector<Question> questions;
};

// The name alone is enough for a CMap, so a program with this header and an empty body still reads
// as a code-to-CID CMap that maps nothing.
constexpr const char* kHeader = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                "/CMapName /Test-H def\n";

std::string WithHeader(const char* body) {
    return std::string(kHeader) + body + "\nendcmap CMapName currentdict /CMap defineresource pop";
}

GSharedObject<GFCMapImp> Build(GFCMapReader& reader, const std::string& program) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // substr(5) then drops "name:". Such a CMap gets its writing mode from its name, without a
    // program being read.
    if (program.rfind("name:", 0) == 0)
        return GSharedObject<GFCMapImp>(new GFCMapCIDImp(GString(program.substr(5).c_str())));
    return ReadProgram(reader, program);
}

const std::vector<CMapCase>& Cases() {
    // Ranges count each byte between its own bounds, last byte fastest. For <8140> <8241> from 10,
    // the codes 8140, 8141, 8240 and 8241 give 10, 11, 12 and 13; 81FF lies between the ends as a
    // number, but FF is outside 40 to 41, so it is unmapped. In a simple range the CID is the
    // start plus the distance: 817E is 3E hex, or 62, past 8140, so it gives 633 + 62 = 695.
    static const std::vector<CMapCase> cases = {
        // Names.
        {"vertical by its name",
         "name:90ms-RKSJ-V",
         nullptr,
         1,
         {{"info", "wmode", "1"}, {"info", "ucoded", "0"}}},
        {"horizontal by its name", "name:Identity-H", nullptr, 1, {{"info", "wmode", "0"}}},
        {"UTF-16 inside the name", "name:UniGB-UTF16-H", nullptr, 1, {{"info", "ucoded", "1"}}},
        {"UCS-2 inside the name", "name:UniJIS-UCS2-HW-H", nullptr, 1, {{"info", "ucoded", "1"}}},
        {"UCS-2 only at the end", "name:Adobe-Japan1-UCS2", nullptr, 1, {{"info", "ucoded", "0"}}},
        {"a name and nothing else maps nothing",
         "name:OsvFB-Empty-H",
         nullptr,
         1,
         {{"cid", "41", "-"},
          {"cid", "8140", "-"},
          {"code", "0", "-"},
          {"info", "lowest", "2147483647"},
          {"info", "highest", "-1"}}},

        // Code-to-CID mappings.
        {"two-byte range",
         WithHeader("1 begincidrange <8140> <817E> 633 endcidrange"),
         nullptr,
         1,
         {{"cid", "8140", "633"},
          {"cid", "817E", "695"},
          {"cid", "817F", "-"},
          {"code", "695", "817E"},
          {"info", "lowest", "633"},
          {"info", "highest", "695"}}},
        {"a later single code replaces the range's mapping",
         WithHeader("1 begincidrange <00> <FF> 1 endcidrange 1 begincidchar <41> 5 endcidchar"),
         nullptr,
         1,
         {{"cid", "41", "5"},
          {"cid", "42", "67"},
          {"code", "66", "41"},
          {"code", "5", "41"},
          {"codes", "5", "41"}}},
        {"three-byte range, then notdef mappings",
         WithHeader("1 begincidrange <A1A1A1> <A1A1FF> 100 endcidrange\n"
                    "1 beginnotdefrange <A1A200> <A1A2FF> 1 endnotdefrange\n"
                    "1 beginnotdefchar <A1A300> 2 endnotdefchar"),
         nullptr,
         1,
         {{"cid", "A1A1A5", "104"},
          {"code", "104", "A1A1A5"},
          {"cid", "A1A210", "17"},
          {"cid", "A1A300", "2"},
          {"cid", "A1A301", "-"},
          {"info", "highest", "194"}}},
        {"a box range walks the last byte fastest",
         WithHeader("1 begincidrange <8140> <8241> 10 endcidrange"),
         nullptr,
         1,
         {{"cid", "8141", "11"}, {"cid", "8240", "12"}, {"cid", "81FF", "-"}}},
        {"codes split by the code space",
         WithHeader("2 begincodespacerange <00> <80> <8140> <9FFC> endcodespacerange\n"
                    "1 begincidrange <8140> <817E> 633 endcidrange\n"
                    "1 begincidrange <20> <7E> 1 endcidrange"),
         nullptr,
         1,
         {{"split", "208140", "20 8140"},
          {"split", "2081", "20 !"},
          {"split", "20A0", "20 !"},
          {"cids", "208140", "1 633"},
          {"cids", "20814020", "1 633 1"},
          {"cids", "2000", "1 !"}}},
        {"the code space and unmapped codes come from the parent",
         WithHeader("/Test-P usecmap 1 begincidchar <8141> 900 endcidchar"),
         "/CMapName /Test-P def 2 begincodespacerange <00> <80> <8140> <9FFC> endcodespacerange\n"
         "1 begincidrange <8140> <817E> 633 endcidrange",
         1,
         {{"info", "spaces", "00-80 8140-9FFC"},
          {"info", "usecmap", "Test-P"},
          {"split", "208140", "20 8140"},
          {"cid", "8140", "633"},
          {"cid", "8141", "900"},
          {"code", "633", "8140"},
          {"code", "634", "-"},
          {"codes", "633", "8140"},
          {"info", "lowest", "633"},
          {"info", "highest", "900"}}},

        // The program reader.
        {"the published example",
         WithHeader("1 begincodespacerange <00> <FF> endcodespacerange\n"
                    "2 begincidrange <20> <7E> 1 <A0> <A0> 96 endcidrange"),
         nullptr,
         1,
         {{"cid", "20", "1"},
          {"cid", "7E", "95"},
          {"cid", "A0", "96"},
          {"info", "name", "Test-H"}}},
        {"a name without mappings", WithHeader(""), nullptr, 1, {{"cid", "20", "-"}}},
        {"no name and no mapping", "begincmap /CMapType 1 def endcmap", nullptr, -1, {}},
        {"nothing at all", "", nullptr, -1, {}},
        {"CIDSystemInfo values",
         "/CIDSystemInfo << /Registry(Adobe)/Ordering (Ja pan1) /Supplement 6 >> def\n"
         "/CMapName /Test-V def /CMapVersion 10.003 def /WMode 1 def",
         nullptr,
         1,
         {{"info", "registry", "Adobe"},
          {"info", "ordering", "Ja"},
          {"info", "supplement", "6"},
          {"info", "version", "10"},
          {"info", "wmode", "1"},
          {"info", "name", "Test-V"}}},
        {"the used CMap's name comes before the keyword",
         "/CMapName /90ms-RKSJ-V def /90ms-RKSJ-H usecmap",
         nullptr,
         1,
         {{"info", "usecmap", "90ms-RKSJ-H"}}},
        {"a count shorter than the section",
         WithHeader("2 begincidchar <41> 1 <42> 2 <43> 3 endcidchar"),
         nullptr,
         1,
         {{"cid", "41", "1"}, {"cid", "42", "2"}, {"cid", "43", "-"}}},
        {"hex strings with blanks, odd digits and lower case",
         WithHeader("3 begincidchar < 4 1 > 1 <4> 2 <aB> 3 endcidchar"),
         nullptr,
         1,
         {{"cid", "41", "1"}, {"cid", "40", "2"}, {"cid", "AB", "3"}}},

        // Code-to-Unicode mappings.
        {"a bf section first makes a Unicode CMap; cid sections are passed over",
         WithHeader("1 beginbfchar <41> <42> endbfchar 1 begincidchar <43> 7 endcidchar"),
         nullptr,
         2,
         {{"uni", "41", "0042"}, {"uni", "43", "-"}, {"uni", "07", "-"}}},
        {"the last mapping of a code wins",
         WithHeader("2 beginbfchar <41> <0041> <41> <0042> endbfchar"),
         nullptr,
         2,
         {{"uni", "41", "0042"}}},
        {"one-byte range",
         WithHeader("1 beginbfrange <20> <22> <0041> endbfrange"),
         nullptr,
         2,
         {{"uni", "20", "0041"}, {"uni", "22", "0043"}, {"uni", "23", "-"}}},
        {"two-byte range walked as a box",
         WithHeader("1 beginbfrange <8140> <8241> <3000> endbfrange"),
         nullptr,
         2,
         {{"uni", "8140", "3000"},
          {"uni", "8141", "3001"},
          {"uni", "8240", "3002"},
          {"uni", "8241", "3003"},
          {"uni", "81FF", "-"}}},
        {"the value carries into its high byte",
         WithHeader("1 beginbfrange <01> <03> <00FF> endbfrange"),
         nullptr,
         2,
         {{"uni", "01", "00FF"}, {"uni", "02", "0100"}, {"uni", "03", "0101"}}},
        {"an array of destinations runs past the range",
         WithHeader("1 beginbfrange <01> <03> [<0041> <0042> <0043> <0044>] endbfrange"),
         nullptr,
         2,
         {{"uni", "01", "0041"}, {"uni", "03", "0043"}, {"uni", "04", "0044"}}},
        {"a three-byte code's own mapping before a range added later",
         WithHeader("1 beginbfchar <010005> <0058> endbfchar\n"
                    "1 beginbfrange <010000> <0100FF> <0041> endbfrange"),
         nullptr,
         2,
         {{"uni", "010005", "0058"}, {"uni", "010006", "0047"}, {"codesof", "0046", "010005"}}},
        {"a three-byte code's own mapping before a range added earlier",
         WithHeader("1 beginbfrange <010000> <0100FF> <0041> endbfrange\n"
                    "1 beginbfchar <010005> <0058> endbfchar"),
         nullptr,
         2,
         {{"uni", "010005", "0058"}}},
        {"overlapping three-byte ranges: the last added answers",
         WithHeader("2 beginbfrange <010000> <0100FF> <0041> <010010> <01001F> <0061> endbfrange"),
         nullptr,
         2,
         {{"uni", "010011", "0062"},
          {"uni", "010020", "0061"},
          {"codesof", "0062", "010011 010021"}}},
        {"the shorter code first on the way back",
         WithHeader("2 beginbfchar <0102> <0041> <03> <0041> endbfchar"),
         nullptr,
         2,
         {{"codesof", "0041", "03 0102"},
          {"back", "0041", "03"},
          {"back", "0041", "03"},
          {"equal", "", "1"}}},
        {"an equivalent character stands in",
         WithHeader("1 beginbfchar <05> <03BC> endbfchar"),
         nullptr,
         2,
         {{"back", "00B5", "05"}, {"back", "0041", "-"}}},
        {"the used Unicode CMap answers what this one does not map",
         WithHeader("/Test-P usecmap 2 beginbfchar <01> <0041> <02> <0058> endbfchar"),
         "/CMapName /Test-P def 3 beginbfchar <02> <0042> <03> <0041> <04> <0043> endbfchar",
         2,
         {{"uni", "03", "0041"},
          {"uni", "02", "0058"},
          {"codesof", "0041", "01 03"},
          {"codesof", "0042", "-"},
          {"codesof", "0043", "04"}}},

        // Damaged and hostile programs.
        {"a count far beyond the file",
         WithHeader("2147483647 begincodespacerange <00> <FF> endcodespacerange"),
         nullptr,
         1,
         {{"info", "spaces", "00-FF"}}},
        {"a section ends at its end keyword, not at its count",
         WithHeader("3 begincidrange <20> <21> 1 endcidrange 1 begincidchar <41> 7 endcidchar"),
         nullptr,
         1,
         {{"cid", "21", "2"}, {"cid", "41", "7"}}},
        {"a section ends at the end of the data",
         WithHeader("5 beginbfchar <41> <0061>"),
         nullptr,
         2,
         {{"uni", "41", "0061"}}},
        {"numbers that overflow stay at the largest int",
         "/CMapName /Big def /CMapVersion 99999999999 def 1 begincidchar <41> 4294967297 "
         "endcidchar",
         nullptr,
         1,
         {{"info", "version", "2147483647"}, {"cid", "41", "2147483647"}}},
        {"CIDs beyond the reverse table",
         WithHeader(
             "1 begincidchar <41> 70000 endcidchar 1 begincidrange <00> <FF> 65500 endcidrange"),
         nullptr,
         1,
         {{"cid", "41", "65565"},
          {"code", "65535", "23"},
          {"code", "65536", "-"},
          {"code", "70000", "-"},
          {"codes", "70000", ""},
          {"code", "-5", "-"},
          {"info", "highest", "70000"}}},
        {"ranges GCodeRange refuses are passed over",
         WithHeader("1 begincodespacerange <0000000000> <FFFFFFFFFF> endcodespacerange\n"
                    "3 begincidrange <0102030405> <0102030409> 5 <00000000> <01FFFFFF> 0\n"
                    "<00000000> <000000FF> 7 endcidrange\n"
                    "1 beginbfrange <0102030405> <0102030409> <0041> endbfrange"),
         nullptr,
         1,
         {{"info", "spaces", ""},
          {"cid", "0102030405", "-"},
          {"cid", "00000001", "8"},
          {"cid", "01000001", "-"},
          {"code", "8", "00000001"}}},
        {"a high code shorter than the low one",
         WithHeader("1 begincidrange <8140> <81> 1 endcidrange"),
         nullptr,
         1,
         {{"cid", "8140", "-"}}},
    };
    // In the case of CIDs beyond the reverse table, code 41 is first given 70000 and then
    // overwritten by the range: 65500 + 65 = 65565. CID 65535 is 35 past the range's start, so it
    // leads back to code 23 hex. From 65536 on there is no way back to a code, though the forward
    // lookup still works, and the highest CID stays at 70000 even after that mapping has been
    // replaced.
    return cases;
}

// Data without a break in a megabyte is no CMap program: reading it must stop without
// gathering it whole. After a mapping section the program is damaged instead, and must not
// pass as a complete CMap.
TEST(GFCMapTest, AnOverlongTokenEndsTheReading) {
    GFCMapReader reader;
    const std::string blob(1 << 20, 'x');
    // Nothing in the data has marked it as a CMap yet, so the overlong token gives null and not an
    // exception.
    EXPECT_TRUE(ReadProgram(reader, blob).IsNull());

    const std::string damaged = "/CMapName /Damaged def\n1 begincodespacerange <00> <FF> "
                                "endcodespacerange\n1 begincidchar <41> 7 endcidchar\n" +
                                blob;
    // A plain try block is used because the exception's code is checked as well as its type; the
    // line after the read is reached only when nothing was thrown.
    try {
        ReadProgram(reader, damaged);
        ADD_FAILURE() << "a damaged program read as complete";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), GFException::kCMapNotSupported);
    }
    // The reader is ready for the next program.
    GSharedObject<GFCMapImp> good = ReadProgram(
        reader, "/CMapName /Good def\n1 begincodespacerange <00> <FF> endcodespacerange\n"
                "1 begincidchar <41> 7 endcidchar\nendcmap\n");
    ASSERT_FALSE(good.IsNull());
    int32_t cid = -1;
    EXPECT_TRUE(static_cast<GFCMapCIDImp&>(*good).GetCID(GShortString(0x41u, 1), cid));
    EXPECT_EQ(cid, 7);
}

TEST(GFCMapTest, EdgeCasesOfProgramsAndLookups) {
    GFCMapReader reader;
    for (const CMapCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        GSharedObject<GFCMapImp> cmap = Build(reader, c.program);
        // There is no object to question, so the loop must move on before the CMap is
        // dereferenced.
        if (c.kind < 0) {
            EXPECT_TRUE(cmap.IsNull());
            continue;
        }
        ASSERT_FALSE(cmap.IsNull());
        EXPECT_EQ(cmap->GetMapKind(), c.kind);
        if (c.parent) {
            GSharedObject<GFCMapImp> parent = ReadProgram(reader, c.parent);
            ASSERT_FALSE(parent.IsNull());
            // What the child lacks comes from the parent. In the Test-P case the parent maps 8141
            // to 634, but the child maps it to 900, so no code is left for CID 634. The lowest
            // CID, 633, is the parent's and the highest, 900, the child's. The parent handle ends
            // with this block, before the questions are asked, so the child has to keep the parent
            // alive itself.
            cmap->SetUseCMap(parent.Get());
        }
        for (const Question& q : c.questions) {
            SCOPED_TRACE(std::string(q.what) + " " + q.in);
            EXPECT_EQ(Ask(reader, c.program, *cmap, q.what, q.in), q.expected);
        }
    }
}

} // namespace

namespace {

std::string Upper(std::string hex) {
    for (char& c : hex) {
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return hex;
}

// A code number of a bf section as the shortest code of the CMap's code space.
GShortString CodeInSpace(const GFCMapImp& cmap, uint32_t number) {
    for (int length = 1; length <= 4; ++length) {
        // Lengths too short for the number are passed over: 8140 hex shifted by 8 leaves 81, so
        // one byte will not do and two are tried. The test for length 4 comes first because
        // shifting a 32-bit value by 32 is undefined.
        if (length < 4 && number >> (8 * length) != 0)
            continue;
        GShortString code(number, length);
        if (cmap.InCodeSpace(code))
            return code;
    }
    // A number that lies in no code space range is taken as a two-byte code.
    return GShortString(number, 2);
}

// The kind, name and writing mode of a CMap.
std::string Described(const GFCMapImp& cmap) {
    return GBuffer::ToStdString(cmap.GetKind().Text()) + " " +
           GBuffer::ToStdString(cmap.GetName().Bytes()) + " " +
           std::to_string(cmap.GetWritingMode());
}

// What a read makes of a program, as text: the kind, name and writing mode of the CMap, "none",
// or the exception's code.
std::string WholeRead(GFCMapReader& reader, GInStream& stream) {
    // Failures become text, so the two ways of reading can be compared even when they refuse a
    // program. A GFException keeps its code, as in "throws 700041"; other exceptions, such as the
    // one from FailingStream, give the bare word.
    try {
        GSharedObject<GFCMapImp> cmap = reader.Read(stream);
        return cmap.IsNull() ? "none" : Described(*cmap);
    } catch (const GFException& e) {
        return "throws " + std::to_string(e.GetCode());
    } catch (const GException&) {
        return "throws";
    }
}

std::string IdentityRead(GFCMapReader& reader, GInStream& stream) {
    try {
        GFCMapReader::Identity identity;
        // The text has the same layout as that of Described, so the two can be compared as plain
        // strings.
        if (!reader.ReadIdentity(stream, identity))
            return "none";
        return GBuffer::ToStdString(identity.kind.Text()) + " " +
               GBuffer::ToStdString(identity.name.Bytes()) + " " +
               std::to_string(identity.writingMode);
    } catch (const GFException& e) {
        return "throws " + std::to_string(e.GetCode());
    } catch (const GException&) {
        return "throws";
    }
}

TEST(GFCMapTest, PublishedCMapsMapAsPdfminerReadsThem) {
    QZV_NEED_TOOLS(fonttest::kPython);
    const std::vector<std::string> files = PublishedCMapFiles();
    QZV_NEED(!files.empty(), "the CMap files of poppler-data");
    std::string samples;
    fonttest::SplitCMapReadings(fonttest::PdfminerCMapReadings(files), &samples, nullptr);
    // The samples are lines of a tag and two fields. A FILE line names the CMap that the following
    // lines speak of and a KIND line names its family, so cmap, file and family carry over from
    // one line to the next.
    std::istringstream reference(samples);

    GFCMapReader reader;
    GSharedObject<GFCMapImp> cmap;
    std::string file;
    std::string family;
    int32_t compared = 0;
    size_t filesListed = 0;
    int32_t vertical = 0;
    int32_t unicode = 0;
    std::string line;
    while (std::getline(reference, line)) {
        std::istringstream fields(line);
        std::string tag, first, second;
        fields >> tag >> first >> second;
        if (tag == "FILE") {
            file = first;
            ++filesListed;
            cmap = reader.ReadFile(GPathName(file.c_str()));
            EXPECT_FALSE(cmap.IsNull()) << file;
            // A file search reads the identity alone; it is that of the whole CMap.
            GFileInStream identity{GPathName(file.c_str())};
            // The whole read is finished before the identity is taken from a stream of its own,
            // with the same reader.
            const std::string described = cmap.IsNull() ? "none" : Described(*cmap);
            EXPECT_EQ(IdentityRead(reader, identity), described) << file;
            vertical += cmap.IsNull() ? 0 : cmap->GetWritingMode() == 1;
            unicode += cmap.IsNull() ? 0 : cmap->GetMapKind() == GFCMapImp::kToUnicode;
            continue;
        }
        // The missing CMap was reported at its FILE line; the samples that belong to it are
        // skipped, not failed one by one.
        if (cmap.IsNull())
            continue;
        SCOPED_TRACE(file + ": " + line);
        // The first mapping section decides the kind, and sections of the other family are
        // passed over.
        if (tag == "KIND") {
            family = first;
            EXPECT_EQ(cmap->GetMapKind(),
                      family == "bf" ? GFCMapImp::kToUnicode : GFCMapImp::kToCID);
            continue;
        }
        // U lines belong to the bf family, and the other sample lines to the cid family. Lines
        // that do not match the family of the first mapping section are skipped, because the CMap
        // passed over those sections.
        if ((tag == "U") != (family == "bf"))
            continue;
        ++compared;
        if (tag == "U") {
            ASSERT_EQ(cmap->GetMapKind(), GFCMapImp::kToUnicode);
            const auto& unicode = static_cast<const GFCMapUnicodeImp&>(*cmap);
            GShortString value;
            // A U line gives its code as a decimal number without a length, so CodeInSpace has to
            // find the length first.
            EXPECT_TRUE(unicode.CodeToUnicode(
                CodeInSpace(*cmap, static_cast<uint32_t>(std::stoul(first))), value));
            // A one-byte destination is widened to a UTF-16 unit.
            EXPECT_EQ(ToHex(value), second.size() == 2 ? "00" + Upper(second) : Upper(second));
            continue;
        }
        ASSERT_EQ(cmap->GetMapKind(), GFCMapImp::kToCID);
        const auto& cid = static_cast<const GFCMapCIDImp&>(*cmap);
        // A C line goes forward, from a hex code to a decimal CID.
        if (tag == "C") {
            int32_t found = -1;
            EXPECT_TRUE(cid.GetCID(FCMapCode(first), found));
            EXPECT_EQ(found, std::stoi(second));
        } else if (tag == "R" && std::stol(first) < GFCMapCIDImp::kReverseCIDs) {
            // An R line goes backward, from a decimal CID to a hex code. CIDs from kReverseCIDs on
            // are left out, since the reverse table does not hold them.
            GShortString code;
            EXPECT_TRUE(cid.GetCode(std::stoi(first), code));
            EXPECT_EQ(ToHex(code), Upper(second));
        }
    }
    // These counts keep the test from passing on empty or cut-off reference data, where the loop
    // would have little or nothing to compare.
    EXPECT_EQ(filesListed, files.size());
    EXPECT_GT(compared, int32_t(files.size()) * 20);
    // Both writing modes and both kinds are among the identities compared.
    EXPECT_GT(vertical, 50);
    EXPECT_GT(unicode, 5);
}

} // namespace

namespace {

std::string ReadAll(GInStream& stream) {
    std::string bytes;
    GBuffer chunk;
    // The loop ends when Read returns 0 or less. It relies on each call replacing the chunk's
    // contents, since the whole chunk is appended every time.
    while (stream.Read(chunk, 4096) > 0)
        bytes.append(chunk.Data(), static_cast<size_t>(chunk.Length()));
    return bytes;
}

// The program comes back byte for byte from every copy, however far the reader got, and a CMap
// made from a name has none to give.
TEST(GFCMapTest, KeepsTheProgramItWasReadFrom) {
    const std::string path = std::string(kPublishedCMaps) + "/Adobe-Japan1/90ms-RKSJ-H";
    QZV_NEED(!fonttest::ReadWholeFile(path).empty(), "the CMap files of poppler-data");
    const std::string original = fonttest::ReadWholeFile(path);
    GFCMapReader reader;
    GSharedObject<GFCMapImp> cmap = reader.ReadFile(GPathName(path.c_str()));
    ASSERT_FALSE(cmap.IsNull());
    // The second pass shows that reading one opened stream to its end does not use up the program
    // for the next. The caller owns each stream.
    for (int pass = 0; pass < 2; ++pass) {
        std::unique_ptr<GInStream> program(cmap->OpenSource());
        EXPECT_EQ(ReadAll(*program), original);
    }
    // The copy is of the other kind of CMap on purpose: the program has to come across through the
    // common base, whatever the mappings are.
    GFCMapUnicodeImp copy(*cmap);
    std::unique_ptr<GInStream> fromCopy(copy.OpenSource());
    EXPECT_EQ(ReadAll(*fromCopy), original);

    GFCMapCIDImp named(GString("Identity-H"));
    try {
        // The delete frees the stream should one be returned after all; the expected path leaves
        // through the exception.
        delete named.OpenSource();
        ADD_FAILURE() << "a CMap without a program gave one";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), GFException::kCMapNotFound);
    }
}

// A source that cannot be cloned, as some decoders are: the reader and the kept program then
// share the one stream.
class UnclonableStream : public GInStream {
public:
    explicit UnclonableStream(const GBuffer& data) : mInner(data) {}
    // A null clone is how this stream says that it cannot be copied; the other calls go straight
    // through to the inner stream.
    GInStream* Clone() override { return nullptr; }
    int32_t Read(GBuffer& out, int32_t n) override { return mInner.Read(out, n); }
    void Rewind() override { mInner.Rewind(); }

private:
    GMemoryInStream mInner;
};

// A program longer than the reader's first chunk, read from such a stream, must be read whole
// and kept whole: every two-byte code maps as when the file is read.
TEST(GFCMapTest, ReadsAndKeepsAProgramFromAStreamThatCannotBeCloned) {
    const std::string path = std::string(kPublishedCMaps) + "/Adobe-Japan1/90ms-RKSJ-H";
    QZV_NEED(!fonttest::ReadWholeFile(path).empty(), "the CMap files of poppler-data");
    const std::string original = fonttest::ReadWholeFile(path);
    // A short program could arrive in a single chunk and would then not test the later reads at
    // all.
    ASSERT_GT(original.size(), 4096u);
    GFCMapReader reader;
    GSharedObject<GFCMapImp> fromFile = reader.ReadFile(GPathName(path.c_str()));
    const GBuffer data(original.data(), static_cast<int32_t>(original.size()));
    UnclonableStream stream(data);
    GSharedObject<GFCMapImp> fromStream = reader.Read(stream);
    ASSERT_FALSE(fromFile.IsNull());
    ASSERT_FALSE(fromStream.IsNull());
    const auto& a = static_cast<const GFCMapCIDImp&>(*fromFile);
    const auto& b = static_cast<const GFCMapCIDImp&>(*fromStream);
    int32_t differing = 0;
    for (int32_t code = 0; code < 0x10000; ++code) {
        GShortString bytes(static_cast<unsigned>(code), 2);
        int32_t cidA = -1;
        int32_t cidB = -1;
        // The left side of the || is evaluated in full first, so both CIDs are filled in before
        // they are compared. A difference in found or not found counts as much as one in the
        // value, and counting gives one failure instead of up to 65,536.
        if (a.GetCID(bytes, cidA) != b.GetCID(bytes, cidB) || cidA != cidB)
            ++differing;
    }
    EXPECT_EQ(differing, 0);
    // The reading has already moved the shared stream forward, so the text is complete only if the
    // program is opened from its start again.
    std::unique_ptr<GInStream> program(fromStream->OpenSource());
    EXPECT_EQ(ReadAll(*program), original);
}

// Handles built from a program that is no font hold the CMap of the program's kind.
TEST(GFCMapTest, HandlesReadProgramsThatAreNoFont) {
    struct HandleCase {
        const char* name;
        std::string program;
        const char* kind;
    };
    const HandleCase cases[] = {
        {"code to CID", WithHeader("1 begincidchar <41> 7 endcidchar"), "CMapCID"},
        {"code to Unicode", WithHeader("1 beginbfchar <41> <0041> endbfchar"), "CMapUnicode"},
        {"neither", "1 2 3 begin end", "Unknown"},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer bytes(c.program.data(), static_cast<int32_t>(c.program.size()));
        GMemoryInStream stream(bytes);
        GFParsedStream handle(stream);
        EXPECT_EQ(GBuffer::ToStdString(handle.GetKind().Text()), c.kind);
    }
    const std::string path = fonttest::ScratchPath("Test-H");
    fonttest::WriteWholeFile(path, WithHeader("1 begincidchar <41> 7 endcidchar"));
    // The handle is a temporary that is gone after this statement, so the path asked for next must
    // have been kept by the CMap object.
    GFCMapCID fromFile(GFParsedStream(GPathName(path.c_str())));
    EXPECT_EQ(fromFile.GetPathName(), GPathName(path.c_str()));
}

} // namespace

namespace {

// Delivers the first chunk of a program, then fails.
class FailingStream : public GInStream {
public:
    explicit FailingStream(const std::string& bytes) : mBytes(bytes), mDelivered(false) {}
    // A clone starts with nothing delivered, so it too hands out one chunk before it fails.
    GInStream* Clone() override { return new FailingStream(mBytes); }
    // One call gives at most n bytes from the start of the text, and the next call throws, even if
    // the text was longer. There is no regular end of data: a reader that asks again after the
    // first chunk gets the exception.
    int32_t Read(GBuffer& out, int32_t n) override {
        if (mDelivered)
            throw GSimpleException(GException::kGeneral);
        mDelivered = true;
        out.Assign(mBytes.data(), std::min<int32_t>(n, static_cast<int32_t>(mBytes.size())));
        return out.Length();
    }
    void Rewind() override { mDelivered = false; }

private:
    std::string mBytes;
    bool mDelivered;
};

// A failed read leaves nothing behind for the next one: no half-read chunk, no number, no text.
TEST(GFCMapTest, ReaderStartsAfreshAfterAFailedRead) {
    GFCMapReader reader;
    std::string program = "/CMapName /Broken-H def 7 begincidchar <41> 3 ";
    // The blanks bring the text to three bytes short of a chunk and "<4" to one byte short, so all
    // of it fits in one chunk. The failure then comes with a count of 7 pending, the number 3 read
    // and a hex string open after its first digit.
    program.resize(GFCMapReader::kChunkSize - 3, ' ');
    program += "<4";
    FailingStream failing(program);
    EXPECT_THROW(reader.Read(failing), GException);

    // This program is made to pick up leftovers. A kept "<4" would join with "2>" to give the code
    // 42, and a kept count of 7 would stand in for the missing one before begincidchar; 42 would
    // then map to 9. The name must be the new one too.
    GSharedObject<GFCMapImp> cmap =
        ReadProgram(reader, "/CMapName /Next-H def begincidchar 2> 9 endcidchar");
    ASSERT_FALSE(cmap.IsNull());
    EXPECT_EQ(GBuffer::ToStdString(cmap->GetName().Bytes()), "Next-H");
    int32_t cid = 0;
    EXPECT_FALSE(static_cast<GFCMapCIDImp&>(*cmap).GetCID(FCMapCode("42"), cid));
}

// A chain of used CMaps that comes back to its start would send every lookup round for ever.
TEST(GFCMapTest, UsedCMapsNeverFormALoop) {
    GSharedObject<GFCMapImp> first(new GFCMapCIDImp(GString("First-H")));
    GSharedObject<GFCMapImp> second(new GFCMapCIDImp(GString("Second-H")));
    // The shortest loop is a CMap that uses itself. Next, second uses first, which is allowed;
    // letting first use second would close a loop of two, so it has to be refused.
    EXPECT_THROW(first->SetUseCMap(first.Get()), GFException);
    second->SetUseCMap(first.Get());
    EXPECT_THROW(first->SetUseCMap(second.Get()), GFException);
    // The refused calls must leave no link behind, not even a partly set one.
    EXPECT_EQ(first->GetUseCMap(), nullptr);
    second->SetUseCMap(nullptr);
}

} // namespace

namespace {

// A file search reads only the identity of a CMap; it must be the identity of the CMap a whole
// read makes, token for token, damaged programs and refusals included.
TEST(GFCMapTest, TheIdentityIsThatOfTheWholeRead) {
    const std::string overlong(1 << 20, 'x');
    struct Case {
        const char* name;
        std::string program;
        // What both reads give, for the programs made here.
        const char* expected;
    };
    // In a section, tokens are taken as entries whatever they are: with a count of 2, "/WMode 1"
    // becomes the second pair and the writing mode stays 0. A hex string used as a name loses its
    // first byte, where the slash would be, so <41424344> gives "BCD". "Only-V" stays horizontal,
    // because in a program only /WMode sets the mode. The case with the NUL byte passes its
    // length, 27, since a plain literal would end at that byte.
    const Case cases[] = {
        {"empty", "", "none"},
        {"no CMap", "%!PS-Adobe-3.0\n/Helvetica findfont 12 scalefont setfont\n", "none"},
        {"overlong token in data of no CMap", "1 dict begin " + overlong, "none"},
        {"overlong token after a name", "/CMapName /Long-H def " + overlong, "throws 700041"},
        {"overlong token after a mapping",
         "/CMapName /Long-H def 1 begincidchar <41> 7 endcidchar " + overlong, "throws 700041"},
        {"a name and no mapping", "/CMapName /Only-V def", "CMapCID Only-V 0"},
        {"the name keyword as the last token", "1 begincidchar <41> 7 endcidchar /CMapName",
         "CMapCID  0"},
        {"a name after the mappings", "1 beginbfchar <41> <0041> endbfchar /CMapName /Late-H def",
         "CMapUnicode Late-H 0"},
        {"the last of two names", "/CMapName /A-H def /WMode 1 def /CMapName /B-H def",
         "CMapCID B-H 1"},
        {"a hex string for a name", "/CMapName <41424344> def", "CMapCID BCD 0"},
        {"keywords taken as entries of a section",
         "/CMapName /S-H def 2 begincidchar <41> 7 /WMode 1 endcidchar", "CMapCID S-H 0"},
        {"keywords inside a bf array",
         "/CMapName /A-H def 1 beginbfrange <41> <43> [<0041> /WMode 1 <0042>] endbfrange",
         "CMapUnicode A-H 0"},
        {"bf first, cid passed over",
         "/CMapName /U-H def 1 beginbfchar <41> <0041> endbfchar 1 begincidchar <42> 3 "
         "endcidchar /WMode 1",
         "CMapUnicode U-H 1"},
        {"cid first, bf passed over",
         "/CMapName /C-H def 1 begincidrange <00> <FF> 1 endcidrange 1 beginbfchar <41> <0041> "
         "endbfchar",
         "CMapCID C-H 0"},
        {"a section cut off by the end", "/CMapName /E-H def 3 begincidrange <00> <FF>",
         "CMapCID E-H 0"},
        {"a count beyond the entries", "/CMapName /N-H def 99999999 beginnotdefchar <41> 1",
         "CMapCID N-H 0"},
        {"a NUL byte between tokens", std::string("/CMapName\0/Z-H def /WMode 1", 27),
         "CMapCID Z-H 1"},
        {"a used CMap and no mapping", "/CMapName /V-V def /V-H usecmap /WMode 1 def",
         "CMapCID V-V 1"},
        {"endcmap ends the program", "/CMapName /End-H def endcmap /CMapName /After-H def",
         "CMapCID End-H 0"},
    };
    GFCMapReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer bytes(c.program.data(), static_cast<int32_t>(c.program.size()));
        // Each read gets a stream of its own, since reading moves the stream on.
        GMemoryInStream whole(bytes);
        GMemoryInStream identity(bytes);
        // The fixed text checks the whole read, and the whole read then checks the identity read,
        // so a failure shows which of the two went wrong.
        const std::string expected = WholeRead(reader, whole);
        EXPECT_EQ(expected, c.expected);
        EXPECT_EQ(IdentityRead(reader, identity), expected);
    }
    for (const CMapCase& c : Cases()) {
        // These entries hold only a name, with no program text to read.
        if (c.program.rfind("name:", 0) == 0)
            continue;
        SCOPED_TRACE(c.name);
        GBuffer bytes(c.program.data(), static_cast<int32_t>(c.program.size()));
        GMemoryInStream whole(bytes);
        GMemoryInStream identity(bytes);
        // The order in which the two arguments are evaluated is not fixed, and both use the same
        // reader, so neither read may leave state behind that the other could see.
        EXPECT_EQ(IdentityRead(reader, identity), WholeRead(reader, whole));
    }
    // A stream that fails half way fails both reads.
    std::string program = "/CMapName /Broken-H def 7 begincidchar <41> 3 ";
    // Ten bytes more than a chunk force a second call to Read, which throws. The open section asks
    // for 7 entries and has one, so the identity read cannot stop early either.
    program.resize(GFCMapReader::kChunkSize + 10, ' ');
    FailingStream failingWhole(program);
    FailingStream failingIdentity(program);
    // There is no code after "throws" because the stream's own exception must come through as it
    // is, not turned into a GFException.
    EXPECT_EQ(WholeRead(reader, failingWhole), "throws");
    EXPECT_EQ(IdentityRead(reader, failingIdentity), "throws");
}

} // namespace
