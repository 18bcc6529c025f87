#include "core/settings/GDebugSettings.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/settings/AssertCallback.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"

#include "../files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets an environment variable for the scope.
class EnvScope {
public:
    EnvScope(const char* name, const std::string& value) : mName(name) {
        if (const char* old = std::getenv(name)) {
            mHad = true;
            mOld = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;
    ~EnvScope() {
        if (mHad)
            ::setenv(mName.c_str(), mOld.c_str(), 1);
        else
            ::unsetenv(mName.c_str());
    }

private:
    // A copy: the name may come from a temporary (SpecialFolderVariable's result).
    std::string mName;
    bool mHad = false;
    std::string mOld;
};

std::string ProgramName() {
    return GString::ToStdString(GPathName(-6).GetBaseName(), GUtf8EncodingGet());
}

std::string Prefs(const std::string& groups) {
    return "#BEGINPREFS\r\n" + groups + "\r\n#ENDPREFS\r\n";
}

std::string Group(const std::string& name, const std::string& entries) {
    return "\r\n\"" + name + "\"\r\n#BEGINDICT\r\n" + entries + "#ENDDICT\r\n";
}

// The user's configuration folder and the temporary folder both redirected into scratch
// folders, so that nothing of the real user's is read.
class GDebugSettingsTest : public ::testing::Test {
protected:
    GDebugSettingsTest()
        : mConfig(SpecialFolderVariable(-4).c_str(), mConfigFolder.Path()),
          mTemp("TMPDIR", mTempFolder.Path()) {}

    void SetUp() override { ClearSpecialFolders(); }
    void TearDown() override { ClearSpecialFolders(); }

    void WriteSettings(const std::string& text) {
        const std::string folder = mConfigFolder.Path("OstrivoDebug");
        ::mkdir(folder.c_str(), 0700);
        scratch::WriteFile(folder + "/" + ProgramName() + ".tpr", text);
    }

    long Category(const GDebugSettings& settings, const char* name) {
        const long* flags = settings.GetCategories().Find(GBuffer(name));
        return flags ? *flags : -1;
    }

    scratch::ScratchFolder mConfigFolder;
    scratch::ScratchFolder mTempFolder;
    EnvScope mConfig;
    EnvScope mTemp;
};

void ExpectDefaults(const GDebugSettings& settings) {
    EXPECT_FALSE(settings.GetLog());
    EXPECT_FALSE(settings.GetLogAssert());
    EXPECT_FALSE(settings.GetLogDetail());
    EXPECT_FALSE(settings.GetAssertOnLog());
    EXPECT_FALSE(settings.GetAssertOnAssert());
    EXPECT_FALSE(settings.GetAssertOnDetail());
    EXPECT_FALSE(settings.GetAlwaysUseNewFile());
    EXPECT_TRUE(settings.GetLogLocation());
    EXPECT_TRUE(settings.GetLogTime());
    EXPECT_EQ(settings.GetIndent(), GBuffer(" "));
    EXPECT_EQ(settings.GetPrefix(), GBuffer(" *** "));
    EXPECT_EQ(settings.GetCategories().Count(), 0);
}

TEST_F(GDebugSettingsTest, WithoutFileEverySwitchKeepsItsDefault) {
    GDebugSettings settings;
    ExpectDefaults(settings);
    EXPECT_EQ(settings.GetLogOutput(), nullptr);
    EXPECT_EQ(settings.GetAssertCallback(), nullptr);
}

TEST_F(GDebugSettingsTest, ReadsOnlyFromTheUsersConfigurationFolder) {
    const std::string planted =
        Prefs(Group("Defaults", "\"Log\" \"TRUE\"\r\n") + Group("Net", "\"Assert\" \"1\"\r\n"));
    // Where a shared temporary folder would put it, and the private temporary folder too.
    const std::string shared = mTempFolder.Path("OstrivoDebug");
    ::mkdir(shared.c_str(), 0777);
    scratch::WriteFile(shared + "/" + ProgramName() + ".tpr", planted);
    GPathName privateDebug;
    privateDebug.SetToDebugFolder();
    if (!privateDebug.IsEmpty()) {
        const std::string folder =
            GString::ToStdString(privateDebug.GetString(), GUtf8EncodingGet());
        ::mkdir(folder.c_str(), 0700);
        scratch::WriteFile(folder + "/" + ProgramName() + ".tpr", planted);
    }
    ExpectDefaults(GDebugSettings());

    const std::string expected = mConfigFolder.Path("OstrivoDebug/" + ProgramName() + ".tpr");
    EXPECT_EQ(
        GString::ToStdString(GDebugSettings::GetSettingsFile().GetString(), GUtf8EncodingGet()),
        expected);
    WriteSettings(planted);
    GDebugSettings settings;
    EXPECT_TRUE(settings.GetLog());
    EXPECT_EQ(Category(settings, "Net"), 3);
}

TEST_F(GDebugSettingsTest, TruthWordsOfTheDefaults) {
    struct Case {
        const char* word;
        bool initial;
        bool expected;
    };
    const Case cases[] = {
        {"true", false, true},  {"TrUe", false, true}, {"1", false, true},
        {"yes", false, false},  {"", false, false},    {"false", true, false},
        {"FALSE", true, false}, {"0", true, false},    {"off", true, true},
        {" 1", false, false},   {"", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.word + "' over " + (c.initial ? "on" : "off"));
        // Log starts off, LogTime on.
        const char* key = c.initial ? "LogTime" : "Log";
        WriteSettings(
            Prefs(Group("Defaults", std::string("\"") + key + "\" \"" + c.word + "\"\r\n")));
        GDebugSettings settings;
        EXPECT_EQ(c.initial ? settings.GetLogTime() : settings.GetLog(), c.expected);
    }
}

TEST_F(GDebugSettingsTest, DefaultsSetEverySwitchAndText) {
    WriteSettings(Prefs(Group("Defaults", "\"Log\" \"1\"\r\n\"LogAssert\" \"1\"\r\n"
                                          "\"LogDetail\" \"1\"\r\n\"AssertOnLog\" \"1\"\r\n"
                                          "\"AssertOnAssert\" \"1\"\r\n"
                                          "\"AssertOnDetail\" \"1\"\r\n"
                                          "\"AlwaysUseNewFile\" \"1\"\r\n"
                                          "\"LogLocation\" \"0\"\r\n\"LogTime\" \"0\"\r\n"
                                          "\"Indent\" \"--\"\r\n\"Prefix\" \"> \"\r\n")));
    GDebugSettings settings;
    EXPECT_TRUE(settings.GetLog());
    EXPECT_TRUE(settings.GetLogAssert());
    EXPECT_TRUE(settings.GetLogDetail());
    EXPECT_TRUE(settings.GetAssertOnLog());
    EXPECT_TRUE(settings.GetAssertOnAssert());
    EXPECT_TRUE(settings.GetAssertOnDetail());
    EXPECT_TRUE(settings.GetAlwaysUseNewFile());
    EXPECT_FALSE(settings.GetLogLocation());
    EXPECT_FALSE(settings.GetLogTime());
    EXPECT_EQ(settings.GetIndent(), GBuffer("--"));
    EXPECT_EQ(settings.GetPrefix(), GBuffer("> "));
    EXPECT_EQ(settings.GetCategories().Count(), 0);
}

TEST_F(GDebugSettingsTest, CategoriesTakeTheirDefaultsFromTheirNameEnding) {
    WriteSettings(Prefs(Group("Defaults", "\"Log\" \"1\"\r\n\"AssertOnAssert\" \"1\"\r\n"
                                          "\"LogDetail\" \"1\"\r\n\"AssertOnDetail\" \"1\"\r\n") +
                        Group("Fonts", "") + Group("FontsAS", "") + Group("FontsDE", "") +
                        Group("X", "") + Group("Fontsas", "") +
                        Group("Quiet", "\"Log\" \"0\"\r\n\"Assert\" \"1\"\r\n") +
                        Group("QuietDE", "\"Log\" \"false\"\r\n")));
    GDebugSettings settings;
    struct Case {
        const char* name;
        long flags;
    };
    const Case cases[] = {
        {"Fonts", 1},   {"FontsAS", 2}, {"FontsDE", 3}, {"X", 1},
        {"Fontsas", 1}, {"Quiet", 2},   {"QuietDE", 2}, {"Defaults", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Category(settings, c.name), c.flags) << c.name;
}

TEST_F(GDebugSettingsTest, DamagedOrUnreadableFileLeavesTheDefaults) {
    const std::string cases[] = {
        "garbage",
        "#BEGINPREFS\r\n\"Defaults\"\r\n#BEGINDICT\r\n\"Log\" \"1",
        std::string("\xFF\xFE\x00", 3),
    };
    for (const std::string& text : cases) {
        WriteSettings(text);
        EXPECT_NO_THROW(GDebugSettings settings);
    }
    // A folder where the file should be.
    scratch::RemoveTree(mConfigFolder.Path("OstrivoDebug"));
    ::mkdir(mConfigFolder.Path("OstrivoDebug").c_str(), 0700);
    ::mkdir(mConfigFolder.Path("OstrivoDebug/" + ProgramName() + ".tpr").c_str(), 0700);
    ExpectDefaults(GDebugSettings());
}

// Tells when it is deleted.
class CountedCallback : public AssertCallback {
public:
    explicit CountedCallback(int* deleted) : mDeleted(deleted) {}
    ~CountedCallback() override { ++*mDeleted; }

private:
    int* mDeleted;
};

TEST_F(GDebugSettingsTest, OwnsItsCallbackAndLogOutput) {
    int deleted = 0;
    CountedCallback borrowed(&deleted);
    {
        GBuffer log;
        GDebugSettings* settings = new GDebugSettings(new GMemoryOutStream(&log));
        EXPECT_NE(settings->GetLogOutput(), nullptr);
        SetDebugSettings(settings);
        EXPECT_EQ(GetDebugSettings(), settings);

        settings->SetAssertCallback(new CountedCallback(&deleted), true);
        settings->SetAssertCallback(settings->GetAssertCallback(), true);
        EXPECT_EQ(deleted, 0);
        settings->SetAssertCallback(new CountedCallback(&deleted), true);
        EXPECT_EQ(deleted, 1);
        settings->SetAssertCallback(&borrowed, false);
        EXPECT_EQ(deleted, 2);
        settings->GetAssertCallback()->Callback("file.cpp", 1, "x");

        SetDebugSettings(new GDebugSettings);
        EXPECT_EQ(deleted, 2);
        GetDebugSettings()->SetAssertCallback(new CountedCallback(&deleted), true);
        SetDebugSettings(nullptr);
        EXPECT_EQ(deleted, 3);
        EXPECT_EQ(GetDebugSettings(), nullptr);
    }
}

} // namespace
