/*
 * Counts starts and ends so that nested users of the module share one set-up. The first start
 * builds in a fixed order: profile library, texts, preflight-data manager, file factory, visitor
 * registration. The last end takes down the registrations, then the manager, then the library. The
 * state is a start count and a list of registrations, both private to this code and without a
 * lock.
 */
#include "profiles/veriform/GvfModule.h"

#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/veriform/GvfCheckDocVeriform.h"
#include "profiles/veriform/GvfPreflightDataMgr.h"
#include "profiles/veriform/GvfProfileCompareConfigFileFactory.h"
#include "profiles/veriform/GvwClient.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <vector>

namespace {

int32_t gStartCount = 0;
constexpr int32_t kCompareConfigFileType = 31;

// The module's visitor registrations, deleted from the last to the first at the end.
std::vector<std::unique_ptr<GOVisitorRegistration>>& Registrations() {
    // Built at the first call, so it does not depend on the initialisation order of other globals.
    static std::vector<std::unique_ptr<GOVisitorRegistration>> registrations;
    return registrations;
}

const GStringTableBuiltInEntry kVeriformTexts[] = {
    {1600000, "Conforms to Preflight Profile %1"},
    {1600002, "Conforms to Preflight Profile (no Preflight Profile set)"},
    {1600010, "Ostrivo Preflight Certificate v%1"},
    {1600020, "Untitled"},
    {1600025, "This certificate was created in a newer version of the software. It cannot be "
              "read."},
    {1600030, "Veriform Preflight Profile Changed"},
    {1600040, "Not a Preflight Profile"},
    {1600041, "There are problems reading the selected Preflight Profile. It cannot be used as a "
              "Veriform Preflight Profile."},
    {1600042, "Cannot select this Preflight Profile"},
    {1600043, "This Preflight Profile contains Variable Names. To use it as a Veriform Preflight "
              "Profile, you must run it from the Ostrivo Processing panel of Varlune Pro. It "
              "cannot be selected from the Veriform PDF Panel."},
    {kVeriformServiceMissingMessage, "The Veriform workflow service is not available"},
};

void NoUnregister(GOVisitorRegistration&) {}

} // namespace

void RegisterVeriformTexts() {
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kVeriformTexts,
                        int32_t(sizeof kVeriformTexts / sizeof kVeriformTexts[0]), false);
}

bool GvfModuleInit() {
    if (gStartCount > 0) {
        // A nested start only counts: two starts need two ends, and the first of those ends merely
        // lowers the count from 2 to 1.
        ++gStartCount;
        return true;
    }
    // Comes first, so that a failure returns with the count still 0 and nothing else set up.
    if (!GpetLibraryStartup())
        return false;
    // The preflight entry type takes its display name from text 1600010, so the texts go in before
    // the manager can make any data.
    RegisterVeriformTexts();
    GvfPreflightDataMgr::SetInstance(new GvfPreflightDataMgr());
    // When file type 31 is unknown, the factory is left out and the start still succeeds.
    if (const FileTypeEntry* type = FindFileType(kCompareConfigFileType))
        GfmFactoryClientRegistry::Instance().Register(
            type, GAutoPtr<GfmFileBaseFactoryClient>(new GvfProfileCompareConfigFileFactory()),
            true);
    Registrations().push_back(
        std::make_unique<GOVisitorRegistration>(&CreateCheckDocVeriform, &NoUnregister));
    gStartCount = 1;
    return true;
}

void GvfModuleTerm() {
    // The test for 0 comes first, so an unmatched end cannot push the count below zero.
    if (gStartCount == 0 || --gStartCount > 0)
        return;
    auto& registrations = Registrations();
    while (!registrations.empty())
        registrations.pop_back();
    // Deleting the manager deletes the profiles its data holds, so this happens while the profile
    // library is still up.
    GvfPreflightDataMgr::SetInstance(nullptr);
    GpetLibraryShutdown();
}

int32_t GvfGetStartCount() {
    return gStartCount;
}
