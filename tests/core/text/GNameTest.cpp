#include "core/text/GName.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GNameTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string NameStr(const GBuffer& b) {
    return std::string(b.Data() ? b.Data() : "", static_cast<size_t>(b.Length()));
}

GBuffer NameOwned(const std::string& text) {
    return GBuffer(text.data(), static_cast<int32_t>(text.size()));
}

// A key constant as the program declares them: zero-initialised, then built from a literal.
GName gTitleKey("GNameTest.Title");

TEST(GNameTest, SameTextIsTheSameEntryWhereverItComesFrom) {
    static const char otherLiteral[] = "GNameTest.Title";
    const GName fromOtherLiteral(otherLiteral);
    GName fromOwned;
    fromOwned.Assign(NameOwned("GNameTest.Title"));

    EXPECT_EQ(fromOtherLiteral, gTitleKey);
    EXPECT_EQ(fromOwned, gTitleKey);
    EXPECT_EQ(&fromOwned.Text(), &gTitleKey.Text());
    EXPECT_EQ(gTitleKey.Hash(), GBuffer("GNameTest.Title").Hash());
    EXPECT_EQ(NameStr(gTitleKey.Text()), "GNameTest.Title");

    const GName other("GNameTest.Subject");
    EXPECT_NE(other, gTitleKey);
}

// The constructor is meant for literals, but a text made at run time (a c_str(), a stack
// array) must not leave the process-wide table pointing into storage that goes away.
TEST(GNameTest, TextGivenToTheConstructorIsCopiedWhenTheNameIsNew) {
    char scratch[] = "GNameTest.FromScratch";
    const GName name(scratch);
    EXPECT_NE(name.Text().Data(), scratch);
    std::memcpy(scratch, "XXXXXXXXXXXXXXXXXXXX", 20);
    EXPECT_EQ(NameStr(name.Text()), "GNameTest.FromScratch");
    EXPECT_EQ(GName("GNameTest.FromScratch"), name);
    // A name seen before is found, not copied again.
    const GName again("GNameTest.FromScratch");
    EXPECT_EQ(again.Text().Data(), name.Text().Data());
}

TEST(GNameTest, OwnedTextIsCopiedSoTheSourceMayChange) {
    GBuffer source = NameOwned("GNameTest.Changing");
    GName name;
    name.Assign(source);
    EXPECT_NE(name.Text().Data(), source.Data());

    source.Append("Longer", 6);
    source.ReplaceByte(0, 'G', 'X');
    EXPECT_EQ(NameStr(name.Text()), "GNameTest.Changing");
    source = GBuffer();
    EXPECT_EQ(NameStr(name.Text()), "GNameTest.Changing");

    GName again;
    again.Assign(NameOwned("GNameTest.Changing"));
    EXPECT_EQ(again, name);
}

// A parser lends its scratch memory: the name must not keep pointing into it once it is reused.
TEST(GNameTest, BorrowedTextIsCopiedWhenTheNameIsNew) {
    char scratch[] = "GNameTest.Lent";
    GBuffer lent;
    lent.AssignBorrowed(scratch, int32_t(std::strlen(scratch)), int32_t(sizeof scratch));
    GName name;
    name.Assign(lent);
    EXPECT_NE(name.Text().Data(), scratch);
    EXPECT_TRUE(name.Text().IsOwned());
    std::memcpy(scratch, "XXXXXXXXXXXXX", 13);
    EXPECT_EQ(NameStr(name.Text()), "GNameTest.Lent");
    EXPECT_EQ(GName("GNameTest.Lent"), name);
}

TEST(GNameTest, ReassigningChangesWhichEntryANamePointsAt) {
    GName name("GNameTest.First");
    const GName first("GNameTest.First");
    name.Assign(NameOwned("GNameTest.Second"));
    EXPECT_NE(name, first);
    EXPECT_EQ(name, GName("GNameTest.Second"));
    name.Assign(NameOwned("GNameTest.First"));
    EXPECT_EQ(name, first);
}

TEST(GNameTest, NullNameDiffersFromTheEmptyText) {
    const GName null;
    GName empty;
    empty.Assign(GBuffer());
    const GName emptyLiteral("");

    EXPECT_NE(null, empty);
    EXPECT_EQ(empty, emptyLiteral);
    EXPECT_EQ(null.Hash(), 0u);
    EXPECT_EQ(empty.Hash(), 0u);
    EXPECT_EQ(null.Text().Length(), 0);
    EXPECT_EQ(empty.Text().Length(), 0);
    EXPECT_EQ(null, GName());
}

TEST(GNameTest, BytesAfterAZeroAndCaseTellNamesApart) {
    GName withZero;
    withZero.Assign(GBuffer("GNameTest.A\0B", 13));
    const GName cut("GNameTest.A");
    const GName upper("GNAMETEST.A");
    EXPECT_NE(withZero, cut);
    EXPECT_NE(cut, upper);
    EXPECT_EQ(withZero.Text().Length(), 13);
}

TEST(GNameTest, EarlierNamesSurviveTheTableGrowing) {
    const int32_t before = GNameTable().Count();
    std::vector<GName> names(10000);
    for (size_t i = 0; i < names.size(); ++i)
        names[i].Assign(NameOwned("GNameTest.Grow." + std::to_string(i)));
    EXPECT_EQ(GNameTable().Count(), before + 10000);
    EXPECT_TRUE(GNameTable().CheckInvariants());

    for (size_t i = 0; i < names.size(); ++i) {
        GName fresh;
        fresh.Assign(NameOwned("GNameTest.Grow." + std::to_string(i)));
        ASSERT_EQ(fresh, names[i]) << i;
        ASSERT_EQ(NameStr(names[i].Text()), "GNameTest.Grow." + std::to_string(i));
    }
    EXPECT_EQ(GNameTable().Count(), before + 10000);
    EXPECT_EQ(GName("GNameTest.Title"), gTitleKey);
}

TEST(GNameTest, DictionariesKeyedByNameUseItsHashAndIdentity) {
    GDict<GName, int> dict;
    const GName a("GNameTest.KeyA");
    const GName b("GNameTest.KeyB");
    dict.Set(a, 1);
    dict.Set(b, 2);
    dict.Set(GName(), 3);

    GName lookup;
    lookup.Assign(NameOwned("GNameTest.KeyA"));
    ASSERT_NE(dict.Find(lookup), nullptr);
    EXPECT_EQ(*dict.Find(lookup), 1);
    EXPECT_EQ(*dict.Find(GName("GNameTest.KeyB")), 2);
    EXPECT_EQ(*dict.Find(GName()), 3);
    EXPECT_EQ(dict.Find(GName("")), nullptr);
    EXPECT_EQ(dict.Find(GName("GNameTest.KeyC")), nullptr);
}

} // namespace
