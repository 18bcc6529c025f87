// The tiling-pattern check run as its run list over the press fixture pikepdf wrote: what it
// counts under its flags, its messages, and its stored settings rebuilding its selection.
#include "visitors/output/GOVCheckByTilingPatternSpace.h"
#include "report/database/GrRecordConfiguration.h"
#include "visitors/output/GOVSelectByTilingPatternSpace.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/content/GOContent.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrRecordContext.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govcheckbytilingpatternspacetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

class TilingPatternCheckTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/output/make_press_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // The check's instances on each page, and its message.
    std::vector<int> Run(const GOVCheckByTilingPatternSpace& check, int32_t& message) {
        GODocument document(pikepdffixtures::PathOf(sFolder->Path("press.pdf")));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        RunListTest::Run(entries, document);
        for (const auto& entry : entries)
            if (entry->GetKind() == GOVisitorBase::kCheck) {
                message = entry->GetRecordConfiguration()->GetContext()->GetMessageID();
                return PageInstances(document, entry->GetRecordConfiguration());
            }
        return {};
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> TilingPatternCheckTest::sFolder;

TEST_F(TilingPatternCheckTest, CountsWhatItsFlagsChooseWithTheMessageOfTheKinds) {
    struct Case {
        const char* name;
        bool flags[5];
        int32_t message;
    };
    // Page 3: an uncoloured pattern fill, a coloured pattern stroke over a red fill, an image
    // mask in the coloured pattern, a gray image. The pattern cells are walked too: the path in
    // the uncoloured cell carries the pattern's space (mutool paints it in the colour given with
    // the pattern), so the counts are compared with one another rather than with a fixed
    // number.
    const Case cases[] = {
        {"every flag", {true, true, true, true, true}, 4312232},
        {"coloured only", {true, true, true, true, false}, 4312230},
        {"uncoloured only", {true, true, true, false, true}, 4312231},
        {"fills only", {true, false, false, true, true}, 4312232},
        {"no stroke, no fill", {false, false, true, true, true}, 4312232},
        {"no painting flag", {false, false, false, true, true}, 4312232},
        {"no pattern kind", {true, true, true, false, false}, 4312231},
    };
    std::vector<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckByTilingPatternSpace check(c.flags[0], c.flags[1], c.flags[2], c.flags[3],
                                           c.flags[4]);
        check.SetSeverity(GrDefaultLogging::kWarning);
        int32_t message = 0;
        const std::vector<int> pages = Run(check, message);
        ASSERT_GE(pages.size(), 3u);
        // Page 1 paints with shadings and plain colours only.
        EXPECT_EQ(pages[0], 0);
        EXPECT_EQ(message, c.message);
        counts.push_back(pages[2]);
    }
    // Every pattern is coloured or uncoloured; the coloured one strokes and paints the mask.
    EXPECT_EQ(counts[0], counts[1] + counts[2]);
    EXPECT_EQ(counts[1], 2);
    // The coloured pattern fills nothing: fills alone are the uncoloured ones.
    EXPECT_EQ(counts[3], counts[2]);
    EXPECT_GE(counts[2], 1);
    // The image mask alone.
    EXPECT_EQ(counts[4], 1);
    EXPECT_EQ(counts[5], 0);
    EXPECT_EQ(counts[6], 0);
}

TEST_F(TilingPatternCheckTest, StoredAndLoadedFlagsRebuildTheSelection) {
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVCheckByTilingPatternSpace(true, false, true, false, true).WriteSettings(record);
        bool stroke = true;
        ASSERT_TRUE(record.ReadBool(GOVCheckByTilingPatternSpace::kCheckStrokeTag, stroke));
        EXPECT_FALSE(stroke);
        GOVCheckByTilingPatternSpace read(true, true, true, true, true);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_FALSE(read.GetFlag(GOVCheckByTilingPatternSpace::kStroke));
        EXPECT_FALSE(read.GetFlag(GOVCheckByTilingPatternSpace::kColored));
        EXPECT_TRUE(read.GetFlag(GOVCheckByTilingPatternSpace::kUncolored));
        int32_t message = 0;
        read.SetSeverity(GrDefaultLogging::kWarning);
        GOVCheckByTilingPatternSpace same(true, false, true, false, true);
        same.SetSeverity(GrDefaultLogging::kWarning);
        EXPECT_EQ(Run(read, message).at(2), Run(same, message).at(2));
    }
    doc.Close();
    GOVCheckByTilingPatternSpace loaded(true, true, true, true, true);
    EXPECT_EQ(loaded.GetID(), 4904);
    ASSERT_NE(loaded.GetSelectVisitor(), nullptr);
    EXPECT_EQ(loaded.GetSelectVisitor()->GetID(), 4903);
    loaded.SetSetting(GBuffer("CheckByColored"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    loaded.SetSetting(GBuffer("CheckFill"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    loaded.LoadSettings();
    EXPECT_FALSE(loaded.GetFlag(GOVCheckByTilingPatternSpace::kColored));
    EXPECT_TRUE(loaded.GetFlag(GOVCheckByTilingPatternSpace::kFill));
    loaded.SetSeverity(GrDefaultLogging::kWarning);
    int32_t message = 0;
    GOVCheckByTilingPatternSpace uncoloured(true, true, true, false, true);
    uncoloured.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(Run(loaded, message).at(2), Run(uncoloured, message).at(2));
    EXPECT_EQ(message, 4312231);
}

} // namespace govcheckbytilingpatternspacetest
