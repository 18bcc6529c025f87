#pragma once

#include "model/resources/GOResource.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GAArray;
class GADict;
class GADoc;
class GBuffer;
class GOColorNValue;
class GOFunction;
class GString;
template <typename T>
class GSharedObject;
template <class K, class V>
class GDict;
class GInStream;
class GOColorValue;
template <typename T>
class GTable;

// The resource of one PDF colour space and the base of every colour-space class. A space makes,
// checks, clamps and adopts the values that belong to it and knows the space its colours are
// finally painted in. Spaces come from the object factory, one per PDF object.
class GOColorSpaceResource : public GOResource {
public:
    static constexpr int32_t kKind = 32;

    // Device codes carry 0x200 and CIE-based codes 0x400; their low bits name the colour model
    // (1 RGB, 2 CMYK, 4 Lab, 8 gray, 0x80 ICC profile). Settings and reports store the codes.
    enum ColorSpaceType : int32_t {
        kIndexed = 0x10,
        kSeparation = 0x20,
        kDeviceN = 0x40,
        kDeviceRGB = 0x201,
        kDeviceCMYK = 0x202,
        kDeviceGray = 0x208,
        kCalRGB = 0x401,
        kLab = 0x404,
        kCalGray = 0x408,
        kICCBased = 0x480,
        kShadingPattern = 0x800,
        kTilingPattern = 0x1000,
        kUncoloredTilingPattern = 0x2000,
        kTilingBase = 0x4000,
        kEmptyPattern = 0x8000,
    };

    ~GOColorSpaceResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject& object) override;
    void SetPDFObject(const GAObject& object) override;

    // Brings the components of a value of this space into its ranges, in place.
    virtual void ClampValue(GOColorValue& value) const = 0;
    // A value of this space for the given one: the same value when it is of the space's kind,
    // a new one from the components of an N value with the space's component count, otherwise
    // none (the given value is then gone).
    virtual std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const = 0;
    // The space's initial colour, or none for spaces without one.
    virtual std::unique_ptr<GOColorValue> CreateDefaultValue() const = 0;
    // Same family and, for spaces with parameters, equivalent PDF definitions.
    virtual bool IsEquivalent(const GOColorSpaceResource& other) const = 0;
    // The same colour meaning.
    virtual bool IsEqual(const GOColorSpaceResource& other) const = 0;
    virtual ColorSpaceType GetType() const = 0;
    virtual void GetFamilyName(GBuffer& name) const = 0;
    virtual bool IsUniform() const;
    // The space whose components this space's colours are given in. Borrowed.
    virtual GOColorSpaceResource* GetBaseSpace() = 0;
    // The space colours of this one are finally painted in. Borrowed.
    virtual GOColorSpaceResource* GetProcessSpace();

    // The colorimetric parameters of the CIE-based spaces, read from and written to the
    // dictionary at element 1 of the space's array. An entry of another kind than expected
    // counts as absent and gives the default; an array of the right kind with missing or
    // non-number elements fails like any other object-layer failure, with GOSimpleException
    // 1112003 (white point, also when absent), 1112005 (black point, default 0 0 0), 1112004
    // and 1112006 (setters: new direct arrays), 1112001 (gamma, default 1) and 1112007 (matrix,
    // default identity).
    void GetWhitePoint(double& x, double& y, double& z) const;
    void GetBlackPoint(double& x, double& y, double& z) const;
    void SetWhitePoint(double x, double y, double z);
    void SetBlackPoint(double x, double y, double z);
    double GetCalGrayGamma() const;
    void GetCalRGBGamma(double& r, double& g, double& b) const;
    // Empties the table, then the nine elements in stored order.
    void GetCalRGBMatrix(GTable<double>& matrix) const;

    // The decoded data of the profile stream at element 1, owned by the caller; any failure
    // raises GOSimpleException 1112017. For ICC-based spaces.
    GInStream* OpenICCProfileStream() const;
    // The space used in place of the profile, borrowed. Only ICC-based spaces have one: the
    // others raise GOSimpleException 1112021.
    virtual GOColorSpaceResource* GetICCAlternate();

    // The colorant name at element 1 of the space's array (Separation spaces); an unreadable
    // one raises GOSimpleException 1112011, a failure to write a new name object 1112012.
    void GetSeparationName(GBuffer& name) const;
    void SetSeparationName(const GBuffer& name);

    // The entries of the attributes dictionary of a DeviceN space, which counts only when the
    // array has exactly five elements and element 4 is a dictionary. They never fail: a missing
    // dictionary or entry and object-layer failures give the null object or false.
    // Element 4 when the array has exactly five elements and it is a dictionary.
    bool GetDeviceNAttributes(GADict& attributes) const;
    GAObject GetDeviceNColorants() const;
    GAObject GetNChannelProcess() const;
    // "MixingHints" when it is a dictionary.
    bool GetNChannelMixingHints(GADict& hints) const;
    // When "Process" is a dictionary whose "Components" is an array: appends the bytes of each
    // element that is a name and answers true; otherwise false, the list untouched.
    bool GetProcessComponentNames(GTable<GBuffer>& names) const;
    // Whether the process part names a process space other than a device space with its
    // standard colorant names ("None" standing for any of them).
    bool HasNonStandardProcess() const;

    // Turns the process part of an NChannel space into plain CMYK colorants: for a DeviceCMYK
    // or four-component ICCBased process space the process colorants are renamed to the CMYK
    // names and "Process" removed (1); any other process space answers -1 and changes nothing;
    // 0 when there is nothing to convert.
    int32_t ConvertNChannelProcess();
    // Renames the first four colorants of the process dictionary's "Components" to Cyan,
    // Magenta, Yellow and Black throughout the space. A shorter list fails in the object layer.
    void RenameProcessColorantsToCMYK(const GADict& process);
    // Removes the colorant's entry from the colorant definitions, if there is one.
    void RemoveDeviceNColorant(const GBuffer& name);

    // The union of the sorts (ClassifyColorantName) of the colorants; 0 without colorants.
    int32_t GetColorantKinds() const;
    bool FindNoneColorant() const;
    // Every colorant a process colorant (true without colorants).
    bool HasOnlyProcessColorants() const;
    // Every colorant "None" or "All" (true without colorants).
    bool HasOnlyNoneOrAllColorants() const;
    bool HasSpotColorant() const;
    // Whether the Separation colorant name names a spot colorant; an unreadable name raises
    // GOSimpleException 1112011.
    bool NamesSpotColorant() const;

    // Nested spaces below are outside data and may lead back to themselves: every walk along
    // base and alternate spaces stops at GOTilingBaseSpace::kMaxBaseDepth steps and answers as
    // for an unknown family.
    // The first space along the base spaces that is no Indexed, shading pattern or uncoloured
    // tiling space; null beyond the bound.
    static GOColorSpaceResource* ResolveBaseSpace(GOColorSpaceResource* space);
    // Whether colours add light: gray, RGB, CalGray, CalRGB, Lab, ICCBased of other than four
    // components, and Indexed and tiling base spaces over such a base.
    bool IsAdditive();
    // Whether the space can only paint grays.
    static bool IsGrayOnly(GOColorSpaceResource* space);
    // The colour that puts no colorant on the page, owned by the caller: (100, a, b) with a and b
    // 0 limited to their ranges for Lab and ICC spaces over Lab, the maxima of the component
    // ranges for additive spaces, else the minima. Null for pattern spaces and spaces without
    // components.
    static std::unique_ptr<GOColorNValue> CreateDefaultValue(GOColorSpaceResource& space);
    // The CMYK position of each colorant of a Separation or DeviceN space (Cyan 0 to Black 3,
    // None -1); false, the table empty, for other spaces and for any other colorant. Exact when
    // the positions are 0, 1, 2, 3.
    bool MapColorantsToCMYK(GTable<int32_t>& indices, bool& exact) const;
    // Whether no tint at all gives another colour than the alternate's colour of no colorant.
    bool IsZeroTintVisible();
    // A function in the document from the alternate's colour of no colorant to the colour of the
    // colorant at the index at full tint, the others at none.
    static void CreateColorantRamp(GSharedObject<GOFunction>& ramp, GOColorSpaceResource& space,
                                   int32_t index, const GADoc& doc);
    // The text that describes a Separation space by the sort of its colorant, with its name or
    // without; an unreadable name raises GOSimpleException 1112011.
    void GetSeparationDescription(GString& text, bool withName) const;
    // The space's object as an array; GAExWrongObjectType when it is none.
    void GetPDFArray(GAArray& array) const;

