#pragma once

#include <cstdint>

// The two popups of the PDF-version panes and the version codes their items stand for, as the
// version actions store them under "Version". The viewer-version list is searched first.
struct GalvVersionItem {
    const char* text;
    int32_t code;
    // The item's localized text.
    int32_t textId;
    // The code of the item's counterpart in the other list.
    int32_t equivalent;
};

constexpr int32_t kViewerVersionCount = 11;
constexpr int32_t kPDFVersionCount = 14;
extern const GalvVersionItem kViewerVersionItems[kViewerVersionCount];
extern const GalvVersionItem kPDFVersionItems[kPDFVersionCount];

// The code's index in the viewer-version list, else in the PDF-version list, else -1.
int32_t GetVersionPopupIndex(int32_t code);
// True only for a code of the PDF-version list that the viewer-version list does not hold.
bool IsPDFVersionCode(int32_t code);
// The code of the counterpart in the other list of an item of either list; false for a code of
// neither.
bool FindPDFVersionEquivalent(int32_t code, int32_t& equivalent);
