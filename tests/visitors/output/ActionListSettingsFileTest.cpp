// Settings of output actions through the action-list file as the editor saves it: the actions are
// written into a new .oal on disk, the file is opened again and its actions read back, and the
// same once more after the reopened list was written and saved again. The ICC colour of the
// output-intent actions lives in the file's object repository; its profile must come back with
// the bytes of the profile file it was made from.
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAStream.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckViewerPreferences.h"
#include "visitors/output/GOVOutputVisitors.h"
#include "visitors/output/GOVSelectPDFXOutputIntent.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace actionlistsettingsfiletest {

const char* const kCMYKProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
// The first tag under which a visitor record names an object-repository entry.
const int32_t kRepositoryTag = GmActionList::kFirstRepositoryTag;

std::string FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The profile bytes of an ICCBased colour; empty for any other colour.
std::string ProfileBytes(const GOColorSpec& color) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (space == nullptr || space->GetType() != GOColorSpaceResource::kICCBased)
        return std::string();
    GBuffer data;
    if (!GAArray(space->GetPDFObject()).GetStream(1).GetData(data))
        return std::string();
    return std::string(reinterpret_cast<const char*>(data.Data()), size_t(data.Length()));
}

template <class T>
const T* Setting(const GOVisitorBase& visitor, const char* key) {
    return GetValueAs<T>(visitor.GetSetting(GBuffer(key)).Get());
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class ActionListSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_device_color_fixtures.py", mFixtures));
        RegisterOutputConditionTexts();
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            GOPDFXSupport::CreateICCProfileInfoCache();
            mStartedColourEngine = true;
        }
        GOVInstallOutputVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        mSpaces = std::make_unique<GODocument>(recordfile::PathOf(mFixtures->Path("profile-spaces.pdf")));
        mPage = mSpaces->GetPage(0);
        mPath = mFolder.Path("settings.oal");
    }
    void TearDown() override {
        mPage = GSharedObject<GOPage>();
        mSpaces.reset();
        GOVLibraryShutdown();
        GOVRemoveOutputVisitors();
        if (mStartedColourEngine) {
            GOPDFXSupport::DestroyICCProfileInfoCache();
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
        }
    }

    // The ICCBased colour over default_cmyk.icc (/CMYK) or sRGB.icc (/RGB) of the fixture.
    GOColorSpec Space(const char* name) const {
        return GOColorSpec(mPage->GetResources()->GetColorSpace(GBuffer(name), true, false));
    }

    // A new action-list file at the path holding the visitors in order, saved.
    void SaveNew(const std::vector<GOVisitorBase*>& visitors) {
        GmActionListFile file(recordfile::PathOf(mPath), true);
        ASSERT_NE(file.GetActionList(), nullptr);
        GmtVisitorNode root;
        for (GOVisitorBase* visitor : visitors)
            root.AppendChild(visitor);
        WriteVisitorTree(root, *file.GetActionList());
        GmtVisitorNode::DeleteChildren(root);
        ASSERT_TRUE(file.Save());
    }

    // The actions of the file on disk, read as the editor reads them (the caller owns them).
    std::vector<std::unique_ptr<GOVisitorBase>> Reopen() {
        std::vector<std::unique_ptr<GOVisitorBase>> out;
        GmActionListFile file(recordfile::PathOf(mPath), false);
        EXPECT_TRUE(file.IsValid());
        if (!file.IsValid())
            return out;
        GmtVisitorNode root;
        EXPECT_EQ(BuildTree(*file.GetActionList(), root, nullptr), 0);
        GTable<GOVisitorBase*> visitors;
        GmtVisitorNode::CollectVisitors(root, visitors);
        GmtVisitorNode::DeleteChildren(root);
        for (int32_t i = 0; i < visitors.GetCount(); ++i)
            out.emplace_back(visitors[i]);
        return out;
    }

    // Opens the file, writes its actions back as the editor's save does, and saves it.
    void ResaveAsEditor() {
        GmActionListFile file(recordfile::PathOf(mPath), false);
        ASSERT_TRUE(file.IsValid());
        GmtVisitorNode root;
        ASSERT_EQ(BuildTree(*file.GetActionList(), root, nullptr), 0);
        WriteVisitorTree(root, *file.GetActionList());
        GmtVisitorNode::DeleteTree(root);
        ASSERT_TRUE(file.Save());
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
    scratch::ScratchFolder mFolder;
    std::unique_ptr<GODocument> mSpaces;
    GSharedObject<GOPage> mPage;
    std::string mPath;
    bool mStartedColourEngine = false;
};

