// The page selections by orientation, rotation, media-box origin and selected objects over their
// real actions: defaults shown, each widget written and shown again by a rebuilt pane, the
// stored record read back; stored values outside the maps, the Japanese order, and settings of
// another type, also for the rounding-rules pane.
#include "ui/fix-action-panes/GMOvChangeRoundingRules.h"
#include "ui/select-action-panes/GMOvSelectMediaBoxOrigin.h"
#include "ui/select-action-panes/GMOvSelectPageIfObjSel.h"
#include "ui/select-action-panes/GMOvSelectPageOrientation.h"
#include "ui/select-action-panes/GMOvSelectPageRotation.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/document/GOVSelectMediaBoxOrigin.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/document/GOVSelectPageRotation.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QValidator>

#include <functional>
#include <iterator>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpagegeometryselectpanestest {

// One table serves both extra languages. The tests that switch to them compare angles, indexes and
// widget order, never a translated label, so its single entry does not influence an expected
// value.
const GStringTableBuiltInEntry kGeometryOtherLanguage[] = {{493053, "-"}};

// Fixture for all the page selection tests. It adds two languages to what the landed-pane fixture
// prepares and returns to the default language after each test, so a test may switch language
// without restoring it.
class GMOvPageGeometrySelectPanesTest : public panetest::LandedPaneTest {
protected:
    // A static member hides the base's member of the same name, so the base setup has to be called
    // by name. GoogleTest runs this once before the first test of the suite, which is enough
    // because the tests change only the current language, not the tables.
    static void SetUpTestSuite() {
        LandedPaneTest::SetUpTestSuite();
        for (const char* code : {"jaJA", "frFR"})
            RegisterStringTable(code, "UTF8Encoding", kGeometryOtherLanguage,
                                int32_t(std::size(kGeometryOtherLanguage)), false);
    }
    // GoogleTest also calls this when a failed ASSERT has left the test body early, so a test
    // stopped halfway through its language loop cannot hand Japanese or French to the next one.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

// Reads the texts in index order, so comparing the whole list also fixes what each index means: in
// the orientation popup, index 4 is "equal for all pages".
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The search goes through all nested children, not just direct ones, so an extra label anywhere in
// the pane breaks the comparison, as does a change in their order.
QStringList Labels(const QWidget* pane) {
    QStringList labels;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        labels << label->text();
    return labels;
}

// The box is stored under its enum type, not as a plain long, so it is read as that type first and
// turned into a number only for comparing with popup indexes.
int32_t StoredBox(const GOVisitorBase& visitor, const char* key) {
    return int32_t(SettingOf<GOPage::PageBoxType>(visitor, key));
}

// Runs in three stages: the pane over the real action's defaults, a second pane over the changed
// action, and the values read back from the record. A failure therefore tells whether writing,
// showing or storing went wrong.
TEST_F(GMOvPageGeometrySelectPanesTest, OrientationShowsWritesAndSurvivesTheRecord) {
    const auto visitor = Create<GOVSelectByPageOrientation>(GOVSelectByPageOrientation::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        // The inner scope destroys this pane before the next one is built, so what the rebuilt
        // pane shows can come only from the action and not from leftover widgets.
        GMOvSelectPageOrientation pane(visitor.get(), nullptr);
        // Each widget carries the key of its setting as its object name; the getter and the lookup
        // by name must give the same widget.
        ASSERT_EQ(pane.findChild<QComboBox*>(QStringLiteral("Action")), pane.GetOrientation());
        ASSERT_EQ(pane.findChild<QComboBox*>(QStringLiteral("ReferenceBox")),
                  pane.GetReferenceBox());
        EXPECT_EQ(Labels(&pane), (QStringList{"Select if page orientation is:",
                                              "Page orientation is based on the"}));
        EXPECT_EQ(Items(pane.GetOrientation()),
                  (QStringList{"portrait", "landscape", "different from first page",
                               "most used orientation", "equal for all pages"}));
        EXPECT_EQ(Items(pane.GetReferenceBox()),
                  (QStringList{"media box", "crop box", "art box", "trim box", "bleed box"}));
        EXPECT_EQ(pane.GetOrientation()->currentIndex(), SettingOf<int32_t>(*visitor, "Action"));
        // The two popups count differently. The orientation index is stored as it is, while boxes
        // are stored from 1: "media box" at index 0 is stored as 1, "trim box" at index 3 as 4.
        EXPECT_EQ(pane.GetReferenceBox()->currentIndex() + 1, StoredBox(*visitor, "ReferenceBox"));
        // Has to be attached before the first change, since a spy counts only signals sent after
        // its creation.
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        // Qt announces a new index only when it differs from the current one, so this step and the
        // box step below must each pick an item not already shown for the count of two to hold.
        pane.GetOrientation()->setCurrentIndex(4);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Action"), 4);
        // The library's select measures the trim box.
        EXPECT_EQ(pane.GetReferenceBox()->currentIndex(), 3);
        // Index 1 is "crop box", stored as 2 by the offset of one.
        pane.GetReferenceBox()->setCurrentIndex(1);
        EXPECT_EQ(StoredBox(*visitor, "ReferenceBox"), 2);
        EXPECT_EQ(changed.count(), 2);
    }
    GMOvSelectPageOrientation rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetOrientation()->currentIndex(), 4);
    EXPECT_EQ(rebuilt.GetReferenceBox()->currentIndex(), 1);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "Action"), 4);
    EXPECT_EQ(StoredBox(*read, "ReferenceBox"), 2);
}

TEST_F(GMOvPageGeometrySelectPanesTest, RotationShowsWritesAndSurvivesTheRecord) {
    const auto visitor = Create<GOVSelectPageRotation>(GOVSelectPageRotation::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // Maps popup index to stored degrees, in the same order as the item texts. The setting holds
    // the angle itself, not the index: index 0 stores -90 and index 3 stores 180.
    const int32_t angles[] = {-90, 0, 90, 180};
    {
        GMOvSelectPageRotation pane(visitor.get(), nullptr);
        ASSERT_EQ(pane.findChild<QComboBox*>(QStringLiteral("Rotate")), pane.GetAngle());
        EXPECT_EQ(Labels(&pane), (QStringList{"Select if page rotation angle is ", " clockwise"}));
        EXPECT_EQ(Items(pane.GetAngle()), (QStringList{"-90", "0", "90", "180"}));
        EXPECT_EQ(pane.GetAngle()->width(), 80);
        const int32_t stored = SettingOf<int32_t>(*visitor, "Rotate");
        // An angle outside the map gives index -1, which must not reach the array subscript below,
        // so the test stops here instead of only noting a failure.
        ASSERT_GE(pane.GetAngle()->currentIndex(), 0);
        EXPECT_EQ(angles[pane.GetAngle()->currentIndex()], stored);
        // The last index matters: 2 leaves 90 stored, and the rebuilt pane and the record are
        // checked against that. Going 0, 3, 2 also makes each later step a real change of item.
        for (int index : {0, 3, 2}) {
            pane.GetAngle()->setCurrentIndex(index);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Rotate"), angles[index]);
        }
    }
    GMOvSelectPageRotation rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetAngle()->currentIndex(), 2);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "Rotate"), 90);
}

// Stored values outside a popup's map show no item; the angles read the same in any language.
TEST_F(GMOvPageGeometrySelectPanesTest, StoredValuesOutsideTheMaps) {
    for (const char* language : {"enUS", "frFR"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(SetCurrentLanguage(GString(language)));
        // Angles are matched literally, with no reduction to an equal turn: 270 gives -1 although
        // -90 is listed, and 45 gives -1 as well.
        const struct {
            int32_t rotate;
            int index;
        } rotations[] = {{-90, 0}, {180, 3}, {270, -1}, {45, -1}};
        for (const auto& c : rotations) {
            SCOPED_TRACE(c.rotate);
            PaneTestVisitor visitor(GOVSelectPageRotation::kVisitorID);
            visitor.Declare("Rotate", c.rotate);
            GMOvSelectPageRotation pane(&visitor, nullptr);
            EXPECT_EQ(pane.GetAngle()->currentIndex(), c.index);
            EXPECT_EQ(Items(pane.GetAngle()), (QStringList{"-90", "0", "90", "180"}));
            // Building only reads. An unlisted 270 stays stored as it is, rather than being
            // replaced by some listed angle because the pane was opened.
            EXPECT_EQ(visitor.mWriteCount, 0);
        }
    }
    // The rows test both edges of each map. Actions run from 0 to 4 and boxes from 1 to 5, so
    // action 4 with box 5 shows the last item in both popups, while 5 with 0 and -1 with 6 lie
    // just outside on either side and show none.
    const struct {
        int32_t action;
        int32_t box;
        int actionIndex;
        int boxIndex;
    } orientations[] = {{0, 1, 0, 0}, {4, 5, 4, 4}, {5, 0, -1, -1}, {-1, 6, -1, -1}};
    for (const auto& c : orientations) {
        SCOPED_TRACE(c.action);
        PaneTestVisitor visitor(GOVSelectByPageOrientation::kVisitorID);
        visitor.Declare("Action", c.action);
        // The cast gives the setting the enum type the pane expects, even for 0 and 6, so these
        // rows test the value alone; a plain long would be refused for its type.
        visitor.Declare("ReferenceBox", static_cast<GOPage::PageBoxType>(c.box));
        GMOvSelectPageOrientation pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetOrientation()->currentIndex(), c.actionIndex);
        EXPECT_EQ(pane.GetReferenceBox()->currentIndex(), c.boxIndex);
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
}

TEST_F(GMOvPageGeometrySelectPanesTest, MediaBoxOriginHasOnlyItsRule) {
    const auto visitor = Create<GOVSelectMediaBoxOrigin>(GOVSelectMediaBoxOrigin::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvSelectMediaBoxOrigin pane(visitor.get(), nullptr);
    EXPECT_EQ(Labels(&pane), (QStringList{"Select pages of which the lower left corner of the "
                                          "media box is not at coordinates 0, 0"}));
    // The rule is fixed, so the pane binds no widget to a setting: no handlers, no popups and no
    // line edits, only the label.
    EXPECT_EQ(pane.HandlerCount(), 0);
    EXPECT_TRUE(pane.findChildren<QComboBox*>().isEmpty());
    EXPECT_TRUE(pane.findChildren<QLineEdit*>().isEmpty());
}

TEST_F(GMOvPageGeometrySelectPanesTest, ObjectCountShowsWritesAndSurvivesTheRecord) {
    const auto visitor = Create<GOVSelectPageIfObjSel>(GOVSelectPageIfObjSel::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvSelectPageIfObjSel pane(visitor.get(), nullptr);
        ASSERT_EQ(pane.findChild<QComboBox*>(QStringLiteral("CompareOperator")),
                  pane.GetComparison());
        ASSERT_EQ(
            pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("NumberOfObjectsToCompare")),
            pane.GetCount());
        EXPECT_EQ(pane.GetPageObjectOnly()->text(), QStringLiteral("Only select page object"));
        EXPECT_EQ(pane.GetWholePage()->text(),
                  QStringLiteral("Select page object and entire page content"));
        // The button ids run opposite to the setting: id 0 stands for "PageObjectOnly" true and id
        // 1 for false.
        EXPECT_EQ(pane.GetScope()->id(pane.GetPageObjectOnly()), 0);
        EXPECT_EQ(pane.GetScope()->id(pane.GetWholePage()), 1);
        EXPECT_EQ(Labels(&pane),
                  (QStringList{"Select page if the number of selected objects on it is "}));
        EXPECT_EQ(Items(pane.GetComparison()),
                  (QStringList{"less than", "less than or equal to", "equal to", "not equal to",
                               "more than or equal to", "more than"}));
        EXPECT_EQ(pane.GetCount()->width(), 50);
        // The library's select: the whole page, more than or equal to 1.
        EXPECT_TRUE(pane.GetWholePage()->isChecked());
        EXPECT_FALSE(pane.GetPageObjectOnly()->isChecked());
        // Comparisons are stored from 1, so index 4, "more than or equal to", stands for a stored
        // 5.
        EXPECT_EQ(pane.GetComparison()->currentIndex(), 4);
        EXPECT_EQ(pane.GetCount()->text(), QStringLiteral("1"));

        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        // Choosing one radio button also unchecks its partner, yet the pane must announce a single
        // change: the total of three below is one each for scope, comparison and count.
        pane.GetPageObjectOnly()->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "PageObjectOnly"));
        pane.GetComparison()->setCurrentIndex(2);
        // Index 2, "equal to", is stored as 3 by the same offset of one.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "CompareOperator"), 3);
        // The text is set in one go and so counts as one change, with no intermediate value of 1
        // as there would be when typing.
        pane.GetCount()->setText(QStringLiteral("12"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "NumberOfObjectsToCompare"), 12);
        EXPECT_EQ(changed.count(), 3);
    }
    GMOvSelectPageIfObjSel rebuilt(visitor.get(), nullptr);
    EXPECT_TRUE(rebuilt.GetPageObjectOnly()->isChecked());
    EXPECT_EQ(rebuilt.GetComparison()->currentIndex(), 2);
    EXPECT_EQ(rebuilt.GetCount()->text(), QStringLiteral("12"));
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(SettingOf<bool>(*read, "PageObjectOnly"));
    EXPECT_EQ(SettingOf<int32_t>(*read, "CompareOperator"), 3);
    EXPECT_EQ(SettingOf<int32_t>(*read, "NumberOfObjectsToCompare"), 12);

    // Counts are whole numbers from 0 up; a negative count is mended to 0.
    const QValidator* validator = rebuilt.GetCount()->validator();
    ASSERT_NE(validator, nullptr);
    // Only acceptable or not is compared, so a rejected text may be either invalid or unfinished
    // in the validator's eyes. The six-digit count shows that large numbers are accepted.
    const struct {
        const char* text;
        bool acceptable;
    } counts[] = {{"0", true}, {"123456", true}, {"-1", false}, {"1.5", false}};
    for (const auto& c : counts) {
        // The validator takes text and position by reference and may alter them, so each needs a
        // variable of its own.
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable)
            << c.text;
    }
    QString negative = QStringLiteral("-3");
    // Works on the string in place, so the result is read from the same variable.
    validator->fixup(negative);
    EXPECT_EQ(negative, QStringLiteral("0"));
}

// Both ways of "PageObjectOnly", and the Japanese order of the count and its comparison.
TEST_F(GMOvPageGeometrySelectPanesTest, ObjectCountScopeAndLanguageOrder) {
    // Only Japanese puts the count before its comparison; French keeps the English order, which
    // shows that the swap does not apply to every other language.
    const struct {
        const char* language;
        bool pageObjectOnly;
        bool countFirst;
    } cases[] = {{"enUS", true, false},
                 {"enUS", false, false},
                 {"jaJA", true, true},
                 {"frFR", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        PaneTestVisitor visitor(GOVSelectPageIfObjSel::kVisitorID);
        visitor.Declare("PageObjectOnly", c.pageObjectOnly);
        // 6 is the highest stored comparison and shows the last item, index 5, "more than".
        visitor.Declare("CompareOperator", int32_t(6));
        visitor.Declare("NumberOfObjectsToCompare", int32_t(0));
        GMOvSelectPageIfObjSel pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetPageObjectOnly()->isChecked(), c.pageObjectOnly);
        EXPECT_EQ(pane.GetWholePage()->isChecked(), !c.pageObjectOnly);
        EXPECT_EQ(pane.GetComparison()->currentIndex(), 5);
        auto* column = qobject_cast<QBoxLayout*>(pane.layout());
        ASSERT_NE(column, nullptr);
        QBoxLayout* row = nullptr;
        // Takes the first nested layout in the column. Entries that hold a widget or a space have
        // no layout and give null, so the loop passes over them.
        for (int i = 0; i < column->count() && !row; ++i)
            row = qobject_cast<QBoxLayout*>(column->itemAt(i)->layout());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->indexOf(pane.GetCount()) < row->indexOf(pane.GetComparison()), c.countFirst);
        EXPECT_EQ(row->count(), 3) << "the two fields and the closing stretch";
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
}

// A setting of another type stops the build with 2450; the factory then shows the action
// without its options.
TEST_F(GMOvPageGeometrySelectPanesTest, SettingsOfAnotherTypeStopTheBuild) {
    // Keeps declaring the settings apart from building the pane, so one loop can check panes of
    // different classes and use the same visitor again for the factory.
    struct Case {
        const char* what;
        int32_t id;
        std::function<void(PaneTestVisitor&)> declare;
        std::function<void(PaneTestVisitor*)> build;
    };
    // In all but the last case a single setting has the wrong type and its companions the right
    // one, so the error can be traced to that setting. The rounding case gives all three rules as
    // numbers.
    const Case cases[] = {
        {"orientation as a bool", GOVSelectByPageOrientation::kVisitorID,
         [](PaneTestVisitor& v) {
             v.Declare("Action", true);
             v.Declare("ReferenceBox", GOPage::kMediaBox);
         },
         [](PaneTestVisitor* v) { GMOvSelectPageOrientation(v, nullptr); }},
        {"reference box as a long", GOVSelectByPageOrientation::kVisitorID,
         [](PaneTestVisitor& v) {
             v.Declare("Action", int32_t(0));
             // 1 is the stored number of the media box, so the value would fit; it is the type
             // alone that makes the pane refuse it.
             v.Declare("ReferenceBox", int32_t(1));
         },
         [](PaneTestVisitor* v) { GMOvSelectPageOrientation(v, nullptr); }},
        {"rotation as a number", GOVSelectPageRotation::kVisitorID,
         [](PaneTestVisitor& v) { v.Declare("Rotate", 90.0); },
         [](PaneTestVisitor* v) { GMOvSelectPageRotation(v, nullptr); }},
        {"page object only as a long", GOVSelectPageIfObjSel::kVisitorID,
         [](PaneTestVisitor& v) {
             v.Declare("PageObjectOnly", int32_t(1));
             v.Declare("CompareOperator", int32_t(5));
             v.Declare("NumberOfObjectsToCompare", int32_t(1));
         },
         [](PaneTestVisitor* v) { GMOvSelectPageIfObjSel(v, nullptr); }},
        {"comparison as a bool", GOVSelectPageIfObjSel::kVisitorID,
         [](PaneTestVisitor& v) {
             v.Declare("PageObjectOnly", true);
             v.Declare("CompareOperator", true);
             v.Declare("NumberOfObjectsToCompare", int32_t(1));
         },
         [](PaneTestVisitor* v) { GMOvSelectPageIfObjSel(v, nullptr); }},
        {"rounding rule as a number", 4784,
         [](PaneTestVisitor& v) {
             // Builds six keys, from "TextSize_Rule" to "Coordinates_Param1". The joined string
             // lives until the end of the statement, so its character pointer stays valid
             // throughout the call.
             for (const char* key : {"TextSize", "LineWidth", "Coordinates"}) {
                 v.Declare((std::string(key) + "_Rule").c_str(), 0.0);
                 v.Declare((std::string(key) + "_Param1").c_str(), 0.0);
             }
         },
         [](PaneTestVisitor* v) { GMOvChangeRoundingRules(v, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaneTestVisitor visitor(c.id);
        c.declare(visitor);
        // Stays 0 when nothing is thrown, so a build that wrongly succeeds fails the comparison
        // with 2450.
        int32_t errorId = 0;
        try {
            c.build(&visitor);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refusal must leave the action untouched, with no setting written before the build
        // stopped.
        EXPECT_EQ(visitor.mWriteCount, 0);
        // Declared after the visitor and therefore destroyed before it, so the parent window is
        // gone while the visitor still exists.
        QWidget window;
        // The same settings now go through the factory, which must not let the error out but
        // return the pane for actions without options.
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        // The cast gives null for any other pane class, so the next check proves which pane the
        // factory chose before its label is read.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovpagegeometryselectpanestest
