// The pane of the PANTONE name normalisation over the real action: the bound boxes and the
// suffix popup, the case box with its two modes written as the pair of case settings (both false
// while case fixing is off, exactly one true while it is on), the mode kept while the box is
// off, the rebuilt pane and the stored record.
#include "ui/fix-action-panes/GMOvChangeNormalizePantoneLibraryNames.h"

#include "core/memory/GConcreteValueImp.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/fix-action-panes/GMOvChangeOPM.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/ink/GOVChangeNormalizePantoneLibraryNames.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <string>

namespace gmovchangenormalizepantonelibrarynamestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;
using Normalize = GOVChangeNormalizePantoneLibraryNames;

class GMOvChangeNormalizePantoneLibraryNamesTest : public panetest::LandedPaneTest {};

struct CaseWidgets {
    GvvCheckBoxWithVariable* box;
    QRadioButton* uppercaseOnly;
    QRadioButton* allMismatches;
};

CaseWidgets CaseWidgetsOf(const QWidget* pane) {
    return {Find<GvvCheckBoxWithVariable>(pane, QStringLiteral("NormalizeCase")),
            Find<QRadioButton>(pane, QStringLiteral("NormalizeUppercaseOnly")),
            Find<QRadioButton>(pane, QStringLiteral("NormalizeAllMismatches"))};
}

// "upper/all" of the two case settings.
std::string CaseSettings(const GOVisitorBase& visitor) {
    return ValueText(visitor, "NormalizeUppercase") + "/" +
           ValueText(visitor, "NormalizeUpperAndLowerCase");
}

void StoreCase(GOVisitorBase& visitor, bool uppercase, bool upperAndLowerCase) {
    visitor.SetSetting(GBuffer("NormalizeUppercase"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(uppercase)));
    visitor.SetSetting(GBuffer("NormalizeUpperAndLowerCase"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(upperAndLowerCase)));
    visitor.LoadSettings();
}

TEST_F(GMOvChangeNormalizePantoneLibraryNamesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    const Bound bound[] = {
        {"NormalizeNormalizePMS", Kind::kBox, "NormalizeNormalizePMS", {}},
        {"NormalizeAddSuffix", Kind::kBox, "NormalizeAddSuffix", {}},
        {"NormalizeSuffix", Kind::kCombo, "NormalizeSuffix", {"0", "1", "2", "3"}},
        {"NormalizeFixSpaces", Kind::kBox, "NormalizeFixSpaces", {}},
        {"NormalizeAddSpaces", Kind::kBox, "NormalizeAddSpaces", {}},
    };
    const auto visitor = Create<Normalize>(Normalize::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeNormalizePantoneLibraryNames");
        auto* suffix = Find<QComboBox>(pane.get(), QStringLiteral("NormalizeSuffix"));
        ASSERT_NE(suffix, nullptr);
        QStringList items;
        for (int i = 0; i < suffix->count(); ++i)
            items << suffix->itemText(i);
        EXPECT_EQ(items, (QStringList{"C", "U", "CP", "UP"}));
        for (const Bound& b : bound) {
            SCOPED_TRACE(b.widget);
            EXPECT_EQ(Shown(pane.get(), b), ValueText(*visitor, b.key));
        }
        // The action's defaults: all case mismatches fixed.
        const CaseWidgets c = CaseWidgetsOf(pane.get());
        ASSERT_TRUE(c.box && c.uppercaseOnly && c.allMismatches);
        EXPECT_EQ(c.box->text(), QStringLiteral("Fix upper/lower case mismatches"));
        EXPECT_TRUE(c.box->isChecked());
        EXPECT_TRUE(c.allMismatches->isChecked());
        EXPECT_TRUE(c.allMismatches->isEnabled());
    }
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.widget);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
    // The case mode through the pane, rebuilt and stored.
    {
        const auto pane = Build(visitor.get());
        CaseWidgetsOf(pane.get()).uppercaseOnly->click();
        EXPECT_EQ(CaseSettings(*visitor), "true/false");
        EXPECT_TRUE(visitor->GetOptions().uppercase);
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_TRUE(CaseWidgetsOf(rebuilt.get()).uppercaseOnly->isChecked());
    EXPECT_EQ(CaseSettings(*ReadBackStored(*visitor)), "true/false");
}

// The suffix popup is live only while "Add suffix if not present" is checked.
TEST_F(GMOvChangeNormalizePantoneLibraryNamesTest, TheSuffixFollowsItsBox) {
    const auto visitor = Create<Normalize>(Normalize::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* addSuffix =
        Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("NormalizeAddSuffix"));
    auto* suffix = Find<QComboBox>(pane.get(), QStringLiteral("NormalizeSuffix"));
    ASSERT_TRUE(addSuffix && suffix);
    EXPECT_TRUE(addSuffix->isChecked());
    EXPECT_TRUE(suffix->isEnabled());
    addSuffix->click();
    EXPECT_FALSE(suffix->isEnabled());
    addSuffix->click();
    EXPECT_TRUE(suffix->isEnabled());
}

TEST_F(GMOvChangeNormalizePantoneLibraryNamesTest, TheCaseSettingsStayAConsistentPair) {
    const auto visitor = Create<Normalize>(Normalize::kVisitorID);
    ASSERT_NE(visitor, nullptr);

    // Both off: the box unchecked, the modes disabled with "upper case only" preselected, which
    // checking the box writes.
    StoreCase(*visitor, false, false);
    {
        const auto pane = Build(visitor.get());
        const CaseWidgets c = CaseWidgetsOf(pane.get());
        ASSERT_TRUE(c.box && c.uppercaseOnly && c.allMismatches);
        EXPECT_FALSE(c.box->isChecked());
        EXPECT_FALSE(c.uppercaseOnly->isEnabled());
        EXPECT_FALSE(c.allMismatches->isEnabled());
        EXPECT_TRUE(c.uppercaseOnly->isChecked());
        EXPECT_EQ(CaseSettings(*visitor), "false/false");
        c.box->click();
        EXPECT_EQ(CaseSettings(*visitor), "true/false");
        EXPECT_TRUE(c.uppercaseOnly->isEnabled());
        EXPECT_TRUE(c.allMismatches->isEnabled());

        // Switching modes toggles both buttons; afterwards exactly one setting is true.
        QSignalSpy toggled(c.allMismatches, SIGNAL(toggled(bool)));
        QSignalSpy toggledToo(c.uppercaseOnly, SIGNAL(toggled(bool)));
        c.allMismatches->click();
        EXPECT_EQ(toggled.count() + toggledToo.count(), 2);
        EXPECT_EQ(CaseSettings(*visitor), "false/true");
        c.uppercaseOnly->click();
        EXPECT_EQ(CaseSettings(*visitor), "true/false");

        // Off and on again restores the mode chosen before.
        c.allMismatches->click();
        c.box->click();
        EXPECT_EQ(CaseSettings(*visitor), "false/false");
        EXPECT_FALSE(c.allMismatches->isEnabled());
        c.box->click();
        EXPECT_EQ(CaseSettings(*visitor), "false/true");
        EXPECT_TRUE(c.allMismatches->isChecked());
        EXPECT_FALSE(visitor->GetOptions().uppercase);
        EXPECT_TRUE(visitor->GetOptions().upperAndLowerCase);
    }

    // Both on: "upper case only" shown; the first change writes a consistent pair.
    StoreCase(*visitor, true, true);
    {
        const auto pane = Build(visitor.get());
        const CaseWidgets c = CaseWidgetsOf(pane.get());
        EXPECT_TRUE(c.box->isChecked());
        EXPECT_TRUE(c.uppercaseOnly->isChecked());
        EXPECT_TRUE(c.uppercaseOnly->isEnabled());
        c.allMismatches->click();
        EXPECT_EQ(CaseSettings(*visitor), "false/true");
    }
    StoreCase(*visitor, true, true);
    {
        const auto pane = Build(visitor.get());
        CaseWidgetsOf(pane.get()).box->click();
        EXPECT_EQ(CaseSettings(*visitor), "false/false");
    }
}

// Stored values the pane has no item or button for.
TEST_F(GMOvChangeNormalizePantoneLibraryNamesTest, ValuesWithoutAnItemShowNone) {
    // Stand-ins keep the values, which the actions themselves would not take in.
    const auto normalize = Create<Normalize>(Normalize::kVisitorID);
    ASSERT_NE(normalize, nullptr);
    for (int32_t suffix : {-1, 4}) {
        SCOPED_TRACE(suffix);
        const auto mimic = boundwidgets::Mimic(*normalize);
        mimic->Declare("NormalizeSuffix", suffix);
        const auto pane = Build(mimic.get());
        EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("NormalizeSuffix"))->currentIndex(),
                  -1);
    }
    // The overprint-mode fix beside it: a "State" other than 0 and 1 checks neither mode.
    const auto opm = Create<GOVisitorBase>(3232);
    ASSERT_NE(opm, nullptr);
    const auto mimic = boundwidgets::Mimic(*opm);
    mimic->Declare("State", int32_t(2));
    GMOvChangeOPM pane(mimic.get(), nullptr);
    EXPECT_FALSE(Find<QRadioButton>(&pane, QStringLiteral("State#0"))->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(&pane, QStringLiteral("State#1"))->isChecked());
}

} // namespace gmovchangenormalizepantonelibrarynamestest
