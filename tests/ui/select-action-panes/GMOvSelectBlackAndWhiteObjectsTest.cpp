// The black-and-white select's pane over its real action: the method pop-up of the action's own
// enumeration and the tolerance, a whole percentage kept in step between slider and field. Each
// control shows the action's defaults, stores what it stands for, the rebuilt pane shows it and
// the written record reads back; 150 is refused; a method stored as a plain long refuses the pane.
#include "ui/select-action-panes/GMOvSelectBlackAndWhiteObjects.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/ink/GOVBlackAndWhiteMethodValue.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QValidator>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovselectblackandwhiteobjectstest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::ValueText;
using Method = GOVSelectBlackAndWhiteObjects::tMethod;
using panetest::SettingOf;

class GMOvSelectBlackAndWhiteObjectsTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        mVisitor = Create<GOVSelectBlackAndWhiteObjects>(4879);
        ASSERT_NE(mVisitor, nullptr);
    }
    std::unique_ptr<GOVSelectBlackAndWhiteObjects> mVisitor;
};

// The labels and items; the defaults shown; each item stores its method (0 the image average, 1
// coloured areas), the action takes it in, the rebuilt pane and the record read back hold it.
TEST_F(GMOvSelectBlackAndWhiteObjectsTest, MethodItemsStoreTheirMethod) {
    const auto pane = Build(mVisitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectBlackAndWhiteObjects");
    QStringList labels;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Method for images:", "Tolerance:"}));
    auto* method = Find<QComboBox>(pane.get(), QStringLiteral("Method"));
    auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Tolerance"));
    ASSERT_TRUE(method && field);
    ASSERT_EQ(method->count(), 2);
    EXPECT_EQ(method->itemText(0), QStringLiteral("Calculate image average"));
    EXPECT_EQ(method->itemText(1), QStringLiteral("Look for colored areas"));
    EXPECT_EQ(method->currentIndex(), int(SettingOf<Method>(*mVisitor, "Method")));
    EXPECT_DOUBLE_EQ(field->text().toDouble(), SettingOf<double>(*mVisitor, "Tolerance"));
    for (int index : {0, 1, 0}) {
        SCOPED_TRACE(index);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        method->setCurrentIndex(index);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(int(SettingOf<Method>(*mVisitor, "Method")), index);
        EXPECT_EQ(int(mVisitor->GetMethod()), index) << "the pane commits the method";
        EXPECT_EQ(
            Find<QComboBox>(Build(mVisitor.get()).get(), QStringLiteral("Method"))->currentIndex(),
            index);
        const auto read = ReadBackStored(*mVisitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(int(SettingOf<Method>(*read, "Method")), index);
    }
}

// The field stores the typed percentage and moves the slider; the slider rewrites the field,
// which stores its number; 0 and 100 are the ends; 150 and decimals are refused, 150 typed
// ends as 100.
TEST_F(GMOvSelectBlackAndWhiteObjectsTest, ToleranceThroughFieldAndSlider) {
    {
        const auto pane = Build(mVisitor.get());
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Tolerance"));
        auto* slider = Find<QSlider>(pane.get(), QStringLiteral("ToleranceSlider"));
        ASSERT_TRUE(field && slider);
        ASSERT_NE(field->validator(), nullptr);
        const struct {
            const char* text;
            bool acceptable;
        } texts[] = {{"0", true},    {"100", true}, {"40", true},   {"150", false},
                     {"101", false}, {"-1", false}, {"12.5", false}};
        for (const auto& t : texts) {
            SCOPED_TRACE(t.text);
            QString text = QString::fromLatin1(t.text);
            int position = 0;
            EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                      t.acceptable);
        }
        field->setText(QStringLiteral("40"));
        EXPECT_EQ(ValueText(*mVisitor, "Tolerance"), "d 40");
        EXPECT_EQ(slider->value(),
                  slider->minimum() + (slider->maximum() - slider->minimum()) * 2 / 5);
        slider->setValue(slider->minimum() + (slider->maximum() - slider->minimum()) * 3 / 4);
        EXPECT_EQ(field->text(), QStringLiteral("75"));
        EXPECT_EQ(ValueText(*mVisitor, "Tolerance"), "d 75");
        // 150 typed is not taken: on Return the field holds the range's end.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("150"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), QStringLiteral("100"));
        EXPECT_EQ(ValueText(*mVisitor, "Tolerance"), "d 100");
        field->setText(QStringLiteral("75"));
    }
    // The action holds the percentage as a fraction.
    EXPECT_DOUBLE_EQ(mVisitor->GetTolerance(), 0.75);
    const auto rebuilt = Build(mVisitor.get());
    EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("Tolerance"))->text(),
              QStringLiteral("75"));
    const auto read = ReadBackStored(*mVisitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ValueText(*read, "Tolerance"), "d 75");
}

// A method held as a plain long, not the action's enumeration, refuses the pane.
TEST_F(GMOvSelectBlackAndWhiteObjectsTest, MethodAsPlainLongRefusesThePane) {
    EXPECT_NO_THROW(GMOvSelectBlackAndWhiteObjects(Mimic(*mVisitor).get(), nullptr));
    for (int32_t stored : {0, 1}) {
        SCOPED_TRACE(stored);
        const auto visitor = Mimic(*mVisitor);
        visitor->Declare<int32_t>("Method", stored);
        int32_t errorId = 0;
        try {
            GMOvSelectBlackAndWhiteObjects pane(visitor.get(), nullptr);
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

} // namespace gmovselectblackandwhiteobjectstest
