// The paste-from-clipboard pane over the real action: its five tabs; the clipboard list made of
// the run's clipboard names in id order with the action's own name first when the clipboard does
// not hold it; each bound widget of its own tabs driven, rebuilt and read back; the shared tabs
// bound to the action's keys; the tab last shown kept as the action's pane state; settings of
// another type refuse the pane.
#include "ui/select-action-panes/GMOvPasteFromNamedClipboard.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/content/GONamedClipboard.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/marks/GOVPasteFromNamedClipboard.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpastefromnamedclipboardtest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::Shown;
using boundwidgets::ValueText;

constexpr int32_t kPasteId = GOVPasteFromNamedClipboard::kVisitorID;

class GMOvPasteFromNamedClipboardTest : public panetest::LandedPaneTest {
protected:
    std::unique_ptr<GOVPasteFromNamedClipboard> Paste() {
        return Create<GOVPasteFromNamedClipboard>(kPasteId);
    }
};

QStringList TabTitles(const QWidget* pane) {
    QStringList titles;
    const auto* tabs = Find<QTabWidget>(pane, QStringLiteral("Tabs"));
    for (int i = 0; tabs && i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QString StoredName(const GOVisitorBase& visitor) {
    return QStringFromGString(panetest::SettingOf<GString>(visitor, "ClipboardName"));
}

TEST_F(GMOvPasteFromNamedClipboardTest, FiveTabsInOrder) {
    const auto visitor = Paste();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_NE(pane, nullptr);
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvPasteFromNamedClipboard");
    EXPECT_EQ(TabTitles(pane.get()),
              QStringList({"Graphics", "Attributes", "Region", "Repeat", "Position"}));
    EXPECT_EQ(Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"))->currentIndex(), 0);
    const auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(tabs->widget(0)),
              QStringLiteral("Paste objects from clipboard"));
    EXPECT_EQ(panetest::FirstLabelText(tabs->widget(1)),
              QStringLiteral("Paste graphic elements in"));
}

// The names the combo box offers: the run's clipboard in id order, the action's own name put
// first when the clipboard does not hold it, "<Undefined>" for an action without a name.
TEST_F(GMOvPasteFromNamedClipboardTest, TheClipboardListAndTheNameShown) {
    const struct {
        const char* name;
        bool attached;
        std::vector<const char*> clipboard; // acquired in this order, ids 1, 2, ...
        const char* pasteName;
        QStringList items;
        int shown;
    } cases[] = {
        {"held name", true, {"Logo", "Stamp", "Back"}, "Stamp", {"Logo", "Stamp", "Back"}, 1},
        {"name not held", true, {"Logo", "Stamp"}, "Gone", {"Gone", "Logo", "Stamp"}, 0},
        {"no name", true, {"Logo"}, "", {"<Undefined>", "Logo"}, 0},
        {"empty clipboard", true, {}, "Logo", {"Logo"}, 0},
        {"no run", false, {}, "Logo", {"Logo"}, 0},
        {"no run, no name", false, {}, "", {"<Undefined>"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVRunContext context;
        for (const char* name : c.clipboard)
            context.GetNamedClipboard().Get()->Acquire(GString(name));
        const auto visitor = Paste();
        ASSERT_NE(visitor, nullptr);
        visitor->mName = GString(c.pasteName);
        if (c.attached)
            visitor->SetRunContext(&context);
        visitor->PublishValues();
        {
            const auto pane = Build(visitor.get());
            auto* clipboards = Find<QComboBox>(pane.get(), QStringLiteral("ClipboardName"));
            ASSERT_NE(clipboards, nullptr);
            EXPECT_EQ(Items(clipboards), c.items);
            EXPECT_EQ(clipboards->currentIndex(), c.shown);
            EXPECT_TRUE(clipboards->itemIcon(0).isNull());

            // Choosing the last name stores it, and the action takes it up.
            clipboards->setCurrentIndex(clipboards->count() - 1);
            EXPECT_EQ(StoredName(*visitor), c.items.back());
        }
        if (c.items.back() != QStringLiteral("<Undefined>")) {
            EXPECT_EQ(QStringFromGString(visitor->mName), c.items.back());
            const auto read = ReadBack(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(StoredName(*read), c.items.back());
        }
        if (c.attached && !c.clipboard.empty()) {
            EXPECT_NE(visitor->GetClipboardID(), 0u) << "the chosen name is found in the run";
        }
        visitor->SetRunContext(nullptr);
    }
}

// A clipboard renamed by its copy action shows under its new name.
TEST_F(GMOvPasteFromNamedClipboardTest, ARenamedClipboardShowsItsNewName) {
    GOVRunContext context;
    GONamedClipboard* clipboard = context.GetNamedClipboard().Get();
    clipboard->Acquire(GString("Logo"));
    const uint32_t stamp = clipboard->Acquire(GString("Stamp"));
    const auto visitor = Paste();
    ASSERT_NE(visitor, nullptr);
    visitor->mName = GString("Stamp");
    visitor->SetRunContext(&context);
    clipboard->SetName(stamp, GString("Seal"));
    visitor->PublishValues();
    const auto pane = Build(visitor.get());
    auto* clipboards = Find<QComboBox>(pane.get(), QStringLiteral("ClipboardName"));
    ASSERT_NE(clipboards, nullptr);
    EXPECT_EQ(Items(clipboards), QStringList({"Logo", "Seal"}));
    EXPECT_EQ(clipboards->currentIndex(), 1);
    visitor->SetRunContext(nullptr);
}

// The widgets of the pane's own tabs: the action's defaults shown, each driven once, held, shown
// by the rebuilt pane and read back from the stored record.
TEST_F(GMOvPasteFromNamedClipboardTest, OwnTabsShowDriveAndReadBack) {
    const struct {
        Bound bound;
        const char* stored;
    } bound[] = {
        {{"ClearClipboardAfterPaste", Kind::kBox, "ClearClipboardAfterPaste", {}}, "false"},
        {{"Foreground", Kind::kRadio, "Foreground", {"true", "false"}}, "true"},
        {{"EnsurePasteAsXObject", Kind::kBox, "EnsurePasteAsXObject", {}}, "false"},
    };
    for (const auto& c : bound) {
        const Bound& b = c.bound;
        SCOPED_TRACE(b.key);
        const auto visitor = Paste();
        ASSERT_NE(visitor, nullptr);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            EXPECT_EQ(ValueText(*visitor, b.key), c.stored);
            EXPECT_EQ(Shown(pane.get(), b), c.stored);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = Drive(pane.get(), b, c.stored);
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
}

// Every key the pane hands to the shared tabs names the widget bound to it, the position tab's
// "move" switch included.
TEST_F(GMOvPasteFromNamedClipboardTest, TheSharedTabsAreBoundToTheActionsKeys) {
    const auto visitor = Paste();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    for (const char* key : {"RelativeToPageBox",
                            "LeftMargin",
                            "RightMargin",
                            "BottomMargin",
                            "TopMargin",
                            "UseIgnoreRegion",
                            "IgnorePageBox",
                            "IgnoreLeftMargin",
                            "IgnoreRightMargin",
                            "IgnoreBottomMargin",
                            "IgnoreTopMargin",
                            "HorizontalFixedNumber",
                            "VerticalFixedNumber",
                            "HorizontalDistance",
                            "VerticalDistance",
                            "UseCenterForMarginHorizontal",
                            "UseCenterForMarginVertical",
                            "MoveObjectsToCorner",
                            "RelativeToObject",
                            "RelativeToPage"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(pane->findChild<QWidget*>(QString::fromLatin1(key)), nullptr);
    }
    for (const char* key :
         {"HorizontalRepeatType", "VerticalRepeatType", "HorizontalDistanceType",
          "VerticalDistanceType", "HorizontalDistanceBetweenType", "VerticalDistanceBetweenType"}) {
        SCOPED_TRACE(key);
        bool found = false;
        for (const QObject* child : pane->findChildren<QObject*>())
            found = found || child->objectName().startsWith(QString::fromLatin1(key));
        EXPECT_TRUE(found);
    }
    // One shared widget driven: the object anchor, read back from the stored record.
    auto* anchor = Find<QComboBox>(pane.get(), QStringLiteral("RelativeToObject"));
    ASSERT_NE(anchor, nullptr);
    anchor->setCurrentIndex(anchor->currentIndex() == 2 ? 5 : 2);
    const int32_t chosen = anchor->currentIndex();
    EXPECT_EQ(panetest::SettingOf<int32_t>(*visitor, "RelativeToObject"), chosen);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(panetest::SettingOf<int32_t>(*read, "RelativeToObject"), chosen);
}

// The tab a pane opens on, from the action's remembered state; showing another tab stores its
// index as a long state without writing a setting or announcing a change.
TEST_F(GMOvPasteFromNamedClipboardTest, TheTabShownIsKeptAsPaneState) {
    const struct {
        const char* name;
        GSharedObject<GValueImp> state;
        int opens;
    } cases[] = {
        {"no state", GSharedObject<GValueImp>(), 0},
        {"Repeat", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)), 3},
        {"Position", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)), 4},
        {"not a long", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)), 0},
        {"past the last tab", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(9)), 0},
    };
    const auto action = Paste();
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Mimic(*action);
        if (!c.state.IsNull())
            visitor->SetPaneState(c.state);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvPasteFromNamedClipboard");
        auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->currentIndex(), c.opens);
        EXPECT_EQ(visitor->HasPaneState(), !c.state.IsNull()) << "building stores no state";

        const int32_t writes = visitor->mWriteCount;
        const int32_t loads = visitor->mLoadCount;
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        const int next = c.opens == 1 ? 2 : 1;
        tabs->setCurrentIndex(next);
        ASSERT_TRUE(visitor->HasPaneState());
        const int32_t* index = GetValueAs<int32_t>(visitor->GetPaneState()->Get());
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(*index, next);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(visitor->mWriteCount, writes);
        EXPECT_EQ(visitor->mLoadCount, loads);
        const auto again = Build(visitor.get());
        EXPECT_EQ(Find<QTabWidget>(again.get(), QStringLiteral("Tabs"))->currentIndex(), next);
    }
}

// A setting of another type makes the build throw 2450; the factory then shows that the action
// has no options to offer.
TEST_F(GMOvPasteFromNamedClipboardTest, WrongTypesRefuseThePane) {
    const struct {
        const char* key;
        bool asLong; // else as a bool
    } cases[] = {
        {"ClipboardName", true},        {"ClipboardName", false},
        {"Foreground", true},           {"ClearClipboardAfterPaste", true},
        {"EnsurePasteAsXObject", true},
    };
    const auto action = Paste();
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.asLong);
        const auto visitor = Mimic(*action);
        if (c.asLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<bool>(c.key, true);
        int32_t errorId = 0;
        try {
            GMOvPasteFromNamedClipboard(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovpastefromnamedclipboardtest
