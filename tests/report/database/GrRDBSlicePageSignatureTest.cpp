// Page slices and the signatures of their pages: the slice of an attached page holds the page's
// signature, stores it and reads it back unchanged, and a predecessor matches exactly when its
// signature compares with the page's.

#include "report/database/GrRDBSlicePage.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecord.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace grrdbslicepagesignaturetest {

using reportconfig::ConfigurationTest;

const GName kSignatureTestInstances("Instances");

// The bytes of the native path are decoded as UTF-8, so names outside ASCII survive the
// conversion.
GPathName SignaturePathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Gives two lower case digits for each byte with nothing between them, the form the describing
// script prints stream data in: the bytes 0x73 0x01 become 7301.
std::string HexOf(const GBuffer& bytes) {
    std::string hex;
    // Room for two digits and the terminating zero that snprintf writes.
    char digits[3];
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // Without the step through uint8_t a negative char would be widened with its sign: 0x80
        // would print as ffffff80, and the buffer would keep only the leading ff.
        std::snprintf(digits, sizeof digits, "%02x", unsigned(uint8_t(bytes.Data()[i])));
        hex += digits;
    }
    return hex;
}

// Bundles the database and document slice that a page slice needs, so that one local variable
// keeps both alive for a test. Two of these stand for two separate runs.
struct SignatureSliceOwner {
    explicit SignatureSliceOwner(const GADoc& document) : slice(document, &database) {}
    GrConfigurationPool& Pool() { return database.GetConfigurationPool(); }

    // Must stay declared before the slice: members are built in this order and destroyed in
    // reverse, and the slice is handed the address of the database.
    GrReportDatabase database;
    GrRDBSliceDoc slice;
};

class SlicePageSignatureTest : public ConfigurationTest {
protected:
    void SetUp() override {
        ConfigurationTest::SetUp();
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override {
        GOLibraryShutdown();
        ConfigurationTest::TearDown();
    }
    // Runs the script that writes the sample PDFs into this test's own scratch folder, so it has
    // to come before any Open. The single quotes keep a folder path with spaces together as one
    // shell argument.
    void MakeFixtures() {
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                           "/tests/report/database/make_signature_page_fixtures.py"
                                           " '" +
                                           mFolder.Path() + "'"),
                  0);
    }
    // Each call loads the file anew, so opening one name twice gives two separate documents whose
    // pages can be compared as if they came from different runs.
    std::unique_ptr<GODocument> Open(const char* name) {
        return std::make_unique<GODocument>(SignaturePathOf(mFolder.Path(name)));
    }

    scratch::ScratchFolder mFolder;
};

TEST_F(SlicePageSignatureTest, StoredSignatureReadsBackAndMatchesThePage) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    MakeFixtures();
    // Declared ahead of the owner and the page slice, so it is destroyed after them and its page
    // outlives the slice made from it.
    std::unique_ptr<GODocument> document = Open("same.pdf");
    SignatureSliceOwner owner(mDoc);
    GrRDBSlicePage slice(document->GetPage(0), &owner.slice);
    ASSERT_FALSE(slice.GetSignatureBytes().IsEmpty());
    EXPECT_EQ(slice.GetSignatureVersion(), 1);
    {
        // Bytes and version have to travel together to be unpacked again. The lower bound on the
        // count catches bytes that unpack to next to nothing, without tying the test to an exact
        // number of tokens.
        GOPackedPageSignature packed;
        packed.bytes = slice.GetSignatureBytes();
        packed.version = slice.GetSignatureVersion();
        const GOPageSignature signature(packed);
        EXPECT_GT(signature.GetCount(), 2);
    }

    // The array hangs from the document root under the key that is later passed to the script and
    // looked up after reopening.
    const GAArray slices(mDoc, GAObjectImp::kCreateDirect);
    slices.Append(slice.Write(mDoc));
    mDoc.GetRoot().Put("Slices", slices);
    // A PDF catalog must have a page tree; this one is empty because only the slices matter here.
    const GADict pages = IndirectDict();
    pages.Put("Type", Name("Pages"));
    pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    pages.Put("Count", Number(0));
    mDoc.GetRoot().Put("Pages", pages);
    const std::string file = mFolder.Path("report.pdf");
    mDoc.Save(GADocSaveParams(SignaturePathOf(file), 0, 0, 0));

    // qpdf reads the stream's dictionary and zlib inflates the bytes, apart from our reader.
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/report/database/describe_page_slices.py '" +
                                           file + "' Slices",
                                       &output),
              0)
        << output;
    // Only the signature entry is searched for, since the other entries of the slice are not at
    // issue. The expected hex comes from the slice in memory, so the file must hold exactly those
    // bytes.
    const std::string expected = "/Signature stream <</Filter name /FlateDecode /Version number "
                                 "1>> data <" +
                                 HexOf(slice.GetSignatureBytes()) + ">";
    EXPECT_NE(output.find(expected), std::string::npos) << output;

    const GADoc reopened =
        GADocFactory::GetDefault()->OpenDocument(SignaturePathOf(file), GBuffer(), false);
    {
        // What is read from the reopened document stays inside this block, so its handles are gone
        // before Close.
        const GAArray stored = reopened.GetRoot().GetArray("Slices");
        ASSERT_EQ(stored.GetCount(), 1);
        // Made on the heap and held by a shared pointer because a slice that takes it as
        // predecessor holds a reference to it.
        GSharedObject<GrRDBSlicePage> back(new GrRDBSlicePage(GADict(stored.Get(0)), &owner.slice));
        EXPECT_TRUE(back->GetSignatureBytes() == slice.GetSignatureBytes());
        EXPECT_EQ(back->GetSignatureVersion(), 1);

        std::unique_ptr<GODocument> again = Open("same.pdf");
        GrRDBSlicePage current(again->GetPage(0), &owner.slice);
        // One signature comes from the report file and the other is taken from a freshly loaded
        // page, so a match shows that storing lost nothing the comparison uses.
        EXPECT_TRUE(current.SetPredecessor(back.Get()));
        std::unique_ptr<GODocument> added = Open("added.pdf");
        GrRDBSlicePage changed(added->GetPage(0), &owner.slice);
        EXPECT_FALSE(changed.SetPredecessor(back.Get()));
    }
    reopened.Close();
}

TEST_F(SlicePageSignatureTest, OnlyAMatchingPredecessorLendsItsRecords) {
    QZV_NEED_TOOLS("/usr/bin/python3");
    MakeFixtures();
    std::unique_ptr<GODocument> first = Open("same.pdf");
    std::unique_ptr<GODocument> second = Open("same.pdf");
    std::unique_ptr<GODocument> added = Open("added.pdf");
    SignatureSliceOwner previous(mDoc);
    SignatureSliceOwner owner(mDoc);
    // Links the two runs, so that a configuration in the current pool can find its equal in the
    // earlier one.
    owner.database.SetPrevious(&previous.database);
    GSharedObject<GrRDBSlicePage> earlier(new GrRDBSlicePage(first->GetPage(0), &previous.slice));
    earlier->GetRecord(previous.Pool().CreateConfiguration(3, false))
        ->AddValue(kSignatureTestInstances, new GrValueNumber(1),
                   GrObjectIDPtr(new GrAnyObjectID(5)));

    const struct {
        const char* name;
        GODocument* document;
        bool matches;
    } cases[] = {{"same page opened again", second.get(), true},
                 {"a path added", added.get(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GrRDBSlicePage later(c.document->GetPage(0), &owner.slice);
        EXPECT_EQ(later.SetPredecessor(earlier.Get()), c.matches);
        // The record is asked for after the predecessor is set, so the link to a base record has
        // to be made when the record is created. Its configuration equals the earlier one but
        // comes from the current run's pool.
        GrRecord* record = later.GetRecord(owner.Pool().CreateConfiguration(3, false));
        EXPECT_EQ(record->GetBaseRecords().GetCount(), c.matches ? 1 : 0);
        // Clearing the predecessor reports true, even in the case where the comparison has just
        // failed.
        EXPECT_TRUE(later.SetPredecessor(nullptr));
    }
}

TEST_F(SlicePageSignatureTest, PageIndexReachesTheSignature) {
    QZV_NEED_TOOLS("/usr/bin/python3");
    MakeFixtures();
    std::unique_ptr<GODocument> document = Open("same.pdf");
    SignatureSliceOwner owner(mDoc);
    GrRDBSlicePage slice(document->GetPage(0), &owner.slice);
    // Set before the signature is asked for, and unlike the index 0 of the page itself, so the
    // token can hold 7 only if the new index was carried into the signature.
    slice.SetPageIndex(7);
    GOPackedPageSignature packed;
    packed.bytes = slice.GetSignatureBytes();
    packed.version = slice.GetSignatureVersion();
    const GOPageSignature signature(packed);
    // The value -2 means not found yet and also keeps the loop going; it ends at the first page
    // token. If there is none, the check below fails showing -2.
    int32_t pageOperand = -2;
    for (int32_t i = 0; i < signature.GetCount() && pageOperand == -2; ++i) {
        if (signature.GetToken(i).code == GOPageSignatureToken::kPage)
            pageOperand = signature.GetToken(i).operand;
    }
    EXPECT_EQ(pageOperand, 7);
    EXPECT_EQ(slice.GetPageIndex(), 7);
}

} // namespace grrdbslicepagesignaturetest
