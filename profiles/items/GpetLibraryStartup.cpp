#include "profiles/items/GpetLibraryStartup.h"

#include "actiontool/GmtModule.h"
#include "core/files/GFileTypeTable.h"
#include "core/memory/GAutoPtr.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetDBClient.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetItemTexts.h"
#include "profiles/items/GpetLineArtLineWeight.h"
#include "profiles/items/GpetNumberOfImages.h"
#include "profiles/items/GpetNumberOfPages.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetRestriction.h"
#include "profiles/items/LegacyDefaultColorManagement.h"

#include <cstdint>
#include <memory>

namespace {

int32_t gStartCount = 0;
constexpr int32_t kProfileFileType = 2;

template <typename Item>
std::unique_ptr<GpetProfileItem> MakeItem() {
    return std::make_unique<Item>();
}

} // namespace

void RegisterProfileItemClasses() {
    GpetProfileItemManager::RegisterCreator(GpetColorManagement::kTypeID,
                                            &MakeItem<GpetColorManagement>);
    GpetProfileItemManager::RegisterCreator(GpetGeneral::kTypeID, &MakeItem<GpetGeneral>);
    GpetProfileItemManager::RegisterCreator(GpetLineArtLineWeight::kTypeID,
                                            &MakeItem<GpetLineArtLineWeight>);
    GpetProfileItemManager::RegisterCreator(GpetNumberOfPages::kTypeID,
                                            &MakeItem<GpetNumberOfPages>);
    GpetProfileItemManager::RegisterCreator(GpetNumberOfImages::kTypeID,
                                            &MakeItem<GpetNumberOfImages>);
    GpetProfileItemManager::RegisterCreator(GpetRestriction::kTypeID, &MakeItem<GpetRestriction>);
    GpetProfileItemManager::RegisterCreator(GpetColorWrongTint::kTypeID,
                                            &MakeItem<GpetColorWrongTint>);
}

bool GpetLibraryStartup() {
    if (gStartCount > 0) {
        ++gStartCount;
        return true;
    }
    if (!GmtModuleInit())
        return false;
    RegisterProfileItemTexts();
    RegisterCheckItemTexts();
    RegisterProfileItemClasses();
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
    LegacyDefaultColorManagement::Release();
    GmtModuleTerm();
}
