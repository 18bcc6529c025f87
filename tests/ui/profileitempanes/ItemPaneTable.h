/*
 * Supplies two constant tables of panes, one for annotation, security, document and other object
 * panes, one for font, image and page panes. Each is built on its first call and then shared by
 * reference. A row ties an item type to a pane class and nests the widgets to try, each with its
 * setting key, the state it starts in and the state to put it in. Check boxes and popups use the
 * integer columns, line edits the text columns. Rows are filled by position, so a member added or
 * moved in either struct shifts the meaning of the values in the rows.
 */
#pragma once

// The item panes by item type, with the widgets each binds (found by their object names), the
// class defaults they show and a value each is driven to. Suites of the panes and of the
// profile editor drive them from this one table.

#include <cstdint>
#include <vector>

// Marks a popup whose entry index is also its stored value, which holds for most rows. Zero could
// not serve as the mark, because an entry may really store 0, as "subsampling" does under 26035.
// The number has to stay outside the values that settings take.
constexpr int32_t kItemPaneStoredAsDriven = -1000000;

// A bound widget: a check box (bool) or a popup (its index as a long).
struct ItemPaneBound {
    // In the rows below this is the key written in decimal, so "28005" goes with 28005. A new row
    // has to keep the two in step, since one finds the widget and the other its setting.
    const char* name;
    // False covers popups and line edits alike; isText tells those two apart. No row sets both
    // flags.
    bool isBox;
    // Unique only within one item: 6018 appears under types 36 and 38, and 0 under types 123 and
    // 144. A key therefore has to be read together with the row's type.
    int32_t key;
    // For a check box 0 or 1, for a popup the entry index and not the stored code: 26014 has 2
    // here, the ZIP entry, while its item stores 1. Each check box and popup row has a driven
    // value that differs from this one, because setting a widget to the state it already has emits
    // no change and would prove nothing. Text rows hold 0 in both places and carry their values in
    // the text members.
    int32_t defaultValue;
    // The value the widget is driven to; a check box is toggled.
    int32_t driven;
    // Enabled only while fixes are allowed.
    bool fix;
    // A line edit holding text, shown and written as such.
    bool isText = false;
    // Counts only when isText is set. Most text fields start empty; 3033 starts with "unknown".
    // The empty literal as default keeps the pointer from being null in rows that leave it out.
    const char* defaultText = "";
    // Differs from defaultText in each text row, so that driving is a real change. Several rows
    // use a text with a comma and double quotes, which has to come through as one unsplit string.
    const char* drivenText = "";
    // A popup whose entries stand for other values than their index: the value the driven entry
    // stores.
    int32_t drivenStored = kItemPaneStoredAsDriven;
};

// An aggregate without constructors, so the nested braces in the tables fill its members in the
// order declared here.
struct ItemPaneRow {
    // Occurs once across both tables. The rows are not sorted by it, so finding a type means
    // searching, not indexing.
    int32_t type;
    // Kept as text, so this header needs none of the pane headers and a suite can use the table
    // without including them.
    const char* className;
    // Empty for panes with nothing to drive from this table; such a row still names a pane that
    // can be built. Empty does not mean that the pane has no input: type 107 has a ratio field,
    // but it shows a reciprocal that these columns cannot express, so ImagePanesTest tries it.
    std::vector<ItemPaneBound> bound;
    // True in exactly the rows with at least one widget marked fix: type 95 has 18016 and says
    // true, type 24 has only a check popup and says false. Adding the first fix widget to a row
    // means changing this as well.
    bool fixTip;
};

// Being inline with a local static, the function gives all source files that include it the same
// table. It is built on the first call, whichever caller comes first, so it can be used during
// static initialization too.
inline const std::vector<ItemPaneRow>& ItemPaneRows() {
    // Three rows to read by: {"28005", false, 28005, 0, 3, false} is a popup that starts at entry
    // 0 and is driven to entry 3, which stores 3. {"28014", true, 28014, 0, 1, true} is a check
    // box that starts off and is enabled only with fixes allowed. {"3033", false, 3033, 0, 0,
    // true, true, "unknown", "Press"} is a line edit whose two zeros carry no meaning, the second
    // true being isText.
    static const std::vector<ItemPaneRow> panes = {
        {121,
         "GpevAnnotationsTextType",
         {{"28000", true, 28000, 0, 1, false},
          {"28001", true, 28001, 0, 1, false},
          {"28002", true, 28002, 0, 1, false},
          {"28003", true, 28003, 0, 1, false},
          {"28004", false, 28004, 0, 1, false},
          {"28005", false, 28005, 0, 3, false},
          {"28014", true, 28014, 0, 1, true},
          {"28015", true, 28015, 0, 1, true}},
         true},
        {122,
         "GpevAnnotationsOtherType",
         {{"28006", true, 28006, 0, 1, false},
          {"28018", true, 28018, 0, 1, false},
          {"28007", true, 28007, 0, 1, false},
          {"28008", true, 28008, 0, 1, false},
          {"28009", true, 28009, 0, 1, false},
          {"28013", true, 28013, 0, 1, false},
          {"28012", true, 28012, 0, 1, false},
          {"28010", true, 28010, 0, 1, false},
          {"28016", true, 28016, 0, 1, true}},
         true},
        {6,
         "GpevAnnotationInPrintableArea",
         {{"30039", true, 30039, 0, 1, true}, {"30040", false, 30040, 1, 0, true}},
         true},
        {123,
         "GpevAnnotationsPrintSetting",
         {{"0", false, 0, 0, 1, false}, {"1", true, 1, 0, 1, true}, {"2", false, 2, 0, 1, true}},
         true},
        {139, "GpevAnnotationsHyperlink", {{"3", true, 3, 0, 1, true}}, true},
        {24, "GpevEditingAnnotations", {{"3053", false, 3053, 0, 1, false}}, false},
        {18,
         "GpevSecurityUsage",
         {{"3044", true, 3044, 0, 1, false},
          {"3045", true, 3045, 0, 1, false},
          {"3046", true, 3046, 0, 1, false},
          {"3056", true, 3056, 0, 1, false},
          {"3057", true, 3057, 0, 1, false},
          {"3047", true, 3047, 0, 1, false}},
         false},
        {19, "GpevSecurityPrinting", {{"3048", false, 3048, 1, 0, false}}, false},
        {20, "GpevHighResolutionPrinting", {{"3049", false, 3049, 1, 0, false}}, false},
        {21, "GpevCopyExtractContent", {{"3050", false, 3050, 0, 1, false}}, false},
        {22, "GpevContentAccessibility", {{"3051", false, 3051, 0, 1, false}}, false},
        {23, "GpevSecurityEditingContent", {{"3052", false, 3052, 0, 1, false}}, false},
        {25, "GpevSecurityFillingFormFields", {{"3054", false, 3054, 0, 1, false}}, false},
        {26, "GpevSecurityDocAssembly", {{"3055", false, 3055, 0, 1, false}}, false},
        {9,
         "GpevPDFVersionCheck",
         {{"3000", false, 3000, 1, 0, false},
          {"3001", false, 3001, 3, 5, false},
          {"3002", false, 3002, 1, 4, false},
          {"3003", true, 3003, 0, 1, false},
          {"3004", false, 3004, 2, 0, false},
          {"3005", false, 3005, 0, 2, false},
          {"3012", true, 3012, 0, 1, true},
          {"3013", false, 3013, 1, 5, true}},
         true},
        {3,
         "GpevPDFVersionKey",
         {{"30055", false, 30055, 0, 7, false}, {"30025", true, 30025, 0, 1, true}},
         true},
        {27, "GpevDocumentInfoTitle", {
          {"3020", false, 3020, 0, 1, false},
          {"3021", false, 3021, 0, 0, false, true, "", "Distiller, \"A, B\""},
          {"3032", true, 3032, 0, 1, true},
          {"3033", false, 3033, 0, 0, true, true, "unknown", "Press"}}, true},
        {28, "GpevDocumentInfoSubject", {
          {"3022", false, 3022, 0, 1, false},
          {"3023", false, 3023, 0, 0, false, true, "", "Distiller, \"A, B\""},
          {"3034", true, 3034, 0, 1, true},
          {"3035", false, 3035, 0, 0, true, true, "", "Press"}}, true},
        {29, "GpevDocumentInfoAuthor", {
          {"3024", false, 3024, 0, 1, false},
          {"3025", false, 3025, 0, 0, false, true, "", "Distiller, \"A, B\""},
          {"3036", true, 3036, 0, 1, true},
          {"3037", false, 3037, 0, 0, true, true, "", "Press"}}, true},
        {30, "GpevInfoKeyword", {
          {"3026", false, 3026, 0, 1, false},
          {"3027", false, 3027, 0, 0, false, true, "", "Distiller, \"A, B\""},
          {"3038", true, 3038, 0, 1, true},
          {"3039", false, 3039, 0, 0, true, true, "", "Press"}}, true},
        {31, "GpevDocumentInfoProducer", {
          {"3028", false, 3028, 0, 2, false},
          {"3029", false, 3029, 0, 0, false, true, "", "Acrobat"},
          {"3040", true, 3040, 0, 1, true}}, true},
        {32, "GpevDocumentInfoCreator", {
          {"3030", false, 3030, 0, 1, false},
          {"3031", false, 3031, 0, 0, false, true, "", "Distiller, \"A, B\""},
          {"3041", true, 3041, 0, 1, true},
          {"3042", false, 3042, 0, 0, true, true, "", "Press"}}, true},
        {33, "GpevDocumentInfoDate", {{"3043", true, 3043, 0, 1, true}}, true},
        {15, "GpevBinding", {{"3007", false, 3007, 0, 1, false}, {"3015", true, 3015, 0, 1, true}},
         true},
        {12,
         "GpevDocumentEncoding",
         {{"3006", false, 3006, 0, 1, false}, {"3014", true, 3014, 0, 1, true}},
         true},
        {11, "GpevCompressedObjects", {{"3019", true, 3019, 0, 1, true}}, true},
        {10,
         "GpevCompressionOptimal",
         {{"3018", true, 3018, 0, 1, false}, {"3011", true, 3011, 0, 1, true}},
         true},
        {13, "GpevDamaged", {}, false},
        {16, "GpevFastWebView", {}, false},
        {124, "GpevOtherObjectsJavaScript", {{"29006", true, 29006, 0, 1, true}}, true},
        {125, "GpevOtherObjectsActions", {{"29007", true, 29007, 0, 1, true}}, true},
        {126,
         "GpevOtherObjectsFormFields",
         {{"29000", true, 29000, 0, 1, true}, {"29008", false, 29008, 0, 1, true}},
         true},
        {127, "GpevOtherObjectsThumbnails", {{"29001", true, 29001, 0, 1, true}}, true},
        {128, "GpevOtherObjectsBookmarks", {{"29002", true, 29002, 0, 1, true}}, true},
        {129, "GpevOtherObjectsArticleThreads", {{"29003", true, 29003, 0, 1, true}}, true},
        {130, "GpevOtherObjectsUnusedDestinations", {{"29004", true, 29004, 0, 1, true}}, true},
        {131, "GpevOtherObjectsMarkedContent", {{"29005", true, 29005, 0, 1, true}}, true},
        {119, "GpevLayers", {}, false},
        {145,
         "GpevLayerUsage",
         {{"32000", false, 32000, 0, 2, false}, {"32001", true, 32001, 0, 1, true}},
         true},
        {1, "GpevEmbedPSFragments", {{"30000", true, 30000, 0, 1, true}}, true},
        {5, "GpevUnknownObjects", {}, false},
        {2, "GpevPDFTrapnetAnnotation", {{"30054", false, 30054, 0, 7, false}}, false},
        {14,
         "GpevTrapnetAnnotation",
         {{"3008", true, 3008, 0, 1, false},
          {"3009", true, 3009, 0, 1, false},
          {"3010", true, 3010, 0, 1, false},
          {"3016", true, 3016, 0, 1, true},
          {"3017", false, 3017, 1, 2, true}},
         true},
        {4, "GpevPDFPreSeperatedPages", {}, false},
        {17, "GpevPSDeviceNeeds", {}, false},
    };
    // The reference stays valid until the program ends, so callers can hold it or pointers into
    // its rows. Taking the result by value would copy each row with its nested vector.
    return panes;
}

// The panes of the font, image and page checks, with the check boxes, popups and text fields they
// bind (their length fields, radio buttons and sections are tried in the panes' own suites).
inline const std::vector<ItemPaneRow>& FontImageAndPagePaneRows() {
    // Three popups here store something other than their index and need the last column: entry 0
    // of 26014 stores 0, entry 0 of 26015 stores 4 and entry 0 of 26035 stores 1. Because members
    // are filled by position, these rows have to spell out false and two empty texts to reach it.
    // The 4 and the 1 agree with the maps that ImagePanesTest checks entry by entry.
    static const std::vector<ItemPaneRow> panes = {
        // Fonts.
        {85, "GpevFontTrueType", {{"18004", true, 18004, 0, 1, false},
                                  {"18005", true, 18005, 0, 1, false}}, false},
        {86, "GpevFontType1", {{"18006", true, 18006, 0, 1, false},
                               {"18007", true, 18007, 0, 1, false}}, false},
        {87, "GpevFontType3", {}, false},
        {88, "GpevFontMultipleMaster", {}, false},
        {89, "GpevFontComposite", {{"18008", false, 18008, 2, 0, false}}, false},
        {90, "GpevFontCity", {}, false},
        {91, "GpevFontFromVendor", {
          {"18002", false, 18002, 0, 1, false},
          {"18003", false, 18003, 0, 0, false, true, "", "Linotype"}}, false},
        {92, "GpevFontName", {
          {"18020", false, 18020, 0, 0, false, true, "", "Helvetica-Bold"},
          {"18021", true, 18021, 0, 1, true},
          {"18022", false, 18022, 0, 0, true, true, "", "Times-Roman"}}, true},
        {95, "GpevFontNotEmbedded", {{"18010", true, 18010, 0, 1, false},
                                     {"18011", true, 18011, 0, 1, false},
                                     {"18012", true, 18012, 0, 1, false},
                                     {"18013", false, 18013, 2, 4, false},
                                     {"18016", true, 18016, 0, 1, true}}, true},
        {96, "GpevFontEmbeddedOpenType", {{"18019", true, 18019, 0, 1, true}}, true},
        {97, "GpevFontsEmbeddedCompletely", {{"18014", false, 18014, 1, 0, false},
                                             {"18018", true, 18018, 0, 1, true}}, true},
        {98, "GpevFontsEmbeddedAcrobatFont", {{"18015", true, 18015, 0, 1, true}}, true},
        {99, "GpevFontsEmbeddedForComposite", {}, false},
        {132, "GpevFontStyleBold", {}, false},
        {133, "GpevFontsFontStyleItalic", {}, false},
        {134, "GpevFontStyleOutline", {}, false},
        {144, "GpevFontCorrupt", {{"0", true, 0, 1, 0, false}}, false},
        // Images.
        {107, "GpevImageJPEGCompRatio", {}, false},
        {108, "GpevImagesOPI", {{"26018", true, 26018, 0, 1, true}}, true},
        {109, "GpevImagesAlternateImages", {{"26020", true, 26020, 0, 1, false},
                                            {"26021", true, 26021, 0, 1, true},
                                            {"26022", false, 26022, 0, 1, true}}, true},
        {111, "GpevImagesColorGrayCmpr", {
          {"26001", true, 26001, 0, 1, false},
          {"26002", true, 26002, 0, 1, false},
          {"26003", true, 26003, 0, 1, false},
          {"26004", true, 26004, 0, 1, false},
          {"26005", true, 26005, 0, 1, false},
          {"26006", true, 26006, 0, 1, false},
          {"26013", true, 26013, 0, 1, true},
          {"26014", false, 26014, 2, 0, true, false, "", "", 0},
          {"26015", false, 26015, 4, 0, true, false, "", "", 4}}, true},
        {112, "GpevImagesBlackWhiteCmpr", {
          {"26007", true, 26007, 0, 1, false},
          {"26008", true, 26008, 0, 1, false},
          {"26009", true, 26009, 0, 1, false},
          {"26010", true, 26010, 0, 1, false},
          {"26011", true, 26011, 0, 1, false},
          {"26012", true, 26012, 0, 1, false},
          {"26016", true, 26016, 0, 1, true},
          {"26017", false, 26017, 1, 2, true}}, true},
        {113, "GpevImages16BitsPerChannel", {}, false},
        {114, "GpevImagesRotatedImage", {{"26023", true, 26023, 0, 1, false}}, false},
        {115, "GpevImagesOPIMissing", {}, false},
        {116, "GpevImagesFlipped", {}, false},
        {117, "GpevImagesIncompatibleOPI", {{"26019", false, 26019, 0, 1, false}}, false},
        {118, "GpevImagesSkewed", {}, false},
        {120, "GpevImagesScaled", {{"26025", true, 26025, 0, 1, false}}, false},
        {137, "GpevImagesResolution", {
          {"26028", false, 26028, 0, 1, false},
          {"26039", false, 26039, 0, 1, false},
          {"26029", false, 26029, 0, 3, false},
          {"26037", true, 26037, 0, 1, false},
          {"26040", true, 26040, 0, 1, false},
          {"26033", true, 26033, 0, 1, true},
          {"26035", false, 26035, 2, 0, true, false, "", "", 1}}, true},
        // Pages.
        {34, "GpevPageBoxLayout", {{"6000", false, 6000, 1, 0, false},
                                   {"6004", true, 6004, 0, 1, true}}, true},
        {35, "GpevPositionMediaBox", {{"6071", true, 6071, 0, 1, true}}, true},
        {36, "GpevDifferentPageSize", {{"6018", true, 6018, 0, 1, true},
                                       {"6020", false, 6020, 0, 1, true},
                                       {"6024", false, 6024, 1, 0, true}}, true},
        {37, "GpevDifferentPageOrientations", {{"6025", true, 6025, 0, 1, true},
                                               {"6027", false, 6027, 2, 1, true}}, true},
        {38, "GpevPageSize", {{"6018", true, 6018, 0, 1, true},
                              {"6073", true, 6073, 1, 0, false},
                              {"6032", false, 6032, 1, 0, true}}, true},
        {39, "GpevPageSizeFitToColumns", {{"6030", true, 6030, 0, 1, true}}, true},
        {40, "GpevPageSizeFitToRows", {{"6031", true, 6031, 0, 1, true}}, true},
        {41, "GpevScaledPage", {{"6033", true, 6033, 0, 1, true},
                                {"6034", false, 6034, 0, 1, true}}, true},
        {42, "GpevEmptyPage", {{"6039", true, 6039, 0, 1, false},
                               {"6040", false, 6040, 0, 3, false},
                               {"6074", true, 6074, 0, 1, false},
                               {"6052", true, 6052, 0, 1, true}}, true},
        {45, "GpevPageSafeTypeZone", {{"6044", false, 6044, 0, 2, false},
                                      {"6045", true, 6045, 0, 1, false},
                                      {"6050", true, 6050, 0, 1, false},
                                      {"6051", true, 6051, 0, 1, false}}, false},
        {46, "GpevPageBleed", {{"6063", false, 6063, 0, 1, false},
                               {"6062", true, 6062, 0, 1, false},
                               {"6068", true, 6068, 0, 1, false},
                               {"6070", true, 6070, 0, 1, false},
                               {"6069", true, 6069, 0, 1, true}}, true},
    };
    // Shares no item type with ItemPaneRows, so a suite can go through both tables in turn without
    // meeting a pane twice.
    return panes;
}
