// The panes of the PDF/X and PDF/A identity actions that bind popups and check boxes over their
// real visitors: the PDF version fix, the PDF/X version key fix and check, the trapnet check,
// the trapped-flag check, the output-intent check and the two output-intent removals; and the
// two version panes of the PDF-version check and select, whose kind popup carries the chosen
// version over to its counterpart. Each pane shows its action's defaults, each widget writes the
// value it stands for, the rebuilt pane shows it and the written record reads back.
#include "core/localization/GLanguageSwitcher.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckDocTrapFlag.h"
#include "ui/check-action-panes/GMOvCheckOutputIntent.h"
#include "ui/check-action-panes/GMOvCheckPDFVersion.h"
#include "ui/check-action-panes/GMOvCheckPDFXTrapnet.h"
#include "ui/check-action-panes/GMOvCheckPDFXVersionKey.h"
#include "ui/fix-action-panes/GMOvChangePDFVersion.h"
#include "ui/fix-action-panes/GMOvChangePDFXVersionKey.h"
#include "ui/fix-action-panes/GMOvChangeRemoveOutputIntent.h"
#include "ui/fix-action-panes/GMOvChangeRemoveSpecificOutputIntentKeys.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvPDFXOutputIntent.h"
#include "ui/select-action-panes/GMOvSelectPDFVersion.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <iterator>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpdfxidentitypanestest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;

// One entry is enough: the tests need the languages to have a table so that they can be switched
// to, not to have translated texts.
const GStringTableBuiltInEntry kPDFXIdentityOtherLanguage[] = {{450200, "-"}};

// Fixture that makes two further languages available for the suite and returns to the default
// language after each test.
class GMOvPDFXIdentityPanesTest : public panetest::LandedPaneTest {
protected:
    static void SetUpTestSuite() {
        // The base set-up comes first, and the extra string tables are registered on top of what
        // it prepares.
        LandedPaneTest::SetUpTestSuite();
        // Languages with a table of their own, so that they can become current.
        for (const char* code : {"jaJA", "deDE"})
            RegisterStringTable(code, "UTF8Encoding", kPDFXIdentityOtherLanguage,
                                int32_t(std::size(kPDFXIdentityOtherLanguage)), false);
    }
    // GoogleTest runs this even when an assertion has ended the test early, so a language left
    // current by one test cannot change the texts that the next one compares.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }
};

