#include "visitors/library/GOVSelectOperatorRoll.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "tests/visitors/framework/GOSelectTestObjects.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using recordfile::RecordDocument;
using selecttest::Objects;

class GOVSelectOperatorRollTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }
};

std::string OVSelectOperatorRollText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Entries listed top first: the first one ends up at bit 0.
int32_t StackOf(const std::vector<bool>& topFirst) {
    GOSelectable stack;
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
        stack.PushSelection(*it);
    return stack.GetSelectionStack();
}

TEST_F(GOVSelectOperatorRollTest, RotatesTheTopEntriesOfEveryObjectOffered) {
    // Each case follows one entry: it alone is true, so its new depth shows where it went.
    struct Case {
        const char* what;
        int32_t depth;
        int32_t distance;
        std::vector<bool> before; // top first
        std::vector<bool> after;
    };
    const Case cases[] = {
        // A, B, C -> C, A, B with A = 1, B = 0, C = 0 and so on.
        {"3,2 moves A", 3, 2, {true, false, false}, {false, true, false}},
        {"3,2 moves C", 3, 2, {false, false, true}, {true, false, false}},
        {"3,2 moves B", 3, 2, {false, true, false}, {false, false, true}},
        // A, B, C, D -> B, C, A, D.
        {"3,1 moves A", 3, 1, {true, false, false, false}, {false, false, true, false}},
        {"3,1 keeps D", 3, 1, {false, false, false, true}, {false, false, false, true}},
        {"2,1 swaps", 2, 1, {true, false, true}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectOperatorRoll roll(c.depth, c.distance);
        Objects objects;
        GOSelectable expected;
        for (auto it = c.after.rbegin(); it != c.after.rend(); ++it)
            expected.PushSelection(*it);
        std::vector<GOSelectable*> offered = {&objects.path,       &objects.text,
                                              &objects.page,       &objects.document,
                                              &objects.annotation, &objects.subPath};
        for (GOSelectable* object : offered)
            for (auto it = c.before.rbegin(); it != c.before.rend(); ++it)
                object->PushSelection(*it);
        roll.VisitPath(&objects.path);
        roll.VisitText(&objects.text);
        roll.VisitPage(&objects.page);
        roll.VisitDocument(&objects.document);
        roll.VisitAnnotation(&objects.annotation);
        roll.VisitSubPath(&objects.subPath);
        for (GOSelectable* object : offered)
            EXPECT_EQ(object->GetSelectionStack(), expected.GetSelectionStack());
    }
}

TEST_F(GOVSelectOperatorRollTest, SwappingTwiceRestoresAndLeavesPushNothing) {
    GOVSelectOperatorRoll roll(2, 1);
    Objects objects;
    const int32_t before = StackOf({true, false, true, true});
    for (bool entry : {true, true, false, true})
        objects.form.PushSelection(entry);
    const int32_t formBefore = objects.form.GetSelectionStack();
    objects.path.PushSelection(true);
    objects.path.PushSelection(true);
    objects.path.PushSelection(false);
    objects.path.PushSelection(true);
    ASSERT_EQ(objects.path.GetSelectionStack(), before);

    roll.VisitPath(&objects.path);
    EXPECT_NE(objects.path.GetSelectionStack(), before);
    roll.VisitPath(&objects.path);
    EXPECT_EQ(objects.path.GetSelectionStack(), before);

    // A container is rolled once at its entry; leaving it changes nothing more.
    roll.EnterForm(&objects.form);
    roll.LeaveForm(&objects.form);
    roll.EnterForm(&objects.form);
    roll.LeaveForm(&objects.form);
    EXPECT_EQ(objects.form.GetSelectionStack(), formBefore);
}

TEST_F(GOVSelectOperatorRollTest, BitRollEqualsARotatedListForEveryDepthAndDistance) {
    std::mt19937 random(20261217);
    for (int32_t depth = 1; depth <= 32; ++depth) {
        for (int32_t distance = 1; distance < depth; ++distance) {
            for (int round = 0; round < 4; ++round) {
                // The model: entries as a list, top first, rotated as the action list sees it.
                std::vector<bool> entries(32);
                for (size_t i = 0; i < entries.size(); ++i)
                    entries[i] = (random() & 1) != 0;
                std::vector<bool> rolled = entries;
                for (int32_t i = 0; i < depth; ++i)
                    rolled[static_cast<size_t>(i)] =
                        entries[static_cast<size_t>((i + distance) % depth)];

                Objects objects;
                for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                    objects.image.PushSelection(*it);
                GOVSelectOperatorRoll(depth, distance).VisitImage(&objects.image);
                if (objects.image.GetSelectionStack() != StackOf(rolled)) {
                    ADD_FAILURE() << "depth " << depth << " distance " << distance;
                    return;
                }
            }
        }
    }
}

TEST_F(GOVSelectOperatorRollTest, ValidateRefusesNumbersWithoutADefinedRoll) {
    const std::string notPositive = "Line %1: Both size and distance must be positive numbers";
    const std::string tooFar = "Line %1: Distance must be less than size";
    struct Case {
        int32_t depth;
        int32_t distance;
        bool valid;
        std::string why;
    };
    const Case cases[] = {
        {2, 1, true, ""},
        {32, 31, true, ""},
        {3, 3, false, tooFar},
        {3, 4, false, tooFar},
        {3, 0, false, notPositive},
        {0, 1, false, notPositive},
        {-2, -1, false, notPositive},
        // The stack holds 32 entries: a deeper roll would do nothing at all in a run.
        {33, 1, false, notPositive},
        {40, 45, false, tooFar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + "," + std::to_string(c.distance));
        GString why;
        EXPECT_EQ(GOVSelectOperatorRoll(c.depth, c.distance).Validate(why), c.valid);
        EXPECT_EQ(OVSelectOperatorRollText(why), c.why);
    }
}

TEST_F(GOVSelectOperatorRollTest, AStoredRollIsReadIntoItsNumbersAndSettings) {
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    GOVSelectOperatorRoll(7, 5).WriteHeader(record);
    record.WriteLong(1, 4);
    record.WriteLong(2, 3);

    GOVSelectOperatorRoll reader(2, 1);
    EXPECT_TRUE(reader.ReadHeader(record));
    GString text;
    reader.GetDescription(text);
    EXPECT_EQ(OVSelectOperatorRollText(text), "ROLL top 4 selections 3 positions up");
    reader.GetName(text);
    EXPECT_EQ(OVSelectOperatorRollText(text), "ROLL");
    EXPECT_EQ(reader.OperandCount(), 4);
    EXPECT_EQ(reader.StackLevelChange(), 1);
    EXPECT_EQ(reader.GetID(), 4824);
    EXPECT_EQ(reader.GetKind(), GOVisitorBase::kSelect);
    EXPECT_EQ(*GetValueAs<int32_t>(reader.GetSetting(GBuffer("StackDepth")).Get()), 4);
    EXPECT_EQ(*GetValueAs<int32_t>(reader.GetSetting(GBuffer("RollDistance")).Get()), 3);

    // Written again, the record holds the two numbers under their tags and nothing else of the
    // class's own.
    RecordDocument again;
    const GOTaggedRecord out(again.Record(), false, false);
    reader.WriteSettings(out);
    int32_t depth = 0;
    int32_t distance = 0;
    EXPECT_TRUE(out.ReadLong(1, depth));
    EXPECT_TRUE(out.ReadLong(2, distance));
    EXPECT_EQ(depth, 4);
    EXPECT_EQ(distance, 3);
    EXPECT_EQ(out.GetDict().GetCount(), 2);
}

TEST_F(GOVSelectOperatorRollTest, LoadsOnlyLongSettingsAndClonesItsNumbers) {
    GOVSelectOperatorRoll roll(2, 1);
    roll.SetSetting(GBuffer("StackDepth"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    roll.SetSetting(GBuffer("RollDistance"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(3.0)));
    roll.LoadSettings();
    EXPECT_EQ(roll.GetStackDepth(), 5);
    EXPECT_EQ(roll.GetRollDistance(), 1);

    roll.SetSeverity(3);
    std::unique_ptr<GOVisitorBase> clone(roll.Clone());
    auto* copy = dynamic_cast<GOVSelectOperatorRoll*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetStackDepth(), 5);
    EXPECT_EQ(copy->GetRollDistance(), 1);
    EXPECT_EQ(copy->GetSeverity(), GOVSelectOperatorRoll(5, 1).GetSeverity());
    EXPECT_EQ(copy->GetFlags(), 0u);
    EXPECT_EQ(copy->GetSubID(), 0);
}

} // namespace
