#include "visitors/structure/GOVChangeInitialView.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangeinitialviewtest {

using View = GOVChangeInitialView;

class GOVChangeInitialViewTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/document/make_info_fixtures.py", mViewFolder));
    }

    std::string ViewFixture(const std::string& name) const {
        return mViewFolder->Path() + "/" + name;
    }

    int InstancesIn(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    // The catalog's /PageMode and /PageLayout and its viewer preferences as qpdf's JSON gives
    // them: sorted key=value pairs.
    static std::string QpdfView(const std::string& file) {
        std::string output;
        shellcommand::RunCommand(
            "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
                " -c 'import json,sys\n"
                "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
                "root=next(v[\"value\"] for v in d.values() if isinstance(v,dict) and "
                "isinstance(v.get(\"value\"),dict) and v[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
                "vp=root.get(\"/ViewerPreferences\",{})\n"
                "vp=d[\"obj:\"+vp][\"value\"] if isinstance(vp,str) else vp\n"
                "out=[k+\"=\"+str(root[k]) for k in (\"/PageMode\",\"/PageLayout\") if k in root]\n"
                "out+=[\"VP\"+k+\"=\"+str(vp[k]) for k in sorted(vp)]\n"
                "print(\" \".join(out))\n"
                "' 2>&1",
            &output);
        return output;
    }

    std::unique_ptr<scratch::ScratchFolder> mViewFolder;
};

TEST_F(GOVChangeInitialViewTest, OptionsAtZeroLeaveTheDocumentAlone) {
    for (const char* file : {"bare.pdf", "pagemode.pdf"}) {
        SCOPED_TRACE(file);
        GODocument document(structurefixtures::PathOf(ViewFixture(file)));
        View view;
        EXPECT_EQ(view.ChangeDocument(&document), 0);
    }
}

TEST_F(GOVChangeInitialViewTest, PageOnlyRemovesThePageModeOnlyWhereThereIsOne) {
    {
        GODocument document(structurefixtures::PathOf(ViewFixture("bare.pdf")));
        View view;
        view.SetOption(View::kNavigationTab, 1);
        EXPECT_EQ(view.ChangeDocument(&document), 0);
    }
    const std::string target = ViewFixture("pageonly.pdf");
    {
        GODocument document(structurefixtures::PathOf(ViewFixture("pagemode.pdf")));
        View view;
        view.SetOption(View::kNavigationTab, 1);
        Run(view, document);
        EXPECT_EQ(InstancesOf(document, view), 1);
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
    }
    EXPECT_EQ(QpdfView(ViewFixture("pagemode.pdf")), "/PageMode=/UseOutlines\n");
    EXPECT_EQ(QpdfView(target), "\n");
}

TEST_F(GOVChangeInitialViewTest, EachOptionWritesItsEntryAndReportsOnItsRecord) {
    struct Case {
        View::Option option;
        int32_t value;
        int32_t record;
        const char* entries;
    };
    const Case kCases[] = {
        {View::kNavigationTab, 3, 0, "/PageMode=/UseThumbs\n"},
        {View::kPageLayout, 4, 1, "/PageLayout=/TwoPageLeft\n"},
        {View::kFitWindow, 2, 4, "VP/FitWindow=True\n"},
        {View::kCenterWindow, 2, 5, "VP/CenterWindow=True\n"},
        {View::kFullScreen, 2, 6, "/PageMode=/FullScreen\n"},
        {View::kFileName, 2, 7, "VP/DisplayDocTitle=True\n"},
        {View::kMenubar, 1, 8, "VP/HideMenubar=True\n"},
        {View::kToolbar, 1, 9, "VP/HideToolbar=True\n"},
        {View::kWindowControl, 1, 10, "VP/HideWindowUI=True\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.entries);
        const std::string target = ViewFixture("view-" + std::to_string(c.record) + ".pdf");
        {
            GODocument document(structurefixtures::PathOf(ViewFixture("bare.pdf")));
            View view;
            view.SetOption(c.option, c.value);
            Run(view, document);
            EXPECT_EQ(InstancesIn(document, view.GetRecord(c.record)), 1);
            // A second pass finds the state there already.
            EXPECT_EQ(view.ChangeDocument(&document), 0);
            const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
        EXPECT_EQ(QpdfView(target), c.entries);
    }
}

TEST_F(GOVChangeInitialViewTest, OpenPageAndMagnificationWriteTheOpenAction) {
    GODocument document(structurefixtures::PathOf(ViewFixture("pagemode.pdf")));
    View view;
    view.SetOption(View::kMagnification, 2);
    view.SetOpenPage(GString("2"));
    Run(view, document);
    EXPECT_EQ(InstancesIn(document, view.GetRecord(2)), 1);
    EXPECT_EQ(InstancesIn(document, view.GetRecord(3)), 1);
    GString page;
    int32_t fit = -1;
    double zoom = 0;
    ASSERT_TRUE(document.GetOpenAction(page, fit, zoom));
    EXPECT_EQ(GString::ToStdString(page, GUtf8EncodingGet()), "2");
    EXPECT_EQ(fit, 1);
    EXPECT_DOUBLE_EQ(zoom, 100.0);
    // Opening at 100 % already: nothing to change.
    View again;
    again.SetOption(View::kMagnification, 2);
    EXPECT_EQ(again.ChangeDocument(&document), 0);
}

TEST(GOVChangeInitialViewTextTest, CustomMagnificationsLoseTrailingZeros) {
    const std::pair<double, const char*> kCases[] = {
        {125.5, "125.5%"}, {150.0, "150%"}, {33.25, "33.25%"}, {0.0, "0%"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(GString::ToStdString(View::MagnificationText(c.first), GUtf8EncodingGet()),
                  c.second);
    }
}

} // namespace govchangeinitialviewtest
