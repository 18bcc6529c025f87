/*
 * Starts and stops the profile item library, counting its users so that the real work is done for
 * the first start and the last stop. A first start initialises the module beneath, registers texts
 * and then item classes, hands helper objects to six of those classes, and finally connects
 * profile files to their database client. Item classes are registered as pairs of type id and
 * creator function, which lets the item manager build an item from a number. The last stop drops
 * the manager instance and the helpers and ends the module. Each successful start needs one
 * matching stop.
 */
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
#include "profiles/items/GpetColorManagementFixMaker.h"
#include "profiles/items/GpetColorNoOfSeparations.h"
#include "profiles/items/GpetColorSpaceUsageItems.h"
#include "profiles/items/GpetColorTypeItems.h"
#include "profiles/items/GpetColorWrongSpotColor.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetColorWrongTintMaker.h"
#include "profiles/items/GpetDBClient.h"
#include "profiles/items/GpetDefaultColorSpaceAndPageItems.h"
#include "profiles/items/GpetDocumentInfoItems.h"
#include "profiles/items/GpetDocumentPageCountFixMaker.h"
#include "profiles/items/GpetDocumentStateItems.h"
#include "profiles/items/GpetEncodingAndEmptyPageItems.h"
#include "profiles/items/GpetFontEmbeddingItems.h"
#include "profiles/items/GpetFontNameItems.h"
#include "profiles/items/GpetFontStyleItems.h"
#include "profiles/items/GpetFontTypeItems.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetGeneralInventoryMaker.h"
#include "profiles/items/GpetImageCompressionItems.h"
#include "profiles/items/GpetImageGeometryItems.h"
#include "profiles/items/GpetImagePropertyItems.h"
#include "profiles/items/GpetImagesResolution.h"
#include "profiles/items/GpetInkCoverage.h"
#include "profiles/items/GpetInvisibleTextAndLayerItems.h"
#include "profiles/items/GpetItemTexts.h"
#include "profiles/items/GpetLineArtItems.h"
#include "profiles/items/GpetLineArtLineWeight.h"
#include "profiles/items/GpetLineArtWhiteKnockout.h"
#include "profiles/items/GpetNumberOfImages.h"
#include "profiles/items/GpetNumberOfPages.h"
#include "profiles/items/GpetObjectsOutsidePageBox.h"
#include "profiles/items/GpetOtherObjectsItems.h"
#include "profiles/items/GpetOutputColorPlatesSelectMaker.h"
#include "profiles/items/GpetOutputElementCountCheckMaker.h"
#include "profiles/items/GpetPageBleed.h"
#include "profiles/items/GpetPageBoxLayout.h"
#include "profiles/items/GpetPageSafeTypeZone.h"
#include "profiles/items/GpetPageSizeItems.h"
#include "profiles/items/GpetPrintingAndJPEGItems.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetRenderingIntentItems.h"
#include "profiles/items/GpetRenderingParameterItems.h"
#include "profiles/items/GpetRestriction.h"
#include "profiles/items/GpetScaledPage.h"
#include "profiles/items/GpetSecurityItems.h"
#include "profiles/items/GpetSpotColorItems.h"
#include "profiles/items/GpetSpotColorNameItems.h"
#include "profiles/items/GpetTextItems.h"
#include "profiles/items/GpetTransparencyItems.h"
#include "profiles/items/GpetUnknownObjects.h"
#include "profiles/items/LegacyDefaultColorManagement.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"

#include <cstdint>
#include <memory>

namespace {

// Number of successful starts not yet matched by a shutdown; zero means the library is down. It is
// a plain integer, so startup and shutdown must not run on two threads at once.
int32_t gStartCount = 0;
// Kept for the module's callers; nothing sets it.
const bool gModuleFlag = false;
// Key used to look up the profile file type in the file type table during startup.
constexpr int32_t kGpetLibraryStartupProfileFileType = 2;

// Gives every item class a creator with the same signature, which is what allows their addresses
// to be registered alike. The class needs a default constructor and must derive publicly from
// GpetProfileItem, or this does not compile. The caller owns the new item.
template <typename Item>
std::unique_ptr<GpetProfileItem> MakeItem() {
    return std::make_unique<Item>();
}

// Takes the id from the class itself, so id and creator cannot be paired wrongly: GpetInkCoverage
// is registered under 49 and GpetLayers under 119. The id is all that tells one creator from
// another, so a new class needs a kTypeID that no other item uses.
template <typename Item>
void Register() {
    GpetProfileItemManager::RegisterCreator(Item::kTypeID, &MakeItem<Item>);
}

// The check items from the image geometry to the unknown objects.
void RegisterGeometryToUnknownObjectsClasses() {
    Register<GpetImagesRotatedImage>();
    Register<GpetImagesScaled>();
    Register<GpetImagesSkewed>();
    Register<GpetInkCoverage>();
    Register<GpetInvisibleText>();
    Register<GpetLayers>();
    Register<GpetLayerUsage>();
    Register<GpetLineArtFlatness>();
    Register<GpetLineArtInvisible>();
    Register<GpetLineArtNodes>();
    Register<GpetLineArtWhiteKnockout>();
    Register<GpetObjectsOutsidePageBox>();
    Register<GpetOtherObjectsJavaScript>();
    Register<GpetOtherObjectsActions>();
    Register<GpetOtherObjectsFormFields>();
    Register<GpetOtherObjectsThumbnails>();
    Register<GpetOtherObjectsBookmarks>();
    Register<GpetOtherObjectsArticleThreads>();
    Register<GpetOtherObjectsUnusedDestinations>();
    Register<GpetOtherObjectsMarkedContent>();
    Register<GpetPageBleed>();
    Register<GpetPageBoxLayout>();
    Register<GpetPageSize>();
    Register<GpetPageSizeFitToRows>();
    Register<GpetPageSizeFitToColumns>();
    Register<GpetPageSafeTypeZone>();
    Register<GpetRenderingCustomXferCurve>();
    Register<GpetRenderingCustomHalftone>();
    Register<GpetRenderingCustomUCR>();
    Register<GpetRenderingCustomBG>();
    Register<GpetRenderingHalftonePhase>();
    Register<GpetRenderingIntent>();
    Register<GpetRenderingWrongIntentText>();
    Register<GpetRenderingWrongIntentImages>();
    Register<GpetScaledPage>();
    Register<GpetSecurityUsage>();
    Register<GpetSecurityPrinting>();
    Register<GpetSecurityEditingContent>();
    Register<GpetSecurityFillingFormFields>();
    Register<GpetSecurityDocAssembly>();
    Register<GpetSpotColorBadSuffix>();
    Register<GpetSpotColorAmbiguous>();
    Register<GpetSpotColorAlternate>();
    Register<GpetTextSize>();
    Register<GpetTextWhiteText>();
    Register<GpetTextBlackText>();
    Register<GpetTransparency>();
    Register<GpetTransparencyWithSpotColor>();
    Register<GpetTransparencyWithOverprint>();
    Register<GpetTransparencyBlendingCS>();
    Register<GpetUnknownObjects>();
}

} // namespace

// A new item class has to be added here, in the helper above or in the standards registration;
// defining the class alone gives the manager no creator for its type id.
void RegisterProfileItemClasses() {
    RegisterGeometryToUnknownObjectsClasses();
    // Of the next seven classes, all but GpetRestriction also receive a helper object in
    // GpetLibraryStartup. Registering such a class covers its creation only.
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
    Register<GpetDocumentInfoTitle>();
    Register<GpetDocumentInfoSubject>();
    Register<GpetDocumentInfoAuthor>();
    Register<GpetDocumentInfoKeyword>();
    Register<GpetDocumentInfoProducer>();
    Register<GpetDocumentInfoCreator>();
    Register<GpetDocumentInfoDate>();
    Register<GpetDocumentEncoding>();
    Register<GpetEditingAnnotations>();
    Register<GpetEmbedPSFragments>();
    Register<GpetEmptyPage>();
    Register<GpetFastWebView>();
    Register<GpetFontTrueType>();
    Register<GpetFontType1>();
    Register<GpetFontType3>();
    Register<GpetFontMultipleMaster>();
    Register<GpetFontComposite>();
    Register<GpetFontCity>();
    Register<GpetFontEmbeddedOpenType>();
    Register<GpetFontCorrupt>();
    Register<GpetFontName>();
    Register<GpetFontFromVendor>();
    Register<GpetFontNotEmbedded>();
    Register<GpetFontsEmbeddedAcrobatFont>();
    Register<GpetFontsEmbeddedCompletely>();
    Register<GpetFontsEmbeddedForComposite>();
    Register<GpetFontStyleBold>();
    Register<GpetFontsFontStyleItalic>();
    Register<GpetFontStyleOutline>();
    Register<GpetHighResolutionPrinting>();
    Register<GpetImageJPEGCompRatio>();
    Register<GpetImagesBlackWhiteCmpr>();
    Register<GpetImagesColorGrayCmpr>();
    Register<GpetImagesResolution>();
    Register<GpetImages16BitsPerChannel>();
    Register<GpetImagesFlipped>();
    Register<GpetImagesOPI>();
    Register<GpetImagesIncompatibleOPI>();
    Register<GpetImagesOPIMissing>();
    Register<GpetImagesAlternateImages>();
}

