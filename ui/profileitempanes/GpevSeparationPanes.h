#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GvvCheckBoxWithVariable;
class QComboBox;
class QRadioButton;
class QWidget;

// The panes of the checks about separations and spot colours.

// The number of separations against a reference, with the colours left out of the count.
class GpevColorNoOfSeparations : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kComparisonKey = 11020,
        kCountKey = 11021,
        kExcludeCyanKey = 11094,
        kExcludeMagentaKey = 11095,
        kExcludeYellowKey = 11096,
        kExcludeBlackKey = 11097,
        kExcludeAllKey = 11023,
        kExcludeNamesKey = 11024,
        kNamesKey = 11025,
        kRestrictKey = 11026,
        kBoxKey = 11027,
        kExcludeZeroTintKey = 11056,
        kOpenKey = 11093,
    };
    GpevColorNoOfSeparations(GpetProfileItem& item, QWidget* parent);
    ~GpevColorNoOfSeparations() override;

    QComboBox* GetComparisonPopup() const { return mComparison; }
    QWidget* GetCountField() const { return mCount; }

private:
    QComboBox* mComparison;
    QWidget* mCount;
};

// Spot colours used, optionally inside a page box; the fix converts them to CMYK.
class GpevColorSpotColor : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kRestrictKey = 11016, kBoxKey = 11017, kOpenKey = 11018, kFixKey = 11057 };
    GpevColorSpotColor(GpetProfileItem& item, QWidget* parent);
    ~GpevColorSpotColor() override;
};

// Spot colour "All" inside a page box; the fix converts it to gray.
class GpevColorSpotColorAll : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kBoxKey = 11019, kFixKey = 11058 };
    GpevColorSpotColorAll(GpetProfileItem& item, QWidget* parent);
    ~GpevColorSpotColorAll() override;
};

// One named spot colour; the fix converts it to its process equivalent or to given inks.
class GpevColorWrongSpotColor : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kNameKey = 11064,
        kFixKey = 11065,
        kReplacementKey = 11066,
        kCyanKey = 11067,
        kMagentaKey = 11068,
        kYellowKey = 11069,
        kBlackKey = 11070,
        kAsSpotKey = 11071,
        kSpotNameKey = 11072,
    };
    GpevColorWrongSpotColor(GpetProfileItem& item, QWidget* parent);
    ~GpevColorWrongSpotColor() override;

public slots:
    void HandleEnabling();

private:
    GvvCheckBoxWithVariable* mFixBox;
    QRadioButton* mEquivalent;
    QRadioButton* mInks;
    GvvCheckBoxWithVariable* mAsSpot;
    QWidget* mSpotName;
};

// Spot colour names ending on a colour-book suffix other than the wanted one.
class GpevSpotColorBadSuffix : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kSuffixKey = 11061, kOpenKey = 11062, kFixKey = 11059 };
    GpevSpotColorBadSuffix(GpetProfileItem& item, QWidget* parent);
    ~GpevSpotColorBadSuffix() override;

    QComboBox* GetSuffixPopup() const { return mSuffixes; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

    // The stored suffix value of a popup position, and back; -1 for none.
    static int32_t SuffixValueAt(int32_t position);
    static int32_t SuffixPosition(int32_t value);

public slots:
    void Popup_SuffixesSelectionChanged(int inIndex);

private:
    void SetFixText();

    QComboBox* mSuffixes;
    GvvCheckBoxWithVariable* mFixBox;
};
