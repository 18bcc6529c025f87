/*
 * Drives the pane that offers ICC profiles in a popup menu and checks its entries, its selection
 * mode, the chosen profile or name and the valueChanged signal. In these tests mode 0 is "None", 1
 * a listed profile, 2 a plain name, and 3 no usable choice, where the unavailable-profile text is
 * shown if one is set. Choosing "Browse..." leads to a file dialog answered by the test; the file
 * then either joins the list and is selected, or raises an alert and leaves the earlier choice in
 * place. Expected profile descriptions are checked with exiftool, independently of the pane.
 * Changes made by code must stay silent, so the place where each signal spy is created matters.
 */
#include "ui/GovSelectICCProfilePane.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QStringList>

#include <string>
#include <vector>

namespace {

using icctest::FileDialogAnswer;
using icctest::IccPaneTest;
using ProfileHandle = GovSelectICCProfilePane::ProfileHandle;

const int32_t kGray = GCICCProfile::kKindGray;
const int32_t kRGB = GCICCProfile::kKindRGB;
const int32_t kCMYK = GCICCProfile::kKindCMYK;
const int32_t kLab = GCICCProfile::kKindLab;

const QString kGovSelectICCProfilePaneSeparator = QStringLiteral("-");

// The popup's entries as texts, a separator as "-".
QStringList GovSelectICCProfilePaneEntries(const QComboBox* popup) {
    QStringList out;
    for (int i = 0; i < popup->count(); ++i) {
        // QComboBox marks the separators it inserts with this accessible description. They are
        // counted as items, so every index in the popup includes them.
        const bool separator =
            popup->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
        out << (separator ? kGovSelectICCProfilePaneSeparator : popup->itemText(i));
    }
    return out;
}

// Gives -1 when no entry has the text, which one test below uses to skip an entry that is not
// shown.
int IndexOfText(const QComboBox* popup, const QString& text) {
    return popup->findText(text, Qt::MatchExactly);
}

// The user picks the entry as in the opened list.
void GovSelectICCProfilePaneChoose(QComboBox* popup, int index) {
    // Goes through the popup's own index change, so picking the entry that is already current
    // reports nothing to the pane.
    popup->setCurrentIndex(index);
}

// Loads through the shared cache, as the tests compare the handle with the pane's by ==, and a
// profile loaded for the same path has to compare equal.
ProfileHandle Profile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
}

GTable<GString> Names(const std::vector<const char*>& names) {
    GTable<GString> out;
    for (const char* name : names)
        out.Append(GString(name));
    return out;
}

// A pane that accepts no colour kind lists no profile: its popup shows only what the pane itself
// adds, whatever profiles the machine has.
GTable<int32_t> NoKinds() {
    // An empty table of kinds, so no profile matches and the expected entries can be written out
    // in full.
    return GTable<int32_t>();
}

class SelectICCProfilePaneTest : public IccPaneTest {};

// From the top, the popup holds "None" if allowed, the unavailable text while it is current,
// "Browse..." and then the names, with separators between the groups. A pane with "None" and the
// single name "Only" therefore has five entries: None, separator, Browse..., separator, Only.
TEST_F(SelectICCProfilePaneTest, PopupEntriesFollowTheFlagTheMissingTextTheModeAndTheNames) {
    struct Case {
        const char* name;
        bool allowNone;
        const char* missingText;
        int32_t mode;
        std::vector<const char*> names;
        QStringList entries;
        QString current;
    };
    const QString none = QStringLiteral("None");
    const QString browse = QStringLiteral("Browse...");
    const QString unavailable = QStringLiteral("[Unavailable ICC Profile]");
    const std::vector<Case> cases = {
        {"only browse, nothing current", false, "", 3, {}, {browse}, QString()},
        {"none chosen", true, "", 0, {}, {none, kGovSelectICCProfilePaneSeparator, browse}, none},
        {"missing text after none",
         true,
         "[Unavailable ICC Profile]",
         3,
         {},
         {none, kGovSelectICCProfilePaneSeparator, unavailable, kGovSelectICCProfilePaneSeparator,
          browse},
         unavailable},
        {"missing text without none",
         false,
         "[Unavailable ICC Profile]",
         3,
         {},
         {unavailable, kGovSelectICCProfilePaneSeparator, browse},
         unavailable},
        {"names with a separator, first chosen",
         false,
         "",
         2,
         {"First", "", "Second"},
         {browse, kGovSelectICCProfilePaneSeparator, "First", kGovSelectICCProfilePaneSeparator,
          "Second"},
         "First"},
        {"missing text hidden while a name is chosen",
         true,
         "[Unavailable ICC Profile]",
         2,
         {"Only"},
         {none, kGovSelectICCProfilePaneSeparator, browse, kGovSelectICCProfilePaneSeparator,
          "Only"},
         "Only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GovSelectICCProfilePane pane(NoKinds(), nullptr);
        // Created before the pane is set up, so a signal caused by any of the setters below would
        // be counted.
        QSignalSpy changes(&pane, &GovSelectICCProfilePane::valueChanged);
        pane.SetFlag(c.allowNone);
        pane.SetMissingProfileName(GString(c.missingText));
        pane.SetProfileNames(Names(c.names));
        // Setting names already switches the pane to mode 2 with the first name chosen. The other
        // modes must be set after the names, which would otherwise override them.
        if (c.mode != 2)
            pane.SetSelectionMode(c.mode);
        EXPECT_EQ(c.mode, pane.GetSelectionMode());
        EXPECT_EQ(c.entries, GovSelectICCProfilePaneEntries(pane.GetPopup()));
        EXPECT_EQ(c.current, pane.GetPopup()->currentText());
        // An empty text alone could also come from an entry without a label, so the index is
        // checked too: -1 means that nothing is current.
        if (c.current.isEmpty()) {
            EXPECT_EQ(-1, pane.GetPopup()->currentIndex());
        }
        // Nothing of this was the user's doing.
        EXPECT_EQ(0, changes.count());
    }
}

// Every case starts from "First" in mode 2, and a signal is expected only if the choice really
// changes. With the entries None, separator, Browse..., separator, First, Second, picking "Second"
// moves the popup from index 4 to 5 and is announced once.
TEST_F(SelectICCProfilePaneTest, OnlyTheUsersChoicesAreAnnounced) {
    struct Case {
        const char* name;
        QString chosen;
        int32_t mode;
        const char* chosenName;
        int emitted;
    };
    const std::vector<Case> cases = {
        {"None", "None", 0, "", 1},
        {"a name", "Second", 2, "Second", 1},
        {"the current name again", "First", 2, "First", 0},
        {"the missing-profile entry", "[Unavailable ICC Profile]", 2, "First", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GovSelectICCProfilePane pane(NoKinds(), nullptr);
        pane.SetFlag(true);
        pane.SetMissingProfileName(GString("[Unavailable ICC Profile]"));
        pane.SetSelectionMode(3);
        // Takes the pane out of mode 3 and chooses "First", which also removes the unavailable
        // entry from the popup.
        pane.SetProfileNames(Names({"First", "Second"}));
        // Created after the set-up, so it counts the user's choice and nothing else.
        QSignalSpy changes(&pane, &GovSelectICCProfilePane::valueChanged);
        const int index = IndexOfText(pane.GetPopup(), c.chosen);
        // The missing-profile entry is gone once a name is chosen; choosing it while shown
        // changes nothing either (below).
        if (index >= 0)
            GovSelectICCProfilePaneChoose(pane.GetPopup(), index);
        EXPECT_EQ(c.mode, pane.GetSelectionMode());
        EXPECT_EQ(QString::fromUtf8(c.chosenName),
                  QStringFromGString(pane.GetSelectedProfileName()));
        EXPECT_EQ(c.emitted, changes.count());
    }

    // The missing-profile entry is shown only while it is current, so the popup never reports
    // it; the slot itself must still leave everything as it is.
    GovSelectICCProfilePane pane(NoKinds(), nullptr);
    pane.SetMissingProfileName(GString("[Unavailable ICC Profile]"));
    pane.SetProfileNames(Names({"First"}));
    // Has to follow the names, which select their first entry; going back to mode 3 makes the
    // unavailable entry appear again and become current.
    pane.SetSelectionMode(3);
    QSignalSpy changes(&pane, &GovSelectICCProfilePane::valueChanged);
    const int missing = IndexOfText(pane.GetPopup(), "[Unavailable ICC Profile]");
    ASSERT_EQ(missing, pane.GetPopup()->currentIndex());
    // Calls the slot directly, since setting the popup to its current index would not emit
    // anything and the slot would go untested.
    pane.ICCProfilePopupMenuSelectionChanged(missing);
    EXPECT_EQ(0, changes.count());
    EXPECT_EQ(3, pane.GetSelectionMode());
    EXPECT_EQ(missing, pane.GetPopup()->currentIndex());
}

TEST_F(SelectICCProfilePaneTest, ListedProfilesShowTheirDescriptionsAndAreChosenByTheUser) {
    // The machine's RGB profiles are listed; colord's sRGB among them under its description.
    GovSelectICCProfilePane pane(kRGB, nullptr);
    // A reference to the pane's own list, so it stays in step with the pane and must not be used
    // after the pane is gone.
    const GTable<ProfileHandle>& listed = pane.GetProfiles();
    // Needs at least one RGB profile installed on the machine.
    ASSERT_GT(listed.GetCount(), 0);
    QComboBox* popup = pane.GetPopup();
    // The popup entry of the first profile carries this data. Entry i of the profile list then
    // stands at index first + i, whatever the pane puts above it.
    const int first = popup->findData(QStringLiteral("FirstICCInfo"));
    ASSERT_GE(first, 0);
    for (int32_t i = 0; i < listed.GetCount(); ++i) {
        // The list can hold null handles. They take up a popup row like the others, so the offset
        // still fits, but they have no name to compare.
        if (!listed[i].IsNull()) {
            EXPECT_EQ(QStringFromGString(listed[i]->GetName()), popup->itemText(first + i));
        }
    }
    // Read from the file by exiftool, so the name the pane shows is checked against an outside
    // source.
    const QString description =
        QString::fromStdString(icctest::ExifField(icctest::kSRGB, "ProfileDescription"));
    ASSERT_EQ(QStringLiteral("sRGB"), description);
    const int srgb = IndexOfText(popup, description);
    // The index has to lie in the profile part of the popup; an entry above it with the same text
    // would not do.
    ASSERT_GE(srgb, first);
    QSignalSpy changes(&pane, &GovSelectICCProfilePane::valueChanged);
    GovSelectICCProfilePaneChoose(popup, srgb);
    EXPECT_EQ(1, changes.count());
    // Mode 1 goes with a profile handle, in contrast to mode 2, where the choice is a name.
    EXPECT_EQ(1, pane.GetSelectionMode());
    ASSERT_FALSE(pane.GetSelectedProfile().IsNull());
    EXPECT_EQ(description, QStringFromGString(pane.GetSelectedProfile()->GetName()));
    EXPECT_EQ(description, popup->currentText());
    // Chosen by code: shown, not announced.
    pane.SetSelectionMode(0);
    // The selected profile belongs to mode 1 alone: once the mode is 0 the handle is null, even
    // though the profile is still listed.
    EXPECT_TRUE(pane.GetSelectedProfile().IsNull());
    EXPECT_EQ(1, changes.count());
}

TEST_F(SelectICCProfilePaneTest, SetProfileListsOnlyAcceptedKindsAndChoosesOnlyWhatIsListed) {
    // Copies under new paths count as profiles of their own, so they are not in the list yet even
    // if the machine has the same profile installed.
    icctest::CopyFile(icctest::kSRGB, mFolder.Path("copy-rgb.icc"));
    icctest::CopyFile(icctest::kDefaultCMYK, mFolder.Path("copy-cmyk.icc"));
    icctest::WriteBytes(mFolder.Path("empty.icc"), {});
    // Two kinds of refusal differ here. A valid profile of the wrong colour kind is ignored and
    // the mode stays 0, whereas a null handle or a file without a colour kind, when it is to be
    // selected, moves the pane to mode 3.
    struct Case {
        const char* name;
        std::string path;
        bool select;
        bool listed;
        int32_t mode;
    };
    const std::vector<Case> cases = {
        {"RGB extra, selected", mFolder.Path("copy-rgb.icc"), true, true, 1},
        {"RGB extra, not selected", mFolder.Path("copy-rgb.icc"), false, true, 0},
        {"CMYK extra in an RGB pane", mFolder.Path("copy-cmyk.icc"), true, false, 0},
        {"no profile", "", true, false, 3},
        {"a file without colour kind", mFolder.Path("empty.icc"), true, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GovSelectICCProfilePane pane(kRGB, nullptr);
        pane.SetFlag(true);
        // Starts from "None", so that a mode of 1 or 3 afterwards is the work of SetProfile.
        pane.SetSelectionMode(0);
        const int32_t before = pane.GetProfiles().GetCount();
        const ProfileHandle profile = c.path.empty() ? ProfileHandle() : Profile(c.path);
        pane.SetProfile(profile, c.select);
        // The null check comes first because a null handle can itself be an entry of the list, and
        // searching for it could succeed.
        EXPECT_EQ(c.listed, !profile.IsNull() && pane.GetProfiles().IndexOf(profile) >= 0);
        // One added profile makes the list grow by two entries, not one; a refused profile adds
        // none.
        EXPECT_EQ(c.listed ? before + 2 : before, pane.GetProfiles().GetCount());
        EXPECT_EQ(c.mode, pane.GetSelectionMode());
        if (c.mode == 1) {
            EXPECT_TRUE(pane.GetSelectedProfile() == profile);
        }
        // Dropping the pane's own profiles takes the extra away again.
        pane.ClearBrowsedProfiles();
        // Back to the original count, so the second entry that came with the profile is removed
        // along with it.
        EXPECT_EQ(before, pane.GetProfiles().GetCount());
    }
}

// The exiftool facts of the fixtures are what the refusals below name.
TEST_F(SelectICCProfilePaneTest, FixturesAreWhatExiftoolSays) {
    const std::string link = icctest::MakeDeviceLink(mFolder);
    const std::string named = icctest::MakeNamedColorProfile(mFolder);
    // The device link reports RGB and the named-colour profile CMYK as their colour space. A check
    // of the colour kind alone would let them into panes of those kinds.
    struct Case {
        std::string path;
        const char* profileClass;
        const char* space;
        const char* description;
    };
    const std::vector<Case> cases = {
        {icctest::kSRGB, "Display Device Profile", "RGB", "sRGB"},
        {icctest::kDefaultCMYK, "Output Device Profile", "CMYK", "Artifex CMYK SWOP Profile"},
        {icctest::kDefaultGray, "Display Device Profile", "GRAY",
         "Artifex Software sGray ICC Profile"},
        {icctest::kLab, "ColorSpace Conversion Profile", "Lab", "Lab2Lab"},
        {link, "DeviceLink Profile", "RGB", "RGB to CMYK link"},
        {named, "NamedColor Profile", "CMYK", "Spot Colours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The three fields of one exiftool run, in the order asked; -f writes "-" for a field
        // the file lacks.
        const std::vector<std::string> fields =
            icctest::ExifFields(c.path, {"ProfileClass", "ColorSpaceData", "ProfileDescription"});
        // Stops here if a field is lacking, since the next lines index the vector without a check.
        ASSERT_EQ(3u, fields.size());
        EXPECT_EQ(c.profileClass, fields[0]);
        EXPECT_EQ(c.space, fields[1]);
        EXPECT_EQ(c.description, fields[2]);
    }
}

// The first four files are refused for their colour kind. The last two match the pane's kind and
// are refused for their device class, so the alert names the class instead of the colour.
TEST_F(SelectICCProfilePaneTest, BrowsingRefusesWhatThePaneCannotUseAndKeepsThePreviousChoice) {
    const std::string link = icctest::MakeDeviceLink(mFolder);
    const std::string named = icctest::MakeNamedColorProfile(mFolder);
    struct Case {
        const char* name;
        int32_t kind;
        std::string path;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"RGB in a CMYK pane", kCMYK, icctest::kSRGB,
         "sRGB is a RGB ICC profile which cannot be used"},
        {"CMYK in an RGB pane", kRGB, icctest::kDefaultCMYK,
         "Artifex CMYK SWOP Profile is a CMYK ICC profile which cannot be used"},
        {"Lab in a Gray pane", kGray, icctest::kLab,
         "Lab2Lab is a Lab ICC profile which cannot be used"},
        {"Gray in a Lab pane", kLab, icctest::kDefaultGray,
         "Artifex Software sGray ICC Profile is a Gray ICC profile which cannot be used"},
        {"device link of the pane's kind", kRGB, link,
         "RGB to CMYK link is a Device Link profile which cannot be used"},
        {"named colours of the pane's kind", kCMYK, named,
         "Spot Colours is a Named Color profile which cannot be used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GovSelectICCProfilePane pane(c.kind, nullptr);
        pane.SetFlag(true);
        // Puts a known choice in place, to which the pane has to return after the refusal.
        pane.SetSelectionMode(0);
        const int32_t listed = pane.GetProfiles().GetCount();
        QSignalSpy changes(&pane, &GovSelectICCProfilePane::valueChanged);
        uitest::ScopedScriptedUserMessage messages;
        // Exactly one alert per refused file; the count is checked again after the choice.
        messages->Expect("ShowError", 0);
        {
            // Supplies the path that the file dialog returns. The block keeps the answer to this
            // one choice.
            FileDialogAnswer answer(c.path);
            GovSelectICCProfilePaneChoose(pane.GetPopup(),
                                          IndexOfText(pane.GetPopup(), "Browse..."));
        }
        ASSERT_EQ(1u, messages->Requests().size());
        EXPECT_EQ(QStringLiteral("Error ICC profile"), messages->Requests()[0].title);
        EXPECT_EQ(QString::fromUtf8(c.error), messages->Requests()[0].text);
        EXPECT_EQ(0, pane.GetSelectionMode());
        // The popup had already moved to "Browse...", so the pane has to set it back; otherwise it
        // would show a command as the current profile.
        EXPECT_EQ(QStringLiteral("None"), pane.GetPopup()->currentText());
        // The refused profile must not stay behind in the list either.
        EXPECT_EQ(listed, pane.GetProfiles().GetCount());
        EXPECT_EQ(0, changes.count());
    }
}

TEST_F(SelectICCProfilePaneTest, ABrowsedProfileIsListedInEveryPaneOfItsKindAndTheFolderIsKept) {
    const std::string copy = mFolder.Path("browsed-srgb.icc");
    icctest::CopyFile(icctest::kSRGB, copy);
    GovSelectICCProfilePane browsing(kRGB, nullptr);
    // Open while the other pane browses, so the new profile has to reach panes that already exist.
    // Accepting RGB among other kinds is enough to get it.
    GovSelectICCProfilePane otherRGB(GTable<int32_t>{kGray, kRGB}, nullptr);
    GovSelectICCProfilePane cmyk(kCMYK, nullptr);
    const int32_t cmykListed = cmyk.GetProfiles().GetCount();
    QSignalSpy changes(&browsing, &GovSelectICCProfilePane::valueChanged);
    {
        // No alert is expected for a usable file, and the list of requests must still be empty
        // after the choice.
        uitest::ScopedScriptedUserMessage messages;
        FileDialogAnswer answer(copy);
        GovSelectICCProfilePaneChoose(browsing.GetPopup(),
                                      IndexOfText(browsing.GetPopup(), "Browse..."));
        EXPECT_TRUE(messages->Requests().empty());
    }
    const ProfileHandle browsed = Profile(copy);
    // A browse that succeeds counts as the user's choice and is announced once, although the list
    // is rebuilt on the way.
    EXPECT_EQ(1, changes.count());
    EXPECT_EQ(1, browsing.GetSelectionMode());
    EXPECT_TRUE(browsing.GetSelectedProfile() == browsed);
    // The copy is listed as a profile of its own after the machine's, with its description.
    const int first = browsing.GetPopup()->findData(QStringLiteral("FirstICCInfo"));
    // The popup row follows from the position in the profile list: with the first profile at row 2
    // and the copy at position 5, row 7 has to be current. Going by the text would not do, as
    // another entry may also read "sRGB".
    EXPECT_EQ(first + browsing.GetProfiles().IndexOf(browsed), browsing.GetPopup()->currentIndex());
    EXPECT_EQ(QStringLiteral("sRGB"), browsing.GetPopup()->currentText());
    EXPECT_GE(otherRGB.GetProfiles().IndexOf(browsed), 0);
    EXPECT_EQ(cmykListed, cmyk.GetProfiles().GetCount());
    // IndexOf gives a negative number for a handle that is not in the list.
    EXPECT_LT(cmyk.GetProfiles().IndexOf(browsed), 0);
    // The next browse starts where this one ended; a cancel changes nothing.
    const int cmykCurrent = cmyk.GetPopup()->currentIndex();
    {
        uitest::ScopedScriptedUserMessage messages;
        // The second argument is the folder the dialog is expected to start in. A different pane
        // does the browsing now, so the folder is remembered for all panes together and not for
        // each one.
        FileDialogAnswer answer("", mFolder.Path());
        GovSelectICCProfilePaneChoose(cmyk.GetPopup(), IndexOfText(cmyk.GetPopup(), "Browse..."));
    }
    EXPECT_EQ(1, changes.count());
    // After the cancel the popup must have gone back from "Browse..." to the entry it showed
    // before.
    EXPECT_EQ(cmykCurrent, cmyk.GetPopup()->currentIndex());
}

// Damaged and mislabelled files reach the browse path as any file would: each gives the error
// alert, none is kept and nothing crashes.
TEST_F(SelectICCProfilePaneTest, DamagedAndMislabelledFilesAreRefusedWithTheAlert) {
    const std::vector<char> srgb = icctest::ReadBytes(icctest::kSRGB);
    // Covers the offsets used below: the last patched byte is 131 and the longest cut is 140
    // bytes.
    ASSERT_GT(srgb.size(), 200u);
    // Overwrites four bytes in a fresh copy, so the cases do not affect each other. Each word
    // needs four characters, as the header fields are four bytes wide; "HSV " is padded with a
    // space for that reason.
    auto patched = [&srgb](size_t offset, const char* word) {
        std::vector<char> bytes = srgb;
        for (size_t i = 0; i < 4; ++i)
            bytes[offset + i] = word[i];
        return bytes;
    };
    // Keeps the first bytes of the file. At 130 the four-byte tag count, which starts at 128, is
    // cut in half; at 140 the count is complete but its first 12-byte table entry, starting at
    // 132, has only 8 bytes.
    auto cut = [&srgb](size_t length) {
        return std::vector<char>(srgb.begin(), srgb.begin() + std::ptrdiff_t(length));
    };
    const char* const noProfile = "The selected ICC profile does not exist on the system.";
    // The expected text shows how far a file got. Contents that cannot be read as a profile give
    // the general message, while a readable header gives one that names the profile and the
    // reason. The header's label decides there, not the colour data behind it.
    struct Case {
        const char* name;
        std::vector<char> bytes;
        int32_t kind;
        const char* error;
    };
    // Offsets of the ICC header: 12 device class, 16 colour space, 128 tag count.
    const std::vector<Case> cases = {
        {"empty file", {}, kRGB, noProfile},
        {"cut inside the header", cut(100), kRGB, noProfile},
        {"cut before the tag count", cut(130), kRGB, noProfile},
        {"cut inside the tag table", cut(140), kRGB, noProfile},
        {"text named .icc", std::vector<char>(300, 'x'), kRGB, noProfile},
        {"unknown device class", patched(12, "abcd"), kRGB, noProfile},
        {"tag count beyond the file", patched(128, "\xff\xff\xff\xff"), kRGB, noProfile},
        {"unknown colour space reads as Gray", patched(16, "HSV "), kRGB,
         "sRGB is a Gray ICC profile which cannot be used"},
        {"RGB data labelled as a device link", patched(12, "link"), kRGB,
         "sRGB is a Device Link profile which cannot be used"},
        {"RGB data labelled as named colours", patched(12, "nmcl"), kRGB,
         "sRGB is a Named Color profile which cannot be used"},
        {"CMYK label on RGB data, in an RGB pane", patched(16, "CMYK"), kRGB,
         "sRGB is a CMYK ICC profile which cannot be used"},
    };
    // Numbers the files so that no two cases share a path; a repeated path could be answered from
    // the cache with the profile of an earlier case.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file is new to the profile cache.
        const std::string path = mFolder.Path("damaged-" + std::to_string(++number) + ".icc");
        icctest::WriteBytes(path, c.bytes);
        GovSelectICCProfilePane pane(c.kind, nullptr);
        pane.SetFlag(true);
        // With "None" chosen beforehand, the checks after the alert can tell that the earlier
        // choice was kept.
        pane.SetSelectionMode(0);
        QSignalSpy changes(&pane, &GovSelectICCProfilePane::valueChanged);
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        {
            FileDialogAnswer answer(path);
            GovSelectICCProfilePaneChoose(pane.GetPopup(),
                                          IndexOfText(pane.GetPopup(), "Browse..."));
        }
        ASSERT_EQ(1u, messages->Requests().size());
        EXPECT_EQ(QStringLiteral("Error ICC profile"), messages->Requests()[0].title);
        EXPECT_EQ(QString::fromUtf8(c.error), messages->Requests()[0].text);
        EXPECT_EQ(0, pane.GetSelectionMode());
        EXPECT_EQ(QStringLiteral("None"), pane.GetPopup()->currentText());
        // Neither the move to "Browse..." nor the return to "None" may be announced, as the choice
        // did not change in the end.
        EXPECT_EQ(0, changes.count());
    }
}

// Calls the alert function directly, without a pane or a file. Title and text are the same as
// those the browse path gives for an unreadable file.
TEST_F(SelectICCProfilePaneTest, NoProfileAlertHasItsTitleAndText) {
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    ShowNoICCProfileAlert();
    ASSERT_EQ(1u, messages->Requests().size());
    EXPECT_EQ(QStringLiteral("Error ICC profile"), messages->Requests()[0].title);
    EXPECT_EQ(QStringLiteral("The selected ICC profile does not exist on the system."),
              messages->Requests()[0].text);
}

} // namespace
