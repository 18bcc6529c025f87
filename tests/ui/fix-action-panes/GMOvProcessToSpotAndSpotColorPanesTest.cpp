// The panes of the process-to-spot and the spot-colour conversion fixes over the real actions:
// defaults shown, each bound widget driven once, the rebuilt pane and the stored record; an
// "Option" the pane has no button for.
#include "ui/fix-action-panes/GMOvChangeProcessToSpot.h"
#include "ui/fix-action-panes/GMOvChangeSpotColor.h"

#include "core/memory/GConcreteValueImp.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QRadioButton>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace gmovprocesstospotandspotcolorpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Takes two actions, created by id, through the panes that Build makes for them. The visitor is
// the state all steps share: a pane reads it when it is built and writes it when a widget is
// driven, so the defaults are checked before the first drive, and a later pane or stored record
// shows whether a choice arrived. The first test walks a table of actions and their bound widgets.
// The second gives a pane option numbers just outside its two buttons and then clicks one of them.
class GMOvProcessToSpotAndSpotColorPanesTest : public panetest::LandedPaneTest {};

// Drives change the visitor and nothing resets it, so each action is created afresh for its table
// row and its defaults are read in a separate pass first.
TEST_F(GMOvProcessToSpotAndSpotColorPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    const struct {
        int32_t id;
        const char* paneClass;
        std::vector<Bound> bound;
        // Object name and text of each bound widget.
        std::vector<std::pair<const char*, const char*>> texts;
    } cases[] = {
        {4339,
         "GMOvChangeProcessToSpot",
         {{"Option", Kind::kRadio, "Option", {"0", "1"}}},
         {{"Option#0", "Use minimal color plates"}, {"Option#1", "Keep overprint behaviour"}}},
        {1042,
         "GMOvChangeSpotColor",
         {{"IfAlternateIsCMYKOrGray", Kind::kBox, "IfAlternateIsCMYKOrGray", {}}},
         {{"IfAlternateIsCMYKOrGray",
           "Only change spot color if alternate color is CMYK or Gray"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            // This pane is only read. It goes out of scope before the drives start, so no old pane
            // listens while a later one writes.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            for (const auto& text : c.texts) {
                auto* button = Find<QAbstractButton>(pane.get(), QString::fromLatin1(text.first));
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text(), QString::fromLatin1(text.second));
            }
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // A text of "?" stops the test here, before it could be compared with what the
                // widget shows.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                // The spy is attached after the build, so only the drive is counted, and it has to
                // announce itself exactly once.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // The stored text is read before the widget moves and handed in; the text that
                // comes back is what the key must hold afterwards.
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                EXPECT_EQ(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            // The driven pane is gone by now, so the new one can show the value only if it reached
            // the visitor.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
    }
}

TEST_F(GMOvProcessToSpotAndSpotColorPanesTest, AnOptionWithoutAButtonChecksNone) {
    const auto action = Create<GOVisitorBase>(4339);
    ASSERT_NE(action, nullptr);
    // The two numbers lie directly beside the valid options 0 and 1. Each round copies the action
    // anew, so the 1 written by the click does not reach the next round.
    for (int32_t option : {-1, 2}) {
        SCOPED_TRACE(option);
        // A stand-in keeps the value, which the action itself would not take in.
        const auto visitor = boundwidgets::Mimic(*action);
        visitor->Declare("Option", option);
        const auto pane = Build(visitor.get());
        EXPECT_FALSE(Find<QRadioButton>(pane.get(), QStringLiteral("Option#0"))->isChecked());
        EXPECT_FALSE(Find<QRadioButton>(pane.get(), QStringLiteral("Option#1"))->isChecked());
        // With neither button checked, a click must still store its own number: -1 or 2 becomes 1.
        Find<QRadioButton>(pane.get(), QStringLiteral("Option#1"))->click();
        EXPECT_EQ(ValueText(*visitor, "Option"), "1");
    }
}

} // namespace gmovprocesstospotandspotcolorpanestest
