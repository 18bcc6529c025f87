#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvRenderedPane;
class GOColorPatchContents;
class QComboBox;
class QPushButton;

// The convert-colour fix: the target (gray, RGB, CMYK or a spot colour shown as a patch and,
// with the host's colour lookup, loaded from a library) and the paints converted.
class GMOvChangeConvertColor : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeConvertColor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeConvertColor() override;

private slots:
    void ConvertToPopupSelectionChanged(int index);
    void LoadButtonButtonClicked();

private:
    void ShowSpotWidgets(int index);

    // Made first, so that it outlives the preview and the handler that borrow it.
    std::unique_ptr<GOColorPatchContents> mPatch;
    QComboBox* mConvertTo;
    QPushButton* mLoad;
    GMOvRenderedPane* mPreview;
};