// Writes the setting only. The tests that need the action itself to hold the value call
// LoadSettings before they build the pane.
void StoreLong(GOVisitorBase& visitor, const char* key, int32_t value) {
    visitor.SetSetting(GBuffer(key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
}

// A null combo box gives an empty list, so a comparison fails with a readable difference instead
// of crashing.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Searches the pane at any depth. The popup and check box tests compare the whole list, so an
// additional label fails them.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The position in this list is also the stored value, 0 to 4, for "ReadFrom".
const QStringList kSources = {"most recent metadata location", "XMP metadata stream",
                              "info dictionary", "both metadata locations",
                              "any metadata location"};
// Shared by the three PDF/X version popups and matched by position with the codes in the next
// table, so an entry added to one needs its partner in the other.
const QStringList kPDFXStandards = {"PDF/X-1a:2001", "PDF/X-3:2002", "PDF/X-1a:2003",
                                    "PDF/X-3:2003",  "PDF/X-4",      "PDF/X-4p",
                                    "PDF/X-6",       "PDF/X-6p"};
// The codes are not the item numbers throughout: they jump from 5 to 8, so "PDF/X-6" at item 6
// stores 8 and "PDF/X-6p" at item 7 stores 9.
const std::vector<int32_t> kPDFXCodes = {0, 1, 2, 3, 4, 5, 8, 9};

// The key names both the setting and the combo box bound to it. Items and values must have the
// same length, because the test walks the values and uses each position as an item number.
struct PopupCase {
    const char* key;
    QStringList items;
    // Item i stores values[i].
    std::vector<int32_t> values;
};

// The labels are the complete expected list in the order the pane yields them, and each popup is
// expected to account for one handler.
struct PopupPaneCase {
    int32_t id;
    const char* paneClass;
    QStringList labels;
    std::vector<PopupCase> popups;
};

// Numbering differs between popups: "TrappedFlag" stores 1 to 3 for items 0 to 2, while "ReadFrom"
// stores its item number unchanged.
const PopupPaneCase kPopupPanes[] = {
    {3207,
     "GMOvChangePDFVersion",
     {"Change PDF version to"},
     {{"MajorMinor",
       {"PDF 1.2", "PDF 1.3", "PDF 1.4", "PDF 1.5", "PDF 1.6", "PDF 1.7", "PDF 2.0"},
       // "PDF 2.0" is 200, not 108.
       {102, 103, 104, 105, 106, 107, 200}}}},
    {3168,
     "GMOvChangePDFXVersionKey",
     {"Change PDF/X version key to"},
     {{"Version", kPDFXStandards, kPDFXCodes}}},
    {3167,
     "GMOvCheckPDFXVersionKey",
     {"PDF/X version key must be"},
     {{"Version", kPDFXStandards, kPDFXCodes}}},
    {3170,
     "GMOvCheckPDFXTrapnet",
     {"Trapnet annotations must conform to requirements of"},
     {{"CheckPDFX", kPDFXStandards, kPDFXCodes}}},
    {3125,
     "GMOvCheckDocTrapFlag",
     {"Trap flag must not be", "Read value from"},
     {{"TrappedFlag", {"unknown", "true", "false"}, {1, 2, 3}},
      {"ReadFrom", kSources, {0, 1, 2, 3, 4}}}},
};

// Turns a stored value into the item expected to show it. For "MajorMinor", 200 gives 6 and 108
// gives -1, which is also what a QComboBox reports when nothing is selected.
int IndexOf(const PopupCase& c, int32_t value) {
    for (size_t i = 0; i < c.values.size(); ++i) {
        if (c.values[i] == value)
            return int(i);
    }
    return -1;
}

// Every item of every popup once: the key takes the item's value, the rebuilt pane shows the
// item and an action read from the written record holds the value.
TEST_F(GMOvPDFXIdentityPanesTest, EachPopupItemStoresItsValueAndReadsBack) {
    for (const PopupPaneCase& pc : kPopupPanes) {
        SCOPED_TRACE(pc.id);
        const auto visitor = Create<GOVisitorBase>(pc.id);
        ASSERT_NE(visitor, nullptr);
        {
            // This pane serves only for looking at the defaults. Its block ends before the editing
            // starts, so it is gone when the next panes are bound to the visitor.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), pc.paneClass);
            const auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
            ASSERT_NE(visitorPane, nullptr);
            EXPECT_EQ(visitorPane->HandlerCount(), int(pc.popups.size()));
            EXPECT_EQ(LabelsOf(pane.get()), pc.labels);
            for (const PopupCase& c : pc.popups) {
                auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
                ASSERT_NE(combo, nullptr) << c.key;
                EXPECT_EQ(ItemsOf(combo), c.items);
                // The expected item is computed from the action's own setting, so the check
                // follows the action's default instead of repeating it here.
                EXPECT_EQ(combo->currentIndex(), IndexOf(c, SettingOf<int32_t>(*visitor, c.key)))
                    << "the default's item of " << c.key;
            }
        }
        for (const PopupCase& c : pc.popups) {
            for (size_t item = 0; item < c.values.size(); ++item) {
                SCOPED_TRACE(testing::Message() << c.key << " " << item);
                {
                    const auto pane = Build(visitor.get());
                    auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
                    ASSERT_NE(combo, nullptr);
                    // Moves to a neighbouring item first, because choosing the current item again
                    // makes Qt signal nothing. The modulo wraps the last one: of 7 items, item 6
                    // starts from (6 + 1) % 7 = 0.
                    combo->setCurrentIndex(int(item + 1) % int(c.values.size()));
                    // The spy is created after the preparatory move, so it counts only the
                    // selection under test. Exactly one signal is expected, which also catches a
                    // popup that reports its change twice.
                    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                    combo->setCurrentIndex(int(item));
                    EXPECT_EQ(changed.count(), 1);
                    EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.values[item]);
                }
                // The edited pane has been destroyed by now, so the item shown here can only come
                // from the visitor's setting.
                const auto rebuilt = Build(visitor.get());
                auto* combo = rebuilt->findChild<QComboBox*>(QString::fromLatin1(c.key));
                ASSERT_NE(combo, nullptr);
                EXPECT_EQ(combo->currentIndex(), int(item));
                // Checks the longer way as well: the value must survive being written to a record
                // and read into another action.
                const auto read = ReadBackStored(*visitor);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(SettingOf<int32_t>(*read, c.key), c.values[item]);
            }
        }
    }
}

// Stored values no item stands for show no item and stay stored.
TEST_F(GMOvPDFXIdentityPanesTest, ValuesWithoutAnItemShowNone) {
    // The values sit just outside or in the gaps of the tables: 101 lies below 102, 108 after 107,
    // 6 and 7 between the codes 5 and 8, and 10 past 9. "TrappedFlag" is tried on both sides of 1
    // to 3.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
    } cases[] = {{3207, "MajorMinor", 108}, {3207, "MajorMinor", 101}, {3168, "Version", 6},
                 {3168, "Version", 7},      {3167, "Version", 10},     {3170, "CheckPDFX", 6},
                 {3125, "TrappedFlag", 0},  {3125, "TrappedFlag", 4},  {3125, "ReadFrom", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        StoreLong(*visitor, c.key, c.stored);
        // The action takes the value in, as reading a stored list makes it.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        // Index -1 is Qt's state for no selection. Falling back to item 0 would show the user a
        // value that is not stored.
        EXPECT_EQ(combo->currentIndex(), -1);
        // Building must only read. A pane that wrote back what it shows would replace the unknown
        // value just by being opened.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.stored);
    }
}

// Text and key are kept apart because what the user reads can differ from the setting that is
// written, as with "Mixing Hints" and "RemoveMixingHints".
struct BoxCase {
    const char* text;
    const char* key;
};

// Each pane is expected to have exactly one label and one handler for each box.
struct BoxPaneCase {
    int32_t id;
    const char* paneClass;
    const char* label;
    std::vector<BoxCase> boxes;
};

// The same key, "Pages", is used by two of the actions under different texts, so both the text and
// the key are checked for each box.
const BoxPaneCase kBoxPanes[] = {
    // The box reads "Page" and writes "Pages".
    {4937,
     "GMOvCheckOutputIntent",
     "Log if an Output Intent is used on:",
     {{"Document", "Document"}, {"Page", "Pages"}}},
    {4936,
     "GMOvChangeRemoveOutputIntent",
     "Remove Output Intents from:",
     {{"Document", "Document"}, {"Pages", "Pages"}}},
    {4946,
     "GMOvChangeRemoveSpecificOutputIntentKeys",
     "Remove the following keys from Output Intents:",
     {{"Mixing Hints", "RemoveMixingHints"}, {"Spectral Data", "RemoveSpectralData"}}},
};

// Each box shows its key's default and, clicked, writes the other value and only that key; the
// rebuilt pane and the written record hold it.
TEST_F(GMOvPDFXIdentityPanesTest, EachCheckBoxWritesItsKeyAndReadsBack) {
    for (const BoxPaneCase& pc : kBoxPanes) {
        SCOPED_TRACE(pc.id);
        const auto visitor = Create<GOVisitorBase>(pc.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), pc.paneClass);
            EXPECT_EQ(LabelsOf(pane.get()), QStringList{QString::fromUtf8(pc.label)});
            EXPECT_EQ(qobject_cast<GMOvVisitorPane*>(pane.get())->HandlerCount(),
                      int(pc.boxes.size()));
        }
        // One visitor passes through all the boxes, so a box flipped in an earlier round stays
        // flipped. That is why the starting values are read again in each round.
        for (const BoxCase& box : pc.boxes) {
            SCOPED_TRACE(box.key);
            const bool before = SettingOf<bool>(*visitor, box.key);
            // Holds the value of each box, the clicked one included, so that its positions match
            // those of pc.boxes. The clicked one is skipped when comparing.
            std::vector<bool> others;
            for (const BoxCase& other : pc.boxes)
                others.push_back(SettingOf<bool>(*visitor, other.key));
            {
                const auto pane = Build(visitor.get());
                auto* check =
                    pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(box.key));
                ASSERT_NE(check, nullptr);
                EXPECT_EQ(check->text(), QString::fromUtf8(box.text));
                EXPECT_EQ(check->isChecked(), before);
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // Uses click() instead of setChecked() to go the way of a user, flipping whatever
                // state the default gave.
                check->click();
                EXPECT_EQ(changed.count(), 1);
            }
            EXPECT_EQ(SettingOf<bool>(*visitor, box.key), !before);
            for (size_t i = 0; i < pc.boxes.size(); ++i) {
                // Compares pointers, not texts. Both sides come from the same table row, so the
                // clicked box's entry is equal to itself and the others are not.
                if (pc.boxes[i].key != box.key) {
                    EXPECT_EQ(SettingOf<bool>(*visitor, pc.boxes[i].key), others[i]);
                }
            }
            // The flipped state must come back from the visitor alone, because the clicked pane no
            // longer exists.
            const auto rebuilt = Build(visitor.get());
            auto* check =
                rebuilt->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(box.key));
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->isChecked(), !before);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(SettingOf<bool>(*read, box.key), !before);
        }
    }
}

// The version panes of the check (1120) and the select (3206).
const int32_t kVersionPaneIds[] = {1120, 3206};
// The expected item numbers in the tests below are positions in this list: "5.0" is 3, "8.0" is 6,
// "9.1" is 9 and "X" is 10.
const QStringList kViewerVersions = {"2.1", "3.0", "4.0", "5.0", "6.0", "7.0",
                                     "8.0", "8.1", "9.0", "9.1", "X"};
// Plain "1.7" is item 6, its variants take items 7 to 12 and "2.0" is item 13. Inserting an entry
// shifts the numbers expected in the tests below.
const QStringList kPDFVersions = {"1.1",
                                  "1.2",
                                  "1.3",
                                  "1.4",
                                  "1.5",
                                  "1.6",
                                  "1.7",
                                  "1.7 (No Adobe Extensions)",
                                  "1.7 (Adobe Extension 1)",
                                  "1.7 (Adobe Extension 3)",
                                  "1.7 (Adobe Extension 5)",
                                  "1.7 (Adobe Extension 6)",
                                  "1.7 (Adobe Extension 8)",
                                  "2.0"};

// Borrowed pointers into a pane, valid only while that pane lives. A widget that is not found is
// null, so the tests assert before using them where the layout is in question.
struct VersionWidgets {
    QComboBox* kind;
    QComboBox* comparison;
    QComboBox* viewer;
    QComboBox* pdf;
};

VersionWidgets VersionWidgetsOf(const QWidget* pane) {
    return {pane->findChild<QComboBox*>(QStringLiteral("VersionKind")),
            pane->findChild<QComboBox*>(QStringLiteral("Operator")),
            pane->findChild<QComboBox*>(QStringLiteral("ViewerVersion")),
            pane->findChild<QComboBox*>(QStringLiteral("PDFVersion"))};
}

// The page the stacked pair shows: 0 the viewer list, 1 the PDF list.
int StackPage(const QWidget* pane) {
    // Returns -2 when there is no stack, because QStackedLayout itself uses -1 for an empty one.
    // Either value differs from the pages 0 and 1.
    const QStackedLayout* stack = pane->findChild<QStackedLayout*>();
    return stack ? stack->currentIndex() : -2;
}

// Both lists are positioned while building, not just the visible one: the list behind already
// shows the counterpart that a kind switch would bring up.
TEST_F(GMOvPDFXIdentityPanesTest, VersionPanesShowTheStoredVersionInBothLists) {
    // For a stored 13 the row reads: kind 1, so the PDF list is in front at item 6, "1.7", and the
    // viewer list behind it stands at item 6, "8.0". The two numbers index different lists and
    // agree here by chance.
    const struct {
        int32_t stored;
        int kind;
        int viewer;
        int pdf;
    } cases[] = {
        // "1.7": the PDF list, "8.0" behind it.
        {13, 1, 6, 6},
        // "2.0": "X" behind it.
        {15, 1, 10, 13},
        // "1.7 (Adobe Extension 6)": "9.1" behind it.
        {24, 1, 9, 11},
        // "5.0" with "1.4" behind it; "X" with "1.7 (Adobe Extension 8)".
        {4, 0, 3, 3},
        {19, 0, 10, 12},
        // No known code: the viewer kind with no item in either list.
        {0, 0, -1, -1},
        {99, 0, -1, -1},
    };
    for (int32_t id : kVersionPaneIds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " stored " << c.stored);
            const auto visitor = Create<GOVisitorBase>(id);
            ASSERT_NE(visitor, nullptr);
            StoreLong(*visitor, "Version", c.stored);
            // The action takes the value in, as reading a stored list makes it.
            visitor->LoadSettings();
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(),
                         id == 1120 ? "GMOvCheckPDFVersion" : "GMOvSelectPDFVersion");
            const VersionWidgets w = VersionWidgetsOf(pane.get());
            ASSERT_TRUE(w.kind && w.comparison && w.viewer && w.pdf);
            // The extra parentheses are needed because the preprocessor splits macro arguments at
            // commas that stand only inside braces.
            EXPECT_EQ(ItemsOf(w.kind), (QStringList{"Acrobat version", "PDF version"}));
            EXPECT_EQ(ItemsOf(w.comparison),
                      (QStringList{"less than", "less than or equal to", "equal to", "not equal to",
                                   "more than or equal to", "more than"}));
            EXPECT_EQ(ItemsOf(w.viewer), kViewerVersions);
            EXPECT_EQ(ItemsOf(w.pdf), kPDFVersions);
            EXPECT_TRUE(LabelsOf(pane.get()).contains(QStringLiteral("must be")));
            EXPECT_EQ(w.kind->currentIndex(), c.kind);
            // The kind's item number is also the number of the stack page, so a single expected
            // value serves both.
            EXPECT_EQ(StackPage(pane.get()), c.kind);
            EXPECT_EQ(w.viewer->currentIndex(), c.viewer);
            EXPECT_EQ(w.pdf->currentIndex(), c.pdf);
            // Filling and positioning the lists must not count as a user's choice. Otherwise
            // opening a pane would rewrite the version, most visibly for the unknown codes 0 and
            // 99.
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Version"), c.stored) << "the build wrote";
        }
    }
}

// Kind switches carry the version to its counterpart and store it; a version or a kind writes
// "Version" only, a comparison "Operator" only.
TEST_F(GMOvPDFXIdentityPanesTest, VersionPanesCarryTheVersionOverWhenTheKindChanges) {
    // Going to the other kind and back need not end at the start. 24 becomes 18, "9.1", and
    // returns as 23, because several PDF versions share one viewer version. 8 becomes 4 and does
    // return as 8.
    const struct {
        int32_t stored;
        // The kind chosen, then what is stored and shown after each choice.
        std::vector<int> kinds;
        // Entry i of codes and of shown belongs to entry i of kinds, so the three lists must be
        // equally long. Each first kind differs from the one the stored code opens with, since
        // choosing the current kind would signal nothing.
        std::vector<int32_t> codes;
        std::vector<QString> shown;
    } cases[] = {
        // 13 "1.7" becomes 14 "8.0", then 20, not 13.
        {13, {0, 1}, {14, 20}, {"8.0", "1.7 (No Adobe Extensions)"}},
        {24, {0, 1}, {18, 23}, {"9.1", "1.7 (Adobe Extension 5)"}},
        {8, {0, 1}, {4, 8}, {"5.0", "1.4"}},
        {15, {0, 1}, {19, 25}, {"X", "1.7 (Adobe Extension 8)"}},
        // A viewer version not shown: "2.0" is taken.
        {0, {1}, {15}, {"2.0"}},
    };
    for (int32_t id : kVersionPaneIds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " stored " << c.stored);
            const auto visitor = Create<GOVisitorBase>(id);
            ASSERT_NE(visitor, nullptr);
            StoreLong(*visitor, "Version", c.stored);
            visitor->LoadSettings();
            visitor->PublishValues();
            // Taken before the pane exists, so that a change by the build is noticed as well as
            // one by the kind switches.
            const int32_t storedOperator = SettingOf<int32_t>(*visitor, "Operator");
            const auto pane = Build(visitor.get());
            const VersionWidgets w = VersionWidgetsOf(pane.get());
            ASSERT_NE(w.kind, nullptr);
            for (size_t step = 0; step < c.kinds.size(); ++step) {
                SCOPED_TRACE(step);
                // A new spy for each step keeps the count at one per switch. A switch turns the
                // page, moves the list and stores the version, yet must report a single change.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                w.kind->setCurrentIndex(c.kinds[step]);
                EXPECT_EQ(changed.count(), 1);
                EXPECT_EQ(StackPage(pane.get()), c.kinds[step]);
                EXPECT_EQ(SettingOf<int32_t>(*visitor, "Version"), c.codes[step]);
                // Kind 0 brings the viewer list to the front and kind 1 the PDF list. The text is
                // read from the list the user now sees.
                const QComboBox* list = c.kinds[step] == 0 ? w.viewer : w.pdf;
                EXPECT_EQ(list->currentText(), c.shown[step]);
                EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operator"), storedOperator);
            }
            const auto rebuilt = Build(visitor.get());
            const VersionWidgets r = VersionWidgetsOf(rebuilt.get());
            // The kind is recovered from the version code: after the steps 13, 14, 20 the stored
            // 20 belongs to the PDF list, so the rebuilt pane opens with kind 1.
            EXPECT_EQ(r.kind->currentIndex(), c.kinds.back());
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(SettingOf<int32_t>(*read, "Version"), c.codes.back());
        }
    }
}

// The two settings are edited in turn on one pane, and after each edit the other one must be
// unchanged.
TEST_F(GMOvPDFXIdentityPanesTest, VersionPanesWriteVersionsAndComparisonsApart) {
    for (int32_t id : kVersionPaneIds) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        // Code 8 is "1.4" of the PDF list, so that list is in front when an item of it is chosen
        // further down.
        StoreLong(*visitor, "Version", 8);
        StoreLong(*visitor, "Operator", 3);
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        const VersionWidgets w = VersionWidgetsOf(pane.get());
        // The stored operator 3 appears as item 2, "equal to", since the codes start at 1.
        EXPECT_EQ(w.comparison->currentIndex(), 2);
        // Item i of the comparison stores i + 1.
        for (int item : {5, 0, 3}) {
            // Starting from item 2, the order 5, 0, 3 makes each selection a real change. It
            // stores 6, 1 and 4 in turn, which leaves 4 as the operator for the checks below.
            w.comparison->setCurrentIndex(item);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operator"), item + 1);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Version"), 8);
        }
        // "1.7 (Adobe Extension 3)" of the PDF list.
        w.pdf->setCurrentIndex(9);
        // Item 9 of the PDF list stores 22, so the codes are not item numbers here either. The
        // operator must still be the 4 from the last round.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Version"), 22);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operator"), 4);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, "Version"), 22);
        EXPECT_EQ(SettingOf<int32_t>(*read, "Operator"), 4);
    }
}

// The position of the comparison in the second row against the stacked pair: Japanese puts it
// after the version, every other language before.
TEST_F(GMOvPDFXIdentityPanesTest, JapaneseFollowsTheVersionWithTheComparison) {
    for (int32_t id : kVersionPaneIds) {
        for (const char* language : {"enUS", "deDE", "jaJA"}) {
            SCOPED_TRACE(testing::Message() << id << " " << language);
            const auto visitor = Create<GOVisitorBase>(id);
            ASSERT_NE(visitor, nullptr);
            // Declared outside the inner block, so that the pane outlives the language switcher
            // and its layout can be examined afterwards.
            std::unique_ptr<GMOvActionPane> pane;
            {
                // The order of the row is settled while the pane is built, so the language has to
                // be current at that moment. The switcher's life is limited to the build.
                GLanguageSwitcher switcher{GString(language)};
                pane = Build(visitor.get());
            }
            auto* column = qobject_cast<QVBoxLayout*>(pane->layout());
            ASSERT_NE(column, nullptr);
            // The second item of the column is the row that holds both the comparison and the
            // stacked pair. The cast gives null if that item is another kind of layout.
            auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(1)->layout());
            ASSERT_NE(row, nullptr);
            const VersionWidgets w = VersionWidgetsOf(pane.get());
            const int comparisonAt = row->indexOf(w.comparison);
            int stackAt = -1;
            // The stacked pair sits in the row as a nested layout, not as a widget, so it is found
            // by comparing each item's layout(), which is null for items that hold a widget.
            for (int i = 0; i < row->count(); ++i) {
                if (row->itemAt(i)->layout() == pane->findChild<QStackedLayout*>())
                    stackAt = i;
            }
            ASSERT_GE(comparisonAt, 0);
            ASSERT_GE(stackAt, 0);
            // Only the relative order matters, so spacing or other items in the row do not disturb
            // the test. Both positions were asserted to be found, as a -1 would make the
            // comparison meaningless.
            EXPECT_EQ(comparisonAt > stackAt, std::string(language) == "jaJA");
        }
    }
}

// A key of another type than the pane's stops the build with the general exception; the
// factory shows the action without its options instead.
TEST_F(GMOvPDFXIdentityPanesTest, KeysOfAnotherTypeStopTheBuild) {
    // boolKey tells the type the pane expects, so that the test can declare the other one. Each
    // row damages a single key of a single action.
    const struct {
        int32_t id;
        const char* key;
        bool boolKey;
    } cases[] = {
        {3207, "MajorMinor", false},
        {3168, "Version", false},
        {3167, "Version", false},
        {3170, "CheckPDFX", false},
        {3125, "TrappedFlag", false},
        {3125, "ReadFrom", false},
        {4937, "Document", true},
        {4937, "Pages", true},
        {4936, "Document", true},
        {4936, "Pages", true},
        {4946, "RemoveMixingHints", true},
        {4946, "RemoveSpectralData", true},
        {1120, "Version", false},
        {1120, "Operator", false},
        {3206, "Version", false},
        {3206, "Operator", false},
        {3173, "PDFXVersion", false},
        {3174, "PDFXVersion", false},
        {3175, "PDFXVersion", false},
        {3173, "CheckICCProfile", true},
        {3174, "CheckICCregistration", true},
        {3173, "Pages", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto real = Create<GOVisitorBase>(c.id);
        ASSERT_NE(real, nullptr);
        // Every key the action publishes, the one of the case with the wrong type.
        PaneTestVisitor test(c.id);
        const GOVisitorBase::Settings& settings = real->GetSettings();
        // Walks the occupied slots: Next gives the next used index from its argument on and a
        // negative number at the end, so passing i + 1 steps past the current entry.
        for (int32_t i = settings.Next(0); i >= 0; i = settings.Next(i + 1))
            test.DeclareSetting(settings.KeyAt(i), settings.ValueAt(i));
        // The action publishes the key (some keep theirs in their select).
        ASSERT_TRUE(real->HasSetting(GBuffer(c.key)));
        // Swaps the type: a bool key gets the int32_t 1, an int32_t key gets true. This follows
        // the copying, because the copied entry would otherwise put the right type back.
        if (c.boolKey)
            test.Declare(c.key, int32_t(1));
        else
            test.Declare(c.key, true);
        GOVisitorBase* visitor = &test;
        // Stays 0 if a constructor throws nothing, which then fails the comparison with 2450.
        int32_t errorId = 0;
        try {
            // Owned inside the try block, so a pane that is built against expectation is destroyed
            // before the visitor it refers to.
            std::unique_ptr<GMOvVisitorPane> pane;
            // Each class is constructed directly, since the exception does not get past the
            // factory. The factory's answer to the same visitor is checked separately below.
            switch (c.id) {
            case 3207:
                pane = std::make_unique<GMOvChangePDFVersion>(visitor, nullptr);
                break;
            case 3168:
                pane = std::make_unique<GMOvChangePDFXVersionKey>(visitor, nullptr);
                break;
            case 3167:
                pane = std::make_unique<GMOvCheckPDFXVersionKey>(visitor, nullptr);
                break;
            case 3170:
                pane = std::make_unique<GMOvCheckPDFXTrapnet>(visitor, nullptr);
                break;
            case 3125:
                pane = std::make_unique<GMOvCheckDocTrapFlag>(visitor, nullptr);
                break;
            case 4937:
                pane = std::make_unique<GMOvCheckOutputIntent>(visitor, nullptr);
                break;
            case 4936:
                pane = std::make_unique<GMOvChangeRemoveOutputIntent>(visitor, nullptr);
                break;
            case 4946:
                pane = std::make_unique<GMOvChangeRemoveSpecificOutputIntentKeys>(visitor, nullptr);
                break;
            case 1120:
                pane = std::make_unique<GMOvCheckPDFVersion>(visitor, nullptr);
                break;
            case 3206:
                pane = std::make_unique<GMOvSelectPDFVersion>(visitor, nullptr);
                break;
            default:
                // Serves 3173, 3174 and 3175, which share one pane class. An id added to the table
                // without a case of its own would also end up here.
                pane = std::make_unique<GMOvPDFXOutputIntent>(visitor, nullptr);
                break;
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);

        // The same visitor now goes through the factory, which must give the substitute pane with
        // its message instead of letting the exception out.
        const auto pane = Build(visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovpdfxidentitypanestest
