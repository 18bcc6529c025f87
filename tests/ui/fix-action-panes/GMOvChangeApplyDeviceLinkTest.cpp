// The device-link pane over the real action, with device links that Argyll's collink and Little
// CMS's linkicc made in a scratch profile folder: each source colour kind lists its own links
// only, a chosen link is written as the one entry of the action's mapping, remembered for its
// kind while the pane lives, shown again by a rebuilt pane and read back from the written record;
// a browsed file is taken only when it is a device link of the chosen kind. What each file is
// (class, source and target colour space, description) is read with exiftool.
#include "ui/fix-action-panes/GMOvChangeApplyDeviceLink.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/GCICCProfile.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/visitors/framework/RecordFile.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/ink/GOVChangeApplyDeviceLink.h"

#include <QRadioButton>
#include <QSignalSpy>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeapplydevicelinktest {

using Popup = GMOvChangeApplyDeviceLink::DeviceLinkProfilesPopup;
using Kinds = GMOvChangeApplyDeviceLink::ColorTypeSecurePopup;

const std::string kFreeGray = "/usr/share/color/icc/Gray.icc";
const std::string kFreeSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kSystemFolders[] = {"/usr/share/color/icc", "/usr/local/share/color/icc"};

// A profile file as exiftool reads it.
struct ExifProfile {
    std::string profileClass;
    int32_t source = 0;
    int32_t target = 0;
    std::string description;
};

int32_t KindOfExifSpace(const std::string& space) {
    if (space == "GRAY")
        return GCICCProfile::kKindGray;
    if (space == "RGB")
        return GCICCProfile::kKindRGB;
    if (space == "CMYK")
        return GCICCProfile::kKindCMYK;
    return 0;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

ExifProfile ReadExif(const std::string& path) {
    const std::vector<std::string> lines = Lines(
        icctest::RunAndRead("exiftool -s3 -f -ProfileClass -ColorSpaceData -ProfileConnectionSpace "
                            "-ProfileDescription '" +
                            path + "' 2>/dev/null"));
    ExifProfile profile;
    if (lines.size() != 4)
        return profile;
    profile.profileClass = lines[0];
    profile.source = KindOfExifSpace(lines[1]);
    profile.target = KindOfExifSpace(lines[2]);
    profile.description = lines[3];
    return profile;
}

// The descriptions of the device links of the source kind that exiftool finds in the folders,
// sorted. The folders' answer (the same for every kind) is kept in scans by its command line,
// for as long as the folders stay as they are.
std::vector<std::string> LinksInFolders(const std::vector<std::string>& folders, int32_t kind,
                                        std::map<std::string, std::string>& scans) {
    std::string command = "exiftool -r -q -s3 -f -ext icc -ext icm -ext pf -if "
                          "'$ProfileClass eq \"DeviceLink Profile\"' -ColorSpaceData "
                          "-ProfileDescription";
    for (const std::string& folder : folders)
        command += " '" + folder + "'";
    auto scan = scans.find(command);
    if (scan == scans.end())
        scan = scans.emplace(command, icctest::RunAndRead(command + " 2>/dev/null")).first;
    const std::vector<std::string> lines = Lines(scan->second);
    std::vector<std::string> names;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (KindOfExifSpace(lines[i]) == kind)
            names.push_back(lines[i + 1]);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The links of the scratch profile folder, and one offered only by browsing.
struct LinkFile {
    const char* file;
    bool collink;
    const char* description;
    const char* from;
    const char* to;
    bool inFolder;
};

const std::string kCMYKProfile = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

const LinkFile kLinkFiles[] = {
    {"gray-cmyk.icc", true, "Gray to CMYK collink", "gray", "cmyk", true},
    {"gray-rgb.icc", true, "Gray to RGB collink", "gray", "rgb", true},
    {"rgb-cmyk.icc", true, "RGB to CMYK collink", "rgb", "cmyk", true},
    {"cmyk-rgb.icc", false, "CMYK to RGB linkicc", "cmyk", "rgb", true},
    {"cmyk-cmyk.icc", true, "CMYK to CMYK collink", "cmyk", "cmyk", false},
};

std::string ProfileOf(const std::string& which) {
    if (which == "gray")
        return kFreeGray;
    if (which == "rgb")
        return kFreeSRGB;
    return kCMYKProfile;
}

std::string Text(const QString& text) {
    return text.toStdString();
}

bool IsSeparator(const QComboBox* popup, int index) {
    return popup->itemData(index, Qt::AccessibleDescriptionRole).toString() ==
           QLatin1String("separator");
}

int IndexOfName(const QComboBox* popup, const std::string& name) {
    return popup->findText(QString::fromStdString(name));
}

// The names the popup lists after its fixed items, sorted.
std::vector<std::string> ListedNames(const QComboBox* popup) {
    std::vector<std::string> names;
    for (int i = Popup::kFirstProfileIndex; i < popup->count(); ++i)
        names.push_back(Text(popup->itemText(i)));
    std::sort(names.begin(), names.end());
    return names;
}

class GMOvChangeApplyDeviceLinkTest : public panetest::LandedPaneTest {
protected:
    struct Scratch {
        Scratch() {
            const std::string icc = folder.Path("icc");
            ::mkdir(icc.c_str(), 0700);
            made = true;
            for (const LinkFile& link : kLinkFiles) {
                const std::string out = PathIn(*this, link);
                const std::string from = "'" + ProfileOf(link.from) + "'";
                const std::string to = "'" + ProfileOf(link.to) + "'";
                const std::string description = std::string("'") + link.description + "'";
                icctest::RunAndRead(link.collink ? "collink -ql -D" + description + " " + from +
                                                       " " + to + " '" + out + "' >/dev/null 2>&1"
                                                 : "linkicc -d" + description + " -o'" + out +
                                                       "' " + from + " " + to + " >/dev/null 2>&1");
                made = made && scratch::Exists(out);
            }
            // An ordinary profile in the folder, which no popup lists.
            icctest::CopyFile(kFreeSRGB, icc + "/plain-srgb.icc");
        }
        scratch::ScratchFolder folder;
        bool made = false;
        // exiftool's answers about the folders, which no test changes after they are made.
        std::map<std::string, std::string> scans;
    };

    static void SetUpTestSuite() {
        panetest::LandedPaneTest::SetUpTestSuite();
        Files() = std::make_unique<Scratch>();
    }
    static void TearDownTestSuite() {
        Files().reset();
        panetest::LandedPaneTest::TearDownTestSuite();
    }

    void SetUp() override {
        QZV_NEED_TOOLS("exiftool", "collink", "linkicc");
        ASSERT_NE(Files(), nullptr);
        ASSERT_TRUE(Files()->made) << "the links could not be made";
        mSavedFolder = GPathName(GCColorManipulation::kICCFolder);
        RegisterSpecialFolder(GCColorManipulation::kICCFolder,
                              GPathName(GString(Files()->folder.Path("icc").c_str())));
        ASSERT_NE(GCColorManipulation::Instance(), nullptr);
    }
    void TearDown() override {
        RegisterSpecialFolder(GCColorManipulation::kICCFolder, mSavedFolder);
    }

    static std::unique_ptr<Scratch>& Files() {
        static std::unique_ptr<Scratch> sFiles;
        return sFiles;
    }
    static std::string PathIn(const Scratch& files, const LinkFile& link) {
        return link.inFolder ? files.folder.Path("icc") + "/" + link.file
                             : files.folder.Path(link.file);
    }
    static std::string PathOf(const LinkFile& link) { return PathIn(*Files(), link); }

    // What the folder (and the system's folders) hold of the kind, by exiftool.
    static std::vector<std::string> ExpectedNames(int32_t kind) {
        std::vector<std::string> folders = {Files()->folder.Path("icc")};
        for (const std::string& system : kSystemFolders) {
            if (scratch::Exists(system))
                folders.push_back(system);
        }
        return LinksInFolders(folders, kind, Files()->scans);
    }

    static Kinds* KindPopup(QWidget* pane) {
        return pane->findChild<Kinds*>(QStringLiteral("ColorTypeSecurePopup"));
    }
    static Popup* ProfilePopup(QWidget* pane) {
        return pane->findChild<Popup*>(QStringLiteral("DeviceLinkProfilesPopup"));
    }

    // The action's one link as (source kind, target kind, profile name); kinds 0 without one.
    static ExifProfile LinkOf(const GOVChangeApplyDeviceLink& action) {
        ExifProfile out;
        const GCDeviceLinkMapping& links = action.GetDeviceLinks();
        EXPECT_LE(links.GetCount(), 1);
        const int32_t slot = links.Next(0);
        if (slot < 0)
            return out;
        out.source = links.KeyAt(slot).GetSourceKind();
        out.target = links.KeyAt(slot).GetTargetKind();
        if (!links.ProfileAt(slot).IsNull())
            out.description = QStringFromGString(links.ProfileAt(slot)->GetName()).toStdString();
        return out;
    }

    // The action's record as a stored list keeps it: written into a new document, saved to a
    // file, opened again and read into a fresh action.
    std::unique_ptr<GOVChangeApplyDeviceLink>
    ReadBackFromFile(const GOVChangeApplyDeviceLink& action) {
        std::unique_ptr<GOVChangeApplyDeviceLink> fresh =
            Create<GOVChangeApplyDeviceLink>(action.GetID());
        if (!fresh)
            return fresh;
        recordfile::RecordDocument file;
        {
            const GOTaggedRecord record(file.Record(), false, false);
            const std::unique_ptr<GOVisitorBase> written(action.Clone());
            written->WriteHeader(record);
        }
        const GADict reopened = file.SaveAndReopen(Files()->folder.Path("record.pdf"));
        const GOTaggedRecord record(reopened, false, false);
        EXPECT_GE(fresh->ReadVersions(record), 0);
        EXPECT_TRUE(fresh->ReadHeader(record));
        fresh->PublishValues();
        return fresh;
    }

    GPathName mSavedFolder;
};

// A new action: gray is the kind, the profile popup shows "(None)", a separator, "Browse..."
// and after a further separator the gray links; every kind lists the links of its source kind
// only (the ordinary profile and the links of other kinds never), and choosing a kind never
// chosen writes an empty mapping.
TEST_F(GMOvChangeApplyDeviceLinkTest, EachKindListsItsOwnLinksOnly) {
    const auto action = Create<GOVChangeApplyDeviceLink>(4520);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetDeviceLinks().GetCount(), 0);
    GMOvChangeApplyDeviceLink pane(action.get(), nullptr);
    Kinds* kinds = KindPopup(&pane);
    Popup* profiles = ProfilePopup(&pane);
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(profiles, nullptr);
    ASSERT_EQ(kinds->count(), 3);
    EXPECT_EQ(kinds->itemText(0), QStringLiteral("Gray"));
    EXPECT_EQ(kinds->itemText(1), QStringLiteral("RGB"));
    EXPECT_EQ(kinds->itemText(2), QStringLiteral("CMYK"));
    EXPECT_EQ(kinds->currentIndex(), 0);
    EXPECT_EQ(pane.findChildren<QLabel*>().size(), 2);
    const struct {
        int index;
        int32_t kind;
    } cases[] = {{0, 2}, {1, 3}, {2, 4}, {0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<std::string> expected = ExpectedNames(c.kind);
        ASSERT_FALSE(expected.empty()) << "the scratch folder has links of every kind";
        if (kinds->currentIndex() != c.index) {
            QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
            kinds->setCurrentIndex(c.index);
            EXPECT_EQ(changed.count(), 1);
        }
        EXPECT_EQ(kinds->GetCurrentKind(), c.kind);
        EXPECT_EQ(profiles->GetColorKind(), c.kind);
        EXPECT_EQ(action->GetDeviceLinks().GetCount(), 0);
        ASSERT_GE(profiles->count(), Popup::kFirstProfileIndex);
        EXPECT_EQ(profiles->currentIndex(), 0);
        EXPECT_EQ(profiles->itemText(0), QStringLiteral("(None)"));
        EXPECT_TRUE(IsSeparator(profiles, 1));
        EXPECT_EQ(profiles->itemText(2), QStringLiteral("Browse..."));
        EXPECT_TRUE(IsSeparator(profiles, 3));
        EXPECT_EQ(ListedNames(profiles), expected);
    }
}

// Each link of the folder chosen under its source kind: the action holds one entry from that kind
// to the link's target kind as exiftool reads them, the popup names the link, a rebuilt pane shows
// kind and link, and the record saved to a file reads back with the link's bytes. Choosing another
// kind writes an empty mapping, coming back writes the remembered link again; the first item and
// the separators change nothing.
TEST_F(GMOvChangeApplyDeviceLinkTest, ChosenLinkIsWrittenRememberedAndReadBack) {
    for (const LinkFile& link : kLinkFiles) {
        if (!link.inFolder)
            continue;
        SCOPED_TRACE(link.file);
        const ExifProfile exif = ReadExif(PathOf(link));
        ASSERT_EQ(exif.profileClass, "DeviceLink Profile");
        ASSERT_EQ(exif.description, link.description);
        const auto action = Create<GOVChangeApplyDeviceLink>(4520);
        ASSERT_NE(action, nullptr);
        {
            GMOvChangeApplyDeviceLink pane(action.get(), nullptr);
            Kinds* kinds = KindPopup(&pane);
            Popup* profiles = ProfilePopup(&pane);
            ASSERT_NE(kinds, nullptr);
            ASSERT_NE(profiles, nullptr);
            kinds->setCurrentIndex(kinds->IndexOfKind(exif.source));
            const int index = IndexOfName(profiles, exif.description);
            ASSERT_GE(index, Popup::kFirstProfileIndex);
            {
                QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
                profiles->setCurrentIndex(index);
                EXPECT_EQ(changed.count(), 1);
            }
            ExifProfile held = LinkOf(*action);
            EXPECT_EQ(held.source, exif.source);
            EXPECT_EQ(held.target, exif.target);
            EXPECT_EQ(held.description, exif.description);
            EXPECT_EQ(profiles->currentIndex(), 0);
            EXPECT_EQ(Text(profiles->itemText(0)), exif.description);
            EXPECT_EQ(ListedNames(profiles), ExpectedNames(exif.source)) << "refilled";

            for (const int nothing : {0, 1, 3}) {
                SCOPED_TRACE(nothing);
                QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
                profiles->setCurrentIndex(nothing);
                EXPECT_EQ(changed.count(), 0);
                EXPECT_EQ(profiles->currentIndex(), 0);
                EXPECT_EQ(LinkOf(*action).description, exif.description);
            }

            // Away to a kind never chosen, and back.
            const int32_t other = exif.source == GCICCProfile::kKindCMYK ? GCICCProfile::kKindRGB
                                                                         : GCICCProfile::kKindCMYK;
            kinds->setCurrentIndex(kinds->IndexOfKind(other));
            EXPECT_EQ(action->GetDeviceLinks().GetCount(), 0);
            EXPECT_EQ(profiles->itemText(0), QStringLiteral("(None)"));
            kinds->setCurrentIndex(kinds->IndexOfKind(exif.source));
            held = LinkOf(*action);
            EXPECT_EQ(held.source, exif.source);
            EXPECT_EQ(held.target, exif.target);
            EXPECT_EQ(held.description, exif.description);
            EXPECT_EQ(Text(profiles->itemText(0)), exif.description);
        }
        GMOvChangeApplyDeviceLink rebuilt(action.get(), nullptr);
        EXPECT_EQ(KindPopup(&rebuilt)->GetCurrentKind(), exif.source);
        EXPECT_EQ(Text(ProfilePopup(&rebuilt)->itemText(0)), exif.description);
        EXPECT_EQ(ProfilePopup(&rebuilt)->currentIndex(), 0);

        const auto read = ReadBackFromFile(*action);
        ASSERT_NE(read, nullptr);
        const ExifProfile back = LinkOf(*read);
        EXPECT_EQ(back.source, exif.source);
        EXPECT_EQ(back.target, exif.target);
        EXPECT_EQ(back.description, exif.description);
        const GCDeviceLinkMapping& links = read->GetDeviceLinks();
        ASSERT_EQ(links.GetCount(), 1);
        GBuffer bytes;
        links.ProfileAt(links.Next(0))->ReadData(bytes);
        const std::vector<char> file = icctest::ReadBytes(PathOf(link));
        EXPECT_EQ(GBuffer::ToStdString(bytes), std::string(file.begin(), file.end()));
    }
}

// "Browse...": a device link whose source is the chosen kind is taken even from outside the
// profile folder; a link of another source kind and an ordinary profile of the kind are refused
// with the wrong-source message, and a cancelled dialog does nothing; refusals keep the mapping.
TEST_F(GMOvChangeApplyDeviceLinkTest, BrowsedLinkOfAnotherSourceIsRefused) {
    const std::string outside = PathOf(kLinkFiles[4]);
    const std::string rgbLink = PathOf(kLinkFiles[2]);
    ASSERT_EQ(ReadExif(outside).source, GCICCProfile::kKindCMYK);
    ASSERT_EQ(ReadExif(rgbLink).source, GCICCProfile::kKindRGB);
    ASSERT_EQ(ReadExif(kFreeSRGB).profileClass, "Display Device Profile");
    const struct {
        const char* name;
        int32_t kind;
        std::string path;
        bool taken;
        bool refused;
    } cases[] = {
        {"link of the kind from elsewhere", GCICCProfile::kKindCMYK, outside, true, false},
        {"link of another source", GCICCProfile::kKindRGB, outside, false, true},
        {"link of another source (gray)", GCICCProfile::kKindGray, rgbLink, false, true},
        {"ordinary profile of the kind", GCICCProfile::kKindRGB, kFreeSRGB, false, true},
        {"cancelled", GCICCProfile::kKindCMYK, std::string(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = Create<GOVChangeApplyDeviceLink>(4520);
        ASSERT_NE(action, nullptr);
        GMOvChangeApplyDeviceLink pane(action.get(), nullptr);
        Kinds* kinds = KindPopup(&pane);
        Popup* profiles = ProfilePopup(&pane);
        kinds->setCurrentIndex(kinds->IndexOfKind(c.kind));
        // A link of the folder chosen first, which a refusal keeps.
        const std::vector<std::string> listed = ExpectedNames(c.kind);
        ASSERT_FALSE(listed.empty());
        profiles->setCurrentIndex(IndexOfName(profiles, listed[0]));
        ASSERT_EQ(LinkOf(*action).description, listed[0]);
        uitest::ScopedScriptedUserMessage messages;
        if (c.refused)
            messages->Expect("ShowError", 0);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        {
            icctest::FileDialogAnswer answer(c.path);
            profiles->setCurrentIndex(Popup::kBrowseIndex);
        }
        EXPECT_EQ(profiles->currentIndex(), 0);
        if (c.refused) {
            ASSERT_EQ(messages->Requests().size(), 1u);
            EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Browse DeviceLink profile"));
            EXPECT_EQ(messages->Requests()[0].text,
                      QStringLiteral("DeviceLink profile selected has a wrong source color space"));
        } else {
            EXPECT_TRUE(messages->Requests().empty());
        }
        const ExifProfile held = LinkOf(*action);
        if (c.taken) {
            const ExifProfile exif = ReadExif(c.path);
            EXPECT_EQ(changed.count(), 1);
            EXPECT_EQ(held.source, exif.source);
            EXPECT_EQ(held.target, exif.target);
            EXPECT_EQ(held.description, exif.description);
            EXPECT_EQ(Text(profiles->itemText(0)), exif.description);
        } else {
            EXPECT_EQ(changed.count(), 0);
            EXPECT_EQ(held.description, listed[0]);
            EXPECT_EQ(Text(profiles->itemText(0)), listed[0]);
        }
    }
}

// A stored link whose source is a kind the pane does not offer selects no kind; the profile
// popup still names the stored link.
TEST_F(GMOvChangeApplyDeviceLinkTest, StoredKindWithoutItemSelectsNone) {
    const auto action = Create<GOVChangeApplyDeviceLink>(4520);
    ASSERT_NE(action, nullptr);
    GCDeviceLinkMapping links;
    const GSharedObject<GCICCProfile> profile(
        new GCICCProfile(GPathName(GString(PathOf(kLinkFiles[2]).c_str()))));
    links.SetLink(GCICCProfile::kKindLab, GCICCProfile::kKindCMYK, profile);
    action->SetDeviceLinks(links);
    action->PublishValues();
    GMOvChangeApplyDeviceLink pane(action.get(), nullptr);
    EXPECT_EQ(KindPopup(&pane)->currentIndex(), -1);
    EXPECT_EQ(ProfilePopup(&pane)->itemText(0), QStringLiteral("RGB to CMYK collink"));
    EXPECT_EQ(ProfilePopup(&pane)->count(), 3) << "no links of that kind";
}

} // namespace gmovchangeapplydevicelinktest