protected:
    explicit GOColorSpaceResource(const GAObject& object) : mObject(object) {}
    // The copy of a clone: the source's object copied into the strategy's target document with
    // its object-layer strategy (shared when the strategy has none).
    GOColorSpaceResource(const GOColorSpaceResource& source, GOCloneStrategy& strategy);

    // Enters a copy made by CloneResource in the object factory, which then holds it.
    static GOResource* Registered(GOColorSpaceResource* copy);
    // The processing entry shared by the spaces without sub-spaces: the visitor's colour-space
    // operation, with its failures handed to the visitor's handler.
    void VisitAsColorSpace(GOVisitor& visitor);
    // The default comparison of two definitions; a failure of the object layer answers false.
    bool HasEquivalentDefinition(const GOColorSpaceResource& other) const;
    // Element 1 of the space's array as a dictionary; object-layer failures pass.
    GADict GetParameterDict() const;

private:
    GAObject mObject;
};

// The sort of a colorant name: 1 "None", 2 "All", 4 a process colorant ("Cyan", "Magenta",
// "Yellow", "Black"), 8 any other (a spot colorant). Exact bytes.
int32_t ClassifyColorantName(const GBuffer& name);

// Whether the DeviceN attributes have the name NChannel as "Subtype".
bool IsNChannelColorSpace(const GOColorSpaceResource& space);
// Makes an NChannel space a plain DeviceN space: the process part converted
// (ConvertNChannelProcess), then "Process", "MixingHints" and the NChannel "Subtype" removed.
// -1 when the process space cannot be given in CMYK (nothing changed), 1 when the attributes
// changed, 0 when there was nothing to change. Failures pass.
int32_t ConvertNChannelToDeviceN(GOColorSpaceResource& space);
