#pragma once

// The item panes by item type, with the widgets each binds (found by their object names), the
// class defaults they show and a value each is driven to. Suites of the panes and of the
// profile editor drive them from this one table.

#include <cstdint>
#include <vector>

// A bound widget: a check box (bool) or a popup (its index as a long).
struct ItemPaneBound {
    const char* name;
    bool isBox;
    int32_t key;
    int32_t defaultValue;
    // The value the widget is driven to; a check box is toggled.
    int32_t driven;
    // Enabled only while fixes are allowed.
    bool fix;
    // A line edit holding text, shown and written as such.
    bool isText = false;
    const char* defaultText = "";
    const char* drivenText = "";
};

struct ItemPaneRow {
    int32_t type;
    const char* className;
    std::vector<ItemPaneBound> bound;
    bool fixTip;
};

inline const std::vector<ItemPaneRow>& ItemPaneRows() {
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
    return panes;
}
