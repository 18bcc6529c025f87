#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GOVColorSpaceSetting;
class GpetColorWrongTint;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;

// Colours other than tints of a list of target colours. The list is edited in place in the
// item: row i of the list and the image-colour popup's entry of data i stand for entry i.
class GpevColorWrongTint : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kAllowBlackKey = 11074,
        kImagesKey = 11082,
        kImageColorKey = 11083,
        kFixKey = 11084
    };

    GpevColorWrongTint(GpetProfileItem& item, QWidget* parent);
    ~GpevColorWrongTint() override;

    QComboBox* GetImageColorPopup() const { return mImageColors; }
    QListWidget* GetList() const { return mList; }
    QToolButton* GetAddButton() const { return mAddButton; }
    QToolButton* GetRemoveButton() const { return mRemoveButton; }
    // Cyan, magenta, yellow, black.
    GvvLineEditWithVariable* GetInkField(int index) const { return mInks[index]; }
    GvvCheckBoxWithVariable* GetSpotBox() const { return mSpotBox; }
    GvvLineEditWithVariable* GetSpotNameField() const { return mSpotName; }

public slots:
    void Popup_BlackCMYKSelectionChanged(int inIndex);
    void ListChanged(int);
    void RemoveColorButtonClicked();
    void NewColorButtonClicked();
    void ColorChanged();
    void SpotColorCheckBoxClicked(bool);
    void SpotColorDataEntryTextChanged(const QString&);

private:
    // Null for an index out of range, or when the item keeps no list.
    GOVColorSpaceSetting* Entry(int index) const;
    void FillControls();
    void AppendEntryRow();
    QString RowText(const GOVColorSpaceSetting& entry) const;
    void EntryText(const GOVColorSpaceSetting& entry, QString& out) const;
    void RefreshRow(int row);
    void UpdatePopupEntry(int index, const GOVColorSpaceSetting& entry);
    void RemovePopupEntry(int index, bool renumber);
    void SelectImageColor();
    void UpdateEditors();
    void WriteImageColor(int32_t value);
    void NoteChange();

    // Null when the item is of another class: the list then stays empty.
    GpetColorWrongTint* mTint;
    QComboBox* mImageColors;
    QListWidget* mList;
    QToolButton* mAddButton;
    QToolButton* mRemoveButton;
    GvvLineEditWithVariable* mInks[4];
    QLabel* mInkLabels[4];
    GvvCheckBoxWithVariable* mSpotBox;
    GvvLineEditWithVariable* mSpotName;
};
