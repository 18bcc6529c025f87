// The panes that check bleed around a contour and the contours themselves, over their real
// actions: the bound widgets show the defaults, are driven once and read back from the rebuilt
// pane and the stored record; the overlay colour is read once (anything but a double as 0) and
// written whole on every move, the preview following it; the inner offset follows its box;
// offsets keep to their minimums; settings of another type refuse the pane.
#include "ui/check-action-panes/GMOvCheckBleedAroundContour.h"
#include "ui/check-action-panes/GMOvCheckBleedContours.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/services/GOColorPatchContents.h"

#include <QLabel>
#include <QSlider>
#include <QValidator>

#include <array>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcheckbleedaroundcontourtest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

class GMOvCheckBleedAroundContourTest : public panetest::LandedPaneTest {};

struct PaneCase {
    int32_t id;
    const char* className;
    std::vector<const char*> texts;
    std::vector<Bound> bound;
};

std::vector<PaneCase> PaneCases() {
    return {
        {4920,
         "GMOvCheckBleedAroundContour",
         {"Bleed offset:", "Use different offset for inner contours:", "Trim area margin:",
          "White threshold", "-", "+", "%", "Ignore missing bleed smaller than", "Overlay color:"},
         // The inner offset's box first: it enables the inner offset.
         {{"Offset", Kind::kLength, "Offset", {"7.5", "d 7.5"}},
          {"UseInnerOffset", Kind::kBox, "UseInnerOffset", {}},
          {"InnerOffset", Kind::kLength, "InnerOffset", {"4.25", "d 4.25"}},
          {"Margin", Kind::kLength, "Margin", {"3", "d 3"}},
          {"WhiteTolerance", Kind::kField, "WhiteTolerance", {"60", "d 60"}},
          {"MinSize", Kind::kLength, "MinSize", {"1.5", "d 1.5"}}}},
        {4924,
         "GMOvCheckBleedContours",
         {"Bleed offset:"},
         {{"Offset", Kind::kLength, "Offset", {"9", "d 9"}}}},
    };
}

void ExpectShown(const std::string& shown, const std::string& stored, Kind kind) {
    if (kind == Kind::kLength && shown.size() > 2 && stored.size() > 2)
        EXPECT_NEAR(std::stod(shown.substr(2)), std::stod(stored.substr(2)), 1e-4);
    else
        EXPECT_EQ(shown, stored);
}

bool HasText(const QWidget* pane, const QString& text) {
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return true;
    return false;
}

double Stored(const GOVisitorBase& visitor, const char* key) {
    const double* value = GetValueAs<double>(visitor.GetSetting(GBuffer(key)).Get());
    return value ? *value : -1;
}

TEST_F(GMOvCheckBleedAroundContourTest, BoundWidgetsShowDriveAndReadBack) {
    for (const PaneCase& c : PaneCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        std::vector<std::string> expected;
        {
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.className);
            for (const char* text : c.texts)
                EXPECT_TRUE(HasText(pane.get(), QString::fromUtf8(text))) << text;
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.key);
                const std::string stored = ValueText(*visitor, b.key);
                ExpectShown(Shown(pane.get(), b), stored, b.kind);
                const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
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
            ExpectShown(Shown(rebuilt.get(), c.bound[i]), expected[i], c.bound[i].kind);
            ExpectShown(ValueText(*read, c.bound[i].key), expected[i], c.bound[i].kind);
        }
    }
}

// The preview patch's colour: DeviceRGB and its three components.
void ExpectPreview(const QWidget* pane, const std::array<double, 3>& wanted) {
    const auto* preview = pane->findChild<GMOvRenderedPane*>();
    ASSERT_NE(preview, nullptr);
    const GOColorPatchContents* patch = preview->GetColorPatchContents();
    ASSERT_NE(patch, nullptr);
    const GOColorSpec& colour = patch->GetColor();
    // The patch keeps a copy of the colour in the scratch document.
    ASSERT_NE(colour.GetColorSpace(), nullptr);
    EXPECT_EQ(colour.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    ASSERT_NE(colour.GetValue(), nullptr);
    GTable<double> components;
    colour.GetValue()->GetComponents(components);
    ASSERT_EQ(components.GetCount(), 3);
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_NEAR(components[c], wanted[size_t(c)], 1e-9) << c;
}

void ExpectGrid(const QWidget* pane, const std::array<double, 3>& wanted) {
    const auto* grid = pane->findChild<GQUIRGBColoredSliderGrid*>();
    ASSERT_NE(grid, nullptr);
    double red = -1;
    double green = -1;
    double blue = -1;
    grid->GetRGB(red, green, blue);
    EXPECT_NEAR(red, wanted[0], 1e-9);
    EXPECT_NEAR(green, wanted[1], 1e-9);
    EXPECT_NEAR(blue, wanted[2], 1e-9);
}

// The colour is read once: a double gives its value, anything else or nothing gives 0. Moving
// one slider writes all three components as doubles and repaints the preview.
TEST_F(GMOvCheckBleedAroundContourTest, TheOverlayColorIsReadAsDoublesAndWrittenWhole) {
    enum class Held { kNone, kDouble, kLong, kBool };
    const struct {
        const char* name;
        std::array<Held, 3> held;
        std::array<double, 3> opened;
    } cases[] = {
        {"all missing", {Held::kNone, Held::kNone, Held::kNone}, {0, 0, 0}},
        {"all doubles", {Held::kDouble, Held::kDouble, Held::kDouble}, {0.2, 0.4, 0.6}},
        {"green a long", {Held::kDouble, Held::kLong, Held::kDouble}, {0.2, 0, 0.6}},
        {"red a bool, blue missing", {Held::kBool, Held::kDouble, Held::kNone}, {0, 0.4, 0}},
    };
    const char* const keys[3] = {"ColorR", "ColorG", "ColorB"};
    const double doubles[3] = {0.2, 0.4, 0.6};
    const auto action = Create<GOVisitorBase>(4920);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto visitor = std::make_unique<panetest::PaneTestVisitor>(4920);
        for (const char* key :
             {"Offset", "UseInnerOffset", "InnerOffset", "Margin", "WhiteTolerance", "MinSize"})
            visitor->DeclareValue(key, action->GetSetting(GBuffer(key)));
        for (int k = 0; k < 3; ++k) {
            if (c.held[size_t(k)] == Held::kDouble)
                visitor->Declare<double>(keys[k], doubles[k]);
            else if (c.held[size_t(k)] == Held::kLong)
                visitor->Declare<int32_t>(keys[k], 1);
            else if (c.held[size_t(k)] == Held::kBool)
                visitor->Declare<bool>(keys[k], true);
        }
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckBleedAroundContour");
        ExpectGrid(pane.get(), c.opened);
        ExpectPreview(pane.get(), c.opened);
        EXPECT_EQ(visitor->mWriteCount, 0);

        auto* red = pane->findChild<GQUIColoredSlider*>(QStringLiteral("redSlider"));
        ASSERT_NE(red, nullptr);
        red->SetValue(0.75);
        const std::array<double, 3> moved = {0.75, c.opened[1], c.opened[2]};
        // All three are written, each held one now a double, the unmoved ones as shown (the
        // stand-in keeps no key it was not given).
        for (int k = 0; k < 3; ++k) {
            if (c.held[size_t(k)] != Held::kNone) {
                EXPECT_NEAR(Stored(*visitor, keys[k]), moved[size_t(k)], 1e-9) << keys[k];
            }
        }
        EXPECT_EQ(visitor->mWriteCount, 3);
        ExpectPreview(pane.get(), moved);
    }
}

// The colour goes through the action's record: a rebuilt pane and a read-back action show it.
TEST_F(GMOvCheckBleedAroundContourTest, TheOverlayColorIsStoredWithTheAction) {
    const auto visitor = Create<GOVisitorBase>(4920);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        auto* blue = pane->findChild<GQUIColoredSlider*>(QStringLiteral("blueSlider"));
        ASSERT_NE(blue, nullptr);
        blue->SetValue(0.5);
    }
    const std::array<double, 3> wanted = {Stored(*visitor, "ColorR"), Stored(*visitor, "ColorG"),
                                          0.5};
    EXPECT_NEAR(Stored(*visitor, "ColorB"), 0.5, 1e-9);
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    const auto rebuilt = Build(read.get());
    ExpectGrid(rebuilt.get(), wanted);
    ExpectPreview(rebuilt.get(), wanted);
}

// Unchecking the inner offset's box disables the inner offset and keeps its value.
TEST_F(GMOvCheckBleedAroundContourTest, TheInnerOffsetFollowsItsBox) {
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        const auto visitor = Create<GOVisitorBase>(4920);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("UseInnerOffset"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(stored)));
        visitor->SetSetting(GBuffer("InnerOffset"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<double>(6.0)));
        // The action takes them in as an action list gives them.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("UseInnerOffset"));
        auto* inner = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("InnerOffset"));
        ASSERT_TRUE(box && inner);
        for (const bool checked : {stored, !stored, stored}) {
            SCOPED_TRACE(checked);
            EXPECT_EQ(inner->isEnabled(), checked);
            EXPECT_NEAR(inner->value(), 6.0, 1e-9);
            EXPECT_NEAR(Stored(*visitor, "InnerOffset"), 6.0, 1e-9);
            box->click();
        }
    }
}

// Offsets stop at 1 point; the trim margin and the minimum size take 0.
TEST_F(GMOvCheckBleedAroundContourTest, OffsetsKeepToTheirMinimums) {
    const struct {
        int32_t id;
        const char* key;
        double set;
        double stored;
    } cases[] = {
        {4920, "Offset", 0.5, 1},  {4920, "Offset", 1, 1},   {4920, "InnerOffset", 0.2, 1},
        {4920, "Margin", 0, 0},    {4920, "Margin", -2, 0},  {4920, "MinSize", 0, 0},
        {4924, "Offset", 0.25, 1}, {4924, "Offset", 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.set);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("UseInnerOffset"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        visitor->SetSetting(GBuffer(c.key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<double>(5.0)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(c.key));
        ASSERT_NE(field, nullptr);
        field->setValue(c.set);
        EXPECT_NEAR(field->value(), c.stored, 1e-9);
        EXPECT_NEAR(Stored(*visitor, c.key), c.stored, 1e-9);
    }
}

void BuildDirectly(int32_t id, GOVisitorBase* visitor) {
    if (id == 4920)
        GMOvCheckBleedAroundContour(visitor, nullptr);
    else
        GMOvCheckBleedContours(visitor, nullptr);
}

// A handled setting of another type makes the pane's build throw 2450; the factory then shows
// that the action has no options to offer.
TEST_F(GMOvCheckBleedAroundContourTest, WrongTypesRefuseThePane) {
    const struct {
        int32_t id;
        const char* key;
        bool asLong; // else as a bool
    } cases[] = {
        {4920, "Offset", false}, {4920, "UseInnerOffset", true}, {4920, "InnerOffset", false},
        {4920, "Margin", false}, {4920, "MinSize", true},        {4924, "Offset", false},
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
        int32_t errorId = 0;
        try {
            BuildDirectly(c.id, visitor.get());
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

} // namespace gmovcheckbleedaroundcontourtest
