#pragma once

#include <cstdint>

// The categories of the add-action library, in bit order: all actions (1), the recent actions
// (2), the favourite actions (4) and sixteen fixed topics (0x8 to 0x40000). A category's text is
// one of the editor's messages; its English form is kept with it for registration.
struct GmtActionCategory {
    int32_t mBit;
    int32_t mTextID;
    const char* mEnglishText;
    // The fixed list in the order the editor shows it; null for the first three categories,
    // whose ids come from the tool's own lists.
    const int32_t* mIDs;
    int32_t mCount;
};

constexpr int32_t kGmtActionCategoryCount = 19;
// The add-barcode action: listed only while a barcode engine is installed.
constexpr int32_t kGmtAddBarcodeActionID = 4881;

// index 0 to kGmtActionCategoryCount - 1; anything else throws std::out_of_range.
const GmtActionCategory& GetActionCategory(int32_t index);
// The category of the bit, or null when the value is no category.
const GmtActionCategory* FindActionCategory(int32_t bit);

// Registers the English texts of the categories; an id already registered keeps its text.
void RegisterActionCategoryTexts();
