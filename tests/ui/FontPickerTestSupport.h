#pragma once

// Fonts and font sources for the font picker's tests: system-font entries made by hand, a tool
// over a fixed list (standing in for the page and document sources), a factory that hands out
// such tools besides the program's own system tool, clients that record or refuse, and a folder
// of fonts that is the machine's font configuration while it lives (a test that lists system
// fonts also pushes a GFFileManager over GFSystemFontIteratorDS onto the font-source registry).

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfo.h"
#include "visitors/framework/GOVSystemFontPickerTool.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerClient.h"
#include "visitors/framework/GotFontPickerTool.h"
#include "visitors/framework/GotFontPickerToolFactory.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include <string>
#include <vector>

namespace fontpickertest {

inline std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// A font file record as the font manager keeps one.
inline GSharedObject<GFFileInfo> FileInfo(const char* name, const GName& type,
                                          const char* path = "/nowhere/font") {
    GSharedObject<GFFileInfo> info(new GFFileInfo);
    info->GetNames().Append(GString(name));
    info->SetType(type);
    info->SetPath(GPathName(path));
    return info;
}

// A font source over a fixed list of fonts (owned).
class ListFontTool : public GotFontPickerTool {
public:
    explicit ListFontTool(std::vector<GotFont> fonts) {
        for (const GotFont& font : fonts)
            mFonts.Append(new GotFont(font));
    }
    ~ListFontTool() override { mFonts.DeleteAll(); }
    void SetClient(GotFontPickerClient* client) override { mClient = client; }
    const GTable<GotFont*>& GetFonts() override { return mFonts; }
    void SelectFont(const GotFont& font) override {
        if (mClient)
            mClient->FontPicked(font);
    }
    void SetFontUsage(int32_t usage) override { mUsage = usage; }
    int32_t GetFontUsage() const override { return mUsage; }
    void SetUniqueFonts(bool unique) override { mUnique = unique; }
    bool GetUniqueFonts() const override { return mUnique; }
    // Replaces the list and tells the observers.
    void Replace(std::vector<GotFont> fonts) {
        mFonts.DeleteAll();
        for (const GotFont& font : fonts)
            mFonts.Append(new GotFont(font));
        Notify(kFontsChanged);
    }

private:
    GotFontPickerClient* mClient = nullptr;
    GTable<GotFont*> mFonts;
    int32_t mUsage = 0;
    bool mUnique = false;
};

// The program's system tool, and page and document tools over fixed lists when given.
class TestToolFactory : public GotFontPickerToolFactory {
public:
    TestToolFactory(std::vector<GotFont> page, std::vector<GotFont> document, bool system)
        : mPage(std::move(page)), mDocument(std::move(document)), mSystem(system) {}
    GAutoPtr<GotFontPickerTool> CreateFontPickerTool() override {
        if (!mSystem)
            return GAutoPtr<GotFontPickerTool>();
        auto* tool = new GOVSystemFontPickerTool();
        tool->SetFontUsage(GotFont::kEmbed);
        return GAutoPtr<GotFontPickerTool>(tool);
    }
    GAutoPtr<GotFontPickerTool> CreatePageTool() override {
        return mPage.empty() ? GAutoPtr<GotFontPickerTool>()
                             : GAutoPtr<GotFontPickerTool>(new ListFontTool(mPage));
    }
    GAutoPtr<GotFontPickerTool> CreateDocumentTool() override {
        return mDocument.empty() ? GAutoPtr<GotFontPickerTool>()
                                 : GAutoPtr<GotFontPickerTool>(new ListFontTool(mDocument));
    }

private:
    std::vector<GotFont> mPage;
    std::vector<GotFont> mDocument;
    bool mSystem;
};

// Keeps a copy of every font it is handed.
class RecordingClient : public GotFontPickerClient {
public:
    void FontPicked(const GotFont& font) override { picked.push_back(font); }
    std::vector<GotFont> picked;
};

// Cannot read the font it is handed.
class ThrowingClient : public GotFontPickerClient {
public:
    void FontPicked(const GotFont& /*font*/) override {
        ++calls;
        throw GException(700000);
    }
    int calls = 0;
};

constexpr const char* kPickerDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kPickerDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr const char* kPickerNimbusOtf =
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// A folder of fonts that is the machine's font configuration while it lives: DejaVu Sans under
// two file names, Nimbus Sans, and a copy of DejaVu Serif renamed "Locked-Regular" whose licence
// forbids embedding (fontTools).
class PickerFontFolder {
public:
    PickerFontFolder() {
        mFonts = mScratch.Path("fonts");
        ::mkdir(mFonts.c_str(), 0700);
        ::mkdir(mScratch.Path("cache").c_str(), 0700);
        scratch::WriteFile(mFonts + "/sans-a.ttf", scratch::ReadFile(kPickerDejaVu));
        scratch::WriteFile(mFonts + "/sans-b.ttf", scratch::ReadFile(kPickerDejaVu));
        scratch::WriteFile(mFonts + "/nimbus.otf", scratch::ReadFile(kPickerNimbusOtf));
        const std::string script = mScratch.Path("lock.py");
        scratch::WriteFile(script, "import sys\n"
                                   "from fontTools.ttLib import TTFont\n"
                                   "f = TTFont(sys.argv[1])\n"
                                   "for pid, eid, lid in ((3, 1, 0x409), (1, 0, 0)):\n"
                                   "    f['name'].setName('Locked-Regular', 6, pid, eid, lid)\n"
                                   "    f['name'].setName('Locked Regular', 4, pid, eid, lid)\n"
                                   "    f['name'].setName('Locked', 1, pid, eid, lid)\n"
                                   "f['OS/2'].fsType = 2\n"
                                   "f.save(sys.argv[2])\n");
        mMade = shellcommand::RunCommand("/usr/bin/python3 '" + script + "' " +
                                         kPickerDejaVuSerif + " '" + mFonts + "/locked.ttf'") ==
                0;
        const std::string config = mScratch.Path("fonts.conf");
        scratch::WriteFile(config, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + mFonts +
                                       "</dir>\n<cachedir>" + mScratch.Path("cache") +
                                       "</cachedir>\n</fontconfig>\n");
        const char* previous = std::getenv("FONTCONFIG_FILE");
        mHadConfig = previous != nullptr;
        mPreviousConfig = previous ? previous : "";
        ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    }
    ~PickerFontFolder() {
        if (mHadConfig)
            ::setenv("FONTCONFIG_FILE", mPreviousConfig.c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
    }
    PickerFontFolder(const PickerFontFolder&) = delete;
    PickerFontFolder& operator=(const PickerFontFolder&) = delete;

    bool IsMade() const { return mMade; }
    const std::string& Fonts() const { return mFonts; }
    std::string Path(const std::string& name) const { return mScratch.Path(name); }

    // fc-list's "name<TAB>file" per face.
    static std::multiset<std::string> FcListFaces() {
        std::string output;
        if (shellcommand::RunCommand("fc-list -f '%{postscriptname}\\t%{file}\\n'", &output) != 0)
            return {};
        std::multiset<std::string> faces;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            faces.insert(line);
        return faces;
    }

private:
    scratch::ScratchFolder mScratch;
    std::string mFonts;
    bool mMade = false;
    bool mHadConfig = false;
    std::string mPreviousConfig;
};

} // namespace fontpickertest
