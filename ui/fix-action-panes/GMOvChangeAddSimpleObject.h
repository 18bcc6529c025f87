#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/framework/GotFontPickerClient.h"

#include <vector>

class GMOvMutatorColorPane;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class GvvUnitSpinBoxWithVariable;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTabWidget;
class QToolButton;

// One line, rectangle, ellipse or text added to pages: on the first tab the object, its page
// (coordinates, size and corners, or the text and its font) and where it goes; then its fill
// and its stroke. The object type decides which page is shown and which position, fill and
// stroke controls apply. The pane keeps the text's font itself, as a font resource made in the
// scratch document from the font picked.
class GMOvChangeAddSimpleObject : public GMOvVisitorPane, public GotFontPickerClient {
    Q_OBJECT

public:
    GMOvChangeAddSimpleObject(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAddSimpleObject() override;

    void FontPicked(const GotFont& font) override;

    // The radius applies to every corner but the rectangular one.
    void UpdateRadiusVisibility();
    // The text can be typed only with a font that has a program, installed or embedded.
    void UpdateFontState();

private slots:
    void TextFontButtonClicked();
    void TextVariablesButtonClicked();
    void ObjectTypeChanged(int inIndex);
    void FillCheckClicked(int inState);
    void StrokeCheckClicked(int inState);

private:
    QWidget* BuildObjectTab();
    QWidget* BuildLinePage();
    QWidget* BuildShapePage();
    QWidget* BuildTextPage();
    QWidget* BuildFillTab();
    QWidget* BuildStrokeTab();
    // One "Width" or "Height" group and its handlers.
    QWidget* BuildSizeGroup(int32_t title, const char* useBoxKey, const char* valueKey,
                            const char* boxKey, GvvUnitSpinBoxWithVariable*& value);
    void SetCornerControlsVisible(bool visible);
    void SetPositionControlsVisible(bool visible);
    void ShowStoredFont();

    QTabWidget* mTabs = nullptr;
    QStackedLayout* mPages = nullptr;
    QComboBox* mObject = nullptr;
    QLabel* mInLabel = nullptr;
    QComboBox* mForeground = nullptr;
    GvvUnitSpinBoxWithVariable* mFromX = nullptr;
    GvvUnitSpinBoxWithVariable* mFromY = nullptr;
    GvvUnitSpinBoxWithVariable* mToX = nullptr;
    GvvUnitSpinBoxWithVariable* mToY = nullptr;
    GvvUnitSpinBoxWithVariable* mWidth = nullptr;
    GvvUnitSpinBoxWithVariable* mHeight = nullptr;
    QLabel* mCornerLabel = nullptr;
    QButtonGroup* mCorners = nullptr;
    std::vector<QToolButton*> mCornerButtons;
    QLabel* mRadiusLabel = nullptr;
    GvvUnitSpinBoxWithVariable* mRadius = nullptr;
    GvvLineEditWithVariable* mText = nullptr;
    QPushButton* mTextVariable = nullptr;
    QLabel* mFontStatus = nullptr;
    GvvLineEditWithVariable* mFontName = nullptr;
    QPushButton* mFontButton = nullptr;
    GvvLineEditWithVariable* mFontSize = nullptr;
    QLabel* mObjectRelativeLabel = nullptr;
    QComboBox* mObjectRelative = nullptr;
    QComboBox* mBoxRelative = nullptr;
    QComboBox* mBox = nullptr;
    QLabel* mOffsetLabel = nullptr;
    QLabel* mOffsetXLabel = nullptr;
    QLabel* mOffsetYLabel = nullptr;
    GvvUnitSpinBoxWithVariable* mOffsetX = nullptr;
    GvvUnitSpinBoxWithVariable* mOffsetY = nullptr;
    GvvCheckBoxWithVariable* mUsePageRotation = nullptr;
    GvvCheckBoxWithVariable* mUsePageScaling = nullptr;
    GvvCheckBoxWithVariable* mHasFill = nullptr;
    GMOvMutatorColorPane* mFillColor = nullptr;
    GvvCheckBoxWithVariable* mHasStroke = nullptr;
    GMOvMutatorColorPane* mStrokeColor = nullptr;
    QLabel* mStrokeWidthLabel = nullptr;
    GvvUnitSpinBoxWithVariable* mStrokeWidth = nullptr;
};
