#pragma once

#include "graphics/colour/cmm/ZCMEngineLink.h"

#include <cstddef>
#include <cstdint>

// Little CMS's transform, as its formatters see it.
struct _cmstransform_struct;

// A Little CMS transform with the pixel formats and the bits per sample it was made with.
// TransformColors needs 16 bits per sample. A 16-bit transform whose input format is one of
// DoubleFormatOf's reads the colours' doubles itself and writes words (Transform then takes
// packed words all the same); one made with word formats converts the doubles through words.
// A single colour of such a transform runs through the transform's own pipeline directly when
// the pipeline was captured as the transform was made (see PipelineCapture): the same words as
// the transform's, without its dispatch per call. Runs of colours keep going through the
// transform, whose words become doubles a span at a time.
class ZCMLittleCMSLink : public ZCMEngineLink {
public:
    // While it lives, keeps where the transform made on this thread with an input format of
    // DoubleFormatOf's holds its pipeline, for the link made of that transform. Little CMS shows
    // that place to its transform plug-ins before it optimises the pipeline there; the capture's
    // plug-in declines every transform, so the transform is made as without it.
    class PipelineCapture {
    public:
        PipelineCapture();
        ~PipelineCapture();
        PipelineCapture(const PipelineCapture&) = delete;
        PipelineCapture& operator=(const PipelineCapture&) = delete;
        // The place captured last; null when none was.
        void* Place() const;

    private:
        void* mOuterPlace;
        bool mOuterArmed;
    };

    // Takes the transform handle over. The pipeline's place, from a capture around the making of
    // the transform, is used only when the pipeline gives the transform's words for probe colours.
    ZCMLittleCMSLink(void* transform, int32_t bitsPerSample, void* pipelinePlace = nullptr);
    ~ZCMLittleCMSLink() override;

    bool Transform(int32_t count, const void* input, void* output) override;
    bool TransformColors(int32_t count, const double* input, double* output) override;

    int32_t GetBitsPerSample() const { return mBitsPerSample; }

    // The format of one double per channel, in the 16-bit pipeline planned for the 16-bit word
    // format given (the words a colour's doubles become: 0 to 1 as 0 to 65535, Lab as the ICC
    // version-4 encoding, XYZ as 1.15 fixed point); 0 for any other format.
    static uint32_t DoubleFormatOf(uint32_t wordFormat);

private:
    // Colours of doubles through the transform into words, each run of equal colours once (it
    // keeps no cache of its own).
    void TransformRuns(size_t count, const double* input, uint16_t* output);
    // One colour of doubles into the words of the output, through the pipeline or the transform.
    void TransformOne(const double* input, uint16_t* output) const;
    // Whether the pipeline at the place gives the transform's words for the probe colours.
    bool PipelineAgrees(void* place) const;

    void* mTransform;
    int32_t mBitsPerSample;
    bool mReadsDoubles;
    // The place of the transform's pipeline (a cmsPipeline**) and the formatter of its input;
    // null when a single colour goes through the transform.
    using Unroller = uint8_t* (*)(_cmstransform_struct*, uint16_t*, uint8_t*, uint32_t);
    void* mPipelinePlace = nullptr;
    Unroller mUnroll = nullptr;
};
