/*
 * Checks how a message context finds its text, wraps it in a chain of surrounding texts, names its
 * placeholder variables and stores itself in a dictionary. A context gets a message id, optional
 * custom texts by language and a chain; GetText, GetVariables, WriteTexts and ToDict then work
 * from those. The current language is shared by the whole process, so the tests that need one set
 * it before asking for a text, and TearDown puts English back. The string tables are registered
 * once for the suite, after the library is started.
 */
#include "report/values/GrRecordContext.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrLibraryStartup.h"
#include "report/values/GrVariableInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kGrRecordContextDirect = GAObjectImp::kCreateDirect;
// Test texts of our own, far from the program's ids.
constexpr int32_t kInContext = 99000001;
// A message with a German text; the program's own texts keep theirs, for the other tests.
constexpr int32_t kGood = 99000002;

std::string GrRecordContextUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString GrRecordContextText(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

// Gives a marker instead of an empty string when the key yields no text, so a failed comparison
// shows a missing entry apart from an empty one.
std::string StoredText(const GADict& dict, const char* key) {
    GString text;
    if (!dict.TryGetText(key, text))
        return "<none>";
    return GrRecordContextUtf8(text);
}

const char* GrRecordContextGroupName(GrGroupKind kind) {
    switch (kind) {
    case kGroupAll:
        return "all";
    case kGroupInstances:
        return "instances";
    case kGroupOne:
        return "one";
    case kGroupRange:
        return "range";
    }
    // Matches no expected name, so a variable of a further kind makes the map comparison fail
    // instead of passing unnoticed.
    return "?";
}

// One link of a context chain in a form that fits a case table. The tests use it in two ways: id 0
// with a literal text, or the id of a table entry with an empty text.
struct ChainEntry {
    int32_t id;
    const char* text;
};

class GrRecordContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, so the entries outlive this function; the tests look them up long after it has
        // returned.
        static const GStringTableBuiltInEntry kEnglish[] = {{kInContext, "In %Context%"},
                                                            {kGood, "good"}};
        static const GStringTableBuiltInEntry kGerman[] = {{kInContext, "In %Context% (de)"},
                                                           {kGood, "gut"}};
        // A failed assertion leaves this function at once, so no table is registered with a
        // library that did not start.
        ASSERT_TRUE(GrLibraryInit());
        RegisterStringTable("enUS", "WinAnsiEncoding", kEnglish, 2, false);
        RegisterStringTable("deDE", "WinAnsiEncoding", kGerman, 2, false);
    }
    static void TearDownTestSuite() { GrLibraryExit(); }

    void SetUp() override { mDoc.CreateNew(); }
    void TearDown() override {
        // A test that ended in German would otherwise change the texts the next test sees.
        SetCurrentLanguage("enUS");
        mDoc.Close();
        mDoc = GADoc();
    }

    // Builds the complete chain first and hands it over in one call; the order of the entries is
    // the order of nesting, outermost first.
    static void SetChain(GrRecordContext& context, std::initializer_list<ChainEntry> entries) {
        GrContextChain chain;
        for (const ChainEntry& entry : entries)
            chain.Append({entry.id, GrRecordContextText(entry.text)});
        context.SetChain(chain);
    }

    GADoc mDoc;
};

TEST_F(GrRecordContextTest, TheVariablesAreThePlaceholdersOfTheEnglishTextInItsChain) {
    struct Case {
        const char* name;
        int32_t id;
        const char* english; // custom English text, or null
        std::vector<ChainEntry> chain;
        std::map<std::string, std::string> variables;
    };
    // The form of a placeholder picks its grouping: %Font% gives one, %[]Where% all and
    // %[...]Pages% range. Instances is added with its own grouping even when no text names it, but
    // a text that does name it decides the grouping, as the third case shows. %Context% only marks
    // where the next text goes and is not a variable.
    const Case cases[] = {
        {"message with three placeholders",
         5201071,
         nullptr,
         {},
         {{"EngineFlavor", "one"},
          {"PreflightDateTime", "one"},
          {"HostAppName", "one"},
          {"Instances", "instances"}}},
        {"message without placeholders", 5201010, nullptr, {}, {{"Instances", "instances"}}},
        {"custom text naming Instances",
         -1,
         "%Instances% times %[]Where%",
         {},
         {{"Instances", "one"}, {"Where", "all"}}},
        {"placeholders of the chain",
         -1,
         "bad %Font%",
         {{0, "In %Context% on %[...]Pages%"}},
         {{"Font", "one"}, {"Pages", "range"}, {"Instances", "instances"}}},
        {"no text at all", 99000999, nullptr, {}, {{"Instances", "instances"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrRecordContext context;
        context.SetMessageID(c.id);
        if (c.english)
            context.SetCustomText("enUS", GrRecordContextText(c.english));
        GrContextChain chain;
        for (const ChainEntry& entry : c.chain)
            chain.Append({entry.id, GrRecordContextText(entry.text)});
        context.SetChain(chain);

        std::map<std::string, std::string> found;
        const GDict<GName, GrVariableInfo*>& variables = context.GetVariables();
        // Next gives the first used slot at or after the index it gets, and a negative number when
        // there is none, so the slots in between are skipped.
        for (int32_t i = variables.Next(0); i >= 0; i = variables.Next(i + 1))
            found[GBuffer::ToStdString(variables.KeyAt(i).Text())] =
                GrRecordContextGroupName(variables.ValueAt(i)->GetGroupKind());
        EXPECT_EQ(found, c.variables);
        // The key list is a second view of the same variables and must neither miss one nor repeat
        // one.
        EXPECT_EQ(context.GetVariableKeys().GetCount(), int32_t(c.variables.size()));
        EXPECT_TRUE(context.IsKeyUsed("Instances"));
        EXPECT_FALSE(context.IsKeyUsed("Context"));
    }
}

TEST_F(GrRecordContextTest, TextsComeFromCustomTextsTablesAndTheChainInOrder) {
    struct Case {
        const char* name;
        const char* language;
        int32_t id;
        std::vector<std::pair<const char*, const char*>> custom;
        std::vector<ChainEntry> chain;
        const char* text;
        const char* english;
    };
    // A custom text of the current language wins over that language's table, and English steps in
    // when the language has neither. The chain is then filled from the outside in: "In %Context%"
    // takes "page %Context%", which takes "bad font", giving "In page bad font". A link given by
    // id is looked up in the same language as the message, so German gives "In gut (de)" and
    // English "In good".
    const Case cases[] = {
        {"chain of texts",
         "enUS",
         -1,
         {{"enUS", "bad font"}},
         {{0, "In %Context%"}, {0, "page %Context%"}},
         "In page bad font",
         "In page bad font"},
        {"table of the language", "deDE", kGood, {}, {}, "gut", "good"},
        {"custom text of the language", "deDE", kGood, {{"deDE", "WAHR!"}}, {}, "WAHR!", "good"},
        {"English table when the language has no text", "deDE", 5201015, {}, {}, "false", "false"},
        {"custom English text",
         "deDE",
         -1,
         {{"enUS", "only english"}},
         {},
         "only english",
         "only english"},
        {"chain entry by id", "deDE", kGood, {}, {{kInContext, ""}}, "In gut (de)", "In good"},
        {"nothing", "enUS", 99000999, {}, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before GetText(false), which follows the current language; an assertion,
        // because the expected texts mean nothing in another language.
        ASSERT_TRUE(SetCurrentLanguage(c.language));
        GrRecordContext context;
        context.SetMessageID(c.id);
        for (const auto& custom : c.custom)
            context.SetCustomText(custom.first, GrRecordContextText(custom.second));
        GrContextChain chain;
        for (const ChainEntry& entry : c.chain)
            chain.Append({entry.id, GrRecordContextText(entry.text)});
        context.SetChain(chain);
        EXPECT_EQ(GrRecordContextUtf8(context.GetText(false)), c.text);
        // Asks for English whatever the current language is, so the German cases still expect
        // "good" or "In good" here.
        EXPECT_EQ(GrRecordContextUtf8(context.GetText(true)), c.english);
    }
}

TEST_F(GrRecordContextTest, WriteTextsWritesEnglishOnceAndEveryCustomText) {
    struct Case {
        const char* language;
        bool custom;
        std::map<std::string, std::string> texts;
    };
    // English is written in each case, the current language is added when it differs, and a custom
    // text is added even when its language is not the current one: French appears while English is
    // current.
    const Case cases[] = {
        {"enUS", false, {{"enUS", "good"}}},
        {"deDE", false, {{"deDE", "gut"}, {"enUS", "good"}}},
        {"enUS", true, {{"enUS", "good"}, {"frFR", "vrai"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SetCurrentLanguage(c.language));
        GrRecordContext context;
        context.SetMessageID(kGood);
        if (c.custom)
            context.SetCustomText("frFR", GrRecordContextText("vrai"));
        const GADict dict(mDoc, kGrRecordContextDirect);
        context.WriteTexts(dict);
        // The count catches what the lookups below cannot, namely an entry in a language that
        // nobody asked for.
        EXPECT_EQ(dict.GetCount(), int32_t(c.texts.size()));
        for (const auto& text : c.texts)
            EXPECT_EQ(StoredText(dict, text.first.c_str()), text.second) << text.first;
    }
}

TEST_F(GrRecordContextTest, AStoredContextReadsBackWithItsChainAndTexts) {
    GrRecordContext context;
    context.SetMessageID(kGood);
    // One link of each sort, because they are stored differently: a literal text as a string, an
    // id as a small dictionary of its own.
    SetChain(context, {{0, "In %Context%"}, {kInContext, ""}});
    context.SetCustomText("deDE", GrRecordContextText("WAHR!"));
    const GADict dict = context.ToDict(mDoc);
    EXPECT_TRUE(dict == context.ToDict(mDoc)) << "a second write reuses the stored form";

    EXPECT_TRUE(dict.GetName("Type").EqualsChars("Context"));
    EXPECT_EQ(dict.GetNumber("StringID").GetInt(), kGood);
    EXPECT_EQ(StoredText(dict, "enUS"), "good");
    EXPECT_EQ(StoredText(dict, "deDE"), "WAHR!");
    // The first link has the bare key and later ones add their position, so the second is
    // Context1.
    EXPECT_EQ(StoredText(dict, "Context"), "In %Context%");
    const GADict byId = dict.GetDict("Context1");
    EXPECT_TRUE(byId.GetName("Type").EqualsChars("StringID"));
    EXPECT_EQ(byId.GetNumber("StringID").GetInt(), kInContext);
    EXPECT_FALSE(dict.HasKey("Context2"));

    // Another program's additions: a chain value of another kind is skipped, a language that is
    // not registered is not read.
    dict.Put("Context2", GANumber(mDoc, 5, kGrRecordContextDirect));
    dict.Put("Context3",
             GAString(mDoc, GrRecordContextText("page %Context%"), kGrRecordContextDirect));
    dict.Put("xxXX", GAString(mDoc, GrRecordContextText("unknown"), kGrRecordContextDirect));

    const GrRecordContext read(dict);
    EXPECT_EQ(read.GetMessageID(), kGood);
    const GrContextChain& chain = read.GetChain();
    // Context, Context1 and Context3 are kept. The number under Context2 is left out without
    // ending the walk, so the link after it still counts and moves up to index 2.
    ASSERT_EQ(chain.GetCount(), 3);
    EXPECT_EQ(chain[0].mMessageId, 0);
    EXPECT_EQ(GrRecordContextUtf8(chain[0].mText), "In %Context%");
    EXPECT_EQ(chain[1].mMessageId, kInContext);
    EXPECT_TRUE(chain[1].mText.IsEmpty());
    EXPECT_EQ(GrRecordContextUtf8(chain[2].mText), "page %Context%");
    // Reads what the dictionary held for a language, whether it began as a custom text or as a
    // table text; both were written the same way.
    EXPECT_EQ(GrRecordContextUtf8(read.GetStoredText("deDE")), "WAHR!");
    EXPECT_EQ(GrRecordContextUtf8(read.GetStoredText("enUS")), "good");
    EXPECT_TRUE(read.GetStoredText("xxXX").IsEmpty());
    // From the outside in: the literal "In %Context%", the English table text "In %Context%" for
    // the id, "page %Context%", then the message "good". The German custom text plays no part
    // because English was asked for.
    EXPECT_EQ(GrRecordContextUtf8(read.GetText(true)), "In In page good");
}

TEST_F(GrRecordContextTest, ANewMessageIdRewritesTheStoredForm) {
    GrRecordContext context;
    context.SetMessageID(kGood);
    const GADict dict = context.ToDict(mDoc);
    // Set after ToDict, so the change has to reach the dictionary already handed out: both the id
    // and the English text in it must follow.
    context.SetMessageID(5201015);
    EXPECT_EQ(dict.GetNumber("StringID").GetInt(), 5201015);
    EXPECT_EQ(StoredText(dict, "enUS"), "false");
}

TEST_F(GrRecordContextTest, ContextsAreEqualByIdChainAndCustomTexts) {
    auto make = [](int32_t id, std::initializer_list<ChainEntry> chain, const char* german) {
        auto context = std::make_unique<GrRecordContext>();
        context->SetMessageID(id);
        SetChain(*context, chain);
        if (german)
            context->SetCustomText("deDE", GrRecordContextText(german));
        return context;
    };
    const auto base = make(5, {{0, "In %Context%"}}, "a");
    EXPECT_TRUE(base->Equals(*make(5, {{0, "In %Context%"}}, "a")));
    // Each of these departs from the base in one respect: message id, text of a link, id of a
    // link, an extra link, another custom text, no custom text.
    const std::unique_ptr<GrRecordContext> others[] = {
        make(6, {{0, "In %Context%"}}, "a"), make(5, {{0, "On %Context%"}}, "a"),
        make(5, {{1, "In %Context%"}}, "a"), make(5, {{0, "In %Context%"}, {0, "x"}}, "a"),
        make(5, {{0, "In %Context%"}}, "b"), make(5, {{0, "In %Context%"}}, nullptr),
    };
    for (const auto& other : others) {
        EXPECT_FALSE(base->Equals(*other));
        // The reverse matters for the longer chain and the missing custom text, where one side
        // holds everything the other does and more.
        EXPECT_FALSE(other->Equals(*base));
    }
}

} // namespace
