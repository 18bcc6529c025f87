/*
 * Exercises GovFontFilter from three sides: the static splitting of search text into terms, the
 * matching of fonts against those terms in the fields chosen by the option bits, and the
 * persistence of options, text and history in the preferences. Every test runs on a cleared
 * preference group, because a new filter takes its starting state from there. Text reaches a
 * filter in two steps, set and then committed, while options are changed by triggering the
 * filter's menu commands.
 */
#include "ui/GovFontFilter.h"

#include "core/containers/GObserverT.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFKinds.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/MemoryPreferences.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovInitialize.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <string>
#include <vector>

namespace {

using fontpickertest::FileInfo;
using fontpickertest::Utf8;

// Has to be the group the filter itself uses; otherwise the tests would seed and clear entries
// that it never sees.
const char* const kFilterGroup = "FontFilterPrefs";

// Numbering starts at 0 without padding, so the newest entry sits under "History0".
std::string FilterHistoryKey(int i) {
    return "History" + std::to_string(i);
}

// Records the hints in order of arrival, so a test can check both their values and how many
// notifications came.
class FilterHints : public GObserverT<> {
public:
    void Update(GSubjectT<>* /*subject*/, int32_t hint) override { hints.push_back(hint); }
    std::vector<int32_t> hints;
};

// Clearing before a test removes what earlier code left behind, and clearing after it keeps the
// test's entries from reaching the next one. The default options of 1 expected of a fresh filter
// depend on this.
class GovFontFilterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GovInitialize()); }
    static void TearDownTestSuite() { GovTerminate(); }
    void SetUp() override {
        uitest::UseMemoryPreferencesWhereMissing();
        ClearGroup();
    }
    void TearDown() override { ClearGroup(); }
    static void ClearGroup() {
        const GBuffer group(kFilterGroup);
        // Both levels are cleared, since a value left at either one could still be found by a new
        // filter.
        for (const int32_t level : {kPrefLevelUser, kPrefLevelMemory}) {
            for (const char* key : {"Options", "String"})
                RemovePreferenceAtLevel(level, group, GBuffer(key));
            // Covers History0 to History11; the highest index a test here writes itself is 6, so a
            // test that stores more than twelve entries must raise this bound.
            for (int i = 0; i < 12; ++i)
                RemovePreferenceAtLevel(level, group, GBuffer(FilterHistoryKey(i).c_str()));
        }
    }
    // SetText alone is not the commit; UpdateFilter has to follow it before matches, notifications
    // or history are checked.
    static void Commit(GovFontFilter& filter, const char* text) {
        filter.SetText(QString::fromUtf8(text));
        filter.UpdateFilter();
    }
};

TEST_F(GovFontFilterTest, SearchTextSplitsIntoLowerCaseTerms) {
    struct Case {
        const char* text;
        std::vector<std::string> terms;
    };
    const Case cases[] = {
        {"", {}},
        {"Arial", {"arial"}},
        {"Arial Times", {"arial", "times"}},
        {"a,b;c  d", {"a", "b", "c", "d"}},
        {",; ", {}},
        // A quoted part keeps its blank; the word after it is a term of its own.
        {"\"Times New\" Roman", {"times new", "roman"}},
        {"'Times New' Roman", {"times new", "roman"}},
        // A quote of the other kind inside stays part of the term.
        {"\"it's here\"", {"it's here"}},
        // Never closed: runs to the end.
        {"x \"Open Quote, still", {"x", "open quote, still"}},
        // Quotes cut a term off; an empty quoted part adds nothing.
        {"ab\"cd\"ef", {"ab", "cd", "ef"}},
        {"\"\" ''", {}},
        {"ÄÖÜ Straße", {"äöü", "straße"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GTable<GString> terms;
        // The table starts out filled to show that parsing replaces its contents: for empty text
        // the result must be empty, not "stale".
        terms.Append(GString("stale"));
        GovFontFilter::ParseSearchTerms(GStringFromQString(QString::fromUtf8(c.text), false), terms);
        std::vector<std::string> got;
        for (int32_t i = 0; i < terms.GetCount(); ++i)
            got.push_back(Utf8(terms[i]));
        EXPECT_EQ(c.terms, got);
    }
}

TEST_F(GovFontFilterTest, FontsMatchByTheSearchedFields) {
    // These locals are declared before the fonts built from their pointers, so they are destroyed
    // after them.
    const auto dejaVu = FileInfo("DejaVuSans", GFKinds::FontTrueType());
    const auto nimbus = FileInfo("NimbusRoman-Regular", GFKinds::FontType1());
    const auto noto = FileInfo("NotoSansCJKjp-Regular", GFKinds::FontOTFCFF());
    const GotFont fonts[] = {GotFont(dejaVu.Get(), 1), GotFont(nimbus.Get(), 0),
                             GotFont(noto.Get(), 2)};
    struct Case {
        const char* text;
        int32_t options;
        std::vector<bool> matches;
    };
    // The options are a bit set: 1 searches the name, 2 the type, 4 the status. With "nimbus
    // open", 3 finds the second font by name and the third by type, while 1 leaves only the
    // second. Without terms every font matches, even with options 0; with a term and options 0
    // none does.
    const Case cases[] = {
        {"", 1, {true, true, true}},
        {"", 0, {true, true, true}},
        {"dejavu", 0, {false, false, false}},
        {"SANS", 1, {true, false, true}},
        // "ue" is in "TrueType" only, none of the names.
        {"ue", 1, {false, false, false}},
        {"ue", 2, {true, false, false}},
        {"script", 2, {false, true, false}},
        {"subset", 4, {false, false, true}},
        {"not", 4, {false, true, false}},
        // Any term in any searched field.
        {"nimbus open", 3, {false, true, true}},
        {"nimbus open", 1, {false, true, false}},
        {"\"sans cjk\"", 1, {false, false, false}},
        {"embedded", 7, {true, true, true}},
    };
    GovFontFilter filter;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.options));
        Commit(filter, c.text);
        // One filter serves all cases, so its options carry over from the case before.
        while (filter.GetOptions() != c.options) {
            // The options are the menu commands' business: toggle until they fit.
            for (QAction* action : filter.GetMenu()->actions()) {
                const int bit = action->data().toInt();
                // XOR leaves the bits that differ. Going from 1 to 2 gives 3, so commands 1 and 2
                // are both triggered; the options are read anew for each action, so a bit already
                // corrected is not toggled back.
                if (bit > 0 && ((filter.GetOptions() ^ c.options) & bit))
                    action->trigger();
            }
        }
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(c.matches[i], filter.Matches(fonts[i])) << Utf8(fonts[i].GetName());
    }
}

TEST_F(GovFontFilterTest, CommandsToggleTheOptionsAndNotify) {
    GovFontFilter filter;
    FilterHints observer;
    filter.Attach(&observer, 0);
    EXPECT_EQ(1, filter.GetOptions());
    std::vector<QAction*> commands;
    for (QAction* action : filter.GetMenu()->actions()) {
        // An action without a number in its data yields 0 and is passed over, which leaves just
        // the option commands.
        if (action->data().toInt() > 0)
            commands.push_back(action);
    }
    // Fatal on purpose, as the loop and the triggers below index three commands.
    ASSERT_EQ(3u, commands.size());
    const char* texts[] = {"Search Font Name", "Search Type", "Search Status"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(QString::fromUtf8(texts[i]), commands[i]->text());
        EXPECT_EQ(1 << i, commands[i]->data().toInt());
        EXPECT_TRUE(commands[i]->isCheckable());
        EXPECT_EQ(i == 0, commands[i]->isChecked());
    }
    // Each trigger flips one bit: 1 becomes 5 with the status bit, then 5 becomes 4 without the
    // name bit.
    commands[2]->trigger();
    EXPECT_EQ(5, filter.GetOptions());
    commands[0]->trigger();
    EXPECT_EQ(4, filter.GetOptions());
    EXPECT_EQ((std::vector<int32_t>{10, 10}), observer.hints);
    // A committed change of text notifies; the same text again does not.
    Commit(filter, "abc");
    Commit(filter, "abc");
    EXPECT_EQ((std::vector<int32_t>{10, 10, 10}), observer.hints);
    EXPECT_EQ("abc", Utf8(filter.GetSearchString()));
    // The observer is declared after the filter and so destroyed first; detaching ends the link
    // while both still exist.
    filter.Detach(&observer);
}

TEST_F(GovFontFilterTest, PreferencesReadAndWritten) {
    const GBuffer group(kFilterGroup);
    // 6 is type plus status, chosen to differ from the default 1 so that a value really read can
    // be told apart.
    SetPreferenceInt(kPrefLevelUser, group, GBuffer("Options"), 6);
    for (int i = 0; i < 5; ++i)
        SetPreference(kPrefLevelUser, group, GBuffer(FilterHistoryKey(i).c_str()),
                      GString(("entry" + std::to_string(i)).c_str()));
    // Read up to the first gap.
    SetPreference(kPrefLevelUser, group, GBuffer(FilterHistoryKey(6).c_str()), GString("late"));
    {
        // The inner scope ends the filter's life before the stored values are checked, so anything
        // written by its destructor is included.
        GovFontFilter filter;
        EXPECT_EQ(6, filter.GetOptions());
        EXPECT_EQ((QStringList{"entry0", "entry1", "entry2", "entry3", "entry4"}),
                  filter.GetHistory());
        // No "String" entry was stored, and the history must not fill in the text.
        EXPECT_TRUE(filter.GetText().isEmpty());
        // The history shrinks to three entries.
        filter.SetHistory({"one", "two", "three"});
        filter.UpdateFilter();
    }
    EXPECT_EQ("6", Utf8(GetPreferenceValueAtLevel(kPrefLevelUser, group, GBuffer("Options"))));
    // The committed text is empty, yet its key must exist.
    EXPECT_TRUE(HasPreferenceAtLevel(kPrefLevelUser, group, GBuffer("String")));
    const char* kept[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kept[i], Utf8(GetPreferenceValueAtLevel(kPrefLevelUser, group,
                                                          GBuffer(FilterHistoryKey(i).c_str()))));
    // Left in place, these entries would follow straight after "three" and be read back as part of
    // the history by the next filter.
    for (int i = 3; i < 5; ++i)
        EXPECT_FALSE(HasPreferenceAtLevel(kPrefLevelUser, group,
                                          GBuffer(FilterHistoryKey(i).c_str())))
            << FilterHistoryKey(i);
    {
        // Starts from what the first filter stored; the committed text goes in front and the older
        // entries move down by one.
        GovFontFilter filter;
        Commit(filter, "sans");
        EXPECT_EQ((QStringList{"sans", "one", "two", "three"}), filter.GetHistory());
    }
    EXPECT_EQ("sans", Utf8(GetPreferenceValueAtLevel(kPrefLevelUser, group, GBuffer("String"))));
    EXPECT_EQ("sans", Utf8(GetPreferenceValueAtLevel(kPrefLevelUser, group,
                                                     GBuffer(FilterHistoryKey(0).c_str()))));
}

} // namespace
