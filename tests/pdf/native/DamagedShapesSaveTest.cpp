// Shapes of damaged files met in the corpus that a full save once refused, each written as qpdf
// writes it (qpdf --check accepts the saved file and finds the same pages), through the save
// driver and through the document's save alike.
#include "core/encodings/GEncoding.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GBufferedOutStreamDecorator.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/NativeDocFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace damagedshapessavetest {

using shellcommand::RunCommand;

struct Shape {
    const char* name;
    std::string bytes;
};

// The pages qpdf finds: "page 1: 3 0 R" lines without the numbers, joined.
std::string QpdfPages(const std::string& file) {
    std::string output;
    RunCommand("qpdf --show-npages '" + file + "' 2>/dev/null", &output);
    return output;
}

TEST(DamagedShapesSaveTest, DirectCatalogsAndPagesAreWrittenAsQpdfWritesThem) {
    QZV_NEED_TOOLS("qpdf");
    const Shape shapes[] = {
        // A catalog written directly into the trailer, and a page written directly into /Kids
        // (pdf.js issue 9105).
        {"direct catalog and page",
         "%PDF-1.2\n1 0 obj\n<</Kids[<</Parent 1 0 R/Contents[2 0 R]>>]/Resources<<>>>>\n"
         "2 0 obj\n<<>>\nstream\nBT\n/F1 105 Tf\n0 400 Td\n(Adobe tweet) Tj\nET\nendstream\n"
         "endobj\ntrailer<</Root<</Pages 1 0 R>>>>\n"},
    };
    nativedoc::Files files;
    for (const Shape& shape : shapes) {
        for (const bool throughDocument : {false, true}) {
            SCOPED_TRACE(std::string(shape.name) + (throughDocument ? ", document save" : ""));
            const std::string source = std::string(shape.name) + ".pdf";
            files.Write(source, shape.bytes);
            const std::string saved = files.Native("saved.pdf");
            try {
                GADoc doc = GADocFactory::GetDefault()->OpenDocument(
                    GPathName(files.Native(source).c_str()), GBuffer(), true);
                if (throughDocument) {
                    doc.Save(GADocSaveParams(GPathName(saved.c_str()), 0, 0, 0));
                } else {
                    GFileOutStream file(GPathName(saved.c_str()), 1);
                    GBufferedOutStreamDecorator buffered(file, 0x10000);
                    static_cast<GADocNativeImp*>(doc.GetDocImp())
                        ->GetNativeFactory()
                        ->Save(buffered, 0, GADocSaveParams(0));
                    buffered.Flush();
                    file.Close();
                }
                doc.Close();
            } catch (const GException& e) {
                ADD_FAILURE() << "refused " << e.GetErrorId();
                continue;
            }
            std::string check;
            // No errors; qpdf warns of what it warns of in the original too (the missing /Type
            // entries, the direct page).
            EXPECT_NE(RunCommand("qpdf --check '" + saved + "' 2>&1", &check), 2) << check;
            EXPECT_EQ(QpdfPages(saved), QpdfPages(files.Native(source)));
            RunCommand("qpdf --show-object=trailer '" + saved + "' 2>&1", &check);
            // The catalog is an object of its own, as qpdf writes it.
            EXPECT_TRUE(testregex::Regex("/Root [0-9]+ 0 R").Search(check)) << check;
        }
    }
}

// The corpus file of that shape saves; files holding objects in object streams that cannot be
// read (qpdf reports "supposed object stream ... is not a stream" or a broken stream, and
// writes those objects as null) are refused, and the refusal names the object and its stream.
TEST(DamagedShapesSaveTest, DamagedCorpusFilesSaveOrNameTheObjectTheyRefuse) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const struct {
        const char* name;
        bool saves;
    } kFiles[] = {
        {"pdfjs/issue9105_other.pdf", true},
        {"qpdf/issue-120.pdf", false},
        {"qpdf/xref-compressed-in-compressed.pdf", false},
        {"pdfjs/issue19484_1.pdf", false},
        {"pdfjs/issue19484_2.pdf", false},
    };
    nativedoc::Files files;
    for (const auto& c : kFiles) {
        SCOPED_TRACE(c.name);
        const std::string copy = files.Native("copy.pdf");
        ASSERT_EQ(RunCommand("cp '" + testtools::CorpusDir() + "/" + c.name + "' '" + copy +
                             "' && chmod u+w '" + copy + "'"),
                  0);
        const std::string saved = files.Native("saved.pdf");
        // The document save needs a writable document; the driver saves read-only ones too.
        const struct {
            const char* name;
            bool throughDocument;
            bool writable;
        } kWays[] = {{"save driver", false, true},
                     {"save driver, read-only", false, false},
                     {"document save", true, true}};
        for (const auto& way : kWays) {
            SCOPED_TRACE(way.name);
            const bool throughDocument = way.throughDocument;
            std::string refusal;
            try {
                GADoc doc = GADocFactory::GetDefault()->OpenDocument(GPathName(copy.c_str()),
                                                                     GBuffer(), way.writable);
                if (throughDocument) {
                    doc.Save(GADocSaveParams(GPathName(saved.c_str()), 0, 0, 0));
                } else {
                    GFileOutStream file(GPathName(saved.c_str()), 1);
                    GBufferedOutStreamDecorator buffered(file, 0x10000);
                    static_cast<GADocNativeImp*>(doc.GetDocImp())
                        ->GetNativeFactory()
                        ->Save(buffered, 0, GADocSaveParams(0));
                    buffered.Flush();
                    file.Close();
                }
                doc.Close();
            } catch (const GException& e) {
                refusal = std::to_string(e.GetErrorId()) + " " +
                          GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet());
            }
            if (c.saves) {
                EXPECT_EQ(refusal, "");
                std::string check;
                EXPECT_NE(RunCommand("qpdf --check '" + saved + "' 2>&1", &check), 2) << check;
                EXPECT_EQ(QpdfPages(saved), QpdfPages(copy));
            } else {
                EXPECT_EQ(refusal.substr(0, 15), "1000110 object ") << refusal;
                EXPECT_NE(refusal.find(" (object stream "), std::string::npos) << refusal;
            }
        }
    }
}

} // namespace damagedshapessavetest
