// The font change, text to outlines, the artificial-style check and the x-height check configured
// through their panes, then run as an action list runs them over files pikepdf wrote: pdffonts
// tells the fonts of each written file and pdftotext its text; the x-heights the check must
// compare are those the fixture script worked out with fontTools.
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestTools.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/fontsimages/GOVCheckFontXHeight.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <QComboBox>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace fontreplacementthroughpanestest {

using boundwidgets::Build;
using boundwidgets::Find;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

// The action families and the pane module, as the editor starts them.
template <class TestClass>
class FontReplacementRunTest : public pikepdfrunlisttest::PikepdfRunListTest<TestClass> {
public:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
        GOVInstallConformanceVisitors();
        GOVInstallEditingVisitors();
        GOVInstallFontsImagesVisitors();
        ASSERT_TRUE(GMOvModuleInit());
    }
    static void TearDownTestSuite() {
        GMOvModuleTerm();
        GOVRemoveFontsImagesVisitors();
        GOVRemoveEditingVisitors();
        GOVRemoveConformanceVisitors();
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
    }

protected:
    // The instances the check records over the file.
    int Found(const std::string& file, const GOVisitorBase& action) {
        GODocument document(pikepdffixtures::PathOf(this->Fixture(file)));
        std::unique_ptr<GOVisitorBase> prototype(action.Clone());
        prototype->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({prototype.get()}, entries);
        auto* check = EntryOf<GOVDefaultCheck>(entries);
        EXPECT_NE(check, nullptr);
        if (!check)
            return -1;
        this->Run(entries, document);
        return this->Instances(document, check->GetRecordConfiguration());
    }
};

// The artificial-style check switched from "bold" to "italic" on its pane and run at once finds
// what the same check finds after its record is written and read back: the skewed copy the
// fixture draws, and none of the bold ones.
class ArtificialStyleThroughPaneTest
    : public FontReplacementRunTest<ArtificialStyleThroughPaneTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_font_property_fixtures.py"));
    }
};

TEST_F(ArtificialStyleThroughPaneTest, CheckChangedOnThePaneFindsAtOnceWhatItFindsReadBack) {
    // The texts the fixtures draw in each style (their script's own account).
    const struct {
        const char* file;
        int bold;
        int italic;
    } cases[] = {{"art-shift3.pdf", 2, 0},
                 {"art-fill-stroke.pdf", 1, 0},
                 {"art-skewed.pdf", 0, 1},
                 {"art-filled.pdf", 0, 0},
                 {"art-same-mixed.pdf", 2, 0}};
    const std::unique_ptr<GOVisitorBase> action(CreateVisitor(1186));
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.file, *action), c.bold) << c.file << " bold";
    {
        const auto pane = Build(action.get());
        auto* style = Find<QComboBox>(pane.get(), QStringLiteral("ArtificialType"));
        ASSERT_NE(style, nullptr);
        ASSERT_EQ(style->currentIndex(), 0);
        style->setCurrentIndex(1);
    }
    const auto saved = boundwidgets::ReadBackStored(*action);
    ASSERT_NE(saved, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Found(c.file, *action), c.italic);
        EXPECT_EQ(Found(c.file, *saved), c.italic);
    }
}

// The x-height check set on its pane: a text is reported when its x-height, as the fixture
// script worked it out, breaks the pane's sentence "Text x-height must be ... 4 pt".
class XHeightThroughPaneTest : public FontReplacementRunTest<XHeightThroughPaneTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_xheight_fixtures.py"));
    }

    std::map<std::string, double> Expected() {
        std::map<std::string, double> values;
        std::ifstream in(Fixture("expected.txt"));
        std::string name;
        std::string value;
        while (in >> name >> value)
            values[name] = value == "none" ? -1 : std::stod(value);
        return values;
    }
};

TEST_F(XHeightThroughPaneTest, ReportsTheTextsThatBreakTheSentence) {
    const std::map<std::string, double> expected = Expected();
    ASSERT_GE(expected.size(), 6u);
    const struct {
        int item;
        bool (*breaks)(double);
    } cases[] = {
        // "less than" 4 pt: the texts of 4 pt or more are reported.
        {0, [](double x) { return x >= 4.0; }},
        // "more than or equal to" 4 pt: the texts below 4 pt.
        {4, [](double x) { return x < 4.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::unique_ptr<GOVisitorBase> action(CreateVisitor(4802));
        ASSERT_NE(action, nullptr);
        {
            const auto pane = Build(action.get());
            Find<QComboBox>(pane.get(), QStringLiteral("Operator"))->setCurrentIndex(c.item);
            Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("XHeight"))->setValue(4.0);
        }
        const auto saved = boundwidgets::ReadBackStored(*action);
        ASSERT_NE(saved, nullptr);
        int reported = 0;
        for (const auto& [name, value] : expected) {
            SCOPED_TRACE(name);
            if (value < 0)
                continue;
            // The comparison records only: a text without an x-height goes to another record.
            GODocument document(pikepdffixtures::PathOf(Fixture(name + ".pdf")));
            std::unique_ptr<GOVisitorBase> prototype(saved->Clone());
            prototype->SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            runlistfixture::Expand({prototype.get()}, entries);
            auto* check = EntryOf<GOVCheckFontXHeight>(entries);
            ASSERT_NE(check, nullptr);
            Run(entries, document);
            const int found = Instances(document, check->GetComparisonRecord());
            EXPECT_EQ(found, c.breaks(value) ? 1 : 0) << value;
            reported += found;
        }
        EXPECT_GE(reported, 1);
    }
}

// The font change and text to outlines, configured on their panes and run; the written files
// read by pdffonts and pdftotext.
class FontFixesThroughPanesTest : public FontReplacementRunTest<FontFixesThroughPanesTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "pdftotext", "qpdf", "fc-list", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/editing/make_font_change_fixtures.py"));
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
        PikepdfRunListTest::TearDown();
    }

    // Runs the action over the file and saves the result beside it.
    std::string RunFix(const std::string& file, const GOVisitorBase& action,
                       const std::string& tag) {
        const std::string output = Fixture(tag + "-" + file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        std::unique_ptr<GOVisitorBase> prototype(action.Clone());
        Entries entries;
        runlistfixture::Expand({prototype.get()}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return output;
    }

    // pdffonts' name (without a subset tag) and emb column of every font, "name emb", sorted.
    static std::vector<std::string> Fonts(const std::string& file) {
        std::istringstream fonts(Shell("pdffonts '" + file + "' 2>/dev/null"));
        std::string line;
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::vector<std::string> out;
        while (std::getline(fonts, line)) {
            std::string name = line.substr(0, line.find(' '));
            if (name.size() > 7 && name[6] == '+')
                name = name.substr(7);
            out.push_back(name + (line.substr(72, 3) == "yes" ? " yes" : " no"));
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    static std::string Words(const std::string& file) {
        std::string text = Shell("pdftotext '" + file + "' -");
        text.erase(
            std::remove_if(text.begin(), text.end(),
                           [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); }),
            text.end());
        return text;
    }

    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    bool mStarted = false;
};

TEST_F(FontFixesThroughPanesTest, ChangeFontByNameEmbedsTheNamedFont) {
    const std::string before = Fixture("fc-two.pdf");
    ASSERT_EQ(Fonts(before), (std::vector<std::string>{"DejaVuSans no", "Helvetica no"}));
    const std::unique_ptr<GOVisitorBase> action(CreateVisitor(1019));
    ASSERT_NE(action, nullptr);
    {
        const auto pane = Build(action.get());
        Find<QRadioButton>(pane.get(), QStringLiteral("Mode#0"))->click();
        Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontByName_Name"))
            ->setText(QStringLiteral("DejaVuSans"));
        auto* embed = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("FontByName_Embed"));
        if (!embed->isChecked())
            embed->click();
    }
    const std::string changed = RunFix("fc-two.pdf", *action, "changed");
    EXPECT_EQ(Fonts(changed), std::vector<std::string>{"DejaVuSans yes"});
    EXPECT_EQ(Words(changed), Words(before));
}

TEST_F(FontFixesThroughPanesTest, TextToOutlinesLeavesNoText) {
    const std::string before = Fixture("fc-twice.pdf");
    ASSERT_FALSE(Words(before).empty());
    const std::unique_ptr<GOVisitorBase> action(CreateVisitor(4302));
    ASSERT_NE(action, nullptr);
    {
        // The notdef outlining switched through the pane.
        const auto pane = Build(action.get());
        Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("OutlineNotdefChar"))->click();
    }
    const std::string outlined = RunFix("fc-twice.pdf", *action, "outlined");
    EXPECT_EQ(Words(outlined), "");
}

} // namespace fontreplacementthroughpanestest
