// Layer configurations: base states and the ON/OFF lists, switching layers, locked layers,
// names, the order tree read and written back, removal of a layer, and the print usage through
// usage applications.
#include "model/resources/GOOCConfigDict.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCOrderNode.h"
#include "model/resources/GOOCUsageApplication.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/resources/OCTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace goocconfigdicttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using octest::GroupNames;
using octest::OCDocument;
using octest::Utf8;

// Listed layers A to D and a configuration of one's own.
class ConfigFixture : public ::testing::Test {
protected:
    ConfigFixture() {
        a = oc.Group("A");
        b = oc.Group("B");
        c = oc.Group("C");
        d = oc.Group("D");
    }

    // Each call builds a new dictionary, and its keys are in place before the configuration object
    // exists. The pointer returned is deleted by none of the tests.
    GOOCConfigDict* Config(std::initializer_list<std::pair<const char*, GAObject>> entries) {
        return oc.Props().AddConfig(oc.Dict(entries));
    }

    // The tree as text: a layer by its name, a label in quotes, children in brackets.
    static std::string Tree(const GOOCOrderNode& node) {
        // Only children are printed, so a label held by the root itself does not show: the order
        // ["Root" A B] gives "A B". WriteOrder is what proves that such a label was kept.
        std::string text;
        for (const auto& child : node.mChildren) {
            if (!text.empty())
                text += ' ';
            if (child->mGroup)
                text += Utf8(child->mGroup->GetName());
            else
                text += '"' + Utf8(child->mLabel) + '"';
            // A label's children follow it in brackets here, while Written shows the label inside
            // them, as the array holds it: "Label" [D] in the tree is ["Label" D] in the file.
            if (!child->mChildren.empty())
                text += " [" + Tree(*child) + "]";
        }
        return text;
    }

    // An array as text in the same way (labels as strings, layers by name).
    std::string Written(const GAObject& value) {
        // A missing key gives "absent" and an empty array gives an empty text, so the tests can
        // tell a removed list from an emptied one.
        if (value.GetType() != GAObjectImp::kArray)
            return value.IsNull() ? "absent" : "no array";
        // The recursion has no guard against an array that contains itself, so pass only arrays
        // known to end. The self-holding order further down is checked through Tree instead.
        const GAArray array(value);
        std::string text;
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            if (!text.empty())
                text += ' ';
            const GAObject element = array.Get(i);
            if (element.GetType() == GAObjectImp::kArray)
                text += "[" + Written(element) + "]";
            else if (element.GetType() == GAObjectImp::kString)
                text += '"' + Utf8(GAString(element).GetText()) + '"';
            else if (GOOCGroup* group = oc.Props().GetGroup(element))
                text += Utf8(group->GetName());
            else
                text += "?";
        }
        return text;
    }

    // One character per layer in the order A B C D: 1 for on, 0 for off, and a dash when
    // GetGroupStates left the layer out of the dictionary, which IsGroupOn cannot express.
    std::string States(const GOOCConfigDict* config) {
        GDict<GOOCGroup*, bool> states;
        config->GetGroupStates(states);
        std::string text;
        for (GOOCGroup* group : {a, b, c, d}) {
            const bool* on = states.Find(group);
            text += on ? (*on ? '1' : '0') : '-';
        }
        return text;
    }

    std::string OnFlags(const GOOCConfigDict* config) {
        std::string text;
        for (GOOCGroup* group : {a, b, c, d})
            text += config->IsGroupOn(group) ? '1' : '0';
        return text;
    }

    // gtest makes a new fixture for each test, so tests do not share layers. The rows of one table
    // do share the document and its layers, which is why each row makes its own configuration.
    OCDocument oc;
    GOOCGroup* a = nullptr;
    GOOCGroup* b = nullptr;
    GOOCGroup* c = nullptr;
    GOOCGroup* d = nullptr;
};

