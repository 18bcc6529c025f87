/*
 * Turns pixels of process and spot channels into colours of an output space. The constructor
 * checks the channel lists, makes the process converter and stores the colours that stand for no
 * ink. Convert hands all process values to the converter in one call when there are no spot
 * channels, and otherwise goes pixel by pixel through SimulatePixel, which keeps the last pixel's
 * result in a PixelState. A pixel with a spot tint is mixed in relative XYZ, process colour and
 * spots multiplied, and the product converted to the output space. MakeInkSimulator derives the
 * channel layout from a rendered image.
 */
#include "graphics/render/GprInkSimulator.h"

#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/objectcolour/GORelativeXYZ.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRasterRow.h"
#include "graphics/render/GprRenderedImage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"

namespace {

// (0, 0, 0, 0) for a four-component space: the paper of CMYK values. Empty otherwise.
GTable<double> InkSimulatorWhiteOf(GOColorSpaceResource* space) {
    GTable<double> white;
    // The empty table given for other spaces has another count than a pixel with components, so
    // InkSimulatorSameValues never takes such a pixel for white and it goes through the full
    // conversion.
    if (GprProcessSpace(space).GetComponentCount() == 4)
        white = GTable<double>{0.0, 0.0, 0.0, 0.0};
    return white;
}

bool InkSimulatorSameValues(const GTable<double>& a, const GTable<double>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        // The comparison is exact. Written this way round, a NaN differs even from itself, so a
        // pixel holding one is computed anew and not taken for the previous pixel or for paper.
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

} // namespace

// What one pixel leaves for the next within a Convert call. mOutput belongs to the two previous
// tables, so a run of equal pixels costs one conversion; the three have to change together.
struct GprInkSimulator::PixelState {
    GTable<double> mProcess;
    GTable<double> mPreviousProcess;
    GTable<double> mSpots;
    GTable<double> mPreviousSpots;
    bool mHasPrevious = false;
    GTable<double> mOutput;
};

GprInkSimulator::GprInkSimulator(int32_t channelCount, GOColorSpaceResource* processSpace,
                                 GOColorSpaceResource* outputSpace,
                                 const GTable<int32_t>& processChannels,
                                 const GTable<int32_t>& spotChannels,
                                 const GTable<GSharedObject<GOColorSpaceResource>>& spotSpaces,
                                 bool conversionTolerance)
    : mChannelCount(channelCount), mProcessSpace(processSpace), mOutputSpace(outputSpace),
      mProcessChannels(processChannels), mSpotChannels(spotChannels), mSpotSpaces(spotSpaces) {
    if (!processSpace || !outputSpace)
        throw GException(GException::kGeneral);
    // Spot channel j and spot space j are paired by index throughout, so lists of different
    // lengths are refused.
    if (spotChannels.GetCount() != spotSpaces.GetCount())
        throw GException(GException::kGeneral);
    // SimulatePixel and Convert index a raw pixel pointer with these numbers and check nothing
    // there. With a channel count of 5, the numbers 0 to 4 pass.
    for (int32_t i = 0; i < processChannels.GetCount(); ++i) {
        if (processChannels[i] < 0 || processChannels[i] >= channelCount)
            throw GException(GException::kGeneral);
    }
    for (int32_t i = 0; i < spotChannels.GetCount(); ++i) {
        if (spotChannels[i] < 0 || spotChannels[i] >= channelCount || !spotSpaces[i].Get())
            throw GException(GException::kGeneral);
    }
    GSharedObject<GprInkChannelMap> emptyMap(new GprInkChannelMap());
    GprColorContext context(nullptr, false, outputSpace, emptyMap, nullptr);
    // The converter may be null; ConvertProcess and SimulatePixel then hand the process values on
    // unchanged.
    mConverter = GprMakeConverter(GprProcessSpace(processSpace),
                                  GprPaintAttributes::ForColorSpace(processSpace), context,
                                  conversionTolerance);
    mProcessWhite = InkSimulatorWhiteOf(processSpace);
    // One entry for each spot space, in the same order: the no-ink values of the process space
    // beneath it, against which SimulatePixel compares a resolved tint.
    for (int32_t j = 0; j < spotSpaces.GetCount(); ++j)
        mSpotWhites.Append(InkSimulatorWhiteOf(spotSpaces[j]->GetProcessSpace()));
    // The colour that puts nothing on the paper: an RGB space's initial colour is black, which
    // would show unprinted pixels as solid black.
    std::unique_ptr<GOColorNValue> paper = GOColorSpaceResource::CreateDefaultValue(*outputSpace);
    if (paper)
        mOutputDefault = paper->GetComponentTable();
    // GetOutputCount is the length of this table and Convert sizes its output by it, so a paper
    // colour of another length than the output space's stops the construction.
    if (mOutputDefault.GetCount() != GprProcessSpace(outputSpace).GetComponentCount())
        throw GException(GException::kGeneral);
}

GprInkSimulator::~GprInkSimulator() = default;

// For four channels the list 0, 1, 2, 3 is the identity; 0, 1, 2 leaves a channel out and 1, 0, 2,
// 3 changes the order, so both need gathering.
bool GprInkSimulator::ProcessChannelsAreIdentity() const {
    if (mProcessChannels.GetCount() != mChannelCount)
        return false;
    for (int32_t i = 0; i < mChannelCount; ++i) {
        if (mProcessChannels[i] != i)
            return false;
    }
    return true;
}

bool GprInkSimulator::IsActive() const {
    return mSpotChannels.GetCount() > 0 || !ProcessChannelsAreIdentity() || mConverter.Get();
}

// The input may be one pixel or a whole buffer of them: SimulatePixel passes the former, the path
// without spots in Convert the latter.
void GprInkSimulator::ConvertProcess(const GTable<double>& input, GTable<double>& output) {
    if (mConverter.Get()) {
        const GCTransferTable noTransfer;
        mConverter->Convert(input, noTransfer, nullptr, nullptr, output);
    } else {
        output = input;
    }
}

void GprInkSimulator::Convert(const GTable<double>& pixels, int32_t pixelCount,
                              GTable<double>& output) {
    // The product is taken in 64 bits: 600 million pixels of 4 channels are 2.4 billion values,
    // more than a 32-bit integer holds. A buffer longer than needed is accepted.
    if (pixelCount < 0 || int64_t(pixelCount) * mChannelCount > pixels.GetCount())
        throw GException(GException::kGeneral);
    if (mSpotChannels.GetCount() == 0) {
        // The buffer goes to the converter as it is just when it holds exactly the pixels asked
        // for; the surplus of a longer one would be converted too.
        if (ProcessChannelsAreIdentity() &&
            int64_t(pixelCount) * mChannelCount == pixels.GetCount()) {
            ConvertProcess(pixels, output);
            return;
        }
        // With 5 channels and process channels 0 to 3, pixel 1 starts at value 5: values 5 to 8
        // are taken and value 9 is passed over.
        GTable<double> gathered;
        gathered.Reserve(pixelCount * mProcessChannels.GetCount());
        for (int32_t i = 0; i < pixelCount; ++i) {
            const double* pixel = pixels.GetElements() + int64_t(i) * mChannelCount;
            for (int32_t k = 0; k < mProcessChannels.GetCount(); ++k)
                gathered.Append(pixel[mProcessChannels[k]]);
        }
        ConvertProcess(gathered, output);
        return;
    }
    const int32_t outputCount = GetOutputCount();
    output.Resize(pixelCount * outputCount);
    PixelState state;
    for (int32_t i = 0; i < pixelCount; ++i) {
        SimulatePixel(pixels.GetElements() + int64_t(i) * mChannelCount, state);
        // For a pixel equal to the one before, SimulatePixel returns early and mOutput still holds
        // that pixel's colour, which is copied here again.
        for (int32_t k = 0; k < outputCount; ++k)
            output[i * outputCount + k] = state.mOutput[k];
    }
}

void GprInkSimulator::SimulatePixel(const double* pixel, PixelState& state) {
    state.mProcess.RemoveAll();
    for (int32_t k = 0; k < mProcessChannels.GetCount(); ++k)
        state.mProcess.Append(pixel[mProcessChannels[k]]);
    state.mSpots.RemoveAll();
    bool inked = false;
    for (int32_t j = 0; j < mSpotChannels.GetCount(); ++j) {
        const double tint = pixel[mSpotChannels[j]];
        state.mSpots.Append(tint);
        if (!(tint == 0.0))
            inked = true;
    }
    if (state.mHasPrevious && InkSimulatorSameValues(state.mProcess, state.mPreviousProcess) &&
        InkSimulatorSameValues(state.mSpots, state.mPreviousSpots))
        return;
    const bool processIsWhite = InkSimulatorSameValues(state.mProcess, mProcessWhite);
    if (inked) {
        // Factors of 1 are bare paper. A process colour of (0.5, 0.4, 0.3) under a spot of (0.8,
        // 0.5, 0.9) gives (0.4, 0.2, 0.27). A process colour that cannot be converted leaves the
        // factors at 1, and the spots are still mixed.
        double mixed[3] = {1.0, 1.0, 1.0};
        GOColorNValue xyz(3);
        if (!processIsWhite) {
            const GOColorSpec process(mProcessSpace.Get(),
                                      std::make_unique<GOColorNValue>(state.mProcess));
            if (ConvertTintToXYZ(process, xyz)) {
                for (int32_t c = 0; c < 3; ++c)
                    mixed[c] = xyz.GetComponentTable()[c];
            }
        }
        for (int32_t j = 0; j < state.mSpots.GetCount(); ++j) {
            const double tint = state.mSpots[j];
            if (tint == 0.0)
                continue;
            const GOColorSpec spot(mSpotSpaces[j].Get(), std::make_unique<GOTintValue>(tint));
            const std::unique_ptr<GOColorSpec> resolved = spot.ResolveThroughAlternates();
            if (!resolved || !resolved->GetValue())
                continue;
            GTable<double> components;
            resolved->GetValue()->GetComponents(components);
            // A tint whose alternate colour is no ink would multiply by paper, so its conversion
            // is spared.
            if (InkSimulatorSameValues(components, mSpotWhites[j]))
                continue;
            if (!ConvertTintToXYZ(*resolved, xyz))
                continue;
            for (int32_t c = 0; c < 3; ++c)
                mixed[c] *= xyz.GetComponentTable()[c];
        }
        state.mOutput = mOutputDefault;
        // A product of exactly 1 is paper and takes the stored colour without a conversion back
        // from XYZ. Where that conversion gives nothing or another count of components, the paper
        // colour stands as well.
        if (!(mixed[0] == 1.0 && mixed[1] == 1.0 && mixed[2] == 1.0)) {
            GAutoPtr<GOColorNValue> out;
            ConvertXYZToSpace(out, GOColorNValue(GTable<double>{mixed[0], mixed[1], mixed[2]}),
                              *mOutputSpace);
            if (out.Get() && out->GetComponentCount() == GetOutputCount())
                state.mOutput = out->GetComponentTable();
        }
    } else if (mConverter.Get()) {
        // White takes the stored paper colour here too, so unprinted pixels look the same whether
        // or not a spot channel exists beside them.
        if (processIsWhite)
            state.mOutput = mOutputDefault;
        else
            ConvertProcess(state.mProcess, state.mOutput);
    } else {
        state.mOutput = state.mProcess;
    }
    // A result of another length than the output space's would be read past: paper instead.
    if (state.mOutput.GetCount() != GetOutputCount())
        state.mOutput = mOutputDefault;
    state.mPreviousProcess = state.mProcess;
    state.mPreviousSpots = state.mSpots;
    state.mHasPrevious = true;
}

std::unique_ptr<GprInkSimulator> MakeInkSimulator(GprRenderedImage& image,
                                                  GOColorSpaceResource* outputSpace) {
    GSharedObject<GOColorSpaceResource> processSpace = image.GetColorSpace();
    const int32_t processCount = GprProcessSpace(processSpace.Get()).GetComponentCount();
    GTable<int32_t> processChannels;
    // Process channel k is pixel channel k, so an image without spot inks gives the identity that
    // lets Convert pass whole buffers.
    for (int32_t k = 0; k < processCount; ++k)
        processChannels.Append(k);
    GSharedObject<GprInkChannelMap> inkMap = image.GetInkChannelMap();
    GTable<int32_t> spotChannels;
    GTable<GSharedObject<GOColorSpaceResource>> spotSpaces;
    const int32_t inks = inkMap.Get() ? inkMap->GetSpotCount() : 0;
    for (int32_t i = 0; i < inks; ++i) {
        GprPreviewInk ink = inkMap->GetSpotInk(i);
        GSharedObject<GOColorSpaceResource> separation = ink.GetSeparationSpace();
        if (!separation.Get())
            throw GException(GException::kGeneral);
        spotSpaces.Append(separation);
        // Spot ink i follows the process channels: with four of them, ink 0 is channel 4 and ink 1
        // channel 5.
        spotChannels.Append(processCount + i);
    }
    return std::make_unique<GprInkSimulator>(processCount + inks, processSpace.Get(), outputSpace,
                                             processChannels, spotChannels, spotSpaces,
                                             image.GetConversionTolerance());
}
