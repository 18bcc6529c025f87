/*
 * Checks the factory that turns a profile item or a fix item into the editing pane for its type.
 * The tables at the top are the reference: one maps item types to pane class names, one lists the
 * types whose row is flagged as taking a tool, and one lists the types with a creation function.
 * The tests compare the factory's rows with these tables, then create the panes from items filled
 * by MakeItem and compare class name and item. Fix items have their own numbering, 0 to 16, and
 * their own lookup. The factory is reached through a replaceable shared instance, which the last
 * test swaps and then resets.
 */
#include "ui/profileeditor/GpevItemPaneFactory.h"

#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Item type -> pane class, as the profile editor's catalogue of item panes lists them.
const std::map<int32_t, std::string> kExpectedPanes = {
    {1, "GpevEmbedPSFragments"},
    {2, "GpevPDFTrapnetAnnotation"},
    {3, "GpevPDFVersionKey"},
    {4, "GpevPDFPreSeperatedPages"},
    {5, "GpevUnknownObjects"},
    {6, "GpevAnnotationInPrintableArea"},
    {7, "GpevOutputIntent"},
    {8, "GpevDefaultColorSpace"},
    {9, "GpevPDFVersionCheck"},
    {10, "GpevCompressionOptimal"},
    {11, "GpevCompressedObjects"},
    {12, "GpevDocumentEncoding"},
    {13, "GpevDamaged"},
    {14, "GpevTrapnetAnnotation"},
    {15, "GpevBinding"},
    {16, "GpevFastWebView"},
    {17, "GpevPSDeviceNeeds"},
    {18, "GpevSecurityUsage"},
    {19, "GpevSecurityPrinting"},
    {20, "GpevHighResolutionPrinting"},
    {21, "GpevCopyExtractContent"},
    {22, "GpevContentAccessibility"},
    {23, "GpevSecurityEditingContent"},
    {24, "GpevEditingAnnotations"},
    {25, "GpevSecurityFillingFormFields"},
    {26, "GpevSecurityDocAssembly"},
    {27, "GpevDocumentInfoTitle"},
    {28, "GpevDocumentInfoSubject"},
    {29, "GpevDocumentInfoAuthor"},
    {30, "GpevInfoKeyword"},
    {31, "GpevDocumentInfoProducer"},
    {32, "GpevDocumentInfoCreator"},
    {33, "GpevDocumentInfoDate"},
    {34, "GpevPageBoxLayout"},
    {35, "GpevPositionMediaBox"},
    {36, "GpevDifferentPageSize"},
    {37, "GpevDifferentPageOrientations"},
    {38, "GpevPageSize"},
    {39, "GpevPageSizeFitToColumns"},
    {40, "GpevPageSizeFitToRows"},
    {41, "GpevScaledPage"},
    {42, "GpevEmptyPage"},
    {43, "GpevNumberOfPages"},
    {44, "GpevObjectsOutsidePageBox"},
    {45, "GpevPageSafeTypeZone"},
    {46, "GpevPageBleed"},
    {47, "GpevPDFXCompliancy"},
    {48, "GpevPDFACompliancy"},
    {49, "GpevInkCoverage"},
    {50, "GpevColorRGB"},
    {51, "GpevColorImpureGray"},
    {52, "GpevColorImpureBlack"},
    {53, "GpevColorLab"},
    {54, "GpevColorCalRGB"},
    {55, "GpevColorCalGray"},
    {56, "GpevColorIndexed"},
    {57, "GpevColorNoOfSeparations"},
    {58, "GpevColorSpotColor"},
    {59, "GpevColorSpotColorAll"},
    {60, "GpevSpotColorBadSuffix"},
    {61, "GpevSpotColorAmbiguous"},
    {62, "GpevSpotColorAlternate"},
    {63, "GpevColorNChannel"},
    {64, "GpevColorICCBased"},
    {67, "GpevColorICCDefaultColorSpaces"},
    {68, "GpevColorPatternShading"},
    {69, "GpevColorWrongTint"},
    {70, "GpevColorWrongSpotColor"},
    {71, "GpevColorNonGrayOrRGBUsed"},
    {72, "GpevColorNonCalibratedColorUsed"},
    {73, "GpevColorICCXText"},
    {74, "GpevColorICCXImage"},
    {75, "GpevRenderingCustomXferCurve"},
    {76, "GpevRenderingCustomHalftone"},
    {77, "GpevRenderingCustomUCR"},
    {78, "GpevRenderingIntent"},
    {79, "GpevRenderingWrongIntentText"},
    {80, "GpevRenderingWrongIntentImages"},
    {81, "GpevTransparency"},
    {82, "GpevTransparencyWithSpotColor"},
    {83, "GpevTransparencyWithOverprint"},
    {84, "GpevTransparencyBlendingCS"},
    {85, "GpevFontTrueType"},
    {86, "GpevFontType1"},
    {87, "GpevFontType3"},
    {88, "GpevFontMultipleMaster"},
    {89, "GpevFontComposite"},
    {90, "GpevFontCity"},
    {91, "GpevFontFromVendor"},
    {92, "GpevFontName"},
    {93, "GpevRenderingCustomBG"},
    {94, "GpevRenderingHalftonePhase"},
    {95, "GpevFontNotEmbedded"},
    {96, "GpevFontEmbeddedOpenType"},
    {97, "GpevFontsEmbeddedCompletely"},
    {98, "GpevFontsEmbeddedAcrobatFont"},
    {99, "GpevFontsEmbeddedForComposite"},
    {100, "GpevLineArtLineWeight"},
    {101, "GpevLineArtInvisible"},
    {102, "GpevLineArtNodes"},
    {103, "GpevLineArtFlatness"},
    {104, "GpevTextSize"},
    {105, "GpevTextWhiteText"},
    {106, "GpevTextBlackText"},
    {107, "GpevImageJPEGCompRatio"},
    {108, "GpevImagesOPI"},
    {109, "GpevImagesAlternateImages"},
    {110, "GpevInvisibleText"},
    {111, "GpevImagesColorGrayCmpr"},
    {112, "GpevImagesBlackWhiteCmpr"},
    {113, "GpevImages16BitsPerChannel"},
    {114, "GpevImagesRotatedImage"},
    {115, "GpevImagesOPIMissing"},
    {116, "GpevImagesFlipped"},
    {117, "GpevImagesIncompatibleOPI"},
    {118, "GpevImagesSkewed"},
    {119, "GpevLayers"},
    {120, "GpevImagesScaled"},
    {121, "GpevAnnotationsTextType"},
    {122, "GpevAnnotationsOtherType"},
    {123, "GpevAnnotationsPrintSetting"},
    {124, "GpevOtherObjectsJavaScript"},
    {125, "GpevOtherObjectsActions"},
    {126, "GpevOtherObjectsFormFields"},
    {127, "GpevOtherObjectsThumbnails"},
    {128, "GpevOtherObjectsBookmarks"},
    {129, "GpevOtherObjectsArticleThreads"},
    {130, "GpevOtherObjectsUnusedDestinations"},
    {131, "GpevOtherObjectsMarkedContent"},
    {132, "GpevFontStyleBold"},
    {133, "GpevFontsFontStyleItalic"},
    {134, "GpevFontStyleOutline"},
    {135, "GpevColorICCTaggedText"},
    {136, "GpevColorICCTaggedImage"},
    {137, "GpevImagesResolution"},
    {139, "GpevAnnotationsHyperlink"},
    {142, "GpevLineArtWhiteKnockout"},
    {144, "GpevFontCorrupt"},
    {145, "GpevLayerUsage"},
    {146, "GpevNumberOfImages"},
    {147, "GpevPDF20FeaturesUsed"},
};

// Item types whose row must have mTakesTool set. The comparison works both ways: 47 must have the
// flag, and 49, which is not listed here, must not.
const std::set<int32_t> kTakesTool = {47, 48, 92, 147};
// The panes this program has so far.
const std::set<int32_t> kBuilt = {
    43, 44, 100, 101, 102, 103, 142, 146,
    // Annotation panes.
    6, 24, 121, 122, 123, 139,
    // Security panes.
    18, 19, 20, 21, 22, 23, 25, 26,
    // PDF version panes.
    3, 4, 9, 17,
    // Document information panes.
    27, 28, 29, 30, 31, 32, 33,
    // Document property panes.
    10, 11, 12, 13, 15, 16,
    // Object panes.
    1, 2, 5, 14, 119, 124, 125, 126, 127, 128, 129, 130, 131, 145,
    // The PDF standards.
    47, 48, 147,
    // The output intent.
    7,
    // Colour-space checks.
    8, 50, 51, 52, 53, 54, 55, 56, 61, 62, 63, 64, 67, 68, 71, 72, 73, 74, 135, 136,
    // Separations and spot colours.
    57, 58, 59, 60, 70,
    // Wrong tints.
    69,
    // Text, ink coverage and transparency.
    49, 81, 82, 83, 84, 104, 105, 106, 110,
    // Rendering.
    75, 76, 77, 78, 79, 80, 93, 94,
    // Page size panes.
    36, 37, 38, 39, 40,
    // Page margin panes.
    45, 46,
    // Other page panes.
    35, 41, 42,
    // Page-box layout pane.
    34,
    // Font panes.
    85, 86, 87, 88, 89, 90, 91, 92, 95, 96, 97, 98, 99, 132, 133, 134, 144,
    // Image panes.
    107, 108, 109, 111, 112, 113, 114, 115, 116, 117, 118, 120, 137};

// The settings each built pane binds, so that the item has them all.
SettingsItem MakeItem(int32_t type) {
    // The item gets the settings of all panes whatever its type, so one helper serves the whole
    // loop over types. A pane that binds a new setting needs its key added below, with the value
    // type the pane reads.
    SettingsItem item(type);
    // Keys are grouped by value type, because Store is told the type explicitly; a key moved to
    // another group would be stored as a different type.
    for (const int32_t key :
         {23001, 23006, 23007, 23008, 23009, 23010, 6053, 6056, 30001, 30059, 30062})
        item.Store<bool>(key, false);
    // Colour-space checks.
    for (const int32_t key : {11009, 11004, 11005, 11006, 11007, 11008, 11063, 11073, 11092, 11091,
                              11085, 11086, 11060, 11090, 11089, 11011, 11015, 11003, 30041})
        item.Store<bool>(key, false);
    // Whole-number settings start at 0.
    for (const int32_t key :
         {23002, 23003, 23004, 6041, 6042, 6043, 6054, 6055, 26041, 30053, 30058})
        item.Store<int32_t>(key, 0);
    // Colour-space checks.
    for (const int32_t key : {11087, 11088})
        item.Store<int32_t>(key, 0);
    // These numeric settings start at 1.0, whereas the page size and page margin ones further down
    // start at 0.0.
    for (const int32_t key : {23000, 23005, 23011})
        item.Store<double>(key, 1.0);
    // Image panes.
    for (const int32_t key :
         {26001, 26002, 26003, 26004, 26005, 26006, 26007, 26008, 26009, 26010, 26011, 26012,
          26013, 26016, 26018, 26020, 26021, 26023, 26025, 26027, 26033, 26037, 26040})
        item.Store<bool>(key, false);
    for (const int32_t key : {26014, 26015, 26017, 26019, 26022, 26024, 26026, 26028, 26029, 26030,
                              26031, 26032, 26034, 26035, 26038, 26039})
        item.Store<int32_t>(key, 0);
    // Stored apart from the loops above because it is the one double among the image settings.
    item.Store<double>(26000, 1.0);
    // Page size panes.
    for (const int32_t key : {6018, 6025, 6030, 6031, 6035, 6036, 6073})
        item.Store<bool>(key, false);
    for (const int32_t key : {6020, 6023, 6024, 6027, 6029, 6032})
        item.Store<int32_t>(key, 0);
    for (const int32_t key : {6012, 6013, 6014, 6015, 6016, 6017, 6021, 6022, 6072})
        item.Store<double>(key, 0.0);
    // Font panes.
    for (const int32_t key : {0, 18000, 18001, 18004, 18005, 18006, 18007, 18010, 18011, 18012,
                              18015, 18016, 18018, 18019})
        item.Store<bool>(key, false);
    for (const int32_t key : {18002, 18008, 18013, 18014, 18017})
        item.Store<int32_t>(key, 0);
    // The one text setting in the item; the others are bool, int32_t or double.
    item.Store<GString>(18003, GString(""));
    // Page margin panes.
    for (const int32_t key : {6037, 6038, 6045, 6050, 6051, 6062, 6068, 6069, 6070})
        item.Store<bool>(key, false);
    for (const int32_t key : {6044, 6063})
        item.Store<int32_t>(key, 0);
    for (const int32_t key :
         {6046, 6047, 6048, 6049, 6058, 6059, 6060, 6061, 6064, 6065, 6066, 6067})
        item.Store<double>(key, 0.0);
    // Other page panes.
    for (const int32_t key : {6039, 6052, 6057, 6074, 6071, 6033})
        item.Store<bool>(key, false);
    for (const int32_t key : {6040, 6034})
        item.Store<int32_t>(key, 0);
    return item;
}

// Adds nothing to ItemPaneTest; it gives these tests a suite name of their own while keeping the
// base fixture's set-up.
class GpevItemPaneFactoryTest : public ItemPaneTest {};

TEST_F(GpevItemPaneFactoryTest, TableMatchesEveryItemType) {
    // Guards the table itself: std::map silently keeps one entry when a key is listed twice, and
    // the size would then fall short. The 141 entries are the numbers 1 to 147 without 65, 66,
    // 138, 140, 141 and 143.
    EXPECT_EQ(kExpectedPanes.size(), 141u);
    // The range runs past both ends of the table, so -1, 0 and 148 to 150 are looked up too, as
    // are the gaps in between. For 65, for example, the table has no entry and the factory must
    // return null.
    for (int32_t type = -1; type <= 150; ++type) {
        SCOPED_TRACE(type);
        const GpevItemPaneType* row = GpevItemPaneFactory::FindProfileItemPaneType(type);
        const auto expected = kExpectedPanes.find(type);
        if (expected == kExpectedPanes.end()) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        // ASSERT leaves the test at once, which keeps the lines below from reading through a null
        // row. The types after a missing row are then not checked in that run.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mType, type);
        EXPECT_EQ(std::string(row->mClassName), expected->second);
        EXPECT_EQ(row->mTakesTool, kTakesTool.count(type) == 1);
        // A row may exist without a creation function, so being listed and being built are checked
        // separately. At present kBuilt holds the same 141 types as kExpectedPanes, so each row
        // must have one. A new type listed without a pane belongs in kExpectedPanes alone.
        EXPECT_EQ(row->mCreate != nullptr, kBuilt.count(type) == 1);
    }
}

// The item classes of the profile model name the same panes: "Gpev" for "Gpet", with the one
// exception of the document-keyword item.
TEST_F(GpevItemPaneFactoryTest, PaneClassesFollowTheItemClasses) {
    // Walks the expected table instead of the factory's rows, so this test ties the item classes
    // to the same names that TableMatchesEveryItemType checks against the factory.
    for (const auto& [type, pane] : kExpectedPanes) {
        SCOPED_TRACE(type);
        const GpetItemTypeInfo* info = GpetProfileItemManager::FindType(type);
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->mClassName, nullptr);
        std::string expected = info->mClassName;
        // With a start position of 0, rfind can match just at the beginning, so this is a prefix
        // test. It has to hold before the first four characters are replaced below.
        ASSERT_EQ(expected.rfind("Gpet", 0), 0u);
        // For type 13 the item class must be GpetDamaged, which becomes GpevDamaged and equals the
        // table's entry.
        expected.replace(0, 4, "Gpev");
        // Here the item class gives GpevDocumentInfoKeyword while the pane is called
        // GpevInfoKeyword, so a comparison with the table would fail. The item's side is pinned
        // instead.
        if (type == 30)
            EXPECT_EQ(expected, "GpevDocumentInfoKeyword");
        else
            EXPECT_EQ(pane, expected);
    }
    // These numbers lie inside the range of item types but have no pane.
    for (const int32_t type : {140, 141, 143})
        EXPECT_EQ(GpevItemPaneFactory::FindProfileItemPaneType(type), nullptr) << type;
}

TEST_F(GpevItemPaneFactoryTest, MakesThePaneOfTheItemsClass) {
    // Declared first so that it outlives the panes. Each pane is deleted at the end of its round,
    // and a QWidget takes itself off its parent when destroyed, so the parent does not delete it
    // again.
    QWidget parent;
    GpevItemPaneFactory& factory = GpevItemPaneFactory::Instance();
    // A missing item gives no pane instead of a crash.
    EXPECT_EQ(factory.CreateProfileItemPane(nullptr, nullptr, &parent), nullptr);
    for (int32_t type = 0; type <= 150; ++type) {
        SCOPED_TRACE(type);
        // Must be declared before the pane: locals are destroyed in reverse order, so the pane
        // goes first and its reference to the item stays valid to the end.
        SettingsItem item = MakeItem(type);
        // The second argument is null for each type, including the four in kTakesTool, so creation
        // has to work without it.
        std::unique_ptr<GpevProfileItemPane> pane(
            factory.CreateProfileItemPane(&item, nullptr, &parent));
        if (kBuilt.count(type) == 0) {
            EXPECT_EQ(pane, nullptr);
            continue;
        }
        ASSERT_NE(pane, nullptr);
        // The meta-object reports the class actually created, although the pointer has the base
        // type. A pane class without Q_OBJECT would report the name of its nearest base that has
        // it and fail here.
        EXPECT_EQ(std::string(pane->metaObject()->className()), kExpectedPanes.at(type));
        // Compares addresses, not contents: the pane has to work on the caller's item and not on a
        // copy, or edits would not reach the profile.
        EXPECT_EQ(&pane->GetItem(), &item);
    }
}

TEST_F(GpevItemPaneFactoryTest, FixItemPanes) {
    // The position in this array is the fix type, so expected[7] is the title pane. Inserting a
    // name in the middle shifts the types after it.
    const char* const expected[] = {
        "GpevFixImageCompression",     "GpevFix1BitImageCompression", "GpevFixDefaultColorSpace",
        "GpevFixICCProfile",           "GpevFixPDFVersion",           "GpevFixPageScaling",
        "GpevFixTransferCurves",       "GpevFixDocumentTitle",        "GpevFixConvertColor",
        "GpevFixRemoveTransparency",   "GpevFixSetTrimBox",           "GpevFixTrappedFlag",
        "GpevFixViewerPreferences",    "GpevFixXMPFileIdentifier",    "GpevFixPDFAOutputIntent",
        "GpevFixRemoveObjectMetadata", "GpevFixPDF1Version"};
    // EXPECT_STREQ compares the characters and also copes with a null pointer, so a missing name
    // is reported as a failure.
    for (int32_t type = 0; type <= 16; ++type)
        EXPECT_STREQ(GpevItemPaneFactory::FixItemPaneClassName(type), expected[type]) << type;
    EXPECT_EQ(GpevItemPaneFactory::FixItemPaneClassName(17), nullptr);
    EXPECT_EQ(GpevItemPaneFactory::FixItemPaneClassName(-1), nullptr);
    QWidget parent;
    // The nearest numbers on either side of 0 to 16; both must give null from the name lookup
    // above and from creation here.
    for (const int32_t type : {-1, 17}) {
        SettingsItem item(type);
        EXPECT_EQ(GpevItemPaneFactory::Instance().CreateFixItemPane(&item, &parent), nullptr);
    }
    for (int32_t type = 0; type <= 16; ++type) {
        // Unlike the profile items, this one has no settings stored, so each fix pane must be
        // creatable from a bare item.
        SettingsItem item(type);
        std::unique_ptr<GpevProfileItemPane> pane(
            GpevItemPaneFactory::Instance().CreateFixItemPane(&item, &parent));
        ASSERT_NE(pane, nullptr) << type;
        EXPECT_STREQ(pane->metaObject()->className(), expected[type]);
        EXPECT_EQ(&pane->GetItem(), &item);
    }
}

// The instance is shared by the whole program, so a replacement left in place would carry over
// into other tests.
TEST_F(GpevItemPaneFactoryTest, InstanceCanBeReplaced) {
    auto* own = new GpevItemPaneFactory();
    GpevItemPaneFactory::SetInstance(own);
    EXPECT_EQ(&GpevItemPaneFactory::Instance(), own);
    // Null does not leave the program without a factory: Instance must still return a usable one
    // afterwards. Keep this step last, as it also undoes the replacement.
    GpevItemPaneFactory::SetInstance(nullptr);
    EXPECT_NE(&GpevItemPaneFactory::Instance(), nullptr);
}

} // namespace
