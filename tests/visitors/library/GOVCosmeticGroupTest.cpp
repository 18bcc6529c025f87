/*
 * Checks a group visitor that carries a name, a comment, a position, a member count and an
 * expanded flag. Name and comment come in as settings and reach the group's fields through
 * LoadSettings; all five values are also stored in a tagged record, written by WriteHeader and
 * read by ReadHeader or ReadSettings. Both ways share two rules: an empty name turns into the
 * default name, and a value of the wrong type leaves the field as it was. The message tables are
 * set up once, before the first test creates a group.
 */
#include "visitors/library/GOVCosmeticGroup.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using recordfile::RecordDocument;

class GOVCosmeticGroupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }
};

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString OVCosmeticGroupUtf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

std::string Description(const GOVisitorBase& visitor) {
    GString text;
    visitor.GetDescription(text);
    return Text(text);
}

TEST_F(GOVCosmeticGroupTest, ANewGroupIsAnOpenEmptyGroupOfTheDefaultName) {
    GOVCosmeticGroup group;
    EXPECT_EQ(Text(group.GetGroupName()), "Group Actions");
    EXPECT_EQ(Text(group.GetComment()), "");
    EXPECT_EQ(group.GetPosition(), 0);
    EXPECT_EQ(group.GetMemberCount(), 0);
    EXPECT_TRUE(group.IsExpanded());
    EXPECT_EQ(group.GetID(), 4724);
    EXPECT_EQ(group.GetKind(), 8);
    EXPECT_EQ(group.OperandCount(), 1);
    EXPECT_EQ(group.ModificationFlags(), 0);
    // All 32 flag bits are set.
    EXPECT_EQ(group.GetFlags(), 0xffffffffu);
    GString why;
    EXPECT_TRUE(group.Validate(why));
    GString name;
    group.GetName(name);
    EXPECT_EQ(Text(name), "Group Actions");
    EXPECT_EQ(Description(group), "Group Actions");
    // The default name is there as a setting too, before any LoadSettings call, so the setting and
    // the field agree from the start.
    EXPECT_EQ(Text(*GetValueAs<GString>(group.GetSetting(GBuffer("Name")).Get())), "Group Actions");
    EXPECT_EQ(Text(*GetValueAs<GString>(group.GetSetting(GBuffer("Comment")).Get())), "");
}

TEST_F(GOVCosmeticGroupTest, LoadsTextSettingsAndFallsBackToTheDefaultName) {
    auto text = [](const char* value) {
        return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(OVCosmeticGroupUtf8(value)));
    };
    // Wraps the same characters as a GBuffer instead of a GString, to give a setting whose type
    // does not fit.
    auto bytes = [](const char* value) {
        return GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer(value)));
    };
    struct Case {
        const char* what;
        GSharedObject<GValueImp> name;
        GSharedObject<GValueImp> comment;
        std::string expectedName;
        std::string expectedComment;
    };
    const Case cases[] = {
        {"both texts", text("Layout fixes"), text("before imposing"), "Layout fixes",
         "before imposing"},
        {"empty name", text(""), text("kept"), "Group Actions", "kept"},
        {"bytes are not texts", bytes("Other"), bytes("other"), "Before", "comment before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVCosmeticGroup group;
        // The first load puts known values into the fields. Without it, a rejected value could not
        // be told from a reset, because both would show the defaults.
        group.SetSetting(GBuffer("Name"), text("Before"));
        group.SetSetting(GBuffer("Comment"), text("comment before"));
        group.LoadSettings();
        group.SetSetting(GBuffer("Name"), c.name);
        group.SetSetting(GBuffer("Comment"), c.comment);
        // For the bytes case this load finds no GString and keeps "Before" and "comment before".
        // For the empty name it does not keep "Before" but goes back to "Group Actions".
        group.LoadSettings();
        EXPECT_EQ(Text(group.GetGroupName()), c.expectedName);
        EXPECT_EQ(Text(group.GetComment()), c.expectedComment);
        // The description is the group's name, nothing around it.
        EXPECT_EQ(Description(group), c.expectedName);
    }
}

