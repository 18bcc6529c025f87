#pragma once

#include <QWidget>

class GBuffer;
class GMOvVisitorPane;
class GOVisitorBase;
class QComboBox;
class QStackedLayout;
class QTabWidget;

// The "Repeat" page of the panes that place graphic elements: per axis whether and how the
// elements are repeated (a fixed number or as many as the region holds, at a distance or
// distributed), with the number, the distance and what it is measured between. The handlers
// belong to the hosting pane.
class GMOvAddGraphicElementsRepeatTab : public QWidget {
    Q_OBJECT

public:
    // The keys in pairs, horizontal first: repeat mode, number, distance kind, measure,
    // distance, centre flag.
    GMOvAddGraphicElementsRepeatTab(
        GOVisitorBase* visitor, QTabWidget* parent, GMOvVisitorPane* pane,
        const GBuffer& horizontalModeKey, const GBuffer& verticalModeKey,
        const GBuffer& horizontalNumberKey, const GBuffer& verticalNumberKey,
        const GBuffer& horizontalDistanceTypeKey, const GBuffer& verticalDistanceTypeKey,
        const GBuffer& horizontalBetweenKey, const GBuffer& verticalBetweenKey,
        const GBuffer& horizontalDistanceKey, const GBuffer& verticalDistanceKey,
        const GBuffer& horizontalCenterKey, const GBuffer& verticalCenterKey);
    ~GMOvAddGraphicElementsRepeatTab() override;

private slots:
    void DistanceTypeChanged();

private:
    struct Axis {
        QComboBox* mode;
        QComboBox* distanceType;
        QStackedLayout* distanceLabel;
    };

    void UpdateDistanceLabel(const Axis& axis);

    Axis mHorizontal;
    Axis mVertical;
};
