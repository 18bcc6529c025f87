// The panes of the font conformance actions over their real visitors: the font-width fix, check
// and select, the encoding and ToUnicode compliance checks, the licence and invalid-character
// checks, and the PDF/X TrueType font select. Each id's pane shows its action's defaults; each
// bound widget, driven once, stores the value it stands for, the rebuilt pane shows it and the
// written record reads back with it.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/check-action-panes/GMOvCheckFontEncoding.h"
#include "ui/check-action-panes/GMOvCheckFontLicense.h"
#include "ui/check-action-panes/GMOvCheckFontToUnicode.h"
#include "ui/check-action-panes/GMOvCheckFontWidth.h"
#include "ui/check-action-panes/GMOvCheckInvalidCharacters.h"
#include "ui/fix-action-panes/GMOvChangeFontWidth.h"
#include "ui/select-action-panes/GMOvSelectFontWidth.h"
#include "ui/select-action-panes/GMOvSelectPDFXTrueTypeFont.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovfontconformancepanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Adds nothing to the shared fixture. It exists so that these tests run under a suite name of
// their own.
class GMOvFontConformancePanesTest : public panetest::LandedPaneTest {};

// One row of the table below: the action id to create, the class name its pane must report through
// Qt's meta object, and the widgets to drive on it. An id with several widgets lists them in the
// order they are driven.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
};

// Stored codes in the order of the popup's items. Here position and code agree, so the item at
// index 4, "PDF/A-2u", stores 4.
const std::vector<std::string> kPDFAFlavours = {"0", "1", "2", "3", "4"};
const std::vector<Bound> kWidthBound = {
    {"Tolerance", Kind::kField, "Tolerance", {"2.125", "d 2.125"}},
    {"CheckVerticalWidth", Kind::kBox, "CheckVerticalWidth", {}}};

// The codes of a combo stand in item order, not in numeric order. In the last row the third item
// stores 4, although the first stores 6, so sorting such a list would pair items with the wrong
// codes.
const PaneCase kCases[] = {
    {4508, "GMOvChangeFontWidth", {{"FixVerticalWidth", Kind::kBox, "FixVerticalWidth", {}}}},
    {4507, "GMOvCheckFontWidth", kWidthBound},
    {4506, "GMOvSelectFontWidth", kWidthBound},
    {4603, "GMOvCheckFontEncoding", {{"PDFAVersion", Kind::kCombo, "PDFAVersion", kPDFAFlavours}}},
    {4748, "GMOvCheckFontToUnicode", {{"PDFAVersion", Kind::kCombo, "PDFAVersion", kPDFAFlavours}}},
    {4523,
     "GMOvCheckFontLicense",
     {{"Embed", Kind::kBox, "Embed", {}},
      {"Subset", Kind::kBox, "Subset", {}},
      {"Outline", Kind::kBox, "Outline", {}},
      {"PreviewAndPrint", Kind::kBox, "PreviewAndPrint", {}}}},
    {4407,
     "GMOvCheckInvalidCharacters",
     {{"CheckType1", Kind::kBox, "CheckType1", {}},
      {"CheckCompositeType1", Kind::kBox, "CheckCompositeType1", {}},
      {"CheckTrueType", Kind::kBox, "CheckTrueType", {}},
      {"CheckCompositeTrueType", Kind::kBox, "CheckCompositeTrueType", {}}}},
    {4378,
     "GMOvSelectPDFXTrueTypeFont",
     {{"PDFXVersion", Kind::kCombo, "PDFXVersion", {"6", "7", "4", "8"}}}},
};

// Each action goes through two passes over the same visitor. The first compares every widget with
// the stored default and must finish before the second, which changes those values. The second
// drives the widgets one after another, so a later widget meets the values that earlier ones left
// behind.
TEST_F(GMOvFontConformancePanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            // The defaults, shown without a write.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // A pane whose constructor throws comes back from the factory as GMOvUnknown and not
            // as null, so the null check alone would let it pass. The class name catches it before
            // its widgets are looked up.
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // "?" is the answer for a value that ValueText cannot put into text. It is ruled
                // out first, because otherwise it would become the expected text of the next
                // comparison.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                // This pane lives only in the inner block. It is gone before the next one is
                // built, so the rebuilt pane has to take the new value from the visitor.
                const auto pane = Build(visitor.get());
                // The spy is attached after the build, so signals sent during construction are not
                // counted. At least one commit is required while driving, and further ones are
                // accepted.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // The current value is read before Drive runs, since arguments are evaluated
                // before the call. Drive gives back the text of the value it chose, which every
                // later comparison uses.
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            // The value is asked from a second visitor made from the written record. A value kept
            // only in the first visitor's memory would pass the checks above and fail here.
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
    }
}

// The texts of each pane: its labels, its check boxes and its popup's items, in order.
TEST_F(GMOvFontConformancePanesTest, PanesShowTheirTexts) {
    // Both compliance checks must offer the same five items in the same order, because an item's
    // index is also the code it stores.
    const QStringList flavours = {"PDF/A-1a", "PDF/A-1b", "PDF/A-2a", "PDF/A-2b", "PDF/A-2u"};
    const QString checkWidths = QStringLiteral(
        "This Action will check for fonts containing characters with a corrupt font width. Only "
        "used characters will be checked.");
    const QString selectWidths = QStringLiteral(
        "This Action will select fonts containing characters with a corrupt font width. Only used "
        "characters will be checked.");
    // Every row gives complete lists, and an empty list is a claim too: the pane must then have no
    // check box or no popup item. An added widget therefore fails the test until its row is
    // updated.
    const struct {
        int32_t id;
        QStringList labels;
        QStringList boxes;
        QStringList items;
    } cases[] = {
        {4508,
         {"This Action will fix fonts containing characters with a corrupt font width. Both used "
          "and unused characters will be fixed."},
         {"Also fix metrics for vertical writing"},
         {}},
        {4507,
         {checkWidths, "Tolerance", "(1/1000 Em)"},
         {"Also check metrics for vertical writing"},
         {}},
        {4506,
         {selectWidths, "Tolerance", "(1/1000 Em)"},
         {"Also check metrics for vertical writing"},
         {}},
        {4603, {"Encoding must be compliant to"}, {}, flavours},
        {4748, {"Unicode mappings must be compliant to"}, {}, flavours},
        {4523,
         {"Font's license allows the following operations without obtaining permission from the "
          "font's owner"},
         {"Embed", "Subset", "Outline", "Preview and Print"},
         {}},
        {4407,
         {"Check Types:"},
         {"Type1", "Composite Type1", "TrueType", "Composite TrueType"},
         {}},
        {4378,
         {"Select text with TrueType font that is not compliant with"},
         {},
         {"PDF/A-1", "PDF/A-2", "PDF/X-4", "PDF/X-6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        QStringList labels;
        // findChildren searches the whole tree below the pane, so labels nested in inner widgets
        // count as well. Comparing string lists is sensitive to order, so moving a label also
        // shows up.
        for (const QLabel* label : pane->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_EQ(labels, c.labels);
        QStringList boxes;
        for (const GvvCheckBoxWithVariable* box : pane->findChildren<GvvCheckBoxWithVariable*>())
            boxes << box->text();
        EXPECT_EQ(boxes, c.boxes);
        QStringList items;
        // A pane without a combo box leaves the list empty, which matches the rows that expect no
        // items.
        if (const auto* combo = pane->findChild<QComboBox*>()) {
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
        }
        EXPECT_EQ(items, c.items);
        // Every explanation wraps its words.
        const QLabel* first = pane->findChild<QLabel*>();
        ASSERT_NE(first, nullptr);
        // Three labels occur only for 4507 and 4506, whose first label is the long explanation.
        // 4508 and 4523 have one long label each and are named by id. For the remaining ids, such
        // as 4603 with its short caption, the first label must not wrap.
        EXPECT_EQ(first->wordWrap(), c.labels.size() == 3 || c.id == 4508 || c.id == 4523);
    }
}

// The licence explanation keeps to the top at its smallest size.
TEST_F(GMOvFontConformancePanesTest, LicenceExplanationSitsAtTheTopAtItsSmallestSize) {
    const auto visitor = Create<GOVisitorBase>(4523);
    ASSERT_NE(visitor, nullptr);
    // The pane is declared after its visitor and has no parent, so it is destroyed first and never
    // outlives the action it was given.
    GMOvCheckFontLicense pane(visitor.get(), nullptr);
    // Without a name, findChild gives the first label it meets. This pane has just one, so it is
    // the explanation.
    const QLabel* explanation = pane.findChild<QLabel*>();
    ASSERT_NE(explanation, nullptr);
    // Minimum means that the size hint is the lower bound and that the label may still grow.
    EXPECT_EQ(explanation->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(explanation->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    // The mask drops the horizontal bits, so the comparison holds whatever the left or right
    // alignment is.
    EXPECT_EQ(explanation->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
    // One handler for each of the four boxes: Embed, Subset, Outline, and Preview and Print.
    EXPECT_EQ(pane.HandlerCount(), 4);
}

// "PDF/A-2u" stores 4 in each compliance check, under the same key name in each its own visitor;
// a stored flavour selects its item, one outside the list none.
TEST_F(GMOvFontConformancePanesTest, ComplianceChecksStoreTheFlavourEachInItsOwnVisitor) {
    const auto encoding = Create<GOVisitorBase>(4603);
    const auto toUnicode = Create<GOVisitorBase>(4748);
    ASSERT_TRUE(encoding && toUnicode);
    // The two visitors swap roles, so that each is driven once while the other is watched for a
    // stray write.
    const struct {
        GOVisitorBase* visitor;
        GOVisitorBase* other;
    } cases[] = {{encoding.get(), toUnicode.get()}, {toUnicode.get(), encoding.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visitor->GetID());
        // Both visitors go back to 1 at the start of each turn. The first turn leaves the encoding
        // check at 4, and without the reset the second turn would find that 4 in the visitor
        // expected to hold 1.
        c.visitor->SetSetting(GBuffer("PDFAVersion"),
                              GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
        c.other->SetSetting(GBuffer("PDFAVersion"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
        c.visitor->LoadSettings();
        c.other->LoadSettings();
        const auto pane = Build(c.visitor);
        auto* level = Find<QComboBox>(pane.get(), QStringLiteral("PDFAVersion"));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->currentText(), QStringLiteral("PDF/A-1b"));
        level->setCurrentIndex(4);
        // Ties index 4 to its text before the stored number is checked, so the 4 below is known to
        // belong to "PDF/A-2u".
        ASSERT_EQ(level->currentText(), QStringLiteral("PDF/A-2u"));
        EXPECT_EQ(SettingOf<int32_t>(*c.visitor, "PDFAVersion"), 4);
        // The key name is the same in both actions, so only this line shows that the write reached
        // one visitor and not both.
        EXPECT_EQ(SettingOf<int32_t>(*c.other, "PDFAVersion"), 1);
        const auto read = ReadBackStored(*c.visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, "PDFAVersion"), 4);
    }
    // Covers both ends of the five items. 5 is one past the last index and -1 lies below the
    // first, and either must leave the combo without a selection, which Qt reports as index -1.
    const struct {
        int32_t stored;
        int shown;
    } shown[] = {{0, 0}, {3, 3}, {4, 4}, {5, -1}, {-1, -1}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.stored);
        for (GOVisitorBase* visitor : {encoding.get(), toUnicode.get()}) {
            const auto mimic = Mimic(*visitor);
            mimic->Declare<int32_t>("PDFAVersion", s.stored);
            const auto pane = Build(mimic.get());
            auto* level = Find<QComboBox>(pane.get(), QStringLiteral("PDFAVersion"));
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->currentIndex(), s.shown);
        }
    }
}

// The tolerance field of the width check and select: 120 wide, the validator's default range,
// at most four decimals.
TEST_F(GMOvFontConformancePanesTest, ToleranceTakesAtMostFourDecimals) {
    // The limit on decimals is tested on both sides: "0.1234" has four and passes, "0.12345" has
    // five and does not. The large numbers do the same for length, as twelve nines pass with
    // either sign and thirteen do not.
    const struct {
        const char* typed;
        bool acceptable;
    } cases[] = {{"2", true},
                 {"2.5", true},
                 {"0.1234", true},
                 {"0.12345", false},
                 {"5.00001", false},
                 {"-999999999999", true},
                 {"999999999999", true},
                 {"9999999999999", false}};
    for (int32_t id : {4507, 4506}) {
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Tolerance"));
        ASSERT_NE(field, nullptr);
        // Equal minimum and maximum widths fix the field at 120, so the layout can neither stretch
        // nor shrink it.
        EXPECT_EQ(field->minimumWidth(), 120);
        EXPECT_EQ(field->maximumWidth(), 120);
        ASSERT_NE(field->validator(), nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " " << c.typed);
            // The validator takes its text and position by non-const reference and may change
            // them, so each case starts with a fresh copy of both.
            QString text = QString::fromLatin1(c.typed);
            int position = 0;
            // Only Acceptable counts as a yes. Intermediate, which a validator gives for input
            // that could still become valid, is treated like Invalid.
            EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                      c.acceptable);
        }
    }
}

// The PDF/X TrueType select offers PDF/A-1, PDF/A-2, PDF/X-4 and PDF/X-6 only: other stored
// versions select no item, and showing them writes nothing.
TEST_F(GMOvFontConformancePanesTest, PDFXTrueTypeSelectShowsOnlyItsFourVersions) {
    // The codes do not form one range: 5 lies between the listed 4 and 6 and still has no item.
    // Each code therefore needs its own match, for example 4 to index 2 and 8 to index 3.
    const struct {
        int32_t stored;
        int shown;
        const char* text;
    } cases[] = {{6, 0, "PDF/A-1"}, {7, 1, "PDF/A-2"}, {4, 2, "PDF/X-4"},
                 {8, 3, "PDF/X-6"}, {5, -1, ""},       {9, -1, ""},
                 {0, -1, ""},       {3, -1, ""},       {10, -1, ""}};
    const auto action = Create<GOVisitorBase>(4378);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("PDFXVersion", c.stored);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectPDFXTrueTypeFont");
        auto* version = Find<QComboBox>(pane.get(), QStringLiteral("PDFXVersion"));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->currentIndex(), c.shown);
        EXPECT_EQ(version->currentText(), QString::fromLatin1(c.text));
        // Opening the pane on an unlisted version such as 5 must leave the 5 in place, although
        // the combo shows nothing.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "PDFXVersion"), c.stored);
        EXPECT_EQ(visitor->mWriteCount, 0);
    }
    // Picking "PDF/X-4" over a stored 9 stores 4 in the real select.
    action->SetSetting(GBuffer("PDFXVersion"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(9)));
    GMOvSelectPDFXTrueTypeFont pane(action.get(), nullptr);
    auto* version = Find<QComboBox>(&pane, QStringLiteral("PDFXVersion"));
    ASSERT_NE(version, nullptr);
    // The stored 9 left the combo at index -1, so moving to 2 is a real change and the combo
    // signals it. Setting the index it already had would signal nothing.
    version->setCurrentIndex(2);
    EXPECT_EQ(SettingOf<int32_t>(*action, "PDFXVersion"), 4);
}

// A key of another type stops the build with the general exception; the factory shows the
// action without its options instead. (The tolerance field shows any number or text it is given,
// so it has no such case.)
TEST_F(GMOvFontConformancePanesTest, KeysOfAnotherTypeStopTheBuild) {
    // Several wrong values could be converted in C++, such as the integer 1 for a yes/no option.
    // They are here because the panes demand the exact type and do not convert.
    const struct {
        int32_t id;
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {4508, "FixVerticalWidth", new GConcreteValueImp<int32_t>(1)},
        {4507, "CheckVerticalWidth", new GConcreteValueImp<double>(1)},
        {4506, "CheckVerticalWidth", new GConcreteValueImp<int32_t>(1)},
        {4603, "PDFAVersion", new GConcreteValueImp<bool>(true)},
        {4748, "PDFAVersion", new GConcreteValueImp<double>(4)},
        {4523, "Embed", new GConcreteValueImp<int32_t>(1)},
        {4523, "PreviewAndPrint", new GConcreteValueImp<GBuffer>(GBuffer("true"))},
        {4407, "CheckType1", new GConcreteValueImp<int32_t>(1)},
        {4407, "CheckCompositeTrueType", new GConcreteValueImp<double>(1)},
        {4378, "PDFXVersion", new GConcreteValueImp<bool>(true)},
    };
    for (const auto& c : cases) {
        // The raw pointer of the row gets its owner here, at the start of its turn. From then on
        // only the holder is passed around.
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The width check answers for the settings of the select it owns.
        const auto visitor = Mimic(*action, {"Tolerance", "CheckVerticalWidth"});
        visitor->DeclareValue(c.key, held);
        // Zero means that nothing was thrown. A constructor that accepts the wrong type leaves it
        // there, and the comparison with 2450 fails.
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> pane;
            // The constructors are called directly because Build goes through the factory, which
            // answers a failed pane with a substitute, so the exception would never reach this
            // test.
            switch (c.id) {
            case 4508:
                pane = std::make_unique<GMOvChangeFontWidth>(visitor.get(), nullptr);
                break;
            case 4507:
                pane = std::make_unique<GMOvCheckFontWidth>(visitor.get(), nullptr);
                break;
            case 4506:
                pane = std::make_unique<GMOvSelectFontWidth>(visitor.get(), nullptr);
                break;
            case 4603:
                pane = std::make_unique<GMOvCheckFontEncoding>(visitor.get(), nullptr);
                break;
            case 4748:
                pane = std::make_unique<GMOvCheckFontToUnicode>(visitor.get(), nullptr);
                break;
            case 4523:
                pane = std::make_unique<GMOvCheckFontLicense>(visitor.get(), nullptr);
                break;
            case 4407:
                pane = std::make_unique<GMOvCheckInvalidCharacters>(visitor.get(), nullptr);
                break;
            case 4378:
                pane = std::make_unique<GMOvSelectPDFXTrueTypeFont>(visitor.get(), nullptr);
                break;
            default:
                // Stops the test when a row is added to the table without its constructor here.
                FAIL() << "no pane for the case";
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);

        // The same visitor, with the wrong value still in it, now takes the factory's route. The
        // cast below gives null for any class other than the substitute pane.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovfontconformancepanestest
