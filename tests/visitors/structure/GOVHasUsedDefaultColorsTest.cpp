// The default-colour probe over the pages of a file pikepdf wrote, walked as a select's page hook
// walks them: which pages paint with their DefaultRGB space, directly, as an alternate, in
// pattern cells, through a stroke colour that is never painted, or through an image.
#include "visitors/structure/GOVHasUsedDefaultColors.h"

#include "core/memory/GSharedObject.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govhasuseddefaultcolorstest {

class HasUsedDefaultColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_default_color_fixtures.py", Folder()));
        }
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
};

TEST_F(HasUsedDefaultColorsTest, PagesPaintingInTheirDefaultSpaceAreFound) {
    // See make_default_color_fixtures.py.
    const std::vector<bool> expected = {
        true,  // filled in the DefaultRGB space
        true,  // as a Separation's alternate
        false, // DeviceCMYK, and the page has no DefaultCMYK
        false, // inside an uncoloured pattern cell the colour comes from outside
        true,  // inside a coloured pattern cell it counts
        true,  // the stroke colour counts though the square is only filled
        true,  // an image in the default space
        false, // three components of no default space
    };
    GODocument document(pikepdffixtures::PathOf(Folder()->Path("defaults.pdf")));
    ASSERT_EQ(document.GetPageCount(), int32_t(expected.size()));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    for (int32_t i = 0; i < document.GetPageCount(); ++i) {
        SCOPED_TRACE(i + 1);
        const GSharedObject<GOPage> page = document.GetPage(i);
        GOVHasUsedDefaultColors probe;
        page->Process(probe);
        EXPECT_EQ(probe.HasFound(), expected[size_t(i)]);
        // Every pattern and glyph entered was left again.
        EXPECT_EQ(probe.GetSkipDepth(), 0);
    }
    GOContextStack::Pop(token);
}

} // namespace govhasuseddefaultcolorstest
