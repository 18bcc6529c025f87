// The spot-colour rename pane over its real action: the rules table mirrors the action's name
// table after every edit made through the rule window, a name that already has a rule is refused
// with the alert, removing keeps the selection at its place, and what the pane wrote is stored and
// read back. The rule window is answered by a driver, the alert by a scripted user-message handler.
#include "ui/fix-action-panes/GMOvChangeRenameSpot.h"
#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GMOvRenameSpotSubRule.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <map>
#include <memory>
#include <string>

using panetest::PaneTestVisitor;

namespace gmovchangerenamespottest {

using Mapping = GDict<GBuffer, GBuffer>;
using Names = std::map<std::string, std::string>;

// Holds no members of its own, so every test builds its action and pane locally and nothing
// carries over from one test to the next.
class GMOvChangeRenameSpotTest : public panetest::LandedPaneTest {};

// The length is passed explicitly, so a zero byte inside a name would not cut it short.
std::string RenameBytes(const GBuffer& b) {
    return std::string(b.Data(), size_t(b.Length()));
}

// EXPECT_NE plus an early return stands in for ASSERT_NE here, since the ASSERT macros need a
// function that returns void.
Names MappingOf(const GOVisitorBase& visitor) {
    Names names;
    // Kept in a local because the mapping pointer below points into the value it holds.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer("NameMapping"));
    const Mapping* mapping = GetValueAs<Mapping>(held.Get());
    EXPECT_NE(mapping, nullptr);
    if (!mapping)
        return names;
    // Next gives the first used slot at or after its argument and a negative number at the end,
    // hence slot + 1 to move on. Copying into an ordered map makes later comparisons independent
    // of slot order.
    for (int32_t slot = mapping->Next(0); slot >= 0; slot = mapping->Next(slot + 1))
        names[RenameBytes(mapping->KeyAt(slot))] = RenameBytes(mapping->ValueAt(slot));
    return names;
}

// Replaces the whole table with the given rules, as raw bytes. Call it before building a pane that
// should show them: the tests look at the rows straight after construction.
void StoreMapping(GOVisitorBase& visitor, const Names& names) {
    Mapping mapping;
    for (const auto& entry : names)
        mapping.Set(GBuffer(entry.first.c_str(), int32_t(entry.first.size())),
                    GBuffer(entry.second.c_str(), int32_t(entry.second.size())));
    visitor.SetSetting(GBuffer("NameMapping"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<Mapping>(mapping)));
    visitor.LoadSettings();
}

// The table's rows as shown, and the current row's name ("" for none).
Names Rows(QTreeWidget* table) {
    // Keyed by the first column, so the result compares directly with MappingOf whatever order the
    // rows are in.
    Names rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i)
        rows[table->topLevelItem(i)->text(0).toStdString()] =
            table->topLevelItem(i)->text(1).toStdString();
    return rows;
}

std::string CurrentName(QTreeWidget* table) {
    return table->currentItem() ? table->currentItem()->text(0).toStdString() : std::string();
}

// Header, settings and version list, read into a fresh action of the id.
std::unique_ptr<GOVisitorBase> RenameStoredAndRead(const GOVisitorBase& visitor) {
    std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(visitor.GetID()));
    // The writing is done on a clone, which leaves the caller's const action alone.
    std::unique_ptr<GOVisitorBase> copy(visitor.Clone());
    const GADoc doc(GAMakeInMemoryDocument());
    // Header and settings go into the same record of an in-memory document, and the fresh action
    // reads from that record, so only what was really written can come back.
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    copy->WriteHeader(record);
    copy->WriteSettings(record);
    EXPECT_TRUE(fresh->ReadSettings(record));
    // Published before returning because callers go on to ask for values with GetSetting, through
    // MappingOf or SettingOf.
    fresh->PublishValues();
    return fresh;
}

// Answers the rule window: checks what it opens with, types the names (null leaves a field) and
// presses OK or Cancel.
struct RuleAnswer {
    const char* shownFrom;
    const char* shownTo;
    // Null and "" differ: null keeps the text the window opened with, while "" clears the field.
    const char* typedFrom;
    const char* typedTo;
    bool ok;
};

// Keep the returned driver alive across the click or signal that opens the window. The callers do
// so with a block that ends right after it.
std::unique_ptr<uitest::ModalDriver<GMOvRenameSpotSubRule>> AnswerRule(const RuleAnswer& a) {
    return std::make_unique<uitest::ModalDriver<GMOvRenameSpotSubRule>>(
        [a](GMOvRenameSpotSubRule* window) {
            // The answer is captured by value, since callers may pass a temporary. Its pointers
            // must still be valid when the window opens, which string literals guarantee.
            auto* from = window->findChild<GvvLineEditWithVariable*>("FromName");
            auto* to = window->findChild<GvvLineEditWithVariable*>("ToName");
            // Checked before anything is typed, so these compare what the pane handed to the
            // window: empty texts for Add, the current rule for Change.
            EXPECT_EQ(from->text(), QString::fromUtf8(a.shownFrom));
            EXPECT_EQ(to->text(), QString::fromUtf8(a.shownTo));
            if (a.typedFrom)
                from->setText(QString::fromUtf8(a.typedFrom));
            if (a.typedTo)
                to->setText(QString::fromUtf8(a.typedTo));
            window->findChild<QDialogButtonBox*>()
                ->button(a.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
}

// Matches the whole text of the first column and insists on a single hit, so a missing or doubled
// name is reported by name. It returns void because ASSERT_EQ needs that.
void SelectRow(QTreeWidget* table, const char* name) {
    const QList<QTreeWidgetItem*> found =
        table->findItems(QString::fromUtf8(name), Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << name;
    table->setCurrentItem(found[0]);
}

TEST_F(GMOvChangeRenameSpotTest, DefaultsShownAndTheFactoryMakesThePane) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3161);
    ASSERT_NE(visitor, nullptr);
    {
        // The window is the parent of the factory's pane, and the block ends it before a second
        // pane is built on the same action.
        QWidget window;
        GMOvActionPane* made =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        ASSERT_NE(made, nullptr);
        // Comparing the meta-object's class name pins the exact class; a cast would also accept a
        // subclass.
        EXPECT_STREQ(made->metaObject()->className(), "GMOvChangeRenameSpot");
    }
    GMOvChangeRenameSpot pane(visitor.get(), nullptr);
    auto* table = pane.findChild<QTreeWidget*>("RulesTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->topLevelItemCount(), 0);
    EXPECT_EQ(table->headerItem()->text(0), QStringLiteral("From"));
    EXPECT_EQ(table->headerItem()->text(1), QStringLiteral("To"));
    EXPECT_EQ(pane.findChild<QPushButton*>("AddButton")->text(), QStringLiteral("Add"));
    EXPECT_EQ(pane.findChild<QPushButton*>("ChangeButton")->text(), QStringLiteral("Change"));
    EXPECT_EQ(pane.findChild<QPushButton*>("RemoveButton")->text(), QStringLiteral("Remove"));
    // With no rules there is no current row, so Add is the only one of the three buttons that can
    // be used.
    EXPECT_TRUE(pane.findChild<QPushButton*>("AddButton")->isEnabled());
    EXPECT_FALSE(pane.findChild<QPushButton*>("ChangeButton")->isEnabled());
    EXPECT_FALSE(pane.findChild<QPushButton*>("RemoveButton")->isEnabled());
    auto* expressions = pane.findChild<QAbstractButton*>("RegularExpression");
    ASSERT_NE(expressions, nullptr);
    EXPECT_EQ(expressions->text(), QStringLiteral("Use regular expressions"));
    EXPECT_FALSE(expressions->isChecked());
}

// Add and Change through the rule window, from the rules Gold -> Silver and Blue -> Navy.
TEST_F(GMOvChangeRenameSpotTest, AddAndChangeKeepOneRulePerName) {
    // Each case starts from a fresh action holding these two rules, so the cases do not depend on
    // their order.
    const Names start = {{"Gold", "Silver"}, {"Blue", "Navy"}};
    const struct {
        const char* name;
        const char* row; // the row made current first; null: Add
        RuleAnswer answer;
        bool alert;
        // Equal to start when nothing may change, and that also decides whether a change signal is
        // expected. Changing Gold to Copper must drop the Gold key: two rules remain, Copper ->
        // Silver and Blue -> Navy, not three.
        Names after;
        // Expected current row at the end. A refused or cancelled Add leaves "", as no row was
        // current before; a refused or cancelled Change leaves the row it started from.
        const char* current;
    } cases[] = {
        {"a new rule",
         nullptr,
         {"", "", "PANTONE 185 C", "Red", true},
         false,
         {{"Gold", "Silver"}, {"Blue", "Navy"}, {"PANTONE 185 C", "Red"}},
         "PANTONE 185 C"},
        {"a name that has a rule", nullptr, {"", "", "Gold", "Brass", true}, true, start, ""},
        {"cancelled", nullptr, {"", "", "Green", "Lime", false}, false, start, ""},
        {"no new name", nullptr, {"", "", "Green", "", true}, false, start, ""},
        {"change keeping the name",
         "Gold",
         {"Gold", "Silver", nullptr, "Brass", true},
         false,
         {{"Gold", "Brass"}, {"Blue", "Navy"}},
         "Gold"},
        {"change to a new name",
         "Gold",
         {"Gold", "Silver", "Copper", nullptr, true},
         false,
         {{"Copper", "Silver"}, {"Blue", "Navy"}},
         "Copper"},
        {"change to a name that has a rule",
         "Gold",
         {"Gold", "Silver", "Blue", nullptr, true},
         true,
         start,
         "Gold"},
        {"change cancelled",
         "Blue",
         {"Blue", "Navy", "Cyan", nullptr, false},
         false,
         start,
         "Blue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3161);
        StoreMapping(*visitor, start);
        // The widget library's handler comes back afterwards, for the tests that follow.
        const uitest::ScopedScriptedUserMessage scripted;
        uitest::ScriptedUserMessage* messages = &*scripted;
        // The expectation has to be in place before the click, because the alert is raised while
        // the click is still being handled.
        if (c.alert)
            messages->Expect("ShowError", 0);
        {
            GMOvChangeRenameSpot pane(visitor.get(), nullptr);
            auto* table = pane.findChild<QTreeWidget*>("RulesTable");
            EXPECT_EQ(Rows(table), start);
            // Starts after construction but before the row is selected. Selecting Blue and then
            // cancelling must therefore give no signal at all.
            QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
            if (c.row)
                SelectRow(table, c.row);
            {
                // The click returns only once the modal window is closed, so the checks below see
                // the finished edit.
                const auto driver = AnswerRule(c.answer);
                pane.findChild<QPushButton*>(c.row ? "ChangeButton" : "AddButton")->click();
            }
            EXPECT_EQ(MappingOf(*visitor), c.after);
            EXPECT_EQ(Rows(table), c.after);
            EXPECT_EQ(CurrentName(table), c.current);
            // Only whether a signal came is compared, not how many, as an edit may report more
            // than once.
            EXPECT_EQ(changed.count() > 0, c.after != start);
            // Change follows the current row: enabled after the new PANTONE 185 C row becomes
            // current, disabled after a cancelled Add.
            EXPECT_EQ(pane.findChild<QPushButton*>("ChangeButton")->isEnabled(),
                      std::string(c.current) != "");
            if (c.alert) {
                // Asserted, not just expected, because the next lines index the first request.
                ASSERT_EQ(messages->Requests().size(), 1u);
                EXPECT_EQ(messages->Requests()[0].title,
                          QStringLiteral("Rename Spot Color Rule Error"));
                EXPECT_EQ(messages->Requests()[0].text,
                          QStringLiteral("The spot color has already been added to the renaming "
                                         "list. You cannot rename a spot color twice."));
            } else {
                EXPECT_TRUE(messages->Requests().empty());
            }
            // The rebuilt pane shows the rules, and the stored record holds them.
            GMOvChangeRenameSpot rebuilt(visitor.get(), nullptr);
            EXPECT_EQ(Rows(rebuilt.findChild<QTreeWidget*>("RulesTable")), c.after);
            EXPECT_EQ(MappingOf(*RenameStoredAndRead(*visitor)), c.after);
        }
    }
}

// Remove: the row that moves into the place of the removed one becomes current; without a current
// row the unchanged table is written again.
TEST_F(GMOvChangeRenameSpotTest, RemoveKeepsTheSelectionAtItsPlace) {
    const Names start = {{"A", "1"}, {"B", "2"}, {"C", "3"}};
    const struct {
        int row; // -1: none current
        size_t left;
        // Taking row 1 of three moves the last row to index 1, where it becomes current. Taking
        // row 2 leaves nothing to move up, so no row is current.
        bool rowAfter; // a row is current afterwards, at the same index
    } cases[] = {{0, 2, true}, {1, 2, true}, {2, 2, false}, {-1, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3161);
        StoreMapping(*visitor, start);
        GMOvChangeRenameSpot pane(visitor.get(), nullptr);
        auto* table = pane.findChild<QTreeWidget*>("RulesTable");
        ASSERT_EQ(table->topLevelItemCount(), 3);
        std::string removed;
        if (c.row >= 0) {
            table->setCurrentItem(table->topLevelItem(c.row));
            // Names are read from the table instead of assumed from start, so the test does not
            // rely on the order in which the rules are listed.
            removed = table->topLevelItem(c.row)->text(0).toStdString();
        }
        // Must be read before the removal: the row now at c.row + 1 is the one that will sit at
        // c.row afterwards.
        std::string next;
        if (c.rowAfter)
            next = table->topLevelItem(c.row + 1)->text(0).toStdString();
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        // Without a current row the button is disabled; the slot still rewrites the table.
        EXPECT_EQ(pane.findChild<QPushButton*>("RemoveButton")->isEnabled(), c.row >= 0);
        if (c.row >= 0)
            pane.findChild<QPushButton*>("RemoveButton")->click();
        else
            QMetaObject::invokeMethod(&pane, "RemoveButtonClicked");
        // Exactly one signal per removal, and also one when the slot runs without a current row.
        EXPECT_EQ(changed.count(), 1);
        const Names after = MappingOf(*visitor);
        EXPECT_EQ(after.size(), c.left);
        // With no current row, removed is "", which is not a key in start, so the check holds
        // there too.
        EXPECT_EQ(after.count(removed), 0u);
        EXPECT_EQ(Rows(table), after);
        EXPECT_EQ(CurrentName(table), next);
        if (c.rowAfter) {
            EXPECT_EQ(table->indexOfTopLevelItem(table->currentItem()), c.row);
        }
        EXPECT_EQ(pane.findChild<QPushButton*>("RemoveButton")->isEnabled(), c.rowAfter);
        EXPECT_EQ(MappingOf(*RenameStoredAndRead(*visitor)), after);
    }
}

// A double click edits its row. A name that is not UTF-8 shows in the platform encoding; its rule
// is changed (stored back as UTF-8) and removed like any other.
TEST_F(GMOvChangeRenameSpotTest, DoubleClickEditsTheRowAndNamesAreStoredAsUtf8) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3161);
    // Byte C4 opens a two-byte UTF-8 sequence, but the n after it cannot continue one, so the name
    // is not valid UTF-8. Shown as text, the character becomes C3 84 in UTF-8.
    StoreMapping(*visitor, {{"Gr\xC4n", "Green"}, {"Blau", "Blue"}});
    GMOvChangeRenameSpot pane(visitor.get(), nullptr);
    auto* table = pane.findChild<QTreeWidget*>("RulesTable");
    ASSERT_EQ(table->topLevelItemCount(), 2);
    // Finding the row by its UTF-8 text already proves that the name was converted for display.
    SelectRow(table, "Gr\xC3\x84n");
    {
        const auto driver = AnswerRule({"Gr\xC3\x84n", "Green", nullptr, "Gr\xC3\xBCn", true});
        // Emitting the signal directly stands in for the mouse. The slot runs within this
        // statement, while the driver is still alive.
        emit table->itemDoubleClicked(table->currentItem(), 0);
    }
    // Still two rules: the key with the raw C4 byte is gone and the UTF-8 key has taken its place,
    // although the name field was not touched.
    EXPECT_EQ(MappingOf(*visitor), (Names{{"Gr\xC3\x84n", "Gr\xC3\xBCn"}, {"Blau", "Blue"}}));
    EXPECT_EQ(CurrentName(table), "Gr\xC3\x84n");

    // The raw key is put back, so Remove has to find the stored C4 name from a row that shows C3
    // 84.
    StoreMapping(*visitor, {{"Gr\xC4n", "Green"}, {"Blau", "Blue"}});
    GMOvChangeRenameSpot second(visitor.get(), nullptr);
    auto* secondTable = second.findChild<QTreeWidget*>("RulesTable");
    SelectRow(secondTable, "Gr\xC3\x84n");
    second.findChild<QPushButton*>("RemoveButton")->click();
    EXPECT_EQ(MappingOf(*visitor), (Names{{"Blau", "Blue"}}));
}

TEST_F(GMOvChangeRenameSpotTest, RegularExpressionBoxWrittenShownAndStored) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3161);
    StoreMapping(*visitor, {{"^PANTONE (.*)$", "P $1"}});
    {
        // This pane is gone before the setting is read, so the value must have reached the action
        // and not just the check box.
        GMOvChangeRenameSpot pane(visitor.get(), nullptr);
        pane.findChild<QAbstractButton*>("RegularExpression")->click();
    }
    EXPECT_TRUE(panetest::SettingOf<bool>(*visitor, "RegularExpression"));
    GMOvChangeRenameSpot rebuilt(visitor.get(), nullptr);
    EXPECT_TRUE(rebuilt.findChild<QAbstractButton*>("RegularExpression")->isChecked());
    const std::unique_ptr<GOVisitorBase> back = RenameStoredAndRead(*visitor);
    EXPECT_TRUE(panetest::SettingOf<bool>(*back, "RegularExpression"));
    // Ticking the box must leave the rules byte for byte as they were, pattern characters
    // included.
    EXPECT_EQ(MappingOf(*back), (Names{{"^PANTONE (.*)$", "P $1"}}));
}

TEST_F(GMOvChangeRenameSpotTest, WrongTypesStopThePane) {
    const struct {
        const char* key;
        bool text;
    } cases[] = {{"NameMapping", true}, {"NameMapping", false}, {"RegularExpression", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.text);
        PaneTestVisitor visitor(3161);
        // Both settings are declared with their proper types first; the Declare below then
        // replaces one of them, so each case has a single wrong type.
        visitor.Declare("NameMapping", GDict<GBuffer, GBuffer>());
        visitor.Declare("RegularExpression", false);
        if (c.text)
            visitor.Declare(c.key, GBuffer("x"));
        else
            visitor.Declare(c.key, int32_t(1));
        // Stays 0 if the constructor does not throw, which then fails the comparison with 2450.
        int32_t errorId = 0;
        try {
            GMOvChangeRenameSpot pane(&visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The same action given to the factory must not let the exception out: the caller gets the
        // placeholder pane instead.
        QWidget window;
        auto* unknown = qobject_cast<GMOvUnknown*>(
            GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window));
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangerenamespottest
