/*
 * Moves a colour set between its fields, a visitor's settings and a tagged record, and decides
 * whether a colour or an image's colour space belongs to the set. Put and Load share the setting
 * keys, and Write and Read share the tag layout, so each pair has to change together.
 * IsColorAllowed judges ordinary colours by allowBlack and the colour list, but hands shading
 * patterns to IsImageSpaceAllowed, which goes by the images field.
 */
#include "visitors/colour/GOColorSetSettings.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOColorSetMatching.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

#include <memory>

namespace {

const GBuffer kColorSetAllowBlackKey("AllowBlack");
const GBuffer kColorSetImagesKey("Images");
const GBuffer kColorSetColorsKey("Colors");
// Indexed spaces over Indexed spaces are not valid PDF; the bound ends chains of damaged models.
const int32_t kColorSetMaxBaseSteps = 32;

// T comes from the field passed in, and Load asks for each value by type, so a field whose type
// changes needs the same change there.
template <class T>
GSharedObject<GValueImp> ColorSetValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Entry 0 starts at kFirstEntryTag and entry 1 at twice that. Fields run from 0 to 5, so
// kFirstEntryTag must stay above 5 to keep the entries' blocks apart.
int32_t ColorSetEntryTag(int32_t index, int32_t field) {
    return GOColorSet::kFirstEntryTag * (index + 1) + field;
}

} // namespace

void GOColorSet::Put(GOVisitorBase& visitor, bool publish) const {
    const auto put = [&](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (publish)
            visitor.SetSetting(key, value);
        else
            visitor.DeclareSetting(key, value);
    };
    put(kColorSetAllowBlackKey, ColorSetValue(allowBlack));
    put(kColorSetImagesKey, ColorSetValue(images));
    put(kColorSetColorsKey, ColorSetValue(colors));
}

// Each setting is handled separately. One that gives no value of the expected type returns to its
// default when reset is true and otherwise keeps what the field held, so a partial set can be laid
// over an existing one. The handles are named locals because the value pointers refer to what they
// hold.
void GOColorSet::Load(const GOVisitorBase& visitor, bool reset) {
    const GSharedObject<GValueImp> black = visitor.GetSetting(kColorSetAllowBlackKey);
    if (const bool* value = GetValueAs<bool>(black.Get()))
        allowBlack = *value;
    else if (reset)
        allowBlack = false;
    const GSharedObject<GValueImp> space = visitor.GetSetting(kColorSetImagesKey);
    if (const int32_t* value = GetValueAs<int32_t>(space.Get()))
        images = *value;
    else if (reset)
        images = 0;
    const GSharedObject<GValueImp> set = visitor.GetSetting(kColorSetColorsKey);
    if (const GTable<XASnapColor>* value = GetValueAs<GTable<XASnapColor>>(set.Get()))
        colors = *value;
    else if (reset)
        colors = GTable<XASnapColor>();
}

void GOColorSet::Write(const GOTaggedRecord& record) const {
    record.WriteBool(kAllowBlackTag, allowBlack);
    record.WriteLong(kImagesTag, images);
    record.WriteLong(kCountTag, colors.GetCount());
    for (int32_t i = 0; i < colors.GetCount(); ++i) {
        const XASnapColor& entry = colors[i];
        // Components are stored as percentages, so 0.25 is written as 25; Read divides by 100
        // again.
        record.WriteDouble(ColorSetEntryTag(i, 0), entry.GetC() * 100);
        record.WriteDouble(ColorSetEntryTag(i, 1), entry.GetM() * 100);
        record.WriteDouble(ColorSetEntryTag(i, 2), entry.GetY() * 100);
        record.WriteDouble(ColorSetEntryTag(i, 3), entry.GetK() * 100);
        record.WriteBool(ColorSetEntryTag(i, 4), entry.IsSpot());
        // The name tag is written for process colours too, so each entry has the same six tags.
        record.WriteString(ColorSetEntryTag(i, 5),
                           entry.IsSpot() ? entry.GetName().Encode(GUtf8EncodingGet()) : GBuffer(),
                           false);
    }
}

void GOColorSet::Read(const GOTaggedRecord& record) {
    // Nothing of a set read before stays beside the one read now.
    *this = GOColorSet();
    record.ReadBool(kAllowBlackTag, allowBlack);
    record.ReadLong(kImagesTag, images);
    int32_t count = 0;
    // Without a count the colour list stays empty, but the black flag and image choice read above
    // are kept.
    if (!record.ReadLong(kCountTag, count))
        return;
    // Tags of entries past the largest tag are out of reach of any record.
    const int32_t maxEntries = (INT32_MAX - kFirstEntryTag - 5) / kFirstEntryTag;
    // The count is only an upper limit: a negative one reads nothing, and one that is too large
    // ends at the first entry lacking a component. The maxEntries bound also keeps the
    // multiplication in ColorSetEntryTag from overflowing.
    for (int32_t i = 0; i < count && i < maxEntries; ++i) {
        double c = 0;
        double m = 0;
        double y = 0;
        double k = 0;
        if (!record.ReadDouble(ColorSetEntryTag(i, 0), c) ||
            !record.ReadDouble(ColorSetEntryTag(i, 1), m) ||
            !record.ReadDouble(ColorSetEntryTag(i, 2), y) ||
            !record.ReadDouble(ColorSetEntryTag(i, 3), k))
            break;
        XASnapColor entry(c / 100, m / 100, y / 100, k / 100);
        bool spot = false;
        // The spot flag is optional, unlike the four components: when its tag is absent the entry
        // stays a process colour.
        record.ReadBool(ColorSetEntryTag(i, 4), spot);
        GBuffer name;
        if (spot && record.ReadString(ColorSetEntryTag(i, 5), name))
            entry.SetSpotName(GString(name, GUtf8EncodingGet(), true));
        else if (spot)
            entry.SetSpotName(GString());
        colors.Append(entry);
    }
}

bool GOColorSet::IsImageSpaceAllowed(GOColorSpaceResource* space) const {
    // Descends through Indexed spaces to the one that holds the real colours. Up to 32 nested
    // levels are followed; a 33rd is refused, which also ends a chain that loops back on itself.
    for (int32_t step = 0; space != nullptr && space->GetType() == GOColorSpaceResource::kIndexed;
         ++step) {
        if (step == kColorSetMaxBaseSteps)
            return false;
        space = space->GetBaseSpace();
    }
    if (space == nullptr)
        return false;
    switch (space->GetType()) {
    case GOColorSpaceResource::kSeparation: {
        // For a Separation space, images is an index into colors: with images at 1, only the ink
        // named by colors[1] passes. For the device spaces below, the same field is compared with
        // special constants instead.
        if (images < 0 || images >= colors.GetCount())
            return false;
        const XASnapColor& entry = colors[images];
        GBuffer name;
        space->GetSeparationName(name);
        // The space hands out its name as bytes, so the entry's name is encoded as UTF-8 before
        // the two are compared.
        return name == (entry.IsSpot() ? entry.GetName().Encode(GUtf8EncodingGet()) : GBuffer());
    }
    case GOColorSpaceResource::kDeviceCMYK:
        return images == kImagesCMYK;
    case GOColorSpaceResource::kDeviceGray:
        return images == kImagesGray;
    default:
        return false;
    }
}

bool GOColorSet::IsColorAllowed(const GOColorSpec& colour) const {
    GOColorSpaceResource* space = colour.GetColorSpace();
    if (space == nullptr)
        return true;
    switch (space->GetType()) {
    case GOColorSpaceResource::kShadingPattern:
        // A shading follows the image rule on its base space, even when the set is otherwise
        // empty, because this comes before the test for an empty set.
        return IsImageSpaceAllowed(space->GetBaseSpace());
    case GOColorSpaceResource::kTilingPattern:
    case GOColorSpaceResource::kEmptyPattern:
        return true;
    default:
        break;
    }
    // Neither black nor any colour listed means no restriction. This has to come before the
    // conversion, whose failure would refuse the colour.
    if (!allowBlack && colors.GetCount() == 0)
        return true;
    // The converted colour must stay alive to the end of the method, because its space and value
    // are used through plain pointers.
    const std::unique_ptr<GOColorSpec> process = colour.ToProcessSpace();
    GOColorSpaceResource* processSpace = process ? process->GetColorSpace() : nullptr;
    if (processSpace == nullptr)
        return false;
    switch (processSpace->GetType()) {
    case GOColorSpaceResource::kSeparation:
        return IsSeparationInColorSet(*processSpace, colors);
    case GOColorSpaceResource::kDeviceCMYK: {
        if (process->GetValue() == nullptr)
            return false;
        GTable<double> components;
        process->GetValue()->GetComponents(components);
        // The count is tested first so that a short component table is refused before its first
        // four entries are read.
        return components.GetCount() >= 4 &&
               IsTintOfProcessColor(components[0], components[1], components[2], components[3],
                                    allowBlack, colors);
    }
    // Gray carries no ink but black, so allowBlack alone decides and the colour list is not
    // consulted.
    case GOColorSpaceResource::kDeviceGray:
        return allowBlack;
    default:
        return false;
    }
}
