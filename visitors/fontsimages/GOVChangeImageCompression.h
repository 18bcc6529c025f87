#pragma once

#include "core/memory/GSharedObject.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <utility>

class GOResource;
class GOVisitorRegistration;
class GrRecordConfiguration;
template <typename T>
class GTable;

// Re-encodes the samples of every image with the filter its kind asks for (colour, grey, 1-bit
// and stencil masks), optionally the soft masks of image XObjects too, and optionally adds an
// ASCII encoding. A filter that cannot encode an image gives way to lossless JPEG 2000 (for a
// JPEG 2000 filter) or to Flate, and the report says so. An image XObject placed several times
// is re-encoded once per run.
class GOVChangeImageCompression : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2092;
    enum : int32_t { kPackedTag = 1, kSoftMaskTag = 2 };
    // The outcome of one image.
    enum Outcome : int32_t { kAsChosen = 0, kFlateInstead = 4, kLosslessJPXInstead = 5 };
    enum Record : int32_t { kChanged, kChangedWithFilter, kFlateUsed, kLosslessJPXUsed, kRecordCount };

    // An empty filter handle means no compression (for the ASCII filter: no ASCII encoding).
    GOVChangeImageCompression(const GAFilter& colorFilter, const GAFilter& grayFilter,
                              const GAFilter& singleBitFilter, const GAFilter& softMaskFilter,
                              const GAFilter& asciiFilter, bool colorCheckOn, bool grayCheckOn,
                              bool singleBitCheckOn, bool softMaskCheckOn);
    // Filters, flags and outcome copied; the cache and the records not.
    GOVChangeImageCompression(const GOVChangeImageCompression& other);
    ~GOVChangeImageCompression() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeImage(GOImage* image) override;
    void ConfigurationCreated() override;

    // Whether the filter can encode the image's samples.
    static bool CanEncodeImage(GOImageInterface& image, const GAFilter& filter);
    // Re-encodes the image's samples through the filters, in encoding order.
    static void RecompressImage(GOImageInterface& image, GTable<GAFilter>& filters);
    // The report name (a message id) of a filter type.
    static int32_t FilterNameMessage(int32_t filterType);

    const GAFilter& GetColorFilter() const { return mColorFilter; }
    const GAFilter& GetGrayFilter() const { return mGrayFilter; }
    const GAFilter& GetSingleBitFilter() const { return mSingleBitFilter; }
    const GAFilter& GetSoftMaskFilter() const { return mSoftMaskFilter; }
    const GAFilter& GetASCIIFilter() const { return mASCIIFilter; }
    bool GetColorCheckOn() const { return mColorCheckOn; }
    bool GetGrayCheckOn() const { return mGrayCheckOn; }
    bool GetSingleBitCheckOn() const { return mSingleBitCheckOn; }
    bool GetSoftMaskCheckOn() const { return mSoftMaskCheckOn; }
    int32_t GetCacheCount() const { return int32_t(mCache.size()); }
    GrRecordConfiguration* GetConfiguration(int32_t record) const;

private:
    // Fills the list for the image of the kind's flag and filter; 3 when it is to be re-encoded.
    int32_t ChooseFilters(GOImageInterface& image, bool checkOn, const GAFilter& filter,
                          GTable<GAFilter>& filters);
    // The kind's filter, or a fallback (setting the outcome) when it cannot encode the image.
    GAFilter UsableFilter(GOImageInterface& image, const GAFilter& filter);
    void ReportChange(int32_t imageKind);

    GAFilter mColorFilter;
    GAFilter mGrayFilter;
    GAFilter mSingleBitFilter;
    GAFilter mASCIIFilter;
    GAFilter mSoftMaskFilter;
    bool mColorCheckOn;
    bool mGrayCheckOn;
    bool mSingleBitCheckOn;
    bool mSoftMaskCheckOn;
    // By replaced image resource (held): its replacement and the outcome.
    std::map<GOResource*, std::pair<GSharedObject<GOResource>, std::pair<GSharedObject<GOResource>, int32_t>>>
        mCache;
    int32_t mOutcome;
    GrRecordConfiguration* mRecords[kRecordCount];
};

void CreateChangeImageCompression(GOVisitorRegistration& registration);
