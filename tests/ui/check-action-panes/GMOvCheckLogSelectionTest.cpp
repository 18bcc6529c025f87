/*
 * Checks GMOvCheckLogSelection, a pane with a mode combo box, two check boxes and a ten-row
 * message table, against the settings of a log selection visitor. The mode is stored as the bool
 * NothingFound and also picks the captions of both boxes. Messages are stored with each percent
 * sign doubled but shown with it single, so cell texts and stored texts are compared separately.
 * Edits made in one pane are then looked for in a second pane and in a read-back visitor.
 */
#include "ui/check-action-panes/GMOvCheckLogSelection.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/document/GOVCheckLogSelection.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchecklogselectiontest {

using panetest::SettingOf;

class GMOvCheckLogSelectionTest : public panetest::LandedPaneTest {};

// Reads the setting and not the table widget, so the texts still carry their doubled percent
// signs. Entries keep their stored order, which lets the tests use a table row as the index.
QStringList StoredTexts(const GOVisitorBase& visitor) {
    QStringList texts;
    const GTable<GString> table = SettingOf<GTable<GString>>(visitor, "ReportString");
    for (int32_t i = 0; i < table.GetCount(); ++i)
        texts << QStringFromGString(table[i]);
    return texts;
}

TEST_F(GMOvCheckLogSelectionTest, BuildShowsTheModeCaptionsAndLanguages) {
    const auto visitor = Create<GOVCheckLogSelection>(GOVCheckLogSelection::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckLogSelection pane(visitor.get(), nullptr);
    QComboBox* mode = pane.findChild<QComboBox*>(QStringLiteral("NothingFound"));
    ASSERT_EQ(mode, pane.GetMode());
    EXPECT_EQ(mode->itemText(0), QStringLiteral("objects are selected"));
    EXPECT_EQ(mode->itemText(1), QStringLiteral("no objects are selected"));
    EXPECT_EQ(mode->currentIndex(), 0);
    EXPECT_EQ(pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("ReportLoggedObjectType")),
              pane.GetObjectTypes());
    EXPECT_EQ(pane.GetObjectTypes()->text(),
              QStringLiteral("Report the type of page and document objects"));
    EXPECT_EQ(pane.GetAnnotations()->text(), QStringLiteral("Report the annotation objects"));
    QTableWidget* table = pane.findChild<QTableWidget*>(QStringLiteral("ReportString"));
    ASSERT_EQ(table, pane.GetMessages());
    ASSERT_EQ(table->rowCount(), 10);
    ASSERT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Log Message"));
    const QStringList languages = {"English", "French",  "German", "Spanish", "Japanese",
                                   "Italian", "Chinese", "Dutch",  "Polish",  "Portuguese"};
    // The row order is part of the contract, since a message is tied to its language only by
    // position: row 2 is German, and an edit there must land in stored entry 2.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(table->verticalHeaderItem(row)->text(), languages[row]) << row;
    EXPECT_EQ(StoredTexts(*visitor).size(), 10);
}

// "no objects are selected" writes true and relabels both boxes; back again restores them.
TEST_F(GMOvCheckLogSelectionTest, ModeRelabelsTheCheckBoxes) {
    const auto visitor = Create<GOVCheckLogSelection>(GOVCheckLogSelection::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // The pane starts at index 0, so each row is a real change of index; setting the current index
    // again would emit no change signal in Qt. The last row repeats the first to leave
    // NothingFound true for the rebuilt pane and the read-back below.
    const struct {
        int index;
        bool nothingFound;
        const char* types;
        const char* annotations;
    } cases[] = {
        {1, true, "Report per page", "Ignore selected annotations"},
        {0, false, "Report the type of page and document objects", "Report the annotation objects"},
        {1, true, "Report per page", "Ignore selected annotations"},
    };
    {
        GMOvCheckLogSelection pane(visitor.get(), nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.index);
            pane.GetMode()->setCurrentIndex(c.index);
            EXPECT_EQ(SettingOf<bool>(*visitor, "NothingFound"), c.nothingFound);
            EXPECT_EQ(pane.GetObjectTypes()->text(), QString::fromLatin1(c.types));
            EXPECT_EQ(pane.GetAnnotations()->text(), QString::fromLatin1(c.annotations));
        }
        // The boxes keep their keys whatever they are called.
        const bool types = SettingOf<bool>(*visitor, "ReportLoggedObjectType");
        // The value before the click is read from the visitor, so the check holds whichever state
        // the box starts in.
        pane.GetObjectTypes()->click();
        EXPECT_EQ(SettingOf<bool>(*visitor, "ReportLoggedObjectType"), !types);
    }
    // No mode change happens in this pane, so the constructor itself must choose the captions from
    // the stored mode.
    GMOvCheckLogSelection rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetMode()->currentIndex(), 1);
    EXPECT_EQ(rebuilt.GetObjectTypes()->text(), QStringLiteral("Report per page"));
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(SettingOf<bool>(*read, "NothingFound"));
}

TEST_F(GMOvCheckLogSelectionTest, PercentSignsAreDoubledWhenStoredAndShownSingle) {
    // Pairs are taken from the left and each becomes one sign, while a sign without a partner
    // stays. "%%%" is one pair and a single sign, hence "%%"; "a%%b%%%%c" holds one pair, then
    // two, hence "a%b%%c".
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"%%%", "%%"}, {"%a", "%a"}, {"50%%", "50%"},
                 {"%", "%"},    {"", ""},     {"a%%b%%%%c", "a%b%%c"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(GMOvCheckLogSelection::UnescapePercentSigns(QString::fromLatin1(c.stored)),
                  QString::fromLatin1(c.shown));
    }
    // Escaping and then unescaping must give back what was typed: "%%" becomes "%%%%" and then
    // "%%" again. The opposite order does not keep every text, as "%%%" is shown as "%%" and would
    // be escaped to "%%%%".
    for (const char* typed : {"100 %", "%%", "%1 of %2", ""})
        EXPECT_EQ(GMOvCheckLogSelection::UnescapePercentSigns(
                      GMOvCheckLogSelection::EscapePercentSigns(QString::fromLatin1(typed))),
                  QString::fromLatin1(typed))
            << typed;

    const auto visitor = Create<GOVCheckLogSelection>(GOVCheckLogSelection::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // This snapshot is needed because one edit stores the whole table again; the nine rows that
    // were not touched are compared with it. The size check that follows keeps the row indexing
    // within range.
    const QStringList before = StoredTexts(*visitor);
    ASSERT_EQ(before.size(), 10);
    {
        GMOvCheckLogSelection pane(visitor.get(), nullptr);
        pane.GetMessages()->item(2, 0)->setText(QStringLiteral("Zu 100% ausgew\u00e4hlt"));
        const QStringList after = StoredTexts(*visitor);
        ASSERT_EQ(after.size(), 10) << "one edit writes all ten entries";
        for (int row = 0; row < 10; ++row) {
            if (row == 2)
                EXPECT_EQ(after[row], QStringLiteral("Zu 100%% ausgew\u00e4hlt"));
            else
                EXPECT_EQ(after[row], before[row]) << row;
        }
        // Storing the doubled form must not feed it back into the cell, which keeps the text as
        // typed.
        EXPECT_EQ(pane.GetMessages()->item(2, 0)->text(),
                  QStringLiteral("Zu 100% ausgew\u00e4hlt"));
    }
    GMOvCheckLogSelection rebuilt(visitor.get(), nullptr);
    // The new pane has to unescape on loading. If it showed "100%%" here, the next edit would
    // double the signs again and store four.
    EXPECT_EQ(rebuilt.GetMessages()->item(2, 0)->text(), QStringLiteral("Zu 100% ausgew\u00e4hlt"));
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(StoredTexts(*read)[2], QStringLiteral("Zu 100%% ausgew\u00e4hlt"));
}

TEST_F(GMOvCheckLogSelectionTest, StoredPercentPairsShowAsOneSign) {
    // A stored "%%%" cannot come from the pane's own escaping, which yields signs in pairs, so the
    // test visitor supplies it directly.
    panetest::PaneTestVisitor visitor(GOVCheckLogSelection::kVisitorID);
    GTable<GString> texts;
    for (int i = 0; i < 10; ++i)
        texts.Append(GString(i == 0 ? "%%%" : "x"));
    visitor.Declare("ReportString", texts);
    visitor.Declare("NothingFound", true);
    visitor.Declare("ReportLoggedObjectType", false);
    visitor.Declare("ReportAnnotation", false);
    GMOvCheckLogSelection pane(&visitor, nullptr);
    EXPECT_EQ(pane.GetMessages()->item(0, 0)->text(), QStringLiteral("%%"));
    EXPECT_EQ(pane.GetMode()->currentIndex(), 1);
    EXPECT_EQ(pane.GetAnnotations()->text(), QStringLiteral("Ignore selected annotations"));
    // A write at this point would alter the setting merely by opening the pane: the shown "%%"
    // would go back as "%%%%" in place of "%%%".
    EXPECT_EQ(visitor.mWriteCount, 0) << "filling the pane writes nothing";

    panetest::PaneTestVisitor wrong(GOVCheckLogSelection::kVisitorID);
    // The setting is an int32_t here, not the bool declared above, and building the pane must
    // throw.
    wrong.Declare("ReportLoggedObjectType", int32_t(1));
    wrong.Declare("ReportAnnotation", false);
    EXPECT_THROW(GMOvCheckLogSelection(&wrong, nullptr), GException);
}

} // namespace gmovchecklogselectiontest
