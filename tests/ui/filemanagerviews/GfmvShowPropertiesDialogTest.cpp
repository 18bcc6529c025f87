// The database properties dialog over an additional database of a scratch set.
#include "ui/filemanagerviews/GfmvShowPropertiesDialog.h"

#include "core/localization/GStringTable.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "tests/filemanager/GfmTestDocuments.h"
#include "tests/ui/ModalDriver.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvModule.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <sys/stat.h>

using namespace gfmtest;

namespace {

// Each test starts with two databases, "first" at index 0 and "second" at index 1, over real
// folders.
class GfmvShowPropertiesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfmtest::Client();
        GfmvModuleInit();
        // "moved" is created but not inserted: one test uses it as a new location, the other as a
        // path that belongs to no database.
        for (const char* folder : {"first", "second", "moved"})
            ::mkdir(mFolder.Path(folder).c_str(), 0755);
        mDatabases.InsertDatabase(0, Path(mFolder.Path("first")));
        mDatabases.InsertDatabase(1, Path(mFolder.Path("second")));
    }
    void TearDown() override {
        // The read-only flags live in a process-wide instance that outlasts the fixture. They are
        // cleared by each row's current root path, so a database that was moved during the test is
        // covered as well.
        for (int32_t i = 0; i < mDatabases.GetCount(); ++i)
            GfmReadOnlyFiles::Instance().SetReadOnly(mDatabases.GetRootPath(i), false);
        GfmvModuleExit();
    }

    scratch::ScratchFolder mFolder;
    GfmFileDatabase mDatabase;
    // Holds a pointer to mDatabase, so it must stay declared after it; members are destroyed in
    // reverse order.
    GfmtAdditionalDatabases mDatabases{&mDatabase, TestKind(), GPathName()};
};

std::string GfmvShowPropertiesDialogText(const QString& text) {
    return text.toStdString();
}

} // namespace

TEST_F(GfmvShowPropertiesDialogTest, ShowsTheDatabaseAndWritesEveryFieldOnOk) {
    // Both cases enter the same values and differ only in the button pressed. Cancel comes first,
    // so the OK case still finds the original row.
    const struct {
        const char* name;
        bool accept;
        const char* newName;
        bool readOnly;
        const char* location;
    } cases[] = {
        {"cancel changes nothing", false, "Renamed", true, "moved"},
        {"ok writes name, location and flag", true, "Renamed", true, "moved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy taken before the dialog runs, because accepting changes the location of this row.
        const GPathName root = mDatabases.GetRootPath(1);
        GString nameBefore;
        mDatabases.GetDisplayName(1, nameBefore);
        QStringList labels;
        QString title, location, name;
        int width = 0;
        bool enabled = false;
        // Runs while the dialog is open inside Run and stores what it sees in the locals above;
        // the checks follow once the dialog is gone.
        uitest::ModalDriver<GfmvShowPropertiesDialog> driver([&](GfmvShowPropertiesDialog* d) {
            title = d->windowTitle();
            width = d->minimumWidth();
            for (QLabel* label : d->findChildren<QLabel*>())
                labels << label->text();
            labels << d->findChild<QCheckBox*>()->text();
            for (QPushButton* button : d->findChildren<QPushButton*>()) {
                // OK and Cancel are push buttons too and findChildren returns them, so they are
                // skipped and "Browse..." is what remains.
                if (!d->findChild<QDialogButtonBox*>()->buttons().contains(button))
                    labels << button->text();
            }
            const QList<QLineEdit*> edits = d->findChildren<QLineEdit*>();
            // The edits are told apart by child order alone, name first and location second;
            // adding or reordering line edits in the dialog breaks this. The shown values are read
            // before they are overwritten.
            name = edits[0]->text();
            location = edits[1]->text();
            enabled = edits[0]->isEnabled();
            edits[0]->setText(c.newName);
            edits[1]->setText(QStringFromGPathName(Path(mFolder.Path(c.location))));
            d->findChild<QCheckBox*>()->setChecked(c.readOnly);
            auto* buttons = d->findChild<QDialogButtonBox*>();
            buttons->button(c.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        GfmvShowPropertiesDialog::Run(root, &mDatabases);
        EXPECT_EQ("Properties", GfmvShowPropertiesDialogText(title));
        EXPECT_EQ(500, width);
        EXPECT_EQ((QStringList{"Display name:", "Location:", "Read-only", "Browse..."}), labels);
        EXPECT_TRUE(enabled);
        // The name equals the folder's name, and it still does in the second case because the
        // first was cancelled.
        EXPECT_EQ("second", GfmvShowPropertiesDialogText(name));
        EXPECT_EQ(QStringFromGPathName(root), location);
        GString nameAfter;
        GPathName locationAfter;
        // With two databases this is 2 - 1 = 1, the row the dialog was opened for.
        const int32_t index = mDatabases.GetCount() - 1;
        mDatabases.GetDisplayName(index, nameAfter);
        mDatabases.GetLocation(index, locationAfter);
        if (c.accept) {
            EXPECT_EQ(c.newName, Utf8(nameAfter));
            EXPECT_EQ(Path(mFolder.Path(c.location)), locationAfter);
            EXPECT_TRUE(mDatabases.IsReadOnly(index));
        } else {
            // The edits and the check box were changed before Cancel, so the old values here show
            // that the dialog writes nothing until OK.
            EXPECT_EQ(Utf8(nameBefore), Utf8(nameAfter));
            EXPECT_EQ(root, locationAfter);
            EXPECT_FALSE(mDatabases.IsReadOnly(index));
        }
    }
}

TEST_F(GfmvShowPropertiesDialogTest, APathOfNoDatabaseDisablesEveryInput) {
    // Both flags start at the value that fails the checks, so the test cannot pass if the handler
    // never runs.
    bool anyEnabled = true;
    bool cancelEnabled = false;
    uitest::ModalDriver<GfmvShowPropertiesDialog> driver([&](GfmvShowPropertiesDialog* d) {
        auto* buttons = d->findChild<QDialogButtonBox*>();
        // Replaces the starting value; the loops below then add to it, so one enabled input is
        // enough to make it true.
        anyEnabled = buttons->button(QDialogButtonBox::Ok)->isEnabled() ||
                     d->findChild<QCheckBox*>()->isEnabled();
        for (QLineEdit* edit : d->findChildren<QLineEdit*>())
            anyEnabled = anyEnabled || edit->isEnabled();
        for (QPushButton* button : d->findChildren<QPushButton*>()) {
            // The button box is left out because OK is already counted and Cancel has to stay
            // enabled.
            if (!buttons->buttons().contains(button))
                anyEnabled = anyEnabled || button->isEnabled();
        }
        cancelEnabled = buttons->button(QDialogButtonBox::Cancel)->isEnabled();
        // Cancel is the way out here, as click() does nothing on a disabled OK button.
        buttons->button(QDialogButtonBox::Cancel)->click();
    });
    GfmvShowPropertiesDialog::Run(Path(mFolder.Path("moved")), &mDatabases);
    EXPECT_FALSE(anyEnabled);
    EXPECT_TRUE(cancelEnabled);
}
