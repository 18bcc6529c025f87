#pragma once

// Fonts and font sources for the font picker's tests: system-font entries made by hand, a tool
// over a fixed list (standing in for the page and document sources), a factory that hands out
// such tools besides the program's own system tool, and clients that record or refuse.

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

} // namespace fontpickertest
