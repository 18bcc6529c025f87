// Files damaged in the ways real files are: a bad object or trailer met by the repair scan, a
// Prev chain that breaks off, object streams whose header and sequence disagree, stream Lengths
// that do not end at endstream. Each fixture is read by us and by qpdf; qpdf's reading is the
// expected one, and where qpdf warns we must have noted damage with the document.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The pieces of a file: the objects in order, each "N G obj ... endobj", and what follows.
struct DamagedFileReadingPiece {
    int number;
    std::string body;
};

// A file of the objects with a classic table listing them (offsets shifted by shift, to damage
// it) and a trailer; tail is appended after "%%EOF".
std::string ClassicFile(const std::vector<DamagedFileReadingPiece>& objects,
                        const std::string& trailer, int shift = 0) {
    std::string file = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    std::map<int, size_t> offsets;
    int size = 0;
    for (const DamagedFileReadingPiece& p : objects) {
        offsets[p.number] = file.size();
        file += std::to_string(p.number) + " 0 obj\n" + p.body + "\nendobj\n";
        size = std::max(size, p.number + 1);
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(size) + "\n";
    for (int n = 0; n < size; ++n) {
        char entry[32];
        const auto found = offsets.find(n);
        if (found == offsets.end())
            std::snprintf(entry, sizeof entry, "%010d %05d f \n", 0, n == 0 ? 65535 : 0);
        else
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", found->second + shift);
        file += entry;
    }
    return file + "trailer\n" + trailer + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

const std::vector<DamagedFileReadingPiece> kOnePage = {
    {1, "<< /Type /Catalog /Pages 2 0 R >>"},
    {2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
    {3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"},
};

struct Reading {
    bool opened = false;
    int errorId = 0;
    bool repaired = false;
    int32_t damage = 0;
    std::string damageText;
};

class DamagedFileReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf");
        // Another test may have replaced the layer's factory; these need the file-backed one,
        // and leave none behind when there was none.
        mFactory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
        if (!mFactory) {
            mInstalled = GADocFactory::GetDefault() == nullptr;
            mFactory = new GADocNativeFactory;
            GADocFactory::SetDefault(mFactory);
        }
    }
    void TearDown() override {
        if (mInstalled)
            GADocFactory::SetDefault(nullptr);
    }

    GADoc Open(const std::string& name, const std::string& bytes, Reading& reading,
               const std::string& password = "") {
        mPath = mFiles.Native(name);
        const GPathName path = mFiles.Write(name, bytes);
        try {
            GADoc doc = mFactory->OpenDocument(path, GBuffer(password.c_str()), false);
            reading.opened = true;
            return doc;
        } catch (const GException& e) {
            reading.errorId = e.GetErrorId();
            return GADoc();
        }
    }

    static void Observe(const GADoc& doc, Reading& reading) {
        auto* native = dynamic_cast<GADocNativeImp*>(doc.GetDocImp());
        ASSERT_NE(native, nullptr);
        reading.repaired = doc.WasRepaired();
        reading.damage = native->GetDamageCount();
        for (int32_t i = 0; i < native->GetDamageNotes().GetCount(); ++i)
            reading.damageText +=
                GString::ToStdString(native->GetDamageNotes()[i].GetText(), GUtf8EncodingGet()) +
                "\n";
    }

    // What qpdf prints for the arguments on standard output; its warnings go to warnings.
    std::string Qpdf(const std::string& arguments, std::string* warnings = nullptr) const {
        const std::string errors = mPath + ".err";
        std::string out;
        filtertest::RunTool("qpdf " + arguments + " '" + mPath + "' 2>'" + errors + "'", out);
        if (warnings) {
            std::string text;
            filtertest::RunTool("cat '" + errors + "'", text);
            *warnings = text;
        }
        std::remove(errors.c_str());
        return out;
    }

    // The object as qpdf shows it, without the line end.
    std::string QpdfObject(int number, std::string* warnings = nullptr) const {
        std::string text = Qpdf("--show-object=" + std::to_string(number), warnings);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }

    int QpdfPages() const { return std::atoi(Qpdf("--show-npages").c_str()); }

    nativedoc::Files mFiles;
    std::string mPath;
    GADocNativeFactory* mFactory = nullptr;
    bool mInstalled = false;
};

// A string object in qpdf's notation, null for anything else.
std::string Shown(const GAObject& object) {
    if (object->AsString())
        return "(" + GBuffer::ToStdString(GAString(object).GetBytes()) + ")";
    if (object->AsNumber())
        return std::to_string(GANumber(object).GetInt());
    return "null";
}

int PageCount(const GADoc& doc) {
    return doc.GetRoot().GetDict(GName("Pages")).GetNumber(GName("Count")).GetInt();
}

std::string RawData(const GAObject& object) {
    std::unique_ptr<GInStream> data(GAStream(object).OpenData(false));
    GBuffer bytes;
    data->CopyAllTo(bytes);
    return GBuffer::ToStdString(bytes);
}

} // namespace

// The table is damaged (every offset is off), so the file is scanned; the scan meets one
// damaged object or trailer and must pass over it, keep what else it found and say so.
TEST_F(DamagedFileReadingTest, RepairScanPassesOverADamagedObjectOrTrailer) {
    const std::vector<DamagedFileReadingPiece> withInfo = {
        kOnePage[0], kOnePage[1], kOnePage[2], {4, "<< /Title (kept) >>"}};
    const struct {
        const char* name;
        std::string bytes;
        int infoObject;
    } cases[] = {
        {"unbalanced parenthesis in the trailer",
         ClassicFile(withInfo, "<< /Size 5 /Root 1 0 R /Info 4 0 R /ID ) >>", 7), 4},
        {"bare word in the trailer",
         ClassicFile(withInfo, "<< /Size 5 /Root 1 0 R /Info 4 0 R /Lang en-US >>", 7), 4},
        {"reference followed by R in the trailer",
         ClassicFile(withInfo, "<< /Size 5 /Root 1 0 R /Info 4 0 R /Lang (en) 1 0 R 0 R >>", 7), 4},
        {"stray object that is no value",
         ClassicFile(
             {kOnePage[0], kOnePage[1], kOnePage[2], {4, "<< /Title (kept) >>"}, {5, "]] )"}},
             "<< /Size 6 /Root 1 0 R /Info 4 0 R >>", 7),
         4},
        {"newest trailer names a Root the file lacks",
         ClassicFile(withInfo, "<< /Size 5 /Root 1 0 R /Info 4 0 R >>", 7) +
             "trailer\n<< /Size 5 /Root 9 0 R >>\n%%EOF\n",
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reading reading;
        const GADoc doc = Open("repair.pdf", c.bytes, reading);
        ASSERT_TRUE(reading.opened) << "refused with " << reading.errorId;
        Observe(doc, reading);
        std::string warnings;
        const int pages = QpdfPages();
        const std::string title = QpdfObject(c.infoObject, &warnings);
        EXPECT_TRUE(reading.repaired);
        EXPECT_EQ(PageCount(doc), pages);
        const std::string ours =
            Shown(GADict(doc.GetObject(uint32_t(c.infoObject))).Get(GName("Title")));
        EXPECT_EQ(title, "<< /Title " + ours + " >>");
        EXPECT_FALSE(warnings.empty());
    }
}

TEST_F(DamagedFileReadingTest, ScanNotesEachDamagedObjectAndTrailer) {
    // The notes say which object and which trailer were passed over, by absolute offset.
    const std::string head = "%PDF-1.4\n";
    const std::string good = "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                             "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n";
    const std::string bad = "5 0 obj ]] endobj\n";
    const std::string trailer = "trailer\n<< /Root 1 0 R ) >>\n";
    const std::string bytes = head + good + bad + trailer + "%%EOF\n";
    Reading reading;
    const GADoc doc = Open("notes.pdf", bytes, reading);
    ASSERT_TRUE(reading.opened) << "refused with " << reading.errorId;
    Observe(doc, reading);
    EXPECT_EQ(reading.damage, 2);
    const size_t badAt = head.size() + good.size();
    EXPECT_NE(reading.damageText.find("Invalid object (5, 0) was found at file offset " +
                                      std::to_string(badAt)),
              std::string::npos)
        << reading.damageText;
    EXPECT_NE(reading.damageText.find("Invalid trailer was found at offset " +
                                      std::to_string(badAt + bad.size())),
              std::string::npos)
        << reading.damageText;
    EXPECT_EQ(doc.GetRoot().GetDict(GName("Pages")).GetNumber(GName("Count")).GetInt(), 0);
}

// An update whose trailer's Prev is broken: the catalog lives only in the first revision, so
// reading the newest section alone would leave the document without one.
TEST_F(DamagedFileReadingTest, BrokenPrevFallsBackToTheScan) {
    const std::string first = ClassicFile(kOnePage, "<< /Size 4 /Root 1 0 R >>");
    const struct {
        const char* name;
        std::string prev;
    } cases[] = {
        {"name", "/Foo"},
        {"string", "(12)"},
        {"real", "12.5"},
        {"negative", "-40"},
        {"beyond the file", "999999"},
        {"inside an object", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = first;
        const size_t info = bytes.size();
        bytes += "4 0 obj\n<< /Title (update) >>\nendobj\n";
        const size_t xref = bytes.size();
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", info);
        bytes += std::string("xref\n0 1\n0000000000 65535 f \n4 1\n") + entry +
                 "trailer\n<< /Size 5 /Root 1 0 R /Info 4 0 R /Prev " + c.prev +
                 " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        Reading reading;
        const GADoc doc = Open("prev.pdf", bytes, reading);
        ASSERT_TRUE(reading.opened) << "refused with " << reading.errorId;
        Observe(doc, reading);
        EXPECT_TRUE(reading.repaired);
        EXPECT_EQ(PageCount(doc), QpdfPages());
        EXPECT_EQ(Shown(GADict(doc.GetObject(4)).Get(GName("Title"))), "(update)");
    }
}

namespace {

// A file whose objects 10.. live in object stream 5: header is the stream's "number offset"
// pairs and body its objects, as given (they may disagree on purpose). The table is a
// cross-reference stream listing every object, the compressed ones by their index in listed.
std::string ObjectStreamFile(const std::string& header, const std::string& body,
                             const std::vector<int>& listed, int count) {
    std::string file = "%PDF-1.5\n";
    std::map<int, size_t> offsets;
    for (const DamagedFileReadingPiece& p : kOnePage) {
        offsets[p.number] = file.size();
        file += std::to_string(p.number) + " 0 obj\n" + p.body + "\nendobj\n";
    }
    const std::string data = header + body;
    offsets[5] = file.size();
    file += "5 0 obj\n<< /Type /ObjStm /N " + std::to_string(count) + " /First " +
            std::to_string(header.size()) + " /Length " + std::to_string(data.size()) +
            " >>\nstream\n" + data + "\nendstream\nendobj\n";
    int size = 7;
    for (int n : listed)
        size = std::max(size, n + 1);
    std::string entries;
    auto put = [&](int type, uint32_t field2, int field3) {
        entries += char(type);
        for (int shift = 24; shift >= 0; shift -= 8)
            entries += char((field2 >> shift) & 0xFF);
        entries += char((field3 >> 8) & 0xFF);
        entries += char(field3 & 0xFF);
    };
    const size_t xref = file.size();
    for (int n = 0; n < size; ++n) {
        int index = -1;
        for (size_t i = 0; i < listed.size(); ++i) {
            if (listed[i] == n)
                index = int(i);
        }
        if (n == 6)
            put(1, uint32_t(xref), 0);
        else if (offsets.count(n))
            put(1, uint32_t(offsets[n]), 0);
        else if (index >= 0)
            put(2, 5, index);
        else
            put(0, 0, n == 0 ? 65535 : 0);
    }
    file += "6 0 obj\n<< /Type /XRef /Size " + std::to_string(size) +
            " /W [1 4 2] /Root 1 0 R /Length " + std::to_string(entries.size()) + " >>\nstream\n" +
            entries + "\nendstream\nendobj\n";
    return file + "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

} // namespace

TEST_F(DamagedFileReadingTest, ObjectStreamObjectsAreFoundByTheirHeaderOffsets) {
    const struct {
        const char* name;
        std::string header;
        std::string body;
        std::vector<int> listed;
        int count;
    } cases[] = {
        {"stored in another order than listed", "11 4 10 0 12 8 ", "(a) (b) (c)", {11, 10, 12}, 3},
        {"an unlisted object between two", "10 0 11 10 ", "(a) (gap) (b)", {10, 11}, 2},
        {"a word that is no object between two", "10 0 11 9 ", "(a) junk (b)", {10, 11}, 2},
        {"offsets with padding", "10 0 11 20 ", "(a)                 (b)", {10, 11}, 2},
        {"the stream lists itself", "5 0 10 4 ", "(s) (a)", {10}, 2},
        {"one offset beyond the data", "10 0 11 400 ", "(a) (b)", {10, 11}, 2},
        {"an object that does not parse", "10 0 11 4 12 7 ", "(a) ]] (c)", {10, 11, 12}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reading reading;
        const GADoc doc =
            Open("objstm.pdf", ObjectStreamFile(c.header, c.body, c.listed, c.count), reading);
        ASSERT_TRUE(reading.opened) << "refused with " << reading.errorId;
        for (int number : c.listed) {
            SCOPED_TRACE(number);
            EXPECT_EQ(Shown(doc.GetObject(uint32_t(number))), QpdfObject(number));
        }
    }
}

namespace {

// A one-page file whose object 4 is a stream: dict is its dictionary without Length, length
// the Length entry as written (empty: none), data the bytes between the keywords. Object 5,
// when given, follows it.
std::string StreamFile(const std::string& length, const std::string& data,
                       const std::string& afterData, const std::string& object5) {
    std::string file = "%PDF-1.4\n";
    std::map<int, size_t> offsets;
    for (const DamagedFileReadingPiece& p : kOnePage) {
        offsets[p.number] = file.size();
        file += std::to_string(p.number) + " 0 obj\n" + p.body + "\nendobj\n";
    }
    offsets[4] = file.size();
    file += "4 0 obj\n<< " + (length.empty() ? std::string() : "/Length " + length) +
            " >>\nstream\n" + data + afterData + "endstream\nendobj\n";
    int size = 5;
    if (!object5.empty()) {
        offsets[5] = file.size();
        file += "5 0 obj\n" + object5 + "\nendobj\n";
        size = 6;
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    for (int n = 1; n < size; ++n) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[n]);
        file += entry;
    }
    return file + "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

} // namespace

TEST_F(DamagedFileReadingTest, StreamDataEndsAtEndstreamWhenTheLengthDisagrees) {
    const std::string data = "0123456789abcdef";
    const struct {
        const char* name;
        std::string length;
        std::string afterData;
        std::string object5;
    } cases[] = {
        {"correct", "16", "\n", ""},
        {"correct, white space before endstream", "16", " \r\n  ", ""},
        {"missing", "", "\n", ""},
        {"too short", "10", "\n", ""},
        {"too long", "40", "\n", ""},
        {"far too long", "100000", "\n", ""},
        {"negative", "-3", "\n", ""},
        {"not a number", "/Sixteen", "\n", ""},
        {"indirect", "5 0 R", "\n", "16"},
        {"indirect, wrong", "5 0 R", "\n", "12"},
        {"indirect to nothing", "9 0 R", "\n", ""},
        {"no line end before endstream", "20", "", ""},
        {"endobj without endstream", "10", "\nendobj\n%", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reading reading;
        const GADoc doc =
            Open("length.pdf", StreamFile(c.length, data, c.afterData, c.object5), reading);
        ASSERT_TRUE(reading.opened) << "refused with " << reading.errorId;
        std::string warnings;
        const std::string expected = Qpdf("--show-object=4 --raw-stream-data", &warnings);
        EXPECT_EQ(RawData(doc.GetObject(4)), expected);
        Observe(doc, reading);
        const bool qpdfRecovered = warnings.find("stream length") != std::string::npos ||
                                   warnings.find("treating stream as empty") != std::string::npos;
        EXPECT_EQ(reading.damage > 0, qpdfRecovered) << warnings << reading.damageText;
    }
}

// An object that loads only by recovering from a bad token is noted once in the document's
// damage notes, with its offset: looking for a clean copy starts the scan, which notes it.
TEST_F(DamagedFileReadingTest, RecoveredObjectsAreNotedWithTheDocument) {
    std::vector<DamagedFileReadingPiece> pieces = kOnePage;
    pieces.push_back({4, "<< /BaseFont /A+Arial,Unicode MS /FirstChar 32 >>"});
    const std::string bytes = ClassicFile(pieces, "<< /Size 5 /Root 1 0 R >>");
    Reading reading;
    const GADoc doc = Open("recovered.pdf", bytes, reading);
    ASSERT_TRUE(reading.opened) << "refused with " << reading.errorId;
    const GADict font(doc.GetObject(4));
    EXPECT_EQ(font.GetNumber(GName("FirstChar")).GetInt(), 32);
    Observe(doc, reading);
    EXPECT_EQ(reading.damage, 1) << reading.damageText;
    const size_t at = bytes.find("4 0 obj");
    EXPECT_NE(reading.damageText.find("Invalid object (4, 0) was found at file offset " +
                                      std::to_string(at)),
              std::string::npos)
        << reading.damageText;
    // qpdf, too, reads the object only with a warning.
    std::string warnings;
    QpdfObject(4, &warnings);
    EXPECT_NE(warnings.find("WARNING"), std::string::npos) << warnings;
}

// The trailer's Encrypt names an object that cannot be read as any value: there is no security
// to open, and qpdf reads such a file as unencrypted. So do we, noting the damage, and the plain
// strings and streams read as stored.
TEST_F(DamagedFileReadingTest, EncryptNamingAnUnreadableObjectOpensUnencrypted) {
    std::vector<DamagedFileReadingPiece> pieces = kOnePage;
    pieces[2].body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>";
    pieces.push_back({4, "<< /Length 8 >>\nstream\nBT ET q\n\nendstream"});
    pieces.push_back({5, "<< /Title (plain) >>"});
    const std::string id = "<00112233445566778899aabbccddeeff>";
    // The table right, and every offset wrong (the repair scan finds the objects).
    for (const int shift : {0, 7})
        for (const char* encrypt : {")", "]", "(never closed"}) {
            SCOPED_TRACE(testing::Message() << encrypt << ", offsets shifted by " << shift);
            std::vector<DamagedFileReadingPiece> withEncrypt = pieces;
            withEncrypt.push_back({6, encrypt});
            const std::string bytes = ClassicFile(withEncrypt,
                                                  "<< /Size 7 /Root 1 0 R /Info 5 0 R "
                                                  "/Encrypt 6 0 R /ID [" +
                                                      id + id + "] >>",
                                                  shift);
            Reading reading;
            const GADoc doc = Open("encrypt-damaged.pdf", bytes, reading);
            if (!reading.opened) {
                ADD_FAILURE() << "refused with " << reading.errorId;
                continue;
            }
            std::string warnings;
            EXPECT_EQ(Qpdf("--show-encryption", &warnings), "File is not encrypted\n");
            EXPECT_NE(warnings.find("WARNING"), std::string::npos) << warnings;
            const GADict info(doc.GetObject(5));
            EXPECT_EQ("<< /Title " + Shown(info.Get(GName("Title"))) + " >>", QpdfObject(5));
            EXPECT_EQ(RawData(doc.GetObject(4)), Qpdf("--show-object=4 --raw-stream-data"));
            EXPECT_EQ(PageCount(doc), QpdfPages());
            Observe(doc, reading);
            EXPECT_GE(reading.damage, 1);
            EXPECT_NE(reading.damageText.find("Encrypt"), std::string::npos) << reading.damageText;
            EXPECT_EQ(doc.GetEncryptionKind(), 1);
        }
}

// qpdf's revision 3 encryption (128-bit RC4, empty user password) of a plain file, whose Encrypt
// dictionary then loses its Length: misspelt as /Wength, or blanked out. The key length falls
// back to 40 bits, with which no password matches; qpdf opens such files all the same, and so
// do we, trying the 128-bit key of revision 3 writers and noting that we did.
TEST_F(DamagedFileReadingTest, RevisionThreeWithoutLengthOpensWithA128BitKey) {
    std::vector<DamagedFileReadingPiece> pieces = kOnePage;
    pieces.push_back({4, "<< /Title (secret title) >>"});
    const std::string plain = ClassicFile(pieces, "<< /Size 5 /Root 1 0 R /Info 4 0 R /ID "
                                                  "[<00112233445566778899aabbccddeeff> "
                                                  "<00112233445566778899aabbccddeeff>] >>");
    const std::string plainPath = mFiles.Native("r3-plain.pdf");
    const std::string encryptedPath = mFiles.Native("r3.pdf");
    mFiles.Write("r3-plain.pdf", plain);
    std::string ignored;
    ASSERT_TRUE(filtertest::RunTool("qpdf --allow-weak-crypto --encrypt '' owner 128 "
                                    "--use-aes=n -- --object-streams=disable '" +
                                        plainPath + "' '" + encryptedPath + "' 2>/dev/null",
                                    ignored));
    std::string encrypted;
    ASSERT_TRUE(filtertest::RunTool("cat '" + encryptedPath + "'", encrypted));
    const size_t dictAt = encrypted.find("/Filter /Standard");
    ASSERT_NE(dictAt, std::string::npos);
    const size_t lengthAt = encrypted.find("/Length 128", dictAt);
    ASSERT_NE(lengthAt, std::string::npos);
    ASSERT_LT(lengthAt, encrypted.find(">>", dictAt));
    const struct {
        const char* name;
        const char* replacement;
        bool guessed;
    } cases[] = {
        {"Length as written", "/Length 128", false},
        {"misspelt", "/Wength 128", true},
        {"blanked out", "           ", true},
    };
    for (const auto& c : cases)
        for (const char* password : {"", "owner"}) {
            SCOPED_TRACE(testing::Message() << c.name << ", password '" << password << "'");
            std::string bytes = encrypted;
            bytes.replace(lengthAt, 11, c.replacement);
            Reading reading;
            const GADoc doc = Open("r3-length.pdf", bytes, reading, password);
            if (!reading.opened) {
                ADD_FAILURE() << "refused with " << reading.errorId;
                continue;
            }
            std::string warnings;
            const std::string shown =
                Qpdf("--show-encryption --password=" + std::string(password), &warnings);
            EXPECT_NE(shown.find("R = 3"), std::string::npos) << shown << warnings;
            EXPECT_NE(shown.find(*password ? "Supplied password is owner password"
                                           : "Supplied password is user password"),
                      std::string::npos)
                << shown;
            // The Info object as qpdf decrypts it.
            const std::string trailer = Qpdf("--show-object=trailer");
            const size_t infoAt = trailer.find("/Info ");
            ASSERT_NE(infoAt, std::string::npos) << trailer;
            const int info = std::atoi(trailer.c_str() + infoAt + 6);
            const GADict ours(doc.GetObject(uint32_t(info)));
            EXPECT_EQ("<< /Title " + Shown(ours.Get(GName("Title"))) + " >>", QpdfObject(info));
            EXPECT_EQ(Shown(ours.Get(GName("Title"))), "(secret title)");
            EXPECT_EQ(doc.GetEncryptionKind(), 16);
            EXPECT_EQ(PageCount(doc), QpdfPages());
            Observe(doc, reading);
            EXPECT_EQ(reading.damage, c.guessed ? 1 : 0) << reading.damageText;
            EXPECT_EQ(reading.damageText.find("128-bit") != std::string::npos, c.guessed)
                << reading.damageText;
        }
}

// qpdf's encryptions of a plain file (RC4 128-bit revision 3, AES-128 revision 4, AES-256
// revision 6), damaged so that the file's cross-reference is refused and the repair scan rebuilds
// it: a classic table with one entry "000000n" (the catalog's), or, with object streams, a
// cross-reference stream whose data no longer inflates or that the file's end cuts off. The
// trailer's /Encrypt is a reference that the scan must leave for the scanned document to resolve;
// the objects held in object streams (the page tree and the document information) are found once
// the security handler can decrypt those streams. The file opens with the empty user password,
// its strings decrypt as qpdf decrypts them from the intact file, and its page count is qpdf's
// for the intact file and mutool's for the damaged one.
TEST_F(DamagedFileReadingTest, EncryptedFilesOpenThroughTheRepairScan) {
    QZV_NEED_TOOLS("mutool");
    std::vector<DamagedFileReadingPiece> pieces = kOnePage;
    pieces.push_back({4, "<< /Title (secret title) >>"});
    const std::string plain = ClassicFile(pieces, "<< /Size 5 /Root 1 0 R /Info 4 0 R /ID "
                                                  "[<00112233445566778899aabbccddeeff> "
                                                  "<00112233445566778899aabbccddeeff>] >>");
    const std::string plainPath = mFiles.Native("enc-plain.pdf");
    mFiles.Write("enc-plain.pdf", plain);
    enum Damage { kBadTableEntry, kXRefStreamData, kXRefStreamCut };
    const char* const rc4 = "--allow-weak-crypto --encrypt '' owner 128 --use-aes=n";
    const char* const aes128 = "--encrypt '' owner 128 --use-aes=y";
    const char* const aes256 = "--encrypt '' owner 256";
    const struct {
        const char* name;
        const char* encrypt;
        int32_t kind;
        Damage damage;
    } cases[] = {
        {"RC4 128-bit, revision 3", rc4, 16, kBadTableEntry},
        {"AES 128-bit, revision 4", aes128, -1, kBadTableEntry},
        {"AES 256-bit, revision 6", aes256, -1, kBadTableEntry},
        {"RC4 128-bit, object streams, stream data broken", rc4, 16, kXRefStreamData},
        {"AES 128-bit, object streams, stream data broken", aes128, -1, kXRefStreamData},
        {"AES 256-bit, object streams, stream data broken", aes256, -1, kXRefStreamData},
        {"RC4 128-bit, object streams, stream cut off", rc4, 16, kXRefStreamCut},
        {"AES 128-bit, object streams, stream cut off", aes128, -1, kXRefStreamCut},
        {"AES 256-bit, object streams, stream cut off", aes256, -1, kXRefStreamCut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool objectStreams = c.damage != kBadTableEntry;
        const std::string encryptedPath = mFiles.Native("enc.pdf");
        std::string ignored;
        ASSERT_TRUE(filtertest::RunTool(std::string("qpdf ") + c.encrypt + " -- --object-streams=" +
                                            (objectStreams ? "generate" : "disable") + " '" +
                                            plainPath + "' '" + encryptedPath + "' 2>/dev/null",
                                        ignored));
        std::string encrypted;
        ASSERT_TRUE(filtertest::RunTool("cat '" + encryptedPath + "'", encrypted));
        // What qpdf reads from the intact file: the document information's number and value,
        // and the page count.
        mPath = encryptedPath;
        const std::string qpdfTrailer = Qpdf("--show-object=trailer");
        const size_t infoAt = qpdfTrailer.find("/Info ");
        ASSERT_NE(infoAt, std::string::npos) << qpdfTrailer;
        const int info = std::atoi(qpdfTrailer.c_str() + infoAt + 6);
        const std::string qpdfInfo = QpdfObject(info);
        const int qpdfPages = QpdfPages();
        int highest = 0;
        if (objectStreams) {
            // The fixture holds what it should: the information in an object stream.
            const std::string xref = Qpdf("--show-xref");
            EXPECT_NE(xref.find(std::to_string(info) + "/0: compressed"), std::string::npos)
                << xref;
            for (size_t line = 0; line < xref.size(); line = xref.find('\n', line) + 1) {
                highest = std::max(highest, std::atoi(xref.c_str() + line));
                if (xref.find('\n', line) == std::string::npos)
                    break;
            }
        }
        std::string bytes = encrypted;
        if (c.damage == kBadTableEntry) {
            const size_t tableAt = encrypted.rfind("\nxref\n");
            ASSERT_NE(tableAt, std::string::npos);
            // The second entry (object 1) loses its generation and a digit.
            const size_t entryAt = encrypted.find(" 65535 f \n", tableAt) + 10;
            ASSERT_EQ(encrypted.compare(entryAt + 10, 9, " 00000 n "), 0);
            bytes.replace(entryAt, 20, "000000n\n");
        } else {
            const size_t xrefAt = encrypted.rfind("/Type /XRef");
            ASSERT_NE(xrefAt, std::string::npos);
            const size_t dataAt = encrypted.find("stream\n", xrefAt) + 7;
            ASSERT_LT(dataAt + 12, encrypted.size());
            if (c.damage == kXRefStreamData) {
                for (size_t i = dataAt + 2; i < dataAt + 12; ++i)
                    bytes[i] = char(bytes[i] ^ 0x55);
            } else {
                bytes.resize(dataAt + 10);
            }
        }
        Reading reading;
        const GADoc doc = Open("enc-repair.pdf", bytes, reading);
        if (!reading.opened) {
            ADD_FAILURE() << "refused with " << reading.errorId;
            continue;
        }
        Observe(doc, reading);
        EXPECT_TRUE(reading.repaired);
        if (!objectStreams) {
            // qpdf rebuilds a classic table too (it reads no object streams when it does).
            std::string warnings;
            const std::string shown = Qpdf("--show-encryption", &warnings);
            EXPECT_NE(warnings.find("reconstruct"), std::string::npos) << warnings;
            EXPECT_NE(shown.find("User password = "), std::string::npos) << shown;
        }
        std::string mutoolPages;
        filtertest::RunTool("mutool pages '" + mPath + "' 2>/dev/null | grep -c '<page '",
                            mutoolPages);
        EXPECT_EQ(std::atoi(mutoolPages.c_str()), qpdfPages);
        try {
            const GADict ours(doc.GetObject(uint32_t(info)));
            EXPECT_EQ("<< /Title " + Shown(ours.Get(GName("Title"))) + " >>", qpdfInfo);
            EXPECT_EQ(Shown(ours.Get(GName("Title"))), "(secret title)");
            EXPECT_EQ(PageCount(doc), qpdfPages);
            if (c.kind > 0)
                EXPECT_EQ(doc.GetEncryptionKind(), c.kind);
            else
                EXPECT_GT(doc.GetEncryptionKind(), 1);
        } catch (const GException& e) {
            ADD_FAILURE() << "reading threw " << e.GetErrorId() << "\n" << reading.damageText;
        }
        if (!objectStreams)
            continue;
        // Opened for editing, the numbers of the objects in the object streams are the file's:
        // a new object takes a number above them all, and the saved file reads as qpdf read
        // the intact one.
        const std::string savedPath = mFiles.Native("enc-repair-saved.pdf");
        try {
            const GADoc editable =
                mFactory->OpenDocument(GPathName(mPath.c_str()), GBuffer(), true);
            const GADict added(editable, GAObjectImp::kCreateIndirect);
            EXPECT_GT(added.GetImp()->GetObjNum(), uint32_t(highest));
            editable.GetRoot().Put(GName("Added"), added);
            editable.Save(GADocSaveParams(GPathName(savedPath.c_str()), 0, 0, 0));
            editable.Close();
        } catch (const GException& e) {
            ADD_FAILURE() << "saving threw " << e.GetErrorId();
            continue;
        }
        mPath = savedPath;
        std::string warnings;
        // The save adds the modification date.
        EXPECT_NE(QpdfObject(info, &warnings).find("/Title (secret title)"), std::string::npos);
        EXPECT_EQ(warnings, "");
        EXPECT_EQ(QpdfPages(), qpdfPages);
        EXPECT_NE(Qpdf("--show-encryption").find("User password = "), std::string::npos);
    }
}

// A 16-bit RGB image of one column with PNG predictors whose Flate data ends inside the last
// row, after its tag and some of its bytes. The bytes that came decode and are kept, as mutool
// keeps them; qpdf pads the row to its full length with what the predictor makes of zeros, so
// its output agrees with ours up to our end and goes on for the missing bytes. The stream's data
// is reported as damaged.
TEST_F(DamagedFileReadingTest, PredictorDataCutInsideARowKeepsWhatCameAndIsDamaged) {
    QZV_NEED_TOOLS("mutool");
    // Rows of 6 bytes (one pixel, three 16-bit samples), each after its tag: Sub, Up, ..., with
    // the last row cut after kept of its bytes.
    std::string predicted;
    uint32_t noise = 7;
    for (int row = 0; row < 5; ++row) {
        predicted += char(row % 2 ? 2 : 1);
        for (int i = 0; i < 6; ++i) {
            noise = noise * 1103515245u + 12345u;
            predicted += char(noise >> 24);
        }
    }
    for (const int kept : {6, 5, 1, 0}) {
        SCOPED_TRACE(testing::Message() << kept << " bytes of the last row");
        const std::string data = predicted.substr(0, 4 * 7 + 1 + size_t(kept));
        const std::string compressed = filtertest::ZlibCompress(data, 9);
        std::vector<DamagedFileReadingPiece> pieces = kOnePage;
        pieces.push_back({4, "<< /Type /XObject /Subtype /Image /Width 1 /Height 5 "
                             "/ColorSpace /DeviceRGB /BitsPerComponent 16 /Filter /FlateDecode "
                             "/DecodeParms << /Predictor 12 /Colors 3 /BitsPerComponent 16 "
                             "/Columns 1 >> /Length " +
                                 std::to_string(compressed.size()) + " >>\nstream\n" + compressed +
                                 "\nendstream"});
        Reading reading;
        const GADoc doc =
            Open("predictor-cut.pdf", ClassicFile(pieces, "<< /Size 5 /Root 1 0 R >>"), reading);
        ASSERT_TRUE(reading.opened) << "refused with " << reading.errorId;
        GBuffer decoded;
        const bool whole = GAStream(doc.GetObject(4)).GetData(decoded);
        const std::string ours = GBuffer::ToStdString(decoded);
        std::string qpdf;
        ASSERT_TRUE(filtertest::QpdfFilteredStream(mPath, 4, qpdf));
        std::string mutool;
        ASSERT_TRUE(filtertest::RunTool("mutool show -b '" + mPath + "' 4 2>/dev/null", mutool));
        EXPECT_EQ(whole, kept == 6);
        EXPECT_EQ(ours.size(), 4u * 6u + size_t(kept));
        EXPECT_EQ(ours, mutool);
        // qpdf pads a row that has its tag (here every one) to the full 30 bytes.
        EXPECT_EQ(qpdf.size(), 30u);
        EXPECT_EQ(qpdf.substr(0, ours.size()), ours);
    }
}
