// Group marks of objects read from a file written by pikepdf: reading ids, renewing them with a
// shared map, and removing them.

#include "actiontool/GOObjectGroupMarks.h"

#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goobjectgroupmarkstest {

using pikepdffixtures::PathOf;
using Ids = std::vector<std::string>;

// The GroupIDs of the object's group marks, outermost first ("-" for a mark without one).
Ids GroupIDs(const GOContentObject& object) {
    Ids ids;
    const GOMarkedContentLevels& levels = object.GetMarkedContent();
    for (int32_t i = 0; i < levels.GetCount(); ++i) {
        if (levels[i]->GetTag() != GBuffer("TOLK:Group"))
            continue;
        const GAObject list = levels[i]->GetPropertyList();
        std::string id = "-";
        if (list.IsValid() && list.GetType() == GAObjectImp::kDict) {
            const GAObject value = GADict(list).Get(GName("GroupID"));
            if (value.GetType() == GAObjectImp::kName)
                id = GBuffer::ToStdString(GAName(value).GetValue());
        }
        ids.push_back(id);
    }
    return ids;
}

bool IsNewId(const std::string& id) {
    if (id.size() != 32)
        return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

class GOObjectGroupMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/actiontool/make_group_mark_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(PathOf(mFolder->Path("groups.pdf")));
        mPage = mDoc->GetPage(0);
        GOContent* content = mPage->GetContent();
        ASSERT_NE(content, nullptr);
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* object = content->GetAt(i);
            if (auto* form = dynamic_cast<GOForm*>(object))
                mForm = form;
            else if (dynamic_cast<GOPath*>(object))
                mPaths.push_back(object);
        }
        ASSERT_EQ(mPaths.size(), 9u);
        ASSERT_NE(mForm, nullptr);
    }
    // By the letters of the fixture: A..H, then K.
    GOContentObject& Path(char letter) const {
        return *mPaths.at(letter == 'K' ? 8 : static_cast<size_t>(letter - 'A'));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    std::vector<GOContentObject*> mPaths;
    GOForm* mForm = nullptr;
};

TEST_F(GOObjectGroupMarksTest, GroupIdIsTheInnermostMarkThatHasOne) {
    struct Case {
        char path;
        bool found;
        const char* id;
        bool inGroup;
    };
    const Case cases[] = {
        {'A', true, "G1", true}, {'B', true, "G2", true}, {'C', true, "G1", true},
        {'D', true, "G3", true}, {'E', false, "", false}, {'F', false, "", true},
        {'G', false, "", false}, {'H', true, "G4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GBuffer id("stale");
        EXPECT_EQ(GetObjectGroupID(Path(c.path), id), c.found);
        EXPECT_EQ(GBuffer::ToStdString(id), c.id);
        EXPECT_EQ(IsInObjectGroup(Path(c.path)), c.inGroup);
    }
}

TEST_F(GOObjectGroupMarksTest, RenewedIdsFollowTheOldOnesThroughOneMap) {
    GroupIDMap map;
    for (char letter : {'A', 'B', 'C', 'D', 'H'})
        RenewObjectGroupIDs(Path(letter), map);
    RenewObjectGroupIDs(*mForm, map);
    const Ids a = GroupIDs(Path('A'));
    const Ids b = GroupIDs(Path('B'));
    const Ids c = GroupIDs(Path('C'));
    const Ids d = GroupIDs(Path('D'));
    const Ids h = GroupIDs(Path('H'));
    const Ids form = GroupIDs(*mForm);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(d.size(), 2u);
    ASSERT_EQ(h.size(), 1u);
    ASSERT_EQ(form.size(), 1u);
    for (const std::string& id : {a[0], b[1], d[0], h[0]})
        EXPECT_TRUE(IsNewId(id)) << id;
    EXPECT_EQ(b[0], a[0]) << "the outer group of a nested pair";
    EXPECT_EQ(c, a) << "another section with the same id";
    EXPECT_EQ(form, a);
    EXPECT_NE(b[1], a[0]);
    EXPECT_NE(d[0], a[0]);
    EXPECT_NE(h[0], a[0]);
    EXPECT_EQ(d[1], "-") << "a mark without an id stays";
    EXPECT_EQ(map.Count(), 5) << "G1 G2 G3 G4 and the form content's G5";

    // The other entries of a property list come along; a list from the resources too.
    const GAObject list = Path('A').GetMarkedContent()[0]->GetPropertyList();
    EXPECT_EQ(GADict(list).Get(GName("Extra")).GetType(), GAObjectImp::kNumber);
    const GAObject fromResource = Path('H').GetMarkedContent()[0]->GetPropertyList();
    EXPECT_EQ(GADict(fromResource).Get(GName("Note")).GetType(), GAObjectImp::kName);

    // Inside the form: its content's group, entered once though the form places itself.
    GOContent* inner = mForm->GetContent();
    ASSERT_NE(inner, nullptr);
    ASSERT_GE(inner->GetCount(), 1);
    const Ids innerIds = GroupIDs(*inner->GetAt(0));
    ASSERT_EQ(innerIds.size(), 1u);
    EXPECT_TRUE(IsNewId(innerIds[0])) << innerIds[0];
    EXPECT_NE(innerIds[0], a[0]);

    // Renewed again with the same map (a clip shared by two copies is met twice): the ids stay
    // and the nesting is not rewritten.
    const GOMarkedContentState* renewedState = Path('B').GetMarkedContentState().Get();
    RenewObjectGroupIDs(Path('B'), map);
    EXPECT_EQ(GroupIDs(Path('B')), b);
    EXPECT_EQ(Path('B').GetMarkedContentState().Get(), renewedState);
    EXPECT_EQ(map.Count(), 5);

    // The same objects renewed with a new map get ids again, other than the first ones.
    GroupIDMap second;
    RenewObjectGroupIDs(Path('A'), second);
    EXPECT_TRUE(IsNewId(GroupIDs(Path('A'))[0]));
    EXPECT_NE(GroupIDs(Path('A'))[0], a[0]);
}

TEST_F(GOObjectGroupMarksTest, ClipStatesAreRenewedThroughTheirGroups) {
    GOElement* clipped = dynamic_cast<GOElement*>(&Path('K'));
    ASSERT_NE(clipped, nullptr);
    ASSERT_NE(clipped->GetClipState(), nullptr);
    // The clip made in G6 sits in the element's clipping group or is the clip state itself.
    auto clipIds = [&]() {
        GOClippingObject* clip = clipped->GetClipState();
        if (auto* group = dynamic_cast<GOClippingGroup*>(clip)) {
            Ids all;
            for (int32_t i = 0; i < group->GetMemberCount(); ++i)
                for (const std::string& id : GroupIDs(*group->GetMember(i)))
                    all.push_back(id);
            return all;
        }
        return GroupIDs(*clip);
    };
    ASSERT_EQ(clipIds(), Ids{"G6"});
    EXPECT_TRUE(GroupIDs(Path('K')).empty());
    GroupIDMap map;
    RenewObjectGroupIDs(Path('K'), map);
    const Ids renewed = clipIds();
    ASSERT_EQ(renewed.size(), 1u);
    EXPECT_TRUE(IsNewId(renewed[0])) << renewed[0];
    EXPECT_EQ(map.Count(), 1);
}

TEST_F(GOObjectGroupMarksTest, ObjectsWithoutGroupMarksAreNotRewritten) {
    for (char letter : {'E', 'G'}) {
        SCOPED_TRACE(letter);
        GOContentObject& object = Path(letter);
        const GOMarkedContentState* before = object.GetMarkedContentState().Get();
        GroupIDMap map;
        RenewObjectGroupIDs(object, map);
        EXPECT_EQ(object.GetMarkedContentState().Get(), before);
        RemoveObjectGroupMarks(object);
        EXPECT_EQ(object.GetMarkedContentState().Get(), before);
        EXPECT_EQ(map.Count(), 0);
    }
    EXPECT_FALSE(mPage->GetContent()->IsChanged());
}

TEST_F(GOObjectGroupMarksTest, RemovingTakesEveryGroupMarkAndKeepsOtherTags) {
    for (char letter : {'B', 'D', 'F'}) {
        SCOPED_TRACE(letter);
        RemoveObjectGroupMarks(Path(letter));
        EXPECT_FALSE(IsInObjectGroup(Path(letter)));
        EXPECT_TRUE(Path(letter).GetMarkedContent().GetCount() == 0);
    }
    // A shares its outer section with B: it keeps its mark.
    EXPECT_EQ(GroupIDs(Path('A')), Ids{"G1"});
    RemoveObjectGroupMarks(Path('E'));
    EXPECT_EQ(Path('E').GetMarkedContent().GetCount(), 1);
}

} // namespace goobjectgroupmarkstest
