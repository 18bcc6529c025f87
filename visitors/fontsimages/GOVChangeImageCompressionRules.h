#pragma once

#include "pdf/objects/GACompressionDefaults.h"
#include "visitors/framework/GOVSettings.h"

#include <cstdint>

class GOVisitorRegistration;

// Sets, from the page it visits on, the JPEG quality and JPEG 2000 settings that the default
// document factory gives the DCT and JPEG 2000 descriptors it reads from image streams, so that
// later fixes re-encode such images with them. The start and the end of a run (a failed one
// too) put back 95, lossless, 1.0.
class GOVChangeImageCompressionRules : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 4786;
    enum : int32_t { kJPEGQualityTag = 1, kJPEG2000LevelTag = 2 };

    // JPEG quality 95, JPEG 2000 lossless at quality 1.0.
    GOVChangeImageCompressionRules();
    // The JPEG 2000 level as MakeJPXFilter takes it.
    GOVChangeImageCompressionRules(int32_t jpegQuality, int32_t jpeg2000Level);
    GOVChangeImageCompressionRules(const GOVChangeImageCompressionRules& other);
    ~GOVChangeImageCompressionRules() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    void VisitPage(GOPage* page) override;
    void PrepareRun() override;
    void FinishRun() override;

    const GACompressionDefaults& GetDefaults() const { return mDefaults; }
    int32_t GetJPEG2000Level() const;

private:
    void SetJPEG2000Level(int32_t level);

    GACompressionDefaults mDefaults;
};

void CreateChangeImageCompressionRules(GOVisitorRegistration& registration);
