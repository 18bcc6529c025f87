#pragma once

#include "core/containers/GTable.h"
#include "model/GOPage.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvSelectAreaWidget;
class GQUIEditPositionGrid;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QRadioButton;

// The select action that takes the objects inside, overlapping, outside or covering a region: a
// page box, the printing area, the art box or else the trim box, a rectangle measured from the
// lower left of the media box, or a rectangle placed relative to a page box. The pane writes the
// region settings itself; the hit type and the three options are bound by handlers.
class GMOvSelectInRegion : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectInRegion(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectInRegion() override;

private slots:
    void GrabSelectionActionTriggered();
    void GrabPageBox(GOPage::PageBoxType inPageBoxType);
    void RadioButton_DefineRegionClicked(bool inChecked);
    void PositionTableChanged();
    void RadioButton_UseBoxClicked(bool inChecked);
    void PopupMenu_PageBoxSelectionChanged(int inIndex);
    void RadioButton_UseRelativeClicked(bool inChecked);
    void OffsetXTextChanged(double inText);
    void OffsetYTextChanged(double inText);
    void HeightTextChanged(double inText);
    void WidthTextChanged(double inText);
    void RegionAnchorSelectionChanged(int inIndex);
    void PageAnchorSelectionChanged(int inIndex);
    void PageBoxSelectionChanged(int inIndex);

private:
    void ReadRegion();
    void UpdateRotationEnabling();
    void WriteUse(int32_t use);
    void WriteLong(const char* key, int32_t value);
    void TakeGrabbedRect(const GRectBase<double>& rect);
    int32_t UseOfPageBoxItem(int index) const;
    int32_t GrabMode() const;

    GMOvSelectAreaWidget* mAreaWidget = nullptr;
    QRadioButton* mDefineRegion;
    GQUIEditPositionGrid* mPositionGrid;
    QRadioButton* mUseBox;
    QComboBox* mPageBox;
    QRadioButton* mUseRelative;
    GvvUnitSpinBoxWithVariable* mOffsetX;
    GvvUnitSpinBoxWithVariable* mOffsetY;
    GvvUnitSpinBoxWithVariable* mHeight;
    GvvUnitSpinBoxWithVariable* mWidth;
    QComboBox* mRegionAnchor;
    QComboBox* mPageAnchor;
    QComboBox* mReferenceBox;
    GvvCheckBoxWithVariable* mUsePageRotation;
    GTable<int32_t> mRegionAnchorCodes;
    GTable<int32_t> mPageAnchorCodes;
    GTable<int32_t> mReferenceBoxCodes;
};
