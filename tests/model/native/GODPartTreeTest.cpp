// Document-part trees through the model: reading /DPartRoot with its level names, page ranges,
// pre-order walks with and without a level filter, the ranges kept right when the document
// deletes pages, removal of parts and of children from full inner arrays, part metadata, and
// trees that loop. The saved file is checked by qpdf.
#include "model/native/GODPartTree.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/native/GODPartNode.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godparttreetest {

using Node = GSharedObject<GODPartNode>;

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Every test starts from eight pages and a part tree written directly as PDF dictionaries: a root
// part with three records. Nothing is read through the model until a test asks for the tree, so a
// test can still change the dictionaries first. The members are public because the plain functions
// in the table of spoiled trees reach them through a reference to this class.
class GODPartTreeTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        // Set only once the library has started, so TearDown never shuts down a library whose
        // start failed.
        mStarted = true;
        mDoc = std::make_unique<GODocument>(true);
        for (int i = 0; i < 8; ++i)
            mDoc->InsertNewPage(i, GRectBase<double>(0, 0, 100 + i, 100));
        // The dictionaries stay in the original page order. After a page is deleted mPages[i]
        // still names the page first inserted at i, while the document's own indices have moved.
        for (int i = 0; i < 8; ++i)
            mPages.push_back(mDoc->FindPage(i)->GetPageDict());
        const GADoc doc = mDoc->GetPDFDoc();
        mRootDict = Dict();
        mRootDict.Put("Type", Name("DPartRoot"));
        // The position in this list is the depth in the tree: the root is "Doc", its children
        // "Record", their children "Page".
        GAArray names(doc, GAObjectImp::kCreateDirect);
        for (const char* name : {"Doc", "Record", "Page"})
            names.Append(Name(name));
        mRootDict.Put("NodeNameList", names);
        mRootPart = Part(mRootDict);
        mRootDict.Put("DPartRootNode", mRootPart);
        // Records of one page (0), two pages (1, 2) and five pages (3 to 7).
        mRecords = {Part(mRootPart, 0, 0), Part(mRootPart, 1, 2), Part(mRootPart, 3, 7)};
        // The braces make one inner array with all three records, since DParts is an array of
        // arrays.
        PutParts(mRootPart, {mRecords});
        doc.GetRoot().Put("DPartRoot", mRootDict);
    }
    // The lists must be emptied, since SetUp appends to mPages and some tests run SetUp again: old
    // entries would keep the low indices. The dictionary handles go before the document, and the
    // document before the library shuts down.
    void TearDown() override {
        mRecords.clear();
        mPages.clear();
        mRootPart = GADict();
        mRootDict = GADict();
        mDoc.reset();
        if (mStarted)
            GOLibraryShutdown();
    }

    GADict Dict() { return GADict(mDoc->GetPDFDoc(), GAObjectImp::kCreateIndirect); }
    GAName Name(const char* name) {
        return GAName(mDoc->GetPDFDoc(), GBuffer(name), GAObjectImp::kCreateDirect);
    }
    // A part below the parent; with first >= 0 it holds those pages, which point back to it.
    GADict Part(const GADict& parent, int first = -1, int last = -1) {
        GADict part = Dict();
        part.Put("Type", Name("DPart"));
        part.Put("Parent", parent);
        if (first >= 0) {
            // A one-page part gets Start alone; End is written only when it names another page.
            // Record 0 thus has no End, record 1 has pages 1 and 2.
            part.Put("Start", mPages[first]);
            if (last != first)
                part.Put("End", mPages[last]);
            for (int i = first; i <= last; ++i)
                mPages[i].Put("DPart", part);
        }
        return part;
    }
    // Each inner vector becomes one inner array, and an earlier DParts entry is replaced. The
    // Parent of the listed parts is left alone, so a test can list a part below a node that isn't
    // its parent.
    void PutParts(const GADict& parent, const std::vector<std::vector<GADict>>& inner) {
        GAArray outer(mDoc->GetPDFDoc(), GAObjectImp::kCreateDirect);
        for (const std::vector<GADict>& parts : inner) {
            GAArray array(mDoc->GetPDFDoc(), GAObjectImp::kCreateDirect);
            for (const GADict& part : parts)
                array.Append(part);
            outer.Append(array);
        }
        parent.Put("DParts", outer);
    }
    // The tree is kept in mTree so that the raw pointer returned has an owner. Calling this again
    // replaces the handle, so a root fetched earlier should not be used afterwards.
    GODPartNode* Root() {
        mTree = mDoc->GetDPartTree();
        return mTree.IsNull() ? nullptr : mTree->GetRoot();
    }
    // The dictionary of each node of a walk, as an index into the records (-1 for the root).
    std::vector<int> Walk(GODPartNode* start, const char* filter) {
        // Walks the tree held in mTree, so Root() has to be called first.
        std::vector<int> out;
        for (GODPartTree::Iterator it = mTree->Begin(start, GString(filter)); it != mTree->End();
             mTree->Next(it)) {
            int index = -1;
            for (size_t i = 0; i < mRecords.size(); ++i)
                if (mRecords[i] == it->GetDict())
                    index = static_cast<int>(i);
            out.push_back(index);
        }
        return out;
    }

    scratch::ScratchFolder mFolder;
    bool mStarted = false;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GODPartTree> mTree;
    std::vector<GADict> mPages;
    GADict mRootDict;
    GADict mRootPart;
    std::vector<GADict> mRecords;
};

TEST_F(GODPartTreeTest, RangesNamesAndDepths) {
    GODPartNode* root = Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetDict(), mRootPart);
    EXPECT_EQ(Utf8(root->GetName()), "Doc");
    ASSERT_EQ(root->GetChildCount(), 3);
    int first = 0;
    int last = 0;
    root->GetPageRange(first, last);
    // A part that holds parts and no pages of its own answers -1 for both ends, not the range its
    // children cover.
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    struct Case {
        int first;
        int last;
    };
    const Case cases[] = {{0, 0}, {1, 2}, {3, 7}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Node child = root->GetChild(i);
        EXPECT_EQ(child->GetDepth(), 1);
        EXPECT_EQ(child->GetParent(), root);
        EXPECT_EQ(Utf8(child->GetName()), "Record");
        child->GetPageRange(first, last);
        EXPECT_EQ(first, cases[i].first);
        EXPECT_EQ(last, cases[i].last);
        // The argument is the number the first page counts from: with 1, the record that starts at
        // page index 1 answers 2.
        EXPECT_EQ(child->GetStartIndex(1), cases[i].first + 1);
        // Asking a page for its part yields the very node of the tree, not a second node over the
        // same dictionary.
        for (int page = cases[i].first; page <= cases[i].last; ++page)
            EXPECT_EQ(mDoc->GetPage(page)->GetDPart().Get(), child.Get()) << page;
    }
    EXPECT_EQ(root->GetChild(0)->GetNextSibling(), root->GetChild(1).Get());
    EXPECT_EQ(root->GetChild(2)->GetPrevSibling(), root->GetChild(1).Get());
    // An index past the last child gives a null handle and no exception.
    EXPECT_TRUE(root->GetChild(3).IsNull());
    // A part whose Start and End name the same page has a one-page range.
    mRecords[0].Put("End", mPages[0]);
    // Both variables still hold 3 and 7 from the last record, so the 0 below can only come from
    // this call.
    root->GetChild(0)->GetPageRange(first, last);
    EXPECT_EQ(last, 0);
    // A page that leaves its part no longer answers it.
    mDoc->GetPage(4)->RemoveDPart();
    EXPECT_FALSE(mPages[4].HasKey("DPart"));
    EXPECT_TRUE(mDoc->GetPage(4)->GetDPart().IsNull());
}

TEST_F(GODPartTreeTest, PreOrderWalksWithAndWithoutFilter) {
    // A grandchild below the two-page record, at the level "Page".
    const GADict grandchild = Part(mRecords[1]);
    // This has to happen before Root() reads the tree. The grandchild gets index 3 in mRecords,
    // although it stands between records 1 and 2 in the walk.
    PutParts(mRecords[1], {{grandchild}});
    mRecords.push_back(grandchild);
    GODPartNode* root = Root();
    ASSERT_NE(root, nullptr);
    // Pre-order: the root, record 0, record 1 with its child 3 right after it, then record 2.
    EXPECT_EQ(Walk(root, ""), (std::vector<int>{-1, 0, 1, 3, 2}));
    EXPECT_EQ(Walk(root, "Record"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Walk(root, "Doc"), (std::vector<int>{-1}));
    // The first branch reaches no "Page" level: the walk is empty.
    EXPECT_TRUE(Walk(root, "Page").empty());
    EXPECT_TRUE(Walk(root, "Nothing").empty());
    // A walk from a node stays below it.
    EXPECT_EQ(Walk(root->GetChild(1).Get(), ""), (std::vector<int>{1, 3}));
    // The start node itself is part of the walk if its level matches.
    EXPECT_EQ(Walk(root->GetChild(1)->GetChild(0).Get(), "Page"), (std::vector<int>{3}));
    // A level list shorter than the depth names nothing.
    mRootDict.GetArray("NodeNameList").RemoveAt(2);
    // The tree already read knew three level names. The caches are cleared and the root fetched
    // anew, so that the shortened list counts: the grandchild at depth 2 now has no name, which
    // reads as an empty string.
    mDoc->ClearCaches(false);
    root = Root();
    EXPECT_EQ(Utf8(root->GetChild(1)->GetChild(0)->GetName()), "");
}

TEST_F(GODPartTreeTest, DeletedPagesMoveTheRangesTheyEnd) {
    struct Case {
        const char* name;
        int page;
        int record;
        int start; // page index in the original numbering, -1 for no key
        int end;
    };
    // For the record of pages 1 and 2, deleting page 2 removes End, while deleting page 1 moves
    // Start to page 2 and leaves End there, so both keys name one page. In the five-page record,
    // deleting an end page moves that key to its neighbour, 7 to 6 or 3 to 4, and a page inside
    // changes neither.
    const Case cases[] = {
        {"the single page of a part", 0, 0, -1, -1},
        {"the second page of a two-page part", 2, 1, 1, -1},
        {"the first page of a two-page part", 1, 1, 2, 2},
        {"the last page of a five-page part", 7, 2, 3, 6},
        {"the first page of a five-page part", 3, 2, 4, 7},
        {"a page inside a five-page part", 5, 2, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the full eight pages again. The pair runs in this order because the
        // framework has already called SetUp once and will call TearDown once more at the end.
        TearDown();
        SetUp();
        // The tree is read before the deletion, so this tests that a loaded tree keeps its
        // dictionaries right.
        ASSERT_NE(Root(), nullptr);
        mDoc->DeletePage(c.page);
        EXPECT_EQ(mDoc->GetPageCount(), 7);
        const GADict& record = mRecords[c.record];
        if (c.start < 0) {
            EXPECT_FALSE(record.HasKey("Start"));
        } else {
            // Dictionaries are compared rather than page numbers, since the deletion shifts the
            // indices of all later pages.
            EXPECT_EQ(record.Get("Start"), mPages[c.start]);
        }
        if (c.end < 0) {
            EXPECT_FALSE(record.HasKey("End"));
        } else {
            EXPECT_EQ(record.Get("End"), mPages[c.end]);
        }
    }
}

TEST_F(GODPartTreeTest, RemoveContentDropsPagePartsOrPages) {
    GODPartNode* root = Root();
    ASSERT_NE(root, nullptr);
    // With false the pages stay in the document and only lose their link to the part; the page
    // count of 6 further down confirms it.
    root->GetChild(2)->RemoveContent(false);
    EXPECT_FALSE(mRecords[2].HasKey("Start"));
    EXPECT_FALSE(mRecords[2].HasKey("End"));
    for (int page = 3; page <= 7; ++page)
        EXPECT_FALSE(mPages[page].HasKey("DPart")) << page;
    EXPECT_TRUE(mPages[2].HasKey("DPart"));

    // With true the pages of the record go too: pages 1 and 2, so 8 becomes 6.
    root->RemoveChild(1, true);
    EXPECT_EQ(mDoc->GetPageCount(), 6);
    ASSERT_EQ(root->GetChildCount(), 2);
    // Records 0 and 2 are neighbours now, so the sibling links must skip the removed one.
    EXPECT_EQ(root->GetChild(0)->GetNextSibling(), root->GetChild(1).Get());
    EXPECT_EQ(mRootPart.GetArray("DParts").GetArray(0).GetCount(), 2);
    EXPECT_EQ(mDoc->GetPage(0)->GetDPart().Get(), root->GetChild(0).Get());
    // Page index 1 is the former page 3, whose part link went with the content of record 2.
    EXPECT_TRUE(mDoc->GetPage(1)->GetDPart().IsNull());

    const std::string saved = mFolder.Path("parts.pdf");
    mTree = GSharedObject<GODPartTree>();
    mDoc->SetSavePath(pikepdffixtures::PathOf(saved));
    mDoc->Save(nullptr);
    std::string output;
    // qpdf ends with 0 only if it finds neither errors nor warnings; its messages are captured so
    // that a failure shows them.
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
    output.clear();
    // qpdf's view of the saved parts: the root part lists the two remaining records.
    const std::string path = "qpdf --json --json-key=qpdf '" + saved + "' | " +
                             pikepdffixtures::kPython +
                             " " QZV_SOURCE_DIR "/tests/model/native/qpdf_json_path.py";
    shellcommand::RunCommand(path + " /Root /DPartRoot /DPartRootNode /DParts 0 1 /Type", &output);
    EXPECT_EQ(output, "\"/DPart\"\n");
    output.clear();
    // The path picks the first inner array and then its third entry. A null there shows that the
    // removed record has left the saved array, too.
    shellcommand::RunCommand(path + " /Root /DPartRoot /DPartRootNode /DParts 0 2", &output);
    EXPECT_EQ(output, "null\n");
    output.clear();
    shellcommand::RunCommand(path + " /Root /DPartRoot /NodeNameList", &output);
    EXPECT_EQ(output, "[\"/Doc\", \"/Record\", \"/Page\"]\n");
}

TEST_F(GODPartTreeTest, RemovingChildrenKeepsInnerArraysFull) {
    struct Case {
        int index;
        int movedFrom; // position of the entry that fills the first array, -1 for none
    };
    // An inner array holds 8192 entries here. Removing index 8192, the first entry of the second
    // array, leaves the first array as it was. Removing index 5 leaves it one short, so the first
    // entry of the second array moves to its end, position 8191.
    const Case cases[] = {{8192, -1}, {5, 8192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TearDown();
        SetUp();
        std::vector<GADict> parts;
        // The 8202 parts name record 0 as their parent, as the tree requires, and are split into
        // 8192 and 10.
        for (int i = 0; i < 8192 + 10; ++i)
            parts.push_back(Part(mRecords[0]));
        PutParts(mRecords[0], {std::vector<GADict>(parts.begin(), parts.begin() + 8192),
                               std::vector<GADict>(parts.begin() + 8192, parts.end())});
        GODPartNode* root = Root();
        ASSERT_NE(root, nullptr);
        const Node holder = root->GetChild(0);
        ASSERT_EQ(holder->GetChildCount(), 8202);
        holder->RemoveChild(c.index, false);
        EXPECT_EQ(holder->GetChildCount(), 8201);
        const GAArray outer = mRecords[0].GetArray("DParts");
        EXPECT_EQ(outer.GetArray(0).GetCount(), 8192);
        EXPECT_EQ(outer.GetArray(1).GetCount(), 9);
        if (c.movedFrom >= 0) {
            EXPECT_EQ(outer.GetArray(0).Get(8191), parts[c.movedFrom]);
        }
        // True in both cases: part 8192 has left the second array, either removed or moved
        // forward.
        EXPECT_EQ(outer.GetArray(1).Get(0), parts[8193]);
        // Whatever array the parts lie in, the index across all of them closes up: child 5 is now
        // part 6, child 8192 is part 8193.
        EXPECT_EQ(holder->GetChild(c.index)->GetDict(), parts[c.index + 1]);
    }
}

TEST_F(GODPartTreeTest, ManagedMetadataMovesIntoSuspect) {
    GODPartNode* root = Root();
    ASSERT_NE(root, nullptr);
    const Node record = root->GetChild(0);
    EXPECT_FALSE(record->HasManagedMetadata());
    EXPECT_FALSE(record->GetManagedMetadata().IsValid());
    // Without managed metadata the call does nothing; above all it must not create an empty DPM
    // entry.
    record->MarkManagedMetadataSuspect();
    EXPECT_FALSE(mRecords[0].HasKey("DPM"));

    const GADoc doc = mDoc->GetPDFDoc();
    GADict dpm = Dict();
    GADict managed = Dict();
    managed.Put("A", GANumber(doc, 1, GAObjectImp::kCreateDirect));
    managed.Put("B", GANumber(doc, 2, GAObjectImp::kCreateDirect));
    dpm.Put("GTS_Managed", managed);
    mRecords[0].Put("DPM", dpm);
    // DPM has no GTS_Suspect entry yet: asking for it creates one and hangs it into DPM, as the
    // last check shows.
    const GADict suspect = record->GetSuspectMetadata();
    // B is in both dictionaries, so that the merge has a conflict to settle: the managed value 2
    // replaces this 9, and A is added, which gives two entries.
    suspect.Put("B", GANumber(doc, 9, GAObjectImp::kCreateDirect));
    EXPECT_TRUE(record->HasManagedMetadata());
    record->MarkManagedMetadataSuspect();
    EXPECT_FALSE(dpm.HasKey("GTS_Managed"));
    EXPECT_EQ(suspect.GetCount(), 2);
    EXPECT_EQ(suspect.GetNumber("A").GetInt(), 1);
    EXPECT_EQ(suspect.GetNumber("B").GetInt(), 2);
    EXPECT_EQ(dpm.GetDict("GTS_Suspect"), suspect);
}

TEST_F(GODPartTreeTest, TreesThatLoopEndWithTheWrongTypeError) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and get the
        // fixture as their argument.
        void (*spoil)(GODPartTreeTest& test);
    };
    const Case cases[] = {
        {"a record listing the root part",
         [](GODPartTreeTest& t) { t.PutParts(t.mRecords[0], {{t.mRootPart}}); }},
        {"a record listed twice",
         [](GODPartTreeTest& t) {
             // One dictionary at two positions would need two places among its siblings, so it is
             // refused although no path leads back to itself.
             t.PutParts(t.mRootPart, {{t.mRecords[0], t.mRecords[0]}});
         }},
        {"a part of another parent",
         [](GODPartTreeTest& t) { t.PutParts(t.mRecords[0], {{t.mRecords[1]}}); }},
        {"a part that is its own parent",
         [](GODPartTreeTest& t) { t.mRecords[2].Put("Parent", t.mRecords[2]); }},
        {"DParts that is no array of arrays",
         [](GODPartTreeTest& t) { t.mRootPart.Put("DParts", t.mRecords[0]); }},
        {"DPartRoot that is no dictionary",
         [](GODPartTreeTest& t) {
             t.mDoc->GetPDFDoc().GetRoot().Put("DPartRoot", t.Name("DPartRoot"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The damage is done after SetUp and before the first read of the tree, because the error
        // is expected from that read.
        c.spoil(*this);
        EXPECT_THROW(mDoc->GetDPartTree(), GAExWrongObjectType);
    }
    // A page naming a part whose Parent chain loops outside the tree.
    TearDown();
    SetUp();
    // This tree is sound and loads. The loop, x to y and back to x, can be reached only through
    // the page, so the error has to come from following the Parent entries upwards from x.
    ASSERT_NE(Root(), nullptr);
    GADict x = Dict();
    GADict y = Dict();
    x.Put("Parent", y);
    y.Put("Parent", x);
    mPages[4].Put("DPart", x);
    EXPECT_THROW(mDoc->GetPage(4)->GetDPart(), GAExWrongObjectType);
}

TEST_F(GODPartTreeTest, ADocumentWithoutPartsHasNoTree) {
    mDoc->GetPDFDoc().GetRoot().Remove("DPartRoot");
    EXPECT_TRUE(mDoc->GetDPartTree().IsNull());
    // A missing root entry is no error: the document and its pages answer null handles.
    EXPECT_TRUE(mDoc->GetPage(0)->GetDPart().IsNull());
    // The made tree: a root dictionary and a root part that names it.
    GODPartTree made(mDoc.get(), true);
    ASSERT_NE(made.GetRoot(), nullptr);
    EXPECT_EQ(made.GetRoot()->GetDict().Get("Parent"), made.GetRootDict());
    EXPECT_EQ(made.GetRootDict().Get("DPartRootNode"), made.GetRoot()->GetDict());
    // Making a tree doesn't attach it: the catalog still has no DPartRoot entry.
    EXPECT_FALSE(mDoc->GetPDFDoc().GetRoot().HasKey("DPartRoot"));
}

} // namespace godparttreetest
