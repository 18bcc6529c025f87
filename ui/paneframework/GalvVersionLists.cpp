/*
 * Holds the two version tables and the searches that turn a stored code into a popup index or a
 * counterpart code. The lists share no code, so a code belongs to at most one of them. The lookups
 * are linear and try the viewer list first.
 */
#include "ui/paneframework/GalvVersionLists.h"

// The order of the rows is the index that GetVersionPopupIndex returns. Each last number must be a
// code of the other table: "X" names 25, the row "1.7 (Adobe Extension 8)".
const GalvVersionItem kViewerVersionItems[kViewerVersionCount] = {
    {"2.1", 1, 471620, 5},   {"3.0", 2, 471621, 6},   {"4.0", 3, 471622, 7},
    {"5.0", 4, 471623, 8},   {"6.0", 10, 471624, 9},  {"7.0", 12, 471625, 11},
    {"8.0", 14, 471626, 20}, {"8.1", 16, 471627, 21}, {"9.0", 17, 471628, 22},
    {"9.1", 18, 471629, 23}, {"X", 19, 471637, 25},
};

// "8.0" has "1.7 (No Adobe Extensions)" as counterpart, while both 1.7 items have "8.0"; the
// counterparts are not symmetric everywhere.
const GalvVersionItem kPDFVersionItems[kPDFVersionCount] = {
    {"1.1", 5, 471630, 1},
    {"1.2", 6, 471631, 2},
    {"1.3", 7, 471632, 3},
    {"1.4", 8, 471633, 4},
    {"1.5", 9, 471634, 10},
    {"1.6", 11, 471635, 12},
    {"1.7", 13, 471636, 14},
    {"1.7 (No Adobe Extensions)", 20, 471641, 14},
    {"1.7 (Adobe Extension 1)", 21, 471642, 16},
    {"1.7 (Adobe Extension 3)", 22, 471643, 17},
    {"1.7 (Adobe Extension 5)", 23, 471644, 18},
    {"1.7 (Adobe Extension 6)", 24, 471645, 18},
    {"1.7 (Adobe Extension 8)", 25, 471646, 19},
    {"2.0", 15, 471647, 19},
};

namespace {

int32_t IndexIn(const GalvVersionItem* items, int32_t count, int32_t code) {
    for (int32_t i = 0; i < count; ++i)
        if (items[i].code == code)
            return i;
    return -1;
}

} // namespace

// The index alone does not tell the list: codes 1 and 5 both give 0. IsPDFVersionCode decides
// which popup is meant.
int32_t GetVersionPopupIndex(int32_t code) {
    const int32_t viewer = IndexIn(kViewerVersionItems, kViewerVersionCount, code);
    return viewer >= 0 ? viewer : IndexIn(kPDFVersionItems, kPDFVersionCount, code);
}

bool IsPDFVersionCode(int32_t code) {
    return IndexIn(kViewerVersionItems, kViewerVersionCount, code) < 0 &&
           IndexIn(kPDFVersionItems, kPDFVersionCount, code) >= 0;
}

// Going there and back may end on another code: 15 gives 19, and 19 gives 25. For an unknown code,
// equivalent keeps the value it had.
bool FindPDFVersionEquivalent(int32_t code, int32_t& equivalent) {
    int32_t index = IndexIn(kViewerVersionItems, kViewerVersionCount, code);
    if (index >= 0) {
        equivalent = kViewerVersionItems[index].equivalent;
        return true;
    }
    index = IndexIn(kPDFVersionItems, kPDFVersionCount, code);
    if (index >= 0) {
        equivalent = kPDFVersionItems[index].equivalent;
        return true;
    }
    return false;
}
