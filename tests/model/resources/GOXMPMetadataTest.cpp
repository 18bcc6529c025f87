/*
 * Tests the XMP metadata object on packets held in memory: what parses, how properties are read,
 * written, walked and erased, and how packets move in and out of a document's catalog. Most tests
 * build a tree from kRichPacket, act on it and check status codes, values and the hints an
 * attached observer recorded. Trees that were changed are serialized and read again, by the same
 * class or by exiftool and xmllint as outside witnesses. The fixture starts the library before
 * each test and shuts it down afterwards. The storage test also swaps the shared implementation
 * factory and has to put it back before it ends.
 */
#include "model/resources/GOXMPMetadata.h"

#include "core/containers/GObserverT.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOXMPMetadataImp.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "model/resources/GOXMPToolkit.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/resources/XMPTestPackets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace goxmpmetadatatest {

using namespace xmptest;

std::string Str(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

std::string Str(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

// Decodes UTF-8 into the model's text type, the reverse of the GString form of Str, so that
// literals with bytes such as \xE2\x80\x93 arrive as one character.
GString Text(const char* utf8) {
    return GString(GBuffer(utf8), GUtf8EncodingGet(), false);
}

// Keeps the hints in the order they came, so one comparison of the vector checks which
// notifications were sent, how often and in what sequence. The subject is given the observer's
// address, so the observer must outlive its attachment.
class RecordingObserver : public GObserverT<> {
public:
    void Update(GSubjectT<>*, int32_t hint) override { mHints.push_back(hint); }
    std::vector<int32_t> mHints;
};

class GOXMPMetadataTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOXMPMetadataTest, PacketsParseOrLeaveAnEmptyTree) {
    // Opens 200,000 nested elements and closes none. The case asks that such depth ends in an
    // unparsed, empty tree and not in an exhausted stack.
    const std::string deep = [] {
        std::string packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                             "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                             "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";
        for (int i = 0; i < 200000; ++i)
            packet += "<dc:a rdf:parseType=\"Resource\">";
        return packet;
    }();
    // Ends inside the start tag, without its ">", so that attributes or namespace declarations can
    // be added. Each user has to supply the ">" before any content.
    const std::string head = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                             "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                             "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
    const std::string tail = "<dc:format>f</dc:format></rdf:Description></rdf:RDF></x:xmpmeta>";
    // count attributes: the prefix, the number, the middle and the number again, quoted.
    const auto repeated = [](const char* prefix, const char* middle, int count) {
        // With "dc:a", "v" and 2 this gives dc:a0="v0" dc:a1="v1", each led by a blank. The
        // running number keeps the names distinct, as XML forbids the same attribute twice in one
        // tag.
        std::string out;
        for (int i = 0; i < count; ++i)
            out += " " + std::string(prefix) + std::to_string(i) + "=\"" + middle +
                   std::to_string(i) + "\"";
        return out;
    };
    // A schema of fifty thousand properties would keep the toolkit busy for minutes; an array
    // of as many items is parsed in moments.
    std::string wideSchema = head + ">";
    for (int i = 0; i < 50000; ++i)
        wideSchema += "<dc:p" + std::to_string(i) + ">v</dc:p" + std::to_string(i) + ">";
    wideSchema += tail;
    std::string longBag = head + "><dc:subject><rdf:Bag>";
    for (int i = 0; i < 50000; ++i)
        longBag += "<rdf:li>k" + std::to_string(i) + "</rdf:li>";
    longBag += "</rdf:Bag></dc:subject>" + tail;
    struct Case {
        const char* name;
        std::string packet;
        bool parsed;
        bool hasFormat;
    };
    // parsed and hasFormat are separate because an empty packet counts as parsed although it holds
    // nothing. The refused packets have hasFormat false even where dc:format stands in their text:
    // no partial tree is kept.
    const Case cases[] = {
        {"empty", "", true, false},
        {"rich", kRichPacket, true, true},
        {"broken XML", kBrokenPacket, false, false},
        // The toolkit reads bytes that are no UTF-8 as Latin-1.
        {"Latin-1 bytes", kLatin1Packet, true, true},
        {"truncated", std::string(kRichPacket).substr(0, 300), false, false},
        {"nested beyond any packet", deep, false, false},
        {"no XML at all", std::string("\x00\xFF\xFE garbage", 11), false, false},
        {"properties beyond count", wideSchema, false, false},
        {"attributes beyond count", head + repeated("dc:a", "v", 20000) + ">" + tail, false, false},
        {"namespaces beyond count",
         head + repeated("xmlns:n", "http://example.com/", 2000) + ">" + tail, false, false},
        {"a long array", longBag, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length is passed along because one case begins with a zero byte, at which a plain C
        // string would end.
        const GBuffer packet(c.packet.data(), static_cast<int32_t>(c.packet.size()));
        GOXMPMetadata built(packet);
        EXPECT_EQ(built.IsParsed(), c.parsed);
        EXPECT_EQ(built.HasProperty(kDC, "format"), c.hasFormat);

        // Replacing the tree tells the observers, whatever the packet held.
        GOXMPMetadata metadata{GBuffer(kRichPacket)};
        RecordingObserver observer;
        metadata.Attach(&observer, 0);
        // The object already holds a tree with dc:format. A refused packet must therefore clear
        // the old tree, or HasProperty would still answer true.
        metadata.SetPacket(packet);
        EXPECT_EQ(metadata.IsParsed(), c.parsed);
        EXPECT_EQ(metadata.HasProperty(kDC, "format"), c.hasFormat);
        EXPECT_EQ(observer.mHints, std::vector<int32_t>{GOXMPMetadata::kTreeReplaced});
        // The observer was declared after the metadata and is destroyed first, so it is detached
        // while both still exist.
        metadata.Detach(&observer);
    }
    EXPECT_TRUE(GOXMPMetadata().IsParsed());
}

TEST_F(GOXMPMetadataTest, GettersAnswerByTheFormOfTheProperty) {
    const GOXMPMetadata metadata{GBuffer(kRichPacket)};
    ASSERT_TRUE(metadata.IsParsed());
    enum Getter { kProperty, kBag, kSeq, kFirst, kDefault };
    struct Case {
        Getter getter;
        const char* ns;
        const char* name;
        int32_t status;
        std::vector<std::string> values;
    };
    // Status 0 means a value in the form asked for, 1 that there is nothing to return and 2 that
    // the property has another form or the path is malformed. GetFirstItem differs on a simple
    // property: dc:format gives 1 there, while the bag, sequence and default getters give 2.
    const Case cases[] = {
        {kProperty, kDC, "format", 0, {"application/pdf"}},
        {kProperty, kPDF, "Producer", 0, {"Hand \xC3\xA9"}},
        // An array answers 2 with its (empty) value.
        {kProperty, kDC, "creator", 2, {""}},
        {kProperty, kDC, "rights", 1, {""}},
        {kProperty, kDC, "title[1]/?xml:lang", 0, {"x-default"}},
        // A path the toolkit rejects.
        {kProperty, kDC, "title[", 2, {""}},
        {kSeq, kDC, "creator", 0, {"Ann", "Bob", "Cy"}},
        {kBag, kDC, "creator", 2, {}},
        {kBag, kDC, "subject", 0, {"print", "proof"}},
        {kSeq, kDC, "subject", 2, {}},
        {kBag, kDC, "type", 1, {}},
        {kBag, kDC, "format", 2, {}},
        {kSeq, kDC, "format", 2, {}},
        {kBag, kDC, "rights", 1, {}},
        {kFirst, kDC, "creator", 0, {"Ann"}},
        {kFirst, kDC, "title", 0, {"Annual report"}},
        {kFirst, kDC, "format", 1, {}},
        // The default item of a language alternative, whatever its place.
        {kDefault, kDC, "title", 0, {"Annual report"}},
        {kDefault, kDC, "creator", 2, {}},
        {kDefault, kDC, "format", 2, {}},
        {kDefault, kDC, "rights", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " getter " + std::to_string(c.getter));
        std::vector<std::string> values;
        int32_t status = -1;
        if (c.getter == kProperty) {
            // Starts with old content to show that the getter overwrites its argument on failure
            // too: the rows with status 1 or 2 expect an empty string, not "stale".
            GBuffer value("stale");
            status = metadata.GetProperty(c.ns, c.name, value);
            values.push_back(Str(value));
            GString text;
            // The text getter must agree with the byte getter in both status and value, so each
            // row of this kind checks the two.
            EXPECT_EQ(metadata.GetText(c.ns, c.name, text), status);
            EXPECT_EQ(Str(text), Str(value));
        } else if (c.getter == kFirst || c.getter == kDefault) {
            GString text;
            status = c.getter == kFirst ? metadata.GetFirstItem(c.ns, c.name, text)
                                        : metadata.GetLocalizedDefault(c.ns, c.name, text);
            // The argument is looked at only on success; what a failed call leaves in it is not
            // tested here.
            if (status == 0)
                values.push_back(Str(text));
        } else {
            GTable<GString> items;
            // A leftover item shows that the list is emptied first. If a getter only appended,
            // dc:creator would read "stale", "Ann", "Bob", "Cy", and the failing rows would not
            // come back empty.
            items.Append(GString("stale"));
            status = c.getter == kBag ? metadata.GetBag(c.ns, c.name, items)
                                      : metadata.GetSeq(c.ns, c.name, items);
            for (int32_t i = 0; i < items.GetCount(); ++i)
                values.push_back(Str(items[i]));
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(GOXMPMetadataTest, ErasingLeavesAnEmptyTreeWithoutNotifying) {
    GOXMPMetadata metadata{GBuffer(kRichPacket)};
    RecordingObserver observer;
    metadata.Attach(&observer, 0);
    metadata.EraseAllProperties();
    // Erasing sends no hint, unlike SetPacket, so an observer that mirrors the tree does not learn
    // of it this way.
    EXPECT_TRUE(observer.mHints.empty());
    EXPECT_FALSE(metadata.HasProperty(kDC, "title"));
    EXPECT_FALSE(metadata.HasProperty(kXMP, "CreateDate"));
    EXPECT_TRUE(metadata.BeginAll(false) == GOXMPPropertyIterator::End());
    GBuffer packet;
    metadata.Serialize(packet);
    // The empty tree must still serialize to a packet that parses, and no property may come back
    // with it.
    const GOXMPMetadata again{packet};
    EXPECT_TRUE(again.IsParsed());
    EXPECT_TRUE(again.BeginAll(false) == GOXMPPropertyIterator::End());
    // Written into afterwards, it is a tree like any other.
    metadata.SetText(kPDF, "Producer", GString("after"));
    GString text;
    EXPECT_EQ(metadata.GetText(kPDF, "Producer", text), 0);
}

TEST_F(GOXMPMetadataTest, WrittenPropertiesReadBackInExiftool) {
    QZV_NEED_TOOLS("exiftool", "xmllint");
    GOXMPMetadata metadata{GBuffer(kRichPacket)};
    GTable<GString> subjects;
    subjects.Append(Text("ink"));
    subjects.Append(Text("paper \xE2\x80\x93 coated"));
    // The packet's own items, "print" and "proof", must be gone afterwards: setting a list
    // replaces the old one and does not add to it.
    metadata.SetBag(kDC, "subject", subjects);
    GTable<GString> creators;
    creators.Append(Text("Dee"));
    creators.Append(Text("Eve"));
    metadata.SetSeq(kDC, "creator", creators);
    // Both languages go: one default entry is left.
    metadata.SetLocalizedDefault(kDC, "title", Text("Budget"));
    metadata.SetText(kDC, "format", Text("image/tiff"));
    metadata.SetProperty(kPDF, "Keywords", GBuffer("a; b"));
    // An empty list deletes the property and creates nothing.
    metadata.SetBag(kDC, "type", GTable<GString>());
    EXPECT_FALSE(metadata.HasProperty(kDC, "type"));
    // True says that the property was there to delete; its absence is confirmed through exiftool
    // below.
    EXPECT_TRUE(metadata.DeleteProperty(kPDF, "Producer"));

    GBuffer packet;
    metadata.Serialize(packet);
    const scratch::ScratchFolder folder;
    const std::string file = WriteFile(folder, "written.xmp", Str(packet));
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("xmllint --noout '" + file + "' 2>&1", &output), 0)
        << output;
    // An empty value stands for a tag that exiftool does not find, which is how the deleted
    // producer, the German title and the type that was never created are checked.
    const struct {
        const char* tag;
        const char* value;
    } expected[] = {
        {"XMP-dc:Subject", "ink, paper \xE2\x80\x93 coated"},
        {"XMP-dc:Creator", "Dee, Eve"},
        {"XMP-dc:Title", "Budget"},
        {"XMP-dc:Title-de", ""},
        {"XMP-dc:Format", "image/tiff"},
        {"XMP-pdf:Keywords", "a; b"},
        {"XMP-pdf:Producer", ""},
        {"XMP-dc:Type", ""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.tag);
        EXPECT_EQ(Exiftool(file, e.tag), e.value);
    }
    // The alternative holds exactly one item, qualified with the default language.
    EXPECT_EQ(shellcommand::RunCommand(
                  "xmllint --xpath \"count(//*[local-name()='title']//*[local-name()='li'])\" '" +
                      file + "'",
                  &output),
              0);
    // Only the first line is compared, which drops the line end xmllint writes. Without a line end
    // find gives npos and the whole output is taken.
    EXPECT_EQ(output.substr(0, output.find('\n')), "1");
    EXPECT_EQ(shellcommand::RunCommand("xmllint --xpath \"string(//*[local-name()='title']//*["
                                       "local-name()='li']/@xml:lang)\" '" +
                                           file + "'",
                                       &output),
              0);
    EXPECT_EQ(output.substr(0, output.find('\n')), "x-default");
    // The toolkit was asked for 75 bytes of padding: 75 spaces (with line ends) before the
    // trailer.
    const std::string text = Str(packet);
    // Searched from the end, because the trailer is the last processing instruction of the packet.
    const size_t trailer = text.rfind("<?xpacket end=");
    ASSERT_NE(trailer, std::string::npos);
    EXPECT_GE(trailer, 75u);
}

TEST_F(GOXMPMetadataTest, DatesKeepTheirZone) {
    QZV_NEED_TOOLS("exiftool");
    struct Case {
        const char* pdfDate;
        // exiftool's reading of the packet written.
        const char* exiftool;
        const char* readBack;
    };
    // The leading "D:" may be missing on input, as in the second row, but is there when the date
    // is read back. In the fourth row the seconds are dropped in the packet and return as 00:
    // 233000 is shown as 23:30 and read again as 233000.
    const Case cases[] = {
        {"D:20240301102030+02'00'", "2024:03:01 10:20:30+02:00", "D:20240301102030+02'00'"},
        {"20240301102030Z", "2024:03:01 10:20:30+00:00", "D:20240301102030Z"},
        // A zero offset is universal time.
        {"D:20240301102030+00'00'", "2024:03:01 10:20:30+00:00", "D:20240301102030Z"},
        // The toolkit leaves out seconds of zero, as XMP dates may.
        {"D:20231231233000-05'30'", "2023:12:31 23:30-05:30", "D:20231231233000-05'30'"},
        // Across the turn of the year in its own zone.
        {"D:20240101003000+01'00'", "2024:01:01 00:30+01:00", "D:20240101003000+01'00'"},
    };
    const scratch::ScratchFolder folder;
    GOXMPMetadata metadata;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pdfDate);
        // The same property and the same file are written in every round, so each date also has to
        // replace the one before it.
        metadata.SetDate(kXMP, "ModifyDate", Text(c.pdfDate));
        GBuffer packet;
        metadata.Serialize(packet);
        const std::string file = WriteFile(folder, "date.xmp", Str(packet));
        EXPECT_EQ(Exiftool(file, "XMP-xmp:ModifyDate"), c.exiftool);
        GString text;
        EXPECT_EQ(metadata.GetDate(kXMP, "ModifyDate", text), 0);
        EXPECT_EQ(Str(text), c.readBack);
    }
    // The packet's own date, given west of universal time.
    const GOXMPMetadata rich{GBuffer(kRichPacket)};
    GString created;
    EXPECT_EQ(rich.GetDate(kXMP, "CreateDate", created), 0);
    EXPECT_EQ(Str(created), "D:20210615083000-04'00'");
    GString untouched("kept");
    // A missing date answers 1 and leaves the argument alone, unlike GetProperty, which empties
    // it. Callers can thus set a fallback before the call.
    EXPECT_EQ(rich.GetDate(kXMP, "MetadataDate", untouched), 1);
    EXPECT_EQ(Str(untouched), "kept");

    // No text: now.
    metadata.SetDate(kXMP, "MetadataDate", GString());
    GString now;
    ASSERT_EQ(metadata.GetDate(kXMP, "MetadataDate", now), 0);
    GDate read;
    // FromPDFString answers zero for text it cannot read, so the date just written must be valid
    // PDF syntax.
    ASSERT_NE(read.FromPDFString(now.Encode(GAsciiEncodingGet())), 0);
    const GDate clock(true);
    // The clock is read a moment after the date was set, so only year and month are compared;
    // seconds or minutes could already differ.
    EXPECT_EQ(read.GetYear(), clock.GetYear());
    EXPECT_EQ(read.GetMonth(), clock.GetMonth());

    try {
        // Text that is no date is refused with an exception. Only an empty string is taken as the
        // present time.
        metadata.SetDate(kXMP, "ModifyDate", Text("yesterday"));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1119004);
    }
}

TEST_F(GOXMPMetadataTest, ToolkitErrorsBecomeModelErrors) {
    GOXMPMetadata metadata{GBuffer(kRichPacket)};
    // The calls are kept as functions so that each runs inside the try block of the loop. They
    // share one tree by reference, so it has to outlive them.
    const std::function<void()> calls[] = {
        [&] { metadata.SetProperty("http://example.com/unknown/", "a", GBuffer("1")); },
        [&] { metadata.SetText(kDC, "", Text("x")); },
        [&] { metadata.SetLocalizedDefault("http://example.com/unknown/", "t", Text("x")); },
        [&] { metadata.RegisterNamespace(GBuffer(""), GBuffer("p")); },
    };
    // Matches calls by index. A namespace that is not registered or has an empty URI gives
    // 1119503, an empty property name the general 1119500.
    const int32_t ids[] = {1119503, 1119500, 1119503, 1119503};
    for (size_t i = 0; i < sizeof(ids) / sizeof(ids[0]); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), ids[i]);
        }
    }
    // Checks the mapping directly, with codes the calls above may not raise. Of these, 5 and 101
    // have model errors of their own; the rest, zero included, fall to 1119500.
    const struct {
        int32_t toolkit;
        int32_t model;
    } mapping[] = {{5, 1119504}, {101, 1119503}, {102, 1119500}, {203, 1119500}, {0, 1119500}};
    for (const auto& m : mapping)
        EXPECT_EQ(XMPErrorToModelError(m.toolkit), m.model) << m.toolkit;
    // A schema the tree does not hold is walked as empty.
    EXPECT_FALSE(metadata.BeginProperties("http://example.com/unknown/", false) !=
                 GOXMPPropertyIterator::End());
    // Getters and the look-ups answer instead.
    GBuffer value;
    // Writing under this unknown namespace throws, but reading answers 1 as for any missing
    // property, so a caller can probe without a try block.
    EXPECT_EQ(metadata.GetProperty("http://example.com/unknown/", "a", value), 1);
    EXPECT_FALSE(metadata.HasProperty("http://example.com/unknown/", "a"));
    GBuffer prefix;
    EXPECT_FALSE(metadata.GetNamespacePrefix(GBuffer("http://example.com/unknown/"), prefix));
    // An empty prefix is an error and throws the toolkit's GOXMPError, whereas a well-formed but
    // unknown prefix on the next line just answers false.
    EXPECT_THROW(metadata.GetNamespaceURI(GBuffer(""), value), GOXMPError);
    EXPECT_FALSE(metadata.GetNamespaceURI(GBuffer("nosuchprefix"), value));
}

