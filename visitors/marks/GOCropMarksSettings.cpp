/*
 * Moves the crop-mark options between a GOCropMarksSupport with two box flags, a visitor's keyed
 * settings and a tagged record. Put and Load handle the keyed form and use the two box keys given
 * at construction; Write and Read handle the record and need only fixed tags, so they are static.
 * A record gets the lowest version that can hold its values, and Read fills in defaults for what a
 * lower version omits.
 */
#include "visitors/marks/GOCropMarksSettings.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/marks/GOCropMarksSupport.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// Handed over by position in both Put and Load, so the two calls must keep the same order or a
// component would be loaded from another one's key.
const char* const kExtraColorKeys[10] = {
    "ExtraColor",       "ExtraColor_Gray", "ExtraColor_Red",     "ExtraColor_Green",
    "ExtraColor_Blue",  "ExtraColor_Cyan", "ExtraColor_Magenta", "ExtraColor_Yellow",
    "ExtraColor_Black", "ExtraColor_Tint"};
const char* const kDetectCMYK400Key = "DetectCMYK400";
const char* const kDetectSeparationAllKey = "DetectSeparationAll";
const char* const kDetect100PercentBlackKey = "Detect100PercentBlack";
const char* const kDetectExtraColorKey = "DetectExtraColor";
const char* const kDeviationKey = "Deviation";

GSharedObject<GValueImp> CropBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> CropReal(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Null means that no bool was found, which lets Load tell an absent setting from a stored false.
const bool* CropBoolSetting(const GOVisitorBase& visitor, const char* key) {
    return GetValueAs<bool>(visitor.GetSetting(GBuffer(key)).Get());
}

// The stored stand-in for no extra colour: DeviceGray 0.
GOColorSpec CropGrayZero() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Without a factory there is no gray space to be had, and the result is a colour without a
    // space.
    if (!factory)
        return GOColorSpec();
    return GOColorSpec(factory->GetDeviceGraySpace(),
                       std::make_unique<GOColorNValue>(GTable<double>{0.0}));
}

} // namespace

void GOCropMarksSettings::Put(GOVisitorBase& visitor, bool publish, bool first, bool second,
                              const GOCropMarksSupport& support) const {
    // One sequence of keys serves both modes, so the declared and the published settings cannot
    // drift apart in order.
    const auto put = [&](const char* key, const GSharedObject<GValueImp>& value) {
        if (publish)
            visitor.SetSetting(GBuffer(key), value);
        else
            visitor.DeclareSetting(GBuffer(key), value);
    };
    put(mFirstBoxKey, CropBool(first));
    put(mSecondBoxKey, CropBool(second));
    put(kDetectCMYK400Key, CropBool(support.GetDetectCMYK400()));
    put(kDetectSeparationAllKey, CropBool(support.GetDetectSeparationAll()));
    put(kDetect100PercentBlackKey, CropBool(support.GetDetect100PercentBlack()));
    put(kDetectExtraColorKey, CropBool(support.GetDetectExtraColor()));
    const GBuffer k[10] = {GBuffer(kExtraColorKeys[0]), GBuffer(kExtraColorKeys[1]),
                           GBuffer(kExtraColorKeys[2]), GBuffer(kExtraColorKeys[3]),
                           GBuffer(kExtraColorKeys[4]), GBuffer(kExtraColorKeys[5]),
                           GBuffer(kExtraColorKeys[6]), GBuffer(kExtraColorKeys[7]),
                           GBuffer(kExtraColorKeys[8]), GBuffer(kExtraColorKeys[9])};
    if (publish)
        visitor.PublishColorSetting(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9],
                                    support.GetExtraColor());
    else
        visitor.DeclareColorSetting(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9],
                                    support.GetExtraColor());
    put(kDeviationKey, CropReal(support.GetDeviation()));
}

// An absent box flag leaves the caller's value as it is, so first and second must be initialised
// before the call. An absent colour flag counts as false and an absent deviation as 0.
void GOCropMarksSettings::Load(const GOVisitorBase& visitor, bool& first, bool& second,
                               GOCropMarksSupport& support) const {
    if (const bool* value = CropBoolSetting(visitor, mFirstBoxKey))
        first = *value;
    if (const bool* value = CropBoolSetting(visitor, mSecondBoxKey))
        second = *value;
    const auto flag = [&](const char* key) {
        const bool* value = CropBoolSetting(visitor, key);
        return value != nullptr && *value;
    };
    support.SetDetectCMYK400(flag(kDetectCMYK400Key));
    support.SetDetectSeparationAll(flag(kDetectSeparationAllKey));
    support.SetDetect100PercentBlack(flag(kDetect100PercentBlackKey));
    if (flag(kDetectExtraColorKey)) {
        // The support's present colour is the starting value handed to the loader.
        GOColorSpec color = support.GetExtraColor();
        visitor.LoadColorSetting(GBuffer(kExtraColorKeys[0]), GBuffer(kExtraColorKeys[1]),
                                 GBuffer(kExtraColorKeys[2]), GBuffer(kExtraColorKeys[3]),
                                 GBuffer(kExtraColorKeys[4]), GBuffer(kExtraColorKeys[5]),
                                 GBuffer(kExtraColorKeys[6]), GBuffer(kExtraColorKeys[7]),
                                 GBuffer(kExtraColorKeys[8]), GBuffer(kExtraColorKeys[9]), color);
        support.SetExtraColor(true, color);
    } else {
        support.SetExtraColor(false, GOColorSpec());
    }
    const double* deviation = GetValueAs<double>(visitor.GetSetting(GBuffer(kDeviationKey)).Get());
    support.SetDeviation(deviation ? *deviation : 0);
}

