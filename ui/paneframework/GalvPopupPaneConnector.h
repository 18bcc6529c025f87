#pragma once

#include "core/containers/GTable.h"

#include <QObject>

class QComboBox;
class QWidget;

// Enables (mode 0) or shows (mode 1) widgets by a flag per item of a popup; other modes change
// nothing.
class GalvPopupPaneConnector : public QObject {
    Q_OBJECT

public:
    enum : int32_t { kEnable = 0, kShow = 1 };

    GalvPopupPaneConnector(QObject* parent, QComboBox* comboBox, const GTable<bool>& flags,
                           int32_t mode);
    ~GalvPopupPaneConnector() override;

    void AddPane(QWidget* widget);
    void ApplyToPane(QWidget* widget) const;

private slots:
    void PopupChanged();

private:
    QComboBox* mComboBox;
    GTable<bool> mFlags;
    int32_t mMode;
    GTable<QWidget*> mDependents;
};
