// The page-label fix pane over its real action: the switches enable their fields, the style popup
// stores the style of its item, the start may be typed in decimal or in the chosen style with the
// other notation shown beside it, and "Start" always holds the number (0 while its switch is off).
#include "ui/fix-action-panes/GMOvChangePageLabels.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/content/GOPageLabelStyleValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVChangePageLabels.h"

#include <QComboBox>
#include <QLabel>

#include <functional>
#include <memory>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangepagelabelstest {

using GMOvChangePageLabelsTest = panetest::LandedPaneTest;

// Drives the page-label pane through its widgets and compares what it shows with the settings its
// visitor then holds. A test first puts settings into a visitor, then has the factory build a pane
// over it, finds the controls by object name, changes them and reads the settings back from the
// same visitor. Settings must be in place before the pane is built, because the pane takes its
// opening state from them. The two sides share nothing but the visitor, so a second pane built
// over it shows what the first one stored. The static number conversions are also called directly,
// without a pane.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

// Looks a control up by class and object name; for the switches and fields that name is also the
// key of the setting. A missing control is reported by name but does not end the test, and null is
// still returned, so tests that keep several pointers assert them before use.
template <class W>
W* Child(const GMOvActionPane& pane, const char* name) {
    W* widget = pane.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Puts the style and the two switches into a visitor ahead of a build. The style comes in as a
// plain number so that table rows can hold values no item has, such as 9.
void StoreSwitches(GOVisitorBase& visitor, bool styleActive, int32_t style, bool startActive) {
    visitor.SetSetting(GBuffer("NumberStyleActive"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(styleActive)));
    // The value has to carry the enum type: the pane refuses to build over a style held as
    // int32_t.
    visitor.SetSetting(GBuffer("NumberStyle"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GOPageLabel::NumberStyle>(
                           GOPageLabel::NumberStyle(style))));
    visitor.SetSetting(GBuffer("StartActive"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(startActive)));
    // Comes after the last write so that a single load covers all three settings.
    visitor.LoadSettings();
}

// Works on the real action: opening state, then each control in turn, then the same values seen
// through a new pane and through the record read back.
TEST_F(GMOvChangePageLabelsTest, DefaultsShownEachControlStoredAndReadBack) {
    const auto visitor = Create<GOVChangePageLabels>(4891);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        // The factory can also answer with its substitute pane, so the class is settled before any
        // control is looked up.
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangePageLabels");
        auto* styleActive = Child<GvvCheckBoxWithVariable>(*pane, "NumberStyleActive");
        auto* style = Child<QComboBox>(*pane, "NumberStyle");
        auto* prefixActive = Child<GvvCheckBoxWithVariable>(*pane, "PrefixActive");
        auto* prefix = Child<GvvLineEditWithVariable>(*pane, "Prefix");
        auto* startActive = Child<GvvCheckBoxWithVariable>(*pane, "StartActive");
        auto* start = Child<GvvLineEditWithVariable>(*pane, "Start");
        auto* preview = Child<QLabel>(*pane, "StartPreview");
        ASSERT_TRUE(styleActive && style && prefixActive && prefix && startActive && start &&
                    preview);

        EXPECT_EQ(styleActive->text(), QStringLiteral("Number style:"));
        EXPECT_EQ(prefixActive->text(), QStringLiteral("Prefix:"));
        EXPECT_EQ(startActive->text(), QStringLiteral("Start:"));
        // Six items at indexes 0 to 5, where the index agrees with the style's number: item 1 is
        // decimal and item 4 is uppercase letters.
        ASSERT_EQ(style->count(), 6);
        EXPECT_EQ(style->itemText(0), QStringLiteral("None"));
        EXPECT_EQ(style->itemText(1), QStringLiteral("Decimal (1, 2, 3, ...)"));
        EXPECT_EQ(style->itemText(5), QStringLiteral("Letter lowercase (a, b, c, ...)"));
        EXPECT_EQ(prefix->width(), 180);
        EXPECT_EQ(start->width(), 180);

        EXPECT_TRUE(styleActive->isChecked());
        EXPECT_EQ(style->currentIndex(), 1);
        EXPECT_TRUE(prefixActive->isChecked());
        EXPECT_EQ(prefix->text(), QString());
        EXPECT_TRUE(startActive->isChecked());
        EXPECT_EQ(start->text(), QStringLiteral("1"));
        EXPECT_EQ(preview->text(), QString()) << "decimal shows no preview";
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), 1);

        // Each switch enables exactly its own field.
        const struct {
            // Pairs a switch with the one field it governs; the fields differ in class, so they
            // are held as plain QWidget.
            GvvCheckBoxWithVariable* box;
            QWidget* field;
        } switches[] = {{styleActive, style}, {prefixActive, prefix}, {startActive, start}};
        for (const auto& s : switches) {
            SCOPED_TRACE(s.box->objectName().toStdString());
            EXPECT_TRUE(s.field->isEnabled());
            // Clicked twice, off and on again, so that the steps further down start with all three
            // switches on.
            s.box->click();
            EXPECT_FALSE(s.field->isEnabled());
            s.box->click();
            EXPECT_TRUE(s.field->isEnabled());
        }

        // Uppercase letters must be chosen before "C" is typed below, since the style decides how
        // the text is read.
        style->setCurrentIndex(4);
        EXPECT_EQ(SettingOf<GOPageLabel::NumberStyle>(*visitor, "NumberStyle"),
                  GOPageLabel::kUpperLetters);
        prefix->setText(QStringLiteral("Anhang-"));
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "Prefix")),
                  QStringLiteral("Anhang-"));
        // "C" is the third letter, so 3 is stored; because letters were typed, the preview gives
        // the decimal form.
        start->setText(QStringLiteral("C"));
        EXPECT_EQ(preview->text(), QStringLiteral("= 3"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), 3);
        // Switching the prefix off changes its switch only; the text stays stored and is looked
        // for again after the rebuild.
        prefixActive->click();
        EXPECT_FALSE(SettingOf<bool>(*visitor, "PrefixActive"));
        // The field still holds "C" while the style is off, but without a style only decimal is
        // read, so 0 is stored. Switching the style on again has the same text read anew and gives
        // 3 without any typing.
        styleActive->click();
        EXPECT_FALSE(SettingOf<bool>(*visitor, "NumberStyleActive"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), 0) << "C without a style is no number";
        styleActive->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), 3);
    }

    // The action took every value in: the rebuilt pane and the stored record show them.
    const auto check = [](GOVChangePageLabels& action) {
        // The action's own getters are asked first, which shows that the values reached its
        // members and not just the settings.
        EXPECT_TRUE(action.GetStyleActive());
        EXPECT_EQ(action.GetStyle(), GOPageLabel::kUpperLetters);
        EXPECT_FALSE(action.GetPrefixActive());
        EXPECT_EQ(QStringFromGString(action.GetPrefix()), QStringLiteral("Anhang-"));
        EXPECT_TRUE(action.GetStartActive());
        EXPECT_EQ(action.GetStart(), 3);
        const auto pane = Build(&action);
        EXPECT_TRUE(Child<GvvCheckBoxWithVariable>(*pane, "NumberStyleActive")->isChecked());
        EXPECT_EQ(Child<QComboBox>(*pane, "NumberStyle")->currentIndex(), 4);
        EXPECT_FALSE(Child<GvvCheckBoxWithVariable>(*pane, "PrefixActive")->isChecked());
        // A field whose switch is off opens disabled yet keeps its stored text.
        EXPECT_FALSE(Child<GvvLineEditWithVariable>(*pane, "Prefix")->isEnabled());
        EXPECT_EQ(Child<GvvLineEditWithVariable>(*pane, "Prefix")->text(),
                  QStringLiteral("Anhang-"));
        // The number comes back in decimal, its letters beside it.
        EXPECT_EQ(Child<GvvLineEditWithVariable>(*pane, "Start")->text(), QStringLiteral("3"));
        EXPECT_EQ(Child<QLabel>(*pane, "StartPreview")->text(), QStringLiteral("= C"));
    };
    {
        SCOPED_TRACE("rebuilt");
        // Runs after the first pane is gone with its block, so whatever the new pane shows can
        // only have come from the action.
        check(*visitor);
    }
    {
        SCOPED_TRACE("read back");
        // The same expectations on a second object, made from the stored record, show that the
        // values also survive storing and loading.
        const auto stored = ReadBack(*visitor);
        ASSERT_NE(stored, nullptr);
        check(*stored);
    }
}

