#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"
#include "graphics/functions/GCurveSegment.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <utility>

class GMOvCurveHistogram;
class QPainter;

// The square graph in which one tone curve is edited: anchors are inserted by clicking on the
// curve, dragged, nudged with the arrow keys and deleted; the curve through them is refitted.
// Both axes span the same value range. Below the grid an input bar and a strip with the markers
// of the first and the last anchor, which drag those anchors along the x axis.
class GMOvCurveEditor : public QWidget {
    Q_OBJECT

public:
    explicit GMOvCurveEditor(QWidget* parent = nullptr);
    ~GMOvCurveEditor() override;

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

    void SetCurve(const GTable<GCurveSegment>& segments);
    void GetCurve(GTable<GCurveSegment>& segments) const;
    // Tolerances and step follow the range: a twentieth, a fifth and a hundredth of it.
    void SetRange(double minimum, double maximum, int divisions);
    void GetRange(double& minimum, double& maximum) const;
    int GetDivisions() const { return mDivisions; }
    double GetXTolerance() const { return mXTolerance; }
    double GetYTolerance() const { return mYTolerance; }
    double GetStep() const { return mStep; }
    void SetInverted(bool inverted);
    bool IsInverted() const { return mInverted; }
    void SetColors(const QColor& low, const QColor& high);
    QColor GetLowColor() const { return mLowColor; }
    QColor GetHighColor() const { return mHighColor; }
    void AddBackgroundCurve(const GTable<GCurveSegment>& segments, const QColor& color);
    void ClearBackgroundCurves();
    int GetBackgroundCurveCount() const { return static_cast<int>(mBackground.size()); }
    const GTable<GCurveSegment>& GetBackgroundCurve(int index) const {
        return mBackground[index].first;
    }
    QColor GetBackgroundColor(int index) const { return mBackground[index].second; }
    void SetHistogram(const std::shared_ptr<GMOvCurveHistogram>& histogram);

    bool GetSelectedAnchor(GPointBase<double>& point) const;
    bool SelectAnchorAt(const GPointBase<double>& point);
    void GetSelectedAnchorLimits(double& xMin, double& xMax, double& yMin, double& yMax) const;
    bool MoveSelectedAnchor(double x, double y, bool removeWhenBlocked);
    void RemoveSelectedAnchor();

    // The grid's rectangle in pixels and the pixel of a value there (the strip's for markers).
    QRect GridRect() const;
    QPoint ValueToPixel(double x, double y, const QRect& area) const;

signals:
    void FunctionChanged();
    void GridPositionChanged(double inInput, double inOutput);
    void AnchorPointSelected(bool inSelected, const GPointBase<double>& inSelectedPoint);
    void AnchorPointMoved(double inInput, double inOutput);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Side() const;
    void PointerToValue(const QPoint& pos, double& x, double& y) const;
    double Distance(double v) const;
    int AnchorCount() const;
    GPointBase<double> AnchorAt(int index) const;
    int SelectedIndex() const;
    bool IsNearCurve(double x, double y) const;
    int HitAnchor(double x, double y) const;
    bool InsertAnchor(double x, double y);
    int DragEndMarker(double x, int mode);
    void DropSelection(const GPointBase<double>& reported);
    void SetCrossCursor();
    QColor CurveColor() const;
    void DrawCurve(QPainter& painter, const GTable<GCurveSegment>& curve, const QColor& color) const;

    double mMinimum = 0;
    double mMaximum = 1;
    double mXTolerance = 0.05;
    double mYTolerance = 0.2;
    double mStep = 0.01;
    bool mInverted = false;
    int mDivisions = 10;
    QColor mLowColor = Qt::white;
    QColor mHighColor = Qt::black;
    GTable<GCurveSegment> mCurve;
    std::shared_ptr<GMOvCurveHistogram> mHistogram;
    GPointBase<double> mSelected{0, 0};
    bool mHasSelection = false;
    bool mDragging = false;
    int mEndMarkerMode = 0;
    double mReinsert[4] = {0, 0, 0, 0};
    std::vector<std::pair<GTable<GCurveSegment>, QColor>> mBackground;
};
