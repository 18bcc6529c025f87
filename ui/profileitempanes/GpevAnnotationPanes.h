#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class QComboBox;

// The annotation checks: kinds of annotations, where they lie, their print flag, external links
// and the permission to edit them.

class GpevAnnotationsTextType : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevAnnotationsTextType(GpetProfileItem& item, QWidget* parent);
    ~GpevAnnotationsTextType() override;

public slots:
    // The move fix names the side opposite to the one checked, and the chosen box.
    void UpdateMoveOffendingText();

private:
    GvvCheckBoxWithVariable* mRestrictBox;
    QComboBox* mSidePopup;
    QComboBox* mBoxPopup;
    GvvCheckBoxWithVariable* mMoveBox;
};

class GpevAnnotationsOtherType : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevAnnotationsOtherType(GpetProfileItem& item, QWidget* parent);
    ~GpevAnnotationsOtherType() override;
};

class GpevAnnotationInPrintableArea : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevAnnotationInPrintableArea(GpetProfileItem& item, QWidget* parent);
    ~GpevAnnotationInPrintableArea() override;
};

class GpevAnnotationsPrintSetting : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevAnnotationsPrintSetting(GpetProfileItem& item, QWidget* parent);
    ~GpevAnnotationsPrintSetting() override;

public slots:
    // The fix's change entry names the print state opposite to the one checked.
    void UpdateFixValue(int inIndex);

private:
    QComboBox* mFixPopup;
};

class GpevAnnotationsHyperlink : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevAnnotationsHyperlink(GpetProfileItem& item, QWidget* parent);
    ~GpevAnnotationsHyperlink() override;
};

class GpevEditingAnnotations : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevEditingAnnotations(GpetProfileItem& item, QWidget* parent);
    ~GpevEditingAnnotations() override;
};
