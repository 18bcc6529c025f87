// Document-information keys and their XMP properties: the key table, the text lists, reads by
// value kind and the writes, checked on packets written out by hand and by exiftool and Python's
// XML parser on the packets written.
#include "model/GOInfoKeys.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOXMPMetadata.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/resources/XMPTestPackets.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goinfokeystest {

namespace {

using namespace xmptest;

// Encodes to UTF-8 and copies into a standard string, so that the test framework can compare
// library texts with literals and print them on a mismatch.
std::string Str(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

// Reverse of Str for UTF-8 input. The length comes from the string's own size rather than from a
// search for a terminator.
GString Text(const std::string& utf8) {
    return GString(GBuffer(utf8.data(), static_cast<int32_t>(utf8.size())), GUtf8EncodingGet(),
                   false);
}

// Turns a library table into a vector, so one equality check covers the count, the order and the
// content of its items.
std::vector<std::string> Items(const GTable<GString>& table) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        items.push_back(Str(table[i]));
    return items;
}

// Reverse of Items. An empty vector gives an empty table, which is a different input from a table
// holding one empty text.
GTable<GString> Table(const std::vector<std::string>& items) {
    GTable<GString> table;
    for (const std::string& item : items)
        table.Append(Text(item));
    return table;
}

// The instant as the C library writes it in universal time, read as a PDF date.
GDate UniversalDate(std::time_t instant) {
    // The fields live on the stack and gmtime_r fills them in place, so the result does not depend
    // on the shared buffer that gmtime uses.
    std::tm fields{};
    gmtime_r(&instant, &fields);
    char text[32];
    // The format writes "D:", fourteen digits and "Z", as in D:20220102030405Z: 17 characters and
    // a terminator for a four-digit year, well within the 32 bytes.
    std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &fields);
    GDate date;
    // FromPDFString returns nonzero when it could read the text. The fatal form of the check is
    // not possible here, as it returns without a value and this function has to return a date.
    EXPECT_NE(date.FromPDFString(GBuffer(text)), 0) << text;
    return date;
}

// A title in two languages, a rights alternative without a default item, creators in a
// sequence, subjects in a bag, keywords as a text, a simple producer and a creation date.
constexpr const char* kKindsPacket =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
    "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"\n"
    "    xmp:CreateDate=\"2021-06-15T08:30:00-04:00\" pdf:Producer=\"Maker\"\n"
    "    pdf:Keywords=\"k1, k2\">\n"
    "   <dc:title><rdf:Alt>\n"
    "     <rdf:li xml:lang=\"de\">Titel</rdf:li>\n"
    "     <rdf:li xml:lang=\"x-default\">Title</rdf:li>\n"
    "   </rdf:Alt></dc:title>\n"
    "   <dc:rights><rdf:Alt><rdf:li xml:lang=\"en\">Mine</rdf:li></rdf:Alt></dc:rights>\n"
    "   <dc:creator><rdf:Seq><rdf:li>A</rdf:li><rdf:li>B, Jr</rdf:li></rdf:Seq></dc:creator>\n"
    "   <dc:subject><rdf:Bag><rdf:li>x</rdf:li><rdf:li>y</rdf:li></rdf:Bag></dc:subject>\n"
    "  </rdf:Description>\n"
    " </rdf:RDF>\n"
    "</x:xmpmeta>";

// Gives each test its own library startup and shutdown. The tests build names, texts and metadata
// as locals of their bodies, so these come to life after SetUp and are gone before TearDown. A
// failed startup is fatal in SetUp, which keeps the test body from running.
class GOInfoKeysTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

// Pins the table row by row. The order counts as well as the content, because Keywords has two
// rows and KeysReadTheirRowsInOrder relies on the pdf row standing before the dc one. The kind
// numbers are those read in PropertiesReadByKind: 0 date, 1 language alternative, 2 sequence, 3
// plain text, 4 bag.
TEST_F(GOInfoKeysTest, TheTableListsEveryKeyWithItsPropertiesInOrder) {
    const struct {
        const char* key;
        const char* prefix;
        const char* property;
        int32_t kind;
    } expected[] = {
        {"CreationDate", "xmp:", "CreateDate", 0},
        {"Subject", "dc:", "description", 1},
        {"Author", "dc:", "creator", 2},
        {"Creator", "xmp:", "CreatorTool", 3},
        {"Keywords", "pdf:", "Keywords", 3},
        {"Keywords", "dc:", "subject", 4},
        {"Producer", "pdf:", "Producer", 3},
        {"ModDate", "xmp:", "ModifyDate", 0},
        {"Title", "dc:", "title", 1},
        {"Copyright", "pdf:", "Copyright", 3},
        {"MetadataDate", "xmp:", "MetadataDate", 0},
        {"GTS_PDFXVersion", "pdfxid:", "GTS_PDFXVersion", 3},
        {"rev", "pdfxid:", "rev", 3},
        {"PDFAVersion", "pdfaid:", "part", 3},
        {"PDFAConformance", "pdfaid:", "conformance", 3},
        {"GTS_PDFVTVersion", "pdfvtid:", "GTS_PDFVTVersion", 3},
        {"GTS_PDFVTModDate", "pdfvtid:", "GTS_PDFVTModDate", 0},
        {"ISO_PDFEVersion", "pdfe:", "ISO_PDFEVersion", 3},
        {"PDFUAVersion", "pdfuaid:", "part", 3},
    };
    const std::vector<GOInfoKeyRow>& table = GetInfoKeyTable();
    // Has to be fatal: the loop runs over the table's size and indexes the expected rows with the
    // same counter, so a longer table would read past their end.
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        // Keys are interned: the row's key is the very name of the text.
        EXPECT_TRUE(table[i].mKey == GName(expected[i].key));
        // Building a string makes this a comparison of characters, not of addresses. The prefix
        // includes its colon.
        EXPECT_EQ(std::string(table[i].mPrefix), expected[i].prefix);
        EXPECT_EQ(std::string(table[i].mProperty), expected[i].property);
        EXPECT_EQ(table[i].mKind, expected[i].kind);
    }
}

// Commas and semicolons separate items unless they stand inside quotes, and blanks stay with their
// item. The number of items is therefore the number of unquoted separators plus one: "a,,b;" has
// three separators and gives four items, the last one empty, and an empty text gives a single
// empty item.
TEST_F(GOInfoKeysTest, TextsSplitIntoTheirItems) {
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"a, b;\"c,d\"", {"a", " b", "c,d"}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"", {""}},
        {"a,,b;", {"a", "", "b", ""}},
        {"Smith; ; Jones", {"Smith", " ", " Jones"}},
        // Joined items come apart again, doubled quotes and all.
        {"a,\"b,c\",\"s\"\"hi\"\"\"", {"a", "b,c", "s\"hi\""}},
        {"\"a;b\"", {"a;b"}},
        // Other texts pass unchanged: letters beyond Latin, an unclosed quote running to the end.
        {"\xC3\xA9t\xC3\xA9;\xE2\x82\xAC", {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}},
        {"\"open, still", {"open, still"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GTable<GString> items;
        // An entry already in the table shows that splitting replaces the content instead of
        // appending. If it appended, the empty text would give two items and not one.
        items.Append(Text("left over"));
        SplitInfoValues(Text(c.text), items);
        EXPECT_EQ(Items(items), c.items);
    }
}

// Joining puts a bare comma between items and quotes just those that would not survive a split. An
// item with a quote in it has that quote doubled and is then wrapped, so s"hi" becomes "s""hi""".
TEST_F(GOInfoKeysTest, ItemsJoinWithQuotesWhereTheyWouldSplit) {
    const struct {
        std::vector<std::string> items;
        const char* text;
    } cases[] = {
        {{"a", "b,c", "s\"hi\""}, "a,\"b,c\",\"s\"\"hi\"\"\""},
        {{}, ""},
        {{"", "only"}, ",only"},
        {{"Smith; Jr", "Jones"}, "\"Smith; Jr\",Jones"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const GTable<GString> items = Table(c.items);
        EXPECT_EQ(Str(JoinInfoValues(items)), c.text);
        GTable<GString> back;
        SplitInfoValues(JoinInfoValues(items), back);
        // The empty list is left out of the round trip: it joins to an empty text, and that splits
        // into one empty item, not into none.
        if (!c.items.empty()) {
            EXPECT_EQ(Items(back), c.items);
        }
    }
}

TEST_F(GOInfoKeysTest, TrimmingDropsBlanksAndEmptyItems) {
    // The form feed and the letter c are separate literals because a hex escape takes in every hex
    // digit that follows it, and c is one. The second item holds nothing but blanks, so it has to
    // vanish just like the empty one after it.
    GTable<GString> items = Table({" a\t", "\r\n\x0b\b", "", "b ",
                                   "\x0c"
                                   "c"});
    TrimInfoValues(items);
    // Form feed is no blank.
    EXPECT_EQ(Items(items), (std::vector<std::string>{"a", "b",
                                                      "\x0c"
                                                      "c"}));
}

// Reads each property both as a list and as a text and expects the same result code from both. 0
// means the value was read, 1 that there is no value to give, and 2 that the property exists but
// its form does not fit the kind, such as a sequence asked for as a bag. Kinds outside 0 to 4 also
// give 2 for an existing property.
TEST_F(GOInfoKeysTest, PropertiesReadByKind) {
    // The braces matter: with parentheses this line would declare a function taking a GBuffer, not
    // an object.
    const GOXMPMetadata xmp{GBuffer(kKindsPacket)};
    ASSERT_TRUE(xmp.IsParsed());
    // The two value columns differ where separators come in. As a text, the creators join with
    // quotes around "B, Jr". The keywords are already a text and pass through whole, while their
    // list form splits at the comma and keeps the blank in " k2".
    const struct {
        const char* ns;
        const char* name;
        int32_t kind;
        int32_t result;
        std::vector<std::string> list;
        const char* text;
    } cases[] = {
        {kXMP, "CreateDate", 0, 0, {"D:20210615083000-04'00'"}, "D:20210615083000-04'00'"},
        {kDC, "title", 1, 0, {"Title"}, "Title"},
        // An alternative without a default item has none to give.
        {kDC, "rights", 1, 1, {}, ""},
        {kPDF, "Producer", 1, 2, {}, ""},
        {kDC, "creator", 2, 0, {"A", "B, Jr"}, "A,\"B, Jr\""},
        {kDC, "subject", 2, 2, {}, ""},
        {kDC, "subject", 4, 0, {"x", "y"}, "x,y"},
        {kDC, "creator", 4, 2, {}, ""},
        {kPDF, "Keywords", 3, 0, {"k1", " k2"}, "k1, k2"},
        {kDC, "title", 3, 2, {}, ""},
        {kDC, "missing", 0, 1, {}, ""},
        {kDC, "missing", 1, 1, {}, ""},
        {kDC, "missing", 2, 1, {}, ""},
        {kDC, "missing", 3, 1, {}, ""},
        {kDC, "missing", 4, 1, {}, ""},
        {kDC, "title", 5, 2, {}, ""},
        {kDC, "title", -1, 2, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as kind " + std::to_string(c.kind));
        GTable<GString> list;
        EXPECT_EQ(GetXMPPropertyAsList(xmp, c.ns, c.name, c.kind, list), c.result);
        // The output is compared only after a successful read, so these cases say nothing about
        // what the table holds after results 1 and 2.
        if (c.result == 0) {
            EXPECT_EQ(Items(list), c.list);
        }
        GString text;
        EXPECT_EQ(GetXMPPropertyAsText(xmp, c.ns, c.name, c.kind, text), c.result);
        if (c.result == 0) {
            EXPECT_EQ(Str(text), c.text);
        }
    }
}

// A key is looked up through its table rows, and the first row that has a value answers. The kinds
// packet holds both pdf:Keywords and dc:subject, so Keywords gives "k1" and " k2" there and never
// "x" and "y". A key with no row gives 1, the same as a key whose properties are absent.
TEST_F(GOInfoKeysTest, KeysReadTheirRowsInOrder) {
    const GOXMPMetadata both{GBuffer(kKindsPacket)};
    // Without pdf:Keywords the subject bag answers for Keywords.
    const GOXMPMetadata bagOnly{
        GBuffer("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                "rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:subject><rdf:Bag>"
                "<rdf:li>p</rdf:li><rdf:li>q</rdf:li></rdf:Bag></dc:subject></rdf:Description>"
                "</rdf:RDF></x:xmpmeta>")};
    const struct {
        const GOXMPMetadata* xmp;
        const char* key;
        int32_t result;
        std::vector<std::string> list;
        const char* text;
    } cases[] = {
        {&both, "Keywords", 0, {"k1", " k2"}, "k1, k2"},
        {&bagOnly, "Keywords", 0, {"p", "q"}, "p,q"},
        {&both, "Author", 0, {"A", "B, Jr"}, "A,\"B, Jr\""},
        {&both, "Title", 0, {"Title"}, "Title"},
        {&both, "CreationDate", 0, {"D:20210615083000-04'00'"}, "D:20210615083000-04'00'"},
        {&both, "Copyright", 1, {}, ""},
        {&bagOnly, "Author", 1, {}, ""},
        // A key of no row.
        {&both, "Trapped", 1, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        GTable<GString> list;
        EXPECT_EQ(ReadInfoKeyFromXMP(*c.xmp, GName(c.key), list), c.result);
        GString text;
        EXPECT_EQ(ReadInfoKeyFromXMPText(*c.xmp, GName(c.key), text), c.result);
        if (c.result == 0) {
            EXPECT_EQ(Items(list), c.list);
            EXPECT_EQ(Str(text), c.text);
        }
    }
}

// Writes 17 keys as texts, then has two outside readers look at the one serialized file. They find
// 18 properties, because Keywords fills both of its rows.
TEST_F(GOInfoKeysTest, WritesReachEveryRowUnderItsNamespace) {
    QZV_NEED_TOOLS("exiftool");
    const scratch::ScratchFolder folder;
    GOXMPMetadata xmp;
    const struct {
        const char* key;
        const char* text;
    } texts[] = {
        {"Title", "Annual report"},
        {"Subject", "Figures"},
        {"Author", "Ann;Bob"},
        {"Keywords", "x; y"},
        {"Creator", "Tool"},
        {"Producer", "Maker"},
        {"Copyright", "Mine"},
        {"CreationDate", "D:20210615083000-04'00'"},
        {"ModDate", "D:20220102030405Z"},
        {"GTS_PDFXVersion", "PDF/X-4"},
        {"rev", "2"},
        {"PDFAVersion", "2"},
        {"PDFAConformance", "B"},
        {"GTS_PDFVTVersion", "PDF/VT-1"},
        {"GTS_PDFVTModDate", "D:20200101000000Z"},
        {"ISO_PDFEVersion", "PDF/E-1"},
        {"PDFUAVersion", "1"},
    };
    // Each text is split or kept whole according to the kind of the row it goes to. "x; y" stays
    // one value in pdf:Keywords but becomes the bag items "x" and " y" in dc:subject.
    for (const auto& t : texts)
        WriteInfoKeyToXMPText(xmp, GName(t.key), Text(t.text));
    GBuffer packet;
    xmp.Serialize(packet);
    const std::string file = WriteFile(folder, "written.xmp", GBuffer::ToStdString(packet));

    // Exiftool puts a comma and a blank between array items, so the bag "x", " y" shows two
    // blanks. Dates keep the offset they were written with: 08:30 at -04:00 is not moved to
    // universal time, and Z reads back as +00:00. The two part properties get different values, 2
    // and 1, so a mix-up of their namespaces would show.
    const struct {
        const char* tag;
        const char* value;
    } tags[] = {
        {"XMP-dc:Title", "Annual report"},
        {"XMP-dc:Description", "Figures"},
        // Texts split without trimming.
        {"XMP-dc:Creator", "Ann, Bob"},
        {"XMP-dc:Subject", "x,  y"},
        {"XMP-pdf:Keywords", "x; y"},
        {"XMP-xmp:CreatorTool", "Tool"},
        {"XMP-pdf:Producer", "Maker"},
        {"XMP-pdf:Copyright", "Mine"},
        // The toolkit leaves out seconds of zero.
        {"XMP-xmp:CreateDate", "2021:06:15 08:30-04:00"},
        {"XMP-xmp:ModifyDate", "2022:01:02 03:04:05+00:00"},
        {"XMP-pdfxid:GTS_PDFXVersion", "PDF/X-4"},
        {"XMP-pdfxid:Rev", "2"},
        {"XMP-pdfaid:Part", "2"},
        {"XMP-pdfaid:Conformance", "B"},
        {"XMP-pdfvtid:GTS_PDFVTVersion", "PDF/VT-1"},
        {"XMP-pdfvtid:GTS_PDFVTModDate", "2020:01:01 00:00+00:00"},
        {"XMP-pdfe:ISO_PDFEVersion", "PDF/E-1"},
        {"XMP-pdfuaid:Part", "1"},
    };
    for (const auto& t : tags) {
        SCOPED_TRACE(t.tag);
        EXPECT_EQ(Exiftool(file, t.tag), t.value);
    }
    std::string names;
    // QZV_SOURCE_DIR has to be a string literal, since it is joined to its neighbours at compile
    // time. The quotes around the file path keep the shell from splitting it at blanks.
    shellcommand::RunCommand(
        "/usr/bin/python3 " QZV_SOURCE_DIR "/tests/model/list_xmp_names.py '" + file + "'", &names);
    // Compares full namespace URIs, which the tag names asked of exiftool do not show. The whole
    // output has to match, so an additional property fails as well; MetadataDate, which was not
    // set, must not turn up.
    EXPECT_EQ(names, "{http://ns.adobe.com/pdf/1.3/}Copyright\n"
                     "{http://ns.adobe.com/pdf/1.3/}Keywords\n"
                     "{http://ns.adobe.com/pdf/1.3/}Producer\n"
                     "{http://ns.adobe.com/xap/1.0/}CreateDate\n"
                     "{http://ns.adobe.com/xap/1.0/}CreatorTool\n"
                     "{http://ns.adobe.com/xap/1.0/}ModifyDate\n"
                     "{http://purl.org/dc/elements/1.1/}creator\n"
                     "{http://purl.org/dc/elements/1.1/}description\n"
                     "{http://purl.org/dc/elements/1.1/}subject\n"
                     "{http://purl.org/dc/elements/1.1/}title\n"
                     "{http://www.aiim.org/pdfa/ns/id/}conformance\n"
                     "{http://www.aiim.org/pdfa/ns/id/}part\n"
                     "{http://www.aiim.org/pdfe/ns/id/}ISO_PDFEVersion\n"
                     "{http://www.aiim.org/pdfua/ns/id/}part\n"
                     "{http://www.npes.org/pdfvt/ns/id/}GTS_PDFVTModDate\n"
                     "{http://www.npes.org/pdfvt/ns/id/}GTS_PDFVTVersion\n"
                     "{http://www.npes.org/pdfx/ns/id/}GTS_PDFXVersion\n"
                     "{http://www.npes.org/pdfx/ns/id/}rev\n");
}

// List writes take the items as they are, so "B,C" remains one creator, whereas a text write would
// split it. Kinds that hold a single value, the date and the language alternative, use the first
// item and drop the rest.
TEST_F(GOInfoKeysTest, ListsWriteByKind) {
    GOXMPMetadata xmp;
    WriteInfoKeyToXMP(xmp, GName("Title"), Table({"First", "Second"}));
    WriteInfoKeyToXMP(xmp, GName("Author"), Table({"A", "B,C"}));
    WriteInfoKeyToXMP(xmp, GName("Keywords"), Table({"k", "l;m"}));
    WriteInfoKeyToXMP(xmp, GName("CreationDate"), Table({"D:20200101120000Z", "ignored"}));
    // Each property is read back with the kind of its own table row. Keywords is listed twice,
    // because the one write went to both the dc bag and the pdf text.
    const struct {
        const char* ns;
        const char* name;
        int32_t kind;
        std::vector<std::string> list;
    } cases[] = {
        {kDC, "title", 1, {"First"}},
        {kDC, "creator", 2, {"A", "B,C"}},
        {kDC, "subject", 4, {"k", "l;m"}},
        // The text row holds the joined list, which splits back into it.
        {kPDF, "Keywords", 3, {"k", "l;m"}},
        {kXMP, "CreateDate", 0, {"D:20200101120000Z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<GString> list;
        ASSERT_EQ(GetXMPPropertyAsList(xmp, c.ns, c.name, c.kind, list), 0);
        EXPECT_EQ(Items(list), c.list);
    }
    // An empty list leaves no array behind.
    WriteInfoKeyToXMP(xmp, GName("Author"), GTable<GString>());
    EXPECT_FALSE(xmp.HasProperty(kDC, "creator"));
}

TEST_F(GOInfoKeysTest, DatesFromEmptyTextsAreNowAndOthersMustParse) {
    GOXMPMetadata xmp;
    // The packet keeps whole seconds: a second either side covers the rounding.
    const GDate low = UniversalDate(std::time(nullptr) - 1);
    WriteInfoKeyToXMPText(xmp, GName("MetadataDate"), GString());
    // This write names its namespace and property directly, without the key table, so the empty
    // list is tested apart from the empty text above it.
    SetXMPPropertyFromList(xmp, kXMP, "ModifyDate", kInfoValueDate, GTable<GString>());
    const GDate high = UniversalDate(std::time(nullptr) + 1);
    for (const char* name : {"MetadataDate", "ModifyDate"}) {
        SCOPED_TRACE(name);
        GString text;
        ASSERT_EQ(xmp.GetDate(kXMP, name, text), 0);
        GDate written;
        // Fatal, because the two comparisons below mean nothing for a date that did not parse.
        ASSERT_NE(written.FromPDFString(text.Encode(GUtf8EncodingGet())), 0) << Str(text);
        EXPECT_GE(written.Compare(low), 0) << Str(text);
        EXPECT_LE(written.Compare(high), 0) << Str(text);
    }
    // A bare "D:" is not treated as an empty text: it raises the exception like the other two and
    // does not stand for the current time.
    for (const char* bad : {"yesterday", "D:", "D:June 2020"}) {
        SCOPED_TRACE(bad);
        try {
            WriteInfoKeyToXMPText(xmp, GName("CreationDate"), Text(bad));
            // Reached only if the write returns normally. Without this line, a write that accepted
            // the bad date would skip the check of the error number unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1119004);
        }
        // The three bad texts share one metadata object, so the property must be absent after each
        // failure: the write has to throw before it stores anything.
        EXPECT_FALSE(xmp.HasProperty(kXMP, "CreateDate"));
    }
}

} // namespace

} // namespace goinfokeystest
