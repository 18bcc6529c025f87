// The colour-remap rule editor as a user drives it: what a rule shows, what each widget stores
// in the rule, one announcement per edit, the range boxes on both RGB scales, the option panes
// and the dialog's copy semantics. Widgets are found by their object names.
#include "ui/paneframework/widgets/GMOvColorRemapDataPane.h"

#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOLabValue.h"
#include "pdf/objects/GAScratchDoc.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvChangeColorRemapRule.h"
#include "ui/paneframework/widgets/GMOvColorRemapConversions.h"
#include "ui/paneframework/widgets/GMOvColorRemapData.h"
#include "ui/paneframework/widgets/GMOvColorRemapPanes.h"
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUILabColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"
#include "ui/paneframework/widgets/GovCmykSlidersView.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcolorremapdatapanetest {

using uitest::ModalDriver;

// The RGB scale preference lives in a singleton, so a test that switches it would change the
// numbers seen by the tests that run after it.
class GMOvColorRemapDataPaneTest : public panetest::PaneModuleTest {
protected:
    // Percent is the scale the other tests count on: a stored range of 0 to 100 has to show as
    // 100.00 there, not as 255.00. The reset runs even after a failed assertion, because the
    // framework calls TearDown in that case too.
    void TearDown() override { GQUIPreferenceBridge::Instance().SetRGBValuesInPercent(true); }
};

// Searches the whole tree below the given widget, hidden pages included, so a test can reach a
// control without first making its page current. A wrong name or type records a failure naming the
// widget and returns null; many callers dereference the result at once, so renaming an object in
// the pane has to be matched here.
template <class T>
T* Find(const QWidget& pane, const char* name) {
    T* found = pane.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QComboBox* Popup(const QWidget& pane, const char* name) {
    return Find<QComboBox>(pane, name);
}

// Layouts are QObjects too, so findChild reaches them by name. The cards derive from
// QStackedLayout and can be asked in the same way. A missing stack gives -2, because -1 is what Qt
// itself reports for a stack without pages.
int Page(const QWidget& pane, const char* name) {
    QStackedLayout* stack = Find<QStackedLayout>(pane, name);
    return stack ? stack->currentIndex() : -2;
}

// The marker for a missing label differs from an empty text, so a label that is there but blank
// cannot be mistaken for one that was not found.
QString Text(const QWidget& pane, const char* name) {
    QLabel* label = Find<QLabel>(pane, name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Asks isHidden() and not isVisible(): these tests never show the pane, so isVisible() would be
// false for its widgets whatever their state. isHidden() tells whether this widget itself was
// hidden, and a page that is not current in a stack does not count against the widgets inside it.
bool Shown(const QWidget& pane, const char* name) {
    QWidget* widget = Find<QWidget>(pane, name);
    return widget && !widget->isHidden();
}

GQUIDoubleSpinBox* Box(const QWidget& pane, const char* name) {
    return Find<GQUIDoubleSpinBox>(pane, name);
}

// The eight numbers are four From/To pairs in percent, one pair per component: slots 0 and 1 for
// red, cyan or gray, slots 6 and 7 for black. Pairs that a colour space does not use hold 0, 0. A
// vector is returned so that one EXPECT_EQ compares and prints them together.
std::vector<double> Ranges(const GOColorRemapRule& rule) {
    double ranges[8];
    rule.GetRanges(ranges);
    return std::vector<double>(ranges, ranges + 8);
}

// Gives the name of a Separation colour. An empty colour or one of another type gives a marker
// text, so a wrong colour shows up as a readable mismatch and not as a null colour space being
// dereferenced. The string is built from data and length and needs no terminator in the buffer.
std::string ColorantName(const GOColorSpec& colour) {
    if (!colour.HasColorSpace() ||
        colour.GetColorSpace()->GetType() != GOColorSpaceResource::kSeparation)
        return "<no separation>";
    GBuffer name;
    colour.GetColorSpace()->GetSeparationName(name);
    return std::string(name.Data(), name.Length());
}

// Turns the out parameter into a return value, so a check can be written as one expression; the
// temporary lives until the end of that expression, which covers a chained
// GetColorSpace()->GetType().
GOColorSpec TargetColor(const GOColorRemapRule& rule) {
    GOColorSpec colour;
    rule.GetTargetColor(colour);
    return colour;
}

// A host's current selection: a fill and a stroke colour.
class RemapSelectionColors : public GCurrentColorProvider {
public:
    int32_t GetFillState() const override { return 1; }
    int32_t GetStrokeState() const override { return 1; }
    // The pointers lead into this object, so they hold good while the hook that contains the
    // provider lives, and a colour assigned to the public field is seen through them.
    const GOColorSpec* GetFillColor() const override { return &mFill; }
    const GOColorSpec* GetStrokeColor() const override { return &mStroke; }
    void GetUsedColorSpaces(int32_t, GTable<GSharedObject<GOColorSpaceResource>>&) const override {}

    GOColorSpec mFill;
    GOColorSpec mStroke;
};

// Installed for one test only.
class RemapSelectionHook : public GCurrentColorHook {
public:
    // Construction installs the hook and destruction leaves none installed, not the previous one,
    // so two of these must not overlap. The tests declare it before the pane: the pane is then
    // built with the hook in place and destroyed before the hook goes away.
    RemapSelectionHook() { SetCurrentColorHook(this); }
    ~RemapSelectionHook() override { SetCurrentColorHook(nullptr); }
    GCurrentColorProvider* CreateProvider(bool& owned) override {
        // The provider is a member of the hook, so ownership stays here; a caller that deleted it
        // would free part of this object.
        owned = false;
        return &mProvider;
    }
    RemapSelectionColors mProvider;
};

// The colour lookup of a host: hands out a spot colour "Violet".
int32_t RemapLookupViolet(int32_t, std::unique_ptr<GOVLibraryColor>& out) {
    // The colour is handed over through the unique_ptr, so the caller owns it. It is a Separation
    // at full tint, which is why a pick on the "Color" card later reads as colour type 0 with the
    // name "Violet".
    out = std::make_unique<GOVLibraryColor>(
        GString("Violet"),
        GOColorSpec(GOObjectFactory::CreateSeparationSpace(GetSharedScratchDoc(), GBuffer("Violet"),
                                                           0.6, 0.9, 0, 0),
                    std::make_unique<GOTintValue>(1.0)));
    return 2;
}

// Returns the object whose signals stand for the buttons of a card. The tests emit those signals
// directly, so the pane's reaction is exercised without a mouse click and even where no tool
// button was created. An unknown card name records a failure and returns null.
GMOvPickColorButtons* CardButtons(const QWidget& pane, const char* card) {
    auto* found = pane.findChild<GMOvColorExampleCard*>(QString::fromLatin1(card));
    EXPECT_NE(found, nullptr) << card;
    return found ? found->GetButtons() : nullptr;
}

// Makes a spot colour at half tint with the given name. The colour space is created in the shared
// scratch document, so no document of the test's own is needed.
GOColorSpec RemapSpot(const char* name) {
    return GOColorSpec(GOObjectFactory::CreateSeparationSpace(GetSharedScratchDoc(), GBuffer(name),
                                                              0, 0.2, 0.9, 0),
                       std::make_unique<GOTintValue>(0.5));
}

// Grabs take the selection's colours: any colour on a "Color" card, only a Separation on the
// channel and separation cards; a grab that takes nothing announces nothing.
TEST_F(GMOvColorRemapDataPaneTest, GrabsTakeTheSelectionsColours) {
    RemapSelectionHook hook;
    hook.mProvider.mFill = GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                       std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4));
    hook.mProvider.mStroke = RemapSpot("Gold");
    GOColorRemapRule rule;
    // Kind 2002 is a target colour space and type 8 the separation entry; together they bring up
    // the page with the separation card. No target colour is set, so the first check can tell an
    // ignored grab from one that took something.
    rule.SetTargetKind(2002);
    rule.SetTargetColorType(8);
    GMOvColorRemapDataPane pane(&rule, false);
    // The spy is attached after the pane is built, so the count starts with the user's actions and
    // not with the filling of the widgets.
    QSignalSpy spy(&pane, SIGNAL(valueChanged()));
    // A CMYK fill is no separation: nothing changes.
    emit CardButtons(pane, "targetSeparationCard")->FillActionTriggered();
    EXPECT_FALSE(rule.HasTargetColor());
    EXPECT_EQ(spy.count(), 0);
    emit CardButtons(pane, "targetSeparationCard")->StrokeActionTriggered();
    EXPECT_EQ(ColorantName(TargetColor(rule)), "Gold");
    // The grab brings in the colour but leaves the colour space choice alone: the type was 8
    // before and is 8 afterwards.
    EXPECT_EQ(rule.GetTargetColorType(), 8);
    EXPECT_EQ(Text(pane, "targetSeparationLabel"), QStringLiteral("Gold"));
    EXPECT_EQ(spy.count(), 1);

    // The source "Color" card takes the CMYK fill as one colour of key 3.
    Popup(pane, "sourceTypePopup")->setCurrentIndex(1);
    // Choosing "Color" in the popup is itself an announced edit. Without clearing, that signal
    // would be added to the one expected from the grab.
    spy.clear();
    emit CardButtons(pane, "sourceColorCard")->FillActionTriggered();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(rule.GetSourceColorType(), 3);
    EXPECT_EQ(Popup(pane, "sourceColorKindPopup")->currentIndex(), 3);
    GOColorSpec source;
    rule.GetSourceColor(source);
    EXPECT_TRUE(source == hook.mProvider.mFill);

    // The source channel card: the CMYK fill is ignored, the Gold stroke becomes the spot.
    Popup(pane, "sourceTypePopup")->setCurrentIndex(3);
    // Entry 5 is "Spot color"; entry 4 is a separator, so the position in the popup is not the
    // stored channel, which is 4. The spot entry is the one that has a colour to grab.
    Popup(pane, "sourceChannelPopup")->setCurrentIndex(5);
    spy.clear();
    emit CardButtons(pane, "sourceChannelCard")->FillActionTriggered();
    EXPECT_EQ(spy.count(), 0);
    emit CardButtons(pane, "sourceChannelCard")->StrokeActionTriggered();
    EXPECT_EQ(spy.count(), 1);
    rule.GetSourceColor(source);
    EXPECT_EQ(ColorantName(source), "Gold");
    EXPECT_EQ(Text(pane, "sourceSpotLabel"), QStringLiteral("Gold"));
}

// The pick buttons of the separation card use the colour lookup only with a provider there;
// the "Color" card's pick takes the looked-up colour.
TEST_F(GMOvColorRemapDataPaneTest, PicksUseTheColourLookup) {
    // The lookup is installed for the whole process, so the previous one is kept and put back at
    // the end. The inner blocks end the life of the panes before that happens. Between the two
    // calls the test uses EXPECT and not ASSERT, because an ASSERT would leave the function before
    // the restore.
    const GOVColorLookupCallback previous = InstallColorLookupCallback(&RemapLookupViolet);
    {
        GOColorRemapRule rule;
        rule.SetTargetKind(2002);
        rule.SetTargetColorType(8);
        GMOvColorRemapDataPane pane(&rule, true);
        QSignalSpy spy(&pane, SIGNAL(valueChanged()));
        // The lookup is installed and the pane allows picking, but no current-colour hook exists,
        // so the click must leave the rule without a colour and announce nothing.
        emit CardButtons(pane, "targetSeparationCard")->PickButtonClicked();
        EXPECT_FALSE(rule.HasTargetColor());
        EXPECT_EQ(spy.count(), 0);
    }
    {
        // The same setup with a hook in place. The hook's colours stay empty; it is enough that a
        // provider can be had, since the name that arrives, "Violet", comes from the lookup.
        RemapSelectionHook hook;
        GOColorRemapRule rule;
        rule.SetTargetKind(2002);
        rule.SetTargetColorType(8);
        GMOvColorRemapDataPane pane(&rule, true);
        QSignalSpy spy(&pane, SIGNAL(valueChanged()));
        emit CardButtons(pane, "targetSeparationCard")->PickButtonClicked();
        EXPECT_EQ(ColorantName(TargetColor(rule)), "Violet");
        EXPECT_EQ(spy.count(), 1);
        // Entry 2 is "Color", kind 2001. The pick there must store the looked-up spot colour as
        // type 0 and show its name beside the tint slider.
        Popup(pane, "targetTypePopup")->setCurrentIndex(2);
        emit CardButtons(pane, "targetColorCard")->PickButtonClicked();
        EXPECT_EQ(rule.GetTargetKind(), 2001);
        EXPECT_EQ(rule.GetTargetColorType(), 0);
        EXPECT_EQ(ColorantName(TargetColor(rule)), "Violet");
        EXPECT_EQ(Text(pane, "targetTintLabel"), QStringLiteral("Violet"));
    }
    InstallColorLookupCallback(previous);
}

// Every field of two rules, colours by value.
void ExpectEqualRules(const GOColorRemapRule& a, const GOColorRemapRule& b) {
    // Uses EXPECT throughout, so one call reports every field that differs and does not stop at
    // the first. A new field of the rule has to be added here by hand, or the dialog's copy test
    // would not notice that it was lost.
    EXPECT_EQ(a.GetSourceKind(), b.GetSourceKind());
    EXPECT_EQ(a.GetSourceChannel(), b.GetSourceChannel());
    EXPECT_EQ(a.GetRangeColorType(), b.GetRangeColorType());
    EXPECT_EQ(Ranges(a), Ranges(b));
    EXPECT_EQ(a.GetSpecialRange(), b.GetSpecialRange());
    EXPECT_EQ(a.GetSourceColorType(), b.GetSourceColorType());
    EXPECT_EQ(a.GetIncludeSeparationNone(), b.GetIncludeSeparationNone());
    EXPECT_EQ(a.GetIncludeSeparationAll(), b.GetIncludeSeparationAll());
    EXPECT_EQ(a.GetIncludeProcessSeparations(), b.GetIncludeProcessSeparations());
    EXPECT_EQ(a.GetTargetKind(), b.GetTargetKind());
    EXPECT_EQ(a.GetTargetChannel(), b.GetTargetChannel());
    EXPECT_EQ(a.GetTargetColorType(), b.GetTargetColorType());
    EXPECT_EQ(a.GetOverprint(), b.GetOverprint());
    EXPECT_EQ(a.GetIncludeICCBased(), b.GetIncludeICCBased());
    EXPECT_EQ(a.GetGrayToBlack(), b.GetGrayToBlack());
    GOColorSpec aColour;
    GOColorSpec bColour;
    a.GetSourceColor(aColour);
    b.GetSourceColor(bColour);
    EXPECT_TRUE(aColour == bColour);
    a.GetTargetColor(aColour);
    b.GetTargetColor(bColour);
    EXPECT_TRUE(aColour == bColour);
}

// A new rule: "Color Space" with "Device RGB" and no include boxes, "Keep", overprint "Keep",
// no gray-to-CMYK option; device gray to device CMYK shows it.
TEST_F(GMOvColorRemapDataPaneTest, ANewRuleAndTheGrayToCMYKOption) {
    GOColorRemapRule rule;
    GMOvColorRemapDataPane pane(&rule, false);
    EXPECT_EQ(Popup(pane, "sourceTypePopup")->currentText(), QStringLiteral("Color Space"));
    EXPECT_EQ(Popup(pane, "sourceColorSpacePopup")->currentText(), QStringLiteral("Device RGB"));
    EXPECT_EQ(Page(pane, "sourceStack"), 0);
    // In both option stacks page 0 carries the check boxes and page 1 is shown when they do not
    // apply. A new rule has a device RGB source and a "Keep" target, so both stacks start on page
    // 1.
    EXPECT_EQ(Page(pane, "includeOptionsStack"), 1);
    EXPECT_EQ(Popup(pane, "targetTypePopup")->currentText(), QStringLiteral("Keep"));
    EXPECT_EQ(Page(pane, "targetStack"), 0);
    EXPECT_TRUE(Find<QRadioButton>(pane, "overprintKeep")->isChecked());
    EXPECT_EQ(Page(pane, "grayToCMYKStack"), 1);
    EXPECT_FALSE(Shown(pane, "targetChannelPopup"));
    EXPECT_FALSE(Shown(pane, "allOtherLabel"));

    // Device gray is entry 0 and is stored as 1. The two colour space choices that follow build up
    // the pair 1 to 3, device gray to device CMYK, which is the one tested here to bring up the
    // option.
    Popup(pane, "sourceColorSpacePopup")->setCurrentIndex(0);
    EXPECT_EQ(rule.GetSourceColorType(), 1);
    Popup(pane, "targetTypePopup")->setCurrentIndex(1);
    EXPECT_EQ(rule.GetTargetKind(), 2002);
    Popup(pane, "targetColorSpacePopup")->setCurrentIndex(2);
    EXPECT_EQ(rule.GetTargetColorType(), 3);
    EXPECT_EQ(Page(pane, "grayToCMYKStack"), 0);
    // Attached only now, because the three popup changes above announce themselves as well and the
    // check is about the box alone.
    QSignalSpy spy(&pane, SIGNAL(valueChanged()));
    Find<QCheckBox>(pane, "keepGrayIntensity")->setChecked(true);
    EXPECT_TRUE(rule.GetGrayToBlack());
    EXPECT_EQ(spy.count(), 1);
    // Any other pair hides it again.
    Popup(pane, "targetColorSpacePopup")->setCurrentIndex(1);
    EXPECT_EQ(Page(pane, "grayToCMYKStack"), 1);
}

// Each user edit writes the rule and announces it exactly once.
TEST_F(GMOvColorRemapDataPaneTest, EachEditIsAnnouncedOnce) {
    using Edit = std::function<void(GMOvColorRemapDataPane&)>;
    using Check = std::function<void(const GOColorRemapRule&)>;
    // Each row has a preparation, the one edit under test and a check of the rule. The preparation
    // brings the pane to a state where the edited widget matters; it may announce as often as it
    // likes, since the spy does not exist yet.
    const struct {
        const char* name;
        Edit prepare;
        Edit edit;
        Check check;
    } cases[] = {
        {"source kind Color", [](GMOvColorRemapDataPane&) {},
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceTypePopup")->setCurrentIndex(1); },
         [](const GOColorRemapRule& r) {
             EXPECT_EQ(r.GetSourceKind(), 1001);
             // The colour type is carried over from the colour space page: a new rule stands on
             // device RGB, so its first single colour is of type 2 as well.
             EXPECT_EQ(r.GetSourceColorType(), 2);
         }},
        {"colour kind Device CMYK",
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceTypePopup")->setCurrentIndex(1); },
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceColorKindPopup")->setCurrentIndex(3); },
         [](const GOColorRemapRule& r) { EXPECT_EQ(r.GetSourceColorType(), 3); }},
        {"colour space Lab", [](GMOvColorRemapDataPane&) {},
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceColorSpacePopup")->setCurrentIndex(5); },
         [](const GOColorRemapRule& r) { EXPECT_EQ(r.GetSourceColorType(), 6); }},
        {"include All unchecked",
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceColorSpacePopup")->setCurrentIndex(7); },
         [](GMOvColorRemapDataPane& p) {
             // Entry 7 is the separation choice, whose three flags start out true. Unchecking one
             // box must clear its own flag and leave the two neighbours as they were.
             Find<QCheckBox>(p, "includeSeparationAll")->setChecked(false);
         },
         [](const GOColorRemapRule& r) {
             EXPECT_TRUE(r.GetIncludeSeparationNone());
             EXPECT_FALSE(r.GetIncludeSeparationAll());
             EXPECT_TRUE(r.GetIncludeProcessSeparations());
         }},
        // A colour-space rule of device RGB becomes a device RGB range.
        {"range From box",
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceTypePopup")->setCurrentIndex(2); },
         [](GMOvColorRemapDataPane& p) { Box(p, "redFrom")->setValue(12.5); },
         [](const GOColorRemapRule& r) {
             EXPECT_EQ(r.GetRangeColorType(), 2);
             EXPECT_EQ(Ranges(r), (std::vector<double>{12.5, 100, 0, 100, 0, 100, 0, 0}));
         }},
        {"CMYK range To box",
         [](GMOvColorRemapDataPane& p) {
             // The range starts as device RGB and has to be moved to entry 2, device CMYK, before
             // the black boxes belong to the stored range. Black is the fourth component, so its
             // To value is the last of the eight numbers.
             Popup(p, "sourceTypePopup")->setCurrentIndex(2);
             Popup(p, "rangeSpacePopup")->setCurrentIndex(2);
         },
         [](GMOvColorRemapDataPane& p) { Box(p, "blackTo")->setValue(33.333); },
         [](const GOColorRemapRule& r) {
             // The boxes keep two decimals: 33.333 is rounded to 33.33 when it is set, and the
             // rounded value is what reaches the rule.
             EXPECT_EQ(Ranges(r), (std::vector<double>{0, 100, 0, 100, 0, 100, 0, 33.33}));
         }},
        {"range space",
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceTypePopup")->setCurrentIndex(2); },
         [](GMOvColorRemapDataPane& p) { Popup(p, "rangeSpacePopup")->setCurrentIndex(4); },
         [](const GOColorRemapRule& r) { EXPECT_EQ(r.GetRangeColorType(), 5); }},
        // From "Keep" no colour space carries over: the user swatch, full "Black".
        {"target Color", [](GMOvColorRemapDataPane&) {},
         [](GMOvColorRemapDataPane& p) { Popup(p, "targetTypePopup")->setCurrentIndex(2); },
         [](const GOColorRemapRule& r) {
             EXPECT_EQ(r.GetTargetKind(), 2001);
             EXPECT_EQ(r.GetTargetColorType(), 0);
             EXPECT_EQ(ColorantName(TargetColor(r)), "Black");
         }},
        {"target colour kind CalRGB",
         [](GMOvColorRemapDataPane& p) { Popup(p, "targetTypePopup")->setCurrentIndex(2); },
         [](GMOvColorRemapDataPane& p) { Popup(p, "targetColorKindPopup")->setCurrentIndex(5); },
         [](const GOColorRemapRule& r) {
             EXPECT_EQ(r.GetTargetColorType(), 5);
             EXPECT_EQ(TargetColor(r).GetColorSpace()->GetType(), GOColorSpaceResource::kCalRGB);
         }},
        {"target separation",
         [](GMOvColorRemapDataPane& p) { Popup(p, "targetTypePopup")->setCurrentIndex(1); },
         [](GMOvColorRemapDataPane& p) { Popup(p, "targetColorSpacePopup")->setCurrentIndex(6); },
         [](const GOColorRemapRule& r) {
             // Entry 6 of this popup is stored as 8, so index plus one does not hold here as it
             // does for entry 2, which is stored as 3. As "Keep" had no colour to bring along, the
             // separation starts as "Black".
             EXPECT_EQ(r.GetTargetColorType(), 8);
             EXPECT_EQ(ColorantName(TargetColor(r)), "Black");
         }},
        {"overprint On", [](GMOvColorRemapDataPane&) {},
         [](GMOvColorRemapDataPane& p) { Find<QRadioButton>(p, "overprintOn")->click(); },
         [](const GOColorRemapRule& r) { EXPECT_EQ(r.GetOverprint(), 2); }},
        {"overprint Off", [](GMOvColorRemapDataPane&) {},
         [](GMOvColorRemapDataPane& p) { Find<QRadioButton>(p, "overprintOff")->click(); },
         [](const GOColorRemapRule& r) { EXPECT_EQ(r.GetOverprint(), 0); }},
        {"source channel Spot color",
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceTypePopup")->setCurrentIndex(3); },
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceChannelPopup")->setCurrentIndex(5); },
         [](const GOColorRemapRule& r) { EXPECT_EQ(r.GetSourceChannel(), 4); }},
        {"target channel CMYK",
         [](GMOvColorRemapDataPane& p) { Popup(p, "sourceTypePopup")->setCurrentIndex(3); },
         [](GMOvColorRemapDataPane& p) { Popup(p, "targetChannelPopup")->setCurrentIndex(5); },
         [](const GOColorRemapRule& r) { EXPECT_EQ(r.GetTargetChannel(), 5); }},
        {"ICC tagged box",
         [](GMOvColorRemapDataPane& p) {
             // The ICC box belongs to special kind entry 7 of the colour kind popup, which is
             // reached through "Color" and not through "Color Space".
             Popup(p, "sourceTypePopup")->setCurrentIndex(1);
             Popup(p, "sourceColorKindPopup")->setCurrentIndex(7);
         },
         [](GMOvColorRemapDataPane& p) {
             Find<QCheckBox>(p, "includeICCTagged")->setChecked(false);
         },
         [](const GOColorRemapRule& r) { EXPECT_FALSE(r.GetIncludeICCBased()); }},
        {"gray slider of a gray colour",
         [](GMOvColorRemapDataPane& p) {
             Popup(p, "sourceTypePopup")->setCurrentIndex(1);
             Popup(p, "sourceColorKindPopup")->setCurrentIndex(1);
         },
         [](GMOvColorRemapDataPane& p) {
             auto* grid = Find<GQUIGrayColoredSliderGrid>(p, "sourceGrayGrid");
             // The slider is looked up inside its own grid. The pane holds further grids of the
             // same class, such as the one for the tint, and a search over the whole pane by the
             // slider's name could end in a different one.
             grid->findChild<GQUIColoredSlider*>(QStringLiteral("graySlider"))->SetValue(0.25);
         },
         [](const GOColorRemapRule& r) {
             GOColorSpec colour;
             r.GetSourceColor(colour);
             GTable<double> components;
             colour.GetValue()->GetComponents(components);
             // A failed ASSERT leaves this lambda only, so the read of component 0 below is
             // guarded while the signal count in the loop is still checked.
             ASSERT_EQ(components.GetCount(), 1);
             EXPECT_DOUBLE_EQ(components[0], 0.25);
         }},
    };
    // Every case gets a new rule and a new pane. The edits would otherwise build on one another,
    // and a value that is already set gives no change and therefore no signal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorRemapRule rule;
        GMOvColorRemapDataPane pane(&rule, false);
        c.prepare(pane);
        QSignalSpy spy(&pane, SIGNAL(valueChanged()));
        c.edit(pane);
        c.check(rule);
        EXPECT_EQ(spy.count(), 1);
    }
}

// "Color" with the black kind stores the special kind; it survives a detour through "Color
// Space" because the colour-kind popup keeps its entry.
TEST_F(GMOvColorRemapDataPaneTest, TheSpecialBlackKindComesBackThroughTheKindPopup) {
    GOColorRemapRule rule;
    GMOvColorRemapDataPane pane(&rule, false);
    Popup(pane, "sourceTypePopup")->setCurrentIndex(1);
    // Entries 7 and 8 are not colour types. They store source kind 1003 and differ in the special
    // range: 3000 for entry 7 and 3001 for entry 8.
    Popup(pane, "sourceColorKindPopup")->setCurrentIndex(8);
    EXPECT_EQ(rule.GetSourceKind(), 1003);
    EXPECT_EQ(rule.GetSpecialRange(), 3001);
    EXPECT_EQ(Page(pane, "sourceColorStack"), 4);
    // Page 0 of a card is its buttons page. A special kind stands for no single colour that could
    // be picked or grabbed, so the card turns to page 1.
    EXPECT_EQ(Page(pane, "sourceColorCard"), 1);
    // The detour changes the source kind to 1000. On the way back "Color" has to look at the kind
    // popup, still on entry 8, and store 1003 again; a fixed 1001 would lose the black kind.
    Popup(pane, "sourceTypePopup")->setCurrentIndex(0);
    EXPECT_EQ(rule.GetSourceKind(), 1000);
    Popup(pane, "sourceTypePopup")->setCurrentIndex(1);
    EXPECT_EQ(rule.GetSourceKind(), 1003);
    EXPECT_EQ(rule.GetSpecialRange(), 3001);
    Popup(pane, "sourceColorKindPopup")->setCurrentIndex(7);
    EXPECT_EQ(rule.GetSpecialRange(), 3000);
    // Back to a colour kind: one colour of that kind.
    Popup(pane, "sourceColorKindPopup")->setCurrentIndex(5);
    EXPECT_EQ(rule.GetSourceKind(), 1001);
    EXPECT_EQ(rule.GetSourceColorType(), 5);
    EXPECT_EQ(Page(pane, "sourceColorStack"), 2);
    EXPECT_EQ(Page(pane, "sourceColorCard"), 0);
}

// "Channel" hides the target popup, shows the channel popup and moves the target to a channel;
// leaving it brings the target back to "Keep".
TEST_F(GMOvColorRemapDataPaneTest, ChannelSourcesHaveChannelTargets) {
    GOColorRemapRule rule;
    // The target starts as a colour space and not as "Keep". This makes both moves visible: to
    // 2003 when "Channel" is chosen, and to 2000 afterwards, not back to 2002.
    rule.SetTargetKind(2002);
    GMOvColorRemapDataPane pane(&rule, false);
    Popup(pane, "sourceTypePopup")->setCurrentIndex(3);
    EXPECT_EQ(rule.GetSourceKind(), 1008);
    EXPECT_EQ(rule.GetTargetKind(), 2003);
    EXPECT_FALSE(Shown(pane, "targetTypePopup"));
    EXPECT_TRUE(Shown(pane, "targetChannelPopup"));
    EXPECT_EQ(Page(pane, "targetStack"), 3);
    // A new rule's target channel is magenta.
    EXPECT_EQ(Popup(pane, "targetChannelPopup")->currentIndex(), 1);
    // The source channel is not the spot colour yet, so there is no colour to choose: the card is
    // on page 1 and the label for the spot name is hidden.
    EXPECT_EQ(Page(pane, "sourceChannelCard"), 1);
    EXPECT_FALSE(Shown(pane, "sourceSpotLabel"));
    Popup(pane, "sourceChannelPopup")->setCurrentIndex(5);
    EXPECT_EQ(rule.GetSourceChannel(), 4);
    EXPECT_TRUE(Shown(pane, "sourceSpotLabel"));
    EXPECT_EQ(Page(pane, "sourceChannelCard"), 0);
    // The target popup has one more entry than the source popup, "CMYK", with a separator on
    // either side. "Spot color" is therefore entry 7 here and entry 5 on the source side, but both
    // store channel 4.
    Popup(pane, "targetChannelPopup")->setCurrentIndex(7);
    EXPECT_EQ(rule.GetTargetChannel(), 4);
    EXPECT_TRUE(Shown(pane, "targetSpotLabel"));
    EXPECT_EQ(Page(pane, "targetChannelCard"), 0);

    Popup(pane, "sourceTypePopup")->setCurrentIndex(0);
    EXPECT_EQ(rule.GetTargetKind(), 2000);
    EXPECT_TRUE(Shown(pane, "targetTypePopup"));
    EXPECT_FALSE(Shown(pane, "targetChannelPopup"));
    EXPECT_EQ(Popup(pane, "targetTypePopup")->currentText(), QStringLiteral("Keep"));
    EXPECT_EQ(Page(pane, "targetStack"), 0);
}

// A stored channel without an entry leaves the popup without selection and the rule as it was.
TEST_F(GMOvColorRemapDataPaneTest, AChannelWithoutEntryIsLeftAsItIs) {
    GOColorRemapRule rule;
    rule.SetSourceKind(1008);
    // Neither popup has an entry for 7. Filling the pane must not write the popup's selection
    // back, or opening such a rule would already change it.
    rule.SetSourceChannel(7);
    rule.SetTargetKind(2003);
    GMOvColorRemapDataPane pane(&rule, false);
    EXPECT_EQ(Popup(pane, "sourceChannelPopup")->currentIndex(), -1);
    EXPECT_EQ(rule.GetSourceChannel(), 7);
}

// The catch-all rule hides the source popup and shows "All other" over an empty page.
TEST_F(GMOvColorRemapDataPaneTest, TheCatchAllRuleShowsAllOther) {
    GOColorRemapRule rule;
    rule.SetSourceKind(1004);
    GMOvColorRemapDataPane pane(&rule, false);
    EXPECT_FALSE(Shown(pane, "sourceTypePopup"));
    // The label and the popup exclude each other: a new rule shows the popup and hides this label,
    // the catch-all rule does the reverse.
    EXPECT_TRUE(Shown(pane, "allOtherLabel"));
    EXPECT_EQ(Text(pane, "allOtherLabel"), QStringLiteral("All other"));
    EXPECT_EQ(Page(pane, "sourceStack"), 4);
}

// Stored RGB ranges on the 0 to 255 scale: 0..50 percent shows 0.00 and 127.50; the boxes stop
// at 255; 255.00 read back stores 100.
TEST_F(GMOvColorRemapDataPaneTest, RGBRangesOnTheByteScale) {
    // Set before the pane is built, so the boxes are filled on the 0 to 255 scale from the start.
    // The rule itself keeps percent on either scale.
    GQUIPreferenceBridge::Instance().SetRGBValuesInPercent(false);
    GOColorRemapRule rule;
    const double ranges[8] = {0, 50, 0, 100, 0, 100, 0, 0};
    rule.SetSourceKind(1002);
    rule.SetRanges(2, ranges);
    GMOvColorRemapDataPane pane(&rule, false);
    EXPECT_EQ(Page(pane, "rangeStack"), 1);
    EXPECT_EQ(Box(pane, "redFrom")->text(), QStringLiteral("0.00"));
    // The stored 50 percent is shown as 50 * 255 / 100 = 127.50.
    EXPECT_EQ(Box(pane, "redTo")->text(), QStringLiteral("127.50"));
    EXPECT_EQ(Box(pane, "greenTo")->text(), QStringLiteral("255.00"));
    EXPECT_EQ(Text(pane, "redUnit"), QStringLiteral("/255"));
    // From never above To: the From box stops at the To value.
    EXPECT_DOUBLE_EQ(Box(pane, "redFrom")->maximum(), 127.5);
    EXPECT_DOUBLE_EQ(Box(pane, "redTo")->minimum(), 0.0);
    // 300 lies above the scale, so the box cuts it to its maximum of 255.00, and 255 / 255 * 100
    // stores 100. A conversion of the typed number itself would have stored more than 100 percent.
    Box(pane, "redTo")->setValue(300.0);
    EXPECT_EQ(Box(pane, "redTo")->text(), QStringLiteral("255.00"));
    EXPECT_EQ(Ranges(rule), (std::vector<double>{0, 100, 0, 100, 0, 100, 0, 0}));
    // 51 / 255 * 100 = 20, which lands in slot 0 of the rule. The limit works both ways: the To
    // box now has 51 as its lowest value.
    Box(pane, "redFrom")->setValue(51.0);
    EXPECT_EQ(Ranges(rule), (std::vector<double>{20, 100, 0, 100, 0, 100, 0, 0}));
    EXPECT_DOUBLE_EQ(Box(pane, "redTo")->minimum(), 51.0);
}

// Switching the preference while the pane is open relabels and rescales without touching the
// rule.
TEST_F(GMOvColorRemapDataPaneTest, ThePreferenceRescalesTheShownRGBRanges) {
    GOColorRemapRule rule;
    // The blue pair sits in slots 4 and 5 and differs from the full range, so its box shows
    // whether the scaling reaches the other components. Range type 5, calibrated RGB, uses the
    // same grid as device RGB.
    const double ranges[8] = {10, 40, 0, 100, 20, 60, 0, 0};
    rule.SetSourceKind(1002);
    rule.SetRanges(5, ranges);
    GMOvColorRemapDataPane pane(&rule, false);
    EXPECT_EQ(Popup(pane, "rangeSpacePopup")->currentIndex(), 4);
    EXPECT_EQ(Page(pane, "rangeStack"), 1);
    const struct {
        bool percent;
        const char* unit;
        const char* redFrom;
        const char* redTo;
        // On the 0 to 255 scale 10 percent is 25.50, 40 is 102.00 and 60 is 153.00. The third
        // state repeats the first, so errors from converting back and forth would show.
        const char* blueTo;
    } states[] = {
        {true, "%", "10.00", "40.00", "60.00"},
        {false, "/255", "25.50", "102.00", "153.00"},
        {true, "%", "10.00", "40.00", "60.00"},
    };
    // Rescaling sets new values and limits in the boxes. None of that is a user edit, so the count
    // must still be 0 after three switches; an announcement here would also mean that rounded
    // numbers could be written to the rule.
    QSignalSpy spy(&pane, SIGNAL(valueChanged()));
    for (const auto& state : states) {
        SCOPED_TRACE(state.unit);
        GQUIPreferenceBridge::Instance().SetRGBValuesInPercent(state.percent);
        for (const char* unit : {"redUnit", "greenUnit", "blueUnit"})
            EXPECT_EQ(Text(pane, unit), QString::fromLatin1(state.unit));
        EXPECT_EQ(Box(pane, "redFrom")->text(), QString::fromLatin1(state.redFrom));
        EXPECT_EQ(Box(pane, "redTo")->text(), QString::fromLatin1(state.redTo));
        EXPECT_EQ(Box(pane, "blueTo")->text(), QString::fromLatin1(state.blueTo));
        EXPECT_EQ(Ranges(rule), (std::vector<double>{10, 40, 0, 100, 20, 60, 0, 0}));
    }
    EXPECT_EQ(spy.count(), 0);
}

// Ranges typed for device gray come back after calibrated gray had narrower ones: the limits of
// 50..80 do not clip 10..20.
TEST_F(GMOvColorRemapDataPaneTest, RangesComeBackUnclippedPerRangeSpace) {
    GOColorRemapRule rule;
    GMOvColorRemapDataPane pane(&rule, false);
    Popup(pane, "sourceTypePopup")->setCurrentIndex(2);
    Popup(pane, "rangeSpacePopup")->setCurrentIndex(0);
    EXPECT_EQ(rule.GetRangeColorType(), 1);
    // The boxes start at 0 and 100 and limit each other, so To may come down to 20 first and From
    // then goes up to 10 below it.
    Box(pane, "grayTo")->setValue(20);
    Box(pane, "grayFrom")->setValue(10);
    Popup(pane, "rangeSpacePopup")->setCurrentIndex(3);
    EXPECT_EQ(rule.GetRangeColorType(), 4);
    EXPECT_EQ(Page(pane, "rangeStack"), 0);
    // Calibrated gray shares page 0 and the same two boxes with device gray but has ranges of its
    // own, which still stand at 0 and 100. The 10 and 20 just typed must not appear here.
    EXPECT_EQ(Box(pane, "grayFrom")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Box(pane, "grayTo")->text(), QStringLiteral("100.00"));
    Box(pane, "grayFrom")->setValue(50);
    Box(pane, "grayTo")->setValue(80);
    EXPECT_EQ(Ranges(rule), (std::vector<double>{50, 80, 0, 0, 0, 0, 0, 0}));
    // At this moment the boxes hold 50 and 80, so the To box accepts nothing below 50. Loading the
    // remembered 20 under that limit would give 50; the old limits have to be out of the way
    // before the values are set.
    Popup(pane, "rangeSpacePopup")->setCurrentIndex(0);
    EXPECT_EQ(Box(pane, "grayFrom")->text(), QStringLiteral("10.00"));
    EXPECT_EQ(Box(pane, "grayTo")->text(), QStringLiteral("20.00"));
    EXPECT_EQ(Ranges(rule), (std::vector<double>{10, 20, 0, 0, 0, 0, 0, 0}));
    // "Calibrated RGB" shows the RGB grid and stores range space 5.
    Popup(pane, "rangeSpacePopup")->setCurrentIndex(4);
    EXPECT_EQ(rule.GetRangeColorType(), 5);
    EXPECT_EQ(Page(pane, "rangeStack"), 1);
}

// The source colour-space page: a stored 9 shows the separation entry with its boxes; the
// include boxes show and store their own flags only.
TEST_F(GMOvColorRemapDataPaneTest, TheSeparationChoiceShowsItsIncludeBoxes) {
    GOColorRemapRule rule;
    // With 9 set, the popup shows the same entry as for 8, and the rule reads 8 once the pane has
    // been built. One flag is cleared beforehand, so the three boxes cannot pass by all showing
    // the same state.
    rule.SetSourceColorType(9);
    rule.SetIncludeSeparationNone(false);
    GMOvColorRemapDataPane pane(&rule, false);
    EXPECT_EQ(Popup(pane, "sourceColorSpacePopup")->currentText(),
              QStringLiteral("Separation, DeviceN and NChannel"));
    EXPECT_EQ(Page(pane, "includeOptionsStack"), 0);
    EXPECT_FALSE(Find<QCheckBox>(pane, "includeSeparationNone")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(pane, "includeSeparationAll")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(pane, "includeProcessSeparations")->isChecked());
    EXPECT_EQ(Find<QCheckBox>(pane, "includeSeparationAll")->text(),
              QStringLiteral("Include separation All (registration color)"));
    EXPECT_EQ(rule.GetSourceColorType(), 8);

    // A new rule choosing the separation entry: all three boxes checked, all three flags kept.
    GOColorRemapRule fresh;
    // A second rule with its own pane, since the first already stands on the separation entry and
    // could not show the boxes appearing.
    GMOvColorRemapDataPane freshPane(&fresh, false);
    EXPECT_EQ(Page(freshPane, "includeOptionsStack"), 1);
    Popup(freshPane, "sourceColorSpacePopup")->setCurrentIndex(7);
    EXPECT_EQ(fresh.GetSourceColorType(), 8);
    EXPECT_EQ(Page(freshPane, "includeOptionsStack"), 0);
    for (const char* name :
         {"includeSeparationNone", "includeSeparationAll", "includeProcessSeparations"})
        EXPECT_TRUE(Find<QCheckBox>(freshPane, name)->isChecked()) << name;
    EXPECT_TRUE(fresh.GetIncludeSeparationNone());
    EXPECT_TRUE(fresh.GetIncludeSeparationAll());
    EXPECT_TRUE(fresh.GetIncludeProcessSeparations());
    // Another choice hides the boxes again.
    Popup(freshPane, "sourceColorSpacePopup")->setCurrentIndex(6);
    // This popup stores its index plus one: entry 6 gives 7, and entry 7 gave 8 before.
    EXPECT_EQ(fresh.GetSourceColorType(), 7);
    EXPECT_EQ(Page(freshPane, "includeOptionsStack"), 1);
}

// The target colour-space page: the separation choice without a colour shows "Black" and the
// buttons page; a stored separation shows its name.
TEST_F(GMOvColorRemapDataPaneTest, TheSeparationTargetShowsItsName) {
    const struct {
        const char* name;
        const char* colorant; // null: no target colour
        const char* shown;
    } cases[] = {
        {"no colour", nullptr, "Black"},
        {"a stored separation", "Gold", "Gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorRemapRule rule;
        rule.SetTargetKind(2002);
        rule.SetTargetColorType(8);
        // Without a colorant the rule has type 8 but no target colour at all, so the label has to
        // fall back to the default name "Black".
        if (c.colorant)
            rule.SetTargetColor(
                GOColorSpec(GOObjectFactory::CreateSeparationSpace(
                                GetSharedScratchDoc(), GBuffer(c.colorant), 0, 0.2, 0.9, 0),
                            std::make_unique<GOTintValue>(1.0)));
        GMOvColorRemapDataPane pane(&rule, false);
        EXPECT_EQ(Popup(pane, "targetColorSpacePopup")->currentText(),
                  QStringLiteral("Separation"));
        EXPECT_EQ(Page(pane, "targetStack"), 1);
        EXPECT_TRUE(Shown(pane, "targetSeparationLabel"));
        EXPECT_EQ(Text(pane, "targetSeparationLabel"), QString::fromLatin1(c.shown));
        // The separation target is a colour the user may choose, so its card is on the buttons
        // page in both cases, whether or not a colour is stored.
        EXPECT_EQ(Page(pane, "targetSeparationCard"), 0);
    }
}

// Without the colour lookup and the current-colour hook no pick or grab button exists.
TEST_F(GMOvColorRemapDataPaneTest, NoButtonsWithoutTheHostsServices) {
    GOColorRemapRule rule;
    GMOvColorRemapDataPane pane(&rule, false);
    EXPECT_TRUE(pane.findChildren<QToolButton*>().isEmpty());
    // The second argument allows picking, and it alone brings the buttons: neither a lookup nor a
    // hook is installed here. Five cards and two empty ones make the seven expected below.
    GMOvColorRemapDataPane withPick(&rule, true);
    // Pick buttons on the five cards of the colour, channel and separation pages, and on the
    // two empty cards; no grab buttons.
    EXPECT_EQ(withPick.findChildren<QToolButton*>().size(), 7);
}

// A colour on a "Color" page by key.
TEST_F(GMOvColorRemapDataPaneTest, ColoursShownOnTheColorPage) {
    GOColorRemapRule rule;
    GMOvColorRemapDataPane pane(&rule, false);
    // The page description is put together by hand from the source side's widgets. The free
    // functions ShowColorOnPage and ColorFromSliders work on such a description, so they can be
    // called here directly with any colour, without going through the rule.
    GMOvColorRemapColorPage page;
    page.mPopup = Popup(pane, "sourceColorKindPopup");
    page.mRGBGrid = Find<GQUIRGBColoredSliderGrid>(pane, "sourceRGBGrid");
    page.mCMYKView = Find<GovCmykSlidersView>(pane, "sourceCMYKView");
    page.mLabGrid = Find<GQUILabColoredSliderGrid>(pane, "sourceLabGrid");
    page.mGrayGrid = Find<GQUIGrayColoredSliderGrid>(pane, "sourceGrayGrid");
    page.mTintGrid = Find<GQUIGrayColoredSliderGrid>(pane, "sourceTintGrid");
    page.mTintLabel = Find<QLabel>(pane, "sourceTintLabel");
    page.mAlternateLabel = Find<QLabel>(pane, "sourceAlternateLabel");
    page.mProfileLabel = Find<QLabel>(pane, "sourceProfileLabel");

    // A Separation: its name and tint.
    const GOColorSpec gold(GOObjectFactory::CreateSeparationSpace(GetSharedScratchDoc(),
                                                                  GBuffer("Gold"), 0, 0.2, 0.9, 0),
                           std::make_unique<GOTintValue>(0.4));
    // Key 0 stands for colours that keep their own colour space, here a Separation. Its single
    // component goes to the tint slider.
    ShowColorOnPage(0, gold, nullptr, page);
    EXPECT_EQ(page.mTintLabel->text(), QStringLiteral("Gold"));
    EXPECT_FALSE(page.mTintLabel->isHidden());
    EXPECT_FALSE(page.mTintGrid->isHidden());
    EXPECT_DOUBLE_EQ(page.mTintGrid->GetValue(), 0.4);
    GOColorSpec built;
    page.mTintGrid->SetValue(0.7);
    // The slider supplies the value and the colour passed in supplies the colour space. The result
    // is therefore "Gold" at 0.7, not at the 0.4 of the colour that was shown.
    ColorFromSliders(0, page, gold, nullptr, built);
    EXPECT_EQ(ColorantName(built), "Gold");
    GTable<double> components;
    built.GetValue()->GetComponents(components);
    ASSERT_EQ(components.GetCount(), 1);
    EXPECT_DOUBLE_EQ(components[0], 0.7);

    // DeviceN: neither name nor tint.
    GODocument model(true);
    // A DeviceN colour also comes under key 0, but it has no single name or tint. The label and
    // slider left visible by "Gold" must be hidden again.
    const GOColorSpec deviceN(GOObjectFactory::CreateProcessDeviceNSpace(model.GetPDFDoc()));
    ShowColorOnPage(0, deviceN, nullptr, page);
    EXPECT_TRUE(page.mTintLabel->isHidden());
    EXPECT_TRUE(page.mTintGrid->isHidden());

    // An ICCBased colour whose alternate is DeviceCMYK.
    const GBuffer noProfile("not a profile");
    GMemoryInStream data(noProfile);
    // Four components, each from 0 to 1. The call below names no alternate space; with four
    // components the page has to show device CMYK.
    const GTable<GOObjectFactory::Range> ranges{{0, 1}, {0, 1}, {0, 1}, {0, 1}};
    GOColorSpaceResource* icc =
        GOObjectFactory::CreateICCBasedSpace(model.GetPDFDoc(), data, 4, ranges);
    ShowColorOnPage(0,
                    GOColorSpec(icc, std::make_unique<GOColorNValue>(GTable<double>{0, 0, 0, 1})),
                    nullptr, page);
    EXPECT_EQ(page.mAlternateLabel->text(), QStringLiteral("Alternate Color Space: Device CMYK"));
    EXPECT_TRUE(page.mProfileLabel->text().startsWith(QStringLiteral("ICC Profile Name: ")));

    // Lab: L 50 of 0..100 is half the slider, and half the slider is L 50 again.
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(model.GetPDFDoc(), true);
    ShowColorOnPage(6, GOColorSpec(lab, std::make_unique<GOLabValue>(50, 0, 0)), nullptr, page);
    double l = 0;
    double a = 0;
    double b = 0;
    page.mLabGrid->GetLab(l, a, b);
    // The sliders run from 0 to 1. L is divided by 100, so 50 becomes 0.5; a runs from -128 to
    // 127, so 0 becomes (0 + 128) / 255, slightly right of the middle.
    EXPECT_DOUBLE_EQ(l, 0.5);
    EXPECT_DOUBLE_EQ(a, 128.0 / 255.0);
    // The colour passed in is empty, yet the result is Lab: for key 6 the colour space follows
    // from the key and needs no earlier colour.
    ColorFromSliders(6, page, GOColorSpec(), nullptr, built);
    ASSERT_EQ(built.GetColorSpace()->GetType(), GOColorSpaceResource::kLab);
    built.GetValue()->GetComponents(components);
    EXPECT_DOUBLE_EQ(components[0], 50.0);
    // Compared with a tolerance, because 128 / 255 has no exact binary value and scaling it back
    // need not give exactly 0.
    EXPECT_NEAR(components[1], 0.0, 1e-9);
    EXPECT_EQ(page.mPopup->currentIndex(), 6);

    // Key 0 on an empty colour: full tint of the default separation.
    GOColorSpec empty;
    // Held in a shared object for the rest of the test, so the raw pointer passed on below stays
    // valid during the call.
    const GSharedObject<GOColorSpaceResource> black(
        GMOvColorRemapData::CreateDefaultSeparationSpace());
    ColorFromSliders(0, page, GOColorSpec(), black.Get(), empty);
    EXPECT_EQ(ColorantName(empty), "Black");
    GTable<double> tint;
    empty.GetValue()->GetComponents(tint);
    ASSERT_EQ(tint.GetCount(), 1);
    // The tint slider was put at 0.7 earlier in this test, but an empty colour has no tint the
    // slider could stand for. The result must be full tint, 1.0.
    EXPECT_DOUBLE_EQ(tint[0], 1.0);
}

// Channels and popup entries: separators are never chosen by value.
TEST_F(GMOvColorRemapDataPaneTest, ChannelEntriesOfBothPopups) {
    QComboBox source;
    QComboBox target;
    FillChannelPopup(&source, kColorRemapSourceSide);
    FillChannelPopup(&target, kColorRemapTargetSide);
    // The source popup has four channels, a separator and "Spot color", which makes 6. The target
    // popup adds "CMYK" and a second separator, which makes 8.
    ASSERT_EQ(source.count(), 6);
    ASSERT_EQ(target.count(), 8);
    EXPECT_EQ(target.itemText(5), QStringLiteral("CMYK"));
    EXPECT_EQ(target.itemText(7), QStringLiteral("Spot color"));
    const struct {
        QComboBox* popup;
        int32_t side;
        int32_t channel;
        int index;
    } cases[] = {
        {&source, kColorRemapSourceSide, 0, 0}, {&source, kColorRemapSourceSide, 3, 3},
        {&source, kColorRemapSourceSide, 4, 5}, {&source, kColorRemapSourceSide, 5, -1},
        {&target, kColorRemapTargetSide, 2, 2}, {&target, kColorRemapTargetSide, 5, 5},
        {&target, kColorRemapTargetSide, 4, 7}, {&target, kColorRemapTargetSide, 6, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        SelectChannelInPopup(c.popup, c.channel, c.side);
        EXPECT_EQ(c.popup->currentIndex(), c.index);
        // With no entry selected there is no channel to read back, so the round trip is checked
        // only for rows that have an entry.
        if (c.index >= 0) {
            EXPECT_EQ(ChannelFromPopup(c.popup, c.side), c.channel);
        }
    }
    // Code can make a separator current by its index, though a user cannot. Entry 4 then reads as
    // channel 5, the same as the "CMYK" entry right below it.
    target.setCurrentIndex(4);
    EXPECT_EQ(ChannelFromPopup(&target, kColorRemapTargetSide), 5);
}

// The dialog: a new rule opens as "Color Space", device RGB, "Keep", overprint "Keep"; Cancel
// after changing every field returns null and leaves the rule; OK returns an equal copy.
TEST_F(GMOvColorRemapDataPaneTest, TheDialogWorksOnACopy) {
    {
        // The driver has to exist before EditRule is called, because that call does not return
        // while the dialog is open. The function given here runs against the open dialog and must
        // end with a click on a button, or the test would hang.
        ModalDriver<GMOvChangeColorRemapRule> driver([](GMOvChangeColorRemapRule* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Color Remap Rule"));
            EXPECT_EQ(Popup(*dialog, "sourceTypePopup")->currentText(),
                      QStringLiteral("Color Space"));
            EXPECT_EQ(Popup(*dialog, "sourceColorSpacePopup")->currentText(),
                      QStringLiteral("Device RGB"));
            EXPECT_EQ(Popup(*dialog, "targetTypePopup")->currentText(), QStringLiteral("Keep"));
            EXPECT_TRUE(Find<QRadioButton>(*dialog, "overprintKeep")->isChecked());
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        // EditRule returns a raw pointer that the caller owns, hence the unique_ptr. A null
        // argument asks for a new rule; accepted without an edit, it must equal a default one.
        std::unique_ptr<GOColorRemapRule> made(GMOvChangeColorRemapRule::EditRule(nullptr));
        ASSERT_NE(made, nullptr);
        ExpectEqualRules(*made, GOColorRemapRule());
    }

    // The rule differs from a default one in source kind, ranges, target and overprint, so a
    // dialog that started from a new rule and not from the given one would be noticed. The copy
    // taken below is the reference for the later comparisons.
    GOColorRemapRule given;
    const double ranges[8] = {5, 95, 0, 100, 0, 100, 0, 100};
    given.SetSourceKind(1002);
    given.SetRanges(3, ranges);
    given.SetTargetKind(2002);
    given.SetTargetColorType(2);
    given.SetOverprint(0);
    const GOColorRemapRule before(given);
    {
        ModalDriver<GMOvChangeColorRemapRule> driver([](GMOvChangeColorRemapRule* dialog) {
            // The edits move through several source kinds, because each page writes other fields
            // of the rule. They touch ranges, kinds, colours, overprint and an include flag, so a
            // single field written to the caller's rule would show after Cancel.
            Box(*dialog, "cyanFrom")->setValue(40);
            Popup(*dialog, "rangeSpacePopup")->setCurrentIndex(1);
            Popup(*dialog, "sourceTypePopup")->setCurrentIndex(1);
            Popup(*dialog, "sourceColorKindPopup")->setCurrentIndex(3);
            Popup(*dialog, "targetTypePopup")->setCurrentIndex(2);
            Find<QRadioButton>(*dialog, "overprintOn")->click();
            Popup(*dialog, "sourceTypePopup")->setCurrentIndex(0);
            Popup(*dialog, "sourceColorSpacePopup")->setCurrentIndex(7);
            Find<QCheckBox>(*dialog, "includeSeparationNone")->setChecked(false);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        EXPECT_EQ(GMOvChangeColorRemapRule::EditRule(&given), nullptr);
    }
    ExpectEqualRules(given, before);
    {
        ModalDriver<GMOvChangeColorRemapRule> driver([](GMOvChangeColorRemapRule* dialog) {
            EXPECT_EQ(Popup(*dialog, "sourceTypePopup")->currentText(),
                      QStringLiteral("Color Range"));
            // Opened again on the same rule, the dialog shows 5.00 and not the 40 typed before
            // Cancel, so the dropped edits left no trace.
            EXPECT_EQ(Box(*dialog, "cyanFrom")->text(), QStringLiteral("5.00"));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        std::unique_ptr<GOColorRemapRule> copy(GMOvChangeColorRemapRule::EditRule(&given));
        ASSERT_NE(copy, nullptr);
        // OK without an edit still returns a new object. The caller deletes the result, and
        // returning the given rule would free one it does not own.
        EXPECT_NE(copy.get(), &given);
        ExpectEqualRules(*copy, before);
    }
    // OK after an edit returns the edit.
    {
        ModalDriver<GMOvChangeColorRemapRule> driver([](GMOvChangeColorRemapRule* dialog) {
            Find<QRadioButton>(*dialog, "overprintKeep")->click();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        std::unique_ptr<GOColorRemapRule> edited(GMOvChangeColorRemapRule::EditRule(&given));
        ASSERT_NE(edited, nullptr);
        // 1 is "Keep". The given rule stays at 0, Off: the dialog never writes to it, even on OK,
        // and taking over the edit is left to the caller.
        EXPECT_EQ(edited->GetOverprint(), 1);
        EXPECT_EQ(given.GetOverprint(), 0);
    }
}

// The Qt side of the editor's classes: bases, one signal each, no slots; the pane answers a
// cast to its observer part.
TEST_F(GMOvColorRemapDataPaneTest, MetaObjects) {
    const struct {
        const QMetaObject* meta;
        const QMetaObject* base;
        const char* className;
        std::vector<const char*> signalList;
    } rows[] = {
        {&GMOvColorRemapDataPane::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvColorRemapDataPane",
         {"valueChanged()"}},
        {&GMOvColorRemapColorSpacePane::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvColorRemapColorSpacePane",
         {"valueChanged()"}},
        {&GMOvColorRemapToColorspacePane::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvColorRemapToColorspacePane",
         {"valueChanged()"}},
        {&GMOvColorRemapGrayToCMYKPane::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvColorRemapGrayToCMYKPane",
         {"valueChanged()"}},
        {&GMOvColorRemapOverprintPane::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvColorRemapOverprintPane",
         {"valueChanged()"}},
        {&GMOvChangeColorRemapRule::staticMetaObject,
         &GQUIWindow::staticMetaObject,
         "GMOvChangeColorRemapRule",
         {}},
        {&GMOvColorExampleCard::staticMetaObject,
         &QStackedLayout::staticMetaObject,
         "GMOvColorExampleCard",
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_STREQ(row.meta->className(), row.className);
        // Every class has one static meta object, so comparing the addresses is enough to compare
        // the base classes.
        EXPECT_EQ(row.meta->superClass(), row.base);
        std::vector<QByteArray> signalList;
        // Starting at methodOffset() leaves out what the class inherits. Otherwise QWidget's own
        // signals and slots would be counted, and the check that there are no slots would fail.
        for (int i = row.meta->methodOffset(); i < row.meta->methodCount(); ++i) {
            const QMetaMethod method = row.meta->method(i);
            EXPECT_NE(method.methodType(), QMetaMethod::Slot) << method.methodSignature().data();
            if (method.methodType() == QMetaMethod::Signal)
                signalList.push_back(method.methodSignature());
        }
        // An ASSERT, because the loop below uses one index for both lists. Classes without a
        // signal of their own have an empty list here and pass through the loop without a
        // comparison.
        ASSERT_EQ(signalList.size(), row.signalList.size());
        for (size_t i = 0; i < signalList.size(); ++i)
            EXPECT_EQ(signalList[i], QByteArray(row.signalList[i]));
    }
    GOColorRemapRule rule;
    GMOvColorRemapDataPane pane(&rule, false);
    // qt_metacast returns an untyped pointer. The observer part is a second base and need not
    // start at the address of the pane, so the expected value goes through a static_cast, which
    // applies the offset.
    EXPECT_EQ(pane.qt_metacast("GObserver"), static_cast<GObserver*>(&pane));
    EXPECT_EQ(pane.qt_metacast("GMOvColorRemapDataPane"), &pane);
}

} // namespace gmovcolorremapdatapanetest
