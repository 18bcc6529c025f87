/*
 * Starts and ends the module and checks what that leaves in the visitor table, the file client
 * registry, the preflight data manager and the text table. Two pairs of calls, GvfModuleInit with
 * GvfModuleTerm and GvfLibraryStartup with GvfLibraryShutdown, share one start count, so the tests
 * mix them on purpose. That state outlives a single test, hence each test ends as many times as it
 * starts and leaves the count at 0.
 */
#include "profiles/veriform/GvfModule.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "profiles/veriform/GvfPreflightDataMgr.h"
#include "profiles/veriform/GvfProfileCompareConfigFileFactory.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int32_t kCheckID = 2105;
constexpr int32_t kCompareConfigType = 31;

// Asks the factory for a visitor of this ID and destroys it again at once; a null result is taken
// to mean that the check is not registered.
bool CheckRegistered() {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(kCheckID));
    return visitor != nullptr;
}

GfmFileBaseFactoryClient* ClientOfType31() {
    return GfmFactoryClientRegistry::Instance().Find(FindFileType(kCompareConfigType));
}

// A client filed before the module starts, which the start must replace.
class EarlierClient : public GfmFileBaseFactoryClient {
public:
    // The flag belongs to the test and must outlive this client, since the destructor writes
    // through the pointer.
    explicit EarlierClient(bool* deleted) : mDeleted(deleted) {}
    ~EarlierClient() override { *mDeleted = true; }
    bool OpenFile(const GPathName&, const FileTypeEntry*, GAutoPtr<GfmFile>&) override {
        return false;
    }
    void AcquireNew(GAutoPtr<GfmAcquiredFile>&, const FileTypeEntry*) override {}
    void AcquireFile(GAutoPtr<GfmAcquiredFile>&, const GPathName&, const FileTypeEntry*) override {}

private:
    bool* mDeleted;
};

TEST(GvfModuleTest, OnlyTheLastEndRemovesTheCheckAndTheManager) {
    // The counts below are absolute: two starts give 2 only if nothing was running before.
    ASSERT_EQ(GvfGetStartCount(), 0) << "another suite left the module running";
    ASSERT_FALSE(CheckRegistered());
    bool earlierDeleted = false;
    GfmFactoryClientRegistry::Instance().Register(
        FindFileType(kCompareConfigType),
        GAutoPtr<GfmFileBaseFactoryClient>(new EarlierClient(&earlierDeleted)), true);

    ASSERT_TRUE(GvfModuleInit());
    EXPECT_TRUE(earlierDeleted);
    // Kept so that the second start can be compared with it; a start that built another manager
    // would give a different address.
    GvfPreflightDataMgr* const manager = GvfPreflightDataMgr::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(GvfLibraryStartup());
    EXPECT_EQ(GvfGetStartCount(), 2);
    EXPECT_EQ(GvfPreflightDataMgr::Instance(), manager) << "a second start acts again";

    // The count goes from 2 to 1 here, so the check, the client and the manager must all still be
    // there.
    GvfLibraryShutdown();
    EXPECT_TRUE(CheckRegistered());
    // The cast checks the client's type, because a plain null test would also pass with an
    // EarlierClient left in place.
    EXPECT_NE(dynamic_cast<GvfProfileCompareConfigFileFactory*>(ClientOfType31()), nullptr);
    EXPECT_EQ(GvfPreflightDataMgr::Instance(), manager);

    GvfModuleTerm();
    EXPECT_EQ(GvfGetStartCount(), 0);
    EXPECT_FALSE(CheckRegistered());
    EXPECT_EQ(GvfPreflightDataMgr::Instance(), nullptr);
    // Like the profile client, the file manager keeps its client of the file kind.
    EXPECT_NE(dynamic_cast<GvfProfileCompareConfigFileFactory*>(ClientOfType31()), nullptr);

    // An end without a start does nothing; a new start registers again.
    GvfModuleTerm();
    // The count must stay at 0 and not drop to -1, or the next start would not count as the first.
    EXPECT_EQ(GvfGetStartCount(), 0);
    ASSERT_TRUE(GvfModuleInit());
    EXPECT_TRUE(CheckRegistered());
    GvfModuleTerm();
}

TEST(GvfModuleTest, RegistersTheModuleTextsInEnglish) {
    ASSERT_TRUE(GvfModuleInit());
    struct Case {
        int32_t id;
        const char* text;
    };
    const Case cases[] = {
        {1600000, "Conforms to Preflight Profile %1"},
        {1600002, "Conforms to Preflight Profile (no Preflight Profile set)"},
        {1600010, "Ostrivo Preflight Certificate v%1"},
        {1600020, "Untitled"},
        {1600025, "This certificate was created in a newer version of the software. It cannot be "
                  "read."},
        {1600030, "Veriform Preflight Profile Changed"},
        {1600040, "Not a Preflight Profile"},
        {1600041, "There are problems reading the selected Preflight Profile. It cannot be used "
                  "as a Veriform Preflight Profile."},
        {1600042, "Cannot select this Preflight Profile"},
        {1600043, "This Preflight Profile contains Variable Names. To use it as a Veriform "
                  "Preflight Profile, you must run it from the Ostrivo Processing panel of "
                  "Varlune Pro. It cannot be selected from the Veriform PDF Panel."},
        {1600050, "The Veriform workflow service is not available"},
        {472650, "Check Veriform PDF state"},
        {4309474, "Document is not Veriform"},
    };
    for (const Case& c : cases) {
        // Names the text ID in a failure message, as the loop shares its assertions among the
        // cases.
        SCOPED_TRACE(c.id);
        GString text;
        ASSERT_TRUE(LookupLocalizedString(c.id, text));
        EXPECT_EQ(text, GString(c.text));
    }
    GvfModuleTerm();
}

} // namespace
