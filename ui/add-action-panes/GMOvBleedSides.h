#pragma once

#include "core/text/GBuffer.h"

class GMOvVisitorPane;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QFrame;
class QLayout;
class QLabel;
class QObject;
class QToolButton;

// The four trim-box edges that the bleed add and check share: an edge box each, the distance
// inside the trim box from which the bleed counts (label and field, enabled while the edge is
// checked), a lock that keeps the four distances equal, the distance picture and "Mirror
// margins according to page binding.", which renames left and right to inner and outer. Edges
// and distances are kept in the order left, right, top, bottom. The widgets belong to the pane;
// the pane adds the handlers in its own order and connects its own functions to Relabel and
// ApplyLock.
class GMOvBleedSides {
public:
    struct Keys {
        GBuffer edges[4];
        GBuffer distances[4];
    };

    explicit GMOvBleedSides(GMOvVisitorPane* pane);

    // The four edge boxes stacked, after 50 pixels.
    QLayout* MakeEdgeColumn() const;
    // The grid of labels, fields, lock and picture, followed by a stretch.
    QLayout* MakeDistanceRow() const;
    // One connector per edge: its label and field follow it.
    void ConnectEdgesToDistances() const;

    void AddEdgeHandlers(const Keys& keys) const;
    void AddDistanceHandlers(const Keys& keys) const;

    // Left and right read "Inner" and "Outer" while the mirror box is checked.
    void Relabel() const;
    // While locked, every distance takes the source's: the sending field, else the first
    // checked edge's, else the left one.
    void ApplyLock(const QObject* sender) const;

    GvvCheckBoxWithVariable* GetEdge(int side) const { return mEdges[side]; }
    GvvUnitSpinBoxWithVariable* GetDistance(int side) const { return mDistances[side]; }
    GvvCheckBoxWithVariable* GetMirror() const { return mMirror; }
    QToolButton* GetLock() const { return mLock; }

    static QFrame* MakeSeparator(GMOvVisitorPane* pane);

private:
    GMOvVisitorPane* mPane;
    GvvCheckBoxWithVariable* mEdges[4];
    GvvUnitSpinBoxWithVariable* mDistances[4];
    QLabel* mLabels[4];
    GvvCheckBoxWithVariable* mMirror;
    QToolButton* mLock;
};
