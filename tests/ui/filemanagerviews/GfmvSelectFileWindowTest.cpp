// The select-file window: it works on a copy of the caller's set, offers OK only for a document
// of the set's kind, describes a single choice, answers Cancel as documented, and its link line
// neither lets the caller's texts add markup nor follows anything but secure web addresses.
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"

#include "tests/ui/ScriptedUserMessage.h"

#include "filemanager/GfmtSelection.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/filemanagerviews/ViewsTestSet.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QUrl>

#include <string>
#include <vector>

using namespace gfmtest;
using namespace viewstest;

namespace {

// Precondition: the window's button box has a standard OK button, since button() returns null for
// one that was never added.
bool OkEnabled(const GfmvSelectFileWindow& window) {
    return window.GetButtonBox()->button(QDialogButtonBox::Ok)->isEnabled();
}

// Stands in for the desktop's handler of web addresses. QDesktopServices finds the receiving
// method by name through the meta-object, hence Q_OBJECT, the public slot and the moc include at
// the end.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    std::vector<std::string> mUrls;

public slots:
    // The name and the single QUrl parameter must match the "Open" string given to setUrlHandler;
    // renaming the slot still compiles, but no call arrives.
    void Open(const QUrl& url) { mUrls.push_back(url.toString().toStdString()); }
};

} // namespace

TEST(GfmvSelectFileWindowTest, OkOnlyWithADocumentAndTheCallersSetUntouched) {
    ViewsTestSet fixture;
    fixture.Folder("root/group");
    const std::string one = fixture.Document("root/group/one.tdoc", "One");
    const std::string two = fixture.Document("root/two.tdoc", "Two");
    GfmFileManagerSet& set = fixture.Set();
    // Selected before the window is built, because the first step expects the window to take this
    // choice over.
    ASSERT_TRUE(set.GetSelection()->SelectPath(Path(two)));

    GfmvSelectFileWindow window(Text("Pick"), &set, GString(), GString(), true, nullptr, true);
    EXPECT_GE(window.minimumWidth(), 400);
    // The window has a set and a selection of its own, yet shares the database object, so both
    // sets see the same files.
    EXPECT_NE(window.GetSet(), &set);
    EXPECT_NE(window.GetSet()->GetSelection(), set.GetSelection());
    EXPECT_EQ(window.GetSet()->GetDatabase(), set.GetDatabase());
    EXPECT_EQ(window.GetTreeView()->GetTreeView()->selectionMode(),
              QAbstractItemView::ExtendedSelection);

    struct Step {
        const char* name;
        std::vector<std::string> selected;
        bool ok;
        std::string description;
    };
    // The rows run in order on one window. The description appears for exactly one document: two
    // files keep OK enabled but leave the text empty, and a folder gives neither.
    const Step steps[] = {
        {"the caller's file is preselected", {two}, true, "line one\nline two"},
        {"a group alone is no choice", {fixture.Path("root/group")}, false, ""},
        {"two files: OK without description", {one, two}, true, ""},
        {"nothing", {}, false, ""},
        {"one file", {one}, true, "line one\nline two"},
    };
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The first row is checked without touching the selection, so it tests what the
        // constructor copied from the caller.
        if (!first) {
            GTable<GPathName> paths;
            for (const std::string& path : step.selected)
                paths.Append(Path(path));
            // The change goes straight into the window's own selection, not through the tree
            // widget, so OK and the description have to follow the selection tool itself.
            ASSERT_TRUE(window.GetSet()->GetSelection()->SetSelection(paths, true));
        }
        first = false;
        EXPECT_EQ(OkEnabled(window), step.ok);
        EXPECT_EQ(window.GetDescription()->toPlainText().toStdString(), step.description);
    }
    // The caller still has its own selection.
    GPathName single;
    // The last step left "one" selected in the window's set, so finding "two" here shows that the
    // selections are separate.
    ASSERT_TRUE(set.GetSelection()->GetSinglePath(single));
    EXPECT_EQ(Utf8(single.GetString()), two);

    // "From file" with nothing browsed offers nothing.
    window.GetFileOption()->setChecked(true);
    // The tree still has "one" selected, so a disabled OK means that the tree's choice does not
    // count under the file option.
    EXPECT_FALSE(OkEnabled(window));
    EXPECT_FALSE(window.GetTreeView()->isEnabled());
    EXPECT_TRUE(window.GetBrowseButton()->isEnabled());
    // Even under the file option nothing can be typed here; a path enters through the browse
    // button.
    EXPECT_FALSE(window.GetPathField()->isEnabled());
}

