#pragma once

#include "graphics/colour/cmm/ZCMEngineLink.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// A Little CMS transform with the pixel formats and the bits per sample it was made with.
// TransformColors needs 16 bits per sample: the colours' doubles become the words of the
// transform's formats (0 to 1 as 0 to 65535, Lab as the ICC version-4 encoding, XYZ as 1.15
// fixed point) a span at a time, and its words become doubles the same way. A transform of 16
// bits is made without Little CMS's cache of one colour: the link converts each run of equal
// colours once itself. A single colour runs through the transform's own pipeline directly when
// the pipeline was captured as the transform was made (see PipelineCapture): the same words as
// the transform's, without its dispatch per call; so do the colours of a span, one by one,
// without the transform's formatters.
class ZCMLittleCMSLink : public ZCMEngineLink {
public:
    // While it lives, keeps where the transform made on this thread holds its pipeline, for the
    // link made of that transform. Little CMS shows that place to its transform plug-ins before
    // it optimises the pipeline there; the capture's plug-in declines every transform, so the
    // transform is made as without it.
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
    // Streams the doubles of device spaces (RGB, gray, CMYK, n-colour) past the caches.
    bool TransformColorsPastCaches(int32_t count, const double* input, double* output) override;
    // As TransformColors, colours of three channels into four through a pipeline that is a
    // single table evaluated a batch at a time (see SetBatchedEvaluations).
    bool TransformColorsInBatches(int32_t count, const double* input, double* output) override;

    int32_t GetBitsPerSample() const { return mBitsPerSample; }

    // Whether TransformUnitColour serves the link: 16 bits per sample, and the first and the last
    // space both of channels from 0 to 1 (RGB, gray, CMYK, n-colour).
    bool TakesUnitColours() const;
    // One colour of a link that takes unit colours, as TransformColors converts a single colour
    // (the same words and the same doubles), without its checks and its buffers for spans: for
    // callers that convert one colour at a time and have asked TakesUnitColours once.
    void TransformUnitColour(const double* input, double* output) const;

    // Whether the colours of one channel into at most kWordTableOutputs channels that go
    // through the pipeline evaluate each distinct word once for the link's lifetime, through a
    // table of the 65,536 input words made at the first span of 64 colours or more (512 KiB,
    // freed with the link; at most 32 links hold one at a time, the others evaluate runs; on by
    // default), or each run of equal words once. The same words either way.
    static void SetOneChannelWordTables(bool on);
    static constexpr size_t kWordTableOutputs = 4;

    // Whether the colours of one channel of a unit space that go through the table of words
    // into three or four channels of a unit space take their doubles from their entries in one
    // pass where the processor has AVX2 (on by default; spans streamed past the caches excepted),
    // or the span's words are looked up and become doubles in a pass of their own. The same
    // doubles either way.
    static void SetOneChannelWordsIntoDoubles(bool on);

    // Whether the colours of a span of three or four channels of unit spaces that go through
    // the pipeline become doubles as they are evaluated (on by default): a colour whose words
    // repeat the colour before it copies that colour's doubles, as a magnified image's rows
    // repeat each sample's colour, and any other colour's words become doubles at once. Off,
    // the span's words are evaluated, each run of equal words once, and all of them become
    // doubles in a pass of their own. The same doubles either way.
    static void SetRepeatsCopiedAsDoubles(bool on);

    // Whether the doubles of a span become words, and the words of a unit space's span become
    // doubles, four doubles a register where the processor has AVX2 (on by default), or two at a
    // time. The same words and the same doubles either way.
    static void SetWideWordPasses(bool on);

    // Whether, with repeats copied as doubles, the colours evaluated into four channels take
    // their four doubles in one register where the processor has AVX2, which the colours that
    // repeat them store again (on by default), or two at a time, the repeats copying them from
    // the colour before. The same doubles either way.
    static void SetWideFourDoubles(bool on);

    // Whether the colours of three channels that TransformColorsInBatches evaluates into four
    // doubles a register through a pipeline that is a single table are evaluated a batch at a
    // time (on by default; TransformColors and the other entries never batch them): the first
    // colour of each run of the batch noted, those colours evaluated into words grouped by the
    // tetrahedron of the table they fall in (so that Little CMS's interpolation takes the same
    // branches colour after colour), and every colour then given its run's doubles; or each
    // becomes doubles as it is evaluated. The same doubles either way.
    static void SetBatchedEvaluations(bool on);

    // Whether the tetrahedra of the first colours of a batch's runs (see SetBatchedEvaluations)
    // are found eight colours a register where the processor has AVX2, their words gathered, and
    // counted in the same pass (on by default), or colour by colour. The same order of
    // evaluation, and so the same doubles, either way.
    static void SetBatchKeysEightLanes(bool on);

    // Whether the colours that TransformColorsInBatches evaluates a batch at a time go a batch a
    // span of their call, a span's first colour that repeats the last colour of the span before
    // taking the words the pipeline gave that colour (on by default), or in spans of 256 colours
    // whose batches evaluate their first colours afresh. The same doubles either way.
    static void SetRunsCarriedAcrossSpans(bool on);

    // Whether the runs of the colours of a batch (see SetBatchedEvaluations) are found four
    // colours a register where the processor has AVX2, each compared with the colour before it
    // as one lane (on by default), or colour by colour. The same runs, and so the same doubles,
    // either way.
    static void SetRunsFoundFourLanes(bool on);

    // Whether the words the pipeline gives the runs of a batch whose runs are two colours long
    // or more on average become doubles once a run, which the run's colours copy (on by
    // default), or once a colour. The same doubles either way.
    static void SetRunDoublesOnce(bool on);

    // Whether the colours that TransformColorsInBatches evaluates a batch at a time through a
    // pipeline that is a single table are evaluated by the table's 16-bit interpolation itself
    // (on by default), or through cmsPipelineEval16, which calls that interpolation for such a
    // pipeline. The same words, and so the same doubles, either way.
    static void SetTableInterpolationCalled(bool on);

    // Whether the wide pass of a span's doubles into words leaves the values below 0 (and NaN)
    // to the packing of the integers into words (on by default) or takes their maximum with 0
    // first. The same words either way.
    static void SetWordLowEndByPacking(bool on);

private:
    bool TransformColorsInto(int32_t count, const double* input, double* output, bool pastCaches,
                             bool inBatches);
    // Colours of words through the pipeline or the transform into words, each run of equal
    // colours once (the transform keeps no cache of its own).
    void TransformRuns(size_t count, const uint16_t* input, uint16_t* output);
    // One colour of words into the words of the output, through the pipeline or the transform.
    void TransformOne(const uint16_t* input, uint16_t* output) const;
    // The table of one-channel words, made on the first call; null when the most tables live.
    std::atomic<uint64_t>* OneChannelWords();
    // Whether the pipeline at the place gives the transform's words for the probe colours.
    bool PipelineAgrees(void* place) const;

    void* mTransform;
    int32_t mBitsPerSample;
    // The place of the transform's pipeline (a cmsPipeline**); null when a single colour goes
    // through the transform.
    void* mPipelinePlace = nullptr;
    // The table of one-channel words (see SetOneChannelWordTables), made on first use.
    std::atomic<std::atomic<uint64_t>*> mOneChannelWords{nullptr};
};
