// The panes of the font checks, selects and embedding fixes over their real actions: font type,
// embedding and OpenType, complete subsets, missing characters, font name and vendor, embed and
// un-embed. Each id's pane shows its action's defaults; each bound widget, driven once, stores
// the value it stands for, the rebuilt pane shows it and the written record reads back with it.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GovFontPickerDocumentTab.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/check-action-panes/GMOvCheckFontByName.h"
#include "ui/check-action-panes/GMOvCheckFontComplSubset.h"
#include "ui/check-action-panes/GMOvCheckFontEmbedded.h"
#include "ui/check-action-panes/GMOvCheckFontType.h"
#include "ui/check-action-panes/GMOvCheckFontVendor.h"
#include "ui/check-action-panes/GMOvCheckMissingCharacters.h"
#include "ui/check-action-panes/GMOvCheckOpenTypeEmbedded.h"
#include "ui/fix-action-panes/GMOvChangeUnEmbed.h"
#include "ui/select-action-panes/GMOvEmbedFont.h"
#include "ui/select-action-panes/GMOvSelectFontEmbedded.h"
#include "ui/select-action-panes/GMOvSelectFontName.h"
#include "ui/select-action-panes/GMOvSelectFontType.h"
#include "ui/select-action-panes/GMOvSelectOpenTypeEmbedded.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/framework/GotFontPickerToolFactory.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovfontpropertypanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

using VendorPair = std::pair<GString, bool>;

// Also serves as the base of the font picker fixture further down, which adds a test tool factory
// for its own tests only.
class GMOvFontPropertyPanesTest : public panetest::LandedPaneTest {};

// One row of the table below. The class name is checked against the built pane, and it also
// decides whether the extra checks of the font type actions apply to the row.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
};

// The type codes of the items, "TrueType" first.
const std::vector<std::string> kTypeCodes = {"5", "1", "2", "4", "7", "6", "3"};
// Used by the seven font type checks and by the font type select. The codes follow the popup and
// not their numeric order: the item at index 4, "Composite TT", stores 7.
const std::vector<Bound> kTypeBound = {{"FontType", Kind::kCombo, "FontType", kTypeCodes}};
// The first item, "must", stores true.
const std::vector<Bound> kEmbeddedBound = {
    {"MustBeEmbedded", Kind::kCombo, "MustBeEmbedded", {"true", "false"}}};
// The order is reversed against the embedding list. The first item, "complete", stores false and
// the second, "subset", stores true.
const std::vector<Bound> kSubsetBound = {
    {"MustBeSubsetted", Kind::kCombo, "MustBeSubsetted", {"false", "true"}}};
// Covers only the check box. The font name beside it is stored as GString, for which ValueText has
// no text, so it has its own tests below.
const std::vector<Bound> kNameBound = {{"RegularExpression", Kind::kBox, "RegularExpression", {}}};

// The seven font type ids share one pane class and differ in the type they start with. 3188 and
// 1038 are left out because they do not fit the scheme of one widget to one key: the first keeps
// two widgets in one pair, the second keeps its choice in the action's id. Both have their own
// tests.
const PaneCase kCases[] = {
    {1128, "GMOvCheckFontType", kTypeBound},
    {1129, "GMOvCheckFontType", kTypeBound},
    {1130, "GMOvCheckFontType", kTypeBound},
    {1131, "GMOvCheckFontType", kTypeBound},
    {1132, "GMOvCheckFontType", kTypeBound},
    {3304, "GMOvCheckFontType", kTypeBound},
    {3305, "GMOvCheckFontType", kTypeBound},
    {1180, "GMOvCheckFontEmbedded", kEmbeddedBound},
    {1181, "GMOvCheckFontEmbedded", kEmbeddedBound},
    {1182, "GMOvCheckFontEmbedded", kEmbeddedBound},
    {1183, "GMOvCheckFontEmbedded", kEmbeddedBound},
    {1184, "GMOvCheckFontComplSubset", kSubsetBound},
    {1185, "GMOvCheckFontComplSubset", kSubsetBound},
    {3301,
     "GMOvCheckOpenTypeEmbedded",
     {{"MustBeOpenTypeEmbedded", Kind::kCombo, "MustBeOpenTypeEmbedded", {"true", "false"}}}},
    {3302,
     "GMOvSelectOpenTypeEmbedded",
     {{"MustBeOpenTypeEmbedded", Kind::kCombo, "MustBeOpenTypeEmbedded", {"true", "false"}}}},
    {4324,
     "GMOvCheckMissingCharacters",
     {{"CheckRemovedBySubsetting", Kind::kBox, "CheckRemovedBySubsetting", {}}}},
    {1035, "GMOvChangeUnEmbed", {{"FailIfUnsafe", Kind::kBox, "FailIfUnsafe", {}}}},
    {1037, "GMOvChangeUnEmbed", {{"FailIfUnsafe", Kind::kBox, "FailIfUnsafe", {}}}},
    {3126, "GMOvCheckFontByName", kNameBound},
    {1230, "GMOvSelectFontName", kNameBound},
    {1234,
     "GMOvSelectFontEmbedded",
     {{"MustBeEmbedded", Kind::kRadio, "MustBeEmbedded", {"true", "false"}}}},
    {1238, "GMOvSelectFontType", kTypeBound},
};

// The font-type check's id of each type code.
int32_t IdOfCode(const std::string& code) {
    // Pairs each stored code with the id the check must carry for it, for instance code 5 with
    // 1131 and code 7 with 3305. The ids do not rise with the codes, so they have to be looked up
    // and cannot be calculated.
    const struct {
        const char* code;
        int32_t id;
    } ids[] = {{"1", 1129}, {"2", 1132}, {"3", 1128}, {"4", 1130},
               {"5", 1131}, {"6", 3304}, {"7", 3305}};
    for (const auto& row : ids) {
        // One side is a std::string, so this compares the characters and not two addresses.
        if (code == row.code)
            return row.id;
    }
    // Zero is the id of no row, so an unknown code fails the comparison with the action's id.
    return 0;
}

// The defaults of an action are compared first, while the visitor is still untouched. Then each
// widget is driven on a new pane. For the font type checks, a change of type must also change the
// action's id, and the test follows that id into the written record.
TEST_F(GMOvFontPropertyPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // The name is wrapped in a std::string so that the text is compared and not the pointer.
        // The font type select, 1238, has the same widget but another class, so its id is not held
        // to the table.
        const bool typeCheck = std::string(c.paneClass) == "GMOvCheckFontType";
        {
            // The defaults, shown without a write.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // ValueText gives "?" when it has no text for a value. Excluding it here means
                // that the next line compares the widget with a real value.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
                if (typeCheck) {
                    // A new font type check must already agree with its own id: 1129 has to start
                    // with code 1 and 1131 with code 5.
                    EXPECT_EQ(IdOfCode(stored), c.id);
                }
            }
        }
        // Both flags are read before anything is driven, since the comparison at the end needs
        // their values from before the type changed. Actions without these keys never use the two
        // texts.
        const std::string doubleByte = ValueText(*visitor, "IgnoreDoubleByte");
        const std::string openType = ValueText(*visitor, "IgnoreEmbedAsOpenType");
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                // Created once the pane stands, so that only the changes made by Drive are
                // counted.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            const auto rebuilt = Build(visitor.get());
            // A font type check arrives here with a different id from the one it was created with.
            // That new id must still lead to the same pane class.
            ASSERT_STREQ(rebuilt->metaObject()->className(), c.paneClass);
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
            if (typeCheck) {
                // The action's id follows the chosen type; the flags without widgets stay.
                EXPECT_EQ(visitor->GetID(), IdOfCode(expected));
                // The record has to carry the new id as well. If it kept the old one, the action
                // would come back with a type that contradicts its id.
                EXPECT_EQ(read->GetID(), IdOfCode(expected));
                EXPECT_EQ(ValueText(*read, "IgnoreDoubleByte"), doubleByte);
                EXPECT_EQ(ValueText(*read, "IgnoreEmbedAsOpenType"), openType);
                // Without these two checks, a pair of "?" texts would compare equal above and
                // prove nothing about the flags.
                EXPECT_NE(doubleByte, "?");
                EXPECT_NE(openType, "?");
            }
        }
    }
}

// "TrueType" chosen on the Type 1 check turns it into the TrueType check, with the same pane.
TEST_F(GMOvFontPropertyPanesTest, TrueTypeChosenOnTheType1CheckReopensAsTheTrueTypeCheck) {
    // Here the switch of type is followed with fixed numbers: id 1129 with code 1 becomes id 1131
    // with code 5.
    const auto visitor = Create<GOVisitorBase>(1129);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        auto* type = Find<QComboBox>(pane.get(), QStringLiteral("FontType"));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->currentText(), QStringLiteral("Type 1"));
        // The combo stood at index 1, "Type 1", so this is a real change of index and is
        // signalled.
        type->setCurrentIndex(0);
        EXPECT_EQ(type->currentText(), QStringLiteral("TrueType"));
    }
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "FontType"), 5);
    EXPECT_EQ(visitor->GetID(), 1131);
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetID(), 1131);
    // Built on the action that was read back, so the pane depends on the record alone and not on
    // the visitor that was edited.
    const auto pane = Build(read.get());
    EXPECT_STREQ(pane->metaObject()->className(), "GMOvCheckFontType");
    auto* type = Find<QComboBox>(pane.get(), QStringLiteral("FontType"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentIndex(), 0);
}

// The texts of each pane: its labels, its check and radio buttons, its push buttons and its
// popup's items, in order.
TEST_F(GMOvFontPropertyPanesTest, PanesShowTheirTexts) {
    // The order matters beyond the display, because the positions correspond to the stored codes
    // 5, 1, 2, 4, 7, 6 and 3.
    const QStringList checkTypes = {"TrueType",
                                    "Type 1",
                                    "Type 3",
                                    "Multiple Master",
                                    "Composite TT",
                                    "Composite T1",
                                    "Composite (all types)"};
    // One row for each kind of pane, not for each id: 1128 speaks for all seven font type checks
    // and 1180 for the four embedding checks. The buttons column takes check boxes, radio buttons
    // and push buttons together, in the order in which they are found.
    const struct {
        int32_t id;
        QStringList labels;
        QStringList buttons;
        QStringList items;
    } cases[] = {
        {1128, {"Font must not be"}, {}, checkTypes},
        {1180, {"Font", "be embedded"}, {}, {"must", "must not"}},
        {1184, {"Font must be"}, {}, {"complete", "subset"}},
        {3301, {"Embedded font", "be OpenType"}, {}, {"must", "must not"}},
        {3302, {"Select embedded fonts that", "OpenType"}, {}, {"are", "are not"}},
        {4324, {}, {"Check glyphs that were removed by subsetting"}, {}},
        {1035, {}, {"Fail if resulting font is unsafe"}, {}},
        {3126, {"Check for font"}, {"Font Picker", "Use regular expressions"}, {}},
        {1230, {"Font"}, {"Font Picker", "Use regular expressions"}, {}},
        {3188, {"Font", "from font vendor"}, {}, {"must be", "must not be"}},
        {1038, {"Embed font: "}, {}, {"subset", "completely"}},
        {1234,
         {"OpenType embedded fonts will be included in this selection."},
         {"Select embedded fonts", "Select unembedded fonts"},
         {}},
        {1238,
         {"Select text lines using a", "font"},
         {},
         {"TrueType", "Type 1", "Type 3", "Multiple Master", "Composite TT", "Composite T1",
          "Composite (all types)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        QStringList labels;
        for (const QLabel* label : pane->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_EQ(labels, c.labels);
        QStringList buttons;
        // The variable switches of the bound widgets are tool buttons of their own.
        for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>()) {
            // Buttons without text are skipped too, as they have nothing to compare.
            if (!qobject_cast<const QToolButton*>(button) && !button->text().isEmpty())
                buttons << button->text();
        }
        // Joined into one line so that a mismatch prints as two readable strings. The order still
        // counts, and an empty list becomes an empty string.
        EXPECT_EQ(buttons.join('|').toStdString(), c.buttons.join('|').toStdString());
        QStringList items;
        // Panes without a popup keep an empty list and match the rows that expect none.
        if (const auto* combo = pane->findChild<QComboBox*>()) {
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
        }
        EXPECT_EQ(items, c.items);
    }
}

// A stored type code selects its item in the check and the select; one outside 1..7 none, and
// showing it writes nothing.
TEST_F(GMOvFontPropertyPanesTest, StoredTypeCodesSelectTheirItems) {
    // 0 and 8 are the nearest codes outside the valid range. The others show that code and
    // position are independent: code 3 sits at index 6 and code 7 at index 4.
    const struct {
        int32_t stored;
        int shown;
        const char* text;
    } cases[] = {{0, -1, ""},
                 {8, -1, ""},
                 {5, 0, "TrueType"},
                 {1, 1, "Type 1"},
                 {4, 3, "Multiple Master"},
                 {7, 4, "Composite TT"},
                 {3, 6, "Composite (all types)"}};
    for (int32_t id : {1129, 1238}) {
        const auto action = Create<GOVisitorBase>(id);
        ASSERT_NE(action, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " " << c.stored);
            // Made anew for each code, so that the write count checked below belongs to this code
            // alone.
            const auto visitor = Mimic(*action);
            visitor->Declare<int32_t>("FontType", c.stored);
            const auto pane = Build(visitor.get());
            auto* type = Find<QComboBox>(pane.get(), QStringLiteral("FontType"));
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(type->currentIndex(), c.shown);
            EXPECT_EQ(type->currentText(), QString::fromLatin1(c.text));
            // Declaring the value is not counted as a write, so any count above zero comes from
            // the pane itself while it was being built.
            EXPECT_EQ(visitor->mWriteCount, 0);
        }
    }
}

// "MustBeEmbedded" and "MustBeOpenTypeEmbedded" shown both ways, in the checks and the selects.
TEST_F(GMOvFontPropertyPanesTest, EmbeddingAndOpenTypeShownBothWays) {
    // The texts are listed by meaning and not by position. For 1184 true is "subset", the second
    // item, whereas in the other popups true is the first.
    const struct {
        int32_t id;
        const char* key;
        const char* trueText;
        const char* falseText;
    } cases[] = {{1180, "MustBeEmbedded", "must", "must not"},
                 {1183, "MustBeEmbedded", "must", "must not"},
                 {3301, "MustBeOpenTypeEmbedded", "must", "must not"},
                 {3302, "MustBeOpenTypeEmbedded", "are", "are not"},
                 {1184, "MustBeSubsetted", "subset", "complete"},
                 {1234, "MustBeEmbedded", "Select embedded fonts", "Select unembedded fonts"}};
    for (const auto& c : cases) {
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // Both values are declared in turn, so a pane that showed a fixed item would fail for one
        // of them.
        for (bool value : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.id << " " << value);
            const auto visitor = Mimic(*action);
            visitor->Declare<bool>(c.key, value);
            const auto pane = Build(visitor.get());
            const QString expected = QString::fromLatin1(value ? c.trueText : c.falseText);
            // The select 1234 offers two radio buttons where the others have a popup. The text of
            // the checked one is collected, and if none is checked the string stays empty and the
            // comparison fails.
            if (c.id == 1234) {
                QString checked;
                for (const QRadioButton* button : pane->findChildren<QRadioButton*>()) {
                    if (button->isChecked())
                        checked = button->text();
                }
                EXPECT_EQ(checked, expected);
            } else {
                // The combo's object name is the key it is bound to, so the key serves for the
                // lookup as well.
                auto* combo = Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
                ASSERT_NE(combo, nullptr);
                EXPECT_EQ(combo->currentText(), expected);
            }
            EXPECT_EQ(visitor->mWriteCount, 0);
        }
    }
}

// The vendor pair: an empty name and true show an empty field and "must be"; one typed letter
// stores that letter with true, "must not be" then stores it with false; every change commits.
TEST_F(GMOvFontPropertyPanesTest, VendorControlsStoreTheirPairTogether) {
    const auto visitor = Create<GOVisitorBase>(3188);
    ASSERT_NE(visitor, nullptr);
    // The start is set explicitly to an empty name and true, so the test does not depend on the
    // action's own defaults.
    visitor->SetSetting(
        GBuffer("CheckFontData"),
        GSharedObject<GValueImp>(new GConcreteValueImp<VendorPair>(VendorPair(GString(""), true))));
    visitor->LoadSettings();
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckFontVendor");
        // Two widgets edit the one key. The combo carries the plain key as its object name and the
        // text field carries it with "#2" added, which keeps the two lookups apart.
        auto* sense = Find<QComboBox>(pane.get(), QStringLiteral("CheckFontData"));
        auto* vendor = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("CheckFontData#2"));
        ASSERT_TRUE(sense && vendor);
        EXPECT_EQ(vendor->text(), QString());
        EXPECT_EQ(vendor->minimumWidth(), 120);
        EXPECT_EQ(vendor->maximumWidth(), 120);
        EXPECT_EQ(sense->currentIndex(), 0);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // The whole text arrives in one step, so exactly one commit is expected. The letter must
        // be stored together with the true that the combo still shows.
        vendor->setText(QStringLiteral("A"));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(SettingOf<VendorPair>(*visitor, "CheckFontData"), VendorPair(GString("A"), true));
        // The other half of the pair changes now. The write must take the name from the field, so
        // ("A", true) becomes ("A", false) and the letter is not lost.
        sense->setCurrentIndex(1);
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(SettingOf<VendorPair>(*visitor, "CheckFontData"),
                  VendorPair(GString("A"), false));
    }
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<VendorPair>(*read, "CheckFontData"), VendorPair(GString("A"), false));
    // Both halves must also survive the record, so the second pane is built on the action that was
    // read back.
    const auto pane = Build(read.get());
    auto* sense = Find<QComboBox>(pane.get(), QStringLiteral("CheckFontData"));
    auto* vendor = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("CheckFontData#2"));
    ASSERT_TRUE(sense && vendor);
    EXPECT_EQ(sense->currentIndex(), 1);
    EXPECT_EQ(vendor->text(), QStringLiteral("A"));

    // Reading the pair writes nothing back.
    const auto mimic = Mimic(*visitor);
    // The values differ from those typed above, so what the pane shows next can only come from
    // this declaration.
    mimic->Declare<VendorPair>("CheckFontData", VendorPair(GString("Monotype"), false));
    const auto shown = Build(mimic.get());
    EXPECT_EQ(Find<GvvLineEditWithVariable>(shown.get(), QStringLiteral("CheckFontData#2"))->text(),
              QStringLiteral("Monotype"));
    EXPECT_EQ(Find<QComboBox>(shown.get(), QStringLiteral("CheckFontData"))->currentIndex(), 1);
    EXPECT_EQ(mimic->mWriteCount, 0);
}

// 1038 shows "subset"; "completely" turns the same action into 1034 and back; another id shows
// the first item and writes nothing.
TEST_F(GMOvFontPropertyPanesTest, EmbedFontChoiceIsTheActionsId) {
    const auto visitor = Create<GOVisitorBase>(1038);
    ASSERT_NE(visitor, nullptr);
    // The id is asked through this pointer, which shows that the choice alters the very action the
    // pane was given and does not put a new one in its place.
    GOVisitorBase* const same = visitor.get();
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvEmbedFont");
        auto* way = Find<QComboBox>(pane.get(), QStringLiteral("EmbedFont"));
        ASSERT_NE(way, nullptr);
        EXPECT_EQ(way->currentText(), QStringLiteral("subset"));
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // Index 1 is "completely". The choice has no key of its own to store, so the id is the
        // only place where it can be checked.
        way->setCurrentIndex(1);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(same->GetID(), 1034);
        // Read back while the action is still 1034. The next step returns it to 1038, and the
        // record of the changed id could no longer be tested.
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetID(), 1034);
        way->setCurrentIndex(0);
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(same->GetID(), 1038);
    }
    // The opposite start: an action created as 1034 must open on the second item without anyone
    // choosing it.
    const auto complete = Create<GOVisitorBase>(1034);
    ASSERT_NE(complete, nullptr);
    const auto pane = Build(complete.get());
    EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("EmbedFont"))->currentText(),
              QStringLiteral("completely"));
    // 1039 is neither of the two ids the pane switches between. The visitor is declared before its
    // pane, so it is destroyed after it.
    panetest::PaneTestVisitor other(1039);
    GMOvEmbedFont otherPane(&other, nullptr);
    // This is also what 1038 shows, so the index alone would not reveal a changed id. The next
    // line checks that the id stayed at 1039.
    EXPECT_EQ(Find<QComboBox>(&otherPane, QStringLiteral("EmbedFont"))->currentIndex(), 0);
    EXPECT_EQ(other.GetID(), 1039);
    // No load means that the pane committed nothing while it fell back to the first item.
    EXPECT_EQ(other.mLoadCount, 0);
}

// Typing a name stores it as text; the name field is at least 120 wide.
TEST_F(GMOvFontPropertyPanesTest, TypedFontNameIsStoredAsText) {
    // The two actions start differently: the check with no name and the select with "Courier".
    // Both starting values must appear in the field before anything is typed.
    const struct {
        int32_t id;
        const char* initial;
    } cases[] = {{3126, ""}, {1230, "Courier"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(ValueText(*visitor, "FontName"), "?") << "the name is text, not bytes";
        EXPECT_EQ(SettingOf<GString>(*visitor, "FontName"), GString(c.initial));
        {
            const auto pane = Build(visitor.get());
            auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontName"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QString::fromLatin1(c.initial));
            // Only the minimum is checked here. The vendor field is fixed at 120, while this test
            // sets no upper limit for the name.
            EXPECT_EQ(name->minimumWidth(), 120);
            // The characters of the pattern must be stored exactly as typed, whatever the state of
            // the "RegularExpression" box.
            name->setText(QStringLiteral("Times.*"));
            EXPECT_EQ(SettingOf<GString>(*visitor, "FontName"), GString("Times.*"));
        }
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<GString>(*read, "FontName"), GString("Times.*"));
        // Closes the circle: typed text, stored setting, written record, new action, and the field
        // of a new pane.
        const auto rebuilt = Build(read.get());
        EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("FontName"))->text(),
                  QStringLiteral("Times.*"));
    }
}

// The font picker over page fonts of a test tool: Apply and OK each store the picked name, first
// through SetSetting (then committed), then once more through the field; a picked name
// overwrites a typed pattern and keeps "RegularExpression"; Cancel stores nothing.
class GMOvFontNamePickerTest : public GMOvFontPropertyPanesTest {
protected:
    void SetUp() override {
        // Offers two page fonts, and these names are the rows that SelectRow looks for. The
        // factory has to be in place before a test opens the picker.
        SetFontPickerToolFactory(new fontpickertest::TestToolFactory(
            {GotFont(GString("Page-Font-A"), 0, nullptr, nullptr),
             GotFont(GString("Page-Font-B"), 0, nullptr, nullptr)},
            {}, false));
    }
    // The factory is set through a free function and is not part of the fixture, so it is taken
    // away again to keep these page fonts out of later tests.
    void TearDown() override { SetFontPickerToolFactory(nullptr); }

    // Makes the row with this name the current one in the page tab, which the picker's buttons
    // then act on. A failed ASSERT inside a helper only leaves the helper, so the calling code
    // runs on after it.
    static void SelectRow(GovFontPickerWindow* picker, const char* name) {
        ASSERT_NE(picker->GetPageTab(), nullptr);
        QTreeWidget* list = picker->GetPageTab()->GetList();
        // Goes through the top level rows and compares the first column only.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == QString::fromLatin1(name))
                list->setCurrentItem(list->topLevelItem(i));
        }
        ASSERT_NE(list->currentItem(), nullptr) << name;
    }
};

// Follows two picks in one opening of the window, Apply with the first font and then OK with the
// second, and counts what each of them writes. A second opening ends with Cancel and must leave
// all of it as it was.
TEST_F(GMOvFontNamePickerTest, PickedNamesAreStoredThroughTheSettingAndTheField) {
    for (int32_t id : {3126, 1230}) {
        SCOPED_TRACE(id);
        const auto action = Create<GOVisitorBase>(id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        // Switched on beforehand, so that the test would notice a pick that cleared the option.
        visitor->Declare<bool>("RegularExpression", true);
        const auto pane = Build(visitor.get());
        auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontName"));
        auto* picker = Find<QPushButton>(pane.get(), QStringLiteral("FontPicker"));
        auto* regular =
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("RegularExpression"));
        ASSERT_TRUE(name && picker && regular);
        // A typed pattern comes first, so the pick has something to overwrite.
        name->setText(QStringLiteral("Hel.*"));
        ASSERT_EQ(visitor->Get<GString>("FontName"), GString("Hel.*"));
        // Both counters are noted after the typing, since that also writes. The differences
        // further down then belong to the two picks alone.
        const int32_t writes = visitor->mWriteCount;
        const int32_t loads = visitor->mLoadCount;
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));

        std::vector<std::string> storedAtApply;
        {
            // The driver is set up before the click, because the click opens a modal window and
            // does not return until it closes. The steps inside run while that window is open.
            uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
                EXPECT_EQ(window->windowTitle(), QStringLiteral("Select Font Name"));
                ASSERT_NE(window->GetApplyButton(), nullptr);
                SelectRow(window, "Page-Font-A");
                window->GetApplyButton()->click();
                // Recorded while the window is still open, which shows that Apply stores at once.
                // The setting comes first and the field's text second, and both must hold the
                // first font.
                storedAtApply.push_back(fontpickertest::Utf8(visitor->Get<GString>("FontName")));
                storedAtApply.push_back(name->text().toStdString());
                // A different font for OK, so that its result cannot be mistaken for what Apply
                // had stored.
                SelectRow(window, "Page-Font-B");
                window->GetOkButton()->click();
            });
            picker->click();
            // If the window never opened, none of the checks inside the driver would run and their
            // absence would go unnoticed. This line turns that into a failure.
            EXPECT_TRUE(driver.Ran());
        }
        // Two entries from the one Apply: the stored name and the name in the field.
        EXPECT_EQ(storedAtApply, (std::vector<std::string>{"Page-Font-A", "Page-Font-A"}));
        EXPECT_EQ(visitor->Get<GString>("FontName"), GString("Page-Font-B"));
        EXPECT_EQ(name->text(), QStringLiteral("Page-Font-B"));
        EXPECT_TRUE(regular->isChecked());
        EXPECT_TRUE(visitor->Get<bool>("RegularExpression"));
        // Each pick: the setting, then the field's binding.
        EXPECT_EQ(visitor->mWriteCount - writes, 4);
        // Each pick commits itself once, and its field's change once more.
        EXPECT_EQ(visitor->mLoadCount - loads, 4);
        // Two picks with two commits each, one for the setting and one for the field's change,
        // make four signals. They match the count of loads.
        EXPECT_EQ(changed.count(), 4);

        // Cancel stores nothing.
        const int32_t before = visitor->mWriteCount;
        {
            uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
                // A row is selected before Cancel, so there is a choice that has to be dropped.
                // Cancelling with nothing selected would prove less.
                SelectRow(window, "Page-Font-A");
                window->GetButtons()->button(QDialogButtonBox::Cancel)->click();
            });
            picker->click();
            EXPECT_TRUE(driver.Ran());
        }
        // The count stands still, so Cancel does not even write the old name again. The checks
        // after it confirm that the last accepted font remains in the setting and in the field.
        EXPECT_EQ(visitor->mWriteCount, before);
        EXPECT_EQ(visitor->Get<GString>("FontName"), GString("Page-Font-B"));
        EXPECT_EQ(name->text(), QStringLiteral("Page-Font-B"));
    }
}

// The real select and check keep the picked name as text through their record.
TEST_F(GMOvFontNamePickerTest, PickedNameReadsBack) {
    for (int32_t id : {3126, 1230}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
                SelectRow(window, "Page-Font-B");
                window->GetOkButton()->click();
            });
            // Returns only after the driver has pressed OK, so the name is already stored when the
            // pane goes out of scope.
            Find<QPushButton>(pane.get(), QStringLiteral("FontPicker"))->click();
            EXPECT_TRUE(driver.Ran());
        }
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<GString>(*read, "FontName"), GString("Page-Font-B"));
    }
}

