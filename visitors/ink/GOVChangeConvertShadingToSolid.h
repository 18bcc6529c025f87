#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpec;
class GOVisitorRegistration;
class GString;

// Replaces shading-pattern colours of fills, strokes and image masks by one solid colour of the
// shading's colour space: an axial or radial shading's colour at its start, any other shading's
// default colour.
class GOVChangeConvertShadingToSolid : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4792;
    enum : int32_t { kFills = 0, kStrokes = 1, kBoth = 2 };
    enum : int32_t { kStateTag = 1 };

    explicit GOVChangeConvertShadingToSolid(int32_t state = kBoth);
    GOVChangeConvertShadingToSolid(const GOVChangeConvertShadingToSolid& other);
    ~GOVChangeConvertShadingToSolid() override;

    int32_t GetState() const { return mState; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

    // The solid colour standing for a shading-pattern colour; false for any other colour.
    static bool SolidColor(const GOColorSpec& color, GOColorSpec& solid);

private:
    template <class T>
    int32_t ChangePainted(T& object, bool filled, bool stroked);

    int32_t mState;
};

void CreateChangeConvertShadingToSolid(GOVisitorRegistration&);
