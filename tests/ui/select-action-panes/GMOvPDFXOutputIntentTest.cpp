// The pane of the output-intent fix, check and select over their real visitors: the widgets of
// each id, the version popup with the profile kinds each version admits, the profile chooser
// showing the stored profile (selected when installed, by name otherwise), the registered
// characterizations in natural order with the stored one outside the registry, and the fix's
// reference address field. Profiles come from icc-profiles-free.
#include "ui/select-action-panes/GMOvPDFXOutputIntent.h"
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/elements/GOColorSpecValue.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/services/GOICCProfileInfo.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpdfxoutputintenttest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;

// Both paths are fixed locations on the test machine. The RGB and the gray profile are chosen
// because the two PDF/X-1a versions exclude both kinds while the other versions admit them, so
// either one can show whether the chooser filters its list.
const std::string kSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kGrayProfile = "/usr/share/color/icc/Gray.icc";
// 3173 is the action that changes the output intent and has extra widgets. 3174 is the check and
// 3175 the select, and these two keep the profile's facts under ICCProfileInfo.
const int32_t kIntentIds[] = {3173, 3174, 3175};
// The texts in popup order. The list runs in parallel with kVersionCodes, so a new version needs
// an entry at the same position in both.
const QStringList kVersionTexts = {"PDF/X-1a:2001", "PDF/X-3:2002", "PDF/X-1a:2003", "PDF/X-3:2003",
                                   "PDF/X-4",       "PDF/X-4p",     "PDF/X-6",       "PDF/X-6p",
                                   "PDF/A-1",       "PDF/A-2"};
// The value stored in PDFXVersion for each popup row. Row and code agree only up to row 5: row 6,
// "PDF/X-6", stores 8 and row 8, "PDF/A-1", stores 6. A test must therefore never take the row for
// the code.
const std::vector<int32_t> kVersionCodes = {0, 1, 2, 3, 4, 5, 8, 9, 6, 7};

using ProfileHandle = GovSelectICCProfilePane::ProfileHandle;

// Goes through the shared cache because the tests compare profiles by pointer with what the
// chooser and the visitor hold. The handle is null when the cache has no profile for the path,
// which SetUp rules out for the two paths used here.
ProfileHandle Profile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
}

class GMOvPDFXOutputIntentTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        // SetUp runs before each test of this fixture, so the requirement also covers the tests
        // that never touch a profile. The helpers below use the handles without a null check of
        // their own.
        QZV_NEED(!Profile(kSRGB).IsNull(), kSRGB + " (icc-profiles-free)");
        QZV_NEED(!Profile(kGrayProfile).IsNull(), kGrayProfile + " (icc-profiles-free)");
    }
};

// The lookup goes through all descendants and needs both the type and the object name to match.
// The result is null otherwise, and some tests rely on that to prove that a widget is absent.
template <class W>
W* Child(const QWidget* pane, const char* name) {
    return pane->findChild<W*>(QString::fromLatin1(name));
}

// A null popup gives an empty list, so a failed lookup shows up as a list mismatch instead of a
// crash.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The texts come in the order of the object tree, not by position on screen. The expected lists in
// the tests therefore depend on the order in which the pane holds its labels.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Writes the setting directly, past the pane, to prepare a stored state. Callers follow it with
// LoadSettings before they build a pane.
void StoreLong(GOVisitorBase& visitor, const char* key, int32_t value) {
    visitor.SetSetting(GBuffer(key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
}

// The user picks the installed profile in the chooser's popup; false when it is not listed.
bool ChooseProfile(GovSelectICCProfilePane* chooser, const std::string& path) {
    // The popup starts with entries that are not profiles, and the first profile row carries the
    // tag "FirstICCInfo". The row is the tagged row plus the index in GetProfiles: with the tag on
    // row 3 and the profile at index 2, row 5 is chosen. This holds only while the popup lists the
    // profiles in the order of that table.
    const int32_t at = chooser->GetProfiles().IndexOf(Profile(path));
    const int first = chooser->GetPopup()->findData(QStringLiteral("FirstICCInfo"));
    // The index is negative when the current version does not admit the profile's kind, and the
    // row is negative when the popup has no tagged entry.
    if (at < 0 || first < 0)
        return false;
    // A combo box reports a change only when the row differs from the current one, so choosing the
    // profile that is already selected triggers no write.
    chooser->GetPopup()->setCurrentIndex(first + at);
    return true;
}

// The function returns void because ASSERT_GE needs that. A failed assertion leaves this helper
// only, and the calling test goes on with the old selection. The match is on the whole text, so
// "FOGRA39" does not hit a longer name that begins with it.
void ChooseText(QComboBox* combo, const QString& text) {
    const int at = combo->findText(text, Qt::MatchExactly);
    ASSERT_GE(at, 0) << text.toStdString();
    combo->setCurrentIndex(at);
}

// The profile facts the pane keeps for a check or select.
GOPDFXSupport::ICCProfileInfo StoredInfo(const GOVisitorBase& visitor) {
    return SettingOf<GOPDFXSupport::ICCProfileInfo>(visitor, "ICCProfileInfo");
}

// Builds the expected facts from the installed profile itself, so the tests need no fixed values
// that would change with the installed package.
GOPDFXSupport::ICCProfileInfo InfoOf(const std::string& path) {
    GOPDFXSupport::ICCProfileInfo info;
    info.SetFromProfile(Profile(path));
    return info;
}

// The registered names sorted by Python with a comparison written from the rule: text, but
// where both names have the same text before their first digit, the numbers that follow by
// value and then the rest by the same rule.
QStringList PythonNaturalOrder(const QStringList& names) {
    // The folder holds both the list and the script, so it has to outlive the command that reads
    // them.
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("names.txt");
    const std::string script = folder.Path("order.py");
    {
        // The two streams live in a block of their own. Leaving it closes and flushes them, and
        // without that Python could read a file that is still partly in the buffer.
        std::ofstream out(file, std::ios::binary);
        for (const QString& name : names)
            out << name.toStdString() << "\n";
        std::ofstream code(script, std::ios::binary);
        // For "FOGRA2" and "FOGRA11" the text before the digits is equal, so 2 and 11 decide and
        // "FOGRA2" comes first. For "A10" and "B2" the texts differ, so plain comparison decides.
        // With equal numbers the rest is compared: "FOGRA39" leaves an empty rest, which sorts
        // before the "L" of "FOGRA39L". The [:-1] drops the empty piece after the last line break.
        code << "import functools, re, sys\n"
                "def cmp(a, b):\n"
                "    da = re.search(r'\\d', a)\n"
                "    db = re.search(r'\\d', b)\n"
                "    if da and db and a[:da.start()] == b[:db.start()]:\n"
                "        na = re.match(r'\\d+', a[da.start():]).group()\n"
                "        nb = re.match(r'\\d+', b[db.start():]).group()\n"
                "        if int(na) != int(nb):\n"
                "            return -1 if int(na) < int(nb) else 1\n"
                "        return cmp(a[da.start() + len(na):], b[db.start() + len(nb):])\n"
                "    return (a > b) - (a < b)\n"
                "names = open(sys.argv[1], encoding='utf-8').read().split('\\n')[:-1]\n"
                "sys.stdout.write('\\n'.join(sorted(names, key=functools.cmp_to_key(cmp))))\n";
    }
    std::string sorted;
    // The script joins the names without a line break at the end, so splitting its output gives
    // exactly one entry for each name.
    shellcommand::RunCommand("python3 '" + script + "' '" + file + "'", &sorted);
    return QString::fromStdString(sorted).split(QLatin1Char('\n'));
}

// Compares the pane of each id with the visitor's own defaults instead of fixed values, so a
// changed default does not break the test. Only the texts and the set of widgets are fixed, in the
// table.
TEST_F(GMOvPDFXOutputIntentTest, EachIdShowsItsTextsAndWidgets) {
    const struct {
        int32_t id;
        QStringList labels;
        const char* profileBox;
        const char* registrationBox;
        // Tells whether the three extra check boxes and the address field must exist. For the
        // other two ids the test demands that they are absent.
        bool fixWidgets;
    } cases[] = {
        {3173,
         {"Change Output Intent to be compliant with:"},
         "Use ICC profile",
         "Use ICC standard characterization",
         true},
        {3174,
         {"is compliant with:"},
         "and ICC profile is",
         "and ICC standard characterization is",
         false},
        {3175,
         {"Select if Output Intent:", "is not compliant with", "or is compliant with %1 but"},
         "ICC profile is not",
         "ICC standard characterization is not",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // Both values are read before the pane is built, so the end of the loop can tell whether
        // building changed them.
        const int32_t version = SettingOf<int32_t>(*visitor, "PDFXVersion");
        const int32_t registration = SettingOf<int32_t>(*visitor, "ICCRegistration");
        const auto pane = Build(visitor.get());
        // The pane is created through the visitor, so the class name proves which pane belongs to
        // this id.
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvPDFXOutputIntent");
        auto* versions = Child<QComboBox>(pane.get(), "PDFXVersion");
        ASSERT_NE(versions, nullptr);
        EXPECT_EQ(ItemsOf(versions), kVersionTexts);
        // Turns the stored code back into a popup row. A code that is not in the table leaves -1,
        // the value a combo box reports when it has no current item.
        int expected = -1;
        for (size_t i = 0; i < kVersionCodes.size(); ++i) {
            if (kVersionCodes[i] == version)
                expected = int(i);
        }
        EXPECT_EQ(versions->currentIndex(), expected);
        QStringList labels = c.labels;
        // The third label names the current version, which depends on the default of the visitor,
        // so the placeholder can be filled only after the pane exists.
        if (c.id == 3175)
            labels[2] = QStringLiteral("or is compliant with %1 but").arg(versions->currentText());
        EXPECT_EQ(LabelsOf(pane.get()), labels);
        auto* profileBox = Child<GvvCheckBoxWithVariable>(pane.get(), "CheckICCProfile");
        auto* registrationBox = Child<GvvCheckBoxWithVariable>(pane.get(), "CheckICCregistration");
        ASSERT_TRUE(profileBox && registrationBox);
        EXPECT_EQ(profileBox->text(), QString::fromUtf8(c.profileBox));
        EXPECT_EQ(registrationBox->text(), QString::fromUtf8(c.registrationBox));
        EXPECT_EQ(profileBox->isChecked(), SettingOf<bool>(*visitor, "CheckICCProfile"));
        EXPECT_EQ(registrationBox->isChecked(), SettingOf<bool>(*visitor, "CheckICCregistration"));
        for (const char* key : {"Document", "Pages", "SetICCProfileOnlyIfMissing"}) {
            auto* box = Child<GvvCheckBoxWithVariable>(pane.get(), key);
            // Comparing the two truth values checks both directions: a missing widget fails for
            // 3173 and a surplus one fails for 3174 and 3175.
            EXPECT_EQ(box != nullptr, c.fixWidgets) << key;
            if (box) {
                EXPECT_EQ(box->isChecked(), SettingOf<bool>(*visitor, key)) << key;
            }
        }
        EXPECT_EQ(Child<GQUITextEdit>(pane.get(), "ProfileRefURLs") != nullptr, c.fixWidgets);
        auto* registrations = Child<QComboBox>(pane.get(), "ICCRegistration");
        ASSERT_NE(registrations, nullptr);
        // The first two rows are "None" and a separator, followed by the 85 registered
        // characterizations.
        ASSERT_EQ(registrations->count(), 2 + 85);
        EXPECT_EQ(registrations->itemText(0), QStringLiteral("None"));
        // A separator in a combo box is an ordinary row that Qt marks with this text under the
        // accessible description role, which is why it counts as a row above.
        EXPECT_EQ(registrations->itemData(1, Qt::AccessibleDescriptionRole).toString(),
                  QStringLiteral("separator"));
        // A stored index beyond the registry without a stored name reads as "None" and is reset:
        // the one write of the build.
        const bool named = !SettingOf<GString>(*visitor, "RegShowedName").IsEmpty();
        // Registry indexes run from 0 to 84, so 85 is the first one beyond.
        const bool beyond = registration >= 85;
        int32_t expectedRegistration = registration;
        // There are three outcomes. Both -1 and an unnamed index beyond the registry show row 0
        // and end as -1. An index inside the registry is compared by text, since the rows are
        // sorted and the row cannot be derived from the index. An index beyond it with a name is
        // left to TheCharacterizationStoresItsRegistryIndex.
        if (registration == -1 || (beyond && !named)) {
            EXPECT_EQ(registrations->currentIndex(), 0);
            expectedRegistration = -1;
        } else if (!beyond) {
            EXPECT_EQ(registrations->currentText(), GetLocalizedQString(500200 + registration));
        }
        auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCProfile");
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->GetFlag()) << "the chooser offers None";
        // isEnabledTo asks only about the widgets between the child and the pane, so the state of
        // the pane itself or of a parent does not affect the answer.
        EXPECT_EQ(chooser->isEnabledTo(pane.get()), profileBox->isChecked());
        EXPECT_EQ(registrations->isEnabledTo(pane.get()), registrationBox->isChecked());
        // Nothing is written at build.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "PDFXVersion"), version);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "ICCRegistration"), expectedRegistration);
    }
}

// Each check box writes its key; the profile box enables the chooser (and the fix's address
// field and "only if missing"), the characterization box the characterization popup.
TEST_F(GMOvPDFXOutputIntentTest, CheckBoxesWriteTheirKeysAndEnableTheirWidgets) {
    // The enables column names the widgets that must follow the state of the box. An empty list
    // means that only the stored value and the signal are tested.
    const struct {
        int32_t id;
        const char* key;
        std::vector<const char*> enables;
    } cases[] = {
        {3173, "CheckICCProfile", {"ICCProfile", "ProfileRefURLs", "SetICCProfileOnlyIfMissing"}},
        {3173, "CheckICCregistration", {"ICCRegistration"}},
        {3173, "Document", {}},
        {3173, "Pages", {}},
        {3173, "SetICCProfileOnlyIfMissing", {}},
        {3174, "CheckICCProfile", {"ICCProfile"}},
        {3174, "CheckICCregistration", {"ICCRegistration"}},
        {3175, "CheckICCProfile", {"ICCProfile"}},
        {3175, "CheckICCregistration", {"ICCRegistration"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // click() does nothing on a disabled button. Without switching the profile box on first,
        // the value would stay as it is and the signal count would be 0.
        if (std::string(c.key) == "SetICCProfileOnlyIfMissing") {
            // Enabled only with the profile box.
            visitor->SetSetting(GBuffer("CheckICCProfile"),
                                GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
            visitor->LoadSettings();
        }
        // Two rounds switch the box there and back, so both directions are tested whatever the
        // default of the key is.
        for (int round = 0; round < 2; ++round) {
            const bool before = SettingOf<bool>(*visitor, c.key);
            {
                // The pane lives only in this block. The value read after it must therefore be in
                // the visitor already and cannot depend on the widget.
                const auto pane = Build(visitor.get());
                auto* box = Child<GvvCheckBoxWithVariable>(pane.get(), c.key);
                ASSERT_NE(box, nullptr);
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                box->click();
                // Exactly one signal is expected: none would mean that the change went unreported,
                // two that one click was committed twice.
                EXPECT_EQ(changed.count(), 1);
                for (const char* name : c.enables) {
                    auto* widget = Child<QWidget>(pane.get(), name);
                    ASSERT_NE(widget, nullptr) << name;
                    EXPECT_EQ(widget->isEnabledTo(pane.get()), !before) << name;
                }
            }
            EXPECT_EQ(SettingOf<bool>(*visitor, c.key), !before);
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Child<GvvCheckBoxWithVariable>(rebuilt.get(), c.key)->isChecked(), !before);
            // The value is checked in three places: in the live visitor, in a second pane built
            // from it and in a separate visitor read back from the stored record.
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(SettingOf<bool>(*read, c.key), !before);
        }
    }
}

// Every version item stores its code, the chooser then lists only the profile kinds the
// version admits, the select's second label names the version and the record reads back.
TEST_F(GMOvPDFXOutputIntentTest, VersionItemsStoreTheirCodesAndLimitTheProfileKinds) {
    for (int32_t id : kIntentIds) {
        // One visitor passes through all ten versions, so each step starts from the state that the
        // previous version left behind.
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        for (size_t item = 0; item < kVersionCodes.size(); ++item) {
            SCOPED_TRACE(testing::Message() << id << " item " << item);
            {
                const auto pane = Build(visitor.get());
                auto* versions = Child<QComboBox>(pane.get(), "PDFXVersion");
                // Selecting the row that is already current would emit nothing. Moving to the next
                // row first makes the second call a real change; for the last item, 9, the detour
                // goes to (9 + 1) % 10 = 0.
                versions->setCurrentIndex(int(item + 1) % int(kVersionCodes.size()));
                versions->setCurrentIndex(int(item));
                EXPECT_EQ(SettingOf<int32_t>(*visitor, "PDFXVersion"), kVersionCodes[item]);
                // Codes 0 and 2 are the two PDF/X-1a versions, which admit neither RGB nor gray
                // profiles.
                const bool x1a = kVersionCodes[item] == 0 || kVersionCodes[item] == 2;
                std::set<int32_t> kinds;
                auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCProfile");
                for (int32_t i = 0; i < chooser->GetProfiles().GetCount(); ++i) {
                    ProfileHandle profile = chooser->GetProfiles()[i];
                    // The table may hold null handles, which have no colour kind to ask for.
                    if (!profile.IsNull())
                        kinds.insert(profile->GetColorKind());
                }
                if (x1a) {
                    EXPECT_EQ(kinds.count(GCICCProfile::kKindRGB), 0u);
                    EXPECT_EQ(kinds.count(GCICCProfile::kKindGray), 0u);
                } else {
                    // The container is a set, so a count of 1 means "at least one profile of this
                    // kind". The two profiles required by SetUp guarantee that there is one of
                    // each to offer.
                    EXPECT_EQ(kinds.count(GCICCProfile::kKindRGB), 1u) << "sRGB is offered";
                    EXPECT_EQ(kinds.count(GCICCProfile::kKindGray), 1u) << "Gray is offered";
                }
                // Lab profiles must be missing for every version, not just for the PDF/X-1a ones.
                EXPECT_EQ(kinds.count(GCICCProfile::kKindLab), 0u);
                if (id == 3175) {
                    auto* second = Child<QLabel>(pane.get(), "CompliantBut");
                    ASSERT_NE(second, nullptr);
                    EXPECT_EQ(second->text(), QStringLiteral("or is compliant with %1 but")
                                                  .arg(kVersionTexts[int(item)]));
                }
            }
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Child<QComboBox>(rebuilt.get(), "PDFXVersion")->currentIndex(), int(item));
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(SettingOf<int32_t>(*read, "PDFXVersion"), kVersionCodes[item]);
        }
    }
}

// From PDF/X-3:2002 with the RGB profile chosen to PDF/X-1a:2001: the chooser keeps to CMYK and
// the profile state is written again with the version.
TEST_F(GMOvPDFXOutputIntentTest, TheCMYKOnlyVersionWritesTheProfileStateAgain) {
    // Only the check and the select take part, since the comparison uses the facts under
    // ICCProfileInfo, which the pane keeps for these two.
    for (int32_t id : {3174, 3175}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* versions = Child<QComboBox>(pane.get(), "PDFXVersion");
        auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCProfile");
        // Row 1 is PDF/X-3:2002. It has to be set before the profile is chosen, because the
        // chooser lists sRGB only under a version that admits RGB.
        versions->setCurrentIndex(1);
        ASSERT_TRUE(ChooseProfile(chooser, kSRGB));
        EXPECT_TRUE(StoredInfo(*visitor) == InfoOf(kSRGB));
        // The spy is created after the preparation, so it counts only what the version change
        // below causes.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        versions->setCurrentIndex(0);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "PDFXVersion"), 0);
        EXPECT_EQ(chooser->GetProfiles().IndexOf(Profile(kSRGB)), -1);
        // The outcome depends on the CMYK profiles of the machine, so the test accepts either
        // mode. In the missing mode the version is stored all the same, but no change is
        // signalled.
        const int32_t mode = chooser->GetSelectionMode();
        if (mode == GovSelectICCProfilePane::kModeMissing) {
            EXPECT_EQ(changed.count(), 0) << "nothing usable, nothing committed";
        } else {
            EXPECT_EQ(changed.count(), 1);
            // Facts that were never filled stand for "no profile". They are filled only when the
            // chooser ended up with a selected one.
            GOPDFXSupport::ICCProfileInfo expected;
            if (mode == GovSelectICCProfilePane::kModeProfile)
                expected.SetFromProfile(chooser->GetSelectedProfile());
            EXPECT_TRUE(StoredInfo(*visitor) == expected);
            EXPECT_NE(StoredInfo(*visitor).colorKind, GCICCProfile::kKindRGB);
        }
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, "PDFXVersion"), 0);
    }
}

// A stored profile that is installed is shown selected; one that is not, by its description;
// choosing that name again after another profile makes the stored profile current again.
TEST_F(GMOvPDFXOutputIntentTest, TheStoredProfileIsShownSelectedOrByName) {
    for (int32_t id : kIntentIds) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        // Code 3 is PDF/X-3:2003, which admits both the gray and the RGB profile used below. Under
        // a PDF/X-1a version ChooseProfile would return false.
        StoreLong(*visitor, "PDFXVersion", 3);
        visitor->LoadSettings();
        {
            const auto pane = Build(visitor.get());
            auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCProfile");
            // A new visitor has no profile, so the selection found by the next pane can only come
            // from the choice made here.
            EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeNone);
            ASSERT_TRUE(ChooseProfile(chooser, kGrayProfile));
        }
        {
            const auto pane = Build(visitor.get());
            auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCProfile");
            EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile);
            // The pointers are compared, not the contents: the chooser must hold the very object
            // that the cache returns.
            EXPECT_EQ(chooser->GetSelectedProfile().Get(), Profile(kGrayProfile).Get());
            if (id == 3173) {
                // For this id the profile itself is held by the visitor, so it is read through the
                // concrete type.
                const auto* fix = dynamic_cast<GOVChangePDFXOutputIntent*>(visitor.get());
                ASSERT_NE(fix, nullptr);
                EXPECT_EQ(fix->GetICCProfile().Get(), Profile(kGrayProfile).Get());
            }
        }
        // The rest works on the facts in ICCProfileInfo and so applies to the check and the select
        // only.
        if (id == 3173)
            continue;
        {
            // A record of no file keeps the profile's facts.
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(StoredInfo(*read) == InfoOf(kGrayProfile));
        }
        // Facts of a profile this machine does not have.
        GOPDFXSupport::ICCProfileInfo unlisted;
        // Starting from the facts of sRGB keeps the kind admissible for the version. The new
        // description and the flipped lowest bit of the hash then make the facts differ from those
        // of the installed profile.
        unlisted.SetFromProfile(Profile(kSRGB));
        unlisted.description = GString("Press profile 2019");
        unlisted.headerHash ^= 1;
        visitor->SetSetting(GBuffer("ICCProfileInfo"),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<GOPDFXSupport::ICCProfileInfo>(unlisted)));
        // The earlier choice of the gray profile is replaced by a default colour spec, so that the
        // chooser has to go by the facts and shows the name.
        visitor->SetSetting(
            GBuffer("ICCColor"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GOColorSpec>(GOColorSpec())));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCProfile");
        EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeName);
        EXPECT_EQ(chooser->GetPopup()->currentText(), QStringLiteral("Press profile 2019"));
        ASSERT_TRUE(ChooseProfile(chooser, kSRGB));
        EXPECT_TRUE(StoredInfo(*visitor) == InfoOf(kSRGB));
        // The entry with the name must still be in the popup after another profile was chosen, or
        // the user could not return to the stored one.
        ChooseText(chooser->GetPopup(), QStringLiteral("Press profile 2019"));
        EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeName);
        // All the facts must come back, including the changed hash, and not just the name that the
        // popup shows.
        EXPECT_TRUE(StoredInfo(*visitor) == unlisted);
        EXPECT_EQ(QStringFromGString(StoredInfo(*visitor).description),
                  QStringLiteral("Press profile 2019"));
    }
}

TEST_F(GMOvPDFXOutputIntentTest, TheCharacterizationsAreListedInNaturalOrder) {
    const auto visitor = Create<GOVisitorBase>(3174);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* registrations = Child<QComboBox>(pane.get(), "ICCRegistration");
    QStringList registry;
    // The text of registry index i has the id 500200 + i. The loop collects the names in registry
    // order, which is the unsorted input for the Python comparison.
    for (int32_t i = 0; i < 85; ++i)
        registry << GetLocalizedQString(500200 + i);
    // The first and the last name are fixed as well, so a shifted range of text ids is noticed
    // even if both lists shift together.
    EXPECT_EQ(registry[0], QStringLiteral("CGATS TR 001"));
    EXPECT_EQ(registry[84], QStringLiteral("CGATS21-2 CRPC7"));
    // mid(2) skips "None" and the separator, which are not part of the sorted range.
    EXPECT_EQ(ItemsOf(registrations).mid(2), PythonNaturalOrder(registry));

    // "FOGRA007" and "FOGRA7a" have the equal number 7, so the empty rest sorts before "a".
    // "JC200103" and "JCN2002" differ before the first digit, so plain text decides and "2" sorts
    // before "N". A name compared with itself gives false, as a strict ordering for sorting
    // requires.
    const struct {
        const char* a;
        const char* b;
        bool less;
    } pairs[] = {
        {"FOGRA2", "FOGRA11", true},        {"FOGRA11", "FOGRA2", false},
        {"FOGRA39", "FOGRA39L", true},      {"CGATS21-2 CRPC7", "CGATS21-2 CRPC10", true},
        {"CGATS21-10", "CGATS21-2", false}, {"A10", "B2", true},
        {"IFRA26", "IFRA26", false},        {"SWOP", "SNAP", false},
        {"JC200103", "JCN2002", true},      {"FOGRA007", "FOGRA7a", true},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.a << " " << p.b);
        EXPECT_EQ(
            GMOvPDFXOutputIntent::NaturalLess(QString::fromLatin1(p.a), QString::fromLatin1(p.b)),
            p.less);
    }
}

// Each characterization item stores its registry index; a stored index beyond the registry is
// shown by its stored name, chosen again it restores the index; without a name it becomes -1.
TEST_F(GMOvPDFXOutputIntentTest, TheCharacterizationStoresItsRegistryIndex) {
    // The index is looked up by its text, so the test does not depend on the place of this entry
    // in the registry.
    int32_t fogra39 = -1;
    for (int32_t i = 0; i < 85; ++i) {
        if (GetLocalizedQString(500200 + i) == QStringLiteral("FOGRA39"))
            fogra39 = i;
    }
    ASSERT_GE(fogra39, 0);
    // The column "after" is the index expected once the pane is built. Index 84 with a name shows
    // that the stored name is ignored inside the registry, 85 tests the first index beyond it, and
    // 256 is tried with and without a name.
    const struct {
        int32_t stored;
        const char* name;
        QString shown;
        int32_t after;
    } cases[] = {
        {-1, "", QStringLiteral("None"), -1},
        {0, "", QStringLiteral("CGATS TR 001"), 0},
        {84, "My press", QStringLiteral("CGATS21-2 CRPC7"), 84},
        {256, "My press", QStringLiteral("My press"), 256},
        {256, "", QStringLiteral("None"), -1},
        {85, "", QStringLiteral("None"), -1},
    };
    for (int32_t id : kIntentIds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " stored " << c.stored << " " << c.name);
            const auto visitor = Create<GOVisitorBase>(id);
            ASSERT_NE(visitor, nullptr);
            StoreLong(*visitor, "ICCRegistration", c.stored);
            visitor->SetSetting(
                GBuffer("RegShowedName"),
                GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString(c.name))));
            // The action takes the values in, as reading a stored list makes it.
            visitor->LoadSettings();
            const auto pane = Build(visitor.get());
            auto* registrations = Child<QComboBox>(pane.get(), "ICCRegistration");
            EXPECT_EQ(registrations->currentText(), c.shown);
            const bool extra = c.stored >= 85 && *c.name;
            // A named index beyond the registry adds one row, so the popup has 88 rows instead of
            // 87.
            EXPECT_EQ(registrations->count(), 2 + 85 + (extra ? 1 : 0));
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "ICCRegistration"), c.after);
            // Besides testing the write, this moves away from the current row, so that choosing
            // the extra entry or "None" next is a real change.
            ChooseText(registrations, QStringLiteral("FOGRA39"));
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "ICCRegistration"), fogra39);
            if (extra) {
                // The extra entry is the last row, behind the sorted names. Choosing it must
                // restore the original index, such as 256, and not its position in the popup.
                registrations->setCurrentIndex(registrations->count() - 1);
                EXPECT_EQ(SettingOf<int32_t>(*visitor, "ICCRegistration"), c.stored);
            }
            registrations->setCurrentIndex(0);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "ICCRegistration"), -1);
            // The record is read back with a real index in place; after the step above it would
            // contain only the -1 that stands for "None".
            ChooseText(registrations, QStringLiteral("FOGRA39"));
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(SettingOf<int32_t>(*read, "ICCRegistration"), fogra39);
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Child<QComboBox>(rebuilt.get(), "ICCRegistration")->currentText(),
                      QStringLiteral("FOGRA39"));
        }
    }
}

// The fix's address field: shown with the chosen profile's file address for PDF/X-4p and
// PDF/X-6p, hidden for every other version.
TEST_F(GMOvPDFXOutputIntentTest, TheFixShowsTheProfileAddressForReferencingVersions) {
    const auto visitor = Create<GOVisitorBase>(3173);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* versions = Child<QComboBox>(pane.get(), "PDFXVersion");
    auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), "ICCProfile");
    auto* urls = Child<GQUITextEdit>(pane.get(), "ProfileRefURLs");
    ASSERT_TRUE(versions && chooser && urls);
    // Row 3 is PDF/X-3:2003, which does not show the field. The address must be stored with the
    // profile even so, which the next checks prove.
    versions->setCurrentIndex(3);
    ASSERT_TRUE(ChooseProfile(chooser, kSRGB));
    // The path begins with a slash itself, so the expected text has three slashes after the colon.
    const QString address = QStringLiteral("file://") + QString::fromStdString(kSRGB);
    const GTable<GString> stored = SettingOf<GTable<GString>>(*visitor, "ProfileRefURLs");
    ASSERT_EQ(stored.GetCount(), 1);
    EXPECT_EQ(QStringFromGString(stored[0]), address);
    // PDF/X-4p, PDF/X-4 and PDF/X-6p with the profile chosen.
    for (const auto& [item, shown] :
         std::vector<std::pair<int, bool>>{{5, true}, {4, false}, {7, true}}) {
        SCOPED_TRACE(item);
        versions->setCurrentIndex(item);
        // The pane is never shown, so isVisible would be false for every version. isHidden reports
        // only whether the field was hidden explicitly.
        EXPECT_EQ(!urls->isHidden(), shown);
        // The text must be right even while the field is hidden, so that it is up to date once a
        // referencing version is chosen again.
        EXPECT_EQ(urls->toPlainText(), address);
    }
    // Every version: the field shows the first stored address exactly for the referencing ones
    // (a CMYK-only version may have put another profile in place).
    for (size_t item = 0; item < kVersionCodes.size(); ++item) {
        SCOPED_TRACE(item);
        versions->setCurrentIndex(int(item));
        // Codes 5 and 9 belong to rows 5 and 7, the two versions that refer to a profile instead
        // of containing it.
        const bool referencing = kVersionCodes[item] == 5 || kVersionCodes[item] == 9;
        EXPECT_EQ(!urls->isHidden(), referencing);
        // The list is read anew for each version, and an empty list must leave the field empty.
        const GTable<GString> now = SettingOf<GTable<GString>>(*visitor, "ProfileRefURLs");
        if (referencing) {
            EXPECT_EQ(urls->toPlainText(),
                      now.GetCount() > 0 ? QStringFromGString(now[0]) : QString());
        }
    }
    EXPECT_TRUE(urls->isReadOnly());
    // No profile, no address.
    versions->setCurrentIndex(5);
    chooser->GetPopup()->setCurrentIndex(0);
    EXPECT_EQ(SettingOf<GTable<GString>>(*visitor, "ProfileRefURLs").GetCount(), 0);
    EXPECT_EQ(urls->toPlainText(), QString());
    const auto rebuilt = Build(visitor.get());
    auto* rebuiltURLs = Child<GQUITextEdit>(rebuilt.get(), "ProfileRefURLs");
    // Whether the field is shown depends on the version alone; a missing address leaves it empty
    // but does not hide it.
    EXPECT_FALSE(rebuiltURLs->isHidden());
}

} // namespace gmovpdfxoutputintenttest
