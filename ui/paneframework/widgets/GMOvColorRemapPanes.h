#pragma once

#include "core/memory/GSharedObject.h"

#include <QStackedLayout>
#include <QWidget>

#include <cstdint>
#include <memory>

class GCurrentColorProvider;
class GMOvColorRemapData;
class GMOvColorRemapDataPane;
class GMOvPickColorButtons;
class GMOvRenderedPane;
class GOColorPatchContents;
class GOColorSpaceResource;
class GOColorSpec;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QRadioButton;

// The example card of the remap pages: page 0 holds the pick and grab buttons over the rendered
// preview of a patch, page 1 is empty.
class GMOvColorExampleCard : public QStackedLayout {
    Q_OBJECT

public:
    GMOvColorExampleCard(bool showPickButton, bool showGrabButton, QWidget* parent);
    ~GMOvColorExampleCard() override;

    GMOvPickColorButtons* GetButtons() const { return mButtons; }
    GMOvRenderedPane* GetPreview() const { return mPreview; }
    // The patch is borrowed; the card's owner keeps it alive and takes it back before it dies.
    void SetPatch(GOColorPatchContents* patch);

private:
    GMOvPickColorButtons* mButtons = nullptr;
    GMOvRenderedPane* mPreview = nullptr;
};

// The grid of a remap page: the popup over its stack (when given) and the card beside both.
QGridLayout* MakeRemapPageLayout(QWidget* popup, QLayout* stack, QLayout* card);

// The source page of a colour-space rule: the colour-space choice and, for the separation
// choice, which separations are included. Reads and writes the rule directly.
class GMOvColorRemapColorSpacePane : public QWidget {
    Q_OBJECT

public:
    GMOvColorRemapColorSpacePane(GMOvColorRemapData* data, bool showPickButton, bool showGrabButton,
                                 QWidget* parent);
    ~GMOvColorRemapColorSpacePane() override;

    void UpdateFromRule();

signals:
    void valueChanged();

private:
    void OnColorSpaceSelected();
    void OnIncludeOptionsChanged();

    QComboBox* mPopup = nullptr;
    QCheckBox* mIncludeNone = nullptr;
    QCheckBox* mIncludeAll = nullptr;
    QCheckBox* mIncludeProcess = nullptr;
    QStackedLayout* mOptionsStack = nullptr;
    GMOvColorRemapData* mData = nullptr;
};

// The target page of a colour-space target: the space converted to and, for a separation, the
// separation (grabbed or picked).
class GMOvColorRemapToColorspacePane : public QWidget {
    Q_OBJECT

public:
    GMOvColorRemapToColorspacePane(GMOvColorRemapData* data, int32_t showPickButton,
                                   GCurrentColorProvider* provider, QWidget* parent);
    ~GMOvColorRemapToColorspacePane() override;

    void UpdateFromRule();
    GMOvColorExampleCard* GetCard() const { return mCard; }

signals:
    void valueChanged();

private:
    void OnColorSpaceSelected();
    void OnGrabFill();
    void OnGrabStroke();
    void OnPickColor();
    void TakeGrabbed(const GOColorSpec* colour);

    GCurrentColorProvider* mProvider = nullptr;
    GMOvColorRemapData* mData = nullptr;
    GSharedObject<GOColorSpaceResource> mDefaultSeparation;
    QComboBox* mPopup = nullptr;
    GMOvColorExampleCard* mCard = nullptr;
    QLabel* mSeparationLabel = nullptr;
    std::unique_ptr<GOColorPatchContents> mPatch;
};

// Whether gray converted to device CMYK keeps its intensity.
class GMOvColorRemapGrayToCMYKPane : public QWidget {
    Q_OBJECT

public:
    GMOvColorRemapGrayToCMYKPane(GMOvColorRemapData* data, GMOvColorRemapDataPane* parent);
    ~GMOvColorRemapGrayToCMYKPane() override;

    QCheckBox* GetCheckBox() const { return mCheck; }

signals:
    void valueChanged();

private:
    void OnCheckChanged();

    GMOvColorRemapData* mData = nullptr;
    QCheckBox* mCheck = nullptr;
};

// The overprint of remapped objects: "Keep", "On", "Off".
class GMOvColorRemapOverprintPane : public QWidget {
    Q_OBJECT

public:
    GMOvColorRemapOverprintPane(GMOvColorRemapData* data, GMOvColorRemapDataPane* parent);
    ~GMOvColorRemapOverprintPane() override;

    // Checks the radio of the mode (1 "Keep", 2 "On", any other "Off").
    void ShowMode(int32_t mode);

signals:
    void valueChanged();

private:
    void OnModeToggled();

    GMOvColorRemapData* mData = nullptr;
    bool mAccepting = true;
    QRadioButton* mKeep = nullptr;
    QRadioButton* mOn = nullptr;
    QRadioButton* mOff = nullptr;
};
