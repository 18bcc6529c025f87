#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GAStream;
class GOVisitorRegistration;
class GString;

// Selects the objects that use transparency: constant alpha below 1, soft masks, blend modes
// other than Normal and Compatible, image soft masks, text knockout off and, in plain mode,
// transparency groups and transparent annotations. Its requirements narrow the result to
// transparent objects that also overprint their fill or stroke, or paint a spot colour: all of
// the chosen ones or any of them. Plain mode ("RadioAll") takes every transparent object.
class GOVSelectTransparency : public GOVDefaultSelect {
public:
    static constexpr int32_t kPlainID = 3143;
    static constexpr int32_t kRequirementsID = 4222;
    // The selects the requirements run before the test, found in the registry by id so that
    // the colour family's spot-colour select stays above this one.
    static constexpr int32_t kSpotColorSelectID = 2006;
    static constexpr int32_t kOverprintSelectID = 2103;

    enum CombineAction : int32_t { kAllRequirements = 0, kAnyRequirement = 1 };
    enum : int32_t {
        kCheckFillTag = 1,
        kCheckStrokeTag = 2,
        kCheckSpotColorTag = 3,
        kAllTag = 4,
        kCombineActionTag = 5,
        // The eight detail flags follow in the order of DetailFlag.
        kFirstDetailTag = 6,
    };
    // What counts as transparency.
    enum DetailFlag : int32_t {
        kAlphaFill,
        kAlphaStroke,
        kSoftMaskDict,
        kBlendModes,
        kImageSoftMask,
        kTextKnockout,
        kTransparencyGroup,
        kAnnotations,
        kDetailFlagCount,
    };

    // "RadioAll" follows the requirements: on exactly when none is chosen. Every detail flag on.
    GOVSelectTransparency(bool checkFill, bool checkStroke, bool checkSpotColor,
                          int32_t combineAction = kAllRequirements);
    GOVSelectTransparency(const GOVSelectTransparency& other);
    ~GOVSelectTransparency() override;

    bool GetCheckFill() const { return mCheckFill; }
    bool GetCheckStroke() const { return mCheckStroke; }
    bool GetCheckSpotColor() const { return mCheckSpotColor; }
    bool GetAll() const { return mAll; }
    int32_t GetCombineAction() const { return mCombineAction; }
    bool GetDetailFlag(int32_t flag) const { return mDetails[flag]; }
    // The three requirements do not apply: "RadioAll", or none chosen.
    bool IsPlainMode() const;
    // The appearance streams under "N", "R" and "D", in this order: the stream itself, or every
    // stream value of a dictionary of appearance states in its order.
    static void GatherAppearanceStreams(const GOAnnotation& annotation, GTable<GAStream>& streams);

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
    // The requirements' selects before a copy of this one, combined as the combine action says.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;
    bool SelectImage(GOImage* image) override;
    bool SelectShading(GOShading* shading) override;
    bool SelectInlineImage(GOInlineImage* inlineImage) override;
    bool SelectElement(GOElement* element) override;
    bool SelectForm(GOForm* form) override;
    bool SelectPage(GOPage* page) override;
    bool SelectAnnotation(GOAnnotation* annotation) override;

private:
    void Publish(bool declare);
    void SetIDFromAll();
    bool AnyDetailOff() const;
    // Fill and stroke alphas of a painted object, each when it paints that side.
    bool AlphaDiffers(const GOElement& element, bool filled, bool stroked) const;

    bool mCheckFill;
    bool mCheckStroke;
    bool mCheckSpotColor;
    bool mAll;
    int32_t mCombineAction;
    bool mDetails[kDetailFlagCount];
};

// "CombineAction" is kept as a value of its own type.
QZV_VALUE_TYPE_CODE(int32_t(3371541468u), GOVSelectTransparency::CombineAction);

// Registers the plain prototype (3143) and the one with every requirement (4222).
void CreateSelectTransparency(GOVisitorRegistration&);
