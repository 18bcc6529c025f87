/*
 * Moves paths, text, images and shadings to copies of their colour spaces that have DeviceCMYK as
 * alternate, and leaves the tint values as they are. The Change methods pass an element's space to
 * ConvertSpace, which looks in mCache, then rebuilds the space by its type and calls itself for
 * the space underneath. A null result means that the space stays, and the caller then changes
 * nothing for it. Edits go to a new array or a clone, because other elements may use the source
 * space. PrepareRun and FinishRun empty the cache, so no entry passes from one run to the next.
 */
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/functions/GSampledFunction.h"
#include "graphics/objectcolour/GOColorConvertorFunction.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GODeviceNSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kAltToCMYKName = 492720;
const int32_t kAltToCMYKMessage = 4308495;
const uint32_t kAltToCMYKFlags = 4096;
const int32_t kAltToCMYKModifies = 4;
const int32_t kAltToCMYKSoftMaskKind = 10;
const int32_t kAltToCMYKIntent = 3;

using AltSpace = GOVChangeConvertAltToCMYK::Space;

// A new indirect array in the space's document with the space's elements, so that the copy can
// change without touching the space.
GAArray AltToCMYKCopyArray(GOColorSpaceResource& space) {
    const GAArray source(space.GetPDFObject());
    GAArray copy(source.GetDoc(), GAObjectImp::kCreateIndirect);
    for (int32_t i = 0; i < source.GetCount(); ++i) {
        GAObject element = source.Get(i);
        // Direct elements belong to the space's array: the copy takes copies of them.
        if (element.GetImp() != nullptr && !element.GetImp()->IsIndirect()) {
            GAShallowCloneStrategy shallow;
            element.Clone(shallow, source.GetDoc());
        }
        // An indirect element goes in as it is, so both arrays then refer to one object. A lookup
        // stream of an Indexed space, for instance, is shared and must not be edited through the
        // copy.
        copy.Append(element);
    }
    return copy;
}

// Callers cast the result to the class they expect; when the cast fails they drop the copy and the
// old space stays in use.
AltSpace AltToCMYKSpaceOf(const GAObject& array) {
    return AltSpace(GOObjectFactory::Instance()->GetColorSpaceResource(array, false));
}

// An Indexed space is rebuilt only over one of these two types; over DeviceRGB, for example, there
// is no alternate to replace.
bool AltToCMYKIsSpecial(const GOColorSpaceResource& space) {
    const int32_t type = space.GetType();
    return type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN;
}

// A copy of the shading pattern, with a shading of its own, painting in the converted space.
AltSpace AltToCMYKShadingPattern(GOColorSpaceResource& space, GOColorSpaceResource& converted) {
    auto* pattern = dynamic_cast<GOShadingColorSpace*>(&space);
    if (pattern == nullptr)
        return AltSpace();
    GOCloneStrategyDeepRes strategy(converted.GetPDFObject().GetDoc(), true);
    const AltSpace copy(dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(pattern)));
    // The new space goes into the clone's shading, never into the original's. If the clone is no
    // shading pattern or refuses the space, it is dropped and the caller keeps the old pattern.
    auto* target = dynamic_cast<GOShadingColorSpace*>(copy.Get());
    if (target == nullptr || !target->SetShadingColorSpace(&converted))
        return AltSpace();
    return copy;
}

// A new uncoloured tiling space with the same pattern over [/Pattern converted].
AltSpace AltToCMYKTilingPattern(GOColorSpaceResource& space, GOColorSpaceResource& converted) {
    auto* tiling = dynamic_cast<GOUncoloredTilingColorSpace*>(&space);
    if (tiling == nullptr)
        return AltSpace();
    GOColorSpaceResource* patternSpace =
        GOObjectFactory::CreatePatternSpace(converted.GetPDFObject().GetDoc(), converted);
    if (patternSpace == nullptr)
        return AltSpace();
    const AltSpace copy(GOObjectFactory::Instance()->CreateUncoloredTilingSpace(patternSpace));
    auto* target = dynamic_cast<GOUncoloredTilingColorSpace*>(copy.Get());
    if (target == nullptr)
        return AltSpace();
    // Both tiling spaces refer to the same cell, as only the space of the selecting colour
    // differs. A space without a cell gives a copy without one.
    if (GOColorSpaceResource* cell = tiling->GetPattern())
        target->SetPattern(cell);
    return copy;
}

// T must be the type that LoadSettings later asks for: the bool stored here is read back with
// GetValueAs<bool>.
template <class T>
GSharedObject<GValueImp> AltToCMYKValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace

// Equal keys hash alike, because operator== also compares only the address and the image flag. A
// space at 0x1000 gives 0x1000 for paint and 0x1001 for images. Two separate space objects with
// the same content are different keys and are converted separately.
uint32_t GOVChangeConvertAltToCMYK::Key::Hash() const {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(space.Get())) ^ (image ? 1u : 0u);
}

// The grid has samples-to-the-power-n points, so the count per input falls as n grows to keep the
// function small: 256 for one input, 16 x 16 = 256 for two, 6 x 6 x 6 = 216 for three, 4^4 = 256
// for four, 3^5 = 243 for five and 3^6 = 729 for six. From seven inputs on the minimum of 2
// applies, which gives 2^7 = 128 points. Entry 0 of the table only aligns the index with n.
int32_t GOVChangeConvertAltToCMYK::SamplesPerInput(int32_t n) {
    static const int32_t kSamples[] = {2, 256, 16, 6, 4, 3, 3};
    return n >= 1 && n <= 6 ? kSamples[n] : 2;
}

GSharedObject<GOFunction> BuildCMYKTintTransform(const GADoc& doc, GOColorSpaceResource& space,
                                                 int32_t kind) {
    // Without colour settings the conversion is unmanaged, uses the fallback intent and has no
    // black point compensation.
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    const bool images = kind == GOVChangeConvertAltToCMYK::kImage;
    const bool managed = settings && settings->ResolveSettingFlag(
                                         images ? GCColorManipulation::kObjectClassImage : kind);
    const int32_t resolved = settings ? settings->ResolveSettingValue(!images) : 0;
    const bool blackPoint = settings && settings->ResolveBlackPointCompensation();
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // A resolved value of 0 counts as not set, and kAltToCMYKIntent takes its place.
    GOColorConvertorFunction conversion(
        space, *factory->GetDeviceCMYKSpace(), managed, resolved != 0 ? resolved : kAltToCMYKIntent,
        blackPoint, GTable<GSharedObject<GOFunction>>(), nullptr, nullptr, kind, true);
    // The grid needs one size per input. A space with three colourants gives sizes {6, 6, 6},
    // hence 216 points with four CMYK values each, 864 samples in all. A space that is not uniform
    // leaves the table empty.
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    const int32_t n = uniform != nullptr ? uniform->GetComponentCount() : 0;
    GTable<int32_t> sizes;
    for (int32_t i = 0; i < n; ++i)
        sizes.Append(GOVChangeConvertAltToCMYK::SamplesPerInput(n));
    GSampledFunction sampled(conversion, sizes);
    return GSharedObject<GOFunction>(factory->CreateSampledFunction(doc, sampled));
}

// The soft mask kind is removed after all contents are added; in the other order it would come
// back in. PublishDefaults reads mIgnoreGray, which the initialiser list has set by then.
GOVChangeConvertAltToCMYK::GOVChangeConvertAltToCMYK(bool ignoreGray)
    : mIgnoreGray(ignoreGray), mCache(5) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    mStrategy.RemoveKinds(GOObjectKindSet(kAltToCMYKSoftMaskKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kAltToCMYKFlags);
}

// The depth starts at 0 even if the other object is in the middle of a conversion, since the
// nesting belongs to the calls running on that object.
GOVChangeConvertAltToCMYK::GOVChangeConvertAltToCMYK(const GOVChangeConvertAltToCMYK& other)
    : GOVDefaultChange(other), mIgnoreGray(other.mIgnoreGray), mCache(other.mCache), mDepth(0) {}

GOVChangeConvertAltToCMYK::~GOVChangeConvertAltToCMYK() = default;

GOVisitorBase* GOVChangeConvertAltToCMYK::Clone() const {
    return new GOVChangeConvertAltToCMYK(*this);
}

int32_t GOVChangeConvertAltToCMYK::GetVersion() const {
    return 2;
}

int32_t GOVChangeConvertAltToCMYK::ModificationFlags() const {
    return kAltToCMYKModifies;
}

void GOVChangeConvertAltToCMYK::GetName(GString& out) const {
    LookupLocalizedString(kAltToCMYKName, out);
}

void GOVChangeConvertAltToCMYK::GetDescription(GString& out) const {
    GetName(out);
}

// The tag and version 2 are written only when gray is ignored. Otherwise the record has no tag and
// says version 1, which ReadSettings takes as false.
void GOVChangeConvertAltToCMYK::WriteSettings(const GOTaggedRecord& record) const {
    if (mIgnoreGray)
        record.WriteBool(kIgnoreGrayTag, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mIgnoreGray ? 2 : 1});
}

// Version 1 short-circuits to false without looking for the tag. From version 2 on, the tag must
// be present and hold true. Publishing afterwards keeps the named setting equal to the member.
bool GOVChangeConvertAltToCMYK::ReadSettings(const GOTaggedRecord& record) {
    bool flag = false;
    mIgnoreGray = ReadVersions(record) > 1 && record.ReadBool(kIgnoreGrayTag, flag) && flag;
    PublishValues();
    return true;
}

void GOVChangeConvertAltToCMYK::PublishDefaults() {
    DeclareSetting(GBuffer("IgnoreGray"), AltToCMYKValue(mIgnoreGray));
}

void GOVChangeConvertAltToCMYK::PublishValues() {
    SetSetting(GBuffer("IgnoreGray"), AltToCMYKValue(mIgnoreGray));
}

// A setting that is absent or of another type leaves the member as it was.
void GOVChangeConvertAltToCMYK::LoadSettings() {
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer("IgnoreGray")).Get()))
        mIgnoreGray = *flag;
}

void GOVChangeConvertAltToCMYK::ConfigurationCreated() {
    SetMessage(kAltToCMYKMessage);
}

// Converted spaces are made in the document of their source and depend on the settings in force,
// so entries of an earlier run must not be found again.
void GOVChangeConvertAltToCMYK::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    mCache = GDict<Key, Space>(5);
}

void GOVChangeConvertAltToCMYK::FinishRun() {
    mCache = GDict<Key, Space>(5);
    GOVDefaultChange::FinishRun();
}

// A missing alternate counts as kept, so the space is not converted. The test goes by type alone:
// a calibrated or ICC-based alternate is replaced whatever its number of components, and
// DeviceGray is spared only with mIgnoreGray.
bool GOVChangeConvertAltToCMYK::KeepsAlternate(GOColorSpaceResource* alternate) const {
    if (alternate == nullptr)
        return true;
    const int32_t type = alternate->GetType();
    return type == GOColorSpaceResource::kDeviceCMYK ||
           (mIgnoreGray && type == GOColorSpaceResource::kDeviceGray);
}

