#pragma once

#include "model/resources/GOResource.h"
#include "pdf/objects/GADict.h"

#include <cstdint>

class GBuffer;
class GName;
class GOFunction;
class GOGraphicsState;
class GOSoftMaskDict;
template <typename T>
class GSharedObject;
template <typename T>
class GTable;

// The resource of a graphics-state parameter dictionary. Every value lives in the dictionary:
// getters read it, setters write straight into it (direct objects of the dictionary's own
// document), and ApplyTo carries its entries into a graphics state.
class GOExtGStateResource : public GOResource {
public:
    static constexpr int32_t kKind = 33;
    // The failure of ApplyTo, whatever the entry that could not be applied.
    static constexpr int32_t kCannotApply = 1113000;

    explicit GOExtGStateResource(const GADict& dict);
    ~GOExtGStateResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    const GAObject& GetPDFObject() const override { return mDict; }
    GAObject& GetPDFObject() override { return mDict; }
    // Anything but a dictionary raises GAExWrongObjectType.
    GOResource* CreateFromObject(const GAObject& object) override;
    void SetPDFObject(const GAObject& object) override;

    // Whether the dictionary holds any key of the parameter.
    bool HasAlphaIsShape() const;
    bool HasBlackGeneration() const;
    bool HasBlendMode() const;
    bool HasFillAlpha() const;
    // "op" or "OP": the stroke setting stands for the fill one when there is no "op".
    bool HasFillOverprint() const;
    bool HasHalftone() const;
    bool HasHalftoneOrigin() const;
    bool HasHalftonePhase() const;
    bool HasOverprintMode() const;
    bool HasSmoothness() const;
    bool HasSoftMask() const;
    bool HasStrokeAdjustment() const;
    bool HasStrokeAlpha() const;
    bool HasStrokeOverprint() const;
    bool HasTextKnockout() const;
    bool HasTransfer() const;
    bool HasUndercolorRemoval() const;
    bool HasBlackPointCompensation() const;

    // Getters never fail: a missing entry or one of another kind gives the default.
    double GetFillAlpha() const;   // 1
    double GetStrokeAlpha() const; // 1
    double GetSmoothness() const;  // 0
    bool GetStrokeOverprint() const;
    // "op", else "OP"; false without either.
    bool GetFillOverprint() const;

    void SetAlphaIsShape(bool shape);
    void SetTextKnockout(bool knockout);
    void SetFillAlpha(double alpha);
    void SetStrokeAlpha(double alpha);
    void SetSmoothness(double smoothness);
    void SetFillOverprint(bool on);
    void SetOverprint(bool stroke, bool fill);
    void SetOverprintMode(int32_t mode);
    void SetHalftoneOrigin(double x, double y);
    void SetHalftonePhase(int16_t a, int16_t b);
    // The null object writes /Default; any other object is made usable in the dictionary's
    // document in the dictionary's own storage form.
    void SetHalftone(const GAObject& halftone);
    // None writes /Default under the "2" key and removes the plain one; a function is written
    // under the plain key and the "2" key goes.
    void SetBlackGeneration(GOFunction* function);
    void SetUndercolorRemoval(GOFunction* function);
    void SetTransferFunction(GOFunction* function);
    // 0 entries: none; 1: that function; 4 without a none: the array of the four; 4 with a
    // none: none. Other counts change nothing.
    void SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions);
    // "Compatible" is written "Normal".
    void SetBlendMode(const GBuffer& name);
    // Empty removes "BM"; otherwise the distinct names in first-seen order ("Compatible"
    // counting as "Normal"), a single one written as a name.
    void SetBlendModes(const GTable<GBuffer>& names);
    // None writes /None.
    void SetSoftMask(GOSoftMaskDict* mask);
    // 0 false, 1 removes "SA", 2 true; other values change nothing.
    void SetStrokeAdjustment(int32_t adjustment);
    // 0 /OFF, 1 /Default, 2 /ON; other values change nothing.
    void SetBlackPointCompensation(int32_t value);

    // Sets the dictionary's parameters into the state and ORs the parameter bits of what it
    // set into flags (never clearing one): the soft mask first, then the entries in the
    // dictionary's order. A value that cannot be applied ends the call with GOSimpleException
    // kCannotApply; what was applied before stays, and so do its bits.
    void ApplyTo(GOGraphicsState& state, uint32_t& flags) const;

private:
    GOExtGStateResource(const GOExtGStateResource& source, GOCloneStrategy& strategy);

    // A direct object of the dictionary's document.
    GAObject NameObject(const char* name) const;
    GAObject NumberObject(double value) const;
    GAObject BoolObject(bool value) const;
    // The object made usable in the dictionary's document.
    GAObject Adopted(const GAObject& object) const;
    // A function under the plain key (dropping the "2" key), none as /Default under the "2" key.
    void SetFunctionPair(const char* plainKey, const char* defaultKey, GOFunction* function);
    double NumberOr(const GName& key, double fallback) const;
    void ApplyEntries(GOGraphicsState& state, uint32_t& flags) const;

    GADict mDict;
};
