// The trace-path pane over its real action: the defaults shown and each bound widget stored,
// rebuilt and read back; the two sentence rows in English and in translations that lack, double
// or lead with their placeholder; the sliders kept in step with their fields and disabled while
// a field holds a variable; the controls that follow their switches; the limits of the fields;
// keys holding another type of value.
#include "ui/add-action-panes/GMOvAddTracePath.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QValidator>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddtracepathtest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// The id from which the tests below create their action.
constexpr int32_t kTracePathId = 4896;

// The current language is state shared by the whole process. The fixture puts the default back
// after each test, so a translation chosen in one can't change the texts another expects.
class GMOvAddTracePathTest : public panetest::LandedPaneTest {
protected:
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }

    // Makes a language whose only text is the entry.
    static void UseLanguage(const std::string& code, const GStringTableBuiltInEntry& entry) {
        // The table gets exactly one entry, so any other text the pane asks for is not found in
        // this language.
        RegisterStringTable(code.c_str(), "UTF8Encoding", &entry, 1, false);
        // A failed assertion leaves only this helper, not the test that called it; callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(SetCurrentLanguage(GString(code.c_str())));
    }
};

// Searches depth first and returns the layout that holds the widget directly, not an outer one
// around it. The result is null when the widget is nowhere below, or when the layout holding it is
// no QBoxLayout.
QBoxLayout* RowHolding(QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return qobject_cast<QBoxLayout*>(layout);
        if (QLayout* inner = item->layout())
            if (QBoxLayout* found = RowHolding(inner, widget))
                return found;
    }
    return nullptr;
}

// The row holding the widget: "box:" and a check box's text, "[combo]", "[spin]", a label's text.
QStringList RowOf(const QWidget* pane, const QWidget* member) {
    QStringList out;
    // A null member must be stopped here. RowHolding compares it with each item's widget, and that
    // is null for spacers and nested layouts, so it would report the first such place as a match.
    QBoxLayout* row = member ? RowHolding(pane->layout(), member) : nullptr;
    // Returned as a list so that a missing widget shows up as a readable difference in the
    // caller's comparison.
    if (!row)
        return {"no row"};
    // Only what lies directly in the row is described. Spacers and nested layouts have a null
    // widget, for which each qobject_cast gives null, and so they add nothing, as do widgets of
    // other kinds.
    for (int i = 0; i < row->count(); ++i) {
        QWidget* widget = row->itemAt(i)->widget();
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            out << QStringLiteral("box:") + box->text();
        else if (qobject_cast<QComboBox*>(widget))
            out << QStringLiteral("[combo]");
        else if (qobject_cast<GvvUnitSpinBoxWithVariable*>(widget))
            out << QStringLiteral("[spin]");
        else if (auto* label = qobject_cast<QLabel*>(widget))
            out << label->text();
    }
    return out;
}

// The pane's column from the top: a row's widgets joined by "|", separators as "----".
QStringList ColumnOf(const QWidget* pane) {
    // Top-level items that are neither separator, check box nor layout leave no entry, so a label
    // put straight into the column would not appear; labels are seen inside rows.
    QStringList out;
    QLayout* column = pane->layout();
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem* item = column->itemAt(i);
        // QLabel derives from QFrame, so without the second test a label would be taken for a
        // separator.
        if (auto* line = qobject_cast<QFrame*>(item->widget());
            line && !qobject_cast<QLabel*>(line))
            out << QStringLiteral("----");
        else if (auto* box = qobject_cast<QCheckBox*>(item->widget()))
            out << box->text();
        else if (QLayout* inner = item->layout()) {
            QStringList parts;
            // Goes one level deep: a layout inside the row has no widget and is passed over.
            // Widgets without a text of their own, such as sliders and fields, appear by object
            // name, as in [MinSize].
            for (int k = 0; k < inner->count(); ++k) {
                QWidget* widget = inner->itemAt(k)->widget();
                if (auto* label = qobject_cast<QLabel*>(widget))
                    parts << label->text();
                else if (auto* check = qobject_cast<QCheckBox*>(widget))
                    parts << check->text();
                else if (widget)
                    parts << QLatin1Char('[') + widget->objectName() + QLatin1Char(']');
            }
            // A row with no widgets still adds an empty entry, so it would count in the
            // comparison.
            out << parts.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Works in two passes over one table. The first checks all defaults on a single untouched visitor;
// the second gives each widget a visitor of its own, so driving one can't disturb the value
// expected of another.
TEST_F(GMOvAddTracePathTest, DefaultsShownAndEachBoundWidgetStoresItsValue) {
    // The action's defaults. The tolerances of 0.1 and 0.2 are kept as stored; their fields take
    // whole percents and so show 0 until a value is entered.
    const struct {
        // The texts to enter and the value they should store, as in 36 giving "d 36" for MinSize;
        // the fields after it describe the state before anything is entered.
        Bound bound;
        const char* stored;
        const char* shown = nullptr; // null: as stored
    } bound[] = {
        {{"Resolution", Kind::kText, "Resolution", {"600", "600"}}, "300"},
        {{"WhiteTolerance", Kind::kField, "WhiteTolerance", {"35", "d 35"}}, "d 0.1", "d 0"},
        {{"CurveTolerance", Kind::kField, "CurveTolerance", {"80", "d 80"}}, "d 0.2", "d 0"},
        {{"ExternalOnly", Kind::kBox, "ExternalOnly", {}}, "false"},
        {{"Invert", Kind::kBox, "Invert", {}}, "false"},
        {{"InvertPageBox",
          Kind::kCombo,
          "InvertPageBox",
          {"box 1", "box 2", "box 3", "box 4", "box 5"}},
         "box 1"},
        {{"OnlyLargerThan", Kind::kBox, "OnlyLargerThan", {}}, "false"},
        {{"MinSize", Kind::kLength, "MinSize", {"36", "d 36"}}, "d 72"},
        {{"OnlyLargest", Kind::kBox, "OnlyLargest", {}}, "false"},
        {{"UseColorantSelection", Kind::kBox, "UseColorantSelection", {}}, "false"},
    };
    {
        const auto visitor = Create<GOVisitorBase>(kTracePathId);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvAddTracePath");
        // Compares the whole column at once, so a row that is added, lost or moved fails here. The
        // invert row shows its sentence split around the combo box, with a label for the part
        // behind it.
        EXPECT_EQ(ColumnOf(pane.get()),
                  QStringList({"Scan resolution (ppi)|[Resolution]", "----",
                               "White threshold|-|[WhiteToleranceSlider]|+|[WhiteTolerance]|%|"
                               "Curve optimization|-|[CurveToleranceSlider]|+|[CurveTolerance]|%",
                               "----", "Ignore white holes",
                               "Invert trace path, use|[InvertPageBox]|as outer edge", "----",
                               "Only add trace paths larger than|[MinSize]",
                               "Only add largest trace path", "----", "Use colorant selection",
                               "When using colorant selection, this action needs to be preceded "
                               "by 2 Selects.\nThe first selection needs to define the colorants "
                               "that will be traced.\nThe second selection needs to define the "
                               "objects that will be traced."}));
        auto* boxes = Find<QComboBox>(pane.get(), QStringLiteral("InvertPageBox"));
        ASSERT_NE(boxes, nullptr);
        QStringList items;
        for (int i = 0; i < boxes->count(); ++i)
            items << boxes->itemText(i);
        // The item order matches the box numbers in the table above: the trim box is the fourth
        // item and is stored as box 4.
        EXPECT_EQ(items,
                  QStringList({"media box", "crop box", "art box", "trim box", "bleed box"}));
        for (const auto& c : bound) {
            SCOPED_TRACE(c.bound.key);
            EXPECT_EQ(ValueText(*visitor, c.bound.key), c.stored);
            // Most rows show what is stored. WhiteTolerance differs: it is stored as "d 0.1" and
            // shown as "d 0", and showing it must leave the stored 0.1 alone.
            EXPECT_EQ(Shown(pane.get(), c.bound), c.shown ? c.shown : c.stored);
        }
    }
    for (const auto& c : bound) {
        const Bound& b = c.bound;
        SCOPED_TRACE(b.key);
        const auto visitor = Create<GOVisitorBase>(kTracePathId);
        ASSERT_NE(visitor, nullptr);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            // The spy starts once the pane exists, so only signals caused by driving the widget
            // count. At least one is required, as a widget may report more than once for one
            // entry.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = Drive(pane.get(), b, c.stored);
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        // The driven pane ended with the block above, so this one can know the value only from the
        // visitor. No separate shown text is needed now: the tolerances were given whole percents,
        // 35 and 80, which the fields can show exactly.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        // Checks the value once more after a write and a read, independent of both panes.
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
}

// Each row is one translated sentence cut at its %1, where the control goes. With no %1, or with
// two, there is no single place to cut, and the row must appear in English. Other marks such as
// %2, %3 or a bare percent sign stay in the text.
TEST_F(GMOvAddTracePathTest, SentenceRowsFollowTheirPlaceholder) {
    const auto visitor = Create<GOVisitorBase>(kTracePathId);
    ASSERT_NE(visitor, nullptr);
    // The expected rows show the cutting. "%1 ist die Mindestgroesse" leaves nothing in front, so
    // the check box has an empty text and comes first all the same. The English size sentence ends
    // at its control and so has no label behind it. Blanks next to the placeholder are dropped.
    const struct {
        const char* name;
        GStringTableBuiltInEntry text; // none: English
        const char* member;
        QStringList row;
    } cases[] = {
        {"English invert",
         {0, nullptr},
         "InvertPageBox",
         {"box:Invert trace path, use", "[combo]", "as outer edge"}},
        {"English size",
         {0, nullptr},
         "MinSize",
         {"box:Only add trace paths larger than", "[spin]"}},
        {"missing placeholder",
         {5300453, "Pfad umkehren, Aussenkante"},
         "InvertPageBox",
         {"box:Invert trace path, use", "[combo]", "as outer edge"}},
        {"doubled placeholder",
         {5300453, "Pfad %1 umkehren, %1 Aussenkante"},
         "InvertPageBox",
         {"box:Invert trace path, use", "[combo]", "as outer edge"}},
        {"placeholder first",
         {5300455, "%1 ist die Mindestgroesse"},
         "MinSize",
         {"box:", "[spin]", "ist die Mindestgroesse"}},
        {"other placeholders and bare percent signs are text",
         {5300453, "Umkehren %2 zu 50% mit %1 als %3 Kante %"},
         "InvertPageBox",
         {"box:Umkehren %2 zu 50% mit", "[combo]", "als %3 Kante %"}},
    };
    // Numbers the languages made up here: t0XX, t1XX and so on, one for each case with a text.
    int language = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text.mText) {
            // A fresh language per case: a table once registered keeps its texts.
            ASSERT_NO_FATAL_FAILURE(UseLanguage("t" + std::to_string(language++) + "XX", c.text));
        } else {
            // Set explicitly, so that an English case keeps its meaning wherever it stands among
            // the translated ones.
            SetCurrentLanguage(GString(kDefaultLanguageCode));
        }
        // Built after the language is chosen and anew for each case. The cases can share the
        // visitor because none of them drives a widget.
        GMOvAddTracePath pane(visitor.get(), nullptr);
        // A member that is not found gives null, which RowOf turns into "no row", so the case
        // fails without a crash.
        EXPECT_EQ(RowOf(&pane, pane.findChild<QWidget*>(QString::fromLatin1(c.member))), c.row);
    }
}

// The sliders move their fields and store what the fields show; a field bound to a variable
// disables its own slider only while the pane admits variables.
TEST_F(GMOvAddTracePathTest, SlidersFollowTheirFieldsUnlessAVariableHoldsThem) {
    const auto visitor = Create<GOVisitorBase>(kTracePathId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // SetEnabled is called through this base class further down; the factory's pane comes as a
    // more general type.
    auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
    ASSERT_NE(visitorPane, nullptr);
    auto* whiteSlider = Find<QSlider>(pane.get(), QStringLiteral("WhiteToleranceSlider"));
    auto* curveSlider = Find<QSlider>(pane.get(), QStringLiteral("CurveToleranceSlider"));
    auto* white = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("WhiteTolerance"));
    auto* curve = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("CurveTolerance"));
    ASSERT_TRUE(whiteSlider && curveSlider && white && curve);
    for (QSlider* slider : {whiteSlider, curveSlider}) {
        // Equal minimum and maximum widths fix the slider at 200, whatever room the row has.
        EXPECT_EQ(slider->minimumWidth(), 200);
        EXPECT_EQ(slider->maximumWidth(), 200);
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    }
    // Taken from the slider itself, so the test does not depend on its range: the right end has to
    // mean 100 in the field, however many steps lead there.
    whiteSlider->setValue(whiteSlider->maximum());
    EXPECT_EQ(white->text(), QStringLiteral("100"));
    // The slider writes only through its field, and moving it must store at once, without the
    // field being edited or left.
    EXPECT_EQ(ValueText(*visitor, "WhiteTolerance"), "d 100");
    // Halfway along the slider is half of 100.
    curveSlider->setValue((curveSlider->minimum() + curveSlider->maximum()) / 2);
    EXPECT_EQ(curve->text(), QStringLiteral("50"));
    EXPECT_EQ(ValueText(*visitor, "CurveTolerance"), "d 50");

    // The variable is set on the white field in both cases. Only the first, where the pane admits
    // variables, may disable the slider.
    const struct {
        const char* name;
        bool variables;
        bool whiteEnabled;
    } cases[] = {{"variables admitted", true, false}, {"variables not admitted", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Despite its name this does not disable the widgets: with false the field and both
        // sliders are still expected to be enabled. It has to come before SetVariable, as the
        // slider's state is judged by it.
        visitorPane->SetEnabled(c.variables);
        white->SetVariable(QStringLiteral("threshold"));
        EXPECT_EQ(whiteSlider->isEnabled(), c.whiteEnabled);
        // The field stays usable while it holds a variable; only its slider is locked, and the
        // slider of the other field is not touched.
        EXPECT_TRUE(white->isEnabled());
        EXPECT_TRUE(curveSlider->isEnabled());
        // An empty name takes the variable away. That must free the slider again, and it also lets
        // the next case start without a variable.
        white->SetVariable(QString());
        EXPECT_TRUE(whiteSlider->isEnabled());
    }
}

// Each switch is tried from both stored states and clicked twice, so the follower is seen right
// after building and after a change in either direction.
TEST_F(GMOvAddTracePathTest, ControlsFollowTheirSwitches) {
    const struct {
        const char* key;
        const char* follower;
        bool visibility; // the follower is shown or hidden, else enabled or disabled
    } cases[] = {
        {"Invert", "InvertPageBox", false},
        {"OnlyLargerThan", "MinSize", false},
        {"UseColorantSelection", "ColorantNote", true},
    };
    for (const auto& c : cases) {
        for (const bool stored : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.key << " " << stored);
            const auto visitor = Create<GOVisitorBase>(kTracePathId);
            ASSERT_NE(visitor, nullptr);
            // The switch is stored before the pane exists, so the first check is about the state
            // the pane gives its follower when built, not about a reaction to a click.
            visitor->SetSetting(GBuffer(c.key),
                                GSharedObject<GValueImp>(new GConcreteValueImp<bool>(stored)));
            // The trim box differs from the default, box 1, so a switch that reset the choice
            // would be noticed at the end. The value needs the enum type, since the pane refuses
            // an int32_t for this key.
            visitor->SetSetting(GBuffer("InvertPageBox"),
                                GSharedObject<GValueImp>(
                                    new GConcreteValueImp<GOPage::PageBoxType>(GOPage::kTrimBox)));
            visitor->LoadSettings();
            const auto pane = Build(visitor.get());
            auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(c.key));
            auto* follower = Find<QWidget>(pane.get(), QString::fromLatin1(c.follower));
            ASSERT_TRUE(box && follower);
            // Uses isHidden and not isVisible: a child of a window that isn't on screen is never
            // visible, while isHidden tells whether the pane has hidden it.
            const auto on = [&] {
                return c.visibility ? !follower->isHidden() : follower->isEnabled();
            };
            EXPECT_EQ(on(), stored);
            // A click goes the way of a user's input and toggles the box; setting the value
            // directly would not prove that the follower and the setting react to it.
            box->click();
            EXPECT_EQ(on(), !stored);
            EXPECT_EQ(ValueText(*visitor, c.key), stored ? "false" : "true");
            box->click();
            EXPECT_EQ(on(), stored);
            // Checked for every switch, after its follower has been off at least once: disabling
            // the combo box must not touch the stored box.
            EXPECT_EQ(ValueText(*visitor, "InvertPageBox"), "box 4") << "the box is kept";
        }
    }
}

TEST_F(GMOvAddTracePathTest, FieldsKeepTheirLimits) {
    const auto visitor = Create<GOVisitorBase>(kTracePathId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* minSize = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("MinSize"));
    auto* resolution = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Resolution"));
    auto* white = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("WhiteTolerance"));
    ASSERT_TRUE(minSize && resolution && white);
    EXPECT_DOUBLE_EQ(minSize->minimum(), 0);
    // A spin box limits what setValue is given to its range, so -5 becomes 0. As the default is
    // 72, the stored 0 also proves that the limited value was written.
    minSize->setValue(-5);
    EXPECT_EQ(ValueText(*visitor, "MinSize"), "d 0");

    // The validators are asked directly, without typing. Intermediate means that the entry may
    // still become valid: 0 is below the least resolution, and finishing it gives 1; 101 is above
    // the highest percentage and gives 100. The largest int32_t is still a valid resolution, while
    // 12.5 is not accepted as a whole percent and a letter is refused outright.
    const struct {
        QLineEdit* field;
        const char* text;
        QValidator::State state;
        const char* fixed; // the finished entry; null when left as it is
    } cases[] = {
        {resolution, "0", QValidator::Intermediate, "1"},
        {resolution, "-3", QValidator::Intermediate, "1"},
        {resolution, "1", QValidator::Acceptable, nullptr},
        {resolution, "2147483647", QValidator::Acceptable, nullptr},
        {white, "100", QValidator::Acceptable, nullptr},
        {white, "101", QValidator::Intermediate, "100"},
        {white, "12.5", QValidator::Intermediate, nullptr},
        {white, "x", QValidator::Invalid, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both validate and fixup take the text by reference and may change it, so each case works
        // on its own copy.
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        ASSERT_NE(c.field->validator(), nullptr);
        EXPECT_EQ(c.field->validator()->validate(text, position), c.state);
        // With null in the table fixup is not called at all.
        if (c.fixed) {
            c.field->validator()->fixup(text);
            EXPECT_EQ(text, QString::fromLatin1(c.fixed));
        }
    }
    EXPECT_EQ(resolution->maximumWidth(), 80);
    EXPECT_EQ(white->maximumWidth(), 80);
}

// Keys of four different controls are given a wrong type one at a time. The pane's constructor
// must throw error 2450, and the factory must turn the same visitor into the GMOvUnknown pane.
TEST_F(GMOvAddTracePathTest, AKeyOfAnotherTypeRefusesThePane) {
    const struct {
        const char* key;
        // A bare pointer that the loop hands to a shared holder, so each entry may be used only
        // once.
        GValueImp* wrong;
    } cases[] = {
        {"Invert", new GConcreteValueImp<int32_t>(1)},
        {"InvertPageBox", new GConcreteValueImp<int32_t>(1)},
        {"MinSize", new GConcreteValueImp<bool>(true)},
        {"UseColorantSelection", new GConcreteValueImp<int32_t>(1)},
    };
    const auto action = Create<GOVisitorBase>(kTracePathId);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        // Takes over the value for this pass, which is why it comes first in the loop: the visitor
        // declared below refers to a value that already has an owner.
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(c.key);
        // A new copy of the action for each case, so only the one key under test is wrong.
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        // Remains 0 if the constructor accepts the value, and the comparison below then fails. An
        // exception of another type is not caught and fails the test by itself.
        int32_t errorId = 0;
        try {
            GMOvAddTracePath pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The parent for the factory's pane. Declared inside the loop, it takes its children with
        // it at the end of each pass, so the raw pointer returned below is not deleted here.
        QWidget window;
        GMOvActionPane* shown =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        // The factory must not let the exception through: it answers with a pane that shows only a
        // notice.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovaddtracepathtest
