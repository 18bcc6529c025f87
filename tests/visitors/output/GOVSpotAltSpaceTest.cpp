// The spot alternate-space select and check over the spaces pikepdf wrote: which spot colours
// each list of types finds, the colorant names it leaves on the page, the check's messages with
// their names, and the stored forms of both.
#include "visitors/output/GOVCheckSpotAltSpace.h"
#include "visitors/output/GOVSelectSpotAltSpace.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/native/GOColorantSelectionProgram.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/ColourSpaceTypeFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govspotaltspacetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Types = GOVColorSpaceTypeSettings;
using runlistfixture::Entries;

// Runs the spot alternate-space select and its check over the pages of one fixture file and
// compares what they find with tables of expected results. The select takes a list of type numbers
// and picks objects whose spot colours have an alternate of a listed type, recording the colorant
// names on the page. The check takes the opposite list, the types that are required, and builds
// its select from the complement. Both are also written to records and loaded from settings, where
// the order and the version of the stored list matter.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Keeps the table's order, so comparisons made with the result are sensitive to order as well as
// content.
std::vector<int32_t> ToVector(const GTable<int32_t>& table) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

// What the select made of one object: selected, and the colorant names it left on the page.
struct Pick {
    bool selected;
    std::string names;
    // The names are compared as one string, which works because Picks collects them in a fixed
    // order.
    bool operator==(const Pick& other) const {
        return selected == other.selected && names == other.names;
    }
};

// Lets a failed comparison print the picks in readable form.
std::ostream& operator<<(std::ostream& out, const Pick& pick) {
    return out << (pick.selected ? "selected" : "not selected") << " [" << pick.names << "]";
}

class SpotAltSpaceSelectTest : public colourspacetypefixture::ColourSpaceFileTest {
protected:
    // The picks of the page's top-level objects in content order.
    std::vector<Pick> Picks(int32_t pageIndex, GOVSelectSpotAltSpace& select) {
        std::vector<Pick> picks;
        mPage = mDocument->GetPage(pageIndex);
        // A page without content fails the test here, before anything is pushed on the context
        // stack, so the early return leaves nothing to undo.
        GOContent* content = mPage->GetContent();
        if (!content) {
            ADD_FAILURE() << "no content";
            return picks;
        }
        // Processing an object needs its document, page and content as the current context. The
        // tokens are popped below in reverse order, content first and document last.
        const GOContextStack::Token documentToken =
            GOContextStack::SetCurrentDocument(mDocument.get());
        const GOContextStack::Token pageToken = GOContextStack::PushPage(mPage.Get());
        const GOContextStack::Token contentToken = GOContextStack::PushContent(content);
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* object = content->GetAt(i);
            // Gives the object an unselected state to start from, so an earlier selection can't
            // show up as a pick. The result has to be read before the two pops, which take the
            // object back to its former state.
            object->PushSelection(false);
            object->Process(select);
            Pick pick{object->IsSelected(), ""};
            object->Pop();
            object->Pop();
            // The names recorded go with the page's next push.
            mPage->PushSelection(false);
            // Asks the page's colorant program about each known name in turn. A space goes in
            // front of every name but the first, so a page with Gold and Silver gives "Gold
            // Silver" whatever order they were recorded in.
            for (const char* name : {"Gold", "Silver", "Copper", "Bronze"})
                if (mPage->GetColorantProgram().Evaluate(GBuffer(name)))
                    pick.names += pick.names.empty() ? name : std::string(" ") + name;
            // Balances the push above, so that the next object starts without these names.
            mPage->Pop();
            picks.push_back(pick);
        }
        GOContextStack::Pop(contentToken);
        GOContextStack::Pop(pageToken);
        GOContextStack::Pop(documentToken);
        return picks;
    }
};

