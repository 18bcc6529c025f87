/*
 * Edits a colour-remap rule in complete steps and remembers the last colour per colour-space key
 * and the last ranges per range space. The constructor fills these memories with initial values,
 * then lays the colours the rule already holds over them. A change of kind notes the old colour
 * type, writes the new kind and derives a starting space from the old type. The colour setters
 * normalise a copy, write it and its key to the rule and store it in the memory, so that rule and
 * memory agree. Spot colours take another path: their Separation is cloned and handed to the rule
 * as a colour space alone.
 */
#include "ui/paneframework/widgets/GMOvColorRemapData.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOLabValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAScratchDoc.h"
#include "visitors/colour/GOColorRemapRule.h"

#include <memory>

namespace {

// The colorant name of the default separation.
constexpr int32_t kColorRemapDataBlackText = 400433;

// New colour-space resources need a document to live in; the shared one steps in while no scratch
// document exists.
GADoc ColorRemapDataScratchDoc() {
    if (GODocument* scratch = GODocument::ScratchDocument())
        return scratch->GetPDFDoc();
    return GetSharedScratchDoc();
}

bool ColorRemapDataIsSourceChoice(int32_t value) {
    for (int32_t choice : GMOvColorRemapData::kSourceChoices)
        if (choice == value)
            return true;
    return false;
}

// A plain range check would not do here: 7 is a source choice but not a target choice, so only a
// lookup in the table turns it away.
bool ColorRemapDataIsTargetChoice(int32_t value) {
    for (int32_t choice : GMOvColorRemapData::kTargetChoices)
        if (choice == value)
            return true;
    return false;
}

// The initial colour remembered under a key.
GOColorSpec ColorRemapDataInitialColor(int32_t key, GOColorSpaceResource* separation) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    switch (key) {
    case 1:
        return GOColorSpec(factory.GetDeviceGraySpace(), std::make_unique<GOTintValue>(0.0));
    case 2:
        return GOColorSpec(factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(0, 0, 0));
    case 3:
        return GOColorSpec(factory.GetDeviceCMYKSpace(), std::make_unique<GOCMYKValue>(0, 0, 0, 0));
    case 4:
        return GOColorSpec(GOObjectFactory::CreateCalGraySpace(ColorRemapDataScratchDoc()),
                           std::make_unique<GOTintValue>(0.0));
    case 5:
        return GOColorSpec(GOObjectFactory::CreateCalRGBSpace(ColorRemapDataScratchDoc()),
                           std::make_unique<GORGBValue>(0, 0, 0));
    case 6: {
        GOColorSpaceResource* lab =
            GOObjectFactory::CreateLabSpace(ColorRemapDataScratchDoc(), true);
        GTable<double> ranges;
        if (auto* uniform = dynamic_cast<GOUniformColorSpace*>(lab))
            uniform->GetComponentRanges(ranges);
        // Even slots hold the lower bounds, so component 1 starts at ranges[2]. When the space is
        // not a GOUniformColorSpace, the table stays empty and each component falls back to 0.
        const auto lower = [&ranges](int32_t c) {
            return 2 * c < ranges.GetCount() ? ranges[2 * c] : 0.0;
        };
        return GOColorSpec(lab, std::make_unique<GOLabValue>(lower(0), lower(1), lower(2)));
    }
    // Key 0 ends up here. The colour is made from the space alone; should it have no value when it
    // is selected later, Normalised gives it tint 0.
    default:
        return GOColorSpec(separation);
    }
}

} // namespace

GMOvColorRemapData::GMOvColorRemapData(GOColorRemapRule* rule) : mRule(rule) {
    mDefaultSeparation = GSharedObject<GOColorSpaceResource>(CreateDefaultSeparationSpace());
    // Both sides start with the same colours. The blocks further down replace at most one slot per
    // side with the rule's own colour, so the other keys still have something to switch to.
    for (int32_t key = 0; key < kKeyCount; ++key) {
        mSourceColors[key] = ColorRemapDataInitialColor(key, mDefaultSeparation.Get());
        mTargetColors[key] = mSourceColors[key];
    }
    // Space 3 has four components, 2 and 5 have three, 1 and 4 have one. The array starts zeroed,
    // so only the maxima in the odd slots are written; RGB becomes 0, 100, 0, 100, 0, 100, 0, 0.
    for (int32_t space = 1; space <= kRangeSpaceCount; ++space) {
        const int32_t components = space == 3 ? 4 : (space == 2 || space == 5 ? 3 : 1);
        for (int32_t c = 0; c < components; ++c)
            mRanges[space - 1][2 * c + 1] = 100.0;
    }
    if (mRule->GetSourceKind() == GOColorRemapRule::kSourceSpecificColor) {
        // The type becomes an array index, and the same field also carries colour-space choices up
        // to 8, so it is checked against the seven keys first.
        const int32_t key = mRule->GetSourceColorType();
        if (key >= 0 && key < kKeyCount)
            mRule->GetSourceColor(mSourceColors[key]);
    }
    if (mRule->GetTargetKind() == GOColorRemapRule::kTargetReplace) {
        const int32_t key = mRule->GetTargetColorType();
        if (key >= 0 && key < kKeyCount)
            mRule->GetTargetColor(mTargetColors[key]);
    } else if (mRule->GetTargetKind() == GOColorRemapRule::kTargetConvert &&
               mRule->GetTargetColorType() == kSeparationChoice) {
        // A conversion to a separation has no key slot; its colour is remembered apart from the
        // replacement colours.
        mRule->GetTargetColor(mSeparationColor);
    }
}

GMOvColorRemapData::~GMOvColorRemapData() = default;

GOColorSpaceResource* GMOvColorRemapData::CreateDefaultSeparationSpace() {
    GBuffer colorant;
    GetLocalizedString(kColorRemapDataBlackText).EncodeInto(colorant, GUtf8EncodingGet());
    return GOObjectFactory::CreateSeparationSpace(GetSharedScratchDoc(), colorant, 0, 0, 0, 1.0);
}

int32_t GMOvColorRemapData::GetSourceType() const {
    return mRule->GetSourceKind();
}

int32_t GMOvColorRemapData::GetTargetType() const {
    return mRule->GetTargetKind();
}

void GMOvColorRemapData::SetSourceType(int32_t type) {
    const int32_t old = mRule->GetSourceKind();
    if (type == old)
        return;
    // Taken before the kind changes, while the old kind tells which field is meaningful. It stays
    // 0 when the old kind has no colour type, and 0 selects the default of the new kind below.
    int32_t previous = 0;
    if (old == GOColorRemapRule::kSourceColorSpace || old == GOColorRemapRule::kSourceSpecificColor)
        previous = mRule->GetSourceColorType();
    else if (old == GOColorRemapRule::kSourceColorRange)
        previous = mRule->GetRangeColorType();
    mRule->SetSourceKind(type);
    switch (type) {
    case GOColorRemapRule::kSourceColorSpace:
    case GOColorRemapRule::kSourceSpecificColor:
    case GOColorRemapRule::kSourceColorRange:
    case GOColorRemapRule::kSourceSpecialRange:
        // A channel target only goes with a channel source, so leaving that source resets the
        // target. Moves among these four kinds leave the target alone.
        if (old == GOColorRemapRule::kSourceChannel)
            mRule->SetTargetKind(GOColorRemapRule::kTargetKeep);
        break;
    default:
        mRule->SetTargetKind(type == GOColorRemapRule::kSourceChannel
                                 ? GOColorRemapRule::kTargetChannel
                                 : GOColorRemapRule::kTargetKeep);
        break;
    }
    // The old space is carried over where the new kind has it. CalRGB (5) survives a move from
    // ranges to a colour space; Lab (6) has no range space, so a move to ranges falls back to 1;
    // choice 8 has no colour key, so a move to a specific colour falls back to key 0.
    switch (type) {
    case GOColorRemapRule::kSourceColorSpace:
        mRule->SetSourceColorType(
            previous > 0 && ColorRemapDataIsSourceChoice(previous) ? previous : kSourceChoices[0]);
        break;
    case GOColorRemapRule::kSourceSpecificColor:
        SelectSourceColorSpace(previous > 0 && previous < kKeyCount ? previous : 0);
        break;
    case GOColorRemapRule::kSourceColorRange:
        SetRangeColorSpace(previous >= 1 && previous <= kRangeSpaceCount ? previous : 1);
        break;
    default:
        break;
    }
}

void GMOvColorRemapData::SetTargetType(int32_t type) {
    const int32_t old = mRule->GetTargetKind();
    // Keep and channel targets have no colour type worth carrying over, so they count as 0.
    const int32_t previous =
        old == GOColorRemapRule::kTargetReplace || old == GOColorRemapRule::kTargetConvert
            ? mRule->GetTargetColorType()
            : 0;
    mRule->SetTargetKind(type);
    // Replacing brings back the colour remembered under the old type: from a conversion to CMYK
    // (3) it shows the last CMYK target colour. From the separation choice 8 it goes to key 0, and
    // in the other direction key 0 becomes the first target choice.
    if (type == GOColorRemapRule::kTargetReplace)
        SelectTargetColorSpace(previous >= 1 && previous <= 6 ? previous : 0);
    else if (type == GOColorRemapRule::kTargetConvert)
        mRule->SetTargetColorType(
            previous > 0 && ColorRemapDataIsTargetChoice(previous) ? previous : kTargetChoices[0]);
}

GOColorSpec GMOvColorRemapData::Normalised(const GOColorSpec& colour) const {
    GOColorSpec copy = colour;
    if (!copy.HasColorSpace())
        copy.Assign(mDefaultSeparation.Get(), std::make_unique<GOTintValue>(1.0));
    else if (copy.GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation &&
             !copy.GetValue())
        copy.SetValue(std::make_unique<GOTintValue>(0.0));
    return copy;
}

void GMOvColorRemapData::SetSourceColor(const GOColorSpec& colour) {
    const int32_t key = ColorSpaceKeyOf(colour);
    const GOColorSpec copy = Normalised(colour);
    mRule->SetSourceColor(copy);
    mRule->SetSourceColorType(key);
    mSourceColors[key] = copy;
}

void GMOvColorRemapData::SetTargetColor(const GOColorSpec& colour) {
    const GOColorSpec copy = Normalised(colour);
    const int32_t key = ColorSpaceKeyOf(copy);
    mRule->SetTargetColor(copy);
    mRule->SetTargetColorType(key);
    mTargetColors[key] = copy;
}

void GMOvColorRemapData::SelectSourceColorSpace(int32_t key) {
    // SetSourceColor writes into the very slot that is read here, so it gets a temporary copy and
    // not a reference into the array.
    if (key >= 0 && key < kKeyCount)
        SetSourceColor(GOColorSpec(mSourceColors[key]));
}

void GMOvColorRemapData::SelectTargetColorSpace(int32_t key) {
    if (key >= 0 && key < kKeyCount)
        SetTargetColor(GOColorSpec(mTargetColors[key]));
}

