// The files embedded action lists are edited in: made new in the private temporary folder with
// mode 0600, deleted again only when this process made them, and swept at start-up when a
// session left them behind - links and other names stay.
#include "ui/profileeditor/GpevTemporaryActionLists.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "tests/core/files/ScratchFolder.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

std::string Native(const GPathName& path) {
    return QStringFromGPathName(path).toStdString();
}

// Uses lstat, which does not follow links, so a link counts as present by itself, even when its
// target is gone. A failed call of any kind reads as absent.
bool GpevTemporaryActionListsExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

class TemporaryActionListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mTemp = mFolder.Path("private");
        ASSERT_EQ(::mkdir(mTemp.c_str(), 0700), 0);
        // Points folder code -2 at the scratch directory, so this has to run before a list is
        // created or swept. The first test confirms that new files land there.
        RegisterSpecialFolder(-2, GPathNameFromQString(QString::fromStdString(mTemp), true));
    }
    // The registrations outlive the fixture object, so they are cleared and the application's own
    // put back. Otherwise later tests in this process would still resolve -2 to this test's
    // folder.
    void TearDown() override {
        ClearSpecialFolders();
        RegisterApplicationSpecialFolders();
    }

    scratch::ScratchFolder mFolder;
    std::string mTemp;
};

TEST_F(TemporaryActionListsTest, FilesAreNewPrivateAndNamedAfterThePattern) {
    GPathName first;
    GPathName second;
    GpevCreateTemporaryActionList(first);
    GpevCreateTemporaryActionList(second);
    for (const GPathName& path : {first, second}) {
        const std::string native = Native(path);
        SCOPED_TRACE(native);
        struct stat st;
        ASSERT_EQ(::lstat(native.c_str(), &st), 0);
        // As the status comes from lstat, a link to a regular file would fail here.
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 0);
        // The extra character takes in the slash: with a 10-character folder path, 11 characters
        // are compared and the file name starts at offset 11. The anchored pattern below then
        // rules out a deeper subfolder.
        EXPECT_EQ(native.substr(0, mTemp.size() + 1), mTemp + "/");
        EXPECT_TRUE(QRegularExpression("^ActionList_[0-9]{7}\\.tmp$")
                        .match(QString::fromStdString(native.substr(mTemp.size() + 1)))
                        .hasMatch());
        EXPECT_TRUE(GpevIsTemporaryActionList(path));
    }
    EXPECT_NE(first, second);
    EXPECT_TRUE(GpevDeleteTemporaryActionList(first));
    EXPECT_FALSE(GpevTemporaryActionListsExists(Native(first)));
    // A second delete finds nothing of its own.
    EXPECT_FALSE(GpevDeleteTemporaryActionList(first));
    EXPECT_TRUE(GpevDeleteTemporaryActionList(second));
}

TEST_F(TemporaryActionListsTest, OnlyFilesThisProcessMadeAreDeleted) {
    // The name fits the pattern, so a refusal can only rest on who made the file.
    const std::string foreign = mTemp + "/ActionList_0000001.tmp";
    scratch::WriteFile(foreign, "someone else's");
    EXPECT_FALSE(
        GpevDeleteTemporaryActionList(GPathNameFromQString(QString::fromStdString(foreign), true)));
    EXPECT_TRUE(GpevTemporaryActionListsExists(foreign));

    // A made file replaced by a link: the link's target is not touched.
    GPathName made;
    GpevCreateTemporaryActionList(made);
    const std::string target = mFolder.Path("precious.kfp");
    scratch::WriteFile(target, "keep");
    // symlink fails when the name is taken, so the made file goes first. The path is still one
    // this process created, which means the delete has to look at what is there now.
    ASSERT_EQ(::unlink(Native(made).c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), Native(made).c_str()), 0);
    EXPECT_FALSE(GpevDeleteTemporaryActionList(made));
    EXPECT_TRUE(GpevTemporaryActionListsExists(target));
}

TEST_F(TemporaryActionListsTest, TheSweepTakesLeftoversOnly) {
    const std::string target = mFolder.Path("precious.kfp");
    scratch::WriteFile(target, "keep");
    struct Entry {
        const char* name;
        bool link;
        bool swept;
    };
    // Only the first two are regular files with exactly seven digits and nothing after .tmp. The
    // others each break one condition: a link, three digits, an added suffix, another prefix.
    const Entry entries[] = {
        {"ActionList_0012345.tmp", false, true},      {"ActionList_9999999.tmp", false, true},
        {"ActionList_0000002.tmp", true, false},      {"ActionList_123.tmp", false, false},
        {"ActionList_0012345.tmp.bak", false, false}, {"Profile_0012345.tmp", false, false},
    };
    for (const Entry& entry : entries) {
        const std::string path = mTemp + "/" + entry.name;
        if (entry.link) {
            ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        } else {
            scratch::WriteFile(path, "left over");
        }
    }
    // Made before the sweep and named like a leftover, so it survives only because this process
    // made it. It is also left out of the expected count of 2.
    GPathName live;
    GpevCreateTemporaryActionList(live);
    EXPECT_EQ(GpevSweepTemporaryActionLists(), 2);
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(GpevTemporaryActionListsExists(mTemp + "/" + entry.name), !entry.swept);
    }
    // The list an open editor of this process uses stays.
    EXPECT_TRUE(GpevTemporaryActionListsExists(Native(live)));
    EXPECT_TRUE(GpevTemporaryActionListsExists(target));
    // The sweep must not drop the claim on a live file either, or this delete would be refused.
    EXPECT_TRUE(GpevDeleteTemporaryActionList(live));
}

} // namespace
