#pragma once

#include "core/text/GBuffer.h"

#include <QWidget>

class GMOvSelectAreaWidget;
class GMOvVisitorPane;
class GOVisitorBase;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QTabWidget;

// The "Region" page of the panes that place graphic elements: the region as inward margins from a
// page box, and an optional region, also margins from a page box, where nothing is added. With
// the host's area-selection hook each margin group has a grab button that fills its margins from
// the selected area.
class GMOvAddGraphicElementsRegionTab : public QWidget {
    Q_OBJECT

public:
    // The keys: region page box, region left, right, bottom, top; exclusion flag, exclusion page
    // box, exclusion left, right, bottom, top.
    GMOvAddGraphicElementsRegionTab(GOVisitorBase* visitor, QTabWidget* parent,
                                    GMOvVisitorPane* pane, const GBuffer& pageBoxKey,
                                    const GBuffer& leftKey, const GBuffer& rightKey,
                                    const GBuffer& bottomKey, const GBuffer& topKey,
                                    const GBuffer& excludeKey, const GBuffer& excludePageBoxKey,
                                    const GBuffer& excludeLeftKey, const GBuffer& excludeRightKey,
                                    const GBuffer& excludeBottomKey, const GBuffer& excludeTopKey);
    ~GMOvAddGraphicElementsRegionTab() override;

private slots:
    void PositionGrabActionClicked();
    void PositionGrabIgnoreActionClicked();
    void UpdateGrabPositionButton();

private:
    struct Margins {
        GvvUnitSpinBoxWithVariable* left;
        GvvUnitSpinBoxWithVariable* right;
        GvvUnitSpinBoxWithVariable* bottom;
        GvvUnitSpinBoxWithVariable* top;
    };

    void Grab(const GBuffer& pageBoxKey, GMOvSelectAreaWidget* grab, const Margins& margins);

    QComboBox* mPageBox;
    Margins mMargins;
    GvvCheckBoxWithVariable* mExclude;
    QComboBox* mExcludePageBox;
    Margins mExcludeMargins;
    GMOvSelectAreaWidget* mGrab = nullptr;
    GMOvSelectAreaWidget* mExcludeGrab = nullptr;
    GBuffer mPageBoxKey;
    GBuffer mExcludePageBoxKey;
    GMOvVisitorPane* mPane;
};
