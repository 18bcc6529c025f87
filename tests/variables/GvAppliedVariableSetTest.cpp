// The applied variable set: loaded on first request, loaded again when its file changed (by a
// nanosecond or a byte, so also within the second of the loading) or when the variable-set
// database reports a change, empty and invalid for a missing file; and engines that use it.
#include "variables/GvAppliedVariableSet.h"

#include "core/files/GFileTypeTable.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"

#include "tests/core/files/ScratchFolder.h"
#include "tests/variables/VariableSetFileTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <string>

namespace {

using vtest::PathOf;
using vtest::Text;
using vtest::Utf8;

constexpr int32_t kVariableSetType = 42;

// Sets the file's last write to the given second and nanosecond.
void SetWriteTime(const std::string& path, time_t seconds, long nanoseconds) {
    struct timespec times[2];
    times[0].tv_sec = seconds;
    times[0].tv_nsec = nanoseconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

double ValueOf(GvVariableSet& set, const char* name) {
    GvVariableEngine engine(set);
    GvValue value;
    engine.GetEnvironmentValue(value, Text(name));
    bool ok = false;
    const double number = value.ToNumberOrDefault(&ok);
    EXPECT_TRUE(ok);
    return number;
}

class GvAppliedVariableSetTest : public ::testing::Test {
protected:
    GvAppliedVariableSet& Applied() { return *GvAppliedVariableSet::GetGlobal(); }
    void TearDown() override { Applied().Clear(); }

    scratch::ScratchFolder mFolder;
};

} // namespace

TEST_F(GvAppliedVariableSetTest, NothingIsReadWithoutAPathOrBeforeTheFirstRequest) {
    Applied().Clear();
    EXPECT_EQ(Applied().GetVariableSet(), nullptr);
    EXPECT_FALSE(GvVariableEngine(true).HasVariableSet());

    const std::string path = mFolder.Path("Job.ovs");
    scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", "2.5")));
    Applied().SetPath(PathOf(path));
    EXPECT_FALSE(Applied().IsLoaded());
    GvVariableSet* set = Applied().GetVariableSet();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(Applied().IsLoaded());
    EXPECT_TRUE(set->IsValid());
    EXPECT_DOUBLE_EQ(ValueOf(*set, "Width"), 2.5);
    EXPECT_EQ(Applied().GetVariableSet(), set) << "an unchanged file is not read again";

    // An engine on the applied set finds it and converts overrides by its result types.
    GvVariableEngine engine(true);
    ASSERT_TRUE(engine.HasVariableSet());
    EXPECT_EQ(&engine.GetVariableSet(), set);
    engine.SetVariableValue(Text("Width"), GvValue(Text("3")));
    GvValue value;
    engine.GetEnvironmentValue(value, Text("Width"));
    EXPECT_DOUBLE_EQ(value.ToNumberOrDefault(), 3.0);

    Applied().Clear();
    EXPECT_FALSE(Applied().IsLoaded());
    EXPECT_FALSE(engine.HasVariableSet());
}

TEST_F(GvAppliedVariableSetTest, ARewriteWithinTheSameSecondIsNoticed) {
    const time_t second = 1700000000;
    struct Case {
        const char* name;
        const char* newValue;
        long newNanoseconds;
        bool reloads;
    };
    // "2.5" and "7.5" have the same length: only the nanoseconds tell that rewrite apart.
    const Case cases[] = {
        {"same size, later nanosecond", "7.5", 600000000, true},
        {"other size, same nanosecond", "12.25", 100000000, true},
        {"same size and time", "7.5", 100000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mFolder.Path("Same.ovs");
        scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", "2.5")));
        SetWriteTime(path, second, 100000000);
        Applied().SetPath(PathOf(path));
        GvVariableSet* first = Applied().GetVariableSet();
        ASSERT_NE(first, nullptr);
        ASSERT_DOUBLE_EQ(ValueOf(*first, "Width"), 2.5);

        scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", c.newValue)));
        SetWriteTime(path, second, c.newNanoseconds);
        GvVariableSet* second_ = Applied().GetVariableSet();
        ASSERT_NE(second_, nullptr);
        EXPECT_DOUBLE_EQ(ValueOf(*second_, "Width"), c.reloads ? std::stod(c.newValue) : 2.5);
        Applied().Clear();
    }
}

TEST_F(GvAppliedVariableSetTest, AMissingFileIsAnEmptyInvalidSet) {
    const std::string path = mFolder.Path("Gone.ovs");
    Applied().SetPath(PathOf(path));
    GvVariableSet* set = Applied().GetVariableSet();
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->IsValid());
    GTable<GString> names;
    set->CopyVariableNames(names);
    EXPECT_EQ(names.GetCount(), 0);
    EXPECT_FALSE(scratch::Exists(path)) << "looking does not create the file";

    // The file appears: it is read. It goes away: the valid set is dropped.
    scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", "2.5")));
    set = Applied().GetVariableSet();
    ASSERT_TRUE(set->IsValid());
    EXPECT_TRUE(set->HasVariable(Text("Width")));
    ::unlink(path.c_str());
    set = Applied().GetVariableSet();
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->IsValid());
    EXPECT_FALSE(set->HasVariable(Text("Width")));