// What the output-intent check and select show of their settings.
struct IntentSettings {
    int32_t index = 0;
    bool registration = false;
    bool profile = false;
    int32_t target = 0;
    std::string condition;
    bool store = false;
    std::string colorProfile;
    GOPDFXSupport::ICCProfileInfo info;
};

IntentSettings IntentSettingsOf(const GOVisitorBase& visitor) {
    IntentSettings out;
    if (const int32_t* index = Setting<int32_t>(visitor, "ICCRegistration"))
        out.index = *index;
    if (const bool* on = Setting<bool>(visitor, "CheckICCregistration"))
        out.registration = *on;
    if (const bool* on = Setting<bool>(visitor, "CheckICCProfile"))
        out.profile = *on;
    if (const int32_t* target = Setting<int32_t>(visitor, "PDFXVersion"))
        out.target = *target;
    if (const GString* text = Setting<GString>(visitor, "RegShowedName"))
        out.condition = Utf8(*text);
    if (const bool* on = Setting<bool>(visitor, "StoreICCProfile"))
        out.store = *on;
    if (const GOColorSpec* color = Setting<GOColorSpec>(visitor, "ICCColor"))
        out.colorProfile = ProfileBytes(*color);
    if (const auto* info = Setting<GOPDFXSupport::ICCProfileInfo>(visitor, "ICCProfileInfo"))
        out.info = *info;
    return out;
}

void ExpectSame(const IntentSettings& got, const IntentSettings& expected) {
    EXPECT_EQ(got.index, expected.index);
    EXPECT_EQ(got.registration, expected.registration);
    EXPECT_EQ(got.profile, expected.profile);
    EXPECT_EQ(got.target, expected.target);
    EXPECT_EQ(got.condition, expected.condition);
    EXPECT_EQ(got.store, expected.store);
    EXPECT_TRUE(got.colorProfile == expected.colorProfile) << "the ICC colour's profile";
    EXPECT_TRUE(got.info == expected.info) << "the profile summary";
    EXPECT_EQ(got.info.valid, expected.info.valid);
    EXPECT_EQ(Utf8(got.info.description), Utf8(expected.info.description));
}

int32_t StoredVersion(const GmActionList& list) {
    GOTaggedRecord record(false, false);
    list.GetItemRecord(0, record);
    GTable<int32_t> versions;
    if (!record.ReadLongTable(GOTaggedRecord::kTagVersions, versions) || versions.GetCount() != 1)
        return -1;
    return versions[0];
}

// Records of every version 1 to 8 of the output-intent check (3174) and select (3175), written
// by hand with the tags their versions had and a CMYK ICC colour in the file's repository,
// read as those versions read, and kept as read through a save of the editor and a reopening.
TEST_F(ActionListSettingsFileTest, OutputIntentRecordsOfEveryVersionSurviveTheEditorsSave) {
    QZV_NEED_TOOLS("python3");
    const std::string cmyk = FileBytes(kCMYKProfile);
    ASSERT_FALSE(cmyk.empty());
    const GOColorSpec cmykColor = Space("CMYK");
    ASSERT_EQ(ProfileBytes(cmykColor), cmyk);
    GOPDFXSupport::ICCProfileInfo cmykInfo;
    cmykInfo.SetFromColorSpec(cmykColor);
    ASSERT_TRUE(cmykInfo.valid);
    // The summary the newer records hold is that of another profile than the colour's, so that
    // it shows where the read summary comes from.
    GOPDFXSupport::ICCProfileInfo rgbInfo;
    rgbInfo.SetFromColorSpec(Space("RGB"));
    ASSERT_TRUE(rgbInfo.valid);
    ASSERT_FALSE(rgbInfo == cmykInfo);
    const int32_t fogra = FindOutputCondition(GString("FOGRA39"), GString("http://www.color.org"));
    ASSERT_GE(fogra, 0);
    const GString fograCondition =
        IndexedMessageText(fogra, GString(), kGCOutputConditionInfoBase);
    ASSERT_FALSE(fograCondition.IsEmpty());

    for (const int32_t id : {3174, 3175}) {
        for (int32_t version = 1; version <= 8; ++version) {
            SCOPED_TRACE("visitor " + std::to_string(id) + " version " + std::to_string(version));
            {
                GmActionListFile file(recordfile::PathOf(mPath), true);
                GmActionList* list = file.GetActionList();
                ASSERT_NE(list, nullptr);
                list->AppendItem();
                GOTaggedRecord record(false, false);
                list->GetItemRecord(0, record);
                record.WriteLong(GOTaggedRecord::kTagID, id);
                record.WriteLong(GOTaggedRecord::kTagKind, id == 3174 ? 2 : 4);
                record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
                // The colour: a filled 100 by 100 square in the repository, named under the
                // first repository tag.
                auto carrier = std::make_unique<GOPath>();
                auto square = std::make_unique<GOSubPath>();
                square->SetRect(GRectBase<double>(0, 0, 100, 100));
                carrier->AddSubPath(square.release());
                carrier->SetPaintStroke(false);
                carrier->SetPaintFill(1);
                carrier->SetFillColor(cmykColor);
                list->GetRepository()->StoreObject(GBuffer("stored-colour"), *carrier);
                record.WriteString(kRepositoryTag, GBuffer("stored-colour"), true);
                record.WriteLong(4, 3);
                record.WriteBool(5, true);
                record.WriteBool(6, true);
                if (version == 2 || version == 3)
                    record.WriteBool(7, false);
                else
                    record.WriteLong(7, GOPDFXSupport::kPDFX4);
                record.WriteText(8, GString("FOGRA39"));
                record.WriteText(9, fograCondition);
                record.WriteText(11, GString("http://www.color.org"));
                record.WriteText(12, GString("CMYK"));
                if (version >= 6)
                    rgbInfo.Write(record, 13);
                ASSERT_TRUE(file.Save());
            }

            // What the version holds: tags 5 and 6 from 2, 8 to 12 from 3 (the index then
            // follows the texts), 7 as a bool in 2 and 3 and a long from 4, the summary from
            // 6 (else made from the colour, the profile kept), tag 4 as the index in 1 and 2.
            IntentSettings expected;
            expected.index = version >= 3 ? fogra : 3;
            expected.registration = version >= 2;
            expected.profile = version >= 2;
            expected.target = version == 1 ? 0 : version <= 3 ? 1 : GOPDFXSupport::kPDFX4;
            expected.condition = version >= 3 ? Utf8(fograCondition) : "";
            expected.store = version <= 5;
            expected.colorProfile = cmyk;
            expected.info = version >= 6 ? rgbInfo : cmykInfo;
            std::vector<std::unique_ptr<GOVisitorBase>> read = Reopen();
            ASSERT_EQ(read.size(), 1u);
            {
                SCOPED_TRACE("as read");
                ExpectSame(IntentSettingsOf(*read[0]), expected);
            }
            // Without "StoreICCProfile" only the summary is kept of the profile; a row of the
            // table is written with the row's own texts.
            if (!expected.store)
                expected.colorProfile.clear();
            expected.condition =
                Utf8(IndexedMessageText(expected.index, GString(), kGCOutputConditionInfoBase));

            for (int save = 1; save <= 2; ++save) {
                SCOPED_TRACE("after save " + std::to_string(save));
                ResaveAsEditor();
                std::vector<std::unique_ptr<GOVisitorBase>> again = Reopen();
                ASSERT_EQ(again.size(), 1u);
                ExpectSame(IntentSettingsOf(*again[0]), expected);
                const GmActionListFile file(recordfile::PathOf(mPath), false);
                int32_t written = 6;
                if (expected.store)
                    written = id == 3174 ? 5 : 4;
                if (expected.store && id == 3175 && expected.target == GOPDFXSupport::kPDFX4)
                    written = 5;
                EXPECT_EQ(StoredVersion(*file.GetActionList()), written);
            }
        }
    }
}

template <class T>
void Put(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

// The output-intent check and select set up as the pane does, with "StoreICCProfile" on, and
// the output-intent fix with an ICC colour: written by the editor into an .oal on disk, read
// back setting by setting, and the same after two further saves.
TEST_F(ActionListSettingsFileTest, ActionsKeepingAnICCColourSurviveSaveAndReopen) {
    QZV_NEED_TOOLS("python3");
    const std::string cmyk = FileBytes(kCMYKProfile);
    ASSERT_FALSE(cmyk.empty());
    const GOColorSpec cmykColor = Space("CMYK");
    GOPDFXSupport::ICCProfileInfo cmykInfo;
    cmykInfo.SetFromColorSpec(cmykColor);
    ASSERT_TRUE(cmykInfo.valid);

    const int32_t fogra = FindOutputCondition(GString("FOGRA39"), GString("http://www.color.org"));
    ASSERT_GE(fogra, 0);
    struct Case {
        int32_t id;
        int32_t target;
        int32_t recordVersion;
    };
    // Targets below PDF/X-4 give the oldest version that keeps the profile; PDF/X-4 the select's
    // version 5; PDF/X-6 the version of that target, which keeps the summary besides.
    const Case cases[] = {{3174, 1, 5}, {3175, 1, 4}, {3175, 4, 5}, {3174, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE("visitor " + std::to_string(c.id) + " target " + std::to_string(c.target));
        std::unique_ptr<GOVisitorBase> action(CreateVisitor(c.id));
        ASSERT_NE(action, nullptr);
        Put<bool>(*action, "StoreICCProfile", true);
        Put<bool>(*action, "CheckICCProfile", true);
        Put<int32_t>(*action, "ICCRegistration", fogra);
        Put<GString>(*action, "RegShowedName",
                     IndexedMessageText(fogra, GString(), kGCOutputConditionInfoBase));
        Put<int32_t>(*action, "PDFXVersion", c.target);
        Put<GOColorSpec>(*action, "ICCColor", cmykColor);
        Put<GOPDFXSupport::ICCProfileInfo>(*action, "ICCProfileInfo", cmykInfo);
        action->LoadSettings();
        action->PublishValues();
        const IntentSettings set = IntentSettingsOf(*action);
        ASSERT_TRUE(set.store);
        ASSERT_EQ(set.colorProfile, cmyk);

        SaveNew({action.get()});
        // pikepdf finds the profile's bytes in the saved file and the name of the entry holding
        // them under the record's first repository tag.
        const std::string script = mFolder.Path("entries.py");
        scratch::WriteFile(script,
                           "import sys, pikepdf\n"
                           "pdf = pikepdf.open(sys.argv[1])\n"
                           "icc = open(sys.argv[2], 'rb').read()\n"
                           "names = [str(item.get('/2147483632', '')) for o in pdf.objects\n"
                           "         if isinstance(o, pikepdf.Dictionary) and '/Data' in o\n"
                           "         for item in o.Data]\n"
                           "print(len(names), all(n.startswith('%d' % int(sys.argv[3])) for n in names),\n"
                           "      any(isinstance(o, pikepdf.Stream) and o.read_bytes() == icc\n"
                           "          for o in pdf.objects))\n");
        std::string found;
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " '" + script +
                                               "' '" + mPath + "' '" + kCMYKProfile + "' " +
                                               std::to_string(c.id),
                                           &found),
                  0)
            << found;
        EXPECT_EQ(found, "1 True True\n");
        for (int save = 0; save <= 2; ++save) {
            SCOPED_TRACE("saves " + std::to_string(save + 1));
            if (save > 0)
                ResaveAsEditor();
            {
                const GmActionListFile file(recordfile::PathOf(mPath), false);
                ASSERT_TRUE(file.IsValid());
                EXPECT_EQ(StoredVersion(*file.GetActionList()), c.recordVersion);
            }
            std::vector<std::unique_ptr<GOVisitorBase>> read = Reopen();
            ASSERT_EQ(read.size(), 1u);
            IntentSettings expected = set;
            // From PDF/X-6 on the record is of a version that reads the summary, not the flag:
            // the profile is written once more and from then on only its summary.
            if (c.target >= 6)
                expected.store = false;
            if (c.target >= 6 && save > 0)
                expected.colorProfile.clear();
            ExpectSame(IntentSettingsOf(*read[0]), expected);
        }
    }

    GOVChangePDFXOutputIntent fix(GOPDFXSupport::kPDFX32002, true, false, GString("FOGRA39"),
                                  GString("http://www.color.org"), GString("CMYK"), cmykColor,
                                  GTable<GString>(), false);
    SaveNew({&fix});
    for (int save = 0; save <= 2; ++save) {
        SCOPED_TRACE("fix, saves " + std::to_string(save + 1));
        if (save > 0)
            ResaveAsEditor();
        std::vector<std::unique_ptr<GOVisitorBase>> read = Reopen();
        ASSERT_EQ(read.size(), 1u);
        const auto* got = dynamic_cast<const GOVChangePDFXOutputIntent*>(read[0].get());
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(ProfileBytes(got->GetICCColor()) == cmyk);
        EXPECT_EQ(got->GetTargetVersion(), GOPDFXSupport::kPDFX32002);
        EXPECT_TRUE(got->GetCheckRegistration());
        EXPECT_EQ(Utf8(got->GetCustomIdentifier()), "FOGRA39");
    }
}

// A record of no file (one copied to the clipboard) has no repository for the profile: the other
// settings and the profile's summary are written all the same and read back.
TEST_F(ActionListSettingsFileTest, ARecordOfNoFileKeepsEverythingButTheProfile) {
    QZV_NEED_TOOLS("python3");
    const GOColorSpec cmykColor = Space("CMYK");
    GOPDFXSupport::ICCProfileInfo cmykInfo;
    cmykInfo.SetFromColorSpec(cmykColor);
    const int32_t fogra = FindOutputCondition(GString("FOGRA39"), GString("http://www.color.org"));
    ASSERT_GE(fogra, 0);
    for (const int32_t id : {3174, 3175}) {
        SCOPED_TRACE(id);
        std::unique_ptr<GOVisitorBase> action(CreateVisitor(id));
        ASSERT_NE(action, nullptr);
        Put<bool>(*action, "StoreICCProfile", true);
        Put<bool>(*action, "CheckICCregistration", true);
        Put<int32_t>(*action, "ICCRegistration", fogra);
        Put<GString>(*action, "RegShowedName",
                     IndexedMessageText(fogra, GString(), kGCOutputConditionInfoBase));
        Put<int32_t>(*action, "PDFXVersion", GOPDFXSupport::kPDFX32003);
        Put<GOColorSpec>(*action, "ICCColor", cmykColor);
        Put<GOPDFXSupport::ICCProfileInfo>(*action, "ICCProfileInfo", cmykInfo);
        action->LoadSettings();
        action->PublishValues();
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        ASSERT_EQ(record.GetRepository(), nullptr);
        action->WriteHeader(record);
        EXPECT_FALSE(record.Has(kRepositoryTag));
        std::unique_ptr<GOVisitorBase> read(CreateVisitor(id));
        ASSERT_NE(read, nullptr);
        ASSERT_TRUE(read->ReadHeader(record));
        IntentSettings expected = IntentSettingsOf(*action);
        expected.colorProfile.clear();
        ExpectSame(IntentSettingsOf(*read), expected);
    }
}

// The viewer-preferences check of every PDF/X code it knows keeps its code through the file.
TEST_F(ActionListSettingsFileTest, ViewerPreferencesCheckKeepsItsVersionThroughTheFile) {
    QZV_NEED_TOOLS("python3");
    const int32_t codes[] = {2, 3, 4, 5, 8, 9};
    std::vector<std::unique_ptr<GOVisitorBase>> checks;
    std::vector<GOVisitorBase*> written;
    for (const int32_t code : codes) {
        checks.emplace_back(new GOVCheckViewerPreferences(code));
        written.push_back(checks.back().get());
    }
    SaveNew(written);
    for (int save = 0; save <= 1; ++save) {
        SCOPED_TRACE("saves " + std::to_string(save + 1));
        if (save > 0)
            ResaveAsEditor();
        std::vector<std::unique_ptr<GOVisitorBase>> read = Reopen();
        ASSERT_EQ(read.size(), std::size(codes));
        for (size_t i = 0; i < read.size(); ++i) {
            const auto* check = dynamic_cast<const GOVCheckViewerPreferences*>(read[i].get());
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->GetPDFXVersion(), codes[i]);
        }
    }
}

// A text setting holds every character it was given after any number of saves: each code point
// below U+0080 between two letters, and a character beyond the 16-bit range (a surrogate pair
// in the UTF-16 form of PDF text strings), as the condition text of an output-intent check.
TEST_F(ActionListSettingsFileTest, TextSettingsReadBackEqualAfterEverySave) {
    QZV_NEED_TOOLS("python3");
    std::vector<std::string> texts;
    for (int cp = 0; cp < 0x80; ++cp)
        texts.push_back(std::string("a") + char(cp) + "b");
    texts.push_back("a\xF0\x9F\x98\x80" "b");
    texts.push_back("\x1B" "[1m\r\n\r\x7F");
    // Two escapes, which a reader of UTF-16 text strings takes for a language mark and drops
    // with what lies between them; characters at the end; texts beginning as byte-order marks.
    texts.push_back("a\x1B" "en\x1B" "b");
    texts.push_back("\x1B\x1B\x1B" "ab\x1B");
    texts.push_back("ab\x1B");
    texts.push_back("\xC3\xBE\xC3\xBF" "ab");
    texts.push_back("\xC3\xAF\xC2\xBB\xC2\xBF" "ab");
    std::vector<std::unique_ptr<GOVisitorBase>> checks;
    std::vector<GOVisitorBase*> written;
    for (const std::string& text : texts) {
        // A condition of no row of the table, whose texts are kept as given.
        checks.emplace_back(new GOVCheckPDFXOutputIntent(
            GOPDFXSupport::kPDFX4, false, false, GString("Custom condition"), GString(),
            GString(), GOColorSpec()));
        Put<GString>(*checks.back(), "RegShowedName",
                     GString::FromStdString(text, GUtf8EncodingGet()));
        checks.back()->LoadSettings();
        written.push_back(checks.back().get());
    }
    SaveNew(written);
    for (int save = 0; save <= 2; ++save) {
        SCOPED_TRACE("saves " + std::to_string(save + 1));
        if (save > 0)
            ResaveAsEditor();
        std::vector<std::unique_ptr<GOVisitorBase>> read = Reopen();
        ASSERT_EQ(read.size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            const GString* text = Setting<GString>(*read[i], "RegShowedName");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(Utf8(*text), texts[i]) << "text " << i;
        }
    }
}

// The transfer-function, overprint selection and overprint fixes keep their settings through the
// file, in records of their first version (defaults) and of their second.
TEST_F(ActionListSettingsFileTest, TransferAndOverprintActionsKeepTheirSettingsThroughTheFile) {
    QZV_NEED_TOOLS("python3");
    struct Setting {
        const char* key;
        bool isLong;
        int32_t value;
    };
    const struct {
        int32_t id;
        std::vector<Setting> settings;
    } cases[] = {
        {3185, {{"Purpose", true, 0x4000}, {"SpotcolorBehaviour", true, 2}}},
        {3185, {{"Purpose", true, 0xC400}, {"SpotcolorBehaviour", true, 0}}},
        {2103,
         {{"FillCheck", false, 0},
          {"FillState", false, 1},
          {"StrokeCheck", false, 1},
          {"StrokeState", false, 0}}},
        {4321, {{"ChangeFillColor", false, 1}, {"ChangeStrokeColor", false, 0}}},
        {4321, {{"ChangeFillColor", false, 1}, {"ChangeStrokeColor", false, 1}}},
    };
    std::vector<std::unique_ptr<GOVisitorBase>> actions;
    std::vector<GOVisitorBase*> written;
    for (const auto& c : cases) {
        actions.emplace_back(CreateVisitor(c.id));
        ASSERT_NE(actions.back(), nullptr) << c.id;
        for (const Setting& setting : c.settings) {
            if (setting.isLong)
                Put<int32_t>(*actions.back(), setting.key, setting.value);
            else
                Put<bool>(*actions.back(), setting.key, setting.value != 0);
        }
        actions.back()->LoadSettings();
        actions.back()->PublishValues();
        written.push_back(actions.back().get());
    }
    SaveNew(written);
    for (int save = 0; save <= 1; ++save) {
        SCOPED_TRACE("saves " + std::to_string(save + 1));
        if (save > 0)
            ResaveAsEditor();
        std::vector<std::unique_ptr<GOVisitorBase>> read = Reopen();
        ASSERT_EQ(read.size(), std::size(cases));
        for (size_t i = 0; i < read.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read[i]->GetID(), cases[i].id);
            for (const Setting& setting : cases[i].settings) {
                const GSharedObject<GValueImp> value = read[i]->GetSetting(GBuffer(setting.key));
                if (setting.isLong) {
                    const int32_t* number = GetValueAs<int32_t>(value.Get());
                    ASSERT_NE(number, nullptr) << setting.key;
                    EXPECT_EQ(*number, setting.value) << setting.key;
                } else {
                    const bool* flag = GetValueAs<bool>(value.Get());
                    ASSERT_NE(flag, nullptr) << setting.key;
                    EXPECT_EQ(*flag, setting.value != 0) << setting.key;
                }
            }
        }
    }
}

}  // namespace actionlistsettingsfiletest
