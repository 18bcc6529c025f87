// The save driver of the object factory, driven directly: the bytes it writes, what qpdf says of
// the files, and what our reader reads back from them.
#include "pdf/native/GANativeObjectFactory.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GASecurityOptions.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/CipherTestSupport.h"
#include "tests/pdf/native/DocumentComparer.h"
#include "tests/pdf/native/EncryptionFixtures.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using filtertest::RunTool;
using nativedoc::MakePdf;
using nativedoc::PdfShape;

const char kCleanCheck[] = "No syntax or stream encoding errors found";

std::string ANativeSaveDriverReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Catalog with page tree, one page with a content stream and two equal fonts, an Info
// dictionary with a text string, and the file identifier.
std::string RichPdf(const std::string& header = "%PDF-1.4\n") {
    const std::string content = "BT /F1 12 Tf (Hello \\(world\\)) Tj ET";
    PdfShape shape{header,
                   {
                       /* 1 */ "<< /Type /Catalog /Pages 2 0 R >>",
                       /* 2 */ "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       /* 3 */
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                       "/Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>",
                       /* 4 */ "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" +
                           content + "\nendstream",
                       /* 5 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                       /* 6 */ "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                       /* 7 */ "<< /Title (Caf\\351 r\\351sum\\351) /Producer <414243> >>",
                   },
                   "/Root 1 0 R /Info 7 0 R /ID [<00112233445566778899aabbccddeeff> "
                   "<00112233445566778899aabbccddeeff>] "};
    return MakePdf(shape);
}

class SaveDriverTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const GADoc& doc : mOpened)
            static_cast<GADocNativeImp*>(doc.GetDocImp())->Close();
    }

    // A writable document, as the save entry sees one.
    GANativeObjectFactory& Open(const std::string& bytes, const GBuffer& password = GBuffer(),
                                const std::string& name = "in.pdf") {
        mInputPath = mFiles.Native(name);
        const GPathName path = mFiles.Write(name, bytes);
        mDoc = GADoc(new GADocNativeImp(path, password, true, false));
        mImp = static_cast<GADocNativeImp*>(mDoc.GetDocImp());
        mImp->Open();
        mOpened.push_back(mDoc);
        return *mImp->GetNativeFactory();
    }
    GADoc Reopen(const std::string& path, const GBuffer& password = GBuffer()) {
        GADoc doc(new GADocNativeImp(GPathName(path.c_str()), password, false, false));
        GADocNativeImp* imp = static_cast<GADocNativeImp*>(doc.GetDocImp());
        imp->Open();
        mOpened.push_back(doc);
        return doc;
    }
    std::string Save(GANativeObjectFactory& factory, const GADocSaveParams& params,
                     int64_t offsetBase = 0) {
        GBuffer bytes;
        GMemoryOutStream out(&bytes);
        factory.Save(out, offsetBase, params);
        return GBuffer::ToStdString(bytes);
    }
    std::string WriteOut(const std::string& name, const std::string& bytes) {
        mFiles.Write(name, bytes);
        return mFiles.Native(name);
    }
    // qpdf's --check output; the test fails when qpdf finds errors.
    std::string Check(const std::string& path, const std::string& password = "") {
        std::string output;
        const std::string pass = password.empty() ? "" : " --password=" + password;
        const bool ok = RunTool("qpdf" + pass + " --check '" + path + "' 2>&1", output);
        EXPECT_TRUE(ok) << output;
        EXPECT_NE(output.find(kCleanCheck), std::string::npos) << output;
        return output;
    }
    std::string Qpdf(const std::string& arguments) {
        std::string output;
        RunTool("qpdf " + arguments + " 2>&1", output);
        return output;
    }
    void ExpectSameObjects(const GADoc& original, const GADoc& copy, bool merged = false) {
        doccompare::Options options;
        options.allowMerged = merged;
        const doccompare::Result result = doccompare::CompareDocuments(original, copy, options);
        EXPECT_TRUE(result.equal) << result.cause << " at " << result.where << ": "
                                  << result.detail;
    }

    nativedoc::Files mFiles;
    GADoc mDoc;
    GADocNativeImp* mImp = nullptr;
    std::string mInputPath;
    std::vector<GADoc> mOpened;
};

// Three objects of a version 1.4 file: the header is 43 bytes, so object 1 starts at 44; every
// frame, table line and the trailer follow the file layout byte for byte.
TEST_F(SaveDriverTest, FullSaveOfThreeObjectsIsByteExact) {
    GANativeObjectFactory& factory = Open(MakePdf(
        PdfShape{"%PDF-1.4\n", {"<< /Pages 2 0 R >>", "[3 0 R (a\\)b)]", "42"}, "/Root 1 0 R "}));
    const std::string saved = Save(factory, GADocSaveParams(0));

    std::string header = "%PDF-1.4\r%";
    for (int byte = 0x80; byte <= 0xFC; byte += 4)
        header += static_cast<char>(byte);
    header += "\r";
    ASSERT_EQ(header.size(), 43u);
    const std::string objects[] = {
        "\r1 0 obj\r<< /Pages 2 0 R\r>>\rendobj",
        "\r2 0 obj\r[ 3 0 R (a\\)b)\r]\rendobj",
        "\r3 0 obj 42\rendobj",
    };
    std::string expected = header;
    std::vector<size_t> offsets;
    for (const std::string& frame : objects) {
        offsets.push_back(expected.size() + 1);
        expected += frame;
    }
    expected += "\r";
    const size_t startXRef = expected.size();
    expected += "xref\r0 4\r0000000000 65535 f\r\n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offset);
        expected += line;
    }
    EXPECT_EQ(offsets[0], 44u);
    ASSERT_GE(saved.size(), expected.size());
    EXPECT_EQ(saved.substr(0, expected.size()), expected);
    // The trailer holds Size and Root in its table order.
    const std::string tail = "\rstartxref\r" + std::to_string(startXRef) + "\r%%EOF\r\n";
    const std::string rest = saved.substr(expected.size());
    EXPECT_TRUE(rest == "trailer\r\r<< /Size 4 /Root 1 0 R\r>>" + tail ||
                rest == "trailer\r\r<< /Root 1 0 R /Size 4\r>>" + tail)
        << rest;
}

