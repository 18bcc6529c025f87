#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

// A horizontal slider for one colour component (0 to 1) whose track shows the colours the
// component produces while the others stay fixed. Subclasses give the colour of a track column;
// the track is cached and rebuilt only when its size, the subclass's colours or the preferences
// change. A preferences-changed notification (message 105) rebuilds it at the next paint.
class GQUIColoredSlider : public QWidget, public GReceiver<GEmptyMessage> {
    Q_OBJECT

public:
    static constexpr int32_t kPreferencesChangedMessage = 105;

    explicit GQUIColoredSlider(QWidget* parent);
    ~GQUIColoredSlider() override;

    // Holds the value to 0-1, repaints and announces the stored value.
    void SetValue(double value);
    double GetValue() const { return mValue; }

    void Receive(int32_t id, const GEmptyMessage& message) override;

signals:
    void ValueChanged(double inValue);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The colour of column i of n, as bytes.
    virtual void GetColorAt(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t column,
                            int32_t columnCount) const = 0;

    // For subclasses whose start or end changed.
    void SetColorsChanged() { mColorsChanged = true; }

    // The mix of start and end at column i of n, and a channel's byte (truncated).
    static double Mix(double start, double end, int32_t column, int32_t columnCount);
    static uint8_t ChannelByte(double channel);
    static double HoldToUnit(double value);

private:
    void RebuildTrack(int width, int height);

    double mValue = 0.0;
    QImage mTrack;
    bool mColorsChanged = false;
    bool mPreferencesChanged = false;
};
