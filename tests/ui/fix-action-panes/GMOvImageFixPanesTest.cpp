// The panes of the image re-encoding, resampling, image-filter, alternate and colour-curve fixes
// over their real actions: defaults shown, each bound widget driven once and stored, the rebuilt
// pane showing it and the written record reading back equal.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "graphics/functions/GColorCurve.h"
#include "pdf/objects/GACCITTFilterImp.h"
#include "pdf/objects/GADCTFilterImp.h"
#include "pdf/objects/GAFilterValue.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "pdf/objects/GALZWFilterImp.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/fix-action-panes/GMOvChangeAddImageAlt.h"
#include "ui/fix-action-panes/GMOvChangeColorCurve.h"
#include "ui/fix-action-panes/GMOvChangeImageCompression.h"
#include "ui/fix-action-panes/GMOvChangeImageCompressionRules.h"
#include "ui/fix-action-panes/GMOvChangeImageResolution.h"
#include "ui/fix-action-panes/GMOvImageFilterPane.h"
#include "ui/paneframework/widgets/GMOvCurvesEditor.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVChangeImageCompressionRules.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"
#include "visitors/ink/GOVChangeColorCurve.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QSlider>
#include <QStringList>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace gmovimagefixpanestest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;
using boundwidgets::ValueText;

// Adds nothing to its base; a type of its own only gives these tests their own suite name in the
// test report.
class GMOvImageFixPanesTest : public panetest::LandedPaneTest {};

// A null popup gives an empty list, because the loop condition tests the pointer before each
// count. A caller comparing the items then gets a readable mismatch instead of a crash.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Collects the labels at any depth, as findChildren searches recursively by default, and includes
// labels that are hidden. Callers mostly compare the whole list, so an added, dropped or reordered
// label makes them fail. The pane must not be null.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// ---------------------------------------------------------------------------------------------
// The default re-encoding qualities.

TEST_F(GMOvImageFixPanesTest, CompressionRulesShowsTheDefaultsAndItsItems) {
    // The id chooses the action and the template argument its C++ type. The typed pointer matters
    // in tests that call the action's own getters; a test that only reads settings by key can do
    // with GOVisitorBase.
    const auto visitor = Create<GOVChangeImageCompressionRules>(4786);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // Proves that the factory chose this pane class for the action. The check is fatal because the
    // widget lookups below make sense only in the right pane. className returns a C string, so
    // STREQ is needed to compare the characters and not the pointers.
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeImageCompressionRules");
    auto* jpeg = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("JpegQuality"));
    auto* jpx = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("JpegQuality2000"));
    ASSERT_TRUE(jpeg && jpx);
    // The order counts as much as the texts: the storing test below addresses the items by index,
    // so moving an item here changes which number each index has to store.
    EXPECT_EQ(ItemsOf(jpeg), (QStringList{"Minimum", "Low", "Medium", "High", "Maximum"}));
    // JPEG 2000 has one item more than JPEG. Lossless comes last, at index 5, so the first five
    // indexes carry the same names in both popups.
    EXPECT_EQ(ItemsOf(jpx),
              (QStringList{"Minimum", "Low", "Medium", "High", "Maximum", "Lossless"}));
    EXPECT_EQ(LabelsOf(pane.get()),
              (QStringList{"Default quality for re-encoding JPEG images:",
                           "Default quality for re-encoding JPEG 2000 images:"}));
    // The library's action: the highest JPEG quality and lossless JPEG 2000.
    EXPECT_EQ(jpeg->currentText(), QStringLiteral("Maximum"));
    EXPECT_EQ(ValueText(*visitor, "JpegQuality"), "100");
    EXPECT_EQ(jpx->currentText(), QStringLiteral("Lossless"));
    // Lossless has no place on the 0 to 100 scale and is held as -1, which is why this default is
    // checked as a number as well as by its item text.
    EXPECT_EQ(ValueText(*visitor, "JpegQuality2000"), "-1");
}

// A quality no item stands for (the action's own 95) shows no item, and building stores nothing.
TEST_F(GMOvImageFixPanesTest, CompressionRulesShowsNoItemForAnotherQuality) {
    const auto visitor = Create<GOVChangeImageCompressionRules>(4786);
    ASSERT_NE(visitor, nullptr);
    // The setting has to be in place before the pane is built, because the pane picks its item
    // while it is being constructed. 95 lies between the 75 of High and the 100 of Maximum, so a
    // pane that rounded to the nearest item would be caught here.
    visitor->SetSetting(GBuffer("JpegQuality"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(95)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    auto* jpeg = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("JpegQuality"));
    ASSERT_NE(jpeg, nullptr);
    // -1 is QComboBox's index for no selection. Showing Maximum instead would mislead the user,
    // and the next line makes sure that the 95 was not replaced on the way.
    EXPECT_EQ(jpeg->currentIndex(), -1);
    EXPECT_EQ(ValueText(*visitor, "JpegQuality"), "95");
}

// Runs every case on a fresh action, so no case can lean on what an earlier one stored. Each value
// is followed through four places: the setting, a second pane built from it, the record written
// and read back, and the typed getter of the action that was read.
TEST_F(GMOvImageFixPanesTest, CompressionRulesStoresEachItemAndReadsBack) {
    struct Case {
        const char* key;
        int item;
        int32_t stored;
    };
    // The two scales are not the same at the lower end: Minimum stores 5 for JPEG but 0 for JPEG
    // 2000. From Low to Maximum both store 25, 50, 75 and 100, and only JPEG 2000 has the -1 of
    // Lossless.
    const std::vector<Case> cases = {
        {"JpegQuality", 0, 5},       {"JpegQuality", 1, 25},     {"JpegQuality", 2, 50},
        {"JpegQuality", 3, 75},      {"JpegQuality", 4, 100},    {"JpegQuality2000", 0, 0},
        {"JpegQuality2000", 1, 25},  {"JpegQuality2000", 2, 50}, {"JpegQuality2000", 3, 75},
        {"JpegQuality2000", 4, 100}, {"JpegQuality2000", 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " item " << c.item);
        const auto visitor = Create<GOVChangeImageCompressionRules>(4786);
        ASSERT_NE(visitor, nullptr);
        {
            // The pane lives in a block of its own and is destroyed before the second one is
            // built. What the rebuilt pane shows can then come only from the action, not from
            // widgets that are still around.
            const auto pane = Build(visitor.get());
            auto* combo = boundwidgets::Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
            ASSERT_NE(combo, nullptr);
            // Away first, so that every item is a change.
            combo->setCurrentIndex(c.item == 0 ? 1 : 0);
            // The spy is created after the move away, so that move is not counted. For item 4 of
            // JpegQuality the popup goes from 4 to 0 and back to 4; setting 4 directly on a pane
            // that already shows Maximum would emit nothing.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            combo->setCurrentIndex(c.item);
            // At least one signal is required, not exactly one, so the pane is free to announce a
            // single edit more than once.
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, c.key), std::to_string(c.stored));
        }
        const auto rebuilt = Build(visitor.get());
        auto* combo = boundwidgets::Find<QComboBox>(rebuilt.get(), QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), c.item) << "the rebuilt pane";
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, c.key), std::to_string(c.stored)) << "the stored record";
        // The reading helper returns the base type. The cast proves that the record came back as
        // the right action class and opens its getters, which show that the numbers reached the
        // action itself and not only its settings table.
        auto* typed = dynamic_cast<GOVChangeImageCompressionRules*>(read.get());
        ASSERT_NE(typed, nullptr);
        // The key is a C string, so it is wrapped in std::string; comparing it with == directly
        // would compare addresses.
        if (std::string(c.key) == "JpegQuality")
            EXPECT_EQ(typed->GetDefaults().mJPEGQuality, c.stored);
        else
            EXPECT_EQ(typed->GetJPEG2000Level(), c.stored);
    }
}

// ---------------------------------------------------------------------------------------------
// Resampling.

using boundwidgets::Bound;
using boundwidgets::Kind;

// Takes each bound widget through the same steps on its own action: the default shown, one change
// driven, the setting and signal checked, then the rebuilt pane and the record read back. The
// Threshold field is left out of the table, as its value depends on the target; the tests below
// cover it.
TEST_F(GMOvImageFixPanesTest, ImageResolutionBoundWidgetsShowWriteAndReadBack) {
    const std::vector<Bound> bound = {
        {"ResampleMethod", Kind::kCombo, "ResampleMethod", {"0", "1", "2", "3", "4"}},
        {"ResamplePPI", Kind::kField, "ResamplePPI", {"150", "150"}},
        {"ThresholdEnabled", Kind::kBox, "ThresholdEnabled", {}},
    };
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.widget);
        const auto visitor = Create<GOVChangeImageResolution>(2052);
        ASSERT_NE(visitor, nullptr);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeImageResolution");
            std::string stored = ValueText(*visitor, b.key);
            // Shown returns the text of a field with a leading "d ", while ValueText writes this
            // integer setting as bare digits. The prefix is added so that both sides compare
            // equal: a stored 150 has to appear as "d 150".
            if (b.kind == Kind::kField)
                stored = "d " + stored;
            EXPECT_EQ(boundwidgets::Shown(pane.get(), b), stored) << "the default";
            // Created after the default has been checked, so only signals caused by driving the
            // widget are counted.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // Drive gets the present value so that it can move a popup or a box away from it, and
            // returns the text that the setting should hold afterwards.
            expected = boundwidgets::Drive(pane.get(), b, stored);
            EXPECT_NE(expected, stored);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
            EXPECT_GE(changed.count(), 1);
        }
        const auto rebuilt = Build(visitor.get());
        if (b.kind == Kind::kField)
            EXPECT_EQ(boundwidgets::Shown(rebuilt.get(), b), "d " + expected);
        else
            EXPECT_EQ(boundwidgets::Shown(rebuilt.get(), b), expected) << "the rebuilt pane";
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected) << "the stored record";
    }
}

TEST_F(GMOvImageFixPanesTest, ImageResolutionTextsAndEnabling) {
    const auto visitor = Create<GOVChangeImageResolution>(2052);
    ASSERT_NE(visitor, nullptr);
    // The box is switched off before the pane is built, so the test starts from a known state and
    // can see that the constructor itself disables the threshold field, without any click.
    visitor->SetSetting(GBuffer("ThresholdEnabled"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    auto* method = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("ResampleMethod"));
    auto* box =
        boundwidgets::Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("ThresholdEnabled"));
    auto* threshold =
        boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Threshold"));
    auto* target =
        boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ResamplePPI"));
    ASSERT_TRUE(method && box && threshold && target);
    EXPECT_EQ(ItemsOf(method),
              (QStringList{"Average resampling at", "Subsampling at", "Bicubic resampling at",
                           "Bilinear resampling at", "Bicubic B-Spline resampling at"}));
    EXPECT_EQ(box->text(), QStringLiteral("Resample above"));
    // Each of the two number fields has its unit label. The words before the numbers come from the
    // popup items and the box text, which is why no other label is expected.
    EXPECT_EQ(LabelsOf(pane.get()), (QStringList{"ppi", "ppi"}));
    // Equal minimum and maximum fix the target field at 50 pixels. For the threshold field only
    // the upper limit is checked.
    EXPECT_EQ(target->minimumWidth(), 50);
    EXPECT_EQ(target->maximumWidth(), 50);
    EXPECT_EQ(threshold->maximumWidth(), 50);
    EXPECT_FALSE(threshold->isEnabled());

    // setText works on a disabled field too, so the number is put in while the box is still off.
    // After the click, the flag and this number must both be in the settings.
    threshold->setText(QStringLiteral("333"));
    box->click();
    EXPECT_TRUE(threshold->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "ThresholdEnabled"), "true");
    EXPECT_EQ(ValueText(*visitor, "Threshold"), "333");
    // The second click returns to the starting state, which shows that enabling follows the box in
    // both directions and is not a one-time switch.
    box->click();
    EXPECT_FALSE(threshold->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "ThresholdEnabled"), "false");
}

// The threshold follows the target: one and a half times each new target, and above the target
// once the threshold field is left.
TEST_F(GMOvImageFixPanesTest, ImageResolutionKeepsTheThresholdAboveTheTarget) {
    // One edit and its outcome. The shown text and the stored number are kept apart because the
    // target edits and the threshold edits reach the widget and the setting by different routes,
    // and both ends must agree.
    struct Step {
        const char* field; // "ResamplePPI" typed, or "Threshold" typed and then left
        const char* text;
        const char* thresholdShown;
        int32_t thresholdStored;
    };
    // A new target sets the threshold to one and a half times its value, cut to a whole number:
    // 300 gives 450, and 3 gives 4 from 4.5. Leaving the threshold field raises too low a value to
    // the target plus one: 200 becomes 301, while 450 stays. An emptied target counts as 0 and
    // gives 0, which equals the target; only leaving the threshold field lifts it to 1.
    const std::vector<std::vector<Step>> sequences = {
        {{"ResamplePPI", "300", "450", 450},
         {"Threshold", "200", "301", 301},
         {"Threshold", "450", "450", 450}},
        {{"ResamplePPI", "3", "4", 4}},
        {{"ResamplePPI", "", "0", 0}, {"Threshold", "0", "1", 1}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        const auto visitor = Create<GOVChangeImageResolution>(2052);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("ThresholdEnabled"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        // A fixed starting target of 72 differs from the first target of every sequence, so each
        // first step is a real text change. QLineEdit emits no textChanged when the text stays the
        // same.
        visitor->SetSetting(GBuffer("ResamplePPI"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(72)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* target =
            boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ResamplePPI"));
        auto* threshold =
            boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Threshold"));
        ASSERT_TRUE(target && threshold);
        for (const Step& step : sequences[s]) {
            SCOPED_TRACE(testing::Message()
                         << "sequence " << s << " " << step.field << " " << step.text);
            // A new spy for each step means that every step has to announce its own change;
            // signals from an earlier step cannot make up for a silent one.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            if (std::string(step.field) == "ResamplePPI") {
                // The threshold must follow at once while the target is being changed, without the
                // target field being left, so no editingFinished is emitted in this branch.
                target->setText(QString::fromLatin1(step.text));
            } else {
                threshold->setText(QString::fromLatin1(step.text));
                // setText never emits editingFinished; Qt sends it when the user presses Return or
                // leaves the field. The pane corrects a low threshold at that signal, so the test
                // has to send it by hand. Without it the 200 typed under a target of 300 would
                // stay.
                emit threshold->editingFinished();
            }
            EXPECT_EQ(threshold->text(), QString::fromLatin1(step.thresholdShown));
            EXPECT_EQ(ValueText(*visitor, "Threshold"), std::to_string(step.thresholdStored));
            EXPECT_GE(changed.count(), 1);
            // The test does not call LoadSettings after an edit. The getter can show the new
            // number only if the pane passes the change on to the action as well as to the
            // settings table.
            EXPECT_EQ(visitor->GetThreshold(), step.thresholdStored) << "the action's own value";
        }
        // The record is written once per sequence, after its last step, so it is compared with the
        // last row's number. Every sequence needs at least one step for back() to be valid.
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, "Threshold"),
                  std::to_string(sequences[s].back().thresholdStored));
    }
}

// Building the pane stores nothing.
TEST_F(GMOvImageFixPanesTest, ImageResolutionBuildStoresNothing) {
    const auto visitor = Create<GOVChangeImageResolution>(2052);
    ASSERT_NE(visitor, nullptr);
    visitor->SetSetting(GBuffer("ResamplePPI"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(300)));
    // 301 is chosen on purpose. It is above the target of 300, so it is a legal threshold, but it
    // is not one and a half times the target. If building the pane ran the rule that follows the
    // target, the setting would turn into 450 and the test would notice.
    visitor->SetSetting(GBuffer("Threshold"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(301)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    EXPECT_EQ(ValueText(*visitor, "Threshold"), "301");
}

// ---------------------------------------------------------------------------------------------
// Resampled alternates.

TEST_F(GMOvImageFixPanesTest, AddImageAltBoundWidgetsShowWriteAndReadBack) {
    // The same round trip as for resampling, but here the threshold can be in the table, since
    // each row drives one widget only. Its 499 stays within the 500 that the field's validator
    // accepts.
    const std::vector<Bound> bound = {
        {"ResampleMethod", Kind::kCombo, "ResampleMethod", {"0", "1", "2", "3", "4"}},
        {"ResamplePPI", Kind::kField, "ResamplePPI", {"150", "150"}},
        {"ResampleThresholdEnabled", Kind::kBox, "ResampleThresholdEnabled", {}},
        {"ResampleThreshold", Kind::kField, "ResampleThreshold", {"499", "499"}},
        {"ConvertToRGB", Kind::kBox, "ConvertToRGB", {}},
    };
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.widget);
        // The base type is enough here: the checks read the settings by key and need no getter of
        // a particular action class.
        const auto visitor = Create<GOVisitorBase>(3231);
        ASSERT_NE(visitor, nullptr);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeAddImageAlt");
            std::string stored = ValueText(*visitor, b.key);
            if (b.kind == Kind::kField)
                stored = "d " + stored;
            EXPECT_EQ(boundwidgets::Shown(pane.get(), b), stored) << "the default";
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = boundwidgets::Drive(pane.get(), b, stored);
            EXPECT_NE(expected, stored);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
            EXPECT_GE(changed.count(), 1);
        }
        const auto rebuilt = Build(visitor.get());
        // The field prefix applies to the shown text only. The stored value and the one read back
        // are compared without it below.
        EXPECT_EQ(boundwidgets::Shown(rebuilt.get(), b),
                  b.kind == Kind::kField ? "d " + expected : expected)
            << "the rebuilt pane";
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected) << "the stored record";
    }
}

TEST_F(GMOvImageFixPanesTest, AddImageAltTextsLimitsAndEnabling) {
    const auto visitor = Create<GOVisitorBase>(3231);
    ASSERT_NE(visitor, nullptr);
    // The box is on before the pane is built, so the threshold field has to start enabled; the
    // clicks further down then test switching it off and on again.
    visitor->SetSetting(GBuffer("ResampleThresholdEnabled"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->SetSetting(GBuffer("ResampleThreshold"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(333)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    // Checked right after building and before any widget is touched, so a pane that recomputed the
    // threshold from the target in its constructor would be caught.
    EXPECT_EQ(ValueText(*visitor, "ResampleThreshold"), "333") << "building writes nothing";
    auto* method = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("ResampleMethod"));
    auto* box = boundwidgets::Find<GvvCheckBoxWithVariable>(
        pane.get(), QStringLiteral("ResampleThresholdEnabled"));
    auto* rgb =
        boundwidgets::Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("ConvertToRGB"));
    auto* threshold = boundwidgets::Find<GvvLineEditWithVariable>(
        pane.get(), QStringLiteral("ResampleThreshold"));
    auto* target =
        boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ResamplePPI"));
    ASSERT_TRUE(method && box && rgb && threshold && target);
    EXPECT_EQ(method->count(), 5);
    EXPECT_EQ(method->itemText(4), QStringLiteral("Bicubic B-Spline resampling at"));
    EXPECT_EQ(box->text(), QStringLiteral("Resample above"));
    EXPECT_EQ(rgb->text(), QStringLiteral("Convert to RGB"));
    EXPECT_EQ(LabelsOf(pane.get()), (QStringList{"ppi", "ppi"}));
    EXPECT_EQ(target->maximumWidth(), 50);
    // This field may be 100 pixels wide, twice the width of the target field beside it and of the
    // threshold field in the resampling pane, so the two panes cannot share one width constant.
    EXPECT_EQ(threshold->maximumWidth(), 100);
    EXPECT_TRUE(threshold->isEnabled());
    // The user cannot type a threshold beyond 500.
    QString typed = QStringLiteral("501");
    // validate takes the text and the cursor position by reference and may change both, so they
    // need to be named variables and cannot be literals. 3 is the position behind the last of the
    // three digits.
    int at = 3;
    ASSERT_NE(threshold->validator(), nullptr);
    // Asks only that 501 is not Acceptable. A Qt validator may call such input Invalid or
    // Intermediate, and either answer keeps it from being a finished entry.
    EXPECT_NE(threshold->validator()->validate(typed, at), QValidator::Acceptable);
    QString allowed = QStringLiteral("500");
    EXPECT_EQ(threshold->validator()->validate(allowed, at), QValidator::Acceptable);

    // Unchecking disables the field and still writes its number.
    threshold->setText(QStringLiteral("350"));
    // The box goes from checked to unchecked, so the field's 350 must be stored although the
    // threshold is no longer used. A user who checks the box again then finds the number
    // unchanged.
    box->click();
    EXPECT_FALSE(threshold->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "ResampleThresholdEnabled"), "false");
    EXPECT_EQ(ValueText(*visitor, "ResampleThreshold"), "350");
    box->click();
    EXPECT_TRUE(threshold->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "ResampleThresholdEnabled"), "true");
}

// The same rules as in the resampling pane, here on an action that is known only by its settings,
// so the stored text is checked but no getter. The box is switched on first, so the threshold
// field is in use in every sequence.
TEST_F(GMOvImageFixPanesTest, AddImageAltKeepsTheThresholdAboveTheTarget) {
    // One text serves for both the field and the setting, because ValueText writes this integer
    // exactly as the field shows it.
    struct Step {
        bool target; // typed in the target field, else typed in the threshold field and left
        const char* text;
        const char* thresholdShown;
    };
    // 150 gives 225, and 101 gives 151 because 151.5 is cut, not rounded up. 400 gives 600, which
    // is past the validator's 500: the limit binds typing, not the pane's own writes. In the last
    // sequence 200 lies below the target of 300 and becomes 301, while 350 is already above it and
    // stays.
    const std::vector<std::vector<Step>> sequences = {
        {{true, "150", "225"}},
        {{true, "101", "151"}},
        // Beyond what the user may type: the pane sets it itself.
        {{true, "400", "600"}},
        {{true, "300", "450"}, {false, "200", "301"}, {false, "350", "350"}},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        const auto visitor = Create<GOVisitorBase>(3231);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("ResampleThresholdEnabled"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* target =
            boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ResamplePPI"));
        auto* threshold = boundwidgets::Find<GvvLineEditWithVariable>(
            pane.get(), QStringLiteral("ResampleThreshold"));
        ASSERT_TRUE(target && threshold);
        for (const Step& step : sequences[s]) {
            SCOPED_TRACE(testing::Message() << "sequence " << s << " " << step.text);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            if (step.target) {
                target->setText(QString::fromLatin1(step.text));
            } else {
                // Typing and leaving are two actions. The text alone may stay below the target for
                // a moment, so that a user can type the digits of a larger number one after the
                // other; the correction waits for the signal.
                threshold->setText(QString::fromLatin1(step.text));
                emit threshold->editingFinished();
            }
            EXPECT_EQ(threshold->text(), QString::fromLatin1(step.thresholdShown));
            EXPECT_EQ(ValueText(*visitor, "ResampleThreshold"), step.thresholdShown);
            EXPECT_GE(changed.count(), 1);
        }
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, "ResampleThreshold"), sequences[s].back().thresholdShown);
    }
}

// ---------------------------------------------------------------------------------------------
// Brightness and contrast, blur and unsharp mask.

struct FilterCase {
    // The action id passed to Create; the pane class that it has to lead to stands beside it, so
    // each row also tests the factory's choice.
    int32_t id;
    const char* paneClass;
    // A key is both the name of a setting and the object name of its field. The vectors keys,
    // typed and midpoint run in parallel, so entry k of each belongs to the same row of the pane
    // and all must have the same length.
    std::vector<const char*> keys;
    // Three labels for each key, in the order of the rows: the name, then the minus and the plus
    // sign of its slider.
    std::vector<const char*> labels;
    // Typed into the field, and stored as ValueText writes it.
    std::vector<std::pair<const char*, const char*>> typed;
    // The field's text at the slider's midpoint.
    std::vector<const char*> midpoint;
};

// Builds the whole table on each call, so a test gets its own copy. ValueText writes some keys
// with "d " in front and others without: 2.5 typed for the unsharp Radius becomes "d 2.5", but 250
// for Amount stays "250". The unsharp midpoints come to 89.2, 13.15 and 90.2, which the fields
// show as 89, 13.1 and 90, Radius alone keeping a decimal.
std::vector<FilterCase> FilterCases() {
    return {
        {4790,
         "GMOvChangeImageBrightnessContrast",
         {"Brightness", "Contrast"},
         {"Brightness", "-", "+", "Contrast", "-", "+"},
         {{"-40", "d -40"}, {"65", "d 65"}},
         {"0", "0"}},
        {4795,
         "GMOvChangeImageGaussianBlur",
         {"Radius"},
         {"Radius", "-", "+"},
         {{"7.5", "d 7.5"}},
         {"60.1"}},
        {4796,
         "GMOvChangeImageUnsharpMask",
         {"Amount", "Radius", "Threshold"},
         {"Amount", "-", "+", "Radius", "-", "+", "Threshold", "-", "+"},
         {{"250", "250"}, {"2.5", "d 2.5"}, {"12", "12"}},
         // 1 + 499 * 0.5^2.5, 0.1 + 119.9 * 0.5^3.2, 255 * 0.5^1.5.
         {"89", "13.1", "90"}},
    };
}

TEST_F(GMOvImageFixPanesTest, FilterPanesBoundFieldsShowWriteAndReadBack) {
    for (const FilterCase& c : FilterCases()) {
        // Every key gets its own action and pane, so a field that wrote into a neighbour's setting
        // could not be hidden by that neighbour's own edit.
        for (size_t k = 0; k < c.keys.size(); ++k) {
            SCOPED_TRACE(testing::Message() << c.id << " " << c.keys[k]);
            const auto visitor = Create<GOVisitorBase>(c.id);
            ASSERT_NE(visitor, nullptr);
            const QString name = QString::fromLatin1(c.keys[k]);
            {
                const auto pane = Build(visitor.get());
                ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
                // Both lists are joined into one string, so a failure prints the complete rows of
                // labels side by side.
                EXPECT_EQ(LabelsOf(pane.get()).join(QLatin1Char('|')),
                          QStringList(c.labels.begin(), c.labels.end()).join(QLatin1Char('|')));
                auto* field = boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), name);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->maximumWidth(), 80);
                // The default as the action holds it.
                const std::string stored = ValueText(*visitor, c.keys[k]);
                std::string shown = field->text().toStdString();
                // Looks for the shown text inside the stored text and does not ask for equality,
                // because the stored form may start with "d ": a field showing 7.5 matches "d
                // 7.5".
                EXPECT_NE(stored.find(shown), std::string::npos)
                    << "shows " << shown << " for " << stored;
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                field->setText(QString::fromLatin1(c.typed[k].first));
                EXPECT_EQ(ValueText(*visitor, c.keys[k]), c.typed[k].second);
                EXPECT_GE(changed.count(), 1);
            }
            const auto rebuilt = Build(visitor.get());
            auto* field = boundwidgets::Find<GvvLineEditWithVariable>(rebuilt.get(), name);
            ASSERT_NE(field, nullptr);
            // The text must come back exactly as typed. A pane that formatted 7.5 as 7.50 would
            // store the right number and still fail here.
            EXPECT_EQ(field->text(), QString::fromLatin1(c.typed[k].first)) << "the rebuilt pane";
            const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, c.keys[k]), c.typed[k].second) << "the stored record";
        }
    }
}

// The slider's midpoint follows the row's curve, not the middle of the range, and moving a slider
// stores the value its field then shows.
TEST_F(GMOvImageFixPanesTest, FilterPanesSliderMidpoints) {
    for (const FilterCase& c : FilterCases()) {
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        // The sliders are found by type and matched to the keys by position, so this relies on the
        // pane creating its rows in the order of the keys.
        const QList<QSlider*> sliders = pane->findChildren<QSlider*>();
        // Fatal, because the loop indexes the slider list with the key numbers; fewer sliders than
        // keys would read past its end. The cast avoids comparing a signed with an unsigned size.
        ASSERT_EQ(size_t(sliders.size()), c.keys.size());
        for (size_t k = 0; k < c.keys.size(); ++k) {
            SCOPED_TRACE(testing::Message() << c.id << " " << c.keys[k]);
            auto* field = boundwidgets::Find<GvvLineEditWithVariable>(
                pane.get(), QString::fromLatin1(c.keys[k]));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(sliders[int(k)]->minimumWidth(), 200);
            EXPECT_EQ(sliders[int(k)]->maximumWidth(), 200);
            // All rows share a scale of 0 to 1000 steps, whatever the range of their value, so 500
            // is the middle position for each. The translation into a value happens in the row's
            // curve.
            EXPECT_EQ(sliders[int(k)]->maximum(), 1000);
            // QSlider emits nothing when it is given the value it already has. A slider resting at
            // 500 is therefore sent to 0 first, and any other is sent to 500 here. The next line
            // then leaves every slider in the middle.
            sliders[int(k)]->setValue(sliders[int(k)]->value() == 500 ? 0 : 500);
            sliders[int(k)]->setValue(500);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.midpoint[k]));
            const std::string stored = ValueText(*visitor, c.keys[k]);
            // Again a search within the text, since the stored form may carry a prefix and more
            // decimals than the field shows.
            EXPECT_NE(stored.find(c.midpoint[k]), std::string::npos) << stored;
        }
    }
}

// With variables on, a field bound to a variable disables its own slider only.
TEST_F(GMOvImageFixPanesTest, FilterPanesVariableDisablesItsSlider) {
    const auto visitor = Create<GOVisitorBase>(4790);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // The switch for variables belongs to the pane base class, so the widget from the factory is
    // cast to it. Its SetEnabled is a different method from QWidget::setEnabled, and the two names
    // differ only in the case of one letter.
    auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
    ASSERT_NE(visitorPane, nullptr);
    const QList<QSlider*> sliders = pane->findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 2);
    auto* brightness =
        boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Brightness"));
    ASSERT_NE(brightness, nullptr);
    visitorPane->SetEnabled(true);
    // The name is arbitrary. While a field is bound to a variable it has no number of its own for
    // a slider to move, so its slider must be disabled, while the Contrast slider beside it stays
    // usable.
    brightness->SetVariable(QStringLiteral("lighter"));
    EXPECT_FALSE(sliders[0]->isEnabled());
    EXPECT_TRUE(sliders[1]->isEnabled());
    // Clearing the variable name undoes the binding, and the slider must come back without the
    // pane being rebuilt.
    brightness->SetVariable(QString());
    EXPECT_TRUE(sliders[0]->isEnabled());
    EXPECT_TRUE(sliders[1]->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Removing alternates.

TEST_F(GMOvImageFixPanesTest, RemoveAlternatesKeepShowsWritesAndReadsBack) {
    // The table has a single row but keeps the shape of the other round-trip tests, so the same
    // Bound helpers can drive it.
    const std::vector<Bound> bound = {{"Keep", Kind::kCombo, "Keep", {"0", "1", "2"}}};
    for (const Bound& b : bound) {
        const auto visitor = Create<GOVisitorBase>(3134);
        ASSERT_NE(visitor, nullptr);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeRemoveAlternates");
            EXPECT_EQ(LabelsOf(pane.get()), QStringList{"Keep"});
            auto* keep = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("Keep"));
            ASSERT_NE(keep, nullptr);
            EXPECT_EQ(ItemsOf(keep), (QStringList{"default for printing", "lowest resolution",
                                                  "highest resolution"}));
            const std::string stored = ValueText(*visitor, b.key);
            EXPECT_EQ(boundwidgets::Shown(pane.get(), b), stored) << "the default";
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = boundwidgets::Drive(pane.get(), b, stored);
            EXPECT_NE(expected, stored);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
            EXPECT_GE(changed.count(), 1);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(boundwidgets::Shown(rebuilt.get(), b), expected) << "the rebuilt pane";
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected) << "the stored record";
    }
    // A value no item stands for selects none, and building stores nothing.
    const auto action = Create<GOVisitorBase>(3134);
    ASSERT_NE(action, nullptr);
    // Mimic gives an object based on the action on which Declare can set a key to any value and
    // type. The wrong-type tests further down use it in the same way.
    const auto mimic = boundwidgets::Mimic(*action);
    // The items stand for 0, 1 and 2, so 3 is the first number beyond them. The cast fixes the
    // type as int32_t, the type the pane accepts; another type would test something else, namely
    // the refusal to show options.
    mimic->Declare("Keep", int32_t(3));
    const auto pane = Build(mimic.get());
    auto* keep = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("Keep"));
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->currentIndex(), -1);
    EXPECT_EQ(ValueText(*mimic, "Keep"), "3");
}

// ---------------------------------------------------------------------------------------------
// Tone curves.

std::vector<std::string> ChannelsOf(const GOVChangeColorCurve& visitor) {
    // GetCurves fills a table passed in by the caller, so the names are gathered from this local
    // table and copied into strings before it goes away.
    GOVChangeColorCurve::Curves curves;
    visitor.GetCurves(curves);
    std::vector<std::string> names;
    // Next returns the first used slot at or after the given index, and a negative number when
    // there is none left. Passing i + 1 moves on from the current entry; passing i again would
    // find the same slot forever.
    for (int32_t i = curves.Next(0); i >= 0; i = curves.Next(i + 1))
        names.push_back(GBuffer::ToStdString(curves.KeyAt(i)));
    // Sorted because the order of the slots in the table need not be the order in which the editor
    // lists its channels. Both overloads sort, so the comparison is about which names exist and
    // how often.
    std::sort(names.begin(), names.end());
    return names;
}

// The same list as seen from the editor's side. With the overload for the action it allows a
// direct comparison of what is offered with what is stored.
std::vector<std::string> ChannelsOf(const GMOvCurvesEditor& editor) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < editor.GetChannelNames().GetCount(); ++i)
        names.push_back(GBuffer::ToStdString(editor.GetChannelNames()[i]));
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the curve of a channel as text, or an empty text when the channel is missing or holds a
// null curve, so a comparison fails cleanly and nothing null is followed. The pointer from Find
// leads into the local table, so the text has to be made before the function returns.
std::string CurveText(const GOVChangeColorCurve& visitor, const std::string& channel) {
    GOVChangeColorCurve::Curves curves;
    visitor.GetCurves(curves);
    const GSmartPtr<GColorCurve>* curve = curves.Find(GBuffer(channel.c_str()));
    return curve && !curve->IsNull() ? GBuffer::ToStdString((*curve)->ToText()) : "";
}

TEST_F(GMOvImageFixPanesTest, ColorCurveShowsEachIdsChannels) {
    // All these ids are served by the same action class and the same pane class and may differ in
    // their channels, so the expected names are taken from each action and not written down here.
    for (int32_t id : {4794, 4809, 4810, 4811, 4812, 4813}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVChangeColorCurve>(id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeColorCurve");
        auto* editor = pane->findChild<GMOvCurvesEditor*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(ChannelsOf(*editor), ChannelsOf(*visitor));
        EXPECT_EQ(pane->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    }
    // The gray fix offers a channel at least.
    const auto gray = Create<GOVChangeColorCurve>(4809);
    ASSERT_NE(gray, nullptr);
    // Two empty lists are equal too, so the comparison in the loop would pass if neither side had
    // a channel. This line rules that out for one of the ids.
    EXPECT_FALSE(ChannelsOf(*gray).empty());
}

// A curve changed in the editor reaches the action only when the edit is finished; then the list
// counts as changed and the stored record holds the curve.
TEST_F(GMOvImageFixPanesTest, ColorCurveWritesOnlyFinishedEdits) {
    const auto visitor = Create<GOVChangeColorCurve>(4809);
    ASSERT_NE(visitor, nullptr);
    const std::vector<std::string> channels = ChannelsOf(*visitor);
    // Fatal, because channels[0] is used from here to the end of the test.
    ASSERT_FALSE(channels.empty());
    const std::string before = CurveText(*visitor, channels[0]);
    const auto pane = Build(visitor.get());
    auto* editor = pane->findChild<GMOvCurvesEditor*>();
    ASSERT_NE(editor, nullptr);
    // channels is sorted by name, while the editor keeps its own order, so position 0 of one need
    // not be position 0 of the other. The index is searched by name, and -1 remains if the editor
    // lacks the channel.
    int index = -1;
    for (int32_t i = 0; i < editor->GetChannelNames().GetCount(); ++i)
        if (GBuffer::ToStdString(editor->GetChannelNames()[i]) == channels[0])
            index = i;
    ASSERT_GE(index, 0);
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    // Three knots from corner to corner, with the middle one pulled from 0.5 down to 0.25, which
    // makes a curve that differs from a straight diagonal.
    GTable<GPointBase<double>> knots;
    knots.Append(GPointBase<double>(0.0, 0.0));
    knots.Append(GPointBase<double>(0.5, 0.25));
    knots.Append(GPointBase<double>(1.0, 1.0));
    // A reference to the editor's own curve object. The spline is built straight into it, which
    // changes the curve as a drag in the editor would, but sends no signal.
    GMOvCurvesEditor::CurveRef curve = editor->GetChannelCurve(index);
    ASSERT_FALSE(curve.IsNull());
    BuildSplineCurve(knots, *curve, GTable<int32_t>());
    const std::string edited = GBuffer::ToStdString(curve->ToText());
    // If the new curve happened to equal the old one, the checks below could not tell a write from
    // no write, so the test stops here.
    ASSERT_NE(edited, before);
    // The editor's curve has already changed at this point. That the action still has the old text
    // shows that the editor does not work on the action's own curve objects, so an unfinished edit
    // cannot leak into the action.
    EXPECT_EQ(CurveText(*visitor, channels[0]), before) << "nothing written before finishing";
    EXPECT_EQ(changed.count(), 0);

    // Stands for the end of a user's edit. It is the signal at which the pane copies the curves
    // into the action.
    emit editor->EditingFinished();
    EXPECT_EQ(CurveText(*visitor, channels[0]), edited);
    // Exactly one here, unlike in the widget tests: one finished edit counts as one change, and
    // none was counted before it.
    EXPECT_EQ(changed.count(), 1);
    const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
    // dynamic_cast of a null pointer gives null, so the single check below covers both a failed
    // read and a record of another class.
    auto* typed = dynamic_cast<GOVChangeColorCurve*>(read.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(CurveText(*typed, channels[0]), edited) << "the stored record";
}

// A setting of another type than the handler's: the factory shows the pane without options.
TEST_F(GMOvImageFixPanesTest, WrongTypesShowNoOptions) {
    for (const char* key : {"ResampleThresholdEnabled", "ConvertToRGB"}) {
        SCOPED_TRACE(key);
        const auto action = Create<GOVisitorBase>(3231);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        // Text is put where a box expects a truth value. A popup or box cannot show such a setting
        // at all, so the whole pane is given up and the message takes its place.
        mimic->Declare(key, GBuffer("yes"));
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
    // A field's setting of a type it does not edit is left alone in both directions.
    for (const auto& idKey : std::vector<std::pair<int32_t, const char*>>{
             {4790, "Contrast"}, {4795, "Radius"}, {4796, "Amount"}}) {
        SCOPED_TRACE(idKey.second);
        const auto action = Create<GOVisitorBase>(idKey.first);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        // A truth value where the field expects a number. In contrast to boxes and popups, the
        // pane is still built and its field can be found.
        mimic->Declare(idKey.second, true);
        const auto pane = Build(mimic.get());
        auto* field = boundwidgets::Find<GvvLineEditWithVariable>(
            pane.get(), QString::fromLatin1(idKey.second));
        ASSERT_NE(field, nullptr);
        // 12 would be a normal entry for all three fields, so only the wrong type of the setting
        // can be the reason that nothing is stored.
        field->setText(QStringLiteral("12"));
        EXPECT_EQ(ValueText(*mimic, idKey.second), "true");
    }
    {
        const auto action = Create<GOVisitorBase>(3134);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        // Keep is normally a number that selects an item. A word that resembles an item text must
        // not be matched by its wording.
        mimic->Declare("Keep", GBuffer("highest"));
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
    for (const char* key : {"ResampleMethod", "ThresholdEnabled"}) {
        SCOPED_TRACE(key);
        const auto action = Create<GOVChangeImageResolution>(2052);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        // "High" is no item of the resampling popup and no truth value either, so one text serves
        // both keys.
        mimic->Declare(key, GBuffer("High"));
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
    for (const char* key : {"JpegQuality", "JpegQuality2000"}) {
        SCOPED_TRACE(key);
        const auto action = Create<GOVChangeImageCompressionRules>(4786);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        // "High" is the very text of an item in both popups. It must still be refused, because the
        // setting has to hold the number and not the name.
        mimic->Declare(key, GBuffer("High"));
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
}

// ---------------------------------------------------------------------------------------------
// Re-encoding filters.

// A filter descriptor as text, with every parameter the pane sets.
std::string FilterText(const GAFilter& filter) {
    // Has to come first: an empty filter has no implementation to ask, and everything below goes
    // through GetImp. The pane's None items and its unchecked boxes both end up as this "none".
    if (!filter.IsValid())
        return "none";
    GAFilterImp* imp = filter.GetImp();
    std::ostringstream text;
    // The type decides which As method is called, so each concrete class is asked for only when
    // the descriptor is of that kind. Flags appear as 0 or 1 in the text, since the stream writes
    // bool as a number by default.
    switch (filter.GetFilterType()) {
    case GAFilterImp::kDCT: {
        const GADCTFilterImp* dct = imp->AsDCT();
        text << "DCT q" << dct->GetQuality() << " ct" << dct->GetColorTransform(false) << " "
             << dct->GetColumns() << "x" << dct->GetRows() << " n" << dct->GetColors();
        break;
    }
    case GAFilterImp::kJPX: {
        const GAJPXFilterImp* jpx = imp->AsJPX();
        // The quality is a ratio here, not a percentage: High gives "JPX q0.75". Lossless has the
        // ratio 1, so the extra word is needed to tell it from a lossy descriptor of full quality.
        if (jpx->IsLossless())
            text << "JPX lossless q" << jpx->GetQuality();
        else
            text << "JPX q" << jpx->GetQuality();
        break;
    }
    // The bit depth is the part that varies in these tests: the two ZIP qualities of the colour
    // popups give b4 and b8, and the ZIP of the 1-bit popup gives b1.
    case GAFilterImp::kFlate: {
        const GAFlateFilterImp* flate = imp->AsFlate();
        text << "Flate p" << flate->GetPredictor() << " n" << flate->GetColors() << " b"
             << flate->GetBitsPerComponent() << " c" << flate->GetColumns();
        break;
    }
    case GAFilterImp::kLZW: {
        const GALZWFilterImp* lzw = imp->AsLZW();
        text << "LZW p" << lzw->GetPredictor() << " n" << lzw->GetColors() << " b"
             << lzw->GetBitsPerComponent() << " c" << lzw->GetColumns() << " e"
             << lzw->GetEarlyChange();
        break;
    }
    // K separates the groups: 0 is one-dimensional Group 3, a negative number is Group 4, and a
    // positive one is the mixed Group 3 coding. The remaining parameters are written out so that a
    // changed default is noticed as well.
    case GAFilterImp::kCCITT: {
        const GACCITTFilterImp* fax = imp->AsCCITT();
        text << "CCITT K" << fax->GetK() << " eol" << fax->GetEndOfLine() << " align"
             << fax->GetEncodedByteAlign() << " " << fax->GetColumns() << "x" << fax->GetRows()
             << " eob" << fax->GetEndOfBlock() << " black" << fax->GetBlackIs1() << " damaged"
             << fax->GetDamagedRowsBeforeError();
        break;
    }
    case GAFilterImp::kRunLength:
        text << "RunLength";
        break;
    case GAFilterImp::kASCIIHex:
        text << "ASCIIHex";
        break;
    case GAFilterImp::kASCII85:
        text << "ASCII85";
        break;
    // A kind without a branch of its own is written as its number, so it cannot be taken for one
    // of the expected texts and the failure still says what was found.
    default:
        text << "type " << filter.GetFilterType();
        break;
    }
    return text.str();
}

// Returns a copy, because the pointer leads into the value that held keeps alive only until the
// function ends. gtest's ASSERT macros need a function returning void, so a missing or wrongly
// typed setting is reported with EXPECT, and an empty filter lets the caller go on.
GAFilter StoredFilter(const GOVisitorBase& visitor, const char* key) {
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    const GAFilter* filter = GetValueAs<GAFilter>(held.Get());
    EXPECT_NE(filter, nullptr) << key;
    return filter ? *filter : GAFilter();
}

std::string StoredFilterText(const GOVisitorBase& visitor, const char* key) {
    return FilterText(StoredFilter(visitor, key));
}

// Prepares an action before its pane is built. LoadSettings follows SetSetting so that the action
// takes over the new descriptor and does not go on with the former one.
void StoreFilter(GOVisitorBase& visitor, const char* key, const GAFilter& filter) {
    visitor.SetSetting(GBuffer(key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GAFilter>(filter)));
    visitor.LoadSettings();
}

// The five settings that the pane writes together. The tests keep arrays of five descriptors in
// this same order, so a key added here needs those sizes and loops changed too.
const char* const kCompressionFilterKeys[] = {"ColorFilter", "GrayFilter", "SingleBitFilter",
                                              "SoftMaskFilter", "ASCIIFilter"};

// Expected descriptors of the kinds, from their parameters as the pane is to build them.
const std::string kDCTText5 = "DCT q5 ct-1 0x0 n1";
// The JPEG items map to the same percentages as in the re-encoding defaults pane: Minimum 5,
// Medium 50, High 75 and Maximum 100.
const std::string kDCTText50 = "DCT q50 ct-1 0x0 n1";
const std::string kDCTText75 = "DCT q75 ct-1 0x0 n1";
// One text for both uses, because LZW in the colour popups and LZW in the 1-bit popup must store
// equal parameters; the edge-case test checks that on a single pane.
const std::string kLZWText = "LZW p1 n1 b1 c1 e1";
// Differs from the Group 4 text below in K alone: 0 here, -1 there.
const std::string kCCITT3Text = "CCITT K0 eol0 align0 1728x0 eob1 black0 damaged0";
const std::string kCCITT4Text = "CCITT K-1 eol0 align0 1728x0 eob1 black0 damaged0";

TEST_F(GMOvImageFixPanesTest, ImageCompressionShowsTheDefaultsAndItsTexts) {
    const auto visitor = Create<GOVChangeImageCompression>(2092);
    ASSERT_NE(visitor, nullptr);
    // Kept from before the pane exists, so that the end of the test can show that building it
    // replaced none of the five descriptors.
    GAFilter before[5];
    for (int i = 0; i < 5; ++i)
        before[i] = StoredFilter(*visitor, kCompressionFilterKeys[i]);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeImageCompression");
    QStringList titles;
    for (const QGroupBox* group : pane->findChildren<QGroupBox*>())
        titles << group->title();
    EXPECT_EQ(titles, (QStringList{"Color bitmap images", "Grayscale bitmap images", "1-bit images",
                                   "SoftMask bitmap images"}));
    // The indexes of this list are what the storing test uses as method numbers: 0 is JPEG, 1
    // JPEG2000, 2 ZIP, 3 LZW and 4 None.
    const QStringList colourMethods{"JPEG", "JPEG2000", "ZIP", "LZW", "None"};
    for (const char* key : {"ColorFilter", "GrayFilter", "SoftMaskFilter"}) {
        SCOPED_TRACE(key);
        auto* method = boundwidgets::Find<QComboBox>(pane.get(), QString::fromLatin1(key));
        // The quality widgets have no setting of their own. Their object names are made from the
        // filter key, as in ColorFilterQuality and ColorFilterQualityLabel, and the tests depend
        // on that scheme.
        auto* quality = boundwidgets::Find<QComboBox>(pane.get(), QString(key) + "Quality");
        auto* label = boundwidgets::Find<QLabel>(pane.get(), QString(key) + "QualityLabel");
        ASSERT_TRUE(method && quality && label);
        EXPECT_EQ(ItemsOf(method), colourMethods);
        // The library's action: JPEG of medium quality.
        EXPECT_EQ(method->currentText(), QStringLiteral("JPEG"));
        EXPECT_EQ(ItemsOf(quality), (QStringList{"Minimum", "Low", "Medium", "High", "Maximum"}));
        EXPECT_EQ(quality->currentText(), QStringLiteral("Medium"));
        EXPECT_EQ(label->text(), QStringLiteral("Quality"));
        // isHidden reports whether the widget itself was hidden and does not depend on the pane
        // being on the screen. isVisible would also be false for a widget whose window is not
        // shown.
        EXPECT_FALSE(quality->isHidden());
        // The quality items change with the method, from five for JPEG to six with Lossless for
        // JPEG2000, so the popup has to fit its width to its present contents.
        EXPECT_EQ(quality->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    }
    auto* singleBit = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("SingleBitFilter"));
    auto* ascii = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("ASCIIFilter"));
    ASSERT_TRUE(singleBit && ascii);
    EXPECT_EQ(ItemsOf(singleBit),
              (QStringList{"CCITT Group 3", "CCITT Group 4", "ZIP", "RunLength", "LZW", "None"}));
    EXPECT_EQ(singleBit->currentText(), QStringLiteral("CCITT Group 4"));
    EXPECT_EQ(ItemsOf(ascii), (QStringList{"ASCII hex", "ASCII 85", "None"}));
    EXPECT_EQ(ascii->currentText(), QStringLiteral("None"));
    // Only asks whether the label is there, as the pane's list of labels also holds the quality
    // labels of three groups.
    EXPECT_TRUE(LabelsOf(pane.get()).contains(QStringLiteral("ASCII filter")));
    for (const char* key : {"ColorCheckOn", "GrayCheckOn", "SingleBitCheckOn", "SoftMaskCheckOn"}) {
        auto* box =
            boundwidgets::Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(key));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked()) << key;
        EXPECT_EQ(box->text(), QStringLiteral("Compression"));
    }
    EXPECT_EQ(pane->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    // Building stored nothing: the action still holds its own descriptors.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(StoredFilter(*visitor, kCompressionFilterKeys[i]) == before[i])
            << kCompressionFilterKeys[i];
}

// Each item of each method popup (and of the quality popups) stores its descriptor, the other
// four filters written with it; the rebuilt pane shows it and the stored record reads back equal.
TEST_F(GMOvImageFixPanesTest, ImageCompressionStoresEachItemAndReadsBack) {
    struct Case {
        const char* key;
        int method;
        int quality; // -1: the popup has none or keeps its own
        std::string stored;
    };
    // The meaning of the quality index depends on the method. Index 0 is 5 for JPEG, ratio 0 for
    // JPEG2000 and 4 bits for ZIP; index 3 of JPEG2000 is 75 out of 100, so 0.75. Each row must
    // differ from what the pane shows at first, Medium JPEG for the colour group or CCITT Group 4
    // for the 1-bit popup, because the test demands a VisitorChanged signal.
    const std::vector<Case> cases = {
        {"ColorFilter", 0, 0, kDCTText5},
        {"ColorFilter", 0, 4, "DCT q100 ct-1 0x0 n1"},
        {"ColorFilter", 1, 0, "JPX q0"},
        {"ColorFilter", 1, 3, "JPX q0.75"},
        {"ColorFilter", 1, 5, "JPX lossless q1"},
        {"ColorFilter", 2, 0, "Flate p1 n1 b4 c1"},
        {"ColorFilter", 2, 1, "Flate p1 n1 b8 c1"},
        {"ColorFilter", 3, -1, kLZWText},
        {"ColorFilter", 4, -1, "none"},
        {"GrayFilter", 1, 2, "JPX q0.5"},
        {"GrayFilter", 2, 0, "Flate p1 n1 b4 c1"},
        {"SoftMaskFilter", 0, 3, kDCTText75},
        {"SoftMaskFilter", 3, -1, kLZWText},
        {"SingleBitFilter", 0, -1, kCCITT3Text},
        {"SingleBitFilter", 2, -1, "Flate p1 n1 b1 c1"},
        {"SingleBitFilter", 3, -1, "RunLength"},
        {"SingleBitFilter", 4, -1, kLZWText},
        {"SingleBitFilter", 5, -1, "none"},
        {"ASCIIFilter", 0, -1, "ASCIIHex"},
        {"ASCIIFilter", 1, -1, "ASCII85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.method << "/" << c.quality);
        const auto visitor = Create<GOVChangeImageCompression>(2092);
        ASSERT_NE(visitor, nullptr);
        GAFilter before[5];
        for (int i = 0; i < 5; ++i)
            before[i] = StoredFilter(*visitor, kCompressionFilterKeys[i]);
        {
            const auto pane = Build(visitor.get());
            auto* method = boundwidgets::Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
            ASSERT_NE(method, nullptr);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // The method must be set before the quality, since choosing a method refills the
            // quality popup. Index 5 does not exist until JPEG2000 has been chosen.
            method->setCurrentIndex(c.method);
            if (c.quality >= 0) {
                auto* quality =
                    boundwidgets::Find<QComboBox>(pane.get(), QString(c.key) + "Quality");
                ASSERT_NE(quality, nullptr);
                EXPECT_FALSE(quality->isHidden());
                quality->setCurrentIndex(c.quality);
            }
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(StoredFilterText(*visitor, c.key), c.stored);
            // All five written: each key holds a new descriptor.
            for (int i = 0; i < 5; ++i) {
                const GAFilter now = StoredFilter(*visitor, kCompressionFilterKeys[i]);
                // Where a filter was empty before and is empty now there is nothing to tell apart.
                // That is so for the ASCII filter in every row that leaves its None untouched.
                if (now.IsValid() || before[i].IsValid()) {
                    // The comparison is on the descriptor and not on its text: a filter that the
                    // row did not touch has to be written again as well, even though its popups
                    // still show the same choice.
                    EXPECT_TRUE(now != before[i]) << kCompressionFilterKeys[i];
                }
            }
        }
        const auto rebuilt = Build(visitor.get());
        auto* method = boundwidgets::Find<QComboBox>(rebuilt.get(), QString::fromLatin1(c.key));
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->currentIndex(), c.method) << "the rebuilt pane";
        if (c.quality >= 0) {
            auto* quality =
                boundwidgets::Find<QComboBox>(rebuilt.get(), QString(c.key) + "Quality");
            ASSERT_NE(quality, nullptr);
            // No quality index is stored anywhere, so the rebuilt pane has to work it out from the
            // descriptor: 8 bits of Flate lead back to index 1 and a JPX ratio of 0.75 to index 3.
            EXPECT_EQ(quality->currentIndex(), c.quality) << "the rebuilt pane";
        }
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        // All five are compared with the action and not with fixed texts, so the filters written
        // along with the driven one must survive the record too.
        for (const char* key : kCompressionFilterKeys)
            EXPECT_EQ(StoredFilterText(*read, key), StoredFilterText(*visitor, key))
                << "the stored record, " << key;
    }
}

TEST_F(GMOvImageFixPanesTest, ImageCompressionCheckBoxesShowWriteAndReadBack) {
    const std::vector<Bound> bound = {
        {"ColorCheckOn", Kind::kBox, "ColorCheckOn", {}},
        {"GrayCheckOn", Kind::kBox, "GrayCheckOn", {}},
        {"SingleBitCheckOn", Kind::kBox, "SingleBitCheckOn", {}},
        {"SoftMaskCheckOn", Kind::kBox, "SoftMaskCheckOn", {}},
    };
    // The method popup each box enables, and the filter it empties.
    const std::vector<const char*> filters = {"ColorFilter", "GrayFilter", "SingleBitFilter",
                                              "SoftMaskFilter"};
    // An index is used because bound and filters run in parallel; entry 2 is the 1-bit group,
    // which behaves differently below.
    for (size_t i = 0; i < bound.size(); ++i) {
        const Bound& b = bound[i];
        SCOPED_TRACE(b.widget);
        const auto visitor = Create<GOVChangeImageCompression>(2092);
        ASSERT_NE(visitor, nullptr);
        // Taken before the click, to show that the 1-bit box leaves its filter alone at first.
        const std::string singleBitBefore = StoredFilterText(*visitor, "SingleBitFilter");
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            const std::string stored = ValueText(*visitor, b.key);
            EXPECT_EQ(boundwidgets::Shown(pane.get(), b), stored) << "the default";
            auto* method =
                boundwidgets::Find<QComboBox>(pane.get(), QString::fromLatin1(filters[i]));
            ASSERT_NE(method, nullptr);
            EXPECT_TRUE(method->isEnabled());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = boundwidgets::Drive(pane.get(), b, stored);
            // Pins the default as well: the box can only be driven to false if it was checked to
            // begin with.
            EXPECT_EQ(expected, "false");
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
            EXPECT_GE(changed.count(), 1);
            EXPECT_FALSE(method->isEnabled());
            // For the three other groups the click itself writes the filters, so theirs is empty
            // at once. The 1-bit group needs a further change in the pane before its filter is
            // emptied.
            if (i == 2) {
                // The 1-bit box stores its flag only; its filter follows at the next write.
                EXPECT_EQ(StoredFilterText(*visitor, "SingleBitFilter"), singleBitBefore);
                auto* ascii =
                    boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("ASCIIFilter"));
                ASSERT_NE(ascii, nullptr);
                // ASCII hex replaces the default None. Any such popup change writes all five
                // filters, and this write turns the unchecked 1-bit group into an empty filter.
                ascii->setCurrentIndex(0);
            } else {
                auto* quality =
                    boundwidgets::Find<QComboBox>(pane.get(), QString(filters[i]) + "Quality");
                ASSERT_NE(quality, nullptr);
                // The quality popup is disabled together with its method. The 1-bit group has no
                // quality popup, so this is checked for the others only.
                EXPECT_FALSE(quality->isEnabled());
            }
            EXPECT_EQ(StoredFilterText(*visitor, filters[i]), "none");
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(boundwidgets::Shown(rebuilt.get(), b), expected) << "the rebuilt pane";
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected) << "the stored record";
    }
}

// The edge cases of showing stored descriptors and of the kinds' parameters.
TEST_F(GMOvImageFixPanesTest, ImageCompressionEdgeCases) {
    using Setup = std::function<void(GOVisitorBase&)>;
    using Act = std::function<void(QWidget*)>;
    // One stored state, what the pane makes of it, one action on the pane and the result. The pane
    // only stores when something is changed, so a case about showing needs an act that causes a
    // write.
    struct Case {
        const char* name;
        Setup setup;
        // What the pane shows before the act: method and quality texts ("" for no item).
        const char* key;
        const char* shownMethod;
        // An empty text means a quality popup with no item selected; a null pointer means that the
        // group has no quality popup at all.
        const char* shownQuality;
        bool qualityShown;
        Act act;
        std::string stored;
        // Kept apart from the state before the act, as choosing another method or unchecking the
        // group's box can show or hide the quality row.
        bool qualityShownAfter;
    };
    // Returns an act that picks an item later, when the pane exists. An ASSERT inside it leaves
    // only the inner function, so a missing popup is reported and the case still runs on to its
    // checks.
    const auto pick = [](const char* name, int index) {
        return [name, index](QWidget* pane) {
            auto* combo = boundwidgets::Find<QComboBox>(pane, QString::fromLatin1(name));
            ASSERT_NE(combo, nullptr);
            combo->setCurrentIndex(index);
        };
    };
    // Another popup's change writes every filter.
    const Act nextWrite = pick("ASCIIFilter", 1);
    // The filter is captured by value, so the setup owns its descriptor and can be run long after
    // the temporary in the table is gone.
    const auto store = [](const char* key, GAFilter filter) {
        return [key, filter](GOVisitorBase& visitor) { StoreFilter(visitor, key, filter); };
    };
    const auto click = [](const char* name) {
        return [name](QWidget* pane) {
            auto* box =
                boundwidgets::Find<GvvCheckBoxWithVariable>(pane, QString::fromLatin1(name));
            ASSERT_NE(box, nullptr);
            box->click();
        };
    };
    // Shown items decide what the next write stores. A DCT quality of 60 matches no item, shows as
    // Minimum and is written as 5; a JPX ratio of 0.6 shows as High and becomes 0.75. A CCITT
    // filter in the colour group shows as JPEG without a quality and is written as 75. A K of 2
    // shows as Group 3 and becomes 0.
    const std::vector<Case> cases = {
        {"empty colour filter, then JPEG", store("ColorFilter", GAFilter()), "ColorFilter", "None",
         "", false, pick("ColorFilter", 0), kDCTText5, true},
        {"DCT quality 60", store("ColorFilter", MakeDCTFilter(-1, 0, 0, 1, 60)), "ColorFilter",
         "JPEG", "Minimum", true, nextWrite, kDCTText5, true},
        {"JPX ratio 0.6", store("GrayFilter", MakeJPXFilter(60)), "GrayFilter", "JPEG2000", "High",
         true, nextWrite, "JPX q0.75", true},
        {"CCITT colour filter",
         store("ColorFilter", MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0)),
         "ColorFilter", "JPEG", "", true, nextWrite, kDCTText75, true},
        {"colour box unchecked", nullptr, "ColorFilter", "JPEG", "Medium", true,
         click("ColorCheckOn"), "none", false},
        {"colour box unchecked and checked again", nullptr, "ColorFilter", "JPEG", "Medium", true,
         [&click](QWidget* pane) {
             click("ColorCheckOn")(pane);
             // The second click checks the box again. The popups kept their choice while disabled,
             // so JPEG of medium quality is written anew and the quality row comes back.
             click("ColorCheckOn")(pane);
         },
         kDCTText50, true},
        {"1-bit ZIP", nullptr, "SingleBitFilter", "CCITT Group 4", nullptr, false,
         pick("SingleBitFilter", 2), "Flate p1 n1 b1 c1", false},
        {"1-bit CCITT with K 2",
         store("SingleBitFilter", MakeCCITTFilter(2, false, false, 1728, 0, true, false, 0)),
         "SingleBitFilter", "CCITT Group 3", nullptr, false, nextWrite, kCCITT3Text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Create<GOVChangeImageCompression>(2092);
        ASSERT_NE(visitor, nullptr);
        // A case without a setup holds an empty std::function, and calling that would throw, so it
        // is tested first. Such cases start from the action's defaults.
        if (c.setup)
            c.setup(*visitor);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeImageCompression");
        auto* method = boundwidgets::Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->currentText(), QString::fromLatin1(c.shownMethod));
        // Null is a valid answer here, because the 1-bit group has no such widgets, so the plain
        // Qt search is used and the result is judged below.
        auto* quality = pane->findChild<QComboBox*>(QString(c.key) + "Quality");
        auto* label = pane->findChild<QLabel*>(QString(c.key) + "QualityLabel");
        if (c.shownQuality) {
            ASSERT_TRUE(quality && label);
            EXPECT_EQ(quality->currentText(), QString::fromLatin1(c.shownQuality));
            EXPECT_EQ(!quality->isHidden(), c.qualityShown);
            EXPECT_EQ(!label->isHidden(), c.qualityShown);
        } else {
            EXPECT_EQ(quality, nullptr) << "the 1-bit group has no quality row";
        }
        c.act(pane.get());
        EXPECT_EQ(StoredFilterText(*visitor, c.key), c.stored);
        // The label needs no test of its own: a case with a quality popup has already passed the
        // check on both pointers above.
        if (quality) {
            EXPECT_EQ(!quality->isHidden(), c.qualityShownAfter);
            EXPECT_EQ(!label->isHidden(), c.qualityShownAfter);
        }
    }
    // 1-bit and colour LZW store the same descriptor.
    const auto visitor = Create<GOVChangeImageCompression>(2092);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // pick returns a function, which is called at once on this pane. Both popups are changed on
    // the same pane, so the second write covers the first choice as well and must keep it.
    pick("SingleBitFilter", 4)(pane.get());
    pick("ColorFilter", 3)(pane.get());
    EXPECT_EQ(StoredFilterText(*visitor, "SingleBitFilter"), kLZWText);
    EXPECT_EQ(StoredFilterText(*visitor, "ColorFilter"), kLZWText);
    auto* quality = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("ColorFilterQuality"));
    ASSERT_NE(quality, nullptr);
    // Shows that choosing LZW after the default JPEG hides a quality popup that was visible, not
    // just that it starts hidden for such a filter.
    EXPECT_TRUE(quality->isHidden()) << "LZW has no quality";
}

// A filter setting that holds no descriptor: the pane refuses to build with the wrong-type error,
// and the factory shows the pane without options.
TEST_F(GMOvImageFixPanesTest, ImageCompressionWrongTypes) {
    for (const char* key : kCompressionFilterKeys) {
        SCOPED_TRACE(key);
        const auto action = Create<GOVChangeImageCompression>(2092);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        mimic->Declare(key, int32_t(3));
        // Stays 0 if the constructor throws nothing, so a pane that accepts the wrong type fails
        // the comparison below.
        int32_t error = 0;
        try {
            // Built directly and not through the factory, which would answer with the message pane
            // and hide the error number. If the constructor throws, no pane object exists, so
            // there is nothing to clean up.
            GMOvChangeImageCompression direct(mimic.get(), nullptr);
        } catch (const GException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, 2450);
        // The same action through the factory: the error must not reach the caller, who gets a
        // pane with the message instead.
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
    // One box of the colour kind and the 1-bit box, as the two are handled differently when
    // clicked. A text in place of the flag must lead to the same message pane.
    for (const char* key : {"ColorCheckOn", "SingleBitCheckOn"}) {
        SCOPED_TRACE(key);
        const auto action = Create<GOVChangeImageCompression>(2092);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        mimic->Declare(key, GBuffer("yes"));
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovimagefixpanestest
