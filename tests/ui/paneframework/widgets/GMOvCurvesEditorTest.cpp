/*
 * Drives a complete curves pane through its public calls and named child widgets, then checks the
 * popup, the graph, the number fields and the curves it hands back. A typical test fills a
 * CurveDict from the small curve makers, gives it to a shown pane with SetCurves, picks a channel
 * or anchor, and reads the outcome from the graph or the pane. The exchange file tests go through
 * a temporary folder, with scripted messages answering the file questions and error boxes. The
 * percent flags live in one shared bridge, so a test that changes them must put them back for the
 * tests after it.
 */
#include "ui/paneframework/widgets/GMOvCurvesEditor.h"
#include "ui/paneframework/widgets/GMOvCurveEditor.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"

#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/GQUISpinBoxes.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcurveseditortest {

using Point = GPointBase<double>;
using CurveDict = GMOvCurvesEditor::CurveDict;
using CurveRef = GMOvCurvesEditor::CurveRef;

GBuffer Name(const char* text) {
    return GBuffer(text);
}

// Straight pieces between the knots, controls at the thirds.
CurveRef Polyline(const std::vector<Point>& knots) {
    auto* curve = new GColorCurve;
    // Writing the test as i + 1 < size keeps the unsigned count from wrapping on an empty list.
    // Three knots give two segments, and no knots or a single one give a curve without segments.
    for (size_t i = 0; i + 1 < knots.size(); ++i) {
        const Point a = knots[i];
        const Point b = knots[i + 1];
        curve->segments.Append(GCurveSegment(a, b, Point(a.mX + (b.mX - a.mX) / 3, a.mY + (b.mY - a.mY) / 3),
                                             Point(a.mX + 2 * (b.mX - a.mX) / 3, a.mY + 2 * (b.mY - a.mY) / 3)));
    }
    return CurveRef(curve);
}

// The text holds eight numbers a segment: start, end, first control, second control, each as x
// then y. So "0;0;1;1;0.5;0.5;0.5;0.5" is the straight line from (0, 0) to (1, 1) with both
// controls in the middle.
CurveRef FromText(const char* text) {
    return CurveRef(new GColorCurve(GColorCurve::FromText(GBuffer(text))));
}

// A channel with no segments is valid input: the pane shows it as one straight line over the
// channel's range.
CurveRef Empty() {
    return CurveRef(new GColorCurve);
}

// Finds a descendant by object name, so renaming a widget in the pane breaks these tests. A miss
// is recorded with EXPECT, as ASSERT needs a function returning void, and null goes back to the
// caller.
template <typename T>
T* Child(QWidget& pane, const char* name) {
    auto* child = pane.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QComboBox* Popup(QWidget& pane) {
    return Child<QComboBox>(pane, "ChannelPopup");
}

std::vector<std::string> PopupTexts(QComboBox* popup) {
    std::vector<std::string> texts;
    for (int i = 0; i < popup->count(); ++i) {
        // QComboBox marks a separator row with this role text and gives it no item text. Turning
        // it into "-" lets one list comparison check both the order and the grouping.
        const bool separator =
            popup->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
        texts.push_back(separator ? std::string("-") : popup->itemText(i).toStdString());
    }
    return texts;
}

// The ASSERT leaves only this helper, so after a missing text the calling test goes on with the
// old channel. Choosing the row that is already current emits no index change.
void ChoosePopupText(QComboBox* popup, const char* text) {
    const int index = popup->findText(QLatin1String(text));
    ASSERT_GE(index, 0) << text;
    popup->setCurrentIndex(index);
}

// Selecting all first makes the typed digits replace the old value instead of joining it. Return
// ends the edit, which is the moment the pane acts on the number.
void TypeNumber(GQUIIntSpinBox* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QLatin1String(text));
    QTest::keyClick(field, Qt::Key_Return);
}

// A pane that is really on screen, as the focus and isVisible checks need. Tests that loop over
// cases build one in each round, so no selection or channel carries over from the case before.
struct ShownPane {
    ShownPane() : pane(nullptr, nullptr) {
        pane.resize(300, 400);
        pane.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    GMOvCurvesEditor pane;
};

// Resets the two curve display flags after a test that changes them.
struct CurvePercentFlags {
    // Being a destructor, this also runs when a failed ASSERT leaves the test early. It sets both
    // flags to true instead of restoring saved values, so the other tests may count on percent
    // display.
    ~CurvePercentFlags() {
        GQUIPreferenceBridge::Instance().SetGrayCurvesInPercent(true);
        GQUIPreferenceBridge::Instance().SetRGBCurvesInPercent(true);
    }
};

// The pane's texts come with the action panes' start.
class GMOvCurvesEditorTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, and TearDownTestSuite once after the last, so all
    // tests here share one module start. The label, popup and message texts compared below depend
    // on it.
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        ASSERT_TRUE(GMOvModuleInit());
    }
    static void TearDownTestSuite() { GMOvModuleTerm(); }
};

TEST_F(GMOvCurvesEditorTest, ChannelOrderPutsKnownNamesFirstAndOtherLast) {
    // Listed in the expected order, with two spot names standing between the known process inks
    // and "Combined-Other" and sorted by name among themselves.
    const char* ordered[] = {"BuiltIn-Gray",  "Combined-RGB", "BuiltIn-Red",     "BuiltIn-Green",
                             "BuiltIn-Blue",  "BuiltIn-L",    "BuiltIn-a",       "BuiltIn-b",
                             "Combined-All",  "Combined-CMYK", "BuiltIn-Cyan",   "BuiltIn-Magenta",
                             "BuiltIn-Yellow", "BuiltIn-Black", "Spot-Aqua",     "Spot-Gold",
                             "Combined-Other"};
    const int n = int(sizeof(ordered) / sizeof(ordered[0]));
    for (int i = 0; i < n; ++i) {
        // A strict order must answer false for a name against itself; sorting and ordered
        // containers rely on that.
        EXPECT_FALSE(GMOvCurvesEditor::ChannelOrderLess(Name(ordered[i]), Name(ordered[i])))
            << ordered[i];
        // Compares every pair in both directions, 136 pairs for 17 names, so an order that holds
        // only between neighbours would not pass.
        for (int j = i + 1; j < n; ++j) {
            EXPECT_TRUE(GMOvCurvesEditor::ChannelOrderLess(Name(ordered[i]), Name(ordered[j])))
                << ordered[i] << " < " << ordered[j];
            EXPECT_FALSE(GMOvCurvesEditor::ChannelOrderLess(Name(ordered[j]), Name(ordered[i])))
                << ordered[j] << " < " << ordered[i];
        }
    }
    EXPECT_TRUE(GMOvCurvesEditor::IsSpotChannel(Name("Spot-Gold")));
    EXPECT_FALSE(GMOvCurvesEditor::IsSpotChannel(Name("BuiltIn-Cyan")));
}

TEST_F(GMOvCurvesEditorTest, SetCurvesBuildsPopupWithSeparatorsAndRemoveOnSpotsOnly) {
    ShownPane shown;
    CurveDict curves;
    for (const char* name : {"BuiltIn-Cyan", "Combined-Other", "Spot-Gold", "BuiltIn-Black"})
        curves.Set(Name(name), Empty());
    // The names went in out of order, so the popup's order below has to come from the channel
    // order. The items show the name without its "BuiltIn-", "Spot-" or "Combined-" prefix.
    shown.pane.SetCurves(curves);
    QComboBox* popup = Popup(shown.pane);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupTexts(popup),
              (std::vector<std::string>{"Cyan", "Black", "-", "Gold", "-", "Other"}));
    auto* remove = Child<QToolButton>(shown.pane, "RemoveChannel");
    // isVisibleTo asks whether the button would show whenever the pane does, so the answer depends
    // on the button's own hidden state and not on the window.
    EXPECT_TRUE(remove->isVisibleTo(&shown.pane));
    EXPECT_EQ(remove->size(), QSize(24, 24));
    EXPECT_FALSE(Child<QToolButton>(shown.pane, "AddChannel")->isVisibleTo(&shown.pane));
    // "Other" comes after "Gold" on purpose: the button must also switch off again once it has
    // been enabled.
    for (const char* text : {"Cyan", "Black", "Gold", "Other"}) {
        ChoosePopupText(popup, text);
        EXPECT_EQ(remove->isEnabled(), std::string(text) == "Gold") << text;
    }

    // Removing Gold drops its channel and announces one change.
    ChoosePopupText(popup, "Gold");
    // Created after SetCurves and the channel choices, so it counts only what the removal sends.
    QSignalSpy finished(&shown.pane, &GMOvCurvesEditor::EditingFinished);
    remove->click();
    EXPECT_EQ(finished.count(), 1);
    // The spot group is now empty and its separator goes with it, leaving one "-" and not two in a
    // row.
    EXPECT_EQ(PopupTexts(Popup(shown.pane)), (std::vector<std::string>{"Cyan", "Black", "-", "Other"}));
}

TEST_F(GMOvCurvesEditorTest, EmptyDictionaryGivesOneDisabledGrayItem) {
    ShownPane shown;
    shown.pane.SetCurves(CurveDict());
    QComboBox* popup = Popup(shown.pane);
    EXPECT_EQ(PopupTexts(popup), (std::vector<std::string>{"Gray"}));
    EXPECT_FALSE(popup->isEnabled());
    EXPECT_FALSE(shown.pane.GetGraph()->isEnabled());
    // The "Gray" row is only a placeholder. With no channel behind it the index is -1, not 0, so
    // code that indexes the channels must check for this first.
    EXPECT_EQ(shown.pane.CurrentChannelIndex(), -1);
}

// A gray anchor at 0.25 shows 75% when gray curves are in percent (the axes run inverted), else
// 64 on 0...255.
TEST_F(GMOvCurvesEditorTest, GrayAnchorShownInPercentOrAsByte) {
    struct Case {
        bool percent;
        int field;
        const char* label;
    };
    // In percent the inverted axis gives (1 - 0.25) * 100 = 75. As a byte, 0.25 * 255 = 63.75,
    // which is rounded to 64 and not cut to 63.
    const Case cases[] = {{true, 75, "75%"}, {false, 64, "64"}};
    CurvePercentFlags restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Set before the pane exists, so this covers the flag being read at SetCurves;
        // PreferenceChangeShowsChannelAgain covers a change under a live pane.
        GQUIPreferenceBridge::Instance().SetGrayCurvesInPercent(c.percent);
        ShownPane shown;
        CurveDict curves;
        curves.Set(Name("BuiltIn-Gray"), Polyline({Point(0, 0), Point(0.25, 0.25), Point(1, 1)}));
        shown.pane.SetCurves(curves);
        EXPECT_EQ(shown.pane.GetGraph()->IsInverted(), c.percent);
        // Anchors are addressed in curve values, whatever the fields show: the point stays (0.25,
        // 0.25) on an inverted graph too.
        ASSERT_TRUE(shown.pane.GetGraph()->SelectAnchorAt(Point(0.25, 0.25)));
        EXPECT_EQ(Child<GQUIIntSpinBox>(shown.pane, "InputField")->value(), c.field);
        EXPECT_EQ(Child<GQUIIntSpinBox>(shown.pane, "OutputField")->value(), c.field);
        EXPECT_TRUE(Child<GQUIIntSpinBox>(shown.pane, "InputField")->isVisible());
        EXPECT_EQ(Child<QLabel>(shown.pane, "InputLabel")->text().toStdString(), c.label);
    }
}

TEST_F(GMOvCurvesEditorTest, PreferenceChangeShowsChannelAgain) {
    // Declared before the pane and so destroyed after it: the flags are reset only once this pane
    // is gone.
    CurvePercentFlags restore;
    ShownPane shown;
    CurveDict curves;
    curves.Set(Name("BuiltIn-Gray"), Empty());
    shown.pane.SetCurves(curves);
    EXPECT_EQ(shown.pane.GetGraph()->GetDivisions(), 10);
    // SetCurves is not called again, so the pane must follow the bridge's change on its own.
    // Percent display goes with ten divisions, byte display with four.
    GQUIPreferenceBridge::Instance().SetGrayCurvesInPercent(false);
    EXPECT_EQ(shown.pane.GetGraph()->GetDivisions(), 4);
    EXPECT_FALSE(shown.pane.GetGraph()->IsInverted());
}

// Typing 101 where the anchor may go from 10 to 40 shows the message with both limits and
// puts the anchor at 40.
TEST_F(GMOvCurvesEditorTest, OutOfRangeInputIsReportedAndReplacedByNearestLimit) {
    ShownPane shown;
    CurveDict curves;
    // The limits come from the neighbours, one step of 0.01 inside each: 0.09 + 0.01 = 0.10 and
    // 0.41 - 0.01 = 0.40, shown as 10 and 40.
    curves.Set(Name("BuiltIn-Cyan"),
               Polyline({Point(0, 0), Point(0.09, 0.2), Point(0.25, 0.3), Point(0.41, 0.5), Point(1, 1)}));
    shown.pane.SetCurves(curves);
    GMOvCurveEditor* graph = shown.pane.GetGraph();
    ASSERT_TRUE(graph->SelectAnchorAt(Point(0.25, 0.3)));
    auto* input = Child<GQUIIntSpinBox>(shown.pane, "InputField");
    EXPECT_EQ(input->value(), 25);
    // Any further message fails the test rather than waiting for a click.
    uitest::ScopedScriptedUserMessage messages;
    // Must be scripted before the typing, because the message comes up while the Return key is
    // still being handled.
    messages->Expect("ShowError", 0);
    TypeNumber(input, "101");
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title.toStdString(), "Curve editing error");
    EXPECT_EQ(messages->Requests()[0].text.toStdString(),
              "An integer between 10 and 40 is required. Closest value will be inserted.");
    Point anchor;
    ASSERT_TRUE(graph->GetSelectedAnchor(anchor));
    EXPECT_NEAR(anchor.mX, 0.40, 1e-12);
    // The input field moves the anchor along x only, so y keeps its 0.3 even when x is replaced by
    // a limit.
    EXPECT_NEAR(anchor.mY, 0.3, 1e-12);
    EXPECT_EQ(input->value(), 40);

    // Within the limits the anchor goes where typed, without a message.
    TypeNumber(Child<GQUIIntSpinBox>(shown.pane, "OutputField"), "35");
    // Likewise the output field changes y alone; x stays at the limit set before.
    ASSERT_TRUE(graph->GetSelectedAnchor(anchor));
    EXPECT_NEAR(anchor.mX, 0.40, 1e-12);
    EXPECT_NEAR(anchor.mY, 0.35, 1e-12);
    EXPECT_EQ(messages->Requests().size(), 1u);
}

TEST_F(GMOvCurvesEditorTest, SwitchingChannelsReselectsRememberedAnchor) {
    ShownPane shown;
    CurveDict curves;
    curves.Set(Name("BuiltIn-Cyan"), Polyline({Point(0, 0), Point(0.3, 0.6), Point(1, 1)}));
    curves.Set(Name("BuiltIn-Black"), Polyline({Point(0, 0), Point(0.5, 0.2), Point(1, 1)}));
    shown.pane.SetCurves(curves);
    GMOvCurveEditor* graph = shown.pane.GetGraph();
    QComboBox* popup = Popup(shown.pane);
    ChoosePopupText(popup, "Cyan");
    ASSERT_TRUE(graph->SelectAnchorAt(Point(0.3, 0.6)));
    ChoosePopupText(popup, "Black");
    Point anchor;
    // Black has not been shown with a selection yet, so Cyan's anchor must not carry over to it.
    EXPECT_FALSE(graph->GetSelectedAnchor(anchor));
    ASSERT_TRUE(graph->SelectAnchorAt(Point(0.5, 0.2)));
    ChoosePopupText(popup, "Cyan");
    ASSERT_TRUE(graph->GetSelectedAnchor(anchor));
    // Compared exactly, since switching away and back may not shift an anchor at all.
    EXPECT_EQ(anchor.mX, 0.3);
    EXPECT_EQ(anchor.mY, 0.6);
    // Going back a second time shows that each channel keeps its own remembered anchor; a single
    // shared one would have been overwritten by Cyan's.
    ChoosePopupText(popup, "Black");
    ASSERT_TRUE(graph->GetSelectedAnchor(anchor));
    EXPECT_EQ(anchor.mX, 0.5);
}

TEST_F(GMOvCurvesEditorTest, CombinedCMYKShowsTheFourProcessCurvesBehind) {
    ShownPane shown;
    CurveDict curves;
    for (const char* name : {"BuiltIn-Black", "BuiltIn-Yellow", "Combined-CMYK", "BuiltIn-Magenta",
                             "BuiltIn-Cyan"})
        curves.Set(Name(name), Polyline({Point(0, 0), Point(0.5, 0.3), Point(1, 1)}));
    shown.pane.SetCurves(curves);
    EXPECT_EQ(PopupTexts(Popup(shown.pane)),
              (std::vector<std::string>{"CMYK", "-", "Cyan", "Magenta", "Yellow", "Black"}));
    GMOvCurveEditor* graph = shown.pane.GetGraph();
    // No channel was chosen: the combined one sorts first and is shown right after SetCurves. The
    // curves behind it stand in cyan, magenta, yellow, black order, although the dictionary was
    // filled differently.
    ASSERT_EQ(graph->GetBackgroundCurveCount(), 4);
    const QColor colors[4] = {Qt::cyan, Qt::magenta, Qt::yellow, Qt::black};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(graph->GetBackgroundColor(i), colors[i]) << i;
    // A single ink has nothing behind it, so the switch must clear the four curves of the combined
    // channel.
    ChoosePopupText(Popup(shown.pane), "Cyan");
    EXPECT_EQ(graph->GetBackgroundCurveCount(), 0);
}

TEST_F(GMOvCurvesEditorTest, KindSettingsAndDefaultCurves) {
    struct Case {
        const char* name;
        double low, high;
        int divisions;
        QColor lowColor, highColor;
    };
    // Ranges differ by kind, so code that works on curve values cannot assume 0...1. Red runs from
    // black up to its colour, while the inks run from white.
    const Case cases[] = {
        {"BuiltIn-L", 0, 100, 4, Qt::black, Qt::white},
        {"BuiltIn-a", -128, 127, 4, Qt::black, Qt::white},
        {"BuiltIn-Red", 0, 1, 10, Qt::black, Qt::red},
        {"BuiltIn-Yellow", 0, 1, 10, Qt::white, Qt::yellow},
        {"Spot-Gold", 0, 1, 10, Qt::white, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownPane shown;
        CurveDict curves;
        curves.Set(Name(c.name), Empty());
        shown.pane.SetCurves(curves);
        GMOvCurveEditor* graph = shown.pane.GetGraph();
        double low = 0;
        double high = 0;
        graph->GetRange(low, high);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
        EXPECT_EQ(graph->GetDivisions(), c.divisions);
        EXPECT_EQ(graph->GetLowColor(), c.lowColor);
        EXPECT_EQ(graph->GetHighColor(), c.highColor);
        GTable<GCurveSegment> curve;
        graph->GetCurve(curve);
        // The empty channel comes back as one segment from low to high with its controls in the
        // middle. For -128...127 that middle is -0.5.
        ASSERT_EQ(curve.GetCount(), 1);
        EXPECT_EQ(curve[0].start.mX, c.low);
        EXPECT_EQ(curve[0].end.mY, c.high);
        EXPECT_EQ(curve[0].control1.mX, (c.low + c.high) / 2);
    }
}

// A drag of many moves commits once, 100 ms after it rests; the old curve stays with whoever
// still holds it.
TEST_F(GMOvCurvesEditorTest, OneEditingFinishedPerCommittedChange) {
    ShownPane shown;
    CurveDict curves;
    // This reference is kept so that the test can later tell whether the pane replaced the curve
    // or edited it in place.
    const CurveRef original = Polyline({Point(0, 0), Point(0.5, 0.5), Point(1, 1)});
    curves.Set(Name("BuiltIn-Cyan"), original);
    shown.pane.SetCurves(curves);
    QSignalSpy finished(&shown.pane, &GMOvCurvesEditor::EditingFinished);
    GMOvCurveEditor* graph = shown.pane.GetGraph();
    ASSERT_TRUE(graph->SelectAnchorAt(Point(0.5, 0.5)));
    // Each key press raises the anchor by one step of 0.01, so five take it from 0.5 to 0.55, all
    // before the commit delay has run out.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(graph, Qt::Key_Up);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(finished.wait(1000));
    // The wait above ends at the first signal. These 250 ms are longer than the 100 ms delay, so a
    // second commit would still arrive and be counted.
    QTest::qWait(250);
    EXPECT_EQ(finished.count(), 1);

    CurveDict after;
    shown.pane.GetCurves(after);
    const CurveRef* committed = after.Find(Name("BuiltIn-Cyan"));
    ASSERT_NE(committed, nullptr);
    // The commit has to put a new curve object into the pane. Changing the shared one would alter
    // it for every other holder, which the last check rules out.
    EXPECT_NE(committed->Get(), original.Get());
    EXPECT_NEAR((*committed)->segments[1].start.mY, 0.55, 1e-12);
    EXPECT_EQ(original->segments[1].start.mY, 0.5);
}

// --- The exchange file ----------------------------------------------------------------------

QByteArray ReadAll(const QString& path) {
    // Opened without the Text flag, so the CR LF line ends reach the comparison unconverted.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// WriteOnly empties an existing file, so cases may reuse one path without leaving an old tail. The
// file is closed when this function returns, before an import opens it.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void Export(GMOvCurvesEditor& pane, const QString& path) {
    uitest::ScopedScriptedUserMessage messages;
    // The two file questions use opposite answers: 1 accepts a save, while Import below accepts an
    // open with 0.
    messages->Expect("ChooseFileToSave", 1, path);
    pane.ExportCurves();
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title.toStdString(), "Choose file to export curves");
    EXPECT_EQ(messages->Requests()[0].text.toStdString(), "Curves");
}

void Import(GMOvCurvesEditor& pane, const QString& path, bool unreadable = false) {
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ChooseFileToOpenOfType", 0, path);
    // The error follows the file choice, so it is scripted second. That is also why the check
    // below asks for at least one request and not exactly one.
    if (unreadable)
        messages->Expect("ShowError", 0);
    pane.ImportCurves();
    ASSERT_GE(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title.toStdString(), "Choose file to import curves");
}

// Gives each channel's curve as text, in the same order as ChannelNames, so whole curves can be
// compared as strings. The length is passed along, so the buffer need not end in a zero.
std::vector<std::string> CurveTexts(const GMOvCurvesEditor& pane) {
    std::vector<std::string> texts;
    for (int i = 0; i < pane.GetChannelNames().GetCount(); ++i) {
        const GBuffer text = pane.GetChannelCurve(i)->ToText();
        texts.emplace_back(text.Data(), size_t(text.Length()));
    }
    return texts;
}

std::vector<std::string> ChannelNames(const GMOvCurvesEditor& pane) {
    std::vector<std::string> names;
    for (int i = 0; i < pane.GetChannelNames().GetCount(); ++i) {
        const GBuffer& name = pane.GetChannelNames()[i];
        names.emplace_back(name.Data(), size_t(name.Length()));
    }
    return names;
}

// The bytes below were written by a short Python script from the file's format: two tables,
// CR LF line ends, quoted entries with backslash escapes, numbers rounded to six decimals
// (a whole number with ".0").
TEST_F(GMOvCurvesEditorTest, ExportWritesBothTablesAndImportReadsThemBack) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Curves.occ"));
    ShownPane shown;
    CurveDict curves;
    curves.Set(Name("BuiltIn-Cyan"), FromText("0;0;0.3;0.6;0.1;0.2;0.2;0.4;0.3;0.6;1;1;0.5;0.7;0.8;0.9"));
    // The name contains a quote and a backslash, A"B\C, because those are the characters the file
    // must escape.
    curves.Set(Name("Spot-A\"B\\C"), FromText("0;0;1;1;0.5;0.5;0.5;0.5"));
    shown.pane.SetCurves(curves);
    Export(shown.pane, path);
    // The tables are matched by position: the first curve entry belongs to the first name.
    EXPECT_EQ(ReadAll(path),
              QByteArray("#BEGINTABLE\r\n\"BuiltIn-Cyan\"\r\n\"Spot-A\\\"B\\\\C\"\r\n#ENDTABLE\r\n"
                         "#BEGINTABLE\r\n"
                         "\"0.0;0.0;0.3;0.6;0.1;0.2;0.2;0.4;0.3;0.6;1.0;1.0;0.5;0.7;0.8;0.9\"\r\n"
                         "\"0.0;0.0;1.0;1.0;0.5;0.5;0.5;0.5\"\r\n#ENDTABLE\r\n"));

    // A second pane that was given no curves, so whatever it holds after the import can only come
    // from the file.
    ShownPane other;
    QSignalSpy finished(&other.pane, &GMOvCurvesEditor::EditingFinished);
    Import(other.pane, path);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(ChannelNames(other.pane), (std::vector<std::string>{"BuiltIn-Cyan", "Spot-A\"B\\C"}));
    EXPECT_EQ(CurveTexts(other.pane), CurveTexts(shown.pane));
}

TEST_F(GMOvCurvesEditorTest, ExportedNumbersKeepSixDecimals) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Six.occ"));
    ShownPane shown;
    CurveDict curves;
    // The values lie beyond six decimals: 0.0000004 becomes 0, 0.1234567 rounds up to 0.123457 and
    // 0.7654321 rounds down to 0.765432.
    curves.Set(Name("BuiltIn-Black"),
               Polyline({Point(0, 0.0000004), Point(0.1234567, 0.7654321), Point(1, 1)}));
    shown.pane.SetCurves(curves);
    Export(shown.pane, path);
    ShownPane other;
    Import(other.pane, path);
    ASSERT_EQ(CurveTexts(other.pane).size(), 1u);
    const GTable<GCurveSegment>& read = other.pane.GetChannelCurve(0)->segments;
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read[0].start.mY, 0);
    EXPECT_EQ(read[0].end.mX, 0.123457);
    EXPECT_EQ(read[0].end.mY, 0.765432);
}

// Hand-made files: each case's names and the curve texts the channels end with, in channel
// order ("default" for the straight curve a channel gets when it has none).
TEST_F(GMOvCurvesEditorTest, ImportReadsHandMadeFiles) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<std::string> names;
        // Runs parallel to names, so it must list the curves in channel order, not in the order of
        // the file.
        std::vector<std::string> texts;
    };
    const std::string kDefault = "0.0;0.0;1.0;1.0;0.5;0.5;0.5;0.5";
    // In the first case the curve ending at 0.5 belongs to Black, which is listed first but sorts
    // second. The second case has one curve more than names, and the extra is dropped. In the
    // third, reading stops at the blank line, so Black is not seen and Cyan gets no curve. The
    // last has 17 numbers: the first eight form a segment, the next eight contain inf, and the
    // single one left over makes no group.
    const Case cases[] = {
        {"black listed before cyan",
         "#BEGINTABLE\r\n\"BuiltIn-Black\"\r\n\"BuiltIn-Cyan\"\r\n#ENDTABLE\r\n#BEGINTABLE\r\n"
         "\"0;0;1;0.5;0.5;0.25;0.5;0.25\"\r\n\"0;0;1;0.8;0.5;0.4;0.5;0.4\"\r\n#ENDTABLE\r\n",
         {"BuiltIn-Cyan", "BuiltIn-Black"},
         {"0.0;0.0;1.0;0.8;0.5;0.4;0.5;0.4", "0.0;0.0;1.0;0.5;0.5;0.25;0.5;0.25"}},
        {"byte-order mark and text after the closing quote",
         "\xEF\xBB\xBF#BEGINTABLE\r\n\"BuiltIn-Cyan\" ignored words\r\n#ENDTABLE\r\n#BEGINTABLE\r\n"
         "\"0;0;1;0.8;0.5;0.4;0.5;0.4\"trailing\r\n\"0;0;1;1;0;0;1;1\"\r\n#ENDTABLE\r\n",
         {"BuiltIn-Cyan"},
         {"0.0;0.0;1.0;0.8;0.5;0.4;0.5;0.4"}},
        {"blank line ends the entries",
         "#BEGINTABLE\r\n\"BuiltIn-Cyan\"\r\n\r\n\"BuiltIn-Black\"\r\n#ENDTABLE\r\n#BEGINTABLE\r\n"
         "\"0;0;1;0.8;0.5;0.4;0.5;0.4\"\r\n#ENDTABLE\r\n",
         {"BuiltIn-Cyan"},
         {kDefault}},
        {"first word is no table", "#BEGINDICT\r\n\"BuiltIn-Cyan\"\r\n#ENDTABLE\r\n", {}, {}},
        {"a group with a number that is not finite is dropped",
         "#BEGINTABLE\r\n\"BuiltIn-Cyan\"\r\n#ENDTABLE\r\n#BEGINTABLE\r\n"
         "\"0;0;0.5;0.5;0.25;0.25;0.25;0.25;0.5;0.5;1;inf;0.75;0.75;0.75;0.75;nan\"\r\n#ENDTABLE\r\n",
         {"BuiltIn-Cyan"},
         {"0.0;0.0;0.5;0.5;0.25;0.25;0.25;0.25"}},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QStringLiteral("Hand.occ"));
        WriteAll(path, c.bytes);
        ShownPane shown;
        CurveDict start;
        // A channel that occurs in none of the files: if it is still there afterwards, the import
        // added to the pane instead of replacing its content.
        start.Set(Name("BuiltIn-Gray"), Empty());
        shown.pane.SetCurves(start);
        Import(shown.pane, path);
        EXPECT_EQ(ChannelNames(shown.pane), c.names);
        // Only the current channel is shown; show every channel so each has its curve.
        QComboBox* popup = Popup(shown.pane);
        for (int i = popup->count() - 1; i >= 0; --i)
            popup->setCurrentIndex(i);
        EXPECT_EQ(CurveTexts(shown.pane), c.texts);
        // A file that does not begin with a table is read as having no channels, without an error,
        // and leaves the pane as an empty dictionary does.
        if (c.names.empty()) {
            EXPECT_FALSE(popup->isEnabled());
        }
    }
}

// Damaged files leave the pane as it was and are reported.
TEST_F(GMOvCurvesEditorTest, DamagedImportLeavesPaneUnchanged) {
    QByteArray manyNames = "#BEGINTABLE\r\n";
    // The <= makes one name more than the limit allows.
    for (int i = 0; i <= GMOvCurvesEditor::kMaxImportChannels; ++i)
        manyNames += "\"Spot-" + QByteArray::number(i) + "\"\r\n";
    manyNames += "#ENDTABLE\r\n";
    const QByteArray longEntry = "#BEGINTABLE\r\n\"" +
                                 QByteArray(GMOvCurvesEditor::kMaxImportEntryBytes + 1, 'x') +
                                 "\"\r\n#ENDTABLE\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The second case ends right after a backslash, so the escape has no character to follow it.
    // The last two are well formed and fail only on their size.
    const Case cases[] = {
        {"truncated quoted string", "#BEGINTABLE\r\n\"BuiltIn-Cyan\"\r\n\"BuiltIn-Bla"},
        {"truncated in the curves", "#BEGINTABLE\r\n\"BuiltIn-Cyan\"\r\n#ENDTABLE\r\n#BEGINTABLE\r\n\"0;0\\"},
        {"too many channels", manyNames},
        {"entry too long", longEntry},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QStringLiteral("Damaged.occ"));
        WriteAll(path, c.bytes);
        ShownPane shown;
        CurveDict start;
        // Two segments, unlike the single one of a default curve, so the count at the end also
        // reveals a reset to the default.
        start.Set(Name("BuiltIn-Gray"), Polyline({Point(0, 0), Point(0.5, 0.3), Point(1, 1)}));
        shown.pane.SetCurves(start);
        QSignalSpy finished(&shown.pane, &GMOvCurvesEditor::EditingFinished);
        Import(shown.pane, path, true);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(ChannelNames(shown.pane), (std::vector<std::string>{"BuiltIn-Gray"}));
        EXPECT_EQ(shown.pane.GetChannelCurve(0)->segments.GetCount(), 2);
    }
    // A file that is not there is reported too.
    ShownPane shown;
    // Nothing was written under this name, so the failure comes from opening the file and not from
    // its content.
    Import(shown.pane, folder.filePath(QStringLiteral("missing.occ")), true);
}

TEST_F(GMOvCurvesEditorTest, CancelledFileQuestionsDoNothing) {
    ShownPane shown;
    uitest::ScopedScriptedUserMessage messages;
    // Here the answers are swapped from those in Export and Import: 0 cancels the save and 1
    // cancels the open.
    messages->Expect("ChooseFileToSave", 0);
    messages->Expect("ChooseFileToOpenOfType", 1);
    QSignalSpy finished(&shown.pane, &GMOvCurvesEditor::EditingFinished);
    shown.pane.ExportCurves();
    shown.pane.ImportCurves();
    EXPECT_EQ(finished.count(), 0);
}

} // namespace gmovcurveseditortest
