#include "visitors/structure/GOVSelectNonRenderingObjects.h"
#include "visitors/structure/GOVSelectPieceInfo.h"
#include "visitors/structure/GOVSelectPostScript3Objects.h"
#include "visitors/structure/GOVSelectPropertyContent.h"
#include "visitors/structure/GOVSelectStackToUser.h"

#include "model/GODocument.h"
#include "tests/visitors/framework/GOSelectTestObjects.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govstructureselectstest {

using recordfile::RecordDocument;
using selectionchain::Seen;

constexpr int32_t kPath = 21;
constexpr int32_t kText = 25;
constexpr int32_t kShading = 23;
constexpr int32_t kImage = 29;

class GOVStructureSelectsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(selectionchain::NeedFixtures(mFolder)); }

    std::vector<Seen> RunOver(const std::string& file, const std::vector<GOVisitorBase*>& chain) {
        GODocument document(pikepdffixtures::PathOf(mFolder + "/" + file));
        const auto pages = selectionchain::PagesOf(document);
        selectionchain::Run(document, pages, chain);
        return selectionchain::Collect(document, pages);
    }

    std::string mFolder;
};

// "kind=selected" of each path and text of a page, in walk order.
std::string Picture(const std::vector<Seen>& seen) {
    std::string out;
    for (const Seen& s : seen) {
        if (s.Is(kText))
            out += std::string("text=") + (s.selected ? "1 " : "0 ");
        else if (s.Is(kPath))
            out += std::string("path=") + (s.selected ? "1 " : "0 ");
    }
    return out;
}

TEST_F(GOVStructureSelectsTest, NonRenderingObjectsAreThoseThatPaintNothing) {
    // A filled, a stroked and an unpainted path (which the content reader does not keep as a
    // path); a filled, a stroked and an invisible text.
    GOVSelectNonRenderingObjects select;
    EXPECT_EQ(Picture(RunOver("nonrendering.pdf", {&select})),
              "path=0 path=0 text=0 text=0 text=1 ");
    // A path whose painting was taken away paints nothing.
    const struct {
        int32_t fill;
        bool stroke;
        bool selected;
    } cases[] = {{0, false, true}, {1, false, false}, {2, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + (c.stroke ? " stroked" : ""));
        selecttest::Objects objects;
        objects.path.SetPaintFill(c.fill);
        objects.path.SetPaintStroke(c.stroke);
        EXPECT_EQ(select.SelectPath(&objects.path), c.selected);
    }
}

TEST_F(GOVStructureSelectsTest, PieceInfoSelectsPagesWithEntriesAndWhatIsOnThem) {
    GOVSelectPieceInfo select;
    const std::vector<Seen> seen = RunOver("pieceinfo.pdf", {&select});
    EXPECT_EQ(selectionchain::SelectedPages(seen), std::vector<int32_t>{1});
    for (const Seen& s : selectionchain::OfKind(seen, kPath))
        EXPECT_EQ(s.selected, s.page == 1) << "the path of page " << s.page;
}

// level3.pdf holds one object per page; level3_cases.txt says which are to be selected.
TEST_F(GOVStructureSelectsTest, LanguageLevel3ObjectsAreSelectedByTheirColourStateAndKind) {
    std::vector<bool> expected;
    {
        std::ifstream cases(mFolder + "/level3_cases.txt");
        std::string line;
        while (std::getline(cases, line))
            expected.push_back(line == "1");
    }
    ASSERT_EQ(expected.size(), 17u);
    GOVSelectPostScript3Objects select;
    const std::vector<Seen> seen = RunOver("level3.pdf", {&select});
    std::vector<int> objects(expected.size(), 0);
    for (const Seen& s : seen) {
        if (!s.Is(kPath) && !s.Is(kShading) && !s.Is(kImage) && !s.Is(kText))
            continue;
        ASSERT_GE(s.page, 1);
        ASSERT_LE(size_t(s.page), expected.size());
        ++objects[size_t(s.page - 1)];
        EXPECT_EQ(s.selected, expected[size_t(s.page - 1)]) << "the object of page " << s.page;
    }
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i], 1) << "page " << i + 1;
}

TEST_F(GOVStructureSelectsTest, StackToUserCopiesTheSelectionIntoTheFirstUserFlag) {
    GOVSelectType text{GOObjectKindSet(kText)};
    GOVSelectStackToUser copy;
    const std::vector<Seen> seen = RunOver("pages_3.pdf", {&text, &copy});
    int texts = 0;
    for (const Seen& s : seen) {
        if (!s.Is(kPath) && !s.Is(kText))
            continue;
        EXPECT_EQ((s.userFlags & 1) != 0, s.selected);
        texts += s.Is(kText) && (s.userFlags & 1) != 0;
    }
    EXPECT_EQ(texts, 3);
    EXPECT_EQ(copy.GetKind(), GOVisitorBase::kInternal);
    EXPECT_EQ(copy.GetSeverity(), GrDefaultLogging::kDoNotLog);
}

TEST_F(GOVStructureSelectsTest, PropertyContentSelectsNothingOutsideNestedContents) {
    GOVSelectPropertyContent select;
    for (const Seen& s : RunOver("forms.pdf", {&select}))
        EXPECT_FALSE(s.selected);
    EXPECT_EQ(select.GetSubID(), 3);
}

TEST(GOVStructureSelectsSettingsTest, TheSelectsStoreNothingButTheirHeader) {
    GOVSelectNonRenderingObjects nonRendering;
    GOVSelectPieceInfo pieceInfo;
    GOVSelectPostScript3Objects level3;
    for (GOVisitorBase* select : std::vector<GOVisitorBase*>{&nonRendering, &pieceInfo, &level3}) {
        SCOPED_TRACE(select->GetID());
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        select->WriteHeader(record);
        select->WriteSettings(record);
        for (int32_t tag = 0; tag < 1000; ++tag)
            EXPECT_FALSE(record.Has(tag)) << tag;
        EXPECT_EQ(select->GetVersion(), 1);
        std::unique_ptr<GOVisitorBase> clone(select->Clone());
        EXPECT_EQ(clone->GetID(), select->GetID());
        EXPECT_TRUE(clone->ReadHeader(record));
    }
}

} // namespace govstructureselectstest
