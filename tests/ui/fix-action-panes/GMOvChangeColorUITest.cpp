// The colour change's pane over its real action: the fill and stroke boxes store "State" (1
// neither, 2 fill only, 3 stroke only, 4 both), enable their colour panes and give a colour pane
// without a colour DeviceGray 0; a colour set in a pane is written with its component keys; the
// state reads back from the stored record; settings of another type stop the pane.
#include "ui/fix-action-panes/GMOvChangeColorUI.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QSignalSpy>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangecoloruitest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using boundwidgets::ValueText;

class GMOvChangeColorUITest : public panetest::LandedPaneTest {};

void SetState(GOVisitorBase& visitor, int32_t state) {
    visitor.SetSetting(GBuffer("State"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(state)));
    visitor.LoadSettings();
}

bool Checked(const QWidget* pane, const char* name) {
    const auto* box = Find<GvvCheckBoxWithVariable>(pane, QString::fromLatin1(name));
    return box && box->isChecked();
}

bool Enabled(const QWidget* pane, const char* name) {
    const auto* colour = Find<GMOvMutatorColorPane>(pane, QString::fromLatin1(name));
    return colour && colour->isEnabled();
}

TEST_F(GMOvChangeColorUITest, DefaultsShown) {
    const auto visitor = Create<GOVisitorBase>(2009);
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(ValueText(*visitor, "State"), "1");
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeColorUI");
    EXPECT_FALSE(Checked(pane.get(), "State#0"));
    EXPECT_FALSE(Checked(pane.get(), "State#1"));
    EXPECT_FALSE(Enabled(pane.get(), "FillColor"));
    EXPECT_FALSE(Enabled(pane.get(), "StrokeColor"));
    EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("State#0"))->text(),
              QStringLiteral(" Fill"));
    EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("State#1"))->text(),
              QStringLiteral(" Stroke"));
}

// From each stored state, one click on a box: the state written, the colour panes' enabling, the
// rebuilt pane and the stored record. A state no combination stands for (0, as a record without
// one reads) checks neither box.
TEST_F(GMOvChangeColorUITest, BoxesStoreTheStateAndEnableTheColorPanes) {
    const struct {
        int32_t stored;
        bool fill;
        bool stroke;
        const char* click;
        int32_t state;
    } cases[] = {
        {1, false, false, "State#0", 2}, {1, false, false, "State#1", 3},
        {2, true, false, "State#1", 4},  {3, false, true, "State#0", 4},
        {4, true, true, "State#0", 3},   {4, true, true, "State#1", 2},
        {3, false, true, "State#1", 1},  {0, false, false, "State#0", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.click);
        const auto visitor = Create<GOVisitorBase>(2009);
        ASSERT_NE(visitor, nullptr);
        SetState(*visitor, c.stored);
        const bool fillAfter = (c.state == 2 || c.state == 4);
        const bool strokeAfter = (c.state == 3 || c.state == 4);
        {
            const auto pane = Build(visitor.get());
            EXPECT_EQ(Checked(pane.get(), "State#0"), c.fill);
            EXPECT_EQ(Checked(pane.get(), "State#1"), c.stroke);
            EXPECT_EQ(Enabled(pane.get(), "FillColor"), c.fill);
            EXPECT_EQ(Enabled(pane.get(), "StrokeColor"), c.stroke);
            // Showing writes nothing back.
            EXPECT_EQ(ValueText(*visitor, "State"), std::to_string(c.stored));
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(c.click))->click();
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(Enabled(pane.get(), "FillColor"), fillAfter);
            EXPECT_EQ(Enabled(pane.get(), "StrokeColor"), strokeAfter);
        }
        EXPECT_EQ(ValueText(*visitor, "State"), std::to_string(c.state));
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Checked(rebuilt.get(), "State#0"), fillAfter);
        EXPECT_EQ(Checked(rebuilt.get(), "State#1"), strokeAfter);
        EXPECT_EQ(Enabled(rebuilt.get(), "StrokeColor"), strokeAfter);
        const auto whole = ReadBack(*visitor);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(ValueText(*whole, "State"), std::to_string(c.state));
    }
}

// The action starts without colours: the box that switches a colour on gives its pane DeviceGray
// 0, which the action then holds; the other colour stays without one.
TEST_F(GMOvChangeColorUITest, SwitchedOnColourWithoutColourBecomesGray) {
    for (const char* box : {"State#0", "State#1"}) {
        SCOPED_TRACE(box);
        const bool fill = std::string(box) == "State#0";
        const char* key = fill ? "FillColor" : "StrokeColor";
        const char* other = fill ? "StrokeColor" : "FillColor";
        const auto visitor = Create<GOVisitorBase>(2009);
        ASSERT_NE(visitor, nullptr);
        EXPECT_FALSE(panetest::SettingOf<GOColorSpec>(*visitor, key).HasColorSpace());
        const auto pane = Build(visitor.get());
        Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(box))->click();
        const GOColorSpec written = panetest::SettingOf<GOColorSpec>(*visitor, key);
        ASSERT_TRUE(written.HasColorSpace());
        EXPECT_EQ(written.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
        GTable<double> components;
        ASSERT_NE(written.GetValue(), nullptr);
        written.GetValue()->GetComponents(components);
        ASSERT_EQ(components.GetCount(), 1);
        EXPECT_DOUBLE_EQ(components[0], 0.0);
        EXPECT_FALSE(panetest::SettingOf<GOColorSpec>(*visitor, other).HasColorSpace());
    }
}

// A colour set in an enabled pane is written under its key, its parts as percentages; the
// rebuilt pane shows it.
TEST_F(GMOvChangeColorUITest, ColourPanesWriteTheirColours) {
    const GOColorSpec cmyk(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                           std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4));
    const struct {
        const char* key;
        const char* parts[4];
    } cases[] = {
        {"FillColor",
         {"FillColor_Cyan", "FillColor_Magenta", "FillColor_Yellow", "FillColor_Black"}},
        {"StrokeColor",
         {"StrokeColor_Cyan", "StrokeColor_Magenta", "StrokeColor_Yellow", "StrokeColor_Black"}},
    };
    const double percent[4] = {10, 20, 30, 40};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto visitor = Create<GOVisitorBase>(2009);
        ASSERT_NE(visitor, nullptr);
        SetState(*visitor, 4);
        {
            const auto pane = Build(visitor.get());
            auto* colour = Find<GMOvMutatorColorPane>(pane.get(), QString::fromLatin1(c.key));
            ASSERT_TRUE(colour->isEnabled());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            colour->SetValue(cmyk);
            EXPECT_GE(changed.count(), 1);
        }
        const GOColorSpec written = panetest::SettingOf<GOColorSpec>(*visitor, c.key);
        EXPECT_TRUE(written == cmyk);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(panetest::SettingOf<double>(*visitor, c.parts[i]), percent[i], 1e-9)
                << c.parts[i];
        const auto rebuilt = Build(visitor.get());
        EXPECT_TRUE(
            Find<GMOvMutatorColorPane>(rebuilt.get(), QString::fromLatin1(c.key))->GetValue() ==
            cmyk);
        EXPECT_EQ(ValueText(*visitor, "State"), "4");
    }
}

// A setting of another type stops the pane with 2450; the factory then shows the action without
// its options.
TEST_F(GMOvChangeColorUITest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(2009);
    ASSERT_NE(action, nullptr);
    const struct {
        const char* key;
        bool asText; // a text, else a number
    } cases[] = {
        {"State", true},
        {"FillColor", false},
        {"StrokeColor", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        {
            // The stand-in as it is builds the pane.
            const auto intact = Mimic(*action);
            EXPECT_NO_THROW(GMOvChangeColorUI(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        if (c.asText)
            visitor->Declare<GBuffer>(c.key, GBuffer("x"));
        else
            visitor->Declare<int32_t>(c.key, 1);
        int32_t errorId = 0;
        try {
            GMOvChangeColorUI pane(visitor.get(), nullptr);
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

} // namespace gmovchangecoloruitest
