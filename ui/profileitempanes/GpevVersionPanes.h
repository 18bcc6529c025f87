#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class QComboBox;

// The checks of the PDF version, the PDF/X version key, pre-separated pages and the PostScript
// language level.

class GpevPDFVersionCheck : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevPDFVersionCheck(GpetProfileItem& item, QWidget* parent);
    ~GpevPDFVersionCheck() override;

public slots:
    // Offers Acrobat or PDF versions in the three version popups, by the naming popup.
    void UpdateVersion();

private:
    QComboBox* mNaming;
    QComboBox* mVersions[3];
    GvvCheckBoxWithVariable* mFixBox;
};

class GpevPDFVersionKey : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevPDFVersionKey(GpetProfileItem& item, QWidget* parent);
    ~GpevPDFVersionKey() override;
};

class GpevPDFPreSeperatedPages : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevPDFPreSeperatedPages(GpetProfileItem& item, QWidget* parent);
    ~GpevPDFPreSeperatedPages() override;
};

class GpevPSDeviceNeeds : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevPSDeviceNeeds(GpetProfileItem& item, QWidget* parent);
    ~GpevPSDeviceNeeds() override;
};
