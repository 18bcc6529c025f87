// The panes of the font replacement and text conversion actions over their real visitors: the
// font change, the substitution table, the consolidation, text to outlines, the artificial-style
// check, the x-height check and select, the subset and licence selects. Each id's pane shows its
// action's defaults; each bound widget, driven once, stores the value it stands for, the rebuilt
// pane shows it and the written record reads back with it.
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/elements/GOFontResourceValue.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/check-action-panes/GMOvCheckFontArtificial.h"
#include "ui/check-action-panes/GMOvCheckFontXHeight.h"
#include "ui/fix-action-panes/GMOvChangeConsolidateFonts.h"
#include "ui/fix-action-panes/GMOvChangeFont.h"
#include "ui/fix-action-panes/GMOvChangeFontSubstitute.h"
#include "ui/fix-action-panes/GMOvChangeTextToOutlines.h"
#include "ui/select-action-panes/GMOvSelectFontLicense.h"
#include "ui/select-action-panes/GMOvSelectFontSubsetted.h"
#include "ui/select-action-panes/GMOvSelectFontXHeight.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovfontreplacementpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Texts of the languages the sentences are ordered for.
const GStringTableBuiltInEntry kFontReplacementItalian[] = {{472050, "Il font non usa lo stile"}};
// German fills both halves of the sentence, before and after the popup, while Italian has only the
// first. The language test below therefore expects two labels for deDE and one for itIT.
const GStringTableBuiltInEntry kFontReplacementGerman[] = {{472050, "Schrift nutzt keinen"},
                                                           {472051, "Stil"}};
const GStringTableBuiltInEntry kFontReplacementJapanese[] = {{5203560, "x-height"}};

class GMOvFontReplacementPanesTest : public panetest::LandedPaneTest {
protected:
    // Registering the tables does not select a language. The tests that need one call
    // SetCurrentLanguage themselves; the others count on the default language for their English
    // texts.
    static void SetUpTestSuite() {
        LandedPaneTest::SetUpTestSuite();
        RegisterStringTable("itIT", "UTF8Encoding", kFontReplacementItalian,
                            int32_t(std::size(kFontReplacementItalian)), false);
        RegisterStringTable("deDE", "UTF8Encoding", kFontReplacementGerman,
                            int32_t(std::size(kFontReplacementGerman)), false);
        RegisterStringTable("jaJA", "UTF8Encoding", kFontReplacementJapanese,
                            int32_t(std::size(kFontReplacementJapanese)), false);
    }
    // The current language outlives a test. GoogleTest runs TearDown even after a failed ASSERT
    // has ended the test early, so a later test that compares English texts still finds the
    // default language.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

// The widgets are driven in the order of bound. Each gets a pane of its own but all share one
// visitor, so what an earlier widget stored is still in force for the later ones.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
};

// The stored comparison codes start at 1 while the popup's items start at 0: item 0 stores 1 and
// item 5 stores 6. This list and the next must stay above kCases, which copies them while the
// file's globals are initialized in order of definition.
const std::vector<std::string> kComparisons = {"1", "2", "3", "4", "5", "6"};
// Shared by the ids 1186, 1187 and 1188, which use one pane class. Items 0, 1 and 2 read bold,
// italic and outline and store 1, 2 and 3.
const std::vector<Bound> kArtificialBound = {
    {"ArtificialType", Kind::kCombo, "ArtificialType", {"1", "2", "3"}}};

// The x-height field of 4802 and 4801 is left to a test of its own. 1040 and 1235 have no row,
// since their panes are covered by the tests of the table and of the texts.
const PaneCase kCases[] = {
    {4919,
     "GMOvChangeConsolidateFonts",
     {{"EmbeddingType", Kind::kCombo, "EmbeddingType", {"0", "1"}}}},
    {4302,
     "GMOvChangeTextToOutlines",
     {{"OutlineNotdefChar", Kind::kBox, "OutlineNotdefChar", {}}}},
    {1186, "GMOvCheckFontArtificial", kArtificialBound},
    {1187, "GMOvCheckFontArtificial", kArtificialBound},
    {1188, "GMOvCheckFontArtificial", kArtificialBound},
    {4802, "GMOvCheckFontXHeight", {{"Operator", Kind::kCombo, "Operator", kComparisons}}},
    {4801,
     "GMOvSelectFontXHeight",
     {{"Operator", Kind::kCombo, "Operator", kComparisons},
      {"SelectIfUnknown", Kind::kBox, "SelectIfUnknown", {}}}},
    {4522,
     "GMOvSelectFontLicense",
     {{"Embed", Kind::kBox, "Embed", {}},
      {"Subset", Kind::kBox, "Subset", {}},
      {"Outline", Kind::kBox, "Outline", {}},
      {"PreviewAndPrint", Kind::kBox, "PreviewAndPrint", {}}}},
    // The font change by name: the composite handling first, while "Simple" is not chosen and
    // "Embed" is on, so that its group is enabled; the mode last.
    {1019,
     "GMOvChangeFont",
     {{"SubsetEmbeddedComposite", Kind::kRadio, "SubsetEmbeddedComposite", {"false", "true"}},
      {"FontByName_SubType", Kind::kRadio, "FontByName_SubType", {"0", "1", "2"}},
      {"FontByName_Type", Kind::kRadio, "FontByName_Type", {"0", "1", "2"}},
      {"FontByName_Embed", Kind::kBox, "FontByName_Embed", {}},
      {"Mode", Kind::kRadio, "Mode", {"0", "1"}}}},
};

// The font change as the library makes it, switched to the search by name through its pane.
std::unique_ptr<GOVisitorBase> ChangeFontByName() {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(1019));
    // An EXPECT and a plain return, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_NE(visitor, nullptr);
    if (!visitor)
        return visitor;
    // This pane serves only for the click and is destroyed on return. The mode stays in the
    // visitor, where the caller's own panes find it.
    const auto pane = Build(visitor.get());
    // Clicking the real button also runs whatever the pane does on a change of mode. If the button
    // is missing nothing is clicked, and the check of the mode below is left to notice.
    if (auto* byName = Find<QRadioButton>(pane.get(), QStringLiteral("Mode#0")))
        byName->click();
    EXPECT_EQ(ValueText(*visitor, "Mode"), "0");
    return visitor;
}

TEST_F(GMOvFontReplacementPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        // The font change is the one action that needs preparing: its row lists the widgets of the
        // search by name. The other actions are tested just as the library creates them.
        std::unique_ptr<GOVisitorBase> visitor =
            c.id == 1019 ? ChangeFontByName() : std::unique_ptr<GOVisitorBase>(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        {
            // The defaults, shown without a write.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // Stops before any widget is compared if the key gives no usable text.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        // A second pass, so that all the defaults of the row have been compared before the first
        // widget changes the visitor.
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                // Connected after the build, so signals sent while the pane was being set up are
                // not counted. One change may signal more than once, hence the check for at least
                // one.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            // The driven pane is already destroyed, so the value shown here comes from the visitor
            // and not from a widget that kept its state.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            // The rebuilt pane proves only that the visitor in memory holds the value; this second
            // check takes it through the written record into another action.
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
    }
}

// The x-height fields: a length from 0, stored in points and read back.
TEST_F(GMOvFontReplacementPanesTest, XHeightFieldsStoreTheirLength) {
    for (int32_t id : {4802, 4801}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("XHeight"));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->minimum(), 0.0);
            // The field and the setting are compared directly, so the field's value() has to be in
            // the unit that is stored, whatever unit it displays.
            EXPECT_DOUBLE_EQ(field->value(), SettingOf<double>(*visitor, "XHeight"));
            field->setValue(3.5);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "XHeight"), 3.5);
            // No negative length.
            field->setValue(-2.0);
            // The field clamps -2 to its minimum and stores the result. The setting must move from
            // 3.5 to 0, not keep the last valid length.
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "XHeight"), 0.0);
            // Puts back a length other than the minimum, so the rebuilt pane and the record are
            // checked with a value that a field left at 0 could not show.
            field->setValue(3.5);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_DOUBLE_EQ(
            Find<GvvUnitSpinBoxWithVariable>(rebuilt.get(), QStringLiteral("XHeight"))->value(),
            3.5);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "XHeight"), 3.5);
    }
}

// Collects the labels at every depth in the order findChildren returns them. Comparing the whole
// list also catches a label that is missing or extra.
QStringList LabelTexts(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// A null combo gives an empty list, so panes without a popup can go through the same comparison as
// the others.
QStringList ItemTexts(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Collects check boxes only; radio buttons and tool buttons are left out.
QStringList ButtonTexts(const QWidget* pane) {
    QStringList texts;
    for (const QCheckBox* button : pane->findChildren<QCheckBox*>())
        texts << button->text();
    return texts;
}

// The texts of each pane: its labels, its buttons and its popup's items, in order.
TEST_F(GMOvFontReplacementPanesTest, PanesShowTheirTexts) {
    // In the order of the codes: "less than" is item 0 and stores 1, "more than" is item 5 and
    // stores 6.
    const QStringList comparisons = {"less than",    "less than or equal to", "equal to",
                                     "not equal to", "more than or equal to", "more than"};
    // An empty list is a check too: the row of 4302 demands a pane with no label and no popup, and
    // 1040 one with neither check box nor popup.
    const struct {
        int32_t id;
        QStringList labels;
        QStringList buttons;
        QStringList items;
    } cases[] = {
        {1040,
         {"It is recommended to stop using this Action. Please use a Select Action followed by "
          "the \"Change font\" Action instead."},
         {},
         {}},
        {4919,
         {"Embedding type",
          "This action will effectively merge all subsets of the same font. Note that it will "
          "not affect fonts that cannot be embedded (because, for example, the font is not "
          "installed on the system or if its license does not allow embedding)."},
         {},
         {"Subsetting", "Embedding"}},
        {4302, {}, {"Outline invalid characters (.notdef glyph)"}, {}},
        {1186, {"Font must not use artificial", "style"}, {}, {"bold", "italic", "outline"}},
        {4802, {"Text x-height must be"}, {}, comparisons},
        {4801, {"Select text if x-height is"}, {"Select text if x-height is unknown"}, comparisons},
        {1235,
         {"OpenType embedded fonts that are subset will be included in this selection."},
         {},
         {}},
        {4522,
         {"Selected font's license allows the following operations without obtaining permission "
          "from the font's owner"},
         {"Embed", "Subset", "Outline", "Preview and Print"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(LabelTexts(pane.get()), c.labels);
        EXPECT_EQ(ButtonTexts(pane.get()), c.buttons);
        // Without a name findChild returns the first popup, or null if the pane has none, which
        // ItemTexts turns into an empty list.
        EXPECT_EQ(ItemTexts(pane->findChild<QComboBox*>()), c.items);
    }
    // The subset select has no setting and writes nothing.
    const std::unique_ptr<GOVisitorBase> subsetted(CreateVisitor(1235));
    ASSERT_NE(subsetted, nullptr);
    // The copy counts writes, which the check of mWriteCount below needs.
    const auto mimic = Mimic(*subsetted);
    const auto pane = Build(mimic.get());
    EXPECT_STREQ(pane->metaObject()->className(), "GMOvSelectFontSubsetted");
    EXPECT_EQ(pane->GetVisitorPane()->HandlerCount(), 0);
    EXPECT_EQ(mimic->mWriteCount, 0);
    EXPECT_TRUE(pane->findChild<QLabel*>()->wordWrap());
}

// Stored values outside a popup's map show no item; choosing one stores its value.
TEST_F(GMOvFontReplacementPanesTest, StoredCodesOutsideTheMapsSelectNothing) {
    // index is the item shown for the stored code, choose the item picked next and expected the
    // code it stores. In {1186, "ArtificialType", 3, 2, 0, 1} code 3 shows item 2, and picking
    // item 0 stores 1. EmbeddingType counts from 0, so there code and item are equal.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        int index;
        int choose;
        int32_t expected;
    } cases[] = {
        {1186, "ArtificialType", 0, -1, 1, 2}, {1186, "ArtificialType", 4, -1, 1, 2},
        {1186, "ArtificialType", 3, 2, 0, 1},  {4802, "Operator", 6, 5, 0, 1},
        {4802, "Operator", 0, -1, 5, 6},       {4801, "Operator", 7, -1, 2, 3},
        {4919, "EmbeddingType", 2, -1, 1, 1},  {4919, "EmbeddingType", 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.key + " " + std::to_string(c.stored));
        const std::unique_ptr<GOVisitorBase> action(CreateVisitor(c.id));
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        // Replaces the action's default before the build, so the popup meets the code as if it had
        // been stored earlier.
        visitor->Declare<int32_t>(c.key, c.stored);
        const auto pane = Build(visitor.get());
        auto* combo = Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), c.index);
        // Showing no item must not write anything back, or opening the pane would already replace
        // the unknown code.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // In each row choose differs from index. This matters because QComboBox sends no change
        // signal when the current index is set again, and then nothing would be stored.
        combo->setCurrentIndex(c.choose);
        EXPECT_EQ(visitor->Get<int32_t>(c.key), c.expected);
    }
}

// The Italian sentence ends at the popup; every other language, also an unknown or empty code
// (which leaves the default language), adds "style".
TEST_F(GMOvFontReplacementPanesTest, ArtificialStyleSentenceFollowsTheLanguage) {
    // known is the result expected from SetCurrentLanguage; the empty code must be reported as not
    // found.
    const struct {
        const char* language;
        bool known;
        QStringList labels;
    } cases[] = {
        {"itIT", true, {"Il font non usa lo stile"}},
        {"deDE", true, {"Schrift nutzt keinen", "Stil"}},
        {"enUS", true, {"Font must not use artificial", "style"}},
        {"", false, {"Font must not use artificial", "style"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(SetCurrentLanguage(GString(c.language)), c.known);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(1187));
        ASSERT_NE(visitor, nullptr);
        // Built after the language is set, since the constructor picks the texts and the layout.
        // The visitor is declared first and therefore outlives the pane.
        GMOvCheckFontArtificial pane(visitor.get(), nullptr);
        EXPECT_EQ(LabelTexts(&pane), c.labels);
        // The language changes the words around the popup but not the item shown: 1187 shows item
        // 1 in each case.
        EXPECT_EQ(pane.findChild<QComboBox*>()->currentIndex(), 1) << "italic";
    }
}

// The Japanese row puts the x-height before the comparison.
TEST_F(GMOvFontReplacementPanesTest, JapaneseShowsTheXHeightBeforeTheComparison) {
    const struct {
        const char* language;
        bool fieldFirst;
    } cases[] = {{"jaJA", true}, {"enUS", false}, {"deDE", false}};
    for (const auto& c : cases) {
        for (int32_t id : {4802, 4801}) {
            SCOPED_TRACE(std::string(c.language) + " " + std::to_string(id));
            // Has to come before the build, because the order of the row is fixed when the pane is
            // made. An unregistered language would end the test here instead of quietly testing
            // the default order.
            ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
            const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
            ASSERT_NE(visitor, nullptr);
            const auto pane = Build(visitor.get());
            auto* combo = Find<QComboBox>(pane.get(), QStringLiteral("Operator"));
            auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("XHeight"));
            ASSERT_TRUE(combo && field);
            QHBoxLayout* row = nullptr;
            // The row is recognized by what it holds. indexOf gives -1 for a widget that is not
            // directly in the layout, so only the layout that holds the popup itself is kept.
            for (QHBoxLayout* layout : pane->findChildren<QHBoxLayout*>())
                if (layout->indexOf(combo) >= 0)
                    row = layout;
            ASSERT_NE(row, nullptr);
            ASSERT_GE(row->indexOf(field), 0);
            // Compares positions in the row, not on the screen. With the stretch last, the field
            // is at 0 and the popup at 1 for jaJA, and the other way round for the other
            // languages.
            EXPECT_EQ(row->indexOf(field) < row->indexOf(combo), c.fieldFirst);
            // A stretch counts as a layout item. With three items in all there is no place for a
            // label, so the sentence has to be outside this row.
            EXPECT_EQ(row->count(), 3) << "the two fields and the closing stretch";
        }
    }
}

// The substitution table: no rows for an empty table, one row per entry in the dictionary's
// storage order, its names read in the system's code page; nothing written.
TEST_F(GMOvFontReplacementPanesTest, SubstitutionTableShowsItsEntries) {
    const std::unique_ptr<GOVisitorBase> action(CreateVisitor(1040));
    ASSERT_NE(action, nullptr);
    const struct {
        std::vector<std::pair<const char*, const char*>> entries;
    } cases[] = {{{}}, {{{"Helvetica", "Arial"}, {"Times-Roman", "DejaVuSerif"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries.size());
        // Filled through Set and then declared as the setting, so the pane receives the same type
        // of table that the action itself uses.
        GOVFontRemapTable table;
        for (const auto& entry : c.entries)
            table.Set(GBuffer(entry.first), GBuffer(entry.second));
        const auto visitor = Mimic(*action);
        visitor->Declare<GOVFontRemapTable>("RemapTable", table);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeFontSubstitute");
        auto* tree = Find<QTreeWidget>(pane.get(), QStringLiteral("RemapTable"));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->columnCount(), 2);
        EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("From"));
        EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("To"));
        // An ASSERT, because the loop below dereferences one tree item for each entry of the
        // table.
        ASSERT_EQ(tree->topLevelItemCount(), int(c.entries.size()));
        int row = 0;
        // Next returns the next used position at or after its argument, and a negative number at
        // the end. Positions may have gaps, so row is counted separately. The expected names come
        // from the table, not from c.entries, whose order need not be the storage order.
        for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1), ++row) {
            EXPECT_EQ(tree->topLevelItem(row)->text(0).toStdString(),
                      GBuffer::ToStdString(table.KeyAt(i)));
            EXPECT_EQ(tree->topLevelItem(row)->text(1).toStdString(),
                      GBuffer::ToStdString(table.ValueAt(i)));
        }
        // No row may be current after the build, so the table opens without a preselected entry.
        EXPECT_EQ(tree->currentItem(), nullptr);
        EXPECT_EQ(visitor->mWriteCount, 0);
    }
}

// A key of another type stops the build with the general exception; the factory shows the
// action without its options instead.
TEST_F(GMOvFontReplacementPanesTest, KeysOfAnotherTypeStopTheBuild) {
    using Maker = std::function<GMOvVisitorPane*(GOVisitorBase*)>;
    // Shared by the rows of 1019, which differ only in the key that gets the wrong type.
    const Maker changeFont = [](GOVisitorBase* v) { return new GMOvChangeFont(v, nullptr); };
    // Each row spoils one key and leaves the others as the action declares them. The value itself
    // can be harmless: Operator gets 1, a valid code, but as a double, so it is the type that has
    // to be refused.
    const struct {
        int32_t id;
        const char* key;
        GSharedObject<GValueImp> wrong;
        Maker make;
    } cases[] = {
        {1019, "Mode", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)), changeFont},
        {1019, "FontByName_Name", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)),
         changeFont},
        {1019, "FontByName_Type", GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)),
         changeFont},
        {1019, "FontByName_SubType", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)),
         changeFont},
        {1019, "FontByName_Embed", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)),
         changeFont},
        {1019, "FontResource", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)),
         changeFont},
        {1019, "SubsetEmbeddedComposite",
         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)), changeFont},
        {1040, "RemapTable", GSharedObject<GValueImp>(new GConcreteValueImp<GString>("x")),
         [](GOVisitorBase* v) { return new GMOvChangeFontSubstitute(v, nullptr); }},
        {4919, "EmbeddingType", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)),
         [](GOVisitorBase* v) { return new GMOvChangeConsolidateFonts(v, nullptr); }},
        {4302, "OutlineNotdefChar", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)),
         [](GOVisitorBase* v) { return new GMOvChangeTextToOutlines(v, nullptr); }},
        {1186, "ArtificialType", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)),
         [](GOVisitorBase* v) { return new GMOvCheckFontArtificial(v, nullptr); }},
        {4802, "Operator", GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)),
         [](GOVisitorBase* v) { return new GMOvCheckFontXHeight(v, nullptr); }},
        {4801, "SelectIfUnknown", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)),
         [](GOVisitorBase* v) { return new GMOvSelectFontXHeight(v, nullptr); }},
        {4522, "PreviewAndPrint", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)),
         [](GOVisitorBase* v) { return new GMOvSelectFontLicense(v, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.key);
        const std::unique_ptr<GOVisitorBase> action(CreateVisitor(c.id));
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        // The wrong values have different types from row to row, so they are declared as
        // ready-made value objects and not through the typed Declare.
        visitor->DeclareValue(c.key, c.wrong);
        int32_t error = 0;
        try {
            // make returns a pane that the caller owns. The unique_ptr deletes it should the
            // constructor succeed; in that case error stays 0 and the comparison with 2450 fails.
            std::unique_ptr<GMOvVisitorPane> pane(c.make(visitor.get()));
        } catch (const GException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, 2450);
        // The pane made by the factory below belongs to this parent, which deletes it at the end
        // of the round. As window is declared after visitor, the pane is destroyed while its
        // visitor still exists.
        QWidget window;
        GMOvActionPane* shown =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        ASSERT_NE(qobject_cast<GMOvUnknown*>(shown), nullptr);
        EXPECT_EQ(panetest::FirstLabelText(shown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovfontreplacementpanestest
