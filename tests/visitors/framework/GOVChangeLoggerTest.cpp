#include "visitors/framework/GOVChangeLoggerNull.h"

#include "core/text/GString.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// An action described in two languages.
class DescribedVisitor : public GOVisitorBase {
public:
    GOVisitorBase* Clone() const override { return new DescribedVisitor(*this); }
    int32_t GetKind() const override { return kChange; }
    int32_t GetCategory() const override { return 2; }
    bool ModifiesDocument() const override { return true; }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void CollectDescriptions(Descriptions& out) const override {
        out.Append({GString("en"), GString("Convert colours")});
        out.Append({GString("de"), GString("Farben konvertieren")});
    }

private:
    GOProcessingStrategyDefault mStrategy;
};

// Keeps what each record operation was handed.
class KeepingLogger : public GOVChangeLogger {
public:
    void ReservedFirst() override {}
    void ReservedSecond() override {}
    void RecordChange(const Descriptions& descriptions, uint32_t flags) override {
        Keep("change", descriptions, flags);
    }
    void RecordChangedArea(const Descriptions& descriptions, uint32_t flags,
                           const GRectBase<double>& before,
                           const GRectBase<double>& after) override {
        Keep("area", descriptions, flags);
        mBefore = before;
        mAfter = after;
    }
    void RecordOtherChange(const Descriptions& descriptions, uint32_t flags) override {
        Keep("other", descriptions, flags);
    }

    std::vector<std::string> mRecords;
    std::vector<std::pair<GString, GString>> mTexts;
    uint32_t mFlags = 0;
    GRectBase<double> mBefore;
    GRectBase<double> mAfter;

private:
    void Keep(const char* record, const Descriptions& descriptions, uint32_t flags) {
        mRecords.push_back(record);
        for (int32_t i = 0; i < descriptions.GetCount(); ++i)
            mTexts.push_back(descriptions[i]);
        mFlags = flags;
    }
};

TEST(GOVChangeLoggerTest, EachLogHandsTheVisitorsDescriptionsAndFlagsToItsRecord) {
    const GRectBase<double> before(1, 2, 3, 4);
    const GRectBase<double> after(5, 6, 7, 8);
    struct Case {
        const char* log;
        std::function<void(GOVChangeLogger&, const GOVisitorBase&)> call;
        const char* record;
    };
    const Case cases[] = {
        {"LogChange", [](GOVChangeLogger& l, const GOVisitorBase& v) { l.LogChange(v); }, "change"},
        {"LogChangedArea",
         [&](GOVChangeLogger& l, const GOVisitorBase& v) { l.LogChangedArea(v, before, after); },
         "area"},
        {"LogOtherChange", [](GOVChangeLogger& l, const GOVisitorBase& v) { l.LogOtherChange(v); },
         "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        DescribedVisitor visitor;
        visitor.SetFlags(0x21);
        KeepingLogger logger;
        c.call(logger, visitor);
        EXPECT_EQ(logger.mRecords, std::vector<std::string>{c.record});
        const std::vector<std::pair<GString, GString>> texts = {
            {GString("en"), GString("Convert colours")},
            {GString("de"), GString("Farben konvertieren")}};
        EXPECT_TRUE(logger.mTexts == texts);
        EXPECT_EQ(logger.mFlags, 0x21u);
    }
    DescribedVisitor visitor;
    KeepingLogger logger;
    logger.LogChangedArea(visitor, before, after);
    EXPECT_TRUE(logger.mBefore.IsNearlyEqual(before));
    EXPECT_TRUE(logger.mAfter.IsNearlyEqual(after));
}

TEST(GOVChangeLoggerTest, InstanceModeSwitchesNestAndRestore) {
    // On at start: the global logger, the same one on every call.
    GOVChangeLogger* global = GOVChangeLoggerNull::Instance();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(GOVChangeLoggerNull::Instance(), global);

    const bool outer = GOVChangeLoggerNull::SetInstanceMode(false);
    EXPECT_TRUE(outer);
    GOVChangeLogger* local = GOVChangeLoggerNull::Instance();
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local, global);
    EXPECT_EQ(GOVChangeLoggerNull::Instance(), local);

    const bool inner = GOVChangeLoggerNull::SetInstanceMode(true);
    EXPECT_FALSE(inner);
    EXPECT_EQ(GOVChangeLoggerNull::Instance(), global);

    GOVChangeLoggerNull::RestoreInstanceMode(inner);
    EXPECT_EQ(GOVChangeLoggerNull::Instance(), local);
    GOVChangeLoggerNull::RestoreInstanceMode(outer);
    EXPECT_EQ(GOVChangeLoggerNull::Instance(), global);
    EXPECT_TRUE(GOVChangeLoggerNull::SetInstanceMode(true));
}

} // namespace
