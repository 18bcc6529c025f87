/*
 * Makes the standards items, their fixes and their texts known to the rest of the program, through
 * two functions that other code calls. One hands the item manager a pair for each class: an
 * integer key read from the class, and the address of a small maker function instantiated for it.
 * No item or fix is built at that point; an object comes into being only when a maker is called
 * through its pointer. Items are made without arguments, while fixes are made for a given version
 * code and a PDF/X flag. The other function passes a constant table of numbered texts to the
 * string table under the default language. Neither function calls the other or shares changing
 * state with it here.
 */
#include "profiles/items/standards/GpetStandardsRegistration.h"

#include "core/localization/GStringTable.h"
#include "profiles/items/GpetMediaBoxAndDeviceItems.h"
#include "profiles/items/GpetOutputIntent.h"
#include "profiles/items/GpetPDFVersionItems.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetTrappingItems.h"
#include "profiles/items/fixes/GpetColorFixes.h"
#include "profiles/items/fixes/GpetImageCompressionFixes.h"
#include "profiles/items/fixes/GpetOutputIntentFixes.h"
#include "profiles/items/fixes/GpetPageAndViewerFixes.h"
#include "profiles/items/fixes/GpetVersionAndMetadataFixes.h"
#include "profiles/items/standards/GpetPDF20FeaturesUsed.h"
#include "profiles/items/standards/GpetPDFACompliancy.h"
#include "profiles/items/standards/GpetPDFXCompliancy.h"

#include <cstdint>
#include <iterator>
#include <memory>

namespace {

// Gives every item class a maker with the same signature, so that one function pointer type serves
// them all. Item needs a constructor that takes no arguments and has to derive from
// GpetProfileItem, because the returned pointer converts to the base type. It must also be a
// concrete class: a pure virtual method left without an override stops the build here.
template <typename Item>
std::unique_ptr<GpetProfileItem> GpetStandardsRegistrationMakeItem() {
    // The caller owns the new item. It holds just what its constructor sets; stored settings are
    // not read at this point.
    return std::make_unique<Item>();
}

// The key comes from the class itself, so the key and the maker cannot be paired wrongly at the
// call. For GpetPDFXCompliancy this passes 47 together with the maker that builds a
// GpetPDFXCompliancy.
template <typename Item>
void RegisterItem() {
    // Taking the address is what instantiates the maker for this Item; nothing is constructed yet.
    GpetProfileItemManager::RegisterCreator(Item::kTypeID,
                                            &GpetStandardsRegistrationMakeItem<Item>);
}

// Counterpart of the item maker for fixes. Each Fix has to accept a version code and the PDF/X
// flag in its constructor, even if it has no use for them, since all fixes are made through this
// one signature. It must derive from GpetPDFStandardsFixesItem.
template <typename Fix>
std::unique_ptr<GpetPDFStandardsFixesItem> MakeFix(int32_t versionCode, bool pdfx) {
    // Both arguments reach the constructor unchanged and unchecked, so handling of a code outside
    // the known versions is left to the fix.
    return std::make_unique<Fix>(versionCode, pdfx);
}

// Fixes are keyed by kKind, not by kTypeID, and go through a separate manager call because their
// maker takes arguments.
template <typename Fix>
void RegisterFix() {
    // The class supplies both the key and the maker, so a new fix needs only a kKind and the
    // two-argument constructor to be registered this way.
    GpetProfileItemManager::RegisterFixCreator(Fix::kKind, &MakeFix<Fix>);
}

// The 4xxxxx pieces of the fixes' summaries are the visitor library's built-in texts, and 200299
// is the profile editor's.
const GStringTableBuiltInEntry kTexts[] = {
    // Names.
    {204600, "Trapnet annotation"},
    {204605, "PDF Version"},
    {204611, "PDF/X Compliancy"},
    {204612, "PDF/A Compliancy"},
    {204613, "PostScript device needs"},
    {204617, "Trapnet annotation"},
    {204619, "Version Key"},
    {204622, "Pre-separated pages"},
    {204639, "Position media box"},
    {204640, "Output Intent"},
    {204752, "PDF 2.0 features used"},
    // Fix names.
    {204570, "Image compression"},
    {204571, "1-bit image compression"},
    {204693, "Transfer curves"},
    {204694, "Page scaling factor"},
    {204695, "Output Intent"},
    {204696, "PDF Version"},
    {204697, "Set default color space"},
    {204698, "Transparency"},
    {204699, "Trapped flag"},
    {204700, "Convert to CMYK"},
    {204701, "Trim box"},
    {204702, "Document title"},
    {204715, "PDF/X compliant viewer preferences"},
    {204716, "XMP file identifiers"},
    {204751, "Well-formed XMP metadata"},
    // Descriptions.
    {203410, "Search the PDF document for a PDF version, or the Acrobat release it corresponds "
             "to, that stands in the chosen relation to a reference version."},
    {203418, "Search the PDF document for a trapped flag of a value you do not allow."},
    {203427, "Search the PDF document for features that need PostScript LanguageLevel 3 on a "
             "PostScript output device."},
    {203881, "Check the output intent of the PDF document against a PDF/X version: its output "
             "condition and its ICC output profile."},
    {203883, "Check that the PDF document declares the chosen PDF/X version."},
    {203884, "Search the PDF document for trap network annotations that do not conform to the "
             "chosen PDF/X version."},
    {203886, "Search the PDF document for pre-separated pages."},
    {203975, "Check the PDF document against a PDF/X version and, optionally, convert it."},
    {203985, "Check the PDF document against a PDF/A conformance level and, optionally, "
             "convert it."},
    {203990, "Search the PDF document for features that PDF 2.0 introduced and, optionally, "
             "remove them."},
    // PDF/X versions and PDF/A levels.
    {204252, "PDF/X-1a:2001"},
    {204253, "PDF/X-3:2002"},
    {204254, "PDF/X-1a:2003"},
    {204255, "PDF/X-3:2003"},
    {204289, "PDF/X-4"},
    {204290, "PDF/X-4p"},
    {204304, "PDF/X-6"},
    {204305, "PDF/X-6p"},
    {204306, "PDF/X-6p"},
    {205110, "PDF/A-1a"},
    {205111, "PDF/A-1b"},
    {205112, "PDF/A-2a"},
    {205113, "PDF/A-2b"},
    {205114, "PDF/A-2u"},
    // Summaries of the standards items.
    {204251, "Document is not compliant with"},
    {204292, "Edit Fixes..."},
    {204257, "Make %1 compliant"},
    {205100, "Document is not compliant with"},
    {205150, "Make %1 compliant"},
    {205171, "Edit Fixes..."},
    {205200, "Document uses features of PDF 2.0"},
    // Summaries of the version, trapping, output-intent and media-box items.
    {200211, "Acrobat release is"},
    {200212, "PDF version is"},
    {200241, "and"},
    {200256, "Trapped flag is"},
    {200257, "Unknown"},
    {200258, "False"},
    {200259, "True"},
    {200260, "Document needs PostScript LanguageLevel 3"},
    {200278, "Change to Acrobat release"},
    {200279, "Change to PDF version"},
    {200286, "Set trapped flag to"},
    {200287, "Unknown"},
    {200288, "False"},
    {200289, "True"},
    {202814, "PDF/X version key is not"},
    {202819, "Trapnet annotation does not conform to"},
    {202820, "requirements"},
    {202821, "Document contains pre-separated pages"},
    {202844, "Set version key to PDF/X-1a:2001"},
    {202845, "Set version key to PDF/X-3:2002"},
    {202846, "Set version key to PDF/X-1a:2003"},
    {202847, "Set version key to PDF/X-3:2003"},
    {202855, "Set version key to PDF/X-4"},
    {202856, "Set version key to PDF/X-4p"},
    {202860, "Set version key to PDF/X-6"},
    {202861, "Set version key to PDF/X-6p"},
    {202910, "Output intent does not conform to"},
    {202912, "requirements"},
    {202915, "ICC output profile is not"},
    {202925, "Output condition is not"},
    {202976, "the following:"},
    {202977, "registered"},
    {202941, "Embed ICC profile %1"},
    {202942, "Embed the ICC profile the output intent names"},
    {202943, "Set output intent profile to"},
    {202945, "Set the registered output condition"},
    {202946, "Set output condition to"},
    {202970, "only where the document has none"},
    {203082, "Lower left of media box is not at position 0,0"},
    {203083, "Place lower left of media box at position 0,0"},
    // Fix summaries.
    {201675, "Apply transfer curves, then remove them"},
    {201677, "Remove transfer curves"},
    {201931, "Remove transparency"},
    {202246, "using ZIP compression"},
    {202249, "using CCITT Group 4 compression"},
    {202271, "JPEG"},
    {202281, "maximum quality"},
    {202282, "high quality"},
    {202283, "medium quality"},
    {202284, "low quality"},
    {202285, "minimum quality"},
    {204223, "Page scaling factor"},
    {204225, "Resolve page scaling factor"},
    {204260, "Set PDF version to 1.3"},
    {204261, "Convert DeviceRGB to CMYK"},
    {204262, "Convert CalRGB and CalGray to CMYK"},
    {204263, "Convert Lab to CMYK"},
    {204264, "Convert ICC based colors to CMYK"},
    {204265, "Convert alternate color spaces of spot colors to CMYK"},
    {204268, "Set title to"},
    {204276, "Trim box distances from the media box"},
    {204277, "Left"},
    {204278, "Right"},
    {204279, "Top"},
    {204280, "Bottom"},
    {204281, "Add missing trim box"},
    {204282, "Set missing document title"},
    {204283, "Resolve unknown trapped flag"},
    {204284, "Embed output intent profile"},
    {204293, "Recompress images with forbidden compression"},
    {204294, "Quality:"},
    {204301, "Recompress 1-bit images with forbidden compression"},
    {204302, "Transfer curves"},
    {204303, "Set default color spaces"},
    {205170, "Set PDF/A output intent"},
    {205203, "Set PDF version to"},
};

} // namespace

