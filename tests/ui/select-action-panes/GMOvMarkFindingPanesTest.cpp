// The panes of the actions that find printer's marks, and of the registration marks added, over
// their real actions: the bound widgets show the defaults, are driven once and read back from
// the rebuilt pane and from the stored record; the colour rows follow "A specific color:"; the
// deviation and patch-size limits; settings of another type refuse the pane.
#include "ui/check-action-panes/GMOvCheckCropMarks.h"
#include "ui/fix-action-panes/GMOvChangeAddRegistrationMarks.h"
#include "ui/fix-action-panes/GMOvChangeSetBoxFromMarks.h"
#include "ui/select-action-panes/GMOvSelectColorBars.h"
#include "ui/select-action-panes/GMOvSelectCropMarks.h"
#include "ui/select-action-panes/GMOvSelectRegistrationMarks.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovmarkfindingpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// The fixture adds nothing of its own; it gives these tests a suite name and passes on the base
// class's setup and helpers. The free functions below stand outside it and so get the pane,
// visitor or colour they work on as arguments.
class GMOvMarkFindingPanesTest : public panetest::LandedPaneTest {};

// The colour rows shared by the crop-mark, set-box and registration-mark panes. The order counts:
// PaneCases splices the list in as it stands, and the read-back matches driven values to rows by
// position.
const std::vector<Bound> kColorBoxes = {
    {"DetectCMYK400", Kind::kBox, "DetectCMYK400", {}},
    {"DetectSeparationAll", Kind::kBox, "DetectSeparationAll", {}},
    {"Detect100PercentBlack", Kind::kBox, "Detect100PercentBlack", {}},
    {"DetectExtraColor", Kind::kBox, "DetectExtraColor", {}},
};

// Takes the first list by value, so the insert grows a copy and kColorBoxes keeps its four rows
// for the next case. Calls nest to join three parts: for 4509, two mark boxes, four colour boxes
// and one deviation give seven rows in that order.
std::vector<Bound> With(std::vector<Bound> first, const std::vector<Bound>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// One action id with what its pane must be and show. The strings are pointers to literals, which
// live as long as the program, so cases can be copied and returned freely.
struct PaneCase {
    int32_t id;
    // Compared with the class name in the pane's meta object, so a pane of another class fails at
    // once instead of through a series of missing widgets.
    const char* className;
    // Whole texts that must appear on a label or a button of the pane. The list need not be
    // complete: a text found in the pane but not named here is no failure.
    std::vector<const char*> texts;
    // The widgets in the order in which they are driven; the values collected while driving are
    // later looked up by the same index.
    std::vector<Bound> bound;
};

std::vector<PaneCase> PaneCases() {
    // Shared by 4509 and 4512, whose deviation stops at 2.7, so 1.25 is stored as typed. 4511 goes
    // up to 99.9 and has its own row with 42.5, a value the narrower fields would cut to 2.7. The
    // second string is the expected value text, where "d " marks a double.
    const Bound deviation = {"Deviation", Kind::kLength, "Deviation", {"1.25", "d 1.25"}};
    const char* colors = "Select potential trim marks colors";
    return {
        {4509,
         "GMOvSelectCropMarks",
         {"Select Marks to select", "Trim Marks", "Bleed Marks", colors, "400% CMYK",
          "Allowed marks position deviation:"},
         With(With({{"SelectTrimMarks", Kind::kBox, "SelectTrimMarks", {}},
                    {"SelectBleedMarks", Kind::kBox, "SelectBleedMarks", {}}},
                   kColorBoxes),
              {deviation})},
        {4512,
         "GMOvCheckCropMarks",
         {"Select Marks to check", "Trim Marks", "Bleed Marks", colors, "100% black"},
         With(With({{"CheckTrimMarks", Kind::kBox, "CheckTrimMarks", {}},
                    {"CheckBleedMarks", Kind::kBox, "CheckBleedMarks", {}}},
                   kColorBoxes),
              {deviation})},
        {4511,
         "GMOvChangeSetBoxFromMarks",
         {"Select Boxes to set", "Trim Box", "Bleed Box", colors, "A specific color:"},
         With(With({{"SetTrimBox", Kind::kBox, "SetTrimBox", {}},
                    {"SetBleedBox", Kind::kBox, "SetBleedBox", {}}},
                   kColorBoxes),
              {{"Deviation", Kind::kLength, "Deviation", {"42.5", "d 42.5"}}})},
        {4704,
         "GMOvSelectRegistrationMarks",
         {"Select potential registration marks colors", "Separation All (registration)"},
         kColorBoxes},
        {4705,
         "GMOvSelectColorBars",
         {"Select color bars with patch size between", "and",
          "Color patches border to select other color bar objects"},
         {{"MinPatchSize", Kind::kLength, "MinPatchSize", {"-3.5", "d -3.5"}},
          {"MaxPatchSize", Kind::kLength, "MaxPatchSize", {"480000", "d 480000"}},
          {"ColorPatchesMaxBorder", Kind::kLength, "ColorPatchesMaxBorder", {"2.25", "d 2.25"}}}},
        {4711,
         "GMOvChangeAddRegistrationMarks",
         {"Style:"},
         {{"MarkStyle", Kind::kCombo, "MarkStyle", {"0", "1"}}}},
    };
}

// Looks through the children at every depth and compares the whole text, so a label that merely
// contains the words does not count. The pane must not be null; the caller asserts that before it
// asks.
bool HasLabel(const QWidget* pane, const QString& text) {
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    // Captions of check boxes and radio buttons belong to the buttons themselves, not to a QLabel,
    // so texts such as "Trim Marks" need this second search.
    for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return true;
    return false;
}

// Each bound widget shows the action's value, is driven once, and the new value is held, shown
// by a rebuilt pane and read back from the stored record.
TEST_F(GMOvMarkFindingPanesTest, BoundWidgetsShowDriveAndReadBack) {
    for (const PaneCase& c : PaneCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // Filled in the order of c.bound. The driving loop uses only non-fatal checks, so when it
        // ends there is one entry for each row, and the second loop can index both lists alike.
        std::vector<std::string> expected;
        {
            // This pane lives only to the end of the block. It is gone before the next one is
            // built, so what the rebuilt pane shows has to come from the action and not from
            // widgets that are still alive.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // A fatal check: the rows below look for the widgets of this one class, so nothing
            // useful could follow for another pane. It ends the whole test, and later ids are then
            // not run.
            ASSERT_STREQ(pane->metaObject()->className(), c.className);
            for (const char* text : c.texts)
                EXPECT_TRUE(HasLabel(pane.get(), QString::fromUtf8(text))) << text;
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.key);
                // Read before the drive, as it serves twice: as the value the untouched widget
                // must show, and as the one the driven value must differ from.
                const std::string stored = ValueText(*visitor, b.key);
                EXPECT_EQ(Shown(pane.get(), b), stored);
                const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
                // Guards the checks that follow. If the drive left the value as it was, the held,
                // shown and read-back comparisons would pass without showing that the widget
                // writes anything.
                EXPECT_NE(wanted, stored);
                EXPECT_EQ(ValueText(*visitor, b.key), wanted);
                expected.push_back(wanted);
            }
        }
        const auto rebuilt = Build(visitor.get());
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        for (size_t i = 0; i < c.bound.size(); ++i) {
            SCOPED_TRACE(c.bound[i].key);
            EXPECT_EQ(Shown(rebuilt.get(), c.bound[i]), expected[i]);
            // The specific colour is kept in the document's object repository, which a record
            // read alone does not have: the editor's round trip reads that flag back.
            if (std::string(c.bound[i].key) != "DetectExtraColor") {
                EXPECT_EQ(ValueText(*read, c.bound[i].key), expected[i]);
            }
        }
    }
}

// Gives the tint of a one-component colour, or -1 for another number of components, which cannot
// be mistaken for a tint between 0 and 1. The colour's value is used unchecked, so callers first
// make sure that a colour space is there.
double GrayTint(const GOColorSpec& color) {
    GTable<double> components;
    color.GetValue()->GetComponents(components);
    return components.GetCount() == 1 ? components[0] : -1;
}

// The colour rows of the four mark-finding panes: the colour pane is enabled exactly while "A
// specific color:" is checked, checking it with no colour gives DeviceGray tint 0, a colour held
// is kept both ways.
TEST_F(GMOvMarkFindingPanesTest, ColorPaneFollowsTheSpecificColorBox) {
    // Each row is a start state and what holds after each of two clicks. With the box off and no
    // colour, the first click checks it and brings tint 0, and the second unchecks it and leaves
    // that tint in place. With the box on and no colour, the first click unchecks it and there is
    // still no colour (-1); only the second brings tint 0.
    const struct {
        bool extraOn;
        double heldTint; // < 0: no colour held
        // Indexed by the click, 0 for the first; a negative entry means that there is still no
        // colour after that click.
        double tintAfterClicks[2];
        bool enabledAfterClicks[2];
    } cases[] = {
        {false, -1, {0.0, 0.0}, {true, false}},
        {false, 0.4, {0.4, 0.4}, {true, false}},
        {true, 0.7, {0.7, 0.7}, {false, true}},
        {true, -1, {-1, 0.0}, {false, true}},
    };
    // The ids whose rows in PaneCases include kColorBoxes. 4705 and 4711 have no colour rows and
    // so no box to follow.
    for (const int32_t id : {4509, 4511, 4512, 4704}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " " << c.extraOn << " " << c.heldTint);
            // A stand-in keeps the colour as given; the action itself takes its parts from
            // the part keys.
            const auto action = Create<GOVisitorBase>(id);
            ASSERT_NE(action, nullptr);
            const auto visitor = Mimic(*action);
            // The start state is set before the pane is built, because the first checks below are
            // made on the pane as it opens, with no click to bring it up to date.
            visitor->Declare<bool>("DetectExtraColor", c.extraOn);
            // A tint of 0 or more gives a DeviceGray colour; a negative one gives an empty spec,
            // for which HasColorSpace is false. Testing against 0 rather than for a non-zero tint
            // keeps 0 usable as a real tint.
            visitor->Declare<GOColorSpec>(
                "ExtraColor", c.heldTint >= 0
                                  ? GOColorSpec(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                                                std::make_unique<GOTintValue>(c.heldTint))
                                  : GOColorSpec());
            const auto pane = Build(visitor.get());
            auto* color = Find<GMOvMutatorColorPane>(pane.get(), QStringLiteral("ExtraColor"));
            auto* box =
                Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("DetectExtraColor"));
            ASSERT_NE(color, nullptr);
            ASSERT_NE(box, nullptr);
            // Checked before the first click: enabling the colour pane only when the box is
            // toggled would not be enough, since a pane can open with the box already checked.
            EXPECT_EQ(color->isEnabled(), c.extraOn);
            EXPECT_EQ(color->GetValue().HasColorSpace(), c.heldTint >= 0);
            // Two clicks bring the box back to its start, so each row covers both checking and
            // unchecking, in the order its start state dictates.
            for (int click = 0; click < 2; ++click) {
                SCOPED_TRACE(click);
                box->click();
                EXPECT_EQ(color->isEnabled(), c.enabledAfterClicks[click]);
                EXPECT_EQ(ValueText(*visitor, "DetectExtraColor"),
                          c.enabledAfterClicks[click] ? "true" : "false");
                const double tint = c.tintAfterClicks[click];
                // Fatal on purpose, since the lines below use the colour space and the value,
                // which an empty spec does not offer.
                ASSERT_EQ(color->GetValue().HasColorSpace(), tint >= 0);
                // Reached only by the last row after its first click: there is no colour, so there
                // is no space or tint to compare.
                if (tint < 0)
                    continue;
                // Holds for both origins of the colour: the one put in by checking the box, and
                // the held one, which was declared in DeviceGray above.
                EXPECT_EQ(color->GetValue().GetColorSpace()->GetType(),
                          GOColorSpaceResource::kDeviceGray);
                EXPECT_DOUBLE_EQ(GrayTint(color->GetValue()), tint);
                // The action holds the colour the pane shows.
                const GSharedObject<GValueImp> stored = visitor->GetSetting(GBuffer("ExtraColor"));
                // spec points into the value that stored refers to, so stored stays in a local for
                // as long as spec is read.
                const GOColorSpec* spec = GetValueAs<GOColorSpec>(stored.Get());
                ASSERT_NE(spec, nullptr);
                ASSERT_TRUE(spec->HasColorSpace());
                EXPECT_DOUBLE_EQ(GrayTint(*spec), tint);
            }
        }
    }
}

