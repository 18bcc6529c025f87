// The shared part of the colour-management data of profiles and action lists: the values a new
// set starts with and how the target override follows the source override.
#include "visitors/services/GotColorManagementDatabase.h"
#include "visitors/services/GotColorManagementCategoryDatabase.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

namespace {

// A category with the least code that can be created: the overrides do nothing or return -1, so
// the values the tests read are those the base class keeps by itself.
class Category : public GotColorManagementCategoryDatabase {
public:
    explicit Category(bool linked) : GotColorManagementCategoryDatabase(linked) {}
    void GetChoiceNames(int32_t, GTable<GString>&) const override {}
    int32_t GetChoiceIndex(int32_t) const override { return -1; }
    void GetInfoText(GString&) const override {}
    void SetProfile(const GSharedObject<GCICCProfile>&, int32_t) override {}
    void SelectChoice(int32_t, int32_t) override {}
};

// Holds two separate categories, both created linked, and copies nothing between them.
class Data : public GotColorManagementDatabase {
public:
    explicit Data(bool same) : GotColorManagementDatabase(same), mGeneral(true), mImages(true) {}
    // Points at a member, so the pointer is good only while this object lives and must not be
    // deleted.
    GotColorManagementCategoryDatabase* GetGeneralData() override { return &mGeneral; }
    GotColorManagementCategoryDatabase* GetImagesData() override { return &mImages; }
    void CopyGeneralToImages() override {}
    void CopyImagesToGeneral() override {}

private:
    Category mGeneral;
    Category mImages;
};

TEST(GotColorManagementDatabaseTest, NewSetsStartOffWithIntentZeroAndNoOverride) {
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "not linked");
        // Constant, so the values read here are those the constructor left; the link flag is the
        // only one that depends on its argument.
        const Category category(linked);
        EXPECT_EQ(category.GetEnabledState(), 2);
        EXPECT_EQ(category.GetRenderingIntent(), 0);
        EXPECT_EQ(category.GetSourceOverride(), 2);
        EXPECT_EQ(category.GetTargetOverride(), 2);
        EXPECT_EQ(category.IsLinked(), linked);
        EXPECT_FALSE(category.IsActionListVariant());
    }
    const Data data(true);
    EXPECT_TRUE(data.IsAllObjectsSame());
    EXPECT_EQ(data.GetEngineType(), 0);
    EXPECT_FALSE(data.GetBlackPointCompensation());
}

// The target override follows the source override only while linked; setting the link does not
// copy it (the implementations do that with their choices).
TEST(GotColorManagementDatabaseTest, TargetOverrideFollowsSourceWhileLinked) {
    struct Case {
        bool linked;
        int32_t expectedTarget;
    };
    // Both start with a target of 2. Setting the source to 1 carries the target along to 1 when
    // linked and leaves it at 2 when not.
    const Case cases[] = {{true, 1}, {false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linked ? "linked" : "not linked");
        Category category(c.linked);
        category.SetSourceOverride(1);
        EXPECT_EQ(category.GetSourceOverride(), 1);
        EXPECT_EQ(category.GetTargetOverride(), c.expectedTarget);
        // The link works in one direction: even while linked, setting the target to 0 leaves the
        // source at 1.
        category.SetTargetOverride(0);
        EXPECT_EQ(category.GetSourceOverride(), 1);
        EXPECT_EQ(category.GetTargetOverride(), 0);
    }
    Category category(false);
    category.SetSourceOverride(1);
    // The source is already 1 when the link is made, yet the target stays at 2. Following happens
    // when the source is set, not when the link is.
    category.SetLinked(true);
    EXPECT_TRUE(category.IsLinked());
    EXPECT_EQ(category.GetTargetOverride(), 2);
}

} // namespace