// The two queries part ways only under Unchanged: for B and C, which no list names, IsGroupOn
// answers off while GetGroupStates reports on. Code that swaps one for the other changes results
// there.
TEST_F(ConfigFixture, BaseStatesAndTheOnOffLists) {
    struct Case {
        const char* name;
        const char* base; // null: absent
        int state;
        const char* isOn;   // A B C D by IsGroupOn
        const char* states; // by GetGroupStates
    } cases[] = {
        {"absent", nullptr, 0, "1110", "1110"},
        {"ON", "ON", 0, "1110", "1110"},
        {"OFF", "OFF", 1, "1000", "1000"},
        {"Unchanged", "Unchanged", 2, "1000", "1110"},
        {"another name", "Maybe", 0, "1110", "1110"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A is listed ON, D OFF; B and C nowhere.
        GOOCConfigDict* config =
            Config({{"ON", oc.Array({a->GetDict()})}, {"OFF", oc.Array({d->GetDict()})}});
        // The key is added after the configuration object was made, so the OFF and Unchanged rows
        // pass only if the base state is not fixed at construction.
        if (k.base)
            config->GetDict().Put("BaseState", oc.Name(k.base));
        EXPECT_EQ(config->GetBaseState(), k.state);
        EXPECT_EQ(OnFlags(config), k.isOn);
        EXPECT_EQ(States(config), k.states);
    }
    // A base state of another kind reads as ON.
    GOOCConfigDict* numbered = Config({{"BaseState", oc.Number(1)}});
    // The number 1 is also what GetBaseState returns for OFF in the table, so a reader that took
    // the stored number as the state would fail here.
    EXPECT_EQ(numbered->GetBaseState(), GOOCConfigDict::kBaseOn);
}

// A layer is listed only where the base state does not already give the wanted result. Switching A
// on under ON just takes it out of OFF, leaving "B"; under OFF or Unchanged it must also enter ON.
// Switching it off under OFF just takes it out of ON.
TEST_F(ConfigFixture, SwitchingLayers) {
    struct Case {
        const char* base;
        bool on;
        const char* onAfter;
        const char* offAfter;
    } cases[] = {
        {"ON", true, "absent", "B"},
        {"ON", false, "absent", "B A"},
        {"OFF", true, "A", "B"},
        {"OFF", false, "absent", "B"},
        {"Unchanged", false, "absent", "B A"},
        {"Unchanged", true, "A", "B"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.base) + (k.on ? " on" : " off"));
        GOOCConfigDict* config =
            Config({{"BaseState", oc.Name(k.base)}, {"OFF", oc.Array({b->GetDict()})}});
        // A starts in the list opposite to the wanted state, so each row has an entry to take out
        // as well as, in some rows, one to add.
        if (!k.on)
            config->GetDict().Put("ON", oc.Array({a->GetDict()}));
        else
            config->GetDict().Put("OFF", oc.Array({a->GetDict(), b->GetDict()}));
        config->SetGroupState(a, k.on);
        // The second call must change nothing. If it appended again, the rows ending in "B A"
        // would end in "B A A".
        config->SetGroupState(a, k.on);
        const std::string on = Written(config->GetDict().Get("ON"));
        // For ON, a removed key and an empty array both pass, while OFF is compared exactly; it
        // keeps B in every row.
        EXPECT_EQ(on == "" ? "absent" : on, k.onAfter);
        EXPECT_EQ(Written(config->GetDict().Get("OFF")), k.offAfter);
        EXPECT_EQ(config->IsGroupOn(a), k.on);
    }
}

TEST_F(ConfigFixture, LockedGroupsAndNames) {
    GOOCConfigDict* config =
        Config({{"Locked", oc.Array({c->GetDict(), a->GetDict()})}, {"Name", oc.Number(3)}});
    GTable<GOOCGroup*> locked;
    config->GetLockedGroups(locked);
    // The layers come in the order of the array, not in the order in which they were created.
    EXPECT_EQ(GroupNames(locked), "C A");
    EXPECT_EQ(Utf8(config->GetName()), "");
    config->SetName(GString("Press"));
    EXPECT_EQ(Utf8(config->GetName()), "Press");
    EXPECT_EQ(config->GetDict().GetString("Name").GetBytes(), GBuffer("Press"));
    config->GetDict().Put("Locked", oc.Name("A"));
    // The table still holds C and A from the first call, so a count of 0 shows that the call
    // empties it even when Locked is not an array.
    config->GetLockedGroups(locked);
    EXPECT_EQ(locked.GetCount(), 0);
}