// Returns null, and creates nothing, when the alternate is to be kept. ConvertDeviceN also calls
// this directly for its colourants, and those results do not pass through mCache.
AltSpace GOVChangeConvertAltToCMYK::ConvertSeparation(GOColorSpaceResource& space, int32_t kind) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (special == nullptr || KeepsAlternate(special->GetAlternateSpace().Get()))
        return AltSpace();
    const GAArray copy = AltToCMYKCopyArray(space);
    const AltSpace converted = AltToCMYKSpaceOf(copy);
    auto* target = dynamic_cast<GOSpecialColorSpace*>(converted.Get());
    if (target == nullptr)
        return AltSpace();
    // Sampling reads the original space and not the copy, because the copy is about to lose the
    // alternate and tint function that define the colour to match.
    const GSharedObject<GOFunction> tint = BuildCMYKTintTransform(copy.GetDoc(), space, kind);
    target->SetAlternateSpace(GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    target->SetTintTransform(tint.Get());
    return converted;
}

// Two things can call for a new space: a Separation among the colourant definitions that needs
// converting, or the alternate of the DeviceN space itself. Either one is enough; with neither,
// the result is null. The colourants are converted first, since their number decides whether a
// copy is needed at all.
AltSpace GOVChangeConvertAltToCMYK::ConvertDeviceN(GOColorSpaceResource& space, int32_t kind) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (special == nullptr)
        return AltSpace();
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    GTable<AltSpace> colorants;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GOColorSpaceResource* colorant = special->GetColorantSpace(names[i]);
        if (colorant == nullptr || colorant->GetType() != GOColorSpaceResource::kSeparation)
            continue;
        const AltSpace converted = ConvertSeparation(*colorant, kind);
        if (!converted.IsNull())
            colorants.Append(converted);
    }
    const bool keep = KeepsAlternate(special->GetAlternateSpace().Get());
    if (colorants.GetCount() == 0 && keep)
        return AltSpace();
    GAArray copy = AltToCMYKCopyArray(space);
    // The attributes are the copy's own, so that their changes leave the space alone.
    const GAArray source(space.GetPDFObject());
    // A DeviceN array holds the type, names, alternate and tint transform at 0 to 3, with the
    // optional attributes at 4. An array of four elements therefore has nothing to copy here.
    if (source.GetCount() > 4 && source.Get(4).GetType() == GAObjectImp::kDict) {
        GADict attributes(copy.GetDoc(), GAObjectImp::kCreateDirect);
        GAShallowCloneStrategy shallow;
        attributes.CopyEntriesFrom(source.GetDict(4), shallow);
        const GADict definitions = attributes.HasKey(GName("Colorants"))
                                       ? attributes.GetDict(GName("Colorants"))
                                       : GADict();
        // A shallow copy of the attributes may still share this inner dictionary with the source,
        // so it is copied as well before AddColorant runs on the new space.
        if (definitions.IsValid() && !definitions.IsNull()) {
            GADict own(copy.GetDoc(), GAObjectImp::kCreateDirect);
            own.CopyEntriesFrom(definitions, shallow);
            attributes.Put(GName("Colorants"), own);
        }
        // These entries go only when the alternate is replaced. Process names a colour space of
        // its own that need not agree with the new alternate, and the NChannel subtype builds on
        // such entries. Another subtype stays.
        if (!keep) {
            attributes.Remove(GName("Process"));
            attributes.Remove(GName("MixingHints"));
            if (attributes.HasKey(GName("Subtype")) &&
                attributes.GetName(GName("Subtype")).GetValue() == GBuffer("NChannel"))
                attributes.Remove(GName("Subtype"));
        }
        copy.Put(4, attributes);
    }
    const AltSpace converted = AltToCMYKSpaceOf(copy);
    auto* target = dynamic_cast<GODeviceNSpace*>(converted.Get());
    if (target == nullptr)
        return AltSpace();
    for (int32_t i = 0; i < colorants.GetCount(); ++i)
        target->AddColorant(*colorants[i]);
    // If only colourants were converted, the copy keeps the alternate and tint function it took
    // over from the original array.
    if (!keep) {
        const GSharedObject<GOFunction> tint = BuildCMYKTintTransform(copy.GetDoc(), space, kind);
        target->SetAlternateSpace(GOObjectFactory::Instance()->GetDeviceCMYKSpace());
        target->SetTintTransform(tint.Get());
    }
    return converted;
}

// Works from the outside in: an Indexed space over a Separation with an RGB alternate enters at
// depth 1, converts the Separation at depth 2, then rebuilds itself around the result. If the
// inner call returns null, the outer space stays too. The image flag is part of the key because
// images resolve their colour settings separately.
AltSpace GOVChangeConvertAltToCMYK::ConvertSpace(GOColorSpaceResource& space, int32_t kind) {
    const Key key{AltSpace(&space), kind == kImage};
    if (const AltSpace* cached = mCache.Find(key))
        return *cached;
    // Spaces nest through bases and shadings; a damaged file may lead back to the space.
    if (mDepth >= GOTilingBaseSpace::kMaxBaseDepth)
        return AltSpace();
    // The prefix increment returns mDepth itself, so the reference is bound to the member and the
    // destructor lowers it again on every way out, exceptions included. At the limit the call
    // returns null, and each enclosing space then stays as it is.
    struct Nesting {
        int32_t& depth;
        explicit Nesting(int32_t& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(mDepth);
    AltSpace converted;
    switch (space.GetType()) {
    case GOColorSpaceResource::kIndexed: {
        GOColorSpaceResource* base = space.GetBaseSpace();
        if (base == nullptr || base == &space || !AltToCMYKIsSpecial(*base))
            break;
        const AltSpace newBase = ConvertSpace(*base, kind);
        if (newBase.IsNull())
            break;
        const AltSpace indexed = AltToCMYKSpaceOf(AltToCMYKCopyArray(space));
        if (auto* copy = dynamic_cast<GOIndexedSpace*>(indexed.Get())) {
            // The lookup table needs no change: its entries are tints of the base, and the new
            // base has the same colourants in the same order.
            copy->SetBaseSpace(newBase.Get());
            converted = indexed;
        }
        break;
    }
    case GOColorSpaceResource::kSeparation:
        converted = ConvertSeparation(space, kind);
        break;
    case GOColorSpaceResource::kDeviceN:
        converted = ConvertDeviceN(space, kind);
        break;
    case GOColorSpaceResource::kShadingPattern: {
        auto* pattern = dynamic_cast<GOShadingColorSpace*>(&space);
        GOColorSpaceResource* painted = pattern ? pattern->GetShading()->GetColorSpace() : nullptr;
        if (painted == nullptr || painted == &space)
            break;
        // The space inside the pattern is converted as a shading, whatever element selects the
        // pattern.
        const AltSpace newSpace = ConvertSpace(*painted, kShading);
        if (!newSpace.IsNull())
            converted = AltToCMYKShadingPattern(space, *newSpace);
        break;
    }
    case GOColorSpaceResource::kUncoloredTilingPattern: {
        GOColorSpaceResource* base = space.GetBaseSpace();
        if (base == nullptr || base == &space)
            break;
        const AltSpace newBase = ConvertSpace(*base, kind);
        if (!newBase.IsNull())
            converted = AltToCMYKTilingPattern(space, *newBase);
        break;
    }
    default:
        break;
    }
    // Null results are not stored, so a space that stays is examined again at its next use.
    if (!converted.IsNull())
        mCache.Set(key, converted);
    return converted;
}

namespace {

// The colour in the converted space, its value kept.
GOColorSpec AltToCMYKInSpace(const GOColorSpec& colour, GOColorSpaceResource* space) {
    // The value stays valid because the converted space has the same components; a tint of 0.5 is
    // still 0.5 and only its way to CMYK differs.
    GOColorSpec moved(colour);
    moved.SetColorSpace(space);
    return moved;
}

// The cell of an uncoloured pattern paints in the colour that selects the pattern, which is
// converted where it is used; the cell itself holds no colour.
bool AltToCMYKInUncolouredCell() {
    auto* cell = dynamic_cast<GOTilingPatternContent*>(GOContextStack::TopContent());
    return cell != nullptr && !cell->IsColored();
}

// Marks the content on top of the context stack as changed and counts one instance, even if both
// fill and stroke were converted. The Change methods return its 3 for a change and 0 for none.
int32_t AltToCMYKReport(GOVChangeConvertAltToCMYK& fix, bool changed) {
    if (!changed)
        return 0;
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    fix.AddOwnInstance();
    return 3;
}

} // namespace

// Only paints in use are converted, so the stroke space of a path that is just filled stays. Fill
// and stroke in the same space ask with the same key and get the same copy from the cache.
int32_t GOVChangeConvertAltToCMYK::ChangePath(GOPath* path) {
    if (path == nullptr || AltToCMYKInUncolouredCell())
        return 0;
    bool changed = false;
    if (path->IsFilled() && path->GetFillColor().GetColorSpace() != nullptr) {
        const AltSpace space = ConvertSpace(*path->GetFillColor().GetColorSpace(), kPath);
        if (!space.IsNull()) {
            path->SetFillColor(AltToCMYKInSpace(path->GetFillColor(), space.Get()));
            changed = true;
        }
    }
    if (path->IsStroked() && path->GetStrokeColor().GetColorSpace() != nullptr) {
        const AltSpace space = ConvertSpace(*path->GetStrokeColor().GetColorSpace(), kPath);
        if (!space.IsNull()) {
            path->SetStrokeColor(AltToCMYKInSpace(path->GetStrokeColor(), space.Get()));
            changed = true;
        }
    }
    return AltToCMYKReport(*this, changed);
}

// Works as ChangePath does, with the text's own fill and stroke state and the kText kind.
int32_t GOVChangeConvertAltToCMYK::ChangeText(GOText* text) {
    if (text == nullptr || AltToCMYKInUncolouredCell())
        return 0;
    bool changed = false;
    if (text->IsTextFilled() && text->GetFillColor().GetColorSpace() != nullptr) {
        const AltSpace space = ConvertSpace(*text->GetFillColor().GetColorSpace(), kText);
        if (!space.IsNull()) {
            text->SetFillColor(AltToCMYKInSpace(text->GetFillColor(), space.Get()));
            changed = true;
        }
    }
    if (text->IsTextStroked() && text->GetStrokeColor().GetColorSpace() != nullptr) {
        const AltSpace space = ConvertSpace(*text->GetStrokeColor().GetColorSpace(), kText);
        if (!space.IsNull()) {
            text->SetStrokeColor(AltToCMYKInSpace(text->GetStrokeColor(), space.Get()));
            changed = true;
        }
    }
    return AltToCMYKReport(*this, changed);
}

int32_t GOVChangeConvertAltToCMYK::ChangeImageInterface(GOImageInterface* image) {
    if (image == nullptr || image->GetColorSpace() == nullptr)
        return 0;
    const AltSpace space = ConvertSpace(*image->GetColorSpace(), kImage);
    if (space.IsNull())
        return 0;
    // The samples are not touched, since they are tints or indices that mean the same in the
    // converted space.
    image->SetColorSpace(space.Get());
    return AltToCMYKReport(*this, true);
}

int32_t GOVChangeConvertAltToCMYK::ChangeShading(GOShading* shading) {
    if (shading == nullptr || shading->GetColorSpace() == nullptr)
        return 0;
    const AltSpace space = ConvertSpace(*shading->GetColorSpace(), kShading);
    // A result that is not uniform is not given to the shading, which then keeps its space and is
    // not reported.
    if (space.IsNull() || !space->IsUniform())
        return 0;
    shading->SetColorSpace(space.Get());
    return AltToCMYKReport(*this, true);
}

// The registered instance starts with gray alternates included in the conversion; stored settings
// can change that.
void CreateChangeConvertAltToCMYK(GOVisitorRegistration&) {
    Register(new GOVChangeConvertAltToCMYK(false));
}