// The typed start against the chosen style: the preview beside it and the number stored.
TEST_F(GMOvChangePageLabelsTest, StartTypedInEitherNotation) {
    // One row is a style, the text typed and the two results. Both notations are accepted: under
    // style 2, "14" shows "= XIV" and "XIV" shows "= 14", and both store 14. Case counts, so "XIV"
    // under the lowercase style 3 stores 0.
    const struct {
        bool styleActive;
        int32_t style;
        const char* typed;
        // Empty when the text is no number, when the number has no other notation, and when the
        // style is off, "None" or decimal. Letters and numerals are cut after ten characters: 3888
        // is MMMDCCCLXXXVIII and shows as "MMMDCCCLXX...", while the nine characters of 3999 stay
        // whole.
        const char* preview;
        // Text that cannot be read gives 0, as does a number beyond int32_t such as 12345678901.
        // Negative decimals are kept where no numerals or letters apply: "-5" with the style off
        // stores -5.
        int32_t start;
    } cases[] = {
        {true, 2, "14", "= XIV", 14},
        {true, 2, "XIV", "= 14", 14},
        {true, 3, "xiv", "= 14", 14},
        {true, 3, "14", "= xiv", 14},
        {true, 3, "iiii", "", 0},
        {true, 3, "XIV", "", 0},
        {true, 2, "MMXXVI", "= 2026", 2026},
        {true, 2, "IIX", "", 0},
        {true, 2, "3999", "= MMMCMXCIX", 3999},
        {true, 2, "3888", "= MMMDCCCLXX...", 3888},
        {true, 4, "28", "= BB", 28},
        {true, 4, "BB", "= 28", 28},
        {true, 4, "BC", "", 0},
        {true, 5, "54", "= bbb", 54},
        {true, 5, "z", "= 26", 26},
        {true, 5, "Z", "", 0},
        {true, 4, "2000000000", "= XXXXXXXXXX...", 2000000000},
        {true, 4, "AAAAAAAAAAAA", "= 287", 287},
        {false, 2, "-5", "", -5},
        {false, 2, "XIV", "", 0},
        {true, 1, "12", "", 12},
        {true, 1, "XII", "", 0},
        {true, 0, "-3", "", -3},
        {true, 2, "0", "", 0},
        {true, 2, "12345678901", "", 0},
        {true, 2, "", "", 0},
    };
    const auto visitor = Create<GOVisitorBase>(4891);
    ASSERT_NE(visitor, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.style << " " << c.styleActive << " \"" << c.typed << "\"");
        // One visitor serves all rows, so the switches and style are stored anew and a new pane is
        // built for each row.
        StoreSwitches(*visitor, c.styleActive, c.style, true);
        const auto pane = Build(visitor.get());
        // Setting the text is enough: no Return key or change of focus follows, so preview and
        // setting have to keep up with the text itself.
        Child<GvvLineEditWithVariable>(*pane, "Start")->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(Child<QLabel>(*pane, "StartPreview")->text(), QString::fromLatin1(c.preview));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), c.start);
    }
}

