// The colour-remap pane over its real action: the rule table's From, To and Overprint texts, the
// buttons' enabled states, every edit written back whole to the action (reorder, remove, add
// before the last rule, change, each through the rule dialog answered by a driver), a cancelled
// dialog writing nothing, the double-click that edits only with rendered previews, the analysis
// buttons of a host's open document, the rebuilt pane, the stored record read back, and a visitor
// of another class refused.
#include "ui/fix-action-panes/GMOvChangeColorRemap.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAScratchDoc.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GovRenderedPaneFactory.h"
#include "ui/GovRenderedPaneNilFactory.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GMOvChangeColorRemapRule.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/services/GDocumentAnalysisService.h"
#include "visitors/services/GOColorInfoReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gmovchangecolorremaptest {

using Rule = GOColorRemapRule;
using Rules = GOVChangeColorRemap::Rules;

// A fixture of its own lets ThreeRules call Create, which the base fixture supplies, while the
// tests get the same three-rule start without repeating it.
class GMOvChangeColorRemapTest : public panetest::LandedPaneTest {
protected:
    // Returns null when the action could not be created, so callers assert on the result before
    // they build a pane.
    static std::unique_ptr<GOVChangeColorRemap> ThreeRules();
};

// One row as the table shows it: "From | To | Overprint".
using Rows = std::vector<std::string>;

// Works from the texts of the top-level items, not from the action, so comparing its result with
// the action's rules is a real check of the pane. A column without text still leaves its divider:
// an overprint value the table has no word for gives "RGB space | Keep | ".
Rows RowsOf(QTreeWidget* table) {
    Rows rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = table->topLevelItem(i);
        rows.push_back((row->text(0) + " | " + row->text(1) + " | " + row->text(2)).toStdString());
    }
    return rows;
}

// Gives -1 when no row is current, because a null item is not found among the top-level items; the
// edit cases rely on that value.
int CurrentRow(QTreeWidget* table) {
    return table->indexOfTopLevelItem(table->currentItem());
}

// The lookup goes by object name, so renaming the widget in the pane breaks the tests here. EXPECT
// is used because ASSERT cannot return from a function that has a result; the null goes back to
// the caller.
QTreeWidget* Table(const QWidget& pane) {
    auto* table = pane.findChild<QTreeWidget*>("RulesTable");
    EXPECT_NE(table, nullptr);
    return table;
}

// Finds the button by object name, not by its text, and adds the name to the failure message since
// one test asks for several buttons.
QPushButton* Button(const QWidget& pane, const char* name) {
    auto* button = pane.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// The enabled buttons, in the order Up, Down, Add, Change, Remove ("-" for a disabled one).
std::string Enabled(const QWidget& pane) {
    // Each letter is the first one of the button's object name, and the five initials differ.
    // "U-ACR" therefore reads: Down is disabled, the other four are enabled.
    std::string states;
    for (const char* name : {"UpButton", "DownButton", "AddButton", "ChangeButton", "RemoveButton"})
        states += Button(pane, name)->isEnabled() ? name[0] : '-';
    return states;
}

// Sets just the two kinds and the overprint. Colour types, ranges and channels stay at the rule's
// own defaults, so a caller that needs another value sets it afterwards through the rule.
std::unique_ptr<Rule> MakeRule(int32_t source, int32_t target, int32_t overprint) {
    auto rule = std::make_unique<Rule>();
    rule->SetSourceKind(source);
    rule->SetTargetKind(target);
    rule->SetOverprint(overprint);
    return rule;
}

// A full tint of a Separation space whose colorant has the given name. The space is made in the
// shared scratch document, so the colour does not depend on a document of the test. The name
// matters: the table shows it, as in "Gold color".
GOColorSpec Spot(const char* name) {
    return GOColorSpec(GOObjectFactory::CreateSeparationSpace(GetSharedScratchDoc(), GBuffer(name),
                                                              0, 0.2, 0.9, 0),
                       std::make_unique<GOTintValue>(1.0));
}

// Components are given as fractions from 0 to 1, unlike the limits passed to SetRanges, which the
// tests give from 0 to 100.
GOColorSpec Rgb(double r, double g, double b) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                       std::make_unique<GORGBValue>(r, g, b));
}

GOColorSpec Cmyk(double c, double m, double y, double k) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                       std::make_unique<GOCMYKValue>(c, m, y, k));
}

// Source kinds of the action's rules, in order.
std::vector<int32_t> SourceKinds(const GOVChangeColorRemap& remap) {
    // Reads the action and not the table, so it shows what was really written back.
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < remap.GetRuleCount(); ++i)
        kinds.push_back(remap.GetRule(i).GetSourceKind());
    return kinds;
}

// The registry's fix with the rules: a colour space, a colour range and the catch-all rule.
std::unique_ptr<GOVChangeColorRemap> GMOvChangeColorRemapTest::ThreeRules() {
    auto remap = Create<GOVChangeColorRemap>(2069);
    if (!remap)
        return remap;
    // The list owns its rules, so each new rule is moved in and then refined through back(), which
    // is the rule just added.
    Rules rules;
    // Colour type 3 is the one the table names "CMYK space"; overprint is off here so that a later
    // change to "On" can be seen in the row.
    rules.push_back(MakeRule(Rule::kSourceColorSpace, Rule::kTargetKeep, Rule::kOverprintOff));
    rules.back()->SetSourceColorType(3);
    rules.push_back(MakeRule(Rule::kSourceColorRange, Rule::kTargetConvert, Rule::kOverprintKeep));
    // Four pairs of lower and upper limit, one pair per component: the first component takes 0 to
    // 50, the others the full 0 to 100. Type 2 makes it an RGB range and target type 6 shows as
    // "Lab space".
    const double ranges[8] = {0, 50, 0, 100, 0, 100, 0, 100};
    rules.back()->SetRanges(2, ranges);
    rules.back()->SetTargetColorType(6);
    rules.push_back(MakeRule(Rule::kSourceAllOther, Rule::kTargetKeep, Rule::kOverprintKeep));
    remap->SetRules(rules);
    return remap;
}

// The texts that the three rules of ThreeRules give, in the same order. Change a rule there and
// its row here must follow.
const char* const kCMYKSpaceRow = "CMYK space | Keep | Off";
const char* const kRGBRangeRow = "RGB range | Lab space | Keep";
const char* const kAllOtherRow = "All other | Keep | Keep";

// Covers the state before any edit: which class the factory picks for the action, how the table is
// set up, and which buttons a list of one rule allows.
TEST_F(GMOvChangeColorRemapTest, DefaultsShownAndTheFactoryMakesThePane) {
    const std::unique_ptr<GOVChangeColorRemap> remap = Create<GOVChangeColorRemap>(2069);
    ASSERT_NE(remap, nullptr);
    {
        QWidget window;
        GMOvActionPane* made = GMOvPaneFactory::Instance().CreateVisitorPane(remap.get(), &window);
        ASSERT_NE(made, nullptr);
        // The factory returns the base pane type, so the concrete class is read from the
        // meta-object.
        EXPECT_STREQ(made->metaObject()->className(), "GMOvChangeColorRemap");
    }
    GMOvChangeColorRemap pane(remap.get(), nullptr);
    QTreeWidget* table = Table(pane);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headerItem()->text(0), QStringLiteral("From"));
    EXPECT_EQ(table->headerItem()->text(1), QStringLiteral("To"));
    EXPECT_EQ(table->headerItem()->text(2), QStringLiteral("Overprint"));
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(table->indentation(), 0);
    // Row order is rule order, and the buttons move rules by row; a sorted table would break that
    // match.
    EXPECT_FALSE(table->isSortingEnabled());
    EXPECT_TRUE(table->header()->stretchLastSection());
    // A fresh action already holds one rule, the catch-all, so the table is not empty even before
    // anything is set.
    EXPECT_EQ(RowsOf(table), (Rows{kAllOtherRow}));
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"UpButton", "Up"},
                   {"DownButton", "Down"},
                   {"AddButton", "Add"},
                   {"ChangeButton", "Change"},
                   {"RemoveButton", "Remove"}};
    for (const auto& b : buttons)
        EXPECT_EQ(Button(pane, b.name)->text(), QString::fromLatin1(b.text));
    // No analysis buttons without a host that opens documents.
    EXPECT_EQ(pane.findChildren<QPushButton*>().size(), 5);
    // Building the pane makes no row current, and without a current row there is nothing to move,
    // change or remove. Adding needs no row.
    EXPECT_EQ(Enabled(pane), "--A--");
    // The only rule current: it can be changed, not moved or removed.
    table->setCurrentItem(table->topLevelItem(0));
    // With a single row there is no neighbour to change places with, and removing it would leave
    // the action without a rule.
    EXPECT_EQ(Enabled(pane), "--AC-");
}

// What the table shows of a rule, one rule a case.
TEST_F(GMOvChangeColorRemapTest, TheRowsNameWhatEachRuleTakesAndMakes) {
    // Declared first so that it outlives the colour space made in its PDF document, which one of
    // the cases below uses.
    GODocument model(true);
    // Plain text in place of profile data, so the "CMYK" in the expected "ICC CMYK color" can come
    // from the component count of four and not from a profile header.
    const GBuffer noProfile("not a profile");
    GMemoryInStream data(noProfile);
    const GTable<GOObjectFactory::Range> ranges{{0, 1}, {0, 1}, {0, 1}, {0, 1}};
    // An ICC-based space of four components: its family is CMYK.
    GOColorSpaceResource* icc =
        GOObjectFactory::CreateICCBasedSpace(model.GetPDFDoc(), data, 4, ranges);
    using Setup = std::function<void(Rule&)>;
    // Each setup changes a default rule, which shows as "RGB space | Keep | Keep". A part of the
    // row that the setup leaves alone must still show its default: setting just the overprint to
    // on gives "RGB space | Keep | On".
    const struct {
        const char* name;
        Setup setup;
        const char* row;
    } cases[] = {
        {"gray space", [](Rule& r) { r.SetSourceColorType(1); }, "Gray space | Keep | Keep"},
        {"CalRGB space", [](Rule& r) { r.SetSourceColorType(5); }, "CalRGB space | Keep | Keep"},
        {"ICC space", [](Rule& r) { r.SetSourceColorType(7); }, "ICC tagged space | Keep | Keep"},
        {"separation space", [](Rule& r) { r.SetSourceColorType(8); },
         "Separation, DeviceN and NChannel space | Keep | Keep"},
        {"DeviceN space", [](Rule& r) { r.SetSourceColorType(9); },
         "Separation, DeviceN and NChannel space | Keep | Keep"},
        {"an RGB colour",
         [](Rule& r) {
             // The kind has to be set as well, since it decides whether the row describes a space,
             // a colour, a range or a channel. The row names the colour's family, not its values.
             r.SetSourceKind(Rule::kSourceSpecificColor);
             r.SetSourceColor(Rgb(0, 0, 0));
         },
         "RGB color | Keep | Keep"},
        {"a spot colour",
         [](Rule& r) {
             // For a spot colour the colorant's name takes the place of the family, so two spot
             // colours can be told apart in the table.
             r.SetSourceKind(Rule::kSourceSpecificColor);
             r.SetSourceColor(Spot("Gold"));
         },
         "Gold color | Keep | Keep"},
        {"an ICC colour",
         [icc](Rule& r) {
             // Four component values, to match the four components of the ICC space.
             r.SetSourceKind(Rule::kSourceSpecificColor);
             r.SetSourceColor(
                 GOColorSpec(icc, std::make_unique<GOColorNValue>(GTable<double>{0, 0, 0, 1})));
         },
         "ICC CMYK color | Keep | Keep"},
        {"a CMYK range",
         [](Rule& r) {
             r.SetSourceKind(Rule::kSourceColorRange);
             const double all[8] = {0, 100, 0, 100, 0, 100, 0, 100};
             r.SetRanges(3, all);
         },
         "CMYK range | Keep | Keep"},
        {"gray or impure gray",
         [](Rule& r) {
             // The next case sets the kind alone and expects the black text, so black is the
             // default special range and gray has to be chosen explicitly.
             r.SetSourceKind(Rule::kSourceSpecialRange);
             r.SetSpecialRange(Rule::kGrayRange);
         },
         "RGB gray/impure CMYK gray | Keep | Keep"},
        {"black or impure black", [](Rule& r) { r.SetSourceKind(Rule::kSourceSpecialRange); },
         "RGB black/impure CMYK black | Keep | Keep"},
        {"the spot channel to CMYK",
         [](Rule& r) {
             // Source and target channel are separate settings, each with its own kind; setting
             // only the source would leave the target at "Keep".
             r.SetSourceKind(Rule::kSourceChannel);
             r.SetSourceChannel(Rule::kSpotChannel);
             r.SetTargetKind(Rule::kTargetChannel);
             r.SetTargetChannel(Rule::kProcessChannels);
         },
         "Spot channel | CMYK channel | Keep"},
        {"the yellow channel to black",
         [](Rule& r) {
             r.SetSourceKind(Rule::kSourceChannel);
             r.SetSourceChannel(Rule::kYellowChannel);
             r.SetTargetKind(Rule::kTargetChannel);
             r.SetTargetChannel(Rule::kBlackChannel);
         },
         "Yellow channel | Black channel | Keep"},
        {"to a CMYK colour",
         [](Rule& r) {
             r.SetTargetKind(Rule::kTargetReplace);
             r.SetTargetColor(Cmyk(0, 0, 0, 1));
         },
         "RGB space | CMYK color | Keep"},
        {"to the Lab space",
         [](Rule& r) {
             r.SetTargetKind(Rule::kTargetConvert);
             r.SetTargetColorType(6);
         },
         "RGB space | Lab space | Keep"},
        {"to the ICC space",
         [](Rule& r) {
             r.SetTargetKind(Rule::kTargetConvert);
             r.SetTargetColorType(7);
         },
         "RGB space | ICC tagged space | Keep"},
        {"to a separation: its colorant alone",
         [](Rule& r) {
             // Type 8 as a target shows the target colour's colorant with no word after it,
             // whereas the same type as a source shows the long text for special spaces.
             r.SetTargetKind(Rule::kTargetConvert);
             r.SetTargetColorType(8);
             r.SetTargetColor(Spot("PANTONE 185 C"));
         },
         "RGB space | PANTONE 185 C | Keep"},
        {"overprint off", [](Rule& r) { r.SetOverprint(Rule::kOverprintOff); },
         "RGB space | Keep | Off"},
        {"overprint on", [](Rule& r) { r.SetOverprint(Rule::kOverprintOn); },
         "RGB space | Keep | On"},
        {"an unknown overprint", [](Rule& r) { r.SetOverprint(7); }, "RGB space | Keep | "},
    };
    // Each case gets a fresh action, so nothing set by one rule can show up in the next row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOVChangeColorRemap> remap = Create<GOVChangeColorRemap>(2069);
        ASSERT_NE(remap, nullptr);
        Rules rules;
        rules.push_back(std::make_unique<Rule>());
        c.setup(*rules.back());
        // Replaces the whole list, the catch-all included, which is why exactly one row is
        // expected.
        remap->SetRules(rules);
        GMOvChangeColorRemap pane(remap.get(), nullptr);
        EXPECT_EQ(RowsOf(Table(pane)), (Rows{c.row}));
    }
}

// Answers the rule dialog: what it opens with, then OK with overprint "On" or Cancel.
std::unique_ptr<uitest::ModalDriver<GMOvChangeColorRemapRule>> AnswerDialog(const char* shownKind,
                                                                            bool ok) {
    // The caller must keep the returned driver alive while the dialog is open, because a click
    // that opens a modal dialog does not return until the dialog closes. The lambda keeps the
    // pointer to the text, not a copy, so callers pass string literals.
    return std::make_unique<uitest::ModalDriver<GMOvChangeColorRemapRule>>(
        [shownKind, ok](GMOvChangeColorRemapRule* dialog) {
            // The catch-all rule has no source type to choose, so its dialog is recognised by a
            // label that is not hidden; other rules are recognised by the current text of the
            // source type popup.
            if (std::string(shownKind) == "All other")
                EXPECT_FALSE(dialog->findChild<QWidget*>("allOtherLabel")->isHidden());
            else
                EXPECT_EQ(dialog->findChild<QComboBox*>("sourceTypePopup")->currentText(),
                          QString::fromLatin1(shownKind));
            // Clicked before Cancel too, so a cancelled dialog really holds a changed value that
            // must not reach the action.
            dialog->findChild<QRadioButton*>("overprintOn")->click();
            dialog->findChild<QDialogButtonBox*>()
                ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
}

// Each button on the list "CMYK space", "RGB range", "All other", from a current row (-1 none).
TEST_F(GMOvChangeColorRemapTest, EveryEditIsWrittenBackWhole) {
    // How a case reads: "remove the middle row" starts at row 1, leaves two rows, and row 1 is
    // then "All other", so Down is off and the states are "U-ACR". Removing the last row leaves no
    // current row, hence -1 and "--A--". An added rule goes in at index 2, before the catch-all,
    // even though row 0 was current, and becomes the current row.
    const struct {
        const char* name;
        int row;
        const char* button;
        // Used when the button is disabled and a click would do nothing; the name must match the
        // pane's slot exactly.
        const char* slot;
        const char* dialogShows; // null: no dialog
        bool ok;
        Rows after;
        int current;
        const char* enabled; // after the edit
    } cases[] = {
        {"up from the last row", 2, "UpButton", "UpButtonClicked", nullptr, false,
         Rows{kCMYKSpaceRow, kAllOtherRow, kRGBRangeRow}, 1, "UDACR"},
        {"up from the first row", 0, "UpButton", "UpButtonClicked", nullptr, false,
         Rows{kCMYKSpaceRow, kRGBRangeRow, kAllOtherRow}, -1, "--A--"},
        {"down from the first row", 0, "DownButton", "DownButtonClicked", nullptr, false,
         Rows{kRGBRangeRow, kCMYKSpaceRow, kAllOtherRow}, 1, "UDACR"},
        {"remove the middle row", 1, "RemoveButton", "RemoveButtonClicked", nullptr, false,
         Rows{kCMYKSpaceRow, kAllOtherRow}, 1, "U-ACR"},
        {"remove the last row", 2, "RemoveButton", "RemoveButtonClicked", nullptr, false,
         Rows{kCMYKSpaceRow, kRGBRangeRow}, -1, "--A--"},
        {"add before the last rule", 0, "AddButton", "AddButtonClicked", "Color Space", true,
         Rows{kCMYKSpaceRow, kRGBRangeRow, "RGB space | Keep | On", kAllOtherRow}, 2, "UDACR"},
        {"add cancelled", 0, "AddButton", "AddButtonClicked", "Color Space", false,
         Rows{kCMYKSpaceRow, kRGBRangeRow, kAllOtherRow}, 0, "-DACR"},
        {"change the first rule", 0, "ChangeButton", "ChangeButtonClicked", "Color Space", true,
         Rows{"CMYK space | Keep | On", kRGBRangeRow, kAllOtherRow}, 0, "-DACR"},
        {"change the range", 1, "ChangeButton", "ChangeButtonClicked", "Color Range", true,
         Rows{kCMYKSpaceRow, "RGB range | Lab space | On", kAllOtherRow}, 1, "UDACR"},
        {"change cancelled", 2, "ChangeButton", "ChangeButtonClicked", "All other", false,
         Rows{kCMYKSpaceRow, kRGBRangeRow, kAllOtherRow}, 2, "U-ACR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since every case describes its result from the same three
        // rules.
        const std::unique_ptr<GOVChangeColorRemap> remap = ThreeRules();
        ASSERT_NE(remap, nullptr);
        GMOvChangeColorRemap pane(remap.get(), nullptr);
        QTreeWidget* table = Table(pane);
        if (c.row >= 0)
            table->setCurrentItem(table->topLevelItem(c.row));
        // Created after the row is selected, so it counts the signals of the edit and not those of
        // the preparation.
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        {
            // Null for cases without a dialog. The inner block ends the driver right after the
            // click, so it cannot answer anything later.
            const auto driver = c.dialogShows ? AnswerDialog(c.dialogShows, c.ok) : nullptr;
            // A disabled button's slot is called as a stray signal would.
            QPushButton* button = Button(pane, c.button);
            // This decides for "up from the first row": Up is disabled there, so the slot is
            // invoked directly. It moves nothing, but the list is still written and the current
            // row is lost.
            if (button->isEnabled())
                button->click();
            else
                ASSERT_TRUE(QMetaObject::invokeMethod(&pane, c.slot));
        }
        EXPECT_EQ(RowsOf(table), c.after);
        EXPECT_EQ(CurrentRow(table), c.current);
        EXPECT_EQ(Enabled(pane), std::string(c.enabled));
        // A cancelled dialog writes nothing; a move with nowhere to go writes the list unchanged.
        const bool cancelled = c.dialogShows && !c.ok;
        // Both halves of the condition are needed, because cases without a dialog also have ok set
        // to false. Such a case still expects one signal.
        EXPECT_EQ(changed.count(), cancelled ? 0 : 1);
        // The action holds what the table shows, and a rebuilt pane shows it again.
        GMOvChangeColorRemap rebuilt(remap.get(), nullptr);
        // The second pane knows nothing but the action, so equal rows prove that the edit was
        // stored and not merely drawn.
        EXPECT_EQ(RowsOf(Table(rebuilt)), c.after);
    }
}

// Down on the last row is disabled; Remove never takes the only rule, even called directly.
TEST_F(GMOvChangeColorRemapTest, TheLastRowStaysAndTheOnlyRuleIsKept) {
    const std::unique_ptr<GOVChangeColorRemap> remap = ThreeRules();
    ASSERT_NE(remap, nullptr);
    GMOvChangeColorRemap pane(remap.get(), nullptr);
    QTreeWidget* table = Table(pane);
    table->setCurrentItem(table->topLevelItem(2));
    EXPECT_EQ(Enabled(pane), "U-ACR");
    // Takes away "All other", the last rule: the catch-all is not protected, just the last
    // remaining rule is. No row is current afterwards, so the next removal has to select one
    // first.
    Button(pane, "RemoveButton")->click();
    table->setCurrentItem(table->topLevelItem(1));
    Button(pane, "RemoveButton")->click();
    EXPECT_EQ(RowsOf(table), (Rows{kCMYKSpaceRow}));
    table->setCurrentItem(table->topLevelItem(0));
    EXPECT_EQ(Enabled(pane), "--AC-");
    // The button is disabled by now and would ignore a click; calling the slot checks that the
    // pane itself keeps the only rule, whatever the button's state.
    ASSERT_TRUE(QMetaObject::invokeMethod(&pane, "RemoveButtonClicked"));
    EXPECT_EQ(SourceKinds(*remap), (std::vector<int32_t>{Rule::kSourceColorSpace}));
    EXPECT_EQ(RowsOf(table), (Rows{kCMYKSpaceRow}));
}

// Stands for a host that can render previews: it reports itself available and hands out an empty
// widget, owned by its parent, so the rule dialog can open without a real renderer.
class ColorRemapRenderingFactory : public GovRenderedPaneFactory {
public:
    bool IsAvailable() override { return true; }
    QWidget* CreatePane(QWidget* parent) override { return new QWidget(parent); }
};

// A double-click edits only where previews are rendered; the Change button always does.
TEST_F(GMOvChangeColorRemapTest, ADoubleClickEditsOnlyWithRenderedPreviews) {
    // The factory is global state shared with other tests. Whether one was set is noted here,
    // before the first replacement, so that the end of the test can set the same kind again.
    const bool hadFactory = GovRenderedPaneFactory::GetNilFactory() != nullptr;
    const std::unique_ptr<GOVChangeColorRemap> remap = ThreeRules();
    ASSERT_NE(remap, nullptr);
    GMOvChangeColorRemap pane(remap.get(), nullptr);
    QTreeWidget* table = Table(pane);
    table->setCurrentItem(table->topLevelItem(0));
    {
        GovRenderedPaneFactory::SetFactory(new GovRenderedPaneNilFactory());
        // A dialog opened by mistake is rejected, and counted.
        bool opened = false;
        // A modal dialog opened by the double-click would block the emit below. The timer still
        // fires inside that dialog's event loop, notes it in opened and rejects it, so a failure
        // shows as a failed check and not as a hang.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&opened] {
            if (QApplication::activeModalWidget()) {
                opened = true;
                uitest::RejectActiveModal();
            }
        });
        guard.start(300);
        // The signal is emitted directly, which avoids depending on mouse positions or on the
        // window being shown.
        emit table->itemDoubleClicked(table->topLevelItem(0), 0);
        // Longer than the timer's 300 ms, so the timer has fired before opened is read and cannot
        // reject the dialog that the Change button opens next.
        QTest::qWait(400);
        EXPECT_FALSE(opened);
        EXPECT_EQ(RowsOf(table)[0], kCMYKSpaceRow);
        const auto driver = AnswerDialog("Color Space", true);
        Button(pane, "ChangeButton")->click();
        EXPECT_EQ(RowsOf(table)[0], "CMYK space | Keep | On");
    }
    {
        GovRenderedPaneFactory::SetFactory(new ColorRemapRenderingFactory());
        // Row 0 was current until now. The driver expects "Color Range", so the test fails if the
        // dialog opens for the first rule.
        table->setCurrentItem(table->topLevelItem(1));
        const auto driver = AnswerDialog("Color Range", true);
        emit table->itemDoubleClicked(table->topLevelItem(1), 1);
    }
    EXPECT_EQ(remap->GetRule(1).GetOverprint(), Rule::kOverprintOn);
    // Undoes the replacement for later tests: a new nil factory if one was set at the start,
    // otherwise none.
    GovRenderedPaneFactory::SetFactory(hadFactory ? new GovRenderedPaneNilFactory() : nullptr);
}

// What the pane wrote is what a stored list reads back, the paint mode the action had included.
TEST_F(GMOvChangeColorRemapTest, TheRecordReadBackHoldsTheEditedRules) {
    // The list is built by hand because the paint mode is passed to the constructor together with
    // the rules. Fill-only is checked again after reading, which shows that edits in the pane
    // leave it as it was.
    Rules start;
    start.push_back(MakeRule(Rule::kSourceColorSpace, Rule::kTargetKeep, Rule::kOverprintOff));
    start.back()->SetSourceColorType(3);
    start.push_back(MakeRule(Rule::kSourceAllOther, Rule::kTargetKeep, Rule::kOverprintKeep));
    GOVChangeColorRemap remap(start, GOVChangeColorRemap::kFillOnly);
    {
        GMOvChangeColorRemap pane(&remap, nullptr);
        const auto driver = AnswerDialog("Color Space", true);
        // No row is current here, and the rule still goes in before the catch-all: CMYK, RGB, all
        // other. Moving row 0 down then gives RGB, CMYK, all other, the order expected from the
        // record.
        Button(pane, "AddButton")->click();
        QTreeWidget* table = Table(pane);
        table->setCurrentItem(table->topLevelItem(0));
        Button(pane, "DownButton")->click();
    }
    const std::unique_ptr<GOVChangeColorRemap> back = ReadBack(remap);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPaintMode(), GOVChangeColorRemap::kFillOnly);
    ASSERT_EQ(back->GetRuleCount(), 3);
    EXPECT_EQ(SourceKinds(*back),
              (std::vector<int32_t>{Rule::kSourceColorSpace, Rule::kSourceColorSpace,
                                    Rule::kSourceAllOther}));
    // The added rule, device RGB with overprint on, before the CMYK rule moved down.
    EXPECT_EQ(back->GetRule(0).GetSourceColorType(), 2);
    EXPECT_EQ(back->GetRule(0).GetOverprint(), Rule::kOverprintOn);
    EXPECT_EQ(back->GetRule(1).GetSourceColorType(), 3);
    EXPECT_EQ(back->GetRule(1).GetOverprint(), Rule::kOverprintOff);
    GMOvChangeColorRemap rebuilt(back.get(), nullptr);
    EXPECT_EQ(RowsOf(Table(rebuilt)), (Rows{"RGB space | Keep | On", kCMYKSpaceRow, kAllOtherRow}));
}

// Only the colour-remap fix has rules: any other action stops the pane, and the factory shows
// its text pane instead.
TEST_F(GMOvChangeColorRemapTest, AnotherActionStopsThePane) {
    const std::unique_ptr<GOVisitorBase> rename = Create<GOVisitorBase>(3161);
    ASSERT_NE(rename, nullptr);
    // Has the colour-remap ID 2069 but another class, while the rename action differs in both.
    // Together they show that the pane checks the class and does not trust the ID.
    panetest::PaneTestVisitor impostor(2069);
    for (GOVisitorBase* visitor : {static_cast<GOVisitorBase*>(&impostor), rename.get()}) {
        SCOPED_TRACE(visitor->GetID());
        // Stays 0 when the constructor throws nothing, so a pane that accepts the wrong action
        // fails the check below.
        int32_t errorId = 0;
        try {
            GMOvChangeColorRemap pane(visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
    }
    QWidget window;
    // The cast gives null for any other pane class, so the assertion also proves which pane was
    // made as the substitute.
    auto* unknown = qobject_cast<GMOvUnknown*>(
        GMOvPaneFactory::Instance().CreateVisitorPane(&impostor, &window));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
}

// A host's open document: the colours of its current page and of the whole document.
class ColorRemapDocument : public GDocumentAccess {
public:
    bool IsDocumentAvailable() const override { return mAvailable; }
    // Each call is recorded with its scope before the colours are reported, so a test can check
    // how often the pane asked and for what.
    void FillColorInfo(GOColorInfoReport& report, bool pageOnly) override {
        mCalls.push_back(pageOnly);
        for (const GOColorSpec& colour : pageOnly ? mPage : mDocument)
            report.AddColor(colour);
    }

    bool mAvailable = true;
    std::vector<GOColorSpec> mPage;
    std::vector<GOColorSpec> mDocument;
    std::vector<bool> mCalls;
};

// Installed for one test only.
class ColorRemapAnalysis : public GDocumentAnalysisService {
public:
    // Installing in the constructor and removing in the destructor ties the global service to this
    // object's lifetime. Declare it before the pane, so that the pane finds the service when it is
    // built and is gone before the service is.
    ColorRemapAnalysis() { InstallDocumentAnalysisService(this); }
    ~ColorRemapAnalysis() override { InstallDocumentAnalysisService(nullptr); }
    GDocumentAccess* CreateDocumentAccess(bool& owned) override {
        // The document is a member of this object, so the caller must not delete it.
        owned = false;
        return &mDocument;
    }
    ColorRemapDocument mDocument;
};

TEST_F(GMOvChangeColorRemapTest, TheAnalysisButtonsFollowTheOpenDocument) {
    const std::unique_ptr<GOVChangeColorRemap> remap = ThreeRules();
    ASSERT_NE(remap, nullptr);
    ColorRemapAnalysis analysis;
    // The service exists but has no open document: the two buttons are then present and disabled,
    // unlike the case without a service, where they are missing.
    analysis.mDocument.mAvailable = false;
    {
        GMOvChangeColorRemap pane(remap.get(), nullptr);
        QPushButton* page = Button(pane, "AnalyzePageButton");
        QPushButton* document = Button(pane, "AnalyzeDocumentButton");
        ASSERT_NE(page, nullptr);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(page->text(), QStringLiteral("Analyze page"));
        EXPECT_EQ(document->text(), QStringLiteral("Analyze document"));
        EXPECT_FALSE(page->isEnabled());
        EXPECT_FALSE(document->isEnabled());
        analysis.mDocument.mAvailable = true;
        // Changing the flag alone tells nobody; the pane refreshes its buttons when the document
        // notifies its observers.
        analysis.mDocument.Notify();
        EXPECT_TRUE(page->isEnabled());
        EXPECT_TRUE(document->isEnabled());
        analysis.mDocument.mAvailable = false;
        analysis.mDocument.Notify();
        EXPECT_FALSE(page->isEnabled());
    }
    // The pane is gone and detached: telling the document's observers reaches nobody.
    EXPECT_EQ(analysis.mDocument.GetObservers().GetCount(), 0);
}

// The found spaces and colours come between the rules and the last rule, each once.
TEST_F(GMOvChangeColorRemapTest, AnalysingAddsEachSpaceAndColourOnce) {
    GODocument model(true);
    // Two Separation spaces with different colorants and one DeviceN space, so that one rule for
    // all special spaces can be told from one rule for each space.
    const GOColorSpec gold = Spot("Gold");
    const GOColorSpec silver = Spot("Silver");
    const GOColorSpec process(GOObjectFactory::CreateProcessDeviceNSpace(model.GetPDFDoc()),
                              std::make_unique<GOColorNValue>(GTable<double>{0, 0.5, 0, 0}));
    const GOColorSpec blue = Rgb(0.2, 0.4, 0.6);
    const GOColorSpec black = Cmyk(0, 0, 0, 1);
    const GOColorSpec gray(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                           std::make_unique<GOTintValue>(0.5));
    const std::unique_ptr<GOVChangeColorRemap> remap = ThreeRules();
    ASSERT_NE(remap, nullptr);
    ColorRemapAnalysis analysis;
    analysis.mDocument.mPage = {gold, silver, process, blue, black};
    // The page's colours plus gray, so analysing the document after the page should add just what
    // gray brings.
    analysis.mDocument.mDocument = {gold, silver, process, blue, black, gray};
    GMOvChangeColorRemap pane(remap.get(), nullptr);
    QTreeWidget* table = Table(pane);
    // Makes the second rule current, so the loop can check that analysing leaves the current row
    // where it was.
    table->setCurrentItem(table->topLevelItem(1));
    // A multiset ignores the order of the added rows but counts repeats. Five colours give five
    // colour rows, and their spaces give two: RGB and one for the special spaces. CMYK adds a
    // colour row but no space row.
    const std::multiset<std::string> pageRows = {
        // One rule for the two Separation spaces and the DeviceN space; the CMYK space has one.
        "Separation, DeviceN and NChannel space | Keep | Keep",
        "RGB space | Keep | Keep",
        "Gold color | Keep | Keep",
        "Silver color | Keep | Keep",
        "Separation, DeviceN and NChannel color | Keep | Keep",
        "RGB color | Keep | Keep",
        "CMYK color | Keep | Keep",
    };
    std::multiset<std::string> documentRows = pageRows;
    documentRows.insert("Gray space | Keep | Keep");
    documentRows.insert("Gray color | Keep | Keep");
    const struct {
        const char* name;
        const char* button;
        // What stands between the original rules after the step, not what the click itself added.
        // After the second page step the table still has 7 + 3 = 10 rows, after the document step
        // 9 + 3 = 12.
        std::multiset<std::string> added;
    } steps[] = {
        {"the page", "AnalyzePageButton", pageRows},
        {"the page again", "AnalyzePageButton", pageRows},
        {"the document", "AnalyzeDocumentButton", documentRows},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        Button(pane, step.button)->click();
        // Holds for the repeated page step too: the action is written once per click even when no
        // rule is new.
        EXPECT_EQ(changed.count(), 1);
        const Rows rows = RowsOf(table);
        // Must stop the test on failure, because the iterator range below relies on at least three
        // rows being there.
        ASSERT_EQ(rows.size(), step.added.size() + 3);
        EXPECT_EQ(rows[0], kCMYKSpaceRow);
        EXPECT_EQ(rows[1], kRGBRangeRow);
        EXPECT_EQ(rows.back(), kAllOtherRow);
        EXPECT_EQ(std::multiset<std::string>(rows.begin() + 2, rows.end() - 1), step.added);
        EXPECT_EQ(CurrentRow(table), 1);
        // The action holds the rules the table shows.
        EXPECT_EQ(remap->GetRuleCount(), int32_t(rows.size()));
    }
    // One request per click, in click order, and none from building the pane.
    EXPECT_EQ(analysis.mDocument.mCalls, (std::vector<bool>{true, true, false}));
    // Of the spaces met, the special ones made one colour-space rule.
    int special = 0;
    // Types 8 and 9 share one row text, so the rules are counted by type in the action itself. The
    // kind is tested first because colour rules for the same spaces exist as well and must not be
    // counted.
    for (int32_t i = 0; i < remap->GetRuleCount(); ++i) {
        const Rule& rule = remap->GetRule(i);
        if (rule.GetSourceKind() == Rule::kSourceColorSpace &&
            (rule.GetSourceColorType() == 8 || rule.GetSourceColorType() == 9))
            ++special;
    }
    EXPECT_EQ(special, 1);
}

} // namespace gmovchangecolorremaptest
