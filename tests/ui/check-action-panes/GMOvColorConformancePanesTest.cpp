// The panes of the colour-space rules and colour conformance actions over their real visitors:
// the blending-space fix, check and select, the spot alternate-space check and select, the spot
// ambiguity check, the DeviceN attribute check and select, the ICC version check, the checks and
// selects of profiles equal to the output intent's, the output-intent colour-space select and the
// PDF/X device-colour check. Each pane shows its action's defaults, each widget writes the value
// it stands for, the rebuilt pane shows it and the written record reads back.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckBlendingColorSpace.h"
#include "ui/check-action-panes/GMOvCheckDeviceNAttr.h"
#include "ui/check-action-panes/GMOvCheckICCDiffOutputIntent.h"
#include "ui/check-action-panes/GMOvCheckICCProfileVersion.h"
#include "ui/check-action-panes/GMOvCheckPDFXDeviceColors.h"
#include "ui/check-action-panes/GMOvCheckSpotAltSpace.h"
#include "ui/check-action-panes/GMOvCheckSpotAmbiguity.h"
#include "ui/fix-action-panes/GMOvChangeBlendingColorSpace.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectByBlendingColorSpace.h"
#include "ui/select-action-panes/GMOvSelectByOutputIntentCS.h"
#include "ui/select-action-panes/GMOvSelectDeviceNWithAttr.h"
#include "ui/select-action-panes/GMOvSelectICCDiffOutputIntent.h"
#include "ui/select-action-panes/GMOvSelectSpotAltSpace.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionValue.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcolorconformancepanestest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;

using BoolPair = std::pair<bool, bool>;
using PDFXVersion = GOPDFXSupport::PDFXVersion;

// Drives each pane through its Qt widgets and checks the result in the settings of the action
// underneath. An action is created by its id, Store may put a value into it, Build makes a pane
// over it, and the widget is found by an object name that equals or starts with its setting key.
// SettingOf then reads the live action, while ReadBackStored yields a second action made from the
// written record. Values must be stored before Build, because the tests expect a pane to show what
// the action held at that moment. Panes borrow the action, so it is declared first and outlives
// them.
class GMOvColorConformancePanesTest : public panetest::LandedPaneTest {};

// The value stored and taken in by the action, as reading a stored list makes it.
template <typename T>
void Store(GOVisitorBase& visitor, const char* key, const T& value) {
    // The template argument fixes the type of the stored value as well as its content, so callers
    // write int32_t(0) or BoolPair(false, true) to match the type that the key is read with.
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
    // Storing alone is not enough for these tests: the action has to load its settings before a
    // pane is built over it. A caller that stores three keys therefore loads three times.
    visitor.LoadSettings();
}

// A null combo gives an empty list, because the loop condition tests the pointer before asking for
// the count.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// findChildren searches nested widgets too and returns children in the order they were added, so
// comparing this list checks the order of the labels as well as their texts.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// A pane that is not a GMOvVisitorPane gives -1 and not 0, so it cannot pass for a visitor pane
// that has no handlers.
int HandlersOf(const GMOvActionPane* pane) {
    const auto* visitorPane = qobject_cast<const GMOvVisitorPane*>(pane);
    return visitorPane ? visitorPane->HandlerCount() : -1;
}

// One popup of a pane: its items, item i storing values[i].
template <typename T>
struct PopupCase {
    // T is the type the setting is stored with. The items and values lists run in parallel and
    // must have the same length, since the position in one is used as the index into the other.
    int32_t id;
    const char* paneClass;
    // Serves twice: as the setting key in the action and as the object name by which the combo box
    // is found in the pane.
    const char* key;
    QStringList items;
    std::vector<T> values;
};

// The result for a value without an item is -1, which is also what QComboBox reports when nothing
// is selected. The two can therefore be compared directly, even for a default that no item stands
// for.
template <typename T>
int IndexOf(const PopupCase<T>& c, const T& value) {
    for (size_t i = 0; i < c.values.size(); ++i) {
        if (c.values[i] == value)
            return int(i);
    }
    return -1;
}

// The default's item is current; every item once: the key takes the item's value with one
// announcement, the rebuilt pane shows the item and an action read from the written record holds
// the value.
template <typename T>
void DriveEveryItem(const PopupCase<T>& c,
                    const std::function<std::unique_ptr<GOVisitorBase>(GOVisitorBase&)>& readBack) {
    // A failed ASSERT leaves this helper but not the test that called it, so the remaining popups
    // are still driven. The trace names the action and key that the failure belongs to.
    SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
    ASSERT_NE(visitor, nullptr);
    {
        // This first pane is checked before any widget is touched, so it shows the untouched
        // defaults. It is destroyed at the end of the block, before the items are driven.
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(ItemsOf(combo), c.items);
        // The expected index comes from the value the action itself holds, so the case table does
        // not have to repeat the defaults.
        EXPECT_EQ(combo->currentIndex(), IndexOf(c, SettingOf<T>(*visitor, c.key)))
            << "the default's item";
    }
    for (size_t item = 0; item < c.values.size(); ++item) {
        SCOPED_TRACE(item);
        {
            // The pane lives in a block of its own and is gone before the next one is built. What
            // the rebuilt pane shows can then have come only from the action, not from leftover
            // widget state.
            const auto pane = Build(visitor.get());
            auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
            ASSERT_NE(combo, nullptr);
            // A combo box signals only a real change of index, so the popup is first moved to the
            // following item. With five items, item 4 is preceded by (4 + 1) % 5 = 0. This needs
            // at least two items, which each case table here has.
            combo->setCurrentIndex(int(item + 1) % int(c.values.size()));
            // The spy starts after the preparing move, so the announcement of that move is not
            // counted and exactly one remains for the item under test.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            combo->setCurrentIndex(int(item));
            EXPECT_EQ(changed.count(), 1);
            EXPECT_TRUE(SettingOf<T>(*visitor, c.key) == c.values[item]);
        }
        // One action is carried through all the items, so each round starts from the value the
        // previous round left behind.
        const auto rebuilt = Build(visitor.get());
        auto* combo = rebuilt->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), int(item));
        // The second action is built from what was written, so a value that reached the live
        // action but not its record would fail here.
        const auto read = readBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(SettingOf<T>(*read, c.key) == c.values[item]);
    }
}

// The position matters: entry i belongs to bit i, so "mixing hints" at index 2 has the value 4.
// The list serves both as the items of the "Attribute" popup and as the texts of the "Attributes"
// boxes.
const QStringList kAttributes = {"spot color definitions", "process color mapping",
                                 "mixing hints",           "solidities",
                                 "printing order",         "dot gain"};
// Index 0 stores false and index 1 stores true in both actions that use these texts.
const QStringList kEffective = {"Document output intents (before PDF/X-6)",
                                "Effective output intents (since PDF/X-6)"};

TEST_F(GMOvColorConformancePanesTest, EachPopupItemStoresItsValueAndReadsBack) {
    const auto readBack = [](GOVisitorBase& v) { return ReadBackStored(v); };
    // The values follow the order of the items and need not rise or be without gaps: for
    // "OutputIntentCS" the first item, "CMYK", stores 4 and the last, "unknown", stores 1. The
    // same key may also offer different items in different actions: "DeviceNType" has two in 4400,
    // while 4376 adds a third that stores 3, the sum of the other two.
    const PopupCase<int32_t> longs[] = {
        {3145,
         "GMOvChangeBlendingColorSpace",
         "BlendCS",
         {"none", "gray", "RGB", "CMYK", "Do not change"},
         {0, 1, 2, 3, 4}},
        // No "none": "gray" stores 1.
        {3145,
         "GMOvChangeBlendingColorSpace",
         "LuminositySoftmasBlendCS",
         {"gray", "RGB", "CMYK", "Do not change"},
         {1, 2, 3, 4}},
        {4400, "GMOvCheckDeviceNAttr", "DeviceNType", {"DeviceN", "NChannel"}, {1, 2}},
        {4400, "GMOvCheckDeviceNAttr", "Attribute", kAttributes, {1, 2, 4, 8, 16, 32}},
        {4376,
         "GMOvSelectDeviceNWithAttr",
         "DeviceNType",
         {"DeviceN", "NChannel", "DeviceN and NChannel"},
         {1, 2, 3}},
        {4404,
         "GMOvSelectByOutputIntentCS",
         "OutputIntentCS",
         {"CMYK", "RGB", "gray", "unknown"},
         {4, 5, 3, 1}},
    };
    for (const auto& c : longs)
        DriveEveryItem(c, readBack);
    // These popups store a bool, and the stored type is the template argument, so they cannot
    // share a table with the int32_t ones.
    const PopupCase<bool> bools[] = {
        {4405,
         "GMOvCheckICCDiffOutputIntent",
         "UseEffectiveOutputIntent",
         kEffective,
         {false, true}},
        {4408,
         "GMOvSelectICCDiffOutputIntent",
         "UseEffectiveOutputIntent",
         kEffective,
         {false, true}},
    };
    for (const auto& c : bools)
        DriveEveryItem(c, readBack);
    // One popup stands for two flags stored together as a pair. Three of the four combinations
    // have an item; the fourth, (false, true), is covered by the test of values without an item.
    DriveEveryItem(PopupCase<BoolPair>{4404,
                                       "GMOvSelectByOutputIntentCS",
                                       "OutputIntentType",
                                       {"Document output intents (before PDF/X-6)",
                                        "Effective output intents (since PDF/X-6)",
                                        "Document output intents (PDF/A-2)"},
                                       {{true, false}, {true, true}, {false, false}}},
                   readBack);
    // The setting holds the enumeration type itself and not an int32_t, so the case is
    // instantiated with PDFXVersion.
    DriveEveryItem(PopupCase<PDFXVersion>{4971,
                                          "GMOvCheckPDFXDeviceColors",
                                          "PDFXVersion",
                                          {"PDF/X-4", "PDF/X-6"},
                                          {GOPDFXSupport::kPDFX4, GOPDFXSupport::kPDFX6}},
                   readBack);
}

