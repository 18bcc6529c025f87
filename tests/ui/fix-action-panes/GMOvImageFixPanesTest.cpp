// The panes of the image re-encoding, resampling, image-filter, alternate and colour-curve fixes
// over their real actions: defaults shown, each bound widget driven once and stored, the rebuilt
// pane showing it and the written record reading back equal.
#include "core/memory/GConcreteValueImp.h"
#include "graphics/functions/GColorCurve.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/fix-action-panes/GMOvChangeAddImageAlt.h"
#include "ui/fix-action-panes/GMOvChangeColorCurve.h"
#include "ui/fix-action-panes/GMOvChangeImageCompressionRules.h"
#include "ui/fix-action-panes/GMOvChangeImageResolution.h"
#include "ui/fix-action-panes/GMOvImageFilterPane.h"
#include "ui/paneframework/widgets/GMOvCurvesEditor.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVChangeImageCompressionRules.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/ink/GOVChangeColorCurve.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QSlider>
#include <QStringList>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gmovimagefixpanestest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;
using boundwidgets::ValueText;

class GMOvImageFixPanesTest : public panetest::LandedPaneTest {};

QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// ---------------------------------------------------------------------------------------------
// The default re-encoding qualities.

TEST_F(GMOvImageFixPanesTest, CompressionRulesShowsTheDefaultsAndItsItems) {
    const auto visitor = Create<GOVChangeImageCompressionRules>(4786);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeImageCompressionRules");
    auto* jpeg = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("JpegQuality"));
    auto* jpx = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("JpegQuality2000"));
    ASSERT_TRUE(jpeg && jpx);
    EXPECT_EQ(ItemsOf(jpeg), (QStringList{"Minimum", "Low", "Medium", "High", "Maximum"}));
    EXPECT_EQ(ItemsOf(jpx),
              (QStringList{"Minimum", "Low", "Medium", "High", "Maximum", "Lossless"}));
    EXPECT_EQ(LabelsOf(pane.get()),
              (QStringList{"Default quality for re-encoding JPEG images:",
                           "Default quality for re-encoding JPEG 2000 images:"}));
    // The library's action: the highest JPEG quality and lossless JPEG 2000.
    EXPECT_EQ(jpeg->currentText(), QStringLiteral("Maximum"));
    EXPECT_EQ(ValueText(*visitor, "JpegQuality"), "100");
    EXPECT_EQ(jpx->currentText(), QStringLiteral("Lossless"));
    EXPECT_EQ(ValueText(*visitor, "JpegQuality2000"), "-1");
}

// A quality no item stands for (the action's own 95) shows no item, and building stores nothing.
TEST_F(GMOvImageFixPanesTest, CompressionRulesShowsNoItemForAnotherQuality) {
    const auto visitor = Create<GOVChangeImageCompressionRules>(4786);
    ASSERT_NE(visitor, nullptr);
    visitor->SetSetting(GBuffer("JpegQuality"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(95)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    auto* jpeg = boundwidgets::Find<QComboBox>(pane.get(), QStringLiteral("JpegQuality"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->currentIndex(), -1);
    EXPECT_EQ(ValueText(*visitor, "JpegQuality"), "95");
}

TEST_F(GMOvImageFixPanesTest, CompressionRulesStoresEachItemAndReadsBack) {
    struct Case {
        const char* key;
        int item;
        int32_t stored;
    };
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
            const auto pane = Build(visitor.get());
            auto* combo = boundwidgets::Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
            ASSERT_NE(combo, nullptr);
            // Away first, so that every item is a change.
            combo->setCurrentIndex(c.item == 0 ? 1 : 0);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            combo->setCurrentIndex(c.item);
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
        auto* typed = dynamic_cast<GOVChangeImageCompressionRules*>(read.get());
        ASSERT_NE(typed, nullptr);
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
    EXPECT_EQ(LabelsOf(pane.get()), (QStringList{"ppi", "ppi"}));
    EXPECT_EQ(target->minimumWidth(), 50);
    EXPECT_EQ(target->maximumWidth(), 50);
    EXPECT_EQ(threshold->maximumWidth(), 50);
    EXPECT_FALSE(threshold->isEnabled());

    threshold->setText(QStringLiteral("333"));
    box->click();
    EXPECT_TRUE(threshold->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "ThresholdEnabled"), "true");
    EXPECT_EQ(ValueText(*visitor, "Threshold"), "333");
    box->click();
    EXPECT_FALSE(threshold->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "ThresholdEnabled"), "false");
}

// The threshold follows the target: one and a half times each new target, and above the target
// once the threshold field is left.
TEST_F(GMOvImageFixPanesTest, ImageResolutionKeepsTheThresholdAboveTheTarget) {
    struct Step {
        const char* field; // "ResamplePPI" typed, or "Threshold" typed and then left
        const char* text;
        const char* thresholdShown;
        int32_t thresholdStored;
    };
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
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            if (std::string(step.field) == "ResamplePPI") {
                target->setText(QString::fromLatin1(step.text));
            } else {
                threshold->setText(QString::fromLatin1(step.text));
                emit threshold->editingFinished();
            }
            EXPECT_EQ(threshold->text(), QString::fromLatin1(step.thresholdShown));
            EXPECT_EQ(ValueText(*visitor, "Threshold"), std::to_string(step.thresholdStored));
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(visitor->GetThreshold(), step.thresholdStored) << "the action's own value";
        }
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
    visitor->SetSetting(GBuffer("Threshold"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(301)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    EXPECT_EQ(ValueText(*visitor, "Threshold"), "301");
}

// ---------------------------------------------------------------------------------------------
// Resampled alternates.

TEST_F(GMOvImageFixPanesTest, AddImageAltBoundWidgetsShowWriteAndReadBack) {
    const std::vector<Bound> bound = {
        {"ResampleMethod", Kind::kCombo, "ResampleMethod", {"0", "1", "2", "3", "4"}},
        {"ResamplePPI", Kind::kField, "ResamplePPI", {"150", "150"}},
        {"ResampleThresholdEnabled", Kind::kBox, "ResampleThresholdEnabled", {}},
        {"ResampleThreshold", Kind::kField, "ResampleThreshold", {"499", "499"}},
        {"ConvertToRGB", Kind::kBox, "ConvertToRGB", {}},
    };
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.widget);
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
    visitor->SetSetting(GBuffer("ResampleThresholdEnabled"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->SetSetting(GBuffer("ResampleThreshold"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(333)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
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
    EXPECT_EQ(threshold->maximumWidth(), 100);
    EXPECT_TRUE(threshold->isEnabled());
    // The user cannot type a threshold beyond 500.
    QString typed = QStringLiteral("501");
    int at = 3;
    ASSERT_NE(threshold->validator(), nullptr);
    EXPECT_NE(threshold->validator()->validate(typed, at), QValidator::Acceptable);
    QString allowed = QStringLiteral("500");
    EXPECT_EQ(threshold->validator()->validate(allowed, at), QValidator::Acceptable);

    // Unchecking disables the field and still writes its number.
    threshold->setText(QStringLiteral("350"));
    box->click();
    EXPECT_FALSE(threshold->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "ResampleThresholdEnabled"), "false");
    EXPECT_EQ(ValueText(*visitor, "ResampleThreshold"), "350");
    box->click();
    EXPECT_TRUE(threshold->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "ResampleThresholdEnabled"), "true");
}

TEST_F(GMOvImageFixPanesTest, AddImageAltKeepsTheThresholdAboveTheTarget) {
    struct Step {
        bool target; // typed in the target field, else typed in the threshold field and left
        const char* text;
        const char* thresholdShown;
    };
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
    int32_t id;
    const char* paneClass;
    std::vector<const char*> keys;
    std::vector<const char*> labels;
    // Typed into the field, and stored as ValueText writes it.
    std::vector<std::pair<const char*, const char*>> typed;
    // The field's text at the slider's midpoint.
    std::vector<const char*> midpoint;
};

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
        for (size_t k = 0; k < c.keys.size(); ++k) {
            SCOPED_TRACE(testing::Message() << c.id << " " << c.keys[k]);
            const auto visitor = Create<GOVisitorBase>(c.id);
            ASSERT_NE(visitor, nullptr);
            const QString name = QString::fromLatin1(c.keys[k]);
            {
                const auto pane = Build(visitor.get());
                ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
                EXPECT_EQ(LabelsOf(pane.get()).join(QLatin1Char('|')),
                          QStringList(c.labels.begin(), c.labels.end()).join(QLatin1Char('|')));
                auto* field = boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), name);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->maximumWidth(), 80);
                // The default as the action holds it.
                const std::string stored = ValueText(*visitor, c.keys[k]);
                std::string shown = field->text().toStdString();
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
        const QList<QSlider*> sliders = pane->findChildren<QSlider*>();
        ASSERT_EQ(size_t(sliders.size()), c.keys.size());
        for (size_t k = 0; k < c.keys.size(); ++k) {
            SCOPED_TRACE(testing::Message() << c.id << " " << c.keys[k]);
            auto* field = boundwidgets::Find<GvvLineEditWithVariable>(
                pane.get(), QString::fromLatin1(c.keys[k]));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(sliders[int(k)]->minimumWidth(), 200);
            EXPECT_EQ(sliders[int(k)]->maximumWidth(), 200);
            EXPECT_EQ(sliders[int(k)]->maximum(), 1000);
            sliders[int(k)]->setValue(sliders[int(k)]->value() == 500 ? 0 : 500);
            sliders[int(k)]->setValue(500);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.midpoint[k]));
            const std::string stored = ValueText(*visitor, c.keys[k]);
            EXPECT_NE(stored.find(c.midpoint[k]), std::string::npos) << stored;
        }
    }
}

// With variables on, a field bound to a variable disables its own slider only.
TEST_F(GMOvImageFixPanesTest, FilterPanesVariableDisablesItsSlider) {
    const auto visitor = Create<GOVisitorBase>(4790);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
    ASSERT_NE(visitorPane, nullptr);
    const QList<QSlider*> sliders = pane->findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 2);
    auto* brightness =
        boundwidgets::Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Brightness"));
    ASSERT_NE(brightness, nullptr);
    visitorPane->SetEnabled(true);
    brightness->SetVariable(QStringLiteral("lighter"));
    EXPECT_FALSE(sliders[0]->isEnabled());
    EXPECT_TRUE(sliders[1]->isEnabled());
    brightness->SetVariable(QString());
    EXPECT_TRUE(sliders[0]->isEnabled());
    EXPECT_TRUE(sliders[1]->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Removing alternates.

TEST_F(GMOvImageFixPanesTest, RemoveAlternatesKeepShowsWritesAndReadsBack) {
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
    const auto mimic = boundwidgets::Mimic(*action);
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
    GOVChangeColorCurve::Curves curves;
    visitor.GetCurves(curves);
    std::vector<std::string> names;
    for (int32_t i = curves.Next(0); i >= 0; i = curves.Next(i + 1))
        names.push_back(GBuffer::ToStdString(curves.KeyAt(i)));
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ChannelsOf(const GMOvCurvesEditor& editor) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < editor.GetChannelNames().GetCount(); ++i)
        names.push_back(GBuffer::ToStdString(editor.GetChannelNames()[i]));
    std::sort(names.begin(), names.end());
    return names;
}

std::string CurveText(const GOVChangeColorCurve& visitor, const std::string& channel) {
    GOVChangeColorCurve::Curves curves;
    visitor.GetCurves(curves);
    const GSmartPtr<GColorCurve>* curve = curves.Find(GBuffer(channel.c_str()));
    return curve && !curve->IsNull() ? GBuffer::ToStdString((*curve)->ToText()) : "";
}

TEST_F(GMOvImageFixPanesTest, ColorCurveShowsEachIdsChannels) {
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
    EXPECT_FALSE(ChannelsOf(*gray).empty());
}

// A curve changed in the editor reaches the action only when the edit is finished; then the list
// counts as changed and the stored record holds the curve.
TEST_F(GMOvImageFixPanesTest, ColorCurveWritesOnlyFinishedEdits) {
    const auto visitor = Create<GOVChangeColorCurve>(4809);
    ASSERT_NE(visitor, nullptr);
    const std::vector<std::string> channels = ChannelsOf(*visitor);
    ASSERT_FALSE(channels.empty());
    const std::string before = CurveText(*visitor, channels[0]);
    const auto pane = Build(visitor.get());
    auto* editor = pane->findChild<GMOvCurvesEditor*>();
    ASSERT_NE(editor, nullptr);
    int index = -1;
    for (int32_t i = 0; i < editor->GetChannelNames().GetCount(); ++i)
        if (GBuffer::ToStdString(editor->GetChannelNames()[i]) == channels[0])
            index = i;
    ASSERT_GE(index, 0);
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    GTable<GPointBase<double>> knots;
    knots.Append(GPointBase<double>(0.0, 0.0));
    knots.Append(GPointBase<double>(0.5, 0.25));
    knots.Append(GPointBase<double>(1.0, 1.0));
    GMOvCurvesEditor::CurveRef curve = editor->GetChannelCurve(index);
    ASSERT_FALSE(curve.IsNull());
    BuildSplineCurve(knots, *curve, GTable<int32_t>());
    const std::string edited = GBuffer::ToStdString(curve->ToText());
    ASSERT_NE(edited, before);
    EXPECT_EQ(CurveText(*visitor, channels[0]), before) << "nothing written before finishing";
    EXPECT_EQ(changed.count(), 0);

    emit editor->EditingFinished();
    EXPECT_EQ(CurveText(*visitor, channels[0]), edited);
    EXPECT_EQ(changed.count(), 1);
    const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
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
        mimic->Declare(idKey.second, true);
        const auto pane = Build(mimic.get());
        auto* field = boundwidgets::Find<GvvLineEditWithVariable>(
            pane.get(), QString::fromLatin1(idKey.second));
        ASSERT_NE(field, nullptr);
        field->setText(QStringLiteral("12"));
        EXPECT_EQ(ValueText(*mimic, idKey.second), "true");
    }
    {
        const auto action = Create<GOVisitorBase>(3134);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        mimic->Declare("Keep", GBuffer("highest"));
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
    for (const char* key : {"ResampleMethod", "ThresholdEnabled"}) {
        SCOPED_TRACE(key);
        const auto action = Create<GOVChangeImageResolution>(2052);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        mimic->Declare(key, GBuffer("High"));
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
    for (const char* key : {"JpegQuality", "JpegQuality2000"}) {
        SCOPED_TRACE(key);
        const auto action = Create<GOVChangeImageCompressionRules>(4786);
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        mimic->Declare(key, GBuffer("High"));
        const auto pane = Build(mimic.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovimagefixpanestest
