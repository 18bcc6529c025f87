#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"

#include <QTabWidget>

#include <cstdint>

class GotColorManagementDatabase;
class GovColorManagementCategoryPane;

// The two-tab editor of a profile's or an action list's colour-management settings: "General"
// for all objects and "Images", which may take the general settings over. The tabs write into
// the hosts' settings at once; the hosts hear of every change through ColorManagementChanged.
class GovColorManagementPane : public QTabWidget {
    Q_OBJECT

public:
    // The profile editor uses the check-box style, the colour-management fix action the popup
    // style.
    GovColorManagementPane(GotColorManagementDatabase* database, QWidget* parent,
                           bool checkBoxStyle, bool showEngine, bool showBlackPoint);
    ~GovColorManagementPane() override;

    // Both tabs show the settings again at the next idle tick; for hosts that replaced the
    // settings wholesale.
    void ScheduleUpdate();
    bool IsUpdatePending() const { return mUpdater.IsPending(); }

    GovColorManagementCategoryPane* GetGeneralPane() const { return mGeneral; }
    GovColorManagementCategoryPane* GetImagesPane() const { return mImages; }

signals:
    void ColorManagementChanged();

public slots:
    void GeneralColorManagementPaneChanged();
    void ImageOrGeneralColorManagementPaneChanged();
    void UpdateTab();

private:
    // Waits for the core's idle tick on behalf of the pane; it disconnects when the pane goes.
    class UIDelayedUpdater : public GReceiver<GEmptyMessage> {
    public:
        explicit UIDelayedUpdater(GovColorManagementPane* pane) : mPane(pane) {}
        void Schedule();
        bool IsPending() const { return mPending; }
        void Receive(int32_t id, const GEmptyMessage& message) override;

    private:
        GovColorManagementPane* mPane;
        bool mPending = false;
    };

    void RefreshTabs();
    void UpdateEngineAndBlackPoint();

    GotColorManagementDatabase* mDatabase;
    GovColorManagementCategoryPane* mGeneral;
    GovColorManagementCategoryPane* mImages;
    bool mCheckBoxStyle;
    bool mShowEngine;
    bool mShowBlackPoint;
    UIDelayedUpdater mUpdater;
};
