// Page import into a model document: new pages with the source's entries, shared objects copied
// once, links kept between imported pages, inherited attributes carried, labels, interactive
// forms copied or merged, layers merged; the saved files read back by pikepdf and qpdf.
#include "model/GODocument.h"

#include "core/containers/GSignal.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocPageMessages.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gonativepageimporttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

class InsertionLog : public GReceiver<GADocInsertPagesMessage> {
public:
    InsertionLog() {
        Connect(GADocInsertPagesMessage::kWillInsert);
        Connect(GADocInsertPagesMessage::kDidInsert);
    }
    void Receive(int32_t id, const GADocInsertPagesMessage& message) override {
        mLog.push_back({id, message.mPosition, message.mFirstPage, message.mLastPage});
    }
    struct Entry {
        int32_t mId;
        int32_t mPosition;
        int32_t mFirst;
        int32_t mLast;
        bool operator==(const Entry& o) const {
            return mId == o.mId && mPosition == o.mPosition && mFirst == o.mFirst &&
                   mLast == o.mLast;
        }
    };
    std::vector<Entry> mLog;
};

class GONativePageImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/native/make_page_import_fixtures.py", mFixtures));
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override { GOLibraryShutdown(); }

    std::string Fixture(const char* name) const { return mFixtures->Path(name); }
    std::unique_ptr<GODocument> Open(const char* name) const {
        return std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture(name)));
    }
    // Saves the document, has qpdf check the file and answers what the checker prints.
    std::string SaveAndCheck(GODocument& doc, const char* mode) {
        const std::string target = mFixtures->Path(std::string("out_") + mode + ".pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        doc.Save(&params);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        EXPECT_NE(output.find("No syntax or stream encoding errors"), std::string::npos) << output;
        output.clear();
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/model/native/check_page_import.py " +
                                               mode + " '" + target + "' 2>&1",
                                           &output),
                  0)
            << output;
        return output;
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
};

TEST_F(GONativePageImportTest, PagesCopiedWithSharedObjectsLinksLabelsAndInheritedValues) {
    const std::unique_ptr<GODocument> source = Open("forms.pdf");
    GODocument target(true);
    InsertionLog log;
    GADeepCloneStrategy strategy;
    // A count past the source's end imports the pages there are.
    target.InsertPages(0, *source, 0, 10, false, strategy);
    EXPECT_EQ(target.GetPageCount(), 3);
    const std::vector<InsertionLog::Entry> expected = {{712, -1, 0, 9}, {713, -1, 0, 9}};
    EXPECT_EQ(log.mLog, expected);
    EXPECT_EQ(SaveAndCheck(target, "pages"),
              "count 3\n"
              "labels i,ii,A-1\n"
              "shared resources True\n"
              "fonts 1\n"
              "font of page 2 shared True\n"
              "link to new page 1 True\n"
              "dpart False\n"
              "crop [5.0, 5.0, 195.0, 145.0] trim [10.0, 10.0, 190.0, 140.0]\n"
              "contents True annots 2\n"
              "inherited 90 [0.0, 0.0, 250.0, 150.0] True\n"
              "acroform False\n");
}

TEST_F(GONativePageImportTest, PagesGoBetweenTheTargetsPagesWhichStayCached) {
    const std::unique_ptr<GODocument> source = Open("forms.pdf");
    GODocument target(true);
    for (int i = 0; i < 3; ++i)
        target.InsertNewPage(i, GRectBase<double>(0, 0, 50 + i, 50));
    const GSharedObject<GOPage> last = target.GetPage(2);
    GADeepCloneStrategy strategy;
    target.InsertPages(1, *source, 1, 5, false, strategy);
    ASSERT_EQ(target.GetPageCount(), 5);
    // Two pages came in (the range is cut at the source's end): the held page moved by two.
    EXPECT_EQ(target.GetCachedPage(4), last.Get());
    const double widths[] = {50, 200, 300, 51, 52};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(target.GetPage(i)->GetBox(GOPage::kMediaBox, false, 0).mX1, widths[i])
            << "page " << i;
}

TEST_F(GONativePageImportTest, RangesOutsideTheSourceImportNothing) {
    const std::unique_ptr<GODocument> source = Open("forms.pdf");
    GODocument target(true);
    struct Case {
        int32_t first;
        int32_t count;
    };
    for (const Case& c : {Case{3, 1}, Case{-1, 2}, Case{0, 0}, Case{1, -4}}) {
        SCOPED_TRACE(c.first);
        GADeepCloneStrategy strategy;
        target.InsertPages(0, *source, c.first, c.count, true, strategy);
        EXPECT_EQ(target.GetPageCount(), 0);
    }
}

TEST_F(GONativePageImportTest, FormCopiedWholeIntoATargetWithoutOne) {
    const std::unique_ptr<GODocument> source = Open("forms.pdf");
    GODocument target(true);
    GADeepCloneStrategy strategy;
    target.InsertPages(0, *source, 0, 3, true, strategy);
    EXPECT_EQ(SaveAndCheck(target, "form"), "da /F1 9 Tf 0 g need True dr /F1\n"
                                            "field name /Tx -\n"
                                            "field other /Tx -\n"
                                            "fields are page widgets True\n"
                                            "full names name,other\n");
}

TEST_F(GONativePageImportTest, FormsMergedByPartialName) {
    const std::unique_ptr<GODocument> source = Open("forms.pdf");
    const std::unique_ptr<GODocument> target = Open("target.pdf");
    GADeepCloneStrategy strategy;
    target->InsertPages(1, *source, 0, 3, true, strategy);
    // The target keeps its own DA, DR and NeedAppearances; "name" becomes a parent of the two
    // fields of that name, which lose their /T; "other" is appended.
    EXPECT_EQ(SaveAndCheck(*target, "form"), "da /Helv 12 Tf 0 g need False dr /Helv\n"
                                             "field name /Tx aa kids 2 untitled parented\n"
                                             "field other /Tx -\n"
                                             "fields are page widgets True\n"
                                             "full names name,name,other\n");
}

TEST_F(GONativePageImportTest, FieldTreesThatLoopAreRefused) {
    const std::unique_ptr<GODocument> source = Open("forms.pdf");
    const std::unique_ptr<GODocument> target = Open("target.pdf");
    // The target's field "name" lists itself among its kids.
    const GADict field =
        target->GetPDFDoc().GetRoot().GetDict("AcroForm").GetArray("Fields").GetDict(0);
    const GAArray kids(target->GetPDFDoc(), GAObjectImp::kCreateDirect);
    kids.Append(field);
    field.Put("Kids", kids);
    GADeepCloneStrategy strategy;
    try {
        target->InsertPages(1, *source, 0, 3, true, strategy);
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1119001);
    }
    // The pages made before the form was merged stay.
    EXPECT_EQ(target->GetPageCount(), 4);
}

TEST_F(GONativePageImportTest, LayersMergedIntoATargetWithLayers) {
    const std::unique_ptr<GODocument> source = Open("layers.pdf");
    const std::unique_ptr<GODocument> target = Open("layered_target.pdf");
    GADeepCloneStrategy strategy;
    target->InsertPages(1, *source, 0, 2, false, strategy);
    // Twin A maps to the target's Twin, Twin B (equal, but the Twin is taken) is added; Inner
    // joins the target's "Collection"; Hidden stays off; "Alt" differs only in its order and
    // states and is merged, "Other" is copied. The page naming only a membership dictionary
    // brings nothing: "Unused", named only through it, stays out.
    EXPECT_EQ(SaveAndCheck(*target, "layers"),
              "groups Hidden@L4 Inner@L1 Twin@L2 Twin@L3\n"
              "first group Twin@L2\n"
              "config Target order [\"Collection\" Twin@L2 Inner@L1] Twin@L3 Hidden@L4 off "
              "Hidden@L4\n"
              "config Alt order Inner@L1 off Inner@L1\n"
              "config Other order Inner@L1 off \n");
}

TEST_F(GONativePageImportTest, LayersBringTheirConfigurationIntoATargetWithoutLayers) {
    const std::unique_ptr<GODocument> source = Open("layers.pdf");
    GODocument target(true);
    GADeepCloneStrategy strategy;
    target.InsertPages(0, *source, 0, 2, false, strategy);
    EXPECT_EQ(SaveAndCheck(target, "new-layers"),
              "groups Hidden@L4 Inner@L1 Twin@L2 Twin@L3\n"
              "config Source order [\"Collection\" Inner@L1] Twin@L2 Twin@L3 Hidden@L4 off "
              "Hidden@L4\n"
              "config Alt order Inner@L1 off Inner@L1\n"
              "config Other order Inner@L1 off \n");
}

TEST_F(GONativePageImportTest, APageNamingOnlyAMembershipDictionaryMergesNothing) {
    const std::unique_ptr<GODocument> source = Open("layers.pdf");
    GODocument target(true);
    GADeepCloneStrategy strategy;
    target.InsertPages(0, *source, 1, 1, false, strategy);
    EXPECT_EQ(target.GetPageCount(), 1);
    // Not even a configuration: the target has no optional content at all.
    EXPECT_FALSE(target.GetPDFDoc().GetRoot().HasKey("OCProperties"));
}

TEST_F(GONativePageImportTest, ImportNeedsPermissionToAssemble) {
    const std::string locked = mFixtures->Path("locked.pdf");
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --encrypt user owner 256 --modify=none "
                                       "--annotate=n --assemble=n -- '" +
                                           Fixture("target.pdf") + "' '" + locked + "' 2>&1",
                                       &output),
              0)
        << output;
    const std::unique_ptr<GODocument> source = Open("forms.pdf");
    GODocument target(pikepdffixtures::PathOf(locked), GBuffer("user"));
    InsertionLog log;
    GADeepCloneStrategy strategy;
    try {
        target.InsertPages(0, *source, 0, 1, false, strategy);
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1122100);
    }
    EXPECT_TRUE(log.mLog.empty());
    EXPECT_EQ(target.GetPageCount(), 1);
}

} // namespace gonativepageimporttest
