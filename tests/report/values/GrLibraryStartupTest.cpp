/*
 * Tests the counted start and end of the report library, which holds a single start of the model
 * library however often it is started itself. The tests watch the model's start count, look up
 * texts that the start registers, and force a failing start through a hook.
 */
#include "report/values/GrLibraryStartup.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "model/GOLibraryStartup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string English(int32_t id) {
    return GString::ToStdString(GetLocalizedStringForLanguage("enUS", id), GUtf8EncodingGet());
}

// Returning false makes the model's start fail at its foundation step.
bool FailFirstStep(int32_t step) {
    return step != kModelStepFoundation;
}

TEST(GrLibraryStartupTest, OnlyTheFirstStartAndTheLastEndReachTheModel) {
    // The model may already be started by others, so the counts are compared with this value and
    // not with zero.
    const int32_t model = GOGetLibraryStartCount();
    ASSERT_TRUE(GrLibraryInit());
    EXPECT_EQ(GOGetLibraryStartCount(), model + 1);
    ASSERT_TRUE(GrLibraryInit());
    EXPECT_EQ(GOGetLibraryStartCount(), model + 1);
    EXPECT_TRUE(GrLibraryExit());
    EXPECT_EQ(GOGetLibraryStartCount(), model + 1);
    EXPECT_TRUE(GrLibraryExit());
    EXPECT_EQ(GOGetLibraryStartCount(), model);
    // An end without a start changes nothing, so the next start still starts.
    EXPECT_TRUE(GrLibraryExit());
    EXPECT_EQ(GOGetLibraryStartCount(), model);
    ASSERT_TRUE(GrLibraryInit());
    EXPECT_EQ(GOGetLibraryStartCount(), model + 1);
    GrLibraryExit();
}

TEST(GrLibraryStartupTest, TheStartRegistersTheThirtyEightEnglishTexts) {
    ASSERT_TRUE(GrLibraryInit());
    const struct {
        int32_t id;
        const char* text;
    } samples[] = {
        {5201000, "(%1x)"},
        {5201002, "(%1x on page %2)"},
        {5201017, "off"},
        {5201030, "Unknown color space"},
        {5201046, "Empty pattern color space"},
        {5201065, "more than"},
        {5201071, "%EngineFlavor% %PreflightDateTime% %HostAppName%"},
        {5201080, "%1 sq %2"},
        {5201090, "Bad custom report messages dictionary"},
    };
    for (const auto& sample : samples)
        EXPECT_EQ(English(sample.id), sample.text) << sample.id;
    // An empty result counts as not registered. Scanning all hundred ids also catches a text too
    // many, which the samples alone would not show.
    int32_t count = 0;
    for (int32_t id = 5201000; id <= 5201099; ++id)
        count += English(id).empty() ? 0 : 1;
    EXPECT_EQ(count, 38);
    GrLibraryExit();
}

// The model is taken down for this test, so that its start can fail, and brought up again.
TEST(GrLibraryStartupTest, AFailedStartDoesNotCount) {
    // The number of starts taken away here is given back at the end, so that later tests find the
    // model as it was.
    const int32_t held = GOGetLibraryStartCount();
    for (int32_t i = 0; i < held; ++i)
        GOLibraryShutdown();
    ASSERT_EQ(GOGetLibraryStartCount(), 0);

    SetLibraryStartHook(FailFirstStep);
    EXPECT_FALSE(GrLibraryInit());
    // The hook has to go before the next start, or that one would fail too.
    SetLibraryStartHook(nullptr);
    EXPECT_EQ(GOGetLibraryStartCount(), 0);
    ASSERT_TRUE(GrLibraryInit());
    EXPECT_EQ(GOGetLibraryStartCount(), 1) << "the start after the failed one starts the model";
    EXPECT_EQ(English(5201010), "yes");
    GrLibraryExit();
    EXPECT_EQ(GOGetLibraryStartCount(), 0);

    for (int32_t i = 0; i < held; ++i)
        ASSERT_TRUE(GOLibraryStartup());
}

} // namespace
