#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GADoc;
class GOFunction;
class GOVisitorRegistration;

// "Convert alternate color space to CMYK": every Separation and DeviceN colour the walk reaches
// gets DeviceCMYK as its alternate, through a copy of its space whose tint transform samples the
// old colour (old tint transform, old alternate, colour management into CMYK) on a fixed grid.
// Indexed spaces, shading patterns and uncoloured tiling patterns over such spaces are rebuilt
// around the copy.
class GOVChangeConvertAltToCMYK : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3186;
    using Space = GSharedObject<GOColorSpaceResource>;
    // Object kinds of the conversion.
    enum : int32_t { kPath = 1, kText = 2, kImage = 3, kShading = 6 };
    enum : int32_t { kIgnoreGrayTag = 1 };

    explicit GOVChangeConvertAltToCMYK(bool ignoreGray);
    GOVChangeConvertAltToCMYK(const GOVChangeConvertAltToCMYK& other);
    ~GOVChangeConvertAltToCMYK() override;

    bool GetIgnoreGray() const { return mIgnoreGray; }
    // Samples per input of the tint transform of a space of n components.
    static int32_t SamplesPerInput(int32_t n);

    // The converted copy of the space for the object kind; null when it stays.
    Space ConvertSpace(GOColorSpaceResource& space, int32_t kind);
    Space ConvertSeparation(GOColorSpaceResource& space, int32_t kind);
    Space ConvertDeviceN(GOColorSpaceResource& space, int32_t kind);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void PrepareRun() override;
    void FinishRun() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeShading(GOShading* shading) override;

private:
    struct Key {
        Space space;
        bool image;
        bool operator==(const Key& other) const {
            return space.Get() == other.space.Get() && image == other.image;
        }
        uint32_t Hash() const;
    };
    // Whether the alternate is left as it is.
    bool KeepsAlternate(GOColorSpaceResource* alternate) const;

    bool mIgnoreGray;
    GDict<Key, Space> mCache;
    // How deep ConvertSpace is nested.
    int32_t mDepth = 0;
};

// The sampled tint transform from the space to DeviceCMYK for the object kind, written into the
// document; the colour-management settings in force decide the conversion.
GSharedObject<GOFunction> BuildCMYKTintTransform(const GADoc& doc, GOColorSpaceResource& space,
                                                 int32_t kind);

void CreateChangeConvertAltToCMYK(GOVisitorRegistration&);
