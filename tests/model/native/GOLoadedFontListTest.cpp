// The recently used font resources that keep their loaded data.
#include "model/native/GOLoadedFontList.h"

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "tests/model/GOTestFontResource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goloadedfontlisttest {

// Checks a list of recently touched fonts through counters: each test font is given a pointer to
// an int, and the tests compare these ints after fonts are touched, pushed out, removed or dropped
// with their document. The list holds at most 50 entries, the most recent first. Being pushed out
// or dropped by RemoveDocument raises a font's counter to 1, while Remove takes the font out and
// leaves the counter at 0.
class GOLoadedFontListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mOther = std::make_unique<GODocument>(true);
    }
    void TearDown() override {
        // Fixture members are destroyed only after TearDown, so the documents are reset by hand to
        // go before the library shuts down. If startup failed, both pointers are still null and
        // reset does nothing.
        mDocument.reset();
        mOther.reset();
        GOLibraryShutdown();
    }

    std::unique_ptr<GODocument> mDocument;
    std::unique_ptr<GODocument> mOther;
};

TEST_F(GOLoadedFontListTest, TheFiftyFirstTouchReleasesTheLeastRecent) {
    // The fonts are given addresses of these elements, so the vector must not grow afterwards.
    std::vector<int> releases(52, 0);
    std::vector<GSharedObject<GOTestFontResource>> fonts;
    const GADoc doc = mDocument->GetPDFDoc();
    for (int i = 0; i < 52; ++i)
        fonts.emplace_back(
            new GOTestFontResource(GADict(doc, GAObjectImp::kCreateIndirect), &releases[i]));
    GOLoadedFontList list;
    for (int i = 0; i < 50; ++i)
        list.Touch(fonts[i].Get());
    EXPECT_EQ(list.GetCount(), 50);
    // Touching a listed font again only moves it to the front.
    list.Touch(fonts[0].Get());
    EXPECT_EQ(list.GetAt(0), fonts[0].Get());
    EXPECT_EQ(list.GetCount(), 50);
    EXPECT_EQ(releases[0], 0);
    // From front to back the list now holds 0, 49, 48 and so on down to 1, so the new font pushes
    // out font 1. Without the second touch it would have been font 0.
    list.Touch(fonts[50].Get());
    EXPECT_EQ(list.GetCount(), 50);
    EXPECT_EQ(releases[1], 1);
    EXPECT_FALSE(list.Contains(fonts[1].Get()));
    EXPECT_TRUE(list.Contains(fonts[0].Get()));
    for (int i = 2; i < 51; ++i)
        EXPECT_EQ(releases[i], 0) << i;
    list.RemoveAll();
}

TEST_F(GOLoadedFontListTest, RemoveOnlyTakesFontResources) {
    int released = 0;
    const GSharedObject<GOTestFontResource> font(new GOTestFontResource(
        GADict(mDocument->GetPDFDoc(), GAObjectImp::kCreateIndirect), &released));
    GOLoadedFontList list;
    list.Touch(font.Get());
    // A document is no font resource: neither found nor removed.
    EXPECT_FALSE(list.Contains(mDocument.get()));
    EXPECT_FALSE(list.Remove(mDocument.get()));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.Remove(font.Get()));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(released, 0);
}

TEST_F(GOLoadedFontListTest, RemoveDocumentReleasesOnlyThatDocumentsFonts) {
    int releases[3] = {0, 0, 0};
    // Entries 0 and 2 share a document, so the font between them must survive removals on both
    // sides.
    const GADoc docs[3] = {mDocument->GetPDFDoc(), mOther->GetPDFDoc(), mDocument->GetPDFDoc()};
    std::vector<GSharedObject<GOTestFontResource>> fonts;
    GOLoadedFontList list;
    for (int i = 0; i < 3; ++i) {
        fonts.emplace_back(
            new GOTestFontResource(GADict(docs[i], GAObjectImp::kCreateIndirect), &releases[i]));
        list.Touch(fonts.back().Get());
    }
    list.RemoveDocument(mDocument->GetPDFDoc());
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0), fonts[1].Get());
    EXPECT_EQ(releases[0], 1);
    EXPECT_EQ(releases[1], 0);
    EXPECT_EQ(releases[2], 1);
    list.RemoveAll();
}

} // namespace goloadedfontlisttest
