/*
 * Checks how a localized sentence with numbered placeholders becomes a row of labels and input
 * widgets. MakeRow takes a message id, creates the widgets, hands them back through its reference
 * arguments and returns the layout; the tests then flatten that layout into strings, so that
 * order, kind and text are compared in one step. The texts come from an English and a German table
 * registered once for the suite. The current language is shared state, which is why it is reset
 * after each test. The placeholder scan, CheckSentencePlaceholders, is also tested by itself on
 * plain strings.
 */
#include "ui/profileitempanes/SentenceLayoutBuilder.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QSpacerItem>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using LabelOne = SentenceLayoutBuilder<SentenceLead::kLabel, GvvLineEditWithVariable>;
using BoxOne = SentenceLayoutBuilder<SentenceLead::kCheckBox, GvvUnitSpinBoxWithVariable>;
using LabelTwo = SentenceLayoutBuilder<SentenceLead::kLabel, QComboBox, GvvLineEditWithVariable>;

// Message ids of the tests' own; English and German texts.
constexpr int32_t kUnitWord = 9130001;
constexpr int32_t kWords = 9130002;
constexpr int32_t kOnlyPlaceholder = 9130003;
constexpr int32_t kPercentText = 9130004;
// Laid out with a one-widget builder, for which only %1 is a placeholder and %2 remains ordinary
// text.
constexpr int32_t kOtherPercent = 9130005;
constexpr int32_t kTwoPlaceholders = 9130006;
constexpr int32_t kTwiceInGerman = 9130007;
constexpr int32_t kLackingInGerman = 9130008;
constexpr int32_t kLackingEverywhere = 9130009;

// Has a text for each id, so it can stand in wherever the German text is unusable.
const GStringTableBuiltInEntry kEnglish[] = {
    {kUnitWord, "%1 mm"},
    {kWords, "Number of images is more than %1 per page"},
    {kOnlyPlaceholder, "%1"},
    {kPercentText, "Use 50 % of %1"},
    {kOtherPercent, "Scale %1 by %2"},
    {kTwoPlaceholders, "Convert %1 at %2 dpi"},
    {kTwiceInGerman, "Keep %1 pages"},
    {kLackingInGerman, "Keep %1 pages"},
    {kLackingEverywhere, "Keep pages"},
};
// Just three ids are translated: one swaps the order of its placeholders, one names %1 twice and
// one has lost it.
const GStringTableBuiltInEntry kGerman[] = {
    {kTwoPlaceholders, "Bei %2 dpi %1 umwandeln"},
    {kTwiceInGerman, "%1 Seiten %1 behalten"},
    {kLackingInGerman, "Seiten behalten"},
};

// The row as text: the lead or label texts, the kinds of the widgets, the stretch.
std::vector<std::string> SentenceLayoutBuilderDescribe(QHBoxLayout* row) {
    // Anything unexpected is written as "?" instead of being skipped, so a stray item shows up in
    // the comparison at its position.
    std::vector<std::string> out;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        // Null for spacers and nested layouts alike; of these only a spacer is reported as the
        // stretch.
        QWidget* widget = item->widget();
        if (!widget)
            out.push_back(item->spacerItem() ? "stretch" : "?");
        else if (auto* box = qobject_cast<GvvCheckBoxWithVariable*>(widget))
            out.push_back("box:" + box->text().toStdString());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            out.push_back("label:" + label->text().toStdString());
        else if (qobject_cast<GvvUnitSpinBoxWithVariable*>(widget))
            out.push_back("spin");
        else if (qobject_cast<GvvLineEditWithVariable*>(widget))
            out.push_back("edit");
        else if (qobject_cast<QComboBox*>(widget))
            out.push_back("combo");
        else
            out.push_back("?");
    }
    return out;
}

class SentenceLayoutBuilderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kEnglish,
                            int32_t(std::size(kEnglish)), false);
        RegisterStringTable("deDE", "UTF8Encoding", kGerman, int32_t(std::size(kGerman)), false);
    }
    // TearDown also runs after a failed ASSERT, so a test that switched to German can't pass that
    // language on to the next one.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }

    // The row inside a widget, which owns its widgets.
    QHBoxLayout* Install(QHBoxLayout* row) {
        // A layout doesn't own the widgets it arranges. Setting it on a host makes them the host's
        // children, and mHosts keeps the host until the fixture is destroyed, so the pointers a
        // test holds stay valid to its end.
        auto* host = new QWidget();
        mHosts.emplace_back(host);
        host->setLayout(row);
        return row;
    }

    std::vector<std::unique_ptr<QWidget>> mHosts;
};

TEST_F(SentenceLayoutBuilderTest, RowsOfOnePlaceholder) {
    {
        SCOPED_TRACE("unit word, check-box lead");
        GvvCheckBoxWithVariable* lead = nullptr;
        GvvUnitSpinBoxWithVariable* spin = nullptr;
        QHBoxLayout* row = Install(BoxOne::MakeRow(kUnitWord, lead, spin));
        // A check-box lead is made even when no words precede the placeholder: "%1 mm" gives an
        // empty box, the spin box, then "mm" without its leading space.
        EXPECT_EQ(SentenceLayoutBuilderDescribe(row),
                  (std::vector<std::string>{"box:", "spin", "label:mm", "stretch"}));
        EXPECT_EQ(row->itemAt(0)->widget(), lead);
        EXPECT_EQ(row->itemAt(1)->widget(), spin);
        EXPECT_EQ(row->contentsMargins(), QMargins(0, 0, 0, 0));
    }
    const struct {
        const char* name;
        int32_t id;
        std::vector<std::string> row;
        bool hasLead;
    } cases[] = {
        {"words around it, label lead",
         kWords,
         {"label:Number of images is more than", "edit", "label:per page", "stretch"},
         true},
        {"only the placeholder", kOnlyPlaceholder, {"edit", "stretch"}, false},
        {"percent sign and space in the lead",
         kPercentText,
         {"label:Use 50 % of", "edit", "stretch"},
         true},
        {"a percent sign of a higher number is text",
         kOtherPercent,
         {"label:Scale", "edit", "label:by %2", "stretch"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel* lead = nullptr;
        GvvLineEditWithVariable* edit = nullptr;
        QHBoxLayout* row = Install(LabelOne::MakeRow(c.id, lead, edit));
        EXPECT_EQ(SentenceLayoutBuilderDescribe(row), c.row);
        // A label lead, unlike a check box, is left out when it would be empty: for the bare "%1"
        // the pointer stays null and the row begins with the edit.
        EXPECT_EQ(lead != nullptr, c.hasLead);
        if (lead) {
            EXPECT_EQ(row->itemAt(0)->widget(), lead);
        }
        ASSERT_NE(edit, nullptr);
        // indexOf returns -1 for a widget that isn't in the layout, so this proves that the
        // returned edit is the one placed in the row.
        EXPECT_GE(row->indexOf(edit), 0);
    }
}

// Widgets belong to placeholder numbers, not to positions. In "Bei %2 dpi %1 umwandeln" the edit,
// which is %2, comes first as item 1, and the combo box, which is %1, follows as item 3.
TEST_F(SentenceLayoutBuilderTest, TranslationOrdersTheWidgets) {
    ASSERT_TRUE(SetCurrentLanguage(GString("deDE")));
    QLabel* lead = nullptr;
    QComboBox* combo = nullptr;
    GvvLineEditWithVariable* edit = nullptr;
    QHBoxLayout* row = Install(LabelTwo::MakeRow(kTwoPlaceholders, lead, combo, edit));
    EXPECT_EQ(SentenceLayoutBuilderDescribe(row),
              (std::vector<std::string>{"label:Bei", "edit", "label:dpi", "combo",
                                        "label:umwandeln", "stretch"}));
    EXPECT_EQ(row->itemAt(1)->widget(), edit);
    EXPECT_EQ(row->itemAt(3)->widget(), combo);
}

TEST_F(SentenceLayoutBuilderTest, BrokenTranslationFallsBackToEnglish) {
    ASSERT_TRUE(SetCurrentLanguage(GString("deDE")));
    // In one text %1 has two places and in the other none, so a single widget can't be put in its
    // one place. The whole sentence is then taken from English, labels included, not just the
    // placeholder.
    for (const int32_t id : {kTwiceInGerman, kLackingInGerman}) {
        SCOPED_TRACE(id);
        QLabel* lead = nullptr;
        GvvLineEditWithVariable* edit = nullptr;
        QHBoxLayout* row = Install(LabelOne::MakeRow(id, lead, edit));
        EXPECT_EQ(SentenceLayoutBuilderDescribe(row),
                  (std::vector<std::string>{"label:Keep", "edit", "label:pages", "stretch"}));
        EXPECT_EQ(row->itemAt(1)->widget(), edit);
    }
}

// Here the English text lacks %1 too, so there is nothing left to fall back to. The edit is
// appended after the words, and the caller still gets a usable pointer.
TEST_F(SentenceLayoutBuilderTest, PlaceholderMissingEverywhereStillGetsItsWidget) {
    QLabel* lead = nullptr;
    GvvLineEditWithVariable* edit = nullptr;
    QHBoxLayout* row = Install(LabelOne::MakeRow(kLackingEverywhere, lead, edit));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(SentenceLayoutBuilderDescribe(row),
              (std::vector<std::string>{"label:Keep pages", "edit", "stretch"}));
}

// Bit n-1 stands for placeholder n, and numbers above the count are ignored. "%3%2%1" with count 3
// gives 1 + 2 + 4 = 7, while "%2 %1" gives 3 with count 2 but only 1 with count 1.
TEST_F(SentenceLayoutBuilderTest, PlaceholderCheck) {
    const struct {
        const char* text;
        int32_t count;
        uint32_t bits;
        bool twice;
    } cases[] = {
        {"", 1, 0, false},
        {"%1", 1, 1, false},
        {"%01 leading zero", 1, 1, false},
        {"%0 and % and %", 1, 0, false},
        {"%2 %1", 1, 1, false},
        {"%2 %1", 2, 3, false},
        {"%1 %1", 1, 1, true},
        {"%3%2%1", 3, 7, false},
        {"%4 %99999999999999 %1", 3, 1, false},
        {"100%", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The digits after the percent sign are read as one number, so "%01" counts as 1 and "%0"
        // as nothing. "%99999999999999" is beyond 32 bits and must not wrap round to a valid
        // number: only %1 is found in that text.
        const SentencePlaceholders found = CheckSentencePlaceholders(QString(c.text), c.count);
        EXPECT_EQ(found.mBits, c.bits);
        EXPECT_EQ(found.mSeenTwice, c.twice);
    }
}

} // namespace
