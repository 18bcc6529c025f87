#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GADict;
class GOColorNValue;
class GOColorSpaceResource;
class GOFunction;
class GOResource;
class GShadingFunctionAdapter;

// The type-specific part of a shading resource: a lazy view over one shading dictionary (types
// 1 to 3) or shading stream (types 4 to 7). Each entry is read on first use and kept; changes
// are written straight into the shading's dictionary. Owned by its resource, never copied.
class GOShadingImp {
public:
    explicit GOShadingImp(const GAObject& shading);
    GOShadingImp(const GOShadingImp&) = delete;
    GOShadingImp& operator=(const GOShadingImp&) = delete;
    virtual ~GOShadingImp();

    virtual int32_t GetShadingType() const = 0;
    // True, with the components of the colour replaced, when the point receives a colour; false
    // leaves the colour untouched. Use-nearest asks for a colour also where the shading paints
    // nothing.
    virtual bool GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) = 0;
    // The lightest and the darkest colour of the space.
    virtual void GetEndColors(GOColorNValue& first, GOColorNValue& second);
    // Resolved once through the object factory; an entry that is no colour space raises
    // GOSimpleException 1117001.
    virtual GOColorSpaceResource* GetColorSpace();
    // Moves to a space of another component count by changing the functions' output count; false,
    // with nothing changed, when the functions cannot follow (or there are none). A failure to
    // write the entry raises GOSimpleException 1117003.
    virtual bool SetColorSpace(GOColorSpaceResource* space);
    virtual const GAObject& GetPDFObject() const { return mShading; }
    // "BBox" normalised (unlimited without one), clipped to the natural bounds, the empty
    // rectangle when nothing is left. Computed once: later changes of the dictionary do not
    // show.
    virtual const GRectBase<double>& GetBBox();
    virtual const GTable<double>& GetBackground();
    // Accepted only when the new function has the input and output counts and exactly the
    // domain of the current functions; then "Function" is rewritten.
    virtual bool SetFunction(GOFunction* function);
    // "Domain" as read; empty when absent or not an array.
    virtual void GetDomain(GTable<double>& domain);
    // Per component of the colour space, whether the shading can put other than no colour into
    // it. Here every component.
    virtual void GetUsedComponents(GTable<bool>& used, bool withBackground);
    // The bounds of what the shading paints when they are limited; false when they are not.
    virtual bool GetNaturalBounds(GRectBase<double>& bounds) = 0;
    // Writes "ColorSpace" (made usable in the shading's document) and drops the resolved space.
    virtual void SetColorSpaceObject(const GAObject& space);
    // The raw "ColorSpace" entry, the null object when absent.
    virtual GAObject GetColorSpaceObject() const;
    // Reads "Background" while none is loaded.
    virtual void LoadBackground();

    GADict GetShadingDict() const;
    // Fills the function list from "Function" while it is empty. An element without a function
    // raises GOSimpleException 1122001; the functions before it stay.
    void LoadFunctions(const GADict& dict);
    const GTable<GSharedObject<GOFunction>>& GetFunctions();
    // The functions as one function, owned by the caller and borrowing them; null without
    // functions.
    std::unique_ptr<GShadingFunctionAdapter> CreateFunctionAdapter();
    // One function: all its outputs; several: the first output of each; none: no outputs.
    void Evaluate(GTable<double> inputs, GTable<double>& outputs);
    void EvaluateAt(double t, GTable<double>& outputs);
    // Evaluate without the copy of the inputs.
    void EvaluateInputs(const GTable<double>& inputs, GTable<double>& outputs);
    // The analysis behind GetUsedComponents of the types 1 to 3.
    void MarkUsedComponents(GTable<bool>& used, bool withBackground);
    // Writes "Function" and reloads loaded functions, without checks.
    void SetFunctionObject(GOFunction* function);

    // A shading made from this one to be painted in its place (a copy over another space),
    // kept with the view so that it is made once: answered while the view has written nothing
    // into the dictionary since it was kept and the shading's space, and that space's base,
    // are still those it was kept with; null otherwise. Borrowed.
    GOResource* GetPaintingCopy();
    // Keeps the copy (null drops the kept one), made from the shading as it is now.
    void KeepPaintingCopy(GOResource* copy);

protected:
    // Drops the kept painting copy: the dictionary is changed.
    void DropPaintingCopy();
    // What the axial and radial shadings share. The position s between the two ends goes to the
    // function input t; beyond an end that does not extend (and without use-nearest) the point
    // gets the background, or nothing without one.
    bool ColorAtPosition(double s, double t0, double t1, bool extend0, bool extend1,
                         bool useNearest, GOColorNValue& color);
    // Accepted when the new function has the current functions' counts and its domain contains
    // the shading's.
    bool SetFunctionWithinDomain(GOFunction* function);
    // "Domain" as read, or [0 1] without one.
    void GetDomainOrUnit(GTable<double>& domain);
    // The colour of the functions on the inputs (u, v) into the colour.
    void SetColorFromInputs(double u, double v, GOColorNValue& color);

public:
    // The component count of a space; 0 for spaces without plain components (pattern spaces).
    static int32_t GetComponentCountOf(GOColorSpaceResource& space);

private:
    GAObject mShading;
    GSharedObject<GOColorSpaceResource> mColorSpace;
    GTable<GSharedObject<GOFunction>> mFunctions;
    GTable<double> mBackground;
    // Null until GetBBox first computes it.
    std::unique_ptr<GRectBase<double>> mBounds;
    // Scratch tables of the colour lookups, kept so that a lookup allocates nothing.
    GTable<double> mScratchInputs;
    GTable<double> mScratchOutputs;
    GTable<double> mScratchSingle;
    // The kept painting copy, the space and its base it was made over.
    GSharedObject<GOResource> mPaintingCopy;
    GSharedObject<GOColorSpaceResource> mPaintingCopySpace;
    GSharedObject<GOColorSpaceResource> mPaintingCopyBase;
};