// Has to run before the manager is asked to create any of these classes by key. A new class needs
// a line here as well as its own key; without the line it still compiles, but this function does
// not register it.
void RegisterStandardsItemClasses() {
    RegisterItem<GpetPDFTrapnetAnnotation>();
    RegisterItem<GpetPDFVersionKey>();
    RegisterItem<GpetPDFPreSeperatedPages>();
    RegisterItem<GpetOutputIntent>();
    RegisterItem<GpetPDFVersionCheck>();
    // A different class from GpetPDFTrapnetAnnotation above, despite the similar name, so both
    // lines are needed.
    RegisterItem<GpetTrapnetAnnotation>();
    RegisterItem<GpetPSDeviceNeeds>();
    RegisterItem<GpetPositionMediaBox>();
    RegisterItem<GpetPDFXCompliancy>();
    RegisterItem<GpetPDFACompliancy>();
    RegisterItem<GpetPDF20FeaturesUsed>();

    // From here on the classes are fixes. Using RegisterItem for one of them would look for
    // kTypeID and a constructor without arguments instead of kKind and the version arguments.
    RegisterFix<GpetFixImageCompression>();
    RegisterFix<GpetFix1BitImageCompression>();
    RegisterFix<GpetFixDefaultColorSpace>();
    RegisterFix<GpetFixICCProfile>();
    RegisterFix<GpetFixPDFVersion>();
    RegisterFix<GpetFixPageScaling>();
    RegisterFix<GpetFixTransferCurves>();
    RegisterFix<GpetFixDocumentTitle>();
    RegisterFix<GpetFixConvertColor>();
    RegisterFix<GpetFixRemoveTransparency>();
    RegisterFix<GpetFixSetTrimBox>();
    RegisterFix<GpetFixTrappedFlag>();
    RegisterFix<GpetFixViewerPreferences>();
    RegisterFix<GpetFixXMPFileIdentifier>();
    RegisterFix<GpetFixPDFAOutputIntent>();
    RegisterFix<GpetFixRemoveObjectMetadata>();
    // Separate from GpetFixPDFVersion above; each of the two is registered under the kKind of its
    // own class.
    RegisterFix<GpetFixPDF1Version>();
}

// Supplies the wording for the numeric text IDs, such as 204611 for "PDF/X Compliancy".
void RegisterStandardsItemTexts() {
    // The count is taken from the array, so adding or removing an entry needs no change here; the
    // cast turns the size_t of std::size into int32_t. The table has static storage, so its
    // address stays valid after this call returns. The present texts are plain ASCII; any other
    // character would have to be stored as its WinAnsi byte to match the encoding named here.
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts, int32_t(std::size(kTexts)),
                        false);
}