    // An unreadable file reads the same way, and is no error either.
    scratch::WriteFile(path, "<VariableSet");
    set = Applied().GetVariableSet();
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->IsValid());
}

TEST_F(GvAppliedVariableSetTest, AFileOfTheDatabaseReloadsWhenTheDatabaseReportsAChange) {
    const std::string root = mFolder.Path("Local");
    ::mkdir(root.c_str(), 0755);
    const FileTypeEntry* kind = FindFileType(kVariableSetType);
    GfmFileManagerSet fileManager(kind, 0, GBuffer());
    fileManager.GetAdditionalDatabases()->InsertDatabase(0, PathOf(root));
    GfmFileManagerSet::Register(kind, &fileManager);

    const std::string path = root + "/Job.ovs";
    scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", "2.5")));
    Applied().SetPath(PathOf(path));
    GvVariableSet* set = Applied().GetVariableSet();
    ASSERT_NE(set, nullptr);
    EXPECT_DOUBLE_EQ(ValueOf(*set, "Width"), 2.5);

    // The database, not the file's time, decides: a rewrite alone is not noticed...
    scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", "12.25")));
    EXPECT_DOUBLE_EQ(ValueOf(*Applied().GetVariableSet(), "Width"), 2.5);
    // ...other reports are ignored, and code 10 makes the next request read the file again.
    GfmFileDatabase& database = *fileManager.GetDatabase();
    database.GSubjectT<>::Notify(11);
    EXPECT_TRUE(Applied().IsLoaded());
    database.GSubjectT<>::Notify(GvAppliedVariableSet::kDatabaseChanged);
    EXPECT_FALSE(Applied().IsLoaded());
    EXPECT_DOUBLE_EQ(ValueOf(*Applied().GetVariableSet(), "Width"), 12.25);

    Applied().Clear();
    GfmFileManagerSet::Register(kind, nullptr);
}

TEST_F(GvAppliedVariableSetTest, ADatabaseThatGoesAwayIsNoLongerWatched) {
    const std::string root = mFolder.Path("Local");
    ::mkdir(root.c_str(), 0755);
    const FileTypeEntry* kind = FindFileType(kVariableSetType);
    const std::string path = root + "/Job.ovs";
    scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", "2.5")));
    {
        GfmFileManagerSet fileManager(kind, 0, GBuffer());
        fileManager.GetAdditionalDatabases()->InsertDatabase(0, PathOf(root));
        GfmFileManagerSet::Register(kind, &fileManager);
        Applied().SetPath(PathOf(path));
        ASSERT_NE(Applied().GetVariableSet(), nullptr);
        GfmFileManagerSet::Register(kind, nullptr);
    }
    // Its file is read again, and from now on its stamp is watched.
    scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", "12.25")));
    EXPECT_DOUBLE_EQ(ValueOf(*Applied().GetVariableSet(), "Width"), 12.25);
    scratch::WriteFile(path, vtest::SetFile("1", vtest::Constants("Width", "1.5")));
    EXPECT_DOUBLE_EQ(ValueOf(*Applied().GetVariableSet(), "Width"), 1.5);
}
