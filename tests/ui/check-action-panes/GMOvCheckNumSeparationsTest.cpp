// The separation-count check's pane over its real action: the defaults shown, each bound widget
// writing its key, the rebuilt pane showing it and the stored record reading back equal; the
// names field's splitting, its regular-expression form, its enabling by "Don't count", the
// comparison items and a names setting of the wrong type.
#include "ui/check-action-panes/GMOvCheckNumSeparations.h"
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLayout>
#include <QSignalSpy>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace gmovchecknumseparationstest {

// Adds nothing to its base; it gives these tests a suite name of their own.
class GMOvCheckNumSeparationsTest : public panetest::LandedPaneTest {};

// Reads the stored table back as plain strings, taking each entry by its length. An empty entry
// comes out as "", so a table with no entry and a table with one empty entry stay different
// results, which the cases with empty text depend on.
std::vector<std::string> Names(const GOVisitorBase& visitor) {
    std::vector<std::string> out;
    const GTable<GBuffer> names = SettingOf<GTable<GBuffer>>(visitor, "SpecialSpot");
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.emplace_back(names[i].Data(), size_t(names[i].Length()));
    return out;
}

void SetNames(GOVisitorBase& visitor, const std::vector<std::string>& names) {
    GTable<GBuffer> table;
    for (const std::string& name : names)
        table.Append(GBuffer(name.c_str()));
    visitor.SetSetting(GBuffer("SpecialSpot"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GBuffer>>(table)));
}

const char* const kNumSeparationsKeys[] = {"Compare",        "NumOfSpotColors", "ExcludeAll",
                                           "ExcludeSpecial", "ExcludeZero",     "RegularExpression",
                                           "ExcludeC",       "ExcludeM",        "ExcludeY",
                                           "ExcludeK",       "LogEachPage",     "SpecialSpot"};

// Brings flags and numbers to one type so that a single table of expectations can cover both: a
// bool becomes 1 or 0, an int32_t is returned as it is. A setting of neither type fails the test
// and gives -99999, a value no row expects.
int32_t NumberOf(const GOVisitorBase& visitor, const char* key) {
    // Held by name because the pointers taken below point into this value and are read after the
    // call that fetched it.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    const int32_t* number = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(number, nullptr) << key;
    return number ? *number : -99999;
}

// Each row runs on a fresh action, so a choice made in one row cannot change the default another
// row expects. "Compare" has two rows for that reason: both start from index 2, one picks 4 and
// the other 5.
TEST_F(GMOvCheckNumSeparationsTest, EachBoundWidgetWritesShowsAndIsStored) {
    enum class Kind { kCombo, kButton, kLine };
    const struct {
        Kind kind;
        // Widget name and setting key are separate columns because they can differ: the button
        // "LogEachPage#1" writes the key "LogEachPage".
        const char* widget;
        const char* key;
        // What the widget shows before it is touched: a combo index, the number in a line field,
        // or 1 for a checked button. "ExcludeZero" is the one button that starts checked.
        int shown;
        // The index to select or the number to enter. Button rows do not use it, since a click
        // just flips the state: "ExcludeZero" goes from shown 1 to value 0, "ExcludeAll" from 0 to
        // 1.
        int picked;
        int32_t value;
        int reshown;
    } bounds[] = {
        {Kind::kCombo, "Compare", "Compare", 2, 4, 4, 4},
        {Kind::kCombo, "Compare", "Compare", 2, 5, 5, 5},
        {Kind::kLine, "NumOfSpotColors", "NumOfSpotColors", 0, 3, 3, 3},
        {Kind::kButton, "ExcludeAll", "ExcludeAll", 0, 0, 1, 1},
        {Kind::kButton, "ExcludeSpecial", "ExcludeSpecial", 0, 0, 1, 1},
        {Kind::kButton, "ExcludeZero", "ExcludeZero", 1, 0, 0, 0},
        {Kind::kButton, "ExcludeC", "ExcludeC", 0, 0, 1, 1},
        {Kind::kButton, "ExcludeM", "ExcludeM", 0, 0, 1, 1},
        {Kind::kButton, "ExcludeY", "ExcludeY", 0, 0, 1, 1},
        {Kind::kButton, "ExcludeK", "ExcludeK", 0, 0, 1, 1},
        {Kind::kButton, "LogEachPage#1", "LogEachPage", 0, 0, 1, 1},
    };
    {
        // Goes through the factory once, to pin that the action with id 3159 gets this pane class.
        // The rows below construct the pane directly.
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3159);
        // Declared after the visitor and therefore destroyed before it, along with any child
        // widgets, so no pane parented to the window outlives the action it was built over.
        QWidget window;
        GMOvActionPane* made =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->metaObject()->className(), "GMOvCheckNumSeparations");
    }
    for (const auto& b : bounds) {
        SCOPED_TRACE(testing::Message() << b.widget << " " << b.picked);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3159);
        ASSERT_NE(visitor, nullptr);
        // Reads the current state as one int, whatever the kind of widget. It uses the result of
        // findChild unchecked, so the assertion that the named widget exists has to come before
        // the first call.
        const auto shown = [&b](GMOvVisitorPane& pane) -> int {
            const QString name = QString::fromLatin1(b.widget);
            if (b.kind == Kind::kCombo)
                return pane.findChild<QComboBox*>(name)->currentIndex();
            if (b.kind == Kind::kLine)
                return pane.findChild<GvvLineEditWithVariable*>(name)->text().toInt();
            return pane.findChild<QAbstractButton*>(name)->isChecked() ? 1 : 0;
        };
        // Held by pointer so that a second pane over the same action can take its place further
        // down.
        auto pane = std::make_unique<GMOvCheckNumSeparations>(visitor.get(), nullptr);
        ASSERT_NE(pane->findChild<QObject*>(QString::fromLatin1(b.widget)), nullptr);
        EXPECT_EQ(shown(*pane), b.shown);
        // Attached after construction, so signals sent while the pane is being built are not
        // counted.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        const QString name = QString::fromLatin1(b.widget);
        // Setting the index or the text from code is enough to make the pane write; no focus or
        // Return key is involved in this test.
        if (b.kind == Kind::kCombo)
            pane->findChild<QComboBox*>(name)->setCurrentIndex(b.picked);
        else if (b.kind == Kind::kLine)
            pane->findChild<GvvLineEditWithVariable*>(name)->setText(QString::number(b.picked));
        else
            pane->findChild<QAbstractButton*>(name)->click();
        // Only a lower bound: how many signals one change may send is left open here.
        EXPECT_GE(changed.count(), 1);
        EXPECT_EQ(NumberOf(*visitor, b.key), b.value);
        // The new pane is built before the assignment destroys the old one, so for a moment both
        // exist over the same visitor. Its widgets can take the new state only from the visitor's
        // settings.
        pane = std::make_unique<GMOvCheckNumSeparations>(visitor.get(), nullptr);
        EXPECT_EQ(shown(*pane), b.reshown);
        // A second action made from the stored record. Comparing it as well shows that the choice
        // gets into the record and is not just held by the first action.
        const std::unique_ptr<GOVisitorBase> back = ReadBack(*visitor);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(NumberOf(*back, b.key), b.value);
    }
}

// The position of an item matters because the index is what gets stored: in the test above index 4
// writes 4 and index 5 writes 5. Moving an item would change the meaning of stored settings.
TEST_F(GMOvCheckNumSeparationsTest, ComparisonItemsInCodeOrder) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3159);
    GMOvCheckNumSeparations pane(visitor.get(), nullptr);
    auto* compare = pane.findChild<QComboBox*>("Compare");
    ASSERT_NE(compare, nullptr);
    const char* items[] = {"less than", "not equal to", "more than", "more than or equal to"};
    // Positions of the four texts above, in the same order. Indexes 1 and 2 are covered only by
    // the count of six; their texts are not compared.
    const int at[] = {0, 3, 4, 5};
    ASSERT_EQ(compare->count(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(compare->itemText(at[i]), QString::fromLatin1(items[i])) << at[i];
    EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Number of separations must be"));
}

// A stored list shows joined by a comma and a blank; typed text is split at commas, empty pieces
// dropped and each trimmed of 8-11, 13 and 32 (a form feed, 12, stays); with regular expressions
// on, the whole text is the one entry.
TEST_F(GMOvCheckNumSeparationsTest, NamesFieldSplitsOrKeepsTheText) {
    {
        // The list is set, then loaded, and only then is the pane built, because the field takes
        // its text from the settings while the pane is constructed.
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3159);
        SetNames(*visitor, {"Cyan", "PANTONE 185 C"});
        visitor->LoadSettings();
        GMOvCheckNumSeparations pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<GvvLineEditWithVariable*>("SpecialSpot")->text(),
                  QStringLiteral("Cyan, PANTONE 185 C"));
    }
    const struct {
        // A hexadecimal escape in a literal runs on through every following hex digit. It ends
        // properly here because G and S are not hex digits; a name starting with A to F or a digit
        // would need a split literal.
        const char* text;
        bool regularExpression;
        // Empty pieces are dropped before trimming, not after. "Cyan,, Red ," splits into "Cyan",
        // "", " Red " and "", which leaves "Cyan" and "Red". In "A, ,B" the middle piece is a
        // blank, so it is kept and then trimmed to an empty entry.
        std::vector<std::string> written;
    } cases[] = {
        {"Cyan,, Red ,", false, {"Cyan", "Red"}},
        {"\tGold\r\n,\x0bSilver\x08", false, {"Gold", "Silver"}},
        {"\x0cGold", false, {"\x0cGold"}},
        {"A, ,B", false, {"A", "", "B"}},
        {"", false, {}},
        {"", true, {""}},
        {"Red.*, Blue", true, {"Red.*, Blue"}},
    };
    const std::unique_ptr<GOVisitorBase> real = Create<GOVisitorBase>(3159);
    for (const auto& c : cases) {
        // PrintToString writes control characters as escapes, so a failing case with a tab or a
        // form feed can still be recognised in the log.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // A visitor that keeps what the pane writes as it is, with the action's other settings.
        PaneTestVisitor visitor(3159);
        // The defaults go in first, since the three settings made below have to replace the copied
        // ones.
        for (const char* key : kNumSeparationsKeys)
            visitor.DeclareValue(key, real->GetSetting(GBuffer(key)));
        // The field must start with some text. Setting an empty text on an already empty field is
        // no change and would send no signal, so the two cases with "" would prove nothing; with
        // "Old" a missed write also shows up as a leftover entry.
        SetNames(visitor, {"Old"});
        visitor.Declare("ExcludeSpecial", true);
        visitor.Declare("RegularExpression", c.regularExpression);
        GMOvCheckNumSeparations pane(&visitor, nullptr);
        EXPECT_EQ(pane.findChild<GvvLineEditWithVariable*>("SpecialSpot")->text(),
                  QStringLiteral("Old"));
        pane.findChild<GvvLineEditWithVariable*>("SpecialSpot")
            ->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(Names(visitor), c.written);
    }
    // Checking the box afterwards rewrites the same text as one entry.
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3159);
    // Needed for the click further down: with "ExcludeSpecial" off the regular-expression box is
    // disabled, and click() on a disabled button does nothing.
    visitor->SetSetting(GBuffer("ExcludeSpecial"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->LoadSettings();
    GMOvCheckNumSeparations pane(visitor.get(), nullptr);
    pane.findChild<GvvLineEditWithVariable*>("SpecialSpot")->setText(QStringLiteral("Cyan, Red"));
    // The parentheses around the vector keep the macro from taking the comma between the names as
    // an argument separator; braces alone do not protect it.
    EXPECT_EQ(Names(*visitor), (std::vector<std::string>{"Cyan", "Red"}));
    // The text in the field is not touched again, so the change from two entries to one can come
    // only from the box.
    pane.findChild<QAbstractButton*>("RegularExpression")->click();
    EXPECT_TRUE(SettingOf<bool>(*visitor, "RegularExpression"));
    EXPECT_EQ(Names(*visitor), (std::vector<std::string>{"Cyan, Red"}));
}

// The names field and the regular-expression box follow "Don't count"; unchecking it keeps them.
TEST_F(GMOvCheckNumSeparationsTest, DontCountEnablesTheNames) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3159);
    SetNames(*visitor, {"Red"});
    visitor->LoadSettings();
    GMOvCheckNumSeparations pane(visitor.get(), nullptr);
    auto* names = pane.findChild<GvvLineEditWithVariable*>("SpecialSpot");
    auto* regularExpression = pane.findChild<QAbstractButton*>("RegularExpression");
    auto* dontCount = pane.findChild<QAbstractButton*>("ExcludeSpecial");
    // "ExcludeSpecial" is off by default, so both widgets start disabled even though a name is
    // stored.
    EXPECT_FALSE(names->isEnabled());
    EXPECT_FALSE(regularExpression->isEnabled());
    dontCount->click();
    EXPECT_TRUE(names->isEnabled());
    EXPECT_TRUE(regularExpression->isEnabled());
    dontCount->click();
    EXPECT_FALSE(names->isEnabled());
    EXPECT_FALSE(regularExpression->isEnabled());
    // Disabling must not clear anything: the text on screen and the stored list are both compared
    // after the second click.
    EXPECT_EQ(names->text(), QStringLiteral("Red"));
    EXPECT_EQ(Names(*visitor), (std::vector<std::string>{"Red"}));
}

// A names setting that is not a table of byte strings, or a comparison that is not a number,
// stops the pane with 2450; the factory then shows the action without its options.
TEST_F(GMOvCheckNumSeparationsTest, WrongTypesStopThePane) {
    // One key at a time gets the wrong type and the others keep real values, so the error can be
    // put down to that key.
    for (const char* wrong : {"SpecialSpot", "Compare"}) {
        SCOPED_TRACE(wrong);
        const std::unique_ptr<GOVisitorBase> real = Create<GOVisitorBase>(3159);
        PaneTestVisitor visitor(3159);
        for (const char* key : kNumSeparationsKeys) {
            // "Compare" gets a byte string where a number belongs. "SpecialSpot" gets a single
            // byte string instead of a table of them, so the element type alone is not enough.
            if (std::string(key) == wrong)
                visitor.Declare(key, std::string(key) == "Compare" ? GBuffer("x") : GBuffer("Red"));
            else
                visitor.DeclareValue(key, real->GetSetting(GBuffer(key)));
        }
        // Stays 0 if the constructor does not throw, and the comparison with 2450 then fails.
        int32_t errorId = 0;
        try {
            GMOvCheckNumSeparations pane(&visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        QWidget window;
        // Same visitor, now through the factory: the exception does not reach the caller, who gets
        // a replacement pane.
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        // Gives null both for a null pane and for a pane of another class, so the one assertion
        // below covers both.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchecknumseparationstest

namespace gmovchecknumseparationstest {

// With the interface in Japanese the number stands before the comparison; otherwise after it.
TEST_F(GMOvCheckNumSeparationsTest, JapaneseWordOrderPutsTheNumberFirst) {
    // One entry is enough, since the test looks at the order of the widgets and not at translated
    // texts.
    static const GStringTableBuiltInEntry kJapanese[] = {{492551, "-"}};
    RegisterStringTable("jaJA", "UTF8Encoding", kJapanese, int32_t(std::size(kJapanese)), false);
    for (const char* language : {"enUS", "jaJA"}) {
        SCOPED_TRACE(language);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3159);
        std::unique_ptr<GMOvCheckNumSeparations> pane;
        // The language matters only while the pane is being constructed, because that is when the
        // row is laid out.
        ASSERT_TRUE(SetCurrentLanguage(GString(language)));
        pane = std::make_unique<GMOvCheckNumSeparations>(visitor.get(), nullptr);
        // Put back right after construction and before the next assertion, which leaves the test
        // when it fails; later tests would otherwise run in Japanese.
        SetCurrentLanguage(GString(kDefaultLanguageCode));
        // The row is the second entry of the pane's layout. layout() gives null if that entry is a
        // widget, which the assertion catches.
        QLayout* row = pane->layout()->itemAt(1)->layout();
        ASSERT_NE(row, nullptr);
        QWidget* first = row->itemAt(0)->widget();
        QWidget* second = row->itemAt(1)->widget();
        const bool japanese = std::string(language) == "jaJA";
        // Both branches are cast to QWidget* because pointers to two different widget classes have
        // no common type for the conditional operator.
        EXPECT_EQ(first, japanese ? static_cast<QWidget*>(pane->findChild<GvvLineEditWithVariable*>(
                                        "NumOfSpotColors"))
                                  : static_cast<QWidget*>(pane->findChild<QComboBox*>("Compare")));
        EXPECT_EQ(second, japanese
                              ? static_cast<QWidget*>(pane->findChild<QComboBox*>("Compare"))
                              : static_cast<QWidget*>(
                                    pane->findChild<GvvLineEditWithVariable*>("NumOfSpotColors")));
        // The word order is a matter of display: the stored comparison keeps its default of 2 in
        // both languages.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Compare"), 2);
    }
}

} // namespace gmovchecknumseparationstest
