/*
 * Checks number and length entry: a validator and free functions for plain numbers, an integer box
 * with a suffix, and a unit box that reads sums and products of lengths and holds its value in
 * points. The fixture sets the program-wide default unit to millimetres before a test and puts
 * points back afterwards, because the unit box reads bare numbers and draws its text in that unit.
 * Expected lengths in the table of unit texts come from the external units program, so conversions
 * are compared with a second source. The last two tests play one window scenario, first under the
 * current locale and then under a German one.
 */
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIValidators.h"

#include "core/localization/GLengthUnits.h"
#include "tests/ui/MemoryPreferences.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIWindow.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// These numbers go straight into SetDefaultUnit and GetUnitFactor, so they have to match the
// library's own numbering of units.
constexpr int32_t kMillimetres = 4;
constexpr int32_t kInches = 2;
constexpr int32_t kCentimetres = 3;
constexpr int32_t kPoints = 0;

// Points of a length, from GNU units (a PostScript point is 1/72 inch).
double UnitsPoints(const char* length) {
    QProcess process;
    // The -t option makes units print the bare number, so the whole trimmed output can be read as
    // one double.
    process.start(QStringLiteral("units"),
                  {QStringLiteral("-t"), QLatin1String(length), QStringLiteral("postscriptpoint")});
    process.waitForFinished();
    bool ok = false;
    const double points = process.readAllStandardOutput().trimmed().toDouble(&ok);
    EXPECT_TRUE(ok) << length;
    return points;
}

class NumericFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The unit choice needs somewhere to live; a memory module when the program has none.
        uitest::UseMemoryPreferencesWhereMissing();
        SetDefaultUnit(kMillimetres);
        // Reading the unit back is fatal on a mismatch, which keeps the test body from running
        // with expectations that assume millimetres.
        ASSERT_EQ(kMillimetres, GetDefaultUnit());
    }
    // The tests below switch to inches and centimetres, and the setting outlives the fixture
    // object, so it is reset here.
    void TearDown() override { SetDefaultUnit(kPoints); }
};

