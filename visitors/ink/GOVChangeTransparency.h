#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GAObjectImp;
class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Sets the transparency parameters of page objects and annotations to fixed values: the fill
// and stroke constant alphas, the blend-mode list, alpha-is-shape and, for text, text knockout.
// Each has its own switch; an object is written only where it differs. Shading patterns that
// carry their own graphics state get the alpha there too, on a copy.
class GOVChangeTransparency : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3124;
    // The alpha-is-shape and knockout modes of the constructor; any other value sets off.
    enum : int32_t { kSetOff = 0, kLeave = 1, kSetOn = 2 };
    enum : int32_t {
        kChangeAlphaFillTag = 1,
        kChangeAlphaStrokeTag = 2,
        kChangeBlendingTag = 4,
        kAlphaFillTag = 5,
        kAlphaStrokeTag = 6,
        kBlendCountTag = 8,
        kFirstBlendTag = 9,
        kChangeAISTag = 100,
        kChangeTextKnockoutTag = 101,
        kAISTag = 102,
        kTextKnockoutTag = 103,
    };

    GOVChangeTransparency();
    // An alpha outside 0..1 is 1 and left alone; a null list leaves the blend modes alone.
    GOVChangeTransparency(double fillAlpha, double strokeAlpha, const GTable<GBuffer>* blendModes,
                          int32_t aisMode, int32_t knockoutMode);
    // Copies the settings; the pattern copies start empty.
    GOVChangeTransparency(const GOVChangeTransparency& other);
    ~GOVChangeTransparency() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeForm(GOForm* form) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;

    // The copy of a shading pattern with its own graphics state whose alpha of the side differs
    // from the target, the same copy for every use; null otherwise. Borrowed.
    GOColorSpaceResource* ReplacePatternAlpha(GOColorSpaceResource* space, bool stroke);

    double GetAlphaFill() const { return mAlphaFill; }
    double GetAlphaStroke() const { return mAlphaStroke; }
    bool GetChangeAlphaFill() const { return mChangeAlphaFill; }
    bool GetChangeAlphaStroke() const { return mChangeAlphaStroke; }
    bool GetChangeBlending() const { return mChangeBlending; }
    bool GetChangeAIS() const { return mChangeAIS; }
    bool GetChangeTextKnockout() const { return mChangeTextKnockout; }
    bool GetAIS() const { return mAIS; }
    bool GetTextKnockout() const { return mTextKnockout; }
    const GTable<GBuffer>& GetBlending() const { return mBlending; }

private:
    using Copies = GDict<GAObjectImp*, GAObject>;

    void Publish(bool declare);
    // The pattern steps of a painted element after its element step.
    template <class Painted>
    int32_t ChangePatterns(Painted& painted, int32_t result);

    GTable<GBuffer> mBlending;
    double mAlphaFill;
    double mAlphaStroke;
    bool mChangeAlphaFill;
    bool mChangeAlphaStroke;
    bool mChangeBlending;
    bool mChangeAIS;
    bool mChangeTextKnockout;
    bool mAIS;
    bool mTextKnockout;
    // Keyed by the pattern's object, held in mHeldOriginals so that no key's address is reused.
    Copies mFillCopies;
    Copies mStrokeCopies;
    GTable<GAObject> mHeldOriginals;
};

void CreateChangeTransparency(GOVisitorRegistration&);