TEST(GfmvSelectFileWindowTest, SingleModeKeepsTheFirstOfSeveralSelected) {
    ViewsTestSet fixture;
    const std::string a = fixture.Document("root/a.tdoc", "A");
    const std::string b = fixture.Document("root/b.tdoc", "B");
    const std::string c = fixture.Document("root/c.tdoc", "C");
    GfmFileManagerSet& set = fixture.Set();
    GTable<GPathName> three;
    for (const std::string& path : {a, b, c})
        three.Append(Path(path));
    ASSERT_TRUE(set.GetSelection()->SetSelection(three, true));

    GfmvSelectFileWindow window(Text("Pick"), &set, GString(), GString(), true, nullptr, false);
    GTable<GPathName> chosen;
    window.GetResult(chosen);
    ASSERT_EQ(chosen.GetCount(), 1);
    EXPECT_EQ(Utf8(chosen[0].GetString()), a);
    EXPECT_EQ(window.GetTreeView()->GetTreeView()->selectionMode(),
              QAbstractItemView::SingleSelection);
    // Three files were reduced to one in the window's copy only; the caller still has all three.
    EXPECT_EQ(set.GetSelection()->GetCount(), 3);
    // The preselected file is revealed: its folder is open.
    GfmvFileTreeView_Tree* tree = window.GetTreeView()->GetTreeView();
    EXPECT_TRUE(tree->isExpanded(
        FindModelIndexOfPath(*tree->model(), Path(fixture.Root()), GfmvFileTreeModel::kPathRole)));
}

TEST(GfmvSelectFileWindowTest, CancelAnswersFalseWithEmptyResults) {
    ViewsTestSet fixture;
    const std::string a = fixture.Document("root/a.tdoc", "A");
    GfmFileManagerSet& set = fixture.Set();
    ASSERT_TRUE(set.GetSelection()->SelectPath(Path(a)));
    // Shared by both cancelled rounds below.
    auto cancel = [](GfmvSelectFileWindow* window) {
        window->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
    };
    {
        // The driver has to exist before ChooseFile is called, because that call runs the modal
        // window and nothing after it executes until the window closes.
        uitest::ModalDriver<GfmvSelectFileWindow> driver(cancel);
        // Starts non-empty, so the check below proves that Cancel clears the argument rather than
        // leaving it alone.
        GPathName path = Path(a);
        EXPECT_FALSE(GfmvSelectFileWindow::ChooseFile(&set, path, Text("Pick"), GString(),
                                                      GString(), true, nullptr));
        EXPECT_TRUE(path.IsEmpty());
    }
    {
        uitest::ModalDriver<GfmvSelectFileWindow> driver(cancel);
        GTable<GPathName> paths;
        paths.Append(Path(a));
        EXPECT_FALSE(GfmvSelectFileWindow::ChooseFiles(&set, paths, Text("Pick"), GString(),
                                                       GString(), true, nullptr));
        EXPECT_EQ(paths.GetCount(), 0);
    }
    {
        uitest::ModalDriver<GfmvSelectFileWindow> driver([](GfmvSelectFileWindow* window) {
            window->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        });
        // Starts empty, so the answer can only come from the selection made at the top of the
        // test, which the two cancelled rounds must have left in place.
        GPathName path;
        EXPECT_TRUE(GfmvSelectFileWindow::ChooseFile(&set, path, Text("Pick"), GString(), GString(),
                                                     true, nullptr));
        EXPECT_EQ(Utf8(path.GetString()), a);
    }
}

TEST(GfmvSelectFileWindowTest, LinkTextIsEscapedAndOnlySecureAddressesOpen) {
    struct Markup {
        const char* text;
        const char* url;
        const char* richText;
    };
    // In the second row the & of the address and the <, > and & of the text become entities. In
    // the third the quotes become &quot;, so the text after them stays inside href and cannot
    // start an attribute of its own.
    const Markup markups[] = {
        {"Help", "https://example.com/help", "<a href=\"https://example.com/help\">Help</a>"},
        {"a<b>&", "https://x/?a=1&b=2", "<a href=\"https://x/?a=1&amp;b=2\">a&lt;b&gt;&amp;</a>"},
        {"t", "https://x\" onclick=\"y", "<a href=\"https://x&quot; onclick=&quot;y\">t</a>"},
    };
    for (const Markup& m : markups) {
        SCOPED_TRACE(m.text);
        EXPECT_EQ(
            GfmvLinkRichText(QString::fromUtf8(m.text), QString::fromUtf8(m.url)).toStdString(),
            m.richText);
    }

    OpenedUrls opened;
    const char* schemes[] = {"https", "http", "file", "javascript", "ftp"};
    // Every scheme tried below gets the handler, the refused ones too. Without one, an address let
    // through by mistake would go to the real desktop and not be counted.
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "Open");

    ViewsTestSet fixture;
    GfmvSelectFileWindow window(Text("Pick"), &fixture.Set(), Text("Help"),
                                Text("https://example.com/help"), true, nullptr, false);
    ASSERT_NE(window.GetLinkLabel(), nullptr);
    // With this property on, QLabel opens links itself instead of emitting linkActivated, and the
    // window's check of the address would be bypassed.
    EXPECT_FALSE(window.GetLinkLabel()->openExternalLinks());
    struct Activation {
        const char* url;
        bool opens;
    };
    // "https:relative" has the accepted scheme but no host, so testing the scheme alone is not
    // enough.
    const Activation activations[] = {
        {"https://example.com/help", true}, {"http://example.com/help", false},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
        {"ftp://example.com/", false},      {"https:relative", false},
    };
    for (const Activation& a : activations) {
        SCOPED_TRACE(a.url);
        // Cleared for each row; otherwise the address opened by the first row would be counted in
        // the later ones.
        opened.mUrls.clear();
        // Emitting the signal replaces a click and allows addresses that the label itself does not
        // contain.
        emit window.GetLinkLabel()->linkActivated(QString::fromLatin1(a.url));
        EXPECT_EQ(opened.mUrls.size(), a.opens ? 1u : 0u);
    }
    // Handlers are registered for the whole process, so they are taken off again here.
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    GfmvSelectFileWindow plain(Text("Pick"), &fixture.Set(), GString(), GString(), true, nullptr,
                               false);
    // Without link text and address no label is made, so callers of GetLinkLabel must expect null.
    EXPECT_EQ(plain.GetLinkLabel(), nullptr);
}

TEST(GfmvSelectFileWindowTest, BrowsedFileMustBeADocumentOfTheKind) {
    ViewsTestSet fixture;
    // Lies beside the "root" folder that the set uses as its root, so the tree cannot offer it.
    const std::string outside = fixture.Document("outside.tdoc", "Outside");
    // Has the extension of the kind but not its content, so the name alone must not be enough.
    const std::string notOfKind = fixture.Path("plain.tdoc");
    scratch::WriteFile(notOfKind, "no document\n");
    GfmvSelectFileWindow window(Text("Pick"), &fixture.Set(), GString(), GString(), true, nullptr,
                                false);
    window.GetFileOption()->setChecked(true);
    ASSERT_FALSE(OkEnabled(window));

    auto pick = [](const std::string& path) {
        // The path is captured by value, because the returned handler runs after pick has ended
        // and its reference parameter may be gone.
        return [path](QFileDialog* dialog) {
            dialog->selectFile(QString::fromStdString(path));
            // Called by name because QFileDialog makes accept protected, and queued so that the
            // dialog closes only after this handler has returned.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        };
    };
    {
        uitest::ScopedScriptedUserMessage messages;
        // The expectation is set before the click, since the message comes up while click() is
        // still running.
        messages->Expect("ShowError", 0);
        uitest::ModalDriver<QFileDialog> driver(pick(notOfKind));
        window.GetBrowseButton()->click();
        // An assertion, not an expectation: the next lines index the first request.
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title.toStdString(), "Selected file is not valid");
        EXPECT_EQ(messages->Requests()[0].text.toStdString(),
                  "The selected file, " + notOfKind + ", is not valid");
    }
    // The rejected file leaves no trace, neither in the path field nor in OK.
    EXPECT_FALSE(OkEnabled(window));
    EXPECT_TRUE(window.GetPathField()->text().isEmpty());
    {
        uitest::ModalDriver<QFileDialog> driver(pick(outside));
        window.GetBrowseButton()->click();
    }
    EXPECT_TRUE(OkEnabled(window));
    // The field shows just the file name, while GetResult gives the full path.
    EXPECT_EQ(window.GetPathField()->text().toStdString(), "outside.tdoc");
    EXPECT_EQ(window.GetDescription()->toPlainText().toStdString(), "line one\nline two");
    GTable<GPathName> result;
    window.GetResult(result);
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(Utf8(result[0].GetString()), outside);

    // Back to the database: the browsed file stays, but the tree's (empty) choice counts.
    window.GetDatabaseOption()->setChecked(true);
    // Nothing was ever selected in this fixture's set, so the switch turns OK off.
    EXPECT_FALSE(OkEnabled(window));
    window.GetFileOption()->setChecked(true);
    // The browsed file counts again without a second trip through the dialog.
    EXPECT_TRUE(OkEnabled(window));
}

#include "GfmvSelectFileWindowTest.moc"
