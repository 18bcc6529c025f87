#include "ui/profileeditor/GpevItemPaneFactory.h"

#include "profiles/items/GpetProfileItem.h"
#include "ui/profileitempanes/GpevFontPanes.h"
#include "ui/profileitempanes/GpevImagePanes.h"
#include "ui/profileitempanes/GpevLineArtFlatness.h"
#include "ui/profileitempanes/GpevLineArtInvisible.h"
#include "ui/profileitempanes/GpevLineArtLineWeight.h"
#include "ui/profileitempanes/GpevLineArtNodes.h"
#include "ui/profileitempanes/GpevLineArtWhiteKnockout.h"
#include "ui/profileitempanes/GpevNumberOfImages.h"
#include "ui/profileitempanes/GpevNumberOfPages.h"
#include "ui/profileitempanes/GpevObjectsOutsidePageBox.h"
#include "ui/profileitempanes/GpevOtherPagePanes.h"
#include "ui/profileitempanes/GpevPageMarginPanes.h"
#include "ui/profileitempanes/GpevPageSizePanes.h"

#include <algorithm>
#include <new>

namespace {

template <typename Pane>
GpevProfileItemPane* Make(GpetProfileItem& item, GpetProfileEditorTool*, QWidget* parent) {
    return new (std::nothrow) Pane(item, parent);
}

// Every check item type that has a pane, in type order. The pane class is the item class with
// "Gpev" for "Gpet", except for the document-keyword item (30); the compliance items of the PDF
// standards and the font-name item also get the editor tool.
constexpr GpevItemPaneType kPaneTypes[] = {
    {1, "GpevEmbedPSFragments", false, nullptr},
    {2, "GpevPDFTrapnetAnnotation", false, nullptr},
    {3, "GpevPDFVersionKey", false, nullptr},
    {4, "GpevPDFPreSeperatedPages", false, nullptr},
    {5, "GpevUnknownObjects", false, nullptr},
    {6, "GpevAnnotationInPrintableArea", false, nullptr},
    {7, "GpevOutputIntent", false, nullptr},
    {8, "GpevDefaultColorSpace", false, nullptr},
    {9, "GpevPDFVersionCheck", false, nullptr},
    {10, "GpevCompressionOptimal", false, nullptr},
    {11, "GpevCompressedObjects", false, nullptr},
    {12, "GpevDocumentEncoding", false, nullptr},
    {13, "GpevDamaged", false, nullptr},
    {14, "GpevTrapnetAnnotation", false, nullptr},
    {15, "GpevBinding", false, nullptr},
    {16, "GpevFastWebView", false, nullptr},
    {17, "GpevPSDeviceNeeds", false, nullptr},
    {18, "GpevSecurityUsage", false, nullptr},
    {19, "GpevSecurityPrinting", false, nullptr},
    {20, "GpevHighResolutionPrinting", false, nullptr},
    {21, "GpevCopyExtractContent", false, nullptr},
    {22, "GpevContentAccessibility", false, nullptr},
    {23, "GpevSecurityEditingContent", false, nullptr},
    {24, "GpevEditingAnnotations", false, nullptr},
    {25, "GpevSecurityFillingFormFields", false, nullptr},
    {26, "GpevSecurityDocAssembly", false, nullptr},
    {27, "GpevDocumentInfoTitle", false, nullptr},
    {28, "GpevDocumentInfoSubject", false, nullptr},
    {29, "GpevDocumentInfoAuthor", false, nullptr},
    {30, "GpevInfoKeyword", false, nullptr},
    {31, "GpevDocumentInfoProducer", false, nullptr},
    {32, "GpevDocumentInfoCreator", false, nullptr},
    {33, "GpevDocumentInfoDate", false, nullptr},
    {34, "GpevPageBoxLayout", false, nullptr},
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
    {47, "GpevPDFXCompliancy", true, nullptr},
    {48, "GpevPDFACompliancy", true, nullptr},
    {49, "GpevInkCoverage", false, nullptr},
    {50, "GpevColorRGB", false, nullptr},
    {51, "GpevColorImpureGray", false, nullptr},
    {52, "GpevColorImpureBlack", false, nullptr},
    {53, "GpevColorLab", false, nullptr},
    {54, "GpevColorCalRGB", false, nullptr},
    {55, "GpevColorCalGray", false, nullptr},
    {56, "GpevColorIndexed", false, nullptr},
    {57, "GpevColorNoOfSeparations", false, nullptr},
    {58, "GpevColorSpotColor", false, nullptr},
    {59, "GpevColorSpotColorAll", false, nullptr},
    {60, "GpevSpotColorBadSuffix", false, nullptr},
    {61, "GpevSpotColorAmbiguous", false, nullptr},
    {62, "GpevSpotColorAlternate", false, nullptr},
    {63, "GpevColorNChannel", false, nullptr},
    {64, "GpevColorICCBased", false, nullptr},
    {67, "GpevColorICCDefaultColorSpaces", false, nullptr},
    {68, "GpevColorPatternShading", false, nullptr},
    {69, "GpevColorWrongTint", false, nullptr},
    {70, "GpevColorWrongSpotColor", false, nullptr},
    {71, "GpevColorNonGrayOrRGBUsed", false, nullptr},
    {72, "GpevColorNonCalibratedColorUsed", false, nullptr},
    {73, "GpevColorICCXText", false, nullptr},
    {74, "GpevColorICCXImage", false, nullptr},
    {75, "GpevRenderingCustomXferCurve", false, nullptr},
    {76, "GpevRenderingCustomHalftone", false, nullptr},
    {77, "GpevRenderingCustomUCR", false, nullptr},
    {78, "GpevRenderingIntent", false, nullptr},
    {79, "GpevRenderingWrongIntentText", false, nullptr},
    {80, "GpevRenderingWrongIntentImages", false, nullptr},
    {81, "GpevTransparency", false, nullptr},
    {82, "GpevTransparencyWithSpotColor", false, nullptr},
    {83, "GpevTransparencyWithOverprint", false, nullptr},
    {84, "GpevTransparencyBlendingCS", false, nullptr},
    {85, "GpevFontTrueType", false, &Make<GpevFontTrueType>},
    {86, "GpevFontType1", false, &Make<GpevFontType1>},
    {87, "GpevFontType3", false, &Make<GpevFontType3>},
    {88, "GpevFontMultipleMaster", false, &Make<GpevFontMultipleMaster>},
    {89, "GpevFontComposite", false, &Make<GpevFontComposite>},
    {90, "GpevFontCity", false, &Make<GpevFontCity>},
    {91, "GpevFontFromVendor", false, &Make<GpevFontFromVendor>},
    {92, "GpevFontName", true, nullptr},
    {93, "GpevRenderingCustomBG", false, nullptr},
    {94, "GpevRenderingHalftonePhase", false, nullptr},
    {95, "GpevFontNotEmbedded", false, &Make<GpevFontNotEmbedded>},
    {96, "GpevFontEmbeddedOpenType", false, &Make<GpevFontEmbeddedOpenType>},
    {97, "GpevFontsEmbeddedCompletely", false, &Make<GpevFontsEmbeddedCompletely>},
    {98, "GpevFontsEmbeddedAcrobatFont", false, &Make<GpevFontsEmbeddedAcrobatFont>},
    {99, "GpevFontsEmbeddedForComposite", false, &Make<GpevFontsEmbeddedForComposite>},
    {100, "GpevLineArtLineWeight", false, &Make<GpevLineArtLineWeight>},
    {101, "GpevLineArtInvisible", false, &Make<GpevLineArtInvisible>},
    {102, "GpevLineArtNodes", false, &Make<GpevLineArtNodes>},
    {103, "GpevLineArtFlatness", false, &Make<GpevLineArtFlatness>},
    {104, "GpevTextSize", false, nullptr},
    {105, "GpevTextWhiteText", false, nullptr},
    {106, "GpevTextBlackText", false, nullptr},
    {107, "GpevImageJPEGCompRatio", false, &Make<GpevImageJPEGCompRatio>},
    {108, "GpevImagesOPI", false, &Make<GpevImagesOPI>},
    {109, "GpevImagesAlternateImages", false, &Make<GpevImagesAlternateImages>},
    {110, "GpevInvisibleText", false, nullptr},
    {111, "GpevImagesColorGrayCmpr", false, &Make<GpevImagesColorGrayCmpr>},
    {112, "GpevImagesBlackWhiteCmpr", false, &Make<GpevImagesBlackWhiteCmpr>},
    {113, "GpevImages16BitsPerChannel", false, &Make<GpevImages16BitsPerChannel>},
    {114, "GpevImagesRotatedImage", false, &Make<GpevImagesRotatedImage>},
    {115, "GpevImagesOPIMissing", false, &Make<GpevImagesOPIMissing>},
    {116, "GpevImagesFlipped", false, &Make<GpevImagesFlipped>},
    {117, "GpevImagesIncompatibleOPI", false, &Make<GpevImagesIncompatibleOPI>},
    {118, "GpevImagesSkewed", false, &Make<GpevImagesSkewed>},
    {119, "GpevLayers", false, nullptr},
    {120, "GpevImagesScaled", false, &Make<GpevImagesScaled>},
    {121, "GpevAnnotationsTextType", false, nullptr},
    {122, "GpevAnnotationsOtherType", false, nullptr},
    {123, "GpevAnnotationsPrintSetting", false, nullptr},
    {124, "GpevOtherObjectsJavaScript", false, nullptr},
    {125, "GpevOtherObjectsActions", false, nullptr},
    {126, "GpevOtherObjectsFormFields", false, nullptr},
    {127, "GpevOtherObjectsThumbnails", false, nullptr},
    {128, "GpevOtherObjectsBookmarks", false, nullptr},
    {129, "GpevOtherObjectsArticleThreads", false, nullptr},
    {130, "GpevOtherObjectsUnusedDestinations", false, nullptr},
    {131, "GpevOtherObjectsMarkedContent", false, nullptr},
    {132, "GpevFontStyleBold", false, &Make<GpevFontStyleBold>},
    {133, "GpevFontsFontStyleItalic", false, &Make<GpevFontsFontStyleItalic>},
    {134, "GpevFontStyleOutline", false, &Make<GpevFontStyleOutline>},
    {135, "GpevColorICCTaggedText", false, nullptr},
    {136, "GpevColorICCTaggedImage", false, nullptr},
    {137, "GpevImagesResolution", false, &Make<GpevImagesResolution>},
    {139, "GpevAnnotationsHyperlink", false, nullptr},
    {142, "GpevLineArtWhiteKnockout", false, &Make<GpevLineArtWhiteKnockout>},
    {144, "GpevFontCorrupt", false, &Make<GpevFontCorrupt>},
    {145, "GpevLayerUsage", false, nullptr},
    {146, "GpevNumberOfImages", false, &Make<GpevNumberOfImages>},
    {147, "GpevPDF20FeaturesUsed", true, nullptr},
};

constexpr const char* kFixPaneClasses[] = {
    "GpevFixImageCompression",     "GpevFix1BitImageCompression", "GpevFixDefaultColorSpace",
    "GpevFixICCProfile",           "GpevFixPDFVersion",           "GpevFixPageScaling",
    "GpevFixTransferCurves",       "GpevFixDocumentTitle",        "GpevFixConvertColor",
    "GpevFixRemoveTransparency",   "GpevFixSetTrimBox",           "GpevFixTrappedFlag",
    "GpevFixViewerPreferences",    "GpevFixXMPFileIdentifier",    "GpevFixPDFAOutputIntent",
    "GpevFixRemoveObjectMetadata", "GpevFixPDF1Version",
};

GpevItemPaneFactory* gGpevItemPaneFactoryInstance = nullptr;

} // namespace

GpevItemPaneFactory::~GpevItemPaneFactory() = default;

GpevItemPaneFactory& GpevItemPaneFactory::Instance() {
    if (!gGpevItemPaneFactoryInstance)
        gGpevItemPaneFactoryInstance = new GpevItemPaneFactory();
    return *gGpevItemPaneFactoryInstance;
}

void GpevItemPaneFactory::SetInstance(GpevItemPaneFactory* factory) {
    if (factory == gGpevItemPaneFactoryInstance)
        return;
    delete gGpevItemPaneFactoryInstance;
    gGpevItemPaneFactoryInstance = factory;
}

const GpevItemPaneType* GpevItemPaneFactory::FindProfileItemPaneType(int32_t type) {
    const auto* end = std::end(kPaneTypes);
    const auto* row = std::lower_bound(
        std::begin(kPaneTypes), end, type,
        [](const GpevItemPaneType& entry, int32_t wanted) { return entry.mType < wanted; });
    return row != end && row->mType == type ? row : nullptr;
}

const char* GpevItemPaneFactory::FixItemPaneClassName(int32_t fixType) {
    if (fixType < 0 || fixType >= int32_t(std::size(kFixPaneClasses)))
        return nullptr;
    return kFixPaneClasses[fixType];
}

GpevProfileItemPane* GpevItemPaneFactory::CreateProfileItemPane(GpetProfileItem* item,
                                                                GpetProfileEditorTool* tool,
                                                                QWidget* parent) {
    if (!item)
        return nullptr;
    const GpevItemPaneType* row = FindProfileItemPaneType(item->GetID());
    if (!row || !row->mCreate)
        return nullptr;
    return row->mCreate(*item, row->mTakesTool ? tool : nullptr, parent);
}

GpevProfileItemPane* GpevItemPaneFactory::CreateFixItemPane(GpetProfileItem* item, QWidget*) {
    if (!item || !FixItemPaneClassName(item->GetID()))
        return nullptr;
    return nullptr;
}
