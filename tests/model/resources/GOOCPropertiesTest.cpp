// A document's optional content: made new or attached (with its repairs), the configurations,
// the layer and membership caches, lookups by name and pattern, and layers made, listed and
// deleted.
#include "model/resources/GOOCProperties.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCMemberDict.h"
#include "model/resources/GOOCConfigDict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/resources/OCTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace goocpropertiestest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using octest::GroupNames;
using octest::OCDocument;
using octest::Utf8;

// Checks the form of what a new document receives: /OCProperties and its /D are indirect objects,
// while /OCGs is a direct array that exists from the start, though empty.
TEST(GOOCPropertiesTest, NewPropertiesInTheCatalog) {
    OCDocument oc;
    const GADict props = oc.Pdf().GetRoot().GetDict("OCProperties");
    EXPECT_TRUE(props == oc.Props().GetDict());
    EXPECT_FALSE(props.IsDirect());
    const GAArray groups = props.GetArray("OCGs");
    EXPECT_TRUE(groups.IsDirect());
    EXPECT_EQ(groups.GetCount(), 0);
    const GADict config = props.GetDict("D");
    EXPECT_FALSE(config.IsDirect());
    EXPECT_EQ(Utf8(config.GetString("Name").GetText()), "Default");
    // The configuration object works on the very dictionary under /D, so what is set through it is
    // set in the document.
    EXPECT_EQ(oc.Props().GetOCConfig()->GetDict(), config);
    EXPECT_EQ(Utf8(oc.Props().GetOCConfig()->GetName()), "Default");
    // Made new, the properties never count as emptied.
    GOOCGroup* a = oc.Group("A");
    oc.Props().DeleteGroup(a);
    // The one layer has been deleted and the answer is still false. The attach test below shows
    // the opposite for layers that were already listed when the properties were attached.
    EXPECT_FALSE(oc.Props().AllGroupsRemoved());
}

