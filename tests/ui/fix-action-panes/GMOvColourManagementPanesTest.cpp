// The panes of the colour-management, colour-conversion, alternate-to-CMYK, ICC tagging and
// untagging and default-colour-space actions over their real visitors: each shows its action's
// defaults, each widget writes the value it stands for, the rebuilt pane shows it and the written
// record reads back. Profiles come from icc-profiles-free.
#include "actiontool/GmtCMMDataActionList.h"
#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOICCSpace.h"
#include "pdf/objects/GAScratchDoc.h"
#include "tests/TestTools.h"
#include "tests/ui/IccChooserDriving.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovColorManagementCategoryPane.h"
#include "ui/GovColorManagementPane.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/check-action-panes/GMOvCheckDefaultColors.h"
#include "ui/check-action-panes/GMOvCheckICCTag.h"
#include "ui/fix-action-panes/GMOvChangeColorManagement.h"
#include "ui/fix-action-panes/GMOvChangeConvertAltToCMYK.h"
#include "ui/fix-action-panes/GMOvChangeConvertColor.h"
#include "ui/fix-action-panes/GMOvChangeDefaultColors.h"
#include "ui/fix-action-panes/GMOvChangeICCTagColor.h"
#include "ui/fix-action-panes/GMOvChangeRemoveICCTagColor.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/select-action-panes/GMOvSelectDefaultColors.h"
#include "ui/select-action-panes/GMOvSelectICCTag.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/colour/GOColorSpaceTypeValue.h"
#include "visitors/colour/GOICCSpaceValue.h"
#include "visitors/colour/GOUniformColorSpaceValue.h"
#include "visitors/colour/NamedColorSpace.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcolourmanagementpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Kind;
using boundwidgets::ReadBackStored;
using iccchooser::ChooseNone;
using iccchooser::ChooseProfile;
using iccchooser::Profile;
using iccchooser::ProfileHandle;
using iccchooser::ProfileOfSpace;
using iccchooser::SameProfile;

// Both paths are checked in SetUp, so the test bodies use them without a null check. This one also
// serves as the RGB profile that has to disappear from a chooser restricted to another kind of
// space.
const std::string kSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kGrayProfile = "/usr/share/color/icc/Gray.icc";

// Gives the profile's description as a std::string so it can be compared with the stored "ICCName"
// and "ICCProfileDescription" settings and with the names NameOf builds. A null handle gives an
// empty string instead of a crash.
std::string Description(const ProfileHandle& profile) {
    GString text;
    if (!profile.IsNull())
        profile->GetDescription(text);
    return QStringFromGString(text).toStdString();
}

// Common fixture of the tests here. It adds the need for the two profile files to what
// LandedPaneTest provides.
class GMOvColourManagementPanesTest : public panetest::LandedPaneTest {
protected:
    // Runs before the body of each test. A file that can't be loaded shows up as a null handle,
    // and the message then names the path and the package it comes from.
    void SetUp() override {
        QZV_NEED(!Profile(kSRGB).IsNull(), kSRGB + " (icc-profiles-free)");
        QZV_NEED(!Profile(kGrayProfile).IsNull(), kGrayProfile + " (icc-profiles-free)");
    }
};

// Finds a widget by type and object name at any depth below the pane, and gives null when either
// doesn't match. Where several widgets share one setting, the later ones carry a suffix, so
// "FillStrokeType#3" is the third combo box of that key. Several callers use the result unchecked,
// so a renamed widget crashes there instead of failing an expectation.
template <class W>
W* Child(const QWidget* pane, const char* name) {
    return pane->findChild<W*>(QString::fromLatin1(name));
}

// A null combo box gives an empty list, so a widget that wasn't found fails the comparison with
// the expected items rather than crashing the run.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Collects the labels at every depth below the pane, in the order findChildren returns them. The
// expected lists are compared whole and in order, so a label that is added, moved or brought in by
// a nested widget changes the result.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Reads a setting as type T and returns a copy. If the key holds nothing of that type, the
// expectation fails with the key's name and T() is returned, so the test goes on and doesn't
// dereference null. T has to match the type the visitor uses for the key, for example int32_t for
// "State" and bool for "AllObjectsSame".
template <typename T>
T Held(const GOVisitorBase& visitor, const char* key) {
    // The value pointer taken below points into this object, so the handle has to stay alive until
    // the value is copied out.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : T();
}

// Puts a value into a visitor before its pane is built. Callers spell out T because it decides
// which GConcreteValueImp is created: a plain 1 meant for a key of another type would be stored as
// an int.
template <typename T>
void Store(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
    // Runs after every single write, so several Store calls in a row leave the visitor loaded from
    // the settings at each step.
    visitor.LoadSettings();
}

// ---------------------------------------------------------------------------------------------
// The widgets bound by handlers, one table over the ten panes.

struct BoundCase {
    // Number of the action or check to create. The visitor made from it picks the pane class
    // through Build, and that class is then compared with paneClass.
    int32_t id;
    const char* paneClass;
    // An entry holds the widget's object name, its kind, the setting it writes and the stored
    // values behind its choices. Widget and key differ for repeated widgets: "FillStrokeType#2" is
    // driven, but "FillStrokeType" is read. Check boxes leave the value list empty.
    std::vector<Bound> bound;
};

