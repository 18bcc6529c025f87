/*
 * Changes the colorants of Separation and DeviceN colours in paths, text, images and shadings by
 * rules keyed by colorant name; DeviceGray and DeviceCMYK take part as a Black separation and a
 * process DeviceN space. PrepareRun has to come first: it turns mRules into mResolved, whose
 * spaces belong to the current document. Each element method then finds a remappable space and
 * asks ResolveSpace for the new space and the colorant map. Values are carried over unchanged
 * where the channels still correspond, and converted otherwise. New spaces and images are shared
 * through mSpaces and mImages, which last for one run.
 */
#include "visitors/colour/GOVChangeDeviceNRemap.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOChannelRemap.h"
#include "graphics/objectcolour/GOColorInvertingFilter.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTintValue.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrValueColorSpace.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <climits>

namespace {

const int32_t kDeviceNRemapName = 410340;
const int32_t kDeviceNRemapMessage = 4309527;
const uint32_t kDeviceNRemapFlags = 4096;
const int32_t kDeviceNRemapChanged = 3;
const int32_t kDeviceNRemapPaintModeTag = 1;
const int32_t kDeviceNRemapCountTag = 2;
const int32_t kDeviceNRemapFirstRuleTag = 10;
const int32_t kDeviceNRemapRuleTags = 11;
const GName kDeviceNRemapActual("ActualColorSpace");
const GName kDeviceNRemapRequired("RequiredColorSpace");

// Each rule owns a block of eleven tags that starts at 10, of which fields 0 to 7 are used. Rule 0
// starts at 10 and rule 1 at 21, and the space of rule 2 (field 7) is at 10 + 22 + 7 = 39.
int32_t DeviceNRemapTag(int32_t rule, int32_t field) {
    return kDeviceNRemapFirstRuleTag + kDeviceNRemapRuleTags * rule + field;
}

// Without a current document this is an empty GADoc, and PrepareRun then resolves no rules.
GADoc DeviceNRemapCurrentDoc() {
    GODocument* document = GOContextStack::CurrentDocument();
    return document != nullptr ? document->GetPDFDoc() : GADoc();
}

// False also when the space's document has been closed.
bool DeviceNRemapInDocument(const GOColorSpaceResource& space, const GADoc& doc) {
    try {
        return space.GetPDFObject().GetDoc() == doc;
    } catch (const GException&) {
        return false;
    }
}

// These overloads give ChangeElement one spelling for tests that paths and text name differently.
bool DeviceNRemapFilled(const GOPath& path) {
    return path.IsFilled();
}
bool DeviceNRemapFilled(const GOText& text) {
    return text.IsTextFilled();
}
bool DeviceNRemapStroked(const GOPath& path) {
    return path.IsStroked();
}
bool DeviceNRemapStroked(const GOText& text) {
    return text.IsTextStroked();
}

// The uncoloured pattern space of the source, its underlying colours in the given space.
GOColorSpaceResource* DeviceNRemapPatternSpace(GOColorSpaceResource& source,
                                               GOColorSpaceResource& underlying) {
    auto* tiling = dynamic_cast<GOUncoloredTilingColorSpace*>(&source);
    if (tiling == nullptr)
        return nullptr;
    const GADoc doc = source.GetPDFObject().GetDoc();
    // The space is built in two layers: a pattern space over the new underlying colours, then the
    // uncoloured tiling space around it.
    GOColorSpaceResource* patternSpace = GOObjectFactory::CreatePatternSpace(doc, underlying);
    if (patternSpace == nullptr)
        return nullptr;
    GOColorSpaceResource* wrapped =
        GOObjectFactory::Instance()->CreateUncoloredTilingSpace(patternSpace);
    auto* wrappedTiling = dynamic_cast<GOUncoloredTilingColorSpace*>(wrapped);
    if (wrappedTiling == nullptr)
        return nullptr;
    // The new space needs the source's pattern as well, so that the same tile is painted and only
    // its colour differs.
    if (GOColorSpaceResource* pattern = tiling->GetPattern())
        wrappedTiling->SetPattern(pattern);
    return wrapped;
}

GTable<GBuffer> DeviceNRemapNames(GOColorSpaceResource& space) {
    GTable<GBuffer> names;
    // After a failed read the table is emptied again, so callers see either the full list of names
    // or none. ResolveSpace takes an empty list as a space it cannot remap.
    if (!ReadColorantNames(&space, names))
        names = GTable<GBuffer>();
    return names;
}

} // namespace

GOVChangeDeviceNRemap::GOVChangeDeviceNRemap(const RuleTable& rules, int32_t paintMode)
    : mRules(rules), mPaintMode(paintMode) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Must follow AddKinds, since the soft mask kind is taken out of the set just added.
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    ApplyPaintMode();
    SetID(kVisitorID);
    SetFlags(kDeviceNRemapFlags);
}

// The two caches and the process and Black spaces are not copied; PrepareRun of the copy makes its
// own.
GOVChangeDeviceNRemap::GOVChangeDeviceNRemap(const GOVChangeDeviceNRemap& other)
    : GOVDefaultChange(other), mRules(other.mRules), mPaintMode(other.mPaintMode),
      mResolved(other.mResolved), mChanged(other.mChanged) {}

GOVChangeDeviceNRemap::~GOVChangeDeviceNRemap() = default;

// Must be called again whenever mPaintMode changes, as the strategy keeps its own two switches.
// With kFillOnly only fill spaces are offered, with kFillAndStroke both.
void GOVChangeDeviceNRemap::ApplyPaintMode() {
    mStrategy.SetOfferStrokeColorSpaces(mPaintMode != kFillOnly);
    mStrategy.SetOfferFillColorSpaces(mPaintMode != kStrokeOnly);
}

GOVisitorBase* GOVChangeDeviceNRemap::Clone() const {
    return new GOVChangeDeviceNRemap(*this);
}

int32_t GOVChangeDeviceNRemap::GetVersion() const {
    return 1;
}

void GOVChangeDeviceNRemap::GetName(GString& out) const {
    LookupLocalizedString(kDeviceNRemapName, out);
}

void GOVChangeDeviceNRemap::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeDeviceNRemap::ConfigurationCreated() {
    SetMessage(kDeviceNRemapMessage);
}

void GOVChangeDeviceNRemap::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kDeviceNRemapPaintModeTag, mPaintMode);
    record.WriteLong(kDeviceNRemapCountTag, mRules.Count());
    int32_t i = 0;
    // Slots of the table may have gaps, so i counts the rules separately. The reader relies on
    // unbroken numbers because it stops at the first rule that is not there.
    for (int32_t slot = mRules.Next(0); slot >= 0; slot = mRules.Next(slot + 1), ++i) {
        const GODeviceNRemapRule& rule = mRules.ValueAt(slot);
        record.WriteString(DeviceNRemapTag(i, 0), mRules.KeyAt(slot), true);
        record.WriteLong(DeviceNRemapTag(i, 1), rule.kind);
        record.WriteString(DeviceNRemapTag(i, 2), rule.name, true);
        // The four CMYK parts take fields 3 to 6.
        for (int32_t c = 0; c < 4; ++c)
            record.WriteDouble(DeviceNRemapTag(i, 3 + c), rule.cmyk[c]);
        // Field 7 is simply left out for a rule without a space; the rule itself is already
        // written and counted.
        if (rule.space.IsNull())
            continue;
        // The record can only refer to objects of its own document, so the space is cloned into it
        // first.
        GOCloneStrategyDeepRes strategy(record.GetDoc(), false);
        GOResource* copy = strategy.CloneResource(rule.space.Get());
        if (copy == nullptr)
            continue;
        // Keeps the clone alive until its object is in the record and lets go of it afterwards.
        const GSharedObject<GOResource> hold(copy);
        record.Set(DeviceNRemapTag(i, 7), copy->GetPDFObject());
    }
}

bool GOVChangeDeviceNRemap::ReadSettings(const GOTaggedRecord& record) {
    mRules = RuleTable();
    int32_t mode = kFillAndStroke;
    // A record without a paint mode means both fill and stroke.
    mPaintMode = record.ReadLong(kDeviceNRemapPaintModeTag, mode) ? mode : kFillAndStroke;
    ApplyPaintMode();
    int32_t count = 0;
    record.ReadLong(kDeviceNRemapCountTag, count);
    // A stored count is trusted only as far as the rules are there.
    const int32_t maxRules = (INT32_MAX - kDeviceNRemapFirstRuleTag) / kDeviceNRemapRuleTags - 1;
    // The bound keeps the tag arithmetic inside 32 bits. The limit comes to 195225784, so the last
    // index is 195225783 and its highest used tag is 10 + 11 * 195225783 + 7 = 2147483630, just
    // below INT32_MAX.
    for (int32_t i = 0; i < count && i < maxRules; ++i) {
        GBuffer colorant;
        if (!record.ReadString(DeviceNRemapTag(i, 0), colorant))
            break;
        GODeviceNRemapRule rule;
        int32_t kind = 0;
        // A field that cannot be read leaves the default of the new rule in place.
        if (record.ReadLong(DeviceNRemapTag(i, 1), kind))
            rule.kind = kind;
        GBuffer name;
        if (record.ReadString(DeviceNRemapTag(i, 2), name))
            rule.name = name;
        for (int32_t c = 0; c < 4; ++c) {
            double number = 0;
            if (record.ReadDouble(DeviceNRemapTag(i, 3 + c), number))
                rule.cmyk[c] = number;
        }
        GAObject spaceObject;
        if (record.Get(DeviceNRemapTag(i, 7), spaceObject) && spaceObject.IsValid() &&
            !spaceObject.IsNull()) {
            GOColorSpaceResource* space =
                GOObjectFactory::Instance()->GetColorSpaceResource(spaceObject, false);
            const GSharedObject<GOColorSpaceResource> hold(space);
            // Only a Separation is accepted, because ResolveSpace maps the colorant to channel 0
            // of this space. Any other space leaves the rule without one, and PrepareRun then
            // skips a kToSpace rule.
            if (space != nullptr && space->GetType() == GOColorSpaceResource::kSeparation)
                rule.space = hold;
        }
        mRules.Set(colorant, rule);
    }
    return true;
}

// Rules are resolved once per run, so that elements sharing a colorant also share its target
// space. It returns early without a valid document, leaving mResolved empty.
void GOVChangeDeviceNRemap::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    mChanged = false;
    // The spaces and images of an earlier run answered for its rules and its document.
    mSpaces.clear();
    mImages = GDict<GOImageConversionKey, GSharedObject<GOResource>>();
    mResolved = RuleTable();
    const GADoc doc = DeviceNRemapCurrentDoc();
    if (!doc.IsValid())
        return;
    // The two helper spaces outlive a run and are built again only when they belong to another
    // document or to one that has been closed.
    if (mProcessSpace.IsNull() || !DeviceNRemapInDocument(*mProcessSpace, doc)) {
        mProcessSpace =
            GSharedObject<GOColorSpaceResource>(GOObjectFactory::CreateProcessDeviceNSpace(doc));
        // A full tint of this separation equals CMYK 0, 0, 0, 1, so gray can be expressed as a
        // tint of Black.
        mBlackSpace = GSharedObject<GOColorSpaceResource>(
            GOObjectFactory::CreateSeparationSpace(doc, GBuffer("Black"), 0, 0, 0, 1));
    }
    for (int32_t slot = mRules.Next(0); slot >= 0; slot = mRules.Next(slot + 1)) {
        const GODeviceNRemapRule& rule = mRules.ValueAt(slot);
        GODeviceNRemapRule resolved;
        resolved.kind = rule.kind;
        switch (rule.kind) {
        case GODeviceNRemapRule::kToSpace: {
            // This continue moves on to the next rule, past the Set at the end of the loop. A rule
            // that cannot be resolved is therefore absent from mResolved, and its colorant is
            // treated as having no rule.
            if (rule.space.IsNull())
                continue;
            if (DeviceNRemapInDocument(*rule.space, doc)) {
                resolved = rule;
                break;
            }
            GOCloneStrategyDeepRes strategy(doc, false);
            auto* copy =
                dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(rule.space.Get()));
            if (copy == nullptr)
                continue;
            resolved.space = GSharedObject<GOColorSpaceResource>(copy);
            // The name comes from the cloned space itself, so it agrees with the colorant the new
            // space really has.
            const GTable<GBuffer> names = DeviceNRemapNames(*copy);
            if (names.GetCount() > 0)
                resolved.name = names[0];
            break;
        }
        case GODeviceNRemapRule::kToNewSpot: {
            GOColorSpaceResource* spot = GOObjectFactory::CreateSeparationSpace(
                doc, rule.name, rule.cmyk[0], rule.cmyk[1], rule.cmyk[2], rule.cmyk[3]);
            if (spot == nullptr)
                continue;
            // A new spot is an ordinary target space from here on, so ResolveSpace needs no case
            // for kToNewSpot.
            resolved.kind = GODeviceNRemapRule::kToSpace;
            resolved.space = GSharedObject<GOColorSpaceResource>(spot);
            resolved.name = rule.name;
            break;
        }
        // The kind alone is enough, since ResolveSpace takes mProcessSpace as the target.
        case GODeviceNRemapRule::kToProcess:
            break;
        case GODeviceNRemapRule::kKeep:
        case GODeviceNRemapRule::kRename:
        case GODeviceNRemapRule::kDrop:
            resolved = rule;
            break;
        default:
            continue;
        }
        mResolved.Set(mRules.KeyAt(slot), resolved);
    }
}

// Releases what the run has built before the base class finishes. The process and Black spaces
// stay for a possible next run on the same document.
void GOVChangeDeviceNRemap::FinishRun() {
    mResolved = RuleTable();
    mSpaces.clear();
    mImages = GDict<GOImageConversionKey, GSharedObject<GOResource>>();
    GOVDefaultChange::FinishRun();
}

GOColorSpaceResource* GOVChangeDeviceNRemap::RemappableSpace(GOColorSpaceResource* space) {
    // Indexed over Indexed is not allowed; the depth bounds hostile nesting all the same.
    for (int32_t depth = 0; space != nullptr && depth < 8; ++depth) {
        switch (space->GetType()) {
        case GOColorSpaceResource::kDeviceGray:
            // Device spaces have no colorant names that a rule could match, so they are answered
            // with the helper spaces. Either can be null if PrepareRun could not make it.
            return mBlackSpace.Get();
        case GOColorSpaceResource::kDeviceCMYK:
            return mProcessSpace.Get();
        case GOColorSpaceResource::kSeparation:
        case GOColorSpaceResource::kDeviceN:
            return space;
        case GOColorSpaceResource::kIndexed:
        case GOColorSpaceResource::kUncoloredTilingPattern:
            // The loop goes on with the base, so Indexed over DeviceCMYK ends at the process
            // space.
            space = space->GetBaseSpace();
            break;
        default:
            // RGB, Lab, ICCBased and other spaces without colorants end here and stay as they are.
            return nullptr;
        }
    }
    return nullptr;
}

// Expresses a colour in the space RemappableSpace would give, with its value translated to match.
// Null means the colour cannot be remapped; a colour without a value gives a result without one.
std::unique_ptr<GOColorSpec> GOVChangeDeviceNRemap::ToRemappableColor(const GOColorSpec& colour) {
    GOColorSpaceResource* space = colour.GetColorSpace();
    if (space == nullptr)
        return nullptr;
    GOColorValue* value = colour.GetValue();
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceGray: {
        if (mBlackSpace.IsNull())
            return nullptr;
        if (value == nullptr)
            return std::make_unique<GOColorSpec>(mBlackSpace.Get());
        GTable<double> gray;
        value->GetComponents(gray);
        // Gray counts light and a tint counts ink, so gray 0.25 becomes Black 0.75. A value
        // without components becomes tint 0.
        const double tint = gray.GetCount() > 0 ? 1.0 - gray[0] : 0.0;
        return std::make_unique<GOColorSpec>(mBlackSpace.Get(),
                                             std::make_unique<GOTintValue>(tint));
    }
    case GOColorSpaceResource::kDeviceCMYK: {
        if (mProcessSpace.IsNull())
            return nullptr;
        if (value == nullptr)
            return std::make_unique<GOColorSpec>(mProcessSpace.Get());
        // The components are handed over one for one, as both spaces describe the same four
        // process inks.
        GTable<double> components;
        value->GetComponents(components);
        return std::make_unique<GOColorSpec>(mProcessSpace.Get(),
                                             std::make_unique<GOColorNValue>(components));
    }
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
        return std::make_unique<GOColorSpec>(colour);
    case GOColorSpaceResource::kIndexed:
    case GOColorSpaceResource::kUncoloredTilingPattern: {
        if (value == nullptr || space->GetType() == GOColorSpaceResource::kIndexed) {
            if (value == nullptr) {
                // With no value to translate, finding the space is enough.
                GOColorSpaceResource* remappable = RemappableSpace(space);
                return remappable ? std::make_unique<GOColorSpec>(remappable) : nullptr;
            }
        }
        // With a value, the colour is first expressed in the base space, an index being looked up
        // in its palette.
        const std::unique_ptr<GOColorSpec> base = colour.ToAlternateSpace();
        // A base that is again Indexed or an uncoloured pattern is refused, so the call below goes
        // one level deeper at most.
        if (!base || base->GetColorSpace() == nullptr ||
            base->GetColorSpace()->GetType() == GOColorSpaceResource::kIndexed ||
            base->GetColorSpace()->GetType() == GOColorSpaceResource::kUncoloredTilingPattern)
            return nullptr;
        return ToRemappableColor(*base);
    }
    case GOColorSpaceResource::kShadingPattern:
    case GOColorSpaceResource::kTilingPattern: {
        GOColorSpaceResource* remappable = RemappableSpace(space->GetBaseSpace());
        return remappable ? std::make_unique<GOColorSpec>(remappable) : nullptr;
    }
    default:
        return nullptr;
    }
}

// Fills out with the new space, the map from old colorant names to their targets, and whether
// values need converting. False means that the source space has to stay as it is.
bool GOVChangeDeviceNRemap::ResolveSpace(GOColorSpaceResource& source, Resolved& out) {
    out = Resolved();
    const GTable<GBuffer> names = DeviceNRemapNames(source);
    if (names.GetCount() == 0)
        return false;
    static const GBuffer kAll("All");
    static const GBuffer kNone("None");
    bool hasNone = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GODeviceNRemapRule* rule = mResolved.Find(names[i]);
        // This is the name the colorant will have afterwards: its own without a rule or with
        // kKeep, the rule's otherwise.
        const GBuffer& result =
            rule != nullptr && rule->kind != GODeviceNRemapRule::kKeep ? rule->name : names[i];
        // A single All, kept or produced by a rule, leaves the whole space alone. It stands for
        // every plate at once and so cannot be treated as one channel among others.
        if (result == kAll)
            return false;
        hasNone = hasNone || names[i] == kNone;
    }
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&source);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GODeviceNRemapRule* rule = mResolved.Find(names[i]);
        // Colorants without a rule get no entry in the map.
        if (rule == nullptr)
            continue;
        GOColorantRef reference;
        switch (rule->kind) {
        case GODeviceNRemapRule::kRename: {
            // Only in a source that also lists None is the new name looked up among the source's
            // own colorant spaces. If a Separation is found there, it becomes the target.
            GOColorSpaceResource* own =
                hasNone && special != nullptr ? special->GetColorantSpace(rule->name) : nullptr;
            if (own != nullptr && own->GetType() == GOColorSpaceResource::kSeparation) {
                reference.mSpace = GSharedObject<GOColorSpaceResource>(own);
                reference.mIndex = 0;
                const GTable<GBuffer> ownNames = DeviceNRemapNames(*own);
                reference.mName = ownNames.GetCount() > 0 ? ownNames[0] : rule->name;
            } else {
                reference.mSpace = GSharedObject<GOColorSpaceResource>(&source);
                // Otherwise the target is the source itself. With the names Cyan and Orange,
                // renaming Orange to Cyan finds index 0, so the two meet in one channel, while
                // renaming it to Green finds nothing and keeps -1.
                reference.mIndex = -1;
                for (int32_t j = 0; j < names.GetCount(); ++j) {
                    if (names[j] == rule->name) {
                        reference.mIndex = j;
                        break;
                    }
                }
                reference.mName = rule->name;
            }
            break;
        }
        case GODeviceNRemapRule::kToSpace:
            reference.mSpace = rule->space;
            reference.mIndex = 0;
            reference.mName = rule->name;
            break;
        case GODeviceNRemapRule::kToProcess:
            reference.mSpace = mProcessSpace;
            reference.mIndex = GOColorantRef::kAllColorants;
            // One tint spreads over all process channels here, so the old values cannot be carried
            // over even if the channel counts happen to agree.
            out.needsConversion = true;
            break;
        case GODeviceNRemapRule::kDrop:
            // A dropped colorant has an entry without a space, which sets it apart from one that
            // has no rule.
            reference.mIndex = GOColorantRef::kNoColorant;
            break;
        default:
            // kKeep ends here and gets no entry, just like a colorant without a rule.
            continue;
        }
        out.map.Set(names[i], reference);
    }
    // The key is the address of the source's PDF object. The rules are fixed during a run, so the
    // source alone decides the result, and the cache entry holds the source space for as long as
    // the key is in use.
    const void* key = source.GetPDFObject().GetImp();
    auto found = mSpaces.find(key);
    if (found == mSpaces.end()) {
        CachedSpace cached;
        cached.source = GSharedObject<GOColorSpaceResource>(&source);
        cached.resolved.map = out.map;
        BuildRemappedSpace(cached.resolved.space, source.GetPDFObject().GetDoc(), source, out.map,
                           false);
        // A failed build is not stored, so the source is tried again when it is next met.
        if (cached.resolved.space.IsNull())
            return false;
        found = mSpaces.emplace(key, cached).first;
    }
    out.space = found->second.resolved.space;
    // A different number of names means that channels were dropped, merged or added. If two spots
    // become one, for example, a pair of tints no longer fits and must be converted.
    if (DeviceNRemapNames(*out.space).GetCount() != names.GetCount())
        out.needsConversion = true;
    return true;
}

// Writes out only on success, so a caller may reuse one GOColorSpec for several attempts.
bool GOVChangeDeviceNRemap::RemapColor(const GOColorSpec& colour, GOColorSpec& out) {
    GOColorSpaceResource* space = colour.GetColorSpace();
    if (space == nullptr)
        return false;
    const int32_t type = space->GetType();
    if ((type == GOColorSpaceResource::kShadingPattern ||
         type == GOColorSpaceResource::kTilingPattern) &&
        colour.GetValue() == nullptr)
        return false;
    const std::unique_ptr<GOColorSpec> remappable = ToRemappableColor(colour);
    if (!remappable || remappable->GetColorSpace() == nullptr)
        return false;
    Resolved resolved;
    if (!ResolveSpace(*remappable->GetColorSpace(), resolved))
        return false;
    GOColorSpaceResource* target = resolved.space.Get();
    // Rules apply to the colour underneath an uncoloured pattern, so the remapped space has to be
    // wrapped as a pattern space again.
    if (type == GOColorSpaceResource::kUncoloredTilingPattern) {
        target = DeviceNRemapPatternSpace(*space, *resolved.space);
        if (target == nullptr)
            return false;
    } else if (type == GOColorSpaceResource::kShadingPattern ||
               type == GOColorSpaceResource::kTilingPattern) {
        return false;
    }
    // Holds a newly made pattern space through the steps below, which can still fail and return.
    const GSharedObject<GOColorSpaceResource> holdTarget(target);
    std::unique_ptr<GOColorValue> value;
    // A colour without a value only changes its space, and value stays null.
    if (colour.GetValue() != nullptr && remappable->GetValue() != nullptr) {
        if (resolved.needsConversion) {
            GTable<double> components;
            remappable->GetValue()->GetComponents(components);
            std::unique_ptr<GOColorNValue> converted;
            // The conversion works on the remappable colour, not the original one: for DeviceGray
            // it starts from the Black tint.
            RemapColorValue(converted, *remappable->GetColorSpace(), resolved.map,
                            GOColorNValue(components), *resolved.space);
            if (!converted)
                return false;
            value = std::move(converted);
        } else {
            value = remappable->GetValue()->Clone();
        }
        // The value is fitted to the resolved space even if target is a pattern space around it,
        // since the components belong to the underlying colours.
        value = resolved.space->AdoptValue(std::move(value));
        if (!value)
            return false;
    }
    out = GOColorSpec(target, std::move(value));
    return true;
}

void GOVChangeDeviceNRemap::ReportSpaces(GOColorSpaceResource* before,
                                         GOColorSpaceResource* after) {
    // Without an enabled record configuration nothing is counted or stored.
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (!IsRecordEnabled(own))
        return;
    AddInstance(own);
    const std::pair<const GName*, GOColorSpaceResource*> values[2] = {
        {&kDeviceNRemapActual, before}, {&kDeviceNRemapRequired, after}};
    for (const auto& entry : values) {
        // Each of the two values can be switched off by itself, and the instance is counted all
        // the same.
        if (!IsKeyEnabled(own, *entry.first))
            continue;
        const GSharedObject<GrValueColorSpace> value(new GrValueColorSpace);
        value->SetColorSpace(entry.second);
        AddValue(own, *entry.first, GrValueRef(value.Get()));
    }
}

template <class Element>
int32_t GOVChangeDeviceNRemap::ChangeElement(Element& element) {
    // Read before anything else, so the flag is cleared on every path and cannot be taken for the
    // next element's. A flag that was set already counts as a change.
    bool changed = GetProcessingStrategy().TestAndClearStop();
    GSharedObject<GOColorSpaceResource> before;
    GSharedObject<GOColorSpaceResource> after;
    GOColorSpec remapped;
    if (mPaintMode != kStrokeOnly && DeviceNRemapFilled(element)) {
        const GOColorSpec fill = element.GetFillColor();
        if (RemapColor(fill, remapped)) {
            // The old space is held before the setter replaces the colour that refers to it.
            before = GSharedObject<GOColorSpaceResource>(fill.GetColorSpace());
            after = GSharedObject<GOColorSpaceResource>(remapped.GetColorSpace());
            element.SetFillColor(remapped);
            changed = true;
        }
    }
    if (mPaintMode != kFillOnly && DeviceNRemapStroked(element)) {
        const GOColorSpec stroke = element.GetStrokeColor();
        if (RemapColor(stroke, remapped)) {
            // If both paints change, the stroke's pair takes the place of the fill's, and the one
            // report below shows the stroke.
            before = GSharedObject<GOColorSpaceResource>(stroke.GetColorSpace());
            after = GSharedObject<GOColorSpaceResource>(remapped.GetColorSpace());
            element.SetStrokeColor(remapped);
            changed = true;
        }
    }
    if (!changed)
        return 0;
    mChanged = true;
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    // after is still null when only the stop flag made this a change, and then there is no pair of
    // spaces to report.
    if (!after.IsNull())
        ReportSpaces(before.Get(), after.Get());
    return kDeviceNRemapChanged;
}

int32_t GOVChangeDeviceNRemap::ChangePath(GOPath* path) {
    return path != nullptr ? ChangeElement(*path) : 0;
}

int32_t GOVChangeDeviceNRemap::ChangeText(GOText* text) {
    return text != nullptr ? ChangeElement(*text) : 0;
}

int32_t GOVChangeDeviceNRemap::ChangeShading(GOShading*) {
    // The colours of a shading are changed through its resource, in ChangeShadingResource. Here
    // the flag alone decides whether the shading counts as changed.
    if (!GetProcessingStrategy().TestAndClearStop())
        return 0;
    mChanged = true;
    return kDeviceNRemapChanged;
}

int32_t GOVChangeDeviceNRemap::ChangeShadingResource(GOShadingResource* shading) {
    if (shading == nullptr)
        return 0;
    GOColorSpaceResource* space = shading->GetColorSpace();
    // Left alone because the numbers in such a shading are palette positions, not amounts of a
    // colorant.
    if (space == nullptr || space->GetType() == GOColorSpaceResource::kIndexed)
        return 0;
    GOColorSpaceResource* remappable = RemappableSpace(space);
    Resolved resolved;
    if (remappable == nullptr || !ResolveSpace(*remappable, resolved))
        return 0;
    GOResource* replacement = nullptr;
    if (resolved.needsConversion) {
        GOShadingResource* converted = nullptr;
        // Channels no longer match one to one, so a new shading is built from the old one and the
        // map.
        RemapShadingChannels(converted, *remappable, resolved.map, *shading, *resolved.space);
        replacement = converted;
    } else {
        // If the channels still match, a clone with another space is enough, and the original
        // resource is not altered.
        GOCloneStrategyDeepRes strategy(DeviceNRemapCurrentDoc(), true);
        auto* copy = dynamic_cast<GOShadingResource*>(strategy.CloneResource(shading));
        if (copy != nullptr && !copy->SetColorSpace(resolved.space.Get())) {
            // The clone does not accept the space: this releases it, and the null pointer then
            // makes the method report no change.
            const GSharedObject<GOResource> drop(copy);
            copy = nullptr;
        }
        replacement = copy;
    }
    if (replacement == nullptr)
        return 0;
    const GSharedObject<GOResource> hold(replacement);
    // From here on the strategy has the replacement to use for the old resource; hold keeps it
    // alive during the call.
    GetProcessingStrategy().TranslateObject(shading, replacement, false);
    return kDeviceNRemapChanged;
}

// Shared by resource images and inline images. An image counts as fill, so stroke-only mode skips
// it.
int32_t GOVChangeDeviceNRemap::ChangeImageColor(GOImageInterface& image) {
    if (mPaintMode == kStrokeOnly)
        return 0;
    GOColorSpaceResource* space = image.IsImageMask() ? nullptr : image.GetColorSpace();
    GSharedObject<GOColorSpaceResource> before(space);
    // The report names the base of an Indexed space, because that is where the colorants are.
    if (space != nullptr && space->GetType() == GOColorSpaceResource::kIndexed)
        before = GSharedObject<GOColorSpaceResource>(space->GetBaseSpace());
    int32_t result = 0;
    GSharedObject<GOColorSpaceResource> after;
    // A stencil mask has no colours of its own, so the colour it is painted with is remapped like
    // that of a path.
    if (image.IsImageMask()) {
        const GOColorSpec colour = image.GetStencilColor();
        before = GSharedObject<GOColorSpaceResource>(colour.GetColorSpace());
        GOColorSpec remapped;
        if (RemapColor(colour, remapped)) {
            after = GSharedObject<GOColorSpaceResource>(remapped.GetColorSpace());
            image.SetStencilColor(remapped);
            result = kDeviceNRemapChanged;
        }
    } else {
        GOColorSpaceResource* remappable = RemappableSpace(space);
        Resolved resolved;
        if (remappable == nullptr || !ResolveSpace(*remappable, resolved))
            return 0;
        const bool gray =
            !before.IsNull() && before->GetType() == GOColorSpaceResource::kDeviceGray;
        // The samples stay as they are if the channels correspond, and only the space is
        // exchanged. Indexed images take the other branch even then, since their samples are
        // palette positions.
        if (!resolved.needsConversion && space->GetType() != GOColorSpaceResource::kIndexed) {
            image.SetColorSpace(resolved.space.Get());
            // Gray samples are the complement of the Black tints that replace them.
            if (gray)
                image.ApplyFilter(std::make_unique<GOColorInvertingFilter>(nullptr));
            result = kDeviceNRemapChanged;
        } else {
            // For gray, the map is written for the Black space, so samples must be turned into
            // tints before the channels are remapped. Indexed images are left out because
            // inverting a position would pick another palette entry.
            if (gray && space->GetType() != GOColorSpaceResource::kIndexed)
                image.ApplyFilter(std::make_unique<GOColorInvertingFilter>(nullptr));
            if (RemapImageChannels(*remappable, resolved.map, image, *resolved.space))
                result = kDeviceNRemapChanged;
        }
        after = resolved.space;
    }
    if (result != 0) {
        mChanged = true;
        ReportSpaces(before.Get(), after.Get());
    }
    return result;
}

int32_t GOVChangeDeviceNRemap::ChangeImage(GOImage* image) {
    if (image == nullptr || mPaintMode == kStrokeOnly)
        return 0;
    // The key has to be taken before the image is altered, or later uses of the same image would
    // not find the entry.
    const GOImageConversionKey key(*image);
    if (GSharedObject<GOResource>* cached = mImages.Find(key)) {
        // Read before SetResource, after which the image answers with its new space.
        const GSharedObject<GOColorSpaceResource> before(image->GetColorSpace());
        image->SetResource(cached->Get());
        image->SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
        mChanged = true;
        if (GOContent* content = GOContextStack::TopContent())
            content->SetChanged();
        ReportSpaces(before.Get(), image->GetColorSpace());
        return kDeviceNRemapChanged;
    }
    // Holding the old resource keeps its address from being reused, so the pointer comparison
    // below is reliable.
    const GSharedObject<GOResource> before(image->GetResource());
    const int32_t result = ChangeImageColor(*image);
    GOResource* after = image->GetResource();
    if (result != 0) {
        // Stored only if the image really got another resource. Where just the stencil colour
        // changed, there may be no new one to share.
        if (after != nullptr && after != before.Get())
            mImages.Set(key, GSharedObject<GOResource>(after));
        if (GOContent* content = GOContextStack::TopContent())
            content->SetChanged();
    }
    return result;
}

// Inline images do not go through mImages; each one is converted where it stands.
int32_t GOVChangeDeviceNRemap::ChangeInlineImage(GOInlineImage* image) {
    if (image == nullptr)
        return 0;
    const int32_t result = ChangeImageColor(*image);
    if (result != 0) {
        if (GOContent* content = GOContextStack::TopContent())
            content->SetChanged();
    }
    return result;
}

void CreateChangeDeviceNRemap(GOVisitorRegistration&) {
    // Registered with no rules and both paints, the same state from which ReadSettings starts
    // before it reads a record.
    Register(new GOVChangeDeviceNRemap(GOVChangeDeviceNRemap::RuleTable(),
                                       GOVChangeDeviceNRemap::kFillAndStroke));
}
