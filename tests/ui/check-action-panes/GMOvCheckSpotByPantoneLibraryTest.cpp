// The pane of the check of spot colours against a colour library over the real action and test
// libraries: the sense, the library popup built from the loaded libraries (a stored library no
// longer loaded kept first, an empty one replaced by the first offered), the two options shown
// only for "must", the rebuilt pane and the stored record.
#include "ui/check-action-panes/GMOvCheckSpotByPantoneLibrary.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryValues.h"
#include "tests/ui/fix-action-panes/PantoneTestBooks.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/colour/GOVCheckSpotByPantoneLibrary.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <string>

namespace gmovcheckspotbypantonelibrarytest {

using boundwidgets::Build;
using boundwidgets::Find;
using Check = GOVCheckSpotByPantoneLibrary;

// Adds nothing to its base beyond the suite name.
class GMOvCheckSpotByPantoneLibraryTest : public panetest::LandedPaneTest {};

// Short form of Find for names written as Latin-1 literals.
template <class W>
W* Named(const QWidget* pane, const char* name) {
    return Find<W>(pane, QString::fromLatin1(name));
}

// A null combo box gives an empty list, so the comparison that follows fails instead of crashing.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// "name/kind" of the stored definition.
std::string DefinitionText(const GOVisitorBase& visitor) {
    // Read from the setting and not from the action's getter; the tests compare the getter
    // separately where it matters.
    const GCLibraryColorName definition =
        panetest::SettingOf<GCLibraryColorName>(visitor, "PantoneLibraryDefinition");
    return GString::ToStdString(definition.GetLibraryName(), GUtf8EncodingGet()) + "/" +
           std::to_string(definition.GetKind());
}

// Sets the definition and then loads it, so that the action holds it before a pane is built.
void StoreDefinition(GOVisitorBase& visitor, const char* name, int32_t kind) {
    visitor.SetSetting(GBuffer("PantoneLibraryDefinition"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GCLibraryColorName>(
                           GCLibraryColorName(GString(name), kind))));
    visitor.LoadSettings();
}

// What the popup offers with the test libraries loaded. The text in brackets stands for the kind:
// the tests below pair 1 with "(CMYK)" and 2 with "(Lab)", while kind 0 has no suffix. A library
// with both kinds takes two rows.
const QStringList kSortedDefinitions = {
    "Alpha Coated",
    "Alpha Uncoated",
    "Test Solid Coated (CMYK)",
    "Test Solid Coated (Lab)",
    "Test Solid Uncoated (CMYK)",
    "Test Solid Uncoated (Lab)",
};

TEST_F(GMOvCheckSpotByPantoneLibraryTest, ShowsTheDefaultsAndStoresEachChoice) {
    // Keeps the test libraries loaded for the whole test; the rebuilt pane further down needs them
    // as well to offer the same list.
    const auto books = pantonetestbooks::FourBooks();
    const auto visitor = Create<Check>(Check::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // No name and kind 0: the empty definition, noted before the pane opens because opening it
    // changes the setting.
    EXPECT_EQ(DefinitionText(*visitor), "/0");
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvCheckSpotByPantoneLibrary");
        auto* mustBe = Named<QComboBox>(pane.get(), "CheckMustBe");
        auto* library = Named<QComboBox>(pane.get(), "PantoneLibraryDefinition");
        auto* ignore = Named<GvvCheckBoxWithVariable>(pane.get(), "IgnoreNonPantoneColorNames");
        auto* alternates = Named<GvvCheckBoxWithVariable>(pane.get(), "CheckAlternateColors");
        ASSERT_TRUE(mustBe && library && ignore && alternates);
        EXPECT_EQ(Items(mustBe), (QStringList{"must", "must not"}));
        EXPECT_EQ(mustBe->currentIndex(), 0);
        // The empty definition gave way to the first one offered when the pane opened.
        EXPECT_EQ(Items(library), kSortedDefinitions);
        EXPECT_EQ(library->currentIndex(), 0);
        // isHidden tells whether the widget itself was hidden, whatever the state of its parent,
        // so it works for a pane that is not on screen.
        EXPECT_FALSE(library->isHidden());
        // Building the pane has written to the action here, without any user input. The getter on
        // the next line shows that the action has taken the value over too.
        EXPECT_EQ(DefinitionText(*visitor), "Alpha Coated/0");
        EXPECT_EQ(visitor->GetDefinition().GetLibraryName(), GString("Alpha Coated"));
        EXPECT_EQ(ignore->text(), QStringLiteral("Ignore non PANTONE spot color names"));
        EXPECT_EQ(alternates->text(), QStringLiteral("Check alternate color values"));
        EXPECT_FALSE(ignore->isChecked());
        EXPECT_FALSE(alternates->isChecked());
        EXPECT_FALSE(ignore->isHidden());
        EXPECT_FALSE(alternates->isHidden());

        // Attached after the pane was built, so the definition written on opening is not in the
        // count below.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        library->setCurrentIndex(3);
        // Row 3 is "Test Solid Coated (Lab)". What gets stored is the bare library name and kind
        // 2, not the text of the item.
        EXPECT_EQ(DefinitionText(*visitor), "Test Solid Coated/2");
        EXPECT_EQ(visitor->GetDefinition().GetKind(), 2);
        ignore->click();
        alternates->click();
        EXPECT_TRUE(panetest::SettingOf<bool>(*visitor, "IgnoreNonPantoneColorNames"));
        EXPECT_TRUE(visitor->GetCheckAlternateColors());
        mustBe->setCurrentIndex(1);
        EXPECT_FALSE(visitor->GetCheckMustBe());
        // One signal for each of the four changes: library, the two options and the sense. Hiding
        // the options on "must not" adds none.
        EXPECT_EQ(changed.count(), 4);
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "PantoneLibraryDefinition")->currentIndex(), 3);
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "CheckMustBe")->currentIndex(), 1);
    EXPECT_TRUE(Named<GvvCheckBoxWithVariable>(rebuilt.get(), "CheckAlternateColors")->isChecked());
    // The action was left on "must not", so a new pane has to hide the options while it is being
    // built and not just when the sense changes.
    EXPECT_TRUE(Named<QWidget>(rebuilt.get(), "IgnoreNonPantoneColorNames")->isHidden());

    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetDefinition().IsEqual(GCLibraryColorName(GString("Test Solid Coated"), 2)));
    // The option was hidden when the record was written, yet its value is stored.
    EXPECT_TRUE(read->GetIgnoreNonPantoneColorNames());
    EXPECT_TRUE(read->GetCheckAlternateColors());
    EXPECT_FALSE(read->GetCheckMustBe());
}

TEST_F(GMOvCheckSpotByPantoneLibraryTest, TheLibraryPopupFollowsTheLoadedLibraries) {
    // The cases combine loaded or no libraries with a stored or an empty definition.
    const struct {
        const char* name;
        bool libraries;
        const char* storedName; // null: the action's empty definition
        // Used only together with a stored name.
        int32_t storedKind;
        // The complete popup in order. "Gone Book" with kind 1 is put in front of the six loaded
        // entries, which makes seven, and is the current one at index 0.
        QStringList items;
        int current;
        // The definition after the pane was built. It differs from the stored one in just one
        // case, the empty definition with libraries to offer.
        const char* after;
        bool hidden;
    } cases[] = {
        {"a stored library no longer loaded stays first and stays the value", true, "Gone Book", 1,
         QStringList{"Gone Book (CMYK)"} + kSortedDefinitions, 0, "Gone Book/1", false},
        {"an empty definition becomes the first one offered", true, nullptr, 0, kSortedDefinitions,
         0, "Alpha Coated/0", false},
        {"a loaded library with both kinds of values: the CMYK item before the Lab one", true,
         "Test Solid Uncoated", 2, kSortedDefinitions, 5, "Test Solid Uncoated/2", false},
        {"no library and nothing stored: one empty item, hidden, nothing written", false, nullptr,
         0, QStringList{QString()}, 0, "/0", true},
        {"no library and a stored one: that one alone", false, "Gone Book", 0,
         QStringList{"Gone Book"}, 0, "Gone Book/0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays null in the cases without libraries. It belongs to one pass of the loop and is
        // declared first, so the libraries outlive the action and the pane of that pass and are
        // released before the next.
        std::unique_ptr<colorlibraryfile::LibraryFolderScope> books;
        if (c.libraries)
            books = pantonetestbooks::FourBooks();
        const auto visitor = Create<Check>(Check::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        // Without a stored name the action keeps the definition it was created with.
        if (c.storedName)
            StoreDefinition(*visitor, c.storedName, c.storedKind);
        const auto pane = Build(visitor.get());
        auto* library = Named<QComboBox>(pane.get(), "PantoneLibraryDefinition");
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(Items(library), c.items);
        EXPECT_EQ(library->currentIndex(), c.current);
        EXPECT_EQ(library->isHidden(), c.hidden);
        // Has to follow the building of the pane, which is the step that may replace the
        // definition.
        EXPECT_EQ(DefinitionText(*visitor), c.after);
    }
}

TEST_F(GMOvCheckSpotByPantoneLibraryTest, MustNotHidesTheOptionsAndKeepsTheirValues) {
    const auto books = pantonetestbooks::FourBooks();
    const auto visitor = Create<Check>(Check::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* mustBe = Named<QComboBox>(pane.get(), "CheckMustBe");
    auto* ignore = Named<GvvCheckBoxWithVariable>(pane.get(), "IgnoreNonPantoneColorNames");
    auto* alternates = Named<GvvCheckBoxWithVariable>(pane.get(), "CheckAlternateColors");
    ASSERT_TRUE(mustBe && ignore && alternates);
    // One option is switched on and the other left off, so a change of sense that reset both or
    // set both to the same value would be noticed.
    ignore->click();
    // The popup starts at 0, so each step is a real change; selecting the index already shown
    // would send no signal. The second 1 checks that hiding works again after the options have
    // been shown.
    for (int sense : {1, 0, 1}) {
        SCOPED_TRACE(sense);
        mustBe->setCurrentIndex(sense);
        EXPECT_EQ(ignore->isHidden(), sense == 1);
        EXPECT_EQ(alternates->isHidden(), sense == 1);
        EXPECT_EQ(visitor->GetCheckMustBe(), sense == 0);
        // Checked at every step, hidden or shown: the sense changes only what is visible, not the
        // values in the action.
        EXPECT_TRUE(visitor->GetIgnoreNonPantoneColorNames());
        EXPECT_FALSE(visitor->GetCheckAlternateColors());
        EXPECT_TRUE(ignore->isChecked());
    }
}

} // namespace gmovcheckspotbypantonelibrarytest
