/*
 * Builds the message pieces that item summaries have in common and holds two helpers for colour
 * items. The naming functions look a choice up in a fixed table of text ids, and the append
 * functions put those pieces into the check and fix lists in the order they are to be read.
 * ResolveColorManagementSettingID redirects a setting id according to the switches of the
 * profile's colour-management item. AddColorRemapVisitor completes a rule list, passes it on and
 * empties it.
 */
#include "profiles/items/GpetItemMessages.h"

#include "core/text/GString.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOColorRemapRule.h"

namespace {

// The array size is deduced, so a table can grow without a change here. Values below 0 or from N
// upwards give the empty message instead of reading outside the table.
template <size_t N>
GLocalizedMessage FromTable(const int32_t (&ids)[N], int32_t choice) {
    if (choice < 0 || choice >= int32_t(N))
        return GLocalizedMessage();
    return GLocalizedMessage(ids[choice]);
}

GLocalizedMessage WithArgument(int32_t id, const GLocalizedMessage& argument) {
    GLocalizedMessage message(id);
    message.AddMessageArgument(argument);
    return message;
}

} // namespace

GLocalizedMessage SpotColorSuffixMessage(int32_t choice) {
    // The ids are not one run: choice 8 is 201584 and choice 9 is 201593, so they have to be
    // listed and cannot be computed from a base.
    static constexpr int32_t kIDs[] = {201576, 201577, 201578, 201579, 201580, 201581, 201582,
                                       201583, 201584, 201593, 201594, 201595, 201596, 201597};
    return FromTable(kIDs, choice);
}

GLocalizedMessage ComparisonMessage(int32_t choice) {
    static constexpr int32_t kIDs[] = {200501, 200502, 200503, 200504, 200505, 200506};
    return FromTable(kIDs, choice);
}

// Code 4 becomes index 3 and gives 200515, the trim box. Code 0 becomes index -1, which FromTable
// answers with the empty message.
GLocalizedMessage PageBoxTypeMessage(int32_t code) {
    // Indexed by code - 1: media, crop, art, trim, bleed.
    static constexpr int32_t kIDs[] = {200513, 200514, 200517, 200515, 200516};
    return FromTable(kIDs, code - 1);
}

GLocalizedMessage PageSizeFixMethodMessage(int32_t choice) {
    static constexpr int32_t kIDs[] = {200661, 200662, 200663, 200664, 200665};
    return FromTable(kIDs, choice);
}

GLocalizedMessage RenderingParameterModeMessage(int32_t choice) {
    static constexpr int32_t kIDs[] = {201601, 201602, 201603};
    return FromTable(kIDs, choice);
}

GLocalizedMessage RenderingIntentMessage(int32_t choice) {
    static constexpr int32_t kIDs[] = {201670, 201671, 201672, 201673};
    return FromTable(kIDs, choice);
}

GLocalizedMessage PDFVersionMessage(int32_t choice, bool secondFamily) {
    // Choices 1 to 5 are added to the base: choice 3 of the second family gives 11020303, while 0
    // or 6 gives 11020300.
    const int32_t base = secondFamily ? 11020300 : 11020250;
    return GLocalizedMessage(choice >= 1 && choice <= 5 ? base + choice : base);
}

void AppendDocumentInfoMessages(int32_t headingID, int32_t matchMode, GString text, bool fixOn,
                                int32_t fixHeadingID, GString fixText, GpetItemSummary& out) {
    out.mCheckPieces.Add(GLocalizedMessage(headingID));
    // A match mode other than 0 or 1 adds no phrase, so the searched text then follows the heading
    // directly.
    if (matchMode == 0)
        out.mCheckPieces.Add(GLocalizedMessage(200311));
    else if (matchMode == 1)
        out.mCheckPieces.Add(GLocalizedMessage(200312));
    out.mCheckPieces.Add(GLocalizedMessage(text));
    if (!fixOn)
        return;
    out.mFixPieces.Add(GLocalizedMessage(fixHeadingID));
    out.mFixPieces.Add(GLocalizedMessage(fixText));
}

void AppendFontTypeMessages(int32_t headingID, bool first, bool second, GpetItemSummary& out) {
    out.mCheckPieces.Add(GLocalizedMessage(headingID));
    if (first)
        out.mCheckPieces.Add(GLocalizedMessage(200821));
    if (second)
        out.mCheckPieces.Add(GLocalizedMessage(200822));
}

void AppendRenderingParameterMessages(int32_t headingID, int32_t mode, bool fixOn, int32_t fixID,
                                      GpetItemSummary& out) {
    out.mCheckPieces.Add(GLocalizedMessage(headingID));
    out.mCheckPieces.Add(RenderingParameterModeMessage(mode));
    // The fix line names the same mode as the check line. An unknown mode still adds a fix piece,
    // with an empty argument.
    if (fixOn)
        out.mFixPieces.Add(WithArgument(fixID, RenderingParameterModeMessage(mode)));
}

void AppendRenderingIntentMessages(int32_t headingID, int32_t mode, int32_t intent, bool fixOn,
                                   int32_t fixIntent, GpetItemSummary& out) {
    constexpr int32_t kNoIntent = -1;
    out.mCheckPieces.Add(GLocalizedMessage(headingID));
    // Starting at -1 makes RenderingIntentMessage return the empty message for modes other than 0
    // and 1. With mode 0, intent 2 and fix intent 1, the check pieces name perceptual and the fix
    // line names relative colorimetric.
    int32_t named = kNoIntent;
    if (mode == 0) {
        out.mCheckPieces.Add(GLocalizedMessage(201619));
        named = fixIntent;
    } else if (mode == 1) {
        out.mCheckPieces.Add(GLocalizedMessage(201620));
        named = intent;
    }
    out.mCheckPieces.Add(RenderingIntentMessage(intent));
    if (fixOn)
        out.mFixPieces.Add(WithArgument(201660, RenderingIntentMessage(named)));
}

void AppendSecurityMessages(int32_t headingID, int32_t mode, GpetItemSummary& out) {
    out.mCheckPieces.Add(GLocalizedMessage(headingID));
    if (mode == 0)
        out.mCheckPieces.Add(GLocalizedMessage(200426));
    else if (mode == 1)
        out.mCheckPieces.Add(GLocalizedMessage(200427));
}

int32_t ResolveColorManagementSettingID(const GmProfile& profile, int32_t id) {
    GpetItemList items;
    ReadItemsOfType(items, GpetColorManagement::kCategory, GpetColorManagement::kTypeID, profile);
    if (items.size() != 1)
        return id;
    const GpetProfileItem& item = *items.front();
    constexpr int32_t kImages = GpetColorManagement::kImagesOffset;
    // This switch matters only while images have settings of their own; when all objects are
    // alike, the images' ids are moved away first and the general switch decides.
    const bool imagesSameAsSource =
        ReadBoolSetting(item, GpetColorManagement::kSameAsSourceKey + kImages);
    if (ReadBoolSetting(item, GpetColorManagement::kAllObjectsSameKey)) {
        const bool imagesProfile = id >= 9400 && id <= 9407;
        if (imagesProfile || id == 9398 || id == 9410)
            id -= kImages;
    } else if (imagesSameAsSource && (id == 9401 || id == 9403 || id == 9405 || id == 9407)) {
        --id;
    }
    // This test comes after the move above and sees the moved id, so an image id that landed on
    // 9301 is stepped down to 9300 here. An id of 9401 that was not moved is left alone by it.
    if (ReadBoolSetting(item, GpetColorManagement::kSameAsSourceKey) &&
        (id == 9301 || id == 9303 || id == 9305 || id == 9307))
        --id;
    return id;
}

void AddColorRemapVisitor(GpetColorRemapRules& rules, GOVisitorList& out, bool logFixes) {
    if (!rules.empty()) {
        // The catch-all rule goes in last, behind the caller's specific rules. An empty list skips
        // this block, since the catch-all alone would change no colour.
        rules.push_back(std::make_unique<GOColorRemapRule>());
        rules.back()->SetSourceKind(GOColorRemapRule::kSourceAllOther);
        AddDirectColorRemapVisitor(rules, out, logFixes);
    }
    rules.clear();
}
