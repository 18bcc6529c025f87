// The separation-names pane over its real action: every bound widget shows the action's value, is
// driven once and read back from the rebuilt pane and the stored record; the colouring items and
// the stroke box; rotations the list does not hold; fonts picked; settings of another type.
#include "ui/add-action-panes/GMOvAddSeparationNames.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GotFont.h"

#include <QComboBox>
#include <QLocale>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddseparationnamestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

using Coloring = std::pair<bool, bool>;

// Adds nothing to its base; it only gives the tests of this pane a suite of their own.
class GMOvAddSeparationNamesTest : public panetest::LandedPaneTest {};

// Shared by the two anchor rows of kBound, which copies it while it is initialised. It has to stay
// above kBound, since namespace-scope objects of one file are initialised in the order of their
// definitions.
const std::vector<std::string> kAnchors = {"anchor 0", "anchor 1", "anchor 2",
                                           "anchor 3", "anchor 4", "anchor 5",
                                           "anchor 6", "anchor 7", "anchor 8"};

// One row per plainly bound widget, where the same name serves for widget and setting. A length
// row gives what is entered and the text of the stored value, so 7.5 is stored as "d 7.5". The
// reference boxes are deliberately out of numeric order, with box 3 last. ColorVisualization is
// absent because its items stand for a pair of flags, and the two font fields because they are
// checked by hand.
const std::vector<Bound> kBound = {
    {"Layout", Kind::kCombo, "Layout", {"0", "1", "2"}},
    {"Rotation", Kind::kCombo, "Rotation", {"0", "90", "180", "270"}},
    {"ReferenceBox", Kind::kCombo, "ReferenceBox", {"box 1", "box 2", "box 4", "box 5", "box 3"}},
    {"ObjectsAnchor", Kind::kCombo, "ObjectsAnchor", kAnchors},
    {"ReferenceBoxAnchor", Kind::kCombo, "ReferenceBoxAnchor", kAnchors},
    {"XOffset", Kind::kLength, "XOffset", {"7.5", "d 7.5"}},
    {"YOffset", Kind::kLength, "YOffset", {"-4.25", "d -4.25"}},
    {"cAttr_ExcludeProcess", Kind::kBox, "cAttr_ExcludeProcess", {}},
    {"cAttr_ExcludeZero", Kind::kBox, "cAttr_ExcludeZero", {}},
    {"AddStroke", Kind::kBox, "AddStroke", {}},
};

// A missing or differently typed setting fails the test here but does not stop it. The (false,
// false) returned then is also a pair that can really be stored, so only the failed expectation
// tells the two apart.
Coloring HeldColoring(const GOVisitorBase& visitor) {
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer("ColorVisualization"));
    const Coloring* pair = GetValueAs<Coloring>(held.Get());
    EXPECT_NE(pair, nullptr);
    return pair ? *pair : Coloring(false, false);
}

// Gives the setting as UTF-8, or "?" when it is absent or no GString, so that a comparison fails
// with readable text instead of a null being dereferenced.
std::string HeldText(const GOVisitorBase& visitor, const char* key) {
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    const GString* text = GetValueAs<GString>(held.Get());
    return text ? GString::ToStdString(*text, GUtf8EncodingGet()) : "?";
}

// The -1 stands for a setting that is absent or no double; it can't be mistaken for the 14.5 the
// test enters.
double HeldSize(const GOVisitorBase& visitor) {
    const double* size = GetValueAs<double>(visitor.GetSetting(GBuffer("FontSize")).Get());
    return size ? *size : -1;
}

TEST_F(GMOvAddSeparationNamesTest, BoundWidgetsShowDriveAndReadBack) {
    const auto visitor = Create<GOVisitorBase>(4808);
    ASSERT_NE(visitor, nullptr);
    std::vector<std::string> expected;
    {
        // The first pane lives only in this block. It is gone before the second is built, so
        // whatever the second shows has come through the visitor and not from widgets left over.
        const auto pane = Build(visitor.get());
        // A refused visitor still yields a pane, the GMOvUnknown one, so the class name is checked
        // before any widget is looked up.
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvAddSeparationNames");
        auto* color = Find<QComboBox>(pane.get(), QStringLiteral("ColorVisualization"));
        ASSERT_NE(color, nullptr);
        ASSERT_EQ(color->count(), 3);
        EXPECT_EQ(color->itemText(1), QStringLiteral("Separation names in black + color patches"));
        // The colour patches in colour, so that the stroke box is offered.
        color->setCurrentIndex(color->currentIndex() == 2 ? 1 : 2);
        // The line above picks an item other than the current one, because a QComboBox set to the
        // index it already has reports no change. From item 2 it goes to item 1, stored as (true,
        // false); from any other it goes to item 2, stored as (true, true).
        const Coloring chosen =
            color->currentIndex() == 2 ? Coloring(true, true) : Coloring(true, false);
        EXPECT_EQ(HeldColoring(*visitor), chosen);
        for (const Bound& b : kBound) {
            SCOPED_TRACE(b.key);
            // Taken before the widget is driven: it is what the widget must show at first and what
            // the driven value must differ from.
            const std::string stored = ValueText(*visitor, b.key);
            EXPECT_EQ(Shown(pane.get(), b), stored);
            const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
            // Without a real change the later comparisons would pass even if the widget never
            // wrote anything.
            EXPECT_NE(wanted, stored);
            EXPECT_EQ(ValueText(*visitor, b.key), wanted);
            // Pushed in the order of kBound, so that expected[i] belongs to kBound[i] in the loop
            // after the rebuild.
            expected.push_back(wanted);
        }
        auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontName"));
        auto* size = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontSize"));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(name->text().toStdString(), HeldText(*visitor, "FontName"));
        // The field holds a number in the format of the default locale, so it is parsed and
        // written through QLocale. 14.5 is entered as "14,5" where the decimal sign is a comma.
        EXPECT_DOUBLE_EQ(QLocale().toDouble(size->text()), HeldSize(*visitor));
        name->setText(QStringLiteral("Helvetica-Bold"));
        size->setText(QLocale().toString(14.5, 'f', 1));
        // Read straight after setText, with no Enter or loss of focus: setting the text alone has
        // to reach the visitor.
        EXPECT_EQ(HeldText(*visitor, "FontName"), "Helvetica-Bold");
        EXPECT_DOUBLE_EQ(HeldSize(*visitor), 14.5);
    }
    const auto rebuilt = Build(visitor.get());
    // A second visitor read from the stored record. The rebuilt pane proves the live settings,
    // this one proves that they survive being written out and read.
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    for (size_t i = 0; i < kBound.size(); ++i) {
        SCOPED_TRACE(kBound[i].key);
        EXPECT_EQ(Shown(rebuilt.get(), kBound[i]), expected[i]);
        EXPECT_EQ(ValueText(*read, kBound[i].key), expected[i]);
    }
    EXPECT_EQ(HeldColoring(*read), HeldColoring(*visitor));
    EXPECT_EQ(HeldText(*read, "FontName"), "Helvetica-Bold");
    EXPECT_DOUBLE_EQ(HeldSize(*read), 14.5);
    EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("FontName"))->text(),
              QStringLiteral("Helvetica-Bold"));
}

// The colouring shown for each stored pair, and the stroke box offered only for the items that
// add colour patches; with no item shown it stays offered. Its setting is kept either way.
TEST_F(GMOvAddSeparationNamesTest, ColoringItemsAndTheStrokeBox) {
    // The first flag says whether there are colour patches, and each pair except (false, false)
    // has an item: (false, true) is 0, (true, false) is 1 and (true, true) is 2. The stroke box is
    // disabled for item 0 alone.
    const struct {
        Coloring stored;
        int index;
        bool strokeEnabled;
    } cases[] = {
        {{false, false}, -1, true},
        {{false, true}, 0, false},
        {{true, false}, 1, true},
        {{true, true}, 2, true},
    };
    const auto action = Create<GOVisitorBase>(4808);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.first << c.stored.second);
        // A fresh visitor for each case, so nothing driven in one reaches the next. Both settings
        // are declared before Build, because the checks below are about what the new pane shows at
        // once.
        const auto visitor = Mimic(*action);
        visitor->Declare<Coloring>("ColorVisualization", c.stored);
        visitor->Declare<bool>("AddStroke", true);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvAddSeparationNames");
        auto* color = Find<QComboBox>(pane.get(), QStringLiteral("ColorVisualization"));
        auto* stroke = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("AddStroke"));
        ASSERT_NE(color, nullptr);
        ASSERT_NE(stroke, nullptr);
        EXPECT_EQ(color->currentIndex(), c.index);
        EXPECT_EQ(stroke->isEnabled(), c.strokeEnabled);
        // Building the pane must not write. The pair (false, false) shows no item and still has to
        // be stored unchanged.
        EXPECT_EQ(HeldColoring(*visitor), c.stored);

        // Names in colour only: the stroke is not offered, and keeps its value.
        color->setCurrentIndex(0);
        // In the case that starts at item 0 the call above changes nothing, and these checks then
        // repeat the initial state; the others arrive here from -1, 1 or 2.
        EXPECT_FALSE(stroke->isEnabled());
        EXPECT_EQ(HeldColoring(*visitor), Coloring(false, true));
        EXPECT_EQ(ValueText(*visitor, "AddStroke"), "true");
        // Going back to item 0 after each pass makes both items enable a box that was disabled.
        // Moving from 1 straight to 2 would find it enabled already.
        for (const int patches : {1, 2}) {
            color->setCurrentIndex(patches);
            EXPECT_TRUE(stroke->isEnabled());
            EXPECT_EQ(HeldColoring(*visitor), Coloring(true, patches == 2));
            color->setCurrentIndex(0);
        }
        // The loop ends on item 0, so the box is disabled here and must still carry its tick.
        EXPECT_TRUE(stroke->isChecked());
    }
}

// A rotation the list does not hold shows no item and stays; the items write their degrees.
TEST_F(GMOvAddSeparationNamesTest, RotationsOfTheList) {
    const auto action = Create<GOVisitorBase>(4808);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    // Declared as int32_t, the type the pane accepts for this key; 45 lies between the degrees the
    // list offers.
    visitor->Declare<int32_t>("Rotation", 45);
    const auto pane = Build(visitor.get());
    auto* rotation = Find<QComboBox>(pane.get(), QStringLiteral("Rotation"));
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->currentIndex(), -1);
    EXPECT_EQ(ValueText(*visitor, "Rotation"), "45");
    const char* degrees[] = {"0", "90", "180", "270"};
    // The list starts at -1 and each step selects another index, so every pass is a real change
    // and has to write its own degrees.
    for (int i = 3; i >= 0; --i) {
        rotation->setCurrentIndex(i);
        EXPECT_EQ(rotation->currentText().toStdString(), degrees[i]);
        EXPECT_EQ(ValueText(*visitor, "Rotation"), degrees[i]);
    }
}

// A picked font is stored, committed and shown, each time it is picked, the same name included.
TEST_F(GMOvAddSeparationNamesTest, PickedFontsAreStoredAndCommitted) {
    const auto visitor = Create<GOVisitorBase>(4808);
    ASSERT_NE(visitor, nullptr);
    const auto built = Build(visitor.get());
    auto* pane = qobject_cast<GMOvAddSeparationNames*>(built.get());
    ASSERT_NE(pane, nullptr);
    auto* name = Find<GvvLineEditWithVariable>(pane, QStringLiteral("FontName"));
    ASSERT_NE(name, nullptr);
    // Attached after the pane is built, so signals sent during construction are not counted.
    QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
    int before = changed.count();
    // The same name twice in a row: the second pick leaves the stored text equal, and the pane
    // must announce it all the same. The count is taken anew after each pick, so an earlier signal
    // can't satisfy a later one.
    for (const char* font : {"Times-Roman", "Times-Roman", "DejaVuSans-Bold"}) {
        SCOPED_TRACE(font);
        pane->FontPicked(GotFont(GString(font), GotFont::kEmbed, nullptr, nullptr));
        EXPECT_GT(changed.count(), before);
        before = changed.count();
        EXPECT_EQ(HeldText(*visitor, "FontName"), font);
        EXPECT_EQ(name->text().toStdString(), font);
    }
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(HeldText(*read, "FontName"), "DejaVuSans-Bold");
}

// For each key in turn one setting gets a value of the wrong type. The constructor must throw
// error 2450 before writing anything, and Build must answer the same visitor with the GMOvUnknown
// pane instead of throwing.
TEST_F(GMOvAddSeparationNamesTest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(4808);
    ASSERT_NE(action, nullptr);
    for (const char* key : {"Layout", "Rotation", "ColorVisualization", "ReferenceBox",
                            "ObjectsAnchor", "XOffset", "AddStroke"}) {
        SCOPED_TRACE(key);
        {
            // The control: an unaltered copy is accepted, so the refusal below is due to the one
            // key that was changed.
            const auto intact = Mimic(*action);
            EXPECT_NO_THROW(GMOvAddSeparationNames(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        // AddStroke is itself a bool, so a bool would be the right type there; it gets an int32_t,
        // the other keys a bool.
        if (std::string(key) == "AddStroke")
            visitor->Declare<int32_t>(key, 1);
        else
            visitor->Declare<bool>(key, true);
        // Stays 0 when nothing is thrown, which then fails the comparison with 2450.
        int32_t errorId = 0;
        try {
            GMOvAddSeparationNames pane(visitor.get(), nullptr);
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

} // namespace gmovaddseparationnamestest
