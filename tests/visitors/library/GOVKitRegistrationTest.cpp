/*
 * Runs four creator functions inside one registration object and checks that the ids it collects
 * stand in the order the creators ran. Each id then goes to CreateVisitor, and the concrete class
 * of the returned object is checked. The message texts are registered before the registration
 * object is made.
 */
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVCosmeticGroup.h"
#include "visitors/library/GOVLibraryMessageTables.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSelectOperatorRoll.h"
#include "visitors/library/GOVSplitActionList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void RegisterKit(GOVisitorRegistration&) {
    CreateCosmeticGroup();
    CreateSelectOperatorRoll();
    CreateSelectLastAdded();
    CreateSplitActionList();
}

// The registration wants a second callback beside the registering one; this one does nothing, so
// the test adds no clean-up of its own.
void OVKitRegistrationUnregisterNothing(GOVisitorRegistration&) {}

TEST(GOVKitRegistrationTest, EachCreatorRegistersItsPrototype) {
    GOVLibraryMessageTables();
    GOVisitorRegistration registration(RegisterKit, OVKitRegistrationUnregisterNothing);
    // Fatal on a wrong count, because the four subscripts below rely on exactly these entries
    // being there.
    ASSERT_EQ(registration.GetIDs().GetCount(), 4);
    EXPECT_EQ(registration.GetIDs()[0], 4724);
    EXPECT_EQ(registration.GetIDs()[1], 4824);
    EXPECT_EQ(registration.GetIDs()[2], 2082);
    EXPECT_EQ(registration.GetIDs()[3], 4882);

    // The test owns each visitor that CreateVisitor returns, so the unique_ptr deletes it at the
    // end of the test.
    const std::unique_ptr<GOVisitorBase> group(CreateVisitor(4724));
    ASSERT_NE(dynamic_cast<GOVCosmeticGroup*>(group.get()), nullptr);
    // Registered without workflow flags of its own.
    EXPECT_EQ(group->GetFlags(), 0xffffffffu);

    const std::unique_ptr<GOVisitorBase> roll(CreateVisitor(4824));
    const auto* rolled = dynamic_cast<GOVSelectOperatorRoll*>(roll.get());
    ASSERT_NE(rolled, nullptr);
    EXPECT_EQ(rolled->GetStackDepth(), 2);
    EXPECT_EQ(rolled->GetRollDistance(), 1);

    const std::unique_ptr<GOVisitorBase> lastAdded(CreateVisitor(2082));
    EXPECT_NE(dynamic_cast<GOVSelectLastAdded*>(lastAdded.get()), nullptr);

    const std::unique_ptr<GOVisitorBase> split(CreateVisitor(4882));
    EXPECT_NE(dynamic_cast<GOVSplitActionList*>(split.get()), nullptr);
}

} // namespace
