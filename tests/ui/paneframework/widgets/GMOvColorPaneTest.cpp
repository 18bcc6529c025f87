// The colour pane: its start as DeviceGray black with an empty value, the user swatch that keeps
// any special colour, conversions into the chosen space (against transicc under the colour
// settings' profiles), the ICC page and one announcement per change.
#include "ui/paneframework/widgets/GMOvColorPane.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAScratchDoc.h"
#include "tests/TestTools.h"
#include "tests/graphics/colour/cmm/CmmTestProfiles.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSliderGrid.h"
#include "visitors/services/GOColorPatchContents.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcolorpanetest {

class GMOvColorPaneTest : public panetest::PaneModuleTest {};

QComboBox* Popup(const GMOvColorPane& pane) {
    return pane.findChild<QComboBox*>(QStringLiteral("colorKindPopup"));
}

int Page(const GMOvColorPane& pane) {
    const auto* stack = pane.findChild<QStackedLayout*>(QStringLiteral("pageStack"));
    return stack ? stack->currentIndex() : -1;
}

QString LabelText(const GMOvColorPane& pane, const char* name) {
    const auto* label = pane.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

std::vector<double> ToVector(const GTable<double>& table) {
    std::vector<double> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

std::vector<double> Components(const GOColorSpec& colour) {
    GTable<double> table;
    if (colour.GetValue())
        colour.GetValue()->GetComponents(table);
    return ToVector(table);
}

GOColorSpec Gold(double tint) {
    GOColorSpaceResource* space = GOObjectFactory::CreateSeparationSpace(
        GetSharedScratchDoc(), GBuffer("Gold"), 0, 0.2, 0.9, 0);
    return GOColorSpec(space, std::make_unique<GOTintValue>(tint));
}

TEST_F(GMOvColorPaneTest, NewPaneShowsDeviceGrayBlackWithAnEmptyValue) {
    GMOvColorPane pane(nullptr);
    ASSERT_NE(Popup(pane), nullptr);
    const QStringList entries = {"User Swatch", "Device gray",     "Device RGB",
                                 "Device CMYK", "Calibrated gray", "Calibrated RGB"};
    ASSERT_EQ(Popup(pane)->count(), entries.size());
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(Popup(pane)->itemText(i), entries[i]);
    EXPECT_EQ(Popup(pane)->currentIndex(), 1);
    EXPECT_EQ(Page(pane), 1);
    const auto* gray = pane.findChild<GQUIGrayColoredSliderGrid*>(QStringLiteral("grayGrid"));
    ASSERT_NE(gray, nullptr);
    EXPECT_DOUBLE_EQ(gray->GetValue(), 0.0);
    EXPECT_FALSE(pane.GetValue().HasColorSpace());
    // The patch shows the black it stands for.
    const auto* rendered = pane.findChild<GMOvRenderedPane*>(QStringLiteral("renderedPane"));
    ASSERT_NE(rendered, nullptr);
    ASSERT_NE(rendered->GetColorPatchContents(), nullptr);
    const GOColorSpec& patch = rendered->GetColorPatchContents()->GetColor();
    ASSERT_TRUE(patch.HasColorSpace());
    EXPECT_EQ(patch.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    EXPECT_EQ(Components(patch), std::vector<double>{0.0});
    // Neither the colour lookup nor a current-colour provider is installed.
    EXPECT_EQ(pane.findChild<QToolButton*>(QStringLiteral("pickButton")), nullptr);
    EXPECT_EQ(pane.findChild<QToolButton*>(QStringLiteral("grabButton")), nullptr);
    // The tint grid carries its name.
    const auto* tint = pane.findChild<GQUIGrayColoredSliderGrid*>(QStringLiteral("tintGrid"));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(tint), QStringLiteral("Tint:"));
    // The default swatch: the Separation "Black" over DeviceCMYK 0 0 0 1 at full tint.
    const GOColorSpec swatch = pane.GetDefaultSwatchColor();
    ASSERT_TRUE(swatch.HasColorSpace());
    GBuffer name;
    swatch.GetColorSpace()->GetSeparationName(name);
    EXPECT_EQ(GBuffer::ToStdString(name), "Black");
    EXPECT_EQ(Components(swatch), std::vector<double>{1.0});
    std::unique_ptr<GOColorSpec> alternate = swatch.ResolveThroughAlternates();
    ASSERT_NE(alternate, nullptr);
    EXPECT_EQ(alternate->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
    EXPECT_EQ(Components(*alternate), (std::vector<double>{0, 0, 0, 1}));
}

// A Separation under "User Swatch": converted when a device space is chosen, back unchanged
// when the user swatch is chosen again; each step announced once.
TEST_F(GMOvColorPaneTest, UserSwatchKeepsTheSeparation) {
    GMOvColorPane pane(nullptr);
    QSignalSpy spy(&pane, SIGNAL(ValueChanged()));
    const GOColorSpec gold = Gold(0.6);
    pane.SetValue(gold);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(Popup(pane)->currentIndex(), 0);
    EXPECT_EQ(Page(pane), 0);
    EXPECT_EQ(LabelText(pane, "separationLabel"), QStringLiteral("Gold"));
    const auto* tint = pane.findChild<GQUIGrayColoredSliderGrid*>(QStringLiteral("tintGrid"));
    EXPECT_NEAR(tint->GetValue(), 0.6, 1e-9);
    EXPECT_TRUE(tint->isVisibleTo(&pane));

    Popup(pane)->setCurrentIndex(3);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(Page(pane), 3);
    ASSERT_TRUE(pane.GetValue().HasColorSpace());
    EXPECT_EQ(pane.GetValue().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
    // The tint transform: 0.6 of C1 (0, 0.2, 0.9, 0).
    const std::vector<double> cmyk = Components(pane.GetValue());
    const std::vector<double> expected = {0, 0.12, 0.54, 0};
    ASSERT_EQ(cmyk.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(cmyk[i], expected[i], 1e-6) << i;

    Popup(pane)->setCurrentIndex(0);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_TRUE(pane.GetValue() == gold);
    EXPECT_EQ(LabelText(pane, "separationLabel"), QStringLiteral("Gold"));
}

// Colours the pane has no editor for are kept exactly, with an empty first page.
TEST_F(GMOvColorPaneTest, OtherFamiliesAreKeptExactly) {
    GODocument model(true);
    const GADoc doc = model.GetPDFDoc();
    const GTable<double> lab{53.25, -12.5, 40.125};
    const GTable<double> process{0.15, 0.35, 0.55, 0.05};
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        const GTable<double>* components;
    } cases[] = {
        {"Lab", GOObjectFactory::CreateLabSpace(doc, true), &lab},
        {"DeviceN", GOObjectFactory::CreateProcessDeviceNSpace(doc), &process},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GMOvColorPane pane(nullptr);
        pane.SetValue(Gold(1.0));
        const GOColorSpec colour(c.space, std::make_unique<GOColorNValue>(*c.components));
        pane.SetValue(colour);
        EXPECT_EQ(Popup(pane)->currentIndex(), 0);
        EXPECT_EQ(Page(pane), 0);
        EXPECT_FALSE(
            pane.findChild<QLabel*>(QStringLiteral("separationLabel"))->isVisibleTo(&pane));
        EXPECT_FALSE(pane.findChild<GQUIGrayColoredSliderGrid*>(QStringLiteral("tintGrid"))
                         ->isVisibleTo(&pane));
        EXPECT_TRUE(pane.GetValue() == colour);
        EXPECT_EQ(Components(pane.GetValue()), ToVector(*c.components));
    }
}

// An ICCBased colour shows its profile and alternate; a space with neither shows both texts with
// nothing in them.
TEST_F(GMOvColorPaneTest, ICCBasedColourShowsItsProfileAndAlternate) {
    GODocument model(true);
    const GADoc doc = model.GetPDFDoc();
    // Two components and no usable profile: no alternate the space could fall back on.
    const GBuffer noProfile("not a profile");
    GMemoryInStream data(noProfile);
    const GTable<GOObjectFactory::Range> ranges{{0, 1}, {0, 1}};
    GOColorSpaceResource* space = GOObjectFactory::CreateICCBasedSpace(doc, data, 2, ranges);
    GMOvColorPane pane(nullptr);
    const GOColorSpec colour(space, std::make_unique<GOColorNValue>(GTable<double>{0.5, 0.25}));
    pane.SetValue(colour);
    EXPECT_EQ(Popup(pane)->currentIndex(), 0);
    EXPECT_EQ(Page(pane), 4);
    EXPECT_EQ(LabelText(pane, "alternateLabel"), QStringLiteral("Alternate Color Space: "));
    EXPECT_EQ(LabelText(pane, "profileLabel"), QStringLiteral("ICC Profile Name: "));
    EXPECT_TRUE(pane.GetValue() == colour);
}

// A user change announces the new colour once; the empty colour a new pane stands for becomes
// the DeviceGray it shows.
TEST_F(GMOvColorPaneTest, SliderChangesAreAnnouncedOnce) {
    GMOvColorPane pane(nullptr);
    QSignalSpy spy(&pane, SIGNAL(ValueChanged()));
    // The gray grid's slider (the tint grid has one of the same name).
    auto* grayGrid = pane.findChild<GQUIGrayColoredSliderGrid*>(QStringLiteral("grayGrid"));
    ASSERT_NE(grayGrid, nullptr);
    auto* gray = grayGrid->findChild<GQUIColoredSlider*>(QStringLiteral("graySlider"));
    ASSERT_NE(gray, nullptr);
    gray->SetValue(0.3);
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(pane.GetValue().HasColorSpace());
    EXPECT_EQ(pane.GetValue().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    const std::vector<double> grayValue = Components(pane.GetValue());
    ASSERT_EQ(grayValue.size(), 1u);
    EXPECT_NEAR(grayValue[0], 0.3, 1e-9);

    pane.SetValue(GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                              std::make_unique<GORGBValue>(0.1, 0.2, 0.3)));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(Page(pane), 2);
    auto* green = pane.findChild<GQUIColoredSlider*>(QStringLiteral("greenSlider"));
    ASSERT_NE(green, nullptr);
    green->SetValue(0.8);
    EXPECT_EQ(spy.count(), 3);
    const std::vector<double> rgb = Components(pane.GetValue());
    ASSERT_EQ(rgb.size(), 3u);
    EXPECT_NEAR(rgb[0], 0.1, 1e-9);
    EXPECT_NEAR(rgb[1], 0.8, 1e-9);
    EXPECT_NEAR(rgb[2], 0.3, 1e-9);
    // Choosing a space without a current colour to convert falls back on the default swatch.
    GMOvColorPane empty(nullptr);
    QSignalSpy emptySpy(&empty, SIGNAL(ValueChanged()));
    Popup(empty)->setCurrentIndex(3);
    EXPECT_EQ(emptySpy.count(), 1);
    EXPECT_TRUE(empty.GetValue() == empty.GetDefaultSwatchColor());
    EXPECT_EQ(Popup(empty)->currentIndex(), 0);
}

// A host's current selection: a fill and a stroke colour, each available or not.
class SelectionColors : public GCurrentColorProvider {
public:
    int32_t GetFillState() const override { return mFillState; }
    int32_t GetStrokeState() const override { return mStrokeState; }
    const GOColorSpec* GetFillColor() const override { return &mFill; }
    const GOColorSpec* GetStrokeColor() const override { return &mStroke; }
    void GetUsedColorSpaces(int32_t, GTable<GSharedObject<GOColorSpaceResource>>&) const override {}

    int32_t mFillState = 1;
    int32_t mStrokeState = 0;
    GOColorSpec mFill;
    GOColorSpec mStroke;
};

// Installed for one test; the pane owns nothing it hands out.
class SelectionHook : public GCurrentColorHook {
public:
    SelectionHook() { SetCurrentColorHook(this); }
    ~SelectionHook() override { SetCurrentColorHook(nullptr); }
    GCurrentColorProvider* CreateProvider(bool& owned) override {
        owned = false;
        return &mProvider;
    }
    SelectionColors mProvider;
};

// With a host's provider the grab button shows; its actions follow the provider and take the
// selection's colour, copied out of the host's document.
TEST_F(GMOvColorPaneTest, GrabTakesTheSelectionColours) {
    GODocument host(true);
    SelectionHook hook;
    GOColorSpaceResource* gold =
        GOObjectFactory::CreateSeparationSpace(host.GetPDFDoc(), GBuffer("Gold"), 0, 0.2, 0.9, 0);
    hook.mProvider.mFill = GOColorSpec(gold, std::make_unique<GOTintValue>(0.4));
    {
        GMOvColorPane pane(nullptr);
        EXPECT_EQ(pane.findChild<QToolButton*>(QStringLiteral("pickButton")), nullptr);
        ASSERT_NE(pane.findChild<QToolButton*>(QStringLiteral("grabButton")), nullptr);
        auto* fill = pane.findChild<QAction*>(QStringLiteral("grabFillAction"));
        auto* stroke = pane.findChild<QAction*>(QStringLiteral("grabStrokeAction"));
        ASSERT_NE(fill, nullptr);
        ASSERT_NE(stroke, nullptr);
        EXPECT_TRUE(fill->isEnabled());
        EXPECT_FALSE(stroke->isEnabled());
        hook.mProvider.mStrokeState = 1;
        hook.mProvider.Notify();
        EXPECT_TRUE(stroke->isEnabled());

        QSignalSpy spy(&pane, SIGNAL(ValueChanged()));
        fill->trigger();
        EXPECT_EQ(spy.count(), 1);
        ASSERT_TRUE(pane.GetValue().HasColorSpace());
        EXPECT_NE(pane.GetValue().GetColorSpace(), gold) << "copied out of the host's document";
        EXPECT_TRUE(pane.GetValue().IsEquivalent(hook.mProvider.mFill));
        EXPECT_EQ(LabelText(pane, "separationLabel"), QStringLiteral("Gold"));
        // A stroke colour without a space gives the default swatch.
        stroke->trigger();
        EXPECT_EQ(spy.count(), 2);
        EXPECT_TRUE(pane.GetValue() == pane.GetDefaultSwatchColor());
    }
    EXPECT_EQ(hook.mProvider.GetObservers().GetCount(), 0) << "the pane detached when it went";
}

class GMOvColorPaneManagedTest : public panetest::PaneModuleTest {
protected:
    void SetUp() override { ASSERT_TRUE(ColorManipulationModuleInit()); }
    void TearDown() override { ColorManipulationModuleTerm(); }
};

// DeviceRGB into DeviceCMYK under the colour settings' RGB source and CMYK target profiles, as
// transicc converts with them.
TEST_F(GMOvColorPaneManagedTest, DeviceRGBToDeviceCMYKFollowsTheSettingsProfiles) {
    QZV_NEED_TOOLS("transicc");
    GCColorManipulation* settings = GCColorManipulation::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->ResolveSettingFlagFor(true));
    const GSharedObject<GCICCProfile> source = settings->GetWorkingProfile(3, true, true);
    const GSharedObject<GCICCProfile> target = settings->GetWorkingProfile(4, false, true);
    ASSERT_FALSE(source.IsNull());
    ASSERT_FALSE(target.IsNull());
    const std::string sourcePath =
        GString::ToStdString(source->GetPathName().GetString(), GUtf8EncodingGet());
    const std::string targetPath =
        GString::ToStdString(target->GetPathName().GetString(), GUtf8EncodingGet());
    const std::vector<std::vector<double>> colours = {
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.2, 0.4, 0.6}, {0.9, 0.8, 0.1}, {0.5, 0.5, 0.5},
    };
    std::vector<std::vector<double>> toolInput;
    for (const auto& rgb : colours)
        toolInput.push_back({rgb[0] * 255, rgb[1] * 255, rgb[2] * 255});
    const std::vector<double> tool =
        cmmtest::Transicc("-i" + cmmtest::Quoted(sourcePath) + " -o" + cmmtest::Quoted(targetPath),
                          0, false, toolInput);
    ASSERT_EQ(tool.size(), colours.size() * 4);
    for (size_t c = 0; c < colours.size(); ++c) {
        SCOPED_TRACE(::testing::PrintToString(colours[c]));
        GMOvColorPane pane(nullptr);
        pane.SetValue(
            GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                        std::make_unique<GORGBValue>(colours[c][0], colours[c][1], colours[c][2])));
        QSignalSpy spy(&pane, SIGNAL(ValueChanged()));
        Popup(pane)->setCurrentIndex(3);
        EXPECT_EQ(spy.count(), 1);
        ASSERT_TRUE(pane.GetValue().HasColorSpace());
        ASSERT_EQ(pane.GetValue().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
        const std::vector<double> cmyk = Components(pane.GetValue());
        ASSERT_EQ(cmyk.size(), 4u);
        // transicc gives percent; within half a percent.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(cmyk[i] * 100, tool[4 * c + i], 0.5) << "channel " << i;
    }
}

} // namespace gmovcolorpanetest
