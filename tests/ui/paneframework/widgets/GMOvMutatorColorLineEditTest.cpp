// The colour percentage field, the CMYK entry built of four of them and the handler that binds a
// field to a double setting.
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvMutatorCMYKColorEntry.h"
#include "ui/paneframework/widgets/GalvColorLineEditHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvVariableNameButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovmutatorcolorlineedittest {

class GMOvMutatorColorLineEditTest : public panetest::PaneModuleTest {};

// The colour edit wraps the real text field; the tests type into the inner one and listen to the
// outer one. Returns null if the child is not found.
GvvLineEditWithVariable* FieldOf(const GMOvMutatorColorLineEdit& edit) {
    return edit.findChild<GvvLineEditWithVariable*>(QStringLiteral("colorLineEdit"));
}

// SetValue rewrites the text when the number differs, not when its spelling does. "12.5" stays for
// 12.5, and "99.999" stays for 100 because both are 100.00 at two decimals. Text that is no number
// is replaced even for 0, so "abc" becomes "0.00".
TEST_F(GMOvMutatorColorLineEditTest, SetValueLeavesTheSameNumberAlone) {
    const struct {
        const char* before;
        double value;
        const char* after;
    } cases[] = {
        {"12.50", 12.5, "12.50"}, {"12.5", 12.5, "12.5"}, {"", 12.5, "12.50"},
        {"12.5", 13, "13.00"},    {"abc", 0, "0.00"},     {"99.999", 100, "99.999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        GMOvMutatorColorLineEdit edit(nullptr);
        GvvLineEditWithVariable* field = FieldOf(edit);
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromLatin1(c.before));
        // Setting a text moves the cursor to its end, so a cursor still at 1 afterwards proves
        // that the text was not set again. For the empty text the position falls back to 0, but
        // that row changes its text and skips the cursor check.
        field->setCursorPosition(1);
        QSignalSpy spy(&edit, SIGNAL(valueChanged(double)));
        edit.SetValue(c.value);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
        // A value set by the program is not announced; otherwise a handler loading a setting would
        // be told of a user's change.
        EXPECT_EQ(spy.count(), 0);
        if (QString::fromLatin1(c.before) == field->text()) {
            EXPECT_EQ(field->cursorPosition(), 1) << "an untouched text keeps its cursor";
        }
    }
    GMOvMutatorColorLineEdit edit(nullptr);
    FieldOf(edit)->setText(QStringLiteral("37.25"));
    EXPECT_DOUBLE_EQ(edit.GetValue(), 37.25);
    // An empty field reads as zero, yet SetValue above still fills it in.
    FieldOf(edit)->setText(QString());
    EXPECT_DOUBLE_EQ(edit.GetValue(), 0.0);
}

// The field takes 0 to 100 with two decimals; a larger number is held to the maximum when it is
// confirmed, until the maximum is raised.
TEST_F(GMOvMutatorColorLineEditTest, ConfirmedTextIsAnnouncedWithinTheRange) {
    GMOvMutatorColorLineEdit edit(nullptr);
    GvvLineEditWithVariable* field = FieldOf(edit);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetResultType(), 0);
    QSignalSpy spy(&edit, SIGNAL(valueChanged(double)));
    // Sends real key events and confirms with Return, since setText would bypass the editing path
    // a user takes. Clearing first keeps the previous text from running into the new one.
    const auto type = [&](const char* text) {
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(text));
        QTest::keyClick(field, Qt::Key_Return);
    };
    type("101");
    ASSERT_EQ(spy.count(), 1);
    // takeFirst also empties the spy, so the count of 1 asserted after the next entry refers to
    // that entry alone.
    EXPECT_DOUBLE_EQ(spy.takeFirst().at(0).toDouble(), 100.0) << "101 is beyond the range";
    type("12.345");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.takeFirst().at(0).toDouble(), 12.35) << "rounded to two decimals";
    // With the maximum raised, the same 101 that was held to 100 above now passes unchanged.
    edit.SetMaximum(200);
    type("101");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.takeFirst().at(0).toDouble(), 101.0);
    // Lowering the minimum lets a negative number be typed and confirmed.
    edit.SetMinimum(-50);
    type("-20");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.takeFirst().at(0).toDouble(), -20.0);
}

TEST_F(GMOvMutatorColorLineEditTest, CMYKEntryLabelsItsFourFields) {
    GMOvMutatorCMYKColorEntry entry(nullptr);
    const std::vector<GMOvMutatorColorLineEdit*> fields = entry.GetLineEdits();
    ASSERT_EQ(fields.size(), 4u);
    const char* const names[4] = {"cyan", "magenta", "yellow", "black"};
    const char* const labels[4] = {"C:", "M:", "Y:", "K:"};
    // The spy is not cleared inside the loop, so its count runs on across the fields. For magenta,
    // i is 1: the count is still 1 after typing and becomes 2 after Return.
    QSignalSpy spy(&entry, SIGNAL(ValueChanged()));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const QString name = QString::fromLatin1(names[i]);
        EXPECT_EQ(fields[size_t(i)]->objectName(), name + QStringLiteral("Field"));
        EXPECT_EQ(fields[size_t(i)]->width(), 50);
        // Equal minimum and maximum widths fix the field at 50, whatever room a layout offers.
        EXPECT_EQ(fields[size_t(i)]->minimumWidth(), 50);
        EXPECT_EQ(fields[size_t(i)]->maximumWidth(), 50);
        const auto* label = entry.findChild<QLabel*>(name + QStringLiteral("Label"));
        const auto* unit = entry.findChild<QLabel*>(name + QStringLiteral("Unit"));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(labels[i]));
        EXPECT_EQ(unit->text(), QStringLiteral("%"));
        GvvLineEditWithVariable* field = FieldOf(*fields[size_t(i)]);
        QTest::keyClicks(field, QStringLiteral("40"));
        EXPECT_EQ(spy.count(), i) << "typing alone announces nothing";
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(spy.count(), i + 1);
    }
}

// The setting and any binding have to be in the visitor before this is built, because adding the
// handler reads them. The edit is a child of the pane and goes with it; the visitor must outlive
// both.
struct FieldPane {
    explicit FieldPane(panetest::PaneTestVisitor* visitor) : pane(visitor, nullptr) {
        edit = new GMOvMutatorColorLineEdit(&pane);
        pane.AddHandler(new GalvColorLineEditHandler(GBuffer("Coverage"), edit));
    }
    GMOvVisitorPane pane;
    GMOvMutatorColorLineEdit* edit;
};

TEST_F(GMOvMutatorColorLineEditTest, HandlerReadsWritesAndBindsTheDouble) {
    panetest::PaneTestVisitor visitor;
    visitor.Declare("Coverage", 42.5);
    GName key;
    key.Assign(GBuffer("Coverage"));
    const GString bound("InkLimit");
    // Bound before the pane exists, so the test sees a binding picked up on loading and not one
    // made through the field.
    visitor.GetVariableBindings().Rebind(key, &bound);
    FieldPane field(&visitor);
    GvvLineEditWithVariable* inner = FieldOf(*field.edit);
    EXPECT_EQ(inner->text(), QStringLiteral("42.50"));
    // Showing 42.5 as "42.50" is formatting only and must not write the setting back.
    EXPECT_EQ(visitor.mWriteCount, 0);
    EXPECT_EQ(inner->GetVariableId(), QStringLiteral("InkLimit")) << "the binding is shown";
    QSignalSpy changed(&field.pane, SIGNAL(VisitorChanged()));
    // Clearing through setText is no confirmed edit. The one change counted below comes from
    // Return.
    inner->setText(QString());
    QTest::keyClicks(inner, QStringLiteral("7.5"));
    QTest::keyClick(inner, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(visitor.Get<double>("Coverage"), 7.5);
    EXPECT_EQ(changed.count(), 1);
    // The pane's variables switched off: the field shows its number again and the binding goes.
    field.pane.SetEnabled(false);
    EXPECT_TRUE(inner->GetVariableId().isEmpty());
    EXPECT_TRUE(inner->GetNameButton()->isHidden());
    // Switching variables off takes the binding out of the visitor, not merely out of sight.
    EXPECT_EQ(visitor.GetVariableBindings().Find(key), nullptr);
    field.pane.SetEnabled(true);
    ASSERT_NE(visitor.GetVariableBindings().Find(key), nullptr);
    // The field remembers the variable while it is off, so switching on restores the same binding.
    // The number typed in between has not displaced it.
    EXPECT_TRUE(*visitor.GetVariableBindings().Find(key) == bound);
}

TEST_F(GMOvMutatorColorLineEditTest, HandlerTakesOnlyDoubles) {
    panetest::PaneTestVisitor visitor;
    // An int32_t is refused and not converted, even though 42 would fit a double exactly.
    visitor.Declare("Coverage", int32_t(42));
    GMOvVisitorPane pane(&visitor, nullptr);
    auto* edit = new GMOvMutatorColorLineEdit(&pane);
    try {
        pane.AddHandler(new GalvColorLineEditHandler(GBuffer("Coverage"), edit));
        FAIL() << "a long setting was read";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
}

} // namespace gmovmutatorcolorlineedittest
