#include "visitors/framework/GOVSystemFontPickerTool.h"

#include "core/containers/GObserverT.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfo.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/framework/GOVFontPickerToolFactory.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerClient.h"
#include "visitors/framework/GotFontPickerToolFactory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
// A CMap program: the font manager knows it by name, but it is no font to pick.
constexpr const char* kCMap = "/usr/share/poppler/cMap/Adobe-Japan1/90ms-RKSJ-H";
// Debian's interpreter, whose fontTools renames the fonts.
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kNimbusSansOtf =
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

std::string OVSystemFontPickerToolUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// A folder of fonts with a fontconfig configuration of its own, which is the machine's font
// configuration while the object lives. The fonts are TrueType and OpenType-CFF files (the kinds
// the font loader opens): DejaVu Sans twice under two file names, NimbusSans, and two copies of
// DejaVu Serif that fontTools renames, one to a name beginning with "." and one with a "." inside;
// and a CMap, which fontconfig does not list.
class PrivateFontFolder {
public:
    PrivateFontFolder() {
        mFonts = mScratch.Path("fonts");
        ::mkdir(mFonts.c_str(), 0700);
        ::mkdir(mScratch.Path("cache").c_str(), 0700);
        scratch::WriteFile(mFonts + "/sans-a.ttf", scratch::ReadFile(kDejaVuSans));
        scratch::WriteFile(mFonts + "/sans-b.ttf", scratch::ReadFile(kDejaVuSans));
        scratch::WriteFile(mFonts + "/nimbus.otf", scratch::ReadFile(kNimbusSansOtf));
        scratch::WriteFile(mFonts + "/90ms-RKSJ-H", scratch::ReadFile(kCMap));
        const std::string script = mScratch.Path("rename.py");
        scratch::WriteFile(script, "import sys\n"
                                   "from fontTools.ttLib import TTFont\n"
                                   "source, out, ps = sys.argv[1:4]\n"
                                   "f = TTFont(source)\n"
                                   "for pid, eid, lid in ((3, 1, 0x409), (1, 0, 0)):\n"
                                   "    f['name'].setName(ps, 6, pid, eid, lid)\n"
                                   "    f['name'].setName(ps.replace('-', ' '), 4, pid, eid, lid)\n"
                                   "f.save(out)\n");
        mMade = Rename(script, "hidden.ttf", ".Hidden-Regular") &&
                Rename(script, "dotted.ttf", "Dot.Inside-Regular");
        const std::string config = mScratch.Path("fonts.conf");
        scratch::WriteFile(config, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + mFonts +
                                       "</dir>\n<cachedir>" + mScratch.Path("cache") +
                                       "</cachedir>\n</fontconfig>\n");
        const char* previous = std::getenv("FONTCONFIG_FILE");
        mHadConfig = previous != nullptr;
        mPreviousConfig = previous ? previous : "";
        ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    }
    ~PrivateFontFolder() {
        if (mHadConfig)
            ::setenv("FONTCONFIG_FILE", mPreviousConfig.c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
    }
    PrivateFontFolder(const PrivateFontFolder&) = delete;
    PrivateFontFolder& operator=(const PrivateFontFolder&) = delete;

    bool IsMade() const { return mMade; }

    // What fc-list says about the fonts: one "name<TAB>file" line per face.
    static std::multiset<std::string> FcListFaces() {
        std::string output;
        if (shellcommand::RunCommand("fc-list -f '%{postscriptname}\\t%{file}\\n'", &output) != 0)
            return {};
        std::multiset<std::string> faces;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line))
            faces.insert(line);
        return faces;
    }

private:
    bool Rename(const std::string& script, const std::string& file, const std::string& name) {
        return shellcommand::RunCommand(std::string(kPython) + " '" + script + "' '" +
                                        kDejaVuSerif + "' '" + mFonts + "/" + file + "' '" + name +
                                        "'") == 0;
    }

    scratch::ScratchFolder mScratch;
    std::string mFonts;
    bool mMade = false;
    bool mHadConfig = false;
    std::string mPreviousConfig;
};

std::multiset<std::string> WithoutHiddenNames(const std::multiset<std::string>& faces) {
    std::multiset<std::string> kept;
    for (const std::string& face : faces) {
        if (face.empty() || face[0] != '.')
            kept.insert(face);
    }
    return kept;
}

std::multiset<std::string> NamesOnly(const std::multiset<std::string>& faces) {
    std::multiset<std::string> names;
    for (const std::string& face : faces)
        names.insert(face.substr(0, face.find('\t')));
    return names;
}

std::multiset<std::string> ListedFaces(GotFontPickerTool& tool) {
    std::multiset<std::string> faces;
    const GTable<GotFont*>& fonts = tool.GetFonts();
    for (int32_t i = 0; i < fonts.GetCount(); ++i) {
        const GFFileInfo* file = fonts[i]->GetFontFile();
        faces.insert(OVSystemFontPickerToolUtf8(fonts[i]->GetName()) + "\t" +
                     (file ? OVSystemFontPickerToolUtf8(file->GetPath().GetPathString())
                           : std::string("(no file)")));
    }
    return faces;
}

// Everything a tool tells its observers and its client, in order.
class ToolEvents : public GObserverT<>, public GotFontPickerClient {
public:
    void Update(GSubjectT<>*, int32_t hint) override {
        mEvents.push_back("notify " + std::to_string(hint));
    }
    void FontPicked(const GotFont& font) override {
        mEvents.push_back("picked " + OVSystemFontPickerToolUtf8(font.GetName()) + " " +
                          std::to_string(font.GetKind()));
    }
    std::vector<std::string> Take() {
        std::vector<std::string> events;
        events.swap(mEvents);
        return events;
    }

private:
    std::vector<std::string> mEvents;
};

// The machine's fonts are those of the private folder while a test runs: the font layer is
// given one file manager over the system's font folders, alone on the registry's stack.
class SystemFontPickerToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("fc-list", kPython);
        mFolder = std::make_unique<PrivateFontFolder>();
        ASSERT_TRUE(mFolder->IsMade()) << "fontTools could not write the renamed fonts";
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        ASSERT_NE(GFFontSourceRegistry::Instance(), nullptr);
        GFFontSourceRegistry::Instance()->PushFileManager(std::move(files), true);
        mPushed = true;
        SetFontPickerToolFactory(new GOVFontPickerToolFactory());
        mTool = GetFontPickerToolFactory()->CreateFontPickerTool();
        ASSERT_NE(mTool.Get(), nullptr);
    }
    void TearDown() override {
        mTool.Reset();
        SetFontPickerToolFactory(nullptr);
        if (mPushed)
            GFFontSourceRegistry::Instance()->Pop();
        mFolder.reset();
    }

    std::unique_ptr<PrivateFontFolder> mFolder;
    bool mPushed = false;
    GAutoPtr<GotFontPickerTool> mTool;
};

TEST_F(SystemFontPickerToolTest, ListsWhatFontconfigListsLessNamesBeginningWithAFullStop) {
    const std::multiset<std::string> fcFaces = PrivateFontFolder::FcListFaces();
    const std::multiset<std::string> fcNames = NamesOnly(fcFaces);
    // The fixture holds what the cases are about.
    ASSERT_EQ(fcNames.count(".Hidden-Regular"), 1u);
    ASSERT_EQ(fcNames.count("Dot.Inside-Regular"), 1u);
    ASSERT_EQ(fcNames.count("DejaVuSans"), 2u);

    EXPECT_EQ(mTool->GetFontUsage(), GotFont::kEmbed);
    EXPECT_FALSE(mTool->GetUniqueFonts());
    EXPECT_EQ(ListedFaces(*mTool), WithoutHiddenNames(fcFaces));
    const GTable<GotFont*>& fonts = mTool->GetFonts();
    for (int32_t i = 0; i < fonts.GetCount(); ++i) {
        SCOPED_TRACE(OVSystemFontPickerToolUtf8(fonts[i]->GetName()));
        EXPECT_EQ(fonts[i]->GetKind(), GotFont::kEmbed);
        EXPECT_EQ(fonts[i]->GetExistingResource(), nullptr);
    }

    // One entry per font: each name once, whichever of its files stands for it.
    mTool->SetUniqueFonts(true);
    const std::multiset<std::string> listed = NamesOnly(ListedFaces(*mTool));
    const std::multiset<std::string> visible = WithoutHiddenNames(fcNames);
    const std::set<std::string> visibleOnce(visible.begin(), visible.end());
    EXPECT_EQ(listed, std::multiset<std::string>(visibleOnce.begin(), visibleOnce.end()));
}

TEST_F(SystemFontPickerToolTest, SwitchingUniqueFontsRebuildsTheListOnTheNextRequest) {
    ToolEvents events;
    mTool->Attach(&events, 0);
    const int32_t all = mTool->GetFonts().GetCount();
    ASSERT_GT(all, 0);

    struct Step {
        bool unique;
        std::vector<std::string> events;
        int32_t count; // fonts listed afterwards
        bool sameList;
    };
    // DejaVuSans is in the folder twice: one entry fewer when each font is listed once.
    const Step steps[] = {
        {false, {}, all, true},
        {true, {"notify 10", "notify 11"}, all - 1, false},
        {true, {}, all - 1, true},
        {false, {"notify 10", "notify 11"}, all, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("unique ") + (step.unique ? "on" : "off"));
        const GotFont* before = mTool->GetFonts()[0];
        mTool->SetUniqueFonts(step.unique);
        EXPECT_EQ(events.Take(), step.events);
        EXPECT_EQ(mTool->GetUniqueFonts(), step.unique);
        EXPECT_EQ(mTool->GetFonts().GetCount(), step.count);
        if (step.sameList) {
            EXPECT_EQ(mTool->GetFonts()[0], before);
        }
    }
    mTool->Detach(&events);
}

TEST_F(SystemFontPickerToolTest, PickedFontAndUsageReachTheClientAndTheObservers) {
    ToolEvents events;
    mTool->Attach(&events, 0);
    mTool->SetClient(&events);
    const GString name("Dot.Inside-Regular");

    struct Step {
        const char* what;
        void (*act)(GotFontPickerTool&, const GString&);
        std::vector<std::string> events;
    };
    const Step steps[] = {
        {"the current usage again",
         [](GotFontPickerTool& t, const GString&) { t.SetFontUsage(1); },
         {}},
        {"usage without a picked font",
         [](GotFontPickerTool& t, const GString&) { t.SetFontUsage(0); },
         {"notify 11"}},
        // The picked font takes the tool's usage, whatever the description says.
        {"a font picked",
         [](GotFontPickerTool& t, const GString& n) {
             t.SelectFont(GotFont(n, GotFont::kEmbedSubset, nullptr, nullptr));
         },
         {"picked Dot.Inside-Regular 0"}},
        {"a new usage with a picked font",
         [](GotFontPickerTool& t, const GString&) { t.SetFontUsage(2); },
         {"picked Dot.Inside-Regular 2", "notify 11"}},
        {"the picked font picked again",
         [](GotFontPickerTool& t, const GString&) {
             t.SelectFont(*static_cast<GOVSystemFontPickerTool&>(t).GetPickedFont());
         },
         {"picked Dot.Inside-Regular 2"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*mTool, name);
        EXPECT_EQ(events.Take(), step.events);
    }
    mTool->SetClient(nullptr);
}

// Counts the factories deleted.
class CountedFactory : public GotFontPickerToolFactory {
public:
    explicit CountedFactory(int* deleted) : mDeleted(deleted) {}
    ~CountedFactory() override { ++*mDeleted; }
    GAutoPtr<GotFontPickerTool> CreateFontPickerTool() override {
        return GAutoPtr<GotFontPickerTool>(new GOVSystemFontPickerTool());
    }

private:
    int* mDeleted;
};

TEST(GotFontPickerToolFactoryTest, InstallingAFactoryDeletesTheOneBefore) {
    int deleted = 0;
    auto* first = new CountedFactory(&deleted);
    SetFontPickerToolFactory(first);
    GAutoPtr<GotFontPickerTool> tool = GetFontPickerToolFactory()->CreateFontPickerTool();
    SetFontPickerToolFactory(first);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(GetFontPickerToolFactory(), first);

    auto* second = new CountedFactory(&deleted);
    SetFontPickerToolFactory(second);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(GetFontPickerToolFactory(), second);
    // A tool outlives the factory that made it.
    tool->SetUniqueFonts(true);
    EXPECT_TRUE(tool->GetUniqueFonts());

    SetFontPickerToolFactory(nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(GetFontPickerToolFactory(), nullptr);
}

} // namespace
