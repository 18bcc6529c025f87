/*
 * Keeps a font list that is built on demand and one picked font, and reports changes of either. A
 * flag tells GetFonts whether the list is current; SetUniqueFonts empties the list and clears the
 * flag. The pick is a copy owned by the tool, so it survives a rebuild of the list.
 */
#include "visitors/framework/GOVSystemFontPickerTool.h"

#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfoCached.h"
#include "fonts/management/GFFontEnumerator.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerClient.h"

#include <cstring>

namespace {

// The name is converted first so that its first character can be compared as one 16-bit unit.
// Fewer than two bytes means there is no such unit, and the name counts as visible.
bool IsHiddenName(const GString& name) {
    GString units(name);
    units.MakeUnicode();
    const GBuffer& bytes = units.Bytes();
    if (bytes.Length() < 2)
        return false;
    char16_t first;
    std::memcpy(&first, bytes.Data(), 2);
    return first == u'.';
}

} // namespace

GOVSystemFontPickerTool::GOVSystemFontPickerTool()
    : mClient(nullptr), mFontUsage(0), mPickedFontOwned(false), mPickedFont(nullptr),
      mUniqueFonts(false), mFontsListed(false) {}

GOVSystemFontPickerTool::~GOVSystemFontPickerTool() {
    mFonts.DeleteAll();
    if (mPickedFontOwned)
        delete mPickedFont;
}

const GTable<GotFont*>& GOVSystemFontPickerTool::GetFonts() {
    if (!mFontsListed)
        BuildFontList();
    return mFonts;
}

void GOVSystemFontPickerTool::BuildFontList() {
    GFFontSourceRegistry* registry = GFFontSourceRegistry::Instance();
    if (registry) {
        // Held for the walk: the enumerator only borrows the managers.
        const GSmartPtr<GFParsedStreamManager> manager = registry->GetParsedStreamManager();
        GFFontEnumerator fonts(*manager, mUniqueFonts);
        while (fonts.Next()) {
            GFFileInfoCached* info = fonts.Current().Get();
            GotFont font(info, mFontUsage);
            if (font.HasUsableFontFile() && !IsHiddenName(font.GetName()))
                mFonts.Append(new GotFont(font));
        }
    }
    // Set even when there is no registry: the empty list then stands until the unique-fonts option
    // changes.
    mFontsListed = true;
}

void GOVSystemFontPickerTool::SelectFont(const GotFont& font) {
    // The copy comes first: the font given may be the picked font itself.
    auto* picked = new GotFont(font);
    if (mPickedFontOwned)
        delete mPickedFont;
    mPickedFont = picked;
    mPickedFontOwned = true;
    // The copy takes the tool's current usage, whatever kind the given font had, before the client
    // sees it.
    mPickedFont->SetKind(mFontUsage);
    if (mClient)
        mClient->FontPicked(*mPickedFont);
}

void GOVSystemFontPickerTool::SetFontUsage(int32_t usage) {
    if (usage == mFontUsage)
        return;
    // The client is told while GetFontUsage still returns the old usage; Notify follows once the
    // new one is stored. Listed fonts keep the usage they were built with, and SelectFont corrects
    // it on its copy.
    if (mPickedFont && mPickedFont->GetKind() != usage) {
        mPickedFont->SetKind(usage);
        if (mClient)
            mClient->FontPicked(*mPickedFont);
    }
    mFontUsage = usage;
    Notify(kOptionChanged);
}

void GOVSystemFontPickerTool::SetUniqueFonts(bool unique) {
    if (unique == mUniqueFonts)
        return;
    mUniqueFonts = unique;
    // Pointers taken earlier from GetFonts end here. The flag is cleared before Notify, so a
    // listener that asks for the fonts gets a new list.
    mFonts.DeleteAll();
    mFontsListed = false;
    Notify(kFontsChanged);
    Notify(kOptionChanged);
}
