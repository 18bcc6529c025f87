// The panes of the structure family's layer actions over their real visitors: layer selection
// by name and by print usage, selection of the objects in layers by name, renaming, removal
// from layers and the empty-layer check. Each id's pane shows its action's defaults, each bound
// widget writes its key, the rebuilt pane shows it and the written record reads back.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckEmptyLayers.h"
#include "ui/fix-action-panes/GMOvChangeRemoveFromOC.h"
#include "ui/fix-action-panes/GMOvChangeRenameLayer.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/select-action-panes/GMOvSelectContentsByLayerName.h"
#include "ui/select-action-panes/GMOvSelectLayersByName.h"
#include "ui/select-action-panes/GMOvSelectLayersByUsage.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <cstring>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovlayerstructurepanestest {

// The structure family is installed before the others, so that the pane module's start finds
// its layer actions registered.
class GMOvLayerStructurePanesTest : public panetest::LandedPaneTest {
protected:
    // GOVInstallStructureVisitors has to come first, because the base suite setup starts the pane
    // module.
    static void SetUpTestSuite() {
        GOVInstallStructureVisitors();
        LandedPaneTest::SetUpTestSuite();
    }
    // Runs in the reverse order of the setup, so the structure visitors are still registered while
    // the base suite shuts down.
    static void TearDownTestSuite() {
        LandedPaneTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

// Kind picks the widget class to look up and Type picks the C++ type the key is read as. They are
// separate because a widget's state and its stored value can differ, as they do for the print
// usage.
enum class Kind { kCombo, kCheck, kText };
enum class Type { kBool, kUsage, kText };

// One widget tied to one key. All three states are strings so that a combo, a check box and a text
// field go through the same comparisons. picked must differ from shown, since setting a Qt widget
// to the state it already has raises no change and the signal count would fall short.
struct Bound {
    Kind kind;
    const char* key; // also the widget's object name
    Type type;
    QString shown;  // the default shown: item index, 0/1, or the text
    QString picked; // what the widget is given
    QString value;  // what the key holds afterwards, as shown
};

// What one action's pane must look like. The labels are compared as an ordered list, and the size
// of bound is also the handler count expected of the pane, so a key the pane binds cannot simply
// be left out of the table.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    QStringList labels;
    std::vector<Bound> bound;
};

// The position of each text is the combo index that the comparison test works with, so reordering
// the list changes its meaning: "does not contain" sits at 3, which is 1 for the negation plus 2
// for the substring.
const QStringList kComparisons = {"equals", "does not equal", "contains", "does not contain"};

// Shared by both name panes. The NameComparison combo is not listed because it writes two keys at
// once, so it has no single key to be checked by. It is also not part of the handler count of 3,
// and has its own test further down.
std::vector<Bound> NameTestBounds() {
    return {{Kind::kText, "LayerName", Type::kText, "", "Cut*", "Cut*"},
            {Kind::kCheck, "MatchCase", Type::kBool, "0", "1", "1"},
            {Kind::kCheck, "RegularExpression", Type::kBool, "0", "1", "1"}};
}

// In the UsagePrint row the picked item and the stored value differ: the pane opens on item 0,
// item 2 is picked, and the key then holds usage 0. The last two actions have no widgets, so their
// rows check only the pane class, the explanation, a handler count of 0 and that no change is
// announced.
std::vector<PaneCase> AllCases() {
    return {
        {4817, "GMOvSelectLayersByName", {"Select layers where name"}, NameTestBounds()},
        {4363,
         "GMOvSelectContentsByLayerName",
         {"Select objects in layers where name"},
         NameTestBounds()},
        {4869,
         "GMOvSelectLayersByUsage",
         {"Print:"},
         {{Kind::kCombo, "UsagePrint", Type::kUsage, "0", "2", "0"}}},
        {4822,
         "GMOvChangeRenameLayer",
         {"Renames selected layers that match the specified name. This action needs to be "
          "preceded by an action that selects layers.",
          "From:", "To:"},
         {{Kind::kText, "SourceName", Type::kText, "", "Layer 1", "Layer 1"},
          {Kind::kText, "TargetName", Type::kText, "", "Varnish", "Varnish"},
          {Kind::kCheck, "RegularExpression", Type::kBool, "0", "1", "1"}}},
        {4516,
         "GMOvChangeRemoveFromOC",
         {"This action removes objects from a layer. The objects will still be present in the "
          "PDF file. They are not deleted, but they are no longer associated with this "
          "layer.\n\nThis action needs to be preceded by 2 Selects.\nThe first selection needs "
          "to define the layer(s) from which the objects will be removed. The second selection "
          "needs to define the objects which will be removed from those layers."},
         {}},
        {4823,
         "GMOvCheckEmptyLayers",
         {"Checks for selected layers that are empty. This action needs to be preceded by an "
          "action that selects layers."},
         {}},
    };
}

// The search is recursive, so labels inside nested widgets count too. The texts come in the order
// Qt finds the children, which the expected lists have to match.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Brings a key's value into the string form used by the table: a bool becomes "0" or "1", a usage
// its number. Text is read after the switch, so a Type added without a case of its own would be
// read as a GString.
QString KeyValue(const GOVisitorBase& visitor, const Bound& bound) {
    switch (bound.type) {
    case Type::kBool:
        return QString::number(int(SettingOf<bool>(visitor, bound.key)));
    case Type::kUsage:
        return QString::number(int(SettingOf<GOOCGroup::Usage>(visitor, bound.key)));
    case Type::kText:
        break;
    }
    return QStringFromGString(SettingOf<GString>(visitor, bound.key));
}

// Reads the widget's state in the same string form as the table. ASSERT macros cannot be used in a
// function that returns a value, so a widget that is not found records a failure and gives
// "missing", and the null pointer is never followed.
QString Shown(const GMOvActionPane& pane, const Bound& bound) {
    const QString name = QString::fromLatin1(bound.key);
    switch (bound.kind) {
    case Kind::kCombo: {
        const auto* combo = pane.findChild<QComboBox*>(name);
        EXPECT_NE(combo, nullptr) << bound.key;
        return combo ? QString::number(combo->currentIndex()) : "missing";
    }
    case Kind::kCheck: {
        const auto* box = pane.findChild<GvvCheckBoxWithVariable*>(name);
        EXPECT_NE(box, nullptr) << bound.key;
        return box ? QString::number(int(box->isChecked())) : "missing";
    }
    case Kind::kText:
        break;
    }
    const auto* field = pane.findChild<GvvLineEditWithVariable*>(name);
    EXPECT_NE(field, nullptr) << bound.key;
    return field ? field->text() : "missing";
}

// Puts the widget in the picked state through its setter, the counterpart of Shown. An ASSERT here
// leaves only this function, not the calling test, so after a missing widget the caller goes on to
// check the key and reports that as well.
void Pick(GMOvActionPane& pane, const Bound& bound) {
    const QString name = QString::fromLatin1(bound.key);
    switch (bound.kind) {
    case Kind::kCombo: {
        auto* combo = pane.findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr) << bound.key;
        combo->setCurrentIndex(bound.picked.toInt());
        return;
    }
    case Kind::kCheck: {
        auto* box = pane.findChild<GvvCheckBoxWithVariable*>(name);
        ASSERT_NE(box, nullptr) << bound.key;
        box->setChecked(bound.picked == "1");
        return;
    }
    case Kind::kText:
        break;
    }
    auto* field = pane.findChild<GvvLineEditWithVariable*>(name);
    ASSERT_NE(field, nullptr) << bound.key;
    field->setText(bound.picked);
}

// The pane is created without a parent, so the returned pointer is its sole owner. The visitor
// stays with the caller; the tests declare it before the pane, so the pane is destroyed first.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

TEST_F(GMOvLayerStructurePanesTest, EachIdShowsItsDefaultsWritesItsKeysAndReadsBack) {
    for (const PaneCase& c : AllCases()) {
        SCOPED_TRACE(c.id);
        // A fresh visitor for each id, so the first pane shows the action's defaults and nothing
        // left from an earlier row. A failed ASSERT in this loop ends the whole test, and the
        // remaining ids are then not checked.
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // The name comes from the Qt meta-object, which belongs to the nearest class with
            // Q_OBJECT. A pane class without that macro would report its base class here.
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            EXPECT_EQ(LabelsOf(pane.get()), c.labels);
            const auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
            ASSERT_NE(visitorPane, nullptr);
            EXPECT_EQ(visitorPane->HandlerCount(), int32_t(c.bound.size()));
            // All defaults are compared before the first pick, while the visitor is still
            // unchanged.
            for (const Bound& bound : c.bound)
                EXPECT_EQ(Shown(*pane, bound), bound.shown) << bound.key;
            // The spy is attached after the build, so it counts only what the picks cause. The
            // SIGNAL text is resolved at run time: if the signal were renamed, this would still
            // compile, and the count would stay at 0.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            for (const Bound& bound : c.bound) {
                SCOPED_TRACE(bound.key);
                Pick(*pane, bound);
                // The key is read straight after the pick, with no separate commit step, so the
                // widget has to write as soon as it changes.
                EXPECT_EQ(KeyValue(*visitor, bound), bound.value);
            }
            // One announcement for each pick: 3 for the name panes, 1 for the print usage, 0 for
            // the panes that only explain.
            EXPECT_EQ(changed.count(), int(c.bound.size()));
        }
        // The first pane ended with the block above, so the picks can reach this one only through
        // the visitor.
        const auto rebuilt = Build(visitor.get());
        // Text fields show the stored text, but the other widgets show their own state rather than
        // the key's value. For UsagePrint the key holds 0 while the rebuilt combo must stand at
        // item 2, which is the picked index.
        for (const Bound& bound : c.bound)
            EXPECT_EQ(Shown(*rebuilt, bound),
                      bound.kind == Kind::kText ? bound.value : bound.picked)
                << bound.key;

        // The same keys are now checked on the visitor that ReadBack returns, so a value that
        // lives only in the first visitor's memory would fail here.
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        for (const Bound& bound : c.bound)
            EXPECT_EQ(KeyValue(*read, bound), bound.value) << bound.key;
    }
}

// The comparison's index is NotContains + 2 x SubString, both ways, for both name panes; an
// index no item stands for writes "equals". Showing the stored pair writes nothing.
TEST_F(GMOvLayerStructurePanesTest, ComparisonIndexFromTheTwoFlags) {
    // The table serves twice, as the stored pair the pane opens with and as the choices made in
    // it. Over the two ids that gives 2 x 4 openings with 3 choices each, 24 changes in all.
    const struct {
        bool subString;
        bool negated;
        int index;
    } pairs[] = {{false, false, 0}, {false, true, 1}, {true, false, 2}, {true, true, 3}};
    for (int32_t id : {4817, 4363}) {
        for (const auto& shown : pairs) {
            SCOPED_TRACE(testing::Message() << id << " shows " << shown.index);
            // A new visitor for each pair, since the choices made below leave other flags behind
            // in the old one.
            const auto visitor = Create<GOVisitorBase>(id);
            ASSERT_NE(visitor, nullptr);
            visitor->SetSetting(
                GBuffer("SubString"),
                GSharedObject<GValueImp>(new GConcreteValueImp<bool>(shown.subString)));
            visitor->SetSetting(
                GBuffer("NotContains"),
                GSharedObject<GValueImp>(new GConcreteValueImp<bool>(shown.negated)));
            // The pane is built only after both flags are set and loaded, so it opens on the
            // complete pair and not on a mix with a default.
            visitor->LoadSettings();
            const auto pane = Build(visitor.get());
            auto* combo = pane->findChild<QComboBox*>(QStringLiteral("NameComparison"));
            ASSERT_NE(combo, nullptr);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            EXPECT_EQ(items, kComparisons);
            EXPECT_EQ(combo->currentIndex(), shown.index);
            EXPECT_EQ(combo->currentText(), kComparisons[shown.index]);
            // Every other pair is then chosen and written.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            for (const auto& chosen : pairs) {
                // The opening index is skipped to keep the count the same for every row. Setting
                // the current index again raises no signal, so with 0 shown choosing 0 would be
                // silent, while with 1 shown it would be a real change.
                if (chosen.index == shown.index)
                    continue;
                combo->setCurrentIndex(chosen.index);
                // Both flags are checked after each choice, also when only one of them had to
                // move, as from "contains" (true, false) to "does not contain" (true, true).
                EXPECT_EQ(SettingOf<bool>(*visitor, "SubString"), chosen.subString) << chosen.index;
                EXPECT_EQ(SettingOf<bool>(*visitor, "NotContains"), chosen.negated) << chosen.index;
            }
            // Each choice writes two keys but is announced once, so three choices give 3 and not
            // 6. The count is taken before the index is cleared below, which is a change of its
            // own.
            EXPECT_EQ(changed.count(), 3);
            // Index -1 clears the selection. The last choice was item 3, or item 2 when the pane
            // opened on 3, so SubString was true just before and its false is a real write.
            combo->setCurrentIndex(-1);
            EXPECT_FALSE(SettingOf<bool>(*visitor, "SubString"));
            EXPECT_FALSE(SettingOf<bool>(*visitor, "NotContains"));
        }
    }
    // "does not equal" from "contains": SubString false, the negation true, and read back so.
    const auto visitor = Create<GOVisitorBase>(4817);
    ASSERT_NE(visitor, nullptr);
    // Only SubString is set. The pane showing "contains" therefore also relies on NotContains
    // being false by default.
    visitor->SetSetting(GBuffer("SubString"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    auto* combo = pane->findChild<QComboBox*>(QStringLiteral("NameComparison"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("contains"));
    // Item 1 has to flip both flags at once, from (true, false) to (false, true). A write of only
    // one of them would read back as "equals" or "does not contain".
    combo->setCurrentIndex(1);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(SettingOf<bool>(*read, "SubString"));
    EXPECT_TRUE(SettingOf<bool>(*read, "NotContains"));
}

// Name fields keep at least 180 pixels however narrow the pane.
TEST_F(GMOvLayerStructurePanesTest, NameFieldsKeepTheirWidth) {
    for (int32_t id : {4817, 4363}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        // 40 pixels is far below the 180 the field needs. The pane is shown before measuring
        // because Qt lays out a widget's children when it is shown, and until then the field's
        // width says nothing.
        pane->resize(40, 200);
        pane->show();
        const auto* field = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("LayerName"));
        ASSERT_NE(field, nullptr);
        // The minimum is the rule the pane sets on the field, the width is what the layout made of
        // it, so both are checked.
        EXPECT_GE(field->minimumWidth(), 180);
        EXPECT_GE(field->width(), 180);
    }
}

// The print usages in item order, and the stored 0 and 2 at the far ends.
TEST_F(GMOvLayerStructurePanesTest, PrintUsageItems) {
    // The item index is 2 minus the stored usage: stored 0 shows item 2, stored 1 shows item 1 and
    // stored 2 shows item 0. Using the stored number directly as an index would swap the first and
    // last texts.
    const struct {
        int32_t stored;
        int index;
        const char* text;
    } cases[] = {{0, 2, "Always Prints"}, {1, 1, "Never Prints"}, {2, 0, "Prints When Visible"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto visitor = Create<GOVisitorBase>(4869);
        ASSERT_NE(visitor, nullptr);
        // The value has to be held as a GOOCGroup::Usage. A plain number under this key makes the
        // pane's constructor throw, as KeysOfAnotherTypeStopTheBuild checks.
        visitor->SetSetting(GBuffer("UsagePrint"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<GOOCGroup::Usage>(
                                static_cast<GOOCGroup::Usage>(c.stored))));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QStringLiteral("UsagePrint"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), c.index);
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.text));
    }
}

// The removal from all layers explains itself with its own text, chosen once: a later change of
// the setting leaves the open pane as it was.
TEST_F(GMOvLayerStructurePanesTest, RemovalFromAllLayersTextIsFixedForTheOpenPane) {
    const QString fromAll = QStringLiteral(
        "This action removes the selected objects from all layers. The objects will still be "
        "present in the PDF file. They are not deleted, but they are no longer associated with a "
        "layer.");
    const auto visitor = Create<GOVisitorBase>(4516);
    ASSERT_NE(visitor, nullptr);
    // The flag is set before the pane is built because the text is chosen during construction.
    // Without it the pane would show the longer text about two preceding Selects from AllCases.
    visitor->SetSetting(GBuffer("RemoveFromAllLayers"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeRemoveFromOC");
    EXPECT_EQ(LabelsOf(pane.get()), QStringList({fromAll}));
    EXPECT_TRUE(pane->findChild<QLabel*>()->wordWrap());
    // The setting is turned back and loaded under the open pane. The label must keep the first
    // text, so nobody should expect this pane to follow its visitor.
    visitor->SetSetting(GBuffer("RemoveFromAllLayers"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    visitor->LoadSettings();
    EXPECT_EQ(LabelsOf(pane.get()), QStringList({fromAll}));
    // The empty-layer check's explanation wraps and the pane writes nothing.
    PaneTestVisitor empty(4823);
    // Built directly and not through the factory, over a test visitor that counts writes. It is
    // declared after that visitor and so is destroyed before it.
    GMOvCheckEmptyLayers check(&empty, nullptr);
    ASSERT_NE(check.findChild<QLabel*>(), nullptr);
    EXPECT_TRUE(check.findChild<QLabel*>()->wordWrap());
    EXPECT_EQ(empty.mWriteCount, 0);
}

// A key of another type stops the build with the general exception; the factory shows the
// action without its options. (Text fields take numbers too, so the table holds no text key.)
TEST_F(GMOvLayerStructurePanesTest, KeysOfAnotherTypeStopTheBuild) {
    const struct {
        int32_t id;
        const char* key;
    } cases[] = {
        {4817, "SubString"},   {4817, "NotContains"},       {4817, "MatchCase"},
        {4363, "NotContains"}, {4363, "MatchCase"},         {4869, "UsagePrint"},
        {4363, "SubString"},   {4822, "RegularExpression"}, {4516, "RemoveFromAllLayers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        // The real action supplies values of the right types. All but the key under test are
        // handed to the test visitor, so an exception can be traced to that one key.
        const auto real = Create<GOVisitorBase>(c.id);
        ASSERT_NE(real, nullptr);
        PaneTestVisitor visitor(c.id);
        for (const char* key :
             {"LayerName", "MatchCase", "RegularExpression", "SubString", "NotContains",
              "UsagePrint", "SourceName", "TargetName", "RemoveFromAllLayers"}) {
            // The list joins the keys of all the actions in the table, and each action holds just
            // some of them. An empty result means the action has no such key, and it is then not
            // declared.
            const GSharedObject<GValueImp> held = real->GetSetting(GBuffer(key));
            if (std::strcmp(key, c.key) != 0 && held.Get())
                visitor.DeclareValue(key, held);
        }
        // The wrong one: a long where the action holds a bool, a text or a usage.
        visitor.Declare(c.key, int32_t(7));
        // Stays 0 when nothing is thrown, so a pane that accepts the wrong type fails the
        // comparison with 2450. An exception that is not a GException is not caught here and fails
        // the test as well.
        int32_t errorId = 0;
        try {
            // The panes are constructed directly because the factory does not let the exception
            // through, as the second half shows. Each one is a temporary that would be destroyed
            // at the end of its statement.
            switch (c.id) {
            case 4817:
                GMOvSelectLayersByName(&visitor, nullptr);
                break;
            case 4363:
                GMOvSelectContentsByLayerName(&visitor, nullptr);
                break;
            case 4869:
                GMOvSelectLayersByUsage(&visitor, nullptr);
                break;
            case 4822:
                GMOvChangeRenameLayer(&visitor, nullptr);
                break;
            // Reached only by 4516, the one id in the table without a case above.
            default:
                GMOvChangeRemoveFromOC(&visitor, nullptr);
                break;
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);

        QWidget window;
        // The same visitor now goes through the factory. The returned pane belongs to the window,
        // which is declared after the visitor and so takes the pane down first.
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        // The cast gives null for every other pane class, so this fails if the factory built the
        // action's own pane despite the bad key.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovlayerstructurepanestest
