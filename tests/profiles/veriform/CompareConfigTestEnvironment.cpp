#include "core/localization/GStringTable.h"
#include "profiles/GmLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Configurations hold working copies of profiles, so the profile model (and every layer below)
// runs for the whole binary, with the user's folders (the private temporary folder among them)
// redirected into a scratch folder first. The name of a new configuration is an English text
// of the Veriform module's table; it is filed here as the module files it (an id already filed
// keeps its text).
class CompareConfigTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GmLibraryStartup(3, 0));
        static const GStringTableBuiltInEntry kTexts[] = {{1600020, "Untitled"}};
        RegisterStringTable("enUS", "WinAnsiEncoding", kTexts, 1, false);
    }
    void TearDown() override {
        GmLibraryShutdown();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gCompareConfigEnvironment =
    ::testing::AddGlobalTestEnvironment(new CompareConfigTestEnvironment);

} // namespace
