#include "profiles/items/GpetLibraryStartup.h"

#include "actiontool/GmtModule.h"
#include "core/files/GFileTypeTable.h"
#include "core/memory/GAutoPtr.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "profiles/items/GpetAnnotationInPrintableArea.h"
#include "profiles/items/GpetAnnotationItems.h"
#include "profiles/items/GpetBindingAndColorSpaceItems.h"
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetColorICCTaggingItems.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetColorNoOfSeparations.h"
#include "profiles/items/GpetColorSpaceUsageItems.h"
#include "profiles/items/GpetColorTypeItems.h"
#include "profiles/items/GpetColorWrongSpotColor.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetDBClient.h"
#include "profiles/items/GpetDefaultColorSpaceAndPageItems.h"
#include "profiles/items/GpetDocumentStateItems.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetItemTexts.h"
#include "profiles/items/GpetLineArtLineWeight.h"
#include "profiles/items/GpetNumberOfImages.h"
#include "profiles/items/GpetNumberOfPages.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetRestriction.h"
#include "profiles/items/GpetSpotColorItems.h"
#include "profiles/items/LegacyDefaultColorManagement.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"

#include <cstdint>
#include <memory>

namespace {

int32_t gStartCount = 0;
constexpr int32_t kProfileFileType = 2;

template <typename Item>
std::unique_ptr<GpetProfileItem> MakeItem() {
    return std::make_unique<Item>();
}

template <typename Item>
void Register() {
    GpetProfileItemManager::RegisterCreator(Item::kTypeID, &MakeItem<Item>);
}

} // namespace

void RegisterProfileItemClasses() {
    Register<GpetColorManagement>();
    Register<GpetGeneral>();
    Register<GpetLineArtLineWeight>();
    Register<GpetNumberOfPages>();
    Register<GpetNumberOfImages>();
    Register<GpetRestriction>();
    Register<GpetColorWrongTint>();
    Register<GpetAnnotationInPrintableArea>();
    Register<GpetAnnotationsTextType>();
    Register<GpetAnnotationsOtherType>();
    Register<GpetAnnotationsHyperlink>();
    Register<GpetAnnotationsPrintSetting>();
    Register<GpetBinding>();
    Register<GpetColorCalGray>();
    Register<GpetColorCalRGB>();
    Register<GpetColorICCDefaultColorSpaces>();
    Register<GpetColorICCBased>();
    Register<GpetColorICCTaggedText>();
    Register<GpetColorICCTaggedImage>();
    Register<GpetColorICCXText>();
    Register<GpetColorICCXImage>();
    Register<GpetColorImpureBlack>();
    Register<GpetColorImpureGray>();
    Register<GpetColorIndexed>();
    Register<GpetColorLab>();
    Register<GpetColorNoOfSeparations>();
    Register<GpetColorNChannel>();
    Register<GpetColorNonCalibratedColorUsed>();
    Register<GpetColorNonGrayOrRGBUsed>();
    Register<GpetColorPatternShading>();
    Register<GpetColorRGB>();
    Register<GpetColorSpotColor>();
    Register<GpetColorSpotColorAll>();
    Register<GpetColorWrongSpotColor>();
    Register<GpetCompressedObjects>();
    Register<GpetCompressionOptimal>();
    Register<GpetContentAccessibility>();
    Register<GpetCopyExtractContent>();
    Register<GpetDamaged>();
    Register<GpetDefaultColorSpace>();
    Register<GpetDifferentPageOrientations>();
    Register<GpetDifferentPageSize>();

    // The PDF-standards items with their fixes, and the version, trapping, output-intent and
    // media-box items.
    RegisterStandardsItemClasses();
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
    RegisterStandardsItemTexts();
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