// Stored values no item stands for show no item and stay stored.
TEST_F(GMOvColorConformancePanesTest, ValuesWithoutAnItemShowNone) {
    // For "Attribute", 3 is two attribute bits together (1 + 2) and 64 is a single bit above the
    // highest attribute, 32. "DeviceNType" 3 is an item of action 4376 but not of 4400, and the
    // luminosity popup has no "none" item to show 0.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
    } longs[] = {
        // Not a single attribute bit.
        {4400, "Attribute", 3},      {4400, "Attribute", 64},
        {4400, "DeviceNType", 3},    {3145, "LuminositySoftmasBlendCS", 0},
        {4404, "OutputIntentCS", 2},
    };
    for (const auto& c : longs) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        // The value goes in before the pane exists, so the pane meets it while it is being built.
        Store(*visitor, c.key, c.stored);
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        // An index of -1 means that the combo box shows no selection. Falling back to the first
        // item would make the pane display a value the action does not hold.
        EXPECT_EQ(combo->currentIndex(), -1);
        // Building must not write back, or merely opening the pane would replace a value that it
        // cannot show.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.stored);
    }
    {
        // The pair (false, true) is no item's.
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4404));
        ASSERT_NE(visitor, nullptr);
        Store(*visitor, "OutputIntentType", BoolPair(false, true));
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QStringLiteral("OutputIntentType"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), -1);
        // The pair has to survive whole; a pane that normalised one of the two flags would change
        // the meaning of the stored setting.
        EXPECT_TRUE(SettingOf<BoolPair>(*visitor, "OutputIntentType") == BoolPair(false, true));
    }
    // The action itself publishes only versions it offers or a PDF/A version: a test action
    // holds the others.
    for (PDFXVersion stored :
         {GOPDFXSupport::kPDFX1a2001, GOPDFXSupport::kPDFA1, GOPDFXSupport::kPDFX6p}) {
        SCOPED_TRACE(int(stored));
        // The test action takes the value as declared. It stands on the stack before the pane, so
        // it is destroyed after the pane that points to it.
        PaneTestVisitor visitor(4971);
        visitor.Declare("PDFXVersion", stored);
        // The pane is constructed directly and not through Build, so this part depends on the pane
        // class alone.
        GMOvCheckPDFXDeviceColors pane(&visitor, nullptr);
        auto* combo = pane.findChild<QComboBox*>(QStringLiteral("PDFXVersion"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(SettingOf<PDFXVersion>(visitor, "PDFXVersion"), stored);
    }
}

// Runs in parallel with kPlainSpaceTexts, so an entry added or moved here needs the same change
// there. The luminosity keys are derived from these names by appending a suffix.
const char* const kPlainSpaceKeys[] = {"DeviceCMYK",     "DeviceGray",   "DeviceRGB",
                                       "ICCTaggedGray",  "ICCTaggedRGB", "ICCTaggedCMYK",
                                       "CalibratedGray", "CalibratedRGB"};
const QStringList kPlainSpaceTexts = {"Device CMYK",     "Device gray",    "Device RGB",
                                      "ICC tagged gray", "ICC tagged RGB", "ICC tagged CMYK",
                                      "Calibrated gray", "Calibrated RGB"};

// The boxes of a pane in layout order: their keys (object names) and texts.
struct BoxPaneCase {
    // One entry describes a whole pane. Keys and texts correspond by position, and their order is
    // part of what is checked, so rearranging boxes in a pane means rearranging its entry here.
    int32_t id;
    const char* paneClass;
    // All label texts of the pane in order. An empty list demands that the pane has no label at
    // all.
    QStringList labels;
    QStringList keys;
    QStringList texts;
    // Handlers beyond the boxes' own.
    int otherHandlers;
};

// Builds the table anew on each call, joining the lists shared by several panes first, so that a
// check and its matching select are held to the same boxes.
std::vector<BoxPaneCase> BoxPanes() {
    QStringList blendingKeys;
    QStringList blendingTexts;
    // The empty suffix comes first, giving the nine plain keys and then the nine luminosity keys,
    // 18 in all. "DeviceGray" thus yields "DeviceGray" and, nine places later,
    // "DeviceGray_Luminosity".
    for (const char* suffix : {"", "_Luminosity"}) {
        for (const char* key : kPlainSpaceKeys)
            blendingKeys << QString::fromLatin1(key) + QString::fromLatin1(suffix);
        // "NotDefined" closes each group and takes the suffix too, which gives
        // "NotDefined_Luminosity" in the second pass.
        blendingKeys << QStringLiteral("NotDefined") + QString::fromLatin1(suffix);
        // Both passes add the same nine texts, so each text occurs twice in the pane. A box can be
        // told from its twin by its object name but not by its text.
        blendingTexts << kPlainSpaceTexts << QStringLiteral("Not defined");
    }
    // With Lab: "ICC tagged Lab" after "ICC tagged CMYK", "Lab" last.
    const QStringList alternateKeys = {
        "DeviceCMYK",    "DeviceGray",   "DeviceRGB",      "ICCTaggedGray", "ICCTaggedRGB",
        "ICCTaggedCMYK", "ICCTaggedLab", "CalibratedGray", "CalibratedRGB", "LabSpace"};
    const QStringList alternateTexts = {
        "Device CMYK",     "Device gray",    "Device RGB",      "ICC tagged gray", "ICC tagged RGB",
        "ICC tagged CMYK", "ICC tagged Lab", "Calibrated gray", "Calibrated RGB",  "Lab"};
    // The note is a label of its own after the heading, so it is expected as the second entry in
    // the label lists of both alternate-space panes.
    const QString note =
        QStringLiteral("This action affects both Separation and DeviceN color spaces.");
    const QStringList ambiguityKeys = {"IgnoreSuffixes", "IgnoreCase",
                                       "AlternateColorValuesMustBeIdentical",
                                       "SpotColorNameMustBeIdentical", "CheckDeviceN"};
    const QStringList ambiguityTexts = {
        "Treat spot color names that only differ by their suffix as identical",
        "Ignore case when comparing spot color names",
        "Spot colors with identical names must have identical alternate color values",
        "Spot colors with identical alternate color values must have identical names",
        "Check inside DeviceN color spaces"};
    // The third label introduces the evaluation-method buttons. Another test finds it by exactly
    // this text, so a change of wording has to be made in both places.
    const QStringList ambiguityLabels = {
        "Spot color name handling:", "Alternate color values handling:",
        "Alternate color values are considered equal when:"};
    // Actions 1146 and 4377 share one pane class and must look alike. Their five boxes plus one
    // other handler make six, while the profile panes have two boxes plus one, making three.
    return {
        {3144,
         "GMOvCheckBlendingColorSpace",
         {"Blending color space must be one of the following:",
          "Luminosity softmask blending color space must be one of the following:"},
         blendingKeys,
         blendingTexts,
         0},
        {4213,
         "GMOvSelectByBlendingColorSpace",
         {"Select if blending color space is one of the following:",
          "Select if luminosity softmask blending color space is one of the following:"},
         blendingKeys,
         blendingTexts,
         0},
        {3157,
         "GMOvCheckSpotAltSpace",
         {"The alternate color space must be:", note},
         alternateKeys,
         alternateTexts,
         0},
        {4221,
         "GMOvSelectSpotAltSpace",
         {"Select spot color if alternate color space is:", note},
         alternateKeys,
         alternateTexts,
         0},
        {1146, "GMOvCheckSpotAmbiguity", ambiguityLabels, ambiguityKeys, ambiguityTexts, 1},
        {4377, "GMOvCheckSpotAmbiguity", ambiguityLabels, ambiguityKeys, ambiguityTexts, 1},
        {4405,
         "GMOvCheckICCDiffOutputIntent",
         {},
         {"CheckFill", "CheckStroke"},
         {"Log if fill ICC profile equals ICC profile in PDF/X Output Intent",
          "Log if stroke ICC profile equals ICC profile in PDF/X Output Intent"},
         1},
        {4408,
         "GMOvSelectICCDiffOutputIntent",
         {},
         {"SelectFill", "SelectStroke"},
         {"Select object if fill ICC profile is equal to ICC profile in PDF/X Output Intent",
          "Select object if stroke ICC profile is equal to ICC profile in PDF/X Output Intent"},
         1},
    };
}

// The boxes in layout order with their texts; each shows its key's default and, clicked in turn,
// writes the other value and only that key; the rebuilt pane and the written record hold them all.
TEST_F(GMOvColorConformancePanesTest, EachCheckBoxWritesItsKeyAndReadsBack) {
    for (const BoxPaneCase& pc : BoxPanes()) {
        SCOPED_TRACE(pc.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(pc.id));
        ASSERT_NE(visitor, nullptr);
        std::vector<bool> defaults;
        // The defaults are taken from the action before a pane is built. They are the reference
        // for all later checks, so the test stays valid whichever way a box starts.
        for (const QString& key : pc.keys)
            defaults.push_back(SettingOf<bool>(*visitor, key.toLatin1().constData()));
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), pc.paneClass);
            EXPECT_EQ(LabelsOf(pane.get()), pc.labels);
            // The total catches a control that was bound in addition to the listed ones, which
            // looking up the known keys would not reveal.
            EXPECT_EQ(HandlersOf(pane.get()), pc.keys.size() + pc.otherHandlers);
            QStringList names;
            QStringList texts;
            // The search asks for the bound check box class, so other kinds of button, such as the
            // evaluation-method radio buttons, stay out of the lists.
            for (const auto* box : pane->findChildren<GvvCheckBoxWithVariable*>()) {
                names << box->objectName();
                texts << box->text();
            }
            EXPECT_EQ(names, pc.keys);
            EXPECT_EQ(texts, pc.texts);
            for (int k = 0; k < pc.keys.size(); ++k) {
                SCOPED_TRACE(pc.keys[k].toStdString());
                auto* check = pane->findChild<GvvCheckBoxWithVariable*>(pc.keys[k]);
                ASSERT_NE(check, nullptr);
                EXPECT_EQ(check->isChecked(), defaults[size_t(k)]);
                // A new spy for each box starts at zero, so the count belongs to this one click.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                check->click();
                EXPECT_EQ(changed.count(), 1);
                // This key and those clicked before it hold the other value, the rest their
                // defaults.
                for (int i = 0; i < pc.keys.size(); ++i) {
                    // After the click on box 1 of a pane, keys 0 and 1 must hold the opposite of
                    // their defaults and keys 2 onwards still their defaults. Checking all keys
                    // after each click exposes a box that writes its neighbour's key or a second
                    // key along with its own.
                    EXPECT_EQ(SettingOf<bool>(*visitor, pc.keys[i].toLatin1().constData()),
                              i <= k ? !defaults[size_t(i)] : defaults[size_t(i)])
                        << pc.keys[i].toStdString();
                }
            }
        }
        // By now each box has been clicked once and the first pane is gone, so the new pane has to
        // show the opposite of each default purely from the action.
        const auto rebuilt = Build(visitor.get());
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        for (int i = 0; i < pc.keys.size(); ++i) {
            SCOPED_TRACE(pc.keys[i].toStdString());
            auto* check = rebuilt->findChild<GvvCheckBoxWithVariable*>(pc.keys[i]);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->isChecked(), !defaults[size_t(i)]);
            EXPECT_EQ(SettingOf<bool>(*read, pc.keys[i].toLatin1().constData()),
                      !defaults[size_t(i)]);
        }
    }
}

// The blending panes bind the sixteen space keys and the two "Not defined" keys and nothing of
// the Lab variant, though the actions publish the Lab keys too.
TEST_F(GMOvColorConformancePanesTest, BlendingColumnsLeaveTheLabKeysOut) {
    // The check and the select are held to the same layout, so the loop body has no special case
    // for either.
    for (int32_t id : {3144, 4213}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        // Nine boxes in each of two columns make 18 handlers. Binding the four Lab keys as well
        // would give 22.
        EXPECT_EQ(HandlersOf(pane.get()), 18);
        for (const char* key :
             {"ICCTaggedLab", "LabSpace", "ICCTaggedLab_Luminosity", "LabSpace_Luminosity"}) {
            // The lookup is for QWidget and not for a check box, so a Lab key bound to any other
            // kind of widget would be found too.
            EXPECT_EQ(pane->findChild<QWidget*>(QString::fromLatin1(key)), nullptr) << key;
        }
        GBuffer key;
        const auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
        // A luminosity box is chosen because its text is the same as that of the plain gray box. A
        // pane that mixed up the columns would report "DeviceGray" for it.
        auto* luminosityGray = pane->findChild<QWidget*>(QStringLiteral("DeviceGray_Luminosity"));
        ASSERT_NE(luminosityGray, nullptr);
        ASSERT_TRUE(visitorPane->KeyForSender(luminosityGray, key));
        EXPECT_EQ(key, GBuffer("DeviceGray_Luminosity"));
    }
}

