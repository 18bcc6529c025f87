/*
 * Registers the characterized printing conditions as numbered texts of the string tables and reads
 * them back by row. The constant array is read only while registering; the lookups go by the
 * registered texts, so they find none of these rows until RegisterOutputConditionTexts has run. A
 * text's id is the base of its column plus its row: FOGRA39 is row 56, so its identifier is text
 * 500056 and its description text 500356. RowText keeps a row inside its column,
 * IndexedMessageText adds the rules for choice lists, and FindOutputCondition goes the other way,
 * from texts to a row.
 */
#include "graphics/colour/GCOutputConditions.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

#include <string>
#include <vector>

namespace {

// One value serves the whole list, yet it is registered once per row, so that readers reach it by
// base and row like the other fields. A condition with another colour space would need a field in
// OutputCondition.
constexpr const char* kColorSpace = "CMYK";
// The literals below are plain ASCII, which has the same bytes in UTF-8. A row with other
// characters must be stored as UTF-8 to match this name.
constexpr const char* kEncoding = "UTF8Encoding";

// One row of the list. Its position in kConditions is its row number and so fixes its five text
// ids; inserting or moving a row renumbers those after it, while appending keeps the existing ids.
// The number of rows must equal kGCOutputConditionCount: one row too many does not compile, but
// one too few leaves a last row of null pointers, from which no std::string may be made.
struct OutputCondition {
    // FindOutputCondition compares this text as a whole, so its spelling matters down to the
    // spaces, as in "NW-NE F40".
    const char* identifier;
    // Rows of the first block (older names that the registry kept) carry their identifier in
    // front of the description, as the registry lists them.
    bool identifierInDescription;
    // Only for display: the search compares identifiers and registry names, so rewording a
    // description does not change which row is found. It must not be null, even when there is
    // nothing to say.
    const char* description;
};

// Descriptions follow the ICC characterization data registry; where it gives no more than the
// data set, so do we.
constexpr OutputCondition kConditions[kGCOutputConditionCount] = {
    {"CGATS TR 001", true, "SWOP (Publication) printing in USA"},
    {"OF-COM-PO-P1-F60", true,
     "Offset commercial and specialty printing according to ISO 12647-2, positive plates, paper "
     "type 1 (gloss coated), screen frequency 60/cm."},
    {"OF-COM-PO-P2-F60", true,
     "Offset commercial and specialty printing according to ISO 12647-2, positive plates, paper "
     "type 2 (matte coated), screen frequency 60/cm."},
    {"OF-COM-PO-P3-F60", true,
     "Offset commercial and specialty printing according to ISO 12647-2, positive plates, paper "
     "type 3 (gloss coated web), screen frequency 60/cm."},
    {"OF-COM-PO-P4-F60", true,
     "Offset commercial and specialty printing according to ISO 12647-2, positive plates, paper "
     "type 4 (uncoated white), screen frequency 60/cm."},
    {"OF-COM-NE-P1-F60", true,
     "Offset commercial and specialty printing according to ISO 12647-2, negative plates, paper "
     "type 1 (gloss coated), screen frequency 60/cm."},
    {"OF-COM-NE-P2-F60", true,
     "Offset commercial and specialty printing according to ISO 12647-2, negative plates, paper "
     "type 2 (matte coated), screen frequency 60/cm."},
    {"OF-COM-NE-P3-F60", true,
     "Offset commercial and specialty printing according to ISO 12647-2, negative plates, paper "
     "type 3 (gloss coated web), screen frequency 60/cm."},
    {"OF-COM-NE-P4-F60", true,
     "Offset commercial and specialty printing according to ISO 12647-2, negative plates, paper "
     "type 4 (uncoated white), screen frequency 60/cm."},
    {"SC-GC2-CO-F30", true, ""},
    {"NW-NE F40", true, ""},
    {"FOGRA1", false, "FOGRA characterization data set 1, offset printing."},
    {"FOGRA2", false, "FOGRA characterization data set 2, offset printing."},
    {"FOGRA3", false, "FOGRA characterization data set 3, offset printing."},
    {"FOGRA4", false, "FOGRA characterization data set 4, offset printing."},
    {"FOGRA5", false, "FOGRA characterization data set 5, offset printing."},
    {"FOGRA6", false, "FOGRA characterization data set 6, offset printing."},
    {"FOGRA7", false, "FOGRA characterization data set 7, offset printing."},
    {"FOGRA8", false, "FOGRA characterization data set 8, offset printing."},
    {"FOGRA9", false, "FOGRA characterization data set 9, offset printing."},
    {"FOGRA11", false,
     "Offset commercial and specialty printing according to ISO 12647-2, positive plates, paper "
     "type 1 or 2 (gloss or matte coated), screen frequency 60/cm, measured on black backing."},
    {"FOGRA12", false,
     "FOGRA characterization data set 12, offset printing according to ISO 12647-2."},
    {"FOGRA13", false,
     "FOGRA characterization data set 13, offset printing according to ISO 12647-2."},
    {"FOGRA14", false,
     "FOGRA characterization data set 14, offset printing according to ISO 12647-2."},
    {"FOGRA15", false,
     "Offset commercial and specialty printing according to ISO 12647-2, positive plates, paper "
     "type 1 or 2 (gloss or matte coated), screen frequency 60/cm, measured on self backing."},
    {"FOGRA16", false,
     "FOGRA characterization data set 16, offset printing according to ISO 12647-2."},
    {"FOGRA17", false,
     "FOGRA characterization data set 17, offset printing according to ISO 12647-2."},
    {"FOGRA18", false,
     "FOGRA characterization data set 18, offset printing according to ISO 12647-2."},
    {"FOGRA19", false,
     "FOGRA characterization data set 19, offset printing according to ISO 12647-2."},
    {"FOGRA20", false,
     "FOGRA characterization data set 20, offset printing according to ISO 12647-2."},
    {"FOGRA21", false,
     "FOGRA characterization data set 21, offset printing according to ISO 12647-2."},
    {"FOGRA22", false,
     "FOGRA characterization data set 22, offset printing according to ISO 12647-2."},
    {"FOGRA23", false,
     "FOGRA characterization data set 23, offset printing according to ISO 12647-2."},
    {"FOGRA24", false,
     "FOGRA characterization data set 24, offset printing according to ISO 12647-2."},
    {"FOGRA25", false,
     "FOGRA characterization data set 25, offset printing according to ISO 12647-2."},
    {"FOGRA26", false,
     "FOGRA characterization data set 26, offset printing according to ISO 12647-2."},
    {"FOGRA27", false,
     "Offset commercial and specialty printing according to ISO 12647-2:2004, positive plates, "
     "paper type 1 or 2 (gloss or matte coated offset, 115 g/m2), screen frequency 60/cm."},
    {"FOGRA28", false,
     "Offset commercial and specialty printing according to ISO 12647-2:2004, positive plates, "
     "paper type 3 (glossy coated web offset, 60 g/m2), screen frequency 60/cm."},
    {"FOGRA29", false,
     "Offset commercial and specialty printing according to ISO 12647-2:2004, positive plates, "
     "paper type 4 (uncoated white offset, 120 g/m2), screen frequency 60/cm."},
    {"FOGRA30", false,
     "Offset commercial and specialty printing according to ISO 12647-2:2004, positive plates, "
     "paper type 5 (uncoated yellowish offset, 115 g/m2), screen frequency 60/cm."},
    {"FOGRA31", false,
     "FOGRA characterization data set 31, offset printing according to ISO 12647-2:2004."},
    {"FOGRA32", false,
     "FOGRA characterization data set 32, offset printing according to ISO 12647-2:2004."},
    {"FOGRA33", false,
     "FOGRA characterization data set 33, offset printing according to ISO 12647-2:2004."},
    {"FOGRA34", false,
     "FOGRA characterization data set 34, offset printing according to ISO 12647-2:2004."},
    {"FOGRA35", false,
     "FOGRA characterization data set 35, offset printing according to ISO 12647-2:2004."},
    {"FOGRA36", false,
     "FOGRA characterization data set 36, offset printing according to ISO 12647-2:2004."},
    {"FOGRA37", false,
     "FOGRA characterization data set 37, offset printing according to ISO 12647-2:2004."},
    {"FOGRA38", false,
     "FOGRA characterization data set 38, offset printing according to ISO 12647-2:2004."},
    {"IFRA22", false, "Coldset offset printing on newsprint (IFRA characterization data set 22)."},
    {"IFRA28", false, "Coldset offset printing on newsprint (IFRA characterization data set 28)."},
    {"IFRA26", false,
     "Coldset offset printing on standard newsprint according to ISO 12647-3:2004, screen "
     "frequency 40/cm."},
    {"IFRA30", false,
     "Coldset offset printing on improved newsprint according to ISO 12647-3:2005 (IFRA "
     "characterization data set 30)."},
    {"JC200103", false,
     "Japan Color 2001 Coated: sheet-fed offset printing on coated paper in Japan."},
    {"JC200104", false,
     "Japan Color 2001 Uncoated: sheet-fed offset printing on uncoated paper in Japan."},
    {"JCN2002", false, "Japan Color 2002 Newspaper: newspaper printing in Japan."},
    {"JCW2003", false,
     "Japan Color 2003 Web Coated: web offset printing on coated paper in Japan."},
    {"FOGRA39", false,
     "OFCOM. ISO 12647-2:2004 / Amd 1, Offset commercial and specialty printing according to "
     "ISO 12647-2, paper type 1 or 2 (gloss or matte coated offset, 115 g/m2), screen frequency "
     "60/cm."},
    {"FOGRA40", false,
     "Web offset printing according to ISO 12647-2:2004 / Amd 1 on supercalendered (SC) paper, "
     "screen frequency 60/cm."},
    {"EUROSB104", false, "Euroscale coated: sheet-fed offset printing on coated paper."},
    {"EUROSB204", false, "Euroscale uncoated: sheet-fed offset printing on uncoated paper."},
    {"CGATS TR 006", false,
     "GRACoL: commercial offset printing in the USA on grade 1 coated paper, screen frequency "
     "60/cm."},
    {"CGATS TR 003", false,
     "SWOP: web offset publication printing in the USA on grade 3 coated paper."},
    {"CGATS TR 005", false,
     "SWOP: web offset publication printing in the USA on grade 5 coated paper."},
    {"CGATS TR 002", false, "SNAP: coldset offset printing on newsprint in the USA."},
    {"FOGRA41", false,
     "Web offset printing according to ISO 12647-2 on machine finished coated (MFC) paper."},
    {"FOGRA42", false,
     "Web offset printing according to ISO 12647-2 on standard newsprint (SNP) paper."},
    {"FOGRA43", false,
     "Offset printing according to ISO 12647-2 on paper type 1 or 2 (gloss or matte coated) with "
     "a non-periodic screen of 20 micrometres."},
    {"FOGRA44", false,
     "Offset printing according to ISO 12647-2 on paper type 4 (uncoated white) with a "
     "non-periodic screen of 30 micrometres."},
    {"FOGRA45", false,
     "Web offset printing according to ISO 12647-2 on improved light weight coated (LWC) paper."},
    {"FOGRA46", false,
     "Web offset printing according to ISO 12647-2 on standard light weight coated (LWC) paper."},
    {"FOGRA47", false,
     "Offset printing according to ISO 12647-2 on paper type 4 (uncoated white), screen frequency "
     "60/cm."},
    {"FOGRA48", false,
     "FOGRA characterization data set 48, offset printing according to ISO 12647-2."},
    {"FOGRA49", false,
     "FOGRA characterization data set 49, offset printing according to ISO 12647-2."},
    {"FOGRA50", false,
     "FOGRA characterization data set 50, offset printing according to ISO 12647-2."},
    {"FOGRA51", false,
     "Offset printing according to ISO 12647-2:2013, print condition 1 (premium coated paper), "
     "measurement condition M1."},
    {"FOGRA52", false,
     "Offset printing according to ISO 12647-2:2013, print condition 5 (wood-free uncoated white "
     "paper), measurement condition M1."},
    {"FOGRA53", false,
     "FOGRA characterization data set 53, offset printing according to ISO 12647-2:2013."},
    {"FOGRA54", false,
     "FOGRA characterization data set 54, offset printing according to ISO 12647-2:2013."},
    {"CGATS21-2 CRPC1", false,
     "Characterized reference printing condition 1 of CGATS 21-2 (the smallest gamut)."},
    {"CGATS21-2 CRPC2", false, "Characterized reference printing condition 2 of CGATS 21-2."},
    {"CGATS21-2 CRPC3", false, "Characterized reference printing condition 3 of CGATS 21-2."},
    {"CGATS21-2 CRPC4", false, "Characterized reference printing condition 4 of CGATS 21-2."},
    {"CGATS21-2 CRPC5", false, "Characterized reference printing condition 5 of CGATS 21-2."},
    {"CGATS21-2 CRPC6", false,
     "Characterized reference printing condition 6 of CGATS 21-2 (premium coated paper)."},
    {"CGATS21-2 CRPC7", false,
     "Characterized reference printing condition 7 of CGATS 21-2 (the largest gamut)."},
};

// Hands one group of texts to the string tables under one language. The entries refer to strings
// held elsewhere, which must stay alive and unchanged until this call returns.
void Register(const char* language, const std::vector<GStringTableBuiltInEntry>& entries) {
    // The largest group has 170 entries, two columns of 85 rows, so narrowing the size to int32_t
    // loses nothing.
    RegisterStringTable(language, kEncoding, entries.data(), int32_t(entries.size()), false);
}

} // namespace

// Must run before the lookups below are of use: without these texts, and with no other table
// supplying them, CountOutputConditions gives 0 and FindOutputCondition gives -1.
void RegisterOutputConditionTexts() {
    // The descriptions of the first block are composed, so their texts live here while the
    // tables copy them.
    std::vector<std::string> descriptions;
    descriptions.reserve(kGCOutputConditionCount);
    // Exactly one string is added per row, in row order, so the index into descriptions is the row
    // number used for the ids further down.
    for (const OutputCondition& condition : kConditions) {
        // Row 0 becomes "CGATS TR 001", a space, a line break and then "SWOP (Publication)
        // printing in USA". The FOGRA1 row takes its description unchanged.
        descriptions.push_back(condition.identifierInDescription
                                   ? std::string(condition.identifier) + " \n" +
                                         condition.description
                                   : std::string(condition.description));
    }

    // The columns are grouped by language, since a registration covers one language. Identifiers
    // and registry names are neutral because they are matched as text and should not vary with the
    // user's language. The lookup tries the neutral texts last, after the current language and
    // English.
    std::vector<GStringTableBuiltInEntry> neutral;
    std::vector<GStringTableBuiltInEntry> english;
    std::vector<GStringTableBuiltInEntry> colorSpaces;
    for (int32_t row = 0; row < kGCOutputConditionCount; ++row)
        neutral.push_back({kGCOutputConditionIdentifierBase + row, kConditions[row].identifier});
    for (int32_t row = 0; row < kGCOutputConditionCount; ++row)
        neutral.push_back({kGCOutputConditionRegistryNameBase + row, kICCRegistryName});
    // The same identifier as in the first column, but registered as English. The lookup tries the
    // current language before English, so a table for that language can word the condition
    // differently while the neutral identifier stays as it is.
    for (int32_t row = 0; row < kGCOutputConditionCount; ++row)
        english.push_back({kGCOutputConditionInfoBase + row, kConditions[row].identifier});
    // The pointers from c_str() stay valid because descriptions is complete by now and is not
    // changed again. Adding to it after this point could move the strings and leave the entries
    // dangling.
    for (int32_t row = 0; row < kGCOutputConditionCount; ++row)
        english.push_back(
            {kGCOutputConditionDescriptionBase + row, descriptions[size_t(row)].c_str()});
    for (int32_t row = 0; row < kGCOutputConditionCount; ++row)
        colorSpaces.push_back({kGCOutputConditionColorSpaceBase + row, kColorSpace});

    Register(kNeutralLanguageCode, neutral);
    Register(kDefaultLanguageCode, english);
    Register(kNeutralLanguageCode, colorSpaces);
}

namespace {

// Each column has a hundred ids; a row beyond them would read the next column's texts (row 100 of
// the identifiers is the first registry name), one below them the texts registered below.
constexpr int32_t kColumnWidth = 100;

// Reads one field of one row; base chooses the column. Row 56 with the colour-space base 500400
// reads text 500456. Rows outside 0 to 99 are not looked up and give the empty text.
GString RowText(int32_t base, int32_t row) {
    GString text;
    if (row >= 0 && row < kColumnWidth)
        LookupLocalizedString(base + row, text);
    return text;
}

} // namespace

// The order of the tests matters: -1 stands for no choice and must give the empty text before the
// range test would send it to the fallback. With the 85 rows registered here, row 84 gives its
// text, while row 85 and row -2 give the fallback.
GString IndexedMessageText(int32_t row, const GString& fallback, int32_t base) {
    if (row == -1)
        return GString();
    // The rows are counted anew on each call, so texts registered since the last call are taken
    // into account. A counted row that lacks a text in the requested column gives the empty text,
    // not the fallback, because the count looks at identifiers alone.
    if (row >= 0 && row < CountOutputConditions())
        return RowText(base, row);
    return fallback;
}

// Looks up identifiers from row 0 until one is missing. With only the rows registered here, texts
// 500000 to 500084 are found and 500085 is not, which gives 85. A gap ends the count: were row 10
// missing, the result would be 10 even with later rows present.
int32_t CountOutputConditions() {
    GString text;
    int32_t count = 0;
    // The width is tested first, so a full column stops at 100 instead of going on into the
    // registry names. The text itself is not used, only whether it was found.
    while (count < kColumnWidth &&
           LookupLocalizedString(kGCOutputConditionIdentifierBase + count, text))
        ++count;
    return count;
}

// This getter and the next two make a single lookup and do not count the rows. They have no
// fallback, so a row without a text and row -1 look alike to the caller.
GString GetOutputConditionIdentifier(int32_t row) {
    return RowText(kGCOutputConditionIdentifierBase, row);
}

GString GetOutputConditionRegistryName(int32_t row) {
    return RowText(kGCOutputConditionRegistryNameBase, row);
}

GString GetOutputConditionColorSpace(int32_t row) {
    return RowText(kGCOutputConditionColorSpaceBase, row);
}

// The result is a separate string that is complete before out is assigned, so fallback and out may
// be the same object.
void GetOutputConditionIdentifierOr(int32_t row, const GString& fallback, GString& out) {
    out = IndexedMessageText(row, fallback, kGCOutputConditionIdentifierBase);
}

void GetOutputConditionRegistryNameOr(int32_t row, const GString& fallback, GString& out) {
    out = IndexedMessageText(row, fallback, kGCOutputConditionRegistryNameBase);
}

// Searches the registered texts rather than kConditions, so its answer agrees with what the
// getters return for the same row. "FOGRA39" with kICCRegistryName gives 56. The same identifier
// with another registry name matches no row and gives -1.
int32_t FindOutputCondition(const GString& identifier, const GString& registryName) {
    GString rowIdentifier;
    GString rowRegistryName;
    for (int32_t row = 0; row < kColumnWidth; ++row) {
        // A missing text marks the end of the list, as in CountOutputConditions, so rows behind a
        // gap are not reached. With the 85 rows registered here, an unsuccessful search ends at
        // row 85.
        if (!LookupLocalizedString(kGCOutputConditionIdentifierBase + row, rowIdentifier))
            return -1;
        if (!LookupLocalizedString(kGCOutputConditionRegistryNameBase + row, rowRegistryName))
            return -1;
        // Both must match, because an identifier has its meaning only within the registry that
        // issued it.
        if (rowIdentifier == identifier && rowRegistryName == registryName)
            return row;
    }
    return -1;
}