// The deviation and patch-size fields stop at their limits; a minimum patch size above the
// maximum is taken as it is.
TEST_F(GMOvMarkFindingPanesTest, LengthFieldsKeepTheirLimits) {
    // Each row gives a field's range, a number to enter and the number the action then holds. For
    // 4509, 3.0 is above 2.7 and is stored as 2.7, and -1.0 is stored as 0. A number on the limit
    // or inside the range, such as -12.5 for the border, is stored unchanged.
    const struct {
        int32_t id;
        const char* key;
        double minimum;
        double maximum;
        double typed;
        double stored;
    } cases[] = {
        {4509, "Deviation", 0, 2.7, 3.0, 2.7},
        {4509, "Deviation", 0, 2.7, -1.0, 0.0},
        {4512, "Deviation", 0, 2.7, 2.7, 2.7},
        {4512, "Deviation", 0, 2.7, 9.0, 2.7},
        {4511, "Deviation", 0, 99.9, 99.9, 99.9},
        {4511, "Deviation", 0, 99.9, 150, 99.9},
        {4511, "Deviation", 0, 99.9, -0.5, 0.0},
        {4705, "MinPatchSize", -500000, 500000, -600000, -500000},
        {4705, "MaxPatchSize", -500000, 500000, 700000, 500000},
        {4705, "ColorPatchesMaxBorder", -500000, 500000, -12.5, -12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.typed);
        // A new action for each row, so a value cut to its limit in one row is not the start of
        // the next.
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(c.key));
        ASSERT_NE(field, nullptr);
        // The range is read from the widget as well as tried out, so a changed limit shows up even
        // where the number entered lies inside both the old and the new range.
        EXPECT_DOUBLE_EQ(field->minimum(), c.minimum);
        EXPECT_DOUBLE_EQ(field->maximum(), c.maximum);
        field->setValue(c.typed);
        const double* held = GetValueAs<double>(visitor->GetSetting(GBuffer(c.key)).Get());
        ASSERT_NE(held, nullptr);
        // The tolerance leaves room for rounding on the way through the widget, yet is far too
        // small to let 3.0 pass for 2.7.
        EXPECT_NEAR(*held, c.stored, 1e-9);
    }

    const auto visitor = Create<GOVisitorBase>(4705);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        // Both numbers lie within their own fields' ranges, but they end up crossed, with 10 as
        // the minimum and 5 as the maximum. Neither field may pull the other along, and the record
        // must keep the pair as entered.
        Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("MaxPatchSize"))->setValue(5);
        Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("MinPatchSize"))->setValue(10);
    }
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ValueText(*read, "MinPatchSize"), "d 10");
    EXPECT_EQ(ValueText(*read, "MaxPatchSize"), "d 5");
}

// A stored style of 1 shows "QuarkXPress"; one the list does not hold shows no item.
TEST_F(GMOvMarkFindingPanesTest, RegistrationMarkStyles) {
    // Index -1 is how a QComboBox reports that no item is current. Style 2 is one past the two
    // items of the list and must end there, not fall back to the first item.
    const struct {
        int32_t style;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const auto action = Create<GOVisitorBase>(4711);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("MarkStyle", c.style);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeAddRegistrationMarks");
        auto* style = Find<QComboBox>(pane.get(), QStringLiteral("MarkStyle"));
        ASSERT_NE(style, nullptr);
        // Fatal, because the two item texts are read next; it also catches a third style, which
        // the text checks alone would not notice.
        ASSERT_EQ(style->count(), 2);
        EXPECT_EQ(style->itemText(0), QStringLiteral("InDesign"));
        EXPECT_EQ(style->itemText(1), QStringLiteral("QuarkXPress"));
        EXPECT_EQ(style->currentIndex(), c.index);
    }
}

// The pane of the id built by its own class, as the factory does.
void BuildDirectly(int32_t id, GOVisitorBase* visitor) {
    switch (id) {
    case 4509:
        GMOvSelectCropMarks(visitor, nullptr);
        return;
    case 4511:
        GMOvChangeSetBoxFromMarks(visitor, nullptr);
        return;
    case 4512:
        GMOvCheckCropMarks(visitor, nullptr);
        return;
    case 4704:
        GMOvSelectRegistrationMarks(visitor, nullptr);
        return;
    case 4705:
        GMOvSelectColorBars(visitor, nullptr);
        return;
    case 4711:
        GMOvChangeAddRegistrationMarks(visitor, nullptr);
        return;
    default:
        // FAIL returns from this function only, which is why it has to return void. A caller would
        // go on with no exception caught and fail its own check of the error id too.
        FAIL() << "no pane for " << id;
    }
}

// A setting of another type makes the pane's build throw 2450; the factory then shows that the
// action has no options to offer.
TEST_F(GMOvMarkFindingPanesTest, WrongTypesRefuseThePane) {
    // Each key gets a type it does not have in the action: a long where a check box needs a bool
    // or a length needs a double, and a bool where a length, a colour or the style number is
    // expected.
    const struct {
        int32_t id;
        const char* key;
        bool asLong; // else as a bool
    } cases[] = {
        {4509, "SelectTrimMarks", true},
        {4509, "Deviation", false},
        {4509, "ExtraColor", true},
        {4512, "CheckBleedMarks", true},
        {4512, "DetectCMYK400", true},
        {4511, "SetTrimBox", true},
        {4511, "Deviation", false},
        {4704, "DetectExtraColor", true},
        {4704, "ExtraColor", false},
        {4705, "MinPatchSize", true},
        {4705, "ColorPatchesMaxBorder", false},
        {4711, "MarkStyle", false},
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
        // Stays 0 if the constructor does not throw, so a pane that accepts the wrong type fails
        // the comparison with 2450.
        int32_t errorId = 0;
        try {
            BuildDirectly(c.id, visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // Declaring a setting does not count as a write, so 0 means that the build broke off
        // without storing anything in the action.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        // The cast gives null for a null pane as well as for a real one, so this one check covers
        // both.
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovmarkfindingpanestest
