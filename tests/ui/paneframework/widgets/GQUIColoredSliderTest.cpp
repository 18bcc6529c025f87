/*
 * Tests the colour sliders on their own: how a value is clamped and announced, how mouse positions
 * become values, and what is painted. Mouse tests send events and read back GetValue and a signal
 * spy, while painting tests render the widget into an image and compare single pixels with colours
 * worked out here. Both rely on the slider's geometry, so a change to its margins means changing
 * the track constant and the pixel positions in the tests. The last test counts colour requests in
 * place of pixels, to see when the track is rebuilt.
 */
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "ui/paneframework/widgets/GQUICMYKColoredSlider.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSlider.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSlider.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gquicoloredslidertest {

constexpr int kWidth = 100;
constexpr int kHeight = 20;
// Track columns of a 100-pixel slider: the track runs from x = 5 over W - 6 pixels.
constexpr int kTrackWidth = kWidth - 6;

// Rounds down, so 0.5 gives 127 and 1.0 gives 255. Pixels are compared without tolerance, so
// rounding to the nearest number here would miss by one.
int Byte(double channel) {
    return int(std::floor(channel * 255.0));
}

// grab paints the widget even when it isn't shown, so each call makes a fresh paint. The fixed
// format has no transparency, which lets pixel values be compared with qRgb directly.
QImage Painted(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ExpectPixel(const QImage& image, int x, int y, int red, int green, int blue,
                 const std::string& what) {
    SCOPED_TRACE(what + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    const QColor pixel = image.pixelColor(x, y);
    EXPECT_EQ(pixel.red(), red);
    EXPECT_EQ(pixel.green(), green);
    EXPECT_EQ(pixel.blue(), blue);
}

// A gray slider that counts the colours it is asked for, so that a rebuilt track shows.
class CountingSlider : public GQUIGrayColoredSlider {
public:
    CountingSlider() : GQUIGrayColoredSlider(nullptr) {}
    mutable int mColorsAsked = 0;

protected:
    void GetColorAt(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t column,
                    int32_t columnCount) const override {
        // Counts first and then hands on to the gray slider, so the painted colours are unchanged.
        ++mColorsAsked;
        GQUIGrayColoredSlider::GetColorAt(red, green, blue, column, columnCount);
    }
};

TEST(GQUIColoredSliderTest, ValueIsHeldToTheUnitRangeAndAnnounced) {
    GQUIGrayColoredSlider slider(nullptr);
    EXPECT_EQ(slider.GetValue(), 0.0);
    EXPECT_EQ(slider.minimumSize(), QSize(kWidth, kHeight));
    QSignalSpy spy(&slider, SIGNAL(ValueChanged(double)));
    // The signal carries the stored value, not the one passed in. NaN comes right after 1.5, which
    // is stored as 1.0, so the 0.0 shows that NaN is replaced and not ignored.
    const struct {
        double in;
        double stored;
    } cases[] = {{0.25, 0.25}, {-0.5, 0.0}, {1.5, 1.0}, {std::nan(""), 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        spy.clear();
        slider.SetValue(c.in);
        EXPECT_EQ(slider.GetValue(), c.stored);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toDouble(), c.stored);
    }
}

TEST(GQUIColoredSliderTest, PressesMapInsideTheTrackAndOnlyThere) {
    // The taken presses fit (x - 5) / 90: 5 gives 0, 50 gives 45 / 90 = 0.5 and 95 gives 1. One
    // pixel further out on either side, with the right button or on a disabled slider, the value
    // stays at the 0.3 set before.
    const struct {
        int x;
        Qt::MouseButton button;
        bool enabled;
        bool taken;
        double value;
    } cases[] = {
        {4, Qt::LeftButton, true, false, 0.3},   {5, Qt::LeftButton, true, true, 0.0},
        {50, Qt::LeftButton, true, true, 0.5},   {95, Qt::LeftButton, true, true, 1.0},
        {96, Qt::LeftButton, true, false, 0.3},  {50, Qt::RightButton, true, false, 0.3},
        {50, Qt::LeftButton, false, false, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("x = " + std::to_string(c.x) + (c.enabled ? "" : ", disabled") +
                     (c.button == Qt::LeftButton ? "" : ", right button"));
        GQUIGrayColoredSlider slider(nullptr);
        slider.resize(kWidth, kHeight);
        slider.SetValue(0.3);
        slider.setEnabled(c.enabled);
        QSignalSpy spy(&slider, SIGNAL(ValueChanged(double)));
        QTest::mousePress(&slider, c.button, Qt::NoModifier, QPoint(c.x, 10));
        EXPECT_DOUBLE_EQ(slider.GetValue(), c.value);
        EXPECT_EQ(spy.count(), c.taken ? 1 : 0);
        // The release repeats the value once, with the left button only.
        spy.clear();
        QTest::mouseRelease(&slider, c.button, Qt::NoModifier, QPoint(c.x, 10));
        // A left release is announced even where the press was not taken: at x = 4 it reports the
        // unchanged 0.3.
        EXPECT_EQ(spy.count(), c.enabled && c.button == Qt::LeftButton ? 1 : 0);
        if (spy.count() == 1) {
            EXPECT_DOUBLE_EQ(spy.at(0).at(0).toDouble(), c.value);
        }
    }
}

// A drag goes through the window, so that the application knows the left button is held.
TEST(GQUIColoredSliderTest, DraggingBeyondTheEndsGivesZeroAndOne) {
    GQUIGrayColoredSlider slider(nullptr);
    slider.resize(kWidth, kHeight);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    QWindow* window = slider.windowHandle();
    ASSERT_NE(window, nullptr);
    QSignalSpy spy(&slider, SIGNAL(ValueChanged(double)));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.5);
    // Once a drag has begun, positions off the track count as its nearer end: x = 4, ignored as a
    // press, gives 0 here.
    const struct {
        int x;
        double value;
    } moves[] = {{-20, 0.0}, {4, 0.0}, {50, 0.5}, {96, 1.0}, {300, 1.0}};
    for (const auto& m : moves) {
        SCOPED_TRACE("move to x = " + std::to_string(m.x));
        QTest::mouseMove(window, QPoint(m.x, 10));
        EXPECT_DOUBLE_EQ(slider.GetValue(), m.value);
    }
    const int duringDrag = spy.count();
    // One for the press and one per move, including moves that leave the value as it was, such as
    // the one from -20 to 4.
    EXPECT_EQ(duringDrag, 1 + 5);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_EQ(spy.count(), duringDrag + 1);
    // Without a button held a move changes nothing.
    QTest::mouseMove(window, QPoint(30, 10));
    EXPECT_DOUBLE_EQ(slider.GetValue(), 1.0);
}

// The track's colours as the mixing formulas give them, at a value of 1 so that the marker sits
// at the right end.
TEST(GQUIColoredSliderTest, TracksShowTheMixedColours) {
    // make hands over a new slider, which the loop's unique_ptr deletes. expected works out the
    // colour of a track column, counted from the track's left edge and not from the widget's.
    struct Case {
        const char* name;
        std::function<GQUIColoredSlider*()> make;
        std::function<void(int column, int& r, int& g, int& b)> expected;
    };
    const Case cases[] = {
        {"red ramp with green 1 and blue 0",
         [] {
             auto* s = new GQUIRGBColoredSlider(nullptr);
             // The first argument is red's own value and places the marker; the track still runs
             // red from 0 upwards whatever it is.
             s->SetRedRamp(1.0, 1.0, 0.0);
             return s;
         },
         [](int i, int& r, int& g, int& b) {
             r = Byte(double(i) / kTrackWidth);
             g = 255;
             b = 0;
         }},
        {"CMYK black ramp at cyan 0.5 without conversion",
         [] {
             auto* s = new GQUICMYKColoredSlider(nullptr, nullptr);
             s->SetBlackRamp(0.5, 0.0, 0.0, 1.0);
             return s;
         },
         [](int i, int& r, int& g, int& b) {
             // Black is added to the cyan and the sum is cut at 1: at column 47 k is 0.5, so red
             // is already 0, while green and blue are 127.
             const double k = double(i) / kTrackWidth;
             r = Byte(1.0 - std::min(1.0, 0.5 + k));
             g = Byte(1.0 - k);
             b = Byte(1.0 - k);
         }},
        {"CMYK magenta ramp through a display conversion",
         [] {
             // Shows the inks swapped: red from magenta, green from cyan, blue from black.
             auto* s = new GQUICMYKColoredSlider(nullptr, [](const double* cmyk, double* rgb) {
                 // The inks arrive in the order cyan, magenta, yellow, black. This mapping differs
                 // from the plain mixing formula, so a conversion that was passed over would show
                 // in the pixels.
                 rgb[0] = cmyk[1];
                 rgb[1] = cmyk[0];
                 rgb[2] = cmyk[3];
             });
             s->SetMagentaRamp(0.2, 1.0, 0.0, 0.6);
             return s;
         },
         [](int i, int& r, int& g, int& b) {
             r = Byte(double(i) / kTrackWidth);
             g = Byte(0.2);
             b = Byte(0.6);
         }},
        {"gray from white to black",
         [] {
             auto* s = new GQUIGrayColoredSlider(nullptr);
             s->SetStart(1.0);
             s->SetEnd(0.0);
             s->SetValue(1.0);
             return s;
         },
         [](int i, int& r, int& g, int& b) { r = g = b = Byte(1.0 - double(i) / kTrackWidth); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GQUIColoredSlider> slider(c.make());
        slider->resize(kWidth, kHeight);
        const QImage image = Painted(*slider);
        ASSERT_EQ(image.width(), kWidth);
        // At value 1 the marker's outline begins at x = 94, so the last sample, at 5 + 80 = 85,
        // stays clear of it.
        for (int column : {0, 1, 10, 47, 80}) {
            int r = 0;
            int g = 0;
            int b = 0;
            c.expected(column, r, g, b);
            ExpectPixel(image, 5 + column, 2, r, g, b, "column " + std::to_string(column));
            ExpectPixel(image, 5 + column, kHeight - 2, r, g, b, "low row");
        }
        ExpectPixel(image, 4, 10, 0, 0, 0, "frame");
    }
}

TEST(GQUIColoredSliderTest, MarkerIsFilledWithItsColourAndOutlinedInTheContrast) {
    GQUIRGBColoredSlider slider(nullptr);
    slider.resize(kWidth, kHeight);
    slider.SetRedRamp(0.5, 1.0, 0.0);
    // m is int(93 * 0.5) = 46, and column 46 of the track lies at x = 51. So m + 5 is the marker's
    // line on the column itself, m + 6 falls in its fill and m + 1 on its outline.
    const int m = int((kTrackWidth - 1) * 0.5);
    // Column m's red is 124 (within the middle third: contrast 0); green 255 gives 0, blue 0
    // gives 1.
    const int red = Byte(double(m) / kTrackWidth);
    ASSERT_EQ(red, 124);
    const QImage image = Painted(slider);
    ExpectPixel(image, m + 6, 8, red, 255, 0, "marker fill");
    ExpectPixel(image, m + 1, 8, 0, 0, 255, "marker outline");
    ExpectPixel(image, m + 5, 1, 0, 0, 255, "marker line");

    // Disabling turns frame, outline and line dark gray but leaves the fill in the track's colour.
    slider.setEnabled(false);
    const QImage disabled = Painted(slider);
    const QColor gray(Qt::darkGray);
    ExpectPixel(disabled, 4, 10, gray.red(), gray.green(), gray.blue(), "disabled frame");
    ExpectPixel(disabled, m + 1, 8, gray.red(), gray.green(), gray.blue(), "disabled outline");
    ExpectPixel(disabled, m + 5, 1, gray.red(), gray.green(), gray.blue(), "disabled line");
    ExpectPixel(disabled, m + 6, 8, red, 255, 0, "disabled marker fill");
}

TEST(GQUIColoredSliderTest, SmallWidgetsPaintPlainWhite) {
    for (const QSize size : {QSize(19, 9), QSize(20, 8)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        GQUIRGBColoredSlider slider(nullptr);
        // The slider's own minimum of 100 x 20 would otherwise keep the resize from going smaller.
        slider.setMinimumSize(0, 0);
        slider.resize(size);
        slider.SetGreenRamp(0.0, 0.5, 0.0);
        const QImage image = Painted(slider);
        ASSERT_EQ(image.size(), size);
        int other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                other += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(other, 0);
    }
}

// The track is built once per size; a new value only moves the marker; notification 105 and a
// colour change rebuild it.
TEST(GQUIColoredSliderTest, TrackIsCachedUntilSizeColoursOrPreferencesChange) {
    CountingSlider slider;
    slider.resize(kWidth, kHeight);
    Painted(slider);
    // 94 track columns plus one more colour for the marker's fill, which is asked for in each
    // paint. A count of 1 in the steps below therefore means that the track was reused.
    EXPECT_EQ(slider.mColorsAsked, kTrackWidth + 1);
    // The order matters: after the new size the slider stays 10 pixels wider, so a rebuild further
    // down would ask for 94 + 10 + 1 colours.
    const struct {
        const char* name;
        std::function<void()> change;
        int asked;
    } steps[] = {
        {"new value", [&] { slider.SetValue(0.7); }, 1},
        {"notification 105", [] { GSignal<GEmptyMessage>::Get(105)->Send(GEmptyMessage()); },
         kTrackWidth + 1},
        {"new start", [&] { slider.SetStart(0.5); }, kTrackWidth + 1},
        {"new size", [&] { slider.resize(kWidth + 10, kHeight); }, kTrackWidth + 10 + 1},
        {"nothing", [] {}, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        slider.mColorsAsked = 0;
        step.change();
        Painted(slider);
        EXPECT_EQ(slider.mColorsAsked, step.asked);
    }
}

} // namespace gquicoloredslidertest