// A sub-list belongs to the node before it, unless it starts with a string, which makes it a
// labelled node of its own. So [B C] hangs under A, while ["Label" D] stands beside A.
TEST_F(ConfigFixture, OrderTreesReadAndWrittenBack) {
    struct Case {
        const char* name;
        std::function<GAArray()> order;
        const char* tree;
        const char* written;
    } cases[] = {
        {"nested with a label",
         [&] {
             return oc.Array({a->GetDict(), oc.Array({b->GetDict(), c->GetDict()}),
                              oc.Array({oc.Text("Label"), d->GetDict()})});
         },
         "A [B C] \"Label\" [D]", "A [B C] [\"Label\" D]"},
        {"a string after the first element",
         [&] {
             // A string counts as a label only as the first element of its array. This one is
             // skipped, and [D] still attaches to A, the last node before it.
             return oc.Array({a->GetDict(), oc.Text("Label"), oc.Array({d->GetDict()})});
         },
         "A [D]", "A [D]"},
        {"a sub-list with nothing before it",
         [&] {
             // With no node before it to hang from, the whole sub-list is dropped, B included, and
             // writing the order back loses it too.
             return oc.Array({oc.Array({b->GetDict()}), a->GetDict()});
         },
         "A", "A"},
        {"an empty label vanishes",
         [&] {
             // The label without children is present in the tree and is left out only on writing,
             // so the two expected texts differ.
             return oc.Array({a->GetDict(), oc.Array({oc.Text("Empty")})});
         },
         "A \"Empty\"", "A"},
        {"other values are dropped",
         [&] {
             // The last dictionary has the type of a layer but is not one of the document's listed
             // layers, so the type alone does not get it into the tree.
             return oc.Array(
                 {oc.Number(1), oc.Name("X"), a->GetDict(), oc.Dict({{"Type", oc.Name("OCG")}})});
         },
         "A", "A"},
        {"a labelled root",
         [&] {
             return oc.Array({oc.Text("Root"), a->GetDict(), b->GetDict()});
         },
         "A B", "\"Root\" A B"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GOOCConfigDict* config = Config({{"Order", k.order()}});
        EXPECT_EQ(Tree(*config), k.tree);
        EXPECT_EQ(Written(config->WriteOrder()), k.written);
    }
    // No order: nothing is written; an emptied tree removes the key.
    GOOCConfigDict* none = Config({});
    EXPECT_TRUE(none->WriteOrder().IsNull());
    GOOCConfigDict* emptied = Config({{"Order", oc.Array({oc.Number(1)})}});
    EXPECT_TRUE(emptied->WriteOrder().IsNull());
    EXPECT_FALSE(emptied->GetDict().HasKey("Order"));
}

TEST_F(ConfigFixture, HostileOrdersStayBounded) {
    // A sub-list that holds itself.
    const GAArray loop = oc.Array({b->GetDict()}, GAObjectImp::kCreateIndirect);
    loop.Append(loop);
    GOOCConfigDict* looped = Config({{"Order", oc.Array({a->GetDict(), loop})}});
    // The list reads as B followed by itself. The inner occurrence is dropped, so B appears once
    // and reading ends.
    EXPECT_EQ(Tree(*looped), "A [B]");
    // Nesting far beyond any layer panel.
    GAArray deep = oc.Array({oc.Text("L"), c->GetDict()});
    for (int i = 0; i < 300; ++i)
        deep = oc.Array({oc.Text("L"), deep});
    GOOCConfigDict* nested = Config({{"Order", oc.Array({a->GetDict(), deep})}});
    // Only the first nine characters are compared, so the test does not fix the depth at which
    // reading may stop. The WriteOrder call after it has only to return.
    EXPECT_EQ(Tree(*nested).substr(0, 9), "A \"L\" [\"L");
    nested->WriteOrder();
    // A shared sub-list read once only.
    GAArray shared =
        oc.Array({a->GetDict(), oc.Array({b->GetDict()})}, GAObjectImp::kCreateIndirect);
    // Every round names the previous list twice, so following each mention would visit the
    // innermost list 2^40 times.
    for (int i = 0; i < 40; ++i)
        shared = oc.Array({oc.Text("S"), shared, shared}, GAObjectImp::kCreateIndirect);
    GOOCConfigDict* wide = Config({{"Order", oc.Array({shared})}});
    nested->CommitOrder();
    // Read once, each of the 40 levels adds about six characters, a quoted S with its brackets and
    // a space, so some 240 in all. The limit leaves room but fails quickly if lists are repeated.
    EXPECT_LT(Written(wide->WriteOrder()).size(), 2000u);
}

TEST_F(ConfigFixture, RemovingALayer) {
    GOOCConfigDict* config =
        Config({{"ON", oc.Array({b->GetDict()})},
                {"OFF", oc.Array({a->GetDict(), c->GetDict()})},
                {"Locked", oc.Array({b->GetDict()})},
                {"Order", oc.Array({a->GetDict(), oc.Array({b->GetDict(), c->GetDict()}),
                                    oc.Array({oc.Text("Label"), d->GetDict(), b->GetDict()})})},
                {"AS", oc.Array({oc.Dict({{"Event", oc.Name("Print")},
                                          {"Category", oc.Array({oc.Name("Print")})},
                                          {"OCGs", oc.Array({b->GetDict(), d->GetDict()})}})})}});
    config->RemoveGroup(b);
    // B was the only entry, so the key goes away altogether, whereas OFF, which never named B,
    // keeps its content.
    EXPECT_FALSE(config->GetDict().HasKey("ON"));
    EXPECT_EQ(Written(config->GetDict().Get("OFF")), "A C");
    // Locked is not touched by the removal. B can still be printed by name, as it leaves this
    // configuration but stays a layer of the document.
    EXPECT_EQ(Written(config->GetDict().Get("Locked")), "B");
    EXPECT_EQ(Tree(*config), "A [C] \"Label\" [D]");
    // The dictionary already holds the new order without a call to WriteOrder, and both places
    // that named B are gone.
    EXPECT_EQ(Written(config->GetDict().Get("Order")), "A [C] [\"Label\" D]");
    EXPECT_EQ(Written(config->GetDict().GetArray("AS").GetDict(0).Get("OCGs")), "D");
    config->RemoveGroup(a);
    // Removing A takes its sub-list along, so C disappears from the order too, yet the next check
    // shows C still listed in OFF.
    EXPECT_EQ(Written(config->GetDict().Get("Order")), "[\"Label\" D]");
    EXPECT_EQ(Written(config->GetDict().Get("OFF")), "C");
}

TEST_F(ConfigFixture, PrintUsageThroughUsageApplications) {
    // Indirect, so that a second configuration object can read it again below.
    GOOCConfigDict* config = oc.Props().AddConfig(oc.Dict({}, GAObjectImp::kCreateIndirect));
    EXPECT_EQ(config->GetPrintState(a), GOOCGroup::kUsageNotSet);
    EXPECT_TRUE(config->SetPrintUsage(a, GOOCGroup::kUsageOn));
    // The result tells whether anything changed: setting the same usage again returns false.
    EXPECT_FALSE(config->SetPrintUsage(a, GOOCGroup::kUsageOn));
    // Fetched only now because the first SetPrintUsage created the array. The later counts rely on
    // this handle following what the configurations do to it.
    const GAArray as = config->GetDict().GetArray("AS");
    ASSERT_EQ(as.GetCount(), 1);
    const GADict application = as.GetDict(0);
    EXPECT_TRUE(application.GetName("Event").EqualsChars("Print"));
    EXPECT_EQ(Written(application.Get("OCGs")), "A");
    ASSERT_EQ(application.GetArray("Category").GetCount(), 1);
    EXPECT_TRUE(application.GetArray("Category").GetName(0).EqualsChars("Print"));
    EXPECT_EQ(config->GetPrintState(a), GOOCGroup::kUsageOn);
    // The usage is stored on the layer as well as through the application, so both have to be kept
    // in step.
    EXPECT_EQ(a->GetPrintUsage(), GOOCGroup::kUsageOn);
    EXPECT_TRUE(config->SetPrintUsage(a, GOOCGroup::kUsageOff));
    EXPECT_EQ(config->GetPrintState(a), GOOCGroup::kUsageOff);
    GTable<GOOCUsageApplication*> applications;
    config->GetUsageApplications(applications);
    // Going from on to off reuses the application made for on instead of adding a second.
    EXPECT_EQ(applications.GetCount(), 1);

    // Another category beside Print: the layer is moved to an application of its own.
    const GAArray both = oc.Array({oc.Name("Print"), oc.Name("Export")});
    as.Append(oc.Dict(
        {{"Event", oc.Name("Print")}, {"Category", both}, {"OCGs", oc.Array({b->GetDict()})}}));
    // The application was appended straight to the array, behind the back of the first
    // configuration object, so a new one is built over the same dictionary to pick it up.
    GOOCConfigDict* reread = oc.Props().AddConfig(config->GetDict());
    GTable<GBuffer> categories;
    reread->GetPrintCategories(b, categories);
    EXPECT_EQ(categories.GetCount(), 2);
    // Being listed in a print application does not give a layer a state; B has none until
    // SetPrintUsage sets it.
    EXPECT_EQ(reread->GetPrintState(b), GOOCGroup::kUsageNotSet);
    EXPECT_TRUE(reread->SetPrintUsage(b, GOOCGroup::kUsageOff));
    EXPECT_EQ(reread->GetPrintState(b), GOOCGroup::kUsageOff);
    // A's application, the one with two categories, and a new one for B. B does not join A's,
    // although that one is for Print alone.
    EXPECT_EQ(as.GetCount(), 3);
    // None takes the layers out of every print application and adds none.
    EXPECT_TRUE(reread->SetPrintUsage(a, GOOCGroup::kUsageNotSet));
    EXPECT_TRUE(reread->SetPrintUsage(b, GOOCGroup::kUsageNotSet));
    EXPECT_EQ(as.GetCount(), 3);
    // The applications stay in place with empty layer lists. An empty text means the OCGs array
    // still exists, as a missing one would read "absent".
    for (int32_t i = 0; i < as.GetCount(); ++i)
        EXPECT_EQ(Written(as.GetDict(i).Get("OCGs")), "");
    EXPECT_EQ(a->GetPrintUsage(), GOOCGroup::kUsageNotSet);
}

TEST_F(ConfigFixture, UsageApplicationsOfTheWrongKindsThrow) {
    struct Case {
        const char* name;
        std::function<GADict()> application;
    } cases[] = {
        {"no event",
         [&] {
             return oc.Dict(
                 {{"Category", oc.Array({oc.Name("Print")})}, {"OCGs", oc.Array({a->GetDict()})}});
         }},
        {"event of another kind",
         [&] {
             // The letters are right but the value is a string, not a name, and that is enough to
             // be refused.
             return oc.Dict({{"Event", oc.Text("Print")},
                             {"Category", oc.Array({oc.Name("Print")})},
                             {"OCGs", oc.Array({a->GetDict()})}});
         }},
        {"category no array",
         [&] {
             return oc.Dict({{"Event", oc.Name("Print")},
                             {"Category", oc.Name("Print")},
                             {"OCGs", oc.Array({a->GetDict()})}});
         }},
        {"category no name",
         [&] {
             return oc.Dict({{"Event", oc.Name("Print")},
                             {"Category", oc.Array({oc.Number(1)})},
                             {"OCGs", oc.Array({a->GetDict()})}});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Building the configuration must succeed here, since an exception on this line would fail
        // the test. Faulty entries inside an application surface only when print usage is read or
        // set.
        GOOCConfigDict* config = Config({{"AS", oc.Array({k.application()})}});
        EXPECT_THROW(config->GetPrintState(a), GAExWrongObjectType);
        EXPECT_THROW(config->SetPrintUsage(a, GOOCGroup::kUsageOn), GAExWrongObjectType);
    }
    // An element that is no dictionary at all is refused earlier, while the configuration is being
    // built.
    EXPECT_THROW(Config({{"AS", oc.Array({oc.Number(1)})}}), GAExWrongObjectType);
}

} // namespace goocconfigdicttest