// "EvaluationMethod": 1 checks the tint-transform button (id 0), 0 the reference-point button
// (id 1), any other value neither; clicking a button stores its value.
TEST_F(GMOvColorConformancePanesTest, EvaluationMethodButtons) {
    // The value and the button id run in opposite directions here: button 0 stores 1 and button 1
    // stores 0. The 7 stands for a value that belongs to neither button.
    const struct {
        int32_t stored;
        bool tintChecked;
        bool pointChecked;
    } cases[] = {{0, false, true}, {1, true, false}, {7, false, false}};
    for (int32_t id : {1146, 4377}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " stored " << c.stored);
            const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
            ASSERT_NE(visitor, nullptr);
            Store(*visitor, "EvaluationMethod", c.stored);
            // The buttons are enabled only while one of the "must have identical" boxes is
            // checked, and click() does nothing on a disabled button. Without this line the clicks
            // below could have no effect.
            Store(*visitor, "SpotColorNameMustBeIdentical", true);
            const auto pane = Build(visitor.get());
            // The buttons share one key, so their object names carry the button id after a "#" to
            // keep them apart.
            auto* tint = pane->findChild<QRadioButton*>(QStringLiteral("EvaluationMethod#0"));
            auto* point = pane->findChild<QRadioButton*>(QStringLiteral("EvaluationMethod#1"));
            ASSERT_TRUE(tint && point);
            EXPECT_EQ(tint->text(),
                      QStringLiteral("the tint transform functions are equal (recommended)"));
            EXPECT_EQ(point->text(), QStringLiteral("the values at one reference point are equal"));
            EXPECT_EQ(tint->isChecked(), c.tintChecked);
            EXPECT_EQ(point->isChecked(), c.pointChecked);
            // The order makes the second click a real change in each case. With 0 stored, the
            // point button is already checked and the value stays 0; with 1 or 7 the click brings
            // it to 0. The tint button then takes it from 0 to 1.
            point->click();
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "EvaluationMethod"), 0);
            tint->click();
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "EvaluationMethod"), 1);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(SettingOf<int32_t>(*read, "EvaluationMethod"), 1);
        }
    }
}

// The evaluation-method label and buttons are enabled exactly while either "must have identical"
// box is checked, at build and as the boxes change.
TEST_F(GMOvColorConformancePanesTest, EvaluationMethodFollowsTheMustBeIdenticalBoxes) {
    // The full truth table of two boxes: one checked box is enough, and only the pair with both
    // unchecked disables the method.
    const struct {
        bool alternateValues;
        bool spotName;
        bool enabled;
    } cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    // Collects the widgets that must be enabled and disabled together. The label has no key to
    // look it up by, so it is recognised by its text.
    const auto methodWidgets = [](const QWidget* pane) {
        std::vector<const QWidget*> widgets;
        for (const QLabel* label : pane->findChildren<QLabel*>()) {
            if (label->text() ==
                QStringLiteral("Alternate color values are considered equal when:"))
                widgets.push_back(label);
        }
        // A button that is missing still adds a null entry, which the null check in the loop
        // reports. The size check of three therefore proves that the label was found exactly once.
        for (const char* name : {"EvaluationMethod#0", "EvaluationMethod#1"})
            widgets.push_back(pane->findChild<QRadioButton*>(QString::fromLatin1(name)));
        return widgets;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alternateValues << c.spotName);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(1146));
        ASSERT_NE(visitor, nullptr);
        Store(*visitor, "AlternateColorValuesMustBeIdentical", c.alternateValues);
        Store(*visitor, "SpotColorNameMustBeIdentical", c.spotName);
        // Both boxes already hold their values here, so the first check covers the enabled state
        // set while building, without a click having happened.
        const auto pane = Build(visitor.get());
        const std::vector<const QWidget*> widgets = methodWidgets(pane.get());
        ASSERT_EQ(widgets.size(), 3u);
        for (const QWidget* widget : widgets) {
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->isEnabled(), c.enabled);
        }
        // Clicking the boxes into the opposite state swaps the rule's answer.
        for (const char* key :
             {"AlternateColorValuesMustBeIdentical", "SpotColorNameMustBeIdentical"}) {
            auto* box = pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(key));
            ASSERT_NE(box, nullptr);
            // Each box is clicked once, so both end up opposite to where they began. The state
            // between the two clicks is not checked.
            box->click();
        }
        // With both boxes inverted, the rule "either is checked" reads !a || !b. From (true, true)
        // the widgets become disabled and from (false, false) enabled, while (true, false) turns
        // into (false, true) and leaves them enabled.
        const bool flipped = !c.alternateValues || !c.spotName;
        for (const QWidget* widget : widgets)
            EXPECT_EQ(widget->isEnabled(), flipped);
    }
}

// "Attributes" is the bit set of the checked boxes, box i standing for bit i.
TEST_F(GMOvColorConformancePanesTest, AttributeBoxesHoldTheBitSet) {
    // The value 5 is 1 + 4 and checks boxes 0 and 2. A value with a bit above the six attributes
    // checks nothing, even where lower bits are set: 100 is 64 + 32 + 4, yet boxes 2 and 5 stay
    // clear.
    const struct {
        int32_t stored;
        std::vector<bool> checked;
    } shown[] = {
        {0, {false, false, false, false, false, false}},
        {5, {true, false, true, false, false, false}},
        {63, {true, true, true, true, true, true}},
        {64, {false, false, false, false, false, false}},
        {100, {false, false, false, false, false, false}},
    };
    // Returns the boxes by bit number, with a null entry for a box that is missing, so callers
    // test each pointer before using it.
    const auto boxesOf = [](const QWidget* pane) {
        std::vector<GvvCheckBoxWithVariable*> boxes;
        for (int i = 0; i < 6; ++i)
            boxes.push_back(pane->findChild<GvvCheckBoxWithVariable*>(
                QStringLiteral("Attributes#") + QString::number(i)));
        return boxes;
    };
    for (const auto& c : shown) {
        SCOPED_TRACE(c.stored);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4376));
        ASSERT_NE(visitor, nullptr);
        Store(*visitor, "Attributes", c.stored);
        const auto pane = Build(visitor.get());
        const auto boxes = boxesOf(pane.get());
        for (size_t i = 0; i < boxes.size(); ++i) {
            ASSERT_NE(boxes[i], nullptr);
            EXPECT_EQ(boxes[i]->text(), kAttributes[int(i)]);
            EXPECT_EQ(boxes[i]->isChecked(), c.checked[i]) << i;
        }
        // Values such as 64 and 100, which the boxes cannot express, must stay as they are until
        // the user clicks something.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Attributes"), c.stored);
    }
    // From none: "mixing hints" 4, then "dot gain" 36, then "mixing hints" off again 32.
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4376));
    ASSERT_NE(visitor, nullptr);
    Store(*visitor, "Attributes", int32_t(0));
    // The steps build on one another: 0 + 4 = 4, then 4 + 32 = 36, then 36 - 4 = 32, and last
    // "spot color definitions" adds 1 to make 33. Reordering or removing a step changes the
    // expected values after it.
    const struct {
        int box;
        int32_t stored;
    } clicks[] = {{2, 4}, {5, 36}, {2, 32}, {0, 33}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.box);
        {
            // The pane is rebuilt for each click, so the bits set earlier have to come from the
            // stored value. A pane that kept the set only in its widgets would lose them.
            const auto pane = Build(visitor.get());
            const auto boxes = boxesOf(pane.get());
            ASSERT_NE(boxes[size_t(click.box)], nullptr);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            boxes[size_t(click.box)]->click();
            EXPECT_EQ(changed.count(), 1);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Attributes"), click.stored);
        }
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, "Attributes"), click.stored);
    }
    // "fill" and "stroke" write their own keys.
    for (const char* key : {"Fill", "Stroke"}) {
        SCOPED_TRACE(key);
        // The starting value is read and not assumed, as the same action has been used by the
        // steps above and only the inversion matters.
        const bool before = SettingOf<bool>(*visitor, key);
        const auto pane = Build(visitor.get());
        auto* box = pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(key));
        ASSERT_NE(box, nullptr);
        // The box text is the key in lower case, so "Fill" is both the key and the source of the
        // expected "fill".
        EXPECT_EQ(box->text(), QString::fromLatin1(key).toLower());
        box->click();
        EXPECT_EQ(SettingOf<bool>(*visitor, key), !before);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<bool>(*read, key), !before);
    }
    const auto pane = Build(visitor.get());
    // The six attribute boxes write one key together and count as a single handler. With the
    // "DeviceNType" popup, "Fill" and "Stroke" that makes four.
    EXPECT_EQ(HandlersOf(pane.get()), 4);
    EXPECT_EQ(LabelsOf(pane.get()),
              (QStringList{"Select", "color space", "if following attributes are all present:"}));
}

// The version text becomes three revisions: a number, -1 for a part not typed, -2 for a part
// that is not a number.
TEST_F(GMOvColorConformancePanesTest, VersionTextBecomesThreeRevisions) {
    const struct {
        const char* text;
        int32_t major;
        int32_t minor;
        int32_t bugFix;
    } cases[] = {
        {"4.2.1", 4, 2, 1}, {"4", 4, -1, -1},       {"4.2", 4, 2, -1},     {"4..1", 4, -2, 1},
        {"4.x", 4, -2, -1}, {"4.", 4, -2, -1},      {"1.2.3.4", 1, 2, -2}, {"", -2, -1, -1},
        {"x.1", -2, 1, -1}, {"10.0.12", 10, 0, 12},
    };
    // The same action serves all cases, so each text must overwrite all three revisions. After
    // "4.2.1", the text "4" has to reset the minor and bug-fix revisions to -1 and not leave 2 and
    // 1 behind.
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4328));
    ASSERT_NE(visitor, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckICCProfileVersion");
            EXPECT_EQ(LabelsOf(pane.get()), QStringList{"ICC profile version must be at most"});
            auto* field = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("Version"));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->width(), 80);
            // A text unlike the case's first, so that setting the case's text is a change.
            field->setText(QStringLiteral("9.9.9"));
            // Created after the preparing text, so that change is not counted. One edit writes
            // three keys but must be announced once.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            field->setText(QString::fromLatin1(c.text));
            EXPECT_EQ(changed.count(), 1);
        }
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "MajorRevision"), c.major);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "MinorRevision"), c.minor);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "BugFixRevision"), c.bugFix);
        // The record holds the three numbers, so a revision of -1 or -2 has to survive writing and
        // reading just as an ordinary one does.
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, "MajorRevision"), c.major);
        EXPECT_EQ(SettingOf<int32_t>(*read, "MinorRevision"), c.minor);
        EXPECT_EQ(SettingOf<int32_t>(*read, "BugFixRevision"), c.bugFix);
    }
}

// Stored revisions shown as one text; building writes nothing.
TEST_F(GMOvColorConformancePanesTest, RevisionsShowAsOneText) {
    // A revision of -2 shows as "#". A -1 at the end is left out, so (4, 2, -1) gives "4.2", but a
    // -1 with a number after it needs a placeholder to keep the positions, so (4, -1, 3) gives
    // "4.#.3".
    const struct {
        int32_t major;
        int32_t minor;
        int32_t bugFix;
        const char* text;
    } cases[] = {
        {4, -1, 3, "4.#.3"}, {4, -2, -1, "4.#"},   {4, -1, -1, "4"},  {2, 1, 0, "2.1.0"},
        {4, 2, -2, "4.2.#"}, {4, -2, -2, "4.#.#"}, {4, 2, -1, "4.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4328));
        ASSERT_NE(visitor, nullptr);
        Store(*visitor, "MajorRevision", c.major);
        Store(*visitor, "MinorRevision", c.minor);
        Store(*visitor, "BugFixRevision", c.bugFix);
        const auto pane = Build(visitor.get());
        auto* field = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("Version"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.text));
        // The text does not always lead back to the same numbers: (4, -1, 3) shows as "4.#.3", and
        // "#", not being a number, would be read as -2. Writing the text back while building would
        // therefore turn the stored minor revision from -1 into -2.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "MajorRevision"), c.major);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "MinorRevision"), c.minor);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "BugFixRevision"), c.bugFix);
    }
}

// A key of another type than the pane's stops the build with the general exception; the
// factory shows the action without its options instead.
TEST_F(GMOvColorConformancePanesTest, KeysOfAnotherTypeStopTheBuild) {
    using Maker = std::function<GMOvVisitorPane*(GOVisitorBase*)>;
    // The argument is a typed null pointer that serves only to pass the pane class to the generic
    // lambda. It is not dereferenced; its type is stripped of the pointer to name the class to
    // construct.
    const auto make = [](auto* tag) -> Maker {
        using Pane = std::remove_pointer_t<decltype(tag)>;
        // The pane is created without a parent widget, so whoever calls the maker owns it.
        return [](GOVisitorBase* visitor) { return new Pane(visitor, nullptr); };
    };
    // Each row spoils one key and leaves the others right, so the failure can be put down to that
    // key. Panes with several kinds of control have a row for more than one of them, for example
    // both a popup and a check box.
    const struct {
        int32_t id;
        const char* key;
        // The wrong value: a bool for a long key, a long otherwise.
        bool asBool;
        // Calls the pane's constructor directly, which lets the test see the exception itself,
        // before the factory has a chance to handle it.
        Maker maker;
    } cases[] = {
        {3145, "BlendCS", true, make((GMOvChangeBlendingColorSpace*)nullptr)},
        {3145, "LuminositySoftmasBlendCS", true, make((GMOvChangeBlendingColorSpace*)nullptr)},
        {3144, "DeviceCMYK", false, make((GMOvCheckBlendingColorSpace*)nullptr)},
        {3144, "NotDefined_Luminosity", false, make((GMOvCheckBlendingColorSpace*)nullptr)},
        {4213, "CalibratedRGB_Luminosity", false, make((GMOvSelectByBlendingColorSpace*)nullptr)},
        {4213, "NotDefined", false, make((GMOvSelectByBlendingColorSpace*)nullptr)},
        {3157, "LabSpace", false, make((GMOvCheckSpotAltSpace*)nullptr)},
        {4221, "ICCTaggedLab", false, make((GMOvSelectSpotAltSpace*)nullptr)},
        {1146, "IgnoreSuffixes", false, make((GMOvCheckSpotAmbiguity*)nullptr)},
        {4377, "EvaluationMethod", true, make((GMOvCheckSpotAmbiguity*)nullptr)},
        {4400, "DeviceNType", true, make((GMOvCheckDeviceNAttr*)nullptr)},
        {4400, "Attribute", true, make((GMOvCheckDeviceNAttr*)nullptr)},
        {4376, "Attributes", true, make((GMOvSelectDeviceNWithAttr*)nullptr)},
        {4376, "Stroke", false, make((GMOvSelectDeviceNWithAttr*)nullptr)},
        {4328, "MajorRevision", true, make((GMOvCheckICCProfileVersion*)nullptr)},
        {4328, "BugFixRevision", true, make((GMOvCheckICCProfileVersion*)nullptr)},
        {4405, "UseEffectiveOutputIntent", false, make((GMOvCheckICCDiffOutputIntent*)nullptr)},
        {4408, "SelectFill", false, make((GMOvSelectICCDiffOutputIntent*)nullptr)},
        {4404, "OutputIntentType", false, make((GMOvSelectByOutputIntentCS*)nullptr)},
        {4404, "OutputIntentCS", true, make((GMOvSelectByOutputIntentCS*)nullptr)},
        // A plain long where the PDF/X version type belongs.
        {4971, "PDFXVersion", false, make((GMOvCheckPDFXDeviceColors*)nullptr)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        // The real action only supplies the settings to copy; no pane is built over it.
        const std::unique_ptr<GOVisitorBase> real(CreateVisitor(c.id));
        ASSERT_NE(real, nullptr);
        // Every key the action publishes, the one of the case with the wrong type.
        PaneTestVisitor test(c.id);
        // This refers to the settings inside the real action, which stays alive until the end of
        // the round. Next gives the next used index from the one passed in and a negative number
        // at the end, so the walk continues from i + 1.
        const GOVisitorBase::Settings& settings = real->GetSettings();
        for (int32_t i = settings.Next(0); i >= 0; i = settings.Next(i + 1))
            test.DeclareSetting(settings.KeyAt(i), settings.ValueAt(i));
        // A key that is misspelled in the table would otherwise be added as an extra setting, and
        // the row would no longer test the wrong type of an existing one.
        ASSERT_TRUE(real->HasSetting(GBuffer(c.key)));
        // Declared after the copying loop, so the wrong type takes the place of the copied
        // setting. Done earlier, it would be overwritten by the right one.
        if (c.asBool)
            test.Declare(c.key, true);
        else
            test.Declare(c.key, int32_t(4));
        // Starts at 0 so that a constructor which does not throw fails the comparison with 2450
        // below.
        int32_t errorId = 0;
        try {
            // If the constructor throws, the language releases the memory of the unfinished pane.
            // If it returns normally, the unique_ptr destroys the pane at the end of the try
            // block, before the next one is built over the same test action.
            std::unique_ptr<GMOvVisitorPane> pane(c.maker(&test));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        // The same id is expected for all panes and key types, so a pane that reports a wrong type
        // in some other way fails here.
        EXPECT_EQ(errorId, 2450);

        // The same faulty action now goes through the factory, where the exception must not reach
        // the caller: a usable replacement pane is expected in place of the real one.
        const auto pane = Build(&test);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovcolorconformancepanestest
