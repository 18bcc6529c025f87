// The pane of the ink filter of normalized documents over its real action: the three filter boxes
// with their choosers, the book and method codes behind the choosers' items, a typed "Custom" code,
// the ink attribute popup; each shows the action's defaults, each change is stored and taken in by
// the action, the rebuilt pane shows it and the written record reads back with it; settings of
// the wrong type refuse the pane.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/select-action-panes/GMOvSelectSpotColorFromTolvaNormalizedPDFXMP.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/ink/GOVInkAttributeValue.h"
#include "visitors/ink/GOVSelectSpotColorFromTolvaNormalizedPDFXMP.h"

#include <QComboBox>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovinkfilterselectpanetest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::Shown;
using boundwidgets::ValueText;
using panetest::SettingOf;

using InkFilter = GOVSelectSpotColorFromTolvaNormalizedPDFXMP;

// Each test starts from a NewFilter of its own, so no test meets settings that another one has
// driven.
class GMOvInkFilterSelectPaneTest : public panetest::LandedPaneTest {
protected:
    // Creating the concrete type rather than GOVisitorBase gives the tests the action's own
    // getters. They can then compare the stored setting with the value the action itself has taken
    // in.
    static std::unique_ptr<InkFilter> NewFilter() { return Create<InkFilter>(4846); }
};

// The code is what the setting stores, the text is what the user reads in the list. The place in
// the array is the third fact: it is the expected index in the combo box.
struct Item {
    const char* code;
    const char* text;
};

// The order is part of the expectation, since the array index is compared with the chooser's
// index. "HKS" sits at 10, which DisabledBookChooserKeepsItsCode uses as a bare number, and "none"
// at 12 is the default. Codes are compared with their case, so the capitals of "HKS" and
// "ClassicColors" matter.
const Item kBooks[] = {{"process", "Process"},
                       {"pms1000m", "PANTONE Colors Matte"},
                       {"goec", "PANTONE GoeGuide Coated"},
                       {"goeu", "PANTONE GoeGuide Uncoated"},
                       {"ppasc", "PANTONE+ Pastels & Neons Coated"},
                       {"ppasu", "PANTONE+ Pastels & Neons Uncoated"},
                       {"pms1000c", "PANTONE+ Solid Coated"},
                       {"pms1000u", "PANTONE+ Solid Uncoated"},
                       {"pmetc", "PANTONE+ Premium Metallics Coated"},
                       {"pegc", "PANTONE+ Extended Gamut Coated"},
                       {"HKS", "HKS"},
                       {"ClassicColors", "Classic Colors"},
                       {"none", "None"}};
// Indices run from 0 for "offset" to 9 for "unknown", the default of a new action.
const Item kMethods[] = {{"offset", "Offset"}, {"gravure", "Gravure"},
                         {"flexo", "Flexo"},   {"letterpress", "Letterpress"},
                         {"screen", "Screen"}, {"inkjet", "Inkjet"},
                         {"toner", "Toner"},   {"thermaltransfer", "Thermal transfer"},
                         {"other", "Other"},   {"unknown", "Unknown"}};

// Both box and key serve twice, as the name the widget is found by and as the key of its setting.
// The count has to be carried along because a pointer to the items no longer knows the array's
// length.
struct Chooser {
    const char* box;
    const char* boxText;
    const char* key;
    const Item* items;
    int count;
    int defaultIndex;
};

// The counts and default indices are written by hand and must follow the arrays above. A book
// added before "none" would make them 14 and 13, and would also move the "Custom" index 14 in
// CustomCodeIsStoredAsTypedAndReopened, which is the count plus one for the separator.
const Chooser kChoosers[] = {
    {"FilterByBook", "Ink book:", "BookFilterValue", kBooks, 13, 12},
    {"FilterByMethod", "Printing method:", "MethodFilterValue", kMethods, 10, 9},
};

// ValueText gives a text setting in single quotes, so the code HKS is expected as 'HKS'.
std::string Quoted(const char* code) {
    return std::string("'") + code + "'";
}

