// The native document's outline root and page-label edits: the root made on request and shared,
// label ranges split and merged, and the labels pikepdf reads from the saved file.
#include "model/native/GONativeDocumentImp.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/content/GOPageLabel.h"
#include "model/native/GOBookmark.h"
#include "model/native/GONumberTree.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gonativedocumentimplabelstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

class GONativeDocumentImpLabelsTest : public ::testing::Test {
protected:
    // The library must be running before a document exists. mImp is built on the raw pointer of
    // the same document that mDoc owns, so edits made through mImp show up in what Catalog()
    // reads.
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        mImp = std::make_unique<GONativeDocumentImp>(mDoc.get());
    }
    // The order matters: mImp was given a plain pointer to the document, so it goes first, then
    // the document, and the library is shut down only when neither is left.
    void TearDown() override {
        mImp.reset();
        mDoc.reset();
        GOLibraryShutdown();
    }

    // Each page goes in at the current page count, which appends it.
    void AddPages(int count) {
        for (int i = 0; i < count; ++i)
            mDoc->InsertNewPage(mDoc->GetPageCount(), GRectBase<double>(0, 0, 100, 100));
    }
    GADict Catalog() const { return mDoc->GetPDFDoc().GetRoot(); }
    // Each key is the zero-based index of the page where a label range starts. The keys stay in
    // the order the tree gives them, so comparing with a vector checks the order too.
    std::vector<int32_t> LabelKeys() const {
        GONumberTree tree(Catalog().GetDict("PageLabels"));
        GTable<int32_t> keys;
        tree.GetKeys(keys);
        std::vector<int32_t> result;
        for (int32_t i = 0; i < keys.GetCount(); ++i)
            result.push_back(keys[i]);
        return result;
    }
    // The labels pikepdf gives the pages of the saved document, one per line.
    std::string PikepdfLabels() {
        const std::string target = mFolder.Path("labels.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        mDoc->Save(&params);
        std::string output;
        // The labels come back joined by commas with the newline that print adds, so expected
        // strings must end in one. Python's error output is sent to the same string and shows up
        // in the failure message.
        const std::string command = std::string(pikepdffixtures::kPython) +
                                    " -c 'import pikepdf,sys\n"
                                    "with pikepdf.open(sys.argv[1]) as p:\n"
                                    "    print(\",\".join(q.label for q in p.pages))' '" +
                                    target + "' 2>&1";
        EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << output;
        return output;
    }

    scratch::ScratchFolder mFolder;
    std::unique_ptr<GODocument> mDoc;
    std::unique_ptr<GONativeDocumentImp> mImp;
};

TEST_F(GONativeDocumentImpLabelsTest, OutlineRootWithAndWithoutCreate) {
    AddPages(1);
    // Asking without create must give null and also leave the catalog as it was.
    EXPECT_EQ(mImp->GetOutlineRoot(false), nullptr);
    EXPECT_FALSE(Catalog().HasKey("Outlines"));
    // An entry that is no dictionary is no outline root; create replaces it.
    Catalog().Put("Outlines", GANumber(mDoc->GetPDFDoc(), 3, GAObjectImp::kCreateDirect));
    EXPECT_EQ(mImp->GetOutlineRoot(false), nullptr);
    GOBookmark* root = mImp->GetOutlineRoot(true);
    ASSERT_NE(root, nullptr);
    // The replacement must be an indirect, empty dictionary, and the returned bookmark must stand
    // for that very dictionary.
    const GADict outlines = Catalog().GetDict("Outlines");
    EXPECT_FALSE(outlines.IsDirect());
    EXPECT_EQ(outlines.GetCount(), 0);
    EXPECT_EQ(root->GetDict(), outlines);
    // One bookmark per dictionary, and create keeps a dictionary that is there.
    EXPECT_EQ(mImp->GetOutlineRoot(true), root);
    EXPECT_EQ(mImp->GetOutlineRoot(false), root);
    EXPECT_EQ(Catalog().GetDict("Outlines"), outlines);
}

TEST_F(GONativeDocumentImpLabelsTest, LabelRangesSplitAndMerge) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    struct Step {
        int32_t page;
        GOPageLabel::NumberStyle style;
        const char* prefix;
        int32_t number;
    };
    // The steps run in order on one document of ten pages; keys and labels describe the result
    // after the last step.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int32_t> keys;
        const char* labels;
    };
    const GOPageLabel::NumberStyle decimal = GOPageLabel::kDecimal;
    const GOPageLabel::NumberStyle roman = GOPageLabel::kLowerRoman;
    // In the last case, roman 3 on page index 6 gives ranges at 0, 6 and 7. Roman 2 on index 5
    // then runs straight on into iii, so the start at 6 goes and 0, 5 and 7 remain.
    const Case cases[] = {
        {"the default label only makes the default tree",
         {{0, decimal, "", 1}},
         {0},
         "1,2,3,4,5,6,7,8,9,10"},
        {"a range of one page inside the first",
         {{4, decimal, "A-", 1}},
         {0, 4, 5},
         "1,2,3,4,A-1,6,7,8,9,10"},
        {"the page's range continued by its predecessor goes again",
         {{4, decimal, "A-", 1}, {4, decimal, "", 5}},
         {0},
         "1,2,3,4,5,6,7,8,9,10"},
        {"a range's first page continuing the range before it",
         {{4, decimal, "A-", 1}, {5, decimal, "A-", 2}},
         {0, 4, 6},
         "1,2,3,4,A-1,A-2,7,8,9,10"},
        {"a range's last page continued by the next range",
         {{6, roman, "", 3}, {5, roman, "", 2}},
         {0, 5, 7},
         "1,2,3,4,5,ii,iii,8,9,10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand so that no labels carry over from the case before.
        TearDown();
        SetUp();
        AddPages(10);
        for (const Step& step : c.steps)
            mImp->SetPageLabel(step.page,
                               GOPageLabel(step.style, GString(step.prefix), step.number));
        // A range that merely continues its predecessor would not change any label, so only the
        // keys reveal a merge that did not happen.
        EXPECT_EQ(LabelKeys(), c.keys);
        EXPECT_EQ(PikepdfLabels(), std::string(c.labels) + "\n");
    }
}

TEST_F(GONativeDocumentImpLabelsTest, DocumentForwardsLabelEdits) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    AddPages(10);
    mDoc->RemovePageLabels();
    EXPECT_FALSE(mDoc->HasPageLabels());
    mDoc->SetPageLabel(4, GOPageLabel(GOPageLabel::kDecimal, GString("A-"), 1));
    // With no labels to begin with, the edit also writes a range at 0, which keeps 1 to 4 on the
    // pages before.
    EXPECT_EQ(LabelKeys(), (std::vector<int32_t>{0, 4, 5}));
    // The range after the page carries the old numbering on, without a prefix.
    GONumberTree tree(Catalog().GetDict("PageLabels"));
    GAObject value;
    ASSERT_TRUE(tree.Lookup(5, value));
    GOPageLabel continued;
    continued.ReadFrom(GADict(value), 0);
    // Index 5 is the sixth page, hence the number 6.
    EXPECT_EQ(continued, GOPageLabel(GOPageLabel::kDecimal, GString(), 6));
    // Plain 5 is what the range at 0 would give index 4 anyway, so the starts at 4 and 5 both
    // become needless.
    mDoc->SetPageLabel(4, GOPageLabel(GOPageLabel::kDecimal, GString(), 5));
    EXPECT_EQ(LabelKeys(), (std::vector<int32_t>{0}));
    mDoc->RemovePageLabels();
    // Removal takes the whole entry out of the catalog, and pikepdf then numbers the pages from 1.
    EXPECT_FALSE(Catalog().HasKey("PageLabels"));
    EXPECT_EQ(PikepdfLabels(), "1,2,3,4,5,6,7,8,9,10\n");
}

} // namespace gonativedocumentimplabelstest
