// The missing-colorant fix through an action list's run list over files pikepdf wrote: the
// colorant definitions of the DeviceN spaces as qpdf reads them afterwards, the instances of the
// fixed and failed records per page, pdftoppm's rendering before and after, qpdf --check on
// every output; its setting and stored record.
#include "visitors/ink/GOVChangeFixMissingColorants.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govinkconversionstest {

using Lines = std::vector<std::string>;

class InkConversionsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_ink_conversion_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Runs the entries over the input, commits the pages, saves the output and has qpdf check it.
    void RunAndSave(runlistfixture::Entries& entries, GODocument& document,
                    const std::string& output) {
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        EXPECT_NO_THROW(document.Save(nullptr));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
    }

    // The lines a helper script prints for the file.
    static Lines ScriptLines(const std::string& script, const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/visitors/ink/" + script +
                                               " '" + Fixture(file) + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::istringstream stream(out);
        Lines lines;
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    // pdftoppm's pages of the file at 36 pixels per inch, one PPM text each.
    static std::string Rendered(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -r 36 '" + Fixture(file) + "' | md5sum", &out),
                  0);
        return out;
    }
};

TEST_F(InkConversionsTest, MissingColorantsComeFromTheFirstSeparationOrTheSpaceItself) {
    const std::string unchanged1 = "page 1 names=Cyan,Spot B colorants=";
    const std::string process = "page 2 names=Cyan,Mine colorants=";
    const struct {
        bool create;
        const char* output;
        Lines spaces;
        // The instances of the fixed and of the failed record per page.
        std::vector<int> fixed;
        bool page1Fails;
    } cases[] = {
        // The first Separation met defines Spot A, the stray definition goes; Spot B has none.
        {false,
         "colorants-off.pdf",
         {"page 0 names=Cyan,Spot A colorants=Spot A=Spot A:DeviceCMYK:0 0.5 1 0", unchanged1,
          process},
         {2, 0, 0, 0},
         true},
        // Spot B from the DeviceN tint transform at (0, 1): (0, 0.25, 0.5, 0).
        {true,
         "colorants-on.pdf",
         {"page 0 names=Cyan,Spot A colorants=Spot A=Spot A:DeviceCMYK:0 0.5 1 0",
          "page 1 names=Cyan,Spot B colorants=Spot B=Spot B:DeviceCMYK:0 0.25 0.5 0", process},
         {2, 2, 0, 0},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        GOVChangeFixMissingColorants fix(c.create);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture("colorants.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        RunAndSave(entries, document, c.output);
        auto* entry = runlistfixture::EntryOf<GOVChangeFixMissingColorants>(entries);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(PageInstances(document, entry->GetFixedConfiguration()), c.fixed);
        const std::vector<int> failed = PageInstances(document, entry->GetFailedConfiguration());
        ASSERT_EQ(failed.size(), 4u);
        // Every use of the space that could not be completed is reported again.
        EXPECT_EQ(failed[1] >= 2, c.page1Fails) << failed[1];
        EXPECT_EQ(failed[0] + failed[2] + failed[3], 0);
        EXPECT_EQ(ScriptLines("devicen_colorants.py", c.output), c.spaces);
        // The definitions change no appearance.
        EXPECT_EQ(Rendered(c.output), Rendered("colorants.pdf"));
    }
}

TEST(InkConversionsSettingsTest, TheColorantFixOptionIsPublishedLoadedAndStored) {
    GOVChangeFixMissingColorants fix(false);
    const bool* published =
        GetValueAs<bool>(fix.GetSetting(GBuffer("CreateSeparationFromDeviceNSpace")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_FALSE(*published);
    // A long is no bool.
    fix.SetSetting(GBuffer("CreateSeparationFromDeviceNSpace"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    fix.LoadSettings();
    EXPECT_FALSE(fix.GetCreateSeparationFromDeviceN());
    fix.SetSetting(GBuffer("CreateSeparationFromDeviceNSpace"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    fix.LoadSettings();
    EXPECT_TRUE(fix.GetCreateSeparationFromDeviceN());
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        fix.WriteSettings(record);
        bool stored = false;
        EXPECT_TRUE(record.ReadBool(0, stored));
        EXPECT_TRUE(stored);
        GOVChangeFixMissingColorants read(false);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_TRUE(read.GetCreateSeparationFromDeviceN());
        std::unique_ptr<GOVisitorBase> clone(read.Clone());
        auto* copy = dynamic_cast<GOVChangeFixMissingColorants*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->GetCreateSeparationFromDeviceN());
    }
    doc.Close();
}

} // namespace govinkconversionstest