// Tested from the highest need down: a deviation of 0.5 with both boxes on gives 2, but with one
// box off it gives 3, and Write then stores the version 2 values as well.
int32_t GOCropMarksSettings::StoredVersion(bool first, bool second,
                                           const GOCropMarksSupport& support) {
    if (!first || !second)
        return 3;
    if (support.GetDeviation() != 0 || support.GetDetect100PercentBlack())
        return 2;
    return 1;
}

void GOCropMarksSettings::Write(const GOTaggedRecord& record, int32_t visitorID, bool first,
                                bool second, const GOCropMarksSupport& support) {
    const int32_t version = StoredVersion(first, second, support);
    const bool extra = support.GetDetectExtraColor();
    record.WriteBool(kDetectCMYK400Tag, support.GetDetectCMYK400());
    record.WriteBool(kDetectSeparationAllTag, support.GetDetectSeparationAll());
    // An extra colour without a colour space is stored as off, because Read accepts none without a
    // space.
    record.WriteBool(kDetectExtraColorTag, extra && support.GetExtraColor().HasColorSpace());
    // Read starts from this same tag to find the colour entry, so the two must change together.
    int32_t tag = GOVisitorIdentity::kMaxID;
    record.WriteColorSetting(record.GetRepository(), tag,
                             GBuffer(std::to_string(visitorID).c_str()),
                             extra ? support.GetExtraColor() : CropGrayZero());
    if (version >= 2) {
        record.WriteDouble(kDeviationTag, support.GetDeviation());
        record.WriteBool(kDetect100PercentBlackTag, support.GetDetect100PercentBlack());
    }
    if (version >= 3) {
        record.WriteBool(kFirstBoxTag, first);
        record.WriteBool(kSecondBoxTag, second);
    }
    // Tells Read which of the optional tags to look for.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

void GOCropMarksSettings::Read(GOVisitorBase& visitor, const GOTaggedRecord& record, bool& first,
                               bool& second, GOCropMarksSupport& support) {
    // Each flag starts from the support's present value and is set only when the tag was read, so
    // a missing tag changes nothing.
    bool value = support.GetDetectCMYK400();
    if (record.ReadBool(kDetectCMYK400Tag, value))
        support.SetDetectCMYK400(value);
    value = support.GetDetectSeparationAll();
    if (record.ReadBool(kDetectSeparationAllTag, value))
        support.SetDetectSeparationAll(value);
    bool extra = false;
    record.ReadBool(kDetectExtraColorTag, extra);
    if (extra) {
        int32_t tag = GOVisitorIdentity::kMaxID;
        GOColorSpec color;
        bool found = false;
        record.ReadColorSetting(record.GetRepository(), tag, color, found);
        // The flag alone does not suffice: unless the colour is found and has a space, the
        // detection is switched off.
        if (found && color.HasColorSpace())
            support.SetExtraColor(true, color);
        else
            support.SetExtraColor(false, GOColorSpec());
    } else {
        support.SetExtraColor(false, GOColorSpec());
    }
    // Reset before the version is known, so that a version 1 record, which holds neither value,
    // does not leave those of an earlier read in place.
    support.SetDeviation(0);
    support.SetDetect100PercentBlack(false);
    const int32_t version = visitor.ReadVersions(record);
    if (version > 1) {
        double deviation = 0;
        // Rounds a positive value to five decimals: 0.1234567 plus 0.000005 is 0.1234617, times
        // 100000 is 12346.17, cut to 12346 and divided back to 0.12346.
        if (record.ReadDouble(kDeviationTag, deviation))
            support.SetDeviation(std::trunc((deviation + 0.000005) * 100000) / 100000);
        bool black = false;
        if (record.ReadBool(kDetect100PercentBlackTag, black))
            support.SetDetect100PercentBlack(black);
    }
    // Versions 1 and 2 are written only when both boxes are on, so true is the exact value for
    // them and not just a fallback.
    first = true;
    second = true;
    if (version > 2) {
        record.ReadBool(kFirstBoxTag, first);
        record.ReadBool(kSecondBoxTag, second);
    }
}

bool GOCropMarksSettings::AnyColor(const GOCropMarksSupport& support) {
    return support.GetDetectCMYK400() || support.GetDetectSeparationAll() ||
           support.GetDetect100PercentBlack() || support.GetDetectExtraColor();
}

// A bound variable may change its setting later, so a bound key counts as if it were on. With no
// colour on but DetectExtraColor bound, the colour test passes; the result is then false only if
// both box flags are off and neither box key is bound.
bool GOCropMarksSettings::ValidateWithBindings(const GOVisitorBase& visitor, bool first,
                                               bool second,
                                               const GOCropMarksSupport& support) const {
    const GOVariableBindings& bindings = visitor.GetVariableBindings();
    const auto bound = [&](const char* key) { return bindings.Find(GName(key)) != nullptr; };
    const bool colorBound = bound(kDetectCMYK400Key) || bound(kDetectSeparationAllKey) ||
                            bound(kDetect100PercentBlackKey) || bound(kDetectExtraColorKey);
    if (!colorBound && !AnyColor(support))
        return false;
    if (bound(mFirstBoxKey))
        return true;
    if (!bound(mSecondBoxKey) && !first && !second)
        return false;
    return true;
}
