/*
 * Turns a profile item into the pane that edits it, through two constant tables of function
 * pointers. Check items are found by binary search because their type numbers have gaps, while fix
 * items are found by position because theirs run from 0 without one. The two number ranges
 * overlap, so the method called decides the meaning: id 5 gives GpevUnknownObjects from
 * CreateProfileItemPane and GpevFixPageScaling from CreateFixItemPane. Both go from GetID to a
 * table row to a creator, and hand on null when a step yields nothing. The lookups are static and
 * need no factory object; creation is virtual, so SetInstance can put a derived factory in place.
 */
#include "ui/profileeditor/GpevItemPaneFactory.h"

#include "profiles/items/GpetProfileItem.h"
#include "ui/profileitempanes/GpevAnnotationPanes.h"
#include "ui/profileitempanes/GpevColorSpaceCheckPanes.h"
#include "ui/profileitempanes/GpevColorWrongTint.h"
#include "ui/profileitempanes/GpevDocumentInfoPanes.h"
#include "ui/profileitempanes/GpevDocumentPropertyPanes.h"
#include "ui/profileitempanes/GpevFixOutputIntentPanes.h"
#include "ui/profileitempanes/GpevFontPanes.h"
#include "ui/profileitempanes/GpevImagePanes.h"
#include "ui/profileitempanes/GpevLineArtFlatness.h"
#include "ui/profileitempanes/GpevLineArtInvisible.h"
#include "ui/profileitempanes/GpevLineArtLineWeight.h"
#include "ui/profileitempanes/GpevLineArtNodes.h"
#include "ui/profileitempanes/GpevLineArtWhiteKnockout.h"
#include "ui/profileitempanes/GpevNumberOfImages.h"
#include "ui/profileitempanes/GpevNumberOfPages.h"
#include "ui/profileitempanes/GpevObjectPanes.h"
#include "ui/profileitempanes/GpevObjectsOutsidePageBox.h"
#include "ui/profileitempanes/GpevOutputIntent.h"
#include "ui/profileitempanes/GpevOtherPagePanes.h"
#include "ui/profileitempanes/GpevPageBoxLayout.h"
#include "ui/profileitempanes/GpevPDFStandardsCompliancyPanes.h"
#include "ui/profileitempanes/GpevPDFStandardsFixesItemPane.h"
#include "ui/profileitempanes/GpevPageMarginPanes.h"
#include "ui/profileitempanes/GpevPageSizePanes.h"
#include "ui/profileitempanes/GpevRenderingPanes.h"
#include "ui/profileitempanes/GpevSecurityPanes.h"
#include "ui/profileitempanes/GpevSeparationPanes.h"
#include "ui/profileitempanes/GpevTextAndTransparencyPanes.h"
#include "ui/profileitempanes/GpevVersionPanes.h"

#include <algorithm>
#include <new>

namespace {

// One function is instantiated per pane class, so its address fits the Creator pointer of a table
// row. Returning the new pane as GpevProfileItemPane* needs the complete pane class, which is why
// the pane headers are included above. A row using this template must also set mTakesTool to true,
// or CreateProfileItemPane passes a null tool.
template <typename Pane>
GpevProfileItemPane* MakeWithTool(GpetProfileItem& item, GpetProfileEditorTool* tool,
                                  QWidget* parent) {
    // With nothrow, a failed allocation of the pane itself gives null instead of std::bad_alloc,
    // so callers must accept null even for a type that has a row. Exceptions from the pane's
    // constructor still pass through.
    return new (std::nothrow) Pane(item, tool, parent);
}

// The tool parameter is left unnamed because these panes do not use it. It stays in the signature
// so that both templates match GpevItemPaneType::Creator and can share one table.
template <typename Pane>
GpevProfileItemPane* Make(GpetProfileItem& item, GpetProfileEditorTool*, QWidget* parent) {
    // The pane class needs a constructor callable with the item and the parent alone; a class that
    // cannot be built that way fails to compile at its table row.
    return new (std::nothrow) Pane(item, parent);
}

// Every check item type that has a pane, in type order. The pane class is the item class with
// "Gpev" for "Gpet", except for the document-keyword item (30); the compliance items of the PDF
// standards and the font-name item also get the editor tool.
constexpr GpevItemPaneType kPaneTypes[] = {
    {1, "GpevEmbedPSFragments", false, &Make<GpevEmbedPSFragments>},
    {2, "GpevPDFTrapnetAnnotation", false, &Make<GpevPDFTrapnetAnnotation>},
    {3, "GpevPDFVersionKey", false, &Make<GpevPDFVersionKey>},
    {4, "GpevPDFPreSeperatedPages", false, &Make<GpevPDFPreSeperatedPages>},
    {5, "GpevUnknownObjects", false, &Make<GpevUnknownObjects>},
    {6, "GpevAnnotationInPrintableArea", false, &Make<GpevAnnotationInPrintableArea>},
    {7, "GpevOutputIntent", false, &Make<GpevOutputIntent>},
    {8, "GpevDefaultColorSpace", false, &Make<GpevDefaultColorSpace>},
    {9, "GpevPDFVersionCheck", false, &Make<GpevPDFVersionCheck>},
    {10, "GpevCompressionOptimal", false, &Make<GpevCompressionOptimal>},
    {11, "GpevCompressedObjects", false, &Make<GpevCompressedObjects>},
    {12, "GpevDocumentEncoding", false, &Make<GpevDocumentEncoding>},
    {13, "GpevDamaged", false, &Make<GpevDamaged>},
    {14, "GpevTrapnetAnnotation", false, &Make<GpevTrapnetAnnotation>},
    {15, "GpevBinding", false, &Make<GpevBinding>},
    {16, "GpevFastWebView", false, &Make<GpevFastWebView>},
    {17, "GpevPSDeviceNeeds", false, &Make<GpevPSDeviceNeeds>},
    {18, "GpevSecurityUsage", false, &Make<GpevSecurityUsage>},
    {19, "GpevSecurityPrinting", false, &Make<GpevSecurityPrinting>},
    {20, "GpevHighResolutionPrinting", false, &Make<GpevHighResolutionPrinting>},
    {21, "GpevCopyExtractContent", false, &Make<GpevCopyExtractContent>},
    {22, "GpevContentAccessibility", false, &Make<GpevContentAccessibility>},
    {23, "GpevSecurityEditingContent", false, &Make<GpevSecurityEditingContent>},
    {24, "GpevEditingAnnotations", false, &Make<GpevEditingAnnotations>},
    {25, "GpevSecurityFillingFormFields", false, &Make<GpevSecurityFillingFormFields>},
    {26, "GpevSecurityDocAssembly", false, &Make<GpevSecurityDocAssembly>},
    {27, "GpevDocumentInfoTitle", false, &Make<GpevDocumentInfoTitle>},
    {28, "GpevDocumentInfoSubject", false, &Make<GpevDocumentInfoSubject>},
    {29, "GpevDocumentInfoAuthor", false, &Make<GpevDocumentInfoAuthor>},
    {30, "GpevInfoKeyword", false, &Make<GpevInfoKeyword>},
    {31, "GpevDocumentInfoProducer", false, &Make<GpevDocumentInfoProducer>},
    {32, "GpevDocumentInfoCreator", false, &Make<GpevDocumentInfoCreator>},
    {33, "GpevDocumentInfoDate", false, &Make<GpevDocumentInfoDate>},
    {34, "GpevPageBoxLayout", false, &Make<GpevPageBoxLayout>},
    {35, "GpevPositionMediaBox", false, &Make<GpevPositionMediaBox>},
    {36, "GpevDifferentPageSize", false, &Make<GpevDifferentPageSize>},
    {37, "GpevDifferentPageOrientations", false, &Make<GpevDifferentPageOrientations>},
    {38, "GpevPageSize", false, &Make<GpevPageSize>},
    {39, "GpevPageSizeFitToColumns", false, &Make<GpevPageSizeFitToColumns>},
    {40, "GpevPageSizeFitToRows", false, &Make<GpevPageSizeFitToRows>},
    {41, "GpevScaledPage", false, &Make<GpevScaledPage>},
    {42, "GpevEmptyPage", false, &Make<GpevEmptyPage>},
    {43, "GpevNumberOfPages", false, &Make<GpevNumberOfPages>},
    {44, "GpevObjectsOutsidePageBox", false, &Make<GpevObjectsOutsidePageBox>},
    {45, "GpevPageSafeTypeZone", false, &Make<GpevPageSafeTypeZone>},
    {46, "GpevPageBleed", false, &Make<GpevPageBleed>},
    {47, "GpevPDFXCompliancy", true, &MakeWithTool<GpevPDFXCompliancy>},
    {48, "GpevPDFACompliancy", true, &MakeWithTool<GpevPDFACompliancy>},
    {49, "GpevInkCoverage", false, &Make<GpevInkCoverage>},
    {50, "GpevColorRGB", false, &Make<GpevColorRGB>},
    {51, "GpevColorImpureGray", false, &Make<GpevColorImpureGray>},
    {52, "GpevColorImpureBlack", false, &Make<GpevColorImpureBlack>},
    {53, "GpevColorLab", false, &Make<GpevColorLab>},
    {54, "GpevColorCalRGB", false, &Make<GpevColorCalRGB>},
    {55, "GpevColorCalGray", false, &Make<GpevColorCalGray>},
    {56, "GpevColorIndexed", false, &Make<GpevColorIndexed>},
    {57, "GpevColorNoOfSeparations", false, &Make<GpevColorNoOfSeparations>},
    {58, "GpevColorSpotColor", false, &Make<GpevColorSpotColor>},
    {59, "GpevColorSpotColorAll", false, &Make<GpevColorSpotColorAll>},
    {60, "GpevSpotColorBadSuffix", false, &Make<GpevSpotColorBadSuffix>},
    {61, "GpevSpotColorAmbiguous", false, &Make<GpevSpotColorAmbiguous>},
    {62, "GpevSpotColorAlternate", false, &Make<GpevSpotColorAlternate>},
    {63, "GpevColorNChannel", false, &Make<GpevColorNChannel>},
    {64, "GpevColorICCBased", false, &Make<GpevColorICCBased>},
    {67, "GpevColorICCDefaultColorSpaces", false, &Make<GpevColorICCDefaultColorSpaces>},
    {68, "GpevColorPatternShading", false, &Make<GpevColorPatternShading>},
    {69, "GpevColorWrongTint", false, &Make<GpevColorWrongTint>},
    {70, "GpevColorWrongSpotColor", false, &Make<GpevColorWrongSpotColor>},
    {71, "GpevColorNonGrayOrRGBUsed", false, &Make<GpevColorNonGrayOrRGBUsed>},
    {72, "GpevColorNonCalibratedColorUsed", false, &Make<GpevColorNonCalibratedColorUsed>},
    {73, "GpevColorICCXText", false, &Make<GpevColorICCXText>},
    {74, "GpevColorICCXImage", false, &Make<GpevColorICCXImage>},
    {75, "GpevRenderingCustomXferCurve", false, &Make<GpevRenderingCustomXferCurve>},
    {76, "GpevRenderingCustomHalftone", false, &Make<GpevRenderingCustomHalftone>},
    {77, "GpevRenderingCustomUCR", false, &Make<GpevRenderingCustomUCR>},
    {78, "GpevRenderingIntent", false, &Make<GpevRenderingIntent>},
    {79, "GpevRenderingWrongIntentText", false, &Make<GpevRenderingWrongIntentText>},
    {80, "GpevRenderingWrongIntentImages", false, &Make<GpevRenderingWrongIntentImages>},
    {81, "GpevTransparency", false, &Make<GpevTransparency>},
    {82, "GpevTransparencyWithSpotColor", false, &Make<GpevTransparencyWithSpotColor>},
    {83, "GpevTransparencyWithOverprint", false, &Make<GpevTransparencyWithOverprint>},
    {84, "GpevTransparencyBlendingCS", false, &Make<GpevTransparencyBlendingCS>},
    {85, "GpevFontTrueType", false, &Make<GpevFontTrueType>},
    {86, "GpevFontType1", false, &Make<GpevFontType1>},
    {87, "GpevFontType3", false, &Make<GpevFontType3>},
    {88, "GpevFontMultipleMaster", false, &Make<GpevFontMultipleMaster>},
    {89, "GpevFontComposite", false, &Make<GpevFontComposite>},
    {90, "GpevFontCity", false, &Make<GpevFontCity>},
    {91, "GpevFontFromVendor", false, &Make<GpevFontFromVendor>},
    {92, "GpevFontName", true, &MakeWithTool<GpevFontName>},
    {93, "GpevRenderingCustomBG", false, &Make<GpevRenderingCustomBG>},
    {94, "GpevRenderingHalftonePhase", false, &Make<GpevRenderingHalftonePhase>},
    {95, "GpevFontNotEmbedded", false, &Make<GpevFontNotEmbedded>},
    {96, "GpevFontEmbeddedOpenType", false, &Make<GpevFontEmbeddedOpenType>},
    {97, "GpevFontsEmbeddedCompletely", false, &Make<GpevFontsEmbeddedCompletely>},
    {98, "GpevFontsEmbeddedAcrobatFont", false, &Make<GpevFontsEmbeddedAcrobatFont>},
    {99, "GpevFontsEmbeddedForComposite", false, &Make<GpevFontsEmbeddedForComposite>},
    {100, "GpevLineArtLineWeight", false, &Make<GpevLineArtLineWeight>},
    {101, "GpevLineArtInvisible", false, &Make<GpevLineArtInvisible>},
    {102, "GpevLineArtNodes", false, &Make<GpevLineArtNodes>},
    {103, "GpevLineArtFlatness", false, &Make<GpevLineArtFlatness>},
    {104, "GpevTextSize", false, &Make<GpevTextSize>},
    {105, "GpevTextWhiteText", false, &Make<GpevTextWhiteText>},
    {106, "GpevTextBlackText", false, &Make<GpevTextBlackText>},
    {107, "GpevImageJPEGCompRatio", false, &Make<GpevImageJPEGCompRatio>},
    {108, "GpevImagesOPI", false, &Make<GpevImagesOPI>},
    {109, "GpevImagesAlternateImages", false, &Make<GpevImagesAlternateImages>},
    {110, "GpevInvisibleText", false, &Make<GpevInvisibleText>},
    {111, "GpevImagesColorGrayCmpr", false, &Make<GpevImagesColorGrayCmpr>},
    {112, "GpevImagesBlackWhiteCmpr", false, &Make<GpevImagesBlackWhiteCmpr>},
    {113, "GpevImages16BitsPerChannel", false, &Make<GpevImages16BitsPerChannel>},
    {114, "GpevImagesRotatedImage", false, &Make<GpevImagesRotatedImage>},
    {115, "GpevImagesOPIMissing", false, &Make<GpevImagesOPIMissing>},
    {116, "GpevImagesFlipped", false, &Make<GpevImagesFlipped>},
    {117, "GpevImagesIncompatibleOPI", false, &Make<GpevImagesIncompatibleOPI>},
    {118, "GpevImagesSkewed", false, &Make<GpevImagesSkewed>},
    {119, "GpevLayers", false, &Make<GpevLayers>},
    {120, "GpevImagesScaled", false, &Make<GpevImagesScaled>},
    {121, "GpevAnnotationsTextType", false, &Make<GpevAnnotationsTextType>},
    {122, "GpevAnnotationsOtherType", false, &Make<GpevAnnotationsOtherType>},
    {123, "GpevAnnotationsPrintSetting", false, &Make<GpevAnnotationsPrintSetting>},
    {124, "GpevOtherObjectsJavaScript", false, &Make<GpevOtherObjectsJavaScript>},
    {125, "GpevOtherObjectsActions", false, &Make<GpevOtherObjectsActions>},
    {126, "GpevOtherObjectsFormFields", false, &Make<GpevOtherObjectsFormFields>},
    {127, "GpevOtherObjectsThumbnails", false, &Make<GpevOtherObjectsThumbnails>},
    {128, "GpevOtherObjectsBookmarks", false, &Make<GpevOtherObjectsBookmarks>},
    {129, "GpevOtherObjectsArticleThreads", false, &Make<GpevOtherObjectsArticleThreads>},
    {130, "GpevOtherObjectsUnusedDestinations", false, &Make<GpevOtherObjectsUnusedDestinations>},
    {131, "GpevOtherObjectsMarkedContent", false, &Make<GpevOtherObjectsMarkedContent>},
    {132, "GpevFontStyleBold", false, &Make<GpevFontStyleBold>},
    {133, "GpevFontsFontStyleItalic", false, &Make<GpevFontsFontStyleItalic>},
    {134, "GpevFontStyleOutline", false, &Make<GpevFontStyleOutline>},
    {135, "GpevColorICCTaggedText", false, &Make<GpevColorICCTaggedText>},
    {136, "GpevColorICCTaggedImage", false, &Make<GpevColorICCTaggedImage>},
    {137, "GpevImagesResolution", false, &Make<GpevImagesResolution>},
    {139, "GpevAnnotationsHyperlink", false, &Make<GpevAnnotationsHyperlink>},
    {142, "GpevLineArtWhiteKnockout", false, &Make<GpevLineArtWhiteKnockout>},
    {144, "GpevFontCorrupt", false, &Make<GpevFontCorrupt>},
    {145, "GpevLayerUsage", false, &Make<GpevLayerUsage>},
    {146, "GpevNumberOfImages", false, &Make<GpevNumberOfImages>},
    {147, "GpevPDF20FeaturesUsed", true, &MakeWithTool<GpevPDF20FeaturesUsed>},
};

using GpevFixPaneCreator = GpevProfileItemPane* (*)(GpetProfileItem& item, QWidget* parent);

// Fix panes have their own template because their creator type has no tool parameter. Nothing in
// the fix path looks at a tool, so a fix pane that needed one would need a changed creator type as
// well as a new row.
template <typename Pane>
GpevProfileItemPane* MakeFix(GpetProfileItem& item, QWidget* parent) {
    // A failed allocation gives null here too, and CreateFixItemPane returns it unchanged. The
    // fixes window tolerates that, since AddFixPane ignores a null pane.
    return new (std::nothrow) Pane(item, parent);
}

// A row holds no type number: its position in kFixPaneClasses is the fix type. New rows therefore
// belong at the end, as one inserted at position 3 would turn type 3, now GpevFixICCProfile, into
// the new class and shift the types after it by one.
struct GpevFixPaneType {
    // Must not be null in a row, because CreateFixItemPane reads a null name as "no such fix type"
    // and would then never reach the row's creator.
    const char* mClassName;
    // May be null for a class that is named but cannot be made; CreateFixItemPane checks it before
    // the call and answers null.
    GpevFixPaneCreator mCreate;
};

// By fix type, 0 to 16.
constexpr GpevFixPaneType kFixPaneClasses[] = {
    // Fixes of the standards (repairs of one kind each).
    {"GpevFixImageCompression", &MakeFix<GpevFixImageCompression>},
    {"GpevFix1BitImageCompression", &MakeFix<GpevFix1BitImageCompression>},
    {"GpevFixDefaultColorSpace", &MakeFix<GpevFixDefaultColorSpace>},
    {"GpevFixICCProfile", &MakeFix<GpevFixICCProfile>},
    {"GpevFixPDFVersion", &MakeFix<GpevFixPDFVersion>},
    {"GpevFixPageScaling", &MakeFix<GpevFixPageScaling>},
    {"GpevFixTransferCurves", &MakeFix<GpevFixTransferCurves>},
    {"GpevFixDocumentTitle", &MakeFix<GpevFixDocumentTitle>},
    {"GpevFixConvertColor", &MakeFix<GpevFixConvertColor>},
    {"GpevFixRemoveTransparency", &MakeFix<GpevFixRemoveTransparency>},
    {"GpevFixSetTrimBox", &MakeFix<GpevFixSetTrimBox>},
    {"GpevFixTrappedFlag", &MakeFix<GpevFixTrappedFlag>},
    {"GpevFixViewerPreferences", &MakeFix<GpevFixViewerPreferences>},
    {"GpevFixXMPFileIdentifier", &MakeFix<GpevFixXMPFileIdentifier>},
    {"GpevFixPDFAOutputIntent", &MakeFix<GpevFixPDFAOutputIntent>},
    {"GpevFixRemoveObjectMetadata", &MakeFix<GpevFixRemoveObjectMetadata>},
    {"GpevFixPDF1Version", &MakeFix<GpevFixPDF1Version>},
};

// Owns the current factory through a plain pointer, so nothing deletes it automatically at program
// end; GpevModuleExit does so with SetInstance(nullptr). It is null before the first Instance call
// and again after such a reset.
GpevItemPaneFactory* gGpevItemPaneFactoryInstance = nullptr;

} // namespace

