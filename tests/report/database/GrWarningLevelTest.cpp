#include "report/database/GrWarningLevel.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrAllowSignOff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

class WarningLevelTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc.CreateNew(); }
    void TearDown() override { mDoc.Close(); }

    GADoc mDoc;
};

TEST_F(WarningLevelTest, EachLevelWritesItsNameAndReadsBack) {
    const struct {
        int32_t level;
        const char* name;
    } kCases[] = {
        {0, "Unknown"}, {1, "Ignore"}, {2, "Caution"}, {3, "Enforce"}, {4, "Default"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const GAObject stored = GrWarningLevel(c.level).Write(mDoc);
        ASSERT_TRUE(stored->AsName());
        EXPECT_TRUE(GAName(stored).Equals(GBuffer(c.name)));
        EXPECT_EQ(GrWarningLevel(stored).GetLevel(), c.level);
    }
}

TEST_F(WarningLevelTest, StoredFormsThatAreNotATableNameReadAsUnknown) {
    const struct {
        const char* what;
        std::function<GAObject(const GADoc&)> make;
    } kCases[] = {
        {"name in other letter case",
         [](const GADoc& d) { return GAName(d, GBuffer("caution"), 0); }},
        {"name with a trailing byte",
         [](const GADoc& d) { return GAName(d, GBuffer("Enforce "), 0); }},
        {"empty name", [](const GADoc& d) { return GAName(d, GBuffer(""), 0); }},
        {"number of a level", [](const GADoc& d) { return GANumber(d, 3, 0); }},
        {"string of a level name",
         [](const GADoc& d) { return GAString(d, GString("Enforce"), 0); }},
        {"boolean", [](const GADoc& d) { return GABool(d, true, 0); }},
        {"null", [](const GADoc&) { return GAObject(); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GrWarningLevel(c.make(mDoc)).GetLevel(), GrWarningLevel::kUnknown);
    }
}

TEST_F(WarningLevelTest, SignOffReadsOnlyBooleans) {
    const struct {
        const char* what;
        std::function<GAObject(const GADoc&)> make;
        bool expected;
    } kCases[] = {
        {"true", [](const GADoc& d) { return GABool(d, true, 0); }, true},
        {"false", [](const GADoc& d) { return GABool(d, false, 0); }, false},
        {"number 1", [](const GADoc& d) { return GANumber(d, 1, 0); }, false},
        {"name true", [](const GADoc& d) { return GAName(d, GBuffer("true"), 0); }, false},
        {"null", [](const GADoc&) { return GAObject(); }, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GrAllowSignOff(c.make(mDoc)).IsAllowed(), c.expected);
    }
    for (const bool allowed : {false, true}) {
        const GAObject stored = GrAllowSignOff(allowed).Write(mDoc);
        ASSERT_TRUE(stored->AsBool());
        EXPECT_EQ(GABool(stored).GetValue(), allowed);
    }
}

} // namespace
