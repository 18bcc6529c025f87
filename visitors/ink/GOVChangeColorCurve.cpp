/*
 * Applies tone curves per colour channel to page content. mCurves maps channel names to curves;
 * GetChannelFunction joins a channel's curve with the combined ones, and colours, image samples,
 * palettes and shadings are run through the result. Paths, text and images are edited directly,
 * while Indexed palettes and shadings are replaced as resources; a flag read from the strategy
 * then makes the element methods report a change. Functions, lookup tables and converted images
 * are cached from the current curves, so replacing mCurves must be followed by ClearCaches, and
 * PrepareRun starts a run with empty caches.
 */
#include "visitors/ink/GOVChangeColorCurve.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/functions/GColorCurve.h"
#include "graphics/functions/GFunctionPPair.h"
#include "graphics/functions/GOCombinedColorCurvesFunction.h"
#include "graphics/objectcolour/GOColorCurveFilter.h"
#include "graphics/objectcolour/GOCurveChannelNames.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/filters/GImageChannelDataRemap.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAObject.h"
#include "visitors/colour/GOImageConversionKey.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <memory>

namespace {

const int32_t kColorCurveNameMessage = 474032;
const int32_t kColorCurveGrayWord = 474033;
const int32_t kColorCurveRGBWord = 474034;
const int32_t kColorCurveLabWord = 474035;
const int32_t kColorCurveCMYKWord = 474036;
const int32_t kColorCurveOtherWord = 474037;
const int32_t kColorCurveColorWord = 474038;
const int32_t kColorCurveMessage = 4311081;
const int32_t kColorCurveTextType = 4311082;
const int32_t kColorCurveLineArtType = 4311083;
const int32_t kColorCurveImageType = 4311084;
const int32_t kColorCurveShadingType = 4311085;
const uint32_t kColorCurveFlags = 0x1F000;
const int32_t kColorCurveVersion = 2;
const int32_t kColorCurveShadingPatternKind = 2048;
const int32_t kColorCurveLookupSize = 65536;

// The channels a fresh visitor of each id offers.
struct ColorCurveChannels {
    int32_t id;
    const char* names[5];
};
// Rows with fewer than five names leave the remaining pointers null, and the constructor skips
// those. The 4794 row has no names, so its visitor starts without curves. The order within a row
// has no bearing on the order in which curves are applied; GetChannelFunction decides that.
const ColorCurveChannels kColorCurveChannels[] = {
    {4809, {"BuiltIn-Gray"}},
    {4810, {"Combined-RGB", "BuiltIn-Red", "BuiltIn-Green", "BuiltIn-Blue"}},
    {4811, {"BuiltIn-L", "BuiltIn-a", "BuiltIn-b"}},
    {4812, {"Combined-CMYK", "BuiltIn-Cyan", "BuiltIn-Magenta", "BuiltIn-Yellow", "BuiltIn-Black"}},
    {4813,
     {"BuiltIn-Cyan", "BuiltIn-Magenta", "BuiltIn-Yellow", "BuiltIn-Black", "Combined-Other"}},
    {4794, {}},
};

bool ColorCurveIsProcess(const GBuffer& name) {
    return name == GBuffer("BuiltIn-Cyan") || name == GBuffer("BuiltIn-Magenta") ||
           name == GBuffer("BuiltIn-Yellow") || name == GBuffer("BuiltIn-Black");
}

double ColorCurveClamp(double v) {
    // A NaN ends at 0 as well.
    return v >= 0.0 ? (v > 1.0 ? 1.0 : v) : 0.0;
}

// A stored sampled function of an old record, kept alive for the curve that stands for it.
class ColorCurveLegacyFunction : public GFunction {
public:
    explicit ColorCurveLegacyFunction(GOFunction* function) : mFunction(function) {}
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        mFunction->Evaluate(input, output);
    }
    int32_t GetInputCount() const override { return mFunction->GetInputCount(); }
    int32_t GetOutputCount() const override { return mFunction->GetOutputCount(); }
    int32_t GetDomainSize() const override { return mFunction->GetDomainSize(); }
    int32_t GetRangeSize() const override { return mFunction->GetRangeSize(); }
    const GTable<double>& GetDomain() const override { return mFunction->GetDomain(); }
    GTable<double> GetRange() const override { return mFunction->GetRange(); }

private:
    GSharedObject<GOFunction> mFunction;
};

// The sampled function stored under the tag of an old record; null for anything else.
GSmartPtr<GFunction> ColorCurveReadLegacyFunction(const GOTaggedRecord& record, int32_t tag) {
    GAObject object;
    if (!record.Get(tag, object) || !object.IsValid() || object.IsNull())
        return GSmartPtr<GFunction>();
    GOFunction* function = nullptr;
    // An object that raises a GException here costs only its own function: the caller gets null
    // and goes on with the rest of the record.
    try {
        function = GOObjectFactory::Instance()->GetFunction(object);
    } catch (const GException&) {
        return GSmartPtr<GFunction>();
    }
    if (function == nullptr)
        return GSmartPtr<GFunction>();
    // Takes a reference before the checks below, so that a rejected function is let go on return
    // while an accepted one lives on through the wrapper's own reference.
    const GSharedObject<GOFunction> hold(function);
    // A tone curve turns one component into one value, so a function of two inputs is turned away.
    // More than one output is accepted.
    if (function->GetFunctionKind() != GOFunction::kSampled || function->GetInputCount() != 1 ||
        function->GetOutputCount() < 1)
        return GSmartPtr<GFunction>();
    return GSmartPtr<GFunction>(new ColorCurveLegacyFunction(function));
}

} // namespace

// Everything derived from mCurves, dropped together. The tables are keyed by the address of a
// function, which works only because the functions dictionary keeps that function alive: if it
// were emptied alone, a new function could land on an old address and pick up the wrong table.
struct GOVChangeColorCurve::Caches {
    GDict<GBuffer, GSmartPtr<GFunction>> functions{5};
    GDict<uintptr_t, GTable<uint16_t>> tables{5};
    GDict<GOImageConversionKey, GSharedObject<GOResource>> images{5};
};

GOVChangeColorCurve::GOVChangeColorCurve(int32_t id) : mCurves(5), mCaches(new Caches()) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kColorCurveShadingPatternKind));
    SetID(id);
    SetFlags(kColorCurveFlags);
    for (const ColorCurveChannels& row : kColorCurveChannels) {
        if (row.id != id)
            continue;
        for (const char* name : row.names) {
            if (name != nullptr)
                mCurves.Set(GBuffer(name), GSmartPtr<GColorCurve>(new GColorCurve()));
        }
    }
}

// The copy needs caches of its own because each destructor deletes its mCaches; sharing the
// pointer would delete it twice.
GOVChangeColorCurve::GOVChangeColorCurve(const GOVChangeColorCurve& other)
    : GOVDefaultChange(other), mCurves(other.mCurves), mCaches(new Caches()) {}

GOVChangeColorCurve::~GOVChangeColorCurve() {
    delete mCaches;
}

void GOVChangeColorCurve::ClearCaches() {
    delete mCaches;
    // If the allocation below throws, the destructor then deletes null and not the block already
    // freed above.
    mCaches = nullptr;
    mCaches = new Caches();
}

void GOVChangeColorCurve::SetCurves(const Curves& curves) {
    mCurves = curves;
    ClearCaches();
}

GOVisitorBase* GOVChangeColorCurve::Clone() const {
    return new GOVChangeColorCurve(*this);
}

int32_t GOVChangeColorCurve::GetVersion() const {
    return kColorCurveVersion;
}

bool GOVChangeColorCurve::Validate(GString&) const {
    return true;
}

// The word comes from the first marker channel found in mCurves, not from the id, so a visitor
// filled by ReadSettings or SetCurves is named after the curves it holds. With both
// "Combined-CMYK" and "Combined-Other" present the CMYK word wins; with no marker the general word
// stays.
void GOVChangeColorCurve::GetName(GString& out) const {
    int32_t word = kColorCurveColorWord;
    if (mCurves.Find(GBuffer("BuiltIn-Gray")))
        word = kColorCurveGrayWord;
    else if (mCurves.Find(GBuffer("Combined-RGB")))
        word = kColorCurveRGBWord;
    else if (mCurves.Find(GBuffer("BuiltIn-L")))
        word = kColorCurveLabWord;
    else if (mCurves.Find(GBuffer("Combined-CMYK")))
        word = kColorCurveCMYKWord;
    else if (mCurves.Find(GBuffer("Combined-Other")))
        word = kColorCurveOtherWord;
    GString what;
    LookupLocalizedString(word, what);
    LookupLocalizedString(kColorCurveNameMessage, out);
    out.ReplaceArgs(what);
}

