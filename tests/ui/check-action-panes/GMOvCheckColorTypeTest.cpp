// The colour-type check's pane over its real actions: every id shows its action's defaults, each
// bound widget driven once stores its value, the rebuilt pane shows it, the stored record reads
// back with it and with the id that element and colour type give. The option page below follows
// the chosen colour type; settings of the wrong type refuse the pane.
#include "ui/check-action-panes/GMOvCheckColorType.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedLayout>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcheckcolortypetest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

class GMOvCheckColorTypeTest : public panetest::LandedPaneTest {};

// The colour types by item: 5 is never offered.
const std::vector<std::string> kColorTypeValues = {"0", "1",  "2",  "3",  "4",  "6",  "7", "8",
                                                   "9", "10", "11", "12", "13", "14", "15"};
const std::vector<Bound> kBound = {
    {"ColorType", Kind::kCombo, "ColorType", kColorTypeValues},
    {"ElementType", Kind::kCombo, "ElementType", {"0", "1", "2", "3"}},
    {"ICCBasedColorType", Kind::kCombo, "ICCBasedColorType", {"0", "1", "2", "3", "4"}},
    {"IgnoreDeviceNProcessColors", Kind::kBox, "IgnoreDeviceNProcessColors", {}},
    {"SpecialColorRangeIncludesICC", Kind::kBox, "SpecialColorRangeIncludesICC", {}}};

// The id of an element and colour type: text and line art 1135 on, images 1140 on for the colour
// types 0 to 4, the unknown colour space 1240, everything else the generic 2078.
int32_t ExpectedId(const std::string& element, const std::string& colour) {
    const int e = std::stoi(element);
    const int c = std::stoi(colour);
    if (e <= 1 && c >= 0 && c <= 4)
        return 1135 + 5 * e + c;
    if (e <= 1 && c == 5)
        return 1240;
    return 2078;
}

// The check answers for its select's settings without holding them itself.
std::unique_ptr<panetest::PaneTestVisitor> MimicCheck(const GOVisitorBase& action) {
    return Mimic(action, {"ColorType", "ElementType", "ICCBasedColorType",
                          "IgnoreDeviceNProcessColors", "SpecialColorRangeIncludesICC"});
}

int CurrentPage(const QWidget* pane) {
    const auto* stack = pane->findChild<QStackedLayout*>(QStringLiteral("ColorTypeOptions"));
    EXPECT_NE(stack, nullptr);
    return stack ? stack->currentIndex() : -1;
}

TEST_F(GMOvCheckColorTypeTest, EachIdShowsDefaultsAndEachWidgetStoresAndReadsBack) {
    const int32_t ids[] = {1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1240, 2078};
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckColorType");
            for (const Bound& b : kBound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                ASSERT_NE(stored, "?");
                // The unknown colour space's type 5 has no item.
                EXPECT_EQ(Shown(pane.get(), b),
                          stored == "5" && b.key == kBound[0].key ? std::string("none") : stored);
            }
            EXPECT_EQ(
                ExpectedId(ValueText(*visitor, "ElementType"), ValueText(*visitor, "ColorType")),
                id);
        }
        for (const Bound& b : kBound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            const auto rebuilt = Build(visitor.get());
            ASSERT_STREQ(rebuilt->metaObject()->className(), "GMOvCheckColorType");
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
            const int32_t expectedId =
                ExpectedId(ValueText(*visitor, "ElementType"), ValueText(*visitor, "ColorType"));
            EXPECT_EQ(visitor->GetID(), expectedId);
            EXPECT_EQ(read->GetID(), expectedId);
        }
    }
}

// Images with indexed colour is 1142; gray colour (stored 6) with any object kind is 2078.
TEST_F(GMOvCheckColorTypeTest, ElementAndColorTypeChooseTheId) {
    const auto visitor = Create<GOVisitorBase>(1135);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        Find<QComboBox>(pane.get(), QStringLiteral("ElementType"))->setCurrentIndex(1);
        Find<QComboBox>(pane.get(), QStringLiteral("ColorType"))->setCurrentIndex(2);
    }
    EXPECT_EQ(visitor->GetID(), 1142);
    EXPECT_EQ(ReadBackStored(*visitor)->GetID(), 1142);
    {
        const auto pane = Build(visitor.get());
        Find<QComboBox>(pane.get(), QStringLiteral("ColorType"))->setCurrentIndex(5);
    }
    EXPECT_EQ(ValueText(*visitor, "ColorType"), "6");
    EXPECT_EQ(visitor->GetID(), 2078);
    const auto read = ReadBackStored(*visitor);
    EXPECT_EQ(read->GetID(), 2078);
    EXPECT_EQ(ValueText(*read, "ColorType"), "6");
}

// The option page of each stored colour type, and of the types no item stands for.
TEST_F(GMOvCheckColorTypeTest, OptionPageFollowsTheColorType) {
    const struct {
        int32_t colorType;
        int page;
        int item;
    } cases[] = {{0, 2, 0},   {1, 2, 1},   {2, 0, 2},   {3, 0, 3},   {4, 0, 4},   {5, 0, -1},
                 {6, 2, 5},   {7, 0, 6},   {8, 0, 7},   {9, 2, 8},   {10, 3, 9},  {11, 0, 10},
                 {12, 1, 11}, {13, 2, 12}, {14, 2, 13}, {15, 0, 14}, {16, 0, -1}, {-1, 0, -1}};
    const auto action = Create<GOVisitorBase>(2078);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colorType);
        const auto visitor = MimicCheck(*action);
        visitor->Declare<int32_t>("ColorType", c.colorType);
        const auto pane = std::make_unique<GMOvCheckColorType>(visitor.get(), nullptr);
        const auto* type = Find<QComboBox>(pane.get(), QStringLiteral("ColorType"));
        EXPECT_EQ(type->currentIndex(), c.item);
        EXPECT_EQ(CurrentPage(pane.get()), c.page);
        EXPECT_EQ(visitor->mWriteCount, 0);
    }
    // Choosing an item changes the page: spot colour, ICC based, indexed colour.
    const auto visitor = Create<GOVisitorBase>(2078);
    const auto pane = Build(visitor.get());
    auto* type = Find<QComboBox>(pane.get(), QStringLiteral("ColorType"));
    const struct {
        int item;
        int page;
        const char* option;
    } choices[] = {{11, 1, "IgnoreDeviceNProcessColors"},
                   {9, 3, "ICCBasedColorType"},
                   {2, 0, nullptr},
                   {0, 2, "SpecialColorRangeIncludesICC"}};
    auto* stack = pane->findChild<QStackedLayout*>(QStringLiteral("ColorTypeOptions"));
    ASSERT_NE(stack, nullptr);
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.item);
        type->setCurrentIndex(choice.item);
        EXPECT_EQ(stack->currentIndex(), choice.page);
        if (choice.option) {
            const auto* option =
                stack->currentWidget()->findChild<QWidget*>(QString::fromLatin1(choice.option));
            EXPECT_NE(option, nullptr);
        }
    }
    EXPECT_EQ(ValueText(*visitor, "ColorType"), "0");
}

// A handled setting of another type stops the build with the general exception; the factory then
// shows the action without options.
TEST_F(GMOvCheckColorTypeTest, WrongTypesRefuseThePane) {
    const char* keys[] = {"ColorType", "ElementType", "ICCBasedColorType",
                          "IgnoreDeviceNProcessColors", "SpecialColorRangeIncludesICC"};
    const auto action = Create<GOVisitorBase>(1135);
    ASSERT_NE(action, nullptr);
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        {
            // The stand-in as it is builds the pane.
            const auto intact = MimicCheck(*action);
            EXPECT_NO_THROW(GMOvCheckColorType(intact.get(), nullptr));
        }
        const auto visitor = MimicCheck(*action);
        const bool isBool = ValueText(*action, key) == "true" || ValueText(*action, key) == "false";
        if (isBool)
            visitor->Declare<int32_t>(key, 1);
        else
            visitor->Declare<bool>(key, true);
        int32_t errorId = 0;
        try {
            GMOvCheckColorType pane(visitor.get(), nullptr);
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

} // namespace gmovcheckcolortypetest
