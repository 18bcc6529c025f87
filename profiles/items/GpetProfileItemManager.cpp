/*
 * Turns the numeric type ids and fix kinds stored in a profile into item objects, and answers
 * questions about them from constant tables. Lookups go through FindType or IsFixKind, which check
 * the range before a table is indexed. Construction goes through two process-wide creator arrays
 * that other layers fill with RegisterCreator and RegisterFixCreator; a type without a creator
 * gives null, so registration has to come before profiles are read. Reading runs from
 * CollectCategoryRecords, which picks the dictionaries out of a category, through ItemFromRecord,
 * which creates, defaults, reads and checks one item, to lists that leave out whatever failed.
 */
#include "profiles/items/GpetProfileItemManager.h"

#include "core/streams/GException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetRestriction.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <iterator>

namespace {

// Short local name for the table below, where the rows of types 49 and 50 use it.
constexpr int32_t kComputed = GpetItemTypeInfo::kComputed;

// Every type id a profile may store, in id order (row i holds id i + 1). The ids 65, 66 and 138
// have no class and belong to no category.
// clang-format off
const GpetItemTypeInfo kTypes[] = {
    {1, "GpetEmbedPSFragments", 204620, "Embedded PostScript fragments", 203880, true, true, 100, 1, 0, -1},
    {2, "GpetPDFTrapnetAnnotation", 204617, "Trapnet annotation", 203884, false, true, 100, 2, 0, -1},
    {3, "GpetPDFVersionKey", 204619, "Version Key", 203883, true, true, 100, 2, 0, 0},
    {4, "GpetPDFPreSeperatedPages", 204622, "Pre-separated pages", 203886, false, true, 100, 1, 0, -1},
    {5, "GpetUnknownObjects", 204615, "Unknown objects", 203887, false, true, 100, 1, 0, -1},
    {6, "GpetAnnotationInPrintableArea", 204616, "Annotation in printable area", 203888, true, true, 100, 1, -1, -1},
    {7, "GpetOutputIntent", 204640, "Output Intent", 203881, true, true, 100, 2, -1, -1},
    {8, "GpetDefaultColorSpace", 204618, "Default color spaces", 203885, true, true, 100, 1, -1, 0},
    {9, "GpetPDFVersionCheck", 204605, "PDF Version", 203410, true, true, 101, 2, 0, -1},
    {10, "GpetCompressionOptimal", 204601, "Compression not optimal", 203411, true, true, 101, 1, 0, 0},
    {11, "GpetCompressedObjects", 204609, "Compressed objects", 203900, true, true, 101, 1, 0, 0},
    {12, "GpetDocumentEncoding", 204602, "Encoding", 203412, true, true, 101, 1, 0, -1},
    {13, "GpetDamaged", 204606, "Damaged", 203415, false, true, 101, 1, 0, -1},
    {14, "GpetTrapnetAnnotation", 204600, "Trapnet annotation", 203418, true, true, 101, 1, 0, -1},
    {15, "GpetBinding", 204614, "Binding", 203416, true, true, 101, 1, 0, -1},
    {16, "GpetFastWebView", 204607, "Fast Web View", 203414, false, true, 101, 1, 0, -1},
    {17, "GpetPSDeviceNeeds", 204613, "PostScript device needs", 203427, false, true, 101, 1, 0, -1},
    {18, "GpetSecurityUsage", 204636, "Security usage", 203460, false, true, 101, 1, 0, -1},
    {19, "GpetSecurityPrinting", 204634, "Security: Printing", 203464, false, true, 101, 1, 0, -1},
    {20, "GpetHighResolutionPrinting", 204621, "Security: High-resolution printing", 203466, false, true, 101, 1, 0, -1},
    {21, "GpetCopyExtractContent", 204625, "Security: Copying or extracting content", 203468, false, true, 101, 1, 0, -1},
    {22, "GpetContentAccessibility", 204624, "Security: Content accessibility", 203471, false, true, 101, 1, 0, -1},
    {23, "GpetSecurityEditingContent", 204633, "Security: Editing content", 203467, false, true, 101, 1, 0, -1},
    {24, "GpetEditingAnnotations", 204629, "Security: Editing annotations and authoring form fields", 203469, false, true, 101, 1, 0, -1},
    {25, "GpetSecurityFillingFormFields", 204632, "Security: Filling in form fields and signing", 203470, false, true, 101, 1, 0, -1},
    {26, "GpetSecurityDocAssembly", 204635, "Security: Document assembly", 203472, false, true, 101, 1, 0, -1},
    {27, "GpetDocumentInfoTitle", 204604, "Info: Title", 203430, true, true, 101, 1, 0, -1},
    {28, "GpetDocumentInfoSubject", 204627, "Info: Subject", 203430, true, true, 101, 1, 0, -1},
    {29, "GpetDocumentInfoAuthor", 204626, "Info: Author", 203430, true, true, 101, 1, 0, -1},
    {30, "GpetDocumentInfoKeyword", 204630, "Info: Keyword", 203430, true, true, 101, 1, 0, -1},
    {31, "GpetDocumentInfoProducer", 204623, "Info: Producer", 203434, true, true, 101, 1, 0, -1},
    {32, "GpetDocumentInfoCreator", 204631, "Info: Creator", 203435, true, true, 101, 1, 0, -1},
    {33, "GpetDocumentInfoDate", 204628, "Info: Date", 203436, true, true, 101, 1, 0, 0},
    {34, "GpetPageBoxLayout", 204638, "Page box layout", 203473, true, true, 102, 1, 0, 0},
    {35, "GpetPositionMediaBox", 204639, "Position media box", 0, true, true, 102, 1, 0, -1},
    {36, "GpetDifferentPageSize", 204608, "Different page sizes", 203700, true, true, 102, 1, 0, -1},
    {37, "GpetDifferentPageOrientations", 204641, "Different page orientations", 203701, true, true, 102, 1, 0, 0},
    {38, "GpetPageSize", 204637, "Page size", 203702, true, true, 102, 3, 0, 0},
    {39, "GpetPageSizeFitToColumns", 204646, "Page size: fit to columns", 203703, true, true, 102, 1, 0, 0},
    {40, "GpetPageSizeFitToRows", 204645, "Page size: fit to rows", 203704, true, true, 102, 1, 0, 0},
    {41, "GpetScaledPage", 204610, "Page is scaled", 203950, true, true, 102, 1, 0, 0},
    {42, "GpetEmptyPage", 204643, "Empty page", 203480, true, true, 102, 2, 0, 0},
    {43, "GpetNumberOfPages", 204644, "Number of pages", 203481, true, true, 102, 1, 0, -1},
    {44, "GpetObjectsOutsidePageBox", 204642, "Objects outside page box", 203482, true, true, 102, 1, 0, -1},
    {45, "GpetPageSafeTypeZone", 204647, "Safe type zone", 203483, false, true, 102, 1, 0, -1},
    {46, "GpetPageBleed", 204649, "Bleed", 204226, true, true, 102, 1, 0, 0},
    {47, "GpetPDFXCompliancy", 204611, "PDF/X Compliancy", 203975, true, true, 100, 2, -1, -1},
    {48, "GpetPDFACompliancy", 204612, "PDF/A Compliancy", 203985, true, true, 100, 1, -1, -1},
    {49, "GpetInkCoverage", 204648, "Ink coverage", 203579, false, true, 103, 1, kComputed, -1},
    {50, "GpetColorRGB", 204650, "Color: RGB", 203570, true, true, 103, 1, 0, kComputed},
    {51, "GpetColorImpureGray", 204651, "Color: Impure gray", 203577, true, true, 103, 1, 0, 0},
    {52, "GpetColorImpureBlack", 204652, "Color: Impure black", 203578, true, true, 103, 1, 0, 0},
    {53, "GpetColorLab", 204653, "Color: Lab", 203572, true, true, 103, 1, 0, 0},
    {54, "GpetColorCalRGB", 204654, "Color: Calibrated RGB", 203587, true, true, 103, 1, 0, 0},
    {55, "GpetColorCalGray", 204655, "Color: Calibrated gray", 203586, true, true, 103, 1, 0, 0},
    {56, "GpetColorIndexed", 204656, "Color: Indexed", 203576, false, true, 103, 1, 0, -1},
    {57, "GpetColorNoOfSeparations", 204719, "Number of separations", 203763, false, true, 103, 2, -1, -1},
    {58, "GpetColorSpotColor", 204657, "Spot color", 203760, true, true, 103, 1, -1, -1},
    {59, "GpetColorSpotColorAll", 204658, "Spot color \"All\"", 203761, true, true, 103, 1, -1, -1},
    {60, "GpetSpotColorBadSuffix", 204659, "Spot color: bad suffix", 203762, true, true, 103, 2, 0, 0},
    {61, "GpetSpotColorAmbiguous", 204660, "Spot color: ambiguous", 203764, false, true, 103, 1, 0, -1},
    {62, "GpetSpotColorAlternate", 204661, "Spot color: alternate", 203765, true, true, 103, 1, 0, 0},
    {63, "GpetColorNChannel", 204662, "NChannel", 203903, true, true, 103, 1, 0, 0},
    {64, "GpetColorICCBased", 204664, "ICC based", 203573, true, true, 103, 1, -1, 0},
    {65, nullptr, 0, nullptr, 0, false, false, 117, 0, 0, 0},
    {66, nullptr, 0, nullptr, 0, false, false, 117, 0, 0, 0},
    {67, "GpetColorICCDefaultColorSpaces", 204666, "ICC: default color spaces", 203804, true, true, 103, 1, -1, 0},
    {68, "GpetColorPatternShading", 204663, "Pattern or shading", 203575, false, true, 103, 1, 0, -1},
    {69, "GpetColorWrongTint", 204667, "Wrong color tints", 203890, true, true, 103, 1, -1, -1},
    {70, "GpetColorWrongSpotColor", 204665, "Wrong spot color", 203890, true, false, 103, 1, 0, 0},
    {71, "GpetColorNonGrayOrRGBUsed", 204669, "Not suited for viewing", 203560, true, true, 103, 1, 0, 0},
    {72, "GpetColorNonCalibratedColorUsed", 204668, "Not suited for calibrated display", 203561, true, true, 103, 1, 0, 0},
    {73, "GpetColorICCXText", 204670, "ICC: wrong profile text/lineart", 203800, true, true, 103, 1, 0, -1},
    {74, "GpetColorICCXImage", 204671, "ICC: wrong profile images", 203801, true, true, 103, 1, 0, -1},
    {75, "GpetRenderingCustomXferCurve", 204672, "Custom transfer curve", 203780, true, true, 104, 1, -1, -1},
    {76, "GpetRenderingCustomHalftone", 204673, "Custom halftone", 203781, true, true, 104, 1, -1, -1},
    {77, "GpetRenderingCustomUCR", 204682, "Custom UCR", 203782, true, true, 104, 1, -1, -1},
    {78, "GpetRenderingIntent", 204689, "Rendering intent", 203786, true, true, 104, 1, 0, 0},
    {79, "GpetRenderingWrongIntentText", 204680, "Wrong intent text/line art", 203784, true, true, 104, 1, 0, -1},
    {80, "GpetRenderingWrongIntentImages", 204681, "Wrong intent images", 203785, true, true, 104, 1, 0, -1},
    {81, "GpetTransparency", 204706, "Transparency", 203830, true, true, 105, 1, 0, -1},
    {82, "GpetTransparencyWithSpotColor", 204678, "Transparency with spot color", 203831, true, true, 105, 1, 0, -1},
    {83, "GpetTransparencyWithOverprint", 204679, "Transparency with overprint", 203832, true, true, 105, 1, -1, -1},
    {84, "GpetTransparencyBlendingCS", 204688, "No blending color space", 203833, true, true, 105, 1, -1, -1},
    {85, "GpetFontTrueType", 204674, "TrueType font", 203500, false, true, 106, 1, 2, -1},
    {86, "GpetFontType1", 204675, "Type 1 font", 203501, false, true, 106, 1, 2, -1},
    {87, "GpetFontType3", 204676, "Type 3 font", 203502, false, true, 106, 1, 2, -1},
    {88, "GpetFontMultipleMaster", 204677, "Multiple Master font", 203503, false, true, 106, 1, 2, -1},
    {89, "GpetFontComposite", 204686, "Composite font", 203504, false, true, 106, 1, 2, -1},
    {90, "GpetFontCity", 204683, "City font", 203507, false, true, 106, 1, 2, -1},
    {91, "GpetFontFromVendor", 204687, "Font from Vendor", 203505, false, true, 106, 1, 2, -1},
    {92, "GpetFontName", 204692, "Font Name", 203508, true, false, 106, 1, 2, -1},
    {93, "GpetRenderingCustomBG", 204685, "Custom BG", 203783, true, true, 104, 1, -1, -1},
    {94, "GpetRenderingHalftonePhase", 204684, "Halftone phase", 203787, true, true, 104, 1, 0, 0},
    {95, "GpetFontNotEmbedded", 204690, "Not embedded", 203525, true, true, 106, 1, -1, -1},
    {96, "GpetFontEmbeddedOpenType", 204691, "Embedded OpenType", 203536, true, true, 106, 1, 0, -1},
    {97, "GpetFontsEmbeddedCompletely", 204703, "Embedded completely/subset", 203524, true, true, 106, 1, -1, -1},
    {98, "GpetFontsEmbeddedAcrobatFont", 204705, "Embedded Acrobat emulatable font", 203520, true, true, 106, 1, -1, -1},
    {99, "GpetFontsEmbeddedForComposite", 204704, "Embedded completely for Composite", 203526, false, true, 106, 1, -1, -1},
    {100, "GpetLineArtLineWeight", 204712, "Line weight", 203681, true, false, 108, 2, -1, -1},
    {101, "GpetLineArtInvisible", 204707, "Invisible Line Art", 203685, true, true, 108, 1, -1, -1},
    {102, "GpetLineArtNodes", 204708, "Nodes", 203682, false, true, 108, 1, 0, -1},
    {103, "GpetLineArtFlatness", 204741, "Flatness", 203683, true, false, 108, 1, -1, -1},
    {104, "GpetTextSize", 204709, "Text size", 203665, false, false, 107, 1, -1, -1},
    {105, "GpetTextWhiteText", 204710, "White text", 203668, true, true, 107, 1, -1, -1},
    {106, "GpetTextBlackText", 204711, "Black text", 203667, true, true, 107, 1, -1, -1},
    {107, "GpetImageJPEGCompRatio", 204713, "JPEG compression ratio", 203630, false, true, 109, 1, 0, -1},
    {108, "GpetImagesOPI", 204714, "OPI", 203655, true, true, 109, 1, -1, -1},
    {109, "GpetImagesAlternateImages", 204717, "Alternate images", 203594, true, true, 109, 1, 0, -1},
    {110, "GpetInvisibleText", 204718, "Invisible text", 203669, true, true, 107, 1, 1, -1},
    {111, "GpetImagesColorGrayCmpr", 204720, "Compression: Color/grayscale", 203620, true, true, 109, 3, -1, -1},
    {112, "GpetImagesBlackWhiteCmpr", 204721, "Compression: 1-bit", 203620, true, true, 109, 2, -1, -1},
    {113, "GpetImages16BitsPerChannel", 204722, "16 bits per channel", 203595, false, true, 109, 1, 0, -1},
    {114, "GpetImagesRotatedImage", 204723, "Image is rotated", 203610, false, true, 109, 1, 3, -1},
    {115, "GpetImagesOPIMissing", 204724, "OPI is missing", 203657, false, true, 109, 1, 0, -1},
    {116, "GpetImagesFlipped", 204725, "Image is flipped", 203612, false, true, 109, 1, 3, -1},
    {117, "GpetImagesIncompatibleOPI", 204726, "OPI is incompatible", 203656, false, true, 109, 1, -1, -1},
    {118, "GpetImagesSkewed", 204727, "Image is sheared", 203611, false, true, 109, 1, 3, -1},
    {119, "GpetLayers", 204728, "Layers", 203902, false, true, 110, 1, 0, -1},
    {120, "GpetImagesScaled", 204729, "Image is scaled", 203613, false, true, 109, 1, 3, -1},
    {121, "GpetAnnotationsTextType", 204739, "Text type", 203841, true, true, 111, 1, -1, -1},
    {122, "GpetAnnotationsOtherType", 204740, "Other type", 203841, true, true, 111, 2, 0, -1},
    {123, "GpetAnnotationsPrintSetting", 204738, "Print setting", 203842, true, true, 111, 1, 0, -1},
    {124, "GpetOtherObjectsJavaScript", 204730, "JavaScript", 203851, true, true, 112, 1, 0, 0},
    {125, "GpetOtherObjectsActions", 204731, "Actions", 203852, true, true, 112, 1, 0, 0},
    {126, "GpetOtherObjectsFormFields", 204732, "Form fields", 203844, true, true, 112, 2, 0, 0},
    {127, "GpetOtherObjectsThumbnails", 204733, "Thumbnails", 203846, true, true, 112, 1, 0, 0},
    {128, "GpetOtherObjectsBookmarks", 204734, "Bookmarks", 203847, true, true, 112, 1, 0, 0},
    {129, "GpetOtherObjectsArticleThreads", 204735, "Article threads", 203848, true, true, 112, 1, 0, 0},
    {130, "GpetOtherObjectsUnusedDestinations", 204736, "Unused destinations", 203849, true, true, 112, 1, 0, 0},
    {131, "GpetOtherObjectsMarkedContent", 204737, "Marked content", 203850, true, true, 112, 1, 0, 0},
    {132, "GpetFontStyleBold", 204743, "Font Style: Bold", 203540, false, true, 106, 1, 1, -1},
    {133, "GpetFontsFontStyleItalic", 204746, "Font Style: Italic", 203541, false, true, 106, 1, 1, -1},
    {134, "GpetFontStyleOutline", 204742, "Font Style: Outline", 203542, false, true, 106, 1, 1, -1},
    {135, "GpetColorICCTaggedText", 204747, "ICC: unwanted profile text/lineart", 203802, true, true, 103, 1, -1, -1},
    {136, "GpetColorICCTaggedImage", 204749, "ICC: unwanted profile image", 203803, true, true, 103, 1, 3, -1},
    {137, "GpetImagesResolution", 204745, "Resolution", 203599, true, false, 109, 3, -1, -1},
    {138, nullptr, 0, nullptr, 0, false, false, 117, 0, 0, 0},
    {139, "GpetAnnotationsHyperlink", 204748, "External hyperlink", 203843, true, true, 111, 1, 0, -1},
    {140, "GpetColorManagement", 205002, "Color Management", 0, true, true, 114, 1, 0, 0},
    {141, "GpetGeneral", 200100, "General", 0, true, true, 115, 4, 0, -1},
    {142, "GpetLineArtWhiteKnockout", 204750, "White line art", 203686, true, true, 108, 1, 0, 0},
    {143, "GpetRestriction", 206001, "Restriction", 0, false, false, 116, 1, -1, -1},
    {144, "GpetFontCorrupt", 206103, "Corrupt font", 206102, false, true, 106, 1, 2, -1},
    {145, "GpetLayerUsage", 206130, "Print state", 206131, true, true, 110, 1, 0, -1},
    {146, "GpetNumberOfImages", 206200, "Number of images", 206202, false, false, 109, 1, 0, -1},
    {147, "GpetPDF20FeaturesUsed", 204752, "PDF 2.0 features used", 203990, true, true, 100, 1, -1, -1},
};
// clang-format on

static_assert(std::size(kTypes) == GpetProfileItemManager::kLastType, "one row per type id");

// The order in which the editor's catalogue lists the types of each category, 100 to 116.
const int32_t kPDFStandards[] = {47, 48, 147, 1, 2, 3, 4, 5, 6, 7, 8};
// The ids 9 to 33 without a gap, so here the catalogue order equals the id order; several of the
// other lists differ from it.
const int32_t kDocument[] = {9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                             22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
// Types 39 and 40 come after 44 here, so a position in a catalogue must not be taken as an offset
// from the first id.
const int32_t kPage[] = {34, 35, 36, 37, 38, 41, 42, 43, 44, 39, 40, 45, 46};
// Lists the types the table puts in category 103. The ids 65 and 66 fall inside this range but are
// left out, as they have no class.
const int32_t kColor[] = {49, 50, 54, 55, 51, 52, 53, 56, 57, 58, 59, 60,  61,
                          62, 63, 64, 73, 74, 67, 68, 69, 70, 71, 72, 135, 136};
// Type 93 stands between 77 and 78, although its id lies among the font types; the table's
// category column, not the id range, decides where a type belongs.
const int32_t kRendering[] = {75, 76, 77, 93, 78, 79, 80, 94};
const int32_t kTransparency[] = {81, 82, 83, 84};
const int32_t kFonts[] = {85, 86, 87, 88, 90, 89, 91, 92, 95, 96, 97, 99, 98, 134, 132, 133, 144};
const int32_t kText[] = {104, 106, 105, 110};
const int32_t kLineArt[] = {100, 101, 102, 103, 142};
// A new image type needs its id here as well as a table row with category 109. The size assertions
// do not compare the two, so an id left out here compiles but does not show up in
// GetCatalogueOrder.
const int32_t kGpetProfileItemManagerImages[] = {111, 112, 107, 113, 109, 108, 117, 115, 114, 116, 118, 120, 137, 146};
const int32_t kLayers[] = {119, 145};
const int32_t kAnnotations[] = {121, 122, 123, 139};
const int32_t kOtherObjects[] = {124, 125, 126, 127, 128, 129, 130, 131};
const int32_t kColorManagement[] = {140};
const int32_t kGeneral[] = {141};

// A view of one of the constant arrays above or below, which have different lengths. It owns
// nothing, so it must point to arrays of static lifetime; a null pointer goes with a count of 0.
// The same type carries lists of type ids and lists of fix kinds.
struct Catalogue {
    const int32_t* mTypes;
    int32_t mCount;
};

// Takes the array by reference so that the length comes from its type: adding an id to a list
// updates the count by itself, and a bare pointer would not compile.
template <size_t N>
constexpr Catalogue Of(const int32_t (&types)[N]) {
    // The cast brings the size_t length to the int32_t used for counts and indexes here; the list
    // lengths are far below its limit.
    return {types, static_cast<int32_t>(N)};
}

// Categories 113 (embedded action lists) and 116 (restrictions, made one by one) list nothing.
const Catalogue kCatalogues[] = {
    Of(kPDFStandards), Of(kDocument),    Of(kPage),         Of(kColor),   Of(kRendering),
    Of(kTransparency), Of(kFonts),       Of(kText),         Of(kLineArt), Of(kGpetProfileItemManagerImages),
    Of(kLayers),       Of(kAnnotations), Of(kOtherObjects), {nullptr, 0}, Of(kColorManagement),
    Of(kGeneral),      {nullptr, 0},
};

// GetCatalogueOrder indexes this array with category minus kFirstCategory, so a missing entry
// would shift or overrun the lookup. The assertion checks the number of entries, not their order.
static_assert(std::size(kCatalogues) == GpetProfileItemManager::kLastCategory -
                                            GpetProfileItemManager::kFirstCategory + 1,
              "one catalogue per category");

// Name ids of the fix kinds 0 to 16.
const int32_t kFixNameIDs[] = {204570, 204571, 204697, 204695, 204696, 204694,
                               204693, 204702, 204700, 204698, 204701, 204699,
                               204715, 204716, 204695, 204751, 204696};

// The array is indexed directly by kind, which requires the first kind to be 0. Some names repeat,
// for example 204695 for kinds 3 and 14, so a name id cannot be turned back into a kind.
static_assert(std::size(kFixNameIDs) ==
                  GpetProfileItemManager::kLastFixKind - GpetProfileItemManager::kFirstFixKind + 1,
              "one name per fix kind");

// The fix kinds each standard version offers, in the fixes window's order.
struct Candidates {
    // Together with the version this forms the lookup key; the same version code occurs under
    // several standards, as code 1 does under all three.
    int32_t mStandard;
    // A code compared for equality, not a range: PDF/X has rows for 0 to 5, 8 and 9, so codes 6
    // and 7 find nothing.
    int32_t mVersion;
    // Fix kinds, not item type ids, although the Catalogue field that holds them is called mTypes.
    Catalogue mKinds;
};

// The order within each list is passed on unchanged to the created fixes. Lists with the same
// kinds in another order are therefore not interchangeable.
const int32_t kX0[] = {0, 1, 6, 5, 3, 4, 7, 9, 8, 10, 11};
const int32_t kX1[] = {0, 1, 6, 5, 3, 2, 7, 9, 10, 11};
// Differs from the list of version 3 in more than membership: kind 3 comes before kind 5 here and
// after it there.
const int32_t kX2[] = {0, 1, 6, 3, 5, 7, 9, 8, 10, 11, 12};
const int32_t kX3[] = {0, 1, 6, 5, 3, 2, 7, 9, 10, 11, 12};
const int32_t kX4[] = {0, 1, 6, 3, 2, 7, 10, 11, 12, 13, 15};
const int32_t kX5[] = {0, 1, 6, 2, 7, 10, 11, 12, 13, 15};
// Shared by the PDF/X version codes 8 and 9, so an edit here changes both.
const int32_t kX6[] = {0, 1, 6, 2, 10, 11, 15};
// Kind 14 appears in the two PDF/A lists and in none of the others; kind 9 is offered for version
// code 1 but not for 3 and 4.
const int32_t kA1[] = {0, 1, 6, 5, 14, 2, 9, 15};
// Shared by the PDF/A version codes 3 and 4, so an edit here changes both.
const int32_t kA2[] = {0, 1, 6, 5, 14, 2, 15};
// Kind 16 occurs in this list alone, and this is the one list that does not begin with kinds 0, 1
// and 6.
const int32_t kPDF20[] = {16};

// GetCandidateFixKinds stops at the first row that matches, so each pair of standard and version
// may appear once; a second row for the same pair would have no effect.
const Candidates kCandidates[] = {
    {GpetProfileItemManager::kStandardPDFX, 0, Of(kX0)},
    {GpetProfileItemManager::kStandardPDFX, 1, Of(kX1)},
    {GpetProfileItemManager::kStandardPDFX, 2, Of(kX2)},
    {GpetProfileItemManager::kStandardPDFX, 3, Of(kX3)},
    {GpetProfileItemManager::kStandardPDFX, 4, Of(kX4)},
    {GpetProfileItemManager::kStandardPDFX, 5, Of(kX5)},
    {GpetProfileItemManager::kStandardPDFX, 8, Of(kX6)},
    {GpetProfileItemManager::kStandardPDFX, 9, Of(kX6)},
    {GpetProfileItemManager::kStandardPDFA, 1, Of(kA1)},
    {GpetProfileItemManager::kStandardPDFA, 3, Of(kA2)},
    {GpetProfileItemManager::kStandardPDFA, 4, Of(kA2)},
    {GpetProfileItemManager::kStandardPDF20, 1, Of(kPDF20)},
};

// Gives the built-in class the same creator form as registered ones. The defaults are not set
// here, because CreateItem does that for every type.
std::unique_ptr<GpetProfileItem> MakeRestriction() {
    return std::make_unique<GpetRestriction>();
}

// The creators registered by the layers that hold the classes; process-wide, like the type
// table they complete, so replacing the manager keeps them. The classes of this library are
// known from the start.
GpetProfileItemManager::ItemCreator* Creators() {
    // Indexed directly by type id, hence one slot more than there are types, with slot 0 unused.
    // Being local to the function, the array is ready on first use, even when another source file
    // registers a creator during static initialisation.
    static GpetProfileItemManager::ItemCreator creators[GpetProfileItemManager::kLastType + 1] = {};
    // The initialiser of a static local runs once, on the first call, and stores the restriction
    // creator before the array is handed out. A later RegisterCreator for that type therefore
    // replaces it for good, since this step does not run again.
    static const bool builtIn = [] {
        creators[GpetRestriction::kTypeID] = &MakeRestriction;
        return true;
    }();
    (void)builtIn;
    // Callers index the result without a further check, so they have to validate the type through
    // FindType first.
    return creators;
}

// Indexed directly by fix kind, with an empty slot meaning that the kind cannot be built. No fix
// kind is known from the start, so standards get no fixes until a layer registers them.
GpetProfileItemManager::FixCreator gFixCreators[GpetProfileItemManager::kLastFixKind + 1] = {};

// Holds the one manager behind a function, so that the slot exists whenever Instance or
// SetInstance first needs it. It starts empty.
std::unique_ptr<GpetProfileItemManager>& InstanceSlot() {
    static std::unique_ptr<GpetProfileItemManager> instance;
    return instance;
}

// The guard for direct indexing of gFixCreators and kFixNameIDs; both accept kinds 0 to 16 and
// nothing beyond.
bool IsFixKind(int32_t kind) {
    return kind >= GpetProfileItemManager::kFirstFixKind &&
           kind <= GpetProfileItemManager::kLastFixKind;
}

// Validity is tested first, so the type is asked of a valid object and not of an empty one.
bool IsDictionary(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

// The dictionaries of the category's "Items" whose stored type is the given one.
void CollectRecordsOfType(const GmProfile& profile, int32_t category, int32_t type,
                          GTable<GADict>& out) {
    // Appends to out without clearing it, in the order of the profile. A record whose type tag is
    // absent or unreadable matches no type and is passed over.
    GTable<GADict> records;
    CollectCategoryRecords(profile, category, records);
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const GOTaggedRecord record(records[i], false, false);
        int32_t stored = 0;
        if (record.ReadLong(GOTaggedRecord::kTagID, stored) && stored == type)
            out.Append(records[i]);
    }
}

} // namespace

GpetProfileItemManager::GpetProfileItemManager() = default;

GpetProfileItemManager::~GpetProfileItemManager() = default;

// Makes a plain manager on first use, and again on the first call after SetInstance was given
// null.
GpetProfileItemManager& GpetProfileItemManager::Instance() {
    std::unique_ptr<GpetProfileItemManager>& slot = InstanceSlot();
    if (!slot)
        slot = std::make_unique<GpetProfileItemManager>();
    return *slot;
}

// The previous manager is destroyed here, so references obtained earlier from Instance must not be
// used afterwards. Registered creators live outside the manager and stay.
void GpetProfileItemManager::SetInstance(std::unique_ptr<GpetProfileItemManager> manager) {
    InstanceSlot() = std::move(manager);
}

// Refuses ids outside the table and the ids 65, 66 and 138, which have a row but no class name.
// Registering a type twice keeps the later creator, and a null creator makes the type unavailable
// again.
bool GpetProfileItemManager::RegisterCreator(int32_t type, ItemCreator creator) {
    const GpetItemTypeInfo* info = FindType(type);
    if (!info || !info->mClassName)
        return false;
    Creators()[type] = creator;
    return true;
}

// Works like RegisterCreator, except that the range is the one condition: the fix kinds have no
// table of classes to consult.
bool GpetProfileItemManager::RegisterFixCreator(int32_t kind, FixCreator creator) {
    if (!IsFixKind(kind))
        return false;
    gFixCreators[kind] = creator;
    return true;
}

bool GpetProfileItemManager::CanCreate(int32_t type) {
    const GpetItemTypeInfo* info = FindType(type);
    // The order of the tests matters: FindType returns null for an id outside the table, which
    // stops the expression before the creator array is indexed.
    return info && info->mClassName && Creators()[type];
}

bool GpetProfileItemManager::CanCreateFix(int32_t kind) {
    // The range test comes first for the same reason, as the creator array has no slot for other
    // kinds.
    return IsFixKind(kind) && gFixCreators[kind];
}

const GpetItemTypeInfo* GpetProfileItemManager::FindType(int32_t type) {
    if (type < kFirstType || type > kLastType)
        return nullptr;
    // Rows follow the ids without gaps, so the lookup is a subtraction: type 47 gives row 46, the
    // PDF/X compliancy row. The pointer refers to the constant table and stays valid for the life
    // of the program.
    return &kTypes[type - kFirstType];
}

// Type 47 gives 100 and type 93 gives 104. An id outside the table gives kNoCategory, whereas the
// ids without a class return the category from their row, 117.
int32_t GpetProfileItemManager::GetCategory(int32_t type) {
    const GpetItemTypeInfo* info = FindType(type);
    return info ? info->mCategory : kNoCategory;
}

void GpetProfileItemManager::GetCatalogueOrder(int32_t category, GTable<int32_t>& out) {
    // Cleared before the range test, so that an unknown category yields an empty list and not the
    // caller's old content.
    out.RemoveAll();
    if (category < kFirstCategory || category > kLastCategory)
        return;
    // Category 104, for example, takes entry 4, the rendering list. Categories 113 and 116 take
    // entries with a count of 0, so their null pointer is not read.
    const Catalogue& catalogue = kCatalogues[category - kFirstCategory];
    for (int32_t i = 0; i < catalogue.mCount; ++i)
        out.Append(catalogue.mTypes[i]);
}

// Keeps the catalogue order and leaves out types without a creator. The one built-in type, the
// restriction, is in no catalogue, so until other layers register their classes the result is
// empty for every category.
void GpetProfileItemManager::GetBuildableTypes(int32_t category, GTable<int32_t>& out) {
    GTable<int32_t> all;
    GetCatalogueOrder(category, all);
    out.RemoveAll();
    for (int32_t i = 0; i < all.GetCount(); ++i) {
        if (CanCreate(all[i]))
            out.Append(all[i]);
    }
}

int32_t GpetProfileItemManager::GetCategoryLabelID(int32_t category) {
    // The categories 100 to 112 have consecutive labels; the later ones were added one by one.
    constexpr int32_t kFirstLabel = 205004;
    // These four labels do not follow the formula below: category 114, for example, would come out
    // as 205018 but has 205002, which is also the name id of its single type 140.
    switch (category) {
    case 113:
        return 205017;
    case 114:
        return 205002;
    case 115:
        return 205019;
    case 116:
        return 206000;
    default:
        break;
    }
    // Category 100 gives 205004 and category 112 gives 205016. Other values end in 0, which stands
    // for no label.
    if (category >= kFirstCategory && category <= 112)
        return kFirstLabel + (category - kFirstCategory);
    return 0;
}

int32_t GpetProfileItemManager::GetFixNameID(int32_t kind) {
    // The range test protects the array, and 0 reports an unknown kind.
    return IsFixKind(kind) ? kFixNameIDs[kind] : 0;
}

void GpetProfileItemManager::GetCandidateFixKinds(int32_t standard, int32_t versionCode,
                                                  GTable<int32_t>& out) {
    // An unknown pair of standard and version leaves the list empty, so callers need no separate
    // test for it.
    out.RemoveAll();
    for (const Candidates& entry : kCandidates) {
        if (entry.mStandard != standard || entry.mVersion != versionCode)
            continue;
        for (int32_t i = 0; i < entry.mKinds.mCount; ++i)
            out.Append(entry.mKinds.mTypes[i]);
        // For PDF/X with version code 2 this leaves eleven kinds, starting 0, 1, 6, 3. Whether
        // each can be built is not tested here; CreateFixItem does that.
        return;
    }
}

// Returns null for an unknown type, a type without a class or one without a creator, so callers
// have to test the result.
std::unique_ptr<GpetProfileItem> GpetProfileItemManager::CreateItem(int32_t type) const {
    if (!CanCreate(type))
        return nullptr;
    std::unique_ptr<GpetProfileItem> item = Creators()[type]();
    // The defaults are set after construction because SetDefaults is virtual: called from the base
    // constructor it would not reach the item class. The test covers a creator that itself returns
    // null.
    if (item)
        item->SetDefaults();
    return item;
}

void GpetProfileItemManager::CreateItemsOfCategory(int32_t category, GpetItemList& out) const {
    // Both categories have empty catalogues as well, so the result would be the same without this
    // test; it also keeps them out if their lists are ever filled.
    if (category == kActionListsCategory || category == kRestrictionsCategory)
        return;
    GTable<int32_t> types;
    GetBuildableTypes(category, types);
    for (int32_t i = 0; i < types.GetCount(); ++i) {
        // Appends to out without clearing it. A creator that returns null costs its own item and
        // not the rest of the category.
        if (std::unique_ptr<GpetProfileItem> item = CreateItem(types[i]))
            out.push_back(std::move(item));
    }
}

// Null is the one answer for every kind of failure: no type tag, a type that cannot be built, a
// reader exception, or bindings that do not fit. The caller cannot tell these apart.
std::unique_ptr<GpetProfileItem>
GpetProfileItemManager::ItemFromRecord(const GOTaggedRecord& record) const {
    int32_t type = 0;
    if (!record.ReadLong(GOTaggedRecord::kTagID, type))
        return nullptr;
    // The item arrives with its defaults set, so settings the record does not mention keep them
    // when Read fills in the rest.
    std::unique_ptr<GpetProfileItem> item = CreateItem(type);
    if (!item)
        return nullptr;
    try {
        item->Read(record);
    } catch (const GException&) {
        // A record that does not read is skipped like an unknown type; the half-read item goes.
        return nullptr;
    }
    // Can be tested only after Read, because the bound keys are compared with the settings the
    // item holds by then. A binding to a setting the item lacks rejects the whole record.
    if (!item->HasValidBindings())
        return nullptr;
    return item;
}

std::unique_ptr<GpetPDFStandardsFixesItem>
GpetProfileItemManager::CreateFixItem(int32_t kind, int32_t versionCode, bool pdfx) const {
    if (!CanCreateFix(kind))
        return nullptr;
    // Version code and pdfx go to the creator because the same kind serves several standards; kind
    // 0, for example, is listed for PDF/X as well as PDF/A.
    std::unique_ptr<GpetPDFStandardsFixesItem> fix = gFixCreators[kind](versionCode, pdfx);
    if (fix)
        fix->SetDefaults();
    return fix;
}

// The version code and pdfx are not taken from the record; the caller supplies them from the
// standard that the fix belongs to.
std::unique_ptr<GpetPDFStandardsFixesItem>
GpetProfileItemManager::FixItemFromRecord(const GOTaggedRecord& record, int32_t versionCode,
                                          bool pdfx) const {
    int32_t kind = 0;
    // The same tag that holds a type id in an item record holds a fix kind here. The two number
    // ranges overlap, so a fix record given to ItemFromRecord would be taken for an item type.
    if (!record.ReadLong(GOTaggedRecord::kTagID, kind))
        return nullptr;
    std::unique_ptr<GpetPDFStandardsFixesItem> fix = CreateFixItem(kind, versionCode, pdfx);
    if (!fix)
        return nullptr;
    try {
        // Runs over the defaults set by CreateFixItem. An exception derived from GException
        // discards the half-read fix; other exceptions pass through to the caller.
        fix->Read(record);
    } catch (const GException&) {
        return nullptr;
    }
    return fix;
}

void GpetProfileItemManager::CreateStandardFixes(int32_t standard, int32_t versionCode,
                                                 GpetFixList& out) const {
    GTable<int32_t> kinds;
    GetCandidateFixKinds(standard, versionCode, kinds);
    for (int32_t i = 0; i < kinds.GetCount(); ++i) {
        if (std::unique_ptr<GpetPDFStandardsFixesItem> fix =
                CreateFixItem(kinds[i], versionCode, standard == kStandardPDFX))
            out.push_back(std::move(fix));
    }
}

// Appends the items in profile order. Records that give no item are left out without notice, so
// the list can be shorter than the number of matching records.
void ReadItemsOfType(GpetItemList& out, int32_t category, int32_t type, const GmProfile& profile) {
    GTable<GADict> records;
    CollectRecordsOfType(profile, category, type, records);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const GOTaggedRecord record(records[i], false, false);
        if (std::unique_ptr<GpetProfileItem> item = manager.ItemFromRecord(record))
            out.push_back(std::move(item));
    }
}

// The item passed in plays no part in the answer, which depends on the profile's General record
// alone.
bool ProfileAllowsFixes(const GpetProfileItem&, const GmProfile& profile) {
    constexpr int32_t category = GpetProfileItemManager::kGeneralCategory;
    constexpr int32_t type = GpetProfileItemManager::kGeneralType;
    if (GpetProfileItemManager::CanCreate(type)) {
        GpetItemList items;
        ReadItemsOfType(items, category, type, profile);
        // No readable General item, or more than one, means that fixes are not allowed. Two
        // records of which one fails to read still count as one item here.
        if (items.size() != 1)
            return false;
        const GpetProfileItem::ValueHandle* stored =
            items.front()->GetSetting(GpetProfileItemManager::kAllowFixesKey);
        // The pointer is null when the setting is absent or is not a bool, and either case refuses
        // fixes. A setting missing from the record still has whatever the item's defaults gave it.
        const bool* allow = stored ? GetValueAs<bool>(stored->Get()) : nullptr;
        return allow && *allow;
    }
    // Without the General item's class its record is read as stored; the setting it lacks
    // takes that class's default, which allows fixes.
    GTable<GADict> records;
    CollectRecordsOfType(profile, category, type, records);
    // Here the stored records are counted, not the readable items, with the same demand for
    // exactly one.
    if (records.GetCount() != 1)
        return false;
    const GOTaggedRecord record(records[0], false, false);
    bool allow = false;
    return record.ReadBool(GpetProfileItemManager::kAllowFixesKey, allow) ? allow : true;
}

void CollectCategoryRecords(const GmProfile& profile, int32_t category, GTable<GADict>& out) {
    // Asking without create changes nothing.
    const GAObject items = const_cast<GmProfile&>(profile).GetCategoryItems(category, false);
    // A category that has no items, or whose entry is not an array, adds nothing and is not
    // treated as an error.
    if (!items.IsValid() || items.GetType() != GAObjectImp::kArray)
        return;
    const GAArray array(items);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        // Other elements are dropped, so an index into out is not a position in the profile's
        // array: with a dictionary, a null and a dictionary, the third element becomes record 1.
        if (IsDictionary(element))
            out.Append(GADict(element));
    }
}