bool GpetModuleFlag() {
    return gModuleFlag;
}

// Returns true when the library is running afterwards. Further calls only raise the count, so
// texts, classes and helpers are not set up again: after two starts the count is 2, and the first
// shutdown merely brings it back to 1.
bool GpetLibraryStartup() {
    if (gStartCount > 0) {
        ++gStartCount;
        return true;
    }
    // This is the one step that can make startup fail. It comes before any registration and leaves
    // the count at zero, so after a failure nothing has to be undone, a later call tries again
    // from the beginning, and a shutdown call does nothing.
    if (!GmtModuleInit())
        return false;
    // The three text tables go in before the classes whose names and summaries refer to texts by
    // id.
    RegisterProfileItemTexts();
    RegisterCheckItemTexts();
    RegisterStandardsItemTexts();
    RegisterProfileItemClasses();
    // The setters are static, so one helper serves all items of a class. Ownership passes with the
    // unique_ptr, and shutdown sets each of the six back to null; a helper added here needs its
    // counterpart there.
    GpetNumberOfPages::SetFixMaker(std::make_unique<GpetDocumentPageCountFixMaker>());
    GpetGeneral::SetVisitorMaker(std::make_unique<GpetGeneralInventoryMaker>());
    GpetColorManagement::SetVisitorMaker(std::make_unique<GpetColorManagementFixMaker>());
    GpetColorWrongTint::SetVisitorMaker(std::make_unique<GpetColorWrongTintMaker>());
    GpetLineArtLineWeight::SetColorPlatesSelectMaker(
        std::make_unique<GpetOutputColorPlatesSelectMaker>());
    GpetNumberOfImages::SetCheckMaker(std::make_unique<GpetOutputElementCountCheckMaker>());
    InstallLegacyFixDetector();
    // Without an entry for this file type the database client is not registered, yet startup still
    // succeeds. The registry takes the client over through the GAutoPtr.
    if (const FileTypeEntry* type = FindFileType(kGpetLibraryStartupProfileFileType))
        GfmFactoryClientRegistry::Instance().Register(
            type, GAutoPtr<GfmFileBaseFactoryClient>(new GpetDBClient()), true);
    // Set only after all steps are done, so a count above zero stands for a completed startup.
    gStartCount = 1;
    return true;
}

void GpetLibraryShutdown() {
    // A call without a matching start returns here, which keeps the count from going below zero
    // and the module from being ended twice.
    if (gStartCount == 0)
        return;
    // Other users remain while the lowered count is above zero, so everything stays in place for
    // them. Only the step from 1 to 0 goes on to the teardown.
    if (--gStartCount > 0)
        return;
    // The manager instance goes first, while the helpers of the item classes are still in place.
    GpetProfileItemManager::SetInstance(nullptr);
    GpetNumberOfPages::SetFixMaker(nullptr);
    GpetGeneral::SetVisitorMaker(nullptr);
    GpetColorManagement::SetVisitorMaker(nullptr);
    GpetColorWrongTint::SetVisitorMaker(nullptr);
    GpetLineArtLineWeight::SetColorPlatesSelectMaker(nullptr);
    GpetNumberOfImages::SetCheckMaker(nullptr);
    // Startup has no matching call for this one; the release belongs to the teardown alone.
    LegacyDefaultColorManagement::Release();
    // The module was initialised before everything else and is therefore ended last, after the
    // instance and the helpers have been let go. The count is zero again, so a later
    // GpetLibraryStartup runs the full sequence anew.
    GmtModuleTerm();
}
