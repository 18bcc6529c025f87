/*
 * Runs the same checks over nine hook types, each keeping one process-wide object behind static
 * Instance and SetInstance. GOVInstallSupportHooks fills the slots with built-in objects that
 * answer not available, SetInstance puts a host's engine in their place, and GOVRemoveSupportHooks
 * empties the slots again. EngineHook reports its destruction through a counter, which shows when
 * the slot deletes what it owns. The slots outlive a single test, so each test has to leave its
 * slot empty.
 */
#include "visitors/library/GOVSupportHooks.h"
#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionCheckBleedSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVComputerVisionFindAreasOfInterestSupport.h"
#include "visitors/library/GOVComputerVisionFindImageSupport.h"
#include "visitors/library/GOVComputerVisionSupport.h"
#include "visitors/library/GOVComputerVisionTraceImageSupport.h"

#include <gtest/gtest.h>

namespace {

// A host's engine: available, and counting its deletions so that a slot that deletes too often,
// too early or never shows.
template <typename Hook>
class EngineHook : public Hook {
public:
    // The counter is borrowed and must outlive the hook, so the tests empty the slot before their
    // local counters go out of scope.
    explicit EngineHook(int* deletions) : mDeletions(deletions) {}
    ~EngineHook() override { ++*mDeletions; }
    bool IsAvailable() const override { return true; }

private:
    int* mDeletions;
};

template <typename Hook>
class SupportHookTest : public ::testing::Test {
protected:
    // Empties the slot even after a failed assertion, because the install test begins by expecting
    // nullptr.
    void TearDown() override { Hook::SetInstance(nullptr); }
};

using HookTypes = ::testing::Types<
    GOVBarcodeSupport, GOVComputerVisionSupport, GOVComputerVisionAddBleedAroundContourSupport,
    GOVComputerVisionCheckBleedAroundContourSupport, GOVComputerVisionCheckBleedSupport,
    GOVComputerVisionContourSupport, GOVComputerVisionFindAreasOfInterestSupport,
    GOVComputerVisionFindImageSupport, GOVComputerVisionTraceImageSupport>;
TYPED_TEST_SUITE(SupportHookTest, HookTypes);

TYPED_TEST(SupportHookTest, BuiltInObjectIsInstalledAndRemovedAndAnswersNotAvailable) {
    ASSERT_EQ(TypeParam::Instance(), nullptr);
    GOVInstallSupportHooks();
    ASSERT_NE(TypeParam::Instance(), nullptr);
    // A filled slot does not mean that an engine is there; IsAvailable has to be asked as well.
    EXPECT_FALSE(TypeParam::Instance()->IsAvailable());
    GOVRemoveSupportHooks();
    EXPECT_EQ(TypeParam::Instance(), nullptr);
}

TYPED_TEST(SupportHookTest, ReplacingDeletesThePreviousObjectExactlyOnce) {
    int firstDeletions = 0;
    int secondDeletions = 0;
    // There is no matching delete: SetInstance hands ownership to the slot.
    auto* first = new EngineHook<TypeParam>(&firstDeletions);
    auto* second = new EngineHook<TypeParam>(&secondDeletions);

    TypeParam::SetInstance(first);
    EXPECT_TRUE(TypeParam::Instance()->IsAvailable());
    // Installing the same object again must neither delete it nor leave the slot dangling.
    TypeParam::SetInstance(first);
    EXPECT_EQ(firstDeletions, 0);
    EXPECT_EQ(TypeParam::Instance(), first);

    TypeParam::SetInstance(second);
    EXPECT_EQ(firstDeletions, 1);
    EXPECT_EQ(secondDeletions, 0);
    EXPECT_EQ(TypeParam::Instance(), second);

    // Storing nullptr deletes second, while the count of first has to stay at 1.
    TypeParam::SetInstance(nullptr);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    EXPECT_EQ(firstDeletions, 1);
    EXPECT_EQ(secondDeletions, 1);
}

TYPED_TEST(SupportHookTest, RemovingDeletesAHostsObject) {
    int deletions = 0;
    GOVInstallSupportHooks();
    // Takes the built-in object's place, so the removal below meets an object that the install did
    // not put there.
    TypeParam::SetInstance(new EngineHook<TypeParam>(&deletions));
    GOVRemoveSupportHooks();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
}

TEST(BarcodeSupportTest, BuiltInObjectOffersNoTypesAndNoDataMatrixOptions) {
    GOVBarcodeSupport builtIn;
    EXPECT_EQ(builtIn.GetTypeNames().GetCount(), 0);
    for (int32_t type : {0, 1, -1}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(builtIn.HasDataMatrixOptions(type));
    }
}

} // namespace
