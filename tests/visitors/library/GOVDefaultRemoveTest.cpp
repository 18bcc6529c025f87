/*
 * Calls the visit methods of GOVDefaultRemove directly on model objects with chosen kinds and
 * selection, then checks the content and the report record. The remover takes selected objects out
 * of their content and logs each removal with an object type. A sub-path is taken out of its path
 * or clip path first, and an owner emptied that way becomes selected, so that its own visit can
 * finish the job without a second report. The remover finds its surroundings on the context stack,
 * so document, page and content have to be pushed before a visit.
 */
#include "visitors/library/GOVDefaultRemove.h"
#include "report/database/GrRecordConfiguration.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordCollection.h"
#include "report/values/GrValueStringID.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/GOOfferedObjects.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace finding;

// Message ids found under "ObjectType" in the report: kPostScript for inline PostScript and
// PostScript XObjects, kObject for the other objects tested here.
constexpr int32_t kObject = 4309532;
constexpr int32_t kPostScript = 4309531;

using Kinds = std::vector<int32_t>;

// The model's kind sets of the objects the rules tell apart.
const Kinds kPathKinds = {1, 12, 18, 20, 21};
// Shares 20 with the path kinds, but has 22 where those have 18 and 21. The remover goes by such
// sets, so a test object is what its kinds say, whatever its C++ class.
const Kinds kClipPathKinds = {1, 12, 20, 22};
const Kinds kMarkKinds = {1, 12, 16};

// A model object answering the kinds it is given.
template <class T>
class Kinded : public GOOffered<T> {
public:
    explicit Kinded(const Kinds& kinds) : mKinds(GOObjectKindSet::FromKinds(kinds)) {}
    // Returns a reference, so the set is built once in the constructor and kept in the object.
    const GOObjectKindSet& GetKindSet() const override { return mKinds; }

private:
    GOObjectKindSet mKinds;
};

using TestPath = Kinded<GOPath>;
using TestSubPath = GOOffered<GOSubPath>;

// A form whose content is a member, so tests can append children to it directly. GetContent lends
// out that member, and the pointer is valid as long as the form is.
class TestForm : public GOOffered<GOForm> {
public:
    TestForm() : mContent(5) {}
    GOContent* GetContent() override { return &mContent; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}

    TestContent mContent;
};

// A report database, a page of a document and a content on it, as a walk has them while it is in
// the content; the remover logs into the page's record.
class GOVDefaultRemoveTest : public FindingTest {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }

    void SetUp() override {
        FindingTest::SetUp();
        // Needs the document made by the base class, so FindingTest::SetUp has to come first.
        mPage = Page(0);
        mContext = std::make_unique<ContextScope>();
        mContext->Add(GOContextStack::SetCurrentDocument(mDocument.get()));
        mContext->Add(GOContextStack::PushPage(mPage.Get()));
        Restart();
    }
    void TearDown() override {
        // Undoes the set-up from the inside out: the content's scope goes before the content it
        // refers to, then the remover, then the scope of page and document, and the page handle
        // before the base class clears up.
        mContentScope.reset();
        mContentHolder.reset();
        mRemover.reset();
        mContext.reset();
        mPage = GSharedObject<GOPage>();
        FindingTest::TearDown();
    }

    // A new content and a new remover with a record of its own, for the next case of a table.
    void Restart() {
        // Drops the scope that still refers to the old content before the next line replaces, and
        // so destroys, that content.
        mContentScope.reset();
        mContentHolder = std::make_unique<TestContent>(5);
        mContentScope = std::make_unique<ContextScope>();
        mContentScope->Add(GOContextStack::PushContent(mContentHolder.get()));
        mRemover = std::make_unique<GOVDefaultRemove>();
        mRemover->SetSeverity(GrDefaultLogging::kWarning);
        // Record() looks up the log by this remover's configuration. A fresh remover with a fresh
        // configuration therefore lets each case of a table count its reports from zero.
        mRemover->PrepareRecordConfiguration();
        ASSERT_TRUE(mRemover->HasRecordConfiguration());
    }

    template <class T>
    T* Add(std::unique_ptr<T> object, bool selected) {
        // Taken before the move, which empties the unique_ptr. From then on the content has the
        // object, so the tests do not use the pointer again once the object has been removed.
        T* raw = object.get();
        raw->PushSelection(selected);
        mContentHolder->Append(std::move(object));
        return raw;
    }

    // Builds a path with the given number of unselected sub-paths. A test selects one of them by
    // calling Invert, which turns the pushed false into true.
    TestPath* AddPath(int32_t subPaths, bool selected) {
        TestPath* path = Add(std::make_unique<TestPath>(kPathKinds), selected);
        for (int32_t i = 0; i < subPaths; ++i) {
            auto* subPath = new TestSubPath;
            subPath->PushSelection(false);
            path->AddSubPath(subPath);
        }
        return path;
    }

    const GrRecord* Record() {
        // The log is found step by step: the document's slice, the slice of page 0, its record
        // collection, then the record of this remover. If one of the first three is not there, the
        // result is null, and Reports and ObjectTypes pass it on as it is.
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
        if (!slice)
            return nullptr;
        const GSharedObject<GrRDBSlicePage> page = slice->FindPageSlice(0);
        if (page.IsNull() || !page->GetRecordCollection())
            return nullptr;
        return page->GetRecordCollection()->FindRecord(mRemover->GetRecordConfiguration());
    }
    size_t Reports() { return IDsUnder(Record(), "Instances").size(); }
    // The distinct object types reported, as message ids.
    std::vector<int32_t> ObjectTypes() {
        std::vector<int32_t> ids;
        for (const GrValueRef& value : ValuesUnder(Record(), "ObjectType")) {
            EXPECT_EQ(value->GetType(), GrValue::kStringID);
            ids.push_back(static_cast<const GrValueStringID&>(*value).GetID());
        }
        return ids;
    }

    GSharedObject<GOPage> mPage;
    std::unique_ptr<ContextScope> mContext;
    std::unique_ptr<TestContent> mContentHolder;
    std::unique_ptr<ContextScope> mContentScope;
    std::unique_ptr<GOVDefaultRemove> mRemover;
};

TEST_F(GOVDefaultRemoveTest, IsTheRegisteredRemoveSelectionAction) {
    EXPECT_EQ(mRemover->GetID(), 1021);
    EXPECT_EQ(mRemover->GetKind(), 5);
    EXPECT_EQ(mRemover->GetFlags(), 0xc01fc80u);
    EXPECT_EQ(mRemover->GetSubID(), 3);
    GString name;
    mRemover->GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Remove selection");

    auto& strategy = static_cast<GOProcessingStrategyDefault&>(mRemover->GetProcessingStrategy());
    EXPECT_EQ(strategy.GetMode(), 1);
    for (const int32_t code : {6, 7, 47, 50, 17}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(strategy.WantsKinds(GOObjectKindSet(code)));
    }
    // The loop above shows that each of the five kinds is wanted; comparing with their union also
    // shows that no other kind is.
    const GOObjectKindSet wanted = GOObjectKindSet(6) | GOObjectKindSet(7) | GOObjectKindSet(47) |
                                   GOObjectKindSet(50) | GOObjectKindSet(17);
    EXPECT_EQ(strategy.GetKindMask(), wanted);

    // Set to true because a new remover has false, so the clone can only have it by copying.
    mRemover->SetRemoveFormsAlways(true);
    std::unique_ptr<GOVisitorBase> clone(mRemover->Clone());
    auto* copy = dynamic_cast<GOVDefaultRemove*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetRemoveFormsAlways());
    EXPECT_EQ(copy->GetProcessingStrategy().GetKindMask(), wanted);
    EXPECT_EQ(copy->GetProcessingStrategy().GetMode(), 1);
}

TEST_F(GOVDefaultRemoveTest, AStoredRemoverHasOnlyItsHeaderAndReadsBackAsARemover) {
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    mRemover->WriteHeader(record);
    int32_t id = 0;
    EXPECT_TRUE(record.ReadLong(GOTaggedRecord::kTagID, id));
    EXPECT_EQ(id, 1021);
    // The remover has no settings to store. The id just read lies under a tag outside 0 to 999, or
    // this loop would report it.
    for (int32_t tag = 0; tag < 1000; ++tag)
        if (record.Has(tag))
            ADD_FAILURE() << "settings tag " << tag;

    GOVDefaultRemove reader;
    EXPECT_TRUE(reader.ReadHeader(record));
    std::unique_ptr<GOVisitorBase> clone(reader.Clone());
    EXPECT_NE(dynamic_cast<GOVDefaultRemove*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetID(), 1021);
}

// The registration callback only has to call the creator, which makes the remover known under its
// id 1021.
void RegisterRemover(GOVisitorRegistration&) {
    CreateDefaultRemove();
}
void UnregisterNothing(GOVisitorRegistration&) {}

TEST(GOVDefaultRemoveRegistrationTest, TheCreatorRegistersTheRemover) {
    GOVLibraryMessageTables();
    GOVisitorRegistration registration(RegisterRemover, UnregisterNothing);
    ASSERT_EQ(registration.GetIDs().GetCount(), 1);
    EXPECT_EQ(registration.GetIDs()[0], 1021);
    const std::unique_ptr<GOVisitorBase> remover(CreateVisitor(1021));
    ASSERT_NE(dynamic_cast<GOVDefaultRemove*>(remover.get()), nullptr);
    EXPECT_FALSE(static_cast<GOVDefaultRemove&>(*remover).GetRemoveFormsAlways());
}

TEST_F(GOVDefaultRemoveTest, ASelectedObjectLeavesItsContentWithItsKindReported) {
    const struct Case {
        const char* name;
        Kinds kinds;
        int32_t objectType;
    } cases[] = {
        {"inline PostScript", {1, 12, 15}, kPostScript},
        {"PostScript XObject", {1, 12, 18, 27, 30}, kPostScript},
        {"text", {1, 12, 18, 19}, kObject},
        {"mark", {1, 12, 16}, kObject},
        {"image", {1, 12, 18, 27, 29}, kObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Both objects have the same kinds and differ only in selection. Even the mark and image
        // cases use GOText and VisitText, since the reported type follows from the kinds: the
        // image and the PostScript XObject differ just in 29 against 30.
        Kinded<GOText>* kept = Add(std::make_unique<Kinded<GOText>>(c.kinds), false);
        Kinded<GOText>* gone = Add(std::make_unique<Kinded<GOText>>(c.kinds), true);
        mRemover->VisitText(kept);
        EXPECT_EQ(mContentHolder->GetCount(), 2);
        mRemover->VisitText(gone);
        // An ASSERT, because GetAt(0) on the next line needs an object to be left.
        ASSERT_EQ(mContentHolder->GetCount(), 1);
        EXPECT_EQ(mContentHolder->GetAt(0), kept);
        EXPECT_EQ(Reports(), 1u);
        EXPECT_EQ(ObjectTypes(), std::vector<int32_t>{c.objectType});
    }
}

TEST_F(GOVDefaultRemoveTest, OneSelectedSubPathGoesAndTheSecondTakesItsPathAlong) {
    TestPath* path = AddPath(2, false);
    GOSubPath* first = path->GetSubPath(0);
    GOSubPath* second = path->GetSubPath(1);

    first->Invert();
    mRemover->VisitSubPath(first);
    // With one sub-path left the path is still of use, so it stays in the content and stays
    // unselected.
    EXPECT_EQ(path->GetSubPathCount(), 1);
    EXPECT_EQ(path->GetSubPath(0), second);
    EXPECT_FALSE(path->IsSelected());
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(ObjectTypes(), std::vector<int32_t>{kObject});
    // An unselected path is not the remover's to take.
    mRemover->VisitPath(path);
    EXPECT_EQ(mContentHolder->GetCount(), 1);

    second->Invert();
    mRemover->VisitSubPath(second);
    EXPECT_EQ(path->GetSubPathCount(), 0);
    // Removing the last sub-path selects the path, which is what lets the next VisitPath take it
    // out.
    EXPECT_TRUE(path->IsSelected());
    EXPECT_EQ(Reports(), 2u);
    // The emptied path goes when the walk reaches it, reported with its sub-paths already.
    mRemover->VisitPath(path);
    EXPECT_EQ(mContentHolder->GetCount(), 0);
    // Still 2, one for each sub-path. A path without sub-paths adds no report of its own.
    EXPECT_EQ(Reports(), 2u);
}

TEST_F(GOVDefaultRemoveTest, ASelectedPathKeepsItsSubPathsForItsOwnRemoval) {
    TestPath* path = AddPath(2, true);
    GOSubPath* first = path->GetSubPath(0);
    first->Invert();
    mRemover->VisitSubPath(first);
    // The selected path will go as a whole, so the sub-path is left in place. Removing it here
    // would log it separately, and the path would then count as emptied; this way there is one
    // report for the whole path.
    EXPECT_EQ(path->GetSubPathCount(), 2);
    EXPECT_EQ(Reports(), 0u);
    mRemover->VisitPath(path);
    EXPECT_EQ(mContentHolder->GetCount(), 0);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(ObjectTypes(), std::vector<int32_t>{kObject});
}

TEST_F(GOVDefaultRemoveTest, ASubPathOfNoPathOrOfAnotherKindStays) {
    // Has no owner, so there is nothing to take it out of, although it is selected.
    TestSubPath loose;
    loose.PushSelection(true);
    mRemover->VisitSubPath(&loose);
    // Geometry under an owner that is neither a path nor a clip path.
    Kinded<GOPath>* other = Add(std::make_unique<Kinded<GOPath>>(Kinds{1, 12, 18}), false);
    auto* subPath = new TestSubPath;
    subPath->PushSelection(true);
    other->AddSubPath(subPath);
    // The owner's kinds 1, 12 and 18 lack those that mark a path or a clip path, so its selected
    // sub-path stays and nothing is logged.
    mRemover->VisitSubPath(subPath);
    EXPECT_EQ(other->GetSubPathCount(), 1);
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(GOVDefaultRemoveTest, AFormGoesOnlyWhenItPaintsNothingButMarks) {
    const struct Case {
        const char* name;
        std::vector<Kinds> children;
        bool always;
        bool removed;
    } cases[] = {
        {"empty", {}, false, true},
        {"marks only", {kMarkKinds, kMarkKinds}, false, true},
        {"a mark and a path", {kMarkKinds, kPathKinds}, false, false},
        {"a path after the marks", {kMarkKinds, kMarkKinds, kPathKinds}, false, false},
        {"a path, always", {kPathKinds}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Has to follow Restart, which makes a new remover with the flag off.
        mRemover->SetRemoveFormsAlways(c.always);
        TestForm* form = Add(std::make_unique<TestForm>(), true);
        for (const auto& kinds : c.children)
            form->mContent.Append(std::make_unique<Kinded<GOMark>>(kinds));
        // Without the flag every child has to be a mark, and an empty form passes because nothing
        // speaks against it. The case with the path in third place shows that the check does not
        // stop at the first children. With the flag set the children do not matter.
        mRemover->VisitXObject(form);
        EXPECT_EQ(mContentHolder->GetCount(), c.removed ? 0 : 1);
        EXPECT_EQ(Reports(), c.removed ? 1u : 0u);
        if (c.removed) {
            EXPECT_EQ(ObjectTypes(), std::vector<int32_t>{kObject});
        }
    }
}

TEST_F(GOVDefaultRemoveTest, AClippingObjectNoLongerClipsAndIsReportedWhileItHasGeometry) {
    const struct Case {
        const char* name;
        bool clipPath;
        int32_t subPaths;
        size_t reports;
    } cases[] = {
        {"clip path", true, 1, 1},
        {"emptied clip path", true, 0, 0},
        {"clipping object of another kind", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The clip object is not appended to the content; the shared handle keeps it alive through
        // the visit and the checks after it.
        GSharedObject<Kinded<GOClipPath>> clip(
            new Kinded<GOClipPath>(c.clipPath ? kClipPathKinds : Kinds{1, 12}));
        for (int32_t i = 0; i < c.subPaths; ++i)
            clip->AddSubPath(new TestSubPath);
        clip->PushSelection(true);
        // Clears the mark left by the set-up, so that a changed content below can only be the work
        // of the visit.
        mContentHolder->ClearChanged();
        mRemover->VisitClipPath(clip.Get());
        // Only a clip path is asked for geometry: with one sub-path it is logged, and once emptied
        // it is not, because its sub-paths were logged when they went. The object of another kind
        // has no sub-paths either but is still logged.
        EXPECT_EQ(Reports(), c.reports);
        // Holds for the unreported case as well: the clipping ends whether or not anything is
        // logged.
        EXPECT_TRUE(mContentHolder->IsChanged());
        // The objects it clipped are now clipped by nothing.
        EXPECT_EQ(mRemover->GetProcessingStrategy().FirstVisitOfClipState(clip.Get(), *mRemover),
                  nullptr);
    }
}

TEST_F(GOVDefaultRemoveTest, ASubPathOfAClipPathGoesAndTheEmptiedClipPathIsSelected) {
    GSharedObject<Kinded<GOClipPath>> clip(new Kinded<GOClipPath>(kClipPathKinds));
    auto* subPath = new TestSubPath;
    clip->AddSubPath(subPath);
    // The clip starts unselected, so its selection at the end comes from losing its last sub-path,
    // by the same rule as for a path.
    clip->PushSelection(false);
    subPath->PushSelection(true);
    mRemover->VisitSubPath(subPath);
    EXPECT_EQ(clip->GetSubPathCount(), 0);
    EXPECT_TRUE(clip->IsSelected());
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(ObjectTypes(), std::vector<int32_t>{kObject});
}

TEST_F(GOVDefaultRemoveTest, AnObjectInNoContentIsNeitherRemovedNorReported) {
    // The fixture's content is on the stack, but this text was never appended to it. Being
    // selected is not enough: the object must belong to a content, and without one the visit logs
    // nothing either.
    Kinded<GOText> loose(Kinds{1, 12, 18, 19});
    loose.PushSelection(true);
    mRemover->VisitText(&loose);
    EXPECT_EQ(Reports(), 0u);
}

} // namespace