TEST_F(SpotAltSpaceSelectTest, SpotColoursAreFoundByTheirAlternatesTypes) {
    // The fifth object of page 2 shows that colorants count separately. Its DeviceN space lies
    // over DeviceCMYK, so the list {0, 1} records both Gold and Silver. The list {9} records
    // Silver alone, because only Silver's own Lab alternate matches.
    struct Case {
        const char* name;
        std::vector<int32_t> types;
        std::vector<Pick> page2;
        Pick text;
    };
    // Page 2: Gold over DeviceCMYK, over ICC Lab, over DeviceRGB; DeviceN Gold Silver over
    // DeviceRGB; DeviceN over DeviceCMYK whose colorants give Silver a Lab alternate; Indexed over
    // Gold over DeviceRGB; DeviceRGB; Gold over DeviceGray; DeviceN over DeviceCMYK. Page 3: a
    // text filled with Copper (DeviceRGB alternate) and stroked with Bronze (Lab alternate).
    const Case cases[] = {
        {"default list",
         {2, 8, 7, 9, 3, 4, 5, 6},
         {{false, ""},
          {true, "Gold"},
          {true, "Gold"},
          {true, "Gold Silver"},
          {true, "Silver"},
          {true, "Gold"},
          {false, ""},
          {false, ""},
          {false, ""}},
         {true, "Copper Bronze"}},
        {"DeviceCMYK and DeviceGray",
         {0, 1},
         {{true, "Gold"},
          {false, ""},
          {false, ""},
          {false, ""},
          {true, "Gold Silver"},
          {false, ""},
          {false, ""},
          {true, "Gold"},
          {true, "Gold Silver"}},
         {false, ""}},
        {"Lab only",
         {9},
         {{false, ""},
          {false, ""},
          {false, ""},
          {false, ""},
          {true, "Silver"},
          {false, ""},
          {false, ""},
          {false, ""},
          {false, ""}},
         {true, "Bronze"}},
        {"ICC tagged Lab only",
         {6},
         {{false, ""},
          {true, "Gold"},
          {false, ""},
          {false, ""},
          {false, ""},
          {false, ""},
          {false, ""},
          {false, ""},
          {false, ""}},
         {false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<int32_t> types;
        for (int32_t type : c.types)
            types.Append(type);
        GOVSelectSpotAltSpace select(types);
        // Page indexes start at 0, so 1 is page 2 of the table and 2 is page 3.
        EXPECT_EQ(Picks(1, select), c.page2);
        const std::vector<Pick> text = Picks(2, select);
        // Page 3 holds one text whose fill and stroke are judged separately. The list {9} matches
        // only the Lab alternate of the stroke, which leaves Bronze without Copper. The size is
        // asserted first because the next line indexes the vector.
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0], c.text);
    }
}

TEST(GOVSelectSpotAltSpaceTest, DefaultsSettingsAndValidation) {
    GOVSelectSpotAltSpace select;
    EXPECT_EQ(select.GetID(), 4221);
    EXPECT_EQ(select.GetSubID(), 3);
    EXPECT_EQ(select.GetFlags(), 4096u);
    EXPECT_EQ(select.GetVersion(), 2);
    EXPECT_EQ(ToVector(select.ColorSpaceTypes()), (std::vector<int32_t>{2, 8, 7, 9, 3, 4, 5, 6}));
    GString name;
    select.GetName(name);
    EXPECT_EQ(Utf8(name), "Select spot color by alternate color space");
    // Each type has a boolean setting of its own. By default types 0 and 1 are off and 2 to 9 are
    // on, which is the same set as the list above.
    for (int32_t type = 0; type < Types::kTypeCount; ++type) {
        const bool* on =
            GetValueAs<bool>(select.GetSetting(Types::KeyFor(type, GBuffer(""))).Get());
        ASSERT_NE(on, nullptr) << type;
        EXPECT_EQ(*on, type > 1) << type;
    }
    GString why;
    EXPECT_TRUE(select.Validate(why));

    // Loading rebuilds the list in type order.
    for (int32_t type = 0; type < Types::kTypeCount; ++type)
        select.SetSetting(
            Types::KeyFor(type, GBuffer("")),
            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(type == 1 || type == 9)));
    // The settings reach the list only through this call. With just 1 and 9 set to true, it
    // replaces the eight default types by {1, 9}.
    select.LoadSettings();
    EXPECT_EQ(ToVector(select.ColorSpaceTypes()), (std::vector<int32_t>{1, 9}));
    // The clone must carry the loaded list and not the constructor's default. The caller owns it.
    const std::unique_ptr<GOVisitorBase> clone(select.Clone());
    EXPECT_EQ(ToVector(static_cast<GOVSelectSpotAltSpace*>(clone.get())->ColorSpaceTypes()),
              (std::vector<int32_t>{1, 9}));

    // An empty list is accepted by the setter and refused only by Validate, which leaves the %1 in
    // its message unfilled.
    select.SetColorSpaceTypes(GTable<int32_t>());
    EXPECT_FALSE(select.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: No color spaces selected");
}

class SpotAltSpaceRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

// A list with the same members as the default is stored as version 1 without a type table,
// whatever its order. Other lists, the empty one included, get version 2 and a table.
TEST_F(SpotAltSpaceRecordsTest, SelectStoresOnlyListsOtherThanTheDefault) {
    struct Case {
        const char* name;
        std::vector<int32_t> types;
        std::vector<int32_t> versions;
        bool tagged;
    };
    const Case cases[] = {
        {"default", {2, 8, 7, 9, 3, 4, 5, 6}, {1}, false},
        {"default in another order", {3, 4, 5, 6, 2, 7, 8, 9}, {1}, false},
        {"CMYK and gray", {0, 1}, {2}, true},
        {"default plus CMYK", {0, 2, 8, 7, 9, 3, 4, 5, 6}, {2}, true},
        {"empty", {}, {2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<int32_t> types;
        for (int32_t type : c.types)
            types.Append(type);
        const GOTaggedRecord record = NewRecord();
        GOVSelectSpotAltSpace(types).WriteSettings(record);
        EXPECT_EQ(Versions(record), c.versions);
        EXPECT_EQ(record.Has(GOVSelectSpotAltSpace::kTypesTag), c.tagged);
        // Starts from a list that no case uses, so a list left unread would show.
        GOVSelectSpotAltSpace read(GTable<int32_t>{0});
        EXPECT_TRUE(read.ReadSettings(record));
        // Without a table the original order is lost: {3, 4, 5, 6, 2, 7, 8, 9} comes back as {2,
        // 8, 7, 9, 3, 4, 5, 6}. With a table the list returns exactly as written.
        EXPECT_EQ(ToVector(read.ColorSpaceTypes()),
                  c.tagged ? c.types : ToVector(GOVSelectSpotAltSpace::DefaultTypes()));
    }
    // A version 1 record with a table under tag 1 still reads as the default list.
    const GOTaggedRecord old = NewRecord();
    old.WriteLongTable(GOVSelectSpotAltSpace::kTypesTag, GTable<int32_t>{0, 1});
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVSelectSpotAltSpace read(GTable<int32_t>{0});
    read.ReadSettings(old);
    EXPECT_EQ(ToVector(read.ColorSpaceTypes()), ToVector(GOVSelectSpotAltSpace::DefaultTypes()));
}

// Here too the version depends on the set and not on its order, so {1, 0} is stored as version 1
// just like the default {0, 1}.
TEST_F(SpotAltSpaceRecordsTest, CheckStoresTheRequiredListAndRebuildsItsSelect) {
    struct Case {
        const char* name;
        std::vector<int32_t> required;
        std::vector<int32_t> versions;
    };
    const Case cases[] = {
        {"default", {0, 1}, {1}},
        {"CMYK only", {0}, {2}},
        {"gray then CMYK", {1, 0}, {1}},
        {"ICC and CMYK", {0, 3, 4, 5, 6}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<int32_t> required;
        for (int32_t type : c.required)
            required.Append(type);
        const GOVCheckSpotAltSpace check(required);
        const GOTaggedRecord record = NewRecord();
        check.WriteSettings(record);
        EXPECT_EQ(Versions(record), c.versions);
        // Type 9 is in none of the cases, so neither the required list nor the select built from
        // it can be right unless ReadSettings replaced both.
        GOVCheckSpotAltSpace read(GTable<int32_t>{9});
        EXPECT_TRUE(read.ReadSettings(record));
        // The required list is kept in the complement's order.
        EXPECT_EQ(ToVector(read.RequiredTypes()), ToVector(check.RequiredTypes()));
        GTable<int32_t> notAllowed;
        // The select must look for the types that are not allowed. Reading a record has to rebuild
        // it along with the required list, or the check would go on finding spots by the old one.
        Types::Complement(check.RequiredTypes(), true, notAllowed);
        ASSERT_NE(read.GetSpotSelector(), nullptr);
        EXPECT_EQ(ToVector(read.GetSpotSelector()->ColorSpaceTypes()), ToVector(notAllowed));
    }
}

TEST(GOVCheckSpotAltSpaceTest, DefaultsSettingsAndValidation) {
    GOVCheckSpotAltSpace check;
    EXPECT_EQ(check.GetID(), 3157);
    EXPECT_EQ(check.GetSubID(), 0);
    EXPECT_EQ(check.GetFlags(), 4096u);
    EXPECT_EQ(check.GetVersion(), 2);
    ASSERT_NE(check.GetSpotSelector(), nullptr);
    EXPECT_EQ(check.GetSpotSelector()->GetID(), 4221);
    // These are the complement of {0, 1}. The members are those of the select's own default, but 7
    // comes before 8 here, since the order is the one Complement produces.
    EXPECT_EQ(ToVector(check.GetSpotSelector()->ColorSpaceTypes()),
              (std::vector<int32_t>{2, 7, 8, 9, 3, 4, 5, 6}));
    for (int32_t type = 0; type < Types::kTypeCount; ++type) {
        const bool* on = GetValueAs<bool>(check.GetSetting(Types::KeyFor(type, GBuffer(""))).Get());
        ASSERT_NE(on, nullptr) << type;
        // The settings show the required types, so they are the reverse of the select's: 0 and 1
        // are on, the rest off.
        EXPECT_EQ(*on, type < 2) << type;
    }
    struct Case {
        const char* name;
        std::vector<int32_t> required;
        bool valid;
        const char* why;
    };
    const Case cases[] = {
        {"default", {0, 1}, true, ""},
        {"nothing required", {}, false, "Line %1: No color spaces selected"},
        {"everything required",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         false,
         "Line %1: All possible color spaces selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One check serves all the cases, so every type is written, on or off, to keep the
        // previous case's choices out of this one.
        for (int32_t type = 0; type < Types::kTypeCount; ++type) {
            bool on = false;
            for (int32_t required : c.required)
                on = on || required == type;
            check.SetSetting(Types::KeyFor(type, GBuffer("")),
                             GSharedObject<GValueImp>(new GConcreteValueImp<bool>(on)));
        }
        check.LoadSettings();
        // A new string for each case, because a valid check must leave it empty.
        GString why;
        EXPECT_EQ(check.Validate(why), c.valid);
        EXPECT_EQ(Utf8(why), c.why);
    }
    // A bound type key leaves the judgement to the run.
    const GString variable("Types");
    check.GetVariableBindings().Rebind(GName("DeviceRGB"), &variable);
    GString why;
    // The settings still require every type from the last case, which Validate refused a moment
    // ago. The binding on DeviceRGB alone turns the answer around.
    EXPECT_TRUE(check.Validate(why));
}

class SpotAltSpaceCheckTest
    : public colourspacetypefixture::ColourSpaceFileTestOn<runlistfixture::RunListTest> {
protected:
    // The check's instances per page; its configuration's message and constants.
    std::vector<int> Run(GOVCheckSpotAltSpace& check, GrRecordConfiguration*& configuration) {
        GODocument document(pikepdffixtures::PathOf(SpacesFile()));
        check.SetSeverity(GrDefaultLogging::kWarning);
        // Severity and shared state are set up on the check before it is expanded into run-list
        // entries.
        check.CreateSharedState();
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        RunListTest::Run(entries, document);
        // Only the entry of the check's kind leads to the configuration whose instances are
        // counted. If there is none, the caller's pointer stays null and its assertion reports
        // that.
        for (const auto& entry : entries)
            if (entry->GetKind() == GOVisitorBase::kCheck) {
                configuration = entry->GetRecordConfiguration();
                return PageInstances(document, configuration);
            }
        return {};
    }
};

// A null value or one that is not a table gives an empty list, since the cast then yields null.
// Elements that are not string IDs are left out, so the comparison with the expected IDs fails on
// length.
std::vector<int32_t> IdsOf(const GrValue* value) {
    std::vector<int32_t> ids;
    if (const auto* table = dynamic_cast<const GrValueTable*>(value))
        for (int32_t i = 0; i < table->GetCount(); ++i)
            if (const auto* id = dynamic_cast<const GrValueStringID*>(table->GetAt(i)))
                ids.push_back(id->GetID());
    return ids;
}

TEST_F(SpotAltSpaceCheckTest, ReportsSpotsWithoutARequiredAlternate) {
    // The page counts follow from the complement. Going from {0, 1} to {0} raises page 2 from 5 to
    // 6, because Gold over DeviceGray is no longer allowed. With {2, 9, 3} page 3 drops to 0, as
    // both of its spots then have a required alternate, while the DeviceCMYK spaces on page 1 are
    // now reported.
    struct Case {
        const char* name;
        std::vector<int32_t> required;
        std::vector<int> pages;
        int32_t message;
        std::vector<int32_t> names;
        int32_t last;
    };
    // Page 1: a Separation and a DeviceN space over DeviceCMYK among process spaces. Page 2: the
    // spot cases of the select test. Page 3: a text in two spots over DeviceRGB and Lab. Page 4:
    // a shading over a DeviceRGB spot and an image over a DeviceCMYK spot.
    const Case cases[] = {
        {"default", {0, 1}, {0, 5, 1, 1}, 4310890, {4310891}, 4310892},
        {"CMYK only", {0}, {0, 6, 1, 1}, 4308452, {4310891}, 0},
        {"ICC and CMYK", {0, 3, 4, 5, 6}, {0, 5, 1, 1}, 4310890, {4310891}, 4310894},
        {"RGB, Lab and ICC gray", {2, 9, 3}, {2, 5, 0, 1}, 4310890, {4310893, 4310901}, 4310895},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<int32_t> required;
        for (int32_t type : c.required)
            required.Append(type);
        GOVCheckSpotAltSpace check(required);
        GrRecordConfiguration* configuration = nullptr;
        EXPECT_EQ(Run(check, configuration), c.pages);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        // The last required space is kept apart from the others, so {2, 9, 3} gives two names here
        // and a third as the last. Types 3 to 6 share one name, which is why {0, 3, 4, 5, 6} gives
        // only one name and a last.
        EXPECT_EQ(IdsOf(configuration->GetConstants()->GetValue(GName("RequiredColorSpace"))),
                  c.names);
        const auto* last = dynamic_cast<const GrValueStringID*>(
            configuration->GetConstants()->GetValue(GName("LastRequiredColorSpace")));
        // A single required space has no separate last name. The constant then yields no string
        // ID, which the table writes as 0, and the message is 4308452.
        EXPECT_EQ(last ? last->GetID() : 0, c.last);
        EXPECT_TRUE(check.IsViolated());
    }
}

} // namespace govspotaltspacetest