TEST_F(GOXMPMetadataTest, StartUpRegistersTheIdentificationSchemas) {
    // An object without a packet is enough here, since these namespaces come from starting the
    // library and not from a parsed tree.
    const GOXMPMetadata metadata;
    const struct {
        const char* uri;
        const char* prefix;
    } expected[] = {
        {"http://www.npes.org/pdfvt/ns/id/", "pdfvtid:"},
        {"http://www.w3.org/XML/1998/namespace", "xml:"},
        {"http://www.aiim.org/pdfe/ns/id/", "pdfe:"},
        {"http://www.aiim.org/pdfua/ns/id/", "pdfuaid:"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.uri);
        GBuffer prefix;
        ASSERT_TRUE(metadata.GetNamespacePrefix(GBuffer(e.uri), prefix));
        EXPECT_EQ(Str(prefix), e.prefix);
        GBuffer uri;
        // The prefix is handed back with its colon, and the look-up the other way takes it in that
        // same form.
        ASSERT_TRUE(metadata.GetNamespaceURI(GBuffer(e.prefix), uri));
        EXPECT_EQ(Str(uri), e.uri);
    }
}

// Paths with their values; the texts of dc:title's items are left out, since the toolkit
// rewrites the other languages of a title whose default entry comes first.
std::vector<std::string> Walk(GOXMPPropertyIterator it) {
    std::vector<std::string> items;
    // The iterator came by value, so the walk moves this copy. Next runs only while the end is not
    // reached.
    for (; it != GOXMPPropertyIterator::End(); it.Next()) {
        const std::string path = Str(it.GetPath());
        // rfind with position 0 tests for a prefix. "dc:title[1]" ends in a bracket and loses its
        // text, while "dc:title[1]/?xml:lang" does not and keeps its value. The prefix test comes
        // first, so back is not called on an empty path.
        const bool titleText = path.rfind("dc:title[", 0) == 0 && path.back() == ']';
        items.push_back(titleText ? path : path + "=" + Str(it.GetValue()));
    }
    return items;
}

TEST_F(GOXMPMetadataTest, IteratorsWalkBySchemaChildrenLeavesOrTopLevelNames) {
    const GBuffer packet(
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">T</rdf:li>"
        "<rdf:li xml:lang=\"de\">D</rdf:li></rdf:Alt></dc:title>"
        "<dc:creator><rdf:Seq><rdf:li>A</rdf:li><rdf:li>B</rdf:li><rdf:li>C</rdf:li></rdf:Seq>"
        "</dc:creator></rdf:Description></rdf:RDF></x:xmpmeta>");
    const GOXMPMetadata metadata(packet);
    ASSERT_TRUE(metadata.IsParsed());
    struct Case {
        const char* name;
        // Kept as a function so that each walk gets a fresh iterator, made when its case runs.
        std::function<GOXMPPropertyIterator()> begin;
        std::vector<std::string> items;
    };
    // With true the walk stops at the properties and does not enter their items; arrays have no
    // value of their own, hence "dc:title=". With false it gives each item and its language
    // qualifier. Over the whole tree, true yields bare names without the prefix. The last row
    // walks an iterator whose metadata object was a temporary and is already gone.
    const Case cases[] = {
        {"children of dc",
         [&] { return metadata.BeginProperties(kDC, true); },
         {"dc:title=", "dc:creator="}},
        {"leaves of dc",
         [&] { return metadata.BeginProperties(kDC, false); },
         {"dc:title[1]", "dc:title[1]/?xml:lang=x-default", "dc:title[2]",
          "dc:title[2]/?xml:lang=de", "dc:creator[1]=A", "dc:creator[2]=B", "dc:creator[3]=C"}},
        {"top-level names", [&] { return metadata.BeginAll(true); }, {"title=", "creator="}},
        {"empty tree", [] { return GOXMPMetadata().BeginAll(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.begin()), c.items);
    }
    // The whole tree's leaves are dc's leaves.
    EXPECT_EQ(Walk(metadata.BeginAll(false)), cases[1].items);
}

TEST_F(GOXMPMetadataTest, IteratorsDifferByPositionAndWalk) {
    const GOXMPMetadata metadata{GBuffer(kRichPacket)};
    const GOXMPMetadata other{GBuffer(kRichPacket)};
    GOXMPPropertyIterator a = metadata.BeginProperties(kDC, false);
    GOXMPPropertyIterator b = metadata.BeginProperties(kDC, false);
    // The end is a value that equals itself, which the loops in this file rely on to stop.
    EXPECT_FALSE(GOXMPPropertyIterator::End() != GOXMPPropertyIterator::End());
    EXPECT_TRUE(a != GOXMPPropertyIterator::End());
    EXPECT_TRUE(GOXMPPropertyIterator::End() != a);
    EXPECT_FALSE(a != b);
    // Equal content is not enough: iterators over two trees differ even when both were parsed from
    // the same packet. The next two lines do the same for another walk mode and another schema.
    EXPECT_TRUE(a != other.BeginProperties(kDC, false));
    EXPECT_TRUE(a != metadata.BeginProperties(kDC, true));
    EXPECT_TRUE(a != metadata.BeginProperties(kXMP, false));
    b.Next();
    EXPECT_TRUE(a != b);
    while (b != GOXMPPropertyIterator::End())
        b.Next();
    EXPECT_TRUE(b.AtEnd());
    EXPECT_TRUE(b.GetPath().IsEmpty());
    // Stepping on from the end must stay at the end, so one Next too many does no harm.
    b.Next();
    EXPECT_FALSE(b != GOXMPPropertyIterator::End());
}

// An implementation whose document side always fails as a damaged object layer does.
class FailingImp : public GOXMPMetadataImp {
public:
    void WriteMetadata(const GADoc&, const GBuffer&) override {
        // This is the object layer's exception. The test below expects Store and Load to turn it
        // into false and not to let it through.
        throw GAException(GAException::kGeneral);
    }
    bool ReadMetadata(const GADoc&, GBuffer&) override { throw GAException(GAException::kGeneral); }
};

class FailingFactory : public GONativeObjectImpFactory {
public:
    std::unique_ptr<GOXMPMetadataImp> CreateXMPMetadataImp() override {
        return std::make_unique<FailingImp>();
    }
};

// Covers four outcomes in turn: a stored packet read back, a document that has none, a failed
// write and a failed read. The document from the first part is used again for the failures, so it
// is closed only at the end.
TEST_F(GOXMPMetadataTest, StoreAndLoadGoThroughTheCatalog) {
    GADoc doc;
    doc.CreateNew();
    {
        GOXMPMetadata metadata{GBuffer(kRichPacket)};
        RecordingObserver observer;
        metadata.Attach(&observer, 0);
        EXPECT_TRUE(metadata.Store(doc));
        // The first hint comes before the tree is written out and the second only after the
        // catalog holds the packet. The order matters to observers that want to add properties
        // before the tree is serialized.
        EXPECT_EQ(observer.mHints,
                  (std::vector<int32_t>{GOXMPMetadata::kWillSerialize, GOXMPMetadata::kStored}));
        // Looks at the catalog through the object layer, so a mistake shared by Store and Load
        // cannot hide here. Without a Filter the packet stays plain text in the file, where
        // programs that only scan for it can find it.
        const GAStream stream(doc.GetRoot().Get("Metadata"));
        EXPECT_TRUE(stream.GetDict().GetName("Type").EqualsChars("Metadata"));
        EXPECT_TRUE(stream.GetDict().GetName("Subtype").EqualsChars("XML"));
        EXPECT_FALSE(stream.GetDict().HasKey("Filter"));

        GOXMPMetadata read;
        RecordingObserver readObserver;
        read.Attach(&readObserver, 0);
        EXPECT_TRUE(read.Load(doc));
        EXPECT_TRUE(read.GetSourceDocument().GetImp() == doc.GetImp());
        GBuffer value;
        EXPECT_EQ(read.GetProperty(kDC, "format", value), 0);
        EXPECT_EQ(Str(value), "application/pdf");
        EXPECT_EQ(readObserver.mHints, std::vector<int32_t>{GOXMPMetadata::kTreeReplaced});
        read.Detach(&readObserver);
        metadata.Detach(&observer);
    }
    {
        // A document without a packet gives an empty tree.
        GADoc bare;
        bare.CreateNew();
        GOXMPMetadata metadata{GBuffer(kRichPacket)};
        // False here means that no packet was found, and the old tree is dropped all the same. A
        // failed read below also answers false but keeps the tree, so the return value alone does
        // not tell the two apart.
        EXPECT_FALSE(metadata.Load(bare));
        EXPECT_TRUE(metadata.IsParsed());
        EXPECT_FALSE(metadata.HasProperty(kDC, "format"));
        bare.Close();
    }
    // Installed before the next object is built, so that its document side comes from the failing
    // factory.
    GONativeObjectImpFactory::SetInstance(new FailingFactory, true);
    {
        GOXMPMetadata metadata{GBuffer(kRichPacket)};
        RecordingObserver observer;
        metadata.Attach(&observer, 0);
        // A failed write answers false and tells nobody it was stored.
        EXPECT_FALSE(metadata.Store(doc));
        EXPECT_EQ(observer.mHints, std::vector<int32_t>{GOXMPMetadata::kWillSerialize});
        // Forgets the hint from the failed store; otherwise the check after Load could not tell
        // whether Load sent one.
        observer.mHints.clear();
        // A failed read keeps the tree and notifies nothing.
        EXPECT_FALSE(metadata.Load(doc));
        EXPECT_TRUE(metadata.HasProperty(kDC, "format"));
        EXPECT_TRUE(observer.mHints.empty());
        metadata.Detach(&observer);
    }
    // The factory is shared by the whole process, so it is reset for the tests that follow. The
    // block above uses only EXPECT checks, which do not leave the test, so a failed check cannot
    // skip this line.
    GONativeObjectImpFactory::SetInstance(nullptr, false);
    doc.Close();
}

TEST_F(GOXMPMetadataTest, ReparseRegistersThePairsFirst) {
    GOXMPMetadata metadata{GBuffer(kRichPacket)};
    RecordingObserver observer;
    metadata.Attach(&observer, 0);
    GTable<GOXMPNamespacePair> pairs;
    pairs.Append(GOXMPNamespacePair{GBuffer("http://example.com/qzv/reparse/"), GBuffer("qzvr:")});
    metadata.ReparseWithNamespaces(pairs);
    // The tree is serialized and the packet parsed again, which is why both hints appear. That
    // dc:format can still be read afterwards shows that the content made the trip.
    EXPECT_EQ(observer.mHints,
              (std::vector<int32_t>{GOXMPMetadata::kWillSerialize, GOXMPMetadata::kTreeReplaced}));
    GBuffer prefix;
    EXPECT_TRUE(metadata.GetNamespacePrefix(GBuffer("http://example.com/qzv/reparse/"), prefix));
    EXPECT_EQ(Str(prefix), "qzvr:");
    GBuffer value;
    EXPECT_EQ(metadata.GetProperty(kDC, "format", value), 0);

    // A pair the toolkit refuses passes its error on; the tree stays.
    observer.mHints.clear();
    pairs.RemoveAll();
    pairs.Append(GOXMPNamespacePair{GBuffer(""), GBuffer("empty:")});
    EXPECT_THROW(metadata.ReparseWithNamespaces(pairs), GOXMPError);
    // The first hint goes out before the pairs are registered, so it is seen even though the call
    // fails. An observer must not count on kTreeReplaced to follow it.
    EXPECT_EQ(observer.mHints, std::vector<int32_t>{GOXMPMetadata::kWillSerialize});
    EXPECT_TRUE(metadata.HasProperty(kDC, "format"));
    metadata.Detach(&observer);
}

} // namespace goxmpmetadatatest