// Attaches to three states of an optional content dictionary and checks what is filled in, whether
// that marks the document as modified, and when the layers count as all removed.
TEST(GOOCPropertiesTest, AttachRepairsWithoutMarkingTheDocument) {
    struct Case {
        const char* name;
        bool withGroups; // three listed layers, else no /OCGs
        bool withDefault;
    } cases[] = {
        {"neither", false, false},
        {"groups only", true, false},
        {"both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OCDocument source;
        const GADict props = source.Dict({}, GAObjectImp::kCreateIndirect);
        // A list of the test's own, needed because DeleteGroup takes entries out of the /OCGs
        // array while the last loop is still running.
        GTable<GADict> groups;
        if (c.withGroups) {
            const GAArray list = source.Array({});
            for (const char* name : {"A", "B", "C"}) {
                const GADict group =
                    source.Dict({{"Type", source.Name("OCG")}, {"Name", source.Text(name)}},
                                GAObjectImp::kCreateIndirect);
                list.Append(group);
                groups.Append(group);
            }
            props.Put("OCGs", list);
        }
        if (c.withDefault)
            props.Put("D", source.Dict({{"Name", source.Text("Mine")}}));
        // Building the dictionaries may itself have marked the document, so the flag is cleared
        // here and afterwards shows just what the constructor did.
        source.Pdf().SetModified(false);
        GOOCProperties attached(&source.Doc(), props);
        // With "groups only" a default configuration is supplied and the document stays unmarked.
        // With "neither" the missing /OCGs does mark it.
        EXPECT_EQ(source.Pdf().IsModified(), !c.withGroups);
        EXPECT_EQ(attached.GetGroupCount(), c.withGroups ? 3 : 0);
        EXPECT_EQ(Utf8(attached.GetOCConfig()->GetName()), c.withDefault ? "Mine" : "Default");
        // False in all three cases, including the one with no layers: having none is not the same
        // as having lost them.
        EXPECT_FALSE(attached.AllGroupsRemoved());
        for (int32_t i = 0; i < groups.GetCount(); ++i)
            attached.DeleteGroup(attached.FindGroup(groups[i]));
        // With three layers attached and three deleted the answer turns true. In "neither" the
        // loop does nothing and it stays false.
        EXPECT_EQ(attached.AllGroupsRemoved(), c.withGroups);
    }
}

// The wrong element does not stop the properties from being attached; the exception comes when the
// alternates are asked for.
TEST(GOOCPropertiesTest, AlternateConfigurationsMustBeDictionaries) {
    OCDocument oc;
    const GADict props = oc.Dict({{"OCGs", oc.Array({})}});
    // Elements of /Configs must be dictionaries.
    props.Put("Configs", oc.Array({oc.Number(1)}));
    GOOCProperties attached(&oc.Doc(), props);
    GTable<GOOCConfigDict*> configs;
    EXPECT_THROW(attached.GetAlternateConfigs(configs), GAExWrongObjectType);
}

TEST(GOOCPropertiesTest, ConfigurationsDefaultFirst) {
    OCDocument oc;
    GTable<GOOCConfigDict*> configs;
    // With nothing to remove the answer is false, and the call does not create an empty /Configs
    // either.
    EXPECT_FALSE(oc.Props().RemoveConfigs());
    EXPECT_FALSE(oc.Props().GetDict().HasKey("Configs"));
    oc.Props().GetConfigs(configs);
    ASSERT_EQ(configs.GetCount(), 1);
    EXPECT_EQ(configs[0], oc.Props().GetOCConfig());

    // The key was absent a moment ago, so the first AddConfig has to create the array and the
    // second append to it.
    GOOCConfigDict* print = oc.Props().AddConfig(oc.Dict({{"Name", oc.Text("Print")}}));
    GOOCConfigDict* web = oc.Props().AddConfig(oc.Dict({{"Name", oc.Text("Web")}}));
    EXPECT_EQ(oc.Props().GetDict().GetArray("Configs").GetCount(), 2);
    oc.Props().GetConfigs(configs);
    // The table still held one entry from the call above. Three, not four, shows that GetConfigs
    // empties it before filling it with the default, Print and Web.
    ASSERT_EQ(configs.GetCount(), 3);
    EXPECT_EQ(configs[1], print);
    EXPECT_EQ(configs[2], web);

    const GADict other = oc.Dict({{"Name", oc.Text("Other")}});
    // The given dictionary itself becomes /D. The configuration is fetched again afterwards, since
    // a pointer taken earlier was for the former default.
    oc.Props().SetDefaultConfig(other);
    EXPECT_TRUE(oc.Props().GetDict().Get("D") == other);
    EXPECT_EQ(Utf8(oc.Props().GetOCConfig()->GetName()), "Other");

    EXPECT_TRUE(oc.Props().RemoveConfigs());
    EXPECT_FALSE(oc.Props().GetDict().HasKey("Configs"));
    oc.Props().GetAlternateConfigs(configs);
    // The three entries left from before are cleared even though there are no alternates to put in
    // their place.
    EXPECT_EQ(configs.GetCount(), 0);
}

TEST(GOOCPropertiesTest, AddingAConfigurationKeepsThoseOfTheFile) {
    OCDocument oc;
    // Written straight into the dictionary, past the properties object. AddConfig must take in
    // these two before appending, or they would be missing from the list.
    oc.Props().GetDict().Put("Configs", oc.Array({oc.Dict({{"Name", oc.Text("Press")}}),
                                                  oc.Dict({{"Name", oc.Text("Proof")}})}));
    GOOCConfigDict* added = oc.Props().AddConfig(oc.Dict({{"Name", oc.Text("Web")}}));
    GTable<GOOCConfigDict*> configs;
    oc.Props().GetAlternateConfigs(configs);
    ASSERT_EQ(configs.GetCount(), 3);
    EXPECT_EQ(Utf8(configs[0]->GetName()), "Press");
    EXPECT_EQ(Utf8(configs[1]->GetName()), "Proof");
    EXPECT_EQ(configs[2], added);
    // Two from the file and one added make three: nothing was dropped and nothing was written
    // twice.
    EXPECT_EQ(oc.Props().GetDict().GetArray("Configs").GetCount(), 3);
}

// Callers may compare layers and membership dictionaries by pointer, because repeated look-ups of
// one dictionary answer one object, whichever method is used.
TEST(GOOCPropertiesTest, CachesAnswerTheSameObjects) {
    OCDocument oc;
    GOOCGroup* a = oc.Group("A");
    EXPECT_EQ(oc.Props().FindGroup(a->GetDict()), a);
    EXPECT_EQ(oc.Props().GetGroup(a->GetDict()), a);
    // An object that is no dictionary gives null and not an exception, and GetItem does the same
    // for a number below.
    EXPECT_EQ(oc.Props().GetGroup(oc.Name("A")), nullptr);
    EXPECT_TRUE(oc.Props().IsListedGroup(a->GetDict()));
    EXPECT_EQ(oc.Props().GetItem(a->GetDict()), static_cast<GOOCGroupBase*>(a));

    const GADict member =
        oc.Dict({{"Type", oc.Name("OCMD")}, {"OCGs", a->GetDict()}}, GAObjectImp::kCreateIndirect);
    GOOCGroupBase* item = oc.Props().GetItem(member);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsMemberDict());
    EXPECT_EQ(oc.Props().GetItem(member), item);
    EXPECT_EQ(oc.Props().GetMemberDict(member), item);

    const GADict unlisted =
        oc.Dict({{"Type", oc.Name("OCG")}, {"Name", oc.Text("U")}}, GAObjectImp::kCreateIndirect);
    // The right /Type is not enough: a layer missing from /OCGs is unknown to these properties.
    EXPECT_EQ(oc.Props().GetItem(unlisted), nullptr);
    EXPECT_EQ(oc.Props().GetItem(oc.Dict({{"Type", oc.Name("Page")}})), nullptr);
    EXPECT_EQ(oc.Props().GetItem(oc.Number(3)), nullptr);
    EXPECT_FALSE(oc.Props().IsListedGroup(unlisted));
}

TEST(GOOCPropertiesTest, AMembershipDictionaryLookedUpAsALayerStaysOne) {
    OCDocument oc;
    GOOCGroup* a = oc.Group("A");
    const GADict member =
        oc.Dict({{"Type", oc.Name("OCMD")}, {"OCGs", a->GetDict()}}, GAObjectImp::kCreateIndirect);
    // The wrong question comes first on purpose. If its failure were remembered for this
    // dictionary, the GetItem below would find no membership dictionary.
    EXPECT_EQ(oc.Props().FindGroup(member), nullptr);
    GOOCGroupBase* item = oc.Props().GetItem(member);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsMemberDict());
    EXPECT_EQ(oc.Props().GetItem(member), item);
    // A dictionary that lists itself among its layers: the reading of its layers looks it up as
    // a layer, and later look-ups still find the membership dictionary.
    const GADict self = oc.Dict({{"Type", oc.Name("OCMD")}}, GAObjectImp::kCreateIndirect);
    // The dictionary now contains itself, so CollectGroups has to come to an end on a loop as well
    // as leave the cached object in place.
    self.Put("OCGs", self);
    GOOCGroupBase* selfItem = oc.Props().GetItem(self);
    ASSERT_NE(selfItem, nullptr);
    GTable<GOOCGroup*> groups;
    selfItem->CollectGroups(groups);
    EXPECT_EQ(oc.Props().GetItem(self), selfItem);
}

TEST(GOOCPropertiesTest, ALayerLookedUpBeforeItIsListedIsFoundOnceAdded) {
    OCDocument oc;
    const GADict late = oc.Dict({{"Type", oc.Name("OCG")}, {"Name", oc.Text("Late")}},
                                GAObjectImp::kCreateIndirect);
    // A miss must not be cached as final, because the same dictionary becomes a listed layer on
    // the next line.
    EXPECT_EQ(oc.Props().FindGroup(late), nullptr);
    // The second argument also enters the layer in /Order of the default configuration, which is
    // checked below.
    GOOCGroup* added = oc.Props().AddGroup(late, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(oc.Props().FindGroup(late), added);
    EXPECT_EQ(oc.Props().GetGroupCount(), 1);
    const GAArray order = oc.Props().GetOCConfig()->GetDict().GetArray("Order");
    ASSERT_EQ(order.GetCount(), 1);
    EXPECT_TRUE(order.Get(0) == late);
}

TEST(GOOCPropertiesTest, FindGroupByNameCreatesIntoTheListAndTheOrder) {
    OCDocument oc;
    // Layers made by this helper do not enter /Order, which is why the order holds one entry after
    // Foil is made while /OCGs holds three.
    oc.Group("Cut");
    GOOCGroup* varnish = oc.Group("Varnish");
    EXPECT_EQ(oc.Props().FindGroupByName(GString("Varnish"), false), varnish);
    EXPECT_EQ(oc.Props().FindGroupByName(GString("Foil"), false), nullptr);
    // A miss without the create flag leaves the list untouched.
    EXPECT_EQ(oc.Props().GetGroupCount(), 2);
    GOOCGroup* foil = oc.Props().FindGroupByName(GString("Foil"), true);
    ASSERT_NE(foil, nullptr);
    EXPECT_EQ(Utf8(foil->GetName()), "Foil");
    EXPECT_TRUE(foil->GetDict().GetName("Type").EqualsChars("OCG"));
    EXPECT_FALSE(foil->GetDict().IsDirect());
    const GAArray groups = oc.Props().GetDict().GetArray("OCGs");
    ASSERT_EQ(groups.GetCount(), 3);
    EXPECT_TRUE(groups.Get(2) == foil->GetDict());
    GOOCConfigDict* config = oc.Props().GetOCConfig();
    const GAArray order = config->GetDict().GetArray("Order");
    ASSERT_EQ(order.GetCount(), 1);
    EXPECT_TRUE(order.Get(0) == foil->GetDict());
    // The configuration keeps a tree of objects beside the /Order array, and both have to gain the
    // new layer in the same step.
    ASSERT_EQ(config->mChildren.size(), 1u);
    EXPECT_EQ(config->mChildren[0]->mGroup, foil);
    // Asking again with the create flag finds the existing layer, so no second Foil is made.
    EXPECT_EQ(oc.Props().FindGroupByName(GString("Foil"), true), foil);
}

TEST(GOOCPropertiesTest, FindGroupsByPattern) {
    OCDocument oc;
    for (const char* name : {"Die Cut", "die cut 2", "Varnish", "Cutter"})
        oc.Group(name);
    // Without part the pattern must cover the whole name: "Cut.*" as an expression finds Cutter
    // but not Die Cut. The expression that cannot be parsed finds nothing and does not throw.
    struct Case {
        const char* pattern;
        bool ignoreCase, part, regex;
        const char* found;
    } cases[] = {
        {"Die Cut", false, false, false, "Die Cut"},
        {"die cut", true, false, false, "Die Cut"},
        {"Cut", false, true, false, "Die Cut Cutter"},
        {"cut", true, true, false, "Die Cut die cut 2 Cutter"},
        {"^[dD]ie", false, true, true, "Die Cut die cut 2"},
        {"Cut.*", false, false, true, "Cutter"},
        {"(unclosed", false, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        GTable<GOOCGroup*> found;
        // A leftover entry, which FindGroups has to clear before it adds its own results.
        found.Append(nullptr);
        oc.Props().FindGroups(found, GString(c.pattern), c.ignoreCase, c.part, c.regex);
        EXPECT_EQ(GroupNames(found), c.found);
    }
}

TEST(GOOCPropertiesTest, DeleteGroupLeavesTheListAndEveryConfiguration) {
    OCDocument oc;
    GOOCGroup* a = oc.Props().CreateGroup(GString("A"), true);
    GOOCGroup* b = oc.Props().CreateGroup(GString("B"), true);
    // Both layers stand in OFF and Order here, so deleting A must shrink each array from two
    // entries to one.
    GOOCConfigDict* alternate =
        oc.Props().AddConfig(oc.Dict({{"OFF", oc.Array({a->GetDict(), b->GetDict()})},
                                      {"Order", oc.Array({a->GetDict(), b->GetDict()})}}));
    oc.Props().GetOCConfig()->SetGroupState(a, false);
    oc.Props().DeleteGroup(a);
    EXPECT_EQ(oc.Props().GetGroupCount(), 1);
    // The dictionary of A is still reachable through the deleted layer; it has just left the list.
    EXPECT_FALSE(oc.Props().IsListedGroup(a->GetDict()));
    // A was alone in OFF of the default configuration, so the key is removed along with it.
    EXPECT_FALSE(oc.Props().GetOCConfig()->GetDict().HasKey("OFF"));
    const GAArray order = oc.Props().GetOCConfig()->GetDict().GetArray("Order");
    ASSERT_EQ(order.GetCount(), 1);
    EXPECT_TRUE(order.Get(0) == b->GetDict());
    EXPECT_EQ(alternate->GetDict().GetArray("OFF").GetCount(), 1);
    EXPECT_EQ(alternate->GetDict().GetArray("Order").GetCount(), 1);
    // The layer object stays usable.
    EXPECT_EQ(Utf8(a->GetName()), "A");
    oc.Props().DeleteGroup(b);
    // An emptied /OCGs stays as an array of no entries, unlike /Order below, whose key disappears
    // with its last layer.
    EXPECT_EQ(oc.Props().GetDict().GetArray("OCGs").GetCount(), 0);
    EXPECT_FALSE(oc.Props().GetOCConfig()->GetDict().HasKey("Order"));
}

} // namespace goocpropertiestest