// Takes each widget through the same round: show the default, change it, compare the setting,
// build the pane again, then read the stored record. A new handler-bound widget needs just a line
// in the table.
TEST_F(GMOvColourManagementPanesTest, BoundWidgetsShowWriteAndReadBack) {
    // The value lists are in item order and hold what is stored, not the index. For
    // "ColorSpaceType" the items Gray, RGB, CMYK and Lab stand for 2, 3, 4 and 8, so choosing the
    // second item stores 3.
    const std::vector<BoundCase> cases = {
        {2007,
         "GMOvChangeConvertColor",
         {{"ChangeFillColor", Kind::kBox, "ChangeFillColor", {}},
          {"ChangeStrokeColor", Kind::kBox, "ChangeStrokeColor", {}}}},
        {2066,
         "GMOvChangeICCTagColor",
         {{"ReplaceAlreadyTagged", Kind::kBox, "ReplaceAlreadyTagged", {}}}},
        {3186, "GMOvChangeConvertAltToCMYK", {{"IgnoreGray", Kind::kBox, "IgnoreGray", {}}}},
        {2074,
         "GMOvChangeRemoveICCTagColor",
         {{"Fill", Kind::kBox, "Fill", {}},
          {"Stroke", Kind::kBox, "Stroke", {}},
          {"BlendCS", Kind::kBox, "BlendCS", {}}}},
        {3200, "GMOvChangeDefaultColors", {{"OnlyIfAbsent", Kind::kBox, "OnlyIfAbsent", {}}}},
        {3202,
         "GMOvCheckDefaultColors",
         {{"CheckPDFX3", Kind::kRadio, "CheckPDFX3", {"false", "true"}}}},
        {3201,
         "GMOvSelectDefaultColors",
         {{"CheckPDFX3", Kind::kRadio, "CheckPDFX3", {"false", "true"}}}},
        {3171,
         "GMOvCheckICCTag",
         {{"CheckType", Kind::kRadio, "CheckType", {"0", "1", "2"}},
          {"FillStrokeType", Kind::kCombo, "FillStrokeType", {"0", "1", "2"}},
          {"FillStrokeType#2", Kind::kCombo, "FillStrokeType", {"0", "1", "2"}},
          {"FillStrokeType#3", Kind::kCombo, "FillStrokeType", {"0", "1", "2"}},
          {"ColorSpaceType", Kind::kCombo, "ColorSpaceType", {"2", "3", "4", "8"}}}},
        {4521,
         "GMOvSelectICCTag",
         {{"CheckType", Kind::kRadio, "CheckType", {"0", "1", "2"}},
          {"FillStrokeType", Kind::kCombo, "FillStrokeType", {"0", "1", "2"}},
          {"FillStrokeType#2", Kind::kCombo, "FillStrokeType", {"0", "1", "2"}},
          {"FillStrokeType#3", Kind::kCombo, "FillStrokeType", {"0", "1", "2"}},
          {"ColorSpaceType", Kind::kCombo, "ColorSpaceType", {"2", "3", "4", "8"}}}},
    };
    for (const BoundCase& c : cases) {
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(testing::Message() << c.id << " " << b.widget);
            // A fresh visitor for each widget keeps the write of one from changing the default the
            // next is compared with. This matters for the three "FillStrokeType" combo boxes,
            // which share a key.
            const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
            ASSERT_NE(visitor, nullptr);
            // Declared outside the inner block because the value is still needed after the first
            // pane is gone.
            std::string expected;
            {
                // The block destroys this pane before the second one is built, so the rebuilt pane
                // can take its state from the visitor alone.
                const auto pane = Build(visitor.get());
                ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
                const std::string stored = boundwidgets::ValueText(*visitor, b.key);
                EXPECT_EQ(boundwidgets::Shown(pane.get(), b), stored) << "the default";
                // Connected after Build, so signals sent while the pane is being set up aren't
                // counted.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // Drive gets the current value and returns the text it expects to find afterwards.
                // The check that follows proves that the widget really moved to another value;
                // without it a widget that does nothing could pass the remaining comparisons.
                expected = boundwidgets::Drive(pane.get(), b, stored);
                EXPECT_NE(expected, stored);
                EXPECT_EQ(boundwidgets::ValueText(*visitor, b.key), expected);
                EXPECT_GE(changed.count(), 1);
            }
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(boundwidgets::Shown(rebuilt.get(), b), expected) << "the rebuilt pane";
            // The last step leaves the widgets out: the value has to survive being written to a
            // record and read into another visitor.
            const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(boundwidgets::ValueText(*read, b.key), expected) << "the stored record";
        }
    }
}

// Pins the visible wording: labels and combo box items first, then check box texts, then the radio
// buttons of the two default-colour-space panes. Nothing is clicked, so all texts are those of a
// pane in its default state.
TEST_F(GMOvColourManagementPanesTest, TextsAndItems) {
    struct Case {
        int32_t id;
        QStringList labels;
        // Pairs of object name and full item list. An empty list means that no combo box is
        // checked for this id, as with 2074 and 3200.
        std::vector<std::pair<const char*, QStringList>> combos;
    };
    // Shared by the check and the select pane, whose three rows each have a combo box with these
    // same items.
    const QStringList fillStroke = {"Fill", "Stroke", "Fill and/or Stroke"};
    const QStringList spaces = {"Gray", "RGB", "CMYK", "Lab"};
    const std::vector<Case> cases = {
        {2007,
         {"Convert color to", "Apply to"},
         {{"ConvertToType", {"gray", "RGB", "CMYK", "spot color"}}}},
        {2066,
         {"Objects with color space", "must be tagged with ICC profile"},
         {{"ColorSpace", spaces}}},
        {2074, {"Apply to"}, {}},
        {3200, {"Gray", "RGB", "CMYK"}, {}},
        {3171,
         {"of the object must be ICC tagged", "of the object must not be ICC tagged",
          "and color space", "must be tagged with ICC profile"},
         {{"FillStrokeType", fillStroke},
          {"FillStrokeType#2", fillStroke},
          {"FillStrokeType#3", fillStroke},
          {"ColorSpaceType", spaces}}},
        {4521,
         {"of the object is ICC tagged", "of the object is not ICC tagged", "and color space",
          "that are tagged with ICC profile"},
         {{"FillStrokeType", fillStroke},
          {"FillStrokeType#2", fillStroke},
          {"FillStrokeType#3", fillStroke},
          {"ColorSpaceType", spaces}}},
    };
    // Without the id in the trace, a failing label list wouldn't tell which pane it came from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        const auto pane = Build(visitor.get());
        EXPECT_EQ(LabelsOf(pane.get()), c.labels);
        for (const auto& combo : c.combos)
            EXPECT_EQ(ItemsOf(Child<QComboBox>(pane.get(), combo.first)), combo.second)
                << combo.first;
    }
    const struct {
        // One box per entry, and each entry gets its own visitor and pane, so the same id may
        // appear several times.
        int32_t id;
        const char* widget;
        const char* text;
    } boxes[] = {
        {3186, "IgnoreGray", "Do not convert if alternate color space is gray"},
        {2074, "Fill", "Fill color"},
        {2074, "Stroke", "Stroke color"},
        {2074, "BlendCS", "Blending color spaces"},
        {2066, "ReplaceAlreadyTagged", "Change ICC profile if object is already tagged"},
        {2066, "StateFill", "Fill color"},
        {2066, "StateStroke", "Stroke color"},
        {3200, "OnlyIfAbsent", "Only set a default color space if currently absent"},
        {2007, "ChangeFillColor", "Fill color"},
        {2007, "ChangeStrokeColor", "Stroke color"},
    };
    for (const auto& b : boxes) {
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(b.id));
        const auto pane = Build(visitor.get());
        // The lookup asks for GvvCheckBoxWithVariable, so a plain QCheckBox of the same name would
        // not be found and the assertion would fail.
        auto* box = Child<GvvCheckBoxWithVariable>(pane.get(), b.widget);
        ASSERT_NE(box, nullptr) << b.widget;
        EXPECT_EQ(box->text(), QString::fromUtf8(b.text));
    }
    // The check and the select are expected to show the same two texts in the same order, the one
    // stored as "false" first.
    for (int32_t id : {3202, 3201}) {
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        const auto pane = Build(visitor.get());
        QStringList texts;
        for (const QRadioButton* button : pane->findChildren<QRadioButton*>())
            texts << button->text();
        EXPECT_EQ(texts, QStringList({"Default color spaces are used",
                                      "Default color spaces are not as defined by PDF/X-3"}));
    }
}

// ---------------------------------------------------------------------------------------------
// Convert colour.

std::unique_ptr<GOVLibraryColor>* gLookupColour = nullptr;
// Counts calls of the lookup below, including those that deliver no colour. A test resets it
// before use because it keeps its value from one test to the next.
int32_t gLookupCalls = 0;

// Installed as a plain function pointer, so what it hands out comes from the globals above. With
// no colour set, or with an empty pointer behind gLookupColour, it returns 0 and leaves out
// untouched; this is how a test plays a cancelled lookup.
int32_t ColourManagementPanesLookup(int32_t, std::unique_ptr<GOVLibraryColor>& out) {
    ++gLookupCalls;
    if (!gLookupColour || !*gLookupColour)
        return 0;
    // Hands over a clone, so the caller owns its result and the test's colour stays in place for a
    // further call.
    out = (*gLookupColour)->Clone();
    return 2;
}

// Installs a colour lookup for the length of a scope and puts the earlier one back at its end,
// even if an assertion leaves the test early. Otherwise the lookup would stay installed and Load
// could appear in tests that expect it hidden.
class ScopedLookup {
public:
    explicit ScopedLookup(GOVColorLookupCallback callback)
        : mPrevious(InstallColorLookupCallback(callback)) {}
    ~ScopedLookup() { InstallColorLookupCallback(mPrevious); }
    // A copy would restore the earlier callback a second time, possibly while the original is
    // still meant to be in force.
    ScopedLookup(const ScopedLookup&) = delete;
    ScopedLookup& operator=(const ScopedLookup&) = delete;

private:
    GOVColorLookupCallback mPrevious;
};

// The combo box stands for two settings, "ToRepositoryColor" and "ConvertToType". The first half
// checks which item a stored pair shows, the second which pair an item writes. No lookup is
// installed here, so Load has to stay hidden throughout.
TEST_F(GMOvColourManagementPanesTest, ConvertColorTargetsAndSpotWidgets) {
    using Type = GOColorSpaceResource::ColorSpaceType;
    // What a visitor holds and the item it shows.
    const struct {
        // When this is true the type no longer matters: 520 and 513 both show item 3, the spot
        // colour. When it is false, 520, 513 and 514 show items 0, 1 and 2, and a type without an
        // item of its own, such as 1028, falls back to item 0.
        bool toRepository;
        int32_t type;
        int shown;
    } shownCases[] = {{false, 520, 0}, {false, 513, 1}, {false, 514, 2},
                      {true, 520, 3},  {true, 513, 3},  {false, 1028, 0}};
    for (const auto& c : shownCases) {
        SCOPED_TRACE(testing::Message() << c.toRepository << " " << c.type);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2007));
        // Both settings are stored before Build because the pane's first state is what is being
        // checked.
        Store<bool>(*visitor, "ToRepositoryColor", c.toRepository);
        Store<Type>(*visitor, "ConvertToType", static_cast<Type>(c.type));
        const auto pane = Build(visitor.get());
        auto* combo = Child<QComboBox>(pane.get(), "ConvertToType");
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), c.shown);
        auto* preview = Child<GMOvRenderedPane>(pane.get(), "ColorSpec");
        auto* load = Child<QPushButton>(pane.get(), "Load");
        ASSERT_TRUE(preview && load);
        // The pane itself is never shown, so isVisible() would be false for all its children.
        // isVisibleTo(pane) tells whether the widget would be visible if the pane were.
        EXPECT_EQ(preview->isVisibleTo(pane.get()), c.shown == 3);
        EXPECT_FALSE(load->isVisibleTo(pane.get())) << "no colour lookup installed";
    }

    // Each item writes its pair; without the lookup Load never shows.
    const struct {
        // Item 0 comes last on purpose. The visitor is shared by the four rounds and starts at
        // item 0, and a QComboBox sends no change signal when it is set to the index it already
        // has. Coming from item 3, the last round is a real change.
        int index;
        int32_t type;
        bool toRepository;
    } writeCases[] = {{1, 513, false}, {2, 514, false}, {3, 32, true}, {0, 520, false}};
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2007));
    for (const auto& c : writeCases) {
        SCOPED_TRACE(c.index);
        {
            const auto pane = Build(visitor.get());
            auto* combo = Child<QComboBox>(pane.get(), "ConvertToType");
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            combo->setCurrentIndex(c.index);
            // Two settings are written, yet the pane reports one change.
            EXPECT_EQ(changed.count(), 1);
            // The spot colour item writes 32 as its type together with true. The other three items
            // write their own type and set the flag back to false, as the last round shows after
            // the spot round.
            EXPECT_EQ(int32_t(Held<Type>(*visitor, "ConvertToType")), c.type);
            EXPECT_EQ(Held<bool>(*visitor, "ToRepositoryColor"), c.toRepository);
            auto* preview = Child<GMOvRenderedPane>(pane.get(), "ColorSpec");
            EXPECT_EQ(preview->isVisibleTo(pane.get()), c.toRepository);
            // The size is the same in all rounds, whether the preview is visible or not.
            EXPECT_EQ(preview->size(), QSize(60, 60));
            EXPECT_FALSE(Child<QPushButton>(pane.get(), "Load")->isVisibleTo(pane.get()));
        }
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        EXPECT_EQ(int32_t(Held<Type>(*read, "ConvertToType")), c.type);
        EXPECT_EQ(Held<bool>(*read, "ToRepositoryColor"), c.toRepository);
        // Built from the visitor after the first pane is gone, so the index has to come from the
        // stored pair. For the third round this shows that 32 with true leads back to item 3.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Child<QComboBox>(rebuilt.get(), "ConvertToType")->currentIndex(), c.index);
    }
}

// Follows a colour from the lookup through the Load button into the "ColorSpec" setting, then
// repeats the click with a lookup that delivers nothing. The visitor is shared by both parts, so
// the second can show that the first colour survives.
TEST_F(GMOvColourManagementPanesTest, ConvertColorLoadsTheLookedUpColour) {
    // A separation space has one component, so the colour needs a single tint. The 0.5 given here
    // is the number looked for in the stored setting further down.
    GOColorSpaceResource* gold = GOObjectFactory::CreateSeparationSpace(
        GetSharedScratchDoc(), GBuffer("Gold"), 0, 0.2, 0.9, 0);
    auto colour = std::make_unique<GOVLibraryColor>(
        GString("Gold"), GOColorSpec(gold, std::make_unique<GOTintValue>(0.5)));
    // The global is pointed at a local variable, so it is valid no longer than this test runs and
    // is cleared at the end.
    gLookupColour = &colour;
    gLookupCalls = 0;
    // Installed before a pane is built. With a lookup in place Load depends on the chosen item
    // alone: hidden for gray, shown for the spot colour.
    const ScopedLookup lookup(&ColourManagementPanesLookup);

    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2007));
    {
        const auto pane = Build(visitor.get());
        auto* combo = Child<QComboBox>(pane.get(), "ConvertToType");
        auto* load = Child<QPushButton>(pane.get(), "Load");
        EXPECT_FALSE(load->isVisibleTo(pane.get())) << "gray is chosen";
        combo->setCurrentIndex(3);
        EXPECT_TRUE(load->isVisibleTo(pane.get()));
        // Created after the combo box was moved, so the count covers the click on Load and not the
        // change of item.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        load->click();
        EXPECT_EQ(gLookupCalls, 1);
        EXPECT_GE(changed.count(), 1);
        const GOColorSpec stored = Held<GOColorSpec>(*visitor, "ColorSpec");
        ASSERT_TRUE(stored.HasColorSpace());
        // The target has to be the separation space itself and not a converted colour, so both the
        // type of the space and the tint are compared.
        EXPECT_EQ(stored.GetColorSpace()->GetType(), GOColorSpaceResource::kSeparation);
        GTable<double> components;
        stored.GetValue()->GetComponents(components);
        ASSERT_EQ(components.GetCount(), 1);
        EXPECT_DOUBLE_EQ(components[0], 0.5);
    }
    // A cancelled lookup writes nothing.
    std::unique_ptr<GOVLibraryColor> none;
    // Points at an empty pointer rather than at nothing, so the callback runs but returns 0
    // without a colour.
    gLookupColour = &none;
    {
        const auto pane = Build(visitor.get());
        // No item is chosen in this pane. Load is visible at once because the spot colour choice
        // of the first part is still in the visitor.
        EXPECT_TRUE(Child<QPushButton>(pane.get(), "Load")->isVisibleTo(pane.get()));
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        Child<QPushButton>(pane.get(), "Load")->click();
        EXPECT_EQ(changed.count(), 0);
    }
    // The patch colour stays (the record keeps it in the list's object repository, which the
    // editor's tests read back).
    const GOColorSpec kept = Held<GOColorSpec>(*visitor, "ColorSpec");
    ASSERT_TRUE(kept.HasColorSpace());
    EXPECT_EQ(kept.GetColorSpace()->GetType(), GOColorSpaceResource::kSeparation);
    // Both colours are locals of this test, so the global must not keep the address of one of
    // them.
    gLookupColour = nullptr;
}

// ---------------------------------------------------------------------------------------------
// ICC tagging fix.

TEST_F(GMOvColourManagementPanesTest, ICCTagColorWritesTheProfileAndDropsItForAnotherSpace) {
    // One visitor serves the whole test. The first pane chooses RGB and a profile, the second has
    // to show that choice and then switches to Lab, which has to clear it.
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2066));
    {
        const auto pane = Build(visitor.get());
        auto* combo = Child<QComboBox>(pane.get(), "ColorSpace");
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), 0) << "Gray by default";
        // The pane keeps a chooser for each of the four spaces and shows one at a time. The object
        // name of the current page tells which one it is.
        auto* stack = pane->findChild<QStackedLayout*>();
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->count(), 4);
        EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("ICCProfileGray"));
        combo->setCurrentIndex(1);
        EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("ICCProfileRGB"));
        EXPECT_EQ(Held<int32_t>(*visitor, "ColorSpace"), 1);
        // Created after the switch to RGB, so the single signal expected is that of the profile
        // choice.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        ASSERT_TRUE(
            ChooseProfile(Child<GovSelectICCProfilePane>(pane.get(), "ICCProfileRGB"), kSRGB));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(Held<int32_t>(*visitor, "ColorSpace"), 1);
        // Choosing a profile fills two settings that belong together: the space that carries the
        // profile and the name shown for it. The space is compared through its profile, because
        // the setting holds a space object and not the profile handle.
        const auto space = Held<GSharedObject<GOICCSpace>>(*visitor, "ScratchDocICCSpace");
        EXPECT_TRUE(SameProfile(ProfileOfSpace(space.Get()), Profile(kSRGB)));
        EXPECT_EQ(QStringFromGString(Held<GString>(*visitor, "ICCName")).toStdString(),
                  Description(Profile(kSRGB)));
    }
    {
        // The rebuilt pane shows RGB with sRGB chosen; the record keeps both.
        const auto pane = Build(visitor.get());
        EXPECT_EQ(Child<QComboBox>(pane.get(), "ColorSpace")->currentIndex(), 1);
        auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCProfileRGB");
        // The mode is checked as well as the profile, since a chooser can also stand at "None".
        EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile);
        EXPECT_TRUE(SameProfile(chooser->GetSelectedProfile(), Profile(kSRGB)));
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        EXPECT_EQ(Held<int32_t>(*read, "ColorSpace"), 1);

        // Lab drops the profile and shows the Lab chooser.
        Child<QComboBox>(pane.get(), "ColorSpace")->setCurrentIndex(3);
        EXPECT_EQ(pane->findChild<QStackedLayout*>()->currentWidget()->objectName(),
                  QStringLiteral("ICCProfileLab"));
        // The stored number isn't the item index: RGB is item 1 and stores 1, but Lab is item 3
        // and stores 5.
        EXPECT_EQ(Held<int32_t>(*visitor, "ColorSpace"), 5);
        // Name and space have to go together. If one stayed, the record would name a profile that
        // doesn't belong to the chosen space.
        EXPECT_TRUE(Held<GString>(*visitor, "ICCName").IsEmpty());
        EXPECT_TRUE(Held<GSharedObject<GOICCSpace>>(*visitor, "ScratchDocICCSpace").IsNull());
    }
    const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
    EXPECT_TRUE(Held<GString>(*read, "ICCName").IsEmpty());
}

// Two boxes share the one setting "State": 1 is both, 2 is fill alone, 3 is stroke alone and 0 is
// neither. One click on "StateFill" from the default 1 clears it and leaves stroke alone, so 3; a
// second click sets it again and gives 1.
TEST_F(GMOvColourManagementPanesTest, ICCTagColorStateFromTheTwoBoxes) {
    // Clicks from the default (both checked) and the state each leaves.
    const struct {
        // Clicked in this order on one pane. The entry with the same box twice proves that a box
        // can be switched off and on again.
        std::vector<const char*> clicks;
        int32_t state;
    } cases[] = {
        {{"StateFill"}, 3},
        {{"StateStroke"}, 2},
        {{"StateFill", "StateStroke"}, 0},
        {{"StateFill", "StateFill"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2066));
        // The expected states hold only when both boxes start checked, so another default has to
        // stop the test here.
        ASSERT_EQ(Held<int32_t>(*visitor, "State"), 1);
        {
            const auto pane = Build(visitor.get());
            EXPECT_TRUE(Child<GvvCheckBoxWithVariable>(pane.get(), "StateFill")->isChecked());
            EXPECT_TRUE(Child<GvvCheckBoxWithVariable>(pane.get(), "StateStroke")->isChecked());
            for (const char* box : c.clicks)
                Child<GvvCheckBoxWithVariable>(pane.get(), box)->click();
            EXPECT_EQ(Held<int32_t>(*visitor, "State"), c.state);
        }
        const auto rebuilt = Build(visitor.get());
        // The reverse direction: fill is checked for 1 and 2, stroke for 1 and 3. State 0 leaves
        // both unchecked, and the rebuilt pane must not fall back to the default.
        EXPECT_EQ(Child<GvvCheckBoxWithVariable>(rebuilt.get(), "StateFill")->isChecked(),
                  c.state == 1 || c.state == 2);
        EXPECT_EQ(Child<GvvCheckBoxWithVariable>(rebuilt.get(), "StateStroke")->isChecked(),
                  c.state == 1 || c.state == 3);
        // The visitor read back is a temporary that lives to the end of the statement, which is
        // enough because Held returns a copy.
        EXPECT_EQ(Held<int32_t>(*ReadBackStored(*visitor), "State"), c.state);
    }
}

// ---------------------------------------------------------------------------------------------
// Default colour spaces.

TEST_F(GMOvColourManagementPanesTest, DefaultColorsWritesProfileSpacesAndNone) {
    // The three settings have a chooser each and are independent. RGB and Gray are filled while
    // CMYK is never touched, so CMYK shows whether a write reaches a neighbouring key.
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(3200));
    using Space = GSharedObject<GOUniformColorSpace>;
    {
        const auto pane = Build(visitor.get());
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        ASSERT_TRUE(ChooseProfile(Child<GovSelectICCProfilePane>(pane.get(), "RGBTag"), kSRGB));
        ASSERT_TRUE(
            ChooseProfile(Child<GovSelectICCProfilePane>(pane.get(), "GrayTag"), kGrayProfile));
        // Two profiles chosen, two changes reported: each choice commits by itself.
        EXPECT_EQ(changed.count(), 2);
        EXPECT_TRUE(
            SameProfile(ProfileOfSpace(Held<Space>(*visitor, "RGBTag").Get()), Profile(kSRGB)));
        EXPECT_TRUE(SameProfile(ProfileOfSpace(Held<Space>(*visitor, "GrayTag").Get()),
                                Profile(kGrayProfile)));
        // Stays null after both writes, and again after RGB is emptied in the second pane.
        EXPECT_TRUE(Held<Space>(*visitor, "CMYKTag").IsNull());
    }
    {
        const auto pane = Build(visitor.get());
        auto* rgb = Child<GovSelectICCProfilePane>(pane.get(), "RGBTag");
        EXPECT_TRUE(SameProfile(rgb->GetSelectedProfile(), Profile(kSRGB)));
        // A key without space shows "None", not a profile the setting does not hold.
        EXPECT_EQ(Child<GovSelectICCProfilePane>(pane.get(), "CMYKTag")->GetSelectionMode(),
                  GovSelectICCProfilePane::kModeNone);
        // "None" in a chooser writes an empty space and commits.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // Uses the chooser that was just shown to hold sRGB, so "None" really takes something
        // away.
        ASSERT_TRUE(ChooseNone(rgb));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(Held<Space>(*visitor, "RGBTag").IsNull());
        EXPECT_TRUE(Held<Space>(*visitor, "CMYKTag").IsNull());
    }
    // The emptied space also has to come back as empty from the record, not as the profile stored
    // before.
    EXPECT_TRUE(Held<Space>(*ReadBackStored(*visitor), "RGBTag").IsNull());
}

// ---------------------------------------------------------------------------------------------
// ICC tagging check and select.

TEST_F(GMOvColourManagementPanesTest, ICCTagCheckAndSelectRowsAndChooser) {
    // The check and the select use the same widget names and the same settings, so one body covers
    // both.
    for (int32_t id : {3171, 4521}) {
        SCOPED_TRACE(id);
        // "CheckType" 1: "Objects with" checked, its row enabled, the others not.
        {
            const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
            Store<int32_t>(*visitor, "CheckType", 1);
            const auto pane = Build(visitor.get());
            // The numbers of buttons and rows don't run in step: button "CheckType#1" goes with
            // the combo box "FillStrokeType#3", the space combo box and the profile chooser. The
            // rows with the first two combo boxes belong to the other buttons.
            EXPECT_TRUE(Child<QRadioButton>(pane.get(), "CheckType#1")->isChecked());
            EXPECT_FALSE(Child<QComboBox>(pane.get(), "FillStrokeType")->isEnabledTo(pane.get()));
            EXPECT_FALSE(Child<QComboBox>(pane.get(), "FillStrokeType#2")->isEnabledTo(pane.get()));
            // isEnabledTo(pane) looks at the widget and its parents up to the pane, so a row
            // disabled through a container counts as disabled too.
            EXPECT_TRUE(Child<QComboBox>(pane.get(), "FillStrokeType#3")->isEnabledTo(pane.get()));
            EXPECT_TRUE(Child<QComboBox>(pane.get(), "ColorSpaceType")->isEnabledTo(pane.get()));
            EXPECT_TRUE(
                Child<GovSelectICCProfilePane>(pane.get(), "ICCSpace")->isEnabledTo(pane.get()));
        }
        // "CheckType" 3 checks nothing and leaves every part enabled.
        {
            const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
            // A value outside 0 to 2 matches no button. The pane has to accept it and must not
            // pick a button in its place.
            Store<int32_t>(*visitor, "CheckType", 3);
            const auto pane = Build(visitor.get());
            for (const char* button : {"CheckType#0", "CheckType#1", "CheckType#2"})
                EXPECT_FALSE(Child<QRadioButton>(pane.get(), button)->isChecked()) << button;
            for (const char* part : {"FillStrokeType", "FillStrokeType#2", "FillStrokeType#3"})
                EXPECT_TRUE(Child<QComboBox>(pane.get(), part)->isEnabledTo(pane.get())) << part;
        }
        // "ColorSpaceType" 0 selects no item; without a space the chooser shows "None".
        {
            const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
            // 0 is none of the stored values 2, 3, 4 and 8, so the combo box has nothing to select
            // and stands at -1.
            Store<int32_t>(*visitor, "ColorSpaceType", 0);
            const auto pane = Build(visitor.get());
            EXPECT_EQ(Child<QComboBox>(pane.get(), "ColorSpaceType")->currentIndex(), -1);
            auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCSpace");
            EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeNone);
            // IndexOf gives a negative number for a profile that isn't in the list.
            EXPECT_LT(chooser->GetProfiles().IndexOf(Profile(kSRGB)), 0)
                << "kind 0 offers no RGB profile";
        }
        // RGB and sRGB: the space and its description; Lab restricts the chooser and writes again;
        // "None" empties both.
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        {
            const auto pane = Build(visitor.get());
            auto* spaces = Child<QComboBox>(pane.get(), "ColorSpaceType");
            auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCSpace");
            // The space has to be set to RGB first, because the chooser offers profiles of the
            // chosen space and sRGB could not be picked otherwise.
            spaces->setCurrentIndex(1);
            EXPECT_EQ(Held<int32_t>(*visitor, "ColorSpaceType"), 3);
            // Created after the space was changed, so exactly one signal is left for the profile
            // choice.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            ASSERT_TRUE(ChooseProfile(chooser, kSRGB));
            EXPECT_EQ(changed.count(), 1);
            EXPECT_TRUE(SameProfile(
                ProfileOfSpace(Held<GSharedObject<GOICCSpace>>(*visitor, "ICCSpace").Get()),
                Profile(kSRGB)));
            EXPECT_EQ(
                QStringFromGString(Held<GString>(*visitor, "ICCProfileDescription")).toStdString(),
                Description(Profile(kSRGB)));
        }
        {
            EXPECT_EQ(Held<int32_t>(*ReadBackStored(*visitor), "ColorSpaceType"), 3);
            const auto pane = Build(visitor.get());
            auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCSpace");
            EXPECT_TRUE(SameProfile(chooser->GetSelectedProfile(), Profile(kSRGB)));
            // The chooser pointer was taken before this change and is used after it: the same
            // widget gets a new list of profiles, it isn't replaced.
            Child<QComboBox>(pane.get(), "ColorSpaceType")->setCurrentIndex(3);
            EXPECT_EQ(Held<int32_t>(*visitor, "ColorSpaceType"), 8);
            EXPECT_LT(chooser->GetProfiles().IndexOf(Profile(kSRGB)), 0) << "Lab profiles only";
            ASSERT_TRUE(ChooseNone(chooser));
            // As with the tagging fix, the space and its description are emptied together.
            EXPECT_TRUE(Held<GSharedObject<GOICCSpace>>(*visitor, "ICCSpace").IsNull());
            EXPECT_TRUE(Held<GString>(*visitor, "ICCProfileDescription").IsEmpty());
        }
        // A third pane on the same visitor shows that the emptied state is kept and that the sRGB
        // choice doesn't come back.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Child<GovSelectICCProfilePane>(rebuilt.get(), "ICCSpace")->GetSelectionMode(),
                  GovSelectICCProfilePane::kModeNone);
    }
}

// ---------------------------------------------------------------------------------------------
// Colour management.

// The NamedColorSpace keys of one category.
const char* const kProfileKeys[] = {"SourceDeviceGray", "SourceDeviceRGB",  "SourceDeviceCMYK",
                                    "SourceLab",        "TargetDeviceGray", "TargetDeviceRGB",
                                    "TargetDeviceCMYK", "TargetLab"};

// Turns a named space into one string that carries both facts a test needs: "profile " in front
// when it has a profile, then its name. Comparing with "(Default)" therefore proves the name and
// the absence of a profile in one step.
std::string NameOf(const GOVisitorBase& visitor, const std::string& key) {
    const NamedColorSpace space = Held<NamedColorSpace>(visitor, key.c_str());
    return (space.HasProfile() ? "profile " : "") +
           QStringFromGString(space.GetName()).toStdString();
}

// The tab widget with the general and the image settings. It is null if the pane has no such
// child, and callers that don't check rely on it being there.
GovColorManagementPane* TabsOf(const QWidget* pane) {
    return Child<GovColorManagementPane>(pane, "ColorManagement");
}

// Chooses an item by its exact text, so tests don't depend on item order. It returns void because
// ASSERT_GE needs that, and a failed assertion leaves just this helper: the calling test goes on
// with the old item.
void ChooseText(QComboBox* combo, const QString& text) {
    const int at = combo->findText(text, Qt::MatchExactly);
    ASSERT_GE(at, 0) << text.toStdString();
    combo->setCurrentIndex(at);
}

// One change of the engine has to write the whole set of keys anew. The visitor first gets image
// settings that contradict "AllObjectsSame", so the test can tell rewritten keys from untouched
// ones.
TEST_F(GMOvColourManagementPanesTest, ColorManagementAllObjectsSameAndEngineRewriteEveryKey) {
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2095));
    Store<bool>(*visitor, "AllObjectsSame", true);
    Store<int32_t>(*visitor, "CMMMode", 1);
    NamedColorSpace srgb(Profile(kSRGB));
    Store<NamedColorSpace>(*visitor, "SourceDeviceRGB", srgb);
    // Image settings that all objects being the same must clear.
    Store<NamedColorSpace>(*visitor, "SourceDeviceRGB_Images", srgb);
    // Differs from the 2 expected after the rewrite; otherwise the later check couldn't show that
    // the key was written.
    Store<int32_t>(*visitor, "OverrideSourceProfiles_Images", 1);
    Store<int32_t>(*visitor, "RenderingIntent_Images", 3);
    const auto pane = Build(visitor.get());
    // Stops the test if another pane class was built, since the static_cast further down is valid
    // only for this one.
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeColorManagement");
    EXPECT_EQ(Child<QWidget>(pane.get(), "CMMPreset"), nullptr) << "no preset service";
    // With no preset service the pane is the tab widget alone, with margin 0.
    auto* column = qobject_cast<QVBoxLayout*>(pane->layout());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->count(), 1);
    EXPECT_EQ(column->contentsMargins(), QMargins(0, 0, 0, 0));
    GovColorManagementPane* tabs = TabsOf(pane.get());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Images"));
    // The data object behind the tabs already ignores the contradicting image settings when it is
    // loaded: the source override was stored as 1 but reads as 2. The setting itself changes
    // later, with the first commit.
    auto* data = static_cast<GMOvChangeColorManagement*>(pane.get())->GetData();
    EXPECT_TRUE(data->IsAllObjectsSame());
    EXPECT_EQ(data->GetImagesData()->GetSourceOverride(), 2) << "the images keep their defaults";

    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    // The engine has nothing to do with profiles or images, which makes it a good trigger: all
    // other keys that change do so because of the full rewrite.
    auto* engines = tabs->GetGeneralPane()->GetEnginePopup();
    ChooseText(engines, QStringLiteral("Little CMS"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Held<int32_t>(*visitor, "EngineType"), 3);
    EXPECT_EQ(NameOf(*visitor, "SourceDeviceRGB"), "profile " + Description(Profile(kSRGB)));
    // The rewrite must not lose what the general category held: the sRGB source and this mode keep
    // their stored values.
    EXPECT_EQ(Held<int32_t>(*visitor, "CMMMode"), 1);
    // The eight keys of the image category are those of the general one with "_Images" added. Of
    // these, "SourceDeviceRGB_Images" held sRGB before, so at least one has really been cleared.
    for (const char* key : kProfileKeys)
        EXPECT_EQ(NameOf(*visitor, std::string(key) + "_Images"), "(Default)") << key;
    EXPECT_EQ(Held<int32_t>(*visitor, "OverrideSourceProfiles_Images"), 2);
    EXPECT_EQ(Held<int32_t>(*visitor, "OverrideTargetProfiles_Images"), 2);
    // Unlike profiles and overrides, the rendering intent of the images isn't reset and keeps the
    // 3 stored at the start.
    EXPECT_EQ(Held<int32_t>(*visitor, "RenderingIntent_Images"), 3) << "kept";
    // Same as source: the targets hold the default, whatever they were.
    EXPECT_EQ(NameOf(*visitor, "TargetDeviceRGB"), "(Default)");

    const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
    EXPECT_EQ(Held<int32_t>(*read, "EngineType"), 3);
    EXPECT_EQ(NameOf(*read, "SourceDeviceRGB_Images"), "(Default)");
}

// Starts with targets of their own, an sRGB target and an override of 1, then switches back to
// using the source. All four targets and the override have to return to their defaults.
TEST_F(GMOvColourManagementPanesTest, ColorManagementSameAsSourceWritesDefaultTargets) {
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2095));
    Store<int32_t>(*visitor, "CMMMode", 1);
    // Has to be false for the stored target to count. With true, the targets would be defaults
    // from the start and the test would prove nothing.
    Store<bool>(*visitor, "SameAsSource", false);
    NamedColorSpace srgb(Profile(kSRGB));
    Store<NamedColorSpace>(*visitor, "TargetDeviceRGB", srgb);
    Store<int32_t>(*visitor, "OverrideTargetProfiles", 1);
    {
        const auto pane = Build(visitor.get());
        QCheckBox* other = TabsOf(pane.get())->GetGeneralPane()->GetUseOtherTargetCheckBox();
        // The check box means the opposite of the setting: "SameAsSource" false shows it checked,
        // and the click that clears it writes true.
        ASSERT_TRUE(other->isChecked()) << "targets of their own";
        auto* data = static_cast<GMOvChangeColorManagement*>(pane.get())->GetData();
        // Confirms that the stored override of 1 reached the data, so the 2 found after the click
        // is a change.
        EXPECT_EQ(data->GetGeneralData()->GetTargetOverride(), 1);
        other->click();
        EXPECT_TRUE(Held<bool>(*visitor, "SameAsSource"));
        for (const char* key :
             {"TargetDeviceGray", "TargetDeviceRGB", "TargetDeviceCMYK", "TargetLab"})
            EXPECT_EQ(NameOf(*visitor, key), "(Default)") << key;
        EXPECT_EQ(Held<int32_t>(*visitor, "OverrideTargetProfiles"), 2);
    }
    const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
    EXPECT_TRUE(Held<bool>(*read, "SameAsSource"));
}

// A preset service whose importer sets the engine, or cancels.
class ColourManagementPresetImporter : public GOVCMMPresetImporter {
public:
    explicit ColourManagementPresetImporter(bool picks) : mPicks(picks) {}
    // Returning false with the settings untouched plays a cancelled import; returning true tells
    // the pane that the settings were changed. Calls are counted in both cases, so a cancelled
    // import can be told from one that never ran.
    bool ImportPreset(GotColorManagementDatabase& settings) override {
        ++mCalls;
        if (!mPicks)
            return false;
        settings.SetEngineType(1);
        settings.SetBlackPointCompensation(true);
        // With all objects the same, the image settings would fall back to defaults, so this has
        // to be false for the rendering intent set next to reach its "_Images" key.
        settings.SetAllObjectsSame(false);
        settings.GetImagesData()->SetRenderingIntent(4);
        return true;
    }
    // Public, like the counter, because the test reads the importer's state directly through the
    // service.
    bool mPicks;
    int32_t mCalls = 0;
};

class ColourManagementPresetService : public GOVCMMPresetService {
public:
    explicit ColourManagementPresetService(bool picks) : mImporter(picks) {}
    // The importer is a member of the service, so owned is false: the receiver must not delete it,
    // and it lives as long as the service does.
    void CreatePresetImporter(GOVCMMPresetImporterHandle& out) override {
        out.owned = false;
        out.importer = &mImporter;
    }
    ColourManagementPresetImporter mImporter;
};

// Works like ScopedLookup, here for the preset service: the earlier service returns when the scope
// ends. The pointer isn't owned, so the service has to outlive this object.
class ScopedPresetService {
public:
    explicit ScopedPresetService(GOVCMMPresetService* service)
        : mPrevious(InstallCMMPresetService(service)) {}
    ~ScopedPresetService() { InstallCMMPresetService(mPrevious); }
    ScopedPresetService(const ScopedPresetService&) = delete;
    ScopedPresetService& operator=(const ScopedPresetService&) = delete;

private:
    GOVCMMPresetService* mPrevious;
};

TEST_F(GMOvColourManagementPanesTest, ColorManagementPresetImport) {
    // The test relies on a clean start, and the engine test expects a pane without the preset
    // button for the same reason.
    EXPECT_EQ(GetCMMPresetService(), nullptr) << "nothing in the system installs one";
    for (bool picks : {false, true}) {
        SCOPED_TRACE(picks);
        // Declared before the scoped installation, so it is destroyed after it. The service is
        // thus uninstalled while it still exists.
        ColourManagementPresetService service(picks);
        const ScopedPresetService installed(&service);
        const std::unique_ptr<GOVisitorBase> real(CreateVisitor(2095));
        // A stand-in that counts the writes, holding what the action publishes.
        const std::unique_ptr<PaneTestVisitor> visitor = boundwidgets::Mimic(*real);
        // The service has to be installed by now, since the preset button is made along with the
        // pane.
        const auto pane = Build(visitor.get());
        auto* button = Child<QToolButton>(pane.get(), "CMMPreset");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Use color management preset"));
        ASSERT_NE(button->menu(), nullptr);
        ASSERT_EQ(button->menu()->actions().size(), 1);
        QAction* action = button->menu()->actions().first();
        EXPECT_EQ(action->text(), QStringLiteral("Use color management preset"));
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // Taken after Build, so writes made while the pane was being set up don't count.
        const int32_t writesBefore = visitor->mWriteCount;
        // Triggers the action directly, so the menu never has to open and wait for input.
        action->trigger();
        EXPECT_EQ(service.mImporter.mCalls, 1);
        if (!picks) {
            // A cancelled import must not even write the old values again, which is why writes are
            // counted rather than values compared.
            EXPECT_EQ(visitor->mWriteCount, writesBefore);
            EXPECT_EQ(changed.count(), 0);
            continue;
        }
        // All the writes of the import are reported as one change.
        EXPECT_EQ(changed.count(), 1);
        // Every key: the three of the action and twelve per category.
        EXPECT_EQ(visitor->mWriteCount - writesBefore, 3 + 2 * 13);
        // These four values are the ones the importer set, so they prove that its changes
        // travelled through the settings object into the visitor's keys.
        EXPECT_EQ(visitor->Get<int32_t>("EngineType"), 1);
        EXPECT_TRUE(visitor->Get<bool>("UseBlackPointCompensation"));
        EXPECT_FALSE(visitor->Get<bool>("AllObjectsSame"));
        EXPECT_EQ(visitor->Get<int32_t>("RenderingIntent_Images"), 4);
        // When trigger() returns, the tabs are marked for an update that hasn't been carried out
        // yet. A test that wants to read the widgets here would see them before it.
        EXPECT_TRUE(TabsOf(pane.get())->IsUpdatePending());
    }
}

// ---------------------------------------------------------------------------------------------
// Wrong types.

GMOvVisitorPane* MakeDirect(int32_t id, GOVisitorBase* visitor) {
    switch (id) {
    case 2095:
        return new GMOvChangeColorManagement(visitor, nullptr);
    case 2007:
        return new GMOvChangeConvertColor(visitor, nullptr);
    case 2066:
        return new GMOvChangeICCTagColor(visitor, nullptr);
    case 3186:
        return new GMOvChangeConvertAltToCMYK(visitor, nullptr);
    case 2074:
        return new GMOvChangeRemoveICCTagColor(visitor, nullptr);
    case 3200:
        return new GMOvChangeDefaultColors(visitor, nullptr);
    case 3202:
        return new GMOvCheckDefaultColors(visitor, nullptr);
    case 3201:
        return new GMOvSelectDefaultColors(visitor, nullptr);
    case 3171:
        return new GMOvCheckICCTag(visitor, nullptr);
    case 4521:
        return new GMOvSelectICCTag(visitor, nullptr);
    default:
        return nullptr;
    }
}

// Each entry replaces one setting with a value of another type. Constructing the pane directly has
// to raise error 2450, while the factory, given the same visitor, has to return the pane that says
// there are no attributes.
TEST_F(GMOvColourManagementPanesTest, WrongTypesRaise2450AndTheFactoryShowsNoAttributes) {
    const struct {
        int32_t id;
        const char* key;
        // Picks the wrong type: true declares a bool, false the int32_t 4. A key that holds a
        // bool, such as "IgnoreGray", needs false here, and one that holds an int32_t, such as
        // "EngineType", needs true. For keys that hold a space either one is wrong.
        bool asBool;
    } cases[] = {
        {2095, "AllObjectsSame", false},
        {2095, "EngineType", true},
        {2095, "UseBlackPointCompensation", false},
        {2066, "ScratchDocICCSpace", false},
        {2066, "ColorSpace", true},
        {2066, "State", true},
        {3200, "GrayTag", false},
        {3200, "RGBTag", false},
        {3200, "CMYKTag", true},
        {3200, "OnlyIfAbsent", false},
        {3186, "IgnoreGray", false},
        {2074, "BlendCS", false},
        {3202, "CheckPDFX3", false},
        {3201, "CheckPDFX3", false},
        {3171, "CheckType", true},
        {4521, "ColorSpaceType", true},
        {4521, "FillStrokeType", true},
        {2007, "ChangeFillColor", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const std::unique_ptr<GOVisitorBase> real(CreateVisitor(c.id));
        ASSERT_NE(real, nullptr);
        // Guards against a misspelt key. Without this check, Declare would be given a name the
        // pane never asks for.
        ASSERT_TRUE(real->HasSetting(GBuffer(c.key)));
        // The check's settings are those of the select it owns.
        const std::unique_ptr<PaneTestVisitor> test =
            c.id == 3171
                ? boundwidgets::Mimic(*real, {"CheckType", "FillStrokeType", "ColorSpaceType",
                                              "ICCSpace", "ICCProfileDescription"})
            : c.id == 3202 ? boundwidgets::Mimic(*real, {"CheckPDFX3"})
                           : boundwidgets::Mimic(*real);
        // Done after the copy was made, so the one key under test changes its type and the others
        // keep what the real visitor publishes.
        if (c.asBool)
            test->Declare(c.key, true);
        else
            test->Declare(c.key, int32_t(4));
        // Stays 0 if the constructor doesn't throw, so the comparison below fails in that case
        // too. An exception of another type isn't caught here and ends the test.
        int32_t errorId = 0;
        try {
            const std::unique_ptr<GMOvVisitorPane> pane(MakeDirect(c.id, test.get()));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // Parent of the pane the factory makes, so it deletes that pane at the end of the round.
        // It is declared after the visitor and therefore goes first, and the pane never outlives
        // its visitor.
        QWidget window;
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(test.get(), &window);
        // The cast gives null for any other pane, including a normal one built in spite of the
        // wrong type.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovcolourmanagementpanestest
