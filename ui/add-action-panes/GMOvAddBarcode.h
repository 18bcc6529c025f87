#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/framework/GotFontPickerClient.h"

#include <vector>

class GMOvSelectAreaWidget;
class GvvLineEditWithVariable;
class GvvUnitSpinBoxWithVariable;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QToolButton;

// A barcode added to pages: its type from the grouped list the barcode support names, its value
// and options, the width reduction, the font of its text and the grouping of what it draws; its
// colours; where it goes, how large it is, its quiet zone and rotation; and for the types that
// take them the Data Matrix shape and size, on a tab that is there only for those types.
class GMOvAddBarcode : public GMOvVisitorPane, public GotFontPickerClient {
    Q_OBJECT

public:
    GMOvAddBarcode(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvAddBarcode() override;

    // Shows the font's name and stores its resource, made in the scratch document, under "Font".
    void FontPicked(const GotFont& font) override;

    // Which position and size controls apply, from the four position buttons.
    void UpdatePositionEnabling();
    // The area selected in the host's view in page coordinates, its size endless when one of its
    // edges is; false without one.
    bool GetSelectedArea(double& x, double& y, double& width, double& height);

    // The Data Matrix sizes of the shape, the one of that id current (else the first).
    static void FillDataMatrixSizes(QComboBox* combo, bool square, int32_t sizeId);

private:
    QWidget* BuildBarcodeTab(QTabWidget* parent);
    QWidget* BuildColorTab(QTabWidget* parent);
    QWidget* BuildPositionTab(QTabWidget* parent);
    QWidget* BuildDataMatrixTab(QTabWidget* parent);
    void ConnectReactions();

    void TypeChanged(int index);
    void TypeTextEdited();
    void ShowDataMatrixTab(bool shown);
    void VariableClicked();
    void SelectFontClicked();
    void DataMatrixShapeClicked();
    void DataMatrixSizeChanged(int index);
    void SizeLockClicked();
    void WidthChanged(double width);
    void HeightChanged(double height);
    void QuietZoneLockClicked();
    void QuietZoneMarginChanged(GvvUnitSpinBoxWithVariable* margin);
    void AreaChanged();
    void StoreBool(const char* key, bool value);

    QTabWidget* mTabs = nullptr;
    QStandardItemModel* mTypeModel = nullptr;
    QComboBox* mType = nullptr;
    int mTypeRow = -1;
    GvvLineEditWithVariable* mValue = nullptr;
    QPushButton* mVariable = nullptr;
    GvvLineEditWithVariable* mFontName = nullptr;
    QPushButton* mSelectFont = nullptr;

    QRadioButton* mFromSelection = nullptr;
    QRadioButton* mSpecified = nullptr;
    QRadioButton* mAbsolute = nullptr;
    QRadioButton* mRelative = nullptr;
    QComboBox* mAlignBarcode = nullptr;
    QComboBox* mAlignPageBox = nullptr;
    QComboBox* mPageBox = nullptr;
    std::vector<QLabel*> mAbsoluteLabels;
    std::vector<QLabel*> mRelativeLabels;
    std::vector<QLabel*> mSizeLabels;
    GvvUnitSpinBoxWithVariable* mHorizontal = nullptr;
    GvvUnitSpinBoxWithVariable* mVertical = nullptr;
    GvvUnitSpinBoxWithVariable* mRelativeHorizontal = nullptr;
    GvvUnitSpinBoxWithVariable* mRelativeVertical = nullptr;
    GvvUnitSpinBoxWithVariable* mWidth = nullptr;
    GvvUnitSpinBoxWithVariable* mHeight = nullptr;
    QToolButton* mSizeLock = nullptr;
    GvvUnitSpinBoxWithVariable* mMargins[4] = {nullptr, nullptr, nullptr, nullptr};
    QToolButton* mQuietZoneLock = nullptr;
    GMOvSelectAreaWidget* mAreaWidget = nullptr;
    double mLastWidth = 0;
    double mLastHeight = 0;
    bool mUpdatingSize = false;

    QWidget* mDataMatrixPage = nullptr;
    int mDataMatrixTab = -1;
    QRadioButton* mSquare = nullptr;
    QRadioButton* mRectangle = nullptr;
    QComboBox* mDataMatrixSize = nullptr;
};