struct FullSaveCase {
    const char* name;
    int32_t flags;
    // Objects told to go into object streams.
    std::vector<uint32_t> compressed;
    bool objectStreamsExpected;
};

// Full saves of a small document: qpdf accepts the file and every object reads back equal.
TEST_F(SaveDriverTest, FullSavesPassQpdfAndReadBackEqual) {
    const FullSaveCase cases[] = {
        {"plain", 0, {}, false},
        {"merging equal objects", GADocSaveParams::kMergeEqualObjects, {}, false},
        {"object streams", 0, {2, 3, 5, 6, 7}, true},
        {"object streams and merging", GADocSaveParams::kMergeEqualObjects, {2, 3, 5, 6}, true},
    };
    int index = 0;
    for (const FullSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        GANativeObjectFactory& factory =
            Open(RichPdf(), GBuffer(), "in" + std::to_string(index) + ".pdf");
        for (uint32_t number : c.compressed)
            factory.GetObject(number, 0)->SetCompressed(true);
        const std::string saved = Save(factory, GADocSaveParams(c.flags));
        const std::string path = WriteOut("out" + std::to_string(index++) + ".pdf", saved);
        Check(path);
        const std::string xref = Qpdf("--show-xref '" + path + "'");
        const bool packed = xref.find("compressed; stream") != std::string::npos;
        EXPECT_EQ(packed, c.objectStreamsExpected) << xref;
        // A file with object streams always ends with a cross-reference stream.
        EXPECT_EQ(saved.find("/Type /XRef") != std::string::npos, c.objectStreamsExpected);
        EXPECT_EQ(saved.find("\rxref\r") != std::string::npos, !c.objectStreamsExpected);
        const bool merging = (c.flags & GADocSaveParams::kMergeEqualObjects) != 0;
        // The two equal fonts become one object when merging.
        const size_t entries = std::count(xref.begin(), xref.end(), '\n');
        const size_t expectedEntries = 7 + (c.objectStreamsExpected ? 2 : 0) - (merging ? 1 : 0);
        EXPECT_EQ(entries, expectedEntries) << xref;
        ExpectSameObjects(mDoc, Reopen(path), merging);
    }
}

GADocSaveParams PasswordParams(const char* user, const char* owner, int32_t level,
                               int32_t metadata = 0) {
    GADocSaveParams params(0);
    if (user)
        params.SetUserPassword(GBuffer(user));
    if (owner)
        params.SetOwnerPassword(GBuffer(owner));
    GASecurityOptions options;
    options.mValues[0] = level;
    options.mValues[4] = metadata;
    if (!options.IsAllZero())
        params.SetSecurityOptions(options);
    return params;
}

struct NewSecurityCase {
    const char* name;
    int32_t level;
    const char* revision;
    // Objects packed into object streams, which are then enciphered as streams.
    bool objectStreams;
};

// A plain document saved with passwords: qpdf opens it with either password, reports the
// revision asked for, and its decryption reads back equal to the source.
TEST_F(SaveDriverTest, NewPasswordsEncryptEveryStringAndStream) {
    const NewSecurityCase cases[] = {
        {"RC4 40", 1, "R = 2", false},
        {"RC4 128", 2, "R = 3", false},
        {"AES-128", 3, "R = 4", false},
        {"AES-256", 4, "R = 6", false},
        {"AES-128 with object streams", 3, "R = 4", true},
        {"AES-256 with object streams", 4, "R = 6", true},
    };
    int index = 0;
    for (const NewSecurityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(index++);
        GANativeObjectFactory& factory = Open(RichPdf(), GBuffer(), "plain" + n + ".pdf");
        const GADoc source = mDoc;
        if (c.objectStreams) {
            for (uint32_t number : {5, 6, 7})
                factory.GetObject(number, 0)->SetCompressed(true);
        }
        const std::string saved = Save(factory, PasswordParams("user", "owner", c.level));
        // After a whole file the new handler is the document's.
        ASSERT_NE(factory.GetSecurityHandler(), nullptr);
        GBuffer owner;
        EXPECT_TRUE(factory.GetSecurityHandler()->GetOwnerPassword(owner));
        EXPECT_EQ(GBuffer::ToStdString(owner), "owner");
        // Nothing of the text is left in clear.
        EXPECT_EQ(saved.find("Hello"), std::string::npos);
        EXPECT_EQ(saved.find("Caf"), std::string::npos);
        EXPECT_EQ(saved.find("/ObjStm") != std::string::npos, c.objectStreams);
        const std::string path = WriteOut("enc" + n + ".pdf", saved);
        Check(path, "user");
        Check(path, "owner");
        const std::string shown = Qpdf("--password=owner --show-encryption '" + path + "'");
        EXPECT_NE(shown.find(c.revision), std::string::npos) << shown;
        const std::string plain = mFiles.Native("dec" + n + ".pdf");
        Qpdf("--stream-data=preserve --password=user --decrypt '" + path + "' '" + plain + "'");
        ExpectSameObjects(source, Reopen(plain));
        ExpectSameObjects(source, Reopen(path, GBuffer("user")));
    }
}

struct SecurityChangeCase {
    const char* name;
    const char* openWith;
    bool removeSecurity;
    const char* user;
    const char* owner;
    // The password qpdf opens the output with; null for an unencrypted output.
    const char* readWith;
    // Expected failure id, 0 for none.
    int32_t error;
};

// Security changes on a file qpdf encrypted (user "user", owner "owner", AES-128).
TEST_F(SaveDriverTest, SecurityChangesOfAnEncryptedDocument) {
    const SecurityChangeCase cases[] = {
        {"unchanged, opened as owner", "owner", false, nullptr, nullptr, "user", 0},
        {"unchanged, opened as user", "user", false, nullptr, nullptr, "user", 0},
        {"remove security", "owner", true, nullptr, nullptr, nullptr, 0},
        {"empty passwords", "owner", false, "", "", nullptr, 0},
        {"new user password", "owner", false, "fresh", nullptr, "fresh", 0},
        {"new owner password keeps the user one", "owner", false, nullptr, "boss", "user", 0},
        {"new user password without owner rights", "user", false, "fresh", nullptr, nullptr,
         GAException::kPasswordChangeRights},
        {"remove security without owner rights", "user", true, nullptr, nullptr, nullptr,
         GAException::kPasswordChangeRights},
    };
    const std::string plainPath = WriteOut("source.pdf", RichPdf());
    const std::string encrypted = mFiles.Native("encrypted.pdf");
    Qpdf("--stream-data=preserve --encrypt user owner 128 --use-aes=y -- '" + plainPath + "' '" +
         encrypted + "'");
    const std::string encryptedBytes = ANativeSaveDriverReadAll(encrypted);
    ASSERT_NE(encryptedBytes.find("/Encrypt"), std::string::npos);
    const GADoc source = Reopen(plainPath);
    int index = 0;
    for (const SecurityChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(index++);
        GANativeObjectFactory& factory =
            Open(encryptedBytes, GBuffer(c.openWith), "encrypted" + n + ".pdf");
        GADocSaveParams params(0);
        params.SetRemoveSecurity(c.removeSecurity);
        if (c.user)
            params.SetUserPassword(GBuffer(c.user));
        if (c.owner)
            params.SetOwnerPassword(GBuffer(c.owner));
        GBuffer bytes;
        GMemoryOutStream out(&bytes);
        if (c.error != 0) {
            try {
                factory.Save(out, 0, params);
                ADD_FAILURE() << "no failure";
            } catch (const GAException& e) {
                EXPECT_EQ(e.GetErrorId(), c.error);
            }
            EXPECT_EQ(bytes.Length(), 0);
            continue;
        }
        factory.Save(out, 0, params);
        const std::string path = WriteOut("changed" + n + ".pdf", GBuffer::ToStdString(bytes));
        EXPECT_EQ(factory.GetSecurityHandler() != nullptr, c.readWith != nullptr);
        if (!c.readWith) {
            const std::string output = Check(path);
            EXPECT_NE(output.find("File is not encrypted"), std::string::npos) << output;
            ExpectSameObjects(source, Reopen(path));
            continue;
        }
        Check(path, c.readWith);
        ExpectSameObjects(source, Reopen(path, GBuffer(c.readWith)));
    }
}

// Files whose streams and strings go through different crypt filters (StmF and StrF differ),
// made by make-crypt-filter-fixtures.py; user password "user", owner password "owner".
struct CryptFilterFixture {
    const char* mName;
    // The methods as qpdf --show-encryption names them.
    const char* mStreamMethod;
    const char* mStringMethod;
    const char* mPdf; // hexadecimal
};

const CryptFilterFixture kCryptFilterFixtures[] = {
#include "tests/pdf/native/CryptFilterFixtures.inc"
};

// The page's PieceInfo note and its content stream, as the fixtures hold them in clear.
void ExpectPlainNoteAndContent(const GADoc& doc) {
    const GADict page(doc.GetRoot().GetDict("Pages").GetArray("Kids").Get(0));
    EXPECT_EQ(GBuffer::ToStdString(page.GetDict("PieceInfo").GetString("Note").GetBytes()),
              ciphertest::kFixtureNote);
    GBuffer content;
    page.GetStream("Contents").GetData(content);
    EXPECT_EQ(GBuffer::ToStdString(content), ciphertest::kFixtureContent);
}

// New passwords keep the stream method and the string method each where it was: qpdf reads
// both back in clear, and so do we.
TEST_F(SaveDriverTest, NewPasswordsKeepSeparateStreamAndStringFilters) {
    int index = 0;
    for (const CryptFilterFixture& f : kCryptFilterFixtures) {
        SCOPED_TRACE(f.mName);
        const std::string n = std::to_string(index++);
        try {
            GANativeObjectFactory& factory =
                Open(ciphertest::FromHex(f.mPdf), GBuffer("owner"), "filters" + n + ".pdf");
            ExpectPlainNoteAndContent(mDoc);
            const std::string path = WriteOut("refiltered" + n + ".pdf",
                                              Save(factory, PasswordParams("fresh", "boss", 0)));
            const std::string shown = Qpdf("--password=boss --show-encryption '" + path + "'");
            EXPECT_NE(
                shown.find(std::string("stream encryption method: ") + f.mStreamMethod + "\n"),
                std::string::npos)
                << shown;
            EXPECT_NE(
                shown.find(std::string("string encryption method: ") + f.mStringMethod + "\n"),
                std::string::npos)
                << shown;
            Check(path, "fresh");
            const std::string plain = mFiles.Native("refiltered-plain" + n + ".pdf");
            Qpdf("--password=fresh --decrypt --qdf --object-streams=disable '" + path + "' '" +
                 plain + "'");
            const std::string decrypted = ANativeSaveDriverReadAll(plain);
            EXPECT_NE(decrypted.find(std::string("(") + ciphertest::kFixtureNote + ")"),
                      std::string::npos);
            EXPECT_NE(decrypted.find(ciphertest::kFixtureContent), std::string::npos);
            for (const char* password : {"fresh", "boss"}) {
                SCOPED_TRACE(password);
                ExpectPlainNoteAndContent(Reopen(path, GBuffer(password)));
            }
        } catch (const GException& e) {
            ADD_FAILURE() << "error " << e.GetErrorId();
        }
    }
}

// The catalog's metadata stream is the last object before the cross-reference section; when
// the save leaves metadata in clear, its text is readable in the file.
TEST_F(SaveDriverTest, MetadataStreamIsWrittenLast) {
    const std::string xml = "<x:xmpmeta xmlns:x='adobe:ns:meta/'></x:xmpmeta>";
    const std::string bytes = MakePdf(PdfShape{
        "%PDF-1.6\n",
        {"<< /Type /Catalog /Metadata 2 0 R /Pages 3 0 R >>",
         "<< /Type /Metadata /Subtype /XML /Length " + std::to_string(xml.size()) +
             " >>\nstream\n" + xml + "\nendstream",
         "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 10 10] /Info 5 0 R >>", "<< /A (text) >>"},
        "/Root 1 0 R /ID [<0011> <0011>] "});
    const struct {
        const char* name;
        GADocSaveParams params;
        bool clearText;
        const char* password;
    } cases[] = {
        {"plain", GADocSaveParams(0), true, ""},
        {"AES-128 with metadata in clear", PasswordParams("u", "o", 3, 2), true, "u"},
        {"AES-256 with metadata enciphered", PasswordParams("u", "o", 4, 1), false, "u"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GANativeObjectFactory& factory =
            Open(bytes, GBuffer(), "meta" + std::to_string(index) + ".pdf");
        const std::string saved = Save(factory, c.params);
        // The last frame holds the metadata stream.
        const size_t lastFrame = saved.rfind(" obj\r");
        ASSERT_NE(lastFrame, std::string::npos);
        const size_t end = saved.find("endobj", lastFrame);
        EXPECT_NE(saved.substr(lastFrame, end - lastFrame).find("/Metadata"), std::string::npos);
        EXPECT_EQ(saved.find(xml) != std::string::npos, c.clearText);
        const std::string path = WriteOut("metaout" + std::to_string(index++) + ".pdf", saved);
        Check(path, c.password);
    }
}

int64_t StartXRefOf(const std::string& file) {
    const size_t at = file.rfind("startxref");
    return std::stoll(file.substr(at + 9));
}

// The numbers and generations of the frames in bytes ("\rN G obj"), in file order.
std::vector<std::string> FrameHeads(const std::string& bytes) {
    std::vector<std::string> heads;
    for (size_t at = bytes.find(" obj"); at != std::string::npos; at = bytes.find(" obj", at + 1)) {
        const size_t start = bytes.rfind('\r', at);
        if (start == std::string::npos)
            continue;
        const std::string head = bytes.substr(start + 1, at - start - 1);
        const size_t space = head.find(' ');
        const bool digits = space != std::string::npos && space > 0 && space + 1 < head.size() &&
                            head.find_first_not_of("0123456789 ") == std::string::npos &&
                            head.find(' ', space + 1) == std::string::npos;
        if (digits)
            heads.push_back(head);
    }
    return heads;
}

GADict PageOf(const GADoc& doc) {
    return GADict(GAArray(GADict(doc.GetRoot().Get("Pages")).Get("Kids")).Get(0));
}

// An update appends only what changed: the changed page and a new object, chained to the
// original's cross-reference by Prev; qpdf reads the whole and our reader sees the changes.
TEST_F(SaveDriverTest, IncrementalSaveAppendsOnlyChangedObjects) {
    const std::string original = RichPdf();
    GANativeObjectFactory& factory = Open(original);
    const GADict page = PageOf(mDoc);
    page.Put("Rotate", GANumber(mDoc, 90, GAObjectImp::kCreateDirect));
    const GADict extra(mDoc, GAObjectImp::kCreateIndirect);
    extra.Put("K", GANumber(mDoc, 7, GAObjectImp::kCreateDirect));
    page.Put("Extra", extra);

    const GADocSaveParams params(GADocSaveParams::kIncremental);
    ASSERT_TRUE(factory.IsIncrementalSave(params));
    const std::string update = Save(factory, params, static_cast<int64_t>(original.size()));
    // The new object takes the first number the file does not use.
    EXPECT_EQ(FrameHeads(update), (std::vector<std::string>{"3 0", "8 0"}));
    EXPECT_EQ(update.find("%PDF"), std::string::npos);
    EXPECT_NE(update.find("/Prev " + std::to_string(StartXRefOf(original))), std::string::npos);
    EXPECT_NE(update.find("\rxref\r0 1\r0000000000 65535 f\r\n3 1\r"), std::string::npos) << update;
    const std::string path = WriteOut("updated.pdf", original + update);
    Check(path);
    EXPECT_EQ(StartXRefOf(original + update),
              static_cast<int64_t>(original.size() + update.find("xref\r")));
    const GADoc copy = Reopen(path);
    const GADict copied = PageOf(copy);
    EXPECT_EQ(GANumber(copied.Get("Rotate")).GetInt(), 90);
    EXPECT_EQ(GANumber(GADict(copied.Get("Extra")).Get("K")).GetInt(), 7);
    ExpectSameObjects(mDoc, copy);
}

// A file read through a cross-reference stream gets its update with one, also when the update
// makes no object stream; a changed object that lived in an object stream goes into a new one
// (pages and the catalog never do).
TEST_F(SaveDriverTest, IncrementalSaveOfAStreamFileEndsWithAStream) {
    const std::string plain = WriteOut("plain.pdf", RichPdf("%PDF-1.5\n"));
    const std::string packedPath = mFiles.Native("packed.pdf");
    Qpdf("--stream-data=preserve --object-streams=generate '" + plain + "' '" + packedPath + "'");
    const std::string original = ANativeSaveDriverReadAll(packedPath);
    ASSERT_NE(original.find("/ObjStm"), std::string::npos);
    const struct {
        const char* name;
        bool changeFont;
        bool objectStreamExpected;
    } cases[] = {
        {"changed content stream", false, false},
        {"changed font inside an object stream", true, true},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GANativeObjectFactory& factory =
            Open(original, GBuffer(), "packed" + std::to_string(index) + ".pdf");
        const GADict page = PageOf(mDoc);
        if (c.changeFont)
            GADict(GADict(GADict(page.Get("Resources")).Get("Font")).Get("F1"))
                .Put("FirstChar", GANumber(mDoc, 32, GAObjectImp::kCreateDirect));
        else
            GAStream(page.Get("Contents")).GetDict().Put("X", GANumber(mDoc, 1, 0));
        const std::string update = Save(factory, GADocSaveParams(GADocSaveParams::kIncremental),
                                        static_cast<int64_t>(original.size()));
        EXPECT_NE(update.find("/Type /XRef"), std::string::npos);
        EXPECT_EQ(update.find("\rxref\r"), std::string::npos);
        EXPECT_EQ(update.find("/ObjStm") != std::string::npos, c.objectStreamExpected);
        const std::string path =
            WriteOut("packedout" + std::to_string(index++) + ".pdf", original + update);
        Check(path);
        ExpectSameObjects(mDoc, Reopen(path));
    }
}

// The cross-reference of a repaired file describes no file that an update could chain to:
// such a save is refused before anything is written when the caller prepared an append, and
// written whole when it prepared a fresh output.
TEST_F(SaveDriverTest, RepairedDocumentIsNeverUpdatedInPlace) {
    PdfShape shape{"%PDF-1.4\n", nativedoc::OnePage(), "/Root 1 0 R "};
    shape.offsetShift = 3;
    const std::string original = MakePdf(shape);
    for (const bool loadFirst : {true, false}) {
        SCOPED_TRACE(loadFirst ? "repaired before the save" : "repaired during the save");
        GANativeObjectFactory& factory = Open(original, GBuffer(), loadFirst ? "r1.pdf" : "r2.pdf");
        const GADocSaveParams params(GADocSaveParams::kIncremental);
        if (loadFirst) {
            PageOf(mDoc).Put("Rotate", GANumber(mDoc, 90, 0));
            ASSERT_TRUE(mDoc.WasRepaired());
            EXPECT_FALSE(factory.IsIncrementalSave(params));
        }
        GBuffer bytes;
        GMemoryOutStream out(&bytes);
        try {
            factory.Save(out, static_cast<int64_t>(original.size()), params);
            ADD_FAILURE() << "an update was written";
        } catch (const GAException& e) {
            EXPECT_EQ(e.GetErrorId(), GAException::kGeneral);
        }
        EXPECT_EQ(bytes.Length(), 0);
        const std::string whole = Save(factory, params, 0);
        EXPECT_EQ(whole.find("/Prev"), std::string::npos);
        Check(WriteOut(loadFirst ? "r1out.pdf" : "r2out.pdf", whole));
    }
}

// Packing 250 objects makes three object streams of 100, 100 and 50 objects, indexed from 0
// in each, as qpdf reads them.
TEST_F(SaveDriverTest, ObjectStreamsHoldAtMostAHundredObjects) {
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R /Items 4 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] >>"};
    std::string items = "[";
    for (int i = 0; i < 250; ++i)
        items += " " + std::to_string(5 + i) + " 0 R";
    objects.push_back(items + "]");
    for (int i = 0; i < 250; ++i)
        objects.push_back("<< /I " + std::to_string(i) + " >>");
    GANativeObjectFactory& factory = Open(MakePdf(PdfShape{"%PDF-1.5\n", objects}));
    for (uint32_t number = 5; number < 255; ++number)
        factory.GetObject(number, 0)->SetCompressed(true);
    const std::string path = WriteOut("many.pdf", Save(factory, GADocSaveParams(0)));
    Check(path);
    std::map<std::string, std::vector<int>> indexesByStream;
    const std::string xref = Qpdf("--show-xref '" + path + "'");
    const std::string marker = "compressed; stream = ";
    for (size_t at = xref.find(marker); at != std::string::npos; at = xref.find(marker, at + 1)) {
        const size_t number = at + marker.size();
        const size_t comma = xref.find(", index = ", number);
        ASSERT_NE(comma, std::string::npos);
        indexesByStream[xref.substr(number, comma - number)].push_back(
            std::stoi(xref.substr(comma + 10)));
    }
    std::vector<size_t> sizes;
    for (auto& stream : indexesByStream) {
        std::sort(stream.second.begin(), stream.second.end());
        for (size_t i = 0; i < stream.second.size(); ++i)
            EXPECT_EQ(stream.second[i], static_cast<int>(i));
        sizes.push_back(stream.second.size());
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{50, 100, 100}));
}

// Two objects written as " 1" and " /A" under the numbers 7 and 8: the offset table is
// "7 0 8 2 ", First is 9, and First plus each offset points at the object's first token. An
// object whose output generation is not 0 stays out.
TEST_F(SaveDriverTest, PackedStreamLayout) {
    GANativeObjectFactory& factory = Open(MakePdf(PdfShape{"%PDF-1.5\n", nativedoc::OnePage()}));
    const GANumber one(mDoc, 1, GAObjectImp::kCreateIndirect);
    const GAName name(mDoc, GBuffer("A"), GAObjectImp::kCreateIndirect);
    const GANumber kept(mDoc, 2, GAObjectImp::kCreateIndirect);
    GASaveInfoTable table;
    GTable<GAObjectId> ids;
    const struct {
        const GAObject* object;
        uint32_t number;
        uint16_t generation;
    } members[] = {{&one, 7, 0}, {&name, 8, 0}, {&kept, 9, 1}};
    for (const auto& member : members) {
        (*member.object)->SetCompressed(true);
        GAObjectId id;
        id.mRefWord = (*member.object)->GetObjNum();
        id.mGeneration = (*member.object)->GetGenNum();
        GASaveInfo info;
        info.mNewId.mRefWord = member.number;
        info.mNewId.mGeneration = member.generation;
        table.Insert(id, info);
        ids.Append(id);
    }
    GTable<GAObject> streams;
    EXPECT_EQ(factory.PackObjectStreams(table, ids, 20, streams), 21u);
    ASSERT_EQ(streams.GetCount(), 1);
    const GAStream stream(streams[0]);
    EXPECT_EQ(GANumber(stream.GetDict().Get("N")).GetInt(), 2);
    EXPECT_EQ(GANumber(stream.GetDict().Get("First")).GetInt(), 9);
    EXPECT_EQ(GAName(stream.GetDict().Get("Type")).GetValue(), GBuffer("ObjStm"));
    GBuffer data;
    stream.GetData(data);
    EXPECT_EQ(GBuffer::ToStdString(data), "7 0 8 2  1 /A");
    EXPECT_TRUE(table.HoldsObjectStreams());
    EXPECT_EQ(table.Find(ids[0])->mObjStmNumber, 20u);
    EXPECT_EQ(table.Find(ids[0])->mObjStmIndex, 0u);
    EXPECT_EQ(table.Find(ids[1])->mObjStmNumber, 20u);
    EXPECT_EQ(table.Find(ids[1])->mObjStmIndex, 1u);
    EXPECT_EQ(table.Find(ids[2])->mObjStmNumber, 0u);
    GAObjectId streamId;
    streamId.mRefWord = stream->GetObjNum();
    streamId.mGeneration = stream->GetGenNum();
    ASSERT_NE(table.Find(streamId), nullptr);
    EXPECT_EQ(table.Find(streamId)->mNewId.GetNumber(), 20u);
}

