#pragma once

#include "ui/profileitempanes/GpevSentenceFixPane.h"

class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QLabel;
class QString;

// The panes of the text, ink-coverage and transparency checks.

// Ink coverage above a limit, measured on the page or per basic object.
class GpevInkCoverage : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kLimitKey = 11000,
        kRestrictKey = 11001,
        kBoxKey = 11002,
        kOpenKey = 11010,
        kImagesKey = 11012,
        kWindowKey = 11013,
        kMethodKey = 11014,
    };
    GpevInkCoverage(GpetProfileItem& item, QWidget* parent);
    ~GpevInkCoverage() override;

    QComboBox* GetMethodPopup() const { return mMethod; }
    GvvCheckBoxWithVariable* GetImagesBox() const { return mImages; }
    QLabel* GetWindowLabel() const { return mWindowLabel; }
    GvvUnitSpinBoxWithVariable* GetWindowField() const { return mWindow; }
    GvvCheckBoxWithVariable* GetRestrictBox() const { return mRestrict; }

public slots:
    void UpdateStringsAndEnabling();

private:
    QComboBox* mMethod;
    GvvCheckBoxWithVariable* mImages;
    QLabel* mWindowLabel;
    GvvUnitSpinBoxWithVariable* mWindow;
    GvvCheckBoxWithVariable* mRestrict;
    // While the pane is built, switching the images box on shows the method and writes nothing.
    bool mBuilding = true;
};

class GpevInvisibleText : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 22007 };
    GpevInvisibleText(GpetProfileItem& item, QWidget* parent);
    ~GpevInvisibleText() override;
};

class GpevTextWhiteText : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 22006 };
    GpevTextWhiteText(GpetProfileItem& item, QWidget* parent);
    ~GpevTextWhiteText() override;
};

// Black text that does not overprint, optionally above a point size.
class GpevTextBlackText : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kIgnoreKey = 22003, kSizeKey = 22004, kFixKey = 22005, kOpenKey = 22009 };
    GpevTextBlackText(GpetProfileItem& item, QWidget* parent);
    ~GpevTextBlackText() override;
};

// Text smaller than a point size, optionally only on a minimum of colour plates.
class GpevTextSize : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kSizeKey = 22000, kColoredKey = 22001, kPlatesKey = 22002, kOpenKey = 22008 };
    GpevTextSize(GpetProfileItem& item, QWidget* parent);
    ~GpevTextSize() override;
};

class GpevTransparency : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 17000 };
    GpevTransparency(GpetProfileItem& item, QWidget* parent);
    ~GpevTransparency() override;
};

class GpevTransparencyBlendingCS : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 17005, kSpaceKey = 17006 };
    GpevTransparencyBlendingCS(GpetProfileItem& item, QWidget* parent);
    ~GpevTransparencyBlendingCS() override;
};

// Transparent objects that overprint or use a spot colour: remove the transparency, or change
// the overprint.
class GpevTransparencyOverprintPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevTransparencyOverprintPane() override;

protected:
    struct Texts {
        int32_t check;
        int32_t overprint;
        int32_t checkTip;
        int32_t fixTip;
    };
    GpevTransparencyOverprintPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                                  int32_t removeKey, int32_t overprintKey);
};

class GpevTransparencyWithOverprint : public GpevTransparencyOverprintPane {
    Q_OBJECT
public:
    enum : int32_t { kRemoveKey = 17003, kKnockoutKey = 17004 };
    GpevTransparencyWithOverprint(GpetProfileItem& item, QWidget* parent);
    ~GpevTransparencyWithOverprint() override;
};

class GpevTransparencyWithSpotColor : public GpevTransparencyOverprintPane {
    Q_OBJECT
public:
    enum : int32_t { kRemoveKey = 17001, kOverprintKey = 17002 };
    GpevTransparencyWithSpotColor(GpetProfileItem& item, QWidget* parent);
    ~GpevTransparencyWithSpotColor() override;
};

// The description with line feeds at 20 and, with second, at 41 for the Japanese interface; a
// text too short for a break is left unbroken there.
QString GpevTransparencyDescription(int32_t id, bool second);
