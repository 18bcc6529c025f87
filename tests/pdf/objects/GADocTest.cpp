/*
 * Checks how a document handle behaves from its creation to its closing: default parameters,
 * permission mapping, the modified flag and edit count, version parsing, the Info dictionary
 * policies, date stamps written by a save, and pins held past Close. Tables of cases drive the
 * checks of pure functions, with SCOPED_TRACE naming the failing row. Tests of document state run
 * as sequences on one document, so their steps build on each other and cannot be reordered. The
 * Info tests share a fixture that fills the dictionary again after a policy has pruned or removed
 * it.
 */
#include "pdf/objects/GADoc.h"

#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPinnedObject.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/objects/GATestDocFactory.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Both kinds of new document: the in-memory one and the one the layer makes for CreateNew.
TEST(GADocTest, NewDocumentDefaults) {
    struct Case {
        const char* name;
        // A function pointer rather than a ready document, so that each round makes, checks and
        // closes its own.
        GADocImp* (*make)();
    };
    const Case cases[] = {{"in memory", &GAMakeInMemoryDocument},
                          {"new document", &GAMakeNewDocument}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GADoc doc(c.make());
        const GADocParams& params = doc.GetParams();
        EXPECT_EQ(params.mStringEncoding, 0);
        EXPECT_EQ(params.mWriteInlineImageLengthKey, 0);
        EXPECT_EQ(params.mWriteInfoDict, 0);
        EXPECT_EQ(params.mWriteProcSet, 0);
        EXPECT_EQ(params.mFontEmbedding, 3);
        EXPECT_EQ(params.mWriteHeaderVersion, 0);
        EXPECT_EQ(doc.GetPermissions(), 0x1FFu);
        EXPECT_EQ(doc.GetType(), GAObjectImp::kDoc);
        EXPECT_FALSE(doc.HasInfo());
        // Asking for an absent Info dictionary yields a null object and does not fail, so callers
        // can test the type or HasInfo.
        EXPECT_EQ(doc.GetInfo().GetType(), GAObjectImp::kNull);
        EXPECT_EQ(doc.GetEncryptionKind(), 1);
        // Read before the first GetRoot below, so the flag is checked on a document whose catalog
        // has not been asked for yet.
        EXPECT_FALSE(doc.IsModified());
        // The catalog comes with the first GetRoot, and it is a catalog.
        EXPECT_TRUE(doc.GetRoot().GetName("Type").EqualsChars("Catalog"));
        int32_t major = 0;
        int32_t minor = 0;
        doc.GetVersion(major, minor);
        // Folds the pair into one number: 1.4 gives 1 * 10 + 4 = 14.
        EXPECT_EQ(major * 10 + minor, 14);
        doc.Close();
    }
}

