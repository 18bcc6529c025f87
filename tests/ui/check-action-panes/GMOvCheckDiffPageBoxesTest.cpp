// The pane of the page-box difference checks over the real actions (crop against art box 1203,
// bleed against trim box 1204): defaults, every bound widget driven once, the rebuilt pane, the
// stored record and the id that follows the two boxes; codes outside the five boxes, the same
// box twice and differences that cannot go below 0.
#include "ui/check-action-panes/GMOvCheckDiffPageBoxes.h"

#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/colour/GOVCheckDiffPageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

namespace gmovcheckdiffpageboxestest {

using boundwidgets::Build;
using panetest::PaneTestVisitor;
using panetest::SettingOf;

class GMOvCheckDiffPageBoxesTest : public panetest::LandedPaneTest {};

// Box codes count from 1 to 5 while the combo boxes count from 0, so code 2 is item 1. Codes
// outside that range can be declared too, which the second test uses.
void DeclareBoxes(PaneTestVisitor& visitor, int32_t first, int32_t second) {
    visitor.Declare("PageBoxType1", first);
    visitor.Declare("PageBoxType2", second);
    visitor.Declare("WidthDifference", 0.0);
    visitor.Declare("HeightDifference", 0.0);
}

// Each check is driven to a pair that gives the other check's id, then shown in a new pane and
// read back from its record.
TEST_F(GMOvCheckDiffPageBoxesTest, EachCheckShowsItsBoxesAndStoresEachWidget) {
    const struct {
        int32_t id;
        // These four are combo box items. Every new item differs from the one shown, so each
        // choice emits a change. The second case ends on media against crop box, which shows that
        // the crop and art id also serves a pair other than its own.
        int first;
        int second;
        int newFirst;
        int newSecond;
        int32_t idAfter;
    } cases[] = {
        {GOVCheckDiffPageBoxes::kCropArtID, 1, 2, 4, 3, GOVCheckDiffPageBoxes::kBleedTrimID},
        {GOVCheckDiffPageBoxes::kBleedTrimID, 4, 3, 0, 1, GOVCheckDiffPageBoxes::kCropArtID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVCheckDiffPageBoxes>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto built = Build(visitor.get());
            ASSERT_NE(built, nullptr);
            // Guards the unchecked static_cast below: a pane of any other class ends the test
            // here.
            ASSERT_STREQ(built->metaObject()->className(), "GMOvCheckDiffPageBoxes");
            auto* pane = static_cast<GMOvCheckDiffPageBoxes*>(built.get());
            auto* first = pane->findChild<QComboBox*>(QStringLiteral("PageBoxType1"));
            auto* second = pane->findChild<QComboBox*>(QStringLiteral("PageBoxType2"));
            auto* width =
                pane->findChild<GvvUnitSpinBoxWithVariable*>(QStringLiteral("WidthDifference"));
            auto* height =
                pane->findChild<GvvUnitSpinBoxWithVariable*>(QStringLiteral("HeightDifference"));
            ASSERT_EQ(first, pane->GetFirstBox());
            ASSERT_EQ(second, pane->GetSecondBox());
            ASSERT_EQ(width, pane->GetWidthField());
            ASSERT_EQ(height, pane->GetHeightField());
            QStringList words;
            // The labels arrive in the order of the pane's children, so the list fixes the words
            // as well as their sequence around the combo boxes and number fields.
            for (const QLabel* label : pane->findChildren<QLabel*>())
                words << label->text();
            EXPECT_EQ(words, (QStringList{"The", "must be", "wider", "higher", "than the"}));
            for (const QComboBox* box : {first, second}) {
                ASSERT_EQ(box->count(), 5);
                EXPECT_EQ(box->itemText(0), QStringLiteral("media box"));
                EXPECT_EQ(box->itemText(4), QStringLiteral("bleed box"));
            }
            EXPECT_EQ(first->currentIndex(), c.first);
            EXPECT_EQ(second->currentIndex(), c.second);
            EXPECT_DOUBLE_EQ(width->value(), 0.0);
            EXPECT_DOUBLE_EQ(height->value(), 0.0);
            EXPECT_EQ(width->width(), 80);

            QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
            first->setCurrentIndex(c.newFirst);
            // The stored code is the item plus 1: item 4, the bleed box, is stored as 5.
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "PageBoxType1"), c.newFirst + 1);
            second->setCurrentIndex(c.newSecond);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "PageBoxType2"), c.newSecond + 1);
            // Checked only after both boxes are set, since between the two choices the pair is a
            // mixture, such as bleed against art box in the first case.
            EXPECT_EQ(visitor->GetID(), c.idAfter) << "the id follows the boxes";
            width->setValue(3.0);
            // Width and height get different numbers, 3 and 4.5, so a mix-up of the two fields
            // would show in the difference, the rebuilt pane and the record.
            height->setValue(4.5);
            EXPECT_DOUBLE_EQ(visitor->GetDifference().mWidth, 3.0);
            EXPECT_DOUBLE_EQ(visitor->GetDifference().mHeight, 4.5);
            // One signal for each of the two boxes and two fields.
            EXPECT_EQ(changed.count(), 4);
        }
        // The first pane is gone by now, so this one can only show what the visitor holds.
        const auto rebuilt = Build(visitor.get());
        auto* pane = qobject_cast<GMOvCheckDiffPageBoxes*>(rebuilt.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetFirstBox()->currentIndex(), c.newFirst);
        EXPECT_EQ(pane->GetSecondBox()->currentIndex(), c.newSecond);
        EXPECT_DOUBLE_EQ(pane->GetWidthField()->value(), 3.0);
        EXPECT_DOUBLE_EQ(pane->GetHeightField()->value(), 4.5);
        const auto stored = ReadBack(*visitor);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetID(), c.idAfter);
        EXPECT_EQ(stored->GetFirstBox(), c.newFirst + 1);
        EXPECT_EQ(stored->GetSecondBox(), c.newSecond + 1);
        EXPECT_DOUBLE_EQ(stored->GetDifference().mWidth, 3.0);
        EXPECT_DOUBLE_EQ(stored->GetDifference().mHeight, 4.5);
    }
}

TEST_F(GMOvCheckDiffPageBoxesTest, BoxCodesSameBoxTwiceAndNoNegativeDifference) {
    // Codes 0 and 6 lie just outside the range and select nothing. The pair 6 and 1 shows that an
    // unknown code on one side leaves the other side's item alone, and 1 and 5 cover both ends of
    // the list.
    const struct {
        int32_t first;
        int32_t second;
        int firstItem;
        int secondItem;
    } cases[] = {{0, 6, -1, -1}, {6, 1, -1, 0}, {4, 4, 3, 3}, {1, 5, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        PaneTestVisitor visitor(GOVCheckDiffPageBoxes::kCropArtID);
        DeclareBoxes(visitor, c.first, c.second);
        GMOvCheckDiffPageBoxes pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetFirstBox()->currentIndex(), c.firstItem);
        EXPECT_EQ(pane.GetSecondBox()->currentIndex(), c.secondItem);
        // An unknown code is shown as no selection but not overwritten by building the pane.
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
    PaneTestVisitor visitor(GOVCheckDiffPageBoxes::kCropArtID);
    DeclareBoxes(visitor, 2, 3);
    GMOvCheckDiffPageBoxes pane(&visitor, nullptr);
    // Item 1 is code 2, which the first box already holds. The pane neither refuses the choice nor
    // moves the first box away.
    pane.GetSecondBox()->setCurrentIndex(1);
    EXPECT_EQ(visitor.Get<int32_t>("PageBoxType1"), 2);
    EXPECT_EQ(visitor.Get<int32_t>("PageBoxType2"), 2) << "the same box twice is taken";
    for (GvvUnitSpinBoxWithVariable* field : {pane.GetWidthField(), pane.GetHeightField()}) {
        EXPECT_EQ(field->minimum(), 0.0);
        // The spin box holds -2 to its minimum of 0. The value was 0 before, so the stored
        // differences checked below stay at 0 as well.
        field->setValue(-2.0);
        EXPECT_DOUBLE_EQ(field->value(), 0.0);
    }
    EXPECT_DOUBLE_EQ(visitor.Get<double>("WidthDifference"), 0.0);
    EXPECT_DOUBLE_EQ(visitor.Get<double>("HeightDifference"), 0.0);
}

} // namespace gmovcheckdiffpageboxestest
