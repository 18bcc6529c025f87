// The panes of the image checks and selects over their real actions: effective resolution,
// compression ratio, stream filters, alternates, OPI type, image type and pixel size. Each id's
// pane shows its action's defaults; each bound widget, driven once, stores the value it stands
// for, the rebuilt pane shows it and the written record reads back with it.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/check-action-panes/GMOvCheckFilters.h"
#include "ui/check-action-panes/GMOvCheckImageAlternates.h"
#include "ui/check-action-panes/GMOvCheckImageCompression.h"
#include "ui/check-action-panes/GMOvCheckImageResolution.h"
#include "ui/check-action-panes/GMOvCheckOPIType.h"
#include "ui/select-action-panes/GMOvSelectByImageResolution.h"
#include "ui/select-action-panes/GMOvSelectImageAlternates.h"
#include "ui/select-action-panes/GMOvSelectImageByFilterType.h"
#include "ui/select-action-panes/GMOvSelectImageBySize.h"
#include "ui/select-action-panes/GMOvSelectImageType.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QValidator>

#include <memory>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovimagepanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Adds nothing to its base. It only gives the tests below a suite name of their own.
class GMOvImagePanesTest : public panetest::LandedPaneTest {};

// One action id, the class its pane must have and the widgets to drive on it. The filter panes,
// 2088 and 3146, have no row here, because FilterBoxesShowAndWriteTheirBitSets goes through their
// boxes bit by bit.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    // The widgets are driven in this order on one visitor, so a later one starts from the settings
    // that the earlier ones left.
    std::vector<Bound> bound;
};

// The comparator code of each item of the resolution panes.
const std::vector<std::string> kComparatorCodes = {"0", "1", "6", "7", "3", "2", "4", "5"};
// The values follow the order of the popup's items: the item at index 5 stands for comparator code
// 2, the one at index 6 for code 4. These lists copy one another while the program starts, in
// order of definition, so kComparatorCodes has to stay above this list and this list above kCases.
const std::vector<Bound> kCheckResolutionBound = {
    {"ImageType", Kind::kCombo, "ImageType", {"0", "1", "2"}},
    {"Comparator", Kind::kCombo, "Comparator", kComparatorCodes},
    {"IgnoreSoftMask", Kind::kBox, "IgnoreSoftMask", {}}};
// The values follow the order of the radio buttons: button 0 stands for false and button 1 for
// true.
const std::vector<Bound> kAlternatesBound = {
    {"DefaultForPrintOnly", Kind::kRadio, "DefaultForPrintOnly", {"false", "true"}}};

// Seven ids share the resolution check's pane and differ in the settings they start with. The
// comparison of 3147 is left out here because it is stored as a GComparatorBase::Operator;
// CompressionComparisonIsAnOperatorValue covers it.
const PaneCase kCases[] = {
    {1133, "GMOvCheckImageResolution", kCheckResolutionBound},
    {1134, "GMOvCheckImageResolution", kCheckResolutionBound},
    {1148, "GMOvCheckImageResolution", kCheckResolutionBound},
    {1149, "GMOvCheckImageResolution", kCheckResolutionBound},
    {1150, "GMOvCheckImageResolution", kCheckResolutionBound},
    {1151, "GMOvCheckImageResolution", kCheckResolutionBound},
    {4781, "GMOvCheckImageResolution", kCheckResolutionBound},
    {4332,
     "GMOvSelectByImageResolution",
     {{"ImageType", Kind::kCombo, "ImageType", {"0", "1", "2"}},
      {"Comparator", Kind::kCombo, "Comparator", kComparatorCodes}}},
    {3147,
     "GMOvCheckImageCompression",
     {{"FilterType", Kind::kCombo, "FilterType", {"2", "3", "4", "5", "6", "7", "8"}},
      {"CompressionValue", Kind::kField, "CompressionValue", {"12.5", "d 12.5"}}}},
    {3127, "GMOvCheckImageAlternates", kAlternatesBound},
    {3209, "GMOvSelectImageAlternates", kAlternatesBound},
    {1190, "GMOvCheckOPIType", {{"OPIType", Kind::kCombo, "OPIType", {"0", "1", "2", "3"}}}},
    {1227,
     "GMOvSelectImageType",
     {{"ImageType", Kind::kCombo, "ImageType", {"1", "2", "3", "4", "5"}}}},
    {4780,
     "GMOvSelectImageBySize",
     {{"CompareOperator", Kind::kCombo, "CompareOperator", {"1", "2", "3", "4", "5", "6"}}}},
};

// The resolution check's id for an image kind and a comparator code.
int32_t ResolutionId(const std::string& type, const std::string& comparator) {
    // Only code 0 ("less than") and code 2 ("more than") have an id for each image kind. Kind "1"
    // with code "2" gives 1151, while kind "1" with code "4" matches no row and gives 4781.
    const struct {
        const char* type;
        const char* comparator;
        int32_t id;
    } ids[] = {{"0", "0", 1133}, {"0", "2", 1134}, {"1", "0", 1150},
               {"1", "2", 1151}, {"2", "0", 1148}, {"2", "2", 1149}};
    for (const auto& row : ids) {
        // The left sides are std::string, so these compare the characters and not the pointers.
        if (type == row.type && comparator == row.comparator)
            return row.id;
    }
    // Reached for the remaining comparators, and also for a text that is no known kind or code.
    return 4781;
}

// Works in two passes per id: first the untouched defaults are compared with the pane, then each
// widget is driven and its value followed through the visitor, a rebuilt pane and the record. An
// ASSERT that fails leaves the whole test, so the ids after it are not run.
TEST_F(GMOvImagePanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // The id is expected to follow the settings for this pane class only, so the id checks
        // below are limited to it.
        const bool resolutionCheck = std::string(c.paneClass) == "GMOvCheckImageResolution";
        {
            // The block lets go of this pane before the next ones are built on the same visitor.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // Tells a setting that has no readable value from a real mismatch, before the
                // widget is compared with it.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
            if (resolutionCheck) {
                // The defaults themselves must lead back to the row's id: 1149 has to start with
                // image kind 2 and comparator 2, and 4781 with a pair that has no id of its own.
                EXPECT_EQ(ResolutionId(ValueText(*visitor, "ImageType"),
                                       ValueText(*visitor, "Comparator")),
                          c.id);
            }
        }
        // A fresh pane is built for each widget, but the visitor stays the same, so the changes
        // add up.
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                // A spy records only what is emitted after it was made, so it has to exist before
                // the widget is driven.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // The current value is read before Drive runs, so Drive gets the value from before
                // the change and returns the text of the one it should have stored.
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                // A lower bound: a widget may announce more than one change while it is driven.
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            // Built after the driven pane is gone, so what it shows can only come from the
            // visitor.
            const auto rebuilt = Build(visitor.get());
            ASSERT_STREQ(rebuilt->metaObject()->className(), c.paneClass);
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            // A second visitor made from the stored record, so the value is checked apart from the
            // one still in memory.
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
            if (resolutionCheck) {
                // Worked out anew after each widget, since the image kind and the comparator
                // decide the id together. With comparator 0, a change of kind from 0 to 2 must
                // turn 1133 into 1148; a comparator of 4 after that must turn it into 4781.
                const int32_t id = ResolutionId(ValueText(*visitor, "ImageType"),
                                                ValueText(*visitor, "Comparator"));
                EXPECT_EQ(visitor->GetID(), id);
                EXPECT_EQ(read->GetID(), id);
            }
        }
    }
}

// The whole-number fields: typed text stored as a long, shown again by the rebuilt pane and
// read back from the record; the validators refuse negative numbers.
TEST_F(GMOvImagePanesTest, NumberFieldsStoreLongsAndRefuseNegatives) {
    // The first limit is tried on a plain comparison, and the second on 4781 and on the select,
    // whose panes take a range.
    const struct {
        int32_t id;
        const char* field;
    } cases[] = {{1133, "Resolution1"},
                 {4781, "Resolution2"},
                 {4332, "Resolution1"},
                 {4332, "Resolution2"},
                 {4780, "Size"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.field);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            auto* field = Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text().toStdString(), ValueText(*visitor, c.field));
            // A negative number is not taken as it is: ending the edit makes it 0.
            QString negative = QStringLiteral("-5");
            // validate() takes the text and the cursor position by reference and may change both,
            // so each needs a variable. The position is set to the end of the text: 2 for "-5", 3
            // for "1.5", 10 for the largest number.
            int position = 2;
            ASSERT_NE(field->validator(), nullptr);
            // Passes for both Invalid and Intermediate; what matters is that the text does not
            // count as finished input.
            EXPECT_NE(field->validator()->validate(negative, position), QValidator::Acceptable);
            // fixup() edits the string in place, which is why the result is read from the same
            // variable.
            field->validator()->fixup(negative);
            EXPECT_EQ(negative, QStringLiteral("0"));
            QString fraction = QStringLiteral("1.5");
            position = 3;
            EXPECT_NE(field->validator()->validate(fraction, position), QValidator::Acceptable);
            // This is 2^31 - 1, the largest value an int32_t holds, so the upper end of the stored
            // type must be accepted.
            QString largest = QStringLiteral("2147483647");
            position = 10;
            EXPECT_EQ(field->validator()->validate(largest, position), QValidator::Acceptable);
            // The pane goes away at the end of this block without the test ending the edit, so the
            // new text must have reached the visitor by then.
            field->setText(QStringLiteral("1234"));
        }
        // Asks for the value as an int32_t, so the type is checked along with the number.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.field), 1234);
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(
            Find<GvvLineEditWithVariable>(rebuilt.get(), QString::fromLatin1(c.field))->text(),
            QStringLiteral("1234"));
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, c.field), "1234");
    }
}

// The texts of each pane: its labels, its check and radio buttons and its popups' items.
TEST_F(GMOvImagePanesTest, PanesShowTheirTexts) {
    // The order matters, since it is compared with the popups as they are. Here the operator value
    // stored by 4780 and 3147 is the index plus one.
    const QStringList comparisons = {"less than",    "less than or equal to", "equal to",
                                     "not equal to", "more than or equal to", "more than"};
    // The same order as kComparatorCodes: "strictly between" is at index 6 and has code 4,
    // "between" is at index 7 and has code 5.
    const QStringList resolutionComparisons =
        comparisons + QStringList{"strictly between", "between"};
    const QStringList kinds = {"any image", "color or grayscale image", "1-bit image"};
    const QStringList alternates = {"All images with alternates",
                                    "Images that have an alternate that is default for printing"};
    // Serves both as the items of the popup of 3147 and as the first box texts of 2088, so a
    // change here touches both expectations.
    const QStringList filters = {"CCITT", "JPEG", "ZIP", "LZW", "RunLength", "JBIG2", "JPEG2000"};
    const struct {
        int32_t id;
        QStringList labels;
        QStringList buttons;
        // One list of items for each popup, in the order in which the pane's combo boxes are
        // found.
        std::vector<QStringList> items;
    } cases[] = {
        {4781,
         {"Effective resolution of", "should not be", "and", "ppi"},
         {"Ignore soft-masks"},
         {kinds, resolutionComparisons}},
        {4332,
         {"Select", "with an effective resolution", "and", "ppi"},
         {},
         {kinds, resolutionComparisons}},
        {3147,
         {"Compressed size of", "images must be", "% of original size"},
         {},
         {filters, comparisons}},
        {2088,
         {"Selected images may not contain"},
         filters + QStringList{"Also check soft-mask images"},
         {}},
        {3146,
         {"Filter type of images to select"},
         {"ASCII hex", "ASCII 85", "CCITT", "JPEG", "ZIP", "LZW", "RunLength", "JBIG2", "JPEG2000",
          "Also look at soft-mask images"},
         {}},
        {3127, {}, alternates, {}},
        {3209, {}, alternates, {}},
        {1190, {"OPI type(s) allowed"}, {}, {{"None", "1.3", "2.0", "1.3 or 2.0"}}},
        {1227,
         {"Select images that are"},
         {},
         {{"1-Bit", "grayscale", "color", "stencil mask", "indexed"}}},
        {4780, {"Select if image width or height is", "pixels"}, {}, {comparisons}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        // In any order.
        QStringList labels;
        // findChildren goes through all levels below the pane and takes hidden widgets too, so the
        // "and" label is found whether or not the comparator shows it.
        for (const QLabel* label : pane->findChildren<QLabel*>())
            labels << label->text();
        labels.sort();
        // Copied because the row is const and sort() works in place.
        QStringList expectedLabels = c.labels;
        expectedLabels.sort();
        // Joined into one string, so that a mismatch prints both lists as plain text.
        EXPECT_EQ(labels.join('|').toStdString(), expectedLabels.join('|').toStdString());
        QStringList buttons;
        for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>()) {
            // Tool buttons and buttons without a text are passed over, leaving the check and radio
            // buttons. Unlike the labels, these are not sorted, so their order is part of the
            // expectation.
            if (!qobject_cast<const QToolButton*>(button) && !button->text().isEmpty())
                buttons << button->text();
        }
        EXPECT_EQ(buttons.join('|').toStdString(), c.buttons.join('|').toStdString());
        const QList<QComboBox*> combos = pane->findChildren<QComboBox*>();
        // An ASSERT and not an EXPECT, because the loop below indexes the combo boxes by the
        // expected count.
        ASSERT_EQ(size_t(combos.size()), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            QStringList items;
            for (int k = 0; k < combos[int(i)]->count(); ++k)
                items << combos[int(i)]->itemText(k);
            EXPECT_EQ(items.join('|').toStdString(), c.items[i].join('|').toStdString());
        }
    }
}

// The second limit and its "and" follow the comparator, in the check and the select: a range
// shows them, another comparison hides them (the hidden field keeps its text), a code no item
// stands for leaves them as laid out.
TEST_F(GMOvImagePanesTest, SecondLimitFollowsTheComparator) {
    // Each row gives the stored code, the index it must select and whether the second limit is
    // visible. Code 2 is found at index 5 of kComparatorCodes, so it selects "more than" and hides
    // the limit; 8 and -1 are not in that list, so the index is -1.
    const struct {
        int32_t stored;
        int index;
        bool shown;
    } cases[] = {{4, 6, true},  {5, 7, true},  {2, 5, false}, {0, 0, false},
                 {6, 2, false}, {8, -1, true}, {-1, -1, true}};
    for (int32_t id : {4781, 4332}) {
        const auto action = Create<GOVisitorBase>(id);
        ASSERT_NE(action, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " stored " << c.stored);
            const auto visitor = Mimic(*action);
            // Declared before the pane is built, since the pane takes its first state from the
            // visitor. Declaring a code directly also allows values that no item of the popup
            // could store.
            visitor->Declare<int32_t>("Comparator", c.stored);
            visitor->Declare<int32_t>("Resolution2", 600);
            const auto pane = Build(visitor.get());
            // isVisible() is true only when the widget and its parents are shown. Without this
            // call it would be false in every row, and the rows that expect a visible limit would
            // fail.
            pane->show();
            auto* comparator = Find<QComboBox>(pane.get(), QStringLiteral("Comparator"));
            auto* second = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Resolution2"));
            auto* andLabel = Find<QLabel>(pane.get(), QStringLiteral("ResolutionAnd"));
            ASSERT_TRUE(comparator && second && andLabel);
            EXPECT_EQ(comparator->currentIndex(), c.index);
            // The field and its label are checked separately, so neither can be left behind when
            // the other is hidden.
            EXPECT_EQ(second->isVisible(), c.shown);
            EXPECT_EQ(andLabel->isVisible(), c.shown);
            // Building and showing the pane must only read; a code without an item in particular
            // must stay as it was stored.
            EXPECT_EQ(visitor->mWriteCount, 0);
        }
        // Strictly between, then "more than": hidden with the text kept, stored 2.
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("Comparator", 4);
        visitor->Declare<int32_t>("Resolution2", 600);
        const auto pane = Build(visitor.get());
        pane->show();
        auto* comparator = Find<QComboBox>(pane.get(), QStringLiteral("Comparator"));
        auto* second = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Resolution2"));
        ASSERT_TRUE(comparator && second);
        EXPECT_TRUE(second->isVisible());
        // A change made by code emits currentIndexChanged but not activated, so both the store and
        // the hiding have to work without a click by the user.
        comparator->setCurrentIndex(5);
        EXPECT_EQ(comparator->currentText(), QStringLiteral("more than"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Comparator"), 2);
        EXPECT_FALSE(second->isVisible());
        EXPECT_EQ(second->text(), QStringLiteral("600"));
        // Going back to a range, now "between" with code 5, must bring the field back, so hiding
        // is not final.
        comparator->setCurrentIndex(7);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Comparator"), 5);
        EXPECT_TRUE(second->isVisible());
    }
}

// "more than" on 1133 makes it 1134; a range makes it 4781; the record reopens as that id.
TEST_F(GMOvImagePanesTest, ResolutionCheckReopensAsTheIdOfItsComparison) {
    // Index 0 has no row because 1133 already stands on "less than", and selecting the current
    // item changes nothing. Index 1 stands for code 1, which has no id of its own, hence 4781.
    const struct {
        int index;
        int32_t id;
    } cases[] = {{5, 1134}, {6, 4781}, {7, 4781}, {1, 4781}, {2, 4781}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto visitor = Create<GOVisitorBase>(1133);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            Find<QComboBox>(pane.get(), QStringLiteral("Comparator"))->setCurrentIndex(c.index);
        }
        // Checked on the visitor itself first: the id has to change with the setting, before any
        // record is written.
        EXPECT_EQ(visitor->GetID(), c.id);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetID(), c.id);
        // The item's index leads back to its code: index 2 must be read back as "6".
        EXPECT_EQ(ValueText(*read, "Comparator"), kComparatorCodes[size_t(c.index)]);
        const auto pane = Build(read.get());
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvCheckImageResolution");
        // Closes the circle: the item chosen at the start is selected again in a pane built from
        // the record.
        EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("Comparator"))->currentIndex(),
                  c.index);
    }
    // The image kind too: "1-bit image" with "less than" is 1148.
    const auto visitor = Create<GOVisitorBase>(1133);
    {
        const auto pane = Build(visitor.get());
        Find<QComboBox>(pane.get(), QStringLiteral("ImageType"))->setCurrentIndex(2);
    }
    EXPECT_EQ(visitor->GetID(), 1148);
    EXPECT_EQ(ReadBackStored(*visitor)->GetID(), 1148);
}

// Stored codes shown by the popups: codes no item stands for select none and write nothing.
TEST_F(GMOvImagePanesTest, StoredCodesSelectTheirItems) {
    // For a code that has an item, the index is the code minus the first code of the popup: 8 - 2
    // = 6 for FilterType, 5 - 1 = 4 for ImageType, 3 - 0 = 3 for OPIType, 6 - 1 = 5 for
    // CompareOperator. The rows with -1 lie below the first item or, for OPIType 4 and
    // CompareOperator 7, just past the last.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        int index;
        const char* text;
    } cases[] = {
        {3147, "FilterType", 0, -1, ""},       {3147, "FilterType", 1, -1, ""},
        {3147, "FilterType", 2, 0, "CCITT"},   {3147, "FilterType", 8, 6, "JPEG2000"},
        {1227, "ImageType", 0, -1, ""},        {1227, "ImageType", 5, 4, "indexed"},
        {1190, "OPIType", 3, 3, "1.3 or 2.0"}, {1190, "OPIType", 0, 0, "None"},
        {1190, "OPIType", 4, -1, ""},          {4780, "CompareOperator", 0, -1, ""},
        {4780, "CompareOperator", 7, -1, ""},  {4780, "CompareOperator", 6, 5, "more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>(c.key, c.stored);
        const auto pane = Build(visitor.get());
        auto* combo = Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), c.index);
        // With no item selected the current text is empty, so the rows with -1 expect "".
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.text));
        EXPECT_EQ(visitor->mWriteCount, 0);
    }
    // "JBIG2" stores 7.
    const auto visitor = Create<GOVisitorBase>(3147);
    const auto pane = Build(visitor.get());
    auto* filter = Find<QComboBox>(pane.get(), QStringLiteral("FilterType"));
    // Looked up by its text, so the check ties the name to the stored code: "JBIG2" is at index 5,
    // and 5 + 2 = 7.
    filter->setCurrentIndex(filter->findText(QStringLiteral("JBIG2")));
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "FilterType"), 7);
}

// The compression check's comparison is a comparison-operator value: 1 shows "less than", 6
// "more than"; each item stores its operator; a code outside 1..6 shows none.
TEST_F(GMOvImagePanesTest, CompressionComparisonIsAnOperatorValue) {
    const auto action = Create<GOVisitorBase>(3147);
    ASSERT_NE(action, nullptr);
    const struct {
        int32_t stored;
        int index;
        const char* text;
    } cases[] = {{1, 0, "less than"}, {6, 5, "more than"}, {3, 2, "equal to"}, {0, -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto visitor = Mimic(*action);
        // The type counts, not only the number: an int32_t under this key stops the pane's build,
        // as KeysOfAnotherType checks. The cast also lets 0 through, a value without an item.
        visitor->Declare<GComparatorBase::Operator>("CompareOperator",
                                                    GComparatorBase::Operator(c.stored));
        const auto pane = Build(visitor.get());
        auto* comparison = Find<QComboBox>(pane.get(), QStringLiteral("CompareOperator"));
        ASSERT_NE(comparison, nullptr);
        EXPECT_EQ(comparison->currentIndex(), c.index);
        EXPECT_EQ(comparison->currentText(), QString::fromLatin1(c.text));
        EXPECT_EQ(visitor->mWriteCount, 0);
    }
    // One visitor for all six items, so each turn replaces the comparison the turn before has
    // stored.
    const auto visitor = Create<GOVisitorBase>(3147);
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        {
            const auto pane = Build(visitor.get());
            Find<QComboBox>(pane.get(), QStringLiteral("CompareOperator"))->setCurrentIndex(index);
        }
        // The operators start at 1 and the items at 0: index 0 must store 1, index 5 must store 6.
        EXPECT_EQ(int(SettingOf<GComparatorBase::Operator>(*visitor, "CompareOperator")),
                  index + 1);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        // Read as an Operator again, so the record has to keep the type as well as the value.
        EXPECT_EQ(int(SettingOf<GComparatorBase::Operator>(*read, "CompareOperator")), index + 1);
        const auto pane = Build(read.get());
        EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("CompareOperator"))->currentIndex(),
                  index);
    }
    // The ratio field takes 0.001 and three decimals: less becomes 0.001, a fourth decimal is
    // rounded away when the edit ends.
    const auto pane = Build(visitor.get());
    auto* ratio = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("CompressionValue"));
    ASSERT_NE(ratio, nullptr);
    // Two of the texts are below the minimum and one has a decimal too many. 12.3456 is rounded to
    // 12.346 and not cut to 12.345.
    const struct {
        const char* typed;
        const char* fixed;
    } texts[] = {{"0.0001", "0.001"}, {"12.3456", "12.346"}, {"0", "0.001"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.typed);
        QString text = QString::fromLatin1(t.typed);
        int position = text.size();
        // The text must be refused as it stands, as otherwise the field would have no reason to
        // call fixup() on it.
        EXPECT_NE(ratio->validator()->validate(text, position), QValidator::Acceptable);
        ratio->validator()->fixup(text);
        EXPECT_EQ(text, QString::fromLatin1(t.fixed));
    }
    // The minimum itself is allowed, so the lower bound is inclusive.
    QString text = QStringLiteral("0.001");
    int position = 5;
    EXPECT_EQ(ratio->validator()->validate(text, position), QValidator::Acceptable);
}

// The two filter panes: the stored bit set shown box by box (bits without a box ignored), the
// next click writing both settings, only the bits of the boxes.
TEST_F(GMOvImagePanesTest, FilterBoxesShowAndWriteTheirBitSets) {
    const struct {
        int32_t id;
        const char* key;
        const char* softKey;
        // One bit for each box of the pane, which is also the end of the box's name, as in
        // "Type#8". From 4 on, a bit is 1 shifted by the code of the same filter in the popup of
        // 3147: JPEG has code 3 and bit 8. Only 3146 has boxes for the bits 1 and 2.
        std::vector<int32_t> bits;
    } panes[] = {
        {2088, "Type", "CheckSoftMasks", {4, 8, 16, 32, 64, 128, 256}},
        {3146, "ImageFilterType", "CheckSoftMaskFilters", {1, 2, 4, 8, 16, 32, 64, 128, 256}}};
    // A click flips one bit, and what is written is the sum of the checked boxes. Stored 257 is
    // 256 + 1: a click on 8 writes 264 for 2088, which has no box for 1, and 265 for 3146. Stored
    // 257 | 1024 with a click on 256 leaves 0 and 1, since 1024 has no box in either pane. 508 is
    // the seven bits from 4 to 256, so a click on 4 leaves 504.
    const struct {
        int32_t stored;
        // The box clicked, then the value written.
        int32_t click;
        // Differs from the value for 3146 only where the stored set holds bit 1 or 2.
        int32_t written2088;
        int32_t written3146;
    } cases[] = {
        {0, 8, 8, 8},       {8, 16, 24, 24},         {2, 16, 16, 18},
        {257, 8, 264, 265}, {257 | 1024, 256, 0, 1}, {508, 4, 504, 504},
    };
    for (const auto& p : panes) {
        const auto action = Create<GOVisitorBase>(p.id);
        ASSERT_NE(action, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << p.id << " stored " << c.stored);
            const auto visitor = Mimic(*action);
            visitor->Declare<int32_t>(p.key, c.stored);
            // Set to true so that a pane which ignored the setting, or wrote false over it, would
            // be noticed.
            visitor->Declare<bool>(p.softKey, true);
            const auto pane = Build(visitor.get());
            for (int32_t bit : p.bits) {
                auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(p.key) +
                                                                          QLatin1Char('#') +
                                                                          QString::number(bit));
                ASSERT_NE(box, nullptr) << bit;
                // The expectation is formed for the pane's own bits only, so a stored bit such as
                // 1024 has no say in it.
                EXPECT_EQ(box->isChecked(), (c.stored & bit) != 0) << bit;
            }
            EXPECT_TRUE(Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(p.softKey))
                            ->isChecked());
            // Opening the pane must not tidy up the stored set: bits without a box stay until the
            // first click.
            EXPECT_EQ(visitor->mWriteCount, 0);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(p.key) +
                                                          QLatin1Char('#') +
                                                          QString::number(c.click))
                ->click();
            // Exactly one signal, although the click writes two settings.
            EXPECT_EQ(changed.count(), 1);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, p.key),
                      p.id == 2088 ? c.written2088 : c.written3146);
            // Written with the filters, unchanged.
            EXPECT_EQ(ValueText(*visitor, p.softKey), "true");
        }
        // Toggling the soft-mask box rewrites the filters too.
        const auto visitor = Mimic(*action);
        // 2 | 8 is 10. The pane of 2088 has no box for 2, so it writes back 8, while 3146 keeps
        // both bits.
        visitor->Declare<int32_t>(p.key, 2 | 8);
        visitor->Declare<bool>(p.softKey, false);
        const auto pane = Build(visitor.get());
        Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(p.softKey))->click();
        EXPECT_EQ(ValueText(*visitor, p.softKey), "true");
        EXPECT_EQ(SettingOf<int32_t>(*visitor, p.key), p.id == 2088 ? 8 : 10);
        // Through the real action and its record: JPEG and ZIP only.
        const auto real = Create<GOVisitorBase>(p.id);
        {
            const auto built = Build(real.get());
            for (int32_t bit : p.bits) {
                auto* box = Find<GvvCheckBoxWithVariable>(built.get(), QString::fromLatin1(p.key) +
                                                                           QLatin1Char('#') +
                                                                           QString::number(bit));
                // Clicks only the boxes that are not yet in the wanted state, so the result does
                // not depend on the action's defaults. The boxes for 8 and 16 end checked, which
                // makes 24.
                if (box->isChecked() != (bit == 8 || bit == 16))
                    box->click();
            }
        }
        EXPECT_EQ(SettingOf<int32_t>(*real, p.key), 24);
        const auto read = ReadBackStored(*real);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, p.key), "24");
        const auto reopened = Build(read.get());
        for (int32_t bit : p.bits) {
            // The clicks could have summed to the right number while the pane showed another set,
            // so each box is looked at again in a pane built from the record.
            EXPECT_EQ(Find<GvvCheckBoxWithVariable>(reopened.get(), QString::fromLatin1(p.key) +
                                                                        QLatin1Char('#') +
                                                                        QString::number(bit))
                          ->isChecked(),
                      bit == 8 || bit == 16)
                << bit;
        }
    }
}

// "DefaultForPrintOnly" true checks the second radio button, false the first.
TEST_F(GMOvImagePanesTest, AlternatesShownBothWays) {
    for (int32_t id : {3127, 3209}) {
        const auto action = Create<GOVisitorBase>(id);
        ASSERT_NE(action, nullptr);
        for (bool printOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << id << " " << printOnly);
            const auto visitor = Mimic(*action);
            visitor->Declare<bool>("DefaultForPrintOnly", printOnly);
            const auto pane = Build(visitor.get());
            // Both buttons are checked for their state, so a pane with neither or both selected
            // fails.
            EXPECT_EQ(Find<QRadioButton>(pane.get(), QStringLiteral("DefaultForPrintOnly#0"))
                          ->isChecked(),
                      !printOnly);
            EXPECT_EQ(Find<QRadioButton>(pane.get(), QStringLiteral("DefaultForPrintOnly#1"))
                          ->isChecked(),
                      printOnly);
            EXPECT_EQ(visitor->mWriteCount, 0);
        }
    }
}

// A setting of another type stops the build of a handler-bound pane with the general exception;
// the two filter panes build and show nothing checked.
TEST_F(GMOvImagePanesTest, KeysOfAnotherType) {
    // Each value has a type other than the one the pane expects. The same key name can want
    // different types: CompareOperator is an Operator in 3147, where an int32_t is wrong, and an
    // int32_t in 4780, where an Operator is wrong.
    const struct {
        int32_t id;
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {1133, "ImageType", new GConcreteValueImp<bool>(true)},
        {1134, "Comparator", new GConcreteValueImp<double>(2)},
        {4781, "ImageType", new GConcreteValueImp<GString>(GString("0"))},
        {1148, "IgnoreSoftMask", new GConcreteValueImp<int32_t>(1)},
        {4332, "Comparator", new GConcreteValueImp<GString>(GString("2"))},
        {3147, "FilterType", new GConcreteValueImp<bool>(false)},
        {3147, "CompareOperator", new GConcreteValueImp<int32_t>(1)},
        {3127, "DefaultForPrintOnly", new GConcreteValueImp<int32_t>(1)},
        {3209, "DefaultForPrintOnly", new GConcreteValueImp<double>(1)},
        {1190, "OPIType", new GConcreteValueImp<bool>(true)},
        {1227, "ImageType", new GConcreteValueImp<double>(1)},
        {4780, "CompareOperator",
         new GConcreteValueImp<GComparatorBase::Operator>(GComparatorBase::kGreaterThan)},
        {2088, "Type", new GConcreteValueImp<bool>(true)},
        {2088, "CheckSoftMasks", new GConcreteValueImp<int32_t>(1)},
        {3146, "ImageFilterType", new GConcreteValueImp<double>(8)},
        {3146, "CheckSoftMaskFilters", new GConcreteValueImp<int32_t>(1)},
    };
    for (const auto& c : cases) {
        // Taken over by the shared holder at the start of the turn, before an ASSERT can leave the
        // test.
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        // These two panes do not throw, so they get checks of their own and skip the rest of the
        // loop body.
        if (c.id == 2088 || c.id == 3146) {
            // The other setting made true, so that only the wrong one reads as none.
            const char* filterKey = c.id == 2088 ? "Type" : "ImageFilterType";
            const char* softKey = c.id == 2088 ? "CheckSoftMasks" : "CheckSoftMaskFilters";
            const bool wrongFilters = std::string(c.key) == filterKey;
            // The key under test keeps its wrong value and only the other one is declared. 511 is
            // the sum of the bits 1 to 256, so each filter box of either pane has its bit set.
            if (wrongFilters)
                visitor->Declare<bool>(softKey, true);
            else
                visitor->Declare<int32_t>(filterKey, 511);
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(),
                         c.id == 2088 ? "GMOvCheckFilters" : "GMOvSelectImageByFilterType");
            int checked = 0;
            for (const GvvCheckBoxWithVariable* box :
                 pane->findChildren<GvvCheckBoxWithVariable*>()) {
                if (box->isChecked())
                    ++checked;
                // The soft-mask box is named after its key alone, while the filter boxes carry "#"
                // and their bit.
                const bool soft = box->objectName() == QString::fromLatin1(softKey);
                // The boxes of the wrong setting stay unchecked and those of the other one are
                // checked: with wrong filters only the soft-mask box, with a wrong soft-mask
                // setting the filter boxes only.
                EXPECT_EQ(box->isChecked(), soft ? wrongFilters : !wrongFilters)
                    << box->objectName().toStdString();
            }
            // Counted as well, so that a missing box is noticed: 511 checks the 7 boxes of 2088 or
            // the 9 of 3146.
            EXPECT_EQ(checked, wrongFilters ? 1 : (c.id == 2088 ? 7 : 9));
            EXPECT_EQ(visitor->mWriteCount, 0);
            // The next click writes both settings correctly typed.
            pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(softKey))->click();
            EXPECT_NE(ValueText(*visitor, filterKey), "?");
            EXPECT_NE(ValueText(*visitor, softKey), "?");
            continue;
        }
        // Stays 0 if no GException arrives, which then fails the comparison with 2450.
        int32_t errorId = 0;
        // The pane is constructed directly, since Build() gives a GMOvUnknown for the same
        // visitor, as checked below, and the exception would not be seen here.
        try {
            std::unique_ptr<GMOvVisitorPane> pane;
            switch (c.id) {
            // The four resolution ids used in the table lead to the same class; an id added to the
            // table needs a label here.
            case 1133:
            case 1134:
            case 1148:
            case 4781:
                pane = std::make_unique<GMOvCheckImageResolution>(visitor.get(), nullptr);
                break;
            case 4332:
                pane = std::make_unique<GMOvSelectByImageResolution>(visitor.get(), nullptr);
                break;
            case 3147:
                pane = std::make_unique<GMOvCheckImageCompression>(visitor.get(), nullptr);
                break;
            case 3127:
                pane = std::make_unique<GMOvCheckImageAlternates>(visitor.get(), nullptr);
                break;
            case 3209:
                pane = std::make_unique<GMOvSelectImageAlternates>(visitor.get(), nullptr);
                break;
            case 1190:
                pane = std::make_unique<GMOvCheckOPIType>(visitor.get(), nullptr);
                break;
            case 1227:
                pane = std::make_unique<GMOvSelectImageType>(visitor.get(), nullptr);
                break;
            case 4780:
                pane = std::make_unique<GMOvSelectImageBySize>(visitor.get(), nullptr);
                break;
            default:
                // FAIL() returns from the test, so an id without a label is reported as such and
                // not as a wrong error id.
                FAIL() << "no pane for the case";
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The build stops before anything is written, so the wrongly typed setting is left as it
        // was.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // The same visitor goes through the usual way of building a pane, which must end in the
        // placeholder pane and not in an exception.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovimagepanestest
