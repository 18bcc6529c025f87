// The panes of the DeviceN/NChannel removal, the spot-suffix fix, check and select and the
// stroke/fill colour fix over their real actions: each id's pane shows its action's defaults, each bound widget writes
// the value its item stands for, the rebuilt pane shows it and the written record reads back into
// an equal action. The bit sets of the removal boxes, the suffix items and the settings of the
// wrong type come after.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckSpotSuffix.h"
#include "ui/fix-action-panes/GMOvChangeRemoveNChannel.h"
#include "ui/fix-action-panes/GMOvChangeSpotSuffix.h"
#include "ui/fix-action-panes/GMOvChangeStrokeFillColor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectSpotSuffix.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace gmovspotcolourpanestest {

class GMOvSpotColourPanesTest : public panetest::LandedPaneTest {};

using PaneMaker = std::function<GMOvVisitorPane*(GOVisitorBase*)>;

template <class P>
PaneMaker Maker() {
    return [](GOVisitorBase* visitor) -> GMOvVisitorPane* { return new P(visitor, nullptr); };
}

// The setting as a number: a bool as 0 or 1.
int32_t NumberOf(const GOVisitorBase& visitor, const char* key) {
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    const int32_t* number = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(number, nullptr) << key << " holds no number";
    return number ? *number : -99999;
}

// What an action list stores of the visitor, header included (its version list), read into a
// fresh action of its id.
std::unique_ptr<GOVisitorBase> StoredAndRead(const GOVisitorBase& visitor) {
    std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(visitor.GetID()));
    EXPECT_NE(fresh, nullptr);
    if (!fresh)
        return fresh;
    std::unique_ptr<GOVisitorBase> copy(visitor.Clone());
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    copy->WriteHeader(record);
    copy->WriteSettings(record);
    EXPECT_TRUE(fresh->ReadSettings(record));
    fresh->PublishValues();
    return fresh;
}

enum class Kind { kCombo, kButton };

// One bound widget, found by its object name: a combo box (its current item) or a check box or
// radio button (checked as 1, driven by a click).
struct Bound {
    Kind kind;
    const char* widget;
    const char* key;
    int shown;     // what the action's default shows
    int picked;    // the item chosen; a button is clicked
    int32_t value; // what the key holds afterwards
    int reshown;   // what the rebuilt pane shows
};

int Shown(GMOvVisitorPane* pane, Kind kind, const char* widget) {
    const QString name = QString::fromLatin1(widget);
    if (kind == Kind::kCombo) {
        auto* combo = pane->findChild<QComboBox*>(name);
        EXPECT_NE(combo, nullptr) << widget;
        return combo ? combo->currentIndex() : -99;
    }
    auto* button = pane->findChild<QAbstractButton*>(name);
    EXPECT_NE(button, nullptr) << widget;
    return button && button->isChecked() ? 1 : 0;
}

void Drive(GMOvVisitorPane* pane, const Bound& b) {
    const QString name = QString::fromLatin1(b.widget);
    if (b.kind == Kind::kCombo) {
        if (auto* combo = pane->findChild<QComboBox*>(name))
            combo->setCurrentIndex(b.picked);
    } else if (auto* button = pane->findChild<QAbstractButton*>(name)) {
        button->click();
    }
}

struct PaneCase {
    int32_t id;
    const char* paneClass;
    PaneMaker make;
    std::vector<Bound> bounds;
};

std::vector<PaneCase> Cases() {
    return {
        // The default removes both NChannel kinds (bits 1 and 2, 6); each click flips one bit.
        {3303,
         "GMOvChangeRemoveNChannel",
         Maker<GMOvChangeRemoveNChannel>(),
         {{Kind::kButton, "DeviceNTypes#0", "DeviceNTypes", 0, 0, 7, 1},
          {Kind::kButton, "DeviceNTypes#1", "DeviceNTypes", 1, 0, 4, 0},
          {Kind::kButton, "DeviceNTypes#2", "DeviceNTypes", 1, 0, 2, 0}}},
        {3184,
         "GMOvChangeSpotSuffix",
         Maker<GMOvChangeSpotSuffix>(),
         {{Kind::kCombo, "Suffix", "Suffix", 0, 5, 5, 5},
          {Kind::kCombo, "Suffix", "Suffix", 0, 12, 12, 12},
          {Kind::kCombo, "Suffix", "Suffix", 0, 13, 13, 13}}},
        {3158,
         "GMOvCheckSpotSuffix",
         Maker<GMOvCheckSpotSuffix>(),
         {{Kind::kCombo, "Suffix", "Suffix", 0, 7, 7, 7},
          {Kind::kCombo, "Suffix", "Suffix", 0, 13, 13, 13}}},
        {4723,
         "GMOvSelectSpotSuffix",
         Maker<GMOvSelectSpotSuffix>(),
         {{Kind::kCombo, "Suffix", "Suffix", 0, 8, 8, 8},
          {Kind::kCombo, "Suffix", "Suffix", 0, 13, 13, 13}}},
        // The default takes the stroke colour from the fill.
        {4819,
         "GMOvChangeStrokeFillColor",
         Maker<GMOvChangeStrokeFillColor>(),
         {{Kind::kButton, "StrokeFromFill#1", "StrokeFromFill", 0, 0, 0, 1}}},
    };
}

TEST_F(GMOvSpotColourPanesTest, EachBoundWidgetWritesShowsAndIsStored) {
    for (const PaneCase& c : Cases()) {
        SCOPED_TRACE(c.id);
        for (const Bound& b : c.bounds) {
            SCOPED_TRACE(testing::Message() << b.widget << " " << b.picked);
            const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(c.id);
            ASSERT_NE(visitor, nullptr);
            {
                QWidget window;
                GMOvActionPane* made =
                    GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
                ASSERT_NE(made, nullptr);
                EXPECT_STREQ(made->metaObject()->className(), c.paneClass);
            }
            std::unique_ptr<GMOvVisitorPane> pane(c.make(visitor.get()));
            EXPECT_EQ(Shown(pane.get(), b.kind, b.widget), b.shown);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Drive(pane.get(), b);
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(NumberOf(*visitor, b.key), b.value);
            // The rebuilt pane shows what was written.
            pane.reset(c.make(visitor.get()));
            EXPECT_EQ(Shown(pane.get(), b.kind, b.widget), b.reshown);
            // The stored record reads back into an equal action.
            const std::unique_ptr<GOVisitorBase> back = StoredAndRead(*visitor);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(NumberOf(*back, b.key), b.value);
        }
    }
}

// A stored kind set checks box i for bit i; a value outside 0 to 7 checks none, and a click
// then writes the bit of that box alone.
TEST_F(GMOvSpotColourPanesTest, RemovalBoxesShowTheBitsOfTheStoredKinds) {
    const struct {
        int32_t stored;
        bool checked[3];
        int clicked;
        int32_t written;
    } cases[] = {
        {5, {true, false, true}, 1, 7},
        {2, {false, true, false}, 1, 0},
        {0, {false, false, false}, 2, 4},
        {9, {false, false, false}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3303);
        visitor->SetSetting(GBuffer("DeviceNTypes"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        visitor->LoadSettings();
        GMOvChangeRemoveNChannel pane(visitor.get(), nullptr);
        for (int i = 0; i < 3; ++i) {
            auto* box = pane.findChild<QAbstractButton*>(QStringLiteral("DeviceNTypes#%1").arg(i));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), c.checked[i]) << i;
        }
        // Showing writes nothing back.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "DeviceNTypes"), c.stored);
        pane.findChild<QAbstractButton*>(QStringLiteral("DeviceNTypes#%1").arg(c.clicked))->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "DeviceNTypes"), c.written);
    }
}

