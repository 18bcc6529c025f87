#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOContainer;
class GOUniformColorSpace;
class GOVisitorRegistration;

// Gives pages, forms, coloured tiling patterns and Type 3 fonts default colour spaces for the
// device colours their content uses that do not fit the colour kind of the document's PDF/X
// output intent: the gray, CMYK or RGB space chosen for that kind becomes the container's
// DefaultGray, DefaultCMYK or DefaultRGB, through the default-colour-spaces fix. Without a
// unique PDF/X output intent whose colour kind is known nothing changes.
class GOVChangePDFX3DeviceColors : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4325;
    using Space = GSharedObject<GOUniformColorSpace>;
    // The first of the three record tags of the spaces (gray, CMYK, RGB).
    static constexpr int32_t kFirstSpaceTag = 0x7FFFFFF0;
    enum : int32_t { kPDFXVersionTag = 1 };

    GOVChangePDFX3DeviceColors(const Space& gray, const Space& rgb, const Space& cmyk,
                               int32_t pdfxVersion);
    GOVChangePDFX3DeviceColors(const GOVChangePDFX3DeviceColors& other);
    ~GOVChangePDFX3DeviceColors() override;

    const Space& GetGray() const { return mGray; }
    const Space& GetRGB() const { return mRGB; }
    const Space& GetCMYK() const { return mCMYK; }
    int32_t GetPDFXVersion() const { return mPDFXVersion; }
    // 3 gray, 4 CMYK, 5 RGB, 1 unknown, 2 no usable PDF/X output intent; set per document.
    int32_t GetOutputIntentColorKind() const { return mIntentKind; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void PrepareRun() override;

    void VisitDocument(GODocument* document) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeForm(GOForm* form) override;
    int32_t ChangeColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    int32_t ChangeType3FontResource(GOType3FontResource* type3FontResource) override;

private:
    // 3 when the container got a default space, else 0.
    int32_t ChangeContainer(GOContainer& container);
    void CopySpacesInto(GOContainer& container);

    Space mGray;
    Space mRGB;
    Space mCMYK;
    int32_t mPDFXVersion;
    int32_t mIntentKind;
    bool mCopyPending;
};

void CreateChangePDFX3DeviceColors(GOVisitorRegistration& registration);
