/*
 * Tests the panes for output intent fixes over GpetFixICCProfile and GpetFixPDFAOutputIntent
 * items. A test fills an item's settings, lets the factory build a pane on that item, reads or
 * changes the pane's child widgets by object name, and calls Apply, which stands for OK. The
 * settings are then read back to see what was written. Settings are stored before the pane is
 * built, since the pane takes its first state from them. The libraries are started once for the
 * suite and shared by the tests.
 */
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/fixes/GpetOutputIntentFixes.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/GovInitialize.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevFixOutputIntentPanes.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

#include <QComboBox>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The identifiers in natural order, from tests/ui/profileitempanes/natural_identifier_order.py.
const char* const kOutputIntentFixPanesOrder[] = {
    "CGATS TR 001",     "CGATS TR 002",     "CGATS TR 003",     "CGATS TR 005",
    "CGATS TR 006",     "CGATS21-2 CRPC1",  "CGATS21-2 CRPC2",  "CGATS21-2 CRPC3",
    "CGATS21-2 CRPC4",  "CGATS21-2 CRPC5",  "CGATS21-2 CRPC6",  "CGATS21-2 CRPC7",
    "EUROSB104",        "EUROSB204",        "FOGRA1",           "FOGRA2",
    "FOGRA3",           "FOGRA4",           "FOGRA5",           "FOGRA6",
    "FOGRA7",           "FOGRA8",           "FOGRA9",           "FOGRA11",
    "FOGRA12",          "FOGRA13",          "FOGRA14",          "FOGRA15",
    "FOGRA16",          "FOGRA17",          "FOGRA18",          "FOGRA19",
    "FOGRA20",          "FOGRA21",          "FOGRA22",          "FOGRA23",
    "FOGRA24",          "FOGRA25",          "FOGRA26",          "FOGRA27",
    "FOGRA28",          "FOGRA29",          "FOGRA30",          "FOGRA31",
    "FOGRA32",          "FOGRA33",          "FOGRA34",          "FOGRA35",
    "FOGRA36",          "FOGRA37",          "FOGRA38",          "FOGRA39",
    "FOGRA40",          "FOGRA41",          "FOGRA42",          "FOGRA43",
    "FOGRA44",          "FOGRA45",          "FOGRA46",          "FOGRA47",
    "FOGRA48",          "FOGRA49",          "FOGRA50",          "FOGRA51",
    "FOGRA52",          "FOGRA53",          "FOGRA54",          "IFRA22",
    "IFRA26",           "IFRA28",           "IFRA30",           "JC200103",
    "JC200104",         "JCN2002",          "JCW2003",          "NW-NE F40",
    "OF-COM-NE-P1-F60", "OF-COM-NE-P2-F60", "OF-COM-NE-P3-F60", "OF-COM-NE-P4-F60",
    "OF-COM-PO-P1-F60", "OF-COM-PO-P2-F60", "OF-COM-PO-P3-F60", "OF-COM-PO-P4-F60",
    "SC-GC2-CO-F30",
};

// Registry text that goes with the table's rows. A stored identifier is taken as a table row only
// together with this text: FOGRA39 under another registry is treated as custom below, and choosing
// a table row writes this text back to setting 30006.
constexpr char kOutputIntentFixPanesRegistry[] = "http://www.color.org";

QString OutputIntentFixPanesText(const GpetProfileItem& item, int32_t key) {
    return QStringFromGString(ReadTextSetting(item, key));
}

class OutputIntentFixPanesTest : public ItemPaneTest {
protected:
    // GoogleTest calls this function alone, because it hides the base's one, so the base setup has
    // to be called by hand. It runs first, before the condition texts are registered and
    // GovInitialize is called.
    static void SetUpTestSuite() {
        ItemPaneTest::SetUpTestSuite();
        RegisterOutputConditionTexts();
        ASSERT_TRUE(GovInitialize());
    }
    // The profile manager is a single shared instance that lives past the suite, so it is told to
    // forget its profiles while the library is still up, before GovTerminate.
    static void TearDownTestSuite() {
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        GovTerminate();
    }

    ItemPaneWindow mWindow{GpevItemPaneWindow::kStandardsFixesWindow, 1, true, false};

    // The factory hands back a bare pointer, and the unique_ptr takes ownership of it. The pane
    // works on the item through its address, so the item must outlive the pane; the tests get this
    // by declaring the item first.
    std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateFixItemPane(&item, &mWindow));
    }
    static QComboBox* Popup(const GpevProfileItemPane& pane) {
        return pane.GetFixPart()->findChild<QComboBox*>(GpevFixICCProfile::kConditionPopupName);
    }
    static GQUITextEdit* Description(const GpevProfileItemPane& pane) {
        return pane.GetFixPart()->findChild<GQUITextEdit*>(GpevFixICCProfile::kDescriptionName);
    }
    static GovSelectICCProfilePane* Chooser(const GpevProfileItemPane& pane) {
        return pane.GetFixPart()->findChild<GovSelectICCProfilePane*>(
            GpevFixICCProfile::kChooserName);
    }
    // Writes the three texts that describe one condition: 30005 holds the identifier, 30006 the
    // registry and 30007 the condition. The pane matches identifier and registry against its
    // table, so a test has to set them together.
    static void StoreCondition(GpetProfileItem& item, const char* identifier, const char* registry,
                               const char* condition) {
        item.SetSetting(30005, MakeSettingValue<GString>(GString(identifier)));
        item.SetSetting(30006, MakeSettingValue<GString>(GString(registry)));
        item.SetSetting(30007, MakeSettingValue<GString>(GString(condition)));
    }
};

// By these cases, runs of digits compare as numbers and the rest as characters. FOGRA9 comes
// before FOGRA11 because 9 < 11, where a plain comparison would stop at '9' > '1'. A1B2 and A1B10
// differ only in their second run of digits, and CGATS TR precedes CGATS21-2 because a space sorts
// before '2'.
TEST_F(OutputIntentFixPanesTest, NaturalOrderRule) {
    const struct {
        const char* mA;
        const char* mB;
        bool mLess;
    } cases[] = {
        {"FOGRA39", "FOGRA102", true},
        {"FOGRA102", "FOGRA39", false},
        {"FOGRA9", "FOGRA11", true},
        {"JC200103", "JC200104", true},
        {"A1B2", "A1B10", true},
        {"A1B10", "A1B2", false},
        {"CGATS TR 001", "CGATS21-2 CRPC1", true},
        {"CGATS21-2 CRPC1", "CGATS TR 001", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(GString::LessNatural(GString(test.mA), GString(test.mB)), test.mLess)
            << test.mA << " < " << test.mB;
}

// Both panes list the 85 identifiers in natural order and select a stored table row.
TEST_F(OutputIntentFixPanesTest, ListsTheTableInNaturalOrder) {
    QStringList expected;
    for (const char* text : kOutputIntentFixPanesOrder)
        expected << text;
    ASSERT_EQ(expected.size(), 85);
    GpetFixICCProfile pdfx(4, true);
    GpetFixPDFAOutputIntent pdfa(1, false);
    // Both entries are cast to the common base because a braced list in a range-for needs one
    // element type; two different pointer types would not compile.
    for (GpetPDFStandardsFixesItem* item : {static_cast<GpetPDFStandardsFixesItem*>(&pdfx),
                                            static_cast<GpetPDFStandardsFixesItem*>(&pdfa)}) {
        item->SetDefaults();
        StoreCondition(*item, "OF-COM-PO-P3-F60", kOutputIntentFixPanesRegistry, "CMYK");
        std::unique_ptr<GpevProfileItemPane> pane = Pane(*item);
        ASSERT_NE(pane, nullptr);
        QComboBox* popup = Popup(*pane);
        ASSERT_NE(popup, nullptr);
        QStringList texts;
        for (int i = 0; i < popup->count(); ++i)
            texts << popup->itemText(i);
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(popup->currentText(), QString("OF-COM-PO-P3-F60"));
        // The description of table row n is text 500300 + n, so this identifier is row 3 of the
        // table although it stands near the end of the sorted popup.
        EXPECT_EQ(Description(*pane)->toPlainText(), GetLocalizedQString(500303));
        // OK without a change rewrites the same three texts.
        item->SetSetting(30007, MakeSettingValue<GString>(GString("changed")));
        // Setting 30007 was altered after the pane was built, so finding CMYK again shows that
        // Apply writes the chosen row's texts and does not merely leave the item alone.
        pane->Apply();
        EXPECT_EQ(OutputIntentFixPanesText(*item, 30005), QString("OF-COM-PO-P3-F60"));
        EXPECT_EQ(OutputIntentFixPanesText(*item, 30006), QString(kOutputIntentFixPanesRegistry));
        EXPECT_EQ(OutputIntentFixPanesText(*item, 30007), QString("CMYK"));
    }
}

// A condition the table does not hold (unknown identifier, or a known one of another registry)
// heads the list above a separator and survives OK; a table row chosen replaces it on OK only.
TEST_F(OutputIntentFixPanesTest, CustomConditionAboveItsSeparator) {
    const struct {
        const char* mIdentifier;
        const char* mRegistry;
    } cases[] = {{"House press 2024", kOutputIntentFixPanesRegistry},
                 {"FOGRA39", "http://example.com/registry"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mIdentifier);
        GpetFixICCProfile item(3, true);
        item.SetDefaults();
        StoreCondition(item, test.mIdentifier, test.mRegistry, "Press");
        std::unique_ptr<GpevProfileItemPane> pane = Pane(item);
        QComboBox* popup = Popup(*pane);
        // 85 table rows plus the custom entry at 0 and the separator at 1, which together shift
        // the table rows by two positions.
        ASSERT_EQ(popup->count(), 87);
        EXPECT_EQ(popup->itemText(0), QString(test.mIdentifier));
        EXPECT_EQ(popup->itemText(1), QString());
        EXPECT_EQ(popup->itemText(2), QString("CGATS TR 001"));
        EXPECT_EQ(popup->currentIndex(), 0);
        EXPECT_TRUE(Description(*pane)->toPlainText().isEmpty());
        pane->Apply();
        EXPECT_EQ(OutputIntentFixPanesText(item, 30005), QString(test.mIdentifier));
        EXPECT_EQ(OutputIntentFixPanesText(item, 30006), QString(test.mRegistry));
        EXPECT_EQ(OutputIntentFixPanesText(item, 30007), QString("Press"));
        // Position 3 is the second sorted row, "CGATS TR 002": table row 63.
        popup->setCurrentIndex(3);
        EXPECT_EQ(Description(*pane)->toPlainText(), GetLocalizedQString(500363));
        EXPECT_EQ(OutputIntentFixPanesText(item, 30005), QString(test.mIdentifier))
            << "written only on OK";
        pane->Apply();
        EXPECT_EQ(OutputIntentFixPanesText(item, 30005), QString("CGATS TR 002"));
        EXPECT_EQ(OutputIntentFixPanesText(item, 30006), QString(kOutputIntentFixPanesRegistry));
        EXPECT_EQ(OutputIntentFixPanesText(item, 30007), QString("CMYK"));
    }
}

// Versions 0 and 2 (the PDF/X-1a codes) offer CMYK profiles alone, by the code whatever the
// standard; an untouched pane keeps its stored profile with its name.
TEST_F(OutputIntentFixPanesTest, ChooserKindsAndUntouchedProfile) {
    const GSharedObject<GCICCProfile> cmyk = GCICCProfileCache::Instance()->GetProfile(
        GPathName(GString("/usr/share/color/icc/ghostscript/default_cmyk.icc")));
    ASSERT_FALSE(cmyk.IsNull());
    const struct {
        int32_t mVersion;
        bool mPDFX;
        bool mCMYKOnly;
    } cases[] = {{0, true, true},  {2, true, true},  {4, true, false}, {9, true, false},
                 {0, false, true}, {2, false, true}, {3, false, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.mVersion << (test.mPDFX ? " X" : " A"));
        std::unique_ptr<GpetPDFStandardsFixesItem> item;
        if (test.mPDFX)
            item = std::make_unique<GpetFixICCProfile>(test.mVersion, true);
        else
            item = std::make_unique<GpetFixPDFAOutputIntent>(test.mVersion, false);
        item->SetDefaults();
        // The name is passed in by the test rather than taken from the profile, so it would be
        // lost if Apply stored the chooser's profile under its own name.
        item->SetICCProfileSetting(30003, cmyk, GString("Press sheet CMYK"));
        std::unique_ptr<GpevProfileItemPane> pane = Pane(*item);
        GovSelectICCProfilePane* chooser = Chooser(*pane);
        ASSERT_NE(chooser, nullptr);
        bool offersRGB = false;
        const GTable<GSharedObject<GCICCProfile>>& profiles = chooser->GetProfiles();
        // Colour kind 3 is taken as RGB here. The null test must come first in the && so that an
        // empty table entry is not dereferenced. For the rows that expect RGB, at least one RGB
        // profile has to be among those offered.
        for (int32_t i = 0; i < profiles.GetCount(); ++i)
            offersRGB |= !profiles[i].IsNull() && profiles[i]->GetColorKind() == 3;
        EXPECT_EQ(offersRGB, !test.mCMYKOnly);
        pane->Apply();
        GString name;
        item->GetICCProfileName(30003, name);
        EXPECT_EQ(QStringFromGString(name), QString("Press sheet CMYK"));
    }
}

} // namespace
