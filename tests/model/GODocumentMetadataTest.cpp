// The document's metadata by key on new documents whose /Info and catalog packet are written
// here: which place is authoritative, the Author rule, Trapped, permissions, synchronisation,
// the reaction to the XMP object's change notification, erasing, and the dates a save writes.
#include "model/GODocument.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOInfoKeys.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOXMPMetadataImp.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPToolkit.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/model/GOFactoryFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godocumentmetadatatest {

namespace {

constexpr const char* kDC = "http://purl.org/dc/elements/1.1/";
constexpr const char* kXMP = "http://ns.adobe.com/xap/1.0/";
constexpr const char* kPDF = "http://ns.adobe.com/pdf/1.3/";
// The answer of Info() and XMPText() when a key or property can't be read. It is a text no test
// writes as a value, so an absent entry and an empty one compare differently.
constexpr const char* kAbsent = "<absent>";

// Comparing in UTF-8 lets the tests use plain literals and lets gtest print both sides when an
// expectation fails.
std::string Str(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

GString Text(const std::string& utf8) {
    return GString(GBuffer(utf8.data(), static_cast<int32_t>(utf8.size())), GUtf8EncodingGet(),
                   false);
}

std::vector<std::string> Items(const GTable<GString>& table) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        items.push_back(Str(table[i]));
    return items;
}

// A packet of one description with the three schemas declared.
std::string Packet(const std::string& attributes, const std::string& children) {
    // The attributes land inside the description's start tag and the children between its tags, so
    // one packet can mix the short form (pdf:Producer="P") with arrays such as dc:title. Both go
    // in unescaped, so callers must pass text that is valid XML at that place. The namespace
    // addresses must equal kDC, kXMP and kPDF, because properties are looked up by address and not
    // by prefix.
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
           "rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
           "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" " +
           attributes + ">" + children + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

std::string TitleXML(const std::string& title) {
    return "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + title +
           "</rdf:li></rdf:Alt></dc:title>";
}

// The array name goes into both the opening and the closing tag. "Seq" is the default; "Bag" lets
// a test write the creators in the other array form and see that they are still read.
std::string CreatorsXML(const std::vector<std::string>& creators, const char* array = "Seq") {
    std::string xml = std::string("<dc:creator><rdf:") + array + ">";
    for (const std::string& creator : creators)
        xml += "<rdf:li>" + creator + "</rdf:li>";
    return xml + "</rdf:" + array + "></dc:creator>";
}

// The instant as the C library writes it in universal time, read as a PDF date.
GDate UniversalDate(std::time_t instant) {
    std::tm fields{};
    // gmtime_r fills the local struct instead of the C library's shared one. Universal time is
    // what the Z at the end of the text states, so the result does not depend on the time zone of
    // the machine.
    gmtime_r(&instant, &fields);
    char text[32];
    std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &fields);
    GDate date;
    // A result other than 0 means that the text was read as a date. This is an EXPECT because
    // ASSERT can't be used in a function that returns a value.
    EXPECT_NE(date.FromPDFString(GBuffer(text)), 0) << text;
    return date;
}

// A text that must be a PDF date between the two instants, a second either side allowed.
void ExpectDateBetween(const std::string& text, std::time_t before, std::time_t after) {
    GDate date;
    ASSERT_NE(date.FromPDFString(GBuffer(text.c_str())), 0) << text;
    EXPECT_GE(date.Compare(UniversalDate(before - 1)), 0) << text;
    EXPECT_LE(date.Compare(UniversalDate(after + 1)), 0) << text;
}

class GODocumentMetadataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The start must come before the first document: it brings up the factory and the XMP
        // toolkit that the tests below rely on.
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = NewDocument();
    }
    void TearDown() override {
        // The document goes first, while the library it uses is still running; only then is the
        // library shut down.
        mDoc.reset();
        GOLibraryShutdown();
    }

    // A new document with an empty /Info (the creation date a new file gets is taken out).
    static std::unique_ptr<GODocument> NewDocument() {
        auto doc = std::make_unique<GODocument>(true);
        // With the dictionary empty, a test decides alone which keys take part in a
        // synchronisation. NothingToSynchroniseWritesNothing depends on this when it counts
        // exactly one entry.
        doc->GetPDFDoc().GetDocImp()->GetOrCreateInfo().RemoveAll();
        return doc;
    }

    // Writes straight into the dictionary and so goes around SetDocumentInfo(): no date check, no
    // copy to XMP, and IsModDateSet() stays as it was. That is how tests get values such as "not a
    // date" or an outdated ModDate into /Info.
    static void PutInfo(GODocument& doc, const char* key, const std::string& value) {
        const GADoc& pdf = doc.GetPDFDoc();
        pdf.GetDocImp()->GetOrCreateInfo().Put(
            key, GAString(pdf, GBuffer(value.data(), static_cast<int32_t>(value.size())),
                          GAObjectImp::kCreateDirect));
    }
    // The same as PutInfo(), but the value is a PDF name. Trapped needs both forms, since it is
    // read from a name as well as from a string.
    static void PutInfoName(GODocument& doc, const char* key, const char* name) {
        const GADoc& pdf = doc.GetPDFDoc();
        pdf.GetDocImp()->GetOrCreateInfo().Put(
            key, GAName(pdf, GBuffer(name), GAObjectImp::kCreateDirect));
    }
    // A string's bytes, a name as "/Name", or kAbsent.
    static std::string Info(GODocument& doc, const char* key) {
        // GetInfo() is used here rather than GetOrCreateInfo(), so that looking at a value does
        // not itself add an /Info dictionary to the document.
        const GAObject info = doc.GetPDFDoc().GetInfo();
        if (info.GetType() != GAObjectImp::kDict)
            return kAbsent;
        const GAObject value = GADict(info).Get(key);
        if (value.GetType() == GAObjectImp::kString)
            return GBuffer::ToStdString(GAString(value).GetBytes());
        if (value.GetType() == GAObjectImp::kName)
            return "/" + GBuffer::ToStdString(GAName(value).GetValue());
        return kAbsent;
    }
    // Stores the packet in the catalog without going through the GODocument, so nothing is
    // synchronised. The tests call it before the document's first metadata call, so that the
    // document finds the packet when it loads its XMP.
    static void PutPacket(GODocument& doc, const std::string& packet) {
        GONativeObjectImpFactory::Instance()->CreateXMPMetadataImp()->WriteMetadata(
            doc.GetPDFDoc(), GBuffer(packet.data(), static_cast<int32_t>(packet.size())));
    }
    static bool HasCatalogPacket(GODocument& doc) {
        return doc.GetPDFDoc().GetRoot().Get("Metadata").GetType() == GAObjectImp::kStream;
    }
    // The catalog's packet as it stands now, parsed on its own.
    static std::unique_ptr<GOXMPMetadata> CatalogPacket(GODocument& doc) {
        GBuffer packet;
        const GAObject metadata = doc.GetPDFDoc().GetRoot().Get("Metadata");
        EXPECT_EQ(metadata.GetType(), GAObjectImp::kStream);
        if (metadata.GetType() == GAObjectImp::kStream)
            GAStream(metadata).GetData(packet);
        return std::make_unique<GOXMPMetadata>(packet);
    }
    // GetXMPPropertyAsText() answers 0 when it has delivered a text; any other answer becomes
    // kAbsent. The kind has to suit the property: the tests pass 0 for dates, 1 for dc:title and
    // dc:description, 2 for dc:creator, 3 for plain texts such as pdf:Producer, and 4 for
    // dc:subject.
    static std::string XMPText(const GOXMPMetadata& xmp, const char* ns, const char* name,
                               int32_t kind) {
        GString text;
        return GetXMPPropertyAsText(xmp, ns, name, kind, text) == 0 ? Str(text) : kAbsent;
    }
    // The result code is dropped and the list starts out fresh, so a property that can't be read
    // shows up as a mismatch in the caller's comparison.
    static std::vector<std::string> XMPList(const GOXMPMetadata& xmp, const char* ns,
                                            const char* name, int32_t kind) {
        GTable<GString> list;
        GetXMPPropertyAsList(xmp, ns, name, kind, list);
        return Items(list);
    }

    std::unique_ptr<GODocument> mDoc;
};

// Each row sets up to three dates and expects the place whose date is later to win, with a tie
// going to XMP. The metadata date is preferred to the modify date: in "metadata date first" /Info
// has 2 January, the metadata date 1 January and the modify date 3 January, and /Info wins.
TEST_F(GODocumentMetadataTest, TheLaterDateDecidesWhichPlaceIsAuthoritative) {
    const struct {
        const char* name;
        const char* infoModDate;  // null: none
        const char* metadataDate; // null: none
        const char* modifyDate;   // null: none
        // 0 means that /Info is authoritative and 2 that XMP is. 1 is what a document reports
        // before it has decided.
        int32_t priority;
    } cases[] = {
        {"/Info later", "D:20240102000000Z", "2024-01-01T00:00:00Z", nullptr, 0},
        {"XMP later", "D:20240101000000Z", "2024-01-02T00:00:00Z", nullptr, 2},
        {"equal", "D:20240101000000Z", "2024-01-01T00:00:00Z", nullptr, 2},
        {"modify date later", "D:20240101000000Z", nullptr, "2024-01-02T00:00:00Z", 2},
        {"modify date earlier", "D:20240102000000Z", nullptr, "2024-01-01T00:00:00Z", 0},
        // The metadata date counts, not the modification date beside it.
        {"metadata date first", "D:20240102000000Z", "2024-01-01T00:00:00Z", "2024-01-03T00:00:00Z",
         0},
        {"no /Info date", nullptr, "2024-01-01T00:00:00Z", nullptr, 2},
        {"no dates", nullptr, nullptr, nullptr, 2},
        {"/Info after the start", "D:19800101120001Z", nullptr, nullptr, 0},
        {"/Info at the start", "D:19800101120000Z", nullptr, nullptr, 2},
        {"/Info unreadable", "yesterday", nullptr, nullptr, 2},
    };
    // The decision is kept in the document once it is made, so each row needs a document of its
    // own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GODocument> doc = NewDocument();
        std::string attributes;
        if (c.metadataDate)
            attributes += std::string("xmp:MetadataDate=\"") + c.metadataDate + "\" ";
        if (c.modifyDate)
            attributes += std::string("xmp:ModifyDate=\"") + c.modifyDate + "\" ";
        // The packet is written in every row, even without dates. With no packet at all the answer
        // would be 0, as WithoutXMPTheInfoDictionaryAnswers shows, and not the 2 of the row "no
        // dates".
        PutPacket(*doc,
                  Packet(attributes + "pdf:Producer=\"XMP producer\"", TitleXML("XMP title")));
        PutInfo(*doc, "Title", "Info title");
        PutInfo(*doc, "Creator", "Info creator");
        if (c.infoModDate)
            PutInfo(*doc, "ModDate", c.infoModDate);
        // This has to stand before the first GetDocumentInfo(), because that read makes the
        // decision: the priority goes from 1 to the row's 0 or 2.
        EXPECT_EQ(doc->GetMetadataPriority(), 1);
        EXPECT_EQ(Str(doc->GetDocumentInfo("Title")), c.priority == 0 ? "Info title" : "XMP title");
        EXPECT_EQ(doc->GetMetadataPriority(), c.priority);
        // Each place fills in what the other lacks.
        EXPECT_EQ(Str(doc->GetDocumentInfo("Producer")), "XMP producer");
        EXPECT_EQ(Str(doc->GetDocumentInfo("Creator")), "Info creator");
        EXPECT_EQ(Str(doc->GetDocumentInfo("Copyright")), "");
    }
}

TEST_F(GODocumentMetadataTest, WithoutXMPTheInfoDictionaryAnswers) {
    PutInfo(*mDoc, "Title", "Only here");
    EXPECT_EQ(mDoc->LoadXMPMetadata(), nullptr);
    GString text;
    // ReadXMPValues() reports 1 when there is no XMP to read from; the document then takes the
    // value from /Info and settles on priority 0.
    EXPECT_EQ(mDoc->ReadXMPValues("Title", text), 1);
    EXPECT_EQ(Str(mDoc->GetDocumentInfo("Title")), "Only here");
    EXPECT_EQ(mDoc->GetMetadataPriority(), 0);
    EXPECT_EQ(Str(mDoc->GetDocumentInfo("Subject")), "");
    // Reading made nothing.
    EXPECT_FALSE(HasCatalogPacket(*mDoc));
}

// The packet lists A and B and is dated 2020, so a ModDate of 2030 makes /Info authoritative and
// one of 2000 makes XMP so. If /Info names A, the first creator, the full "A,B" is returned either
// way. If it names C, the authoritative place decides: "C" from /Info or "A,B" from XMP.
TEST_F(GODocumentMetadataTest, TheJoinedCreatorsStayWhenTheyBeginWithTheInfoAuthor) {
    const struct {
        const char* name;
        const char* array;
        const char* infoAuthor;
        const char* infoModDate;
        const char* author;
    } cases[] = {
        {"same first, /Info authoritative", "Seq", "A", "D:20300101000000Z", "A,B"},
        {"same first, XMP authoritative", "Seq", "A", "D:20000101000000Z", "A,B"},
        {"other author, /Info authoritative", "Seq", "C", "D:20300101000000Z", "C"},
        {"other author, XMP authoritative", "Seq", "C", "D:20000101000000Z", "A,B"},
        // Creators written as a bag are read all the same.
        {"bag, same first", "Bag", "A", "D:20300101000000Z", "A,B"},
        {"bag, other author", "Bag", "C", "D:20300101000000Z", "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GODocument> doc = NewDocument();
        PutPacket(*doc, Packet("xmp:MetadataDate=\"2020-01-01T00:00:00Z\"",
                               CreatorsXML({"A", "B"}, c.array)));
        PutInfo(*doc, "Author", c.infoAuthor);
        PutInfo(*doc, "ModDate", c.infoModDate);
        EXPECT_EQ(Str(doc->GetDocumentInfo("Author")), c.author);
        GTable<GString> creators;
        // The result tells the array forms apart: 0 for creators in a Seq, 2 for creators in a
        // Bag. The list is filled in both cases, so a caller must not take every answer other than
        // 0 as "nothing read".
        EXPECT_EQ(doc->GetXMPValueList("Author", creators), c.array[0] == 'S' ? 0 : 2);
        EXPECT_EQ(Items(creators), (std::vector<std::string>{"A", "B"}));
    }
}

// SetDocumentInfo() splits and converts the text per property. "Smith; ; Jones" is cut at the
// semicolons, trimmed, and loses its empty part, so dc:creator gets two entries while /Info keeps
// only the first author. The comma in "Report, final" separates nothing.
TEST_F(GODocumentMetadataTest, SettingAKeyWritesBothPlaces) {
    const struct {
        const char* key;
        const char* text;
        const char* ns;
        const char* property;
        // The kind handed to XMPList(). Keywords has two rows because the key feeds two
        // properties: dc:subject holds the trimmed entries "x" and "y", while pdf:Keywords keeps
        // one text that, read as a list, yields "x" and " y" with its blank.
        int32_t kind;
        std::vector<std::string> xmp;
        const char* info;
    } cases[] = {
        {"Author", "Smith; ; Jones", kDC, "creator", 2, {"Smith", "Jones"}, "Smith"},
        // Nothing is left of the list: /Info keeps the text, and the synchronisation of the save
        // hands it on to XMP as the one author.
        {"Author", " ; ", kDC, "creator", 2, {" ; "}, " ; "},
        {"Keywords", "x; y", kDC, "subject", 4, {"x", "y"}, "x; y"},
        {"Keywords", "x; y", kPDF, "Keywords", 3, {"x", " y"}, "x; y"},
        {"Title", "Report, final", kDC, "title", 1, {"Report, final"}, "Report, final"},
        {"Subject", "Figures", kDC, "description", 1, {"Figures"}, "Figures"},
        {"Creator", "Tool", kXMP, "CreatorTool", 3, {"Tool"}, "Tool"},
        {"CreationDate",
         "D:20230405060708+02'00'",
         kXMP,
         "CreateDate",
         0,
         {"D:20230405060708+02'00'"},
         "D:20230405060708+02'00'"},
        {"ModDate",
         "D:20230405060708Z",
         kXMP,
         "ModifyDate",
         0,
         {"D:20230405060708Z"},
         "D:20230405060708Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.property);
        const std::unique_ptr<GODocument> doc = NewDocument();
        doc->SetDocumentInfo(c.key, Text(c.text));
        EXPECT_EQ(Info(*doc, c.key), c.info);
        // The packet went into the catalog.
        const std::unique_ptr<GOXMPMetadata> packet = CatalogPacket(*doc);
        // Dates come back in PDF form with their offset kept, so +02'00' is expected unchanged and
        // not converted to universal time.
        EXPECT_EQ(XMPList(*packet, c.ns, c.property, c.kind), c.xmp);
        // Only a ModDate set through SetDocumentInfo() raises this flag. A later save relies on it
        // to choose between the caller's date and the current time.
        EXPECT_EQ(doc->IsModDateSet(), std::string(c.key) == "ModDate");
    }
}

TEST_F(GODocumentMetadataTest, AnUnreadableDateIsRefusedBeforeAnythingIsWritten) {
    PutInfo(*mDoc, "CreationDate", "D:20200101000000Z");
    try {
        mDoc->SetDocumentInfo("CreationDate", Text("last Tuesday"));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1119004);
    }
    // The old date is still there and no packet has appeared, so the text is checked before either
    // place is touched. Writing first and checking afterwards would leave the two places
    // disagreeing.
    EXPECT_EQ(Info(*mDoc, "CreationDate"), "D:20200101000000Z");
    EXPECT_FALSE(HasCatalogPacket(*mDoc));
}

// The check belongs to each writing method, so plain keys, the Author list and Trapped are all
// tried. Printing and annotating together do not allow a metadata change; the modify permission or
// the owner permission does.
TEST_F(GODocumentMetadataTest, WritesNeedThePermissionToChangeTheDocument) {
    const struct {
        const char* name;
        uint32_t permissions;
        bool allowed;
    } cases[] = {
        {"print only", GADocImp::kPermPrint | GADocImp::kPermAnnotate, false},
        {"modify", GADocImp::kPermModify, true},
        {"owner", GADocImp::kPermOwner, true},
    };
    const std::vector<std::function<void(GODocument&)>> writes = {
        [](GODocument& d) { d.SetDocumentInfo("Title", Text("New")); },
        [](GODocument& d) { d.SetDocumentInfo("Author", Text("New")); },
        [](GODocument& d) { d.SetTrapped(2); },
    };
    for (const auto& c : cases) {
        for (size_t w = 0; w < writes.size(); ++w) {
            SCOPED_TRACE(std::string(c.name) + ", write " + std::to_string(w));
            // Each pair of permission and write gets a new document, so a packet left by one write
            // can't pass for the result of another.
            const std::unique_ptr<GODocument> doc = NewDocument();
            PutInfo(*doc, "Title", "Old");
            doc->GetPDFDoc().GetDocImp()->SetPermissions(c.permissions);
            if (c.allowed) {
                EXPECT_NO_THROW(writes[w](*doc));
                EXPECT_TRUE(HasCatalogPacket(*doc));
                continue;
            }
            try {
                writes[w](*doc);
                ADD_FAILURE() << "no exception";
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 1122100);
            }
            // A refused write must leave no half of itself behind: the old title stays, Author and
            // Trapped are not added, and the catalog gets no packet.
            EXPECT_EQ(Info(*doc, "Title"), "Old");
            EXPECT_EQ(Info(*doc, "Author"), kAbsent);
            EXPECT_EQ(Info(*doc, "Trapped"), kAbsent);
            EXPECT_FALSE(HasCatalogPacket(*doc));
        }
    }
}

// The codes are 2 for True, 3 for False and 1 for everything else, including a missing entry. The
// packet is dated 2020, so the 2030 or 2000 ModDate of a row picks the authoritative place. With
// False in /Info and True in XMP, GetTrapped() gives 3 in the first case and 2 in the second.
TEST_F(GODocumentMetadataTest, TrappedIsReadFromTheAuthoritativePlace) {
    const struct {
        const char* name;
        const char* infoName;   // null: none
        const char* infoString; // null: none
        const char* xmp;        // null: none
        const char* infoModDate;
        int32_t info;
        int32_t xmpCode;
        int32_t trapped;
    } cases[] = {
        {"/Info name only", "True", nullptr, nullptr, "D:20300101000000Z", 2, 1, 2},
        {"/Info string only", nullptr, "False", nullptr, "D:20300101000000Z", 3, 1, 3},
        {"XMP only", nullptr, nullptr, "True", "D:20000101000000Z", 1, 2, 2},
        {"XMP authoritative", "False", nullptr, "True", "D:20000101000000Z", 3, 2, 2},
        {"/Info authoritative", "False", nullptr, "True", "D:20300101000000Z", 3, 2, 3},
        {"other value", "Unknown", nullptr, nullptr, "D:20300101000000Z", 1, 1, 1},
        {"case matters", "true", nullptr, "TRUE", "D:20000101000000Z", 1, 1, 1},
        {"nowhere", nullptr, nullptr, nullptr, "D:20300101000000Z", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GODocument> doc = NewDocument();
        PutPacket(*doc, Packet(std::string("xmp:MetadataDate=\"2020-01-01T00:00:00Z\" ") +
                                   (c.xmp ? std::string("pdf:Trapped=\"") + c.xmp + "\"" : ""),
                               ""));
        PutInfo(*doc, "ModDate", c.infoModDate);
        if (c.infoName)
            PutInfoName(*doc, "Trapped", c.infoName);
        if (c.infoString)
            PutInfo(*doc, "Trapped", c.infoString);
        int32_t code = 0;
        // Whether the entry exists and what it says are separate answers. The name "Unknown" is
        // found, so the result is true, yet its code is 1, just as for a missing entry.
        EXPECT_EQ(doc->ReadInfoTrapped(code), c.infoName != nullptr || c.infoString != nullptr);
        EXPECT_EQ(code, c.info);
        EXPECT_EQ(doc->GetInfoTrapped(), c.info);
        // Here 0 means found and 1 means absent, the reverse of the sense of ReadInfoTrapped().
        // "TRUE" is found but gives code 1, because the comparison respects case.
        EXPECT_EQ(doc->ReadXMPTrapped(code), c.xmp ? 0 : 1);
        EXPECT_EQ(code, c.xmpCode);
        EXPECT_EQ(doc->GetXMPTrapped(), c.xmpCode);
        EXPECT_EQ(doc->GetTrapped(), c.trapped);
    }
}

// Both places start with True, so a removal can be seen. Code 3 replaces the value in both; 1, 0
// and 7 all take the entry out, so a code outside the known ones clears the state instead of being
// refused.
TEST_F(GODocumentMetadataTest, SettingTrappedWritesANameAndTheXMPTextOrRemovesBoth) {
    const struct {
        int32_t code;
        const char* info;
        const char* xmp;
    } cases[] = {
        {2, "/True", "True"},  {3, "/False", "False"}, {1, kAbsent, kAbsent},
        {0, kAbsent, kAbsent}, {7, kAbsent, kAbsent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::unique_ptr<GODocument> doc = NewDocument();
        PutPacket(*doc, Packet("pdf:Trapped=\"True\"", ""));
        PutInfoName(*doc, "Trapped", "True");
        doc->SetTrapped(c.code);
        // The slash in the expected text shows that /Info received a PDF name and not a string.
        EXPECT_EQ(Info(*doc, "Trapped"), c.info);
        EXPECT_EQ(XMPText(*CatalogPacket(*doc), kPDF, "Trapped", 3), c.xmp);
    }
}

// RemoveXMPValue() clears the /Info entry along with the XMP one. Producer exists only in /Info
// here and its removal still returns true.
TEST_F(GODocumentMetadataTest, RemovingAKeyEmptiesBothPlaces) {
    PutPacket(*mDoc, Packet("pdf:Keywords=\"a, b\"", TitleXML("T") +
                                                         "<dc:subject><rdf:Bag><rdf:li>a</rdf:li>"
                                                         "</rdf:Bag></dc:subject>"));
    PutInfo(*mDoc, "Title", "T");
    PutInfo(*mDoc, "Producer", "P");
    EXPECT_TRUE(mDoc->RemoveXMPValue("Title"));
    // One key, two properties: both pdf:Keywords and dc:subject have to go, otherwise the next
    // synchronisation could bring the keywords back from the one that stayed.
    EXPECT_TRUE(mDoc->RemoveXMPValue("Keywords"));
    EXPECT_TRUE(mDoc->RemoveXMPValue("Producer"));
    // Absent everywhere: the last deletion's answer.
    EXPECT_FALSE(mDoc->RemoveXMPValue("Copyright"));
    for (const char* key : {"Title", "Producer"})
        EXPECT_EQ(Info(*mDoc, key), kAbsent) << key;
    const std::unique_ptr<GOXMPMetadata> packet = CatalogPacket(*mDoc);
    EXPECT_FALSE(packet->HasProperty(kDC, "title"));
    EXPECT_FALSE(packet->HasProperty(kDC, "subject"));
    EXPECT_FALSE(packet->HasProperty(kPDF, "Keywords"));
}

// The argument of SynchronizeMetadata() says whether a list of several authors is kept; no authors
// are involved here. The result is true when there was something to synchronise.
TEST_F(GODocumentMetadataTest, SynchronisingFillsEachPlaceFromTheOther) {
    // /Info only: the packet is made and written.
    PutInfo(*mDoc, "Title", "From Info");
    EXPECT_TRUE(mDoc->SynchronizeMetadata(false));
    ASSERT_TRUE(HasCatalogPacket(*mDoc));
    const std::unique_ptr<GOXMPMetadata> packet = CatalogPacket(*mDoc);
    EXPECT_EQ(XMPText(*packet, kDC, "title", 1), "From Info");
    EXPECT_EQ(Info(*mDoc, "Title"), "From Info");

    // A conflict goes the authoritative way, for every key the table lists.
    const struct {
        const char* name;
        const char* infoModDate;
        const char* title;
        const char* producer;
    } conflicts[] = {
        {"XMP newer", "D:20000101000000Z", "XMP title", "XMP producer"},
        {"/Info newer", "D:20300101000000Z", "Info title", "Info producer"},
    };
    for (const auto& c : conflicts) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GODocument> doc = NewDocument();
        PutPacket(*doc, Packet("xmp:MetadataDate=\"2020-01-01T00:00:00Z\" "
                               "pdf:Producer=\"XMP producer\" xmp:CreatorTool=\"XMP tool\"",
                               TitleXML("XMP title")));
        PutInfo(*doc, "Title", "Info title");
        PutInfo(*doc, "Producer", "Info producer");
        // Subject is given only in /Info and the creator tool only in XMP. Neither is a conflict,
        // so each is copied to the other place whichever side is newer.
        PutInfo(*doc, "Subject", "Info subject");
        PutInfo(*doc, "ModDate", c.infoModDate);
        EXPECT_TRUE(doc->SynchronizeMetadata(false));
        const std::unique_ptr<GOXMPMetadata> synced = CatalogPacket(*doc);
        EXPECT_EQ(Info(*doc, "Title"), c.title);
        EXPECT_EQ(XMPText(*synced, kDC, "title", 1), c.title);
        EXPECT_EQ(Info(*doc, "Producer"), c.producer);
        EXPECT_EQ(XMPText(*synced, kPDF, "Producer", 3), c.producer);
        EXPECT_EQ(Info(*doc, "Subject"), "Info subject");
        EXPECT_EQ(XMPText(*synced, kDC, "description", 1), "Info subject");
        EXPECT_EQ(Info(*doc, "Creator"), "XMP tool");
    }
}

// /Info holds a single author, so A, B, C becomes "A" there in both modes. The flag decides about
// XMP: without it dc:creator is cut to A as well, with it all three stay, provided /Info is empty
// or names A.
TEST_F(GODocumentMetadataTest, TheAuthorListIsCutToItsFirstAuthorUnlessKept) {
    const struct {
        const char* name;
        bool keep;
        const char* infoAuthor; // null: none
        std::vector<std::string> creators;
        const char* info;
    } cases[] = {
        {"not kept", false, nullptr, {"A"}, "A"},
        {"kept", true, nullptr, {"A", "B", "C"}, "A"},
        {"kept, /Info agrees", true, "A", {"A", "B", "C"}, "A"},
        // /Info is authoritative here (no XMP date): its author replaces a list it does not
        // begin.
        {"kept, /Info differs", true, "Z", {"Z"}, "Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GODocument> doc = NewDocument();
        PutPacket(*doc, Packet("", CreatorsXML({"A", "B", "C"})));
        // The packet has no date, so any ModDate after the fallback start in 1980 makes /Info
        // authoritative.
        PutInfo(*doc, "ModDate", "D:20200101000000Z");
        if (c.infoAuthor)
            PutInfo(*doc, "Author", c.infoAuthor);
        EXPECT_TRUE(doc->SynchronizeMetadata(c.keep));
        EXPECT_EQ(Info(*doc, "Author"), c.info);
        EXPECT_EQ(XMPList(*CatalogPacket(*doc), kDC, "creator", 2), c.creators);
    }
}

// With a packet but no dates XMP is authoritative, yet it has no Trapped, so the value from /Info
// fills the gap. The name True becomes the text "True" in XMP and stays a name in /Info.
TEST_F(GODocumentMetadataTest, TrappedOfInfoReachesXMP) {
    PutInfoName(*mDoc, "Trapped", "True");
    PutPacket(*mDoc, Packet("", TitleXML("T")));
    EXPECT_TRUE(mDoc->SynchronizeMetadata(false));
    EXPECT_EQ(Info(*mDoc, "Trapped"), "/True");
    EXPECT_EQ(XMPText(*CatalogPacket(*mDoc), kPDF, "Trapped", 3), "True");
    EXPECT_EQ(mDoc->GetTrapped(), 2);
}

// Only keys from the document's own table take part, so an unlisted key gives no reason to create
// a packet. The count of 1 proves that no date or other entry was added on the way.
TEST_F(GODocumentMetadataTest, NothingToSynchroniseWritesNothing) {
    PutInfo(*mDoc, "Unlisted", "value");
    EXPECT_FALSE(mDoc->SyncInfoAndXMP(false, false));
    EXPECT_FALSE(mDoc->SynchronizeMetadata(true));
    EXPECT_FALSE(HasCatalogPacket(*mDoc));
    const GADict info(mDoc->GetPDFDoc().GetInfo());
    EXPECT_EQ(info.GetCount(), 1);
    EXPECT_EQ(Info(*mDoc, "Unlisted"), "value");
}

// The first argument of SyncInfoAndXMP() selects the tolerant mode. Strict, the unreadable
// CreationDate ends the run with the same error that SetDocumentInfo() gives; tolerant, that key
// is passed over and Title still reaches XMP.
TEST_F(GODocumentMetadataTest, StrictSynchronisationStopsAtABadValueAndTolerantGoesOn) {
    for (const bool tolerant : {false, true}) {
        SCOPED_TRACE(tolerant ? "tolerant" : "strict");
        const std::unique_ptr<GODocument> doc = NewDocument();
        PutInfo(*doc, "CreationDate", "not a date");
        PutInfo(*doc, "Title", "Later key");
        if (!tolerant) {
            try {
                doc->SyncInfoAndXMP(false, false);
                ADD_FAILURE() << "no exception";
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 1119004);
            }
            continue;
        }
        EXPECT_TRUE(doc->SyncInfoAndXMP(true, false));
        // The outcome is read from the live object here, not from the catalog as in most tests.
        // The bad date was neither copied to XMP nor removed from /Info.
        GOXMPMetadata* xmp = doc->GetXMPMetadata(false);
        ASSERT_NE(xmp, nullptr);
        EXPECT_EQ(XMPText(*xmp, kDC, "title", 1), "Later key");
        EXPECT_FALSE(xmp->HasProperty(kXMP, "CreateDate"));
        EXPECT_EQ(Info(*doc, "CreationDate"), "not a date");
    }
}

// Nothing calls the synchronisation directly. Asking for the XMP object enters the document among
// its observers, and Serialize() tells the observers before it writes, which gives the document
// the chance to fill in the title and the metadata date.
TEST_F(GODocumentMetadataTest, SerialisingTheFactoryObjectSynchronisesItOnce) {
    PutInfo(*mDoc, "Title", "From Info");
    GOXMPMetadata* xmp = mDoc->GetXMPMetadata(true);
    ASSERT_NE(xmp, nullptr);
    EXPECT_EQ(xmp->GetObservers().IndexOf(mDoc.get()), 0);
    const std::time_t before = std::time(nullptr);
    GBuffer packet;
    xmp->Serialize(packet);
    const std::time_t after = std::time(nullptr);
    const GOXMPMetadata written{packet};
    EXPECT_EQ(XMPText(written, kDC, "title", 1), "From Info");
    ExpectDateBetween(XMPText(written, kXMP, "MetadataDate", 0), before, after);

    // With the modification date set by a caller the metadata date is that date.
    mDoc->SetDocumentInfo("ModDate", Text("D:20220303030303Z"));
    xmp->Serialize(packet);
    EXPECT_EQ(XMPText(GOXMPMetadata(packet), kXMP, "MetadataDate", 0), "D:20220303030303Z");
}

// OnXMPChanged() reacts only when both conditions hold: the code is kWillSerialize and the subject
// is the document's own XMP object. The loop varies the code with the right subject; the two calls
// after it use the right code with a foreign object and with null.
TEST_F(GODocumentMetadataTest, OtherNotificationsAndOtherSubjectsChangeNothing) {
    PutInfo(*mDoc, "Title", "From Info");
    GOXMPMetadata* xmp = mDoc->GetXMPMetadata(true);
    ASSERT_NE(xmp, nullptr);
    GOXMPMetadata other;
    const int32_t codes[] = {GOXMPMetadata::kTreeReplaced, GOXMPMetadata::kStored, 0, 99};
    for (const int32_t code : codes)
        mDoc->OnXMPChanged(xmp, code);
    mDoc->OnXMPChanged(&other, GOXMPMetadata::kWillSerialize);
    mDoc->OnXMPChanged(nullptr, GOXMPMetadata::kWillSerialize);
    // Both objects are examined, since a missing subject check could fill either the foreign
    // object or the document's own. The title waiting in /Info would show up in the one that was
    // filled.
    const GOXMPMetadata* const objects[] = {xmp, &other};
    for (const GOXMPMetadata* object : objects) {
        EXPECT_FALSE(object->HasProperty(kXMP, "MetadataDate"));
        EXPECT_FALSE(object->HasProperty(kDC, "title"));
    }
    EXPECT_FALSE(HasCatalogPacket(*mDoc));
}

// Afterwards the factory must no longer hold the object, or later readers would still get the
// erased title from memory.
TEST_F(GODocumentMetadataTest, ErasingLeavesAnEmptyPacketAndDropsTheObject) {
    PutPacket(*mDoc, Packet("pdf:Producer=\"P\"", TitleXML("T")));
    PutInfo(*mDoc, "Title", "T");
    ASSERT_NE(mDoc->LoadXMPMetadata(), nullptr);
    ASSERT_NE(mDoc->GetXMPMetadata(false), nullptr);
    mDoc->EraseXMPMetadata();
    EXPECT_EQ(GOObjectFactory::Instance()->GetXMPMetadata(mDoc->GetPDFDoc(), false, false),
              nullptr);
    // The empty packet is written as it is: /Info does not fill it again.
    const std::unique_ptr<GOXMPMetadata> packet = CatalogPacket(*mDoc);
    EXPECT_TRUE(packet->IsParsed());
    EXPECT_FALSE(packet->HasProperty(kDC, "title"));
    EXPECT_FALSE(packet->HasProperty(kPDF, "Producer"));
    // A missing metadata date shows that the empty packet bypassed the synchronisation that
    // normally runs before serialising. With it, the title from /Info would have come straight
    // back.
    EXPECT_FALSE(packet->HasProperty(kXMP, "MetadataDate"));
    EXPECT_EQ(Info(*mDoc, "Title"), "T");
    // Without any object, erasing still empties the caches and throws nothing.
    EXPECT_NO_THROW(mDoc->EraseXMPMetadata());
}

// Several GODocuments on one PDF document share a single XMP object, and each enters itself as an
// observer when it asks for the object. Each must also leave when it is destroyed, or the object
// would notify a document that no longer exists.
TEST_F(GODocumentMetadataTest, TheObserverLeavesWithTheDocument) {
    GOXMPMetadata* xmp = mDoc->GetXMPMetadata(true);
    ASSERT_NE(xmp, nullptr);
    GODocument second(mDoc->GetPDFDoc(), false);
    EXPECT_EQ(second.GetXMPMetadata(false), xmp);
    EXPECT_EQ(xmp->GetObservers().GetCount(), 2);
    {
        GODocument third(mDoc->GetPDFDoc(), false);
        // Called only for its effect of registering the third document; the returned object is the
        // shared one.
        third.GetXMPMetadata(false);
        EXPECT_EQ(xmp->GetObservers().GetCount(), 3);
    }
    EXPECT_EQ(xmp->GetObservers().GetCount(), 2);
    // Removing the third observer leaves the order of the others alone: the fixture's document at
    // 0, the second at 1.
    EXPECT_EQ(xmp->GetObservers().IndexOf(&second), 1);
}

// The date of a save goes to three entries that must agree: ModDate in /Info, and MetadataDate and
// ModifyDate in XMP. The second round starts from the outdated 2001 date planted at the end of the
// first and expects the current time again.
TEST_F(GODocumentMetadataTest, ASaveWritesItsOwnDatesEachTime) {
    PutInfo(*mDoc, "Title", "Saved");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::time_t before = std::time(nullptr);
        mDoc->Save(nullptr);
        const std::time_t after = std::time(nullptr);
        ExpectDateBetween(Info(*mDoc, "ModDate"), before, after);
        const std::unique_ptr<GOXMPMetadata> packet = CatalogPacket(*mDoc);
        EXPECT_EQ(XMPText(*packet, kXMP, "MetadataDate", 0), Info(*mDoc, "ModDate"));
        EXPECT_EQ(XMPText(*packet, kXMP, "ModifyDate", 0), Info(*mDoc, "ModDate"));
        EXPECT_EQ(XMPText(*packet, kDC, "title", 1), "Saved");
        // The save's own date does not count as one a caller set.
        EXPECT_FALSE(mDoc->IsModDateSet());
        // An old date left in /Info does not outlive the next save.
        PutInfo(*mDoc, "ModDate", "D:20010101000000Z");
    }

    // A date the caller set is the one saved.
    mDoc->SetDocumentInfo("ModDate", Text("D:20220303030303Z"));
    mDoc->Save(nullptr);
    EXPECT_EQ(Info(*mDoc, "ModDate"), "D:20220303030303Z");
    EXPECT_EQ(XMPText(*CatalogPacket(*mDoc), kXMP, "MetadataDate", 0), "D:20220303030303Z");
    // The flag outlasts the save, so the caller's date is not used up by it.
    EXPECT_TRUE(mDoc->IsModDateSet());
}

// SetDocumentInfo() throws without the modify permission, but a save must still go through, so it
// leaves the metadata step out and creates no packet.
TEST_F(GODocumentMetadataTest, ASaveWithoutPermissionSkipsTheDates) {
    PutInfo(*mDoc, "ModDate", "D:20010101000000Z");
    mDoc->GetPDFDoc().GetDocImp()->SetPermissions(GADocImp::kPermPrint);
    EXPECT_NO_THROW(mDoc->Save(nullptr));
    EXPECT_FALSE(HasCatalogPacket(*mDoc));
}

// A factory installed without the model's start: the XMP toolkit does not run.
class GODocumentMetadataWithoutToolkitTest : public GOFactoryFixture {};

TEST_F(GODocumentMetadataWithoutToolkitTest, InfoAloneAnswersAndSavesLeaveXMPAlone) {
    // Guards the precondition: the toolkit's start count must be back at 0, which needs every
    // earlier start in this process to have been matched by a shutdown.
    ASSERT_EQ(GetXMPStartCount(), 0);
    GODocument doc(true);
    doc.GetPDFDoc().GetDocImp()->GetOrCreateInfo().Put(
        "Title", GAString(doc.GetPDFDoc(), GBuffer("Kept"), GAObjectImp::kCreateDirect));
    // Even when asked to create the object, the document gets null without the toolkit, so callers
    // have to check the result. Reading falls back to /Info.
    EXPECT_EQ(doc.GetXMPMetadata(true), nullptr);
    EXPECT_EQ(doc.LoadXMPMetadata(), nullptr);
    EXPECT_EQ(Str(doc.GetDocumentInfo("Title")), "Kept");
    try {
        doc.SetDocumentInfo("Title", Text("Changed"));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        // Setting a value needs both places, so it fails with an error of its own, distinct from
        // those for an unreadable date and a missing permission.
        EXPECT_EQ(e.GetErrorId(), 1119500);
    }
    // A save does not depend on XMP: it completes without the toolkit and adds no Metadata entry
    // to the catalog.
    EXPECT_NO_THROW(doc.Save(nullptr));
    EXPECT_EQ(doc.GetPDFDoc().GetRoot().Get("Metadata").GetType(), GAObjectImp::kNull);
}

} // namespace

} // namespace godocumentmetadatatest