TEST_F(NumericFieldsTest, DoubleValidatorRange0To100With2Decimals) {
    const GQUIDoubleValidator validator(0.0, 100.0, 2);
    // The field shown is the text after validate, which may rewrite its argument; fixed is that
    // same text after fixup. For "1,5" validate itself turns the comma into a point and fixup
    // finds nothing to do. "1.50" is in range yet Intermediate, and fixup drops the trailing zero.
    // "0.125" has a decimal too many and is rounded to "0.13"; "150" is pulled down to the
    // maximum, 100.
    struct Case {
        const char* typed;
        QValidator::State state;
        const char* shown;
        const char* fixed;
    } cases[] = {
        {"1,5", QValidator::Acceptable, "1.5", "1.5"},
        {"1.50", QValidator::Intermediate, "1.50", "1.5"},
        {"150", QValidator::Intermediate, "150", "100"},
        {"abc", QValidator::Invalid, "abc", "0"},
        {"", QValidator::Intermediate, "", "0"},
        {" 7 ", QValidator::Intermediate, " 7 ", "7"},
        {"2", QValidator::Acceptable, "2", "2"},
        {"0.125", QValidator::Intermediate, "0.125", "0.13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromUtf8(c.typed);
        int position = 0;
        EXPECT_EQ(c.state, validator.validate(text, position));
        EXPECT_EQ(QString::fromUtf8(c.shown), text);
        validator.fixup(text);
        EXPECT_EQ(QString::fromUtf8(c.fixed), text);
    }
}

TEST_F(NumericFieldsTest, IntegerFixupAndValidation) {
    // The two functions are judged apart: FixupIntText also repairs text that ValidateIntText
    // calls Invalid. "9.6" becomes 10, "-0.4" ends at the minimum 1, and "99999999999", too large
    // for 32 bits, ends at the maximum 10. The comma is no decimal point here: "1,5" gives 1,
    // where 1.5 would round to 2.
    struct Case {
        const char* text;
        int32_t minimum;
        int32_t maximum;
        const char* fixed;
        QValidator::State state;
    } cases[] = {
        {"0", 1, 10, "1", QValidator::Intermediate},
        {"9.6", 1, 10, "10", QValidator::Invalid},
        {"3.5", 1, 10, "4", QValidator::Invalid},
        {"-0.4", 1, 10, "1", QValidator::Invalid},
        {"1,5", 1, 10, "1", QValidator::Invalid},
        {"2.5", -100, 100, "3", QValidator::Invalid},
        {"-2.5", -100, 100, "-3", QValidator::Invalid},
        {"1e3", -10000, 10000, "1000", QValidator::Invalid},
        {"7", 1, 10, "7", QValidator::Acceptable},
        {"99999999999", 1, 10, "10", QValidator::Intermediate},
        {"", 1, 10, "1", QValidator::Intermediate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QString::fromUtf8(c.fixed), FixupIntText(QString::fromUtf8(c.text), c.minimum,
                                                           c.maximum));
        EXPECT_EQ(c.state, ValidateIntText(QString::fromUtf8(c.text), c.minimum, c.maximum));
    }
    // Halves move away from zero on both sides; rounding to the even neighbour would give 2 and
    // -2.
    EXPECT_EQ(3, RoundToInt(2.5));
    EXPECT_EQ(-3, RoundToInt(-2.5));
}

TEST_F(NumericFieldsTest, IntSpinBoxJudgesWithoutSuffixAndPutsItBack) {
    GQUIIntSpinBox box;
    box.setRange(0, 100);
    box.setSuffix(QStringLiteral(" %"));
    // Both spellings must come out as "50 %", since validate writes the suffix back into the text
    // it was given.
    for (const char* typed : {"50 %", "50"}) {
        SCOPED_TRACE(typed);
        QString text = QString::fromUtf8(typed);
        int position = text.size();
        EXPECT_EQ(QValidator::Acceptable, box.validate(text, position));
        EXPECT_EQ(QStringLiteral("50 %"), text);
    }
    // Too large a number is still Intermediate, so the user can go on and edit it down to one in
    // range.
    QString over = QStringLiteral("150 %");
    int position = 0;
    EXPECT_EQ(QValidator::Intermediate, box.validate(over, position));
}

TEST_F(NumericFieldsTest, UnitTextsWithDefaultMillimetres) {
    QZV_NEED_TOOLS("units");
    // The length column spells out how the typed text has to be read. Neighbouring terms add up,
    // so "10 5" is 10 mm + 5 mm = 15 mm. A bare number takes the default unit unless it serves as
    // a factor: "2 * 10mm" is 20 mm. In "2in * 3in" the second unit is dropped, giving 6 in. An
    // unfinished or zero operand leaves the first one as it was: "2*" is 2 mm and "1in/0" is 1 in.
    struct Case {
        const char* typed;
        // The negative length is written as a difference, so the argument does not start with a
        // minus sign, which a command-line program would take for an option.
        const char* length; // for GNU units
    } cases[] = {
        {"10", "10 mm"},
        {"10 5", "15 mm"},
        {"1in + 2mm", "1 in + 2 mm"},
        {"2 * 10mm", "20 mm"},
        {"10mm * 2", "20 mm"},
        {"2in * 3in", "6 in"},
        {"1in/0", "1 in"},
        {"25.4 MM", "25.4 mm"},
        {"1 pt 1 pt", "2 postscriptpoint"},
        {"10 - 5", "5 mm"},
        {"- 5", "0 mm - 5 mm"},
        {"2*", "2 mm"},
        {"3,5cm", "35 mm"},
        {"1 ft / 2", "6 in"},
        {"1 p", "12 postscriptpoint"},
    };
    GQUIUnitSpinBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromUtf8(c.typed);
        int position = 0;
        EXPECT_EQ(QValidator::Acceptable, box.validate(text, position));
        // The tolerance, in points, leaves room for the limited number of digits that units
        // prints.
        EXPECT_NEAR(UnitsPoints(c.length), box.valueFromText(text), 1e-4);
    }
    // 25.4 mm is one inch, thus 72 points; this check needs no outside program and holds to double
    // precision.
    EXPECT_DOUBLE_EQ(72.0, box.valueFromText(QStringLiteral("25.4 MM")));
}

