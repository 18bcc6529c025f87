// Opening a version-2 profile with every family of legacy checks switched on, upgrading it to
// version 3 (every item of the switched-on categories asked for its legacy form) and saving it.
// No outside tool does the conversion, so there is no yardstick.
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetProfileCompatibility.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class UpgradeBenchScratch {
public:
    UpgradeBenchScratch() {
        char pattern[] = "/tmp/qzv-upgradebench-XXXXXX";
        const char* made = mkdtemp(pattern);
        mPath = made ? made : "";
    }
    ~UpgradeBenchScratch() {
        if (!mPath.empty())
            std::system(("rm -rf '" + mPath + "'").c_str());
    }
    std::string Path(const char* name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

GPathName UpgradeBenchPathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString(native.c_str()));
    return path;
}

// Every category switch on, and the checks of the imported families with settings: eight font
// names, four spot colours, the four resolution checks with second limits, line art, the
// document state and output intent checks.
void WriteLegacyProfile(const std::string& native) {
    GmProfileFile file(UpgradeBenchPathOf(native), true);
    GmProfile& profile = *file.GetProfile();
    profile.SetVersion(2, 15);
    const auto set = [&](int32_t key, const char* text) { profile.SetSetting(key, GString(text)); };
    for (int32_t key = 1000; key <= 1035; ++key)
        set(key, "1");
    for (int32_t k = 0; k < 8; ++k) {
        set(19000 + 2 * k, "1");
        set(19001 + 2 * k, "Font");
        set(19200 + 2 * k, "1");
        set(19201 + 2 * k, "Replacement");
    }
    for (int32_t i = 0; i < 4; ++i) {
        set(15000 + 2 * i, "1");
        set(15001 + 2 * i, "Spot");
        for (int32_t key = 15200 + 8 * i; key < 15208 + 8 * i; ++key)
            set(key, "1");
    }
    for (const int32_t key : {25000, 25002, 25004, 25006, 38070, 38072, 38075, 38077, 25200, 25203})
        set(key, "1");
    for (const int32_t key : {25001, 25003, 25005, 25007, 38071, 38073, 38076, 38078})
        set(key, "300");
    for (const int32_t key :
         {23000, 23002, 23005, 23007, 23009, 23011, 28000, 28007, 28013, 28015, 31018, 3007,
          3011,  33002, 5007,  5009,  5011,  26013, 31001, 31011, 37000, 40200, 18005})
        set(key, "1");
    if (!file.Save())
        std::abort();
}

void BM_ProfileUpgradeOpenSave(benchmark::State& state) {
    static const UpgradeBenchScratch scratch;
    const std::string source = scratch.Path("legacy.vpp");
    const std::string work = scratch.Path("work.vpp");
    WriteLegacyProfile(source);
    const GPathName path = UpgradeBenchPathOf(work);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(source, work, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        GmProfileFile file(path, false);
        if (file.GetProfile()->GetMajorVersion() != 2 ||
            !UpgradeToCurrentFormat(*file.GetProfile()) || !file.Save())
            state.SkipWithError("upgrade failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfileUpgradeOpenSave)->Unit(benchmark::kMillisecond);

} // namespace
