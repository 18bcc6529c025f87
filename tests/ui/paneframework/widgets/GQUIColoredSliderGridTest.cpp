/*
 * Checks the RGB, Lab, CMYK and gray slider grids, in which each colour component has a slider and
 * a number box. Components run from 0 to 1 and the boxes show them scaled: by 100, by 255 for RGB
 * while the percent flag is off, or from -128 to 127 for Lab's a and b. A colour set on a grid
 * raises no ValueChanged, whereas a change made in a slider or box is announced once. The percent
 * flag belongs to the whole process, so the tests change it through a guard object.
 */
#include "ui/paneframework/widgets/GQUICMYKColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUILabColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"

#include "core/text/GString.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSlider.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gquicoloredslidergridtest {

GQUIColoredSlider* SliderOf(QWidget& grid, const char* name) {
    return grid.findChild<GQUIColoredSlider*>(QLatin1String(name));
}
GQUIDoubleSpinBoxWithLineEdit* EntryOf(QWidget& grid, const char* name) {
    return grid.findChild<GQUIDoubleSpinBoxWithLineEdit*>(QLatin1String(name));
}
// Reads a label or a number box by name, labels first. A name that matches neither gives a marker
// text, so a mistyped name fails the comparison and can't be taken for an empty box.
QString TextOf(QWidget& grid, const char* name) {
    if (QLabel* label = grid.findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    if (GQUIDoubleSpinBoxWithLineEdit* entry = EntryOf(grid, name))
        return entry->text();
    return QStringLiteral("<missing>");
}

// The user confirms a number in an entry box, as Return in the box does.
void Type(QWidget& grid, const char* name, const char* text) {
    GQUIDoubleSpinBoxWithLineEdit* entry = EntryOf(grid, name);
    ASSERT_NE(entry, nullptr) << name;
    // The selection makes the typed digits replace the old text. Since the boxes have keyboard
    // tracking off, the new value is not announced by the digits but by the Return that follows.
    entry->selectAll();
    QTest::keyClicks(entry, QLatin1String(text));
    QTest::keyClick(entry, Qt::Key_Return);
}

// The process keeps RGB values in percent; a test that clears the flag sets it back.
class PercentFlag {
public:
    explicit PercentFlag(bool inPercent) {
        GQUIPreferenceBridge::Instance().SetRGBValuesInPercent(inPercent);
    }
    // Sets true whatever the flag was before, so a guard nested in another would end the outer
    // one's setting early.
    ~PercentFlag() { GQUIPreferenceBridge::Instance().SetRGBValuesInPercent(true); }
};

class GQUIColoredSliderGridTest : public panetest::PaneModuleTest {};

TEST_F(GQUIColoredSliderGridTest, GridsLabelTheirComponentsAndConfigureTheirBoxes) {
    GQUIRGBColoredSliderGrid rgb(nullptr);
    GQUILabColoredSliderGrid lab(nullptr);
    GQUICMYKColoredSliderGrid cmyk(nullptr, nullptr);
    GQUIGrayColoredSliderGrid gray(nullptr, GString(), 0);
    // One row per component. Lab's a and b are the boxes with a signed range; the others run from
    // 0 to 100, RGB included, because the percent flag is on here.
    const struct {
        QWidget* grid;
        const char* label;
        const char* text;
        const char* entry;
        double minimum;
        double maximum;
    } cases[] = {
        {&rgb, "redLabel", "Red", "redEntry", 0, 100},
        {&rgb, "greenLabel", "Green", "greenEntry", 0, 100},
        {&rgb, "blueLabel", "Blue", "blueEntry", 0, 100},
        {&lab, "lLabel", "L", "lEntry", 0, 100},
        {&lab, "aLabel", "a", "aEntry", -128, 127},
        {&lab, "bLabel", "b", "bEntry", -128, 127},
        {&cmyk, "cyanLabel", "Cyan", "cyanEntry", 0, 100},
        {&cmyk, "magentaLabel", "Magenta", "magentaEntry", 0, 100},
        {&cmyk, "yellowLabel", "Yellow", "yellowEntry", 0, 100},
        {&cmyk, "blackLabel", "Black", "blackEntry", 0, 100},
        {&gray, "grayLabel", "Brightness", "grayEntry", 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(TextOf(*c.grid, c.label), QLatin1String(c.text));
        GQUIDoubleSpinBoxWithLineEdit* entry = EntryOf(*c.grid, c.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->decimals(), 2);
        EXPECT_EQ(entry->buttonSymbols(), QAbstractSpinBox::NoButtons);
        EXPECT_FALSE(entry->keyboardTracking());
        EXPECT_EQ(entry->maximumWidth(), 50);
        EXPECT_EQ(entry->minimum(), c.minimum);
        EXPECT_EQ(entry->maximum(), c.maximum);
    }
    for (const char* unit : {"redUnit", "greenUnit", "blueUnit"})
        EXPECT_EQ(TextOf(rgb, unit), QStringLiteral("%")) << unit;
    for (const char* unit : {"cyanUnit", "magentaUnit", "yellowUnit", "blackUnit"})
        EXPECT_EQ(TextOf(cmyk, unit), QStringLiteral("%")) << unit;
    EXPECT_EQ(TextOf(gray, "grayUnit"), QStringLiteral("%"));
}

TEST_F(GQUIColoredSliderGridTest, RGBScaleFollowsThePercentFlagAndDisabledSliders) {
    // The component 0.4 shows as 40.00 in percent and as 0.4 * 255 = 102.00 otherwise. Disabling
    // blue in the 0-255 scale turns its own unit to % while red and green keep /255.
    const struct {
        const char* name;
        bool inPercent;
        bool blueDisabled;
        double maximum;
        const char* units[3];
        const char* redText;
    } cases[] = {
        {"percent", true, false, 100, {"%", "%", "%"}, "40.00"},
        {"0-255", false, false, 255, {"/255", "/255", "/255"}, "102.00"},
        {"0-255, blue disabled", false, true, 255, {"/255", "/255", "%"}, "102.00"},
        {"percent, blue disabled", true, true, 100, {"%", "%", "%"}, "40.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard comes before the grid, so the grid starts in the chosen scale and is destroyed
        // before the flag goes back.
        PercentFlag flag(c.inPercent);
        GQUIRGBColoredSliderGrid grid(nullptr);
        grid.SetRGB(0.4, 0.5, 0.6);
        grid.SetSlidersDisabled(false, false, c.blueDisabled);
        const char* units[3] = {"redUnit", "greenUnit", "blueUnit"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TextOf(grid, units[i]), QLatin1String(c.units[i])) << units[i];
        EXPECT_EQ(EntryOf(grid, "greenEntry")->maximum(), c.maximum);
        EXPECT_EQ(TextOf(grid, "redEntry"), QLatin1String(c.redText));
        EXPECT_EQ(SliderOf(grid, "blueSlider")->isEnabled(), !c.blueDisabled);
    }
}

TEST_F(GQUIColoredSliderGridTest, FlippingThePercentFlagRelabelsWithoutASignal) {
    GQUIRGBColoredSliderGrid grid(nullptr);
    grid.SetRGB(0.2, 0.4, 1.0);
    QSignalSpy spy(&grid, SIGNAL(ValueChanged()));
    {
        // The grid already exists, so setting the flag has to reach it: 0.2 becomes 51.00 and 1.0
        // becomes 255.00. The closing brace ends the guard and turns the flag back, which the
        // checks after it rely on.
        PercentFlag flag(false);
        EXPECT_EQ(TextOf(grid, "redUnit"), QStringLiteral("/255"));
        EXPECT_EQ(TextOf(grid, "blueEntry"), QStringLiteral("255.00"));
        EXPECT_EQ(TextOf(grid, "redEntry"), QStringLiteral("51.00"));
    }
    EXPECT_EQ(TextOf(grid, "redUnit"), QStringLiteral("%"));
    EXPECT_EQ(TextOf(grid, "blueEntry"), QStringLiteral("100.00"));
    EXPECT_EQ(spy.count(), 0);
    // The components are read back unchanged after two changes of scale: a flip rewrites what is
    // shown and not what is stored.
    double r = 0;
    double g = 0;
    double b = 0;
    grid.GetRGB(r, g, b);
    EXPECT_DOUBLE_EQ(r, 0.2);
    EXPECT_DOUBLE_EQ(b, 1.0);
}

TEST_F(GQUIColoredSliderGridTest, TypingIntoA255BoxStoresTheComponentAndRedrawsTheOthers) {
    PercentFlag flag(false);
    GQUIRGBColoredSliderGrid grid(nullptr);
    grid.SetRGB(0.0, 0.2, 0.4);
    QSignalSpy spy(&grid, SIGNAL(ValueChanged()));
    // Listens to the slider of a component that isn't typed into, to show that redrawing it makes
    // no signal that could start another round of updates.
    QSignalSpy greenMoved(SliderOf(grid, "greenSlider"), SIGNAL(ValueChanged(double)));
    Type(grid, "redEntry", "255");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(TextOf(grid, "redEntry"), QStringLiteral("255.00"));
    EXPECT_EQ(EntryOf(grid, "redEntry")->GetLastValue(), 255.0);
    double r = 0;
    double g = 0;
    double b = 0;
    grid.GetRGB(r, g, b);
    EXPECT_DOUBLE_EQ(r, 1.0);
    EXPECT_DOUBLE_EQ(g, 0.2);
    EXPECT_DOUBLE_EQ(SliderOf(grid, "redSlider")->GetValue(), 1.0);
    // The others were rewritten with their signals blocked.
    EXPECT_EQ(greenMoved.count(), 0);
    EXPECT_EQ(TextOf(grid, "greenEntry"), QStringLiteral("51.00"));
}

TEST_F(GQUIColoredSliderGridTest, LabShowsAAndBFromMinus128) {
    GQUILabColoredSliderGrid grid(nullptr);
    // The boxes stay empty until the colour is set.
    for (const char* entry : {"lEntry", "aEntry", "bEntry"})
        EXPECT_EQ(TextOf(grid, entry), QString()) << entry;
    // For a and b the box shows value * 255 - 128: 0 gives -128, 0.5 gives 127.5 - 128 = -0.50 and
    // 1 gives 127. L is a plain percentage, 0.25 giving 25.00.
    grid.SetLab(0.0, 0.0, 0.0);
    EXPECT_EQ(TextOf(grid, "aEntry"), QStringLiteral("-128.00"));
    grid.SetLab(0.25, 0.5, 1.0);
    EXPECT_EQ(TextOf(grid, "lEntry"), QStringLiteral("25.00"));
    EXPECT_EQ(TextOf(grid, "aEntry"), QStringLiteral("-0.50"));
    EXPECT_EQ(TextOf(grid, "bEntry"), QStringLiteral("127.00"));
    QSignalSpy spy(&grid, SIGNAL(ValueChanged()));
    Type(grid, "aEntry", "0");
    EXPECT_EQ(spy.count(), 1);
    double l = 0;
    double a = 0;
    double b = 0;
    grid.GetLab(l, a, b);
    // The typed 0 goes back through the inverse, (0 + 128) / 255, about 0.502, so a box at zero is
    // slightly off the slider's middle.
    EXPECT_DOUBLE_EQ(a, 128.0 / 255.0);
    EXPECT_DOUBLE_EQ(l, 0.25);
    // L runs black to white, a and b white to black.
    auto* lSlider = static_cast<GQUIGrayColoredSlider*>(SliderOf(grid, "lSlider"));
    // The lookup returns the base type and static_cast does not check the real one, so these casts
    // hold as long as the Lab grid builds its sliders as gray ones.
    auto* bSlider = static_cast<GQUIGrayColoredSlider*>(SliderOf(grid, "bSlider"));
    EXPECT_EQ(lSlider->GetStart(), 0.0);
    EXPECT_EQ(lSlider->GetEnd(), 1.0);
    EXPECT_EQ(bSlider->GetStart(), 1.0);
    EXPECT_EQ(bSlider->GetEnd(), 0.0);
}

TEST_F(GQUIColoredSliderGridTest, GrayGridNamesAndDirections) {
    // The name and the direction together choose the ramp. Direction 0 runs white to black when a
    // name is given and black to white without one. Direction 1 runs black to white in both cases,
    // 2 runs white to black, and 7 gives the same as 1. An empty name is labelled Brightness.
    const struct {
        const char* name;
        int direction;
        const char* label;
        double start;
        double end;
    } cases[] = {
        {"Tint:", 0, "Tint:", 1, 0}, {"", 0, "Brightness", 0, 1}, {"", 1, "Brightness", 0, 1},
        {"", 2, "Brightness", 1, 0}, {"Tint:", 1, "Tint:", 0, 1}, {"Tint:", 7, "Tint:", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", direction " + std::to_string(c.direction));
        GQUIGrayColoredSliderGrid grid(nullptr, GString(c.name), c.direction);
        EXPECT_EQ(TextOf(grid, "grayLabel"), QLatin1String(c.label));
        auto* slider = static_cast<GQUIGrayColoredSlider*>(SliderOf(grid, "graySlider"));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetStart(), c.start);
        EXPECT_EQ(slider->GetEnd(), c.end);
        EXPECT_EQ(slider->GetValue(), 0.0);
    }
}

TEST_F(GQUIColoredSliderGridTest, GraySliderAndBoxFollowEachOther) {
    GQUIGrayColoredSliderGrid grid(nullptr, GString(), 0);
    QSignalSpy spy(&grid, SIGNAL(ValueChanged()));
    grid.SetValue(0.3);
    EXPECT_EQ(TextOf(grid, "grayEntry"), QStringLiteral("30.00"));
    EXPECT_DOUBLE_EQ(grid.GetValue(), 0.3);
    EXPECT_EQ(spy.count(), 0);
    // Setting the value on the grid was silent; here the slider itself is moved, which the grid
    // announces like a change by the user.
    SliderOf(grid, "graySlider")->SetValue(0.75);
    EXPECT_EQ(TextOf(grid, "grayEntry"), QStringLiteral("75.00"));
    EXPECT_EQ(spy.count(), 1);
    Type(grid, "grayEntry", "12.5");
    EXPECT_DOUBLE_EQ(grid.GetValue(), 0.125);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(GQUIColoredSliderGridTest, SetCMYKRewritesOnlyWhatIsNotShown) {
    GQUICMYKColoredSliderGrid grid(nullptr, nullptr);
    QSignalSpy spy(&grid, SIGNAL(ValueChanged()));
    grid.SetCMYK(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(TextOf(grid, "yellowEntry"), QStringLiteral("30.00"));
    // Text typed but not confirmed stays while the colour shown is set again.
    GQUIDoubleSpinBoxWithLineEdit* magenta = EntryOf(grid, "magentaEntry");
    magenta->selectAll();
    QTest::keyClicks(magenta, QStringLiteral("99"));
    ASSERT_EQ(magenta->text(), QStringLiteral("99"));
    grid.SetCMYK(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(magenta->text(), QStringLiteral("99"));
    // With one box emptied every widget is written again.
    EntryOf(grid, "cyanEntry")->clear();
    // The colour is the same as before, so the empty cyan box alone brings on the rewriting, and
    // the unconfirmed 99 gives way to 20.00.
    grid.SetCMYK(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(TextOf(grid, "cyanEntry"), QStringLiteral("10.00"));
    EXPECT_EQ(magenta->text(), QStringLiteral("20.00"));
    EXPECT_EQ(spy.count(), 0);
    double c = 0;
    double m = 0;
    double y = 0;
    double k = 0;
    grid.GetCMYK(c, m, y, k);
    EXPECT_DOUBLE_EQ(m, 0.2);
    EXPECT_DOUBLE_EQ(k, 0.4);
}

// One ValueChanged per change by the user, through a slider or a box; none for set operations.
TEST_F(GQUIColoredSliderGridTest, EachUserChangeIsAnnouncedOnce) {
    GQUIRGBColoredSliderGrid rgb(nullptr);
    GQUILabColoredSliderGrid lab(nullptr);
    GQUICMYKColoredSliderGrid cmyk(nullptr, nullptr);
    GQUIGrayColoredSliderGrid gray(nullptr, GString("Tint:"), 0);
    // Each row names a slider to move and a box to change after it. The gray grid has a single
    // component, so its row uses the same box twice.
    const struct {
        QWidget* grid;
        const char* slider;
        const char* entry;
        std::function<void()> set;
        const char* otherEntry;
        const char* otherText;
    } cases[] = {
        {&rgb, "greenSlider", "greenEntry", [&] { rgb.SetRGB(0.1, 0.9, 0.3); }, "redEntry",
         "60.00"},
        {&lab, "bSlider", "bEntry", [&] { lab.SetLab(0.1, 0.9, 0.3); }, "lEntry", "60.00"},
        {&cmyk, "yellowSlider", "yellowEntry", [&] { cmyk.SetCMYK(0.1, 0.9, 0.3, 0.5); },
         "cyanEntry", "60.00"},
        {&gray, "graySlider", "grayEntry", [&] { gray.SetValue(0.9); }, "grayEntry", "60.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        QSignalSpy spy(c.grid, SIGNAL(ValueChanged()));
        c.set();
        EXPECT_EQ(spy.count(), 0);
        SliderOf(*c.grid, c.slider)->SetValue(0.5);
        EXPECT_EQ(spy.count(), 1);
        // The slider's own entry box follows.
        EXPECT_EQ(TextOf(*c.grid, c.entry),
                  c.grid == &lab ? QStringLiteral("-0.50") : QStringLiteral("50.00"));
        // The box must hold another number before this, since a spin box emits no valueChanged for
        // the value it already has. It shows 10.00 here, or 50.00 in the gray grid.
        EntryOf(*c.grid, c.otherEntry)->setValue(60.0);
        EXPECT_EQ(spy.count(), 2);
        EXPECT_EQ(TextOf(*c.grid, c.otherEntry), QLatin1String(c.otherText));
    }
}

// Installed line edits take the boxes' place; while one shows a variable (no echo) a number
// typed into it does not change the component.
TEST_F(GQUIColoredSliderGridTest, InstalledLineEditsShowingAVariableChangeNoComponent) {
    GQUIRGBColoredSliderGrid grid(nullptr);
    grid.SetRGB(0.25, 0.5, 0.75);
    // The edits are created without a parent. After SetLineEdits red is found as a child of its
    // box, and a Qt parent deletes its children, so the test deletes nothing itself.
    auto* red = new QLineEdit;
    auto* green = new QLineEdit;
    auto* blue = new QLineEdit;
    grid.SetLineEdits(red, green, blue);
    EXPECT_EQ(EntryOf(grid, "redEntry")->findChild<QLineEdit*>(), red);
    red->setEchoMode(QLineEdit::NoEcho);
    QSignalSpy spy(&grid, SIGNAL(ValueChanged()));
    EntryOf(grid, "redEntry")->setValue(80.0);
    EntryOf(grid, "greenEntry")->setValue(80.0);
    // Both changes are announced, though only green's reaches a component: 80 stores 0.8 in green,
    // while red, switched to no echo, stays at 0.25.
    EXPECT_EQ(spy.count(), 2);
    double r = 0;
    double g = 0;
    double b = 0;
    grid.GetRGB(r, g, b);
    EXPECT_DOUBLE_EQ(r, 0.25);
    EXPECT_DOUBLE_EQ(g, 0.8);
}

} // namespace gquicoloredslidergridtest
