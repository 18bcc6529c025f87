#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectFormFromContents.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govformselectionstest {

using recordfile::RecordDocument;
using selectionchain::Seen;

constexpr int32_t kPath = 21;
constexpr int32_t kText = 25;
constexpr int32_t kForm = 28;

// forms.pdf: page 1 paints a rectangle, then form P holding a text and form F, which holds a
// rectangle; page 2 a rectangle and form G holding a rectangle and a text.
class GOVFormSelectionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(selectionchain::NeedFixtures(mFolder)); }

    std::vector<Seen> RunOver(const std::vector<GOVisitorBase*>& chain) {
        GODocument document(pikepdffixtures::PathOf(mFolder + "/forms.pdf"));
        const auto pages = selectionchain::PagesOf(document);
        selectionchain::Run(document, pages, chain);
        return selectionchain::Collect(document, pages);
    }

    std::string mFolder;
};

// "page:kind:formDepth=selected" for every path, text and form, in walk order; a form counts
// itself among the forms it lies in.
std::string Picture(const std::vector<Seen>& seen) {
    std::string out;
    for (const Seen& s : seen) {
        const char* kind = s.Is(kForm) ? "form" : s.Is(kText) ? "text" : s.Is(kPath) ? "path" : "";
        if (!*kind)
            continue;
        out += std::to_string(s.page) + ":" + kind + ":" + std::to_string(s.formDepth) + "=" +
               (s.selected ? "1" : "0") + " ";
    }
    return out;
}

TEST_F(GOVFormSelectionsTest, ContentsFollowTheSelectionOfTheirForm) {
    // Only page 2's form G is selected; its contents and nothing else follow it.
    {
        GOVSelectType forms{GOObjectKindSet(kForm)};
        GOVSelectContentsFromForm select(GOVSelectContentsFromForm::kSelectContents);
        const std::vector<Seen> all = RunOver({&forms, &select});
        const std::string picture = Picture(all);
        // The forms themselves stay selected; everything inside a form is selected too.
        EXPECT_NE(picture.find("2:path:1=1"), std::string::npos) << picture;
        EXPECT_NE(picture.find("2:text:1=1"), std::string::npos) << picture;
        EXPECT_NE(picture.find("1:path:2=1"), std::string::npos) << picture;
        EXPECT_NE(picture.find("1:text:1=1"), std::string::npos) << picture;
        EXPECT_NE(picture.find("2:path:0=0"), std::string::npos) << picture;
        EXPECT_NE(picture.find("1:path:0=0"), std::string::npos) << picture;
    }
    // Everything painted is selected; the contents of the forms are deselected.
    {
        GOVSelectType all{GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo)};
        GOVSelectContentsFromForm select(GOVSelectContentsFromForm::kDeselectContents);
        const std::string picture = Picture(RunOver({&all, &select}));
        EXPECT_NE(picture.find("1:path:0=1"), std::string::npos) << picture;
        EXPECT_NE(picture.find("2:path:0=1"), std::string::npos) << picture;
        EXPECT_EQ(picture.find("1:path:2=1"), std::string::npos) << picture;
        EXPECT_EQ(picture.find("1:text:1=1"), std::string::npos) << picture;
        EXPECT_EQ(picture.find("2:text:1=1"), std::string::npos) << picture;
        EXPECT_EQ(picture.find("2:path:1=1"), std::string::npos) << picture;
    }
}

TEST_F(GOVFormSelectionsTest, FormsAreSelectedByTheirSelectedContents) {
    const struct {
        const char* what;
        bool innermostOnly;
        const char* expected;
    } cases[] = {
        // Page 1: P (depth 1) holds F (depth 2) holding the path; page 2: G holds a path.
        {"innermost only", true,
         "1:path:0=0 1:form:1=0 1:text:1=0 1:form:2=1 1:path:2=0 2:path:0=0 2:form:1=1 "
         "2:path:1=0 2:text:1=0 "},
        {"every form around", false,
         "1:path:0=0 1:form:1=1 1:text:1=0 1:form:2=1 1:path:2=0 2:path:0=0 2:form:1=1 "
         "2:path:1=0 2:text:1=0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectType lineArt(GOObjectKindSet(kPath) | GOObjectKindSet(17));
        GOVSelectFormFromContents select(c.innermostOnly);
        EXPECT_EQ(Picture(RunOver({&lineArt, &select})), c.expected);
    }
    // Texts are selected only inside P and G: P is selected, F is not.
    GOVSelectType text{GOObjectKindSet(kText)};
    GOVSelectFormFromContents select(true);
    EXPECT_EQ(Picture(RunOver({&text, &select})),
              "1:path:0=0 1:form:1=1 1:text:1=0 1:form:2=0 1:path:2=0 2:path:0=0 2:form:1=1 "
              "2:path:1=0 2:text:1=0 ");
}

TEST(GOVFormSelectionsSettingsTest, TheFirstFormSettingIsStoredInverted) {
    for (bool onlyFirst : {true, false}) {
        SCOPED_TRACE(onlyFirst);
        GOVSelectFormFromContents select(false);
        select.SetSetting(GBuffer("OnlySelectFirstForm"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<bool>(onlyFirst)));
        select.LoadSettings();
        EXPECT_EQ(select.IsInnermostOnly(), !onlyFirst);
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        select.WriteSettings(record);
        bool stored = onlyFirst;
        ASSERT_TRUE(record.ReadBool(1, stored));
        EXPECT_EQ(stored, !onlyFirst);
        GOVSelectFormFromContents reader(!stored);
        ASSERT_TRUE(reader.ReadSettings(record));
        EXPECT_EQ(*GetValueAs<bool>(reader.GetSetting(GBuffer("OnlySelectFirstForm")).Get()),
                  onlyFirst);
    }
    // The prototype offers "OnlySelectFirstForm" on.
    GOVSelectFormFromContents prototype(false);
    EXPECT_TRUE(*GetValueAs<bool>(prototype.GetSetting(GBuffer("OnlySelectFirstForm")).Get()));
    // A value of another type reads as innermost-only off.
    GOVSelectFormFromContents other(true);
    other.SetSetting(GBuffer("OnlySelectFirstForm"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    other.LoadSettings();
    EXPECT_FALSE(other.IsInnermostOnly());
}

TEST(GOVFormSelectionsSettingsTest, TheSelectActionIsALongThatReadsAsZeroWhenMissing) {
    GOVSelectContentsFromForm select(5);
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    select.WriteSettings(record);
    int32_t stored = 0;
    ASSERT_TRUE(record.ReadLong(1, stored));
    EXPECT_EQ(stored, 5);
    GOVSelectContentsFromForm reader(1);
    ASSERT_TRUE(reader.ReadSettings(record));
    EXPECT_EQ(reader.GetSelectAction(), 5);
    RecordDocument empty;
    ASSERT_TRUE(reader.ReadSettings(GOTaggedRecord(empty.Record(), false, false)));
    EXPECT_EQ(reader.GetSelectAction(), 0);
    std::unique_ptr<GOVisitorBase> clone(select.Clone());
    EXPECT_EQ(static_cast<GOVSelectContentsFromForm*>(clone.get())->GetSelectAction(), 5);
}

} // namespace govformselectionstest
