// The panes of the two library remapping fixes over the real actions and test libraries: the
// remappings offered between coated and uncoated editions with their texts and the separators
// between families, the definitions of the loaded libraries, the first item written when nothing
// is stored, a stored value no longer offered kept first, nothing offered without libraries,
// the rebuilt pane and the stored record.
#include "ui/fix-action-panes/GMOvChangeRemapAllPantoneLibraryColors.h"
#include "ui/fix-action-panes/GMOvChangeRemapPantoneLibraryColors.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "graphics/colour/GCLibraryValues.h"
#include "tests/ui/fix-action-panes/PantoneTestBooks.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/fix-action-panes/GMOvPantoneLibraryItems.h"
#include "visitors/ink/GOVChangeRemapAllPantoneLibraryColors.h"
#include "visitors/ink/GOVChangeRemapPantoneLibraryColors.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <string>

namespace gmovpantonelibraryremappanestest {

using boundwidgets::Build;
using boundwidgets::Find;
using RemapOne = GOVChangeRemapPantoneLibraryColors;
using RemapAll = GOVChangeRemapAllPantoneLibraryColors;

// Puts the library books in place, creates an action, stores a value in it where the case asks for
// one, and only then builds the pane, because the offered items and the pane's first write depend
// on both. Results are read from two sides: Items lists what the combo box shows, while MatchText
// and DefinitionText turn the action's setting into short text such as "Alpha Coated/0>Alpha
// Uncoated/0". The number after a library name is its kind: 1 is shown as CMYK, 2 as Lab, and 0
// adds no word. Persistence is checked with a second pane over the same action and with its record
// read back. The last test works on LibraryMatchText alone and needs no books.
class GMOvPantoneLibraryRemapPanesTest : public panetest::LandedPaneTest {};

// The items as shown, a separator as "--".
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i) {
        // Qt marks a combo box separator with this accessible description. Testing the role rather
        // than the text keeps a separator apart from an ordinary item with an empty text, which
        // the definition pane shows when it has no libraries.
        const bool separator =
            combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
        items << (separator ? QStringLiteral("--") : combo->itemText(i));
    }
    return items;
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Reads the stored setting, not the action's own GetMatch(), so a test can tell whether the pane
// wrote the value. The form is from/kind>to/kind; an empty remapping gives "/0>/0", and a setting
// that is absent or of another type gives "?" instead of crashing the test.
std::string MatchText(const GOVisitorBase& visitor) {
    // Keeps a reference to the value for the whole function, since the pointer taken from it on
    // the next line is still used when the text is put together.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer("PantoneLibraryMatch"));
    const GCLibraryRemapPair* stored = GetValueAs<GCLibraryRemapPair>(held.Get());
    if (!stored)
        return "?";
    const GCLibraryRemapPair& match = *stored;
    return Utf8(match.GetFromLibrary()) + "/" + std::to_string(match.GetFromKind()) + ">" +
           Utf8(match.GetToLibrary()) + "/" + std::to_string(match.GetToKind());
}

// The counterpart of MatchText for a single library: name/kind, so an empty definition gives "/0".
std::string DefinitionText(const GOVisitorBase& visitor) {
    const GCLibraryColorName definition =
        panetest::SettingOf<GCLibraryColorName>(visitor, "PantoneLibraryDefinition");
    return Utf8(definition.GetLibraryName()) + "/" + std::to_string(definition.GetKind());
}

// The remappings the four test libraries offer, in the order of the libraries' names: the
// Alpha editions (CMYK values only) both ways, then the Test Solid editions in every pairing of
// their CMYK and Lab values.
const QStringList kMatchItems = {
    "Alpha (Coated to Uncoated)",
    "Alpha (Uncoated to Coated)",
    "--",
    "Test Solid (Coated CMYK to Uncoated CMYK)",
    "Test Solid (Uncoated CMYK to Coated CMYK)",
    "Test Solid (Coated Lab to Uncoated Lab)",
    "Test Solid (Uncoated Lab to Coated Lab)",
    "Test Solid (Coated CMYK to Uncoated Lab)",
    "Test Solid (Uncoated CMYK to Coated Lab)",
    "Test Solid (Coated Lab to Uncoated CMYK)",
    "Test Solid (Uncoated Lab to Coated CMYK)",
    "Test Solid (Coated CMYK to Coated Lab)",
    "Test Solid (Coated Lab to Coated CMYK)",
    "Test Solid (Uncoated CMYK to Uncoated Lab)",
    "Test Solid (Uncoated Lab to Uncoated CMYK)",
};

// A library with both CMYK and Lab values appears once for each, giving four Test Solid items,
// while the Alpha books appear once each and without a kind. Tests use the positions: index 3 is
// Test Solid Coated with kind 2, index 4 is Test Solid Uncoated with kind 1.
const QStringList kDefinitionItems = {
    "Alpha Coated",
    "Alpha Uncoated",
    "Test Solid Coated (CMYK)",
    "Test Solid Coated (Lab)",
    "Test Solid Uncoated (CMYK)",
    "Test Solid Uncoated (Lab)",
};

// Follows one choice through its whole path: combo box, setting, the action's own match, a rebuilt
// pane and the record read back.
TEST_F(GMOvPantoneLibraryRemapPanesTest, TheMatchPaneOffersTheRemappingsAndStoresTheChoice) {
    // The returned scope has to be held in a variable for as long as panes are built; a discarded
    // result would be destroyed at the end of this statement. Declared first, it also outlives the
    // action and the panes.
    const auto books = pantonetestbooks::FourBooks();
    const auto visitor = Create<RemapOne>(RemapOne::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(MatchText(*visitor), "/0>/0");
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvChangeRemapPantoneLibraryColors");
        auto* label = Find<QLabel>(pane.get(), QStringLiteral("LibraryLabel"));
        auto* library = Find<QComboBox>(pane.get(), QStringLiteral("PantoneLibraryMatch"));
        ASSERT_TRUE(label && library);
        EXPECT_EQ(label->text(), QStringLiteral("Remap library:"));
        EXPECT_EQ(Items(library), kMatchItems);
        // Nothing stored: the first remapping is, at once.
        EXPECT_EQ(library->currentIndex(), 0);
        EXPECT_EQ(MatchText(*visitor), "Alpha Coated/0>Alpha Uncoated/0");
        // GetMatch() is the action's own copy of the choice, so this shows that the pane made the
        // action take the value in and did not just write the setting.
        EXPECT_EQ(Utf8(visitor->GetMatch().GetToLibrary()), "Alpha Uncoated");

        // Attached after the pane is built, so the write made while building is not counted and
        // the single choice below must give exactly one signal.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // Separators take up an index too: 0 and 1 are the Alpha items, 2 is the separator, and 3
        // to 14 are Test Solid, so 8 is "Uncoated CMYK to Coated Lab", stored as kinds 1 and 2.
        library->setCurrentIndex(8);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(MatchText(*visitor), "Test Solid Uncoated/1>Test Solid Coated/2");
        EXPECT_EQ(visitor->GetMatch().GetToKind(), 2);
    }
    // The first pane is gone by now, so the index shown here can only come from what the action
    // holds.
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("PantoneLibraryMatch"))->currentIndex(),
              8);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(MatchText(*read), "Test Solid Uncoated/1>Test Solid Coated/2");
}

// Takes the same path as the match pane test, but for one target library instead of a pair.
TEST_F(GMOvPantoneLibraryRemapPanesTest, TheDefinitionPaneOffersTheLibrariesAndStoresTheChoice) {
    const auto books = pantonetestbooks::FourBooks();
    const auto visitor = Create<RemapAll>(RemapAll::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(DefinitionText(*visitor), "/0");
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvChangeRemapAllPantoneLibraryColors");
        auto* label = Find<QLabel>(pane.get(), QStringLiteral("LibraryLabel"));
        auto* library = Find<QComboBox>(pane.get(), QStringLiteral("PantoneLibraryDefinition"));
        ASSERT_TRUE(label && library);
        EXPECT_EQ(label->text(), QStringLiteral("Remap to library:"));
        EXPECT_EQ(Items(library), kDefinitionItems);
        EXPECT_EQ(library->currentIndex(), 0);
        EXPECT_EQ(DefinitionText(*visitor), "Alpha Coated/0");

        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // Index 4 is "Test Solid Uncoated (CMYK)", hence the name without the suffix and kind 1
        // below.
        library->setCurrentIndex(4);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(DefinitionText(*visitor), "Test Solid Uncoated/1");
        EXPECT_EQ(visitor->GetDefinition().GetKind(), 1);
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(
        Find<QComboBox>(rebuilt.get(), QStringLiteral("PantoneLibraryDefinition"))->currentIndex(),
        4);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(DefinitionText(*read), "Test Solid Uncoated/1");
}

// Puts a remapping into the action before its pane is built. Neither name may be null, as both are
// turned into GString; an empty name is allowed and stands for a missing library.
void StoreMatch(GOVisitorBase& visitor, const char* from, int32_t fromKind, const char* to,
                int32_t toKind) {
    visitor.SetSetting(GBuffer("PantoneLibraryMatch"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GCLibraryRemapPair>(
                           GCLibraryRemapPair(GString(from), fromKind, GString(to), toKind))));
    // Writing the setting changes only the stored value; loading makes the action's own match
    // agree with it before the pane looks at either.
    visitor.LoadSettings();
}

// Each row sets whether books are loaded and what is stored beforehand, then gives the expected
// items, the current index, the setting after building and whether the widgets are hidden. A
// stored pair that is not offered adds two items in front, so the list grows from 15 to 17 and
// index 0 is the stored pair. A pair lacking one name is not kept but overwritten by the first
// offer.
TEST_F(GMOvPantoneLibraryRemapPanesTest, TheMatchItemsFollowTheLoadedLibraries) {
    const struct {
        const char* name;
        bool libraries;
        // Stored before the pane opens; null: the action's empty remapping.
        const char* from;
        int32_t fromKind;
        const char* to;
        int32_t toKind;
        QStringList items;
        int current;
        const char* after;
        bool hidden;
    } cases[] = {
        {"no libraries and nothing stored: hidden, nothing written", false, nullptr, 0, nullptr, 0,
         QStringList{"--"}, 0, "/0>/0", true},
        {"nothing stored: the first remapping is written", true, nullptr, 0, nullptr, 0,
         kMatchItems, 0, "Alpha Coated/0>Alpha Uncoated/0", false},
        // Neither " coated" nor " uncoated": the whole name, read as uncoated.
        {"a stored remapping no longer offered stays first, then a separator", true, "Gone Book", 1,
         "Gone Book Coated", 2,
         QStringList{"Gone Book (Uncoated CMYK to Coated Lab)", "--"} + kMatchItems, 0,
         "Gone Book/1>Gone Book Coated/2", false},
        {"a stored remapping with a library name missing gives way to the first", true, "Gone", 0,
         "", 0, kMatchItems, 0, "Alpha Coated/0>Alpha Uncoated/0", false},
        {"an offered one is current", true, "Test Solid Coated", 2, "Test Solid Uncoated", 1,
         kMatchItems, 9, "Test Solid Coated/2>Test Solid Uncoated/1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the condition so that the books last through the iteration, and inside
        // the loop so that they are released before the next row, which may expect none.
        std::unique_ptr<colorlibraryfile::LibraryFolderScope> books;
        if (c.libraries)
            books = pantonetestbooks::FourBooks();
        const auto visitor = Create<RemapOne>(RemapOne::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        // Without this guard a null name would be turned into a GString; rows with null keep the
        // empty remapping a new action starts with.
        if (c.from)
            StoreMatch(*visitor, c.from, c.fromKind, c.to, c.toKind);
        const auto pane = Build(visitor.get());
        auto* label = Find<QLabel>(pane.get(), QStringLiteral("LibraryLabel"));
        auto* library = Find<QComboBox>(pane.get(), QStringLiteral("PantoneLibraryMatch"));
        ASSERT_TRUE(label && library);
        EXPECT_EQ(Items(library), c.items);
        EXPECT_EQ(library->currentIndex(), c.current);
        EXPECT_EQ(MatchText(*visitor), c.after);
        // isHidden() reports an explicit hide of the widget itself, so it tells the rows apart
        // even when the pane is not on screen, where isVisible() would be false for all of them.
        EXPECT_EQ(library->isHidden(), c.hidden);
        EXPECT_EQ(label->isHidden(), c.hidden);
    }
}

// Choosing a separator writes the empty remapping it stands for; a later choice writes again.
TEST_F(GMOvPantoneLibraryRemapPanesTest, ASeparatorStandsForTheEmptyRemapping) {
    const auto books = pantonetestbooks::FourBooks();
    const auto visitor = Create<RemapOne>(RemapOne::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* library = Find<QComboBox>(pane.get(), QStringLiteral("PantoneLibraryMatch"));
    ASSERT_NE(library, nullptr);
    // A user cannot pick a separator from the popup, but setCurrentIndex() accepts its index, here
    // the one between the Alpha and Test Solid items.
    library->setCurrentIndex(2);
    EXPECT_EQ(MatchText(*visitor), "/0>/0");
    library->setCurrentIndex(1);
    EXPECT_EQ(MatchText(*visitor), "Alpha Uncoated/0>Alpha Coated/0");
}

// Differs from the match rows in two ways. Without libraries the box holds one item with an empty
// text, not a separator; and a stored library that is not loaded is put in front with no separator
// after it, so six items become seven.
TEST_F(GMOvPantoneLibraryRemapPanesTest, TheDefinitionItemsFollowTheLoadedLibraries) {
    const struct {
        const char* name;
        bool libraries;
        const char* stored; // null: the action's empty definition
        int32_t kind;
        QStringList items;
        int current;
        const char* after;
        bool hidden;
    } cases[] = {
        {"no libraries and nothing stored: hidden, nothing written", false, nullptr, 0,
         QStringList{QString()}, 0, "/0", true},
        {"nothing stored: the first definition is written", true, nullptr, 0, kDefinitionItems, 0,
         "Alpha Coated/0", false},
        {"a stored library no longer loaded stays first", true, "Gone Book", 2,
         QStringList{"Gone Book (Lab)"} + kDefinitionItems, 0, "Gone Book/2", false},
        {"an offered one is current", true, "Test Solid Coated", 2, kDefinitionItems, 3,
         "Test Solid Coated/2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<colorlibraryfile::LibraryFolderScope> books;
        if (c.libraries)
            books = pantonetestbooks::FourBooks();
        const auto visitor = Create<RemapAll>(RemapAll::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        if (c.stored) {
            // Uses the action's typed setter where the match test writes the raw setting. The
            // expected text is still read from the setting, so the rows rely on the setter
            // reaching it.
            visitor->SetDefinition(GCLibraryColorName(GString(c.stored), c.kind));
        }
        const auto pane = Build(visitor.get());
        auto* label = Find<QLabel>(pane.get(), QStringLiteral("LibraryLabel"));
        auto* library = Find<QComboBox>(pane.get(), QStringLiteral("PantoneLibraryDefinition"));
        ASSERT_TRUE(label && library);
        EXPECT_EQ(Items(library), c.items);
        EXPECT_EQ(library->currentIndex(), c.current);
        EXPECT_EQ(DefinitionText(*visitor), c.after);
        EXPECT_EQ(library->isHidden(), c.hidden);
        EXPECT_EQ(label->isHidden(), c.hidden);
    }
}

// The family name comes from the source library with its edition word removed; the target adds
// only its edition and kind. The blank before "coated" matters: " coated" is not found inside "
// uncoated", and "Bookcoated" keeps its whole name and counts as uncoated. For "Book COATED
// Coated" the first match goes, whatever its case, which leaves "Book Coated".
TEST_F(GMOvPantoneLibraryRemapPanesTest, MatchTextsNameTheFamilyAndBothEditions) {
    const struct {
        const char* from;
        int32_t fromKind;
        const char* to;
        int32_t toKind;
        const char* text;
    } cases[] = {
        {"PANTONE+ Solid Coated", 1, "PANTONE+ Solid Uncoated", 2,
         "PANTONE+ Solid (Coated CMYK to Uncoated Lab)"},
        // The first " coated" is taken out, in any case.
        {"Book COATED Coated", 0, "Book Uncoated", 0, "Book Coated (Coated to Uncoated)"},
        {"Book uncoated", 2, "Book coated", 1, "Book (Uncoated Lab to Coated CMYK)"},
        // "coated" not after a blank is no edition word.
        {"Bookcoated", 0, "Bookuncoated", 0, "Bookcoated (Uncoated to Uncoated)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LibraryMatchText(
                      GCLibraryRemapPair(GString(c.from), c.fromKind, GString(c.to), c.toKind)),
                  QString::fromLatin1(c.text));
    }
}

} // namespace gmovpantonelibraryremappanestest