// A file read through a cross-reference stream, saved whole for readers without object
// streams: every object is written plainly and the classic trailer carries none of the
// stream's own keys.
TEST_F(SaveDriverTest, StreamFileSavedWithoutObjectStreams) {
    const std::string plain = WriteOut("plain.pdf", RichPdf("%PDF-1.5\n"));
    const std::string packedPath = mFiles.Native("packed.pdf");
    Qpdf("--stream-data=preserve --object-streams=generate '" + plain + "' '" + packedPath + "'");
    GANativeObjectFactory& factory = Open(ANativeSaveDriverReadAll(packedPath));
    // Other trailer keys reaching objects of the catalog's tree, whichever the walk meets
    // first, change nothing.
    const GAObject font = GADict(GADict(PageOf(mDoc).Get("Resources")).Get("Font")).Get("F1");
    ASSERT_TRUE(font->IsCompressed());
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        GName key;
        key.Assign(GBuffer(("Q" + std::string(1, letter)).c_str()));
        factory.GetTrailer().Put(key, font);
    }
    GADocSaveParams params(0);
    params.SetObjectStreamMode(1);
    const std::string saved = Save(factory, params);
    const size_t trailer = saved.rfind("trailer\r");
    ASSERT_NE(trailer, std::string::npos);
    const std::string text = saved.substr(trailer);
    for (const char* key : {"/Type", "/W", "/Index", "/Filter", "/DecodeParms", "/Length"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << text;
    EXPECT_EQ(saved.find("/ObjStm"), std::string::npos);
    const std::string path = WriteOut("unpacked.pdf", saved);
    Check(path);
    ExpectSameObjects(mDoc, Reopen(path));
}

// Any security change makes the save a whole file, and a caller that prepared an append for it
// is refused before anything is written.
TEST_F(SaveDriverTest, SecurityChangesAndOldReaderModesAreNeverUpdates) {
    GASecurityOptions zero;
    GASecurityOptions level;
    level.mValues[0] = 3;
    const struct {
        const char* name;
        int32_t flags;
        const char* userPassword;
        const GASecurityOptions* options;
        bool remove;
        int32_t objectStreamMode;
        bool update;
    } cases[] = {
        {"update asked", GADocSaveParams::kIncremental, nullptr, nullptr, false, 0, true},
        {"all-zero options", GADocSaveParams::kIncremental, nullptr, &zero, false, 0, true},
        {"not asked", 0, nullptr, nullptr, false, 0, false},
        {"new password", GADocSaveParams::kIncremental, "u", nullptr, false, 0, false},
        {"security options", GADocSaveParams::kIncremental, nullptr, &level, false, 0, false},
        {"remove security", GADocSaveParams::kIncremental, nullptr, nullptr, true, 0, false},
        {"linearized", GADocSaveParams::kIncremental | GADocSaveParams::kLinearize, nullptr,
         nullptr, false, 0, false},
        {"readers without object streams", GADocSaveParams::kIncremental, nullptr, nullptr, false,
         1, false},
    };
    const std::string original = RichPdf();
    GANativeObjectFactory& factory = Open(original);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GADocSaveParams params(c.flags);
        if (c.userPassword)
            params.SetUserPassword(GBuffer(c.userPassword));
        if (c.options)
            params.SetSecurityOptions(*c.options);
        params.SetRemoveSecurity(c.remove);
        params.SetObjectStreamMode(c.objectStreamMode);
        EXPECT_EQ(factory.IsIncrementalSave(params), c.update);
        if (c.update || !(c.flags & GADocSaveParams::kIncremental))
            continue;
        GBuffer bytes;
        GMemoryOutStream out(&bytes);
        try {
            factory.Save(out, static_cast<int64_t>(original.size()), params);
            ADD_FAILURE() << "written as an update";
        } catch (const GAException& e) {
            EXPECT_EQ(e.GetErrorId(), GAException::kGeneral);
        }
        EXPECT_EQ(bytes.Length(), 0);
        EXPECT_EQ(factory.GetSecurityHandler(), nullptr);
        EXPECT_FALSE(mDoc.GetDocImp()->IsEncrypted());
    }
}

// Fails once more than a given number of bytes were written.
class FailingOutStream : public GOutStream {
public:
    explicit FailingOutStream(int32_t budget) : mBudget(budget) {}
    int32_t Write(const GBuffer& bytes) override {
        mBudget -= bytes.Length();
        if (mBudget < 0)
            throw GException(GException::kGeneral);
        return bytes.Length();
    }

private:
    int32_t mBudget;
};

// A save that fails while writing leaves the factory as it was: the compression wishes of the
// save are forgotten and generations are read from the file again.
TEST_F(SaveDriverTest, FailedWriteRestoresThePerSaveState) {
    std::string bytes = RichPdf();
    // Object 5 becomes "5 2 obj"; its table entry says generation 2 (same lengths, same offsets).
    const size_t frame = bytes.find("\n5 0 obj");
    ASSERT_NE(frame, std::string::npos);
    bytes[frame + 3] = '2';
    const size_t table = bytes.find("xref\n");
    size_t entry = table;
    for (int line = 0; line < 7; ++line)
        entry = bytes.find('\n', entry) + 1;
    ASSERT_EQ(bytes.substr(entry + 11, 7), "00000 n");
    bytes[entry + 15] = '2';
    bytes.replace(bytes.find("5 0 R"), 5, "5 2 R");
    GANativeObjectFactory& factory = Open(bytes);
    ASSERT_EQ(factory.GetGenerationOf(5), 2);
    factory.GetObject(6, 0)->SetCompressed(true);
    for (const int32_t budget : {0, 100, 400}) {
        SCOPED_TRACE(budget);
        FailingOutStream out(budget);
        EXPECT_THROW(factory.Save(out, 0, GADocSaveParams(0)), GException);
        EXPECT_EQ(factory.GetGenerationOf(5), 2);
        GAObjectId six;
        six.mRefWord = 6;
        EXPECT_FALSE(factory.IsCompressed(six));
    }
    // The document saves afterwards as if nothing had happened.
    const std::string path = WriteOut("after.pdf", Save(factory, GADocSaveParams(0)));
    Check(path);
    ExpectSameObjects(mDoc, Reopen(path));
}

// A save refused before it writes anything forgets the compression wishes too: they belong to
// one save, and the next one must not inherit them.
TEST_F(SaveDriverTest, RefusedSaveForgetsTheCompressionWishes) {
    const std::string plainPath = WriteOut("source.pdf", RichPdf());
    const std::string encrypted = mFiles.Native("encrypted.pdf");
    Qpdf("--stream-data=preserve --encrypt user owner 128 --use-aes=y -- '" + plainPath + "' '" +
         encrypted + "'");
    const std::string encryptedBytes = ANativeSaveDriverReadAll(encrypted);
    ASSERT_NE(encryptedBytes.find("/Encrypt"), std::string::npos);
    GADocSaveParams newUser(0);
    newUser.SetUserPassword(GBuffer("fresh"));
    GADocSaveParams newOwner(0);
    newOwner.SetOwnerPassword(GBuffer("boss"));
    GADocSaveParams removal(0);
    removal.SetRemoveSecurity(true);
    const struct {
        const char* name;
        const char* openWith;
        GADocSaveParams params;
        int64_t offsetBase;
        int32_t error;
    } cases[] = {
        {"new user password without owner rights", "user", newUser, 0,
         GAException::kPasswordChangeRights},
        {"new owner password without owner rights", "user", newOwner, 0,
         GAException::kPasswordChangeRights},
        {"removal without owner rights", "user", removal, 0, GAException::kPasswordChangeRights},
        {"whole file asked to append", "owner", removal, 1000, GAException::kGeneral},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GANativeObjectFactory& factory =
            Open(encryptedBytes, GBuffer(c.openWith), "refused" + std::to_string(index++) + ".pdf");
        const GAObject root = factory.GetTrailer().Get("Root");
        GAObjectId id;
        id.mRefWord = root.GetImp()->GetObjNum();
        id.mGeneration = static_cast<uint16_t>(root.GetImp()->GetGenNum());
        ASSERT_FALSE(factory.IsCompressed(id));
        root.GetImp()->SetCompressed(true);
        ASSERT_TRUE(factory.IsCompressed(id));
        GBuffer bytes;
        GMemoryOutStream out(&bytes);
        try {
            factory.Save(out, c.offsetBase, c.params);
            ADD_FAILURE() << "no failure";
        } catch (const GAException& e) {
            EXPECT_EQ(e.GetErrorId(), c.error);
        }
        EXPECT_EQ(bytes.Length(), 0);
        EXPECT_FALSE(factory.IsCompressed(id));
    }
}

// A document opened read-only is saved whole like any other, object streams included, though
// it cannot store the new streams in a backing file.
TEST_F(SaveDriverTest, ReadOnlyDocumentSavesWithObjectStreams) {
    const std::string plain = WriteOut("plain.pdf", RichPdf("%PDF-1.5\n"));
    const std::string packedPath = mFiles.Native("packed.pdf");
    Qpdf("--stream-data=preserve --object-streams=generate '" + plain + "' '" + packedPath + "'");
    const GADoc doc = Reopen(packedPath);
    GANativeObjectFactory& factory =
        *static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
    const std::string saved = Save(factory, GADocSaveParams(0));
    EXPECT_NE(saved.find("/ObjStm"), std::string::npos);
    const std::string path = WriteOut("readonly-out.pdf", saved);
    Check(path);
    ExpectSameObjects(doc, Reopen(path));
    // The streams of the first save do not disturb a second one.
    const std::string again = WriteOut("readonly-again.pdf", Save(factory, GADocSaveParams(0)));
    Check(again);
    ExpectSameObjects(doc, Reopen(again));
}

// A reference to an object that is not in the file (it reads as null) is written as null: the
// renumbered file may give its number to another object.
TEST_F(SaveDriverTest, DanglingReferencesAreWrittenAsNull) {
    GANativeObjectFactory& factory =
        Open(MakePdf(PdfShape{"%PDF-1.4\n",
                              {"<< /Type /Catalog /Pages 2 0 R /Dangling 3 0 R /Extra 4 0 R >>",
                               "<< /Type /Pages /Kids [] /Count 0 >>", "null", "<< /Marker 1 >>"},
                              "/Root 1 0 R "}));
    const std::string path = WriteOut("dangling.pdf", Save(factory, GADocSaveParams(0)));
    Check(path);
    // qpdf leaves out a key whose value is null.
    const std::string root = Qpdf("--show-object=1 '" + path + "'");
    EXPECT_EQ(root.find("/Dangling"), std::string::npos) << root;
    EXPECT_NE(root.find("/Extra"), std::string::npos) << root;
    ExpectSameObjects(mDoc, Reopen(path));
}

} // namespace
