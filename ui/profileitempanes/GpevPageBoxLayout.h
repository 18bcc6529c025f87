#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

#include <QWidget>

#include <array>

class GQUIExpandCollapseWidget;
class GQUIMultilinedRadioButton;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;

// The small picture of a page-box layout: variant 0 the media box alone, variant 1 the media,
// bleed and trim boxes nested, each named beside a leader. Drawn at fixed pixels from the
// top-left corner.
class GpevPageBoxLayoutDrawings : public QWidget {
public:
    GpevPageBoxLayoutDrawings(int variant, QWidget* parent = nullptr);
    ~GpevPageBoxLayoutDrawings() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int mVariant;
};

// The page-box layout check: the layout kind (screen viewing or press) with the requirements of
// the chosen kind in a foldable section, and the fix that rearranges the boxes after the wanted
// order of the five page boxes, which the user changes with Up and Down.
class GpevPageBoxLayout : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kLayoutKey = 6000,
        kBleedOffsetKey = 6001,
        kMediaOffsetKey = 6002,
        kCropBoxKey = 6003,
        kFixKey = 6004,
        kFirstOrderKey = 6005,
        kSectionKey = 6010,
    };
    static constexpr int kOrderRows = 5;

    GpevPageBoxLayout(GpetProfileItem& item, QWidget* parent);
    ~GpevPageBoxLayout() override;

    QComboBox* GetLayoutPopup() const { return mLayout; }
    GQUIExpandCollapseWidget* GetSection() const { return mSection; }
    QStackedLayout* GetPageStack() const { return mPages; }
    GpevPageBoxLayoutDrawings* GetDrawing(int variant) const { return mDrawings[variant]; }
    GvvUnitSpinBoxWithVariable* GetBleedDistance() const { return mBleedDistance; }
    GvvUnitSpinBoxWithVariable* GetMediaDistance() const { return mMediaDistance; }
    GQUIMultilinedRadioButton* GetCropRadio(int value) const { return mCropRadios[value]; }
    QLabel* GetScreenLabel() const { return mScreenLabel; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QLabel* GetOrderLabel() const { return mOrderLabel; }
    QListWidget* GetOrderList() const { return mOrderList; }
    QPushButton* GetUpButton() const { return mUp; }
    QPushButton* GetDownButton() const { return mDown; }

public slots:
    void SetLayoutOptionView();
    void UpdateButtons();
    void Button_UpClicked();
    void Button_DownClicked();

private:
    void FillOrderList();
    void SwapOrderRows(int a, int b);

    // List row -> page-box code.
    std::array<int32_t, kOrderRows> mOrder{};
    QComboBox* mLayout;
    GQUIExpandCollapseWidget* mSection = nullptr;
    QStackedLayout* mPages = nullptr;
    std::array<GpevPageBoxLayoutDrawings*, 2> mDrawings{};
    GvvUnitSpinBoxWithVariable* mBleedDistance;
    GvvUnitSpinBoxWithVariable* mMediaDistance;
    std::array<GQUIMultilinedRadioButton*, 2> mCropRadios{};
    QLabel* mScreenLabel = nullptr;
    GvvCheckBoxWithVariable* mFixBox;
    QLabel* mOrderLabel;
    QListWidget* mOrderList;
    QPushButton* mUp;
    QPushButton* mDown;
};
