// Stream data of file-backed streams: the Length window, the filter chain, and the external
// data files that F names (read only when allowed, and then only inside the document's folder).
#include "pdf/native/GAStreamNativeImp.h"
#include "tests/FileBytes.h"

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocInlineImp.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANameImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/objects/GATestDocFactory.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

GAObject ParseStream(const std::string& bytes) {
    GMemoryInStream input(new GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
    GAObject object = ParsePDFObject(input);
    EXPECT_EQ(object.GetType(), GAObjectImp::kStream);
    return object;
}

std::string Read(GAStreamNativeImp* stream, bool decode) {
    std::unique_ptr<GInStream> data(stream->OpenData(decode));
    GBuffer bytes;
    data->CopyAllTo(bytes);
    return GBuffer::ToStdString(bytes);
}

GAStreamNativeImp* AStreamNativeImpNative(const GAObject& object) {
    return static_cast<GAStreamNativeImp*>(object->AsStream());
}

std::string Deflated(const std::string& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size,
              reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()), 6);
    out.resize(size);
    return out;
}

} // namespace

TEST(GAStreamNativeImpTest, DecodesTheLengthWindowThroughTheFilters) {
    // The layer's own factory makes the filters when it is installed.
    std::unique_ptr<GAInstalledTestDocFactory> factory;
    if (!GADocFactory::GetDefault())
        factory.reset(new GAInstalledTestDocFactory);
    const std::string plain = "BT /F1 12 Tf (Hello) Tj ET\n";
    const std::string deflated = Deflated(plain);
    const struct {
        std::string dict;
        std::string raw;
        std::string decoded;
    } cases[] = {
        {"/Length " + std::to_string(deflated.size()) + " /Filter /FlateDecode", deflated, plain},
        {"/Length 11 /Filter /ASCIIHexDecode", "48656C6C6F>", "Hello"},
        {"/Length 5", "plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dict);
        // The data is followed by what a file has after it, which the window must leave out.
        const GAObject object =
            ParseStream("<< " + c.dict + " >> stream\r\n" + c.raw + "\r\nendstream\r\nendobj\r\n");
        GAStreamNativeImp* stream = AStreamNativeImpNative(object);
        EXPECT_EQ(stream->GetLength(), int64_t(c.raw.size()));
        EXPECT_EQ(Read(stream, false), c.raw);
        EXPECT_EQ(Read(stream, true), c.decoded);
        GBuffer data;
        stream->GetData(data);
        EXPECT_EQ(GBuffer::ToStdString(data), c.decoded);
    }
}

// Parameters in the shapes files carry beside the standard ones: null for a filter's defaults, an
// array beside a single filter, a single dictionary beside a filter array. qpdf's decoding is the
// yardstick where it decodes the shape. qpdf refuses two of them (a parameter array longer than
// the single filter it goes with; a shared dictionary that it hands to ASCIIHexDecode too, which
// takes no parameters): their expected data is the plain data the stream was made from.
TEST(GAStreamNativeImpTest, DecodesLenientDecodeParmsLikeQpdf) {
    std::unique_ptr<GAInstalledTestDocFactory> factory;
    if (!GADocFactory::GetDefault())
        factory.reset(new GAInstalledTestDocFactory);
    // Three rows of three bytes, PNG Sub then Up then Sub.
    const std::string rows("\x01\x05\x01\x01\x02\x01\x01\x01\x01\x02\x02\x02", 12);
    const std::string plain("\x05\x06\x07\x06\x07\x08\x02\x04\x06", 9);
    const std::string deflated = Deflated(rows);
    std::string hex;
    for (unsigned char c : deflated) {
        static const char kDigits[] = "0123456789ABCDEF";
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    hex += '>';
    const std::string png = "<< /Predictor 12 /Columns 3 >>";
    const struct {
        std::string entries;
        std::string raw;
        // Empty: qpdf's decoding.
        std::string expected;
    } cases[] = {
        {"/Filter /FlateDecode /DecodeParms [null]", deflated, ""},
        {"/Filter /FlateDecode /DecodeParms null", deflated, ""},
        {"/Filter /FlateDecode /DecodeParms [" + png + "]", deflated, ""},
        {"/Filter /FlateDecode /DecodeParms [" + png + " null]", deflated, plain},
        {"/Filter [/FlateDecode] /DecodeParms " + png, deflated, ""},
        {"/Filter [/ASCIIHexDecode /FlateDecode] /DecodeParms " + png, hex, plain},
        {"/Filter [/ASCIIHexDecode /FlateDecode] /DecodeParms [null " + png + "]", hex, ""},
        {"/Filter [/ASCIIHexDecode /FlateDecode] /DecodeParms [null null]", hex, ""},
    };
    const bool haveQpdf = testtools::CanCompareWith({"qpdf"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        std::string expected = c.expected;
        if (expected.empty()) {
            if (!haveQpdf)
                continue;
            const std::string file = ::testing::TempDir() + "qzv-decodeparms.pdf";
            std::ofstream(file, std::ios::binary) << filtertest::PdfWithStream(c.entries, c.raw);
            FILE* pipe = popen(
                ("qpdf --show-object=3 --filtered-stream-data '" + file + "' 2>/dev/null").c_str(),
                "r");
            ASSERT_NE(pipe, nullptr);
            char block[4096];
            size_t got;
            while ((got = fread(block, 1, sizeof block, pipe)) > 0)
                expected.append(block, got);
            ASSERT_EQ(pclose(pipe), 0) << "qpdf refused the shape";
            std::remove(file.c_str());
        }
        const GAObject object =
            ParseStream("<< /Length " + std::to_string(c.raw.size()) + " " + c.entries +
                        " >> stream\n" + c.raw + "\nendstream\nendobj\n");
        GBuffer data;
        EXPECT_TRUE(AStreamNativeImpNative(object)->GetData(data));
        EXPECT_EQ(GBuffer::ToStdString(data), expected);
    }
}

// A Flate stream cut short still gives what it holds, but never as the whole data.
TEST(GAStreamNativeImpTest, DamagedDataIsKeptAndReported) {
    std::unique_ptr<GAInstalledTestDocFactory> factory;
    if (!GADocFactory::GetDefault())
        factory.reset(new GAInstalledTestDocFactory);
    std::string plain;
    for (int i = 0; i < 5000; ++i)
        plain += "q 1 0 0 1 " + std::to_string(i) + " 0 cm Q\n";
    const std::string deflated = Deflated(plain);
    const std::string cut = deflated.substr(0, deflated.size() / 2);
    for (const std::string& raw : {deflated, cut}) {
        const bool whole = raw.size() == deflated.size();
        SCOPED_TRACE(whole ? "whole" : "cut");
        const GAObject object =
            ParseStream("<< /Length " + std::to_string(raw.size()) + " /Filter /FlateDecode >> " +
                        "stream\n" + raw + "\nendstream\nendobj\n");
        GBuffer data;
        EXPECT_EQ(AStreamNativeImpNative(object)->GetData(data), whole);
        const std::string decoded = GBuffer::ToStdString(data);
        ASSERT_GT(decoded.size(), 0u);
        EXPECT_EQ(decoded, plain.substr(0, decoded.size()));
        EXPECT_EQ(decoded.size() == plain.size(), whole);
        std::unique_ptr<GInStream> stream(AStreamNativeImpNative(object)->OpenData(true));
        GBuffer chunk;
        while (stream->Read(chunk, 1000) > 0) {
        }
        EXPECT_EQ(GFilterStream::IsChainDamaged(*stream), !whole);
    }
}

TEST(GAStreamNativeImpTest, WritesTheLengthOfTheDataWritten) {
    const struct {
        std::string input;
        std::string written;
    } cases[] = {
        {"<< /Length 3 >> stream\nABCendstream", "\r<< /Length 3\r>>\rstream\nABC\rendstream"},
        // The file ends before the stated Length.
        {"<< /Length 4 >> stream\rABC", "\r<< /Length 3\r>>\rstream\nABC\rendstream"},
        {"<< >> stream\r\nABC", "\r<< /Length 0\r>>\rstream\n\rendstream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const GAObject object = ParseStream(c.input);
        GBuffer text;
        GMemoryOutStream out(&text);
        const int64_t count = AStreamNativeImpNative(object)->Write(out, nullptr);
        EXPECT_EQ(GBuffer::ToStdString(text), c.written);
        EXPECT_EQ(count, int64_t(c.written.size()));
    }
}

namespace {

// An in-memory document that answers a path, which is all an external data file needs.
class GAPathDoc : public GADocInlineImp {
public:
    explicit GAPathDoc(const GPathName& path) : mPath(path) {}
    GPathName GetPathName() override { return mPath; }

private:
    GPathName mPath;
};

class GAStreamExternalDataTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/GAStreamExternal_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = pattern;
        mFolder = mRoot + "/doc";
        ASSERT_EQ(mkdir(mFolder.c_str(), 0700), 0);
        Write(mFolder + "/data.bin", "inside");
        Write(mRoot + "/outside.bin", "outside");
        ASSERT_EQ(symlink((mRoot + "/outside.bin").c_str(), (mFolder + "/link.bin").c_str()), 0);
        ASSERT_EQ(mkdir((mFolder + "/sub").c_str(), 0700), 0);
        Write(mFolder + "/sub/deep.bin", "deep");
        GAPathDoc* doc = new GAPathDoc(GPathName((mFolder + "/a.pdf").c_str()));
        doc->Open();
        mDoc = GADoc(doc);
        mDocImp = doc;
    }
    void TearDown() override {
        GAStreamNativeImp::SetExternalDataAllowed(false);
        std::system(("rm -rf '" + mRoot + "'").c_str());
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // The stream's data, or the id of what it threw.
    std::string DataOf(const std::string& fileEntry) {
        const GAObject object = ParseStream("<< /Length 0 /F " + fileEntry + " >> stream\n");
        GAStreamNativeImp* stream = AStreamNativeImpNative(object);
        stream->SetDoc(mDocImp);
        try {
            return Read(stream, false);
        } catch (const GException& e) {
            return "throws " + std::to_string(e.GetErrorId());
        }
    }

    std::string mRoot;
    std::string mFolder;
    GADoc mDoc;
    GADocImp* mDocImp = nullptr;
};

} // namespace

TEST_F(GAStreamExternalDataTest, IsOffByDefault) {
    EXPECT_FALSE(GAStreamNativeImp::IsExternalDataAllowed());
    EXPECT_EQ(DataOf("(data.bin)"), "throws 1000116");
}

TEST_F(GAStreamExternalDataTest, ReadsOnlyRegularFilesInsideTheDocumentsFolder) {
    GAStreamNativeImp::SetExternalDataAllowed(true);
    const std::string refused = "throws 1000116";
    const struct {
        std::string entry;
        std::string expected;
    } cases[] = {
        {"(data.bin)", "inside"},
        {"(sub/deep.bin)", "deep"},
        {"<< /UF (data.bin) /F (other.bin) >>", "inside"},
        {"<< /F (sub/deep.bin) >>", "deep"},
        {"<< /Unix (data.bin) >>", "inside"},
        {"(../outside.bin)", refused},
        {"(sub/../../outside.bin)", refused},
        {"(" + mRoot + "/outside.bin)", refused},
        {"(link.bin)", refused},
        {"(sub)", refused},
        {"(missing.bin)", refused},
        {"()", refused},
        {"<< /EF << /F 5 0 R >> /F (data.bin) >>", "throws 1000118"},
        {"<< /FS /URL /F (http://example.com/x) >>", "throws 1000117"},
        // An unknown file system, or no name at all, gives no data.
        {"<< /FS /Other /F (data.bin) >>", ""},
        {"<< /F 5 >>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(DataOf(c.entry), c.expected);
    }
}

TEST_F(GAStreamExternalDataTest, DuplicateHashingReadsTheStoredBytesOnly) {
    // A save compares streams by what the file stores: hashing an external stream never opens
    // the file it names, whether or not external data may be read and whether or not the file
    // exists, and two such streams with the same entries hash alike.
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        GAStreamNativeImp::SetExternalDataAllowed(allowed);
        for (const char* entry : {"(data.bin)", "(missing.bin)", "(../outside.bin)"}) {
            SCOPED_TRACE(entry);
            uint32_t seeds[2] = {};
            for (uint32_t& seed : seeds) {
                const GAObject object =
                    ParseStream(std::string("<< /Length 0 /F ") + entry + " >> stream\n");
                GAStreamNativeImp* stream = AStreamNativeImpNative(object);
                stream->SetDoc(mDocImp);
                GADuplicateHasher hasher;
                EXPECT_NO_THROW(stream->HashInto(hasher));
                seed = hasher.GetSeed();
            }
            EXPECT_EQ(seeds[0], seeds[1]);
        }
    }
}

TEST(GAStreamNativeImpTest, TellsTheIdentityCryptFilter) {
    const struct {
        const char* dict;
        bool identity;
    } cases[] = {
        {"<< >>", false},
        {"<< /Filter /FlateDecode >>", false},
        {"<< /Filter /Crypt >>", true},
        {"<< /Filter /Crypt /DecodeParms << /Name /Identity >> >>", true},
        {"<< /Filter /Crypt /DecodeParms << /Type /CryptFilterDecodeParms >> >>", true},
        {"<< /Filter /Crypt /DecodeParms << /Name /StdCF >> >>", false},
        {"<< /Filter /Crypt /DecodeParms [<< /Name /StdCF >>] >>", false},
        {"<< /Filter /Crypt /DecodeParms << /Name (Identity) >> >>", false},
        {"<< /Filter /Crypt /DecodeParms 5 >>", false},
        {"<< /Filter [/Crypt /FlateDecode] /DecodeParms [<< /Name /Identity >> null] >>", true},
        {"<< /Filter [/Crypt /FlateDecode] /DecodeParms [<< /Name /StdCF >> null] >>", false},
        // Parameters that are no array belong to the first filter only.
        // A single dictionary beside the array serves every filter, the crypt filter too.
        {"<< /Filter [/FlateDecode /Crypt] /DecodeParms << /Name /StdCF >> >>", false},
        {"<< /Filter [/FlateDecode /Crypt] /DecodeParms [null << /Name /StdCF >>] >>", false},
        {"<< /Filter [/FlateDecode] >>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dict);
        GMemoryInStream input(new GBuffer(c.dict));
        const GADict dict(ParsePDFObject(input));
        EXPECT_EQ(GAStreamNativeImp::UsesIdentityCryptFilter(dict), c.identity);
    }
}

namespace {

bool AStreamNativeImpRunTool(const std::string& command, std::string& output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, got);
    return pclose(pipe) == 0;
}

GAObject ParseAt(GMemoryInStream& file, int64_t offset) {
    GPartialInStream input(file, offset, -1);
    return ParsePDFObject(input);
}

} // namespace

// Encrypted files of the corpus: stream data deciphered by our streams against qpdf's raw (still
// filtered, but deciphered) data of the same objects.
TEST(GAStreamNativeImpTest, DecryptsLikeQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const char* const files[] = {"V4.pdf", "V4-aes.pdf", "enc-XI-R6,V5,O=master.pdf"};
    int32_t checked = 0;
    for (const char* name : files) {
        const std::string path = testtools::CorpusPath(std::string("qpdf/") + name);
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        SCOPED_TRACE(name);
        const std::string text = filebytes::ReadStream(in);
        GMemoryInStream file(new GBuffer(text.data(), static_cast<int32_t>(text.size())));
        std::string trailerText;
        std::string xref;
        ASSERT_TRUE(
            AStreamNativeImpRunTool("qpdf --show-object=trailer '" + path + "'", trailerText));
        ASSERT_TRUE(AStreamNativeImpRunTool("qpdf --show-xref '" + path + "'", xref));
        GMemoryInStream trailerInput(new GBuffer(trailerText.c_str()));
        const GADict trailer(ParsePDFObject(trailerInput));
        GBuffer fileId;
        trailer.GetArray("ID").GetString(0).GetBytes(fileId);
        std::map<int64_t, int64_t> offsets;
        std::istringstream lines(xref);
        std::string line;
        while (std::getline(lines, line)) {
            long long number = 0;
            long long offset = 0;
            if (std::sscanf(line.c_str(), "%lld/0: uncompressed; offset = %lld", &number,
                            &offset) == 2)
                offsets[number] = offset;
        }
        const size_t at = trailerText.find("/Encrypt ");
        ASSERT_NE(at, std::string::npos);
        const int64_t encryptNumber = std::stoll(trailerText.substr(at + 9));
        const GADict encrypt(ParseAt(file, offsets.at(encryptNumber)));
        std::unique_ptr<GAStandardSecurityHandler> handler(
            GAStandardSecurityHandler::Open(encrypt, fileId, GBuffer("")));
        int32_t streams = 0;
        for (const auto& entry : offsets) {
            if (streams == 4)
                break;
            const GAObject object = ParseAt(file, entry.second);
            if (object.GetType() != GAObjectImp::kStream || entry.first == encryptNumber)
                continue;
            GAStreamNativeImp* stream = AStreamNativeImpNative(object);
            // An indirect Length needs the document, which this test has not.
            GBuffer type;
            const GAObject typeObject = stream->GetDict().Get("Type");
            if (typeObject.GetType() == GAObjectImp::kName)
                typeObject->AsName()->GetValue(type);
            // Cross-reference streams are never enciphered.
            if (stream->GetDict().Get("Length").GetType() != GAObjectImp::kNumber ||
                type == GBuffer("XRef"))
                continue;
            SCOPED_TRACE(entry.first);
            std::string expected;
            ASSERT_TRUE(
                AStreamNativeImpRunTool("qpdf --show-object=" + std::to_string(entry.first) +
                                            " --raw-stream-data '" + path + "'",
                                        expected));
            stream->Decrypt(*handler);
            EXPECT_EQ(Read(stream, false), expected);
            EXPECT_EQ(stream->GetLength(), int64_t(expected.size()));
            ++streams;
            ++checked;
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no encrypted corpus files";
}
