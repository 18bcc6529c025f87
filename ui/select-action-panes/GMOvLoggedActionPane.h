#pragma once

#include "ui/paneframework/GMOvActionPaneDecorator.h"

class GOVisitorBase;
class QComboBox;

// Puts below its content the controls that say how the content's action reports what it finds:
// a severity choice for check, change, remove and add actions, and a failure-report choice for
// actions that can report a failure of their own. The choices are read from and written into the
// visitor's logging state directly, not through keyed settings.
class GMOvLoggedActionPane : public GMOvActionPaneDecorator {
    Q_OBJECT

public:
    // Item codes of the severity choice.
    enum : int { kLog = 0, kLogAsWarning = 1, kLogAsError = 2, kDontLog = 3, kLogAsSignOff = 4 };
    // Item codes of the failure-report choice.
    enum : int { kFailureNonCritical = 1, kFailureCritical = 2, kFailureDontLog = 3 };

    explicit GMOvLoggedActionPane(QWidget* parent);
    ~GMOvLoggedActionPane() override;

    // A content pane without a visitor is not taken.
    void SetContentPane(GMOvActionPane* content) override;

    QComboBox* GetSeverityCombo() const { return mSeverityCombo; }
    QComboBox* GetFailureReportCombo() const { return mFailureReportCombo; }

private slots:
    void UpdateVisitor();

private:
    void ReadSeverity();
    void ReadReportMode();

    QComboBox* mSeverityCombo = nullptr;
    QComboBox* mFailureReportCombo = nullptr;
};