void GOVChangeColorCurve::GetDescription(GString& out) const {
    GetName(out);
}

// Names and curves take alternating tags: entry 0 uses 201 and 202, entry 1 uses 203 and 204. Both
// therefore advance by 2 per entry, and ReadSettings has to step the same way. The count is
// written last because k is known only after the loop.
void GOVChangeColorCurve::WriteSettings(const GOTaggedRecord& record) const {
    int32_t k = 0;
    for (int32_t i = mCurves.Next(0); i >= 0; i = mCurves.Next(i + 1), ++k) {
        record.WriteString(kNameTag + 2 * k, mCurves.KeyAt(i), true);
        const GColorCurve* curve = mCurves.ValueAt(i).Get();
        record.WriteString(kCurveTag + 2 * k, curve ? curve->ToText() : GBuffer(), true);
    }
    record.WriteLong(kCountTag, k);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{kColorCurveVersion});
}

// Above version 1 the curves are stored as text; older records hold sampled functions plus an
// optional default under kLegacyDefaultTag. Either way the whole curve set is replaced, so a count
// of 0 leaves the visitor without curves, and the result is true in every case.
bool GOVChangeColorCurve::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    int32_t count = 0;
    record.ReadLong(kCountTag, count);
    if (version > 1) {
        Curves curves(5);
        for (int32_t k = 0; k < count; ++k) {
            GBuffer name;
            GBuffer text;
            // The first missing name ends the reading even if the count promises more; the entries
            // before it are kept.
            if (!record.ReadString(kNameTag + 2 * k, name))
                break;
            record.ReadString(kCurveTag + 2 * k, text);
            curves.Set(name, GSmartPtr<GColorCurve>(new GColorCurve(GColorCurve::FromText(text))));
        }
        mCurves = curves;
    } else {
        GTable<GBuffer> names;
        GTable<GSmartPtr<GFunction>> functions;
        for (int32_t k = 0; k < count; ++k) {
            GBuffer name;
            if (!record.ReadString(kNameTag + 2 * k, name))
                break;
            names.Append(name);
            functions.Append(ColorCurveReadLegacyFunction(record, kCurveTag + 2 * k));
        }
        ConvertLegacyCurves(names, functions,
                            ColorCurveReadLegacyFunction(record, kLegacyDefaultTag));
    }
    ClearCaches();
    return true;
}

GBuffer NormalizeLegacyCurveName(const GBuffer& name) {
    for (const char* colorant : {"Cyan", "Magenta", "Yellow", "Black"}) {
        if (name == GBuffer("Spot-") + GBuffer(colorant))
            return GBuffer("BuiltIn-") + GBuffer(colorant);
    }
    return name;
}

// Builds the curve set of an old record, whose optional fallback function has no name of its own.
// The names present decide which combined curve the fallback becomes, and the named functions are
// added after it.
void GOVChangeColorCurve::ConvertLegacyCurves(const GTable<GBuffer>& names,
                                              const GTable<GSmartPtr<GFunction>>& functions,
                                              const GSmartPtr<GFunction>& fallback) {
    GTable<GBuffer> unique;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        bool seen = false;
        for (int32_t j = 0; j < unique.GetCount() && !seen; ++j)
            seen = unique[j] == names[i];
        if (!seen)
            unique.Append(names[i]);
    }
    const auto has = [&unique](const char* name) {
        for (int32_t i = 0; i < unique.GetCount(); ++i) {
            if (unique[i] == GBuffer(name))
                return true;
        }
        return false;
    };
    Curves curves(5);
    const auto put = [&curves](const GBuffer& name, const GSmartPtr<GFunction>& function) {
        curves.Set(name,
                   GSmartPtr<GColorCurve>(new GColorCurve(GColorCurve::FromFunction(function))));
    };
    // The order of the tests matters. A single distinct name takes the fallback itself. With
    // several, "BuiltIn-Red" is tested first and gives "Combined-RGB"; {"BuiltIn-Cyan",
    // "BuiltIn-Black"} gives "Combined-CMYK"; other sets go to "Combined-All". A set with
    // "BuiltIn-L" but no "BuiltIn-Red" drops the fallback, as does an empty one.
    if (!fallback.IsNull()) {
        if (unique.GetCount() == 1)
            put(NormalizeLegacyCurveName(unique[0]), fallback);
        else if (has("BuiltIn-Red"))
            put(GBuffer("Combined-RGB"), fallback);
        else if (!has("BuiltIn-L") && has("BuiltIn-Cyan"))
            put(GBuffer("Combined-CMYK"), fallback);
        else if (!has("BuiltIn-L") && unique.GetCount() > 1)
            put(GBuffer("Combined-All"), fallback);
    }
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // A later entry of the same name replaces an earlier one.
        int32_t last = i;
        for (int32_t j = i + 1; j < names.GetCount(); ++j) {
            if (names[j] == names[i])
                last = j;
        }
        // For the names A, B, A the first A is skipped and the function at index 2 is used. A name
        // already filled by the fallback is skipped too: with "BuiltIn-Gray" alone and a fallback
        // present, the fallback's curve stays and functions[0] goes unused.
        if (last != i || curves.Find(names[i]))
            continue;
        put(NormalizeLegacyCurveName(names[i]), functions[i]);
    }
    mCurves = curves;
    ClearCaches();
}

