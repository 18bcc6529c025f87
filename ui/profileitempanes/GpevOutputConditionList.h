#pragma once

#include "core/text/GString.h"

#include <cstdint>
#include <vector>

class GpetProfileItem;
class GQUITextEdit;
class QComboBox;

// The registered printing conditions in natural order of their identifiers, computed once and
// shared by every list of one pane: a table row's position is the first that holds its text.
struct GpevOutputConditionOrder {
    GpevOutputConditionOrder();

    std::vector<GString> mSorted;
    std::vector<int32_t> mPositionToEntry;
    std::vector<int32_t> mEntryToPosition;
};

// A popup of the registered printing conditions with the description of the chosen one. A
// stored condition the table does not hold heads the list above a separator and stays chosen
// until the user picks a table row; the choice is written only by Store.
class GpevOutputConditionList {
public:
    // The popup and the read-only description are made without parent, named as given.
    GpevOutputConditionList(const GpevOutputConditionOrder& order, const char* popupName,
                            const char* descriptionName);

    QComboBox* GetPopup() const { return mPopup; }
    GQUITextEdit* GetDescription() const { return mDescription; }
    // Whether the stored condition is none of the table's rows.
    bool IsCustom() const { return mIndex < 0; }

    // Selects the stored condition (identifier and registry name).
    void Load(const GString& identifier, const GString& registryName);
    // The table row a popup position stands for, or -1 (the custom entry and its separator).
    int32_t EntryAt(int position) const;
    // The description of the row at the position; none for the custom entry.
    void ShowDescription(int position);
    // The chosen row's identifier, registry name and colour space under the three ids; the
    // custom entry left chosen keeps the stored texts.
    void Store(GpetProfileItem& item, int32_t identifierKey, int32_t registryKey,
               int32_t colorSpaceKey) const;

private:
    const GpevOutputConditionOrder& mOrder;
    QComboBox* mPopup;
    GQUITextEdit* mDescription;
    int32_t mIndex = -1;
};
