// The customise-messages tool over real actions: the messages, constants and sample texts of the
// page-count check at every requirement code and of the report context, and the texts a user
// gave them stored in a saved action list.

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Made after the encodings are up, not at static initialisation.
GString English() {
    // The language key for the sample, custom and shown texts in these tests; in the saved action
    // list it appears as /enUS.
    return GString(kDefaultLanguageCode);
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Copies by explicit length, so the result does not depend on a terminating zero in the buffer.
// The order of the table is kept, and the expected placeholder lists must follow it.
std::vector<std::string> Names(const GTable<GBuffer>& names) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.emplace_back(reinterpret_cast<const char*>(names[i].Data()), size_t(names[i].Length()));
    return out;
}

// Walks the occupied slots of the map: Next(i) gives the next one from i on, and a negative result
// ends the loop. The names are sorted because slot order says nothing about the alphabet, so
// expected lists must be written in sorted order.
std::vector<std::string> ConstantNames(const GRDBCustomMessage& message) {
    std::vector<std::string> out;
    for (int32_t i = message.mConstants.Next(0); i >= 0; i = message.mConstants.Next(i + 1)) {
        const GBuffer& key = message.mConstants.KeyAt(i).Text();
        out.emplace_back(reinterpret_cast<const char*>(key.Data()), size_t(key.Length()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Returns a marker when there is no English sample, so a missing text fails as a readable mismatch
// instead of a null dereference.
std::string EnglishSample(const GOCustomiseRDBMessagesTool& tool, int32_t entry) {
    const GString* text = tool.GetEntry(entry).mSampleTexts.Find(English());
    return text ? Utf8(*text) : "<none>";
}

// The message texts and constants the page-count check declares for each requirement code, and
// the text its comparator and message constants read as; the reference number is 4.
TEST(CustomisedMessagesOfDocumentVisitorsTest, ThePageCountCheckAtEveryRequirementCode) {
    // Constants are what the message declares, placeholders what its text uses. The two differ for
    // codes 7 and 8: the parity message declares ReferenceNumberOfPages, but its text names only
    // the other two.
    struct Case {
        int32_t code;
        int32_t messageId;
        std::vector<std::string> constants;
        const char* sample;
        std::vector<std::string> placeholders;
    };
    const std::vector<std::string> comparison{"Comparator", "ReferenceNumberOfPages"};
    const std::vector<std::string> parity{"IsOrIsNot", "OddOrEven", "ReferenceNumberOfPages"};
    // Codes 1 to 6 share one message and differ only in the comparator, while parity and multiples
    // have messages of their own. Code 5 with reference 4 reads "less than 4", the state of a
    // document that fails a demand for at least 4 pages.
    const Case cases[] = {
        // The comparator shows what the count is instead of what was required.
        {1, 4301186, comparison, "Number of pages is more than or equal to 4", comparison},
        {2, 4301186, comparison, "Number of pages is more than 4", comparison},
        {3, 4301186, comparison, "Number of pages is not equal to 4", comparison},
        {4, 4301186, comparison, "Number of pages is equal to 4", comparison},
        {5, 4301186, comparison, "Number of pages is less than 4", comparison},
        {6, 4301186, comparison, "Number of pages is less than or equal to 4", comparison},
        {7, 4309435, parity, "Number of pages is even", {"IsOrIsNot", "OddOrEven"}},
        {8, 4309435, parity, "Number of pages is odd", {"IsOrIsNot", "OddOrEven"}},
        {9, 4301023, comparison, "Number of pages is not a multiple of 4", comparison},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        GOVCheckNumPages check(c.code, 4);
        const GOCustomiseRDBMessagesTool tool(check);
        ASSERT_EQ(tool.GetEntryCount(), 1);
        const GRDBCustomMessage& message = tool.GetEntry(0).mMessage;
        EXPECT_EQ(message.mMessageId, c.messageId);
        EXPECT_EQ(ConstantNames(message), c.constants);
        EXPECT_EQ(EnglishSample(tool, 0), c.sample);
        EXPECT_EQ(Names(tool.GetVariableKeys()), c.placeholders);
        EXPECT_TRUE(tool.HasConstants());
        // Collecting the messages must leave nothing behind: no current report database, and no
        // record configuration on the check.
        EXPECT_EQ(GrReportDatabase::Current(), nullptr);
        EXPECT_EQ(check.GetRecordConfiguration(), nullptr);
    }
}

TEST(CustomisedMessagesOfDocumentVisitorsTest, TheReportContextKeepsItsPlaceholder) {
    GOVSetReportContext context(GOVSetReportContext::kDefaultContext);
    const GOCustomiseRDBMessagesTool tool(context);
    ASSERT_EQ(tool.GetEntryCount(), 1);
    EXPECT_EQ(tool.GetEntry(0).mMessage.mMessageId, 4309880);
    EXPECT_EQ(tool.GetEntry(0).mMessage.mConstants.Count(), 0);
    // With no constants declared there is nothing to put in for the placeholder, so the sample
    // shows it unreplaced.
    EXPECT_EQ(EnglishSample(tool, 0), "%Context%");
    EXPECT_EQ(Names(tool.GetVariableKeys()), std::vector<std::string>{"Context"});
    EXPECT_FALSE(tool.HasConstants());

    GTable<GBuffer> unknown;
    GTable<GrContextParserClient::ErrorCodes> errors;
    // A replacement text may use only placeholders the action knows. The same table goes through
    // both calls and ends up with Page alone, so the known Context is not listed as unknown in
    // either.
    EXPECT_TRUE(tool.CheckOverrideString(GString("Preflight: %Context%"), unknown, errors));
    EXPECT_FALSE(tool.CheckOverrideString(GString("%Context% on %Page%"), unknown, errors));
    EXPECT_EQ(Names(unknown), std::vector<std::string>{"Page"});
}

// Applied texts go into the action's identity header: saved in an action list, qpdf finds them
// under tag 100009 in the stored form of custom messages, and the list read back gives the
// action, and a new tool made for it, the same text.
TEST(CustomisedMessagesOfDocumentVisitorsTest, AppliedTextsAreStoredWithTheActionInAnActionList) {
    QZV_NEED_TOOLS("qpdf", "python3");
    const GString custom("Too few pages: %Comparator% %ReferenceNumberOfPages%");
    // Code 5 with reference 4; both numbers turn up again in the file and in the check read back.
    GOVCheckNumPages check(5, 4);
    {
        GOCustomiseRDBMessagesTool tool(check);
        ASSERT_EQ(tool.GetEntryCount(), 1);
        // The text is set on the tool, and Apply() hands it to the check. The tool is gone at the
        // end of this block, so the header written later can take the text only from the check.
        tool.SetCustomText(tool.GetEntry(0).mMessage, English(), custom);
        tool.Apply();
    }

    scratch::ScratchFolder folder;
    const std::string native = folder.Path("customised.oal");
    {
        // The block ends the life of the writing object before qpdf and the second
        // GmActionListFile open the same path.
        GmActionListFile file(recordfile::PathOf(native), true);
        GmActionList* list = file.GetActionList();
        ASSERT_NE(list, nullptr);
        // The new list item must exist before its record is asked for by index 0. GetItemRecord()
        // then ties the record to that item, so that WriteHeader() writes into the list and Save()
        // stores it.
        list->AppendItem();
        GOTaggedRecord record(false, false);
        list->GetItemRecord(0, record);
        check.WriteHeader(record);
        ASSERT_TRUE(file.Save());
    }

    // The item of "Data" as qpdf reads it, references resolved.
    const std::string script =
        "import json,sys\n"
        "objs=json.load(sys.stdin)['qpdf'][1]\n"
        "def r(v):\n"
        "  if isinstance(v,str) and v.endswith(' R'): return r(objs['obj:'+v]['value'])\n"
        "  if isinstance(v,dict): return {k:r(x) for k,x in v.items()}\n"
        "  if isinstance(v,list): return [r(x) for x in v]\n"
        "  if isinstance(v,float) and v.is_integer(): return int(v)\n"
        "  return v\n"
        "lists=[r(o['value']) for o in objs.values()\n"
        "       if isinstance(o.get('value'),dict) and '/Data' in o['value']]\n"
        "item=lists[0]['/Data'][0]\n"
        "print(item['/100000'])\n"
        "for m in item['/100009']:\n"
        "  print(m['/Type'],m['/Version'],m['/ContextString'])\n"
        "  print(json.dumps(m['/CustomMessage'],sort_keys=True))\n"
        "  print(sorted(m['/Constants']),m['/Constants']['/ReferenceNumberOfPages'])\n";
    std::string output;
    // The script is passed through -c because standard input already carries the JSON from qpdf.
    // The quoted PY delimiter keeps the shell from expanding anything inside the script.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --json=2 --json-key=qpdf '" + native +
                                           "' | python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\"",
                                       &output),
              0)
        << output;
    // The second line holds type, version and message id, and the third the custom text by
    // language, where u: is the mark qpdf puts before text strings. The last line shows that the
    // constants are stored too, with 4 as the reference number.
    EXPECT_EQ(output, "1163\n"
                      "/CustomRDBMessages /1 4301186\n"
                      "{\"/enUS\": \"u:Too few pages: %Comparator% %ReferenceNumberOfPages%\"}\n"
                      "['/Comparator', '/ReferenceNumberOfPages'] 4\n");

    const GmActionListFile reopened(recordfile::PathOf(native), false);
    ASSERT_TRUE(reopened.IsValid());
    GOTaggedRecord record(false, false);
    reopened.GetActionList()->GetItemRecord(0, record);
    // Built with code 1 and reference 1 on purpose unlike the saved check, so the values seen
    // below must come from the record.
    GOVCheckNumPages read(1, 1);
    ASSERT_TRUE(read.ReadHeader(record));
    ASSERT_NE(read.GetCustomMessages(), nullptr);
    // Custom texts are looked up by message id and language together; 4301186 is the comparison
    // message that code 5 uses.
    const GString* text = read.GetCustomMessages()->GetCustomText(4301186, English());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, custom);

    const GOCustomiseRDBMessagesTool again(read);
    ASSERT_EQ(again.GetEntryCount(), 1);
    EXPECT_TRUE(again.HasCustomText());
    // The sample remains the built-in wording even with a custom text present. It reads "less than
    // 4", so code 5 and reference 4 have replaced the 1 and 1 given to the constructor.
    EXPECT_EQ(EnglishSample(again, 0), "Number of pages is less than 4");
    // The custom text shows in the message's own texts, with its placeholders still unreplaced.
    const GString* shown = again.GetEntry(0).mMessage.mTexts.Find(English());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, custom);
}

} // namespace
