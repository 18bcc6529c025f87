#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QGroupBox;

// Selects text and line art by the colour space of their fill or stroke and other objects by
// that of their fill, optionally by the number of colour components (ICC tagged, DeviceN and
// NChannel). The pane stores the pop-ups' indices and the component counts itself.
class GMOvSelectByColorSpace : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByColorSpace(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByColorSpace() override;

private slots:
    void CheckBox_FillColorSpaceClicked(int inState);
    void PopupMenu_FillColorSpaceSelectionChanged(int inIndex);
    void CheckBox_StrokeColorSpaceClicked(int inState);
    void PopupMenu_StrokeColorSpaceSelectionChanged(int inIndex);
    void CheckBox_OtherFillColorSpaceClicked(int inState);
    void PopupMenu_OtherFillColorSpaceSelectionChanged(int inIndex);
    void CheckBox_StrokeColorComponentsClicked(int inState);
    void CheckBox_FillColorComponentsClicked(int inState);
    void CheckBox_OtherFillColorComponentsClicked(int inState);

private:
    enum : int { kFillRow = 0, kStrokeRow = 1, kOtherFillRow = 2, kRowCount = 3 };

    struct Row {
        const char* checkKey = nullptr;
        const char* popupKey = nullptr;
        const char* countKey = nullptr;
        GvvCheckBoxWithVariable* box = nullptr;
        QComboBox* popup = nullptr;
        QWidget* components = nullptr;
        GvvCheckBoxWithVariable* componentsBox = nullptr;
        GvvLineEditWithVariable* count = nullptr;
    };

    void CreateComponentsWidget(Row& row, QGroupBox* group);
    void UpdateComponentsForPopup(Row& row);
    void ApplyComponentsCheckBox(Row& row);
    void ColorSpaceChecked(Row& row);
    void PopupChanged(Row& row, int index);
    void ComponentsChecked(Row& row);
    int32_t StoredCount(const Row& row) const;
    void StoreLong(const char* key, int32_t value);

    Row mRows[kRowCount];
};
