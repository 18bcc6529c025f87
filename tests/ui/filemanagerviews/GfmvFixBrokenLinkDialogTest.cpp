// The dialog for a link whose document has gone: equivalent documents of the database (same
// name, same content by checksum) are offered, and Fix points the link at the chosen one.
#include "ui/filemanagerviews/GfmvFixBrokenLinkDialog.h"

#include "core/memory/GSharedObject.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmtSelection.h"
#include "tests/TestTools.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/filemanagerviews/ViewsTestSet.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace gfmtest;
using namespace viewstest;

namespace {

// md5sum prints the 32 hex digits of the sum and then the file name, so reading the first 32 bytes
// yields just the sum. If the command prints nothing, the string stays empty.
std::string Md5Of(const std::string& path) {
    std::string out;
    if (FILE* pipe = ::popen(("md5sum '" + path + "'").c_str(), "r")) {
        char chunk[64] = {};
        out.assign(chunk, std::fread(chunk, 1, 32, pipe));
        ::pclose(pipe);
    }
    return out;
}

std::string GfmvFixBrokenLinkDialogText(const GBuffer& buffer) {
    return std::string(buffer.Data(), size_t(buffer.Length()));
}

std::vector<std::string> LabelTexts(const QWidget& dialog) {
    std::vector<std::string> out;
    // findChildren goes down through nested widgets, so a label counts wherever the layout puts
    // it.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        out.push_back(label->text().toStdString());
    return out;
}

class GfmvFixBrokenLinkDialogTest : public ::testing::Test {
protected:
    // root/x/doc.tdoc "Doc" linked from root/x; copies in y: same name and content, and one
    // with another name.
    void MakeBrokenLink(bool withCopies) {
        // Order matters here: the link is made and the sum taken while the document still exists;
        // then the file is deleted behind the database's back, and the resync lets the database
        // find out. A failed assertion ends just this helper, and the test that called it goes on.
        mFixture.Folder("root/x");
        mFixture.Folder("root/y");
        mOriginal = mFixture.Document("root/x/doc.tdoc", "Doc");
        if (withCopies) {
            // The file is called copy.tdoc but its document is named Doc like the original, so it
            // is the document's name that has to match. The one named Other is there to be passed
            // over.
            mSame = mFixture.Document("root/y/copy.tdoc", "Doc");
            mFixture.Document("root/y/other.tdoc", "Other");
        }
        GfmFileDatabase* database = mFixture.Set().GetDatabase();
        GTreePath folder;
        ASSERT_TRUE(database->FindIndexPathOf(Path(mFixture.Path("root")), folder));
        GPathName link;
        ASSERT_TRUE(database->LinkIntoFolder(Path(mFixture.Path("root")), Path(mOriginal)));
        // The call above does not hand back the link's path. The expected file name is tried
        // first, and if no link has it, the one link collected for root/x is taken, whatever it is
        // called.
        mLink = database->FindLink(Path(mFixture.Path("root/doc.tdoc.ln_")));
        if (mLink.IsNull()) {
            GTable<GPathName> links;
            database->CollectLinksInto(Path(mFixture.Path("root/x")), links);
            ASSERT_EQ(links.GetCount(), 1);
            mLink = database->FindLink(links[0]);
        }
        ASSERT_FALSE(mLink.IsNull());
        mOriginalMd5 = Md5Of(mOriginal);
        ::unlink(mOriginal.c_str());
        database->ResyncPath(Path(mFixture.Path("root/x")));
        // Looked up again by path, so that the broken state is read from what the database holds
        // after the resync and not from the earlier object.
        mLink = database->FindLink(mLink->GetPathName());
        ASSERT_FALSE(mLink.IsNull());
        ASSERT_TRUE(mLink->IsBroken());
    }

    ViewsTestSet mFixture;
    std::string mOriginal;
    std::string mSame;
    std::string mOriginalMd5;
    // Holds a reference of its own, so the link's path can still be read after the database has
    // dropped the link. Declared after the fixture, it is released before it.
    GSharedObject<GfmFileLink> mLink;
};

} // namespace

TEST_F(GfmvFixBrokenLinkDialogTest, OffersTheCopyWithTheSameNameAndContent) {
    QZV_NEED_TOOLS("md5sum");
    MakeBrokenLink(true);
    // The link remembers its document by the checksum md5sum gives for it.
    EXPECT_EQ(GfmvFixBrokenLinkDialogText(mLink->GetOriginalCheckSum()), mOriginalMd5);
    EXPECT_EQ(Md5Of(mSame), mOriginalMd5);

    GfmvFixBrokenLinkDialog dialog(*mLink, &mFixture.Set());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Fix broken link");
    // Of the documents in root/y, copy.tdoc agrees in name and checksum and other.tdoc does not,
    // and the original is gone, so one candidate remains.
    ASSERT_EQ(dialog.GetCandidates().GetCount(), 1);
    EXPECT_EQ(Utf8(dialog.GetCandidates()[0]->GetPathName().GetString()), mSame);
    ASSERT_NE(dialog.GetCandidateList(), nullptr);
    ASSERT_EQ(dialog.GetCandidateList()->count(), 1);
    // The row ends in the folder and the document's name, not in the file name copy.tdoc.
    EXPECT_TRUE(dialog.GetCandidateList()->item(0)->text().endsWith(QStringLiteral("\\y\\Doc")))
        << dialog.GetCandidateList()->item(0)->text().toStdString();
    const std::vector<std::string> labels = LabelTexts(dialog);
    EXPECT_NE(std::find(labels.begin(), labels.end(),
                        "A broken link was detected, please choose the correct target for the "
                        "link or delete the link."),
              labels.end());

    // Fix waits for a row, then points the link at it.
    ASSERT_NE(dialog.GetFixButton(), nullptr);
    EXPECT_FALSE(dialog.GetFixButton()->isEnabled());
    // Choosing the row has to come before the click, since click() does nothing on a disabled
    // button. The dialog is not run modally here; the click alone sets the result.
    dialog.GetCandidateList()->setCurrentRow(0);
    EXPECT_TRUE(dialog.GetFixButton()->isEnabled());
    dialog.GetFixButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The link keeps its own path and gets a new target, so it is looked up under the old path.
    const GSharedObject<GfmFileLink> fixed =
        mFixture.Set().GetDatabase()->FindLink(mLink->GetPathName());
    ASSERT_FALSE(fixed.IsNull());
    EXPECT_FALSE(fixed->IsBroken());
    EXPECT_EQ(Utf8(fixed->GetOriginal().GetString()), mSame);
}

TEST_F(GfmvFixBrokenLinkDialogTest, WithoutCandidatesOnlyBrowseDeleteCancel) {
    MakeBrokenLink(false);
    GfmvFixBrokenLinkDialog dialog(*mLink, &mFixture.Set());
    // Without candidates there is neither a list nor a Fix button, so both getters give null and
    // code using them has to check.
    EXPECT_EQ(dialog.GetCandidates().GetCount(), 0);
    EXPECT_EQ(dialog.GetCandidateList(), nullptr);
    EXPECT_EQ(dialog.GetFixButton(), nullptr);
    std::vector<std::string> buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        buttons.push_back(button->text().toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Browse", "Delete", "Cancel"}));
    const std::vector<std::string> labels = LabelTexts(dialog);
    EXPECT_NE(std::find(labels.begin(), labels.end(),
                        "A broken link was detected but no equivalent files were found. Do you "
                        "wish to delete the link?"),
              labels.end());

    // Delete removes the link from the database and the disk.
    const std::string linkPath = Utf8(mLink->GetPathName().GetString());
    buttons.clear();
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Delete"))
            button->click();
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(mFixture.Set().GetDatabase()->FindLink(Path(linkPath)).IsNull());
    EXPECT_NE(::access(linkPath.c_str(), F_OK), 0);
}

TEST_F(GfmvFixBrokenLinkDialogTest, EditingABrokenLinkAsksAndOpensNothingAfterDelete) {
    MakeBrokenLink(true);
    GfmFileManagerSet& set = mFixture.Set();
    GfmvFileTreeView view(nullptr, &set, GfmvFileDatabaseToolClient::kEdit);
    GTable<GPathName> link;
    link.Append(mLink->GetPathName());
    ASSERT_TRUE(set.GetSelection()->SetSelection(link, true));
    ViewsClient().mOpened.clear();
    {
        // The driver has to be in place before the key is sent: sendEvent returns only once the
        // key has been handled, and the modal dialog holds that up until it is closed.
        uitest::ModalDriver<GfmvFixBrokenLinkDialog> driver([](GfmvFixBrokenLinkDialog* dialog) {
            EXPECT_EQ(dialog->GetCandidates().GetCount(), 1);
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Delete"))
                    button->click();
            }
        });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(view.GetTreeView(), &enter);
    }
    EXPECT_TRUE(ViewsClient().mOpened.empty());
    EXPECT_TRUE(set.GetDatabase()->FindLink(mLink->GetPathName()).IsNull());
}

TEST_F(GfmvFixBrokenLinkDialogTest, EditingABrokenLinkOpensTheCopyAfterFix) {
    MakeBrokenLink(true);
    GfmFileManagerSet& set = mFixture.Set();
    GfmvFileTreeView view(nullptr, &set, GfmvFileDatabaseToolClient::kEdit);
    GTable<GPathName> link;
    link.Append(mLink->GetPathName());
    ASSERT_TRUE(set.GetSelection()->SetSelection(link, true));
    ViewsClient().mOpened.clear();
    {
        uitest::ModalDriver<GfmvFixBrokenLinkDialog> driver([](GfmvFixBrokenLinkDialog* dialog) {
            dialog->GetCandidateList()->setCurrentRow(0);
            dialog->GetFixButton()->click();
        });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(view.GetTreeView(), &enter);
    }
    // Exactly one document is opened, and it is the copy the link now points at, neither the link
    // file nor the vanished original. The edit thus goes on after the repair without a second key
    // press.
    EXPECT_EQ(ViewsClient().mOpened, std::vector<std::string>{mSame});
}
