#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GJPXImageInfo;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Judges the JPEG 2000 headers (read without decoding, so an undecodable image is judged too)
// of every image whose filters reach JPXDecode against the rules of a PDF/X version: the number
// of channels, the colour specifications (their count, the one with APPROX 1 and its METH,
// CIEJab) and, for PDF/X-4, the bit depth. Each finding marks the shared PDF/X state violated.
class GOVCheckPDFXJPXImage : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4396;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVCheckPDFXJPXImage(int32_t versionCode);
    GOVCheckPDFXJPXImage(const GOVCheckPDFXJPXImage& other);
    ~GOVCheckPDFXJPXImage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // 2450 for a "PDFXVersion" that is not a long.
    void LoadSettings() override;
    void CheckImage(GOImage* image) override;
    void ConfigurationCreated() override;

    int32_t GetVersionCode() const { return mVersionCode; }
    // The findings' records, in the order of CheckImageInfo's kinds.
    enum Finding : int32_t {
        kChannels = 0,
        kColorSpaces,
        kApprox,
        kMeth,
        kEnumerated,
        kBitDepth,
        kFindingCount
    };
    GrRecordConfiguration* GetConfiguration(int32_t finding) const;
    // The findings of one description under the code, in the order they are made.
    static void JudgeImageInfo(const GJPXImageInfo& info, int32_t versionCode,
                               GTable<int32_t>& findings);

private:
    void Report(int32_t finding);

    int32_t mVersionCode;
    // Owned by the report database.
    GrRecordConfiguration* mConfigurations[kFindingCount];
};

void CreateCheckPDFXJPXImage(GOVisitorRegistration& registration);