// The destructor is virtual, which SetInstance relies on: it deletes through the base pointer, and
// the current factory may be of a derived class.
GpevItemPaneFactory::~GpevItemPaneFactory() = default;

// The returned reference lasts until SetInstance replaces or drops the factory, so callers fetch
// it anew rather than keep it. The check and the assignment take no lock, so calls belong on one
// thread, in line with the main-thread rule of the module's start and end.
GpevItemPaneFactory& GpevItemPaneFactory::Instance() {
    // This is the throwing form of new, unlike the pane creators, so the pointer cannot be null at
    // the dereference below.
    if (!gGpevItemPaneFactoryInstance)
        gGpevItemPaneFactoryInstance = new GpevItemPaneFactory();
    return *gGpevItemPaneFactoryInstance;
}

// Takes ownership, so the factory passed in must come from new and must not be deleted by the
// caller afterwards. A replacement affects later Instance calls; panes already made belong to
// their callers and are not touched.
void GpevItemPaneFactory::SetInstance(GpevItemPaneFactory* factory) {
    // Without this test, passing the current factory again would delete it and then store the
    // dangling pointer. It also ends the call early when null is passed and no factory exists.
    if (factory == gGpevItemPaneFactoryInstance)
        return;
    // Deleting null does nothing, so setting a factory before the first Instance call needs no
    // special case.
    delete gGpevItemPaneFactoryInstance;
    gGpevItemPaneFactoryInstance = factory;
}

// Finds the first row whose type is not below the wanted one and then checks that it matches
// exactly. Type 67 is found directly, whereas 65 has no row: the search stops at 67, the numbers
// differ and the answer is null. The row belongs to the constant table, so the pointer stays valid
// and is never freed.
const GpevItemPaneType* GpevItemPaneFactory::FindProfileItemPaneType(int32_t type) {
    const auto* end = std::end(kPaneTypes);
    // Binary search needs kPaneTypes in ascending order of mType. A row added out of order still
    // compiles, but the search can then miss it or its neighbours, and those items get no pane.
    const auto* row = std::lower_bound(
        std::begin(kPaneTypes), end, type,
        [](const GpevItemPaneType& entry, int32_t wanted) { return entry.mType < wanted; });
    // The end test has to come first: for a type above the last row, such as 148, the search
    // returns end, which must not be dereferenced. A type below the first row, such as 0, lands on
    // row 1 and fails the comparison.
    return row != end && row->mType == type ? row : nullptr;
}

// Besides giving the name, this is the range check for the fix table: CreateFixItemPane treats a
// non-null answer as proof that the type can be used as an index.
const char* GpevItemPaneFactory::FixItemPaneClassName(int32_t fixType) {
    // The table size is cast to a signed type so that both sides compare as signed numbers. With
    // 17 rows, 16 is the last type accepted, and both 17 and -1 give null.
    if (fixType < 0 || fixType >= int32_t(std::size(kFixPaneClasses)))
        return nullptr;
    // The name is a string literal with static lifetime, so callers may keep the pointer and must
    // not free it.
    return kFixPaneClasses[fixType].mClassName;
}

// Goes from the item's id to its row and from there to the creator. A null result can mean a null
// item, an id without a row, a row without a creator or a failed allocation, and the caller cannot
// tell these apart.
GpevProfileItemPane* GpevItemPaneFactory::CreateProfileItemPane(GpetProfileItem* item,
                                                                GpetProfileEditorTool* tool,
                                                                QWidget* parent) {
    // The creators take the item by reference, so null has to be stopped before it is dereferenced
    // for GetID or for the call.
    if (!item)
        return nullptr;
    const GpevItemPaneType* row = FindProfileItemPaneType(item->GetID());
    if (!row || !row->mCreate)
        return nullptr;
    // The tool reaches the pane only where the row asks for it: type 47 gets the caller's pointer
    // as it is, even when that is null, while type 5 gets null whatever the caller passed.
    return row->mCreate(*item, row->mTakesTool ? tool : nullptr, parent);
}

// The caller must know that the item is a fix. A check item with id 5 would pass the range test as
// well and be given the pane of fix type 5.
GpevProfileItemPane* GpevItemPaneFactory::CreateFixItemPane(GpetProfileItem* item,
                                                            QWidget* parent) {
    // The order matters: the null test short-circuits, so GetID is not called on a null item. The
    // name test then keeps the index used below within the table.
    if (!item || !FixItemPaneClassName(item->GetID()))
        return nullptr;
    const GpevFixPaneCreator create = kFixPaneClasses[item->GetID()].mCreate;
    return create ? create(*item, parent) : nullptr;
}