TEST_F(NumericFieldsTest, UnitGrammarJudgement) {
    // Ten terms are accepted and eleven refused. "12 i" and "12 c" could still grow into "in" and
    // "cm", so they are Intermediate, while no unit begins with x. Empty text is Acceptable here,
    // unlike in the plain number tables above, where it is Intermediate.
    struct Case {
        const char* typed;
        QValidator::State state;
    } cases[] = {
        {"", QValidator::Acceptable},
        {"1 2 3 4 5 6 7 8 9 10", QValidator::Acceptable},
        {"1 2 3 4 5 6 7 8 9 10 11", QValidator::Invalid},
        {"12 i", QValidator::Intermediate},
        {"12 c", QValidator::Intermediate},
        {"12 x", QValidator::Invalid},
        {"12 inch", QValidator::Invalid},
        {"1..2", QValidator::Acceptable},
        {"abc", QValidator::Invalid},
        {"1 mm 2 MM + 3 Pt", QValidator::Acceptable},
    };
    GQUIUnitSpinBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromUtf8(c.typed);
        int position = 0;
        EXPECT_EQ(c.state, box.validate(text, position));
    }
    // Linear reading: a long hostile text is judged at once.
    QString hostile = QString(100000, QLatin1Char('1')) + QLatin1Char('x');
    // The x follows 100000 digits, so a reader going from left to right has to pass all of them
    // before it meets the reason to refuse.
    int position = 0;
    EXPECT_EQ(QValidator::Invalid, box.validate(hostile, position));
}

TEST_F(NumericFieldsTest, UnitBoxRangeTextModeAndClear) {
    GQUIUnitSpinBox box;
    EXPECT_EQ(4, box.decimals());
    EXPECT_EQ(QAbstractSpinBox::NoButtons, box.buttonSymbols());
    EXPECT_FALSE(box.keyboardTracking());
    box.setMinimum(0.0);
    // -5 mm is about -14.17 points, below the minimum just set, so the box must hold 0 itself.
    box.setValue(-5 * GetUnitFactor(kMillimetres));
    EXPECT_EQ(0.0, box.value());

    box.forceText(QStringLiteral("Bleed"));
    EXPECT_TRUE(box.IsTextMode());
    // The line edit is a child of the spin box; looking it up gives the text the user sees, apart
    // from the value.
    EXPECT_EQ(QStringLiteral("Bleed"), box.findChild<QLineEdit*>()->text());
    QString typed = QStringLiteral("Bleed1");
    int position = 0;
    box.validate(typed, position);
    EXPECT_TRUE(box.IsTextMode()) << "an invalid keystroke keeps the text";
    // Text that reads as a length ends text mode in validate itself, before a value is committed.
    typed = QStringLiteral("1");
    box.validate(typed, position);
    EXPECT_FALSE(box.IsTextMode());

    // A number passed to forceText is taken as points, not as the default unit: 12.5 / 72 * 25.4 =
    // 4.40972, drawn with four decimals as 4.4097 mm.
    box.forceText(QStringLiteral("12.5"));
    EXPECT_FALSE(box.IsTextMode());
    EXPECT_DOUBLE_EQ(12.5, box.value());
    EXPECT_EQ(QStringLiteral("4.4097 mm"), box.findChild<QLineEdit*>()->text());

    box.forceValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(QStringLiteral("nan"), box.findChild<QLineEdit*>()->text());
    box.clear();
    EXPECT_TRUE(box.findChild<QLineEdit*>()->text().isEmpty());
    EXPECT_EQ(0.0, box.value());
}

TEST_F(NumericFieldsTest, UnitChangeRedrawsWithoutAnnouncing) {
    GQUIUnitSpinBox box;
    box.setValue(10 * GetUnitFactor(kMillimetres));
    const double points = box.value();
    EXPECT_EQ(QStringLiteral("10 mm"), box.findChild<QLineEdit*>()->text());
    QSignalSpy announced(&box, &GQUIUnitSpinBox::ValueChanged);
    // The signal inherited from QDoubleSpinBox is watched as well as the box's own; QOverload
    // picks the variant that carries a double.
    QSignalSpy changed(&box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));

    // 10 / 25.4 gives 0.3937 in the field, but the stored points must stay equal to the last bit.
    // Reading them back from the rounded text would give 0.3937 * 72 = 28.3464 in place of about
    // 28.3465.
    SetDefaultUnit(kInches);
    EXPECT_EQ(QStringLiteral("0.3937 in"), box.findChild<QLineEdit*>()->text());
    EXPECT_EQ(points, box.value());
    EXPECT_EQ(4, box.decimals());
    // One step is one default unit, expressed in points.
    EXPECT_DOUBLE_EQ(72.0, box.singleStep());

    // Going from four decimals to three is the delicate case: QDoubleSpinBox rounds its value when
    // the decimals change and could emit valueChanged, yet both counts have to stay 0.
    SetDefaultUnit(kCentimetres);
    EXPECT_EQ(3, box.decimals());
    EXPECT_EQ(QStringLiteral("1 cm"), box.findChild<QLineEdit*>()->text());
    EXPECT_EQ(0, announced.count());
    EXPECT_EQ(0, changed.count());
}

// The whole road: typed into a window's field, committed by Return, shown in the user's unit and
// announced once in points. Run again with a German number locale in the C library and in the
// toolkit: numbers must not follow it.
void TypeLengthInWindow() {
    GQUIWindow window(GString("Lengths"), false);
    // The window owns these children and deletes them when it leaves the scope, so they are not
    // deleted here.
    auto* box = new GQUIUnitSpinBox(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    // Focus and key events need a window on screen. A failure leaves just this helper, so the
    // caller under the German locale still gets to restore its settings.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy announced(box, &GQUIUnitSpinBox::ValueChanged);
    box->setFocus();
    // With the old text selected, the first key replaces it instead of adding to it.
    box->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("1in + 2mm"));
    EXPECT_EQ(0, announced.count()) << "no value while typing";
    QTest::keyClick(box->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("27.4 mm"), box->findChild<QLineEdit*>()->text());
    ASSERT_EQ(1, announced.count());
    // 27.4 mm is 27.4 / 25.4 * 72 = 77.66929 points; the narrow tolerance shows that the announced
    // value is rounded to four decimals.
    EXPECT_NEAR(77.6693, announced.at(0).at(0).toDouble(), 1e-9);
    // Losing the focus ends the editing a second time, and the unchanged value must not be
    // announced again.
    other->setFocus();
    EXPECT_EQ(1, announced.count());
}

TEST_F(NumericFieldsTest, TypedLengthInWindow) {
    TypeLengthInWindow();
}

TEST_F(NumericFieldsTest, TypedLengthInWindowUnderGermanLocale) {
    // setlocale returns null and changes nothing when the system lacks this locale.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    QZV_NEED(german != nullptr, "the de_DE.UTF-8 locale");
    // A default-built QLocale copies the current default, so it has to be taken before the next
    // line replaces it.
    const QLocale previous;
    // The helper creates its widgets after this point, so they start out with the German default.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TypeLengthInWindow();
    const GQUIDoubleValidator validator(0.0, 100.0, 2);
    QString text = QStringLiteral("1,5");
    int position = 0;
    EXPECT_EQ(QValidator::Acceptable, validator.validate(text, position));
    EXPECT_EQ(QStringLiteral("1.5"), text);
    QLocale::setDefault(previous);
    // LC_ALL covers LC_NUMERIC too, so the numeric category is set last; in the other order its
    // value would be overwritten.
    std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