// MapPermissions is called without a document: its result depends on its four arguments alone,
// which makes a plain table enough.
TEST(GADocTest, PermissionTable) {
    constexpr uint32_t kAll = 0x1FF;
    constexpr uint32_t kAllBits = 4 | 8 | 16 | 32 | 256 | 512 | 1024 | 2048;
    struct Case {
        const char* mName;
        int32_t mR;
        uint32_t mP;
        bool mOwner;
        uint32_t mM;
        uint32_t mExpected;
    };
    // The same input bit maps differently by revision. Bit 4 gives 0x3 in the R2 row but only 0x1
    // in the R3 row, where 2048 is needed for 0x2; likewise 16 gives 0xC0 in R2, but 0x80 in R3
    // with 0x40 coming from 512. The R1 rows pass every bit, yet the user gets 0 and the owner
    // just 0x100. The last input can only take away here: 0xFFFF leaves the result whole, while 0
    // clears 0x24 from the plain row, so 0x1FF becomes 0x1DB.
    const Case cases[] = {
        {"plain", 0, 0, true, 0xFFFF, kAll},
        {"plain, certified without changes", 0, 0, true, 0, kAll & ~0x24u},
        {"R1 owner", 1, kAllBits, true, 0xFFFF, 0x100},
        {"R1 user", 1, kAllBits, false, 0xFFFF, 0},
        {"R2 print", 2, 4, false, 0xFFFF, 0x3},
        {"R2 modify", 2, 8, false, 0xFFFF, 0x24},
        {"R2 copy", 2, 16, false, 0xFFFF, 0xC0},
        {"R2 annotate", 2, 32, false, 0xFFFF, 0x18},
        {"R2 annotate, forms locked", 2, 32, false, 2, 0},
        {"R2 everything", 2, kAllBits, true, 0xFFFF, kAll},
        {"R3 print", 3, 4, false, 0xFFFF, 0x1},
        {"R3 high quality", 3, 2048, false, 0xFFFF, 0x2},
        {"R3 copy", 3, 16, false, 0xFFFF, 0x80},
        {"R3 fill", 3, 256, false, 0xFFFF, 0x10},
        {"R3 fill, only annotations allowed", 3, 256, false, 1, 0},
        {"R3 extract", 3, 512, false, 0xFFFF, 0x40},
        {"R3 assemble", 3, 1024, false, 0xFFFF, 0x20},
        {"R3 assemble, no changes", 3, 1024, false, 0, 0},
        {"R4 everything", 4, kAllBits, true, 0xFFFF, kAll},
        {"R6 nothing", 6, 0, false, 0xFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(GADocImp::MapPermissions(c.mR, c.mP, c.mOwner, c.mM), c.mExpected);
    }
}

// SetPermissions overwrites the value that GetPermissions hands out; invalidating drops it, and
// the next GetPermissions works out the full 0x1FF again.
TEST(GADocTest, PermissionsAreCachedUntilInvalidated) {
    GATestDocument test;
    GADocImp* imp = test.mDoc.GetDocImp();
    EXPECT_EQ(test.mDoc.GetPermissions(), 0x1FFu);
    imp->SetPermissions(0x1);
    EXPECT_EQ(test.mDoc.GetPermissions(), 0x1u);
    test.mDoc.InvalidatePermissions();
    EXPECT_EQ(test.mDoc.GetPermissions(), 0x1FFu);
}

TEST(GADocTest, ModifiedStateNests) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    // Nested pushes act as one. The first pop only leaves the inner level, so the flag set in
    // between stays true; the pop that matches the first push brings back the earlier false. Code
    // that brackets its work with a push and a pop can therefore call other code that does the
    // same.
    doc.PushModifiedState();
    doc.PushModifiedState();
    doc.SetModified(true);
    doc.PopModifiedState();
    EXPECT_TRUE(doc.IsModified());
    doc.PopModifiedState();
    EXPECT_FALSE(doc.IsModified());
    // An unbalanced pop changes nothing.
    doc.SetModified(true);
    doc.PopModifiedState();
    EXPECT_TRUE(doc.IsModified());
}

// Each change of an in-memory object counts an edit of its document: puts, inserts and removals
// in arrays and dictionaries; reading and letting objects go count none.
TEST(GADocTest, EditsOfInMemoryObjectsAreCounted) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    const GANumber one(doc, 1, GAObjectImp::kCreateDirect);
    // The entries run in order on the same two containers. The array grows to one element, has it
    // replaced, grows to two, drops to one and is then emptied. The dictionary is already empty
    // when its RemoveAll runs, and that call must still raise the count.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"array append", [&] { array.Append(one); }},
        {"array put", [&] { array.Put(0, one); }},
        {"array insert", [&] { array.Insert(0, one); }},
        {"array remove at", [&] { array.RemoveAt(0); }},
        {"array remove all", [&] { array.RemoveAll(); }},
        {"dictionary put", [&] { dict.Put("A", one); }},
        {"dictionary remove", [&] { dict.Remove(GName("A")); }},
        {"dictionary remove all", [&] { dict.RemoveAll(); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.first);
        const uint64_t before = doc.GetEditCount();
        edit.second();
        // Only a rise is asked for, not a step of exactly one, so an edit may count more than
        // once.
        EXPECT_GT(doc.GetEditCount(), before);
    }
    const uint64_t settled = doc.GetEditCount();
    {
        // The inner scope destroys this array before the count is read again, which brings its
        // release into the check. The lookup of the removed key covers a read that finds nothing
        // and gives a null object.
        const GAArray gone(doc, GAObjectImp::kCreateDirect);
        EXPECT_EQ(gone.GetCount(), 0);
        EXPECT_EQ(dict.Get(GName("A")).GetType(), GAObjectImp::kNull);
    }
    EXPECT_EQ(doc.GetEditCount(), settled);
}

TEST(GADocTest, VersionTexts) {
    struct Case {
        const char* mText;
        bool mValid;
        int32_t mMajor;
        int32_t mMinor;
    };
    // Each side of the point takes one or two digits. "1.234" gives 1 and 23 with the third digit
    // ignored, and the trailing space in "2.0 " does no harm, whereas three digits before the
    // point, as in "123.4", are refused. Digits must be present on both sides, and parsing starts
    // at the first byte, so "x1.4" fails.
    const Case cases[] = {
        {"1.7", true, 1, 7},    {"2.0 ", true, 2, 0},   {"12.34", true, 12, 34},
        {"1.234", true, 1, 23}, {"123.4", false, 0, 0}, {".4", false, 0, 0},
        {"1-4", false, 0, 0},   {"1.", false, 0, 0},    {"x1.4", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        int32_t major = 0;
        int32_t minor = 0;
        const GBuffer text(c.mText);
        EXPECT_EQ(GADoc::ParseVersion(text.Data(), text.Length(), major, minor), c.mValid);
        if (c.mValid) {
            EXPECT_EQ(major, c.mMajor);
            EXPECT_EQ(minor, c.mMinor);
        }
    }
}

TEST(GADocTest, CatalogVersion) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    int32_t major = 0;
    int32_t minor = 0;
    // Without a Version entry in the catalog the call reports false, although the document itself
    // has a version through GetVersion.
    EXPECT_FALSE(doc.GetCatalogVersion(major, minor));
    doc.GetRoot().Put("Version", GAName(doc, "2.0", 0));
    ASSERT_TRUE(doc.GetCatalogVersion(major, minor));
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 0);
    // A number is accepted in place of a name: 1.6 is split into 1 and 6.
    doc.GetRoot().Put("Version", GANumber(doc, 1.6, 0));
    ASSERT_TRUE(doc.GetCatalogVersion(major, minor));
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 6);
    // 1e30 lies far outside int32_t, and converting such a value directly is undefined in C++, so
    // it has to be refused before any conversion.
    doc.GetRoot().Put("Version", GANumber(doc, 1e30, 0));
    EXPECT_FALSE(doc.GetCatalogVersion(major, minor));
}

// Holds one document per test and the helpers that put its Info dictionary and catalog into the
// state a policy looks at.
class GADocInfoTest : public ::testing::Test {
protected:
    // Leaves three entries, of which the policies keep different subsets. It goes through
    // GetOrCreateInfo, so it also works after a policy has removed the dictionary, and putting the
    // same keys again replaces their values without adding entries.
    void FillInfo() {
        const GADict info = mTest.mDoc.GetDocImp()->GetOrCreateInfo();
        info.Put("Title", Text("T"));
        info.Put("CreationDate", Text("D:20200101000000Z"));
        info.Put("ModDate", Text("D:20210101000000Z"));
    }
    GAString Text(const char* text) { return GAString(mTest.mDoc, GBuffer(text), 0); }
    // An empty dictionary is enough, since the policies tested here react to the presence of the
    // key.
    void SetPieceInfo() { mTest.mDoc.GetRoot().Put("PieceInfo", GADict(mTest.mDoc, 0)); }
    // Fetches the dictionary anew each time, because a policy or a save may have created or
    // removed it since the last look.
    GADict Info() { return mTest.mDoc.GetInfo(); }

    GATestDocument mTest;
};

TEST_F(GADocInfoTest, Pdf17KeepsInfoAndEnsuresModDateOnlyWithPieceInfo) {
    mTest.mDoc.GetParams().mWriteInfoDict = 0;
    // The result tells whether the policy changed something. Here it finds nothing to do and must
    // not create an Info dictionary either.
    EXPECT_FALSE(mTest.mDoc.ApplyInfoDictPolicy());
    EXPECT_FALSE(mTest.mDoc.HasInfo());
    SetPieceInfo();
    EXPECT_TRUE(mTest.mDoc.ApplyInfoDictPolicy());
    EXPECT_TRUE(Info().HasKey("ModDate"));
    // The second run finds ModDate in place and reports no change, so applying the policy
    // repeatedly is harmless.
    EXPECT_FALSE(mTest.mDoc.ApplyInfoDictPolicy());
}

TEST_F(GADocInfoTest, Pdf20PrunesAllButTheDates) {
    FillInfo();
    mTest.mDoc.GetParams().mWriteInfoDict = 1;
    EXPECT_TRUE(mTest.mDoc.ApplyInfoDictPolicy());
    // Title is dropped, which takes the count from three to two.
    EXPECT_EQ(Info().GetCount(), 2);
    EXPECT_TRUE(Info().HasKey("CreationDate"));
    EXPECT_TRUE(Info().HasKey("ModDate"));
}

TEST_F(GADocInfoTest, PdfX6RemovesInfoWithoutPieceInfoAndPrunesCreationDateWithIt) {
    FillInfo();
    mTest.mDoc.GetParams().mWriteInfoDict = 2;
    EXPECT_TRUE(mTest.mDoc.ApplyInfoDictPolicy());
    EXPECT_FALSE(mTest.mDoc.HasInfo());
    // The dictionary was removed above and has to be built again before the PieceInfo case. This
    // time it survives, but shrinks from three entries to ModDate alone.
    FillInfo();
    SetPieceInfo();
    EXPECT_TRUE(mTest.mDoc.ApplyInfoDictPolicy());
    EXPECT_EQ(Info().GetCount(), 1);
    EXPECT_TRUE(Info().HasKey("ModDate"));
}

TEST_F(GADocInfoTest, PolicyByVersionAndNone) {
    FillInfo();
    // Value 3 lets the document version decide: at 1.7 the filled dictionary stays as it is, at
    // 2.0 it is pruned to the two dates as under value 1.
    mTest.mDoc.GetParams().mWriteInfoDict = 3;
    mTest.mDoc.SetVersion(1, 7);
    EXPECT_FALSE(mTest.mDoc.ApplyInfoDictPolicy());
    mTest.mDoc.SetVersion(2, 0);
    EXPECT_TRUE(mTest.mDoc.ApplyInfoDictPolicy());
    EXPECT_EQ(Info().GetCount(), 2);
    // Puts Title back, so that the count of three below proves that value 4 leaves the dictionary
    // untouched.
    FillInfo();
    mTest.mDoc.GetParams().mWriteInfoDict = 4;
    EXPECT_FALSE(mTest.mDoc.ApplyInfoDictPolicy());
    EXPECT_EQ(Info().GetCount(), 3);
}

TEST_F(GADocInfoTest, SaveStampsModDateAndRegisteredDictionariesAlike) {
    mTest.mDoc.GetParams().mWriteInfoDict = 4;
    const GADict stamped(mTest.mDoc, 0);
    mTest.mDoc.AddDateStamp(stamped, "LastModified");
    // No Info dictionary was set up before, so the ModDate read next comes from the save.
    // Comparing it with the stamped entry shows that both got one and the same date, not two
    // readings of the clock.
    mTest.mDoc.Save(GADocSaveParams(0));
    const GBuffer modDate = Info().GetString("ModDate").GetBytes();
    EXPECT_EQ(stamped.GetString("LastModified").GetBytes(), modDate);
    // A save uses up the registrations. A dictionary that should be stamped again must be
    // registered again, as is done before the next save.
    EXPECT_EQ(mTest.mDoc.GetDocImp()->GetDateStampCount(), 0);

    // An explicit date is kept by the next save only.
    GDate given(1, 2, 2003, 4, 5, 6, 1, 0, 0);
    // Day comes before month in the constructor: 1, 2, 2003 becomes 20030201 in the stamp.
    mTest.mDoc.SetModDate(given);
    mTest.mDoc.AddDateStamp(stamped, "LastModified");
    mTest.mDoc.Save(GADocSaveParams(0));
    EXPECT_EQ(stamped.GetString("LastModified").GetBytes(), GBuffer("D:20030201040506Z"));
    GDate read;
    ASSERT_TRUE(mTest.mDoc.GetModDate(read));
    EXPECT_EQ(read.GetYear(), 2003);
    // No date is given for this save, so ModDate moves on from 2003 to the date of the save.
    mTest.mDoc.Save(GADocSaveParams(0));
    ASSERT_TRUE(mTest.mDoc.GetModDate(read));
    EXPECT_NE(read.GetYear(), 2003);

    mTest.mDoc.AddDateStamp(stamped, "X");
    // Removal names only the dictionary, not the key it was registered with.
    mTest.mDoc.RemoveDateStamp(stamped);
    EXPECT_EQ(mTest.mDoc.GetDocImp()->GetDateStampCount(), 0);
}

// A policy that writes no Info dictionary keeps it out of the save, whether or not a caller gave
// the date before; the registered dictionaries get the save's date all the same.
TEST_F(GADocInfoTest, SaveWithoutInfoDictionaryStillStampsTheRegisteredDictionaries) {
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "given date" : "date of the save");
        // The previous round's save removed the dictionary, so each round fills it afresh and
        // gives the policy something to remove.
        FillInfo();
        mTest.mDoc.GetParams().mWriteInfoDict = 2;
        const GADict stamped(mTest.mDoc, 0);
        mTest.mDoc.AddDateStamp(stamped, "LastModified");
        if (given)
            mTest.mDoc.SetModDate(GDate(1, 2, 2003, 4, 5, 6, 1, 0, 0));
        ASSERT_NO_THROW(mTest.mDoc.Save(GADocSaveParams(0)));
        EXPECT_FALSE(mTest.mDoc.HasInfo());
        EXPECT_EQ(mTest.mDoc.GetDocImp()->GetDateStampCount(), 0);
        const GBuffer stamp = stamped.GetString("LastModified").GetBytes();
        // With a given date the exact text is known; otherwise the stamp can only be parsed and
        // held against a lower bound for the year.
        if (given) {
            EXPECT_EQ(stamp, GBuffer("D:20030201040506Z"));
            continue;
        }
        GDate read;
        EXPECT_NE(read.FromPDFString(stamp), 0);
        EXPECT_GE(read.GetYear(), 2024);
    }
}

TEST_F(GADocInfoTest, MalformedDatesAreNotReported) {
    GDate date;
    // First the entry is missing, then it is present but not a date. Callers see the same false
    // for both.
    EXPECT_FALSE(mTest.mDoc.GetCreationDate(date));
    mTest.mDoc.GetDocImp()->GetOrCreateInfo().Put("CreationDate", Text("yesterday"));
    EXPECT_FALSE(mTest.mDoc.GetCreationDate(date));
}

TEST(GADocTest, CreateNewStampsCreationDateAndReopensAnExistingDocument) {
    GADoc doc;
    doc.CreateNew();
    ASSERT_TRUE(doc.IsValid());
    GDate created;
    EXPECT_TRUE(doc.GetCreationDate(created));
    GADoc same = doc;
    // The handle already refers to an open document, so CreateNew opens that one once more and
    // makes no other. Each opening needs its own Close, hence the two calls below.
    same.CreateNew();
    EXPECT_TRUE(same == doc);
    doc.Close();
    // Still open once: the catalog is there.
    EXPECT_TRUE(doc.GetRoot().IsValid());
    doc.Close();
}

// CreateNew asks the default document factory: the layer's makes a file-backed document on a
// file of its own, a factory put in its place is asked instead.
TEST(GADocTest, CreateNewAsksTheDefaultFactory) {
    {
        GADoc doc;
        doc.CreateNew();
        EXPECT_TRUE(doc.GetPathName().IsFileNoThrow());
        doc.Close();
    }
    // Installed only after the first document is closed, and declared ahead of the next one, so it
    // outlives that handle.
    GAInstalledTestDocFactory installed;
    GADoc doc;
    doc.CreateNew();
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    GDate created;
    // GAMakeNewDocument returns a document without Info, as the defaults test shows, so the
    // creation date is something CreateNew adds and not a part of what that maker delivers.
    EXPECT_TRUE(doc.GetCreationDate(created));
    doc.Close();
}

TEST(GADocTest, ScratchDocumentExistsWhileTheLayerRuns) {
    const GADoc scratch = GetSharedScratchDoc();
    ASSERT_TRUE(scratch.IsValid());
    // Repeated calls hand out the same document, so whatever one user puts there is shared with
    // the others.
    EXPECT_TRUE(GetSharedScratchDoc() == scratch);
}

TEST(GADocTest, SaveParamsAskForIncrementalOnlyWithoutSecurityChanges) {
    GADocSaveParams params(GADocSaveParams::kIncremental);
    EXPECT_TRUE(params.IsIncremental());
    // Options left at their defaults count as no security change, so setting them keeps the save
    // incremental; a single non-zero value is enough to turn that off.
    GASecurityOptions zero;
    params.SetSecurityOptions(zero);
    EXPECT_TRUE(params.IsIncremental());
    GASecurityOptions some;
    some.mValues[2] = 1;
    params.SetSecurityOptions(some);
    EXPECT_FALSE(params.IsIncremental());

    GADocSaveParams withPassword(GPathName(), GADocSaveParams::kIncremental, 0, 0);
    withPassword.SetUserPassword(GBuffer("u"));
    EXPECT_FALSE(withPassword.IsIncremental());
    const GADocSaveParams copy(withPassword);
    ASSERT_NE(copy.GetUserPassword(), nullptr);
    // The copy must hold a buffer of its own: the addresses differ while the bytes are equal. A
    // password that was never set stays null in the copy.
    EXPECT_NE(copy.GetUserPassword(), withPassword.GetUserPassword());
    EXPECT_EQ(*copy.GetUserPassword(), GBuffer("u"));
    EXPECT_EQ(copy.GetOwnerPassword(), nullptr);
    EXPECT_FALSE(GADocSaveParams(GADocSaveParams::kMergeEqualObjects).IsIncremental());
}

} // namespace

// A pin may outlive the document it points into: once the document is closed, dropping or
// copying the pin leaves the released object table alone, and the pinned object reads as null.
TEST(GADocTest, PinsOutliveTheirClosedDocument) {
    GADoc doc;
    doc.CreateNew();
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    // Held through a unique_ptr so that the pin can be dropped at a chosen moment after Close, not
    // merely at the end of the scope.
    auto pin = std::make_unique<GAPinnedObject>(dict);
    ASSERT_FALSE(pin->GetObject()->IsNullObject());
    doc.Close();
    // Copying comes before the reset because it needs the original pin, so both operations run
    // against a document that is already closed.
    GAPinnedObject copy(*pin);
    EXPECT_TRUE(copy.GetObject()->IsNullObject());
    pin.reset();
}
