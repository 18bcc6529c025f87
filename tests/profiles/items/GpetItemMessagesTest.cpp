// The message pieces the items share: each value-naming function over its table and past its
// ends, the append helpers with their check and fix lines, and the redirection of
// colour-management setting ids through the profile's colour-management item.

#include "profiles/items/GpetItemMessages.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A language of the test's own in which every message reads as its id, and a message with an
// argument as "id(argument)", so that a piece shows exactly which ids it is made of.
const char* const kLanguage = "tsTS";

// Fills the table once per process. Both vectors are static because the entries hold pointers into
// the strings of texts, and those pointers have to stay valid after this function returns.
void RegisterIdTexts() {
    static std::vector<std::string> texts;
    static std::vector<GStringTableBuiltInEntry> entries;
    // SetUp calls this before each test. A second pass would append all the ids again and could
    // move the strings that the registered entries point to, so later calls stop here.
    if (!entries.empty())
        return;
    // Ids whose text takes an argument. The %1 is replaced by the text of the argument message, so
    // 201654 given message 201602 reads "201654(201602)".
    const std::vector<int32_t> withArgument = {201654, 201660, 4711};
    std::vector<int32_t> ids = {200311, 200312, 200426, 200427, 200821, 200822,
                                201619, 201620, 1000,   1001,   1002,   201612};
    for (int32_t id = 200501; id <= 200506; ++id)
        ids.push_back(id);
    for (int32_t id = 200513; id <= 200517; ++id)
        ids.push_back(id);
    for (int32_t id = 200661; id <= 200665; ++id)
        ids.push_back(id);
    // The range also takes in 201585 to 201592, which no expected value below names. A suffix
    // mapped into that gap would therefore show up as a readable wrong id.
    for (int32_t id = 201576; id <= 201597; ++id)
        ids.push_back(id);
    for (int32_t id = 201601; id <= 201603; ++id)
        ids.push_back(id);
    for (int32_t id = 201670; id <= 201673; ++id)
        ids.push_back(id);
    for (int32_t id = 11020250; id <= 11020255; ++id)
        ids.push_back(id);
    for (int32_t id = 11020300; id <= 11020305; ++id)
        ids.push_back(id);
    texts.reserve(ids.size() + withArgument.size());
    for (int32_t id : ids)
        texts.push_back(std::to_string(id));
    // These texts follow the plain ones, and their ids are appended to ids in the same order, so
    // ids[i] and texts[i] still belong together when the entries are built.
    for (int32_t id : withArgument)
        texts.push_back(std::to_string(id) + "(%1)");
    ids.insert(ids.end(), withArgument.begin(), withArgument.end());
    // Runs only once texts is complete, because growing that vector afterwards could move its
    // strings and leave the c_str() pointers dangling.
    for (size_t i = 0; i < ids.size(); ++i)
        entries.push_back({ids[i], texts[i].c_str()});
    RegisterStringTable(kLanguage, "WinAnsiEncoding", entries.data(), int32_t(entries.size()),
                        false);
}

// Reduces a message to a string the tests can compare. An empty message and one whose text can't
// be built give different markers, so neither passes for the other. A message made from literal
// text shows that text, such as "before".
std::string Show(const GLocalizedMessage& message) {
    if (message.IsEmpty())
        return "(empty)";
    GString text;
    if (!message.BuildText(GString(kLanguage), text))
        return "(no text)";
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Keeps the order of the pieces and shows empty ones as "(empty)", so comparing the result also
// checks the number of pieces and their sequence.
std::vector<std::string> Shown(const GpetMessageList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(Show(list.At(i)));
    return out;
}

class GpetItemMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterIdTexts();
        RegisterProfileItemClasses();
    }
};

TEST_F(GpetItemMessagesTest, ValueNamingTables) {
    // One row calls one naming function with one value. The functions share a signature, so a
    // plain function pointer lets a single loop serve them all.
    struct Case {
        const char* name;
        GLocalizedMessage (*function)(int32_t);
        int32_t value;
        const char* expected;
    };
    // The suffix ids come in two runs: 0 to 8 count up from 201576, and 9 to 13 continue at
    // 201593, so 8 gives 201584 and 13 gives 201597. The page boxes start at 1 and are not in id
    // order, as 3 gives 200517 while 4 gives 200515. Values past either end give an empty message.
    const Case cases[] = {
        {"suffix 0", SpotColorSuffixMessage, 0, "201576"},
        {"suffix 8", SpotColorSuffixMessage, 8, "201584"},
        {"suffix 9 jumps", SpotColorSuffixMessage, 9, "201593"},
        {"suffix 13", SpotColorSuffixMessage, 13, "201597"},
        {"suffix 14", SpotColorSuffixMessage, 14, "(empty)"},
        {"suffix -1", SpotColorSuffixMessage, -1, "(empty)"},
        {"comparison 0", ComparisonMessage, 0, "200501"},
        {"comparison 5", ComparisonMessage, 5, "200506"},
        {"comparison 6", ComparisonMessage, 6, "(empty)"},
        {"media box", PageBoxTypeMessage, 1, "200513"},
        {"crop box", PageBoxTypeMessage, 2, "200514"},
        {"art box", PageBoxTypeMessage, 3, "200517"},
        {"trim box", PageBoxTypeMessage, 4, "200515"},
        {"bleed box", PageBoxTypeMessage, 5, "200516"},
        {"box 0", PageBoxTypeMessage, 0, "(empty)"},
        {"box 6", PageBoxTypeMessage, 6, "(empty)"},
        {"page size fix 0", PageSizeFixMethodMessage, 0, "200661"},
        {"page size fix 4", PageSizeFixMethodMessage, 4, "200665"},
        {"page size fix 5", PageSizeFixMethodMessage, 5, "(empty)"},
        {"parameter mode 2", RenderingParameterModeMessage, 2, "201603"},
        {"parameter mode 3", RenderingParameterModeMessage, 3, "(empty)"},
        {"intent 0", RenderingIntentMessage, 0, "201670"},
        {"intent 3", RenderingIntentMessage, 3, "201673"},
        {"intent 4", RenderingIntentMessage, 4, "(empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(c.function(c.value)), c.expected);
    }
}

TEST_F(GpetItemMessagesTest, PDFVersionNamesAnEntryForEveryValue) {
    struct Case {
        int32_t value;
        bool second;
        const char* expected;
    };
    // Values 0 to 5 are added to 11020250, or to 11020300 for the second set, so 5 gives 11020255
    // or 11020305. Unlike the tables above, a value outside that range gets the entry of 0 instead
    // of an empty message: 7 and -3 both read 11020250.
    const Case cases[] = {{0, false, "11020250"}, {1, false, "11020251"},  {5, false, "11020255"},
                          {7, false, "11020250"}, {-3, false, "11020250"}, {5, true, "11020305"},
                          {0, true, "11020300"},  {6, true, "11020300"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.second ? " second" : " first"));
        EXPECT_EQ(Show(PDFVersionMessage(c.value, c.second)), c.expected);
    }
}

TEST_F(GpetItemMessagesTest, AppendHelpers) {
    using Lines = std::vector<std::string>;
    // The append functions are lambdas without captures, which convert to a plain function
    // pointer, so each row has to carry its arguments inside its lambda.
    struct Case {
        const char* name;
        void (*append)(GpetItemSummary&);
        Lines check;
        Lines fix;
    };
    // An unknown mode is handled differently by each helper. The rendering parameter still adds a
    // piece, an empty one, while the rendering intent leaves its mode line out and security adds
    // nothing after its first line. For the intent, the mode also picks the argument of the fix
    // line: with checked intent 2 and fix intent 3, mode 1 yields 201672, whereas mode 0 names the
    // fix intent as 201673.
    const Case cases[] = {
        {"document info, mode 0, fix on",
         [](GpetItemSummary& s) {
             AppendDocumentInfoMessages(1000, 0, GString("Title"), true, 1001, GString("New"), s);
         },
         {"1000", "200311", "Title"},
         {"1001", "New"}},
        {"document info, mode 2, fix off",
         [](GpetItemSummary& s) {
             AppendDocumentInfoMessages(1000, 2, GString("T"), false, 1001, GString("N"), s);
         },
         {"1000", "T"},
         {}},
        {"document info, mode 1",
         [](GpetItemSummary& s) {
             AppendDocumentInfoMessages(1000, 1, GString("T"), false, 1001, GString(), s);
         },
         {"1000", "200312", "T"},
         {}},
        {"font types, second only",
         [](GpetItemSummary& s) { AppendFontTypeMessages(1000, false, true, s); },
         {"1000", "200822"},
         {}},
        {"font types, both",
         [](GpetItemSummary& s) { AppendFontTypeMessages(1000, true, true, s); },
         {"1000", "200821", "200822"},
         {}},
        {"rendering parameter, fix on",
         [](GpetItemSummary& s) { AppendRenderingParameterMessages(201612, 1, true, 201654, s); },
         {"201612", "201602"},
         {"201654(201602)"}},
        {"rendering parameter, unknown mode",
         [](GpetItemSummary& s) { AppendRenderingParameterMessages(201612, 7, false, 201654, s); },
         {"201612", "(empty)"},
         {}},
        {"rendering intent, mode 0 names the fix intent",
         [](GpetItemSummary& s) { AppendRenderingIntentMessages(1002, 0, 1, true, 3, s); },
         {"1002", "201619", "201671"},
         {"201660(201673)"}},
        {"rendering intent, mode 1 names the checked intent",
         [](GpetItemSummary& s) { AppendRenderingIntentMessages(1002, 1, 2, true, 3, s); },
         {"1002", "201620", "201672"},
         {"201660(201672)"}},
        {"rendering intent, fix off",
         [](GpetItemSummary& s) { AppendRenderingIntentMessages(1002, 0, 0, false, 3, s); },
         {"1002", "201619", "201670"},
         {}},
        {"rendering intent, other mode",
         [](GpetItemSummary& s) { AppendRenderingIntentMessages(1002, 5, 0, false, 3, s); },
         {"1002", "201670"},
         {}},
        {"security, mode 1",
         [](GpetItemSummary& s) { AppendSecurityMessages(1000, 1, s); },
         {"1000", "200427"},
         {}},
        {"security, mode 0",
         [](GpetItemSummary& s) { AppendSecurityMessages(1000, 0, s); },
         {"1000", "200426"},
         {}},
        {"security, mode 2",
         [](GpetItemSummary& s) { AppendSecurityMessages(1000, 2, s); },
         {"1000"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpetItemSummary summary;
        // A piece already in the list shows that the helpers add behind what is there and don't
        // clear or replace it.
        summary.mCheckPieces.Add(GLocalizedMessage(GString("before")));
        c.append(summary);
        // The rows list only what the helper adds, so the expected lines get the earlier piece put
        // in front. The fix list starts empty and needs no such step.
        Lines check = c.check;
        check.insert(check.begin(), "before");
        EXPECT_EQ(Shown(summary.mCheckPieces), check);
        EXPECT_EQ(Shown(summary.mFixPieces), c.fix);
    }
}

TEST_F(GpetItemMessagesTest, ColorManagementSettingIDs) {
    // The three flags become settings 9295, 9299 and 9399 of the item, id is the setting asked
    // for, and expected is the setting that is to be used in its place.
    struct Case {
        const char* name;
        int32_t items; // colour-management items in category 114
        bool allSame, sameAsSource, imagesSameAsSource;
        int32_t id;
        int32_t expected;
    };
    // Two redirections can follow each other. When all objects are treated the same, an images id
    // drops by 100, and when targets equal sources, an odd target id drops by 1, so 9401 becomes
    // 9301 and then 9300. Ids 9399 and 9408 are left alone by the first step.
    const Case cases[] = {
        {"all same and targets as sources", 1, true, true, false, 9401, 9300},
        {"images targets as sources only", 1, false, false, true, 9401, 9400},
        {"images targets as sources and other targets", 1, false, true, true, 9403, 9402},
        {"all same: images switch", 1, true, false, false, 9398, 9298},
        {"all same: images intent", 1, true, false, false, 9410, 9310},
        {"all same: images same-as-source stays", 1, true, false, false, 9399, 9399},
        {"all same: 9408 stays", 1, true, false, false, 9408, 9408},
        {"all same: an images target is the other target", 1, true, false, false, 9405, 9305},
        {"other objects' target as source", 1, false, true, false, 9307, 9306},
        {"other objects' source stays", 1, false, true, false, 9306, 9306},
        {"images apart keep their ids", 1, false, false, false, 9401, 9401},
        {"no item", 0, true, true, true, 9401, 9401},
        {"two items", 2, true, true, true, 9401, 9401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        GmProfile profile(doc.Record().GetDoc());
        profile.SetVersion(3, 0);
        // With zero items the category receives nothing. With two, both carry the same settings,
        // so it is their number and not a conflict between them that leaves the id unchanged.
        for (int32_t i = 0; i < c.items; ++i) {
            GpetColorManagement item;
            item.SetDefaults();
            item.SetSetting(9295, MakeSettingValue<bool>(c.allSame));
            item.SetSetting(9299, MakeSettingValue<bool>(c.sameAsSource));
            item.SetSetting(9399, MakeSettingValue<bool>(c.imagesSameAsSource));
            // The item is stored as a record in the profile's own document and the resolver gets
            // only the profile, so the settings have to pass through Write before they can count.
            const GADict record(doc.Record().GetDoc(), GAObjectImp::kCreateDirect);
            item.Write(GOTaggedRecord(record, false, false));
            GAArray(profile.GetCategoryItems(114, true)).Append(record);
        }
        EXPECT_EQ(ResolveColorManagementSettingID(profile, c.id), c.expected);
    }
}

} // namespace
