/*
 * Drives the compression widget through its public calls and through its two combo boxes, and
 * compares what the boxes show with what the getters return. The tests reach the boxes by object
 * name, load a method and quality with SetCompression, then read back the texts, the hidden state
 * and the normalised numbers. Method numbers are not item positions: JPEG, JPEG2000, ZIP and None
 * stand at items 0 to 3 but have the numbers 0, 3, 1 and 2.
 */
#include "ui/paneframework/widgets/GMOvCompressionOptionsWidget.h"

#include "tests/ui/paneframework/PaneTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcompressionoptionswidgettest {

class GMOvCompressionOptionsWidgetTest : public panetest::PaneModuleTest {};

// The lookup goes by Qt object name and gives null when no child matches, so renaming the combo in
// the widget breaks these tests.
QComboBox* MethodCombo(const GMOvCompressionOptionsWidget& widget) {
    return widget.findChild<QComboBox*>(QStringLiteral("CompressionMethod"));
}

QComboBox* QualityCombo(const GMOvCompressionOptionsWidget& widget) {
    return widget.findChild<QComboBox*>(QStringLiteral("CompressionQuality"));
}

// Dereferences the combo unchecked, so a caller has to rule out null first.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST_F(GMOvCompressionOptionsWidgetTest, MethodItemsAndQualityListsPerMethod) {
    GMOvCompressionOptionsWidget widget(nullptr);
    QComboBox* method = MethodCombo(widget);
    QComboBox* quality = QualityCombo(widget);
    // ASSERT rather than EXPECT: a missing combo ends the test here instead of crashing in the
    // calls below.
    ASSERT_NE(method, nullptr);
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(Items(method), QStringList({"JPEG", "JPEG2000", "ZIP", "None"}));
    EXPECT_EQ(quality->count(), 0) << "no quality items before the first SetCompression";
    QStringList labels;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Compression:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Quality:")));

    // From here the steps build on each other, since one widget is reloaded each time and the
    // later item count depends on the list filled before it.
    widget.SetCompression(0, 50);
    EXPECT_EQ(Items(quality), QStringList({"Minimum", "Low", "Medium", "High", "Maximum"}));
    // The widget is never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the combo itself was hidden.
    EXPECT_FALSE(quality->isHidden());
    widget.SetCompression(3, 50);
    EXPECT_EQ(Items(quality),
              QStringList({"Minimum", "Low", "Medium", "High", "Maximum", "Lossless"}));
    widget.SetCompression(1, 8);
    EXPECT_TRUE(quality->isHidden());
    // The six items are those of the JPEG2000 list loaded just before.
    EXPECT_EQ(quality->count(), 6) << "a hidden quality combo keeps its items";
    widget.SetCompression(2, 0);
    EXPECT_TRUE(quality->isHidden());
}

// What a pane's stored method and quality show, and what the widget then gives back.
TEST_F(GMOvCompressionOptionsWidgetTest, LoadedSettingsShowAndGiveBack) {
    const struct {
        const char* name;
        int32_t method;
        int32_t quality;
        const char* methodText;
        const char* qualityText; // null: quality hidden
        int32_t gotMethod;
        // Differs from the loaded quality when that falls between steps: JPEG 60 shows Medium and
        // gives back 50. Lower bounds are inclusive, so 74 is still Medium and 75 is High. Minimum
        // gives 5 for JPEG but 0 for JPEG2000.
        int32_t gotQuality;
    } cases[] = {
        {"JPEG 60", 0, 60, "JPEG", "Medium", 0, 50},
        {"JPEG 24", 0, 24, "JPEG", "Minimum", 0, 5},
        {"JPEG 25", 0, 25, "JPEG", "Low", 0, 25},
        {"JPEG 74", 0, 74, "JPEG", "Medium", 0, 50},
        {"JPEG 75", 0, 75, "JPEG", "High", 0, 75},
        {"JPEG 100", 0, 100, "JPEG", "Maximum", 0, 100},
        {"JPEG 250", 0, 250, "JPEG", "Maximum", 0, 100},
        {"JPEG2000 lossless", 3, -1, "JPEG2000", "Lossless", 3, -1},
        {"JPEG2000 10", 3, 10, "JPEG2000", "Minimum", 3, 0},
        {"JPEG2000 99", 3, 99, "JPEG2000", "High", 3, 75},
        {"ZIP", 1, 8, "ZIP", nullptr, 1, 8},
        {"ZIP other", 1, 3, "ZIP", nullptr, 1, 8},
        {"None", 2, 0, "None", nullptr, 2, 0},
        {"unknown method", 7, 50, "None", nullptr, 2, 0},
        {"negative method", -3, 50, "None", nullptr, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GMOvCompressionOptionsWidget widget(nullptr);
        widget.SetCompression(c.method, c.quality);
        EXPECT_EQ(MethodCombo(widget)->currentText(), QString::fromLatin1(c.methodText));
        if (c.qualityText) {
            EXPECT_FALSE(QualityCombo(widget)->isHidden());
            EXPECT_EQ(QualityCombo(widget)->currentText(), QString::fromLatin1(c.qualityText));
        } else {
            EXPECT_TRUE(QualityCombo(widget)->isHidden());
        }
        EXPECT_EQ(widget.GetMethod(), c.gotMethod);
        EXPECT_EQ(widget.GetQuality(), c.gotQuality);
    }
}

// The user's changes: each is written, and a new method picks its quality by the rules.
TEST_F(GMOvCompressionOptionsWidgetTest, ChangesByHand) {
    const struct {
        const char* name;
        int32_t method;
        int32_t quality;
        // An item position, not a method number: 1 picks JPEG2000, whose number is 3.
        int chosenMethodItem;
        const char* qualityText;
        int32_t gotQuality;
    } cases[] = {
        {"JPEG High to JPEG2000 selects lossless", 0, 75, 1, "Lossless", -1},
        {"JPEG2000 lossless to JPEG has no sixth item", 3, -1, 0, "Maximum", 100},
        {"JPEG2000 Low to JPEG keeps Low", 3, 25, 0, "Low", 25},
        {"JPEG Medium to ZIP", 0, 50, 2, nullptr, 8},
        {"JPEG Medium to None", 0, 50, 3, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GMOvCompressionOptionsWidget widget(nullptr);
        widget.SetCompression(c.method, c.quality);
        // Attached after the load, so that only signals from the change by hand are counted.
        QSignalSpy writes(&widget, &GMOvCompressionOptionsWidget::DoWriteVisitor);
        MethodCombo(widget)->setCurrentIndex(c.chosenMethodItem);
        // Only a lower bound, leaving room for further signals while the new method adjusts the
        // quality.
        EXPECT_GE(writes.count(), 1);
        if (c.qualityText) {
            EXPECT_EQ(QualityCombo(widget)->currentText(), QString::fromLatin1(c.qualityText));
        }
        EXPECT_EQ(widget.GetQuality(), c.gotQuality);
    }
    GMOvCompressionOptionsWidget widget(nullptr);
    widget.SetCompression(0, 50);
    QSignalSpy writes(&widget, &GMOvCompressionOptionsWidget::DoWriteVisitor);
    // Item 3 of the JPEG list is High, hence 75 below.
    QualityCombo(widget)->setCurrentIndex(3);
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(widget.GetQuality(), 75);
    // Index -1 clears the selection of a QComboBox.
    QualityCombo(widget)->setCurrentIndex(-1);
    EXPECT_EQ(widget.GetQuality(), 50) << "no quality item gives 50";
}

} // namespace gmovcompressionoptionswidgettest
