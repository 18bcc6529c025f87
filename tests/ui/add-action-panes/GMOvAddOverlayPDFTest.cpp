// The overlay pane over its real action: the bound widgets driven and read back, the opacity
// through the slider grid, the alignment offered for every scaling but one, the manual area and
// the target box, page boxes and policies the lists do not hold, Browse with a cancelled dialog
// and with a file the host has open, the area-selection hook present and absent, the source's
// password never touched, and settings of another type.
#include "ui/add-action-panes/GMOvAddOverlayPDF.h"

#include "actiontool/GOVOpenDocumentChecker.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsHooks.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"
#include "ui/paneframework/widgets/GQUIEditPositionGrid.h"
#include "ui/paneframework/widgets/GQUISliderGrid.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddoverlaypdftest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

constexpr int32_t kOverlayId = 4900;

// Media, crop, trim, bleed and art box in this order.
const std::vector<std::string> kBoxes = {"1", "2", "4", "5", "3"};

// The texts of an entry stand in the order of its items or buttons, so "true" of AreaEntryStyle is
// button #0, the manual area, and "false" is button #1, the target box. The read-back test pairs
// this table with its results by index.
const std::vector<Bound> kBound = {
    {"SourcePageBox", Kind::kCombo, "SourcePageBox", kBoxes},
    {"RepetitionPolicy", Kind::kRadio, "RepetitionPolicy", {"0", "1", "2"}},
    {"TargetPageBox", Kind::kCombo, "TargetPageBox", kBoxes},
    {"AreaEntryStyle", Kind::kRadio, "AreaEntryStyle", {"true", "false"}},
    {"ScalingOption", Kind::kCombo, "ScalingOption", {"0", "1", "2", "3", "4", "5"}},
    {"AlignmentOption",
     Kind::kCombo,
     "AlignmentOption",
     {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"UnderlaySourceContent", Kind::kBox, "UnderlaySourceContent", {}},
};

// The finders look widgets up anew on each call and hold no state, so they work on any pane passed
// in, such as the first one and the rebuilt one. AlphaField and AlphaSlider give null when the
// grid is missing.
class GMOvAddOverlayPDFTest : public panetest::LandedPaneTest {
protected:
    static std::unique_ptr<GOVisitorBase> Action() { return Create<GOVisitorBase>(kOverlayId); }
    static GQUIDoubleSpinBox* AlphaField(const QWidget* pane) {
        // The setting's name belongs to the grid as a whole; the number field and the slider
        // inside it are found by their type.
        auto* grid = Find<GQUISliderGrid>(pane, QStringLiteral("AlphaPercentage"));
        return grid ? grid->findChild<GQUIDoubleSpinBox*>() : nullptr;
    }
    static QSlider* AlphaSlider(const QWidget* pane) {
        auto* grid = Find<GQUISliderGrid>(pane, QStringLiteral("AlphaPercentage"));
        return grid ? grid->findChild<QSlider*>() : nullptr;
    }
    static GQUIEditPositionGrid* Region(const QWidget* pane) {
        return Find<GQUIEditPositionGrid>(pane, QStringLiteral("OverlayRegion"));
    }
    static GRectBase<double> StoredRegion(const GOVisitorBase& visitor) {
        return panetest::SettingOf<GRectBase<double>>(visitor, "OverlayRegion");
    }
};

// Compares all four edges with EXPECT, so one failing call reports each edge that is off.
void ExpectRect(const GRectBase<double>& rect, double x0, double y0, double x1, double y1) {
    EXPECT_DOUBLE_EQ(rect.mX0, x0);
    EXPECT_DOUBLE_EQ(rect.mY0, y0);
    EXPECT_DOUBLE_EQ(rect.mX1, x1);
    EXPECT_DOUBLE_EQ(rect.mY1, y1);
}

TEST_F(GMOvAddOverlayPDFTest, BoundWidgetsShowDriveAndReadBack) {
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    std::vector<std::string> expected;
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvAddOverlayPDF");
        auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Source"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Target"));
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("Misc"));
        auto* boxes = Find<QComboBox>(pane.get(), QStringLiteral("SourcePageBox"));
        ASSERT_NE(boxes, nullptr);
        // Item 4 is the art box, whose stored value is 3, because the list follows the order of
        // kBoxes and not the values.
        EXPECT_EQ(boxes->itemText(4), QStringLiteral("Art box"));
        for (const Bound& b : kBound) {
            SCOPED_TRACE(b.key);
            const std::string stored = ValueText(*visitor, b.key);
            // The pane must show the stored value before anything is driven; afterwards the
            // widget's own change would hide a wrong start.
            EXPECT_EQ(Shown(pane.get(), b), stored);
            const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
            // Makes sure that Drive chose a new value, so the next check cannot pass on an
            // unchanged setting.
            EXPECT_NE(wanted, stored);
            EXPECT_EQ(ValueText(*visitor, b.key), wanted);
            expected.push_back(wanted);
        }
        auto* path = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("SourcePath"));
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->text().isEmpty());
        // The spaces in the folder and file names must come through the conversion to GPathName
        // and back unchanged.
        path->setText(QStringLiteral("/tmp/some folder/source file.pdf"));
        EXPECT_EQ(QStringFromGPathName(panetest::SettingOf<GPathName>(*visitor, "SourcePath")),
                  QStringLiteral("/tmp/some folder/source file.pdf"));
        // The field counts in percent and the setting is a fraction, so 40 is stored as 0.4.
        AlphaField(pane.get())->setValue(40);
        EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*visitor, "AlphaPercentage"), 0.4);
        // The loop above has switched AreaEntryStyle away from its stored value, whichever that
        // was. This click settles it on the manual area, so the region grid is enabled for the
        // next step.
        Find<QAbstractButton>(pane.get(), QStringLiteral("AreaEntryStyle#0"))->click();
        Region(pane.get())->SetRect(GRectBase<double>(10, 20, 110, 220));
        // Invoked by hand after SetRect, so the test does not depend on SetRect announcing the
        // change itself.
        QMetaObject::invokeMethod(Region(pane.get()), "PositionGridChanged");
        ExpectRect(StoredRegion(*visitor), 10, 20, 110, 220);
    }
    // The rebuilt pane shows whether the visitor holds the changes, and the visitor read back
    // shows whether they outlast being stored.
    const auto rebuilt = Build(visitor.get());
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    for (size_t i = 0; i < kBound.size(); ++i) {
        SCOPED_TRACE(kBound[i].key);
        // The value collected for AreaEntryStyle is out of date, because button #0 was clicked
        // after the loop; "true" is what counts now.
        const std::string wanted =
            std::string(kBound[i].key) == "AreaEntryStyle" ? "true" : expected[i];
        EXPECT_EQ(Shown(rebuilt.get(), kBound[i]), wanted);
        EXPECT_EQ(ValueText(*read, kBound[i].key), wanted);
    }
    EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("SourcePath"))->text(),
              QStringLiteral("/tmp/some folder/source file.pdf"));
    EXPECT_DOUBLE_EQ(AlphaField(rebuilt.get())->value(), 40);
    EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*read, "AlphaPercentage"), 0.4);
    ExpectRect(Region(rebuilt.get())->GetRect(), 10, 20, 110, 220);
    ExpectRect(StoredRegion(*read), 10, 20, 110, 220);
}

// The opacity is shown in percent with two decimals and stored as a fraction; a stored value
// outside 0 to 1 shows the nearest end and stays until the user changes it.
TEST_F(GMOvAddOverlayPDFTest, TheOpacityThroughTheSliderGrid) {
    // The slider counts hundredths of a percent, which gives its range of 0 to 10000: a stored
    // 0.2525 is shown as 25.25 and puts the slider at 2525. A stored 1.7 is shown as 100 with the
    // slider at its end, 10000.
    const struct {
        double stored;
        double shown;
        int slider;
    } cases[] = {{0.5, 50, 5000}, {1.7, 100, 10000}, {-0.2, 0, 0}, {0.2525, 25.25, 2525}};
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto visitor = Mimic(*action);
        visitor->Declare<double>("AlphaPercentage", c.stored);
        const auto pane = Build(visitor.get());
        GQUIDoubleSpinBox* field = AlphaField(pane.get());
        QSlider* slider = AlphaSlider(pane.get());
        ASSERT_TRUE(field && slider);
        EXPECT_EQ(field->decimals(), 2);
        EXPECT_EQ(slider->maximum(), 10000);
        EXPECT_NEAR(field->value(), c.shown, 1e-9);
        EXPECT_EQ(slider->value(), c.slider);
        // Showing 1.7 as 100 must not write 1.0 back. Opening a pane leaves the setting as it was,
        // and the write count proves it.
        EXPECT_DOUBLE_EQ(visitor->Get<double>("AlphaPercentage"), c.stored);
        EXPECT_EQ(visitor->mWriteCount, 0);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // The field moves both the setting and the slider: 33.33 is stored as 0.3333 and sets the
        // slider to 3333.
        field->setValue(33.33);
        EXPECT_NEAR(visitor->Get<double>("AlphaPercentage"), 0.3333, 1e-12);
        EXPECT_EQ(slider->value(), 3333);
        EXPECT_GE(changed.count(), 1);
        // Now the other way round: 7550 on the slider is 75.5 in the field and 0.755 in the
        // setting.
        slider->setValue(7550);
        EXPECT_NEAR(visitor->Get<double>("AlphaPercentage"), 0.755, 1e-12);
        EXPECT_NEAR(field->value(), 75.5, 1e-9);
    }
}

// "Scale to fit" alone takes the alignment away, keeping its value; as stored and as chosen.
TEST_F(GMOvAddOverlayPDFTest, AlignmentIsOfferedForAllButScaleToFit) {
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    // Item 1 is "Scale to fit". It is tried as a stored value too, since the alignment must be
    // disabled by the build itself and not just by a later change of the combo box.
    for (const int32_t stored : {0, 1, 5}) {
        SCOPED_TRACE(stored);
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("ScalingOption", stored);
        // Alignment 7 is set once and never driven, so any other value later would come from the
        // change of scaling.
        visitor->Declare<int32_t>("AlignmentOption", 7);
        const auto pane = Build(visitor.get());
        auto* scaling = Find<QComboBox>(pane.get(), QStringLiteral("ScalingOption"));
        auto* alignment = Find<QComboBox>(pane.get(), QStringLiteral("AlignmentOption"));
        ASSERT_TRUE(scaling && alignment);
        EXPECT_EQ(alignment->isEnabled(), stored != 1);
        // Item 1 comes first and again in the middle, so the alignment is taken away and given
        // back more than once. When 1 is already stored, the first step changes nothing and the
        // state from the build must hold.
        for (const int item : {1, 0, 2, 3, 1, 4, 5}) {
            scaling->setCurrentIndex(item);
            EXPECT_EQ(visitor->Get<int32_t>("ScalingOption"), item);
            EXPECT_EQ(alignment->isEnabled(), item != 1) << item;
            // Disabling the list must neither clear the setting nor move the list to another item.
            EXPECT_EQ(visitor->Get<int32_t>("AlignmentOption"), 7);
            EXPECT_EQ(alignment->currentIndex(), 7);
        }
    }
}

// The manual area and the target box each enable their own part; the grid shows the stored
// region either way, and editing it stores the region alone.
TEST_F(GMOvAddOverlayPDFTest, ManualAreaOrTargetBox) {
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual);
        const auto visitor = Mimic(*action);
        visitor->Declare<bool>("AreaEntryStyle", manual);
        visitor->Declare<GRectBase<double>>("OverlayRegion", GRectBase<double>(5, 6, 205, 306));
        // The hooks must exist before Build, as the pane has an area widget only when they are
        // there.
        panetest::ScopedAreaHooks hooks;
        const auto pane = Build(visitor.get());
        GQUIEditPositionGrid* grid = Region(pane.get());
        auto* box = Find<QComboBox>(pane.get(), QStringLiteral("TargetPageBox"));
        auto* area = Find<GMOvSelectAreaWidget>(pane.get(), QStringLiteral("AreaWidget"));
        ASSERT_TRUE(grid && box && area);
        EXPECT_EQ(grid->isEnabled(), manual);
        EXPECT_EQ(area->isEnabled(), manual);
        EXPECT_EQ(box->isEnabled(), !manual);
        // The region is filled in for the target box case too, though its grid is disabled then.
        ExpectRect(grid->GetRect(), 5, 6, 205, 306);
        EXPECT_EQ(visitor->mWriteCount, 0);

        // In the manual case this button is already checked, and the click must leave it so; in
        // the other case it switches over.
        Find<QAbstractButton>(pane.get(), QStringLiteral("AreaEntryStyle#0"))->click();
        EXPECT_TRUE(visitor->Get<bool>("AreaEntryStyle"));
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_FALSE(box->isEnabled());
        auto* x = grid->findChild<GQUIUnitSpinBox*>(QStringLiteral("XField"));
        ASSERT_NE(x, nullptr);
        // Created after the click, so it counts only what the edit of the field sends out.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // Changing X moves the area and does not stretch it. The region starts with 5 and 205 as
        // its left and right edges; 20 more gives a left edge of 25, and the width stays 200.
        x->setValue(x->value() + 20);
        // One edit must be announced exactly once, although it changes two edges of the region.
        EXPECT_EQ(changed.count(), 1);
        const GRectBase<double> moved = StoredRegion(*visitor);
        EXPECT_DOUBLE_EQ(moved.mX1 - moved.mX0, 200);
        EXPECT_DOUBLE_EQ(moved.mX0, 25);
        // Storing the region must leave the choice between manual area and target box alone.
        EXPECT_TRUE(visitor->Get<bool>("AreaEntryStyle"));
        Find<QAbstractButton>(pane.get(), QStringLiteral("AreaEntryStyle#1"))->click();
        EXPECT_FALSE(visitor->Get<bool>("AreaEntryStyle"));
        EXPECT_FALSE(grid->isEnabled());
        EXPECT_TRUE(box->isEnabled());
    }
}

// Values the lists do not hold: no page box item, the stop button clicked while building.
TEST_F(GMOvAddOverlayPDFTest, ValuesTheListsDoNotHold) {
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    // For a combo box, shown is the expected item, with -1 for none. For a radio group, widget
    // names the button that must be checked: the policies 7 and -1 both end at #0. The stored 3
    // and the stored policy 2 are values the widgets do hold, for contrast.
    const struct {
        const char* key;
        int32_t stored;
        const char* widget;
        int shown;
    } cases[] = {
        {"SourcePageBox", 0, "SourcePageBox", -1},
        {"SourcePageBox", 6, "SourcePageBox", -1},
        {"TargetPageBox", 9, "TargetPageBox", -1},
        {"TargetPageBox", 3, "TargetPageBox", 4},
        {"RepetitionPolicy", 7, "RepetitionPolicy#0", 1},
        {"RepetitionPolicy", -1, "RepetitionPolicy#0", 1},
        {"RepetitionPolicy", 2, "RepetitionPolicy#2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>(c.key, c.stored);
        const auto pane = Build(visitor.get());
        // The lookup by type picks the branch: the radio entries name a button, so no combo box is
        // found for them.
        if (auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.widget))) {
            EXPECT_EQ(combo->currentIndex(), c.shown);
        } else {
            auto* button = Find<QAbstractButton>(pane.get(), QString::fromLatin1(c.widget));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isChecked());
        }
        // The odd value survives although the widget cannot show it; it is lost only if the user
        // picks something else.
        EXPECT_EQ(visitor->Get<int32_t>(c.key), c.stored);
        // Checking a radio button while the pane is being built must not count as a choice by the
        // user and store 0 over the old policy.
        EXPECT_EQ(visitor->mWriteCount, 0);
    }
}

// Plays the host's list of open documents and knows a single path. Any other path counts as
// closed, so one instance serves both the refused and the accepted file.
class FakeOpenDocuments : public GOVOpenDocumentChecker {
public:
    explicit FakeOpenDocuments(const GPathName& open) : mOpen(open) {}
    bool IsOpen(const GPathName& path) override { return path == mOpen; }

private:
    GPathName mOpen;
};

// Clicks Browse and answers the file dialog it opens. With accept false the dialog is rejected and
// file is not used.
void ChooseInDialog(QPushButton* browse, const QString& file, bool accept) {
    // The driver must be in place before the click, because a modal dialog keeps click from
    // returning until it is closed.
    uitest::ModalDriver<QFileDialog> pick([file, accept](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select PDF file"));
        if (accept) {
            dialog->selectFile(file);
            // Queued, so the dialog closes from its own event loop after this callback has
            // returned, not while the callback is still using it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        }
    });
    browse->click();
}

// Browse: a cancelled dialog changes nothing; a file the host has open is refused with a message
// and nothing stored; another is stored and shown.
TEST_F(GMOvAddOverlayPDFTest, BrowseStoresTheChosenFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("Overlay source.pdf"));
    const QString open = folder.filePath(QStringLiteral("Open.pdf"));
    // Both files are written to disk so that the dialog has something to select. Their content is
    // only a stub, as the test looks at nothing but the path.
    for (const QString& file : {chosen, open}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.4\n%%EOF\n");
    }
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* browse = Find<QPushButton>(pane.get(), QStringLiteral("Browse"));
    auto* path = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("SourcePath"));
    ASSERT_TRUE(browse && path);
    // One spy watches all three rounds and is never cleared, so the counts add up: 0 after the
    // cancelled round, 0 after the refused one and 1 after the accepted one.
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));

    ChooseInDialog(browse, chosen, false);
    EXPECT_TRUE(panetest::SettingOf<GPathName>(*visitor, "SourcePath").IsEmpty()) << "cancelled";
    EXPECT_EQ(changed.count(), 0);

    FakeOpenDocuments checker(GPathNameFromQString(open, false));
    // The checker is a local object, so the pointer must be taken back before the test ends. Use
    // only EXPECT up to that point: an ASSERT would return early and leave the pointer to a dead
    // object for later tests.
    GOVOpenDocumentChecker::SetInstance(&checker);
    {
        QString alert;
        // Set up before the file is chosen, because the message appears while the click on Browse
        // is still running, inside the call below.
        uitest::ModalDriver<QMessageBox> error([&alert](QMessageBox* box) {
            // Title and text are joined so that one comparison covers both. If no message appears,
            // alert stays empty and the comparison fails.
            alert = box->windowTitle() + QLatin1Char('|') + box->text();
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        });
        ChooseInDialog(browse, open, true);
        EXPECT_EQ(alert, QStringLiteral("Error inserting document|The document could not be "
                                        "inserted because the file is already open."));
    }
    EXPECT_TRUE(panetest::SettingOf<GPathName>(*visitor, "SourcePath").IsEmpty()) << "open";
    EXPECT_EQ(changed.count(), 0);
    // The refused path must not stay in the field either, or the pane would show a file that the
    // action does not hold.
    EXPECT_TRUE(path->text().isEmpty());

    // The checker is still set here, so this round also proves that a file is accepted when the
    // host is asked and does not have it open.
    ChooseInDialog(browse, chosen, true);
    GOVOpenDocumentChecker::SetInstance(nullptr);
    EXPECT_EQ(QStringFromGPathName(panetest::SettingOf<GPathName>(*visitor, "SourcePath")), chosen);
    EXPECT_EQ(path->text(), chosen);
    EXPECT_EQ(changed.count(), 1);
}

// An area taken from the host's view, or one of its page boxes, becomes the region and is shown;
// no area changes nothing. Without the hook there is no area widget.
TEST_F(GMOvAddOverlayPDFTest, TheGrabbedAreaBecomesTheRegion) {
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    {
        // No hooks are set up yet at this point; they are created further down, before the second
        // pane is built.
        const auto pane = Build(action.get());
        EXPECT_EQ(pane->findChild<GMOvSelectAreaWidget*>(), nullptr);
    }
    const auto visitor = Mimic(*action);
    visitor->Declare<GRectBase<double>>("OverlayRegion", GRectBase<double>(1, 2, 3, 4));
    panetest::ScopedAreaHooks hooks;
    // The trim box is the one page box given an area; the art box asked for below has none.
    hooks.mArea.mBoxes[GOPage::kTrimBox] = GRectBase<double>(20, 30, 400, 500);
    const auto built = Build(visitor.get());
    auto* area = Find<GMOvSelectAreaWidget>(built.get(), QStringLiteral("AreaWidget"));
    ASSERT_NE(area, nullptr);

    // Neither an empty selection nor a page box without an area may overwrite the region, so 1, 2,
    // 3, 4 stays and no write is counted.
    hooks.mArea.mHasArea = false;
    emit area->areaChanged();
    ExpectRect(StoredRegion(*visitor), 1, 2, 3, 4);
    emit area->pageBoxChanged(GOPage::kArtBox);
    ExpectRect(StoredRegion(*visitor), 1, 2, 3, 4);
    EXPECT_EQ(visitor->mWriteCount, 0);

    hooks.mArea.mHasArea = true;
    hooks.mArea.mArea = GRectBase<double>(50, 60, 250, 160);
    emit area->areaChanged();
    ExpectRect(StoredRegion(*visitor), 50, 60, 250, 160);
    // The region must reach the grid as well as the setting, or the next edit in the grid would
    // start from old numbers.
    ExpectRect(Region(built.get())->GetRect(), 50, 60, 250, 160);
    // The selected area is still set, yet the trim box's own rectangle must be taken: the left
    // edge becomes 20, not 50.
    emit area->pageBoxChanged(GOPage::kTrimBox);
    ExpectRect(StoredRegion(*visitor), 20, 30, 400, 500);
    ExpectRect(Region(built.get())->GetRect(), 20, 30, 400, 500);
}

// The source's password is no setting of the pane: a held one is neither shown nor written,
// and the real action, driven through every control, keeps it empty.
TEST_F(GMOvAddOverlayPDFTest, ThePasswordIsNeverTouched) {
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    // A value that is not empty is declared, so that both showing it and clearing it can be
    // noticed.
    visitor->Declare<GBuffer>("Password", GBuffer("s3cret-Pa55"));
    int32_t passwordControls = 0;
    {
        const auto pane = Build(visitor.get());
        // Each bound control is driven, since a store through one of them could touch a setting
        // that is not its own.
        for (const Bound& b : kBound)
            boundwidgets::Drive(pane.get(), b, ValueText(*visitor, b.key));
        AlphaField(pane.get())->setValue(12);
        EXPECT_TRUE(visitor->Get<GBuffer>("Password") == GBuffer("s3cret-Pa55"));
        // The search goes through all levels of the pane, so the edit fields inside spin boxes are
        // looked at too. It looks for the first part of the value, which also finds a text that
        // has been cut short.
        for (const QLineEdit* edit : pane->findChildren<QLineEdit*>())
            EXPECT_FALSE(edit->text().contains(QStringLiteral("s3cret"))) << "a field shows it";
        for (const QLabel* label : pane->findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QStringLiteral("s3cret"))) << "a label shows it";
        // Each match adds 1, as the comparison converts to an integer. The count is kept outside
        // the block because the widgets are gone when it is checked.
        for (const QWidget* widget : pane->findChildren<QWidget*>())
            passwordControls += widget->objectName() == QStringLiteral("Password");
    }
    EXPECT_EQ(passwordControls, 0) << "no control for the password";
    const auto real = Action();
    ASSERT_NE(real, nullptr);
    const auto pane = Build(real.get());
    for (const Bound& b : kBound)
        boundwidgets::Drive(pane.get(), b, ValueText(*real, b.key));
    // The setting must still be there with its own type and have no content after all bound
    // controls have been used.
    EXPECT_EQ(panetest::SettingOf<GBuffer>(*real, "Password").Length(), 0);
}

// A bound setting, or one the pane shows itself, of another type stops the build with 2450 and
// writes nothing; the factory shows the action without its options instead.
TEST_F(GMOvAddOverlayPDFTest, SettingsOfAnotherTypeRefuseThePane) {
    // The replacements are near misses on purpose. An int32_t of 1 could be converted to an
    // opacity of 1.0 or to a flag, but the pane must refuse it, because it asks for the exact
    // type.
    const struct {
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {"SourcePath", new GConcreteValueImp<bool>(true)},
        {"OverlayRegion", new GConcreteValueImp<double>(1)},
        {"AlphaPercentage", new GConcreteValueImp<int32_t>(1)},
        {"SourcePageBox", new GConcreteValueImp<bool>(true)},
        {"RepetitionPolicy", new GConcreteValueImp<bool>(true)},
        {"AreaEntryStyle", new GConcreteValueImp<int32_t>(1)},
        {"ScalingOption", new GConcreteValueImp<double>(1)},
        {"UnderlaySourceContent", new GConcreteValueImp<int32_t>(1)},
    };
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        // Takes ownership of the raw pointer from the table at the start of the round, before
        // anything that could leave the loop body.
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(c.key);
        {
            // The unchanged Mimic must build first, so that the refusal below can be put down to
            // the one setting replaced.
            const auto intact = Mimic(*action);
            EXPECT_NO_THROW(GMOvAddOverlayPDF(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        // Remains 0 when the constructor does not throw, which then fails against 2450.
        int32_t errorId = 0;
        try {
            GMOvAddOverlayPDF pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // A refusal that comes late, after some widget has stored a value, would show up here.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // The same visitor goes through the factory, which answers with a GMOvUnknown pane where
        // the direct constructor throws.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovaddoverlaypdftest
