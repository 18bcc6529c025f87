// The select-in-region pane over the real action: the five region modes over three radio
// buttons and the page-box popup, the rectangle, the relative region's anchors, offset and size,
// the bound options, the page-rotation box's enabling, grabs through a host's area selection,
// and settings of another type.
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsHooks.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/paneframework/widgets/GQUIEditPositionGrid.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStringList>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gmovselectinregiontest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::ReadBackStored;
using boundwidgets::ValueText;

class GMOvSelectInRegionTest : public panetest::LandedPaneTest {};

// Id passed to CreateVisitor for each real action in these tests; the first test checks that Build
// gives it a pane of class GMOvSelectInRegion.
constexpr int32_t kInRegionId = 2004;

// EXPECT rather than ASSERT, because a fatal assertion expands to a bare return and can't be used
// in a function that returns a value. A null result is therefore passed on, and callers check it
// again before they use it.
std::unique_ptr<GOVisitorBase> NewSelectInRegion() {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(kInRegionId));
    EXPECT_NE(visitor, nullptr);
    return visitor;
}

// "x0 y0 x1 y1" of a rectangle, "x y" of a point, ValueText of anything else.
std::string RegionText(const GOVisitorBase& visitor, const char* key) {
    // held has to stay in scope for the whole function: rect and point below are raw pointers into
    // the value it refers to.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    std::ostringstream text;
    if (const auto* rect = GetValueAs<GRectBase<double>>(held.Get())) {
        text << rect->mX0 << ' ' << rect->mY0 << ' ' << rect->mX1 << ' ' << rect->mY1;
        return text.str();
    }
    if (const auto* point = GetValueAs<GPointBase<double>>(held.Get())) {
        text << point->mX << ' ' << point->mY;
        return text.str();
    }
    // Reached when the value is neither a rectangle nor a point, so one helper can compare
    // settings of mixed types, as the key loop in the relative-region test does.
    return ValueText(visitor, key);
}

// Wraps value in a shared object at once, so pass a fresh allocation and don't delete it or wrap
// it a second time. The tests that store settings this way call LoadSettings before they build the
// pane.
void Store(GOVisitorBase& visitor, const char* key, GValueImp* value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
}

// The width is fixed at int32_t on purpose: a setting's type matters as much as its value, and a
// bool in "Use" makes the pane show no options at all.
void StoreLong(GOVisitorBase& visitor, const char* key, int32_t value) {
    Store(visitor, key, new GConcreteValueImp<int32_t>(value));
}

// A null combo gives an empty list, so a missing widget shows up as a failed comparison of items
// instead of a crash.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Plain lookups into one pane. The pointers own nothing and are valid as long as that pane exists,
// so fetch them again for a rebuilt pane.
struct RegionWidgets {
    QRadioButton* define;
    QRadioButton* use;
    QRadioButton* relative;
    QComboBox* pageBox;
    GvvCheckBoxWithVariable* rotation;
};

// The initialisers follow the field order of RegionWidgets. The first three share one type, so
// swapping two of them would still compile and silently mix up the modes. The tests that use all
// five check them for null first.
RegionWidgets WidgetsOf(const QWidget* pane) {
    return {Find<QRadioButton>(pane, QStringLiteral("DefineRegion")),
            Find<QRadioButton>(pane, QStringLiteral("UseBox")),
            Find<QRadioButton>(pane, QStringLiteral("UseRelative")),
            Find<QComboBox>(pane, QStringLiteral("PageBox")),
            Find<GvvCheckBoxWithVariable>(pane, QStringLiteral("UsePageRotation"))};
}

