// References that a file holds to objects its table lacks read as null, and stay null when the
// document creates objects that take those numbers: in memory, after a changed object went
// through the update's temporary texts, and in the files a full or incremental save writes.
// The saved files are judged by qpdf.
#include "pdf/native/GANativeIndirectReference.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GANativeXRefUpdate.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/NativeDocFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::PdfShape;

std::string ANativeIndirectReferenceNative(const GPathName& path) {
    return GString::ToStdString(path.GetString(), GUtf8EncodingGet());
}

std::string ANativeIndirectReferenceBytes(const GPathName& path) {
    std::ifstream in(ANativeIndirectReferenceNative(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using shellcommand::RunCommand;

// The objects reachable from the catalog as qpdf reads them, independent of numbering.
std::string ANativeIndirectReferenceTree(const GPathName& path) {
    std::string output;
    const std::string script =
        std::string(QZV_SOURCE_DIR) + "/tests/pdf/native/qpdf_document_tree.py";
    EXPECT_EQ(RunCommand(std::string(residentpython::kInterpreter) + " '" + script + "' '" +
                             ANativeIndirectReferenceNative(path) + "' 2>&1",
                         &output),
              0)
        << output;
    return output;
}

// Objects 1-5; the catalog names 6 and 7, the page 9, none of which the table lists. Object 5 is
// the Info dictionary, so a save's date stamp creates nothing.
std::string ANativeIndirectReferenceFixture() {
    PdfShape shape;
    shape.objects = {
        "<< /Type /Catalog /Pages 2 0 R /Dangling 6 0 R /AlsoDangling [7 0 R << /yes 2 0 R "
        "/no 6 0 R >>] >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Later 9 0 R >>",
        "<< /Length 31 >>\nstream\nBT /F1 12 Tf 72 712 Td (Hi) Tj\nendstream",
        "<< /Title (Dangling) >>"};
    shape.trailerExtra = "/Root 1 0 R /Info 5 0 R ";
    return MakePdf(shape);
}

// What the document means after the edits below: every dangling reference null.
std::string Expected() {
    PdfShape shape;
    shape.objects = {
        "<< /Type /Catalog /Pages 2 0 R /Dangling null /AlsoDangling [null << /yes 2 0 R "
        "/no null >>] /Fresh 6 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Later null "
        "/Rotate 90 /Other 7 0 R >>",
        "<< /Length 31 >>\nstream\nBT /F1 12 Tf 72 712 Td (Hi) Tj\nendstream",
        "<< /Title (Dangling) >>",
        "<< /Made (fresh) >>",
        "<< /Made (other) >>"};
    shape.trailerExtra = "/Root 1 0 R /Info 5 0 R ";
    return MakePdf(shape);
}

GADocNativeImp* ANativeIndirectReferenceImp(const GADoc& doc) {
    return static_cast<GADocNativeImp*>(doc.GetDocImp());
}

GADoc ANativeIndirectReferenceOpenDoc(const GPathName& path, bool writable) {
    GADoc doc(new GADocNativeImp(path, GBuffer(""), writable, false));
    ANativeIndirectReferenceImp(doc)->Open();
    return doc;
}

GADict Page(const GADoc& doc) {
    return GADict(GAArray(GADict(doc.GetRoot().Get("Pages")).Get("Kids")).Get(0));
}

GADict NewDict(const GADoc& doc, const char* made) {
    GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Made", GAString(doc, GBuffer(made), GAObjectImp::kCreateDirect));
    return dict;
}

std::string MadeOf(const GAObject& object) {
    if (!object.IsValid() || object.IsNull() || object.GetType() != GAObjectImp::kDict)
        return "(not a dictionary)";
    const GAObject made = GADict(object).Get("Made");
    if (!made.IsValid() || made.GetType() != GAObjectImp::kString)
        return "(no string)";
    const GBuffer bytes = GAString(made).GetBytes();
    return std::string(bytes.Data(), static_cast<size_t>(bytes.Length()));
}

// The dangling references read null; the references to the new objects reach them.
void ExpectMeaning(const GADoc& doc, const char* when) {
    SCOPED_TRACE(when);
    const GADict catalog = doc.GetRoot();
    EXPECT_TRUE(catalog.Get("Dangling").IsNull());
    const GAArray also(catalog.Get("AlsoDangling"));
    EXPECT_TRUE(also.Get(0).IsNull());
    EXPECT_TRUE(GADict(also.Get(1)).Get("no").IsNull());
    EXPECT_EQ(GADict(GADict(also.Get(1)).Get("yes")).Get("Type").GetType(), GAObjectImp::kName);
    EXPECT_EQ(MadeOf(catalog.Get("Fresh")), "fresh");
    const GADict page = Page(doc);
    EXPECT_TRUE(page.Get("Later").IsNull());
    EXPECT_EQ(MadeOf(page.Get("Other")), "other");
}

enum class Save { kNone, kFull, kIncremental };

} // namespace

TEST(GANativeIndirectReferenceTest, DanglingReferencesStayNullWhenNewObjectsTakeTheirNumbers) {
    const struct {
        const char* name;
        Save save;
        // The changed objects go to the update's temporary texts and are read back from there.
        bool swapOut;
    } cases[] = {
        {"in memory", Save::kNone, false},
        {"read back from the temporary texts", Save::kNone, true},
        {"full save", Save::kFull, false},
        {"full save after reading back", Save::kFull, true},
        {"incremental save", Save::kIncremental, false},
        {"incremental save after reading back", Save::kIncremental, true},
    };
    QZV_NEED_TOOLS("qpdf", "python3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        const std::string original = ANativeIndirectReferenceFixture();
        const GPathName path = files.Write("doc.pdf", original);
        const GPathName expected = files.Write("expected.pdf", Expected());
        const GADoc doc = ANativeIndirectReferenceOpenDoc(path, true);
        {
            const GADict catalog = doc.GetRoot();
            ASSERT_TRUE(catalog.Get("Dangling").IsNull()) << "as read";
            catalog.Put("Fresh", NewDict(doc, "fresh"));
            // A new object takes the number that the page's dangling reference names before the
            // page is read.
            GADict other = NewDict(doc, "other");
            for (int i = 0; i < 8 && other.GetObjNum() != 9; ++i)
                other = NewDict(doc, "other");
            ASSERT_EQ(other.GetObjNum(), 9u);
            const GADict page = Page(doc);
            page.Put("Other", other);
            page.Put("Rotate", GANumber(doc, 90, GAObjectImp::kCreateDirect));
            doc.SetModified(true);
        }
        if (c.swapOut)
            ANativeIndirectReferenceImp(doc)->GetNativeFactory()->TrimCache(true);
        ExpectMeaning(doc, "in memory");
        if (c.save == Save::kNone) {
            ANativeIndirectReferenceImp(doc)->Close();
            continue;
        }
        const int32_t flags = c.save == Save::kIncremental ? GADocSaveParams::kIncremental : 0;
        ANativeIndirectReferenceImp(doc)->Save(GADocSaveParams(path, flags, 0, 0));
        ExpectMeaning(doc, "the document after its save");
        ANativeIndirectReferenceImp(doc)->Close();

        const std::string saved = ANativeIndirectReferenceBytes(path);
        if (c.save == Save::kIncremental) {
            EXPECT_EQ(saved.compare(0, original.size(), original), 0) << "an update appends";
        }
        std::string check;
        EXPECT_EQ(
            RunCommand("qpdf --check '" + ANativeIndirectReferenceNative(path) + "' 2>&1", &check),
            0)
            << check;
        EXPECT_EQ(ANativeIndirectReferenceTree(path), ANativeIndirectReferenceTree(expected));
        const GADoc reopened = ANativeIndirectReferenceOpenDoc(path, false);
        ExpectMeaning(reopened, "reopened");
        ANativeIndirectReferenceImp(reopened)->Close();
    }
}

// New numbers start above the highest number a reference read from the file names, so that an
// update appended to the file gives none of them a target; a number far past the table (a hostile
// file) reserves nothing, or it would use up the numbers.
TEST(GANativeIndirectReferenceTest, NewNumbersSkipTheNumbersFileReferencesName) {
    const uint32_t far = 5 + GANativeXRefUpdate::kMaxReservedGap + 1;
    const struct {
        const char* name;
        std::string catalogExtra;
        uint32_t firstNew;
    } cases[] = {
        {"no dangling reference", "", 6},
        {"a reference just past the table", "/D 6 0 R ", 7},
        {"references further on", "/D [12 0 R 8 0 R] ", 13},
        {"a reference at the largest reserved gap", "/D " + std::to_string(far - 1) + " 0 R ", far},
        {"a reference beyond it", "/D " + std::to_string(far) + " 0 R ", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        PdfShape shape;
        shape.objects = {"<< /Type /Catalog /Pages 2 0 R " + c.catalogExtra + ">>",
                         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>", "[1 2]",
                         "<< /Title (numbers) >>"};
        shape.trailerExtra = "/Root 1 0 R /Info 5 0 R ";
        const GADoc doc =
            ANativeIndirectReferenceOpenDoc(files.Write("doc.pdf", MakePdf(shape)), true);
        ASSERT_TRUE(doc.GetRoot().IsValid());
        const GADict fresh(doc, GAObjectImp::kCreateIndirect);
        EXPECT_EQ(fresh.GetObjNum(), c.firstNew);
        const GADict next(doc, GAObjectImp::kCreateIndirect);
        EXPECT_EQ(next.GetObjNum(), c.firstNew + 1);
        if (!c.catalogExtra.empty()) {
            EXPECT_TRUE(doc.GetRoot().Get("D").IsValid());
        }
        ANativeIndirectReferenceImp(doc)->Close();
    }
}
