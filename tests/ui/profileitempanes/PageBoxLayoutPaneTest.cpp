/*
 * Tests the pane for the page box layout item and the small drawings it shows. A test builds a
 * GpevPageBoxLayout on an item, acts on its widgets and reads settings from 6000 to 6010 back; a
 * second pane on the same item then shows whether the stored state is enough to rebuild the
 * display. No test calls Apply: a widget change reaches the item at once. The last test renders
 * the drawing widget into an image and compares single pixels, with names and dashes judged by
 * counting.
 */
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetPageBoxLayout.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIMultilinedRadioButton.h"
#include "ui/profileitempanes/GpevPageBoxLayout.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads a setting that must exist with type T. A missing setting or one of another type fails the
// test and gives a default value, so that nothing null is dereferenced and the comparison around
// it can go on.
template <typename T>
T PageBoxLayoutStored(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "setting " << key;
    return value ? *value : T();
}

// The order takes five settings, from 6005 for the first row to 6009 for the last. The codes match
// the row texts as 0 media, 1 crop, 2 trim, 3 bleed and 4 art, so the default order reads 2, 1, 0,
// 3, 4.
std::vector<int32_t> PageBoxLayoutOrder(const GpetProfileItem& item) {
    std::vector<int32_t> codes;
    for (int32_t key = 6005; key <= 6009; ++key)
        codes.push_back(PageBoxLayoutStored<int32_t>(item, key));
    return codes;
}

QStringList PageBoxLayoutRows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Counts the user's edits the panes report.
class PageBoxLayoutEditCountingWindow : public ItemPaneWindow {
public:
    PageBoxLayoutEditCountingWindow()
        : ItemPaneWindow(GpevItemPaneWindow::kProfileEditorWindow, 1, true, true) {}
    // The pane reports the user's edits to its window; counting them lets a test tell real edits
    // from changes made while building.
    void NoteUserEdit() override { ++mEdits; }
    int mEdits = 0;
};

// The items' texts as the profile library's start registers them, then the pane texts.
class PageBoxLayoutPaneTest : public ItemPaneTest {
protected:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        RegisterCheckItemTexts();
        RegisterStandardsItemTexts();
        ItemPaneTest::SetUpTestSuite();
    }
    void SetUp() override { mItem.SetDefaults(); }

    GpetPageBoxLayout mItem;
    PageBoxLayoutEditCountingWindow mWindow;
    ItemPaneWindow mNoFixWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, false, true};
};

TEST_F(PageBoxLayoutPaneTest, DefaultsShowThePressLayout) {
    GpevPageBoxLayout pane(mItem, &mWindow);
    ASSERT_EQ(pane.GetLayoutPopup()->count(), 2);
    EXPECT_EQ(pane.GetLayoutPopup()->itemText(0), QString("Screen Viewing Layout"));
    EXPECT_EQ(pane.GetLayoutPopup()->itemText(1), QString("Press Layout"));
    EXPECT_EQ(pane.GetLayoutPopup()->currentIndex(), 1);
    // The pages of the stack run opposite to the popup: popup row 1, press, shows page 0 with
    // drawing 1, and popup row 0 shows page 1 with drawing 0.
    EXPECT_EQ(pane.GetPageStack()->currentIndex(), 0);
    EXPECT_EQ(pane.GetPageStack()->currentWidget(), pane.GetDrawing(1)->parentWidget());
    EXPECT_TRUE(pane.GetSection()->IsExpanded());
    auto* title = pane.GetSection()->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QString("Press layout requirements"));
    EXPECT_EQ(PageBoxLayoutRows(pane.GetOrderList()),
              QStringList({"trim box", "crop box", "media box", "bleed box", "art box"}));
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Adapt page box layout to press layout"));
    EXPECT_FALSE(pane.GetFixBox()->isChecked());
    EXPECT_EQ(pane.GetOrderLabel()->text(),
              QString("Set the trim box to the first page box that is found:"));
    EXPECT_EQ(pane.GetUpButton()->text(), QString("Up"));
    EXPECT_EQ(pane.GetDownButton()->text(), QString("Down"));
    EXPECT_TRUE(pane.GetCropRadio(1)->GetRadioButton()->isChecked());
    EXPECT_FALSE(pane.GetCropRadio(0)->GetRadioButton()->isChecked());
    EXPECT_EQ(pane.GetCropRadio(0)->GetLabel()->text(), QString("Crop box is equal to trim box"));
    EXPECT_EQ(pane.GetCropRadio(1)->GetLabel()->text(),
              QString("There is no crop box or crop box is equal to media box"));
    EXPECT_EQ(pane.GetCropRadio(1)->GetLabel()->width(), 110);
    EXPECT_EQ(pane.GetScreenLabel()->text(),
              QString("The page is defined solely by the crop box, which should have the same "
                      "size as the media box. No other page boxes are allowed."));
    EXPECT_DOUBLE_EQ(pane.GetBleedDistance()->value(), 0.0);
    EXPECT_DOUBLE_EQ(pane.GetMediaDistance()->value(), 0.0);
    EXPECT_TRUE(pane.GetCheckPart()->toolTip().contains("conform with the press layout"));
    EXPECT_TRUE(pane.GetScreenLabel()->toolTip().contains("conform with the screen layout"));
    EXPECT_TRUE(pane.GetFixBox()->toolTip().contains("first instance of the page box"));
    EXPECT_EQ(pane.GetOrderLabel()->toolTip(), pane.GetFixBox()->toolTip());
    EXPECT_EQ(pane.GetCropRadio(0)->toolTip(), pane.GetCheckPart()->toolTip());
    // The fix is off: its widgets wait for it.
    for (QWidget* widget : std::vector<QWidget*>{pane.GetOrderLabel(), pane.GetOrderList(),
                                                 pane.GetUpButton(), pane.GetDownButton()})
        EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
}

TEST_F(PageBoxLayoutPaneTest, BuildingWritesNothing) {
    GpetPageBoxLayout empty;
    GpevPageBoxLayout pane(empty, &mWindow);
    // This item has had no defaults set, so a null handle for the keys from 6000 to 6010 shows
    // that the pane displayed its fallbacks without storing them.
    for (int32_t key = 6000; key <= 6010; ++key)
        EXPECT_EQ(empty.GetSetting(key), nullptr) << key;
    EXPECT_EQ(mWindow.mEdits, 0);
}

TEST_F(PageBoxLayoutPaneTest, ScreenViewingLayoutRelabelsThePane) {
    GpevPageBoxLayout pane(mItem, &mWindow);
    QSignalSpy changes(&pane, &GpevProfileItemPane::ProfileItemChanged);
    pane.GetLayoutPopup()->setCurrentIndex(0);
    EXPECT_EQ(PageBoxLayoutStored<int32_t>(mItem, 6000), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(pane.GetPageStack()->currentIndex(), 1);
    EXPECT_EQ(pane.GetPageStack()->currentWidget(), pane.GetDrawing(0)->parentWidget());
    EXPECT_EQ(pane.GetSection()->findChild<QLabel*>()->text(),
              QString("Screen viewing requirements"));
    EXPECT_EQ(pane.GetOrderLabel()->text(),
              QString("Set the crop box/media box to the first page box that is found:"));
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Adapt page box layout to screen viewing layout"));

    // A new pane on the same item has only the stored 0 to go by. Switching it back to 1 then
    // tests the other direction.
    GpevPageBoxLayout rebuilt(mItem, &mWindow);
    EXPECT_EQ(rebuilt.GetLayoutPopup()->currentIndex(), 0);
    EXPECT_EQ(rebuilt.GetPageStack()->currentIndex(), 1);
    EXPECT_EQ(rebuilt.GetFixBox()->text(),
              QString("Adapt page box layout to screen viewing layout"));
    rebuilt.GetLayoutPopup()->setCurrentIndex(1);
    EXPECT_EQ(PageBoxLayoutStored<int32_t>(mItem, 6000), 1);
    EXPECT_EQ(rebuilt.GetPageStack()->currentIndex(), 0);
    EXPECT_EQ(rebuilt.GetFixBox()->text(), QString("Adapt page box layout to press layout"));
}

TEST_F(PageBoxLayoutPaneTest, BoundWidgetsWriteTheirSettingsAndARebuiltPaneShowsThem) {
    GpevPageBoxLayout pane(mItem, &mWindow);
    // Found by the names of their settings, as the editor's tests find them.
    auto* fix = pane.GetFixPart()->findChild<GvvCheckBoxWithVariable*>("6004");
    auto* bleed = pane.GetCheckPart()->findChild<GvvUnitSpinBoxWithVariable*>("6001");
    auto* media = pane.GetCheckPart()->findChild<GvvUnitSpinBoxWithVariable*>("6002");
    auto* section = pane.GetCheckPart()->findChild<GQUIExpandCollapseWidget*>("6010");
    // For radio buttons the value follows the setting number after a #, so 6003#0 is the button
    // that writes 0 to setting 6003.
    auto* trim = pane.GetCheckPart()->findChild<QRadioButton*>("6003#0");
    ASSERT_NE(fix, nullptr);
    ASSERT_NE(bleed, nullptr);
    ASSERT_NE(media, nullptr);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(trim, nullptr);
    ASSERT_NE(pane.GetCheckPart()->findChild<QComboBox*>("6000"), nullptr);

    fix->setChecked(true);
    bleed->setValue(9.0);
    media->setValue(4.5);
    // Whether the section is open is a setting of the item too, 6010, so the state outlives the
    // pane.
    section->SetExpanded(false);
    // Radio 1 turning off writes 1, radio 0 turning on then writes 0.
    trim->setChecked(true);
    // PageBoxLayoutStored asks for the type as well as the value, so these lines also fix the
    // setting types: bool for 6004 and 6010, double for the distances, int32_t for the radios.
    EXPECT_TRUE(PageBoxLayoutStored<bool>(mItem, 6004));
    EXPECT_DOUBLE_EQ(PageBoxLayoutStored<double>(mItem, 6001), 9.0);
    EXPECT_DOUBLE_EQ(PageBoxLayoutStored<double>(mItem, 6002), 4.5);
    EXPECT_FALSE(PageBoxLayoutStored<bool>(mItem, 6010));
    EXPECT_EQ(PageBoxLayoutStored<int32_t>(mItem, 6003), 0);
    for (QWidget* widget : std::vector<QWidget*>{pane.GetOrderLabel(), pane.GetOrderList(),
                                                 pane.GetUpButton(), pane.GetDownButton()})
        EXPECT_TRUE(widget->isEnabled()) << widget->metaObject()->className();

    GpevPageBoxLayout rebuilt(mItem, &mWindow);
    EXPECT_TRUE(rebuilt.GetFixBox()->isChecked());
    EXPECT_DOUBLE_EQ(rebuilt.GetBleedDistance()->value(), 9.0);
    EXPECT_DOUBLE_EQ(rebuilt.GetMediaDistance()->value(), 4.5);
    EXPECT_FALSE(rebuilt.GetSection()->IsExpanded());
    EXPECT_TRUE(rebuilt.GetCropRadio(0)->GetRadioButton()->isChecked());
    EXPECT_FALSE(rebuilt.GetCropRadio(1)->GetRadioButton()->isChecked());
    EXPECT_TRUE(rebuilt.GetOrderList()->isEnabled());
}

TEST_F(PageBoxLayoutPaneTest, UpAndDownWriteTheWholeOrder) {
    // The fix has to be on before the pane is built, otherwise Up and Down would be disabled and
    // click would do nothing.
    mItem.SetSetting(6004, MakeSettingValue<bool>(true));
    GpevPageBoxLayout pane(mItem, &mWindow);
    QSignalSpy changes(&pane, &GpevProfileItemPane::ProfileItemChanged);
    QListWidget* list = pane.GetOrderList();

    struct Step {
        const char* what;
        int row;
        QPushButton* button;
        std::vector<int32_t> order;
        int current;
        bool upEnabled;
        bool downEnabled;
    };
    // The steps build on one another, starting from 2, 1, 0, 3, 4. Row 3 up swaps codes 0 and 3 to
    // give 2, 1, 3, 0, 4; later row 0 down gives 1, 2, 3, 0, 4, and row 3 down ends at 1, 2, 3, 4,
    // 0. The selection moves with the box. The two idle steps sit at the ends of the list, where
    // the button is disabled.
    const Step steps[] = {
        {"row 3 up", 3, pane.GetUpButton(), {2, 1, 3, 0, 4}, 2, true, true},
        {"row 0 up does nothing", 0, pane.GetUpButton(), {2, 1, 3, 0, 4}, 0, false, true},
        {"last row down does nothing", 4, pane.GetDownButton(), {2, 1, 3, 0, 4}, 4, true, false},
        {"row 0 down", 0, pane.GetDownButton(), {1, 2, 3, 0, 4}, 1, true, true},
        {"row 3 down to the last", 3, pane.GetDownButton(), {1, 2, 3, 4, 0}, 4, true, false},
    };
    int writes = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        list->setCurrentRow(step.row);
        // Taken before the click, so a step that leaves the order alone does not raise the
        // expected count. Three of the five steps are real moves, and the idle ones must give
        // neither a signal nor an edit.
        const std::vector<int32_t> before = PageBoxLayoutOrder(mItem);
        step.button->click();
        writes += before != step.order ? 1 : 0;
        EXPECT_EQ(PageBoxLayoutOrder(mItem), step.order);
        EXPECT_EQ(list->currentRow(), step.current);
        EXPECT_EQ(pane.GetUpButton()->isEnabled(), step.upEnabled);
        EXPECT_EQ(pane.GetDownButton()->isEnabled(), step.downEnabled);
        EXPECT_EQ(changes.count(), writes) << "each move is announced";
        EXPECT_EQ(mWindow.mEdits, writes) << "each move is the user's edit";
    }
    EXPECT_EQ(PageBoxLayoutRows(list),
              QStringList({"crop box", "trim box", "bleed box", "art box", "media box"}));

    GpevPageBoxLayout rebuilt(mItem, &mWindow);
    EXPECT_EQ(PageBoxLayoutRows(rebuilt.GetOrderList()), PageBoxLayoutRows(list));
}

TEST_F(PageBoxLayoutPaneTest, ACodeOutsideTheBoxesListsTheMediaBoxAndIsKept) {
    mItem.SetSetting(6004, MakeSettingValue<bool>(true));
    mItem.SetSetting(6005, MakeSettingValue<int32_t>(9));
    mItem.SetSetting(6007, MakeSettingValue<int32_t>(-1));
    GpevPageBoxLayout pane(mItem, &mWindow);
    // Both codes, 9 and -1, are shown as media box, and code 0 itself is gone from the list
    // because -1 took its place.
    EXPECT_EQ(PageBoxLayoutRows(pane.GetOrderList()),
              QStringList({"media box", "crop box", "media box", "bleed box", "art box"}));
    pane.GetOrderList()->setCurrentRow(1);
    pane.GetUpButton()->click();
    // Moving the crop box up swaps it with 9. The codes are moved as stored and not turned into 0,
    // so the display fallback does not reach the item.
    EXPECT_EQ(PageBoxLayoutOrder(mItem), (std::vector<int32_t>{1, 9, -1, 3, 4}));
}

TEST_F(PageBoxLayoutPaneTest, FixesForbiddenKeepTheFixWidgetsDisabled) {
    // With the fix ticked, the window is the only reason left for the widgets to be disabled.
    mItem.SetSetting(6004, MakeSettingValue<bool>(true));
    GpevPageBoxLayout pane(mItem, &mNoFixWindow);
    const std::vector<QWidget*> fixWidgets{pane.GetFixBox(), pane.GetOrderLabel(),
                                           pane.GetOrderList(), pane.GetUpButton(),
                                           pane.GetDownButton()};
    for (QWidget* widget : fixWidgets)
        EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
    // A row chosen by other means than the user's click does not wake the buttons.
    pane.GetOrderList()->setCurrentRow(2);
    // Selecting a row updates the buttons' state, and that update has to respect the ban on fixes
    // too.
    EXPECT_FALSE(pane.GetUpButton()->isEnabled());
    EXPECT_FALSE(pane.GetDownButton()->isEnabled());
    for (QWidget* widget : std::vector<QWidget*>{pane.GetLayoutPopup(), pane.GetBleedDistance(),
                                                 pane.GetCropRadio(0)->GetRadioButton(),
                                                 pane.GetCropRadio(0)->GetLabel()})
        EXPECT_TRUE(widget->isEnabled()) << widget->metaObject()->className();
}

// Drawings: the inks at the pixels of the outlines, fills, leaders and dashed lines.
enum PageBoxLayoutInk { kInkBlack, kInkDarkGray, kInkGray, kInkWhite, kInkOther };

// Compares exact colours, so a blended or unpainted pixel counts as kInkOther. Where the tables
// below expect kInkOther, it stands for a spot the drawing must leave alone.
PageBoxLayoutInk PageBoxLayoutInkAt(const QImage& image, int x, int y) {
    const QColor color = image.pixelColor(x, y);
    if (color == QColor(Qt::black))
        return kInkBlack;
    if (color == QColor(Qt::darkGray))
        return kInkDarkGray;
    if (color == QColor(Qt::gray))
        return kInkGray;
    return color == QColor(Qt::white) ? kInkWhite : kInkOther;
}

struct PageBoxLayoutPixel {
    int x;
    int y;
    PageBoxLayoutInk ink;
};

QImage PageBoxLayoutRender(int variant) {
    GpevPageBoxLayoutDrawings drawing(variant);
    EXPECT_EQ(drawing.minimumSize(), QSize(180, 100));
    drawing.resize(180, 100);
    QImage image(180, 100, QImage::Format_RGB32);
    // A background that is none of the drawing's inks, so that every painted pixel shows.
    image.fill(QColor(10, 200, 30));
    // Without DrawWindowBackground the widget's own background is not painted, so spots the
    // drawing leaves alone keep the fill colour.
    drawing.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Pixels painted with something dark enough to be text, in the span.
int PageBoxLayoutDark(const QImage& image, const QRect& span) {
    // Dark means an HSL lightness under 100. The background 10, 200, 30 has (200 + 10) / 2 = 105
    // and dark gray 128, so neither is counted. The span is inclusive on all sides, as QRect's
    // bottom and right are its last pixels.
    int count = 0;
    for (int y = span.top(); y <= span.bottom(); ++y) {
        for (int x = span.left(); x <= span.right(); ++x)
            count += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    }
    return count;
}

// The inks along a row from x0 to x1.
std::vector<PageBoxLayoutInk> PageBoxLayoutRow(const QImage& image, int y, int x0, int x1) {
    std::vector<PageBoxLayoutInk> inks;
    for (int x = x0; x <= x1; ++x)
        inks.push_back(PageBoxLayoutInkAt(image, x, y));
    return inks;
}

// Holds for both variants. The points just outside and inside the outline, such as 1 and 3 next to
// 2, pin it to a width of one pixel.
const PageBoxLayoutPixel kPageBoxLayoutBoth[] = {
    // The outer box's outline at 2 and 97, the leader of "Media box" with its hook.
    {2, 2, kInkBlack},    {97, 2, kInkBlack},   {97, 97, kInkBlack},  {2, 97, kInkBlack},
    {2, 50, kInkBlack},   {97, 60, kInkBlack},  {50, 2, kInkBlack},   {60, 97, kInkBlack},
    {100, 25, kInkBlack}, {107, 25, kInkBlack}, {106, 24, kInkBlack}, {106, 26, kInkBlack},
    {99, 25, kInkOther},  {108, 25, kInkOther}, {105, 24, kInkOther}, {107, 26, kInkOther},
    {1, 50, kInkOther},   {98, 50, kInkOther},  {50, 1, kInkOther},   {50, 98, kInkOther},
    {3, 3, kInkWhite},    {96, 96, kInkWhite},  {10, 50, kInkWhite},
};

// For variant 1 only. The dashed lines start at 82 + 3 = 85 and 67 + 3 = 70, and the points before
// them must still show the fill. At x 98 and 99 the background lies between the outer box and the
// leader.
const PageBoxLayoutPixel kPageBoxLayoutNested[] = {
    // Middle box: outline at 17 and 82, dark gray inside; inner box at 32 and 67, gray inside.
    {17, 17, kInkBlack},
    {82, 17, kInkBlack},
    {82, 82, kInkBlack},
    {17, 82, kInkBlack},
    {17, 50, kInkBlack},
    {50, 82, kInkBlack},
    {16, 50, kInkWhite},
    {83, 50, kInkWhite},
    {18, 18, kInkDarkGray},
    {81, 81, kInkDarkGray},
    {25, 50, kInkDarkGray},
    {32, 32, kInkBlack},
    {67, 32, kInkBlack},
    {67, 67, kInkBlack},
    {32, 67, kInkBlack},
    {31, 50, kInkDarkGray},
    {68, 50, kInkDarkGray},
    {33, 33, kInkGray},
    {66, 66, kInkGray},
    {50, 50, kInkGray},
    // The leaders of "Bleed box" and "Trim box".
    {100, 40, kInkBlack},
    {107, 40, kInkBlack},
    {106, 39, kInkBlack},
    {106, 41, kInkBlack},
    {100, 55, kInkBlack},
    {107, 55, kInkBlack},
    {106, 54, kInkBlack},
    {106, 56, kInkBlack},
    // The dashed lines start 3 pixels right of their box.
    {83, 40, kInkWhite},
    {84, 40, kInkWhite},
    {85, 40, kInkBlack},
    {68, 55, kInkDarkGray},
    {69, 55, kInkDarkGray},
    {70, 55, kInkBlack},
    {98, 40, kInkOther},
    {99, 40, kInkOther},
    {98, 55, kInkOther},
};

// For variant 0 only. The points lie where the other variant has outlines, fills or lines, so
// leftovers of the inner boxes would be found.
const PageBoxLayoutPixel kPageBoxLayoutAlone[] = {
    // No inner boxes and no further leaders.
    {17, 50, kInkWhite}, {50, 50, kInkWhite},  {32, 40, kInkWhite},  {85, 40, kInkWhite},
    {70, 55, kInkWhite}, {100, 40, kInkOther}, {100, 55, kInkOther},
};

TEST_F(PageBoxLayoutPaneTest, DrawingsPaintTheBoxesAtTheirPixels) {
    struct Variant {
        int variant;
        std::vector<PageBoxLayoutPixel> pixels;
        // The three names' lines: "Media box", "Bleed box", "Trim box".
        std::vector<bool> names;
    };
    std::vector<PageBoxLayoutPixel> nested(std::begin(kPageBoxLayoutBoth),
                                           std::end(kPageBoxLayoutBoth));
    nested.insert(nested.end(), std::begin(kPageBoxLayoutNested), std::end(kPageBoxLayoutNested));
    std::vector<PageBoxLayoutPixel> alone(std::begin(kPageBoxLayoutBoth),
                                          std::end(kPageBoxLayoutBoth));
    alone.insert(alone.end(), std::begin(kPageBoxLayoutAlone), std::end(kPageBoxLayoutAlone));
    const Variant variants[] = {{1, nested, {true, true, true}}, {0, alone, {true, false, false}}};
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.variant);
        const QImage image = PageBoxLayoutRender(v.variant);
        for (const PageBoxLayoutPixel& p : v.pixels)
            EXPECT_EQ(PageBoxLayoutInkAt(image, p.x, p.y), p.ink) << p.x << "," << p.y;
        // Each name stands on its base line 5 pixels below its leader, right of x 110: none of
        // the three has a descender.
        const int baseLines[] = {30, 45, 60};
        // The strip runs from 10 rows above the base line down to it: for 30, rows 20 to 30 and
        // columns 110 to 179. More than 10 dark pixels count as a name, so a few stray ones do
        // not.
        for (size_t i = 0; i < 3; ++i) {
            const int dark = PageBoxLayoutDark(image, QRect(110, baseLines[i] - 10, 70, 11));
            EXPECT_EQ(dark > 10, bool(v.names[i])) << "name " << i << ": " << dark;
        }
        EXPECT_EQ(PageBoxLayoutDark(image, QRect(100, 0, 80, 14)), 0) << "nothing above the first";
        EXPECT_EQ(PageBoxLayoutDark(image, QRect(108, 0, 2, 100)), 0) << "names start at 110";
        EXPECT_EQ(PageBoxLayoutDark(image, QRect(110, 62, 70, 38)), 0) << "no further names";
        // Only variant 0 can be measured this way, because in variant 1 the other names stand in
        // the same columns further down.
        if (v.variant == 0) {
            // "Media box" alone: its lowest row of ink lies on its base line.
            int lowest = -1;
            // Goes from top to bottom and keeps the last row with ink; without any it stays -1 and
            // fails the lower limit of 28.
            for (int y = 0; y < 100; ++y)
                lowest = PageBoxLayoutDark(image, QRect(110, y, 70, 1)) > 0 ? y : lowest;
            EXPECT_GE(lowest, 28);
            EXPECT_LE(lowest, 30);
        }
    }
    // The dashes: solid runs and gaps along their lines, black over the fills.
    const QImage nestedImage = PageBoxLayoutRender(1);
    for (const int y : {40, 55}) {
        SCOPED_TRACE(y);
        // Row 40 is read from 85 to 96, 12 pixels, and row 55 from 70 to 96, 27 pixels: from the
        // first dash to just before the outer outline at 97.
        const std::vector<PageBoxLayoutInk> inks =
            PageBoxLayoutRow(nestedImage, y, y == 40 ? 85 : 70, 96);
        int black = 0;
        int gaps = 0;
        for (PageBoxLayoutInk ink : inks) {
            black += ink == kInkBlack ? 1 : 0;
            // A gap shows the fill behind it, dark gray inside the middle box and white outside.
            // Row 55 crosses from one to the other, and the middle outline at 82 counts as black.
            gaps += ink == kInkWhite || ink == kInkDarkGray ? 1 : 0;
        }
        EXPECT_GT(black, 0);
        EXPECT_GT(gaps, 0) << "dashed, not solid";
        // Nothing else may lie on the line, such as a softened edge pixel or the gray of the inner
        // box.
        EXPECT_EQ(black + gaps, int(inks.size()));
    }
}

} // namespace
