// The variables module's counted start and end, and the variable-set client it files with the
// file manager: which files open as variable sets (file type 42) and which working copies the
// file manager gets.
#include "variables/GvVariablesModule.h"

#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmExDamagedFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "variables/GvAppliedVariableSet.h"
#include "variables/GvEnvironmentRegistry.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorUnknown.h"
#include "variables/GvVariableSetFile.h"

#include "tests/core/files/ScratchFolder.h"
#include "tests/variables/VariableSetFileTestSupport.h"
#include "tests/variables/VariablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vtest::PathOf;
using vtest::Text;
using vtest::Utf8;

constexpr int32_t kGvVariablesModuleVariableSetType = 42;

const FileTypeEntry* VariableSetType() {
    return FindFileType(kGvVariablesModuleVariableSetType);
}

GfmFileBaseFactoryClient* Client() {
    return GfmFactoryClientRegistry::Instance().Find(VariableSetType());
}

// Ends the module to nothing and starts it again as often, so that a test sees a first start.
class RestartedModule {
public:
    RestartedModule() : mCount(GetVariablesModuleCount()) {
        while (GetVariablesModuleCount() > 0)
            EndVariablesModule();
    }
    ~RestartedModule() {
        while (GetVariablesModuleCount() > 0)
            EndVariablesModule();
        for (int32_t i = 0; i < mCount; ++i)
            StartVariablesModule();
    }
    RestartedModule(const RestartedModule&) = delete;
    RestartedModule& operator=(const RestartedModule&) = delete;

private:
    int32_t mCount;
};

} // namespace

TEST(GvVariablesModuleTest, StartsAndEndsAreCounted) {
    RestartedModule restart;
    EXPECT_EQ(GvAppliedVariableSet::GetGlobal(), nullptr);
    EXPECT_EQ(GetOperatorRegistry(), nullptr);
    EXPECT_EQ(GetEnvironmentRegistry(), nullptr);
    EXPECT_EQ(GetXmlPresetModuleCount(), 0);

    ASSERT_TRUE(StartVariablesModule());
    ASSERT_TRUE(StartVariablesModule());
    EXPECT_EQ(GetXmlPresetModuleCount(), 1);
    GvAppliedVariableSet* applied = GvAppliedVariableSet::GetGlobal();
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(applied->GetPath().IsEmpty());

    EndVariablesModule();
    EXPECT_EQ(GvAppliedVariableSet::GetGlobal(), applied) << "one end of two leaves it running";
    EXPECT_NE(GetOperatorRegistry(), nullptr);

    EndVariablesModule();
    EXPECT_EQ(GvAppliedVariableSet::GetGlobal(), nullptr);
    EXPECT_EQ(GetOperatorRegistry(), nullptr);
    EXPECT_EQ(GetEnvironmentRegistry(), nullptr);
    EXPECT_EQ(GetXmlPresetModuleCount(), 0);
    EndVariablesModule(); // an extra end changes nothing
    EXPECT_EQ(GetVariablesModuleCount(), 0);

    // A start after the end builds everything again, with the client under its kind.
    ASSERT_TRUE(StartVariablesModule());
    EXPECT_NE(GvAppliedVariableSet::GetGlobal(), nullptr);
    EXPECT_NE(dynamic_cast<GvVariableSetFactoryClient*>(Client()), nullptr);
    EndVariablesModule();
}

TEST(GvVariablesModuleTest, TheStartFillsTheRegistriesAndTexts) {
    struct Case {
        const char* id;
        bool known;
    };
    const Case cases[] = {
        {"com.ostrivo.operator.fail", true},           {"com.ostrivo.operator.constant", true},
        {"com.ostrivo.operator.inrange", true},        {"com.ostrivo.operator.variable", true},
        {"com.ostrivo.operator.saveimpossible", true}, {"com.ostrivo.operator.equals", true},
        {"com.example.operator.nobody", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GAutoPtr<GvOperator> made = CreateOperator(GName(c.id));
        ASSERT_NE(made.Get(), nullptr);
        EXPECT_EQ(dynamic_cast<GvOperatorUnknown*>(made.Get()) == nullptr, c.known);
        if (c.known) {
            EXPECT_EQ(made->GetOperatorType(), GName(c.id));
        }
    }
    EXPECT_NE(
        dynamic_cast<GvOperatorFail*>(CreateOperator(GName("com.ostrivo.operator.fail")).Get()),
        nullptr);
    EXPECT_NE(CreateEnvironment(GName("com.ostrivo.environment.default")).Get(), nullptr);
    EXPECT_EQ(Utf8(GetLocalizedStringForLanguage(Text("enUS"), 4380200)), "New Variable");
    EXPECT_EQ(Utf8(GetLocalizedStringForLanguage(Text("enUS"), 4500011)),
              "Unexpected error while writing XML file");
}

TEST(GvVariablesModuleTest, OpenFileGivesTheKindOnlyForValidVariableSets) {
    scratch::ScratchFolder folder;
    const std::string profile = folder.Path("profile.kfp");
    int status = 0;
    vtest::RunCommand("qpdf --empty " + vtest::Quoted(profile) + " 2>&1", &status);
    ASSERT_EQ(status, 0) << "qpdf makes the profile's PDF file";

    struct Case {
        const char* name;
        std::string bytes; // empty with write false: no file at all
        bool write;
        bool opens;
        // No well-formed document at all: listed as damaged, with the reason.
        bool damaged;
    };
    const Case cases[] = {
        {"valid set", vtest::SetFile("1", vtest::Constants("A", "2.5")), true, true, false},
        {"valid set without variables", vtest::SetFile("1", ""), true, true, false},
        {"empty file", "", true, false, true},
        {"version 3", vtest::SetFile("3", vtest::Constants("A", "2.5")), true, false, false},
        {"other root", "<?xml version=\"1.0\"?><ActionList/>", true, false, false},
        {"truncated", vtest::SetFile("1", "").substr(0, 90), true, false, true},
        {"random bytes", std::string("\x8f\x01\xfe\x00\x7a\x13", 6), true, false, true},
        {"missing", "", false, false, false},
    };
    ASSERT_NE(Client(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(std::string(c.name) + ".ovs");
        if (c.write)
            scratch::WriteFile(path, c.bytes);
        GAutoPtr<GfmFile> out;
        if (c.damaged) {
            EXPECT_THROW(Client()->OpenFile(PathOf(path), VariableSetType(), out),
                         GfmExDamagedFile);
            continue;
        }
        EXPECT_EQ(Client()->OpenFile(PathOf(path), VariableSetType(), out), c.opens);
        if (c.opens) {
            ASSERT_NE(out.Get(), nullptr);
            EXPECT_EQ(out->GetProperties()->GetFileType(), VariableSetType());
        }
    }
    GAutoPtr<GfmFile> out;
    // A PDF file under a variable set's name holds no XML document either.
    EXPECT_THROW(Client()->OpenFile(PathOf(profile), VariableSetType(), out), GfmExDamagedFile)
        << "a profile";
    // A valid set asked for as another kind is not that kind.
    const std::string valid = folder.Path("valid set.ovs");
    EXPECT_FALSE(Client()->OpenFile(PathOf(valid), FindFileType(5), out));
    EXPECT_FALSE(Client()->OpenFile(PathOf(valid), nullptr, out));
}

TEST(GvVariablesModuleTest, AcquiredCopiesAreKeptOnlyWhenUsable) {
    scratch::ScratchFolder folder;
    const std::string valid = folder.Path("valid.ovs");
    scratch::WriteFile(valid, vtest::SetFile("1", vtest::Constants("Width", "2.5")));
    const std::string newer = folder.Path("newer.ovs");
    scratch::WriteFile(newer, vtest::SetFile("3", ""));

    GAutoPtr<GfmAcquiredFile> out;
    Client()->AcquireFile(out, PathOf(valid), VariableSetType());
    ASSERT_NE(out.Get(), nullptr);
    GvVariableSet* set = GetAcquiredVariableSet(out.Get());
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->HasVariable(Text("Width")));
    EXPECT_NE(out->GetWorkingPath(), PathOf(valid)) << "edits go to a working copy";
    EXPECT_EQ(scratch::ReadFile(Utf8(out->GetWorkingPath().GetPathString())),
              scratch::ReadFile(valid));

    Client()->AcquireFile(out, PathOf(newer), VariableSetType());
    EXPECT_EQ(out.Get(), nullptr);
    Client()->AcquireFile(out, PathOf(valid), FindFileType(5));
    EXPECT_EQ(out.Get(), nullptr);

    Client()->AcquireNew(out, VariableSetType());
    ASSERT_NE(out.Get(), nullptr);
    set = GetAcquiredVariableSet(out.Get());
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsValid());
    GTable<GString> names;
    set->CopyVariableNames(names);
    EXPECT_EQ(names.GetCount(), 0);
    Client()->AcquireNew(out, FindFileType(5));
    EXPECT_EQ(out.Get(), nullptr);
}
