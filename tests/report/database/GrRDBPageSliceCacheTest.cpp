// The page-slice cache: slices that nobody holds leave memory for the report database's store and
// come back with their records; page-list edits renumber slices in memory and in the store; a
// closing document leaves its slices committed.

#include "report/database/GrRDBPageSliceCache.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GInStream.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageOrderMap.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"
#include "model/resources/GOPageSignatureToken.h"
#include "pdf/native/GADocPageMessages.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAStream.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reportconfig::ConfigurationTest;

const GName kInstances("Instances");
constexpr int32_t kPageCount = 8;

GPathName GrRDBPageSliceCachePathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// The object number of each id a stored page slice lists, in stored order, read through the key
// names of the stored form.
std::vector<int32_t> StoredObjects(const GADict& stored) {
    std::vector<int32_t> objects;
    const GAArray records = stored.GetArray("Records");
    for (int32_t r = 0; r < records.GetCount(); ++r) {
        const GAArray instances =
            records.GetDict(r).GetDict("LoggedVariables").GetArray("Instances");
        for (int32_t v = 0; v < instances.GetCount(); ++v) {
            const GAArray ids = instances.GetDict(v).GetArray("IDs");
            for (int32_t i = 0; i < ids.GetCount(); ++i)
                objects.push_back(ids.GetDict(i).GetNumber("Index").GetInt());
        }
    }
    return objects;
}

// The page entry (the operand of the page token) of a stored slice's signature; -1 without.
int32_t StoredSignaturePage(const GADict& stored) {
    const GAStream stream = stored.GetStream("Signature");
    std::unique_ptr<GInStream> data(stream.OpenData(true));
    GOPackedPageSignature packed;
    if (data)
        data->Read(packed.bytes, 1 << 20);
    packed.version = stream.GetDict().GetNumber("Version").GetInt();
    const GOPageSignature signature(packed);
    for (int32_t i = 0; i < signature.GetCount(); ++i)
        if (signature.GetToken(i).code == GOPageSignatureToken::kPage)
            return signature.GetToken(i).operand;
    return -1;
}

// Visible pages in the reverse order of the file's.
class ReversedOrder : public GOPageOrderMap {
public:
    int32_t MapIndex(int32_t visibleIndex) const override { return kPageCount - 1 - visibleIndex; }
    int32_t UnmapIndex(int32_t fileIndex) const override { return kPageCount - 1 - fileIndex; }
    int32_t HiddenCount() const override { return 0; }
};

class PageSliceCacheTest : public ConfigurationTest {
protected:
    void SetUp() override {
        ConfigurationTest::SetUp();
        mDatabase = std::make_unique<GrReportDatabase>();
        mModel = std::make_unique<GODocument>(true);
        for (int32_t i = 0; i < kPageCount; ++i)
            mModel->InsertNewPage(i, GRectBase<double>(0, 0, 612, 792));
        mSlice = mDatabase->FindDocSlice(mModel->GetPDFDoc());
        mConfiguration = mDatabase->GetConfigurationPool().CreateConfiguration(3, false);
    }
    void TearDown() override {
        // The document closes while its slices' database is still there to take them.
        mModel.reset();
        mDatabase.reset();
        ConfigurationTest::TearDown();
    }

    // A fresh database and document for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    GrRDBPageSliceCache& Cache() { return mSlice->GetPageSliceCache(); }
    GSharedObject<GrRDBSlicePage> SliceOf(int32_t page) {
        return mSlice->GetPageSlice(mModel->GetPage(page).Get());
    }
    void Report(const GSharedObject<GrRDBSlicePage>& slice, int32_t object) {
        slice->GetRecord(mConfiguration)
            ->AddValue(kInstances, new GrValueNumber(1), GrObjectIDPtr(new GrAnyObjectID(object)));
    }
    // One finding, naming the object, on the page; the slice is not held afterwards.
    void ReportOn(int32_t page, int32_t object) { Report(SliceOf(page), object); }
    GADict StoredSliceOf(int32_t page) {
        return Cache().GetStore().GetDict(Cache().GetStoredPosition(page));
    }

    std::unique_ptr<GrReportDatabase> mDatabase;
    std::unique_ptr<GODocument> mModel;
    GrRDBSliceDoc* mSlice = nullptr;
    GrRecordConfiguration* mConfiguration = nullptr;
};

TEST_F(PageSliceCacheTest, ASliceNobodyHoldsIsStoredAndReadBackWithItsRecords) {
    ReportOn(1, 101);
    EXPECT_TRUE(Cache().IsInMemory(1));
    EXPECT_EQ(Cache().GetStoredPosition(1), -1);

    // Making page 2's slice moves page 1's into the store.
    ReportOn(2, 102);
    EXPECT_FALSE(Cache().IsInMemory(1));
    ASSERT_EQ(Cache().GetStoredPosition(1), 0);
    ASSERT_EQ(Cache().GetStore().GetCount(), 1);
    EXPECT_TRUE(Cache().GetStore().GetDoc() == mDatabase->GetBackingDocument());
    EXPECT_EQ(StoredSliceOf(1).GetNumber("PageIndex").GetInt(), 1);
    EXPECT_EQ(StoredObjects(StoredSliceOf(1)), std::vector<int32_t>{101});

    // Back on page 1: the slice is read from the store, attached to the page, and reading it
    // is no change of the database.
    mDatabase->SetChanged(false);
    const GSharedObject<GOPage> page = mModel->GetPage(1);
    const GSharedObject<GrRDBSlicePage> again = mSlice->GetPageSlice(page.Get());
    EXPECT_TRUE(Cache().IsInMemory(1));
    EXPECT_EQ(again->GetPageIndex(), 1);
    EXPECT_TRUE(again->GetPage() == page);
    EXPECT_FALSE(again->IsChanged());
    EXPECT_FALSE(mDatabase->IsChanged());
    ASSERT_NE(again->GetRecordCollection(), nullptr);
    const GrRecord* record = again->GetRecordCollection()->FindRecord(mConfiguration);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetValues().Count(), 1);
    // Page 2's slice was not evicted by a slice that already had an entry.
    EXPECT_TRUE(Cache().IsInMemory(2));
}

TEST_F(PageSliceCacheTest, ASliceHeldByACallerStaysInMemory) {
    const GSharedObject<GrRDBSlicePage> held = SliceOf(0);
    Report(held, 100);
    ReportOn(1, 101);
    ReportOn(2, 102);
    EXPECT_TRUE(Cache().IsInMemory(0));
    EXPECT_EQ(Cache().GetStoredPosition(0), -1);
    EXPECT_FALSE(Cache().IsInMemory(1));
    // The caller's slice is the cache's: one slice per page.
    EXPECT_EQ(mSlice->FindPageSlice(0).Get(), held.Get());
    EXPECT_EQ(mSlice->FindPageSlice(5).Get(), nullptr);
}

TEST_F(PageSliceCacheTest, PageListEditsRenumberSlicesInMemoryAndInTheStore) {
    struct Moved {
        int32_t before;
        int32_t after; // -1: the page was removed
    };
    const struct {
        const char* name;
        std::function<void()> edit;
        std::vector<Moved> moves;
    } kCases[] = {
        {"two pages inserted before index 3",
         [this]() {
             mModel->InsertNewPage(3, GRectBase<double>(0, 0, 100, 100));
             mModel->InsertNewPage(3, GRectBase<double>(0, 0, 100, 100));
         },
         {{0, 0}, {2, 2}, {3, 5}, {5, 7}, {6, 8}, {7, 9}}},
        {"two pages of another document inserted after index 2",
         [this]() {
             GADocInsertPagesMessage message;
             message.mDoc = mModel->GetPDFDoc();
             message.mPosition = 2;
             message.mSourceDoc = mDoc;
             message.mFirstPage = 4;
             message.mLastPage = 5;
             GSignal<GADocInsertPagesMessage>::Get(GADocInsertPagesMessage::kDidInsert)
                 ->Send(message);
         },
         {{0, 0}, {2, 2}, {3, 5}, {5, 7}, {6, 8}, {7, 9}}},
        {"pages 2 to 4 removed",
         [this]() {
             GADocDeletePagesMessage message;
             message.mDoc = mModel->GetPDFDoc();
             message.mFirstPage = 2;
             message.mLastPage = 4;
             GSignal<GADocDeletePagesMessage>::Get(GADocDeletePagesMessage::kDidDelete)
                 ->Send(message);
         },
         {{0, 0}, {2, -1}, {3, -1}, {5, 2}, {6, 3}, {7, 4}}},
        {"page 3 deleted",
         [this]() { mModel->DeletePage(3); },
         {{0, 0}, {2, 2}, {3, -1}, {5, 4}, {6, 5}, {7, 6}}},
        {"page 3 deleted as a page-order map shows it",
         [this]() {
             ReversedOrder reversed;
             mModel->SetPageOrderMap(&reversed);
             GSignal<GODocumentPageMessage>::Get(kDocumentDidDeletePage)
                 ->Send(GODocumentPageMessage{mModel.get(), kPageCount - 1 - 3});
             mModel->SetPageOrderMap(nullptr);
         },
         {{0, 0}, {2, 2}, {3, -1}, {5, 4}, {6, 5}, {7, 6}}},
        {"page 5 moved to 1",
         [this]() { mModel->MovePage(1, 5); },
         {{0, 0}, {2, 3}, {3, 4}, {5, 1}, {6, 6}, {7, 7}}},
        {"page 1 moved to 5",
         [this]() { mModel->MovePage(5, 1); },
         {{0, 0}, {2, 1}, {3, 2}, {5, 4}, {6, 6}, {7, 7}}},
        {"a page of another document deleted",
         []() {
             GODocument another(true);
             another.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
             another.InsertNewPage(1, GRectBase<double>(0, 0, 100, 100));
             another.DeletePage(0);
         },
         {{0, 0}, {2, 2}, {3, 3}, {5, 5}, {6, 6}, {7, 7}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Stored in the order 2, 0, 6, 3, so that removals meet stored forms on both sides;
        // page 5's slice is held by a caller, page 7's is the last one made.
        ReportOn(2, 102);
        ReportOn(0, 100);
        ReportOn(6, 106);
        ReportOn(3, 103);
        const GSharedObject<GrRDBSlicePage> held = SliceOf(5);
        Report(held, 105);
        ReportOn(7, 107);
        ASSERT_EQ(Cache().GetStore().GetCount(), 4);
        ASSERT_TRUE(Cache().IsInMemory(7));

        c.edit();

        // Whatever is still in memory goes to the store too; what is checked is the store.
        Cache().WritePageSlices(mDatabase->GetBackingDocument());
        std::vector<int32_t> expectedIndexes;
        for (const Moved& m : c.moves) {
            SCOPED_TRACE(m.before);
            if (m.after < 0)
                continue;
            expectedIndexes.push_back(m.after);
            ASSERT_GE(Cache().GetStoredPosition(m.after), 0);
            const GADict stored = StoredSliceOf(m.after);
            EXPECT_EQ(stored.GetNumber("PageIndex").GetInt(), m.after);
            EXPECT_EQ(StoredObjects(stored), std::vector<int32_t>{100 + m.before});
            // The stored signature is the page's own at its new place: the page entry in it
            // was renumbered too, also for slices held only in the store.
            EXPECT_EQ(StoredSignaturePage(stored), m.after);
            if (m.before == 5) {
                EXPECT_EQ(held->GetPageIndex(), m.after);
            }
        }
        std::sort(expectedIndexes.begin(), expectedIndexes.end());
        GTable<int32_t> indexes;
        Cache().GetPageIndexes(indexes);
        std::vector<int32_t> actualIndexes;
        for (int32_t i = 0; i < indexes.GetCount(); ++i)
            actualIndexes.push_back(indexes[i]);
        EXPECT_EQ(actualIndexes, expectedIndexes);
        // The stored forms of removed pages left the store: one stored form per page.
        EXPECT_EQ(Cache().GetStore().GetCount(), int32_t(expectedIndexes.size()));
    }
}

TEST_F(PageSliceCacheTest, WritingIntoAnotherDocumentCopiesTheStoreAndRewritesOnlyChanges) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    ReportOn(0, 100);
    ReportOn(1, 101);
    ReportOn(2, 102);

    const GAArray copied = Cache().WritePageSlices(mDoc);
    EXPECT_TRUE(copied.GetDoc() == mDoc);
    ASSERT_EQ(copied.GetCount(), 3);
    std::vector<uint32_t> numbers;
    for (int32_t i = 0; i < copied.GetCount(); ++i)
        numbers.push_back(copied.Get(i).GetObjNum());

    // Only page 1's slice changes; the second write keeps the stored forms of the others.
    ReportOn(1, 201);
    const GAArray again = Cache().WritePageSlices(mDoc);
    EXPECT_TRUE(again == copied);
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again.Get(0).GetObjNum(), numbers[0]);
    EXPECT_NE(again.Get(1).GetObjNum(), numbers[1]);
    EXPECT_EQ(again.Get(2).GetObjNum(), numbers[2]);

    mDoc.GetRoot().Put("PageSlices", again);
    const GADict pages = IndirectDict();
    pages.Put("Type", Name("Pages"));
    pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    pages.Put("Count", Number(0));
    mDoc.GetRoot().Put("Pages", pages);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("slices.pdf");
    mDoc.Save(GADocSaveParams(GrRDBPageSliceCachePathOf(file), 0, 0, 0));
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/report/database/describe_page_slices.py '" +
                                           file + "' PageSlices",
                                       &output),
              0)
        << output;
    std::istringstream lines(output);
    std::string line;
    for (int32_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(line.find("/PageIndex number " + std::to_string(page) + " "), std::string::npos)
            << line;
        EXPECT_NE(line.find("/Type name /PageSlice"), std::string::npos) << line;
        EXPECT_NE(line.find("/Records [<<"), std::string::npos) << line;
    }
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(PageSliceCacheTest, ACommittedSliceIsStoredAgainWhenItChanged) {
    // Each case changes page 1's stored slice after reading it back, then has it committed
    // before it is evicted; the store must still get the change.
    const struct {
        const char* name;
        std::function<void(GSharedObject<GrRDBSlicePage>&)> commit;
    } kCases[] = {
        {"its document closes",
         [this](GSharedObject<GrRDBSlicePage>& held) {
             mModel.reset();
             // Detached, and committed while the page was still there.
             EXPECT_TRUE(held->GetPage().IsNull());
             EXPECT_FALSE(held->IsChanged());
         }},
        {"its page is released by the document",
         [this](GSharedObject<GrRDBSlicePage>& held) {
             const GSharedObject<GrRDBSlicePage> other = SliceOf(4);
             Report(other, 104);
             held->GetPage()->NotifyRelease();
             EXPECT_FALSE(held->IsChanged());
             // Only that page's slice is committed.
             EXPECT_TRUE(other->IsChanged());
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Restart();
        ReportOn(1, 101);
        ReportOn(2, 102);
        ASSERT_EQ(Cache().GetStoredPosition(1), 0);
        GSharedObject<GrRDBSlicePage> held = SliceOf(1);
        Report(held, 201);
        EXPECT_TRUE(held->IsChanged());

        c.commit(held);

        held = nullptr;
        EXPECT_TRUE(mSlice->FindPageSlice(2).Get() != nullptr);
        EXPECT_FALSE(Cache().IsInMemory(1));
        EXPECT_EQ(StoredObjects(StoredSliceOf(1)), (std::vector<int32_t>{101, 201}));
    }
}

TEST_F(PageSliceCacheTest, LinkingToAnEarlierRunKeepsTheFindingsOfThisOne) {
    // The previous run logged on the same page, whose signature matches: the earlier slice
    // becomes the predecessor, and this run's findings stay all the same.
    GrReportDatabase previous;
    GrRDBSliceDoc earlier(mModel->GetPDFDoc(), &previous);
    earlier.GetPageSlice(mModel->GetPage(3).Get())
        ->GetRecord(previous.GetConfigurationPool().CreateConfiguration(3, false))
        ->AddValue(kInstances, new GrValueNumber(1), GrObjectIDPtr(new GrAnyObjectID(900)));
    const GSharedObject<GrRDBSlicePage> held = SliceOf(3);
    Report(held, 103);

    mSlice->SetLinkedSlice(&earlier);
    EXPECT_TRUE(Cache().IsInMemory(3));
    EXPECT_EQ(mSlice->FindPageSlice(3).Get(), held.Get());
    EXPECT_EQ(held->GetPredecessor(), GrRDBSliceDoc::FindLinkedPageSlice(&earlier, 3).Get());
    EXPECT_EQ(held->GetRecordCollection()->FindRecord(mConfiguration)->GetValues().Count(), 1);
    // A slice made now looks for its counterpart through the link.
    EXPECT_EQ(GrRDBSliceDoc::FindLinkedPageSlice(mSlice, 3).Get(), held.Get());
    EXPECT_NE(GrRDBSliceDoc::FindLinkedPageSlice(&earlier, 3).Get(), nullptr);
    EXPECT_EQ(GrRDBSliceDoc::FindLinkedPageSlice(mSlice, 4).Get(), nullptr);
    mSlice->SetLinkedSlice(nullptr);
}

TEST_F(PageSliceCacheTest, AStoredSliceThatCannotBeReadStaysInTheStore) {
    const struct {
        const char* name;
        std::function<void()> damage;
    } kCases[] = {
        {"not a dictionary",
         [this]() {
             const GAArray& store = Cache().GetStore();
             store.Put(0, GANumber(store.GetDoc(), 4, GAObjectImp::kCreateDirect));
         }},
        {"no signature", [this]() { StoredSliceOf(1).Remove("Signature"); }},
        {"no page index", [this]() { StoredSliceOf(1).Remove("PageIndex"); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Restart();
        ReportOn(1, 101);
        ReportOn(2, 102);
        ASSERT_EQ(Cache().GetStoredPosition(1), 0);
        c.damage();
        EXPECT_THROW(SliceOf(1), GAExWrongObjectType);
        EXPECT_THROW(mSlice->FindPageSlice(1), GAExWrongObjectType);
        EXPECT_FALSE(Cache().IsInMemory(1));
        EXPECT_EQ(Cache().GetStoredPosition(1), 0);
        // The other pages are not affected.
        EXPECT_NE(mSlice->FindPageSlice(2).Get(), nullptr);
    }
}

TEST_F(PageSliceCacheTest, AnEarlierRunsStoredSliceThatCannotBeReadLendsNothing) {
    // The earlier database's slice of page 3 went to its store and was damaged there, as a
    // database read back from a file may be.
    GrReportDatabase previous;
    GrRDBSliceDoc earlier(mModel->GetPDFDoc(), &previous);
    GrRecordConfiguration* earlierConfiguration =
        previous.GetConfigurationPool().CreateConfiguration(3, false);
    for (int32_t page : {3, 4})
        earlier.GetPageSlice(mModel->GetPage(page).Get())
            ->GetRecord(earlierConfiguration)
            ->AddValue(kInstances, new GrValueNumber(1), GrObjectIDPtr(new GrAnyObjectID(900)));
    GrRDBPageSliceCache& earlierCache = earlier.GetPageSliceCache();
    ASSERT_GE(earlierCache.GetStoredPosition(3), 0);
    earlierCache.GetStore().GetDict(earlierCache.GetStoredPosition(3)).Remove("Signature");
    ASSERT_THROW(earlier.FindPageSlice(3), GAExWrongObjectType);
    mSlice->SetLinkedSlice(&earlier);

    GSharedObject<GrRDBSlicePage> slice;
    ASSERT_NO_THROW(slice = SliceOf(3));
    ASSERT_FALSE(slice.IsNull());
    EXPECT_EQ(slice->GetPredecessor(), nullptr);
    Report(slice, 103);
    EXPECT_EQ(slice->GetRecordCollection()->FindRecord(mConfiguration)->GetBaseRecords().GetCount(),
              0);
    mSlice->SetLinkedSlice(nullptr);
}

} // namespace
