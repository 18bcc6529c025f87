#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QComboBox;
class QLabel;

// The initial-view fix: how a document opens in a viewer. Every choice can leave the document's
// own setting alone; one magnification item stands for a mode and, for the zoom items, a
// percentage, so a choice there writes two settings.
class GMOvChangeInitialView : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeInitialView(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeInitialView() override;

public slots:
    void MagnificationChanged();

private:
    void ReadMagnification();
    void WriteMagnification();
    void ShowCustomField(bool shown);
    bool IsCustomSelected() const;

    QComboBox* mMagnification;
    GvvLineEditWithVariable* mCustomMagnification;
    QLabel* mPercent;
};
