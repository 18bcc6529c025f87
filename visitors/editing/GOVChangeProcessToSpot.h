#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADoc.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// "Convert process to DeviceN": DeviceCMYK colours (also as the base of an Indexed space) become
// DeviceN colours over Cyan, Magenta, Yellow and Black, and DeviceGray colours either the
// "Black" separation (option 0) or the same DeviceN (option 1), in text, line art, images and
// shadings. With option 0, and for a paint that overprints with overprint mode 1, the process
// colorants a colour leaves without ink are named "None", so that their plates stay as they
// were.
class GOVChangeProcessToSpot : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4339;
    enum : int32_t { kOptionTag = 0 };
    enum : int32_t { kDropUnused = 0, kKeepAll = 1 };

    explicit GOVChangeProcessToSpot(int32_t option = kDropUnused);
    GOVChangeProcessToSpot(const GOVChangeProcessToSpot& other);
    ~GOVChangeProcessToSpot() override;

    int32_t GetOption() const { return mOption; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    // The spaces made for the run's document go with the run.
    void FinishRun() override;

    int32_t ChangeShadingResource(GOShadingResource* shading) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    using Space = GSharedObject<GOColorSpaceResource>;
    // The spaces are made for one document and made again for another.
    struct Spaces {
        GADoc mDoc;
        Space mBlack;
        // By the set of process colorants named "None" (bit i for colorant i).
        Space mProcess[16];
    };

    bool PrepareSpaces();
    GOColorSpaceResource* BlackSeparation();
    // The process DeviceN with the listed process colorants named "None".
    GOColorSpaceResource* ProcessSpace(const GTable<GBuffer>& unused);
    template <typename Element>
    bool ChangePaint(Element& element, bool fill);
    template <typename Element>
    bool ToProcessDeviceN(Element& element, bool fill, bool drop);
    template <typename Element>
    int32_t ChangePaints(Element& element);
    bool ImageToProcessDeviceN(GOImageInterface& image, bool drop);
    GSharedObject<GOResource> ShadingToProcessDeviceN(GOShadingResource& shading, bool drop);

    int32_t mOption;
    // Shared by clones.
    std::shared_ptr<Spaces> mSpaces;
};

// Registers the prototype: 93.
void CreateChangeProcessToSpot(GOVisitorRegistration&);
