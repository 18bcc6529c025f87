// Layers: usage states, intents, the print usage written back (also where /Usage is shared),
// names, matching, visibility in a state map and the removal of references.
#include "model/elements/GOOCGroup.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/OCTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace goocgrouptest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using octest::OCDocument;
using octest::Utf8;

// Checks a layer against the PDF dictionary behind it: the tests put entries such as /Usage or
// /Intent there and ask the layer what it reads, or call a setter and look at the entries it
// leaves. Usage has three values throughout: 0 for on, 1 for off and 2 for not set. Missing or
// malformed usage reads as not set, while a malformed intent or a missing name throws
// GAExWrongObjectType. The later tests cover visibility, the removal of references and visiting.
// Each test builds its own OCDocument, so none depends on another.
TEST(GOOCGroupTest, UsageStatesReadFromTheUsageDictionary) {
    struct Case {
        const char* name;
        const char* category; // null: no /Usage at all
        const char* stateKey;
        const char* state; // null: the state is a number
        int view, print, exportUsage;
    } cases[] = {
        {"no usage", nullptr, nullptr, nullptr, 2, 2, 2},
        {"print off", "Print", "PrintState", "OFF", 2, 1, 2},
        {"print on", "Print", "PrintState", "ON", 2, 0, 2},
        {"lower-case name", "Print", "PrintState", "On", 2, 2, 2},
        {"view on", "View", "ViewState", "ON", 0, 2, 2},
        {"export off", "Export", "ExportState", "OFF", 2, 2, 1},
        {"state of another kind", "View", "ViewState", nullptr, 2, 2, 2},
        {"state under the wrong key", "Print", "ViewState", "ON", 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each row, so an earlier /Usage cannot linger.
        OCDocument oc;
        GOOCGroup* group = oc.Group("Layer");
        if (c.category) {
            // For the row with print off this nests three levels: /Usage holds /Print, which holds
            // /PrintState with the name OFF. The state has to be a name in capitals: On and a
            // number both read as not set.
            const GAObject state = c.state ? oc.Name(c.state) : oc.Number(1);
            group->GetDict().Put("Usage", oc.Dict({{c.category, oc.Dict({{c.stateKey, state}})}}));
        }
        // All three are read in every row, so a state set for one purpose cannot show up under
        // another.
        EXPECT_EQ(group->GetViewUsage(), c.view);
        EXPECT_EQ(group->GetPrintUsage(), c.print);
        EXPECT_EQ(group->GetExportUsage(), c.exportUsage);
    }
    // A /Usage that is no dictionary reads as not set.
    OCDocument oc;
    GOOCGroup* group = oc.Group("Layer");
    group->GetDict().Put("Usage", oc.Name("Print"));
    EXPECT_EQ(group->GetPrintUsage(), GOOCGroup::kUsageNotSet);
}

// The setter returns whether it changed anything. Setting the state that is already there, or
// unsetting one that was never set, must return false.
TEST(GOOCGroupTest, SetPrintUsageWritesOrRemovesThePrintDictionary) {
    struct Case {
        const char* name;
        const char* before; // /PrintState before, null: no /Usage
        int usage;
        bool changed;
        int after;
        bool printKept;
    } cases[] = {
        {"none on a layer without usage", nullptr, 2, false, 2, false},
        {"none removes print", "ON", 2, true, 2, false},
        {"on on a layer without usage", nullptr, 0, true, 0, true},
        {"off over on", "ON", 1, true, 1, true},
        {"the same state", "OFF", 1, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OCDocument oc;
        GOOCGroup* group = oc.Group("Layer");
        if (c.before)
            group->GetDict().Put(
                "Usage", oc.Dict({{"Print", oc.Dict({{"PrintState", oc.Name(c.before)}})}}));
        EXPECT_EQ(group->SetPrintUsage(static_cast<GOOCGroup::Usage>(c.usage)), c.changed);
        EXPECT_EQ(group->GetPrintUsage(), c.after);
        const GAObject usage = group->GetDict().Get("Usage");
        // There was nothing to remove, so no /Usage may be created either. The row ends here
        // because the checks below need a dictionary.
        if (!c.before && c.usage == 2) {
            EXPECT_TRUE(usage.IsNull());
            continue;
        }
        ASSERT_EQ(usage.GetType(), GAObjectImp::kDict);
        // Unsetting takes out /Print only; /Usage itself stays, even when that leaves it empty.
        EXPECT_EQ(GADict(usage).HasKey("Print"), c.printKept);
        if (!c.before) {
            // Made from nothing: both dictionaries are indirect objects.
            EXPECT_FALSE(usage.IsDirect());
            EXPECT_FALSE(GADict(usage).Get("Print").IsDirect());
        }
    }
}

// Two layers can point at one indirect object, and writing to it in place would change both.
// Sharing is tried at two levels: one common /Usage, or separate /Usage dictionaries with a common
// /Print.
TEST(GOOCGroupTest, ASharedUsageDictionaryIsCopiedBeforeItChanges) {
    for (const bool sharePrint : {false, true}) {
        SCOPED_TRACE(sharePrint ? "shared /Print" : "shared /Usage");
        OCDocument oc;
        GOOCGroup* a = oc.Group("A");
        GOOCGroup* b = oc.Group("B");
        // Indirect, so that both layers refer to this one object and not to copies of it.
        const GADict print = oc.Dict({{"PrintState", oc.Name("ON")}}, GAObjectImp::kCreateIndirect);
        if (sharePrint) {
            a->GetDict().Put("Usage", oc.Dict({{"Print", print}}));
            b->GetDict().Put("Usage", oc.Dict({{"Print", print}}));
        } else {
            const GADict usage = oc.Dict({{"Print", print}}, GAObjectImp::kCreateIndirect);
            a->GetDict().Put("Usage", usage);
            b->GetDict().Put("Usage", usage);
        }
        EXPECT_TRUE(a->SetPrintUsage(GOOCGroup::kUsageOff));
        EXPECT_EQ(a->GetPrintUsage(), GOOCGroup::kUsageOff);
        EXPECT_EQ(b->GetPrintUsage(), GOOCGroup::kUsageOn);
        // Looks at the shared object itself: a's new state has to be in a copy, while this one
        // still says ON.
        EXPECT_TRUE(GADict(print).GetName("PrintState").EqualsChars("ON"));
        // Removal is a change too and must stay within a's own dictionaries.
        EXPECT_TRUE(a->SetPrintUsage(GOOCGroup::kUsageNotSet));
        EXPECT_EQ(b->GetPrintUsage(), GOOCGroup::kUsageOn);
    }
}

TEST(GOOCGroupTest, IntentsAreNamesOrAnArrayOfNames) {
    OCDocument oc;
    GOOCGroup* group = oc.Group("Layer");
    // Joins the names with single spaces, so one string shows both content and order. The table is
    // new on each call, so names from an earlier call cannot pile up.
    const auto intents = [&] {
        GTable<GBuffer> out;
        group->GetIntents(out);
        std::string joined;
        for (int32_t i = 0; i < out.GetCount(); ++i)
            joined += (i ? " " : "") + std::string(out[i].Data(), size_t(out[i].Length()));
        return joined;
    };
    EXPECT_EQ(intents(), "");
    group->GetDict().Put("Intent", oc.Name("Design"));
    EXPECT_EQ(intents(), "Design");
    group->GetDict().Put("Intent", oc.Array({oc.Name("View"), oc.Name("Design")}));
    EXPECT_EQ(intents(), "View Design");
    // One wrong element spoils the whole array: the valid View before it does not prevent the
    // exception.
    group->GetDict().Put("Intent", oc.Array({oc.Name("View"), oc.Number(3)}));
    GTable<GBuffer> out;
    EXPECT_THROW(group->GetIntents(out), GAExWrongObjectType);
    // A text string is not a name, even with the right letters.
    group->GetDict().Put("Intent", oc.Text("View"));
    EXPECT_THROW(group->GetIntents(out), GAExWrongObjectType);
}

TEST(GOOCGroupTest, NameDescriptionAndMatching) {
    OCDocument oc;
    GOOCGroup* group = oc.Group("Layer 1");
    // The x at the start shows that Describe appends to the string instead of replacing it.
    GString described("x");
    group->Describe(described);
    EXPECT_EQ(Utf8(described), "x'Layer 1'");

    group->SetName(GString("Die Cut"));
    EXPECT_EQ(Utf8(group->GetName()), "Die Cut");
    struct Case {
        const char* pattern;
        bool ignoreCase, substring, invert, regex, matches;
    } cases[] = {
        {"Die Cut", false, false, false, false, true},
        {"die cut", false, false, false, false, false},
        {"die cut", true, false, false, false, true},
        {"Cut", false, true, false, false, true},
        {"Cut", false, false, false, false, false},
        {"Cut", false, false, true, false, true},
        {"D.e C[a-z]+", false, false, false, true, true},
        {"([", false, true, false, true, false},
    };
    // Without substring or regex the pattern has to equal the whole name, so Cut fails against Die
    // Cut, and invert turns that failure into a match. In D.e C[a-z]+ the dot takes the i and the
    // bracket takes ut. The malformed expression ([ gives no match and no exception.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(
            group->NameMatches(GString(c.pattern), c.ignoreCase, c.substring, c.invert, c.regex),
            c.matches);
    }
    // A layer without a name has nothing to describe or match.
    group->GetDict().Remove("Name");
    EXPECT_THROW(group->GetName(), GAExWrongObjectType);
    GString out;
    EXPECT_THROW(group->Describe(out), GAExWrongObjectType);
}

// A layer missing from the map is visible; only an entry of false hides it.
TEST(GOOCGroupTest, VisibleUnlessTheMapSwitchesItOff) {
    OCDocument oc;
    GOOCGroup* a = oc.Group("A");
    GOOCGroup* b = oc.Group("B");
    GDict<GOOCGroup*, bool> state;
    EXPECT_TRUE(a->IsVisible(state));
    state.Set(a, false);
    state.Set(b, true);
    EXPECT_FALSE(a->IsVisible(state));
    EXPECT_TRUE(b->IsVisible(state));
    EXPECT_FALSE(a->IsMemberDict());
    EXPECT_TRUE(a->RefersTo(a));
    EXPECT_FALSE(a->RefersTo(b));
    GTable<GOOCGroup*> groups;
    a->CollectGroups(groups);
    // Collecting the same layer twice must leave it in the table once.
    a->CollectGroups(groups);
    EXPECT_EQ(groups.GetCount(), 1);
    EXPECT_TRUE(a->GetKindSet().Intersects(GOObjectKindSet(53)));
    EXPECT_TRUE(a->GetKindSet().Intersects(GOObjectKindSet(1)));
}

// The flag decides what becomes of an array that loses its last element: true removes the key, as
// with OFF, and false leaves an empty array, as with Locked.
TEST(GOOCGroupTest, RemoveReferenceFromArraysAndEntries) {
    OCDocument oc;
    GOOCGroup* a = oc.Group("A");
    GOOCGroup* b = oc.Group("B");
    const GADict holder = oc.Dict({{"ON", oc.Array({a->GetDict(), b->GetDict()})},
                                   {"OFF", oc.Array({a->GetDict()})},
                                   {"Locked", oc.Array({a->GetDict()})},
                                   {"OCGs", a->GetDict()},
                                   {"Other", b->GetDict()}});
    // b's element has to survive, so ON shrinks from 2 to 1 and keeps its key although the flag is
    // true.
    a->RemoveReferenceFrom(holder, "ON", true);
    ASSERT_EQ(holder.GetArray("ON").GetCount(), 1);
    EXPECT_TRUE(holder.GetArray("ON").Get(0) == b->GetDict());
    a->RemoveReferenceFrom(holder, "OFF", true);
    EXPECT_FALSE(holder.HasKey("OFF"));
    a->RemoveReferenceFrom(holder, "Locked", false);
    EXPECT_EQ(holder.GetArray("Locked").GetCount(), 0);
    // Here the entry is the layer itself and not an array, so the key goes even though the flag is
    // false.
    a->RemoveReferenceFrom(holder, "OCGs", false);
    EXPECT_FALSE(holder.HasKey("OCGs"));
    // This entry refers to b, so removing a leaves it alone.
    a->RemoveReferenceFrom(holder, "Other", true);
    EXPECT_TRUE(holder.HasKey("Other"));
}

// Visiting a layer calls the visitor's layer operation; a failure there goes to its handler.
TEST(GOOCGroupTest, ProcessVisitsTheLayer) {
    OCDocument oc;
    GOOCGroup* group = oc.Group("A");
    class ThrowingVisitor : public GORecordingVisitor {
    public:
        void VisitOCGroup(GOOCGroup* visited) override {
            // Recorded before the throw, so mCalls proves that the visit took place and mHandled
            // that the exception reached the handler.
            GORecordingVisitor::VisitOCGroup(visited);
            throw GAExWrongObjectType();
        }
    } visitor;
    group->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitOCGroup"});
    EXPECT_EQ(visitor.mHandled, 1);
    GOCloneStrategyShallow shallow;
    // A layer is not duplicated under the shallow strategy: Clone returns null, and a caller has
    // to expect that.
    EXPECT_EQ(group->Clone(shallow), nullptr);
}

} // namespace goocgrouptest
