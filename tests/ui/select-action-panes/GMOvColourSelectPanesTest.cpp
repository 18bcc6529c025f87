// The panes of the colour selects over their real actions: the ICC subtype select and the gray
// select. Each id's pane shows its action's defaults; each bound widget, driven once, stores the
// value it stands for, the rebuilt pane shows it and the written record reads back with it. The
// gray select's two boxes keep one of them checked; settings of the wrong type refuse the panes.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvSelectByICCTagSubType.h"
#include "ui/select-action-panes/GMOvSelectGray.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QValidator>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcolourselectpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

class GMOvColourSelectPanesTest : public panetest::LandedPaneTest {};

// One row of the table-driven test: the action's id, the class its pane must have, and the widgets
// tied to a setting. A further pane of this kind needs only another row.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
};

// The stored subtypes as text, 0 to 3, matching the four rows of each pop-up.
const std::vector<std::string> kSubtypes = {"0", "1", "2", "3"};

// The gray select lists only its deviation field. Its two check boxes share the single setting
// "CheckWhat" and influence each other, so they can't be driven one by one here and have a test of
// their own.
const PaneCase kCases[] = {
    {4335,
     "GMOvSelectByICCTagSubType",
     {{"CheckTextFill", Kind::kBox, "CheckTextFill", {}},
      {"PopupTextFill", Kind::kCombo, "PopupTextFill", kSubtypes},
      {"CheckTextStroke", Kind::kBox, "CheckTextStroke", {}},
      {"PopupTextStroke", Kind::kCombo, "PopupTextStroke", kSubtypes},
      {"CheckImageFill", Kind::kBox, "CheckImageFill", {}},
      {"PopupImageFill", Kind::kCombo, "PopupImageFill", kSubtypes}}},
    {4733, "GMOvSelectGray", {{"Epsilon", Kind::kField, "Epsilon", {"12.5", "d 12.5"}}}},
};

TEST_F(GMOvColourSelectPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            // All the widgets are compared with the defaults before any is driven, because the
            // loop after this one changes the stored values.
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                // A new pane for each widget, over the same action. Values stored in earlier
                // rounds are still there, so a widget is also tested beside neighbours that no
                // longer have their defaults.
                const auto pane = Build(visitor.get());
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // The value stored so far is passed in, and the text that the setting must hold
                // afterwards comes back.
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                // Only a lower bound, as driving one widget may report more than one change.
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            // Shows that the value can be displayed again from the action alone, since the pane
            // that stored it has been destroyed.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
    }
}

// The subtype pop-ups list the four ICC-tagged spaces; a stored subtype outside them shows none.
TEST_F(GMOvColourSelectPanesTest, SubtypePopupsListTheFourSpaces) {
    const auto action = Create<GOVisitorBase>(4335);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    // One past the last row, whose index is 3. It must be declared before the pane is built, as
    // the pop-up chooses its row during construction.
    visitor->Declare<int32_t>("PopupTextStroke", 4);
    const auto pane = Build(visitor.get());
    const auto* fill = Find<QComboBox>(pane.get(), QStringLiteral("PopupTextFill"));
    ASSERT_EQ(fill->count(), 4);
    EXPECT_EQ(fill->itemText(0), QStringLiteral("ICC tagged gray"));
    EXPECT_EQ(fill->itemText(3), QStringLiteral("ICC tagged Lab"));
    // Qt's index for no selection. The pop-up must not fall back to a row, which would show a
    // subtype the action doesn't hold, and the unchanged write count proves that the 4 is left
    // alone.
    EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("PopupTextStroke"))->currentIndex(), -1);
    EXPECT_EQ(visitor->mWriteCount, 0);
}

// The gray select's boxes over the bit set: what a stored value shows, and what a click stores.
TEST_F(GMOvColourSelectPanesTest, GrayBoxesKeepOneChecked) {
    const struct {
        // A set of two bits: 1 for the fill box and 2 for the stroke box, so 3 means both.
        int32_t stored;
        bool fillShown;
        bool strokeShown;
        const char* click;
        // Unchecking the only checked box turns the other one on: from 1, a click on fill clears
        // bit 1 and sets bit 2, giving 2. With both checked, the click just clears its own bit, so
        // 3 becomes 1 after a click on stroke. Only a stored 0 shows both boxes unchecked, and one
        // click ends that state.
        int32_t written;
        bool fillAfter;
        bool strokeAfter;
    } cases[] = {
        {0, false, false, nullptr, 0, false, false},
        {0, false, false, "FillColor", 1, true, false},
        {0, false, false, "StrokeColor", 2, false, true},
        {1, true, false, "FillColor", 2, false, true},
        {2, false, true, "StrokeColor", 1, true, false},
        {3, true, true, "StrokeColor", 1, true, false},
        {3, true, true, "FillColor", 2, false, true},
        {1, true, false, "StrokeColor", 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << (c.click ? c.click : "-"));
        const auto visitor = Create<GOVisitorBase>(4733);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("CheckWhat"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        visitor->LoadSettings();
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectGray");
            auto* fill = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("FillColor"));
            auto* stroke = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("StrokeColor"));
            EXPECT_EQ(fill->isChecked(), c.fillShown);
            EXPECT_EQ(stroke->isChecked(), c.strokeShown);
            // Building the pane must not correct the stored value, not even a 0 that leaves both
            // boxes unchecked.
            EXPECT_EQ(ValueText(*visitor, "CheckWhat"), std::to_string(c.stored));
            // Without a click there is nothing more to compare, so the round ends here and skips
            // the read-back too.
            if (!c.click)
                continue;
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(c.click))->click();
            // A single signal even when both boxes change, as from 1 to 2, since they write one
            // setting together.
            EXPECT_EQ(changed.count(), 1);
            EXPECT_EQ(fill->isChecked(), c.fillAfter);
            EXPECT_EQ(stroke->isChecked(), c.strokeAfter);
        }
        EXPECT_EQ(ValueText(*visitor, "CheckWhat"), std::to_string(c.written));
        EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "CheckWhat"), std::to_string(c.written));
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(
            Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("FillColor"))->isChecked(),
            c.fillAfter);
    }
}

// The deviation field takes 0 to 100 with two decimals.
TEST_F(GMOvColourSelectPanesTest, GrayDeviationIsAPercentage) {
    const auto visitor = Create<GOVisitorBase>(4733);
    const auto pane = Build(visitor.get());
    auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Epsilon"));
    // Fatal, because the loop below calls the validator through this pointer.
    ASSERT_NE(field->validator(), nullptr);
    const struct {
        const char* text;
        bool acceptable;
    } cases[] = {{"0", true},      {"100", true},    {"1.25", true},
                 {"100.5", false}, {"1.255", false}, {"-1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The validator takes the text and the cursor position by reference and may change them,
        // so both have to be variables.
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        // Qt also has an intermediate state for text that could still become valid. It counts as
        // not acceptable here, so the test doesn't depend on which kind of refusal 100.5 or 1.255
        // gets.
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  c.acceptable);
    }
    EXPECT_EQ(field->width(), 80);
}

// A setting of another type stops the build with the general exception; the factory then shows
// the action without options.
TEST_F(GMOvColourSelectPanesTest, WrongTypesRefuseThePanes) {
    using Construct = std::function<void(GOVisitorBase*)>;
    // Wraps the constructor so that the table can choose the pane class by row. The pane lives
    // only for the call; what matters is whether building it throws.
    const Construct iccPane = [](GOVisitorBase* v) { GMOvSelectByICCTagSubType pane(v, nullptr); };
    const Construct grayPane = [](GOVisitorBase* v) { GMOvSelectGray pane(v, nullptr); };
    const struct {
        int32_t id;
        const char* key;
        // Selects a type that the setting doesn't have: true declares a bool over a number, false
        // a number over a bool. "CheckTextFill" is the only bool among the four keys.
        bool asBool;
        Construct construct;
    } cases[] = {{4335, "CheckTextFill", false, iccPane},
                 {4335, "PopupTextStroke", true, iccPane},
                 {4335, "PopupImageFill", true, iccPane},
                 {4733, "CheckWhat", true, grayPane}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The stand-in as it is builds the pane.
        EXPECT_NO_THROW(c.construct(Mimic(*action).get()));
        const auto visitor = Mimic(*action);
        if (c.asBool)
            visitor->Declare<bool>(c.key, true);
        else
            visitor->Declare<int32_t>(c.key, 1);
        // 0 stands for no exception, so a constructor that accepts the wrong type fails the
        // comparison with 2450.
        int32_t errorId = 0;
        try {
            c.construct(visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // A refused pane must leave the action as it found it, so the type has to be checked
        // before anything is written.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovcolourselectpanestest
