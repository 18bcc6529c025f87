#pragma once

#include "core/containers/GObserverT.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvImageGrabSource;
class GMOvSelectionSource;
class GMOvSelectAreaWidget;
class GOVCheckFindImage;
class GvvLineEditWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QLabel;
class QPushButton;

// The pane of the check that looks for a reference image on the pages: when it logs, the scan
// resolution, the report's label, the reference image (grabbed from the host's page view when
// the host gives a grab source, and shown in a square preview), and the size, rotation and
// similarity restrictions as sentences whose placeholders are the value widgets.
class GMOvCheckFindImage : public GMOvVisitorPane, public GObserverT<> {
    Q_OBJECT

public:
    static constexpr int kPreviewSide = 256;

    GMOvCheckFindImage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFindImage() override;

    // The grab source's notification: the grab button follows whether it can grab.
    void Changed(Subject* subject) override;

private:
    GOVCheckFindImage* FindVisitor() const;
    void ShowReferenceImage();
    void ShowAmountRow(int index);
    void UpdateGrabButton();
    void GrabReferenceImage();
    void FillSizeFromArea(GMOvSelectAreaWidget* area, GvvUnitSpinBoxWithVariable* field);
    void EnableSizeControls(int state);
    void EnableRotationRange(int state);
    void EnableThresholdControls(int state);
    void TakeGrabSource();

    QComboBox* mAmountComparison = nullptr;
    GvvLineEditWithVariable* mAmountValue = nullptr;
    QWidget* mAmountRow = nullptr;
    QLabel* mPreview = nullptr;
    QPushButton* mGrab = nullptr;
    QComboBox* mSizeComparison = nullptr;
    GvvUnitSpinBoxWithVariable* mMinSize = nullptr;
    GMOvSelectAreaWidget* mMinArea = nullptr;
    GvvUnitSpinBoxWithVariable* mMaxSize = nullptr;
    GMOvSelectAreaWidget* mMaxArea = nullptr;
    GvvLineEditWithVariable* mRotationRange = nullptr;
    QComboBox* mThresholdComparison = nullptr;
    GvvLineEditWithVariable* mThresholdValue = nullptr;
    GMOvImageGrabSource* mGrabSource = nullptr;
    GMOvSelectionSource* mHookObject = nullptr;
    bool mOwnsGrabSource = false;
};