// A key of another type stops the build with the general exception; the factory shows the
// action without its options instead.
TEST_F(GMOvFontPropertyPanesTest, KeysOfAnotherTypeStopTheBuild) {
    // The rows include values that would convert without trouble in C++, such as 1 for a yes/no
    // option, because a pane must refuse any type but its own. 3188 appears twice: its key holds a
    // pair, and neither a lone text nor a lone yes/no may stand in for it.
    const struct {
        int32_t id;
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {1129, "FontType", new GConcreteValueImp<bool>(true)},
        {1238, "FontType", new GConcreteValueImp<double>(5)},
        {1180, "MustBeEmbedded", new GConcreteValueImp<int32_t>(1)},
        {1184, "MustBeSubsetted", new GConcreteValueImp<int32_t>(1)},
        {3301, "MustBeOpenTypeEmbedded", new GConcreteValueImp<int32_t>(0)},
        {3302, "MustBeOpenTypeEmbedded", new GConcreteValueImp<GString>(GString("true"))},
        {4324, "CheckRemovedBySubsetting", new GConcreteValueImp<int32_t>(1)},
        {1035, "FailIfUnsafe", new GConcreteValueImp<double>(1)},
        {3126, "RegularExpression", new GConcreteValueImp<int32_t>(1)},
        {1230, "RegularExpression", new GConcreteValueImp<GString>(GString("yes"))},
        {3188, "CheckFontData", new GConcreteValueImp<GString>(GString("Adobe"))},
        {3188, "CheckFontData", new GConcreteValueImp<bool>(true)},
        {1234, "MustBeEmbedded", new GConcreteValueImp<int32_t>(1)},
    };
    for (const auto& c : cases) {
        // Gives the row's raw pointer its owner before anything that could end the turn, and the
        // holder keeps the value alive for both builds below.
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        // Comes after the copy from the real action, so the remaining keys keep their proper types
        // and only this one can stop the build.
        visitor->DeclareValue(c.key, held);
        // Stays at zero when a constructor throws nothing, and the comparison with 2450 then
        // fails.
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> pane;
            // Each class is constructed directly. Through the factory the exception would be
            // turned into the substitute pane, and its error id could not be read.
            switch (c.id) {
            case 1129:
                pane = std::make_unique<GMOvCheckFontType>(visitor.get(), nullptr);
                break;
            case 1238:
                pane = std::make_unique<GMOvSelectFontType>(visitor.get(), nullptr);
                break;
            case 1180:
                pane = std::make_unique<GMOvCheckFontEmbedded>(visitor.get(), nullptr);
                break;
            case 1184:
                pane = std::make_unique<GMOvCheckFontComplSubset>(visitor.get(), nullptr);
                break;
            case 3301:
                pane = std::make_unique<GMOvCheckOpenTypeEmbedded>(visitor.get(), nullptr);
                break;
            case 3302:
                pane = std::make_unique<GMOvSelectOpenTypeEmbedded>(visitor.get(), nullptr);
                break;
            case 4324:
                pane = std::make_unique<GMOvCheckMissingCharacters>(visitor.get(), nullptr);
                break;
            case 1035:
                pane = std::make_unique<GMOvChangeUnEmbed>(visitor.get(), nullptr);
                break;
            case 3126:
                pane = std::make_unique<GMOvCheckFontByName>(visitor.get(), nullptr);
                break;
            case 1230:
                pane = std::make_unique<GMOvSelectFontName>(visitor.get(), nullptr);
                break;
            case 3188:
                pane = std::make_unique<GMOvCheckFontVendor>(visitor.get(), nullptr);
                break;
            case 1234:
                pane = std::make_unique<GMOvSelectFontEmbedded>(visitor.get(), nullptr);
                break;
            default:
                // Leaves the test at once if a table row has no constructor in this switch.
                FAIL() << "no pane for the case";
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The constructor must fail before it writes anything, so the action is not altered by a
        // pane that could not be built.
        EXPECT_EQ(visitor->mWriteCount, 0);

        // The second way in, with the wrong value unchanged: the factory must return a pane and
        // not let the exception through.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        // The cast gives null for every other pane class, so this fails if the factory built the
        // normal pane after all.
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovfontpropertypanestest
