#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QRadioButton;

// The fix that combines the selected line art by one of six path operations.
class GMOvChangeCombineLineArt : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeCombineLineArt(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeCombineLineArt() override;
};

// The fix that turns strokes into filled outlines, keeping their knockout behaviour by a knockout
// group or by clipping.
class GMOvChangeConvertStrokeToFill : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeConvertStrokeToFill(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeConvertStrokeToFill() override;

private slots:
    void RadioButtonClicked();

private:
    QRadioButton* mKnockoutGroup;
    QRadioButton* mClipping;
};

// The fix that cuts line art down to its clip, a page box or its forms.
class GMOvChangeCropLineArtToClip : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeCropLineArtToClip(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeCropLineArtToClip() override;

private slots:
    void RadioButtonClicked();

private:
    QRadioButton* mKnockoutGroup;
    QRadioButton* mClipping;
};

// The fix that crops images to their clip, to a page box, and of white borders.
class GMOvChangeCropImage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeCropImage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeCropImage() override;
};
