#include "core/localization/GLocalizedMessage.h"

#include "LocalizationTestSupport.h"
#include "core/files/GPathName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class GLocalizedMessageTest : public LocalizedTest {
protected:
    void SetUp() override {
        LocalizedTest::SetUp();
        const GStringTableBuiltInEntry english[] = {
            {900001, "Moving %1 to %2"}, {900002, "one"}, {900003, "%1 then %2"}};
        RegisterStringTable("enUS", "WinAnsiEncoding", english, 3, false);
        const GStringTableBuiltInEntry french[] = {{900001, "De %1 vers %2"}};
        RegisterStringTable("frFR", "WinAnsiEncoding", french, 1, false);
    }
};

GLocalizedMessage LocalizedMessageText(const char* text) {
    return GLocalizedMessage(GString(text));
}

TEST_F(GLocalizedMessageTest, FillsPlaceholdersFromArgumentsOfEveryKind) {
    struct Case {
        const char* name;
        std::function<GLocalizedMessage()> make;
        std::string expected;
    };
    const Case cases[] = {
        {"id and texts",
         [] {
             GLocalizedMessage m(900001);
             m.AddArgument(GString("a.pdf"));
             m.AddArgument(GString("b.pdf"));
             return m;
         },
         "Moving a.pdf to b.pdf"},
        {"second placeholder first",
         [] {
             GLocalizedMessage m = LocalizedMessageText("%2/%1");
             m.AddArgument(GString("a"));
             m.AddArgument(GString("b"));
             return m;
         },
         "b/a"},
        {"missing argument stays",
         [] {
             GLocalizedMessage m = LocalizedMessageText("%1 %2 %3 %x %");
             m.AddArgument(GString("a"));
             m.AddArgument(GString("b"));
             return m;
         },
         "a b %3 %x %"},
        {"integer and message id",
         [] {
             GLocalizedMessage m = LocalizedMessageText("%1: %2");
             m.AddIntegerArgument(-42);
             m.AddMessageIdArgument(2454);
             return m;
         },
         "-42: Could not read data from file"},
        {"nested message",
         [] {
             GLocalizedMessage inner(900001);
             inner.AddArgument(GString("x"));
             inner.AddArgument(GString("y"));
             GLocalizedMessage m = LocalizedMessageText("[%1]");
             m.AddMessageArgument(inner);
             return m;
         },
         "[Moving x to y]"},
        {"inserted text is not scanned again",
         [] {
             GLocalizedMessage m = LocalizedMessageText("%1%2");
             m.AddArgument(GString("%2"));
             m.AddArgument(GString("b"));
             return m;
         },
         "%2b"},
        {"paths are copied when added",
         [] {
             GPathName from("/in/a.pdf");
             GLocalizedMessage m(900001);
             m.AddPathArgument(from);
             m.AddPathArgument(GPathName("/out/"));
             from.SetFileName(GString("changed.pdf"));
             const GLocalizedMessage copy(m);
             return copy;
         },
         "Moving /in/a.pdf to /out"},
        {"no arguments keeps placeholders", [] { return GLocalizedMessage(900003); }, "%1 then %2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(c.make().GetText()), c.expected);
    }
}

TEST_F(GLocalizedMessageTest, BuildsInTheLanguageAskedFor) {
    GLocalizedMessage m(900001);
    m.AddArgument(GString("a"));
    m.AddMessageIdArgument(900002); // only English has it: falls back to the shared tables

    GString out;
    EXPECT_TRUE(m.BuildText(GString("frFR"), out));
    EXPECT_EQ(Utf8(out), "De a vers one");
    EXPECT_TRUE(m.BuildText(GString("enUS"), out));
    EXPECT_EQ(Utf8(out), "Moving a to one");
}

TEST_F(GLocalizedMessageTest, MissingTextFailsTheBuild) {
    GString out("stale");
    EXPECT_FALSE(GLocalizedMessage(900002).BuildText(GString("frFR"), out));
    EXPECT_TRUE(out.IsEmpty());

    GLocalizedMessage outer = LocalizedMessageText("outer %1");
    outer.AddMessageArgument(GLocalizedMessage(900002));
    out = GString("stale");
    EXPECT_FALSE(outer.BuildText(GString("frFR"), out)) << "a nested failure fails the whole";
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(Utf8(outer.GetText()), "outer one");

    EXPECT_TRUE(GLocalizedMessage(900999).GetText().IsEmpty());
}

TEST_F(GLocalizedMessageTest, AppendJoinsAndSkipsEmptyParts) {
    GLocalizedMessage empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(GLocalizedMessage(2450).IsEmpty());
    EXPECT_FALSE(LocalizedMessageText("x").IsEmpty());

    GLocalizedMessage m;
    m.Append(GLocalizedMessage(900002));
    EXPECT_EQ(Utf8(m.GetText()), "one");
    m.Append(empty);
    EXPECT_EQ(Utf8(m.GetText()), "one");
    m.Append(LocalizedMessageText("%1"));
    m.Append(LocalizedMessageText(" and two"));
    EXPECT_EQ(Utf8(m.GetText()), "one%1 and two") << "parts are not filled into each other";
    m.Append(m);
    EXPECT_EQ(Utf8(m.GetText()), "one%1 and twoone%1 and two");

    // The parts stay messages: each is built in the language asked for.
    GLocalizedMessage joined(900001);
    joined.Append(LocalizedMessageText("!"));
    GString out;
    EXPECT_TRUE(joined.BuildText(GString("frFR"), out));
    EXPECT_EQ(Utf8(out), "De %1 vers %2!");
}

TEST_F(GLocalizedMessageTest, CopiesOwnTheirArguments) {
    GLocalizedMessage original = LocalizedMessageText("%1 %2 %3 %4");
    original.AddArgument(GString("text"));
    original.AddIntegerArgument(7);
    original.AddMessageIdArgument(900002);
    original.AddMessageArgument(LocalizedMessageText("nested"));

    GLocalizedMessage copy(original);
    GLocalizedMessage assigned = LocalizedMessageText("other");
    assigned.AddArgument(GString("dropped"));
    assigned = original;
    original.ClearArguments();
    const GLocalizedMessage& same = original;
    original = same;

    EXPECT_EQ(Utf8(original.GetText()), "%1 %2 %3 %4");
    EXPECT_EQ(Utf8(copy.GetText()), "text 7 one nested");
    EXPECT_EQ(Utf8(assigned.GetText()), "text 7 one nested");
}

} // namespace
