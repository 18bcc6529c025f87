/*
 * Checks how a record's named constants compare with each other, load from a stored dictionary and
 * are written into one. The tests fill the constants through SetValue or from a dictionary, then
 * look at them through Equals, GetKeys, GetValue and ToDict. Order matters in several of them:
 * ToDict ties the constants to the dictionary it returns, and a SetValue made after that call must
 * show up in the same dictionary. The document and the builders for stored objects come from the
 * fixture.
 */
#include "report/values/GrRecordConstants.h"

#include "core/streams/GException.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/report/values/ReportValueFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using reportvalues::ReportValueTest;

class GrRecordConstantsTest : public ReportValueTest {
protected:
    static GrValue* Num(double value) { return new GrValueNumber(value); }
    static GrValue* Buf(const char* bytes) { return new GrValueBuffer(GBuffer(bytes)); }
    // Copies the key texts and sorts them, so an expectation does not depend on the order in which
    // the table lists its keys.
    static std::vector<std::string> KeysOf(const GrRecordConstants& constants) {
        std::vector<std::string> keys;
        const GTable<GName>& table = constants.GetKeys();
        for (int32_t i = 0; i < table.GetCount(); ++i)
            keys.push_back(GBuffer::ToStdString(table[i].Text()));
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Looks in the dictionary itself rather than in the constants, so a test sees what was really
    // stored.
    static double NumberIn(const GADict& dict, const char* key) {
        return GANumber(dict.Get(key)).GetReal();
    }
};

TEST_F(GrRecordConstantsTest, EqualWhenTheSameKeysHoldEqualValues) {
    // Builds new value objects on every call, so two results can only be equal by content, not by
    // sharing a value.
    const auto make = [](double limit, const char* category, bool withFlag) {
        auto constants = std::make_unique<GrRecordConstants>();
        constants->SetValue("Category", Buf(category));
        constants->SetValue("Limit", Num(limit));
        if (withFlag)
            constants->SetValue("Flag", GrValueBool::Get(true));
        return constants;
    };
    struct Case {
        const char* name;
        double limit;
        const char* category;
        bool withFlag;
        bool equal;
    };
    const Case cases[] = {
        {"made separately alike", 12, "Fonts", false, true},
        {"another limit", 13, "Fonts", false, false},
        {"another category", 12, "Images", false, false},
        {"one more key", 12, "Fonts", true, false},
    };
    const auto reference = make(12, "Fonts", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto other = make(c.limit, c.category, c.withFlag);
        EXPECT_EQ(reference->Equals(*other), c.equal);
        // Asked from both sides because of the extra key: everything in the reference is also in
        // the larger set, so a comparison that walked only its own keys would pass from one side.
        EXPECT_EQ(other->Equals(*reference), c.equal);
    }
    // Same count, different keys.
    GrRecordConstants renamed;
    renamed.SetValue("Category", Buf("Fonts"));
    renamed.SetValue("Maximum", Num(12));
    // Both sides hold two keys and the number 12, so neither the count nor the values alone can
    // tell them apart.
    EXPECT_FALSE(reference->Equals(renamed));
    // A replaced value counts once.
    GrRecordConstants replaced;
    // Limit goes in before Category here and after it in the reference, so the equality below also
    // shows that insertion order does not count.
    replaced.SetValue("Limit", Num(1));
    replaced.SetValue("Category", Buf("Fonts"));
    replaced.SetValue("Limit", Num(12));
    EXPECT_EQ(replaced.GetCount(), 2);
    EXPECT_TRUE(reference->Equals(replaced));
}

TEST_F(GrRecordConstantsTest, ReadFromTheStoredDictionary) {
    const GADict stored = Dict();
    stored.Put("Category", Name("Fonts"));
    stored.Put("Limit", Number(12));
    const GADict table = Typed("Table");
    const GAArray values = Array();
    values.Append(Text("a"));
    table.Put("Values", values);
    stored.Put("Names", table);

    const GrRecordConstants read(stored);
    // The dictionary that was read becomes the stored form at once, without a ToDict call.
    EXPECT_EQ(read.GetStoredDict(), stored);
    EXPECT_EQ(read.GetCount(), 3);
    EXPECT_EQ(KeysOf(read), (std::vector<std::string>{"Category", "Limit", "Names"}));
    EXPECT_EQ(read.GetValue("Names")->GetType(), GrValue::kTable);

    GrRecordConstants made;
    // The name /Fonts must read as a buffer value, while the text inside the table must read as a
    // string value.
    made.SetValue("Category", Buf("Fonts"));
    made.SetValue("Limit", Num(12));
    GrValueTable* names = new GrValueTable();
    names->Append(new GrValueString(GString("a")));
    made.SetValue("Names", names);
    EXPECT_TRUE(read.Equals(made));

    EXPECT_THROW(GrRecordConstants{Array()}, GAExWrongObjectType);
}

TEST_F(GrRecordConstantsTest, WrittenConstantsKeepTheirDictionaryCurrent) {
    GrRecordConstants constants;
    constants.SetValue("Limit", Num(12));
    const GADict written = constants.ToDict(mDoc);
    EXPECT_EQ(written.GetCount(), 1);
    EXPECT_EQ(NumberIn(written, "Limit"), 12);
    // Writing again gives the same dictionary.
    EXPECT_EQ(constants.ToDict(mDoc), written);

    constants.SetValue("Limit", Num(20));
    constants.SetValue("Category", Buf("Fonts"));
    EXPECT_EQ(static_cast<GrValueNumber*>(constants.GetValue("Limit"))->GetValue(), 20);
    // The dictionary is not fetched again: SetValue itself replaced 12 by 20 in it, and the next
    // line finds the added key there too.
    EXPECT_EQ(NumberIn(written, "Limit"), 20);
    EXPECT_TRUE(GAName(written.Get("Category")).EqualsChars("Fonts"));

    // Read back, the dictionary gives the same constants.
    EXPECT_TRUE(GrRecordConstants(written).Equals(constants));
}

TEST_F(GrRecordConstantsTest, WrittenIntoAnotherDocumentAsAClone) {
    GrRecordConstants constants;
    constants.SetValue("Limit", Num(12));
    const GADict first = constants.ToDict(mDoc);

    GADoc other;
    other.CreateNew();
    const GADict cloned = constants.ToDict(other);
    // A dictionary belongs to one document, so asking for another document cannot return the first
    // one.
    EXPECT_NE(cloned, first);
    EXPECT_EQ(cloned.GetDoc(), other);
    EXPECT_EQ(NumberIn(cloned, "Limit"), 12);
    // The clone is now the stored form: changes go there, and the first document's copy stays.
    constants.SetValue("Limit", Num(30));
    EXPECT_EQ(NumberIn(cloned, "Limit"), 30);
    EXPECT_EQ(NumberIn(first, "Limit"), 12);
    EXPECT_EQ(constants.ToDict(other), cloned);
    other.Close();
}

// Every entry reads under one budget: entries that name the same large table cannot multiply
// it past what one value may hold.
TEST_F(GrRecordConstantsTest, EntriesShareOneReadBudget) {
    // About 2^19 values from 18 levels that each list the next one twice.
    GAObject doubling = GADict(mDoc, 1);
    GADict(doubling).Put("Type", Name("Table"));
    GADict(doubling).Put("Values", Array());
    for (int32_t i = 0; i < 18; ++i) {
        const GAArray values = Array();
        values.Append(doubling);
        values.Append(doubling);
        const GADict table(mDoc, 1);
        table.Put("Type", Name("Table"));
        table.Put("Values", values);
        doubling = table;
    }
    const GADict one = Dict();
    one.Put("Big", doubling);
    EXPECT_EQ(GrRecordConstants(one).GetCount(), 1);
    const GADict three = Dict();
    for (const char* key : {"A", "B", "C"})
        three.Put(key, doubling);
    // Each entry is the table that was accepted on its own above; only the sum over the three keys
    // goes past the limit.
    EXPECT_THROW(GrRecordConstants{three}, GException);
}

// A key list handed out before a later SetValue still lists every key.
TEST_F(GrRecordConstantsTest, KeyListFollowsLaterKeys) {
    GrRecordConstants constants;
    constants.SetValue("Category", Buf("Fonts"));
    const GTable<GName>& keys = constants.GetKeys();
    EXPECT_EQ(keys.GetCount(), 1);
    constants.SetValue("ActionID", Num(7));
    constants.SetValue("Category", Buf("Images"));
    // Compares addresses: the reference taken before the two SetValue calls must still be the live
    // table, with the new key in it and the replaced key listed once.
    EXPECT_EQ(&constants.GetKeys(), &keys);
    EXPECT_EQ(KeysOf(constants), (std::vector<std::string>{"ActionID", "Category"}));
}

} // namespace
