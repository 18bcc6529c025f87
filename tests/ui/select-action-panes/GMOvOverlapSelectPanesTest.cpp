// The panes of the concealed, overlapping and in-contour selections, over their real actions:
// the bound widgets show the defaults, are driven once and read back from the rebuilt pane and
// the stored record; the description follows the action's id; stored choices outside their
// ranges check or select nothing; the gap size follows its box; settings of another type refuse
// the pane.
#include "ui/select-action-panes/GMOvSelectConcealedObjects.h"
#include "ui/select-action-panes/GMOvSelectInContour.h"
#include "ui/select-action-panes/GMOvSelectOverlappingObjects.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovoverlapselectpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Adds nothing to the shared fixture; the separate name groups these tests in a suite of their
// own.
class GMOvOverlapSelectPanesTest : public panetest::LandedPaneTest {};

// HasText and the description test compare whole strings, so the wording must match the pane to
// the character. The adjacent literals join without a separator, which is why each part but the
// last ends in a space.
const char kConcealedText[] = "This Action selects objects that don't contribute to the rendering "
                              "of the page because they are concealed by opaque objects on top "
                              "of them.";
const char kContributingText[] =
    "This Action selects objects that contribute to the rendering of the page.";

// One row of the main test: the id an action is created from, the exact class its pane must have,
// the captions that must appear in it and the widgets tied to settings.
struct PaneCase {
    int32_t id;
    const char* className;
    std::vector<const char*> texts;
    // The order counts: widgets are driven in this order and the values they end with are matched
    // to them by index afterwards.
    std::vector<Bound> bound;
};

std::vector<PaneCase> PaneCases() {
    // Captions common to both concealed-object ids; each id's list is a copy of these four plus
    // its own description.
    const std::vector<const char*> sources = {
        "Determine visibility regardless on which layer an object is located",
        "Determine visibility within each layer separately, disregarding objects on other layers",
        "Determine visibility within the current selection, disregarding other objects",
        "(This option requires another Select preceding this Action.)"};
    std::vector<const char*> concealed = sources;
    concealed.push_back(kConcealedText);
    std::vector<const char*> contributing = sources;
    contributing.push_back(kContributingText);
    // The name stands twice because the widget and the setting it edits share it; the list holds
    // the stored value of each choice as text.
    const Bound sourceSelection = {
        "SourceSelection", Kind::kRadio, "SourceSelection", {"0", "1", "2"}};
    // Ids 4858 and 4864 expect the same class and the same radio choices and differ only in the
    // last caption. For 4844 the check box comes before the gap size, since the size is enabled or
    // disabled by that box.
    return {
        {4858, "GMOvSelectConcealedObjects", concealed, {sourceSelection}},
        {4864, "GMOvSelectConcealedObjects", contributing, {sourceSelection}},
        {4860,
         "GMOvSelectOverlappingObjects",
         {"Add a new selection of:", "Replace the current selection by:",
          "objects that overlap any other object on the page",
          "objects that are overlapped by any other object on the page",
          "objects that overlap any object from the current selection",
          "objects that are overlapped by any object from the current selection",
          "(These last two options require another Select preceding this Action.)"},
         {{"SelectionMethod", Kind::kRadio, "SelectionMethod", {"0", "1", "2", "3"}}}},
        {4844,
         "GMOvSelectInContour",
         {"Select objects", "Ignore gaps in contour if smaller than"},
         {{"HitType", Kind::kCombo, "HitType", {"0", "1", "2", "3", "4"}},
          {"IgnoreGaps", Kind::kBox, "IgnoreGaps", {}},
          {"MaxGapSize", Kind::kLength, "MaxGapSize", {"1.75", "d 1.75"}}}},
    };
}

// Searches the pane's children at every depth for an exact match. Labels and buttons need separate
// passes because QLabel is not a QAbstractButton; the second pass covers radio buttons and check
// boxes alike. Combo box items are not searched, so a caption listed in a case must belong to a
// label or a button.
bool HasText(const QWidget* pane, const QString& text) {
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return true;
    return false;
}

// Takes each pane through a full round: defaults shown, each widget driven once, then the results
// compared in a new pane and in a copy read back from the stored record.
TEST_F(GMOvOverlapSelectPanesTest, BoundWidgetsShowDriveAndReadBack) {
    for (const PaneCase& c : PaneCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // Declared outside the inner block because the driven values must outlive the first pane.
        std::vector<std::string> expected;
        {
            // This pane is destroyed at the end of the block, so the rebuilt one can take its
            // values only from the action and not from widgets still alive.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // Compares the name of the object's own class, so a placeholder pane or a base class
            // fails here.
            ASSERT_STREQ(pane->metaObject()->className(), c.className);
            for (const char* text : c.texts)
                EXPECT_TRUE(HasText(pane.get(), QString::fromUtf8(text))) << text;
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.key);
                const std::string stored = ValueText(*visitor, b.key);
                EXPECT_EQ(Shown(pane.get(), b), stored);
                // Drive returns the value the widget should now stand for. It has to differ from
                // the default, or the later comparisons would pass even if nothing had been
                // written.
                const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
                EXPECT_NE(wanted, stored);
                EXPECT_EQ(ValueText(*visitor, b.key), wanted);
                // The checks in this loop are EXPECTs, which do not leave the test, so there is
                // one entry per bound widget and the index used below stays in range.
                expected.push_back(wanted);
            }
        }
        const auto rebuilt = Build(visitor.get());
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        for (size_t i = 0; i < c.bound.size(); ++i) {
            SCOPED_TRACE(c.bound[i].key);
            EXPECT_EQ(Shown(rebuilt.get(), c.bound[i]), expected[i]);
            EXPECT_EQ(ValueText(*read, c.bound[i].key), expected[i]);
        }
    }
}

// One pane for both concealed-object actions: the description is chosen by the id, the three
// radio buttons are the same.
TEST_F(GMOvOverlapSelectPanesTest, TheConcealedDescriptionFollowsTheId) {
    // Each id is paired with the other's text as well, so a pane showing both descriptions, or the
    // same one for both ids, fails.
    const struct {
        int32_t id;
        const char* shown;
        const char* notShown;
    } cases[] = {{4858, kConcealedText, kContributingText},
                 {4864, kContributingText, kConcealedText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* description = Find<QLabel>(pane.get(), QStringLiteral("Description"));
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(description->wordWrap());
        EXPECT_FALSE(HasText(pane.get(), QString::fromUtf8(c.notShown)));
        EXPECT_EQ(pane->findChildren<QRadioButton*>().size(), 3);
    }
}

// A stored choice outside its range checks no button or selects no item, and writes nothing.
TEST_F(GMOvOverlapSelectPanesTest, ChoicesOutOfRangeShowNone) {
    // The stored values lie just outside the valid range on either side: with a count of 3 the
    // choices are 0 to 2, so 3 and -1 are tried.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        Kind kind;
        int32_t count;
    } cases[] = {
        {4858, "SourceSelection", 3, Kind::kRadio, 3},
        {4864, "SourceSelection", -1, Kind::kRadio, 3},
        {4860, "SelectionMethod", 4, Kind::kRadio, 4},
        {4860, "SelectionMethod", -1, Kind::kRadio, 4},
        {4844, "HitType", 5, Kind::kCombo, 5},
        {4844, "HitType", -1, Kind::kCombo, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>(c.key, c.stored);
        const auto pane = Build(visitor.get());
        // Lists the valid values as text, for example "0", "1", "2" for a count of 3; the stored
        // value is not among them.
        std::vector<std::string> values;
        for (int32_t i = 0; i < c.count; ++i)
            values.push_back(std::to_string(i));
        EXPECT_EQ(Shown(pane.get(), {c.key, c.kind, c.key, values}), "none");
        // Building the pane must not correct the setting: a stored -1 stays -1 until the user
        // picks something.
        EXPECT_EQ(visitor->mWriteCount, 0);
        EXPECT_EQ(visitor->Get<int32_t>(c.key), c.stored);
    }
}

// The gap size is enabled exactly while "Ignore gaps" is checked and shows the stored size
// either way.
TEST_F(GMOvOverlapSelectPanesTest, TheGapSizeFollowsItsBox) {
    for (const bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        const auto visitor = Create<GOVisitorBase>(4844);
        ASSERT_NE(visitor, nullptr);
        // Both settings are in place before the pane is built, because its first state is what
        // gets checked.
        visitor->SetSetting(GBuffer("IgnoreGaps"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(ignore)));
        visitor->SetSetting(GBuffer("MaxGapSize"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<double>(2.5)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("IgnoreGaps"));
        auto* size = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("MaxGapSize"));
        ASSERT_TRUE(box && size);
        EXPECT_EQ(size->isEnabled(), ignore);
        EXPECT_DOUBLE_EQ(size->value(), 2.5);
        // A click toggles the box as a user would. Starting from false, the size goes from
        // disabled to enabled and the setting becomes "true"; starting from true, both go the
        // other way.
        box->click();
        EXPECT_EQ(size->isEnabled(), !ignore);
        EXPECT_EQ(ValueText(*visitor, "IgnoreGaps"), ignore ? "false" : "true");
        // A negative size is held at 0. In the round that starts checked, the size is disabled by
        // now, and the limit must hold there too.
        size->setValue(-1);
        EXPECT_EQ(size->value(), 0);
    }
}

// Calls the pane constructors without going through Build, so an exception reaches the caller
// instead of ending in a placeholder pane. Each pane is a temporary that is gone at the end of its
// statement.
void BuildDirectly(int32_t id, GOVisitorBase* visitor) {
    switch (id) {
    case 4858:
    case 4864:
        GMOvSelectConcealedObjects(visitor, nullptr);
        return;
    case 4860:
        GMOvSelectOverlappingObjects(visitor, nullptr);
        return;
    case 4844:
        GMOvSelectInContour(visitor, nullptr);
        return;
    default:
        // FAIL returns only from this function, which must therefore return void; the caller goes
        // on with its error id still 0.
        FAIL() << "no pane for " << id;
    }
}

TEST_F(GMOvOverlapSelectPanesTest, WrongTypesRefuseThePane) {
    // Each row gives one setting a type its pane does not expect: a bool where a number belongs,
    // or an integer for the check box setting.
    const struct {
        int32_t id;
        const char* key;
        bool asLong; // else as a bool
    } cases[] = {
        {4858, "SourceSelection", false}, {4864, "SourceSelection", false},
        {4860, "SelectionMethod", false}, {4844, "HitType", false},
        {4844, "IgnoreGaps", true},       {4844, "MaxGapSize", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        {
            const auto intact = Mimic(*action);
            const auto pane = Build(intact.get());
            EXPECT_EQ(qobject_cast<GMOvUnknown*>(pane.get()), nullptr);
        }
        const auto visitor = Mimic(*action);
        if (c.asLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<bool>(c.key, true);
        // Stays 0 if nothing is thrown, which then fails the comparison with 2450.
        int32_t errorId = 0;
        try {
            BuildDirectly(c.id, visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        EXPECT_EQ(visitor->mWriteCount, 0);
        // Through Build the same refusal must not escape as an exception but give the placeholder
        // pane with its message.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovoverlapselectpanestest
