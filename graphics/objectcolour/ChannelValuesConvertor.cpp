/*
 * Turns a channel remap into per-channel tables once, at construction, and then applies them to
 * any number of colour values. The tables share one index, the source channel, and the conversion
 * methods are const and only read them. A conversion starts from an empty output, lets the
 * channels add their share in source order, and fixes the output's length last.
 */
#include "graphics/objectcolour/ChannelValuesConvertor.h"

#include "core/memory/GAutoPtr.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOVRemapChannelFilter.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"

ChannelValuesConvertor::ChannelValuesConvertor(GOColorSpaceResource& source,
                                               const GOChannelRemapTable& remap,
                                               GOColorSpaceResource& destination)
    : mSource(&source), mSourceCount(ComponentCountOfSpace(&source)),
      mDestinationCount(ComponentCountOfSpace(&destination)) {
    // The remap filter of images decides every channel; values take the same decisions.
    const GOVRemapChannelFilter decisions(source, remap, destination);
    // The filter is local to the constructor: its answers are copied into the tables, so a later
    // conversion needs neither it nor the remap.
    GTable<GBuffer> names;
    ReadColorantNames(&source, names);
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&source);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // A source that is not a special space gets null entries here, which AccumulateProcess
        // later takes as nothing to add.
        mColorantSpaces.Append(GSharedObject<GOColorSpaceResource>(
            special ? special->GetColorantSpace(names[i]) : nullptr));
        mKinds.Append(decisions.GetMode(i));
        // The -1 keeps this table in step with mKinds; it is never used as an index, since only
        // kMove channels read their entry.
        mDestinationIndexes.Append(decisions.GetMode(i) == GOVRemapChannelFilter::kMove
                                       ? decisions.GetTargetIndex(i)
                                       : -1);
    }
    mProcessIndexes = decisions.GetProcessTargets();
}

ChannelValuesConvertor::~ChannelValuesConvertor() = default;

// Adds one colour's ink to what earlier channels left in out: entry k of mProcessIndexes is the
// destination channel for DeviceCMYK component k. With entries 0, 1, 2, 5 the fourth component
// lands in channel 5.
void ChannelValuesConvertor::AccumulateProcess(GOColorSpaceResource* space,
                                               const GTable<double>& components,
                                               GTable<double>& out) const {
    if (!space)
        return;
    const GOColorSpec colour(space, std::make_unique<GOColorNValue>(components));
    GOTintConversionSettings settings;
    settings.mObjectType = 1;
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    settings.mColorManaged = manipulation && manipulation->ResolveSettingFlagFor(true);
    // The settings hold only a pointer to this empty table, so it has to outlive the conversion
    // call below.
    const GTable<GFunction*> noTransfer;
    settings.mTransfer = &noTransfer;
    GAutoPtr<GOColorSpec> converted;
    bool changed = false;
    ConvertTintValueImp(converted, changed, colour,
                        *GOObjectFactory::Instance()->GetDeviceCMYKSpace(), settings);
    if (!converted.Get() || !converted->GetValue())
        return;
    GTable<double> cmyk;
    converted->GetValue()->GetComponents(cmyk);
    for (int32_t k = 0; k < cmyk.GetCount() && k < mProcessIndexes.GetCount(); ++k)
        ScreenCombine(out, cmyk[k], mProcessIndexes[k]);
}

// Two kMove channels of 0.5 and 0.4 that both go to channel 2 of a four-channel destination give 1
// - 0.5 * 0.6 = 0.7 there, and the result is 0, 0, 0.7, 0.
void ChannelValuesConvertor::ConvertComponents(const GTable<double>& value,
                                               GTable<double>& out) const {
    // Clearing comes before value is read, so value and out must be different tables.
    out.RemoveAll();
    const int32_t channels =
        value.GetCount() < mKinds.GetCount() ? value.GetCount() : mKinds.GetCount();
    for (int32_t i = 0; i < channels; ++i) {
        switch (mKinds[i]) {
        case GOVRemapChannelFilter::kMove:
            ScreenCombine(out, value[i], mDestinationIndexes[i]);
            break;
        case GOVRemapChannelFilter::kColorToProcess: {
            GTable<double> alone;
            // Keeps every channel in its own slot: for 0.2, 0.6, 0.3 and i = 1 the source space
            // gets 0, 0.6, 0.
            for (int32_t j = 0; j < value.GetCount(); ++j)
                alone.Append(j == i ? value[i] : 0.0);
            AccumulateProcess(mSource.Get(), alone, out);
            break;
        }
        case GOVRemapChannelFilter::kTintToProcess: {
            GTable<double> tint;
            tint.Append(value[i]);
            AccumulateProcess(mColorantSpaces[i].Get(), tint, out);
            break;
        }
        // Channels of any other mode are dropped.
        default:
            break;
        }
    }
    // A destination channel that nothing reached is 0; one beyond the destination is dropped.
    while (out.GetCount() < mDestinationCount)
        out.Append(0.0);
    while (out.GetCount() > mDestinationCount)
        out.RemoveAt(out.GetCount() - 1);
}

std::unique_ptr<GOColorNValue> ChannelValuesConvertor::Convert(const GOColorNValue& value) const {
    GTable<double> out;
    ConvertComponents(value.GetComponentTable(), out);
    return std::make_unique<GOColorNValue>(out);
}