TEST_F(GMOvSelectInRegionTest, ShowsTheLibraryActionAndItsTexts) {
    const auto visitor = NewSelectInRegion();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // Compares the run-time class name, which needs no header of the pane class. It is fatal
    // because every lookup below depends on this pane's object names.
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectInRegion");
    const RegionWidgets w = WidgetsOf(pane.get());
    ASSERT_TRUE(w.define && w.use && w.relative && w.pageBox && w.rotation);
    EXPECT_EQ(w.define->text(),
              QStringLiteral("Define region relative to lower left of media box"));
    EXPECT_EQ(w.use->text(), QStringLiteral("Use"));
    EXPECT_EQ(w.relative->text(), QStringLiteral("Use region relative to page box"));
    EXPECT_EQ(w.rotation->text(), QStringLiteral("Use page rotation and scaling factor"));
    // The order matters to the other tests, which pick by index: 3 is the trim box, 4 the bleed
    // box, and the empty entry takes index 5, so the two entries that stand for modes of their own
    // are 6 and 7.
    EXPECT_EQ(ItemsOf(w.pageBox),
              (QStringList{"media box", "crop box", "art box", "trim box", "bleed box", "",
                           "printing area", "art box (if defined) or trim box"}));
    EXPECT_EQ(ItemsOf(Find<QComboBox>(pane.get(), QStringLiteral("HitType"))),
              (QStringList{"inside region", "inside region or overlapping region", "outside region",
                           "outside region or overlapping region", "completely covering region"}));
    // Same boxes as the popup above but in another order: the trim box is item 0 here and item 3
    // there. An index from one combo must not be used for the other.
    EXPECT_EQ(ItemsOf(Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"))),
              (QStringList{"trim box", "crop box", "media box", "bleed box", "art box"}));
    const QStringList anchors = {"center",      "lower left",   "upper left",
                                 "lower right", "upper right",  "center left",
                                 "center top",  "center right", "center bottom"};
    // Both anchor combos must offer the same nine entries in the same order; the stored anchor
    // code is the item index, so reordering them would change what saved settings mean.
    EXPECT_EQ(ItemsOf(Find<QComboBox>(pane.get(), QStringLiteral("AreaAnchor"))), anchors);
    EXPECT_EQ(ItemsOf(Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBoxAnchor"))), anchors);
    EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("HandleClips"))->text(),
              QStringLiteral("Select clipping paths"));
    EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("HandleAnnots"))->text(),
              QStringLiteral("Select annotations"));
    // width() is the widget's width in pixels, not the value of the field.
    for (const char* name : {"OffsetX", "OffsetY", "AreaWidth", "AreaHeight"})
        EXPECT_EQ(Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(name))->width(),
                  80)
            << name;
    // Without a host's area selection there is no grab widget.
    EXPECT_EQ(pane->findChild<GMOvSelectAreaWidget*>(), nullptr);
    // The library's action selects in the trim box, inside or overlapping.
    EXPECT_EQ(ValueText(*visitor, "Use"), "0");
    // With "Use" 0 the popup is live, while the controls of the other two buttons, the reference
    // box and the rectangle, are disabled.
    EXPECT_TRUE(w.use->isChecked());
    EXPECT_EQ(w.pageBox->currentText(), QStringLiteral("trim box"));
    EXPECT_TRUE(w.pageBox->isEnabled());
    EXPECT_FALSE(Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"))->isEnabled());
    EXPECT_FALSE(Find<GQUIEditPositionGrid>(pane.get(), QStringLiteral("Rect"))->isEnabled());
    EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("HitType"))->currentIndex(), 1);
    EXPECT_FALSE(w.rotation->isEnabled());
}

// Each stored mode: the radio button it checks, the page-box item it shows, and whether the
// page-rotation box is enabled (the popup keeps its first item where "PageBox" is not read).
// Building writes nothing.
TEST_F(GMOvSelectInRegionTest, StoredModesShowTheirButtonAndItem) {
    // item is the popup index the pane must show; -1 is Qt's value for no current item.
    struct Case {
        int32_t use;
        int32_t box;
        const char* button;
        int item;
        bool rotation;
    };
    // Box 4 shows item 3 and box 1 item 0, while 0 and 6 match no item and give -1. With "Use" 1
    // or 4 the mode alone picks item 6 or 7, whatever the box is. Modes 5 and -1 both fall to the
    // relative button, but without page rotation, unlike mode 3.
    const Case cases[] = {
        {0, 4, "UseBox", 3, false},      {0, 1, "UseBox", 0, false},
        {0, 0, "UseBox", -1, false},     {0, 6, "UseBox", -1, false},
        {1, 2, "UseBox", 6, false},      {4, 2, "UseBox", 7, false},
        {2, 2, "DefineRegion", 0, true}, {3, 2, "UseRelative", 0, true},
        {5, 2, "UseRelative", 0, false}, {-1, 2, "UseRelative", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Use " << c.use << " PageBox " << c.box);
        const auto visitor = NewSelectInRegion();
        ASSERT_NE(visitor, nullptr);
        // The mimic stands in for the real action, so that codes outside the known range, such as
        // -1, can be declared directly and read back unchanged.
        const auto mimic = boundwidgets::Mimic(*visitor);
        mimic->Declare("Use", int32_t(c.use));
        mimic->Declare("PageBox", int32_t(c.box));
        const auto pane = Build(mimic.get());
        const RegionWidgets w = WidgetsOf(pane.get());
        ASSERT_TRUE(w.define && w.use && w.relative && w.pageBox && w.rotation);
        // Compares each button with the expected name, so the test also fails when two buttons are
        // checked or none is.
        for (QRadioButton* button : {w.define, w.use, w.relative})
            EXPECT_EQ(button->isChecked(), button->objectName() == QLatin1String(c.button))
                << button->objectName().toStdString();
        EXPECT_EQ(w.pageBox->currentIndex(), c.item);
        EXPECT_EQ(w.rotation->isEnabled(), c.rotation);
        // Read after the build: the pane must leave codes it doesn't know as they are. Mode -1
        // checks the relative button, yet -1 has to stay stored until the user picks something.
        EXPECT_EQ(ValueText(*mimic, "Use"), std::to_string(c.use));
        EXPECT_EQ(ValueText(*mimic, "PageBox"), std::to_string(c.box));
    }
}

// Walks one pane through the popup and all three buttons, checking the stored codes after each
// step. The steps build on each other: what "Use" writes on the later click depends on the popup
// item chosen before it.
TEST_F(GMOvSelectInRegionTest, ModesAndPageBoxesAreWrittenAndReadBack) {
    const auto visitor = NewSelectInRegion();
    ASSERT_NE(visitor, nullptr);
    {
        // The inner scope destroys this pane before the next one is built, so the rebuilt pane can
        // take its state from the visitor alone.
        const auto pane = Build(visitor.get());
        const RegionWidgets w = WidgetsOf(pane.get());
        ASSERT_TRUE(w.define && w.use && w.relative && w.pageBox && w.rotation);
        // The string form looks the signal up by its signature at run time, so the test needs no
        // declaration of the concrete pane class.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // "printing area" writes no box; "bleed box" after it writes box and mode.
        w.pageBox->setCurrentIndex(6);
        EXPECT_EQ(ValueText(*visitor, "PageBox"), "0");
        EXPECT_EQ(ValueText(*visitor, "Use"), "1");
        w.pageBox->setCurrentIndex(4);
        EXPECT_EQ(ValueText(*visitor, "PageBox"), "5");
        EXPECT_EQ(ValueText(*visitor, "Use"), "0");
        w.pageBox->setCurrentIndex(7);
        // The box goes from 5 back to 0, so the bleed box picked a moment ago doesn't linger
        // beside mode 4.
        EXPECT_EQ(ValueText(*visitor, "PageBox"), "0");
        EXPECT_EQ(ValueText(*visitor, "Use"), "4");
        w.pageBox->setCurrentIndex(6);
        // Four picks were made. The check is a lower bound, which leaves room for a pick that
        // signals more than once.
        EXPECT_GE(changed.count(), 4);
        // The define-region button, then "Use" again: the popup's mode comes back.
        w.define->click();
        EXPECT_EQ(ValueText(*visitor, "Use"), "2");
        EXPECT_TRUE(w.rotation->isEnabled());
        EXPECT_FALSE(w.pageBox->isEnabled());
        // The popup was left on item 6 and kept it while disabled, so the click stores mode 1 and
        // not the plain page-box mode 0.
        w.use->click();
        EXPECT_EQ(ValueText(*visitor, "Use"), "1");
        EXPECT_FALSE(w.rotation->isEnabled());
        w.relative->click();
        // The button writes 3, although stored modes 5 and -1 check it as well.
        EXPECT_EQ(ValueText(*visitor, "Use"), "3");
        EXPECT_TRUE(w.rotation->isEnabled());
        EXPECT_TRUE(Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"))->isEnabled());
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_TRUE(WidgetsOf(rebuilt.get()).relative->isChecked());
    // read is a separate visitor object, so the mode it reports can't come from the pane or from
    // the first visitor's memory.
    const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ValueText(*read, "Use"), "3");
}

TEST_F(GMOvSelectInRegionTest, RelativeRegionAnchorsOffsetAndSize) {
    const auto visitor = NewSelectInRegion();
    ASSERT_NE(visitor, nullptr);
    StoreLong(*visitor, "Use", 3);
    // The corner is deliberately away from the origin, so that a size can't be mistaken for a
    // coordinate: the width is 20 - 5 = 15 and the height 30 - 5 = 25.
    Store(*visitor, "Area",
          new GConcreteValueImp<GRectBase<double>>(GRectBase<double>(5, 5, 20, 30)));
    visitor->LoadSettings();
    {
        const auto pane = Build(visitor.get());
        auto* width = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("AreaWidth"));
        auto* height = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("AreaHeight"));
        auto* x = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("OffsetX"));
        auto* y = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("OffsetY"));
        ASSERT_TRUE(width && height && x && y);
        EXPECT_DOUBLE_EQ(width->value(), 15);
        EXPECT_DOUBLE_EQ(height->value(), 25);
        EXPECT_EQ(RegionText(*visitor, "Area"), "5 5 20 30") << "building writes nothing";
        // Setting a size moves that axis to the origin: x becomes 0 to 10 while y keeps 5 to 30.
        // The height edit then does the same to y, giving 0 0 10 40. Only the size of the area
        // counts in these fields; its place comes from the anchors and the offset.
        width->setValue(10);
        EXPECT_EQ(RegionText(*visitor, "Area"), "0 5 10 30");
        height->setValue(40);
        EXPECT_EQ(RegionText(*visitor, "Area"), "0 0 10 40");
        // Both coordinates share the one "Offset" point, so the second edit has to keep the x that
        // the first one wrote. The negative y shows that offsets may point either way.
        x->setValue(12);
        y->setValue(-3);
        EXPECT_EQ(RegionText(*visitor, "Offset"), "12 -3");
        struct Pick {
            const char* combo;
            int index;
            const char* stored;
        };
        // Anchors store the item index itself, so item 4 gives 4. The reference box goes through a
        // code table instead: item 0 stores 4, item 3 stores 5 and item 4 stores 3. The last pick
        // leaves the art box, which the rebuilt pane is expected to show.
        for (const Pick& p : {Pick{"AreaAnchor", 4, "4"}, Pick{"ReferenceBoxAnchor", 8, "8"},
                              Pick{"ReferenceBox", 0, "4"}, Pick{"ReferenceBox", 3, "5"},
                              Pick{"ReferenceBox", 4, "3"}}) {
            SCOPED_TRACE(p.combo);
            Find<QComboBox>(pane.get(), QString::fromLatin1(p.combo))->setCurrentIndex(p.index);
            EXPECT_EQ(ValueText(*visitor, p.combo), p.stored);
        }
    }
    const auto rebuilt = Build(visitor.get());
    // The height isn't stored as such; the new pane works it out again from the area 0 0 10 40.
    EXPECT_DOUBLE_EQ(
        Find<GvvUnitSpinBoxWithVariable>(rebuilt.get(), QStringLiteral("AreaHeight"))->value(), 40);
    EXPECT_DOUBLE_EQ(
        Find<GvvUnitSpinBoxWithVariable>(rebuilt.get(), QStringLiteral("OffsetY"))->value(), -3);
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("ReferenceBox"))->currentText(),
              QStringLiteral("art box"));
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("AreaAnchor"))->currentIndex(), 4);
    const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    // RegionText rather than ValueText, since the keys mix a rectangle, a point and integer codes.
    for (const char* key :
         {"Use", "Area", "Offset", "AreaAnchor", "ReferenceBoxAnchor", "ReferenceBox"})
        EXPECT_EQ(RegionText(*read, key), RegionText(*visitor, key)) << key;
}

// An unbounded area shows unbounded sizes; a code no item stands for keeps the first item.
TEST_F(GMOvSelectInRegionTest, UnboundedAreaAndUnknownCodes) {
    const auto visitor = NewSelectInRegion();
    ASSERT_NE(visitor, nullptr);
    const auto mimic = boundwidgets::Mimic(*visitor);
    // Just the right edge is infinite. The pane still treats the whole area as unbounded, so the
    // height shows its maximum as well and not 30.
    mimic->Declare("Area", GRectBase<double>(0, 0, HUGE_VAL, 30));
    mimic->Declare("ReferenceBox", int32_t(9));
    mimic->Declare("AreaAnchor", int32_t(-2));
    const auto pane = Build(mimic.get());
    auto* width = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("AreaWidth"));
    auto* height = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("AreaHeight"));
    ASSERT_TRUE(width && height);
    EXPECT_EQ(width->value(), width->maximum());
    EXPECT_EQ(height->value(), height->maximum());
    // This differs from the page-box popup, which shows no item for an unknown code. Here 9 and -2
    // both show item 0.
    EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"))->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("AreaAnchor"))->currentIndex(), 0);
    // Showing the first item is display alone: the unknown code must not be replaced by the code
    // of that item.
    EXPECT_EQ(ValueText(*mimic, "ReferenceBox"), "9");
}

TEST_F(GMOvSelectInRegionTest, BoundOptionsAndTheRectangle) {
    const auto visitor = NewSelectInRegion();
    ASSERT_NE(visitor, nullptr);
    // Mode 2 is needed for the clicks below: the page-rotation box is disabled in mode 0, and
    // click() does nothing on a disabled button.
    StoreLong(*visitor, "Use", 2);
    visitor->LoadSettings();
    // The starting values are kept as text and compared for a difference later, so the test
    // doesn't depend on the defaults of the library action.
    const std::string annots = ValueText(*visitor, "HandleAnnots");
    const std::string clips = ValueText(*visitor, "HandleClips");
    const std::string rotation = ValueText(*visitor, "UsePageRotation");
    {
        const auto pane = Build(visitor.get());
        // The hit type stores its item index. Two picks in a row show that the second replaces the
        // first, and 2 is what the checks below rely on.
        Find<QComboBox>(pane.get(), QStringLiteral("HitType"))->setCurrentIndex(4);
        EXPECT_EQ(ValueText(*visitor, "HitType"), "4");
        Find<QComboBox>(pane.get(), QStringLiteral("HitType"))->setCurrentIndex(2);
        EXPECT_EQ(ValueText(*visitor, "HitType"), "2");
        for (const char* key : {"HandleAnnots", "HandleClips", "UsePageRotation"})
            Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(key))->click();
        EXPECT_NE(ValueText(*visitor, "HandleAnnots"), annots);
        EXPECT_NE(ValueText(*visitor, "HandleClips"), clips);
        EXPECT_NE(ValueText(*visitor, "UsePageRotation"), rotation);
        // The grid's width field: the rectangle keeps its lower left corner.
        auto* grid = Find<GQUIEditPositionGrid>(pane.get(), QStringLiteral("Rect"));
        ASSERT_NE(grid, nullptr);
        // SetRect fills the grid and the signal is then emitted by hand, as an edit by the user
        // would do; on that signal the pane copies the grid's rectangle into "Rect".
        grid->SetRect(GRectBase<double>(10, 20, 110, 220));
        emit grid->PositionGridChanged();
        EXPECT_EQ(RegionText(*visitor, "Rect"), "10 20 110 220");
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("HitType"))->currentIndex(), 2);
    const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(RegionText(*read, "Rect"), "10 20 110 220");
    EXPECT_EQ(ValueText(*read, "HitType"), "2");
    EXPECT_EQ(ValueText(*read, "Use"), "2");
    EXPECT_NE(ValueText(*read, "HandleClips"), clips);
    EXPECT_NE(ValueText(*read, "UsePageRotation"), rotation);
}

// Grabs through a host's area selection: the area (or a page box) lands in the grid and in
// "Rect", measured with the page transform while page rotation is used, from the media box's
// lower left otherwise.
TEST_F(GMOvSelectInRegionTest, GrabsTakeTheHostsAreaAndPageBox) {
    // area and box are the texts expected in "Rect" after each kind of grab; transformed is
    // whether the page box must be asked for with the page transform.
    struct Case {
        bool rotation;
        const char* area;
        const char* box;
        bool transformed;
    };
    // With rotation the transformed area 1 2 3 4 is taken as it is. Without it the media box
    // corner 10 20 is subtracted from 50 60 150 260, giving 40 40 140 240.
    for (const Case& c :
         {Case{true, "1 2 3 4", "5 6 7 8", true}, Case{false, "40 40 140 240", "5 6 7 8", false}}) {
        SCOPED_TRACE(c.rotation);
        // Must exist before the pane is built, since the grab widget appears only when a host's
        // area selection is there. Declared first in the loop body, it is also destroyed after the
        // pane and the visitor that use it.
        panetest::ScopedAreaHooks hooks;
        hooks.mArea.mHasArea = true;
        hooks.mArea.mArea = GRectBase<double>(50, 60, 150, 260);
        hooks.mArea.mTransformedArea = GRectBase<double>(1, 2, 3, 4);
        hooks.mArea.mBoxes[GOPage::kMediaBox] = GRectBase<double>(10, 20, 610, 820);
        hooks.mPageBox.mBoxes[GOPage::kTrimBox] = GRectBase<double>(5, 6, 7, 8);
        const auto visitor = NewSelectInRegion();
        ASSERT_NE(visitor, nullptr);
        StoreLong(*visitor, "Use", 2);
        Store(*visitor, "UsePageRotation", new GConcreteValueImp<bool>(c.rotation));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* widget = pane->findChild<GMOvSelectAreaWidget*>();
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isEnabled());
        auto* grid = Find<GQUIEditPositionGrid>(pane.get(), QStringLiteral("Rect"));
        ASSERT_NE(grid, nullptr);
        // Both spies start after the build, so they count what the grabs cause and nothing from
        // setting up the pane.
        QSignalSpy gridSignals(grid, SIGNAL(PositionGridChanged()));
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        emit widget->areaChanged();
        EXPECT_EQ(RegionText(*visitor, "Rect"), c.area);
        // The grid is checked apart from the setting, because a grab has to update both and the
        // grid's own signal can't carry the change across.
        const GRectBase<double> shown = grid->GetRect();
        std::ostringstream text;
        text << shown.mX0 << ' ' << shown.mY0 << ' ' << shown.mX1 << ' ' << shown.mY1;
        EXPECT_EQ(text.str(), c.area);
        emit widget->pageBoxChanged(GOPage::kTrimBox);
        EXPECT_EQ(RegionText(*visitor, "Rect"), c.box);
        // The stub returns the same box in both cases, so the rectangle alone couldn't tell them
        // apart; the recorded flag shows which way it was asked for.
        EXPECT_EQ(hooks.mPageBox.mLastTransform, c.transformed);
        EXPECT_EQ(gridSignals.count(), 0) << "the grid is filled with its signals blocked";
        // One change for the area and one for the page box. Since the grid stays silent, the pane
        // has to announce these itself.
        EXPECT_EQ(changed.count(), 2);
        // No area selected: nothing is written.
        hooks.mArea.mHasArea = false;
        // "Rect" still holds the page box from the grab before, so an area written here by mistake
        // would replace 5 6 7 8 and be noticed.
        if (!c.rotation) {
            emit widget->areaChanged();
            EXPECT_EQ(RegionText(*visitor, "Rect"), c.box);
        }
        // The grab widget follows the define-region button.
        WidgetsOf(pane.get()).use->click();
        EXPECT_FALSE(widget->isEnabled());
    }
    // Once the hooks are gone, new panes have no grab widget again.
    const auto visitor = NewSelectInRegion();
    const auto pane = Build(visitor.get());
    EXPECT_EQ(pane->findChild<GMOvSelectAreaWidget*>(), nullptr);
}

// Each case gives a single setting a type the pane doesn't expect, and the pane must then show its
// placeholder label instead of half-filled controls.
TEST_F(GMOvSelectInRegionTest, WrongTypesShowNoOptions) {
    struct Case {
        const char* key;
        GSharedObject<GValueImp> value;
    };
    // Several values are close to the right one, such as a point where a rectangle belongs, or a
    // double and a bool where an integer code belongs. The pane must not convert any of them.
    const std::vector<Case> cases = {
        {"Rect", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1))},
        {"Area",
         GSharedObject<GValueImp>(new GConcreteValueImp<GPointBase<double>>(GPointBase<double>()))},
        {"Offset",
         GSharedObject<GValueImp>(new GConcreteValueImp<GRectBase<double>>(GRectBase<double>()))},
        {"Use", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true))},
        {"AreaAnchor", GSharedObject<GValueImp>(new GConcreteValueImp<double>(1))},
        {"ReferenceBox", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true))},
        {"HitType", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true))},
        {"HandleClips", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto visitor = NewSelectInRegion();
        ASSERT_NE(visitor, nullptr);
        const auto mimic = boundwidgets::Mimic(*visitor);
        // Replaces one setting and leaves the others as the action has them, so the placeholder
        // can be put down to this key.
        mimic->DeclareValue(c.key, c.value);
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
    // "PageBox" is read only for a page-box mode.
    const auto visitor = NewSelectInRegion();
    const auto mimic = boundwidgets::Mimic(*visitor);
    // Mode 0 has to be declared together with the wrong type: in a mode that takes no page box the
    // bad value would go unread and the pane would build normally.
    mimic->Declare("Use", int32_t(0));
    mimic->Declare("PageBox", true);
    EXPECT_EQ(panetest::FirstLabelText(Build(mimic.get()).get()),
              QStringLiteral("No attributes available"));
}

} // namespace gmovselectinregiontest
