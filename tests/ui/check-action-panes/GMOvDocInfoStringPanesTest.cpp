// The panes of the document-information text check and select over their real actions: every
// bound widget writes its value, the rebuilt pane shows it, the written record reads back, and
// the operator decides which of the text options apply.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckInfoString.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectByDocInfo.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QLabel>

#include <memory>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovdocinfostringpanestest {

// Checks the panes of actions 1159 and 3100 in both directions, from widget to setting and from
// setting to widget. A test creates an action, builds a pane over it with Build and finds the
// widgets by object name, which is also the key that SettingOf reads from the action. The pane and
// the test share state only through the action, so a second pane or a second action filled from
// the record shows what was really stored. In each test the action is declared before its pane, so
// the pane is destroyed first. The last test uses PaneTestVisitor instead, because its keys can be
// declared with any type.
class GMOvDocInfoStringPanesTest : public panetest::LandedPaneTest {
protected:
    // What an action list stores of the visitor, its header with the versions included, read
    // into a fresh action of its id.
    static std::unique_ptr<GOVisitorBase> ReadBackStored(GOVisitorBase& visitor) {
        // The new action shares only the id with the source, so a value found in it later can have
        // come only from its own defaults or from the record. A null result goes straight back,
        // and the caller asserts on it before reading settings.
        std::unique_ptr<GOVisitorBase> fresh = Create<GOVisitorBase>(visitor.GetID());
        if (!fresh)
            return fresh;
        // The record's dictionary is created in this in-memory document. The document is declared
        // first, so it outlives the record when both are destroyed in reverse order.
        const GADoc doc(GAMakeInMemoryDocument());
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // Writing has to come before reading: the dictionary is new, and it is this call that
        // fills it for ReadSettings.
        visitor.WriteHeader(record);
        // This is an EXPECT because googletest's fatal assertions need a function returning void.
        // A failed read is reported and the caller's comparisons still run.
        EXPECT_TRUE(fresh->ReadSettings(record));
        // SettingOf looks values up by key, so what the action has just read must be published to
        // its keys before the caller can compare it.
        fresh->PublishValues();
        return fresh;
    }
};

// The factory gets a null parent, so no Qt parent deletes the pane and the returned pointer is its
// one owner.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

// A null combo box gives an empty list, because the loop condition tests the pointer before it
// asks for the count.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// InfoType counts from 1 while the items count from 0: "title" at index 0 is stored as 1,
// "creator" at index 5 as 6.
const QStringList kEntries = {"title", "subject", "author", "keywords", "producer", "creator"};
// Here the item index is the stored ReadFrom value itself, so "both metadata locations" at index 3
// is stored as 3.
const QStringList kSources = {"most recent metadata location", "XMP metadata stream",
                              "info dictionary", "both metadata locations",
                              "any metadata location"};

struct PaneCase {
    int32_t id;
    // Compared with the Qt class name of the built pane, which catches a factory that picked
    // another pane before any widget is looked up.
    const char* paneClass;
    QStringList operators;
    // The "does not contain" item and what it stores: the check counts its four operators 1 to
    // 4, the select keeps 3 for "is empty".
    int notContainsItem;
    int32_t notContainsValue;
};

// Operator values cannot be computed from the item index for both panes. Item 3 stores 4 in 1159,
// which is the index plus one, but 5 in 3100, where item 4, "is empty", stores 3.
const PaneCase kPanes[] = {
    {1159,
     "GMOvCheckInfoString",
     {"equals", "does not equal", "contains", "does not contain"},
     3,
     4},
    {3100,
     "GMOvSelectByDocInfo",
     {"equals", "does not equal", "contains", "does not contain", "is empty"},
     3,
     5},
};

// Each widget once: "creator", "does not contain", a text, "Match case", "both metadata
// locations", and the regular expressions after going back to "equals".
TEST_F(GMOvDocInfoStringPanesTest, EachWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kPanes) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // The two flags are read up front so that the test can set the opposite. The change is
        // then a real one whichever default the action has.
        const bool exact = SettingOf<bool>(*visitor, "ExactMatch");
        const bool regex = SettingOf<bool>(*visitor, "RegularExpression");
        {
            // This pane lives only to the end of the inner block, so the pane rebuilt below can
            // take its state from nothing but the action.
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            auto* entry = pane->findChild<QComboBox*>(QStringLiteral("InfoType"));
            auto* operation = pane->findChild<QComboBox*>(QStringLiteral("Operation"));
            auto* source = pane->findChild<QComboBox*>(QStringLiteral("ReadFrom"));
            auto* text = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("CompareString"));
            auto* matchCase =
                pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("ExactMatch"));
            auto* pattern =
                pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("RegularExpression"));
            // One check covers the six lookups, because the lines after it dereference each
            // pointer.
            ASSERT_TRUE(entry && operation && source && text && matchCase && pattern);
            EXPECT_EQ(ItemsOf(entry), kEntries);
            EXPECT_EQ(ItemsOf(operation), c.operators);
            EXPECT_EQ(ItemsOf(source), kSources);
            EXPECT_EQ(entry->currentIndex(), SettingOf<int32_t>(*visitor, "InfoType") - 1);
            EXPECT_EQ(source->currentIndex(), SettingOf<int32_t>(*visitor, "ReadFrom"));
            EXPECT_EQ(matchCase->isChecked(), exact);
            EXPECT_EQ(pattern->isChecked(), regex);

            entry->setCurrentIndex(5);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "InfoType"), 6);
            // This operator is chosen before the pattern box is touched, to show that a "contains"
            // kind of operator takes the box away.
            operation->setCurrentIndex(c.notContainsItem);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operation"), c.notContainsValue);
            // The pane is never shown here, so isVisible would be false for each child. isHidden
            // tells whether the box itself was hidden.
            EXPECT_TRUE(pattern->isHidden());
            // The umlaut makes the text pass through the conversion between Qt strings and GString
            // with a character outside ASCII.
            text->setText(QStringLiteral("Prüfung"));
            EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "CompareString")),
                      QStringLiteral("Prüfung"));
            matchCase->setChecked(!exact);
            EXPECT_EQ(SettingOf<bool>(*visitor, "ExactMatch"), !exact);
            source->setCurrentIndex(3);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "ReadFrom"), 3);
            // Going back to "equals" brings the pattern box back before it is changed, and leaves
            // 1 as the operator that the rebuilt pane and the record must hold.
            operation->setCurrentIndex(0);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operation"), 1);
            EXPECT_FALSE(pattern->isHidden());
            pattern->setChecked(!regex);
            EXPECT_EQ(SettingOf<bool>(*visitor, "RegularExpression"), !regex);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(rebuilt->findChild<QComboBox*>(QStringLiteral("InfoType"))->currentText(),
                  QStringLiteral("creator"));
        EXPECT_EQ(rebuilt->findChild<QComboBox*>(QStringLiteral("ReadFrom"))->currentText(),
                  QStringLiteral("both metadata locations"));
        EXPECT_EQ(rebuilt->findChild<QComboBox*>(QStringLiteral("Operation"))->currentIndex(), 0);
        EXPECT_EQ(
            rebuilt->findChild<GvvLineEditWithVariable*>(QStringLiteral("CompareString"))->text(),
            QStringLiteral("Prüfung"));

        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        // Each key must hold the last value its widget was given. Operation is therefore 1 and not
        // the "does not contain" value stored in between.
        EXPECT_EQ(SettingOf<int32_t>(*read, "InfoType"), 6);
        EXPECT_EQ(SettingOf<int32_t>(*read, "Operation"), 1);
        EXPECT_EQ(SettingOf<int32_t>(*read, "ReadFrom"), 3);
        EXPECT_EQ(SettingOf<bool>(*read, "ExactMatch"), !exact);
        EXPECT_EQ(SettingOf<bool>(*read, "RegularExpression"), !regex);
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*read, "CompareString")),
                  QStringLiteral("Prüfung"));
    }
}

// The stored operator at build: which item shows, whether the regular expressions are offered
// and whether the text applies.
TEST_F(GMOvDocInfoStringPanesTest, OperatorDecidesTheTextOptions) {
    // Operators that no item stands for are 0 and 5 in 1159, and 0 and 6 in 3100. They select no
    // item, hide the pattern box and leave the text enabled. The pattern box shows only for 1 and
    // 2.
    const struct {
        int32_t id;
        int32_t operation;
        int item;
        bool patternShown;
        bool textEnabled;
    } cases[] = {
        {1159, 1, 0, true, true},   {1159, 2, 1, true, true},   {1159, 3, 2, false, true},
        {1159, 4, 3, false, true},  {1159, 0, -1, false, true}, {1159, 5, -1, false, true},
        {3100, 1, 0, true, true},   {3100, 2, 1, true, true},   {3100, 4, 2, false, true},
        {3100, 5, 3, false, true},  {3100, 3, 4, false, false}, {3100, 0, -1, false, true},
        {3100, 6, -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.operation);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("Operation"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.operation)));
        // Setting the key is not enough. The action has to take the value into its member, since
        // building a pane publishes the members to the keys.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        EXPECT_EQ(pane->findChild<QComboBox*>(QStringLiteral("Operation"))->currentIndex(), c.item);
        EXPECT_EQ(!pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("RegularExpression"))
                       ->isHidden(),
                  c.patternShown);
        EXPECT_EQ(
            pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("CompareString"))->isEnabled(),
            c.textEnabled);
        EXPECT_EQ(
            pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("ExactMatch"))->isEnabled(),
            c.textEnabled);
        for (const QLabel* label : pane->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Compare with")) {
                // In 3100 the label follows the text field, so only operator 3 disables it. In
                // 1159 it stays enabled in each row.
                EXPECT_EQ(label->isEnabled(), c.textEnabled || c.id == 1159);
            }
        }
    }
}

// Choosing "is empty" and back on the select pane switches the text options as it goes.
TEST_F(GMOvDocInfoStringPanesTest, ChoosingIsEmptyDisablesTheText) {
    const auto visitor = Create<GOVisitorBase>(3100);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* operation = pane->findChild<QComboBox*>(QStringLiteral("Operation"));
    auto* text = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("CompareString"));
    auto* pattern = pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("RegularExpression"));
    ASSERT_TRUE(operation && text && pattern);
    operation->setCurrentIndex(4);
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operation"), 3);
    EXPECT_FALSE(text->isEnabled());
    EXPECT_TRUE(pattern->isHidden());
    // Item 1, "does not equal", is one of the two operators that allow patterns, so the text and
    // the pattern box both come back. "contains" would bring back only the text.
    operation->setCurrentIndex(1);
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operation"), 2);
    EXPECT_TRUE(text->isEnabled());
    EXPECT_FALSE(pattern->isHidden());
}

// An operator that is not a long stops the build with the general exception; the factory shows
// the action without its options.
TEST_F(GMOvDocInfoStringPanesTest, OperatorOfAnotherTypeStopsTheBuild) {
    for (const PaneCase& c : kPanes) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        visitor.Declare("InfoType", int32_t(1));
        // The one key of a wrong type, a bool where the pane needs a long. The other five have
        // their proper types, so the exception points to this key.
        visitor.Declare("Operation", true);
        visitor.Declare("CompareString", GString());
        visitor.Declare("ExactMatch", false);
        visitor.Declare("ReadFrom", int32_t(0));
        visitor.Declare("RegularExpression", false);
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> pane;
            // The pane is constructed directly because the factory does not let the exception out.
            // It shows a GMOvUnknown instead, as the second half of the loop checks.
            if (c.id == 1159)
                pane = std::make_unique<GMOvCheckInfoString>(&visitor, nullptr);
            else
                pane = std::make_unique<GMOvSelectByDocInfo>(&visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        // The id starts at 0 and changes only in the handler, so a build that throws nothing fails
        // here too.
        EXPECT_EQ(errorId, 2450);
        const auto pane = Build(&visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovdocinfostringpanestest
