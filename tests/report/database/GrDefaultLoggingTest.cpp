/*
 * Tests the state a GrDefaultLogging holds by itself, without a document or database: severity,
 * report mode, sign-off, customised messages and the serial for unique ids. Small subclasses make
 * the base usable and let a test plant a configuration pointer. The tests cover the starting
 * values, how setters affect each other, what a copy shares or owns, and the lookup of category
 * names.
 */
#include "report/database/GrDefaultLogging.h"

#include "report/values/GRDBCustomMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Supplies fixed answers for the two overrides; no test here reads 42 or 3.
class GrDefaultLoggingTestLogging : public GrDefaultLogging {
public:
    int32_t GetActionID() const override { return 42; }
    int32_t GetCategory() const override { return 3; }
};

// Any non-null pointer serves: the logging base only keeps it.
GrRecordConfiguration* FakeConfiguration() {
    // Static, so repeated calls give the same address and a copied pointer can be compared with a
    // new call. It must never be dereferenced, as no configuration lies behind it.
    static int placeholder;
    return reinterpret_cast<GrRecordConfiguration*>(&placeholder);
}

// Opens the inherited configuration pointer to the tests, so that one can be set without preparing
// a real configuration.
class ConfiguredLogging : public GrDefaultLoggingTestLogging {
public:
    void SetConfiguration(GrRecordConfiguration* configuration) {
        mRecordConfiguration = configuration;
    }
};

TEST(GrDefaultLoggingTest, ANewLoggingBaseDoesNotLog) {
    const GrDefaultLoggingTestLogging logging;
    EXPECT_EQ(logging.GetSeverity(), 1);
    EXPECT_EQ(logging.GetReportMode(), 2);
    EXPECT_FALSE(logging.IsSignOffAllowed());
    EXPECT_FALSE(logging.CanReportFailure());
    EXPECT_FALSE(logging.ReportsOnlySelected());
    EXPECT_EQ(logging.GetRecordConfiguration(), nullptr);
    EXPECT_EQ(logging.GetCustomMessages(), nullptr);
    EXPECT_FALSE(logging.HasCustomMessages());
    EXPECT_FALSE(logging.IsCollectingAll());
    EXPECT_FALSE(logging.HasCustomObjectID());
    EXPECT_FALSE(logging.UsesUniqueObjectID());
    EXPECT_FALSE(logging.UsesUniqueRemovedID());
}

// Turning on raises the severity to at least 2 and keeps a higher one: 1 becomes 2, while 3 stays
// 3. Turning off gives 1 whatever it was before.
TEST(GrDefaultLoggingTest, SeverityFlagsTurnLoggingOnOrOffAndForbidSignOff) {
    const struct {
        int32_t severity;
        bool on;
        int32_t result;
    } cases[] = {
        {1, true, 2}, {2, true, 2}, {3, true, 3}, {1, false, 1}, {2, false, 1}, {3, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.severity) + (c.on ? " on" : " off"));
        GrDefaultLoggingTestLogging logging;
        logging.SetSeverity(c.severity);
        // Allowed first, so that the false checked below can come only from SetSeverityFlags.
        logging.SetAllowSignOff(true);
        logging.SetSeverityFlags(c.on);
        EXPECT_EQ(logging.GetSeverity(), c.result);
        EXPECT_FALSE(logging.IsSignOffAllowed());
    }
}

TEST(GrDefaultLoggingTest, ACopyOwnsItsMessagesSharesTheConfigurationAndDoesNotCollect) {
    ConfiguredLogging logging;
    logging.SetSeverity(3);
    logging.SetReportMode(1);
    logging.SetAllowSignOff(true);
    logging.SetCustomObjectID(true);
    logging.UseUniqueObjectID();
    logging.SetConfiguration(FakeConfiguration());
    // Also provides the message list, which is null in a new object and is used a few lines below.
    logging.BeginMessageCollection();
    GRDBCustomMessage entry(5201010);
    entry.mTexts.Set("enUS", "custom");
    logging.GetCustomMessages()->Append(entry);

    // Copied in the middle of a collection, to show that the collecting state stays behind while
    // the messages come along.
    const ConfiguredLogging copy(logging);
    EXPECT_EQ(copy.GetSeverity(), 3);
    EXPECT_EQ(copy.GetReportMode(), 1);
    EXPECT_TRUE(copy.IsSignOffAllowed());
    EXPECT_TRUE(copy.HasCustomObjectID());
    EXPECT_TRUE(copy.UsesUniqueObjectID());
    // A copy keeps the serial of its source and does not draw a new one.
    EXPECT_EQ(copy.GetFixedSerial(), logging.GetFixedSerial());
    EXPECT_EQ(copy.GetRecordConfiguration(), FakeConfiguration());
    EXPECT_TRUE(logging.IsCollectingAll());
    EXPECT_FALSE(copy.IsCollectingAll());
    ASSERT_NE(copy.GetCustomMessages(), nullptr);
    EXPECT_NE(copy.GetCustomMessages(), logging.GetCustomMessages());
    EXPECT_TRUE(copy.HasCustomMessages());
    // Emptying the source's texts while the copy keeps its own proves that the entries are
    // separate too, not just the lists.
    logging.GetCustomMessages()->ClearTexts();
    EXPECT_FALSE(logging.HasCustomMessages());
    EXPECT_TRUE(copy.HasCustomMessages());

    logging.EndMessageCollection();
    EXPECT_FALSE(logging.IsCollectingAll());
    // Ending the collection lets go of the configuration, unlike the messages.
    EXPECT_EQ(logging.GetRecordConfiguration(), nullptr);
    EXPECT_NE(logging.GetCustomMessages(), nullptr) << "the messages stay after the collection";
}

TEST(GrDefaultLoggingTest, EveryUniqueIdTakesAFreshSerial) {
    GrDefaultLoggingTestLogging first;
    GrDefaultLoggingTestLogging second;
    first.UseUniqueObjectID();
    second.UseUniqueRemovedID();
    const int32_t taken = first.GetFixedSerial();
    EXPECT_NE(second.GetFixedSerial(), taken);
    // An object has one serial for both kinds of unique id, so asking for the second kind replaces
    // the number taken for the first.
    first.UseUniqueRemovedID();
    EXPECT_NE(first.GetFixedSerial(), taken);
    EXPECT_TRUE(first.UsesUniqueObjectID() && first.UsesUniqueRemovedID());
    // Clearing one kind leaves the flag of the other as it was.
    first.ClearUniqueObjectID();
    EXPECT_FALSE(first.UsesUniqueObjectID());
    EXPECT_TRUE(first.UsesUniqueRemovedID());
}

// Samples the range and both its edges: 0 and 19 are the first and last categories, -1 and 20 lie
// just outside.
TEST(GrDefaultLoggingTest, TheTwentyReportCategories) {
    const struct {
        int32_t index;
        const char* name;
    } cases[] = {
        {0, "None"},
        {1, "Custom"},
        {2, "Fix"},
        {3, "Check"},
        {9, "ColourRetouchInfo"},
        {11, "EngineFlavorInfo"},
        {15, "AnticipatedFailure"},
        {19, "PageColorType"},
        {20, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GBuffer::ToStdString(GetReportCategoryName(c.index)), c.name) << c.index;
}

} // namespace
