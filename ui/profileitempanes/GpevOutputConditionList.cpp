/*
 * Maps between three numberings of the printing conditions: table rows, sorted positions and popup
 * positions. The order object computes the first two once, and each list fills its popup from it.
 * Load decides whether two extra rows head the popup and records that in mIndex, which EntryAt
 * uses to translate a position back for ShowDescription and Store. Load therefore has to run
 * before either of them.
 */
#include "ui/profileitempanes/GpevOutputConditionList.h"

#include "core/text/GString.h"
#include "graphics/colour/GCOutputConditions.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSettingValues.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"

#include <QComboBox>

#include <algorithm>

GpevOutputConditionOrder::GpevOutputConditionOrder() {
    // Table order, then natural order; a row's position is the first holding its text.
    const int32_t count = CountOutputConditions();
    std::vector<GString> identifiers;
    for (int32_t row = 0; row < count; ++row)
        identifiers.push_back(GetOutputConditionIdentifier(row));
    mSorted = identifiers;
    std::stable_sort(mSorted.begin(), mSorted.end(), &GString::LessNatural);
    mPositionToEntry.assign(mSorted.size(), -1);
    for (int32_t row = 0; row < count; ++row) {
        // The search cannot fail, since mSorted is a copy of the identifiers. Equal texts share
        // the first position: rows B, A, B sort to A, B, B, so mEntryToPosition becomes 1, 0, 1
        // and mPositionToEntry becomes 1, 0, -1.
        const auto found = std::find(mSorted.begin(), mSorted.end(), identifiers[row]);
        const int32_t position = int32_t(found - mSorted.begin());
        mEntryToPosition.push_back(position);
        if (mPositionToEntry[position] < 0)
            mPositionToEntry[position] = row;
    }
}

// The order is kept by reference and must outlive the list. Popup positions equal positions in
// mSorted until Load inserts rows.
GpevOutputConditionList::GpevOutputConditionList(const GpevOutputConditionOrder& order,
                                                 const char* popupName, const char* descriptionName)
    : mOrder(order), mPopup(new QComboBox()), mDescription(new GQUITextEdit()) {
    mPopup->setObjectName(popupName);
    SetUniformComboItemSizes(mPopup);
    mDescription->setObjectName(descriptionName);
    mDescription->setReadOnly(true);
    for (const GString& text : mOrder.mSorted)
        mPopup->addItem(QStringFromGString(text));
}

// Call this once per list: each time no row is found two rows are inserted, and EntryAt allows for
// exactly one such pair.
void GpevOutputConditionList::Load(const GString& identifier, const GString& registryName) {
    mIndex = FindOutputCondition(identifier, registryName);
    if (mIndex >= 0 && mIndex < int32_t(mOrder.mEntryToPosition.size())) {
        mPopup->setCurrentIndex(mOrder.mEntryToPosition[mIndex]);
        mDescription->setPlainText(GetLocalizedQString(kGCOutputConditionDescriptionBase + mIndex));
        return;
    }
    // Also reached for an index outside the order's table, so mIndex is reset to mark the popup as
    // having the extra rows. The separator goes in first and is pushed to position 1 by the text,
    // leaving table rows from position 2 on.
    mIndex = -1;
    mPopup->insertSeparator(0);
    mPopup->insertItem(0, QStringFromGString(identifier));
    mPopup->setCurrentIndex(0);
    mDescription->clear();
}

// With the extra rows, position 2 becomes 0, the first sorted condition, while 0 and 1 become
// negative and give -1. A popup without a selection, position -1, gives -1 as well.
int32_t GpevOutputConditionList::EntryAt(int position) const {
    if (mIndex < 0)
        position -= 2;
    return position >= 0 && position < int(mOrder.mPositionToEntry.size())
               ? mOrder.mPositionToEntry[position]
               : -1;
}

void GpevOutputConditionList::ShowDescription(int position) {
    const int32_t entry = EntryAt(position);
    if (entry < 0)
        mDescription->clear();
    else
        mDescription->setPlainText(GetLocalizedQString(kGCOutputConditionDescriptionBase + entry));
}

// The three settings are written together from one table row, so they stay consistent. mIndex is
// left alone, because it describes how the popup is laid out and not what is chosen now.
void GpevOutputConditionList::Store(GpetProfileItem& item, int32_t identifierKey,
                                    int32_t registryKey, int32_t colorSpaceKey) const {
    const int32_t entry = EntryAt(mPopup->currentIndex());
    if (entry < 0)
        return;
    item.SetSetting(identifierKey, MakeSettingValue<GString>(GetOutputConditionIdentifier(entry)));
    item.SetSetting(registryKey, MakeSettingValue<GString>(GetOutputConditionRegistryName(entry)));
    item.SetSetting(colorSpaceKey, MakeSettingValue<GString>(GetOutputConditionColorSpace(entry)));
}
