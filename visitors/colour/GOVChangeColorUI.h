#pragma once

#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// "Change color": the fill colour, the stroke colour or both of text and line art become
// chosen colours; image masks take the fill colour, and with a shading pattern as fill colour,
// shading objects take that pattern's shading and matrix. Colours inside soft masks stay.
class GOVChangeColorUI : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2009;
    enum : int32_t { kUnchanged = 1, kFill = 2, kStroke = 3, kFillAndStroke = 4 };
    enum : int32_t { kStateTag = 1, kFirstStoredTag = 2, kSecondStoredTag = 3 };

    // State kUnchanged, no colours.
    GOVChangeColorUI();
    // One colour: the fill colour with State kFill when fill is set, else the stroke colour
    // with State kStroke. For fixes that run it on single objects.
    GOVChangeColorUI(const GOColorSpec& color, bool fill);
    GOVChangeColorUI(const GOVChangeColorUI& other);
    ~GOVChangeColorUI() override;

    int32_t GetState() const { return mState; }
    void SetState(int32_t state) { mState = state; }
    const GOColorSpec& GetFillColor() const { return mFill; }
    const GOColorSpec& GetStrokeColor() const { return mStroke; }
    void SetFillColor(const GOColorSpec& color) { mFill = color; }
    void SetStrokeColor(const GOColorSpec& color) { mStroke = color; }
    bool IsFillStored() const { return mFillStored; }
    bool IsStrokeStored() const { return mStrokeStored; }
    // Whether a hook changed an object since the flag was last cleared.
    bool HasChanged() const { return mChanged; }
    void ClearChanged() { mChanged = false; }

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
    // Both colours become resources of the document being processed.
    void PrepareRun() override;

    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    template <class Element>
    int32_t ChangePainted(Element& element, bool filled, bool stroked);
    void PutSettings(bool publish);

    int32_t mState;
    GOColorSpec mFill;
    GOColorSpec mStroke;
    int32_t mFirstStored;
    int32_t mSecondStored;
    bool mFillStored;
    bool mStrokeStored;
    bool mChanged;
};

void CreateChangeColorUI(GOVisitorRegistration&);
