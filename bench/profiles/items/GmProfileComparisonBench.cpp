// Comparing a profile of 1,000 items (page-count and line-weight checks, each with its own
// setting) with a copy of itself, as the Veriform check does; and making the two working copies
// alone, to show which share of the comparison the copying takes. No outside tool compares
// profiles, so there is no peer.
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Both benchmarks use one profile, which Fixture writes to a scratch folder, reopens on first use
// and keeps open until exit. One benchmark constructs a GmProfileComparison and runs Compare, the
// other only constructs it, so the gap between their times is the cost of comparing. ModuleStart
// has the libraries running before main, and they stay up until the fixture is gone.
constexpr int32_t kItems = 1000;

// Shutdown is the exact reverse of start-up, so a module is stopped before those started ahead of
// it. A failed library start aborts, as no benchmark could give a meaningful time after it.
struct ModuleStart {
    ModuleStart() {
        if (!GmLibraryStartup(3, 0))
            std::abort();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        if (!GpetLibraryStartup())
            std::abort();
    }
    ~ModuleStart() {
        GpetLibraryShutdown();
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GmLibraryShutdown();
    }
} gModuleStart;

class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/qzv-comparebench-XXXXXX";
        const char* made = mkdtemp(pattern);
        // A failed mkdtemp leaves the path empty, and the destructor then runs no rm.
        mPath = made ? made : "";
    }
    ~Scratch() {
        if (!mPath.empty())
            std::system(("rm -rf '" + mPath + "'").c_str());
    }
    std::string Path(const char* name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString(native.c_str()));
    return path;
}

// Makes an item of the given type, gives it one integer setting and writes it as a record into the
// array of the type's category. The item serves only to produce the record and is freed on return.
void AddItem(GmProfile& profile, int32_t type, int32_t key, int32_t value) {
    const std::unique_ptr<GpetProfileItem> item =
        GpetProfileItemManager::Instance().CreateItem(type);
    if (!item)
        std::abort();
    item->SetSetting(key, MakeSettingValue<int32_t>(value));
    // The dictionary is created in the profile's own document because it becomes part of that
    // profile when it is appended.
    const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
    item->Write(GOTaggedRecord(dict, false, false));
    GAArray(profile.GetCategoryItems(GpetProfileItemManager::GetCategory(type), true)).Append(dict);
}

// Half page-count checks (their page count), half line-weight checks (their limit).
void MakeProfileFile(const std::string& native) {
    GmProfileFile file(PathOf(native), true);
    GmProfile& profile = *file.GetProfile();
    InitNewProfile(profile);
    profile.SetVersion(3, 0);
    for (int32_t i = 0; i < kItems; ++i) {
        // Using i as the value keeps settings distinct within a type: type 100 gets 0, 2, up to
        // 998 and type 43 gets 1, 3, up to 999, 500 items each.
        if (i % 2)
            AddItem(profile, 43, 6042, i);
        else
            AddItem(profile, 100, 23000, i);
    }
    profile.SetCategoryOn(102, true);
    profile.SetCategoryOn(108, true);
    if (!file.Save())
        std::abort();
}

struct Fixture {
    Fixture() {
        // The file object that writes the profile is gone when this call returns, so the next line
        // opens the finished file from disk.
        MakeProfileFile(scratch.Path("profile.vpp"));
        file = std::make_unique<GmProfileFile>(PathOf(scratch.Path("profile.vpp")), false);
    }
    // Members are destroyed in reverse order, so file is closed before scratch deletes the folder
    // it lies in. Keep scratch declared first.
    Scratch scratch;
    std::unique_ptr<GmProfileFile> file;
};

// Built on the first call, after gModuleStart, and therefore destroyed before the libraries are
// shut down.
Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_CompareProfileCopies(benchmark::State& state) {
    GmProfile& profile = *TheFixture().file->GetProfile();
    for (auto _ : state) {
        GmProfileComparison comparison(profile, profile);
        comparison.Compare();
        // The same profile is given for both sides, so any difference is an error and not a result
        // worth timing.
        if (!comparison.IsEqual())
            state.SkipWithError("copies differ");
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_CompareProfileCopies)->Unit(benchmark::kMillisecond);

void BM_MakeWorkingCopiesOnly(benchmark::State& state) {
    GmProfile& profile = *TheFixture().file->GetProfile();
    for (auto _ : state) {
        GmProfileComparison comparison(profile, profile);
        // Passing the address keeps the otherwise unused object from being optimised away. Its
        // destruction is timed here, as it is in the other benchmark.
        benchmark::DoNotOptimize(&comparison);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_MakeWorkingCopiesOnly)->Unit(benchmark::kMillisecond);

} // namespace
