#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects annotations by their flags word: with "Required" on those that have one of the chosen
// flags set, with it off those that lack one of them. An empty mask selects nothing.
class GOVSelectAnnotationByFlags : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4604;
    enum : int32_t { kMaskTag = 1, kRequiredTag = 2 };

    GOVSelectAnnotationByFlags(int32_t mask, bool required);
    GOVSelectAnnotationByFlags(const GOVSelectAnnotationByFlags& other);
    ~GOVSelectAnnotationByFlags() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectAnnotation(GOAnnotation* annotation) override;

    int32_t GetMask() const { return mMask; }
    bool GetRequired() const { return mRequired; }

private:
    int32_t mMask;
    bool mRequired;
};

void CreateSelectAnnotationByFlags(GOVisitorRegistration& registration);
