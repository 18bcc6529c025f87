// Colorant lists: which colorants of a space are added, which are moved, and which entries
// refer to a colorant's own Separation space.

#include "graphics/objectcolour/GOColorantRef.h"

#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorantreftest {

using namespace objectcolourtest;

class GOColorantRefTest : public ObjectColourTest {
protected:
    static GOColorantRef Ref(GOColorSpaceResource* space, int32_t index) {
        GOColorantRef ref;
        ref.mSpace = GSharedObject<GOColorSpaceResource>(space);
        ref.mIndex = index;
        return ref;
    }
    static std::string Names(const GOColorantList& list) {
        std::string out;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            out += out.empty() ? "" : " ";
            out += std::string(list[i].mName.Data(), size_t(list[i].mName.Length()));
        }
        return out;
    }
};

TEST_F(GOColorantRefTest, AddingAndMoving) {
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* cyanOrange = DeviceN({"Cyan", "Orange"}, {{"Orange", orange}});
    GOColorSpaceResource* cyanSpot = CMYKSpot("Cyan", 1, 0, 0, 0);
    GOColorSpaceResource* black = CMYKSpot("Black", 0, 0, 0, 1);
    struct Case {
        const char* name;
        int32_t index;
        bool move;
        std::string expected;
    } const cases[] = {
        {"none", GOColorantRef::kNoColorant, false, "Cyan Black"},
        {"all, Cyan kept in place", GOColorantRef::kAllColorants, false, "Cyan Black Orange"},
        {"all, Cyan moved to the end", GOColorantRef::kAllColorants, true, "Black Cyan Orange"},
        {"the second only", 1, false, "Cyan Black Orange"},
        {"the first, moved", 0, true, "Black Cyan"},
        {"an index beyond the colorants", 5, true, "Cyan Black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorantList list;
        AddColorantsToList(list, Ref(cyanSpot, GOColorantRef::kAllColorants), false);
        AddColorantsToList(list, Ref(black, 0), false);
        AddColorantsToList(list, Ref(cyanOrange, c.index), c.move);
        EXPECT_EQ(c.expected, Names(list));
    }
}

TEST_F(GOColorantRefTest, EntriesReferToTheirSpace) {
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* plain = DeviceN({"Cyan", "Orange"}, {{"Orange", orange}});
    GOColorSpaceResource* withNone = DeviceN({"None", "Orange"}, {{"Orange", orange}});
    GOColorantList list;
    AddColorantsToList(list, Ref(plain, GOColorantRef::kAllColorants), false);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[1].mSpace.Get(), plain);
    EXPECT_EQ(list[1].mIndex, 1);

    // A space with a "None" colorant lists a described colorant through its Separation space.
    GOColorantList other;
    AddColorantsToList(other, Ref(withNone, GOColorantRef::kAllColorants), false);
    ASSERT_EQ(other.GetCount(), 2);
    EXPECT_EQ(Names(other), "None Orange");
    EXPECT_EQ(other[0].mSpace.Get(), withNone);
    EXPECT_EQ(other[0].mIndex, 0);
    EXPECT_EQ(other[1].mSpace.Get(), orange);
    EXPECT_EQ(other[1].mIndex, 0);

    // Spaces without colorant names add nothing.
    AddColorantsToList(other, Ref(DeviceSpace("DeviceCMYK"), GOColorantRef::kAllColorants), true);
    EXPECT_EQ(other.GetCount(), 2);
}

} // namespace gocolorantreftest