GSharedObject<GOColorSpaceResource> GMOvColorRemapData::SpotOf(const GOColorSpec& colour) const {
    GOColorSpaceResource* space = colour.GetColorSpace();
    if (!space)
        return GSharedObject<GOColorSpaceResource>();
    GOColorSpaceResource* base = space;
    // Asking an Indexed space for its base can throw; the colour is then treated as one without a
    // spot, not as an error.
    try {
        if (space->GetType() == GOColorSpaceResource::kIndexed)
            base = space->GetBaseSpace();
    } catch (const GException&) {
        base = nullptr;
    }
    if (!base || base->GetType() != GOColorSpaceResource::kSeparation)
        return GSharedObject<GOColorSpaceResource>();
    // Only the space is wanted, so it travels inside a full-tint colour through the cloning. The
    // result is wrapped before the local clone goes out of scope.
    GOCloneStrategyDeepRes strategy(ColorRemapDataScratchDoc(), false);
    GOColorSpec clone;
    clone.CloneInto(GOColorSpec(base, std::make_unique<GOTintValue>(1.0)), strategy);
    return GSharedObject<GOColorSpaceResource>(clone.GetColorSpace());
}

void GMOvColorRemapData::SetSourceSpotFrom(const GOColorSpec& colour) {
    GSharedObject<GOColorSpaceResource> spot = SpotOf(colour);
    // Without a Separation both the rule and the last accepted spot stay as they were.
    if (spot.IsNull())
        return;
    mSourceSpot = spot;
    mRule->SetSourceColorSpace(mSourceSpot.Get());
}

void GMOvColorRemapData::SetTargetSpotFrom(const GOColorSpec& colour) {
    GSharedObject<GOColorSpaceResource> spot = SpotOf(colour);
    if (spot.IsNull())
        return;
    mTargetSpot = spot;
    mRule->SetTargetColorSpace(mTargetSpot.Get());
}

void GMOvColorRemapData::SetRangeColorSpace(int32_t rangeSpace) {
    if (rangeSpace < 1 || rangeSpace > kRangeSpaceCount)
        return;
    mRule->SetRanges(rangeSpace, mRanges[rangeSpace - 1]);
}

void GMOvColorRemapData::SetRanges(int32_t rangeSpace, const double (&values)[8]) {
    if (rangeSpace < 1 || rangeSpace > kRangeSpaceCount)
        return;
    // Remembered first, because SetRangeColorSpace passes on what is stored for the space. CMYK
    // ranges (space 3) go to mRanges[2].
    for (int32_t i = 0; i < 8; ++i)
        mRanges[rangeSpace - 1][i] = values[i];
    SetRangeColorSpace(rangeSpace);
}

void GMOvColorRemapData::SetTargetColorSpace(int32_t key) {
    mRule->SetTargetColorType(key);
    if (key != kSeparationChoice)
        return;
    // Only the first use needs the default; a separation the user set earlier comes back when this
    // choice is made again.
    if (!mSeparationColor.HasColorSpace())
        mSeparationColor.Assign(mDefaultSeparation.Get(), std::make_unique<GOTintValue>(1.0));
    mRule->SetTargetColor(mSeparationColor);
}

void GMOvColorRemapData::SetTargetSeparationColor(const GOColorSpec& colour) {
    mSeparationColor = colour;
    if (!mSeparationColor.HasColorSpace())
        mSeparationColor.Assign(mDefaultSeparation.Get(), std::make_unique<GOTintValue>(1.0));
    mRule->SetTargetColor(mSeparationColor);
}

int32_t GMOvColorRemapData::ColorSpaceKeyOf(const GOColorSpec& colour) {
    if (!colour.HasColorSpace())
        return 0;
    switch (colour.GetColorSpace()->GetType()) {
    case GOColorSpaceResource::kDeviceGray:
        return 1;
    case GOColorSpaceResource::kDeviceRGB:
        return 2;
    case GOColorSpaceResource::kDeviceCMYK:
        return 3;
    case GOColorSpaceResource::kCalGray:
        return 4;
    case GOColorSpaceResource::kCalRGB:
        return 5;
    case GOColorSpaceResource::kLab:
        return 6;
    // Separation, Indexed and ICC-based colours share key 0, so the key alone cannot tell them
    // apart; callers that care must look at the colour space.
    default:
        return 0;
    }
}
