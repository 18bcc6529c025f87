/*
 * Checks how the messages an action declares become editable entries with sample texts, and how
 * edited texts get back to the action. Each test builds a visitor holding a list of messages and
 * hands it to the tool, whose constructor runs the visitor's preparation and collects what it
 * declares. The tests then read the entries, the calls and state the visitor noted, and the custom
 * messages left on it after Apply. String tables, the language list and the current language are
 * shared by all tests. The fixture resets only the current language, so German stays registered
 * once a test has added it.
 */
#include "visitors/library/GOCustomiseRDBMessagesTool.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GLanguageList.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/visitors/framework/GOTestVisitor.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A message of the library's tables, as the change of overprint writes it.
constexpr int32_t kOverprintMessage = 4309600;
// Written with its placeholder, as the table holds it. It is the expected sample wherever no
// constant is declared, and the expected custom text after SetAllTexts.
constexpr const char* kOverprintText = "Changed overprint to On for %ActualColorType%";
// Messages of the tests' own.
constexpr int32_t kSizeMessage = 5298001;
constexpr int32_t kGroupsMessage = 5298002;
constexpr int32_t kOrientationMessage = 5298003;
// Used only as the value of a constant, never declared as a message of its own.
constexpr int32_t kPortraitText = 5298004;

// Texts are made after the encodings are up, not at static initialisation.
GString English() {
    return GString(kDefaultLanguageCode);
}
GString German() {
    return GString("deDE");
}

// Runs before each test, so the same table is registered repeatedly. The array is static, so its
// address stays valid after the return. The doubled percent sign in the second text stands for one
// literal sign: "100%%" shows as "100%".
void RegisterTestMessages() {
    static const GStringTableBuiltInEntry kEnglishTexts[] = {
        {kSizeMessage, "Font size %Size% is below %Minimum%"},
        {kGroupsMessage, "Fonts %[]FontName% in sizes %[...]Size% at 100%%"},
        {kOrientationMessage, "Page is %Orientation%"},
        {kPortraitText, "portrait"},
    };
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kEnglishTexts,
                        sizeof kEnglishTexts / sizeof kEnglishTexts[0], false);
}

// The second user-interface language knows two of the messages and the constant's text; the
// list of languages is built again to take it in.
void RegisterGerman() {
    // The first text is split because a hex escape takes in every hex digit that follows it:
    // without the break, the "e" after \x9f would become part of the escape.
    static const GStringTableBuiltInEntry kGermanTexts[] = {
        {kSizeMessage, "Schriftgr\xc3\xb6\xc3\x9f"
                       "e %Size% unter %Minimum%"},
        {kOrientationMessage, "Seite ist %Orientation%"},
        {kPortraitText, "Hochformat"},
    };
    // The bytes above are UTF-8, so the encoding differs from that of the English table, whose
    // texts are plain ASCII.
    RegisterStringTable("deDE", "UTF8Encoding", kGermanTexts,
                        sizeof kGermanTexts / sizeof kGermanTexts[0], false);
    ForgetLanguageList();
}

// Brings text to UTF-8 bytes, so that it can be compared with the char literals of the tests
// whatever encoding the string has inside.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Takes the length from the buffer, so no terminating zero is needed and zero bytes inside would
// be kept.
std::string Utf8(const GBuffer& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.Data()), size_t(bytes.Length()));
}

// Keeps the order of the table, because the tests check the order of first use and not only which
// names occur.
std::vector<std::string> Names(const GTable<GBuffer>& names) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.push_back(Utf8(names[i]));
    return out;
}

// One message to declare: its id and its constants by name. The names are pointers to literals; a
// GName is made from them only when the message is declared.
struct Declared {
    int32_t mId;
    std::vector<std::pair<const char*, GrValueRef>> mConstants;
};

GrValueRef Number(double value) {
    return GrValueRef(new GrValueNumber(value));
}

// An action that declares the test's messages when its record configuration is made (the first
// on the own configuration, each further one on a configuration of its own), and notes what its
// run hooks saw.
class DeclaringVisitor : public GOTestVisitor {
public:
    explicit DeclaringVisitor(std::vector<Declared> messages = {})
        : mMessages(std::move(messages)) {}

    // Notes its call before anything else, so the name is in mCalls even when the function throws.
    // The database and document pointers are noted for comparison only and are not dereferenced
    // later.
    void PrepareRun() override {
        mCalls.push_back("PrepareRun");
        mSawCollecting = IsCollectingAll();
        mSawDatabase = GrReportDatabase::Current();
        mSawDocument = GOContextStack::CurrentDocument();
        if (mThrowInPrepareRun) {
            // Far enough to hold a configuration of the temporary database.
            PrepareRecordConfiguration();
            mHeldConfiguration = GetRecordConfiguration() != nullptr;
            throw std::runtime_error("preparation failed");
        }
    }
    void ReservedHook() override { mCalls.push_back("ReservedHook"); }
    void FinishRun() override { mCalls.push_back("FinishRun"); }
    // Declares the list in order. With three messages the first goes on the existing configuration
    // and the other two on new ones; with an empty list nothing is declared. The list is only
    // read, so one visitor can serve several tools in turn.
    void ConfigurationCreated() override {
        for (size_t i = 0; i < mMessages.size(); ++i) {
            GrRecordConfiguration* configuration =
                i == 0 ? GetRecordConfiguration() : CreateDefaultRecordConfiguration(kWarning);
            SetRecordMessage(configuration, mMessages[i].mId);
            for (const auto& constant : mMessages[i].mConstants)
                SetRecordConstant(configuration, GName(constant.first), constant.second.Get());
        }
    }

    std::vector<Declared> mMessages;
    // Has to be set before the tool is constructed, since the constructor is what runs PrepareRun.
    bool mThrowInPrepareRun = false;
    std::vector<std::string> mCalls;
    // The defaults of the noted values differ from what a normal run should see, so a PrepareRun
    // that was never called fails the checks.
    bool mSawCollecting = false;
    GrReportDatabase* mSawDatabase = nullptr;
    GODocument* mSawDocument = nullptr;
    // Becomes true only on the throwing path, which is why the test compares it with its own
    // throws flag.
    bool mHeldConfiguration = false;
};

// Declares the overprint message with its constant, a message with grouped placeholders and a
// literal "%", and the size message with one constant.
std::vector<Declared> ThreeMessages() {
    // The ids are deliberately not ascending here: 5298002 comes before 5298001, so a test that
    // expects this order also shows that entries follow the declaration and not the id. Tests
    // address the entries by these positions, 0 to 2.
    return {
        {kOverprintMessage, {{"ActualColorType", GrValueRef(new GrValueString(GString("Spot")))}}},
        {kGroupsMessage, {}},
        {kSizeMessage, {{"Minimum", Number(6)}}},
    };
}

std::string SampleText(const GOCustomiseRDBMessagesTool& tool, int32_t entry,
                       const GString& language) {
    const GString* text = tool.GetEntry(entry).mSampleTexts.Find(language);
    return text ? Utf8(*text) : "<none>";
}

class GOCustomiseRDBMessagesToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Called for its effect: the expected overprint texts come from the library's tables, not
        // from those of the tests.
        GOVLibraryMessageTables();
        RegisterTestMessages();
        SetCurrentLanguage(English());
    }
    // One test ends with German as the current language; this also runs after a failed assertion,
    // so the change does not outlast the test.
    void TearDown() override { SetCurrentLanguage(English()); }
};

TEST_F(GOCustomiseRDBMessagesToolTest, EveryDeclaredMessageBecomesAnEntryWithItsSampleTexts) {
    DeclaringVisitor visitor(ThreeMessages());
    const GOCustomiseRDBMessagesTool tool(visitor);

    ASSERT_EQ(tool.GetEntryCount(), 3);
    const int32_t ids[] = {kOverprintMessage, kGroupsMessage, kSizeMessage};
    const int32_t constantCounts[] = {1, 0, 1};
    // Only placeholders with a declared constant are filled in: "%Minimum%" becomes 6 while
    // "%Size%" stays. The grouped placeholders of the second message have no constants and stay
    // whole, but its "100%%" is reduced to "100%".
    const char* samples[] = {
        "Changed overprint to On for Spot",
        "Fonts %[]FontName% in sizes %[...]Size% at 100%",
        "Font size %Size% is below 6",
    };
    const GTable<GString>& languages = GetLanguageList();
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(samples[i]);
        const GOCustomiseRDBMessagesTool::Entry& entry = tool.GetEntry(i);
        EXPECT_EQ(entry.mMessage.mMessageId, ids[i]);
        EXPECT_EQ(entry.mMessage.mConstants.Count(), constantCounts[i]);
        EXPECT_FALSE(entry.mMessage.HasText());
        EXPECT_EQ(SampleText(tool, i, English()), samples[i]);
        // There is one sample for each language of the list, including languages that have no text
        // of their own for the message.
        EXPECT_EQ(entry.mSampleTexts.Count(), languages.GetCount());
    }
    // Every placeholder name once, in order of first use, constants' names included.
    EXPECT_EQ(Names(tool.GetVariableKeys()),
              (std::vector<std::string>{"ActualColorType", "FontName", "Size", "Minimum"}));
    EXPECT_TRUE(tool.HasConstants());
}

TEST_F(GOCustomiseRDBMessagesToolTest, TheStagedRunIsUndoneOnEveryWayOut) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "PrepareRun throws" : "PrepareRun returns");
        // Checked at the start of both passes, so the second pass also depends on the first having
        // left no database behind.
        ASSERT_EQ(GrReportDatabase::Current(), nullptr);
        GODocument* const documentBefore = GOContextStack::CurrentDocument();
        // If the scratch document were already current, putting the old document back could not be
        // told from leaving the scratch one in place.
        ASSERT_NE(GODocument::ScratchDocument(), documentBefore);

        DeclaringVisitor visitor(ThreeMessages());
        visitor.mThrowInPrepareRun = throws;
        if (throws) {
            // The variable needs its name: the type followed by (visitor) alone as a statement
            // would declare a new variable called visitor. When a constructor throws, the tool's
            // own destructor does not run, so the undoing must happen while the constructor is
            // being left.
            EXPECT_THROW(GOCustomiseRDBMessagesTool tool(visitor), std::runtime_error);
        } else {
            EXPECT_EQ(GOCustomiseRDBMessagesTool(visitor).GetEntryCount(), 3);
        }

        // What the preparation ran in.
        EXPECT_TRUE(visitor.mSawCollecting);
        EXPECT_NE(visitor.mSawDatabase, nullptr);
        EXPECT_EQ(visitor.mSawDocument, GODocument::ScratchDocument());
        EXPECT_EQ(visitor.mHeldConfiguration, throws);
        // The same three calls are expected on both passes: ReservedHook and FinishRun still
        // follow when PrepareRun has thrown.
        EXPECT_EQ(visitor.mCalls,
                  (std::vector<std::string>{"PrepareRun", "ReservedHook", "FinishRun"}));

        // And nothing of it is left.
        EXPECT_EQ(GrReportDatabase::Current(), nullptr);
        EXPECT_EQ(GOContextStack::CurrentDocument(), documentBefore);
        EXPECT_FALSE(visitor.IsCollectingAll());
        EXPECT_EQ(visitor.GetRecordConfiguration(), nullptr);
    }
}

TEST_F(GOCustomiseRDBMessagesToolTest, EachLanguageHasItsSampleTextAndTheCurrentLanguageStays) {
    RegisterGerman();
    ASSERT_GE(GetLanguageList().IndexOf(German()), 0);
    // Starts from a language other than the default, so a tool that went back to English instead
    // of to the previous language would be noticed.
    ASSERT_TRUE(SetCurrentLanguage(German()));

    DeclaringVisitor visitor({
        {kSizeMessage, {{"Minimum", Number(6)}}},
        {kOrientationMessage, {{"Orientation", GrValueRef(new GrValueStringID(kPortraitText))}}},
        {kOverprintMessage, {}},
    });
    const GOCustomiseRDBMessagesTool tool(visitor);
    EXPECT_EQ(GetCurrentLanguage(), German());

    ASSERT_EQ(tool.GetEntryCount(), 3);
    struct Expected {
        int32_t entry;
        GString language;
        const char* text;
    };
    // Entry 0 takes each language's own wording with the number filled in. Entry 1 has a string id
    // as its constant, so the constant is looked up per language too. Entry 2 has no constant, so
    // its placeholder remains in the fallback text.
    const Expected cases[] = {
        {0, English(), "Font size %Size% is below 6"},
        {0, German(),
         "Schriftgr\xc3\xb6\xc3\x9f"
         "e %Size% unter 6"},
        // A constant that is a message reads in the language of the sample.
        {1, English(), "Page is portrait"},
        {1, German(), "Seite ist Hochformat"},
        // Without a text of its own the language shows the English one.
        {2, German(), kOverprintText},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(Utf8(c.language) + " " + c.text);
        EXPECT_EQ(SampleText(tool, c.entry, c.language), c.text);
    }

    // The same visitor is used again, now failing, to show that the language is also put back when
    // the constructor is left by an exception.
    visitor.mThrowInPrepareRun = true;
    EXPECT_THROW(GOCustomiseRDBMessagesTool again(visitor), std::runtime_error);
    EXPECT_EQ(GetCurrentLanguage(), German());
}

TEST_F(GOCustomiseRDBMessagesToolTest, AReplacementTextIsCheckedAgainstTheMessagesPlaceholders) {
    DeclaringVisitor visitor(ThreeMessages());
    const GOCustomiseRDBMessagesTool tool(visitor);
    using Codes = std::vector<int32_t>;
    // Unknown names and error codes are expected separately, each in order, because one text can
    // give both.
    struct Case {
        const char* name;
        const char* text;
        bool passes;
        std::vector<std::string> unknown;
        Codes errors;
    };
    // A text passes only if both lists stay empty. "Size %Width" fails on both counts, with the
    // name Width and code 1. In the last case three faulty placeholders give two codes, 3 and then
    // 2, since a code already listed is not added again.
    const Case cases[] = {
        {"an empty text", "", true, {}, {}},
        {"known names in any group", "%[]Size% below %Minimum% for %[...]FontName%", true, {}, {}},
        {"a literal percent sign", "100%% %ActualColorType%", true, {}, {}},
        {"an unknown name used three times", "%Width%, %Width% and %Width%", false, {"Width"}, {}},
        {"unknown names in order of use",
         "%Width% %Size% %Height% %Width%",
         false,
         {"Width", "Height"},
         {}},
        {"ending inside a placeholder", "Size %Size", false, {}, {1}},
        {"ending inside an unknown placeholder", "Size %Width", false, {"Width"}, {1}},
        {"a name not closed", "%Size! %Minimum!", false, {}, {0}},
        {"bad group characters, each code once",
         "%[x]Size% %[y]Size% %[][]Size%",
         false,
         {},
         {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the tables held before goes.
        GTable<GBuffer> unknown{GBuffer("Stale")};
        // Starts with one entry, like the table of names, so a check that only appended would fail
        // even for the texts that pass.
        GTable<GrContextParserClient::ErrorCodes> errors{GrContextParserClient::kErrorSecondGroup};
        EXPECT_EQ(tool.CheckOverrideString(GString(c.text), unknown, errors), c.passes);
        EXPECT_EQ(Names(unknown), c.unknown);
        Codes codes;
        // The codes are copied out as plain integers to compare them with the expected vector.
        for (int32_t i = 0; i < errors.GetCount(); ++i)
            codes.push_back(errors[i]);
        EXPECT_EQ(codes, c.errors);
    }
}

// Each case makes its own visitor and tool. A failed ASSERT returns only from the lambda it stands
// in, so the remaining cases still run.
TEST_F(GOCustomiseRDBMessagesToolTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"an action without messages gives no entries and Apply changes nothing",
         [] {
             DeclaringVisitor visitor;
             GOCustomiseRDBMessagesTool tool(visitor);
             EXPECT_EQ(tool.GetEntryCount(), 0);
             EXPECT_TRUE(tool.GetVariableKeys().GetCount() == 0);
             EXPECT_FALSE(tool.HasConstants());
             // No entry has this id, so there is no text to spread and nothing to spread it to.
             tool.SetAllTexts(kSizeMessage);
             tool.Apply();
             // After Apply the action has a list even though it declared nothing; the list is
             // empty and does not count as custom messages.
             ASSERT_NE(visitor.GetCustomMessages(), nullptr);
             EXPECT_EQ(visitor.GetCustomMessages()->Count(), 0);
             EXPECT_FALSE(visitor.HasCustomMessages());
         }},
        {"a message held twice gives two entries and only the first takes a text",
         [] {
             // As a stored list may hold it; collecting then finds the message already there.
             DeclaringVisitor visitor({{kSizeMessage, {{"Minimum", Number(6)}}}});
             // Makes sure the list exists, since the lines below append through the pointer to it.
             visitor.EnsureCustomMessages();
             GRDBCustomMessage stored(kSizeMessage);
             // Id and constant must equal the declared ones. With another value the declared
             // message would be collected as a third entry.
             stored.mConstants.Set(GName("Minimum"), Number(6));
             visitor.GetCustomMessages()->Append(stored);
             visitor.GetCustomMessages()->Append(stored);
             GOCustomiseRDBMessagesTool tool(visitor);
             ASSERT_EQ(tool.GetEntryCount(), 2);
             // The entry is looked up by id and constants, which both entries share here, and the
             // search ends at the first match.
             tool.SetCustomText(stored, English(), GString("Too small: %Size%"));
             EXPECT_EQ(Utf8(*tool.GetEntry(0).mMessage.mTexts.Find(English())),
                       "Too small: %Size%");
             EXPECT_FALSE(tool.GetEntry(1).mMessage.HasText());
         }},
        {"restoring the defaults and applying leaves no custom text",
         [] {
             DeclaringVisitor visitor({{kSizeMessage, {{"Minimum", Number(6)}}}});
             visitor.EnsureCustomMessages();
             GRDBCustomMessage stored(kSizeMessage);
             stored.mConstants.Set(GName("Minimum"), Number(6));
             stored.mTexts.Set(English(), GString("Mine"));
             visitor.GetCustomMessages()->Append(stored);
             GOCustomiseRDBMessagesTool tool(visitor);
             // The stored message has a text and the declared one has none, yet they make one
             // entry: texts play no part in the match.
             ASSERT_EQ(tool.GetEntryCount(), 1);
             EXPECT_TRUE(tool.HasCustomText());
             // Clears the text in the tool's entries only. The action still holds "Mine" until
             // Apply replaces its list.
             tool.RestoreDefaults();
             EXPECT_FALSE(tool.HasCustomText());
             // Nothing reaches the action before Apply.
             EXPECT_TRUE(visitor.HasCustomMessages());
             tool.Apply();
             EXPECT_FALSE(visitor.HasCustomMessages());
             EXPECT_EQ(visitor.GetCustomMessages()->GetCustomText(kSizeMessage, English()),
                       nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

TEST_F(GOCustomiseRDBMessagesToolTest, EditedTextsReachTheActionOnlyThroughApply) {
    DeclaringVisitor visitor(ThreeMessages());
    GOCustomiseRDBMessagesTool tool(visitor);
    ASSERT_EQ(tool.GetEntryCount(), 3);

    // A message with other constants matches no entry.
    GRDBCustomMessage otherConstant(kSizeMessage);
    // The declared message has Minimum 6, so 7 makes this a different message although the id is
    // the same.
    otherConstant.mConstants.Set(GName("Minimum"), Number(7));
    tool.SetCustomText(otherConstant, English(), GString("Ignored"));
    EXPECT_FALSE(tool.HasCustomText());

    // The entry's own message serves as the key, which guarantees that id and constants match.
    // Position 2 is the size message.
    tool.SetCustomText(tool.GetEntry(2).mMessage, English(), GString("Below %Minimum%: %Size%"));
    EXPECT_TRUE(tool.HasCustomText());
    EXPECT_FALSE(visitor.HasCustomMessages());
    tool.Apply();
    // Points into the action's list, so it is read here, before the next Apply changes that list.
    const GString* applied = visitor.GetCustomMessages()->GetCustomText(kSizeMessage, English());
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(Utf8(*applied), "Below %Minimum%: %Size%");
    EXPECT_EQ(visitor.GetCustomMessages()->GetCustomText(kOverprintMessage, English()), nullptr);

    // One message's text for every message, in every language of the list.
    tool.SetAllTexts(kOverprintMessage);
    tool.Apply();
    const GTable<GString>& languages = GetLanguageList();
    for (int32_t i = 0; i < visitor.GetCustomMessages()->Count(); ++i) {
        const GRDBCustomMessage& own = visitor.GetCustomMessages()->At(i);
        SCOPED_TRACE(own.mMessageId);
        EXPECT_EQ(own.mTexts.Count(), languages.GetCount());
        const GString* text = own.mTexts.Find(English());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Utf8(*text), kOverprintText);
    }
}

TEST_F(GOCustomiseRDBMessagesToolTest, MessagesWithoutConstantsHaveNone) {
    DeclaringVisitor visitor({{kGroupsMessage, {}}, {kOverprintMessage, {}}});
    const GOCustomiseRDBMessagesTool tool(visitor);
    EXPECT_EQ(tool.GetEntryCount(), 2);
    // Constants count only when declared: the overprint text has a placeholder, but that alone
    // does not give the message a constant.
    EXPECT_FALSE(tool.HasConstants());
    // Without its constant the placeholder stays as written.
    EXPECT_EQ(SampleText(tool, 1, English()), kOverprintText);
}

} // namespace
