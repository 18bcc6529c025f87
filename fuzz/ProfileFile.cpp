// Opens the input bytes as a profile file (plain or locked) and reads what the editor reads: the
// texts, the version, the lock, every category's switch, restriction entries and items, and the
// embedded action lists through their cache; a version-2 profile is upgraded to version 3 and
// read again; then changes a text and saves, and reopens. Hostile
// files may end only in refusals (an invalid profile) or the object layer's exceptions: never a
// crash, a hang or unbounded memory, and no deciphered or cached copy stays behind.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileCompatibility.h"

#include <cstdint>

namespace {

constexpr int32_t kFirstCategory = 100;
constexpr int32_t kLastCategory = 116;
constexpr int32_t kMaxListsOpened = 4;

template <class Step>
void Try(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void ReadProfile(GmProfile& profile) {
    GString text;
    profile.GetName(text);
    profile.GetDescription(text);
    GDate date;
    profile.GetLastChanged(date);
    int32_t major = 0;
    int32_t minor = 0;
    profile.GetVersion(major, minor);
    profile.CheckPassword(GBuffer("password"));
    for (int32_t category = kFirstCategory; category <= kLastCategory; ++category) {
        profile.IsCategoryOn(category);
        Try([&] {
            GTable<int32_t> ids;
            profile.GetRestrictionIDs(category, ids);
            for (int32_t i = 0; i < ids.GetCount(); ++i)
                profile.IsRestrictionEnabled(category, ids[i]);
        });
        const GAObject items = profile.GetCategoryItems(category, false);
        if (items.IsValid() && items.GetType() == GAObjectImp::kArray)
            GAArray(items).GetCount();
    }
    for (int32_t list = 0; list <= 2; ++list) {
        Try([&] {
            GTable<GString> names;
            profile.GetEmbeddedListNames(list, names);
            GTable<bool> flags;
            profile.GetEmbeddedListFlags(list, flags);
            const int32_t count = profile.CountEmbeddedLists(list);
            for (int32_t i = 0; i < count && i < kMaxListsOpened; ++i) {
                profile.GetEmbeddedListRestriction(list, i);
                profile.GetEmbeddedActionList(list, i);
            }
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-profilefile");
    static const bool started = [] {
        if (!GmLibraryStartup(3, 0))
            return false;
        // The upgrade of version-2 profiles makes every item class.
        RegisterProfileItemClasses();
        return true;
    }();
    Check(started);
    if (size > (1 << 20))
        return 0;
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory&) {
        GmProfileFile file(path, false);
        GmProfile* profile = file.GetProfile();
        if (!profile)
            return;
        ReadProfile(*profile);
        if (!file.IsValid())
            return;
        if (profile->GetMajorVersion() == 2) {
            bool upgraded = false;
            Try([&] { upgraded = UpgradeToCurrentFormat(*profile); });
            if (upgraded)
                Check(profile->GetMajorVersion() == 3);
            ReadProfile(*profile);
        }
        // An object loaded late (by the upgrade, say) may need the repair scan: the file is
        // then no longer valid and its save writes nothing.
        const bool validBefore = file.IsValid();
        profile->SetName(GString("Fuzzed"));
        if (file.Save() && file.GetProfile()) {
            Check(!validBefore || file.IsValid());
            ReadProfile(*file.GetProfile());
        }
    });
    return 0;
}
