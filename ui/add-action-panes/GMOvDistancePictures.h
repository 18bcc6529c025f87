#pragma once

#include <QWidget>

// Small fixed pictures that explain which distance between two boxes a group of distance fields
// means. They draw at fixed pixels from the top-left corner and do not scale.

// The distance from an inner box to the trim box around it.
class GMOvDistanceToTrimPane : public QWidget {
    Q_OBJECT
public:
    explicit GMOvDistanceToTrimPane(QWidget* parent = nullptr);
    ~GMOvDistanceToTrimPane() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The distance from an inner box to the bleed box around it; the arrows point inward unless
// arrowsOutward.
class GMOvDistanceToBleedPane : public QWidget {
    Q_OBJECT
public:
    GMOvDistanceToBleedPane(QWidget* parent, bool arrowsOutward);
    ~GMOvDistanceToBleedPane() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool mArrowsOutward;
};

// The distance by which an outer box reaches beyond the trim box inside it.
class GMOvDistanceBeyondTrimPane : public QWidget {
    Q_OBJECT
public:
    explicit GMOvDistanceBeyondTrimPane(QWidget* parent = nullptr);
    ~GMOvDistanceBeyondTrimPane() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
