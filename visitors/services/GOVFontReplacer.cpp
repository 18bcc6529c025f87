/*
 * Chooses and builds the object that puts a replacement font on texts. Both factories check their
 * input, ask the one installed maker for a single or smart replacer, and turn a missing maker, a
 * null result or a caught exception into a replacer that fails. A maker must therefore be
 * installed before either factory can return a working one.
 */
#include "visitors/services/GOVFontReplacer.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFParsedStream.h"
#include "model/elements/GOFontResource.h"
#include "visitors/services/GOVFailingFontReplacer.h"
#include "visitors/services/GOVFontReplacerMaker.h"

#include <exception>

namespace {

// The function-local static is built on first use, so the slot is ready even for a caller that
// runs during static initialisation.
std::unique_ptr<GOVFontReplacerMaker>& FontReplacerMakerSlot() {
    static std::unique_ptr<GOVFontReplacerMaker> maker;
    return maker;
}

std::unique_ptr<GOVFontReplacer> FontDoesNotExistReplacer() {
    return std::make_unique<GOVFailingFontReplacer>(
        GetLocalizedString(GOVFontReplacer::kFontDoesNotExist));
}

// A replacer that could not be made: the reason is not the font's, so no message is given.
std::unique_ptr<GOVFontReplacer> UnmadeFontReplacer() {
    return std::make_unique<GOVFailingFontReplacer>(GString());
}

// A program that cannot be loaded is none: the font answers false, it does not raise.
bool FontReplacerCanLoadProgram(GOFontResource& font) {
    GFFont program;
    return font.GetFontProgram(program);
}

} // namespace

GOVFontReplacer::~GOVFontReplacer() = default;

void GOVFontReplacer::SetMaker(std::unique_ptr<GOVFontReplacerMaker> maker) {
    // The move assignment destroys the previous maker, so a pointer obtained earlier from GetMaker
    // must not be used after this.
    FontReplacerMakerSlot() = std::move(maker);
}

const GOVFontReplacerMaker* GOVFontReplacer::GetMaker() {
    return FontReplacerMakerSlot().get();
}

std::unique_ptr<GOVFontReplacer>
GOVFontReplacer::CreateForFontProgram(const GString& name, const GFParsedStream& program,
                                      int32_t mode, int32_t second, int32_t third,
                                      int32_t firstOption, int32_t secondOption) {
    try {
        // Tested before the maker, so an empty program gets the font message even when no maker is
        // installed.
        if (program.IsEmpty())
            return FontDoesNotExistReplacer();
        const GOVFontReplacerMaker* maker = GetMaker();
        if (!maker)
            return UnmadeFontReplacer();
        std::unique_ptr<GOVFontReplacer> replacer =
            maker->MakeSmart(name, program, mode != 1, second == 1, third == 1);
        if (!replacer)
            return UnmadeFontReplacer();
        // Only the exact value 1 switches an option on; 0, 2 or -1 all give false.
        replacer->SetFirstOption(firstOption == 1);
        replacer->SetSecondOption(secondOption == 1);
        return replacer;
    } catch (const GException&) {
        return UnmadeFontReplacer();
    } catch (const std::exception&) {
        return UnmadeFontReplacer();
    }
}

std::unique_ptr<GOVFontReplacer>
GOVFontReplacer::CreateForFontResource(GSharedObject<GOFontResource>& holder, int32_t smart,
                                       int32_t first, int32_t second) {
    // The reference moves here first, so that it is let go exactly once whatever happens below.
    const GSharedObject<GOFontResource> resource = holder;
    holder = GSharedObject<GOFontResource>();
    try {
        if (resource.IsNull())
            return FontDoesNotExistReplacer();
        GOFontResource& font = *resource;
        const GOVFontReplacerMaker* maker = GetMaker();
        // This test comes first, so a usable resource gets a single replacer even if it is also
        // embedded.
        if (font.IsReplacementUsable(smart, first, second)) {
            if (!maker)
                return UnmadeFontReplacer();
            // Here first is inverted, while the smart branch below is not: first 0 passes true to
            // MakeSingle but sets the smart replacer's first option to false.
            std::unique_ptr<GOVFontReplacer> replacer =
                maker->MakeSingle(resource, first == 0, second == 1);
            return replacer ? std::move(replacer) : UnmadeFontReplacer();
        }
        // Loading the program comes last in the chain, so it is tried only when neither flag has
        // already settled the choice.
        if (font.GetOwnFlag() || font.IsEmbedded() || FontReplacerCanLoadProgram(font)) {
            if (!maker)
                return UnmadeFontReplacer();
            std::unique_ptr<GOVFontReplacer> replacer = maker->MakeSmart(resource, smart == 1);
            if (!replacer)
                return UnmadeFontReplacer();
            replacer->SetFirstOption(first == 1);
            replacer->SetSecondOption(second == 1);
            return replacer;
        }
        // No program is available here, so first decides: 1 ends with the font message, while 0
        // with second 1 goes on to MakeSingle(resource, true, true).
        if (first != 0)
            return FontDoesNotExistReplacer();
        if (!maker)
            return UnmadeFontReplacer();
        std::unique_ptr<GOVFontReplacer> replacer = maker->MakeSingle(resource, true, second == 1);
        return replacer ? std::move(replacer) : UnmadeFontReplacer();
    } catch (const GException&) {
        return UnmadeFontReplacer();
    } catch (const std::exception&) {
        return UnmadeFontReplacer();
    }
}