// Letters repeat after Z: the letter is (n - 1) mod 26 and the count is (n - 1) / 26 + 1. For 54
// that is 53 mod 26 = 1, the letter B, and 53 / 26 + 1 = 3, hence "BBB".
TEST_F(GMOvChangePageLabelsTest, ConversionsOfTheStyles) {
    const struct {
        int32_t number;
        bool upper;
        const char* letters;
    } letters[] = {{1, true, "A"},    {26, true, "Z"}, {27, false, "aa"}, {28, true, "BB"},
                   {54, true, "BBB"}, {0, true, ""},   {-4, false, ""}};
    for (const auto& c : letters) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(GMOvChangePageLabels::LettersFromNumber(c.number, c.upper),
                  QString::fromLatin1(c.letters));
        // Numbers below 1 have no letters and give an empty text, which reads back as 0; -4 could
        // therefore not make the round trip.
        if (c.number > 0) {
            EXPECT_EQ(
                GMOvChangePageLabels::NumberFromLetters(QString::fromLatin1(c.letters), c.upper),
                c.number);
        }
    }
    // The letters must all be the same, so "ab" is not a number here, unlike in spreadsheet
    // columns. Empty text and digits give 0 as well.
    EXPECT_EQ(GMOvChangePageLabels::NumberFromLetters(QStringLiteral("ab"), false), 0);
    EXPECT_EQ(GMOvChangePageLabels::NumberFromLetters(QString(), true), 0);
    EXPECT_EQ(GMOvChangePageLabels::NumberFromLetters(QStringLiteral("1"), true), 0);

    // Only the regular spelling counts: "iiii", "VV" and "IC" give 0, and so do the wrong case and
    // a trailing blank. M alone may repeat past three, so "MMMMM" is 5000.
    const struct {
        const char* text;
        bool upper;
        int32_t number;
    } romans[] = {
        {"I", true, 1},        {"IV", true, 4},         {"IX", true, 9},
        {"XL", true, 40},      {"xc", false, 90},       {"CD", true, 400},
        {"CM", true, 900},     {"MCMXCIX", true, 1999}, {"MMMDCCCLXXXVIII", true, 3888},
        {"MMMMM", true, 5000}, {"iiii", false, 0},      {"VV", true, 0},
        {"IC", true, 0},       {"xiv", true, 0},        {"XIV ", true, 0},
        {"", true, 0},
    };
    for (const auto& c : romans) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GMOvChangePageLabels::NumberFromRoman(QString::fromLatin1(c.text), c.upper),
                  c.number);
    }
}

// With the start switch off the pane writes 0, at build and on every change it watches.
TEST_F(GMOvChangePageLabelsTest, StartSwitchedOffWritesZero) {
    const auto visitor = Create<GOVisitorBase>(4891);
    ASSERT_NE(visitor, nullptr);
    // A start of 14 is stored although the switch will be off, so that the text shown and the
    // number written can be told apart.
    visitor->SetSetting(GBuffer("Start"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(14)));
    StoreSwitches(*visitor, true, 2, false);
    const auto pane = Build(visitor.get());
    auto* start = Child<GvvLineEditWithVariable>(*pane, "Start");
    auto* preview = Child<QLabel>(*pane, "StartPreview");
    ASSERT_TRUE(start && preview);
    // The field still shows the 14 it was built from, while the setting has already been
    // overwritten with 0.
    EXPECT_EQ(start->text(), QStringLiteral("14"));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(preview->text(), QString());
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), 0);

    // The style switch, the popup and the text are the three things changed here. Popup and field
    // are disabled by now, but a disabled Qt widget can still be changed from code.
    const std::function<void()> changes[] = {
        [&] { Child<GvvCheckBoxWithVariable>(*pane, "NumberStyleActive")->click(); },
        [&] { Child<QComboBox>(*pane, "NumberStyle")->setCurrentIndex(4); },
        [&] { start->setText(QStringLiteral("28")); },
    };
    int which = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(which++);
        // The setting is 0 already, so a 7 is planted first; finding 0 afterwards proves that the
        // change itself caused a write.
        visitor->SetSetting(GBuffer("Start"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
        change();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), 0);
        EXPECT_EQ(preview->text(), QString());
    }
    // Switching on reads the text left by the last change, "28". The popup stands on uppercase
    // letters, but the style switch is off, so no "= BB" appears.
    Child<GvvCheckBoxWithVariable>(*pane, "StartActive")->click();
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), 28);
    EXPECT_EQ(preview->text(), QString()) << "the style switch went off above";
}

// A stored style no item stands for leaves the popup empty; the typed text then shows as it is.
TEST_F(GMOvChangePageLabelsTest, StyleOutsideTheListShowsTheTypedText) {
    const auto visitor = Create<GOVisitorBase>(4891);
    ASSERT_NE(visitor, nullptr);
    StoreSwitches(*visitor, true, 9, true);
    const auto pane = Build(visitor.get());
    EXPECT_EQ(Child<QComboBox>(*pane, "NumberStyle")->currentIndex(), -1);
    // Style 9 offers no notation to read "XIV" in, so the preview repeats the text instead of
    // giving 14, and the number stored is 0.
    Child<GvvLineEditWithVariable>(*pane, "Start")->setText(QStringLiteral("XIV"));
    EXPECT_EQ(Child<QLabel>(*pane, "StartPreview")->text(), QStringLiteral("= XIV"));
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Start"), 0);
}

// A style held as a plain long stops the build with the general exception; the factory shows the
// action without its options instead.
TEST_F(GMOvChangePageLabelsTest, StyleOfAnotherTypeStopsTheBuild) {
    const struct {
        const char* name;
        // An empty object marks the row in which the setting is left out altogether.
        GSharedObject<GValueImp> style;
    } cases[] = {
        {"long", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2))},
        {"bool", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true))},
        {"missing", GSharedObject<GValueImp>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneTestVisitor visitor(4891);
        visitor.Declare("NumberStyleActive", true);
        visitor.Declare("PrefixActive", true);
        visitor.Declare("Prefix", GString());
        visitor.Declare("StartActive", true);
        visitor.Declare("Start", int32_t(1));
        // Leaves "NumberStyle" undeclared for the "missing" row; the other settings are valid in
        // all rows, so the style alone can stop the build.
        if (c.style.Get())
            visitor.DeclareValue("NumberStyle", c.style);
        // Stays 0 if nothing is thrown, which makes a build that succeeds fail the comparison
        // below.
        int32_t errorId = 0;
        try {
            // Constructed directly, because the factory turns the exception into a substitute pane
            // and its number could not be seen there.
            GMOvChangePageLabels pane(&visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);

        const auto pane = Build(&visitor);
        // Gives null for a pane of another class, so the assertion below also confirms which pane
        // the factory chose.
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangepagelabelstest
