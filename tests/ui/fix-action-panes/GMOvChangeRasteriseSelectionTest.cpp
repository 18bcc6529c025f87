// The pane of the rasterise fix over the real action: its defaults, each widget writing its
// setting, the boxes that exclude or imply one another (every change reaching the action), the
// fallback group shown only for the page blending space, and the stored record read back.
#include "ui/fix-action-panes/GMOvChangeRasteriseSelection.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;

namespace gmovchangerasteriseselectiontest {

using boundwidgets::Build;
using boundwidgets::Find;

// Clicks and types in the rasterise pane and checks each change twice, on the widgets and in the
// settings of the visitor behind it. Tests over the real action go on to rebuild the pane or read
// the stored record back, which shows that a value left the widgets. The last test uses mimicked
// visitors instead, whose settings can be declared with any value or type and whose writes are
// counted. Settings go in before a pane is built, and clicks run in order, since one box can
// change others.
class GMOvChangeRasteriseSelectionTest : public panetest::LandedPaneTest {};

using Action = GOVChangeRasteriseSelection;

// Takes the name as a literal and converts it for the shared lookup; names are setting keys, with
// "#n" added for the single radio buttons of a group.
template <class W>
W* Named(const QWidget* pane, const char* name) {
    return Find<W>(pane, QString::fromLatin1(name));
}

// The same key finds the box here and its stored value through Held, so one string is enough to
// compare the two.
GvvCheckBoxWithVariable* Box(const QWidget* pane, const char* key) {
    return Named<GvvCheckBoxWithVariable>(pane, key);
}

template <typename T>
T Held(const GOVisitorBase& visitor, const char* key) {
    return panetest::SettingOf<T>(visitor, key);
}

// Asks the field's validator without typing. Only a finished, acceptable text counts; one the
// validator calls intermediate is refused too. The text is a local copy because validate may alter
// the string and position it is given.
bool Accepts(GvvLineEditWithVariable* field, const char* typed) {
    QString text = QString::fromLatin1(typed);
    int position = 0;
    return field->validator()->validate(text, position) == QValidator::Acceptable;
}

// The boxes that act on one another. The rules test writes all five before it builds a pane, so
// none of them is left at the action's default.
const char* const kRuleBoxes[] = {"BlendTo", "IgnoreBlendAndOverprint", "IgnoreOptionalContent",
                                  "ForceIntoSingleImage", "ForceIntoSeparateImages"};

// Follows one action from its defaults through a choice in each kind of control to a rebuilt pane
// and the stored record.
TEST_F(GMOvChangeRasteriseSelectionTest, ShowsTheActionsDefaultsAndStoresEachChoice) {
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // Confirms that the factory delivered this pane before its controls are looked up.
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvChangeRasteriseSelection");
        auto* resolution = Named<GvvLineEditWithVariable>(pane.get(), "Resolution");
        auto* method = Named<QComboBox>(pane.get(), "CompressionMethod");
        auto* space = Named<QComboBox>(pane.get(), "BlendToType");
        auto* placement = Named<QComboBox>(pane.get(), "InsertCopy");
        auto* fallback = Named<QGroupBox>(pane.get(), "BlendFallback");
        ASSERT_TRUE(resolution && method && space && placement && fallback);
        EXPECT_EQ(resolution->text(), QStringLiteral("300"));
        EXPECT_EQ(resolution->width(), 80);
        EXPECT_EQ(method->currentText(), QStringLiteral("JPEG"));
        EXPECT_TRUE(Box(pane.get(), "AntiAliasing")->isChecked());
        EXPECT_TRUE(Box(pane.get(), "IndexImages")->isChecked());
        for (const char* key : {"BlendTo", "IgnoreBlendAndOverprint", "IgnoreOptionalContent",
                                "ForceIntoSingleImage", "ForceIntoSeparateImages", "CreateCopy"})
            EXPECT_FALSE(Box(pane.get(), key)->isChecked()) << key;
        EXPECT_EQ(Box(pane.get(), "IndexImages")->text(),
                  QStringLiteral("Convert new resulting image(s) to indexed color space"));
        // Item 0 is the page blending space. Even so the fallback group is hidden at first,
        // because "BlendTo" is off.
        EXPECT_EQ(space->currentIndex(), 0);
        EXPECT_FALSE(space->isEnabled()) << "blend space only with \"Blend to:\"";
        EXPECT_FALSE(placement->isEnabled()) << "placement only when the originals stay";
        // isHidden gives the group's own state, whereas isVisible would also depend on whether its
        // parents are shown.
        EXPECT_TRUE(fallback->isHidden());
        EXPECT_TRUE(Named<QRadioButton>(pane.get(), "BlendToAlternativeType#0")->isChecked());
        QStringList placements;
        for (int i = 0; i < placement->count(); ++i)
            placements << placement->itemText(i);
        EXPECT_EQ(placements,
                  (QStringList{"at the front of the page", "at the back of the page",
                               "in front of the original content", "behind the original content"}));
        int warnings = 0;
        // Counts the marks as it goes: the loop would pass without a single label, so the total is
        // checked after it.
        for (QLabel* label : pane->findChildren<QLabel*>(QStringLiteral("RasteriseWarning"))) {
            ++warnings;
            EXPECT_EQ(label->toolTip(), QStringLiteral("May cause the result to look different"));
            EXPECT_EQ(label->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
        }
        EXPECT_EQ(warnings, 4);

        // The pane's own writes: resolution, the two enum popups, the fallback radios and the
        // compression.
        resolution->setFocus();
        // Selects the 300 already in the field so that the typed digits replace it and do not join
        // it.
        resolution->selectAll();
        QTest::keyClicks(resolution, QStringLiteral("150"));
        // Return ends the edit, so the number is looked for only after the entry is complete.
        QTest::keyClick(resolution, Qt::Key_Return);
        EXPECT_EQ(Held<int32_t>(*visitor, "Resolution"), 150);
        // The popup already stands on the page blending space, so this one click both enables it
        // and brings up the fallback group.
        Box(pane.get(), "BlendTo")->click();
        EXPECT_TRUE(space->isEnabled());
        EXPECT_FALSE(fallback->isHidden()) << "page blending space";
        space->setCurrentIndex(3);
        EXPECT_EQ(Held<Action::BlendToType>(*visitor, "BlendToType"), Action::kBlendToCMYK);
        EXPECT_TRUE(fallback->isHidden());
        // Goes back to the page space, which brings the fallback radios back and is the state the
        // rebuilt pane and the record are expected to show.
        space->setCurrentIndex(0);
        // Radio #2 and popup item 3 both mean CMYK: the two numberings are not the same, as the
        // popup begins with the page space.
        Named<QRadioButton>(pane.get(), "BlendToAlternativeType#2")->click();
        EXPECT_EQ(Held<Action::BlendToType>(*visitor, "BlendToAlternativeType"),
                  Action::kBlendToCMYK);
        Box(pane.get(), "CreateCopy")->click();
        EXPECT_TRUE(placement->isEnabled());
        // The last item, "behind the original content", is stored as kInsertBelowGroup.
        placement->setCurrentIndex(3);
        EXPECT_EQ(Held<Action::InsertCopyType>(*visitor, "InsertCopy"), Action::kInsertBelowGroup);
        // One choice in the popup sets two settings, the compression type and a quality of 8.
        method->setCurrentIndex(2); // ZIP
        EXPECT_EQ(Held<GOVImageCompressionType>(*visitor, "CompressionType"),
                  kGOVImageCompressionFlate);
        EXPECT_EQ(Held<int32_t>(*visitor, "CompressionQuality"), 8);
    }
    // The first pane ended with its block, so the new one can draw only on what the action holds.
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Named<GvvLineEditWithVariable>(rebuilt.get(), "Resolution")->text(),
              QStringLiteral("150"));
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "CompressionMethod")->currentText(),
              QStringLiteral("ZIP"));
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "BlendToType")->currentIndex(), 0);
    EXPECT_FALSE(Named<QGroupBox>(rebuilt.get(), "BlendFallback")->isHidden());
    EXPECT_TRUE(Named<QRadioButton>(rebuilt.get(), "BlendToAlternativeType#2")->isChecked());
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "InsertCopy")->currentIndex(), 3);
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetResolution(), 150);
    EXPECT_TRUE(stored->GetBlendTo());
    EXPECT_EQ(stored->GetBlendToType(), Action::kBlendToPageSpace);
    EXPECT_EQ(stored->GetBlendToAlternativeType(), Action::kBlendToCMYK);
    EXPECT_TRUE(stored->GetCreateCopy());
    EXPECT_EQ(stored->GetInsertCopy(), Action::kInsertBelowGroup);
    // The getter hands the type out as a plain number, hence the cast of the enum.
    EXPECT_EQ(stored->GetCompressionType(), int32_t(kGOVImageCompressionFlate));
    EXPECT_EQ(stored->GetCompressionQuality(), 8);
}

// Every check box, clicked once on a pane of the stored action, stores its state; the rebuilt
// pane and the read-back record show it.
TEST_F(GMOvChangeRasteriseSelectionTest, EachCheckBoxStoresItsStateAndReadsBack) {
    // One action serves all keys, so a click starts from what the earlier ones left behind.
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    for (const char* key : {"AntiAliasing", "IndexImages", "BlendTo", "IgnoreBlendAndOverprint",
                            "IgnoreOptionalContent", "ForceIntoSingleImage",
                            "ForceIntoSeparateImages", "CreateCopy"}) {
        SCOPED_TRACE(key);
        // Read anew for each key because earlier clicks may have moved this box. By the time
        // "ForceIntoSingleImage" has its turn, blend and both ignore boxes are on; clicking
        // "ForceIntoSeparateImages" next clears both ignores and the single image again.
        const bool before = Held<bool>(*visitor, key);
        {
            const auto pane = Build(visitor.get());
            // Set up before the click, since a spy records only signals sent after it was made.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Box(pane.get(), key)->click();
            // At least one, not exactly one: a click that moves other boxes may report more than a
            // single change.
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(Held<bool>(*visitor, key), !before);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Box(rebuilt.get(), key)->isChecked(), !before);
        const auto stored = boundwidgets::ReadBackStored(*visitor);
        ASSERT_NE(stored, nullptr);
        // Read by key from the loaded object, so one comparison serves all boxes without a getter
        // for each.
        EXPECT_EQ(Held<bool>(*stored, key), !before);
    }
}

// The boxes' rules, each chain from a start state: the boxes shown and stored afterwards, and
// the fallback group.
TEST_F(GMOvChangeRasteriseSelectionTest, ExclusionAndImplicationRulesReachTheAction) {
    using States = std::map<std::string, bool>;
    // A row gives the stored start, the clicks in order and the state expected at the end; what
    // lies between two clicks is not looked at.
    const struct {
        const char* name;
        States start;      // stored before the pane is built; the rest false
        // Matters for the fallback group only: with 0 it appears once blend is on, with 2 it stays
        // hidden although the boxes end up the same.
        int32_t blendType; // stored "BlendToType"
        // A click toggles, so its effect depends on the state reached by then;
        // "IgnoreOptionalContent" stands twice in the last row, first to uncheck the box and then
        // to check it.
        std::vector<const char*> clicks;
        States after; // shown and stored, all five boxes
        bool fallbackShown;
    } cases[] = {
        {"single image checks blend and both ignores, clears separate",
         {{"ForceIntoSeparateImages", true}},
         0,
         {"ForceIntoSingleImage"},
         {{"BlendTo", true},
          {"IgnoreBlendAndOverprint", true},
          {"IgnoreOptionalContent", true},
          {"ForceIntoSingleImage", true},
          {"ForceIntoSeparateImages", false}},
         true},
        {"single image over RGB keeps the fallback hidden",
         {},
         2,
         {"ForceIntoSingleImage"},
         {{"BlendTo", true},
          {"IgnoreBlendAndOverprint", true},
          {"IgnoreOptionalContent", true},
          {"ForceIntoSingleImage", true},
          {"ForceIntoSeparateImages", false}},
         false},
        {"unchecking blend afterwards clears single image",
         {},
         0,
         {"ForceIntoSingleImage", "BlendTo"},
         {{"BlendTo", false},
          {"IgnoreBlendAndOverprint", true},
          {"IgnoreOptionalContent", true},
          {"ForceIntoSingleImage", false},
          {"ForceIntoSeparateImages", false}},
         false},
        {"separate images clears both ignores and so single image",
         {{"BlendTo", true},
          {"IgnoreBlendAndOverprint", true},
          {"IgnoreOptionalContent", true},
          {"ForceIntoSingleImage", true}},
         0,
         {"ForceIntoSeparateImages"},
         {{"BlendTo", true},
          {"IgnoreBlendAndOverprint", false},
          {"IgnoreOptionalContent", false},
          {"ForceIntoSingleImage", false},
          {"ForceIntoSeparateImages", true}},
         true},
        {"unchecking one ignore box clears single image, checking it clears separate",
         {{"BlendTo", true},
          {"IgnoreBlendAndOverprint", true},
          {"IgnoreOptionalContent", true},
          {"ForceIntoSingleImage", true}},
         0,
         {"IgnoreOptionalContent", "ForceIntoSeparateImages", "IgnoreOptionalContent"},
         {{"BlendTo", true},
          {"IgnoreBlendAndOverprint", false},
          {"IgnoreOptionalContent", true},
          {"ForceIntoSingleImage", false},
          {"ForceIntoSeparateImages", false}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Create<Action>(Action::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        for (const char* key : kRuleBoxes) {
            // Looked up with find because the map is const and a box left out of the row has to
            // count as false.
            const auto found = c.start.find(key);
            visitor->SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(
                                                  found != c.start.end() && found->second)));
        }
        // Wrapped in the enum type, the type in which the pane's own choice in this popup is read
        // back elsewhere.
        visitor->SetSetting(GBuffer("BlendToType"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<Action::BlendToType>(
                                Action::BlendToType(c.blendType))));
        visitor->LoadSettings();
        {
            const auto pane = Build(visitor.get());
            // In the last row, unchecking "IgnoreOptionalContent" clears the single image,
            // checking separate images clears the other ignore box, and checking
            // "IgnoreOptionalContent" again clears separate images. "IgnoreBlendAndOverprint"
            // stays off, as nothing turns it back on.
            for (const char* click : c.clicks)
                Box(pane.get(), click)->click();
            // Widget and setting are compared for all five boxes, because a box moved by a rule,
            // not by the user, must be stored as well. In the first row one click changes five
            // settings.
            for (const auto& [key, checked] : c.after) {
                EXPECT_EQ(Box(pane.get(), key.c_str())->isChecked(), checked) << key;
                EXPECT_EQ(Held<bool>(*visitor, key.c_str()), checked) << key << " stored";
            }
            // Shown exactly when blend ends up on and the type is 0.
            EXPECT_EQ(!Named<QGroupBox>(pane.get(), "BlendFallback")->isHidden(), c.fallbackShown);
        }
        const auto stored = ReadBack(*visitor);
        ASSERT_NE(stored, nullptr);
        // The two ways of forcing images exclude each other, so the pair is checked once more in
        // the record that was read back.
        EXPECT_EQ(stored->GetForceIntoSingleImage(), c.after.at("ForceIntoSingleImage"));
        EXPECT_EQ(stored->GetForceIntoSeparateImages(), c.after.at("ForceIntoSeparateImages"));
    }
}

// The fallback group at construction, by "BlendTo" and "BlendToType", the resolution's range and
// mistyped compression settings.
TEST_F(GMOvChangeRasteriseSelectionTest, FallbackGroupResolutionAndMistypedCompression) {
    const auto action = Create<Action>(Action::kVisitorID);
    ASSERT_NE(action, nullptr);
    // Of the five combinations only blend on with type 0 shows the group; type 0 with blend off
    // does not.
    const struct {
        bool blendTo;
        int blendType;
        bool shown;
    } groups[] = {
        {true, 0, true}, {true, 2, false}, {true, 1, false}, {true, 3, false}, {false, 0, false},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(testing::Message() << g.blendTo << " " << g.blendType);
        const auto visitor = boundwidgets::Mimic(*action);
        // Declared before the pane is constructed, since the state of the group at construction is
        // what is being checked.
        visitor->Declare("BlendTo", g.blendTo);
        visitor->Declare("BlendToType", Action::BlendToType(g.blendType));
        GMOvChangeRasteriseSelection pane(visitor.get(), nullptr);
        EXPECT_EQ(!Named<QGroupBox>(&pane, "BlendFallback")->isHidden(), g.shown);
    }
    const auto visitor = boundwidgets::Mimic(*action);
    // Both settings get a type other than the one the pane writes: a plain number for the enum and
    // a bool for the number. The pane still builds and its popup shows "None".
    visitor->Declare("CompressionType", int32_t(1));
    visitor->Declare("CompressionQuality", true);
    GMOvChangeRasteriseSelection pane(visitor.get(), nullptr);
    // Opening a pane must not alter the action, not even to replace the mistyped values.
    EXPECT_EQ(visitor->mWriteCount, 0) << "building writes nothing";
    EXPECT_EQ(Named<QComboBox>(&pane, "CompressionMethod")->currentText(), QStringLiteral("None"));
    auto* resolution = Named<GvvLineEditWithVariable>(&pane, "Resolution");
    // The accepted range runs from 1 to 2147483647, the largest int32_t; 2147483648 is one too
    // many.
    for (const char* refused : {"0", "-1", "abc", "2147483648"})
        EXPECT_FALSE(Accepts(resolution, refused)) << refused;
    for (const char* accepted : {"1", "300", "2147483647"})
        EXPECT_TRUE(Accepts(resolution, accepted)) << accepted;
    // The quality alone writes both compression settings.
    Named<QComboBox>(&pane, "CompressionMethod")->setCurrentIndex(0); // JPEG
    // Counted after JPEG was chosen, so that only the writes caused by the quality popup are in
    // the difference.
    const int32_t before = visitor->mWriteCount;
    Named<QComboBox>(&pane, "CompressionQuality")->setCurrentIndex(1);
    // Type and quality are written as a pair even if only the quality changes. Both now have their
    // proper types, so they can be read as the enum and as int32_t, and quality item 1 gives 25.
    EXPECT_EQ(visitor->mWriteCount - before, 2);
    EXPECT_EQ(visitor->Get<GOVImageCompressionType>("CompressionType"), kGOVImageCompressionDCT);
    EXPECT_EQ(visitor->Get<int32_t>("CompressionQuality"), 25);
}

} // namespace gmovchangerasteriseselectiontest
