// Un-sharing clips in a list after a selection, over pages pikepdf wrote: which elements end
// with which clip, and what the copies and the sources keep of their selection.
#include "visitors/document/GOVChangeIsolateClippaths.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSubPath.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/PlaceSelection.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace govchangeisolateclippathstest {

using runlistfixture::Entries;

// Each test opens isolate.pdf anew, so clips and selections changed by one test do not reach the
// next. Tests name pages from 1, while mPages is indexed from 0.
class IsolateClippathsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once, so the document is not opened from a folder
        // whose fixtures could not be prepared.
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        RunListTest::SetUp();
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder + "/isolate.pdf"));
        for (int32_t i = 0; i < mDocument->GetPageCount(); ++i)
            mPages.push_back(mDocument->GetPage(i));
    }
    void TearDown() override {
        // The page handles go before the document they came from, and the base class is torn down
        // last, in the reverse order of SetUp.
        mPages.clear();
        mDocument.reset();
        RunListTest::TearDown();
    }

    // The painted elements of a page (from 1) by the x0 of their box.
    std::map<int32_t, GOElement*> Elements(int32_t page) {
        // The key is x0 cut to a whole number, so a box starting at 10.7 is found under 10. Of two
        // elements with the same key only the later one in content order stays, which the size
        // checks in the tests would notice.
        std::map<int32_t, GOElement*> out;
        GOContent* content = mPages[size_t(page - 1)]->GetContent();
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (auto* element = dynamic_cast<GOElement*>(content->GetAt(i))) {
                GRectBase<double> box;
                element->GetBBox(box, 0);
                out[int32_t(box.mX0)] = element;
            }
        return out;
    }

    // The elements in the area selected, with the clips in effect for them (an OR of the two
    // selections), then the un-sharing in the mode; answers the run entry of the un-sharing.
    const GOVChangeIsolateClippaths* Isolate(const GRectBase<double>& area, int32_t page,
                                             bool unselectedObjects, Entries& entries) {
        // The order of the list matters: the clips are chosen from the selection that the place
        // has made, the OR merges the two, and only then does the un-sharing see objects and clips
        // selected together.
        placeselection::ByPlace place(area, {}, page);
        GOVSelectClipIfObjectSelected clips;
        GOVSelectOperator unite(GOVSelectOperator::kOr);
        GOVChangeIsolateClippaths isolate(unselectedObjects);
        runlistfixture::Expand({&place, &clips, &unite, &isolate}, entries);
        Run(entries, *mDocument, mPages);
        // The entry is looked up in the caller's list, so the caller keeps that list in scope for
        // as long as it reads the result.
        return runlistfixture::EntryOf<GOVChangeIsolateClippaths>(entries);
    }

    std::string mFolder;
    std::unique_ptr<GODocument> mDocument;
    std::vector<GSharedObject<GOPage>> mPages;
};

// The area ends at 82, so the elements at 10 and 60 are selected while the one at 85, which shares
// their clip, is not. With unselectedObjects false it is the selected side that receives copies.
TEST_F(IsolateClippathsTest, SelectedObjectsGetCopiesOfTheirOwnAndTheSourceLosesItsSelection) {
    std::map<int32_t, GOElement*> elements = Elements(1);
    ASSERT_EQ(elements.size(), 4u);
    // The keys are the x0 values of the fixture's boxes. For a key that is not there operator[]
    // would add a null pointer, so these numbers must follow the fixture.
    GOClippingObject* source = elements[10]->GetClipState();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(elements[60]->GetClipState(), source);
    ASSERT_EQ(elements[85]->GetClipState(), source);
    // This extra reference keeps the source alive through the run even if no element used it any
    // more, so its address can still be compared and its state read afterwards.
    const GSharedObject<GOClippingObject> held(source);
    Entries entries;
    const GOVChangeIsolateClippaths* isolate =
        Isolate(GRectBase<double>(5, 5, 82, 82), 1, false, entries);
    ASSERT_NE(isolate, nullptr);
    // The map is built again from the page content, so the checks look at the elements the page
    // holds after the run.
    elements = Elements(1);
    GOClippingObject* first = elements[10]->GetClipState();
    GOClippingObject* second = elements[60]->GetClipState();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, source);
    EXPECT_NE(second, source);
    EXPECT_NE(first, second);
    // The unselected path keeps the source; the unclipped one stays unclipped.
    EXPECT_EQ(elements[85]->GetClipState(), source);
    EXPECT_EQ(elements[400]->GetClipState(), nullptr);
    // Both copies carry the selection the source had before the first was made (the first copy
    // takes it away from the source), so a later change of the selected clips reaches both; the
    // source and its sub-path have none.
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_EQ(source->GetSelectionStack(), 0);
    GOClipPath* path = dynamic_cast<GOClipPath*>(source);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->GetSubPathCount(), 1);
    EXPECT_EQ(path->GetSubPath(0)->GetSelectionStack(), 0);
    // Their sub-paths too carry what the source's sub-path had (the list's select-all below).
    auto* firstPath = dynamic_cast<GOClipPath*>(first);
    auto* secondPath = dynamic_cast<GOClipPath*>(second);
    ASSERT_TRUE(firstPath && secondPath);
    ASSERT_EQ(firstPath->GetSubPathCount(), 1);
    ASSERT_EQ(secondPath->GetSubPathCount(), 1);
    EXPECT_NE(firstPath->GetSubPath(0)->GetSelectionStack(), 0);
    // Whole stacks are compared, not just whether something is selected now, so what earlier steps
    // of the list left on them must match too.
    EXPECT_EQ(firstPath->GetSubPath(0)->GetSelectionStack(),
              secondPath->GetSubPath(0)->GetSelectionStack());
    EXPECT_EQ(first->GetSelectionStack(), second->GetSelectionStack());
    // Both copies clip as the source does.
    GRectBase<double> a, b, c;
    first->GetBBox(a, 0);
    second->GetBBox(b, 0);
    source->GetBBox(c, 0);
    EXPECT_TRUE(a.IsNearlyEqual(c));
    EXPECT_TRUE(b.IsNearlyEqual(c));
    // Two copies were made and the count is still 0: it leaves out copies made for single selected
    // objects, unlike the shared copy in the other mode.
    EXPECT_EQ(isolate->GetCopyCount(), 0);
}

// With unselectedObjects true the roles turn round. The area from 5 to 35 selects only the element
// at 10, which keeps the source, and the elements at 60 and 85 move together to one copy.
TEST_F(IsolateClippathsTest, UnselectedObjectsShareOneUnselectedCopy) {
    std::map<int32_t, GOElement*> elements = Elements(1);
    GOClippingObject* source = elements[10]->GetClipState();
    const GSharedObject<GOClippingObject> held(source);
    Entries entries;
    const GOVChangeIsolateClippaths* isolate =
        Isolate(GRectBase<double>(5, 5, 35, 35), 1, true, entries);
    ASSERT_NE(isolate, nullptr);
    elements = Elements(1);
    EXPECT_EQ(elements[10]->GetClipState(), source);
    GOClippingObject* copy = elements[60]->GetClipState();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(elements[85]->GetClipState(), copy);
    EXPECT_EQ(copy->GetSelectionStack(), 0);
    EXPECT_TRUE(source->IsSelected());
    EXPECT_EQ(elements[400]->GetClipState(), nullptr);
    // Two elements changed their clip but one copy is counted, so the second element was given the
    // copy made for the first.
    EXPECT_EQ(isolate->GetCopyCount(), 1);
    // A new document starts without copies.
    const_cast<GOVChangeIsolateClippaths*>(isolate)->BeginDocument();
    EXPECT_EQ(isolate->GetCopyCount(), 0);
}

// The area holds only the element at 400, which has no clip. No clip becomes selected, so even the
// mode that moves unselected objects has nothing to separate.
TEST_F(IsolateClippathsTest, WithoutAClippedSelectedElementNothingChanges) {
    std::map<int32_t, GOElement*> before = Elements(1);
    std::map<int32_t, GOClippingObject*> clips;
    // Clip pointers are noted by x0, null for the unclipped element. The later comparison is by
    // identity, so a copy that clips in the same way would still fail.
    for (const auto& e : before)
        clips[e.first] = e.second->GetClipState();
    Entries entries;
    const GOVChangeIsolateClippaths* isolate =
        Isolate(GRectBase<double>(395, 395, 415, 415), 1, true, entries);
    ASSERT_NE(isolate, nullptr);
    for (const auto& e : Elements(1))
        EXPECT_EQ(e.second->GetClipState(), clips[e.first]) << e.first;
    EXPECT_EQ(isolate->GetCopyCount(), 0);
}

// On page 2 the elements at 255, 270 and 285 share a clip that is a group of two members. Only the
// one at 285 is selected and keeps the group, so the other two must end with one copied group.
TEST_F(IsolateClippathsTest, AGroupAndItsMembersAreCopiedOnce) {
    std::map<int32_t, GOElement*> elements = Elements(2);
    ASSERT_EQ(elements.size(), 3u);
    GOClippingObject* source = elements[255]->GetClipState();
    ASSERT_NE(source, nullptr);
    auto* group = dynamic_cast<GOClippingGroup*>(source);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMemberCount(), 2);
    const GSharedObject<GOClippingObject> held(source);
    // The members are noted before the run, to show afterwards that the copied group has members
    // of its own and the source group still holds these.
    GOClippingObject* members[2] = {group->GetMember(0), group->GetMember(1)};
    Entries entries;
    const GOVChangeIsolateClippaths* isolate =
        Isolate(GRectBase<double>(280, 215, 295, 230), 2, true, entries);
    ASSERT_NE(isolate, nullptr);
    elements = Elements(2);
    EXPECT_EQ(elements[285]->GetClipState(), source);
    auto* copy = dynamic_cast<GOClippingGroup*>(elements[255]->GetClipState());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(elements[270]->GetClipState(), copy);
    ASSERT_EQ(copy->GetMemberCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy->GetMember(i), members[i]) << i;
        EXPECT_EQ(copy->GetMember(i)->GetSelectionStack(), 0) << i;
        EXPECT_EQ(group->GetMember(i), members[i]) << i;
        EXPECT_TRUE(members[i]->IsSelected()) << i;
    }
    // The group and its two members, each once.
    EXPECT_EQ(isolate->GetCopyCount(), 3);
}

TEST_F(IsolateClippathsTest, IdentityAndCopies) {
    GOVChangeIsolateClippaths isolate(true);
    EXPECT_EQ(isolate.GetSubID(), 3);
    EXPECT_EQ(isolate.GetFlags(), 0x1F000u);
    EXPECT_EQ(isolate.GetKind(), GOVisitorBase::kInternal);
    GString name;
    isolate.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()),
              "Un-share selected clip paths for selected and not-selected objects");
    // No clip in means no clip out: null is answered with null, not with an empty copy.
    EXPECT_EQ(isolate.IsolateClipState(nullptr).Get(), nullptr);
}

} // namespace govchangeisolateclippathstest