// The stroke/fill buttons: a stored false checks the second, and the first writes true again.
TEST_F(GMOvSpotColourPanesTest, StrokeFillButtonsBothWays) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4819);
    visitor->SetSetting(GBuffer("StrokeFromFill"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    visitor->LoadSettings();
    GMOvChangeStrokeFillColor pane(visitor.get(), nullptr);
    auto* strokeFromFill = pane.findChild<QAbstractButton*>("StrokeFromFill#0");
    auto* fillFromStroke = pane.findChild<QAbstractButton*>("StrokeFromFill#1");
    ASSERT_NE(strokeFromFill, nullptr);
    ASSERT_NE(fillFromStroke, nullptr);
    EXPECT_FALSE(strokeFromFill->isChecked());
    EXPECT_TRUE(fillFromStroke->isChecked());
    strokeFromFill->click();
    EXPECT_TRUE(SettingOf<bool>(*visitor, "StrokeFromFill"));
    const std::unique_ptr<GOVisitorBase> back = StoredAndRead(*visitor);
    EXPECT_TRUE(SettingOf<bool>(*back, "StrokeFromFill"));
}

TEST_F(GMOvSpotColourPanesTest, TextsShown) {
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(3303);
        GMOvChangeRemoveNChannel pane(visitor.get(), nullptr);
        const char* texts[] = {"DeviceN", "NChannel with regular DeviceN color information only",
                               "NChannel with color information additional to regular DeviceN"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pane.findChild<QAbstractButton*>(QStringLiteral("DeviceNTypes#%1").arg(i))
                          ->text(),
                      QString::fromLatin1(texts[i]));
    }
    const struct {
        int32_t id;
        PaneMaker make;
        const char* label;
    } suffixPanes[] = {
        {3184, Maker<GMOvChangeSpotSuffix>(), "Change spot color suffix to"},
        {3158, Maker<GMOvCheckSpotSuffix>(), "If a spot color has a suffix, then it must be"},
        {4723, Maker<GMOvSelectSpotSuffix>(),
         "Select objects which use a spot color where the suffix is not"},
    };
    for (const auto& p : suffixPanes) {
        SCOPED_TRACE(p.id);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
        std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QString::fromLatin1(p.label));
        auto* suffix = pane->findChild<QComboBox*>("Suffix");
        ASSERT_NE(suffix, nullptr);
        const char* items[] = {"CV", "CVC", "CVU", "CVS", "CVP", "C",  "U",
                               "M",  "EC",  "PC",  "CP",  "UP",  "HC", "None of above"};
        ASSERT_EQ(suffix->count(), 14);
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(suffix->itemText(i), QString::fromLatin1(items[i])) << i;
    }
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4819);
        GMOvChangeStrokeFillColor pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<QAbstractButton*>("StrokeFromFill#0")->text(),
                  QStringLiteral("Change the stroke color to match the fill color"));
        EXPECT_EQ(pane.findChild<QAbstractButton*>("StrokeFromFill#1")->text(),
                  QStringLiteral("Change the fill color to match the stroke color"));
    }
}

// A stored suffix shows its item: 13 the last, "None of above", 12 "HC".
TEST_F(GMOvSpotColourPanesTest, StoredSuffixShowsItsItem) {
    const struct {
        int32_t id;
        PaneMaker make;
        int32_t stored;
        const char* text;
    } cases[] = {
        {3184, Maker<GMOvChangeSpotSuffix>(), 13, "None of above"},
        {3184, Maker<GMOvChangeSpotSuffix>(), 12, "HC"},
        {3158, Maker<GMOvCheckSpotSuffix>(), 13, "None of above"},
        {3158, Maker<GMOvCheckSpotSuffix>(), 12, "HC"},
        {4723, Maker<GMOvSelectSpotSuffix>(), 13, "None of above"},
        {4723, Maker<GMOvSelectSpotSuffix>(), 12, "HC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(c.id);
        visitor->SetSetting(GBuffer("Suffix"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        visitor->LoadSettings();
        std::unique_ptr<GMOvVisitorPane> pane(c.make(visitor.get()));
        auto* suffix = pane->findChild<QComboBox*>("Suffix");
        EXPECT_EQ(suffix->currentIndex(), c.stored);
        EXPECT_EQ(suffix->currentText(), QString::fromLatin1(c.text));
        const std::unique_ptr<GOVisitorBase> back = ReadBack(*visitor);
        EXPECT_EQ(SettingOf<int32_t>(*back, "Suffix"), c.stored);
    }
}

// A stored value of another type stops the pane with 2450; the factory then shows the action
// without its options.
TEST_F(GMOvSpotColourPanesTest, WrongTypesStopThePane) {
    const struct {
        int32_t id;
        PaneMaker make;
        const char* key;
        bool asText; // a text, else a number where a bool belongs
    } cases[] = {
        {3303, Maker<GMOvChangeRemoveNChannel>(), "DeviceNTypes", true},
        {3303, Maker<GMOvChangeRemoveNChannel>(), "DeviceNTypes", false},
        {3184, Maker<GMOvChangeSpotSuffix>(), "Suffix", true},
        {3158, Maker<GMOvCheckSpotSuffix>(), "Suffix", true},
        {4723, Maker<GMOvSelectSpotSuffix>(), "Suffix", true},
        {4819, Maker<GMOvChangeStrokeFillColor>(), "StrokeFromFill", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.asText);
        PaneTestVisitor visitor(c.id);
        if (c.asText)
            visitor.Declare(c.key, GBuffer("x"));
        else if (c.id == 3303)
            visitor.Declare(c.key, true);
        else
            visitor.Declare(c.key, int32_t(1));
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> pane(c.make(&visitor));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        QWidget window;
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovspotcolourpanestest
