/*
 * Opens documents through GADocNativeImp and follows their objects from the cache to the temporary
 * file and back. Objects are changed or created through handles, TrimCache writes the changed ones
 * out, and the cross-reference table is then asked where the text of an object now lies. Later
 * reads through the factory have to find the same values there. The order matters: handles go out
 * of scope before a trim, and the document has to be gone before the removal of its temporary file
 * is checked.
 */
#include "pdf/native/GADocNativeImp.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/native/GANativeXRefUpdate.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAStreamImp.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// Sets the bare number, with the flag bits of mRefWord left clear.
GAObjectId ANativeXRefUpdateDocumentRef(uint32_t number, uint16_t generation = 0) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// The text the table holds for the object, and whether it comes from the PDF file.
std::string StoredText(GAXRef& xref, const GAObjectId& id, bool& fromFile) {
    std::unique_ptr<GInStream> in(xref.OpenObjectData(id, fromFile));
    if (!in)
        return "<none>";
    GBuffer all;
    in->CopyAllTo(all);
    return GBuffer::ToStdString(all);
}

std::string FileBytes(const std::string& path) {
    // Binary mode keeps line ends as they are, so the result can be compared byte for byte. A file
    // that can't be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// A writable document keeps changed and new objects in its temporary file, reads them back from
// there, and never writes into its PDF file.
TEST(GANativeXRefUpdateDocumentTest, ChangedAndNewObjectsLiveInTheTemporaryFile) {
    nativedoc::Files files;
    // Kept to the end of the test, where the file on disk is compared with it.
    const std::string bytes =
        nativedoc::MakePdf(nativedoc::PdfShape{"%PDF-1.4\n", nativedoc::OnePage()});
    const GPathName path = files.Write("w.pdf", bytes);
    const GADoc doc(new GADocNativeImp(path, GBuffer(), true, false));
    GADocNativeImp* imp = static_cast<GADocNativeImp*>(doc.GetDocImp());
    imp->Open();
    // A failed ASSERT returns from the test at once, so closing is left to a destructor. It is
    // declared after doc and therefore runs while imp is still alive, and after the handles
    // declared further down have been released.
    struct Closer {
        GADocNativeImp* mImp;
        ~Closer() { mImp->Close(); }
    } closer{imp};

    auto* update = dynamic_cast<GANativeXRefUpdate*>(imp->GetXRef());
    ASSERT_NE(update, nullptr);
    // The page file holds objects 1 to 3, which is why the first new indirect object below gets
    // number 4.
    EXPECT_EQ(update->GetReadMaxObjectNumber(), 3);
    GANativeObjectFactory& factory = *imp->GetNativeFactory();

    {
        // The handle lives in its own block, so nothing in the test holds the page when the cache
        // is trimmed. The trim can then forget it, and the later read has to load it again.
        const GADict page = factory.GetObject(3, 0);
        page.Put("Rotate", GANumber(doc, 90, GAObjectImp::kCreateDirect));
    }
    const GADict added(doc, GAObjectImp::kCreateIndirect);
    // Direct objects take no object number. That is why the numbers put into the dictionaries and
    // streamDict leave no gap, and the stream gets 5 right after this dictionary's 4.
    added.Put("Added", GANumber(doc, 7, GAObjectImp::kCreateDirect));
    const uint32_t addedNumber = added.GetImp()->GetObjNum();
    EXPECT_EQ(addedNumber, 4u);

    const GADict streamDict(doc, GAObjectImp::kCreateDirect);
    const GBuffer data("0123456789");
    GMemoryInStream input(data);
    const GAStream stream = GAObject::Attach(
        factory.CreateStream(streamDict, input, true, GTable<GAFilter>())->AsObject());
    const uint32_t streamNumber = stream.GetImp()->GetObjNum();
    EXPECT_EQ(streamNumber, 5u);
    EXPECT_EQ(update->GetMaxObjectNumber(), 5);

    // A full trim writes the changed objects out and forgets them.
    factory.TrimCache(true);

    // Starts with the opposite of the expected value, so the check fails if the call doesn't set
    // it.
    bool fromFile = true;
    const std::string pageText = StoredText(*update, ANativeXRefUpdateDocumentRef(3), fromFile);
    EXPECT_FALSE(fromFile);
    EXPECT_NE(pageText.find("/Rotate 90"), std::string::npos) << pageText;
    EXPECT_TRUE(update->IsChanged(ANativeXRefUpdateDocumentRef(3)));
    const std::string streamText =
        StoredText(*update, ANativeXRefUpdateDocumentRef(streamNumber), fromFile);
    // The data is ten bytes long. The space after 10 is part of the check: the length is patched
    // over a longer placeholder, whose 999999999 must be gone once the stream is written.
    EXPECT_NE(streamText.find("/Length 10 "), std::string::npos) << streamText;
    EXPECT_EQ(streamText.find("999999999"), std::string::npos) << streamText;
    const std::string catalogText = StoredText(*update, ANativeXRefUpdateDocumentRef(1), fromFile);
    EXPECT_TRUE(fromFile) << "untouched objects read the PDF file";

    // Everything reads back through the document.
    const GADict page = factory.GetObject(3, 0);
    EXPECT_EQ(page.GetNumber("Rotate").GetInt(), 90);
    // An entry the test didn't touch is still there: the temporary file holds the whole object,
    // not just the changed key.
    EXPECT_EQ(page.GetName("Type").GetValue(), GBuffer("Page"));
    GBuffer read;
    GAStream(factory.GetObject(streamNumber, 0)).GetData(read);
    EXPECT_EQ(GBuffer::ToStdString(read), "0123456789");

    EXPECT_EQ(FileBytes(files.Native("w.pdf")), bytes) << "the PDF file is never written";
}

// Opening a writable document and reading it makes no temporary file; the first changed object
// that is written out creates it in the private temporary folder.
TEST(GANativeXRefUpdateDocumentTest, ReadingMakesNoTemporaryFile) {
    nativedoc::Files files;
    const std::string bytes =
        nativedoc::MakePdf(nativedoc::PdfShape{"%PDF-1.4\n", nativedoc::OnePage()});
    const GPathName path = files.Write("r.pdf", bytes);
    // Declared outside the block, because the path is needed after the document is gone.
    std::string tempPath;
    {
        const GADoc doc(new GADocNativeImp(path, GBuffer(), true, false));
        GADocNativeImp* imp = static_cast<GADocNativeImp*>(doc.GetDocImp());
        imp->Open();
        struct Closer {
            GADocNativeImp* mImp;
            ~Closer() { mImp->Close(); }
        } closer{imp};
        auto* update = dynamic_cast<GANativeXRefUpdate*>(imp->GetXRef());
        ASSERT_NE(update, nullptr);
        EXPECT_FALSE(update->HasTempFile()) << "opened";

        GANativeObjectFactory& factory = *imp->GetNativeFactory();
        for (uint32_t number = 1; number <= 3; ++number) {
            bool fromFile = false;
            EXPECT_NE(StoredText(*update, ANativeXRefUpdateDocumentRef(number), fromFile),
                      "<none>");
            EXPECT_TRUE(fromFile);
        }
        EXPECT_EQ(GADict(factory.GetObject(3, 0)).GetName("Type").GetValue(), GBuffer("Page"));
        // Nothing has changed yet, so this trim has nothing to write.
        factory.TrimCache(true);
        EXPECT_FALSE(update->HasTempFile()) << "read and trimmed";
        // No stream comes back for a text that was never written out, and the question itself must
        // not create the file.
        EXPECT_FALSE(update->ReplaceObjectData(ANativeXRefUpdateDocumentRef(3), 1));
        EXPECT_FALSE(update->HasTempFile()) << "asked for a patch of a text only in the file";

        {
            const GADict page = factory.GetObject(3, 0);
            page.Put("Rotate", GANumber(doc, 180, GAObjectImp::kCreateDirect));
        }
        factory.TrimCache(true);
        // Has to come before GetTempFile: in TemporaryFileIsPrivateAndGoesWithTheUpdate a file is
        // on disk after that call alone, with no text written, so asking later would prove
        // nothing.
        ASSERT_TRUE(update->HasTempFile()) << "a changed object was written out";
        tempPath = GString::ToStdString(update->GetTempFile().GetPathName().GetPathString(),
                                        GUtf8EncodingGet());
        const std::string folder =
            GString::ToStdString(GPathName(-2).GetPathString(), GUtf8EncodingGet());
        // Searching backwards from position 0 can match nowhere but at the start, so this tests
        // that the path begins with the folder.
        EXPECT_EQ(tempPath.rfind(folder, 0), 0u) << tempPath;
        EXPECT_NE(tempPath.find("Osv_xRefUpdate_"), std::string::npos) << tempPath;
        struct stat info {};
        EXPECT_EQ(stat(tempPath.c_str(), &info), 0);
        EXPECT_EQ(GADict(factory.GetObject(3, 0)).GetNumber("Rotate").GetInt(), 180);
    }
    // By now closer has closed the document and doc has been released, in that order.
    struct stat info {};
    EXPECT_NE(stat(tempPath.c_str(), &info), 0) << "the temporary file ends with the document";
    EXPECT_EQ(FileBytes(files.Native("r.pdf")), bytes) << "the PDF file is never written";
}

// A new document is a writable one over the built-in template: its objects are numbered after
// the template's and their texts go to the update's temporary file, which ends with the document.
TEST(GANativeXRefUpdateDocumentTest, NewDocumentNumbersAndStoresItsObjects) {
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    ASSERT_NE(factory, nullptr);
    std::string tempPath;
    {
        const GADoc doc = factory->NewDocument();
        auto* imp = static_cast<GADocNativeImp*>(doc.GetDocImp());
        imp->Open();
        auto* update = dynamic_cast<GANativeXRefUpdate*>(imp->GetXRef());
        ASSERT_NE(update, nullptr);
        // Taken while the document is open, for the check after its release.
        tempPath = GString::ToStdString(update->GetTempFile().GetPathName().GetPathString(),
                                        GUtf8EncodingGet());
        // The expected numbers are counted from the template's highest one, so the test doesn't
        // depend on how many objects the template has.
        const int32_t first = update->GetReadMaxObjectNumber() + 1;
        // The second object is used only by the first, which the test holds: the trim writes the
        // second out (a new object nobody uses would be dropped instead).
        const GADict one(doc, GAObjectImp::kCreateIndirect);
        one.Put("N", GANumber(doc, 1, GAObjectImp::kCreateDirect));
        {
            // The block ends the test's own hold on the second object before the trim. From then
            // on it is reached through "Next" of the first.
            const GADict two(doc, GAObjectImp::kCreateIndirect);
            two.Put("N", GANumber(doc, 2, GAObjectImp::kCreateDirect));
            one.Put("Next", two);
            EXPECT_EQ(int32_t(one.GetImp()->GetObjNum()), first);
            EXPECT_EQ(int32_t(two.GetImp()->GetObjNum()), first + 1);
            EXPECT_EQ(update->GetMaxObjectNumber(), first + 1);
        }
        imp->GetNativeFactory()->TrimCache(true);
        bool fromFile = true;
        const std::string text =
            StoredText(*update, ANativeXRefUpdateDocumentRef(uint32_t(first + 1)), fromFile);
        EXPECT_NE(text.find("/N 2"), std::string::npos) << text;
        // Must be checked before the next read, which loads the object again. It shows that the 2
        // read there comes from the stored text and not from an object left in the cache.
        EXPECT_FALSE(
            imp->GetNativeFactory()->IsLoaded(ANativeXRefUpdateDocumentRef(uint32_t(first + 1))));
        EXPECT_EQ(one.GetDict("Next").GetNumber("N").GetInt(), 2);
        struct stat info {};
        EXPECT_EQ(stat(tempPath.c_str(), &info), 0);
        imp->Close();
    }
    // Runs after the block, when the test no longer holds the document, so that it counts as
    // unused.
    factory->ReleaseUnusedDocuments();
    struct stat info {};
    EXPECT_NE(stat(tempPath.c_str(), &info), 0) << "the temporary file ends with the document";
}
