/*
 * Supplies the expected values for check items and their fixes as constant data. Tables() and
 * FixTables() each return a list of rows, and both kinds of row describe their settings with the
 * same Setting type, whose numbers are read according to its Kind. Text values go through kTexts
 * by index, so one numeric type serves all settings. Range and Join only help to build a row with
 * a long run of similar keys.
 */
#pragma once

// The settings of the annotation, colour, document-state and page-geometry items as their
// tables give them: per type the key, kind, default and another value of each own setting, in
// the order of the defaults, with the item's identity. The tests check the items against these
// tables; nothing here is read from the items themselves.

#include <cstdint>
#include <vector>

namespace checkitemtables {

// Tells how the two numbers of a Setting are to be read: as the value itself for kBool, kLong and
// kDouble, as an index for kText, and not at all for kICC.
enum Kind { kBool, kLong, kDouble, kText, kICC };

// A double holds every int32_t exactly, so flags, integers and text indexes lose nothing here. For
// example, {11064, kText, 0, 3} means the empty text by default and "PANTONE 185 C" as the other
// value. Since texts are named by position, new ones belong at the end of kTexts; one inserted
// earlier would shift the meaning of existing rows.
struct Setting {
    int32_t key;
    Kind kind;
    // For a bool: 0 or 1; for a text: the index into kTexts; unused for an ICC setting.
    double byDefault;
    // May equal the default, as for key 11022 (0 and 0) or 30009 (1 and 1), so a test can't assume
    // that every setting changes between the two sets of values.
    double other;
};

// The texts the "other" values of text settings name (index 0 is the empty default).
inline const char* const kTexts[] = {"", "Gold, Silver", "Bronze", "PANTONE 185 C", "Ré Spot",
                                     // The output-intent and fix items.
                                     "CGATS TR 001", "http://www.color.org", "CMYK", "Unknown",
                                     "FOGRA39", "http://a.example/x.icc"};

// Rows are filled by position, so the field order is part of the tables. Swapping two int32_t
// fields would still compile and silently exchange their values in every row.
struct ItemTable {
    // Identifies the item. The name can't do that, since types 2 and 14 are both "Trapnet
    // annotation".
    int32_t type;
    const char* name;
    // The version written for the defaults and for the other values.
    int32_t defaultVersion;
    // Goes with all the "other" values taken together. It is 2 where they need a different version
    // from the defaults, as for type 122, and equals defaultVersion elsewhere, as for type 121.
    int32_t otherVersion;
    // The order counts and isn't numeric: in type 122, key 28018 stands between 28006 and 28007.
    // Sorting the rows would lose it. Empty for an item without settings of its own, such as type
    // 56.
    std::vector<Setting> settings;
};

// Both ends are included, so Range(11029, 11054, ...) gives 26 settings that differ only in their
// key. The result is empty if first is greater than last.
inline std::vector<Setting> Range(int32_t first, int32_t last, Kind kind, double byDefault,
                                  double other) {
    std::vector<Setting> out;
    for (int32_t key = first; key <= last; ++key)
        out.push_back({key, kind, byDefault, other});
    return out;
}

// Takes a by value, so the caller's vector stays as it was while the copy grows. The settings of b
// follow those of a with neither sorting nor removal of duplicates; for type 57 that makes 15
// listed settings and then 26 from Range, 41 in all.
inline std::vector<Setting> Join(std::vector<Setting> a, const std::vector<Setting>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const std::vector<ItemTable>& Tables() {
    // Built on the first call and kept until the program ends, so references to rows stay valid
    // between calls. As the function is inline, all source files that include this header share
    // the one table.
    static const std::vector<ItemTable> tables = {
        {6, "Annotation in printable area", 1, 1, {{30039, kBool, 0, 1}, {30040, kLong, 1, 0}}},
        {121,
         "Text type",
         1,
         1,
         {{28000, kBool, 0, 1},
          {28001, kBool, 0, 1},
          {28002, kBool, 0, 1},
          {28003, kBool, 0, 1},
          {28004, kLong, 0, 1},
          {28005, kLong, 0, 3},
          {28014, kBool, 0, 1},
          {28015, kBool, 0, 1}}},
        {122,
         "Other type",
         1,
         2,
         {{28006, kBool, 0, 1},
          {28018, kBool, 0, 1},
          {28007, kBool, 0, 1},
          {28008, kBool, 0, 1},
          {28009, kBool, 0, 1},
          {28013, kBool, 0, 1},
          {28012, kBool, 0, 1},
          {28010, kBool, 0, 1},
          {28016, kBool, 0, 1}}},
        {139, "External hyperlink", 1, 1, {{3, kBool, 0, 1}}},
        {123, "Print setting", 1, 1, {{0, kLong, 0, 1}, {1, kBool, 0, 1}, {2, kLong, 0, 1}}},
        {15, "Binding", 1, 1, {{3007, kLong, 0, 1}, {3015, kBool, 0, 1}}},
        {55, "Color: Calibrated gray", 1, 1, {{11009, kBool, 0, 1}}},
        {54, "Color: Calibrated RGB", 1, 1, {{11004, kBool, 0, 1}}},
        {67, "ICC: default color spaces", 1, 1, {{11073, kBool, 0, 1}}},
        {64, "ICC based", 1, 1, {{11006, kBool, 0, 1}}},
        {135, "ICC: unwanted profile text/lineart", 1, 1, {{11091, kBool, 0, 1}}},
        {136, "ICC: unwanted profile image", 1, 1, {{11092, kBool, 0, 1}}},
        {73, "ICC: wrong profile text/lineart", 1, 1, {{11087, kLong, 0, 1}, {11089, kBool, 0, 1}}},
        {74, "ICC: wrong profile images", 1, 1, {{11088, kLong, 0, 1}, {11090, kBool, 0, 1}}},
        {52, "Color: Impure black", 1, 1, {{11008, kBool, 0, 1}}},
        {51, "Color: Impure gray", 1, 1, {{11007, kBool, 0, 1}}},
        {56, "Color: Indexed", 1, 1, {}},
        {53, "Color: Lab", 1, 1, {{11005, kBool, 0, 1}}},
        {57, "Number of separations", 1, 2,
         Join({{11020, kLong, 4, 1},
               {11021, kLong, 0, 7},
               {11022, kBool, 0, 0},
               {11023, kBool, 0, 1},
               {11024, kBool, 0, 1},
               {11025, kText, 0, 1},
               {11026, kBool, 0, 1},
               {11027, kLong, 0, 4},
               {11094, kBool, 0, 1},
               {11095, kBool, 0, 0},
               {11096, kBool, 0, 1},
               {11097, kBool, 0, 0},
               {11056, kBool, 1, 0},
               {11093, kBool, 1, 0},
               {11028, kText, 0, 2}},
              Range(11029, 11054, kText, 0, 0))},
        {63, "NChannel", 1, 1, {{11063, kBool, 0, 1}}},
        {72, "Not suited for calibrated display", 1, 1, {{11085, kBool, 0, 1}}},
        {71, "Not suited for viewing", 1, 1, {{11086, kBool, 0, 1}}},
        {68, "Pattern or shading", 1, 1, {}},
        {50,
         "Color: RGB",
         1,
         1,
         {{11011, kBool, 1, 0}, {11015, kBool, 0, 1}, {11003, kBool, 0, 1}}},
        {58,
         "Spot color",
         1,
         1,
         {{11018, kBool, 1, 0}, {11016, kBool, 0, 1}, {11017, kLong, 2, 4}, {11057, kBool, 0, 1}}},
        {59, "Spot color \"All\"", 1, 1, {{11019, kLong, 2, 3}, {11058, kBool, 0, 1}}},
        {70,
         "Wrong spot color",
         1,
         1,
         {{11064, kText, 0, 3},
          {11065, kBool, 0, 1},
          {11066, kLong, 0, 1},
          {11067, kDouble, 0, 100},
          {11068, kDouble, 0, 50.5},
          {11069, kDouble, 0, 0.25},
          {11070, kDouble, 0, 12.5},
          {11071, kBool, 0, 1},
          {11072, kText, 0, 4}}},
        {11, "Compressed objects", 1, 1, {{3019, kBool, 0, 1}}},
        {10, "Compression not optimal", 1, 1, {{3018, kBool, 0, 1}, {3011, kBool, 0, 1}}},
        {22, "Security: Content accessibility", 1, 1, {{3051, kLong, 0, 1}}},
        {21, "Security: Copying or extracting content", 1, 1, {{3050, kLong, 0, 1}}},
        {13, "Damaged", 1, 1, {}},
        {8,
         "Default color spaces",
         1,
         1,
         {{30041, kBool, 0, 1}, {30042, kICC, 0, 0}, {30043, kICC, 0, 0}, {30044, kICC, 0, 0}}},
        {37, "Different page orientations", 1, 1, {{6027, kLong, 2, 0}, {6025, kBool, 0, 1}}},
        {36,
         "Different page sizes",
         1,
         1,
         {{6018, kBool, 0, 1},
          {6020, kLong, 0, 2},
          {6021, kDouble, 0, 595.5},
          {6022, kDouble, 0, 842.25},
          {6023, kLong, 4, 3},
          {6024, kLong, 1, 0}}},

        // The PDF-standards items and the version, trapping, output-intent and media-box items.
        {2, "Trapnet annotation", 1, 2, {{30054, kLong, 0, 6}}},
        {3, "Version Key", 1, 2, {{30055, kLong, 0, 7}, {30025, kBool, 0, 1}}},
        {4, "Pre-separated pages", 1, 1, {}},
        {7,
         "Output Intent",
         1,
         2,
         {{30056, kLong, 0, 6},
          {30048, kBool, 0, 1},
          {30049, kLong, 0, 1},
          {30050, kBool, 0, 1},
          {30051, kLong, 0, 2},
          {30045, kText, 5, 9},
          {30046, kText, 6, 4},
          {30005, kText, 5, 0},
          {30006, kText, 6, 1},
          {30004, kBool, 0, 1},
          {30002, kBool, 0, 1},
          {30047, kText, 7, 2},
          {30007, kText, 7, 3},
          {30057, kText, 0, 10},
          {30052, kICC, 0, 0}}},
        {9,
         "PDF Version",
         1,
         2,
         {{3000, kLong, 1, 0},
          {3001, kLong, 3, 0},
          {3002, kLong, 1, 6},
          {3003, kBool, 0, 1},
          {3004, kLong, 2, 5},
          {3005, kLong, 0, 3},
          {3012, kBool, 0, 1},
          {3013, kLong, 1, 6}}},
        {14,
         "Trapnet annotation",
         1,
         1,
         {{3008, kBool, 0, 1},
          {3009, kBool, 0, 1},
          {3010, kBool, 0, 1},
          {3017, kLong, 1, 2},
          {3016, kBool, 0, 1}}},
        {17, "PostScript device needs", 1, 1, {}},
        {35, "Position media box", 1, 1, {{6071, kBool, 0, 1}}},
        {47, "PDF/X Compliancy", 1, 2, {{30053, kLong, 0, 8}, {30001, kBool, 0, 1}}},
        {48, "PDF/A Compliancy", 1, 1, {{30058, kLong, 1, 3}, {30059, kBool, 0, 1}}},
        {147, "PDF 2.0 features used", 1, 1, {{30062, kBool, 0, 1}}},
    };
    return tables;
}

// The fixes of the PDF-standards items, made for a PDF/X-1a:2001 item unless a fix belongs to
// another standard: per kind its name, the versions written for the defaults and the other
// values, and its own settings in the order of the defaults.
struct FixTable {
    // A number for the fix itself, not a value of the enum Kind, which describes settings.
    int32_t kind;
    // Not unique: "Output Intent" names kinds 3 and 14, and "PDF Version" names kinds 4 and 16.
    // Look a fix up by kind.
    const char* name;
    // Has to be read together with pdfx. Kinds 2 and 14 both have code 1, but pdfx is true for the
    // first and false for the second.
    int32_t versionCode;
    bool pdfx;
    int32_t defaultVersion;
    // Differs from defaultVersion only for kind 15, where the other value turns key 30061 from 1
    // to 0.
    int32_t otherVersion;
    // Keys are unique only within one row. Key 30006 occurs in item type 7 and in fix kinds 3 and
    // 14, with the same default index 6 but the other values 1, 4 and 0, so a lookup needs the
    // item or fix as well as the key.
    std::vector<Setting> settings;
};

inline const std::vector<FixTable>& FixTables() {
    // Text indexes point into the same kTexts as those of the items: kind 7 has {30015, kText, 8,
    // 4}, so its title is "Unknown" by default and "Ré Spot" as the other value. Kinds 4, 9, 13
    // have no settings, which leaves only their name and versions to compare.
    static const std::vector<FixTable> tables = {
        {0, "Image compression", 0, true, 1, 1, {{30011, kLong, 1, 0}, {30012, kLong, 0, 3}}},
        {1, "1-bit image compression", 0, true, 1, 1, {{30013, kLong, 0, 1}}},
        {2,
         "Set default color space",
         1,
         true,
         1,
         1,
         {{30008, kBool, 1, 0},
          {30010, kBool, 1, 0},
          {30009, kBool, 1, 1},
          {30036, kICC, 0, 0},
          {30037, kICC, 0, 0},
          {30038, kICC, 0, 0}}},
        {3,
         "Output Intent",
         0,
         true,
         1,
         1,
         {{30002, kBool, 1, 0},
          {30004, kBool, 0, 1},
          {30005, kText, 5, 9},
          {30006, kText, 6, 4},
          {30007, kText, 7, 0},
          {30003, kICC, 0, 0}}},
        {4, "PDF Version", 0, true, 1, 1, {}},
        {5, "Page scaling factor", 0, true, 1, 1, {{30024, kLong, 0, 1}}},
        {6, "Transfer curves", 0, true, 1, 1, {{30031, kLong, 1, 0}}},
        {7, "Document title", 0, true, 1, 1, {{30015, kText, 8, 4}}},
        {8,
         "Convert to CMYK",
         0,
         true,
         1,
         1,
         {{30026, kBool, 0, 1},
          {30027, kBool, 0, 1},
          {30028, kBool, 0, 1},
          {30029, kBool, 0, 1},
          {30030, kBool, 1, 0}}},
        {9, "Transparency", 0, true, 1, 1, {}},
        {10,
         "Trim box",
         0,
         true,
         1,
         1,
         {{30032, kDouble, 0, 1.5},
          {30033, kDouble, 0, 2.25},
          {30034, kDouble, 0, 3},
          {30035, kDouble, 0, 4.75}}},
        {11, "Trapped flag", 0, true, 1, 1, {{30014, kLong, 1, 2}}},
        {12,
         "PDF/X compliant viewer preferences",
         2,
         true,
         1,
         1,
         {{30016, kBool, 1, 0},
          {30017, kBool, 1, 1},
          {30018, kBool, 1, 0},
          {30019, kBool, 1, 1},
          {30020, kLong, 0, 1},
          {30021, kLong, 0, 5},
          {30022, kLong, 0, 1},
          {30023, kLong, 0, 1}}},
        {13, "XMP file identifiers", 4, true, 1, 1, {}},
        {14,
         "Output Intent",
         1,
         false,
         1,
         1,
         {{30002, kBool, 1, 0},
          {30060, kBool, 0, 1},
          {30005, kText, 5, 9},
          {30006, kText, 6, 0},
          {30007, kText, 7, 4},
          {30003, kICC, 0, 0}}},
        {15, "Well-formed XMP metadata", 4, true, 1, 2, {{30061, kBool, 1, 0}}},
        {16, "PDF Version", 1, false, 1, 1, {{30063, kLong, 5, 0}}},
    };
    return tables;
}

} // namespace checkitemtables
