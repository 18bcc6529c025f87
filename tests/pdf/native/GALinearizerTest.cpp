/*
 * Places the objects of small hand-written PDFs and checks in which section and group each one
 * lands, how it is numbered and where its bytes are written. The fixture carries the state from
 * step to step: Open writes a document, opens it and gathers its save table, Place runs a
 * linearizer over that table, and the remaining helpers turn sections back into plain object
 * numbers. Open has to come before Place, and tests that mark a record as merged or ask for
 * compression do so between the two. The later tests go on from a placement to numbering, then to
 * writing the sections into a buffer, and compare the offsets in the table with the bytes.
 * Expected numbers are those of the source document except where mNewId is examined.
 */
#include "pdf/native/GALinearizer.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/ObjectUseCounter.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::PdfShape;

// Generation 0 fits the documents here, whose references are all of the form "n 0 R", so a number
// alone is enough to look up a record.
GAObjectId Id(uint32_t number) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = 0;
    return id;
}

// Three pages under a three-level tree, with everything the placement treats apart: inherited
// attributes, a resource of the first page that page 1 also uses (8), one that pages 1 and 2
// share (9), thumbnails sharing a colour space (28), outlines reaching into the structure tree,
// a form, threads, an embedded file that a page also reaches (30), and the document info.
std::vector<std::string> SampleObjects(const std::string& pageMode) {
    // Slot k holds object k + 1. The size has to cover the highest number passed to set below,
    // because set indexes without a range check; a slot left unset would stay an empty body.
    std::vector<std::string> objects(34);
    auto set = [&](int number, const std::string& body) { objects[number - 1] = body; };
    set(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 10 0 R " + pageMode +
               "/AcroForm 12 0 R /Names 14 0 R /Threads 16 0 R /StructTreeRoot 18 0 R "
               "/ViewerPreferences 20 0 R >>");
    set(2, "<< /Type /Pages /Kids [3 0 R 21 0 R] /Count 3 /MediaBox [0 0 612 792] "
           "/Resources 7 0 R >>");
    set(3, "<< /Type /Page /Parent 2 0 R /Contents 6 0 R /Thumb 22 0 R >>");
    set(4, "<< /Type /Page /Parent 21 0 R /Contents 23 0 R /Resources 24 0 R /Thumb 27 0 R "
           "/Annots [13 0 R] >>");
    set(5, "<< /Type /Page /Parent 21 0 R /Contents 25 0 R /MediaBox [0 0 100 100] "
           "/Resources << /Font << /F1 9 0 R >> /XObject << /Im 26 0 R >> >> "
           "/Annots [31 0 R] >>");
    set(6, "<< /Length 2 >>\nstream\nq\n\nendstream");
    set(7, "<< /Font << /F0 8 0 R >> >>");
    set(8, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    set(9, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
    set(10, "<< /Type /Outlines /First 11 0 R /Last 11 0 R /Count 1 >>");
    set(11, "<< /Title (a) /Parent 10 0 R /Dest [3 0 R /Fit] /SE 33 0 R >>");
    set(12, "<< /Fields [13 0 R] /DR << /Font << /F0 8 0 R >> >> >>");
    set(13, "<< /Type /Annot /Subtype /Widget /FT /Btn /T (f) /P 4 0 R /Rect [0 0 1 1] >>");
    set(14, "<< /EmbeddedFiles 15 0 R >>");
    set(15, "<< /Names [(a) 29 0 R] >>");
    set(16, "[17 0 R]");
    set(17, "<< /Type /Thread /F 32 0 R >>");
    set(18, "<< /Type /StructTreeRoot /K 33 0 R >>");
    set(19, "<< /Unused true >>");
    set(20, "<< /HideToolbar true >>");
    set(21, "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /Rotate 90 >>");
    set(22, "<< /Width 1 /Height 1 /ColorSpace 28 0 R /BitsPerComponent 8 /Length 1 >>\n"
            "stream\nA\nendstream");
    set(23, "<< /Length 2 >>\nstream\nQ\n\nendstream");
    set(24, "<< /Font << /F0 8 0 R /F1 9 0 R >> >>");
    set(25, "<< /Length 2 >>\nstream\nS\n\nendstream");
    set(26, "<< /Subtype /Form /BBox [0 0 1 1] /Length 1 >>\nstream\nn\nendstream");
    set(27, "<< /Width 1 /Height 1 /ColorSpace 28 0 R /BitsPerComponent 8 /Length 1 >>\n"
            "stream\nB\nendstream");
    set(28, "[/Indexed /DeviceRGB 0 <000000>]");
    set(29, "<< /Type /Filespec /F (a.txt) /EF << /F 30 0 R >> >>");
    set(30, "<< /Type /EmbeddedFile /Length 1 >>\nstream\nx\nendstream");
    set(31, "<< /Type /Annot /Subtype /FileAttachment /Rect [0 0 1 1] /FS 29 0 R >>");
    set(32, "<< /Type /Bead /T 17 0 R /P 3 0 R /N 32 0 R /V 32 0 R >>");
    set(33, "<< /Type /StructElem /S /P /P 18 0 R /Pg 3 0 R >>");
    set(34, "<< /Title (info) >>");
    return objects;
}

// Holds one document with its table and at most one placement. A test may call Open again, as the
// table-driven ones do in their loops, and then continues with the new document alone.
class LinearizerFixture : public ::testing::Test {
protected:
    // The default trailer names object 34 as Info, which fits SampleObjects; tests with their own
    // shorter object lists pass a trailer with just the Root. Writable is needed when numbering
    // has to create object streams in the document.
    GANativeObjectFactory* Open(const std::vector<std::string>& objects,
                                const std::string& trailer = "/Root 1 0 R /Info 34 0 R ",
                                bool writable = false) {
        PdfShape shape{"%PDF-1.5\n", objects, trailer};
        // The old linearizer was built on the old factory and document, so it goes before either
        // of them is replaced.
        mLinearizer.reset();
        // A fresh table for each document: object numbers repeat from one test document to the
        // next, so old records would be taken for records of the new one.
        mTablePtr = std::make_unique<GASaveInfoTable>();
        mDoc = GADocFactory::GetDefault()->OpenDocument(mFiles.Write("lin.pdf", MakePdf(shape)),
                                                        GBuffer(), writable);
        // Not owned here: the factory is reached through mDoc's implementation, so it is fetched
        // anew after every open and must not be kept across a second Open.
        mFactory = static_cast<GADocNativeImp*>(mDoc.GetDocImp())->GetNativeFactory();
        // Placement works on the records gathered here. An object that nothing reaches, such as 19
        // of the sample, gets no record and so appears in no section.
        mFactory->GatherSaveInfo(Table(), false, false, false, 0);
        return mFactory;
    }
    // firstPage is a zero-based index in document order: Place(2) puts the sample's third page,
    // object 5, in front. The returned reference lasts until the next Place or Open, which replace
    // the linearizer.
    GALinearizer& Place(int32_t firstPage = 0) {
        mLinearizer = std::make_unique<GALinearizer>(mFactory, mDoc);
        mLinearizer->PlaceObjects(Table(), firstPage);
        return *mLinearizer;
    }
    // Object numbers of a section group by group.
    std::vector<std::vector<uint32_t>> Groups(int32_t section) const {
        std::vector<std::vector<uint32_t>> groups;
        const GALinearizationSection& s = mLinearizer->GetSection(section);
        for (int32_t g = 0; g < s.GetGroupCount(); ++g) {
            // Added before the ids are read, so a group without objects still yields an empty
            // vector and index g stays the group's index in the section.
            groups.emplace_back();
            for (int32_t i = 0; i < s.GetGroup(g).mIds.GetCount(); ++i)
                groups.back().push_back(s.GetGroup(g).mIds[i].GetNumber());
        }
        return groups;
    }
    // Joins the groups in order, so the index of a number in the result is the object's ordinal
    // within the section.
    std::vector<uint32_t> Flat(int32_t section) const {
        std::vector<uint32_t> all;
        for (const auto& group : Groups(section))
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }
    // Keeps order and duplicates, so comparing the result with a vector also checks that an object
    // is not listed twice.
    static std::vector<uint32_t> Numbers(const GTable<GAObject>& objects) {
        std::vector<uint32_t> numbers;
        for (int32_t i = 0; i < objects.GetCount(); ++i)
            numbers.push_back(objects[i].GetObjNum());
        return numbers;
    }
    // Reads the object through the factory at the time of the call, so changes that Place made to
    // the document show up in it.
    GADict Object(uint32_t number) { return GADict(mFactory->GetObject(number, 0)); }

    GASaveInfoTable& Table() { return *mTablePtr; }

    // Declared first and therefore destroyed last, after the document opened from the file it
    // wrote.
    Files mFiles;
    GADoc mDoc;
    // Null until Open has run; Place and Object need it set.
    GANativeObjectFactory* mFactory = nullptr;
    // Held by pointer so that Open can swap in an empty table. Table() dereferences it without a
    // check, hence the initial value.
    std::unique_ptr<GASaveInfoTable> mTablePtr = std::make_unique<GASaveInfoTable>();
    // Declared last so that it is destroyed first, while the table, factory and document it worked
    // with still exist.
    std::unique_ptr<GALinearizer> mLinearizer;
};

// For places where a test fixes which objects belong together but not their order. Duplicates
// vanish in a set, so an AsSet comparison alone does not show that an object was placed once.
std::set<uint32_t> AsSet(const std::vector<uint32_t>& numbers) {
    return std::set<uint32_t>(numbers.begin(), numbers.end());
}

// An expected hint record. An empty key is not compared, and first counts only when count is above
// 0. For example, {"V", 0, 0, {8}} is a record that places no object of its own but reaches object
// 8 elsewhere.
struct RecordCase {
    const char* key;
    uint32_t first;
    int32_t count;
    std::vector<uint32_t> shared;
};

// Compares records by position, so their order in the table is part of the expectation. A wrong
// count ends this helper before any index runs past the table, but the calling test goes on, since
// a fatal assertion returns from the current function only.
void ExpectRecords(const GTable<GALinearizationHintRecord>& records,
                   const std::vector<RecordCase>& expected) {
    ASSERT_EQ(records.GetCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const GALinearizationHintRecord& record = records[static_cast<int32_t>(i)];
        SCOPED_TRACE(expected[i].key);
        // Embedded file records are listed with an empty key here, which leaves mKey out of the
        // comparison.
        if (*expected[i].key) {
            EXPECT_TRUE(record.mKey == GName(expected[i].key));
        }
        EXPECT_EQ(record.mCount, expected[i].count);
        // A record that places nothing has no first object to compare, so mFirst is looked at only
        // for a positive count.
        if (expected[i].count > 0) {
            EXPECT_EQ(record.mFirst.GetNumber(), expected[i].first);
        }
        std::vector<uint32_t> shared;
        for (int32_t j = 0; j < record.mShared.GetCount(); ++j)
            shared.push_back(record.mShared[j].GetNumber());
        EXPECT_EQ(shared, expected[i].shared);
    }
}

// The full picture for the sample with outlines shown at opening. The sections hold 5, 7, 9, 1 and
// 11 objects, 33 together: the 34 of the sample without the unreachable 19.
TEST_F(LinearizerFixture, PlacementWithOutlinesFirst) {
    Open(SampleObjects("/PageMode /UseOutlines "));
    GALinearizer& lin = Place();

    EXPECT_EQ(Numbers(lin.GetPages()), (std::vector<uint32_t>{3, 4, 5}));
    EXPECT_TRUE(lin.IsOutlinesFirst());
    // Catalog, then ViewerPreferences, Threads and its thread, AcroForm, in key order.
    EXPECT_EQ(Flat(4), (std::vector<uint32_t>{1, 20, 16, 17, 12}));
    // The first page starts its section; the outlines follow the first page's objects and stop
    // at the structure tree root.
    const std::vector<uint32_t> first = Flat(6);
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first[0], 3u);
    // The inner braces build a vector from the iterator pair, so this takes the first four
    // numbers. Their order after the page object itself is left open.
    EXPECT_EQ(AsSet({first.begin(), first.begin() + 4}), (std::set<uint32_t>{3, 6, 7, 8}));
    EXPECT_EQ(first[4], 10u);
    // Element 33 comes in through the SE entry of outline item 11. Its parent, 18, is the
    // structure tree root where gathering stops, so 18 is absent here.
    EXPECT_EQ(AsSet({first.begin() + 4, first.end()}), (std::set<uint32_t>{10, 11, 33}));
    // One group per further page with what it alone uses; the embedded file stream 30 that
    // page 2 reaches stays with the embedded files.
    const auto pages = Groups(7);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][0], 4u);
    // Page 4 also reaches fonts 8 and 9 and thumbnail 27, but 8 lies with the first page, 9 with
    // the shared objects and 27 with the thumbnails in section 9.
    EXPECT_EQ(AsSet(pages[0]), (std::set<uint32_t>{4, 13, 23, 24}));
    EXPECT_EQ(pages[1][0], 5u);
    // File specification 29 is named by the name tree as well, yet it goes with the page, which
    // reaches it through annotation 31.
    EXPECT_EQ(AsSet(pages[1]), (std::set<uint32_t>{5, 25, 26, 29, 31}));
    // Pages 4 and 5 use font 9 and the first page does not, which makes it a shared object. Font 8
    // is used by two pages too, but one of them is the first page, and that one keeps it.
    EXPECT_EQ(Flat(8), (std::vector<uint32_t>{9}));
    // Other objects: embedded file first, then threads' beads, the structure tree root, the
    // page-tree nodes, the info, the thumbnails and their shared colour space, the rest.
    const std::vector<uint32_t> other = Flat(9);
    ASSERT_EQ(other.size(), 11u);
    EXPECT_EQ((std::vector<uint32_t>(other.begin(), other.begin() + 9)),
              (std::vector<uint32_t>{30, 32, 18, 2, 21, 34, 22, 27, 28}));
    EXPECT_EQ(AsSet({other.begin() + 9, other.end()}), (std::set<uint32_t>{14, 15}));
    // Placement leaves these sections empty. The section number is streamed so that a failure
    // tells which one was filled.
    for (int32_t s : {0, 1, 2, 3, 5, 10, 11})
        EXPECT_EQ(lin.GetSection(s).GetCount(), 0) << s;

    // Each record gives a key, the first object and the number of objects from there on: "O"
    // starts at 10 and spans the three outline objects 10, 11 and 33.
    ExpectRecords(lin.GetGenericRecords(), {{"O", 10, 3, {}}, {"A", 32, 1, {}}, {"I", 34, 1, {}}});
    // The form places nothing (its objects are placed already) but reaches font 8 of the first
    // page; the structure tree reaches the outlines' element 33 in the first-page section.
    ExpectRecords(lin.GetExtendedRecords(), {{"V", 0, 0, {8}}, {"C", 18, 1, {33}}});
    ExpectRecords(lin.GetEmbeddedFileRecords(), {{"", 30, 1, {}}});

    // The entry of the first page is empty although its font 8 is used elsewhere: such objects are
    // listed for the page that borrows them, here page 1 with 8 and 9.
    EXPECT_EQ(Numbers(lin.GetPageShared()[0]), (std::vector<uint32_t>{}));
    EXPECT_EQ(AsSet(Numbers(lin.GetPageShared()[1])), (std::set<uint32_t>{8, 9}));
    EXPECT_EQ(Numbers(lin.GetPageShared()[2]), (std::vector<uint32_t>{9}));
    // One entry per page, in page order. The third page has no thumbnail and keeps an empty entry,
    // so the index stays the page index.
    ASSERT_EQ(lin.GetThumbnails().GetCount(), 3);
    EXPECT_EQ(Numbers(lin.GetThumbnails()[0]), (std::vector<uint32_t>{22}));
    EXPECT_EQ(Numbers(lin.GetThumbnails()[1]), (std::vector<uint32_t>{27}));
    EXPECT_EQ(Numbers(lin.GetThumbnails()[2]), (std::vector<uint32_t>{}));
    EXPECT_EQ(Numbers(lin.GetThumbnailShared()), (std::vector<uint32_t>{28}));
    EXPECT_EQ(Numbers(lin.GetStopObjects()), (std::vector<uint32_t>{18}));

    // Every record of the table is placed exactly once; nothing unreachable (19) was recorded.
    std::set<uint32_t> placed;
    // insert reports false in its second member for a number already present, so an object that
    // lies in two places fails here with its number.
    for (int32_t s : {4, 6, 7, 8, 9})
        for (uint32_t n : Flat(s))
            EXPECT_TRUE(placed.insert(n).second) << n;
    std::set<uint32_t> recorded;
    for (GASaveInfoTable::Iteration it(Table()); it.Next();)
        recorded.insert(it.GetId().GetNumber());
    // Equality works in both directions: a record left out of the sections and a placed object
    // without a record both fail.
    EXPECT_EQ(placed, recorded);
}

// Without the page mode the three outline objects leave section 6 and follow the embedded file in
// section 9, ahead of bead 32 and structure tree root 18.
TEST_F(LinearizerFixture, PlacementWithoutOutlinesFirst) {
    Open(SampleObjects(""));
    GALinearizer& lin = Place();

    EXPECT_FALSE(lin.IsOutlinesFirst());
    EXPECT_EQ(AsSet(Flat(6)), (std::set<uint32_t>{3, 6, 7, 8}));
    const std::vector<uint32_t> other = Flat(9);
    // The checks below index up to other[5], so a shorter list has to end the test here.
    ASSERT_GE(other.size(), 6u);
    EXPECT_EQ(other[0], 30u);
    EXPECT_EQ(other[1], 10u);
    EXPECT_EQ(AsSet({other.begin() + 1, other.begin() + 4}), (std::set<uint32_t>{10, 11, 33}));
    EXPECT_EQ(other[4], 32u);
    EXPECT_EQ(other[5], 18u);
    // The element 33 now lies in section 9, so the structure tree shares nothing.
    ExpectRecords(lin.GetGenericRecords(), {{"O", 10, 3, {}}, {"A", 32, 1, {}}, {"I", 34, 1, {}}});
    // The first-page section no longer holds 33, so "C" has nothing to list as shared; compare
    // {33} when the outlines come first.
    ExpectRecords(lin.GetExtendedRecords(), {{"V", 0, 0, {8}}, {"C", 18, 1, {}}});
}

// Placement changes the document itself: values that pages inherit from nodes 2 and 21 are written
// into the pages and removed from the nodes. A page's own value wins over an inherited one.
TEST_F(LinearizerFixture, InheritedAttributesMoveIntoThePages) {
    Open(SampleObjects(""));
    Place();

    struct Case {
        uint32_t page;
        int resourcesRef;     // expected object number of an indirect Resources, 0 if direct
        double mediaBoxRight; // the page's MediaBox[2]
        // True for the pages below node 21, which carries Rotate 90; page 3 hangs directly under
        // node 2.
        bool rotated;
    };
    // Page 3 takes Resources 7 and the 612 wide box from node 2. Page 4 keeps its own Resources 24
    // but inherits the box through node 21. Page 5 has both itself, a direct Resources and a box
    // of 100, and gains just the rotation.
    const Case cases[] = {{3, 7, 612, false}, {4, 24, 612, true}, {5, 0, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const GADict page = Object(c.page);
        const GAObject resources = page.Get(GName("Resources"));
        ASSERT_FALSE(resources.IsNull());
        if (c.resourcesRef) {
            // Shared by reference, never copied.
            EXPECT_FALSE(resources.IsDirect());
            EXPECT_EQ(resources.GetObjNum(), static_cast<uint32_t>(c.resourcesRef));
        } else {
            // XObject occurs in page 5's own direct Resources and not in object 7, so finding it
            // shows that the inherited dictionary did not replace the page's.
            EXPECT_TRUE(page.GetDict(GName("Resources")).HasKey(GName("XObject")));
        }
        EXPECT_EQ(page.GetArray(GName("MediaBox")).GetNumber(2).GetReal(), c.mediaBoxRight);
        EXPECT_EQ(page.HasKey(GName("Rotate")), c.rotated);
        if (c.rotated) {
            EXPECT_EQ(page.GetNumber(GName("Rotate")).GetInt(), 90);
        }
    }
    for (uint32_t node : {2u, 21u}) {
        SCOPED_TRACE(node);
        // The sample sets no CropBox, so for that key the check shows merely that none was added.
        for (const char* key : {"Resources", "MediaBox", "CropBox", "Rotate"})
            EXPECT_FALSE(Object(node).HasKey(GName(key))) << key;
        // The node has to stay a working part of the page tree, with its list of children intact.
        EXPECT_TRUE(Object(node).HasKey(GName("Kids")));
    }
}

// The chosen page moves to the front and the others keep their order: 3, 4, 5 with index 2 becomes
// 5, 3, 4. What counts as shared is decided against the new first page.
TEST_F(LinearizerFixture, FirstPageIndexMovesThatPageToTheFront) {
    Open(SampleObjects(""));
    GALinearizer& lin = Place(2);

    EXPECT_EQ(Numbers(lin.GetPages()), (std::vector<uint32_t>{5, 3, 4}));
    // Page 5 is first now: its font 9 (also used by page 4) stays in the first-page section,
    // while 8 (pages 3 and 4) becomes the shared object.
    EXPECT_EQ(Flat(6)[0], 5u);
    EXPECT_TRUE(AsSet(Flat(6)).count(9));
    EXPECT_EQ(Flat(8), (std::vector<uint32_t>{8}));
    const auto pages = Groups(7);
    ASSERT_EQ(pages.size(), 2u);
    // Page 3 is now a further page with a group of its own. Resources 7, inherited from node 2, is
    // used by it alone, while font 8 has left for section 8.
    EXPECT_EQ(AsSet(pages[0]), (std::set<uint32_t>{3, 6, 7}));
    EXPECT_EQ(AsSet(pages[1]), (std::set<uint32_t>{4, 13, 23, 24}));
}

// Checks that the ways to locate an object agree: the position in the groups, the indexes stored
// in its record, the ordinal, and the lookup by ordinal.
TEST_F(LinearizerFixture, OrdinalsSharedIdsAndObjectsAtAgree) {
    Open(SampleObjects(""));
    GALinearizer& lin = Place();

    const int32_t firstPageCount = lin.GetSection(6).GetCount();
    for (int32_t s : {4, 6, 7, 8, 9}) {
        const GALinearizationSection& section = lin.GetSection(s);
        // Runs on across the groups of one section, unlike i, which restarts at 0 in each group.
        int32_t ordinal = 0;
        for (int32_t g = 0; g < section.GetGroupCount(); ++g) {
            for (int32_t i = 0; i < section.GetGroup(g).mIds.GetCount(); ++i, ++ordinal) {
                const GAObjectId id = section.GetGroup(g).mIds[i];
                SCOPED_TRACE(id.GetNumber());
                const GASaveInfo* info = Table().Find(id);
                ASSERT_NE(info, nullptr);
                EXPECT_EQ(info->mSection, s);
                EXPECT_EQ(info->mGroupIndex, g);
                EXPECT_EQ(info->mIndexInGroup, i);
                EXPECT_EQ(section.Ordinal(*info), ordinal);
                EXPECT_EQ(section.GetObjectAt(ordinal), id);
                // Shared ids count through section 6 from 0 and continue in section 8. With four
                // objects in section 6, the first object of section 8 gets id 4. Objects of other
                // sections have none, shown as -1.
                const int32_t shared = s == 6 ? ordinal : (s == 8 ? ordinal + firstPageCount : -1);
                EXPECT_EQ(lin.SharedObjectId(id, Table()), shared);
            }
        }
        EXPECT_EQ(ordinal, section.GetCount());
        // Valid ordinals run from 0 to the count minus 1, so the count itself is the first one
        // refused. An empty section would refuse 0.
        EXPECT_THROW(section.GetObjectAt(section.GetCount()), GException);
        EXPECT_THROW(section.GetObjectAt(-1), GException);
    }
    // An id without a record gives -1 instead of an exception, the same answer as for an object
    // that is not shared.
    EXPECT_EQ(lin.SharedObjectId(Id(999), Table()), -1);
}

// A page that adds nothing (here a merged duplicate of another page) keeps an empty group, so
// group i - 1 of section 7 always belongs to page i.
TEST_F(LinearizerFixture, PageThatAddsNothingKeepsAnEmptyGroup) {
    Open({"<< /Type /Catalog /Pages 2 0 R >>",
          "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /Resources 6 0 R >>",
          "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R /Contents 7 0 R >>",
          "<< /Type /Page /Parent 2 0 R /Contents 7 0 R >>", "<< /ProcSet [/PDF] >>",
          "<< /Length 0 >>\nstream\n\nendstream"},
         "/Root 1 0 R ");
    // The merge is made by hand on the gathered table and has to be in place before Place reads
    // it. In a merged record mNewId names the object that stands in for it.
    GASaveInfo* duplicate = Table().Find(Id(5));
    ASSERT_NE(duplicate, nullptr);
    duplicate->mMerged = 1;
    duplicate->mNewId = Id(4);
    GALinearizer& lin = Place();
    // The page list comes from the page tree and still names 5; the merge affects just which
    // objects are gathered for that page.
    EXPECT_EQ(Numbers(lin.GetPages()), (std::vector<uint32_t>{3, 4, 5}));
    // Page 4 and its contents are used by pages 4 and 5 (as 4), so they are shared objects.
    EXPECT_EQ(Groups(7), (std::vector<std::vector<uint32_t>>{{}, {}}));
    // Resources 6 is inherited by the three pages, and since the first page is among them it stays
    // in section 6.
    EXPECT_EQ(AsSet(Flat(6)), (std::set<uint32_t>{3, 6}));
    EXPECT_EQ(AsSet(Flat(8)), (std::set<uint32_t>{4, 7}));
}

// Node 2 lists itself, and node 4 lists its parent, itself and page 3 again, so a plain walk would
// not end or would repeat pages. What remains is 3 and 5. Object 5 also has Kids, but as its Type
// is Page it is listed as a page.
TEST_F(LinearizerFixture, PageTreeLoopsEndAndPagesAreListedOnce) {
    Open({"<< /Type /Catalog /Pages 2 0 R >>",
          "<< /Type /Pages /Kids [3 0 R 4 0 R 2 0 R] /Count 2 >>",
          "<< /Type /Page /Parent 2 0 R >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 4 0 R 3 0 R 5 0 R] /Count 1 >>",
          "<< /Type /Page /Parent 4 0 R /Kids [2 0 R] >>"},
         "/Root 1 0 R ");
    GALinearizer& lin = Place();
    EXPECT_EQ(Numbers(lin.GetPages()), (std::vector<uint32_t>{3, 5}));
    EXPECT_EQ(Flat(6), (std::vector<uint32_t>{3}));
    ASSERT_EQ(Groups(7).size(), 1u);
    EXPECT_EQ(Flat(7)[0], 5u);
}

// Index 0 is accepted even when there is no page; the page sections stay empty and tree node 2
// falls to the other objects.
TEST_F(LinearizerFixture, DocumentWithoutPagesPlacesTheRestInOtherObjects) {
    Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"},
         "/Root 1 0 R ");
    GALinearizer& lin = Place();
    EXPECT_EQ(lin.GetPages().GetCount(), 0);
    EXPECT_EQ(Flat(4), (std::vector<uint32_t>{1}));
    EXPECT_EQ(lin.GetSection(6).GetCount(), 0);
    EXPECT_EQ(lin.GetSection(7).GetCount(), 0);
    EXPECT_EQ(Flat(9), (std::vector<uint32_t>{2}));
    // Any index above 0 lies outside an empty page list and is refused with an exception.
    EXPECT_THROW(GALinearizer(mFactory, mDoc).PlaceObjects(Table(), 1), GException);
}

// Stream 6 is named three times, by F and UF of one specification and by F of the other. The RF
// array holds a name followed by a stream, so 9 is the file there.
TEST_F(LinearizerFixture, EmbeddedFileStreamMetTwiceGetsOneRecord) {
    Open({"<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles << /Names "
          "[(a) 4 0 R (b) 5 0 R] >> >> >>",
          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R >>",
          "<< /Type /Filespec /EF << /F 6 0 R /UF 6 0 R >> >>",
          "<< /Type /Filespec /EF << /F 6 0 R >> /RF << /F 8 0 R >> >>",
          "<< /Length 1 /Params 7 0 R >>\nstream\nx\nendstream", "<< /Size 1 >>", "[(part) 9 0 R]",
          "<< /Length 1 >>\nstream\ny\nendstream"},
         "/Root 1 0 R ");
    GALinearizer& lin = Place();
    // The stream and what it reaches form one record; the related file's second element is the
    // other one.
    ExpectRecords(lin.GetEmbeddedFileRecords(), {{"", 6, 2, {}}, {"", 9, 1, {}}});
    const std::vector<uint32_t> other = Flat(9);
    ASSERT_GE(other.size(), 3u);
    EXPECT_EQ((std::vector<uint32_t>(other.begin(), other.begin() + 3)),
              (std::vector<uint32_t>{6, 7, 9}));
}

// In the first case Threads leads to a dictionary, in the second the RF value is the stream itself
// where an array of names and streams belongs. The second specification hangs on an ordinary
// catalog key, so file streams are looked for outside the name tree too.
TEST_F(LinearizerFixture, WrongTypesInThreadsOrRelatedFilesThrow) {
    struct Case {
        const char* name;
        std::vector<std::string> objects;
    };
    const Case cases[] = {
        {"Threads not an array",
         {"<< /Type /Catalog /Pages 2 0 R /Threads 4 0 R >>",
          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R >>",
          "<< /Type /Thread >>"}},
        {"RF value not an array",
         {"<< /Type /Catalog /Pages 2 0 R /Extra 4 0 R >>",
          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R >>",
          "<< /Type /Filespec /EF << /F 5 0 R >> /RF << /F 5 0 R >> >>",
          "<< /Length 1 >>\nstream\nx\nendstream"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands outside the expectation below, so an exception while opening or gathering fails
        // the test instead of passing for the one wanted from placement.
        Open(c.objects, "/Root 1 0 R ");
        EXPECT_THROW(Place(), GAExWrongObjectType);
    }
}

// Page 4 refers to Resources 6, whose record says it was merged into 5. Gathering follows mNewId
// and counts a use of 5 for page 4 as well as for page 3.
TEST_F(LinearizerFixture, MergedDuplicateIsGatheredAsTheObjectItWasMergedInto) {
    Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
          "<< /Type /Page /Parent 2 0 R /Resources 5 0 R >>",
          "<< /Type /Page /Parent 2 0 R /Resources 6 0 R >>", "<< /ProcSet [/PDF] >>",
          "<< /ProcSet [/PDF] >>"},
         "/Root 1 0 R ");
    GASaveInfo* duplicate = Table().Find(Id(6));
    ASSERT_NE(duplicate, nullptr);
    duplicate->mMerged = 1;
    duplicate->mNewId = Id(5);
    GALinearizer& lin = Place();
    // Both pages use 5, so it stays with the first page; the duplicate is not placed.
    EXPECT_EQ(AsSet(Flat(6)), (std::set<uint32_t>{3, 5}));
    EXPECT_EQ(Flat(7), (std::vector<uint32_t>{4}));
    EXPECT_EQ(Numbers(lin.GetPageShared()[1]), (std::vector<uint32_t>{5}));
    // The duplicate's record stays in the table with its section still 0, which is how an object
    // that was not placed looks.
    EXPECT_EQ(Table().Find(Id(6))->mSection, 0);
}

// Lengths laid out by the test: object k of the file order gets length 10 + k.
TEST_F(LinearizerFixture, ByteDistanceSpansObjectsAcrossSections) {
    Open(SampleObjects(""));
    GALinearizer& lin = Place();
    // The file order assumed by this test: document-level objects and first page, then the further
    // pages, shared and other objects.
    std::vector<GAObjectId> order;
    for (int32_t s : {4, 6, 7, 8, 9})
        for (uint32_t n : Flat(s))
            order.push_back(Id(n));
    // Kept beside the records so that expectations can be computed from them. The first values are
    // 1, 11, 22 and 34, from the lengths 10, 11 and 12.
    std::vector<int64_t> offsets;
    int64_t position = 1;
    for (size_t k = 0; k < order.size(); ++k) {
        offsets.push_back(position);
        Table().Find(order[k])->mOffset = position;
        position += 10 + static_cast<int64_t>(k);
    }
    // The last bound is the end of all objects. ByteDistance needs it when the span reaches past
    // the last object, which has no successor to take an offset from.
    lin.SetBound(GALinearizer::kBoundCount - 1, position);
    const int32_t last = static_cast<int32_t>(order.size()) - 1;
    // Used as an index below: order[sec4] is the first object of section 6. If section 4 holds
    // five objects, the crossing case covers objects 4 and 5 with 14 + 15 = 29 bytes.
    const int32_t sec4 = lin.GetSection(4).GetCount();

    // Measures n objects starting at order[from]. For {0, 2} that is 10 + 11 = 21, the distance
    // from offset 1 to offset 22.
    struct Case {
        int32_t from;
        int32_t n;
        int64_t expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 1, 10},
        {0, 2, 10 + 11},
        // From the last object of section 4 into the first-page section.
        {sec4 - 1, 2, (10 + sec4 - 1) + (10 + sec4)},
        {last, 1, 10 + last},
        // Past the last object: to the end of all objects.
        {3, 1000, position - offsets[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "+" << c.n);
        EXPECT_EQ(lin.ByteDistance(Table(), order[c.from], c.n), c.expected);
    }
    // An object in an object stream has no position: the span runs to the next object written
    // directly.
    Table().Find(order[2])->mObjStmNumber = 99;
    EXPECT_EQ(lin.ByteDistance(Table(), order[1], 1), offsets[3] - offsets[1]);
    EXPECT_EQ(lin.ByteDistance(Table(), order[0], 3), offsets[3] - offsets[0]);

    // An id without a record and a negative count are refused, and so are the first bound index
    // and the first section index past the end.
    EXPECT_THROW(lin.ByteDistance(Table(), Id(999), 1), GException);
    EXPECT_THROW(lin.ByteDistance(Table(), order[0], -1), GException);
    EXPECT_THROW(lin.SetBound(GALinearizer::kBoundCount, 0), GException);
    EXPECT_THROW(lin.GetSection(GALinearizer::kSectionCount), GException);
}

// Without object streams: sections 7, 8, 9 are numbered from 1 in file order, then the
// linearization dictionary, then sections 4 and 6.
TEST_F(LinearizerFixture, NumberingFollowsFileOrderWithoutObjectStreams) {
    Open(SampleObjects("/PageMode /UseOutlines "));
    GALinearizer& lin = Place();
    // The next free number, passed by reference and advanced by each NumberObjects call, which is
    // why the order of the calls decides the numbers. Number 0 is not available to an ordinary
    // object in a PDF.
    uint32_t plain = 1;
    // No object is compressed in this test, so this counter gives out no number.
    uint32_t compressed = 0;
    // Maps each object's number in the source document to its number in the new file.
    GDict<GAObjectId, GAObjectId> idMap;
    // Collects the object streams created while numbering; it must stay empty here.
    GTable<GAObject> made;
    GALinearizationSection::Counts counts;
    for (int32_t s : {4, 6, 7, 8, 9})
        counts = GALinearizationSection::AddCounts(counts, lin.GetSection(s).SumCounts());
    EXPECT_EQ(counts.mCompressed, 0);
    EXPECT_EQ(counts.mObjectStreams, 0);
    // With neither compressed objects nor streams, the plain objects of the five sections have to
    // add up to the whole table.
    EXPECT_EQ(counts.mPlain, static_cast<int32_t>(Table().Count()));

    for (int32_t s : {7, 8, 9})
        lin.GetSection(s).NumberObjects(plain, compressed, Table(), idMap, made);
    // Takes one number between the two runs. Sections 7 to 9 hold 9 + 1 + 11 = 21 objects in this
    // sample, so the dictionary gets 22 and sections 4 and 6 take 23 to 34.
    const uint32_t dictionaryNumber = plain++;
    for (int32_t s : {4, 6})
        lin.GetSection(s).NumberObjects(plain, compressed, Table(), idMap, made);

    uint32_t expected = 1;
    // The -1 stands for the linearization dictionary, which belongs to no section but uses up a
    // number at this point.
    for (int32_t s : {7, 8, 9, -1, 4, 6}) {
        if (s < 0) {
            EXPECT_EQ(dictionaryNumber, expected++);
            continue;
        }
        for (uint32_t n : Flat(s)) {
            SCOPED_TRACE(n);
            EXPECT_EQ(Table().Find(Id(n))->mNewId, Id(expected));
            ASSERT_NE(idMap.Find(Id(n)), nullptr);
            EXPECT_EQ(*idMap.Find(Id(n)), Id(expected));
            ++expected;
        }
    }
    EXPECT_EQ(plain, expected);
    EXPECT_EQ(made.GetCount(), 0);
}

// Copying leaves the source table as it was, while moving takes the records out of it. After the
// way there and back, the count and the record's contents must be the same as before.
TEST_F(LinearizerFixture, RecordsMoveToAnotherTableAndBack) {
    Open(SampleObjects(""));
    GALinearizer& lin = Place();
    const std::vector<uint32_t> first = Flat(6);
    // A recognizable value that placement does not produce, to show that the whole record travels
    // and not just its id.
    Table().Find(Id(first[0]))->mOffset = 1234;
    GASaveInfoTable pass;
    lin.GetSection(6).CopyRecords(Table(), pass);
    EXPECT_EQ(pass.Count(), static_cast<int32_t>(first.size()));
    EXPECT_EQ(pass.Find(Id(first[0]))->mOffset, 1234);
    EXPECT_NE(Table().Find(Id(first[0])), nullptr);

    const int32_t before = Table().Count();
    GASaveInfoTable moved;
    lin.GetSection(6).MoveRecords(Table(), moved);
    EXPECT_EQ(Table().Count(), before - static_cast<int32_t>(first.size()));
    for (uint32_t n : first) {
        EXPECT_EQ(Table().Find(Id(n)), nullptr) << n;
        ASSERT_NE(moved.Find(Id(n)), nullptr) << n;
        // The record keeps its section in the other table, so the linearizer can still locate the
        // object by it.
        EXPECT_EQ(moved.Find(Id(n))->mSection, 6);
    }
    lin.GetSection(6).MoveRecords(moved, Table());
    EXPECT_EQ(Table().Count(), before);
    EXPECT_EQ(moved.Count(), 0);
    EXPECT_EQ(Table().Find(Id(first[0]))->mOffset, 1234);
}

// Needs no document, as the helpers work on a table and a map. Redirecting touches merged records
// whose target the map knows; shifting touches the offsets of records that are not merged.
TEST(LinearizerTableHelpers, RedirectMergedAndShiftOffsetsSkipWhatTheyMust) {
    GASaveInfoTable table;
    auto add = [&](uint32_t number, uint32_t newNumber, bool merged, int64_t offset) {
        GASaveInfo info;
        info.mNewId = Id(newNumber);
        info.mMerged = merged ? 1 : 0;
        info.mOffset = offset;
        table.Insert(Id(number), info);
    };
    add(5, 1, false, 100); // numbered already: 5 -> 1
    add(6, 5, true, 7);    // merged into 5
    add(8, 9, true, 3);    // merged into an object the map does not know
    GDict<GAObjectId, GAObjectId> idMap;
    idMap.Set(Id(5), Id(1));
    // Record 6 points to 5 and the map sends 5 to 1, so 6 ends at 1. Record 8 points to 9, which
    // the map lacks, and keeps 9.
    GALinearizer::RedirectMerged(table, idMap);
    // The offset of 5 goes from 100 to 150. Records 6 and 8 are merged and have no bytes of their
    // own, so 7 and 3 stay.
    GALinearizer::ShiftOffsets(table, 50);

    struct Case {
        uint32_t number;
        uint32_t newNumber;
        int64_t offset;
    };
    for (const Case& c : {Case{5, 1, 150}, Case{6, 1, 7}, Case{8, 9, 3}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(table.Find(Id(c.number))->mNewId, Id(c.newNumber));
        EXPECT_EQ(table.Find(Id(c.number))->mOffset, c.offset);
    }
    GALinearizer::RemoveRecord(table, Id(8));
    EXPECT_EQ(table.Find(Id(8)), nullptr);
    EXPECT_EQ(table.Count(), 2);
}

// A count says how many lists contain an object, not how often it occurs: 6 stands twice in the
// first list and counts 1, while 7 stands in two lists and counts 2.
TEST_F(LinearizerFixture, UsesCountOncePerListAndSharedObjectsSplitOff) {
    Open(SampleObjects(""));
    auto list = [&](std::vector<uint32_t> numbers) {
        GTable<GAObject> objects;
        for (uint32_t n : numbers)
            objects.Append(mFactory->GetObject(n, 0));
        return objects;
    };
    GTable<GTable<GAObject>> lists;
    lists.Append(list({6, 7, 6}));
    lists.Append(list({7, 8}));
    lists.Append(list({8, 8, 9}));
    ObjectUseCounter counter;
    // The counts are complete before the first split. Splitting takes objects out of a list, and
    // counting later would make 8 look unshared once the second list had lost it.
    ObjectUseCounter::CountUses(lists, counter);
    for (auto c : {std::pair<uint32_t, int32_t>{6, 1}, {7, 2}, {8, 2}, {9, 1}}) {
        ASSERT_NE(counter.Find(Id(c.first)), nullptr) << c.first;
        EXPECT_EQ(*counter.Find(Id(c.first)), c.second) << c.first;
    }
    EXPECT_EQ(counter.Find(Id(10)), nullptr);

    struct Case {
        int32_t list;
        std::vector<uint32_t> kept;
        std::vector<uint32_t> shared;
    };
    // The third list {8, 8, 9} keeps 9 and hands over 8 once, and {6, 7, 6} keeps a single 6, so
    // repeats disappear on both sides. A list may end up empty, as the second does.
    const Case cases[] = {{0, {6}, {7}}, {1, {}, {7, 8}}, {2, {9}, {8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        GTable<GAObject> shared;
        ObjectUseCounter::SplitShared(lists[c.list], counter, shared);
        EXPECT_EQ(Numbers(lists[c.list]), c.kept);
        EXPECT_EQ(Numbers(shared), c.shared);
    }
}

// The numbering a linearized save uses: sections 7, 8, 9 from 1, then the main cross-reference
// stream, the compressed objects of 7 to 9, the linearization dictionary, sections 4 and 6, the
// first-page cross-reference stream, and the compressed objects of 4 and 6.
struct FileNumbers {
    uint32_t mainStream = 0;
    uint32_t dictionary = 0;
    uint32_t firstPageStream = 0;
};

// Numbers the back part (7, 8, 9) and then the front part (4, 6). Directly written objects get
// their numbers before the compressed ones of the same part, so the counts must be known first to
// tell where the compressed range begins.
FileNumbers NumberAsTheLinearizedSaveDoes(GALinearizer& lin, GASaveInfoTable& table,
                                          GDict<GAObjectId, GAObjectId>& idMap,
                                          GTable<GAObject>& made) {
    GALinearizationSection::Counts back;
    GALinearizationSection::Counts front;
    for (int32_t s : {7, 8, 9})
        back = GALinearizationSection::AddCounts(back, lin.GetSection(s).SumCounts());
    for (int32_t s : {4, 6})
        front = GALinearizationSection::AddCounts(front, lin.GetSection(s).SumCounts());
    // Object streams are written directly and draw on the plain counter, so they count along with
    // the plain objects.
    const uint32_t backDirect = static_cast<uint32_t>(back.mPlain + back.mObjectStreams);
    const uint32_t frontDirect = static_cast<uint32_t>(front.mPlain + front.mObjectStreams);
    FileNumbers numbers;
    uint32_t plain = 1;
    // Skips the direct objects and the main stream. With 20 plain objects and 3 object streams the
    // direct ones take 1 to 23, the stream 24, and the compressed ones start at 25.
    uint32_t compressed = backDirect + 2;
    for (int32_t s : {7, 8, 9})
        lin.GetSection(s).NumberObjects(plain, compressed, table, idMap, made);
    // NumberObjects has advanced both counters: plain stands just past the last direct object and
    // compressed just past the last compressed one. With 4 compressed objects in the example
    // above, the dictionary gets 29.
    numbers.mainStream = plain;
    numbers.dictionary = compressed;
    plain = numbers.dictionary + 1;
    // Past the dictionary and the front part's direct objects comes one number for the first-page
    // stream, and then the compressed range.
    compressed = numbers.dictionary + frontDirect + 2;
    for (int32_t s : {4, 6})
        lin.GetSection(s).NumberObjects(plain, compressed, table, idMap, made);
    numbers.firstPageStream = plain;
    // Comes after both parts, because a merged record may point to an object of any section and
    // its new number has to be in the map.
    GALinearizer::RedirectMerged(table, idMap);
    return numbers;
}

// Writes sections 4 to 11 into one buffer; the bounds are the nine section starts and the end.
std::vector<int64_t> WriteAll(GALinearizer& lin, GASaveInfoTable& table, GBuffer& bytes) {
    GMemoryOutStream out(&bytes);
    // One element with the value 0, the start of section 4. Each WriteSection call gets the last
    // bound as its start and returns the end, which becomes the next bound.
    std::vector<int64_t> bounds{0};
    for (int32_t s = 4; s < GALinearizer::kSectionCount; ++s)
        bounds.push_back(lin.GetSection(s).WriteSection(out, bounds.back(), table));
    return bounds;
}

// Each directly written object must stand at its record's offset as "n 0 obj" after a "\r".
void ExpectObjectsAtTheirOffsets(GALinearizer& lin, GASaveInfoTable& table, const GBuffer& bytes) {
    // Built with an explicit length, since stream data may contain zero bytes that would cut the
    // text short.
    const std::string text(bytes.Data(), static_cast<size_t>(bytes.Length()));
    for (int32_t s = 4; s < GALinearizer::kSectionCount; ++s) {
        const GALinearizationSection& section = lin.GetSection(s);
        for (int32_t k = 0; k < section.GetCount(); ++k) {
            const GASaveInfo* info = table.Find(section.GetObjectAt(k));
            SCOPED_TRACE(testing::Message() << "section " << s << " object " << k);
            ASSERT_NE(info, nullptr);
            // A compressed object has no "n 0 obj" of its own in the file; it lies inside its
            // object stream.
            if (info->mObjStmNumber != 0)
                continue;
            // These two are fatal because the next lines index the text at mOffset - 1 and at
            // mOffset.
            ASSERT_GT(info->mOffset, 0);
            ASSERT_LT(info->mOffset, bytes.Length());
            EXPECT_EQ(text[static_cast<size_t>(info->mOffset - 1)], '\r');
            const std::string head = std::to_string(info->mNewId.GetNumber()) + " 0 obj";
            EXPECT_EQ(text.compare(static_cast<size_t>(info->mOffset), head.size(), head), 0)
                << text.substr(static_cast<size_t>(info->mOffset), 20);
        }
    }
}

// Numbering has to run before writing, as the heads in the file carry the new numbers. Bound i is
// the start of section 4 + i, so bounds[1] and bounds[2] enclose the empty section 5.
TEST_F(LinearizerFixture, WrittenSectionsPutEveryObjectAtItsOffset) {
    Open(SampleObjects("/PageMode /UseOutlines "));
    GALinearizer& lin = Place();
    GDict<GAObjectId, GAObjectId> idMap;
    GTable<GAObject> made;
    NumberAsTheLinearizedSaveDoes(lin, Table(), idMap, made);
    GBuffer bytes;
    const std::vector<int64_t> bounds = WriteAll(lin, Table(), bytes);
    ASSERT_EQ(bounds.size(), 9u);
    // The positions returned by the sections must match the bytes that really arrived in the
    // buffer.
    EXPECT_EQ(bounds.back(), bytes.Length());
    // Sections 5, 10 and 11 are empty; the others start where the one before ended.
    EXPECT_EQ(bounds[1], bounds[2]);
    EXPECT_EQ(bounds[6], bounds[7]);
    EXPECT_EQ(bounds[7], bounds[8]);
    EXPECT_LT(bounds[0], bounds[1]);
    // The first object of each non-empty section starts one byte after the section's start.
    for (int32_t s : {4, 6, 7, 8, 9}) {
        SCOPED_TRACE(s);
        const GAObjectId first = lin.GetSection(s).GetObjectAt(0);
        // The extra byte is the carriage return in front of each object. For section 6 the start
        // is bounds[2].
        EXPECT_EQ(Table().Find(first)->mOffset, bounds[static_cast<size_t>(s - 4)] + 1);
    }
    ExpectObjectsAtTheirOffsets(lin, Table(), bytes);
    EXPECT_EQ(made.GetCount(), 0);
}

TEST_F(LinearizerFixture, NumberingWithObjectStreamsFollowsTheLinearizedOrder) {
    // Writable: packing makes new streams in the document.
    Open(SampleObjects(""), "/Root 1 0 R /Info 34 0 R ", true);
    // Dictionaries of the first page (8), of page 1 (13, 24), shared (9) and of the outlines
    // (11, section 9) go into object streams.
    const std::vector<uint32_t> packed{8, 9, 11, 13, 24};
    // Five objects from four groups: 13 and 24 share page 1's group, the others are alone in
    // theirs. Compression is requested per object and before placement.
    for (uint32_t n : packed)
        mFactory->SetCompressionOverride(Id(n), true);
    GALinearizer& lin = Place();
    GDict<GAObjectId, GAObjectId> idMap;
    GTable<GAObject> made;
    const FileNumbers numbers = NumberAsTheLinearizedSaveDoes(lin, Table(), idMap, made);
    GBuffer bytes;
    WriteAll(lin, Table(), bytes);

    // One stream for each group holding compressed objects: page 1's group, section 8's group,
    // section 9's group and the first page's group.
    ASSERT_EQ(made.GetCount(), 4);
    // In file order: the direct objects of 7 to 9 (each group's streams after its objects) count
    // from 1 up to the main stream; their compressed objects follow; then the dictionary; then
    // 4 and 6 the same way up to the first-page stream, then their compressed objects.
    uint32_t direct = 1;
    // Two independent expectations run through the loop, one for directly written objects and one
    // for compressed ones, just as the numbering uses two counters.
    uint32_t compressed = numbers.mainStream + 1;
    for (int32_t s : {7, 8, 9, 4, 6}) {
        // The back part ends here: the direct numbers must have reached the main stream and the
        // compressed ones the dictionary, with no gap. Zero then means that no compressed object
        // of the front part has been met yet.
        if (s == 4) {
            EXPECT_EQ(direct, numbers.mainStream);
            EXPECT_EQ(compressed, numbers.dictionary);
            direct = numbers.dictionary + 1;
            compressed = 0;
        }
        const GALinearizationSection& section = lin.GetSection(s);
        for (int32_t g = 0; g < section.GetGroupCount(); ++g) {
            for (int32_t i = 0; i < section.GetGroup(g).mIds.GetCount(); ++i) {
                const GAObjectId id = section.GetGroup(g).mIds[i];
                const GASaveInfo* info = Table().Find(id);
                SCOPED_TRACE(testing::Message() << "section " << s << " number " << id.GetNumber());
                ASSERT_NE(info, nullptr);
                if (info->mObjStmNumber != 0) {
                    if (s == 4 || s == 6) {
                        // The first compressed object of the front part starts the range right
                        // behind the first-page stream; later ones continue counting from there.
                        if (compressed == 0)
                            compressed = numbers.firstPageStream + 1;
                    }
                    EXPECT_EQ(info->mNewId.GetNumber(), compressed++);
                    // Its stream belongs to the same group and comes after the group's objects.
                    bool found = false;
                    // The record names its stream by the new number, so it is compared with
                    // mNewId. Starting at i + 1 also proves that the stream follows the object.
                    for (int32_t j = i + 1; j < section.GetGroup(g).mIds.GetCount(); ++j)
                        found = found || Table().Find(section.GetGroup(g).mIds[j])->mNewId ==
                                             Id(info->mObjStmNumber);
                    EXPECT_TRUE(found);
                } else {
                    // Object streams are themselves entries of their group, and they take their
                    // turn in the direct count here.
                    EXPECT_EQ(info->mNewId.GetNumber(), direct++);
                }
            }
        }
    }
    EXPECT_EQ(direct, numbers.firstPageStream);
    for (uint32_t n : packed)
        EXPECT_NE(Table().Find(Id(n))->mObjStmNumber, 0u) << n;
    ExpectObjectsAtTheirOffsets(lin, Table(), bytes);

    // Packed objects refer to objects by their numbers in the new file, also to objects of
    // sections numbered after theirs: page 1's resources (24) name fonts 8 and 9.
    std::string all;
    // Joins the unpacked data of the streams, so the search below need not know which stream holds
    // object 24.
    for (int32_t i = 0; i < made.GetCount(); ++i) {
        GBuffer data;
        GAStream(made[i]).GetData(data);
        all.append(data.Data(), static_cast<size_t>(data.Length()));
    }
    // The names follow the sample's resources: font 8 is F0 and font 9 is F1, hence font - 8.
    // Matching the name together with the reference keeps a longer number with the same ending
    // from passing.
    for (uint32_t font : {8u, 9u}) {
        const std::string reference =
            std::to_string(Table().Find(Id(font))->mNewId.GetNumber()) + " 0 R";
        EXPECT_NE(all.find("/F" + std::to_string(font - 8) + " " + reference), std::string::npos)
            << reference << " in " << all;
    }
}

// Named destinations come from the name tree when it has them, else from the catalog's Dests;
// page labels and renditions get their records; an indirect OpenAction is document-level.
TEST_F(LinearizerFixture, NamedDestinationsLabelsAndRenditionsGetTheirRecords) {
    // The names member is the value of the catalog's Names entry, the single part that differs
    // between the cases; lastInOther gives the expected tail of section 9.
    struct Case {
        const char* name;
        const char* names;
        std::vector<RecordCase> generic;
        std::vector<RecordCase> extended;
        std::vector<uint32_t> lastInOther;
    };
    // When the name tree has Dests, 5 gets the "E" record and the catalog's Dests 8 drops to the
    // end of the other objects. Without it, 8 gets the record. If Names is an array, nothing is
    // read from it, so the "R" record is missing as well.
    const Case cases[] = {
        {"dests in the name tree",
         "<< /Dests 5 0 R /Renditions 6 0 R >>",
         {{"E", 5, 1, {}}, {"L", 7, 1, {}}},
         {{"R", 6, 1, {}}},
         {8}},
        {"dests in the catalog",
         "<< /Renditions 6 0 R >>",
         {{"E", 8, 1, {}}, {"L", 7, 1, {}}},
         {{"R", 6, 1, {}}},
         {}},
        {"names not a dictionary", "[5 0 R 6 0 R]", {{"E", 8, 1, {}}, {"L", 7, 1, {}}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first piece is made a std::string because two character pointers cannot be joined
        // with +.
        Open({std::string("<< /Type /Catalog /Pages 2 0 R /Names ") + c.names +
                  " /PageLabels 7 0 R /Dests 8 0 R /OpenAction 9 0 R >>",
              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R >>",
              "<< /Unused true >>", "<< /Names [(d) [3 0 R /Fit]] >>",
              "<< /Names [(r) << /S /MR >>] >>", "<< /Nums [0 << /S /D >>] >>",
              "<< /d [3 0 R /Fit] >>", "[3 0 R /Fit]"},
             "/Root 1 0 R ");
        GALinearizer& lin = Place();
        EXPECT_EQ(Flat(4), (std::vector<uint32_t>{1, 9}));
        ExpectRecords(lin.GetGenericRecords(), c.generic);
        ExpectRecords(lin.GetExtendedRecords(), c.extended);
        const std::vector<uint32_t> other = Flat(9);
        ASSERT_GE(other.size(), c.lastInOther.size());
        // Takes as many numbers from the end as expected. An empty expectation compares two empty
        // vectors and so says nothing about the tail. The cast to a signed type suits the iterator
        // arithmetic.
        EXPECT_EQ(std::vector<uint32_t>(other.end() - static_cast<long>(c.lastInOther.size()),
                                        other.end()),
                  c.lastInOther);
    }
}

} // namespace