// The boxes as plain bound widgets: the defaults shown, each driven once, the rebuilt pane and
// the written record.
TEST_F(GMOvInkFilterSelectPaneTest, FilterBoxesStoreTheirValuesAndReadBack) {
    // Widget name and setting key are the same for these boxes. The last member stays empty
    // because a check box has no list of item values to map.
    const std::vector<Bound> bound = {{"FilterByBook", Kind::kBox, "FilterByBook", {}},
                                      {"FilterByMethod", Kind::kBox, "FilterByMethod", {}},
                                      {"FilterByAttribute", Kind::kBox, "FilterByAttribute", {}}};
    // One action serves the whole test, so the changes add up. The three getter checks at the end
    // rely on every box having been driven exactly once.
    const auto visitor = NewFilter();
    ASSERT_NE(visitor, nullptr);
    {
        // The pane lives only in this block, so it is gone before the boxes are driven through
        // panes of their own.
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // The class is checked because Build also returns a pane when the settings are refused,
        // namely a GMOvUnknown, as WrongTypesRefuseThePane shows. Without this stop the later
        // lookups would run on the wrong pane.
        ASSERT_STREQ(pane->metaObject()->className(),
                     "GMOvSelectSpotColorFromTolvaNormalizedPDFXMP");
        EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                  QStringLiteral("Select inks matching all of:"));
        // One list of texts serves both checks: the stored setting and the state of the box have
        // to agree with it, and so with each other.
        const char* const defaults[] = {"false", "false", "true"};
        for (size_t i = 0; i < bound.size(); ++i) {
            EXPECT_EQ(ValueText(*visitor, bound[i].key), defaults[i]) << bound[i].key;
            EXPECT_EQ(Shown(pane.get(), bound[i]), defaults[i]) << bound[i].key;
        }
        EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), "FilterByAttribute")->text(),
                  QStringLiteral("Ink attribute:"));
    }
    // Each box gets a pane that is closed before the rebuilt one opens. The rebuilt pane can
    // therefore know the new state only from the action.
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.widget);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            // The spy counts only what is emitted after its construction, so it has to exist
            // before the box is driven. The signal is looked up by name at run time; if it were
            // not found, the count would stay 0 and the check below would fail.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // The stored text is read before the box is driven, and Drive returns the text to
            // expect afterwards. For "FilterByBook" that is "true", coming from "false".
            expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
            // One change may be reported more than once, so only a lower bound is checked.
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
    // Each box has been switched once from its default: the two that began as false are now true,
    // and the attribute box that began as true is now false. The getters show that the action took
    // the values in, not just that the settings hold them.
    EXPECT_TRUE(visitor->GetFilterByBook());
    EXPECT_TRUE(visitor->GetFilterByMethod());
    EXPECT_FALSE(visitor->GetFilterByAttribute());
}

// Each item of the book and method choosers shows its text and stores its code; the action takes
// the code in, the rebuilt pane shows the item and the record reads back with the code. A new
// action shows "None" and "Unknown" with both choosers disabled, their boxes unchecked.
TEST_F(GMOvInkFilterSelectPaneTest, ChooserItemsStoreTheirCodes) {
    // A new action for each chooser keeps the defaults checked first free from what the other
    // chooser's round has stored.
    for (const Chooser& c : kChoosers) {
        SCOPED_TRACE(c.key);
        const auto visitor = NewFilter();
        ASSERT_NE(visitor, nullptr);
        {
            // The pane is built directly on the stack without a parent, so the closing brace
            // destroys it.
            GMOvSelectSpotColorFromTolvaNormalizedPDFXMP pane(visitor.get(), nullptr);
            auto* box = Find<GvvCheckBoxWithVariable>(&pane, c.box);
            auto* chooser = Find<GMOvMutatorComboBoxWithCustomValue>(&pane, c.key);
            ASSERT_TRUE(box && chooser);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.boxText));
            EXPECT_FALSE(box->isChecked());
            EXPECT_FALSE(chooser->isEnabled());
            // The index and the stored code are checked against the same table row: for books,
            // index 12 must go with 'none'.
            EXPECT_EQ(chooser->GetCurrentIndex(), c.defaultIndex);
            EXPECT_EQ(ValueText(*visitor, c.key), Quoted(c.items[c.defaultIndex].code));
            QComboBox* combo = chooser->GetComboBox();
            // The items, a separator and "Custom".
            ASSERT_EQ(combo->count(), c.count + 2);
            // The separator takes up a row of its own. For the books, rows 0 to 12 are the items,
            // row 13 is the separator and row 14 is "Custom", which makes 15 rows.
            EXPECT_EQ(combo->itemText(c.count + 1), QStringLiteral("Custom"));
            // The click also leaves the filter switched on in the action, so the panes opened in
            // the loop below start with an enabled chooser.
            box->click();
            EXPECT_TRUE(chooser->isEnabled());
        }
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(c.items[i].code);
            {
                GMOvSelectSpotColorFromTolvaNormalizedPDFXMP pane(visitor.get(), nullptr);
                auto* chooser = Find<GMOvMutatorComboBoxWithCustomValue>(&pane, c.key);
                ASSERT_NE(chooser, nullptr);
                EXPECT_EQ(chooser->GetComboBox()->itemText(i), QString::fromUtf8(c.items[i].text));
                // From another item to this one.
                chooser->SetCurrentIndex(i == 0 ? 1 : 0);
                // A QComboBox reports no change when it is set to the index it already has. The
                // detour makes sure that this call is a real change whatever item the pane opened
                // with: for item 0 the chooser goes to 1 and then 0, for item 12 to 0 and then 12.
                chooser->SetCurrentIndex(i);
            }
            EXPECT_EQ(ValueText(*visitor, c.key), Quoted(c.items[i].code));
            // The setting is what the pane has written, the getter gives what the action works
            // with, and both must hold the code. The key is turned into a std::string because
            // comparing two char pointers would compare addresses.
            const GBuffer taken = std::string(c.key) == "BookFilterValue"
                                      ? visitor->GetBookFilterValue()
                                      : visitor->GetMethodFilterValue();
            // The getter gives the bare bytes, so the code is compared here without the quotes
            // that ValueText adds.
            EXPECT_EQ(GBuffer::ToStdString(taken), c.items[i].code);
            GMOvSelectSpotColorFromTolvaNormalizedPDFXMP rebuilt(visitor.get(), nullptr);
            EXPECT_EQ(Find<GMOvMutatorComboBoxWithCustomValue>(&rebuilt, c.key)->GetCurrentIndex(),
                      i);
            const auto read = ReadBack(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, c.key), Quoted(c.items[i].code));
        }
    }
}

// "Custom" with a typed code the list does not hold writes exactly that text; the reopened pane
// shows "Custom" with the code in the edit, as does a stored record read back.
TEST_F(GMOvInkFilterSelectPaneTest, CustomCodeIsStoredAsTypedAndReopened) {
    // None of the typed texts is a listed code, though two come close: "Offset press 2" begins
    // like the item "Offset" and holds spaces, and "pms2000c" differs from the listed "pms1000c"
    // in one digit. The custom index is the item count plus one, so 10 + 1 = 11 for methods and 13
    // + 1 = 14 for books.
    const struct {
        const char* box;
        const char* key;
        int custom;
        const char* typed;
    } cases[] = {{"FilterByMethod", "MethodFilterValue", 11, "digital"},
                 {"FilterByMethod", "MethodFilterValue", 11, "Offset press 2"},
                 {"FilterByBook", "BookFilterValue", 14, "pms2000c"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.typed);
        const auto visitor = NewFilter();
        ASSERT_NE(visitor, nullptr);
        {
            GMOvSelectSpotColorFromTolvaNormalizedPDFXMP pane(visitor.get(), nullptr);
            auto* chooser = Find<GMOvMutatorComboBoxWithCustomValue>(&pane, c.key);
            auto* box = Find<GvvCheckBoxWithVariable>(&pane, c.box);
            ASSERT_TRUE(chooser && box);
            // The box comes first because the chooser of a new action is disabled, and Qt counts
            // the children of a disabled widget as disabled too. The check on the edit below needs
            // the chooser enabled.
            box->click();
            // This drives the inner QComboBox, so the index counts the separator row as well.
            chooser->GetComboBox()->setCurrentIndex(c.custom);
            EXPECT_TRUE(chooser->IsCustom());
            EXPECT_TRUE(chooser->GetLineEdit()->isEnabled());
            // The pane is never shown on screen, so isVisible would be false for every widget in
            // it. isHidden tells whether the edit itself has been hidden.
            EXPECT_FALSE(chooser->GetLineEdit()->isHidden());
            // Nothing else happens before the pane is destroyed, so the text has to reach the
            // action without a return key or a change of focus.
            chooser->GetLineEdit()->setText(QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(ValueText(*visitor, c.key), Quoted(c.typed));
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, c.key), Quoted(c.typed));
        // The same checks run on the edited action and on the one made from its record.
        for (GOVisitorBase* shown : {static_cast<GOVisitorBase*>(visitor.get()),
                                     static_cast<GOVisitorBase*>(read.get())}) {
            GMOvSelectSpotColorFromTolvaNormalizedPDFXMP reopened(shown, nullptr);
            auto* chooser = Find<GMOvMutatorComboBoxWithCustomValue>(&reopened, c.key);
            ASSERT_NE(chooser, nullptr);
            // The setting holds just the typed code and no mark for "Custom", so the pane has to
            // choose that item because the code matches none in the list.
            EXPECT_TRUE(chooser->IsCustom());
            EXPECT_EQ(chooser->GetComboBox()->currentText(), QStringLiteral("Custom"));
            EXPECT_EQ(chooser->GetLineEdit()->text(), QString::fromUtf8(c.typed));
        }
    }
}

// Unchecking "Ink book:" disables the chooser and keeps its code; checking it again shows the old
// code in the enabled chooser.
TEST_F(GMOvInkFilterSelectPaneTest, DisabledBookChooserKeepsItsCode) {
    const auto visitor = NewFilter();
    ASSERT_NE(visitor, nullptr);
    GMOvSelectSpotColorFromTolvaNormalizedPDFXMP pane(visitor.get(), nullptr);
    auto* box = Find<GvvCheckBoxWithVariable>(&pane, QStringLiteral("FilterByBook"));
    auto* chooser =
        Find<GMOvMutatorComboBoxWithCustomValue>(&pane, QStringLiteral("BookFilterValue"));
    ASSERT_TRUE(box && chooser);
    box->click();
    // Index 10 is "HKS", away from the default 12, so a chooser that fell back to its default
    // would be noticed below.
    chooser->SetCurrentIndex(10);
    // The rest of the test compares with this code, so it stops here if the code was not stored.
    ASSERT_EQ(ValueText(*visitor, "BookFilterValue"), "'HKS'");
    // The second click unchecks the box. The setting and the getter are both checked below, since
    // the action must also keep the code while the filter is off.
    box->click();
    EXPECT_FALSE(chooser->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "FilterByBook"), "false");
    EXPECT_EQ(ValueText(*visitor, "BookFilterValue"), "'HKS'");
    EXPECT_FALSE(visitor->GetFilterByBook());
    EXPECT_EQ(GBuffer::ToStdString(visitor->GetBookFilterValue()), "HKS");
    {
        // This second pane works on the same action while the first is still open. Its block ends
        // before the first pane is used again.
        GMOvSelectSpotColorFromTolvaNormalizedPDFXMP rebuilt(visitor.get(), nullptr);
        auto* shown =
            Find<GMOvMutatorComboBoxWithCustomValue>(&rebuilt, QStringLiteral("BookFilterValue"));
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->isEnabled());
        // A disabled chooser still shows the stored item, not the default at 12.
        EXPECT_EQ(shown->GetCurrentIndex(), 10);
    }
    box->click();
    EXPECT_TRUE(chooser->isEnabled());
    EXPECT_EQ(chooser->GetCurrentIndex(), 10);
    EXPECT_EQ(chooser->GetComboBox()->currentText(), QStringLiteral("HKS"));
    EXPECT_EQ(ValueText(*ReadBack(*visitor), "BookFilterValue"), "'HKS'");
}

// Item i of the attribute popup stands for attribute i; a new action shows "Technical".
TEST_F(GMOvInkFilterSelectPaneTest, AttributeItemsStoreTheirAttribute) {
    const auto visitor = NewFilter();
    ASSERT_NE(visitor, nullptr);
    // The order is that of the attribute's numeric values, so the index in this list, the index in
    // the popup and the stored number are one and the same.
    const QString texts[] = {QStringLiteral("Normal"), QStringLiteral("Opaque"),
                             QStringLiteral("Varnish"), QStringLiteral("Technical")};
    {
        GMOvSelectSpotColorFromTolvaNormalizedPDFXMP pane(visitor.get(), nullptr);
        auto* popup = Find<QComboBox>(&pane, QStringLiteral("AttributeFilterValue"));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(popup->itemText(i), texts[i]);
        EXPECT_EQ(popup->currentIndex(), 3);
        EXPECT_TRUE(popup->isEnabled());
        // This box starts checked, unlike the other two, so a single click switches the filter
        // off. The action keeps that state, and the loop below therefore changes the popup while
        // it is disabled, which calls from code still can.
        Find<GvvCheckBoxWithVariable>(&pane, QStringLiteral("FilterByAttribute"))->click();
        EXPECT_FALSE(popup->isEnabled());
    }
    // The default 3 comes last, when the value has already moved away from it. Storing it is then
    // a visible change and not just the value the action began with.
    for (int i : {0, 2, 1, 3}) {
        SCOPED_TRACE(i);
        {
            GMOvSelectSpotColorFromTolvaNormalizedPDFXMP pane(visitor.get(), nullptr);
            auto* popup = Find<QComboBox>(&pane, QStringLiteral("AttributeFilterValue"));
            ASSERT_NE(popup, nullptr);
            // The step over another item makes the next call a real change. With 3 stored, item 0
            // is reached by way of 1; with 2 stored, item 1 is reached by way of 0.
            popup->setCurrentIndex(i == 0 ? 1 : 0);
            popup->setCurrentIndex(i);
        }
        // The setting is read as the attribute's own enum type, because the pane has to write it
        // back in that type. A plain number under this key is refused, as WrongTypesRefuseThePane
        // shows.
        EXPECT_EQ(int(SettingOf<InkFilter::tInkAttribute>(*visitor, "AttributeFilterValue")), i);
        EXPECT_EQ(int(visitor->GetAttributeFilterValue()), i);
        GMOvSelectSpotColorFromTolvaNormalizedPDFXMP rebuilt(visitor.get(), nullptr);
        EXPECT_EQ(Find<QComboBox>(&rebuilt, QStringLiteral("AttributeFilterValue"))->currentIndex(),
                  i);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(int(read->GetAttributeFilterValue()), i);
    }
}

// A stored attribute of no item leaves the popup without a current item, and writes nothing.
TEST_F(GMOvInkFilterSelectPaneTest, UnknownAttributeShowsNoItem) {
    const auto action = NewFilter();
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    visitor->Declare<InkFilter::tInkAttribute>("AttributeFilterValue",
                                               static_cast<InkFilter::tInkAttribute>(7));
    GMOvSelectSpotColorFromTolvaNormalizedPDFXMP pane(visitor.get(), nullptr);
    // In Qt an index of -1 means that no item is current. The popup has items 0 to 3, so 7 matches
    // none of them.
    EXPECT_EQ(Find<QComboBox>(&pane, QStringLiteral("AttributeFilterValue"))->currentIndex(), -1);
    // Merely opening the pane must not replace the stored 7 with a value that the popup can show.
    EXPECT_EQ(visitor->mWriteCount, 0);
}

// A setting of the wrong type is met in two ways: the pane's own constructor throws a GException,
// while Build on the same settings gives the pane for unknown actions instead.
TEST_F(GMOvInkFilterSelectPaneTest, WrongTypesRefuseThePane) {
    enum class As { kBool, kLong, kText };
    // The type has to match exactly, not just be convertible. The number 1 would be a valid
    // attribute index and is still refused as an int32_t, and a GString is refused for the method,
    // whose getter gives a GBuffer.
    const struct {
        const char* key;
        As as;
    } cases[] = {{"AttributeFilterValue", As::kLong}, {"AttributeFilterValue", As::kBool},
                 {"BookFilterValue", As::kLong},      {"MethodFilterValue", As::kText},
                 {"FilterByBook", As::kLong},         {"FilterByAttribute", As::kText}};
    const auto action = NewFilter();
    ASSERT_NE(action, nullptr);
    // The stand-in as it is builds the pane.
    EXPECT_NO_THROW(GMOvSelectSpotColorFromTolvaNormalizedPDFXMP(Mimic(*action).get(), nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << int(c.as));
        const auto visitor = Mimic(*action);
        if (c.as == As::kBool)
            visitor->Declare<bool>(c.key, true);
        else if (c.as == As::kLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<GString>(c.key, GString("1"));
        // The id stays 0 if nothing is thrown, so the comparison with 2450 also fails when the
        // constructor accepts the settings.
        int32_t errorId = 0;
        try {
            GMOvSelectSpotColorFromTolvaNormalizedPDFXMP pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The constructor must have refused before writing anything.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // Build gets the very settings that made the constructor throw, and has to return a pane
        // without letting the exception out.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovinkfilterselectpanetest
