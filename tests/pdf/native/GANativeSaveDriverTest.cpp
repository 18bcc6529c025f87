// The save driver of the object factory, driven directly: the bytes it writes, what qpdf says of
// the files, and what our reader reads back from them.
#include "pdf/native/GANativeObjectFactory.h"

#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GASecurityOptions.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/DocumentComparer.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using filtertest::RunTool;
using nativedoc::MakePdf;
using nativedoc::PdfShape;

const char kCleanCheck[] = "No syntax or stream encoding errors found";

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

} // namespace
