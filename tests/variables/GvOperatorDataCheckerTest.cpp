/*
 * Tests the check that warns when a variable holds settings this version does not understand. One
 * test reads variables from a preset file, the other builds a graph with a cycle by hand; both
 * hand the set and a variable to the checker and compare its answer, 1 or 0, with the message it
 * fills in.
 */
#include "variables/GvOperatorDataChecker.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvVariableSet.h"

#include "tests/variables/EvaluationTestSupport.h"
#include "tests/variables/VariablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vtest::Text;
using vtest::Utf8;

const char* const kNotSupported = "This variable has settings not supported by this version of "
                                  "the software. These may be removed when saving.";

TEST(GvOperatorDataCheckerTest, SettingsOfANewerVersionAreReported) {
    GvVariableSet set;
    GxfXmlPreset::ReadPresetFile(
        Text((std::string(QZV_SOURCE_DIR) + "/tests/variables/data/unknown.ovs").c_str()), set);
    ASSERT_TRUE(set.IsValid());
    const struct {
        const char* name;
        int32_t answer;
        const char* message;
    } cases[] = {
        // An unknown operator keeps any data; its child, a constant of data version 3, does not
        // understand its own.
        {"Ticket", 1, kNotSupported},
        {"Odd", 0, ""},
    };
    GvOperatorDataChecker checker;
    EXPECT_EQ(checker.GetSupportedVersion(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message starts with other text, so the empty result for the second variable shows
        // that the check clears it.
        GString message = Text("stale");
        EXPECT_EQ(checker.Check(set, set.GetVariable(Text(c.name)), message), c.answer);
        EXPECT_EQ(Utf8(message), c.message);
    }
}

// Graphs read from files may hold cycles; the walk still ends, and still finds the operator.
TEST(GvOperatorDataCheckerTest, CyclesEndTheWalk) {
    for (const bool understood : {true, false}) {
        SCOPED_TRACE(understood);
        GvVariableSet set;
        set.AddVariable(Text("V"), GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
        GvOperatorGraph& graph = set.GetVariable(Text("V")).GetGraph();
        const GvNode root = vtest::Build(graph, vtest::Op("first", {vtest::Op("not")}));
        const GvNode inner = graph.GetChild(root, 0);
        const GvNode constant(new GvOperatorConstant());
        // No data is needed here: the version alone decides whether the constant counts as
        // understood, 1 being known and 3 too new.
        constant->ReadDataFrom(nullptr, understood ? 1 : 3);
        graph.AddChild(inner, constant);
        // The "not" node and the constant now refer to each other. The constant can only be
        // reached through this cycle, so the walk has to enter it and still stop.
        graph.AddChild(constant, inner);
        GString message;
        GvOperatorDataChecker checker;
        EXPECT_EQ(checker.Check(set, set.GetVariable(Text("V")), message), understood ? 0 : 1);
        EXPECT_EQ(Utf8(message), understood ? "" : kNotSupported);
    }
}

} // namespace
