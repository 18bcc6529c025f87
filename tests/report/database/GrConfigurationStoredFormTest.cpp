// Configurations written into a PDF file, saved, checked and read by qpdf (the independent reader
// of the stored forms' keys and kinds) and read back by a pool.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrAllowSignOff.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using reportconfig::ConfigurationTest;
using reportconfig::kPlainMessageId;

// The native path is decoded as UTF-8, so the string handed to the shell commands and the path
// used for saving and reopening name the same file.
GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// std::getline drops the line break and yields nothing after a final one, so "a\nb\n" gives two
// entries, not three. The comparison with the three expected lines depends on that.
std::vector<std::string> Lines(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        out.push_back(line);
    return out;
}

TEST_F(ConfigurationTest, StoredFormsAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    // The pushed context goes to the configuration made before PopContext. In the expected text
    // the first form carries "In %Context%", while the second, created after the pop, has no
    // Context string.
    mPool.PushContext(GString("In %Context%"));
    GrRecordConfiguration* updated = mPool.CreateConfiguration(3, true);
    updated->GetContext()->SetMessageID(kPlainMessageId);
    GName limit;
    limit.Assign(GBuffer("Limit"));
    updated->GetConstants()->SetValue(limit, new GrValueNumber(12));
    mPool.PopContext();
    GrRecordConfiguration* plain = mPool.CreateConfiguration(1, false);
    // Context, constants and sign-off are taken over from plain, so the two stored forms share
    // plainBody and differ in id, level and UpdateConfig alone.
    GrRecordConfiguration* updating =
        mPool.Intern(plain->GetContext(), plain->GetConstants(), mPool.WarningLevel(4), updated,
                     plain->GetSignOff());

    const GAArray stored(mDoc, GAObjectImp::kCreateDirect);
    // The order here fixes the order of the expected lines and the indexes 0 and 2 read back
    // below. The first configuration is reached twice: as an entry of its own and through the
    // UpdateConfig of the third.
    for (GrRecordConfiguration* configuration : {updated, plain, updating})
        stored.Append(configuration->Write(mDoc));
    mDoc.GetRoot().Put("ReportConfigurations", stored);
    // An empty page tree, which qpdf's check asks of every file.
    const GADict pages = IndirectDict();
    pages.Put("Type", Name("Pages"));
    pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    pages.Put("Count", Number(0));
    mDoc.GetRoot().Put("Pages", pages);

    scratch::ScratchFolder folder;
    const std::string file = folder.Path("configurations.pdf");
    mDoc.Save(GADocSaveParams(PathOf(file), 0, 0, 0));
    std::string output;
    // Error output is merged into the text, so a failed check shows qpdf's messages in the test
    // log.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/report/database/describe_report_objects.py '" +
                                           file + "'",
                                       &output),
              0)
        << output;

    // Ids are asked from the live configurations, so the expected text does not depend on which
    // numbers the pool hands out.
    auto id = [](GrRecordConfiguration* c) { return std::to_string(c->GetConfigurationID()); };
    // Keys stand in byte order, which puts capitals first: enUS comes after Type. Level 3 is
    // stored as Enforce, level 1 as Ignore and level 4 as Default.
    const std::string updatedForm =
        "<</AllowSignOff bool true /ConfigID number " + id(updated) +
        " /Constants <</Limit number 12>>"
        " /Context <</Context string (In %Context%) /StringID number 5209952"
        " /Type name /Context /enUS string (bad font)>>"
        " /Type name /Configuration /WarningLevel name /Enforce>>";
    // A context without a message is written with StringID -1, and empty constants still get their
    // dictionary.
    const std::string plainBody = "/Constants <<>> /Context <</StringID number -1 /Type name "
                                  "/Context>> /Type name /Configuration";
    const std::vector<std::string> expected = {
        "ref " + updatedForm,
        "ref <</AllowSignOff bool false /ConfigID number " + id(plain) + " " + plainBody +
            " /WarningLevel name /Ignore>>",
        "ref <</AllowSignOff bool false /ConfigID number " + id(updating) + " " + plainBody +
            " /UpdateConfig ref " + updatedForm + " /WarningLevel name /Default>>",
    };
    EXPECT_EQ(Lines(output), expected);

    // A pool reading the saved file gets three configurations, the last updating the first.
    const GADoc reopened = GADocFactory::GetDefault()->OpenDocument(PathOf(file), GBuffer(), false);
    {
        // The pool lives in a block of its own so that it is gone before the document it read from
        // is closed.
        GrConfigurationPool pool;
        const GAArray read = reopened.GetRoot().GetArray("ReportConfigurations");
        ASSERT_EQ(read.GetCount(), 3);
        // Entry 2 refers to entry 0 through UpdateConfig, and reading it must give back the
        // configuration already made from entry 0. Entry 1 is not read, hence a count of 2 below,
        // where a second copy of the first would make it 3.
        GrRecordConfiguration* first = pool.ReadConfiguration(read.Get(0));
        GrRecordConfiguration* last = pool.ReadConfiguration(read.Get(2));
        EXPECT_EQ(last->GetUpdateConfiguration(), first);
        EXPECT_EQ(first->GetConfigurationID(), updated->GetConfigurationID());
        EXPECT_EQ(last->GetWarningLevel()->GetLevel(), GrWarningLevel::kDefault);
        EXPECT_EQ(first->GetContext()->GetChain().GetCount(), 1);
        EXPECT_EQ(pool.GetConfigurationCount(), 2);
        // Written into another document, a configuration read from the file is copied there.
        const GADict copy = last->Write(mDoc);
        EXPECT_EQ(copy.GetDoc(), mDoc);
        // The nested configuration has to come along with the copy; Enforce is the level 3 of the
        // first one.
        EXPECT_TRUE(copy.GetDict("UpdateConfig").GetName("WarningLevel").EqualsChars("Enforce"));
    }
    reopened.Close();
}

} // namespace