TEST_F(GOVCosmeticGroupTest, AStoredGroupComesBackEqual) {
    GOVCosmeticGroup group;
    group.SetSetting(GBuffer("Name"), GSharedObject<GValueImp>(new GConcreteValueImp<GString>(
                                          OVCosmeticGroupUtf8("Läyout"))));
    group.SetSetting(GBuffer("Comment"), GSharedObject<GValueImp>(new GConcreteValueImp<GString>(
                                             OVCosmeticGroupUtf8("a comment"))));
    // Carries the two settings into the fields; position, member count and the expanded flag have
    // setters of their own.
    group.LoadSettings();
    // These three values differ from a new group's 0, 0 and true, so a field lost on the way to
    // the record or back would show up as its default.
    group.SetPosition(3);
    group.SetMemberCount(2);
    group.SetExpanded(false);

    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    group.WriteHeader(record);
    // The stored layout, read back field by field.
    int32_t number = -1;
    // The tags are 0 for position, 1 for name, 2 for comment, 3 for member count and 4 for the
    // expanded flag. Stored groups depend on these numbers and on the type kept under each.
    EXPECT_TRUE(record.ReadLong(0, number));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(record.ReadLong(3, number));
    EXPECT_EQ(number, 2);
    GString text;
    EXPECT_TRUE(record.ReadText(1, text));
    EXPECT_EQ(Text(text), "Läyout");
    EXPECT_TRUE(record.ReadText(2, text));
    EXPECT_EQ(Text(text), "a comment");
    // Starts as true, so the false expected below can only come from the record.
    bool expanded = true;
    EXPECT_TRUE(record.ReadBool(4, expanded));
    EXPECT_FALSE(expanded);

    GOVCosmeticGroup reader;
    EXPECT_TRUE(reader.ReadHeader(record));
    EXPECT_EQ(reader.GetPosition(), 3);
    EXPECT_EQ(reader.GetMemberCount(), 2);
    EXPECT_EQ(Text(reader.GetGroupName()), "Läyout");
    EXPECT_EQ(Text(reader.GetComment()), "a comment");
    EXPECT_FALSE(reader.IsExpanded());
    // ReadHeader brings the setting up to date along with the field; the reader needs no
    // LoadSettings call.
    EXPECT_EQ(Text(*GetValueAs<GString>(reader.GetSetting(GBuffer("Name")).Get())), "Läyout");

    std::unique_ptr<GOVisitorBase> clone(reader.Clone());
    // The unique_ptr owns the clone; copy is a second view of the same object with the group's own
    // type.
    auto* copy = dynamic_cast<GOVCosmeticGroup*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPosition(), 3);
    EXPECT_EQ(copy->GetMemberCount(), 2);
    EXPECT_EQ(Text(copy->GetGroupName()), "Läyout");
    EXPECT_EQ(Text(copy->GetComment()), "a comment");
    EXPECT_FALSE(copy->IsExpanded());
}

TEST_F(GOVCosmeticGroupTest, StoredFieldsOfAnotherTypeLeaveTheFieldsAlone) {
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    // Tags 0, 1, 3 and 4 get a type other than the one the group stores there. Tag 2 gets a proper
    // text, though an empty one, and an empty comment stays empty.
    record.WriteText(0, OVCosmeticGroupUtf8("three"));
    record.WriteLong(1, 7);
    record.WriteText(2, GString());
    record.WriteBool(3, true);
    record.WriteLong(4, 0);

    GOVCosmeticGroup group;
    group.SetPosition(5);
    group.SetMemberCount(4);
    // Mismatched fields do not make the read fail: it returns true, and position 5 and member
    // count 4 survive.
    EXPECT_TRUE(group.ReadSettings(record));
    EXPECT_EQ(group.GetPosition(), 5);
    EXPECT_EQ(group.GetMemberCount(), 4);
    EXPECT_EQ(Text(group.GetGroupName()), "Group Actions");
    EXPECT_EQ(Text(group.GetComment()), "");
    // The number 0 under tag 4 is not taken for false.
    EXPECT_TRUE(group.IsExpanded());

    // An empty stored name gives the default name.
    record.WriteText(1, GString());
    EXPECT_TRUE(group.ReadSettings(record));
    EXPECT_EQ(Text(group.GetGroupName()), "Group Actions");
}

} // namespace
