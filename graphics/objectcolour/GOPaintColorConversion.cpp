#include "graphics/objectcolour/GOPaintColorConversion.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/cmm/ZCMEngineLink.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOPaintParts.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GORGBValue.h"

#include <cstdint>
#include <memory>
#include <vector>

// The colours gathered for their links: per link and target, the components in and out; per
// colour in the order it came, its element, side and group.
struct GOPaintColorBatch::Pending {
    struct Group {
        GSmartPtr<GCConverter> mConverter;
        ZCMEngineLink* mLink = nullptr;
        GSharedObject<GOColorSpaceResource> mTarget;
        int32_t mInCount = 0;
        int32_t mOutCount = 0;
        std::vector<double> mInput;
        std::vector<double> mOutput;
        // The components handed out of the output so far.
        size_t mTaken = 0;
    };
    struct Colour {
        GOPaintParts* mParts;
        uint32_t mGroup;
        bool mFill;
    };
    // What the colour added last went by (its group mLast): a colour that repeats all of it
    // goes the same way, with no second search.
    struct Key {
        const GOColorSpaceResource* mSource = nullptr;
        const GOColorSpaceResource* mTarget = nullptr;
        int32_t mObjectType = 0;
        int32_t mIntent = 0;
        bool mBlackPointCompensation = false;
        int32_t mKind = -1;
        uint64_t mSettingsGeneration = 0;
        uint64_t mFactoryGeneration = 0;
        uint64_t mRouteSerial = 0;
    };
    std::vector<Group> mGroups;
    size_t mUsed = 0;
    size_t mLast = 0;
    std::vector<Colour> mColours;
    bool mKeyValid = false;
    Key mKey;
    // A batch that reaches this many colours is flushed at once (the elements added are not
    // read again before the walk leaves their content): its elements are still near at hand
    // when their colours are written back.
    static constexpr size_t kSpanColours = 1024;

    // Adds the colour to the group of the one added last where it repeats that one's key.
    bool AddRepeated(GOPaintParts& parts, bool fill, const GOColorSpec& colour,
                     const GOColorSpaceResource& target, int32_t objectType, int32_t intent,
                     bool blackPointCompensation, uint64_t settingsGeneration) {
        if (!mKeyValid || colour.GetColorSpace() != mKey.mSource || &target != mKey.mTarget ||
            objectType != mKey.mObjectType || intent != mKey.mIntent ||
            blackPointCompensation != mKey.mBlackPointCompensation ||
            settingsGeneration != mKey.mSettingsGeneration)
            return false;
        const GOColorValue* value = colour.GetValue();
        if (!value || value->GetKind() != mKey.mKind ||
            GCConverterFactory::GetCacheGeneration() != mKey.mFactoryGeneration ||
            DeviceTintRouteSerial() != mKey.mRouteSerial)
            return false;
        std::vector<double>& input = mGroups[mLast].mInput;
        switch (mKey.mKind) {
        case GOColorValue::kTint: {
            double t = 0;
            static_cast<const GOTintValue*>(value)->GetValue(t);
            input.push_back(t);
            break;
        }
        case GOColorValue::kRGB: {
            double r = 0, g = 0, b = 0;
            static_cast<const GORGBValue*>(value)->GetComponents(r, g, b);
            input.push_back(r);
            input.push_back(g);
            input.push_back(b);
            break;
        }
        default: {
            double c = 0, m = 0, y = 0, k = 0;
            static_cast<const GOCMYKValue*>(value)->GetComponents(c, m, y, k);
            input.push_back(c);
            input.push_back(m);
            input.push_back(y);
            input.push_back(k);
            break;
        }
        }
        AddColour(parts, fill);
        return true;
    }

    // Adds the colour of the way found, and keeps its key for the colours that follow.
    void Add(GOPaintParts& parts, bool fill, const GOColorSpec& colour,
             GOColorSpaceResource& target, int32_t objectType, int32_t intent,
             bool blackPointCompensation, const GODeviceTintLink& link, const double* components) {
        if (mUsed == 0 || mGroups[mLast].mLink != link.mLink ||
            mGroups[mLast].mTarget.Get() != &target)
            mLast = GroupOf(target, link);
        Group& group = mGroups[mLast];
        // The components one by one, and the colour's fields in place: a colour built aside and
        // copied whole would wait for its separate stores.
        for (int32_t i = 0; i < link.mInCount; ++i)
            group.mInput.push_back(components[i]);
        mKey.mSource = colour.GetColorSpace();
        mKey.mTarget = &target;
        mKey.mObjectType = objectType;
        mKey.mIntent = intent;
        mKey.mBlackPointCompensation = blackPointCompensation;
        mKey.mKind = colour.GetValue()->GetKind();
        mKey.mSettingsGeneration = link.mSettingsGeneration;
        mKey.mFactoryGeneration = link.mFactoryGeneration;
        mKey.mRouteSerial = DeviceTintRouteSerial();
        mKeyValid = true;
        AddColour(parts, fill);
    }

    void AddColour(GOPaintParts& parts, bool fill) {
        mColours.emplace_back();
        Colour& colour = mColours.back();
        colour.mParts = &parts;
        colour.mGroup = uint32_t(mLast);
        colour.mFill = fill;
        if (mColours.size() >= kSpanColours)
            Flush();
    }

    size_t GroupOf(GOColorSpaceResource& target, const GODeviceTintLink& link) {
        for (size_t i = 0; i < mUsed; ++i)
            if (mGroups[i].mLink == link.mLink && mGroups[i].mTarget.Get() == &target)
                return i;
        if (mUsed == mGroups.size())
            mGroups.emplace_back();
        Group& group = mGroups[mUsed];
        // The converter keeps the link, whatever becomes of the thread's routes meanwhile.
        group.mConverter = *link.mConverter;
        group.mLink = link.mLink;
        group.mTarget = GSharedObject<GOColorSpaceResource>(&target);
        group.mInCount = link.mInCount;
        group.mOutCount = link.mOutCount;
        return mUsed++;
    }

    void Clear() {
        for (size_t i = 0; i < mUsed; ++i) {
            Group& group = mGroups[i];
            group.mInput.clear();
            group.mOutput.clear();
            group.mTaken = 0;
            group.mLink = nullptr;
            group.mConverter.Reset();
            group.mTarget = GSharedObject<GOColorSpaceResource>();
        }
        mUsed = 0;
        mLast = 0;
        mColours.clear();
        mKeyValid = false;
    }

    void Flush() {
        struct Cleared {
            Pending& mPending;
            ~Cleared() { mPending.Clear(); }
        } const cleared{*this};
        for (size_t i = 0; i < mUsed; ++i) {
            Group& group = mGroups[i];
            const size_t count = group.mInput.size() / size_t(group.mInCount);
            group.mOutput.resize(count * size_t(group.mOutCount));
            if (!group.mLink->TransformColors(int32_t(count), group.mInput.data(),
                                              group.mOutput.data()))
                throw GCSimpleException(GCException::kConversionFailed);
        }
        for (const Colour& colour : mColours) {
            Group& group = mGroups[colour.mGroup];
            const double* converted = group.mOutput.data() + group.mTaken;
            group.mTaken += size_t(group.mOutCount);
            if (colour.mFill)
                colour.mParts->SetFillDeviceComponents(group.mTarget.Get(), converted,
                                                       group.mOutCount);
            else
                colour.mParts->SetStrokeDeviceComponents(group.mTarget.Get(), converted,
                                                         group.mOutCount);
        }
    }
};

namespace {

// The object types of the conversion.
constexpr int32_t kPaintColorPathType = 1;
constexpr int32_t kPaintColorTextType = 2;
// Paths and text resolve through the settings for objects.
constexpr bool kPaintColorObjects = true;

// What the colour-management settings for objects resolve to, resolved again only once they
// have changed: every painted colour asks.
struct PaintColorSettings {
    uint64_t mGeneration = UINT64_MAX;
    bool mColorManaged = false;
    int32_t mIntent = 0;
    bool mBlackPointCompensation = false;
};

const PaintColorSettings& CurrentPaintColorSettings() {
    static PaintColorSettings kept;
    const uint64_t generation = GCColorManipulation::GetSettingsGeneration();
    if (kept.mGeneration != generation) {
        const GCColorManipulation* settings = GCColorManipulation::Instance();
        kept.mColorManaged = settings && settings->ResolveSettingFlagFor(kPaintColorObjects);
        kept.mIntent = settings ? settings->ResolveSettingValue(kPaintColorObjects) : 0;
        kept.mBlackPointCompensation = settings && settings->ResolveBlackPointCompensation();
        kept.mGeneration = generation;
    }
    return kept;
}

// The rendering-intent code of a path's or text's own intent, by the place of its name: the
// code of the place found last is kept, as the elements of a page mostly share one intent (per
// thread, so that two runs side by side never pair one's place with the other's code).
int32_t ElementIntentCode(const GOElement& element) {
    static const int32_t kUnsetCode = RenderingIntentCodeOfName(GBuffer());
    struct KeptIntent {
        int32_t slot = -1;
        int32_t code = 0;
    };
    thread_local KeptIntent kept;
    const int32_t slot = element.GetRenderingIntentSlot();
    if (slot < 0)
        return kUnsetCode;
    if (slot != kept.slot) {
        kept.code = RenderingIntentCodeOfName(element.GetRenderingIntent());
        kept.slot = slot;
    }
    return kept.code;
}

template <typename Element>
void PaintColorTake(Element& element, bool fill, GOColorSpaceResource& target,
                    const double* components, int32_t count) {
    // The components go into the element's colour, with no colour spec made and copied for
    // them: into the value it holds where that is of the target and its kind already.
    if (fill)
        element.SetFillDeviceComponents(&target, components, count);
    else
        element.SetStrokeDeviceComponents(&target, components, count);
}

// The general way (PaintColorApply has tried the conversion between device spaces where it
// applies): the element's transfer, black-generation and undercolour-removal functions
// go with the colour, and the converted colour spec replaces the element's. Kept out of line,
// so that the painted colours of the direct lane set up none of its tables.
template <typename Element>
[[gnu::noinline]] bool
PaintColorApplyGeneral(Element& element, bool fill, const GOColorSpec& colour,
                       GOColorSpaceResource& target, const GOTintConversionSettings& settings) {
    GTable<GSharedObject<GOFunction>> transfer;
    element.GetTransferFunctions(transfer);
    GOTintConversionSettings conversion = settings;
    GTable<GFunction*> parts;
    for (int32_t i = 0; i < transfer.GetCount(); ++i)
        parts.Append(transfer[i].Get());
    conversion.mTransfer = &parts;
    conversion.mUndercolorRemoval = element.GetUndercolorRemoval();
    conversion.mBlackGeneration = element.GetBlackGeneration();
    GAutoPtr<GOColorSpec> converted;
    bool changed = false;
    ConvertTintValueImp(converted, changed, colour, target, conversion);
    if (converted.Get() == nullptr || !changed)
        return false;
    if (fill)
        element.SetFillColor(*converted);
    else
        element.SetStrokeColor(*converted);
    // An element without transfer functions has none to drop.
    if (transfer.GetCount() > 0)
        element.SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
    return true;
}

template <typename Element>
bool PaintColorApply(Element& element, bool fill, const GOColorSpec& colour,
                     GOColorSpaceResource& target, int32_t objectType,
                     GOPaintColorBatch::Pending* batch) {
    if (colour.GetColorSpace() == nullptr)
        return false;
    const PaintColorSettings& kept = CurrentPaintColorSettings();
    GOTintConversionSettings settings;
    settings.mObjectType = objectType;
    settings.mColorManaged = kept.mColorManaged;
    settings.mIntent = kept.mIntent != 0 ? kept.mIntent : ElementIntentCode(element);
    const int32_t mode = element.GetBlackPointCompensation();
    settings.mBlackPointCompensation = mode == 1 ? kept.mBlackPointCompensation : mode == 2;
    // Most painted colours: managed, without transfer functions, between device spaces.
    if (settings.mColorManaged && !element.HasTransferFunctions()) {
        if (batch) {
            // The way is found as ConvertDeviceTintComponents finds it (or is that of the colour
            // before); a colour of a link waits for the others of the batch.
            if (batch->AddRepeated(element, fill, colour, target, objectType, settings.mIntent,
                                   settings.mBlackPointCompensation, kept.mGeneration))
                return true;
            GODeviceTintLink link;
            double components[4];
            switch (FindDeviceTintLink(link, components, colour, target, objectType,
                                       settings.mIntent, settings.mBlackPointCompensation)) {
            case GODeviceTintWay::kGeneral:
                return PaintColorApplyGeneral(element, fill, colour, target, settings);
            case GODeviceTintWay::kUnchanged:
                return false;
            case GODeviceTintWay::kLink:
                batch->Add(element, fill, colour, target, objectType, settings.mIntent,
                           settings.mBlackPointCompensation, link, components);
                return true;
            case GODeviceTintWay::kOneByOne:
                break;
            }
        }
        double converted[4];
        int32_t count = 0;
        if (ConvertDeviceTintComponents(converted, count, colour, target, objectType,
                                        settings.mIntent, settings.mBlackPointCompensation)) {
            if (count == 0)
                return false;
            PaintColorTake(element, fill, target, converted, count);
            return true;
        }
    }
    return PaintColorApplyGeneral(element, fill, colour, target, settings);
}

bool PaintColorOfPath(GOPath& path, GOColorSpaceResource& target, bool fill,
                      GOPaintColorBatch::Pending* batch) {
    if (fill ? !path.IsFilled() : !path.IsStroked())
        return false;
    return PaintColorApply(path, fill, fill ? path.GetFillColor() : path.GetStrokeColor(), target,
                           kPaintColorPathType, batch);
}

bool PaintColorOfText(GOText& text, GOColorSpaceResource& target, bool fill,
                      GOPaintColorBatch::Pending* batch) {
    if (fill ? !text.IsTextFilled() : !text.IsTextStroked())
        return false;
    return PaintColorApply(text, fill, fill ? text.GetFillColor() : text.GetStrokeColor(), target,
                           kPaintColorTextType, batch);
}

} // namespace

bool ConvertPaintColor(GOPath& path, GOColorSpaceResource& target, bool fill) {
    return PaintColorOfPath(path, target, fill, nullptr);
}

bool ConvertPaintColor(GOText& text, GOColorSpaceResource& target, bool fill) {
    return PaintColorOfText(text, target, fill, nullptr);
}

GOPaintColorBatch::GOPaintColorBatch() : mPending(std::make_unique<Pending>()) {}

GOPaintColorBatch::~GOPaintColorBatch() = default;

bool GOPaintColorBatch::Convert(GOPath& path, GOColorSpaceResource& target, bool fill) {
    return PaintColorOfPath(path, target, fill, mPending.get());
}

bool GOPaintColorBatch::Convert(GOText& text, GOColorSpaceResource& target, bool fill) {
    return PaintColorOfText(text, target, fill, mPending.get());
}

void GOPaintColorBatch::Flush() {
    if (!mPending->mColours.empty())
        mPending->Flush();
}

void GOPaintColorBatch::Discard() {
    mPending->Clear();
}

bool GOPaintColorBatch::IsEmpty() const {
    return mPending->mColours.empty();
}
