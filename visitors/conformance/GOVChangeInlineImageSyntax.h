#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Adds, removes or corrects the length key (/L or /Length) of inline images, and tells the
// document's writer how to treat the key when it writes inline images.
class GOVChangeInlineImageSyntax : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4902;
    enum : int32_t { kModeTag = 1 };
    enum LengthKeyMode : int32_t {
        kKeepLengthKey = 0,
        kWriteLengthKey = 1,
        kOmitLengthKey = 2,
        kByDocumentVersion = 3,
        kFixInvalidLengthKey = 4,
    };

    explicit GOVChangeInlineImageSyntax(LengthKeyMode mode);
    GOVChangeInlineImageSyntax(const GOVChangeInlineImageSyntax& other);
    ~GOVChangeInlineImageSyntax() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void VisitDocument(GODocument* document) override;
    int32_t ChangeInlineImage(GOInlineImage* inlineImage) override;

    LengthKeyMode GetMode() const { return mMode; }

    // The writer's code for the mode (its codes: 0 no key, 1 always /L, 2 as found, corrected);
    // by the version: /L from PDF 2 on.
    static int32_t WriterSettingOf(LengthKeyMode mode, int32_t majorVersion);
    // Changes the image's dictionary as the mode asks; true when it changed.
    static bool AdjustLengthKey(GOInlineImage& image, LengthKeyMode mode, int32_t majorVersion);

private:
    LengthKeyMode mMode;
};

void CreateChangeInlineImageSyntax(GOVisitorRegistration& registration);
