#include "ui/paneframework/GalvVersionLists.h"

const GalvVersionItem kViewerVersionItems[kViewerVersionCount] = {
    {"2.1", 1},  {"3.0", 2},  {"4.0", 3},  {"5.0", 4},  {"6.0", 10}, {"7.0", 12},
    {"8.0", 14}, {"8.1", 16}, {"9.0", 17}, {"9.1", 18}, {"X", 19},
};

const GalvVersionItem kPDFVersionItems[kPDFVersionCount] = {
    {"1.1", 5},
    {"1.2", 6},
    {"1.3", 7},
    {"1.4", 8},
    {"1.5", 9},
    {"1.6", 11},
    {"1.7", 13},
    {"1.7 (No Adobe Extensions)", 20},
    {"1.7 (Adobe Extension 1)", 21},
    {"1.7 (Adobe Extension 3)", 22},
    {"1.7 (Adobe Extension 5)", 23},
    {"1.7 (Adobe Extension 6)", 24},
    {"1.7 (Adobe Extension 8)", 25},
    {"2.0", 15},
};

namespace {

int32_t IndexIn(const GalvVersionItem* items, int32_t count, int32_t code) {
    for (int32_t i = 0; i < count; ++i)
        if (items[i].code == code)
            return i;
    return -1;
}

} // namespace

int32_t GetVersionPopupIndex(int32_t code) {
    const int32_t viewer = IndexIn(kViewerVersionItems, kViewerVersionCount, code);
    return viewer >= 0 ? viewer : IndexIn(kPDFVersionItems, kPDFVersionCount, code);
}

bool IsPDFVersionCode(int32_t code) {
    return IndexIn(kViewerVersionItems, kViewerVersionCount, code) < 0 &&
           IndexIn(kPDFVersionItems, kPDFVersionCount, code) >= 0;
}
