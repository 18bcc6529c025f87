#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GQUIExpandCollapseWidget;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QLabel;
class QStackedLayout;
class QWidget;

// The panes of the checks of page content close to the page edges: bleed and safe type zone.
// Each margin group holds four distances (left, right, top, bottom) and a check box that mirrors
// the horizontal margins, which then read inner and outer.

struct GpevPageMarginGroup {
    QLabel* mLabels[4] = {};
    GvvUnitSpinBoxWithVariable* mFields[4] = {};
    GvvCheckBoxWithVariable* mMirrorBox = nullptr;
};

// Objects near the trim edge that do not reach far enough beyond it, and the fix that extends
// them.
class GpevPageBleed : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kSectionKey = 6038,
        kInsideKeys = 6058, // 6058-6061
        kInsideMirrorKey = 6062,
        kReferenceKey = 6063,
        kBeyondKeys = 6064, // 6064-6067
        kBeyondMirrorKey = 6068,
        kFixKey = 6069,
        kSubpathsKey = 6070,
    };

    GpevPageBleed(GpetProfileItem& item, QWidget* parent);
    ~GpevPageBleed() override;

    GQUIExpandCollapseWidget* GetSection() const { return mSection; }
    const GpevPageMarginGroup& GetInsideGroup() const { return mInside; }
    const GpevPageMarginGroup& GetBeyondGroup() const { return mBeyond; }
    QComboBox* GetReferencePopup() const { return mReference; }
    QLabel* GetBeyondLabel() const { return mBeyondLabel; }
    QStackedLayout* GetPictureStack() const { return mPictures; }
    GvvCheckBoxWithVariable* GetSubpathsBox() const { return mSubpathsBox; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

public slots:
    void UpdateText();

private:
    GQUIExpandCollapseWidget* mSection;
    GpevPageMarginGroup mInside;
    GpevPageMarginGroup mBeyond;
    QComboBox* mReference;
    QLabel* mBeyondLabel;
    QStackedLayout* mPictures;
    GvvCheckBoxWithVariable* mSubpathsBox;
    GvvCheckBoxWithVariable* mFixBox;
};

// Objects overlapping the safe type zone: a page box reduced by margins.
class GpevPageSafeTypeZone : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kSectionKey = 6037,
        kPageBoxKey = 6044,
        kReduceKey = 6045,
        kMarginKeys = 6046, // 6046-6049
        kMirrorKey = 6050,
        kTextOnlyKey = 6051,
    };

    GpevPageSafeTypeZone(GpetProfileItem& item, QWidget* parent);
    ~GpevPageSafeTypeZone() override;

    GQUIExpandCollapseWidget* GetSection() const { return mSection; }
    const GpevPageMarginGroup& GetMarginGroup() const { return mMargins; }
    QComboBox* GetPageBoxPopup() const { return mPageBox; }
    GvvCheckBoxWithVariable* GetReduceBox() const { return mReduceBox; }
    GvvCheckBoxWithVariable* GetTextOnlyBox() const { return mTextOnlyBox; }

public slots:
    void UpdateText();

private:
    GQUIExpandCollapseWidget* mSection;
    GpevPageMarginGroup mMargins;
    QComboBox* mPageBox;
    GvvCheckBoxWithVariable* mReduceBox;
    GvvCheckBoxWithVariable* mTextOnlyBox;
};
