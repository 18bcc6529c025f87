// The find-and-replace pane over the text module's real action: the defaults shown, each field
// and the case switch stored, rebuilt and read back from the stored record; texts of any content
// (outside the basic plane, right to left, with percent placeholders, empty) kept as typed;
// variables bound to either field; the grid; a case switch held as another type.
#include "ui/fix-action-panes/GMOvChangeFindAndReplaceText.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangefindandreplacetexttest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using panetest::SettingOf;

// Puts texts and the case switch into the find-and-replace pane and follows them to the visitor,
// to a rebuilt pane and to a visitor read back from the record. The tests share no visitor: each
// creates its own from the action's id, or a Mimic where a setting must have the wrong type.
// Widgets carry the name of the setting they write, so one key serves to find the field, to read
// the stored value and to look up a variable binding. The remaining tests check the grid's cells
// and stretches and the refusal of a wrongly typed switch.
constexpr int32_t kFindAndReplaceId = 4909;

class GMOvChangeFindAndReplaceTextTest : public panetest::LandedPaneTest {};

// Works for the two text keys only: "CaseSensitive" holds a bool and is read through
// SettingOf<bool>.
QString Stored(const GOVisitorBase& visitor, const char* key) {
    return QStringFromGString(SettingOf<GString>(visitor, key));
}

// Runs in three stages: an untouched action, one text at a time on a new action, then a cleared
// replacement together with the switch.
TEST_F(GMOvChangeFindAndReplaceTextTest, DefaultsShownAndEachWidgetStoresItsValue) {
    {
        const auto visitor = Create<GOVisitorBase>(kFindAndReplaceId);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeFindAndReplaceText");
        // The stored defaults are checked as well as the widgets, so an empty field can't hide a
        // stored text that the pane failed to show.
        EXPECT_TRUE(Stored(*visitor, "TextToFind").isEmpty());
        EXPECT_TRUE(Stored(*visitor, "Replacement").isEmpty());
        EXPECT_FALSE(SettingOf<bool>(*visitor, "CaseSensitive"));
        EXPECT_TRUE(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TextToFind"))
                        ->text()
                        .isEmpty());
        EXPECT_TRUE(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Replacement"))
                        ->text()
                        .isEmpty());
        EXPECT_FALSE(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CaseSensitive"))
                         ->isChecked());
    }
    // The texts pass unchanged: a clef outside the basic plane, Arabic, placeholders and percent
    // signs that are no format, and an empty replacement, which deletes what is found.
    const struct {
        // The texts are UTF-16 literals, so the clef is given as the surrogate pair a QString
        // holds. The end of each is found by its terminating zero, so none may contain a zero
        // character.
        const char* name;
        const char* key;
        const char16_t* text;
    } cases[] = {
        {"plain", "TextToFind", u"Invoice"},
        {"outside the basic plane", "TextToFind", u"\U0001D11E clef"},
        {"placeholders", "TextToFind", u"%1 of %2 %s %%"},
        {"right to left", "Replacement", u"\u0641\u0627\u062A\u0648\u0631\u0629"},
        {"plain replacement", "Replacement", u"Receipt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf16(c.text);
        // A new visitor for each case, so no text from an earlier case can satisfy the check.
        const auto visitor = Create<GOVisitorBase>(kFindAndReplaceId);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            // The spy has to exist before the text is set, or it would miss the signal.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(c.key))->setText(text);
            // At least one signal is required; how many a single edit sends is left open.
            EXPECT_GE(changed.count(), 1);
            // Read while the pane is still open: the text is stored as it is set, without a
            // separate commit.
            EXPECT_EQ(Stored(*visitor, c.key), text);
        }
        // The pane that took the text is gone by now, so this field can have it only from the
        // visitor.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QString::fromLatin1(c.key))->text(),
                  text);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Stored(*read, c.key), text);
    }
    // A replacement typed and cleared again stays empty.
    const auto visitor = Create<GOVisitorBase>(kFindAndReplaceId);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        auto* replacement =
            Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Replacement"));
        // The field starts out empty, and clearing an empty field changes nothing and signals
        // nothing. Setting "x" first makes clear() a real change, which must overwrite the stored
        // "x" with an empty text.
        replacement->setText(QStringLiteral("x"));
        replacement->clear();
        auto* caseSensitive =
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CaseSensitive"));
        // The switch is off by default, as checked above, so one click turns it on.
        caseSensitive->click();
    }
    EXPECT_TRUE(Stored(*visitor, "Replacement").isEmpty());
    EXPECT_TRUE(SettingOf<bool>(*visitor, "CaseSensitive"));
    const auto rebuilt = Build(visitor.get());
    EXPECT_TRUE(
        Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("CaseSensitive"))->isChecked());
    // An empty text and a true switch must both survive the record; neither may come back as
    // something else because the replacement is empty.
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(Stored(*read, "Replacement").isEmpty());
    EXPECT_TRUE(SettingOf<bool>(*read, "CaseSensitive"));
}

// Binds and releases each field in turn on an action of its own, so a binding can't be mistaken
// for the other field's.
TEST_F(GMOvChangeFindAndReplaceTextTest, EitherFieldTakesAVariable) {
    for (const char* key : {"TextToFind", "Replacement"}) {
        SCOPED_TRACE(key);
        const auto visitor = Create<GOVisitorBase>(kFindAndReplaceId);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        // SetEnabled is called through GMOvVisitorPane, so the pane is cast to that class first.
        auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
        ASSERT_NE(visitorPane, nullptr);
        visitorPane->SetEnabled(true);
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(key));
        field->SetVariable(QStringLiteral("customer"));
        // Looked up by the field's own key, so a field that bound its variable under the other key
        // would fail here.
        const GString* bound = visitor->GetVariableBindings().Find(GName(key));
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(QStringFromGString(*bound), QStringLiteral("customer"));
        // An empty name takes the binding away, so the lookup finds no entry at all.
        field->SetVariable(QString());
        EXPECT_EQ(visitor->GetVariableBindings().Find(GName(key)), nullptr);
    }
}

// Labels in column 0, the fields and the switch in column 1, which takes the spare width; the
// row below them takes the spare height.
TEST_F(GMOvChangeFindAndReplaceTextTest, TheGridGivesItsSpareWidthToTheFields) {
    const auto visitor = Create<GOVisitorBase>(kFindAndReplaceId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // Null if the pane uses another kind of layout, in which case the cell checks below have no
    // meaning.
    auto* grid = qobject_cast<QGridLayout*>(pane->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    // Describes a cell as text: a label gives its caption, another widget its object name in
    // brackets, and an empty cell an empty string. Cell (0, 0) gives "Find:" and cell (0, 1)
    // "[TextToFind]", so a label can't be taken for a field.
    const auto textAt = [grid](int row, int column) {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        QWidget* widget = item ? item->widget() : nullptr;
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        return widget ? QLatin1Char('[') + widget->objectName() + QLatin1Char(']') : QString();
    };
    EXPECT_EQ(textAt(0, 0), QStringLiteral("Find:"));
    EXPECT_EQ(textAt(0, 1), QStringLiteral("[TextToFind]"));
    EXPECT_EQ(textAt(1, 0), QStringLiteral("Replace:"));
    EXPECT_EQ(textAt(1, 1), QStringLiteral("[Replacement]"));
    // No label stands here, because the check box in column 1 carries its own caption.
    EXPECT_EQ(textAt(2, 0), QString());
    EXPECT_EQ(textAt(2, 1), QStringLiteral("[CaseSensitive]"));
    EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CaseSensitive"))->text(),
              QStringLiteral("Case sensitive"));
    EXPECT_EQ(grid->columnStretch(0), 0);
    EXPECT_EQ(grid->columnStretch(1), 1);
    // Row 3 lies below the last widget, in row 2. Its stretch takes the spare height, so the rows
    // above stay together at the top.
    EXPECT_EQ(grid->rowStretch(3), 1);
    pane->resize(600, 300);
    pane->show();
    auto* find = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("TextToFind"));
    // Measured once the pane is shown, so that it is a width the layout has given and not the
    // widget's initial size.
    const int wide = find->width();
    pane->resize(900, 300);
    QCoreApplication::processEvents();
    // Finishes any layout work still pending, so the width compared below belongs to 900 and not
    // to 600.
    pane->layout()->activate();
    // Only growth is required, not the full 300 pixels, so the check doesn't depend on exact
    // margins or sizes.
    EXPECT_GT(find->width(), wide) << "the spare width goes to the fields";
}

// The switch is the only setting altered, so the refusal can come from nothing else.
TEST_F(GMOvChangeFindAndReplaceTextTest, ACaseSwitchOfAnotherTypeRefusesThePane) {
    const auto action = Create<GOVisitorBase>(kFindAndReplaceId);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    // Replaces the bool with an int32_t. The value 1 would convert to true, but the pane asks for
    // the type and converts nothing.
    visitor->DeclareValue("CaseSensitive",
                          GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    // Remains 0 if the constructor succeeds, so a missing exception fails the test too.
    int32_t errorId = 0;
    try {
        GMOvChangeFindAndReplaceText pane(visitor.get(), nullptr);
    } catch (const GException& e) {
        errorId = e.GetErrorId();
    }
    EXPECT_EQ(errorId, 2450);
    // Parent for the pane the factory returns as a plain pointer; declared first, so it is there
    // for as long as the pane is used.
    QWidget window;
    GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
    // The factory doesn't pass the exception on; it returns the substitute pane, whose first label
    // says that there are no attributes.
    auto* unknown = qobject_cast<GMOvUnknown*>(shown);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
}

} // namespace gmovchangefindandreplacetexttest
