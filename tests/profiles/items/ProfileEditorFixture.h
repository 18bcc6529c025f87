#pragma once

// Profile files in a scratch database folder, opened in the profile editor tool as the editor
// window opens them, and plain item classes of the tests' own for the categories whose item
// classes live in later layers.

#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmModule.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/profiles/items/RegisteredCreator.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An item of any type with one long setting (11087) and one boolean setting (11089), both
// stored, so that items of categories without classes here can be made, stored and read.
class PlainItem : public GpetProfileItem {
public:
    enum : int32_t { kLongKey = 11087, kBoolKey = 11089 };

    explicit PlainItem(int32_t type) : GpetProfileItem(type, 15002, 0, false, false) {}

    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    void SetDefaults() override {
        SetSetting(kLongKey, MakeSettingValue<int32_t>(0));
        SetSetting(kBoolKey, MakeSettingValue<bool>(false));
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteLong(kLongKey, *GetValueAs<int32_t>(GetSetting(kLongKey)->Get()));
        record.WriteBool(kBoolKey, *GetValueAs<bool>(GetSetting(kBoolKey)->Get()));
    }
    void ReadSettings(const GOTaggedRecord& record) override {
        int32_t number = 0;
        if (record.ReadLong(kLongKey, number))
            SetSetting(kLongKey, MakeSettingValue<int32_t>(number));
        bool flag = false;
        if (record.ReadBool(kBoolKey, flag))
            SetSetting(kBoolKey, MakeSettingValue<bool>(flag));
    }
    void AppendSummary(GpetItemSummary&) const override {}
};

template <int32_t Type>
std::unique_ptr<GpetProfileItem> MakePlainItem() {
    return std::make_unique<PlainItem>(Type);
}

class ProfileEditorTest : public ::testing::Test {
protected:
    static constexpr int32_t kProfileKind = 2;

    void SetUp() override {
        // Other suites of the binary unregister item classes; profiles here hold the module's.
        RegisterProfileItemClasses();
        GfmModuleInit();
        mSet = std::make_unique<GfmFileManagerSet>(FindFileType(kProfileKind), 0, GBuffer());
        mSet->GetAdditionalDatabases()->InsertDatabase(0, Root());
    }
    void TearDown() override {
        mTools.clear();
        mSet.reset();
        GfmModuleExit();
    }

    GPathName Root() const { return pikepdffixtures::PathOf(mFolder.Root()); }

    // A profile file with the two items of a new profile, at the version, changed by setup. The
    // profile is named as its file, which the database keeps in step with the name.
    void MakeProfile(const std::string& name, int32_t major, int32_t minor,
                     const std::function<void(GmProfile&)>& setup = nullptr) {
        GmProfileFile file(mFolder.PathOf(name), true);
        ASSERT_TRUE(file.IsValid());
        GmProfile& profile = *file.GetProfile();
        InitNewProfile(profile);
        profile.SetName(GString(name.substr(0, name.rfind('.')).c_str()));
        profile.SetVersion(major, minor);
        if (setup)
            setup(profile);
        ASSERT_TRUE(file.Save());
    }
    // An action-list file with an empty list, as embedded lists are made from.
    GPathName MakeActionList(const std::string& name) {
        GmActionListFile file(mFolder.PathOf(name), true);
        EXPECT_TRUE(file.Save());
        return mFolder.PathOf(name);
    }
    GpetProfileEditorTool& Open(const std::string& name) {
        mTools.push_back(
            std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf(name), false));
        return *mTools.back();
    }
    // What pikepdf reads of the saved file.
    std::string Show(const std::string& name) {
        int status = -1;
        const std::string json = profilefixture::ProfilePdf(
            "show " + profilefixture::Quote(mFolder.Native(name)), &status);
        EXPECT_EQ(status, 0) << json;
        return json;
    }

    profilefixture::ProfileFolder mFolder;
    std::unique_ptr<GfmFileManagerSet> mSet;
    std::vector<std::unique_ptr<GpetProfileEditorTool>> mTools;
};

// Records the hints a subject sends.
template <typename... Args>
class HintRecorder : public GObserverT<Args...> {
public:
    void Update(GSubjectT<Args...>*, int32_t hint, const Args&...) override {
        mHints.push_back(hint);
    }
    std::vector<int32_t> mHints;
};
