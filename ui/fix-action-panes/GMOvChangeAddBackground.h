#pragma once

#include "core/containers/GTable.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvMutatorColorPane;
class QComboBox;
class QLabel;
class QRadioButton;

// The background put behind the page content: its colour, and its size, either the bounds of
// all objects or one of the page boxes. The size is written by the pane's own slots, in the
// action's numbering of the boxes (media, crop, trim, bleed, art = 1 to 5, 0 for the bounds).
class GMOvChangeAddBackground : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeAddBackground(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAddBackground() override;

private slots:
    void BBoxRadioButtonClicked(bool inChecked);
    void PageBoxRadioButtonClicked(bool inChecked);
    void PageBoxPopupSelectionChanged(int inIndex);

private:
    // Writes the size of the item at the index and commits; an index without an item writes
    // nothing.
    void StoreBoxOfItem(int index);
    void StoreBoxSize(int32_t size);

    QLabel* mColorLabel;
    QLabel* mSizeLabel;
    QRadioButton* mBoundsButton;
    QRadioButton* mPageBoxButton;
    QComboBox* mBoxes;
    GMOvMutatorColorPane* mColor;
    GTable<int32_t> mBoxSizes;
};
