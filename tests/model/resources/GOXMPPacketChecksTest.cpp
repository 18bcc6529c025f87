/*
 * Checks the functions that judge, repair, remove and read XMP packets, either in a dictionary's
 * /Metadata stream or straight from a memory stream. The fixture opens a PDF document between
 * library startup and shutdown, and its helper builds dictionaries whose stream type, subtype,
 * bytes and compression vary by case. Most tests walk a table of cases, run the function and
 * compare both its return value and the state it leaves behind. The repair test also hands the
 * resulting packets to xmllint and exiftool, so that its verdict does not rest on the tested code
 * alone.
 */
#include "model/resources/GOXMPPacketChecks.h"

#include "core/streams/GMemoryInStream.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/model/resources/XMPTestPackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace goxmppacketcheckstest {

using namespace xmptest;

std::string Str(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// The length is passed explicitly because UTF-16 and UTF-32 packets contain zero bytes, at which a
// C string would end.
GBuffer Bytes(const std::string& text) {
    return GBuffer(text.data(), static_cast<int32_t>(text.size()));
}

// The UTF-8 text (of the basic plane) in units of the width (2 or 4 bytes) and byte order,
// after a mark unless told.
std::string Wide(const char* text, int width, bool bigEndian, bool marked = true) {
    std::string out;
    const auto unit = [&](unsigned value) {
        for (int i = 0; i < width; ++i) {
            // The shift picks the byte to write next. For width 4 it runs 24, 16, 8, 0 in
            // big-endian order and 0, 8, 16, 24 in little-endian order, so 0xFEFF becomes 00 00 FE
            // FF or FF FE 00 00.
            const int shift = 8 * (bigEndian ? width - 1 - i : i);
            out += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    if (marked)
        unit(0xFEFF);
    // The bytes are read as unsigned: where plain char is signed, a lead byte such as 0xC3 would
    // be negative and pass for ASCII in the test against 0x80.
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != '\0';) {
        // The lead byte gives the sequence length and the mask its payload bits. For C3 A9 the
        // length is 2, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9. Sequences of four bytes are
        // not handled, so the text must stay within the basic plane.
        const int length = *p < 0x80 ? 1 : *p < 0xE0 ? 2 : 3;
        unsigned value = length == 1 ? *p : *p & (length == 2 ? 0x1F : 0x0F);
        for (int i = 1; i < length && p[i] != '\0'; ++i)
            value = value << 6 | (p[i] & 0x3F);
        unit(value);
        p += length;
    }
    return out;
}

class GOXMPPacketChecksTest : public ::testing::Test {
protected:
    // The library has to be up before the document is created. If startup fails, the assertion
    // leaves SetUp early and googletest skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc.CreateNew();
    }
    void TearDown() override {
        mDoc.Close();
        // The member itself is destroyed only after TearDown, so a fresh GADoc is assigned here to
        // let go of the closed document before the library shuts down.
        mDoc = GADoc();
        GOLibraryShutdown();
    }

    GAName Name(const char* text) const {
        return GAName(mDoc, GBuffer(text), GAObjectImp::kCreateDirect);
    }
    // A dictionary whose /Metadata stream has the type, subtype and packet; Flate-compressed
    // on request.
    GADict WithMetadata(const char* type, const char* subtype, const std::string& packet,
                        bool compressed = false) const {
        // GADict acts as a handle: Put works on a const one, and the tests see a change made
        // through one copy when they look again through the dictionary they hold.
        const GADict streamDict(mDoc, GAObjectImp::kCreateDirect);
        // A null type or subtype leaves the entry out altogether, which is how the cases with a
        // missing key are made.
        if (type != nullptr)
            streamDict.Put("Type", Name(type));
        if (subtype != nullptr)
            streamDict.Put("Subtype", Name(subtype));
        GTable<GAFilter> filters;
        if (compressed)
            filters.Append(GAFilter(new GAFlateFilterImp));
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put("Metadata", GAStream(mDoc, streamDict, Bytes(packet), false, filters));
        return dict;
    }
    static std::string Packet(const GADict& dict) {
        GBuffer bytes;
        GAStream(dict.Get("Metadata")).GetData(bytes);
        return Str(bytes);
    }

    GADoc mDoc;
};

// The packet is the same good one throughout, so the result can depend only on the two dictionary
// entries. Both must be present and match; one wrong or missing entry is enough for false.
TEST_F(GOXMPPacketChecksTest, MetadataStreamsAreKnownByTypeAndSubtype) {
    const struct {
        const char* type;
        const char* subtype;
        bool xml;
    } cases[] = {
        {"Metadata", "XML", true}, {"Metadata", "Text", false},  {nullptr, "XML", false},
        {"XObject", "XML", false}, {"Metadata", nullptr, false},
    };
    for (const auto& c : cases) {
        // Null is replaced by a dash because a std::string must not be built from a null pointer.
        SCOPED_TRACE(std::string(c.type ? c.type : "-") + "/" + (c.subtype ? c.subtype : "-"));
        const GADict dict = WithMetadata(c.type, c.subtype, kRichPacket);
        EXPECT_EQ(IsXMLMetadataStream(GAStream(dict.Get("Metadata"))), c.xml);
    }
}

// Not well formed and removed are separate answers. Missing metadata, an entry that is no stream
// and a stream of the wrong subtype are not well formed either, yet they give false from the
// removal and stay as they are.
TEST_F(GOXMPPacketChecksTest, MalformedPacketsAreFoundAndRemoved) {
    struct Case {
        const char* name;
        GADict dict;
        bool wellFormed;
        bool removed;
    };
    const GADict bare(mDoc, GAObjectImp::kCreateDirect);
    const GADict notStream(mDoc, GAObjectImp::kCreateDirect);
    notStream.Put("Metadata", GADict(mDoc, GAObjectImp::kCreateDirect));
    // The cut case appends one byte to whole four-byte units, so its length is no multiple of 4
    // and the last unit is incomplete.
    const Case cases[] = {
        {"no metadata", bare, false, false},
        {"metadata no stream", notStream, false, false},
        {"good packet", WithMetadata("Metadata", "XML", kRichPacket), true, false},
        {"good packet compressed", WithMetadata("Metadata", "XML", kRichPacket, true), true, false},
        {"empty packet", WithMetadata("Metadata", "XML", ""), false, true},
        {"broken XML", WithMetadata("Metadata", "XML", kBrokenPacket), false, true},
        {"Latin-1 bytes", WithMetadata("Metadata", "XML", kLatin1Packet), false, true},
        // Not an XML metadata stream: left alone however broken.
        {"broken, wrong subtype", WithMetadata("Metadata", "Text", kBrokenPacket), false, false},
        // XMP packets may be UTF-8, UTF-16 or UTF-32 in either byte order, with or without
        // their mark.
        {"UTF-16 BE", WithMetadata("Metadata", "XML", Wide(kRichPacket, 2, true)), true, false},
        {"UTF-16 LE", WithMetadata("Metadata", "XML", Wide(kRichPacket, 2, false)), true, false},
        {"UTF-32 BE", WithMetadata("Metadata", "XML", Wide(kRichPacket, 4, true)), true, false},
        {"UTF-32 LE", WithMetadata("Metadata", "XML", Wide(kRichPacket, 4, false)), true, false},
        {"UTF-32 BE unmarked", WithMetadata("Metadata", "XML", Wide(kRichPacket, 4, true, false)),
         true, false},
        {"UTF-32 LE unmarked", WithMetadata("Metadata", "XML", Wide(kRichPacket, 4, false, false)),
         true, false},
        {"UTF-32 LE broken", WithMetadata("Metadata", "XML", Wide(kBrokenPacket, 4, false)), false,
         true},
        {"UTF-32 LE cut", WithMetadata("Metadata", "XML", Wide(kRichPacket, 4, false) + "x"), false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsWellFormedMetadata(c.dict), c.wellFormed);
        // Noted before the removal, since afterwards a key that was absent from the start could
        // not be told from one just removed. With no metadata the key must still be missing, while
        // the non-stream entry must still be there.
        const bool had = c.dict.HasKey("Metadata");
        EXPECT_EQ(RemoveMalformedMetadata(c.dict), c.removed);
        EXPECT_EQ(c.dict.HasKey("Metadata"), had && !c.removed);
    }
}

// RepairMetadata returns whether it changed the packet. Whatever it returns, the dictionary must
// end up with a well-formed XML metadata stream, unlike with RemoveMalformedMetadata, which drops
// the key.
TEST_F(GOXMPPacketChecksTest, RepairsReencodeBeforeEmptying) {
    QZV_NEED_TOOLS("exiftool", "xmllint");
    const scratch::ScratchFolder folder;
    struct Case {
        const char* name;
        GADict dict;
        bool repaired;
        // exiftool's dc:format of the packet afterwards.
        const char* format;
    };
    const Case cases[] = {
        {"good packet", WithMetadata("Metadata", "XML", kRichPacket), false, "application/pdf"},
        // libxml2 rejects the bytes, yet as Latin-1 they are a sound packet.
        {"Latin-1 bytes", WithMetadata("Metadata", "XML", kLatin1Packet), true, "caf\xC3\xA9"},
        {"Latin-1 bytes compressed", WithMetadata("Metadata", "XML", kLatin1Packet, true), true,
         "caf\xC3\xA9"},
        // No encoding saves broken XML: an empty packet takes its place.
        {"broken XML", WithMetadata("Metadata", "XML", kBrokenPacket), true, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RepairMetadata(c.dict), c.repaired);
        EXPECT_TRUE(IsWellFormedMetadata(c.dict));
        // Fetched after the repair, so that the checks below look at the stream the dictionary
        // holds now.
        const GAStream stream(c.dict.Get("Metadata"));
        EXPECT_TRUE(IsXMLMetadataStream(stream));
        // A repaired stream must carry no /Filter, even if it was Flate-compressed before, as in
        // the compressed Latin-1 case. An untouched stream may keep its filter.
        EXPECT_FALSE(c.repaired && stream.GetDict().HasKey("Filter"));
        const std::string file = WriteFile(folder, std::to_string(n++) + ".xmp", Packet(c.dict));
        std::string output;
        // xmllint exits with 0 for a well-formed file. Its error text is redirected into the
        // output, which is printed if the check fails.
        EXPECT_EQ(shellcommand::RunCommand("xmllint --noout '" + file + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(Exiftool(file, "XMP-dc:Format"), c.format);
    }
}

// The return value tells whether the packet was re-encoded, and the buffer receives a packet
// either way. On false it holds the input bytes unchanged, so a sound UTF-16 packet comes back as
// UTF-16.
TEST_F(GOXMPPacketChecksTest, PacketsReadAsUTF8) {
    // Widens byte by byte instead of decoding UTF-8 as Wide does. That suits Latin-1 text, whose
    // byte values equal their code points: E9 becomes the little-endian unit E9 00.
    const auto utf16 = [](const char* text) {
        std::string out = "\xFF\xFE";
        for (const char* p = text; *p != '\0'; ++p) {
            out += *p;
            out += '\0';
        }
        return out;
    };
    const std::string latin1AsUTF8 = [] {
        std::string out = kLatin1Packet;
        // The Latin-1 byte E9 becomes its two-byte UTF-8 form. The packet must contain that byte,
        // as replace throws when find comes back with npos.
        out.replace(out.find('\xE9'), 1, "\xC3\xA9");
        return out;
    }();
    const struct {
        const char* name;
        std::string packet;
        bool reencoded;
        std::string result;
    } cases[] = {
        {"well formed", kRichPacket, false, kRichPacket},
        {"Latin-1", kLatin1Packet, true, latin1AsUTF8},
        // libxml2 reads UTF-16 by its mark: nothing to do.
        {"UTF-16 with its mark", utf16(kLatin1Packet), false, utf16(kLatin1Packet)},
        {"UTF-16 with its mark, broken", utf16(kBrokenPacket), true, kBrokenPacket},
        {"UTF-8 with its mark, broken", std::string("\xEF\xBB\xBF") + kBrokenPacket, true,
         kBrokenPacket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer bytes = Bytes(c.packet);
        GMemoryInStream in(bytes);
        // Starts out filled to show that the old content is replaced and not appended to.
        GBuffer out("stale");
        EXPECT_EQ(ReadPacketAsUTF8(in, out), c.reencoded);
        EXPECT_EQ(Str(out), c.result);
    }
}

// Element and attribute names share one list, and repeated names such as rdf:li stay in it. The
// expected list has no rdf:Description, xmlns:x or xmlns:rdf, although those prefixes are in use.
TEST_F(GOXMPPacketChecksTest, NamesAreListedInDocumentOrder) {
    const GBuffer bytes(kRichPacket);
    GMemoryInStream in(bytes);
    GTable<GBuffer> names;
    EXPECT_TRUE(CollectPropertyNames(in, names));
    std::vector<std::string> listed;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        listed.push_back(Str(names[i]));
    // libxml2's reader gives an element's namespace declarations before its attributes.
    const std::vector<std::string> expected = {
        "x:xmpmeta",      "rdf:RDF",      "xmlns:dc",  "xmlns:xmp", "xmlns:pdf", "rdf:about",
        "xmp:CreateDate", "pdf:Producer", "dc:format", "dc:title",  "rdf:Alt",   "rdf:li",
        "rdf:li",         "dc:creator",   "rdf:Seq",   "rdf:li",    "rdf:li",    "rdf:li",
        "dc:subject",     "rdf:Bag",      "rdf:li",    "rdf:li",    "dc:type",   "rdf:Bag",
    };
    EXPECT_EQ(listed, expected);

    // The first listing has read its stream to the end, so the second one gets a new stream over
    // the same bytes.
    GMemoryInStream again(bytes);
    GTable<GOXMPNamespacePair> namespaces;
    EXPECT_TRUE(CollectDescriptionNamespaces(again, namespaces));
    std::vector<std::string> pairs;
    for (int32_t i = 0; i < namespaces.GetCount(); ++i)
        pairs.push_back(Str(namespaces[i].mPrefix) + "=" + Str(namespaces[i].mURI));
    EXPECT_EQ(pairs, (std::vector<std::string>{"dc=http://purl.org/dc/elements/1.1/",
                                               "xmp=http://ns.adobe.com/xap/1.0/",
                                               "pdf=http://ns.adobe.com/pdf/1.3/"}));
}

TEST_F(GOXMPPacketChecksTest, ABrokenPacketFailsTheListingsWithWhatCameBefore) {
    // Long enough that the reader hands out elements before it meets the error.
    std::string packet = std::string(kBrokenPacket);
    for (int i = 0; i < 400; ++i)
        packet += "<dc:format>x</dc:format>";
    // The end tag does not match its start tag, which is an error in itself. The 400 elements
    // before it put 9600 bytes ahead of this point.
    packet += "<dc:format>x</dc:oops>";
    const GBuffer bytes = Bytes(packet);
    GMemoryInStream in(bytes);
    GTable<GBuffer> names;
    EXPECT_FALSE(CollectPropertyNames(in, names));
    // A fatal assertion, because the next lines index the first two names.
    ASSERT_GE(names.GetCount(), 2);
    EXPECT_EQ(Str(names[0]), "x:xmpmeta");
    EXPECT_EQ(Str(names[1]), "rdf:RDF");
    GMemoryInStream again(bytes);
    GTable<GOXMPNamespacePair> namespaces;
    EXPECT_FALSE(CollectDescriptionNamespaces(again, namespaces));
    // No entity of the packet is expanded, and no DTD is fetched.
    const std::string withEntity =
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>&e;</dc:format>"
        "</rdf:Description></rdf:RDF></x:xmpmeta>";
    const GBuffer entityBytes = Bytes(withEntity);
    GMemoryInStream entity(entityBytes);
    GBuffer out;
    // The return value is not of interest here, only the text produced. On Unix the file named by
    // the entity has an entry starting with "root:", which would show up if the entity had been
    // expanded.
    ReadPacketAsUTF8(entity, out);
    EXPECT_EQ(Str(out).find("root:"), std::string::npos);
}

TEST_F(GOXMPPacketChecksTest, DeprecatedPropertiesAreTheFixedLists) {
    const GTable<GBuffer>& shortList = GetDeprecatedXMPProperties(false);
    const GTable<GBuffer>& longList = GetDeprecatedXMPProperties(true);
    // The counts are asserted first because the checks below index up to 21 and 34, the last
    // entries of the two lists.
    ASSERT_EQ(shortList.GetCount(), 22);
    ASSERT_EQ(longList.GetCount(), 35);
    // The same address on a second call shows that the list is shared and not built anew, so the
    // references taken above stay usable.
    EXPECT_EQ(&GetDeprecatedXMPProperties(false), &shortList);
    // The long list starts with the whole short list in the same order; its 13 further names take
    // the indexes 22 to 34.
    for (int32_t i = 0; i < 22; ++i)
        EXPECT_TRUE(longList[i] == shortList[i]) << i;
    const struct {
        const GTable<GBuffer>* list;
        int32_t index;
        const char* name;
    } spots[] = {
        {&shortList, 0, "xmp:Author"},        {&shortList, 7, "xmpRights:Copyright"},
        {&shortList, 10, "pdf:CreationDate"}, {&shortList, 21, "photoshop:WebStatement"},
        {&longList, 22, "tiff:Artist"},       {&longList, 25, "exif:DateTimeDigitized"},
        {&longList, 34, "png:Title"},
    };
    for (const auto& s : spots)
        EXPECT_EQ(Str((*s.list)[s.index]), s.name) << s.index;
}

} // namespace goxmppacketcheckstest
