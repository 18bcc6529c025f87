// The colour-value select's pane over its real action: the fill and stroke boxes store their
// flags and "State" (2 fill only, 4 both, 3 otherwise), enable their colour panes, and give a
// colour pane without a colour DeviceGray; all of it reads back from the stored record.
#include "ui/select-action-panes/GMOvSelectColorUI.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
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
namespace gmovselectcoloruitest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::ValueText;

class GMOvSelectColorUITest : public panetest::LandedPaneTest {};

void SetFlag(GOVisitorBase& visitor, const char* key, bool on) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(on)));
    visitor.LoadSettings();
}

// From each start, one click on a box: the flags, "State" and the colour panes' enabling.
TEST_F(GMOvSelectColorUITest, BoxesStoreTheStateAndEnableTheColorPanes) {
    const struct {
        bool fill;
        bool stroke;
        const char* click;
        bool fillAfter;
        bool strokeAfter;
        int32_t state;
    } cases[] = {
        {true, false, "HasStrokeColor", true, true, 4},
        {true, true, "HasFillColor", false, true, 3},
        {true, true, "HasStrokeColor", true, false, 2},
        {false, true, "HasStrokeColor", false, false, 3},
        {true, false, "HasFillColor", false, false, 3},
        {false, false, "HasFillColor", true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << c.stroke << " " << c.click);
        const auto visitor = Create<GOVisitorBase>(2011);
        ASSERT_NE(visitor, nullptr);
        SetFlag(*visitor, "HasFillColor", c.fill);
        SetFlag(*visitor, "HasStrokeColor", c.stroke);
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectColorUI");
            auto* fill = Find<GMOvMutatorColorPane>(pane.get(), QStringLiteral("FillColor"));
            auto* stroke = Find<GMOvMutatorColorPane>(pane.get(), QStringLiteral("StrokeColor"));
            EXPECT_EQ(fill->isEnabled(), c.fill);
            EXPECT_EQ(stroke->isEnabled(), c.stroke);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(c.click))->click();
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(fill->isEnabled(), c.fillAfter);
            EXPECT_EQ(stroke->isEnabled(), c.strokeAfter);
            // Both colour panes hold a colour with a space.
            EXPECT_NE(fill->GetValue().GetColorSpace(), nullptr);
            EXPECT_NE(stroke->GetValue().GetColorSpace(), nullptr);
        }
        EXPECT_EQ(ValueText(*visitor, "State"), std::to_string(c.state));
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, "State"), std::to_string(c.state));
        // The colours and their flags go to the document's object repository, which the editor's
        // end-to-end test reads back; here the action holds them.
        EXPECT_EQ(ValueText(*visitor, "HasFillColor"), c.fillAfter ? "true" : "false");
        EXPECT_EQ(ValueText(*visitor, "HasStrokeColor"), c.strokeAfter ? "true" : "false");
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("HasFillColor"))
                      ->isChecked(),
                  c.fillAfter);
        EXPECT_EQ(
            Find<GMOvMutatorColorPane>(rebuilt.get(), QStringLiteral("StrokeColor"))->isEnabled(),
            c.strokeAfter);
    }
}

// A colour pane without a colour gets DeviceGray with tint 0 when a box is clicked.
TEST_F(GMOvSelectColorUITest, ColorPaneWithoutColorGetsGray) {
    const auto action = Create<GOVisitorBase>(2011);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    visitor->Declare<GOColorSpec>("FillColor", GOColorSpec());
    visitor->Declare<bool>("HasFillColor", false);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectColorUI");
    auto* fill = Find<GMOvMutatorColorPane>(pane.get(), QStringLiteral("FillColor"));
    EXPECT_EQ(fill->GetValue().GetColorSpace(), nullptr);
    Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("HasFillColor"))->click();
    ASSERT_NE(fill->GetValue().GetColorSpace(), nullptr);
    EXPECT_EQ(fill->GetValue().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    GTable<double> components;
    fill->GetValue().GetValue()->GetComponents(components);
    ASSERT_EQ(components.GetCount(), 1);
    EXPECT_DOUBLE_EQ(components[0], 0.0);
    // The gray colour is written to the action as well.
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("FillColor"));
    const GOColorSpec* stored = GetValueAs<GOColorSpec>(held.Get());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->HasColorSpace());
}

TEST_F(GMOvSelectColorUITest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(2011);
    ASSERT_NE(action, nullptr);
    for (const char* key : {"HasFillColor", "HasStrokeColor", "FillColor", "StrokeColor"}) {
        SCOPED_TRACE(key);
        {
            // The stand-in as it is builds the pane.
            const auto intact = Mimic(*action);
            EXPECT_NO_THROW(GMOvSelectColorUI(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>(key, 1);
        int32_t errorId = 0;
        try {
            GMOvSelectColorUI pane(visitor.get(), nullptr);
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

} // namespace gmovselectcoloruitest
