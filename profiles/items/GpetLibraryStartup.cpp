#include "profiles/items/GpetLibraryStartup.h"

#include "actiontool/GmtModule.h"
#include "core/files/GFileTypeTable.h"
#include "core/memory/GAutoPtr.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "profiles/items/GpetDBClient.h"
#include "profiles/items/GpetProfileItemManager.h"

#include <cstdint>

namespace {

int32_t gStartCount = 0;
constexpr int32_t kProfileFileType = 2;

} // namespace

bool GpetLibraryStartup() {
    if (gStartCount > 0) {
        ++gStartCount;
        return true;
    }
    if (!GmtModuleInit())
        return false;
    if (const FileTypeEntry* type = FindFileType(kProfileFileType))
        GfmFactoryClientRegistry::Instance().Register(
            type, GAutoPtr<GfmFileBaseFactoryClient>(new GpetDBClient()), true);
    gStartCount = 1;
    return true;
}

void GpetLibraryShutdown() {
    if (gStartCount == 0)
        return;
    if (--gStartCount > 0)
        return;
    GpetProfileItemManager::SetInstance(nullptr);
    GmtModuleTerm();
}
