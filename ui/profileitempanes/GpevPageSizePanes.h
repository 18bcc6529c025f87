#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"

class GQUIExpandCollapseWidget;
class GQUINinePointControl;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QLabel;

// The panes of the page size and orientation checks.

// A required page size with its tolerance, and the fix that resizes the pages to it. The fix's
// text spells the size out in the user's unit and follows every change of size, variable or unit.
class GpevPageSize : public GpevProfileItemPane, public GReceiver<GEmptyMessage> {
    Q_OBJECT
public:
    enum : int32_t {
        kWidthKey = 6012,
        kHeightKey = 6013,
        kFixKey = 6018,
        kAnchorKey = 6029,
        kPlacementKey = 6032,
        kToleranceKey = 6072,
        kIgnoreOrientationKey = 6073,
    };

    GpevPageSize(GpetProfileItem& item, QWidget* parent);
    ~GpevPageSize() override;

    GvvUnitSpinBoxWithVariable* GetWidthField() const { return mWidth; }
    GvvUnitSpinBoxWithVariable* GetHeightField() const { return mHeight; }
    GvvUnitSpinBoxWithVariable* GetToleranceField() const { return mTolerance; }
    GvvCheckBoxWithVariable* GetOrientationBox() const { return mOrientationBox; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QComboBox* GetPlacementPopup() const { return mPlacement; }
    GQUINinePointControl* GetAnchorControl() const { return mAnchor; }

    void Receive(int32_t id, const GEmptyMessage& message) override;

public slots:
    void UpdateCheckBoxText();

private:
    GvvUnitSpinBoxWithVariable* mWidth;
    GvvUnitSpinBoxWithVariable* mHeight;
    GvvUnitSpinBoxWithVariable* mTolerance;
    GvvCheckBoxWithVariable* mOrientationBox;
    GvvCheckBoxWithVariable* mFixBox;
    QComboBox* mPlacement;
    GQUINinePointControl* mAnchor;
};

// Pages of different sizes, and the fix that makes them one size: the largest, the smallest or a
// custom one.
class GpevDifferentPageSize : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kFixKey = 6018,
        kSizeKey = 6020,
        kWidthKey = 6021,
        kHeightKey = 6022,
        kAnchorKey = 6023,
        kPlacementKey = 6024,
    };

    GpevDifferentPageSize(GpetProfileItem& item, QWidget* parent);
    ~GpevDifferentPageSize() override;

    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QComboBox* GetSizePopup() const { return mSize; }
    GvvUnitSpinBoxWithVariable* GetWidthField() const { return mWidth; }
    GvvUnitSpinBoxWithVariable* GetHeightField() const { return mHeight; }
    QLabel* GetByLabel() const { return mBy; }
    QComboBox* GetPlacementPopup() const { return mPlacement; }
    GQUINinePointControl* GetAnchorControl() const { return mAnchor; }

public slots:
    void UpdateCustomSize();

private:
    GvvCheckBoxWithVariable* mFixBox;
    QComboBox* mSize;
    GvvUnitSpinBoxWithVariable* mWidth;
    QLabel* mBy;
    GvvUnitSpinBoxWithVariable* mHeight;
    QComboBox* mPlacement;
    GQUINinePointControl* mAnchor;
};

// Page width or height against a grid of columns or rows, and the fix that scales the page to it.
class GpevPageSizeFitPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevPageSizeFitPane() override;

    GQUIExpandCollapseWidget* GetSection() const { return mSection; }
    GvvUnitSpinBoxWithVariable* GetSizeField() const { return mSize; }
    GvvUnitSpinBoxWithVariable* GetSpacingField() const { return mSpacing; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

protected:
    struct Texts {
        int32_t title;
        int32_t sizeLabel;
        int32_t fix;
        int32_t checkTip;
    };
    struct Keys {
        int32_t size;
        int32_t spacing;
        int32_t section;
        int32_t fix;
    };
    GpevPageSizeFitPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                        const Keys& keys);

private:
    GQUIExpandCollapseWidget* mSection;
    GvvUnitSpinBoxWithVariable* mSize;
    GvvUnitSpinBoxWithVariable* mSpacing;
    GvvCheckBoxWithVariable* mFixBox;
};

class GpevPageSizeFitToColumns : public GpevPageSizeFitPane {
    Q_OBJECT
public:
    enum : int32_t { kWidthKey = 6014, kSpacingKey = 6015, kFixKey = 6030, kSectionKey = 6036 };

    GpevPageSizeFitToColumns(GpetProfileItem& item, QWidget* parent);
    ~GpevPageSizeFitToColumns() override;
};

class GpevPageSizeFitToRows : public GpevPageSizeFitPane {
    Q_OBJECT
public:
    enum : int32_t { kHeightKey = 6016, kSpacingKey = 6017, kFixKey = 6031, kSectionKey = 6035 };

    GpevPageSizeFitToRows(GpetProfileItem& item, QWidget* parent);
    ~GpevPageSizeFitToRows() override;
};

// Pages of different orientations, and the fix that turns them to one.
class GpevDifferentPageOrientations : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 6025, kOrientationKey = 6027 };

    GpevDifferentPageOrientations(GpetProfileItem& item, QWidget* parent);
    ~GpevDifferentPageOrientations() override;

    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QComboBox* GetOrientationPopup() const { return mOrientation; }

private:
    GvvCheckBoxWithVariable* mFixBox;
    QComboBox* mOrientation;
};
