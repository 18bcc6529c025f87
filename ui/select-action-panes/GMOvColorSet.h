#pragma once

#include "core/containers/GTable.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvMutatorColorLineEdit;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QListWidget;
class QPushButton;
class QString;
class XASnapColor;

// The pane of the colour-set fix and check: a list editor over the pane's own copy of the
// visitor's colour table, written back whole after every edit, with the black box and the
// colour images must use (black, CMYK or one of the table's spot colours).
class GMOvColorSet : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvColorSet(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvColorSet() override;

    // The list text of an entry: the spot name or "CMYK", then its four percentages.
    static QString ColorText(const XASnapColor& color);

private slots:
    void ColorChanged();
    void NewColorButtonClicked();
    void RemoveColorButtonClicked();
    void SpotColorCheckBoxClicked(int inState);
    void SpotColorDataEntryTextChanged(const QString& inText);
    void ImageMappingPopupMenuSelectionChanged(int inIndex);
    void ListChanged(int);

private:
    void ReadColors();
    void RebuildLists();
    void ShowCurrentColor();
    // Stores the table under "Colors", rebuilds the lists and commits.
    void WriteColors();

    GTable<XASnapColor> mColors;
    int32_t mCurrent = -1;
    bool mListUpdates = true;
    QListWidget* mList = nullptr;
    QPushButton* mNew = nullptr;
    QPushButton* mRemove = nullptr;
    QWidget* mEditor = nullptr;
    GMOvMutatorColorLineEdit* mChannels[4] = {};
    GvvCheckBoxWithVariable* mSpot = nullptr;
    GvvLineEditWithVariable* mSpotName = nullptr;
    QComboBox* mImages = nullptr;
};
