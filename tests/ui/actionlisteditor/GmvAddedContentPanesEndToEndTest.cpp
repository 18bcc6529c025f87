// The background, named-clipboard and page-piece barcode actions as the action-list editor shows
// them: each action added from the library gets its own pane; one change through a widget is
// saved and found again. The background set through its pane on the trim box then runs over a
// pikepdf page: mutool trace finds a filled rectangle of the trim box's size and colour before
// the page's content. A copy and a paste set through their panes in one list put the copied
// paths on every page, at the corner the paste pane chose, as mutool trace reads them.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "report/database/GrReportDatabase.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/marks/GOVMarksVisitors.h"

#include <QComboBox>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvaddedcontentpanesendtoendtest {

using windowtest::ChooseItem;
using windowtest::ClickButton;
using windowtest::StoredFlag;
using windowtest::StoredLong;

// "page box:" and then the box of the item.
void BackgroundOnBox(GMOvVisitorPane* pane, int item) {
    auto* pageBox = windowtest::PaneChild<QRadioButton>(pane, "BoxSizePageBox");
    ASSERT_NE(pageBox, nullptr);
    pageBox->click();
    auto* boxes = windowtest::PaneChild<QComboBox>(pane, "BoxSize");
    ASSERT_NE(boxes, nullptr);
    ASSERT_TRUE(boxes->isEnabled());
    boxes->setCurrentIndex(item);
}

std::vector<windowtest::PaneCase> AddedContentCases() {
    return {
        {4306, "GMOvChangeAddBackground", [](GMOvVisitorPane* pane) { BackgroundOnBox(pane, 2); },
         StoredLong("BoxSize", 3)},
        {4840, "GMOvChangeCopyToNamedClipboard", ChooseItem("CopyOrCut", 1),
         StoredLong("CopyOrCut", 1)},
        {4841, "GMOvPasteFromNamedClipboard", ClickButton("ClearClipboardAfterPaste"),
         StoredFlag("ClearClipboardAfterPaste", true)},
        {4853, "GMOvCheckTolvaBarcodeType", ChooseItem("BarcodeType", 43),
         StoredLong("BarcodeType", 44)},
        {4852, "GMOvSelectTolvaBarcodeType", ChooseItem("BarcodeType", 5),
         StoredLong("BarcodeType", 6)},
        {4850, "GMOvCheckTolvaBarcodeValue", ClickButton("Regex"), StoredFlag("Regex", true)},
    };
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class GmvAddedContentPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
protected:
    static void SetUpTestSuite() {
        GOVInstallMarksVisitors();
        LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveMarksVisitors();
        sFixtures.reset();
    }

    static std::string Fixture(const char* name) {
        if (!sFixtures)
            pikepdffixtures::WriteFixtures("tests/ui/actionlisteditor/make_added_content_pages.py",
                                           sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    // The library's action of the id added to the list the window shows; its pane.
    GMOvVisitorPane* AddFromLibrary(int32_t id) {
        GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
        EXPECT_NE(library, nullptr);
        if (!library)
            return nullptr;
        library->expandAll();
        const QModelIndex row = uitest::FindLibraryAction(library, id);
        EXPECT_TRUE(row.isValid()) << "the library offers no action " << id;
        if (!row.isValid())
            return nullptr;
        library->scrollTo(row);
        library->setCurrentIndex(row);
        emit library->doubleClicked(row);
        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        GMOvVisitorPane* pane = outer ? outer->GetVisitorPane() : nullptr;
        EXPECT_NE(pane, nullptr);
        return pane;
    }

    // The saved actions run over the file, one context for the run, page by page, the result
    // saved and checked.
    void RunAndSave(const std::vector<const GOVisitorBase*>& saved, const std::string& source,
                    const std::string& target) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(source));
            runlistfixture::Entries entries;
            runlistfixture::Expand(saved, entries);
            GOVRunContext context;
            for (auto& entry : entries)
                entry->SetRunContext(&context);
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunPageByPage(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(target));
            ASSERT_NO_THROW(document.Save(nullptr));
            for (auto& entry : entries)
                entry->SetRunContext(nullptr);
        }
        scope.End();
        std::string log;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &log), 0) << log;
    }

    static std::vector<std::string> Trace(const char* script, const char* mode,
                                          const std::string& path) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/" +
                                               script + " " + mode + "'" + path + "' 2>&1",
                                           &output),
                  0)
            << output;
        return Lines(output);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvAddedContentPanesEndToEndTest::sFixtures;

TEST_F(GmvAddedContentPanesEndToEndTest, AddedFromTheLibraryConfiguredSavedAndFoundAgain) {
    ExpectRoundTrips(AddedContentCases());
}

// A CMYK background on the trim box, set through the pane: the first fill mutool trace finds is
// the trim box in that colour, the page's own square comes after it.
TEST_F(GmvAddedContentPanesEndToEndTest, TheBackgroundOnTheTrimBoxIsFilledBeforeTheContent) {
    QZV_NEED_TOOLS("mutool", "qpdf", pikepdffixtures::kPython);
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(4306, "GMOvChangeAddBackground", [](GMOvVisitorPane* pane) {
            BackgroundOnBox(pane, 2);
            auto* color = windowtest::PaneChild<GMOvMutatorColorPane>(pane, "BackgroundColor");
            ASSERT_NE(color, nullptr);
            color->SetValue(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                        std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
        });
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(windowtest::StoredSetting<int32_t>(*saved, "BoxSize"), 3);

    const std::string source = Fixture("trim.pdf");
    const std::string target = mFolder.Path("trim-background.pdf");
    ASSERT_EQ(Trace("trace_fill_boxes.py", "", source),
              std::vector<std::string>({"DeviceGray .5 100 100 150 150"}));
    RunAndSave({saved.get()}, source, target);
    EXPECT_EQ(Trace("trace_fill_boxes.py", "", target), std::vector<std::string>({
                                                            "DeviceCMYK .1 .2 .3 .4 40 50 260 230",
                                                            "DeviceGray .5 100 100 150 150",
                                                        }));
}

// "Logo" filled by a copy and pasted at the lower left of the crop box by a paste, both set
// through their panes in one list: the paste's list offers the copy's name. The copied triangle
// and rectangle of page 1 come on every page, moved by (-100, -100) as one group; page 1 keeps
// its own.
TEST_F(GmvAddedContentPanesEndToEndTest, CopyAndPasteSetThroughThePanesPutTheCopiedPathsOnPages) {
    QZV_NEED_TOOLS("mutool", "qpdf", pikepdffixtures::kPython);
    const std::string path = mFolder.Path("clipboard.oal");
    windowtest::WriteListFile(path, "Scratch", "One fix", {new GOVChangeLineWidth(0.5)});
    OpenFile(path);
    mWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

    GMOvVisitorPane* copy = AddFromLibrary(4840);
    ASSERT_NE(copy, nullptr);
    ASSERT_STREQ(copy->metaObject()->className(), "GMOvChangeCopyToNamedClipboard");
    auto* name = windowtest::PaneChild<GvvLineEditWithVariable>(copy, "ClipboardName");
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Logo"));

    GMOvVisitorPane* paste = AddFromLibrary(4841);
    ASSERT_NE(paste, nullptr);
    ASSERT_STREQ(paste->metaObject()->className(), "GMOvPasteFromNamedClipboard");
    EXPECT_EQ(Tree(), "#1010 #4840 #4841");
    auto* clipboards = windowtest::PaneChild<QComboBox>(paste, "ClipboardName");
    ASSERT_NE(clipboards, nullptr);
    const int logo = clipboards->findText(QStringLiteral("Logo"));
    ASSERT_GE(logo, 0) << "the copy's clipboard is offered";
    clipboards->setCurrentIndex(logo);
    for (const char* anchor : {"RelativeToObject", "RelativeToPage"}) {
        auto* combo = windowtest::PaneChild<QComboBox>(paste, anchor);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(1); // lower left
    }

    QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
    mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
    mWindow.reset();

    GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
    ASSERT_TRUE(acquired->IsValid());
    GmtActionListEditorTool reopened(acquired);
    ASSERT_EQ(editortest::Describe(reopened.GetRoot()), "#1010 #4840 #4841");
    const std::unique_ptr<GOVisitorBase> savedCopy(
        reopened.GetActionAt(editortest::At({1}))->Clone());
    const std::unique_ptr<GOVisitorBase> savedPaste(
        reopened.GetActionAt(editortest::At({2}))->Clone());
    EXPECT_TRUE(windowtest::StoredSetting<GString>(*savedCopy, "ClipboardName") == GString("Logo"));
    EXPECT_TRUE(windowtest::StoredSetting<GString>(*savedPaste, "ClipboardName") ==
                GString("Logo"));

    const std::string source = Fixture("paths.pdf");
    const std::string target = mFolder.Path("paths-pasted.pdf");
    RunAndSave({savedCopy.get(), savedPaste.get()}, source, target);
    const std::string triangle = "0.0000 0.0000 | 60.0000 0.0000 | 30.0000 50.0000";
    const std::string rectangle =
        "100.0000 100.0000 | 140.0000 100.0000 | 140.0000 120.0000 | 100.0000 120.0000";
    EXPECT_EQ(Trace("trace_paths.py", "pages ", target),
              std::vector<std::string>({
                  "1: 100.0000 100.0000 | 160.0000 100.0000 | 130.0000 150.0000",
                  "1: 200.0000 200.0000 | 240.0000 200.0000 | 240.0000 220.0000 | 200.0000 "
                  "220.0000",
                  "1: " + triangle,
                  "1: " + rectangle,
                  "2: " + triangle,
                  "2: " + rectangle,
                  "3: " + triangle,
                  "3: " + rectangle,
              }));
}

} // namespace gmvaddedcontentpanesendtoendtest