void GOVChangeColorCurve::ConfigurationCreated() {
    SetMessage(kColorCurveMessage);
}

// Images converted in an earlier run must not be handed out again, so the caches go even when the
// curves are the same.
void GOVChangeColorCurve::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    ClearCaches();
}

GFunction* GOVChangeColorCurve::GetChannelFunction(const GBuffer& channel) {
    if (const GSmartPtr<GFunction>* cached = mCaches->functions.Find(channel))
        return cached->Get();
    // Only the presence of an entry counts, even if its curve is null or an identity.
    // "BuiltIn-Cyan" with an entry runs through itself, "Combined-CMYK" and "Combined-All";
    // without one it runs through "Combined-Other" and "Combined-CMYK". An identity entry thus
    // still keeps a process colour out of "Combined-Other".
    const bool own = mCurves.Find(channel) != nullptr;
    GTable<GBuffer> chain;
    chain.Append(channel);
    if (ColorCurveIsProcess(channel)) {
        if (own) {
            chain.Append(GBuffer("Combined-CMYK"));
            chain.Append(GBuffer("Combined-All"));
        } else {
            chain.Append(GBuffer("Combined-Other"));
            chain.Append(GBuffer("Combined-CMYK"));
        }
    } else {
        switch (GetCurveChannelFamily(channel)) {
        case GOColorSpaceResource::kDeviceN:
            chain.Append(GBuffer(own ? "Combined-All" : "Combined-Other"));
            break;
        case GOColorSpaceResource::kDeviceRGB:
            chain.Append(GBuffer("Combined-RGB"));
            break;
        default:
            break;
        }
    }
    GSmartPtr<GFunction> result;
    for (int32_t i = 0; i < chain.GetCount(); ++i) {
        GSmartPtr<GColorCurve>* curve = mCurves.Find(chain[i]);
        // Curves without effect are left out, so a null result tells callers that the channel
        // needs no work and its values can stay as they are.
        if (curve == nullptr || curve->IsNull() || (*curve)->IsIdentity())
            continue;
        const GSmartPtr<GFunction> function = (*curve)->GetFunction();
        if (function.IsNull())
            continue;
        result = result.IsNull() ? function
                                 : GSmartPtr<GFunction>(new GFunctionPPair(result, function));
    }
    // A null result is stored as well: the lookup at the top finds the entry and returns null
    // without walking the chain again.
    mCaches->functions.Set(channel, result);
    return result.Get();
}

// Appends to out without clearing it, so callers pass an empty table; position i then belongs to
// component i. Null entries hold the place of channels without a curve, and false means that all
// entries are null or that there is no space.
bool GOVChangeColorCurve::GetChannelFunctions(GOColorSpaceResource* space,
                                              GTable<GFunction*>& out) {
    if (space == nullptr)
        return false;
    GTable<GBuffer> names;
    GetCurveChannelNames(space, names, true);
    bool any = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GFunction* function = GetChannelFunction(names[i]);
        any = any || function != nullptr;
        out.Append(function);
    }
    return any;
}

// Sample code i stands for the point i / 65535 of the way through the domain. Over the domain [0,
// 1], an output of 0.25 gives 0.25 * 65535 + 0.5 = 16384.25 and is stored as 16384.
GTable<uint16_t> MakeCurveLookupTable(GFunction& function) {
    const GTable<double>& domain = function.GetDomain();
    const double d0 = domain.GetCount() >= 2 ? domain[0] : 0.0;
    const double d1 = domain.GetCount() >= 2 ? domain[1] : 1.0;
    const double step = (d1 - d0) / (kColorCurveLookupSize - 1);
    GTable<uint16_t> table;
    table.Resize(kColorCurveLookupSize);
    GTable<double> input;
    GTable<double> output;
    input.Resize(1);
    for (int32_t i = 0; i < kColorCurveLookupSize; ++i) {
        input[0] = i * step + d0;
        function.Evaluate(input, output);
        // A function that yields no output leaves the value as it was.
        const double y = output.GetCount() > 0 ? output[0] : input[0];
        // A domain of zero width has step 0; the entry is then 0 and the division is avoided. The
        // limits in the next statement come before the cast because a value outside 0 to 65535
        // would not fit the 16-bit entry.
        const double entry = step != 0 ? (y - d0) / step + 0.5 : 0.0;
        // Not (entry > 0) also catches a NaN.
        table[i] = !(entry > 0) ? 0 : entry >= 65535 ? 65535 : uint16_t(int32_t(entry));
    }
    return table;
}

bool GOVChangeColorCurve::GetChannelLookupTables(GOImageInterface& image,
                                                 GTable<const uint16_t*>& out) {
    GTable<GBuffer> names;
    GetCurveChannelNames(image.GetColorSpace(), names, false);
    bool any = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GFunction* function = GetChannelFunction(names[i]);
        if (function == nullptr) {
            out.Append(nullptr);
            continue;
        }
        // Channels that share one function object, for instance because only a combined curve
        // applies to them, also share one table, so its 65536 evaluations are done once.
        const uintptr_t key = reinterpret_cast<uintptr_t>(function);
        GTable<uint16_t>* table = mCaches->tables.Find(key);
        if (table == nullptr) {
            mCaches->tables.Set(key, MakeCurveLookupTable(*function));
            table = mCaches->tables.Find(key);
        }
        out.Append(table->GetElements());
        any = true;
    }
    return any;
}

// Works on the caller's copy of the colour and sets a new value only when at least one channel has
// a function. The caller has to store the colour back into its element when the result is true.
bool GOVChangeColorCurve::ApplyToColor(GOColorSpec& color) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (color.GetValue() == nullptr || space == nullptr)
        return false;
    if (space->GetType() == GOColorSpaceResource::kUncoloredTilingPattern) {
        // The value of an uncoloured tiling pattern is a colour in the base space, so the curves
        // are chosen for that space. Only the value is copied back; the pattern space of the
        // colour stays.
        GOColorSpec underlying(space->GetBaseSpace(), color.GetValue()->Clone());
        if (!ApplyToColor(underlying))
            return false;
        color.SetValue(underlying.GetValue()->Clone());
        return true;
    }
    // An Indexed value is a palette position, not a tone, and a curve would make it point at
    // another entry. The palette itself is changed in ChangeColorSpaceResource.
    if (space->GetType() & GOColorSpaceResource::kIndexed)
        return false;
    GTable<GFunction*> functions;
    if (!GetChannelFunctions(space, functions))
        return false;
    GTable<double> components;
    color.GetValue()->GetComponents(components);
    GTable<double> one;
    GTable<double> result;
    for (int32_t i = 0; i < components.GetCount() && i < functions.GetCount(); ++i) {
        if (functions[i] == nullptr)
            continue;
        one.Resize(1);
        one[0] = components[i];
        functions[i]->Evaluate(one, result);
        // Curve results are limited to 0..1, so 1.2 is stored as 1. Components without a function
        // skip this step and keep their exact value.
        components[i] = ColorCurveClamp(result.GetCount() > 0 ? result[0] : components[i]);
    }
    color.SetValue(std::make_unique<GOColorNValue>(components));
    return true;
}

bool GOVChangeColorCurve::HasNonDefaultDecode(GOImageInterface& image) {
    GTable<double> decode;
    if (!image.GetDecode(decode))
        return false;
    GTable<double> standard;
    image.GetDefaultDecode(standard);
    if (decode.GetCount() != standard.GetCount())
        return true;
    for (int32_t i = 0; i < decode.GetCount(); ++i) {
        // Written as a negated equality so that a NaN on either side counts as a difference and
        // sends the image to the curve filter.
        if (!(decode[i] == standard[i]))
            return true;
    }
    return false;
}

// Takes one of three routes: an image mask has only its stencil colour changed, plain packed
// samples go through 16-bit lookup tables, and the rest goes through a curve filter. Images of one
// bit per component, other than masks, are left unchanged.
bool GOVChangeColorCurve::ApplyToImage(GOImageInterface& image) {
    if (image.IsImageMask()) {
        GOColorSpec stencil(image.GetStencilColor());
        if (!ApplyToColor(stencil))
            return false;
        image.SetStencilColor(stencil);
        return true;
    }
    const int32_t bits = image.GetBitsPerComponent();
    if (bits < 2)
        return false;
    GOColorSpaceResource* space = image.GetColorSpace();
    if (space == nullptr)
        return false;
    // The tables work on raw sample codes. Codes that are palette positions, or that a Decode
    // array maps to other values, do not stand directly for tones, and depths above 16 bits exceed
    // the table's range.
    if ((space->GetType() & GOColorSpaceResource::kIndexed) || bits > 16 ||
        HasNonDefaultDecode(image)) {
        GTable<GFunction*> functions;
        if (!GetChannelFunctions(space, functions))
            return false;
        return image.ApplyFilter(std::make_unique<GOColorCurveFilter>(functions));
    }
    GTable<const uint16_t*> tables;
    if (!GetChannelLookupTables(image, tables))
        return false;
    const int32_t channels = tables.GetCount();
    // Samples the tables cannot follow component for component (the "None" colorants of a
    // DeviceN space, depths the remap does not pack) go through the curve filter instead.
    const bool packed = bits == 2 || bits == 4 || bits == 8 || bits == 16;
    // A depth of 12 bits, for example, takes this route, as does an image with four components but
    // only three named channels, where table i would no longer belong to component i.
    if (channels != image.GetComponentCount() || !packed) {
        GTable<GFunction*> functions;
        if (!GetChannelFunctions(space, functions))
            return false;
        return image.ApplyFilter(std::make_unique<GOColorCurveFilter>(functions));
    }
    std::unique_ptr<GInStream> decoded = image.OpenDecodedData(false);
    if (!decoded)
        return false;
    GTable<GAFilter> filters;
    image.GetFilters(filters);
    GTable<GAFilter> reversed;
    // The filters go to SetData in the opposite order to the one GetFilters gives: [A, B] is
    // passed as [B, A].
    for (int32_t i = filters.GetCount() - 1; i >= 0; --i)
        reversed.Append(filters[i]);
    const std::pair<int32_t, int32_t> size = image.GetSize();
    // Release gives up the unique_ptr's ownership, so that the stream has a single owner.
    GAutoPtr<GInStream> source(decoded.release());
    GImageChannelDataRemap remap(source, size, channels, bits, tables);
    image.SetData(remap, reversed, size, channels, bits, false, false);
    return true;
}

// Marks the content on top of the context stack as changed, if there is one, and logs the object
// type. The result 3 stands for a change, against the 0 that the element methods return for an
// untouched element.
int32_t GOVChangeColorCurve::Report(int32_t objectType) {
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    LogOwnStringID(GName("ObjectType"), objectType);
    return 3;
}

template <typename Element>
int32_t GOVChangeColorCurve::ChangePaint(Element& element, bool filled, bool stroked,
                                         int32_t objectType) {
    // A set flag already counts as a change, so the element is reported even if neither colour is
    // edited here. Reading it also clears it, which keeps it from being counted for the next
    // element.
    bool changed = GetProcessingStrategy().TestAndClearStop();
    if (filled) {
        GOColorSpec fill(element.GetFillColor());
        if (ApplyToColor(fill)) {
            element.SetFillColor(fill);
            changed = true;
        }
    }
    if (stroked) {
        GOColorSpec stroke(element.GetStrokeColor());
        if (ApplyToColor(stroke)) {
            element.SetStrokeColor(stroke);
            changed = true;
        }
    }
    return changed ? Report(objectType) : 0;
}

int32_t GOVChangeColorCurve::ChangePath(GOPath* path) {
    return path != nullptr ? ChangePaint(*path, path->IsFilled(), path->IsStroked(),
                                          kColorCurveLineArtType) : 0;
}

int32_t GOVChangeColorCurve::ChangeText(GOText* text) {
    return text != nullptr ? ChangePaint(*text, text->IsTextFilled(), text->IsTextStroked(),
                                          kColorCurveTextType) : 0;
}

int32_t GOVChangeColorCurve::ChangeInlineImage(GOInlineImage* image) {
    if (image == nullptr)
        return 0;
    // When the flag is set the samples are left alone and only the report is made; applying the
    // curves as well would add them on top of a change already counted.
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    const bool changed = !replaced && ApplyToImage(*image);
    return replaced || changed ? Report(kColorCurveImageType) : 0;
}

int32_t GOVChangeColorCurve::ChangeImage(GOImage* image) {
    if (image == nullptr)
        return 0;
    if (GetProcessingStrategy().TestAndClearStop())
        return Report(kColorCurveImageType);
    // Another placement of the same image takes the image changed the first time.
    const GOImageConversionKey key(*image);
    if (GSharedObject<GOResource>* cached = mCaches->images.Find(key)) {
        image->SetResource(cached->Get());
        return Report(kColorCurveImageType);
    }
    // Holding the old resource keeps its address from being reused during the change, so the
    // pointer comparison below reliably shows whether a new resource was put in.
    const GSharedObject<GOResource> before(image->GetResource());
    if (!ApplyToImage(*image))
        return 0;
    GOResource* after = image->GetResource();
    // Masks are kept out of the cache because their change lies in the stencil colour, which a
    // cached resource would not carry to another placement. An unchanged resource is not stored
    // either.
    if (!image->IsImageMask() && after != nullptr && after != before.Get())
        mCaches->images.Set(key, GSharedObject<GOResource>(after));
    return Report(kColorCurveImageType);
}

// Handles Indexed spaces only, by running the palette through the curves and substituting the new
// space for the old one. Nothing is logged here; the elements that use the space do that through
// Report.
int32_t GOVChangeColorCurve::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    auto* indexed = dynamic_cast<GOIndexedSpace*>(space);
    if (indexed == nullptr || !(space->GetType() & GOColorSpaceResource::kIndexed))
        return 0;
    GTable<GFunction*> functions;
    if (!GetChannelFunctions(space, functions))
        return 0;
    GOColorCurveFilter filter(functions);
    GOColorSpaceResource* filtered = indexed->FilterPalette(filter);
    // A null result or the same space back means there is nothing to substitute.
    if (filtered == nullptr || filtered == space)
        return 0;
    GetProcessingStrategy().TranslateObject(space, filtered, false);
    return 3;
}

// Converts the shading with all channel functions combined into one, builds a resource from the
// converted object and substitutes it. If any of these steps yields nothing, the old shading stays
// and the result is 0.
int32_t GOVChangeColorCurve::ChangeShadingResource(GOShadingResource* shading) {
    if (shading == nullptr)
        return 0;
    GOColorSpaceResource* space = shading->GetColorSpace();
    GTable<GFunction*> functions;
    if (space == nullptr || !GetChannelFunctions(space, functions))
        return 0;
    GAObject converted;
    ConvertShading(converted, *shading, *space, new GOCombinedColorCurvesFunction(functions), true);
    if (!converted.IsValid() || converted.IsNull())
        return 0;
    GOResource* replacement = GOObjectFactory::Instance()->GetShadingResource(converted);
    if (replacement == nullptr)
        return 0;
    // Keeps the new resource alive until the strategy has been told of the substitution.
    const GSharedObject<GOResource> hold(replacement);
    GetProcessingStrategy().TranslateObject(shading, replacement, false);
    return 3;
}

// The colours were already handled in ChangeShadingResource, so all that is left for the element
// is to report the change when the flag is set.
int32_t GOVChangeColorCurve::ChangeShading(GOShading*) {
    return GetProcessingStrategy().TestAndClearStop() ? Report(kColorCurveShadingType) : 0;
}

void CreateChangeColorCurve(GOVisitorRegistration&) {
    for (int32_t id : {4809, 4810, 4811, 4812, 4813, 4794})
        Register(new GOVChangeColorCurve(id));
}
