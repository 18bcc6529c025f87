/*
 * Gives a PDF shading its colour space, functions, bounds and background, and turns shading
 * parameters into colours. The dictionary is the source: getters read an entry when first asked
 * and keep the result, while setters write the entry first and then bring the kept values into
 * line. Colour requests pass through EvaluateInputs, which uses scratch tables belonging to the
 * object, so one object serves one evaluation at a time. A painting copy made elsewhere can be
 * stored here too; it lasts until the colour space, its base or the function changes.
 */
#include "model/resources/GOShadingImp.h"

#include "core/text/GName.h"
#include "graphics/functions/GShadingFunctionAdapter.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kNotAColorSpace = 1117001;
constexpr int32_t kCouldNotSetColorSpace = 1117003;
constexpr int32_t kNoFunction = 1122001;

// The value of a component that puts no colour on the page, or false for spaces whose
// components are all taken as used.
bool ShadingNeutralValue(GOColorSpaceResource& space, double& neutral) {
    // Tints and inks add colour, so 0 leaves the page bare; DeviceGray measures light, so its bare
    // value is 1.
    switch (space.GetType()) {
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
    case GOColorSpaceResource::kDeviceCMYK:
        neutral = 0.0;
        return true;
    case GOColorSpaceResource::kDeviceGray:
        neutral = 1.0;
        return true;
    default:
        return false;
    }
}

// Bounds are compared exactly, without tolerance, so (0, 1) and (0, 1.0001) differ.
bool ShadingDomainsEqual(const GTable<double>& a, const GTable<double>& b) {
    if (&a == &b)
        return true;
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

GOShadingImp::GOShadingImp(const GAObject& shading) : mShading(shading) {}

// The explicit releases fix the order, painting copy first and colour space last, whatever order
// the members are declared in.
GOShadingImp::~GOShadingImp() {
    DropPaintingCopy();
    mBounds.reset();
    mBackground.RemoveAll();
    mFunctions.RemoveAll();
    mColorSpace = nullptr;
}

// Some shadings are streams, with the same kind of entries in the stream's dictionary; whatever is
// not a plain dictionary is taken as one of these.
GADict GOShadingImp::GetShadingDict() const {
    if (mShading.GetType() == GAObjectImp::kDict)
        return GADict(mShading);
    return GAStream(mShading).GetDict();
}

// Spaces that are not uniform count as 0 components, so loops over the components do nothing for
// them.
int32_t GOShadingImp::GetComponentCountOf(GOColorSpaceResource& space) {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    return uniform ? uniform->GetComponentCount() : 0;
}

GOColorSpaceResource* GOShadingImp::GetColorSpace() {
    if (!mColorSpace.IsNull())
        return mColorSpace.Get();
    GOColorSpaceResource* space =
        GOObjectFactory::Instance()->GetColorSpaceResource(GetColorSpaceObject(), true);
    // The member is set after this check, so a failed lookup leaves nothing cached and the next
    // call tries again.
    if (!space || !space->GetKindSet().Intersects(GOObjectKindSet(GOColorSpaceResource::kKind)))
        throw GOSimpleException(kNotAColorSpace);
    mColorSpace = space;
    return space;
}

GAObject GOShadingImp::GetColorSpaceObject() const {
    return GetShadingDict().Get(GName("ColorSpace"));
}

// The value is moved to the dictionary's own document before it is stored. The caches are cleared
// last, so if the move raises they still match the old entry.
void GOShadingImp::SetColorSpaceObject(const GAObject& space) {
    const GADict dict = GetShadingDict();
    GAObject object = space;
    object.MoveToDoc(dict.GetDoc(), dict->IsInline());
    dict.Put(GName("ColorSpace"), object);
    mColorSpace = nullptr;
    DropPaintingCopy();
}

// Answers false, with the ColorSpace entry unwritten, for a null space or when the functions
// cannot supply the new component count. Going from 3 to 4 components, for example, needs an
// adapter that accepts 4 outputs; an equal count skips that step.
bool GOShadingImp::SetColorSpace(GOColorSpaceResource* space) {
    if (!space)
        return false;
    GOColorSpaceResource* current = GetColorSpace();
    const int32_t count = GetComponentCountOf(*space);
    if (GetComponentCountOf(*current) != count) {
        // Without functions there is nothing that could give the new count of components.
        const std::unique_ptr<GShadingFunctionAdapter> adapter = CreateFunctionAdapter();
        if (!adapter || !adapter->SetOutputCount(count))
            return false;
    }
    try {
        SetColorSpaceObject(space->GetPDFObject());
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetColorSpace);
    }
    // Has to follow SetColorSpaceObject, which empties this member. Setting it here spares the
    // next GetColorSpace a lookup through the factory.
    mColorSpace = space;
    return true;
}

void GOShadingImp::LoadFunctions(const GADict& dict) {
    // A filled table is left alone, so whoever wants a reload must empty it first, as
    // SetFunctionObject does.
    if (mFunctions.GetCount() > 0 || !dict.HasKey(GName("Function")))
        return;
    const GAObject entry = dict.Get(GName("Function"));
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // The entry is either one function or an array of them; both forms end up in the same table.
    if (entry.GetType() != GAObjectImp::kArray) {
        GOFunction* function = factory->GetFunction(entry);
        if (!function)
            throw GOSimpleException(kNoFunction);
        mFunctions.Append(GSharedObject<GOFunction>(function));
        return;
    }
    const GAArray array(entry);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        GOFunction* function = factory->GetFunction(array.Get(i));
        if (!function)
            throw GOSimpleException(kNoFunction);
        mFunctions.Append(GSharedObject<GOFunction>(function));
    }
}

// An empty table means the shading has no functions, and the dictionary is then asked again on
// each call.
const GTable<GSharedObject<GOFunction>>& GOShadingImp::GetFunctions() {
    if (mFunctions.GetCount() == 0)
        LoadFunctions(GetShadingDict());
    return mFunctions;
}

// Presents all the functions as one, so that the setters can compare or change counts without
// caring how many there are. Null means no functions, which the setters take as a refusal.
std::unique_ptr<GShadingFunctionAdapter> GOShadingImp::CreateFunctionAdapter() {
    const GTable<GSharedObject<GOFunction>>& functions = GetFunctions();
    if (functions.GetCount() == 0)
        return nullptr;
    GTable<GFunction*> parts;
    parts.Reserve(functions.GetCount());
    for (int32_t i = 0; i < functions.GetCount(); ++i)
        parts.Append(functions[i].Get());
    return std::make_unique<GShadingFunctionAdapter>(parts);
}

// The inputs come by value so that a caller may pass one table as both arguments: EvaluateInputs
// empties the outputs before it reads the inputs when there are several functions.
void GOShadingImp::Evaluate(GTable<double> inputs, GTable<double>& outputs) {
    EvaluateInputs(inputs, outputs);
}

void GOShadingImp::EvaluateInputs(const GTable<double>& inputs, GTable<double>& outputs) {
    const GTable<GSharedObject<GOFunction>>& functions = GetFunctions();
    // One function replaces the outputs with all of its own.
    if (functions.GetCount() == 1) {
        functions[0]->Evaluate(inputs, outputs);
        return;
    }
    // With several functions each gives one component, its first output: results (0.2), (0.4, 0.9)
    // and (0.6) become (0.2, 0.4, 0.6). The outputs must be neither the inputs nor mScratchSingle,
    // which is overwritten on each round.
    outputs.RemoveAll();
    for (int32_t i = 0; i < functions.GetCount(); ++i) {
        functions[i]->Evaluate(inputs, mScratchSingle);
        // A function without outputs leaves its component out, as a short result would.
        if (mScratchSingle.GetCount() > 0)
            outputs.Append(mScratchSingle[0]);
    }
}

void GOShadingImp::EvaluateAt(double t, GTable<double>& outputs) {
    // The input table is shared with SetColorFromInputs, which leaves two entries in it, so the
    // count is set again when it differs.
    if (mScratchInputs.GetCount() != 1)
        mScratchInputs.Resize(1);
    mScratchInputs[0] = t;
    EvaluateInputs(mScratchInputs, outputs);
}

// For functions of two inputs. The values go to the functions as they are, with no clamping and no
// use of the background here.
void GOShadingImp::SetColorFromInputs(double u, double v, GOColorNValue& color) {
    if (mScratchInputs.GetCount() != 2)
        mScratchInputs.Resize(2);
    mScratchInputs[0] = u;
    mScratchInputs[1] = v;
    EvaluateInputs(mScratchInputs, mScratchOutputs);
    color.SetComponents(mScratchOutputs);
}

// Intersects the BBox entry with the natural bounds, if there are any, and keeps the result.
// Without either, the rectangle is infinite.
const GRectBase<double>& GOShadingImp::GetBBox() {
    if (mBounds)
        return *mBounds;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    GRectBase<double> box(-kInf, -kInf, kInf, kInf);
    const GADict dict = GetShadingDict();
    if (dict.HasKey(GName("BBox"))) {
        const GAArray array = dict.GetArray(GName("BBox"));
        const double a = array.GetNumber(0).GetReal();
        const double b = array.GetNumber(1).GetReal();
        const double c = array.GetNumber(2).GetReal();
        const double d = array.GetNumber(3).GetReal();
        // The corners may come in any order: 10 20 0 5 gives (0, 5) to (10, 20). Natural bounds of
        // (4, -3) to (30, 12) then cut that to (4, 5) to (10, 12).
        box = GRectBase<double>(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d));
    }
    GRectBase<double> natural;
    if (GetNaturalBounds(natural)) {
        box.mX0 = std::max(box.mX0, natural.mX0);
        box.mY0 = std::max(box.mY0, natural.mY0);
        box.mX1 = std::min(box.mX1, natural.mX1);
        box.mY1 = std::min(box.mY1, natural.mY1);
    }
    // Not (x0 <= x1) so that a NaN edge gives the empty rectangle too.
    if (!(box.mX0 <= box.mX1) || !(box.mY0 <= box.mY1))
        box = GRectBase<double>();
    mBounds = std::make_unique<GRectBase<double>>(box);
    return *mBounds;
}

void GOShadingImp::LoadBackground() {
    if (mBackground.GetCount() > 0)
        return;
    const GADict dict = GetShadingDict();
    if (!dict.HasKey(GName("Background")))
        return;
    const GAArray array = dict.GetArray(GName("Background"));
    const int32_t count = array.GetCount();
    // Read into a table of its own: a failing element leaves no half-read background.
    GTable<double> background;
    background.Reserve(count);
    for (int32_t i = 0; i < count; ++i)
        background.Append(array.GetNumber(i).GetReal());
    mBackground = background;
}

// An empty table stands for no background, and ColorAtPosition relies on that.
const GTable<double>& GOShadingImp::GetBackground() {
    LoadBackground();
    return mBackground;
}

// Leaves the table empty when the entry is not an array; GetDomainOrUnit turns that into (0, 1).
void GOShadingImp::GetDomain(GTable<double>& domain) {
    domain.RemoveAll();
    const GAObject entry = GetShadingDict().Get(GName("Domain"));
    if (entry.GetType() != GAObjectImp::kArray)
        return;
    GOFunction::ReadNumbers(entry, domain);
}

// The plain answer, every component used, whatever the flag says; MarkUsedComponents works out a
// narrower one.
void GOShadingImp::GetUsedComponents(GTable<bool>& used, bool) {
    used.RemoveAll();
    const int32_t count = GetComponentCountOf(*GetColorSpace());
    for (int32_t i = 0; i < count; ++i)
        used.Append(true);
}

// Marks the components that can differ from the neutral value, through the background or the
// functions. In DeviceCMYK, where neutral is 0, a background of (0, 0, 0, 1) marks just the
// fourth, and the functions may add others.
void GOShadingImp::MarkUsedComponents(GTable<bool>& used, bool withBackground) {
    GOColorSpaceResource* space = GetColorSpace();
    const int32_t count = GetComponentCountOf(*space);
    used.RemoveAll();
    for (int32_t i = 0; i < count; ++i)
        used.Append(false);
    double neutral = 0.0;
    if (!ShadingNeutralValue(*space, neutral)) {
        for (int32_t i = 0; i < count; ++i)
            used[i] = true;
        return;
    }
    if (withBackground) {
        const GTable<double>& background = GetBackground();
        // The background may be shorter or longer than the component count, so the loop stops at
        // the smaller.
        const int32_t shared = std::min(count, background.GetCount());
        for (int32_t i = 0; i < shared; ++i)
            if (background[i] != neutral)
                used[i] = true;
    }
    const GTable<GSharedObject<GOFunction>>& functions = GetFunctions();
    if (functions.GetCount() == 1) {
        functions[0]->FindVaryingOutputs(neutral, used);
        return;
    }
    // Function j decides component j alone. Surplus functions are ignored, and a component without
    // a function keeps what the background gave it.
    for (int32_t j = 0; j < functions.GetCount() && j < count; ++j) {
        if (used[j])
            continue;
        // One entry is enough, since EvaluateInputs takes just the first output of each function
        // in a list.
        GTable<bool> one{false};
        functions[j]->FindVaryingOutputs(neutral, one);
        used[j] = one[0];
    }
}

// The first colour is the light end in both cases: three additive components give (1, 1, 1) then
// (0, 0, 0), four subtractive ones (0, 0, 0, 0) then (1, 1, 1, 1). The local names fit the
// additive case.
void GOShadingImp::GetEndColors(GOColorNValue& first, GOColorNValue& second) {
    GOColorSpaceResource* space = GetColorSpace();
    const int32_t count = GetComponentCountOf(*space);
    GTable<double> light;
    GTable<double> dark;
    for (int32_t i = 0; i < count; ++i) {
        light.Append(1.0);
        dark.Append(0.0);
    }
    if (space->IsAdditive()) {
        first.SetComponents(light);
        second.SetComponents(dark);
    } else {
        first.SetComponents(dark);
        second.SetComponents(light);
    }
}

// Accepts a replacement with the same input and output counts and exactly the same domain;
// SetFunctionWithinDomain is looser about the domain. A shading without functions refuses.
bool GOShadingImp::SetFunction(GOFunction* function) {
    const std::unique_ptr<GShadingFunctionAdapter> adapter = CreateFunctionAdapter();
    if (!function || !adapter || function->GetInputCount() != adapter->GetInputCount() ||
        function->GetOutputCount() != adapter->GetOutputCount() ||
        !ShadingDomainsEqual(function->GetDomain(), adapter->GetDomain()))
        return false;
    SetFunctionObject(function);
    return true;
}

// Checks nothing but null, so the callers compare counts and domains beforehand.
void GOShadingImp::SetFunctionObject(GOFunction* function) {
    if (!function)
        return;
    const GADict dict = GetShadingDict();
    GAObject object = function->GetPDFObject();
    object.MoveToDoc(dict.GetDoc(), dict->IsInline());
    dict.Put(GName("Function"), object);
    DropPaintingCopy();
    // Functions already loaded are read again from the new entry, and the table must be emptied
    // first or LoadFunctions would return at once. If none were loaded, the next GetFunctions does
    // it.
    if (mFunctions.GetCount() > 0) {
        mFunctions.RemoveAll();
        LoadFunctions(dict);
    }
}

bool GOShadingImp::ColorAtPosition(double s, double t0, double t1, bool extend0, bool extend1,
                                   bool useNearest, GOColorNValue& color) {
    // Maps s from 0..1 to t0..t1: with 2 and 4, s = 0.25 gives 2.5. At s = 1.5, t is 5, which
    // becomes 4 if the end is extended or the nearest colour is wanted, and is outside otherwise.
    // The tests below take t0 <= t1 as given.
    double t = t0 + (t1 - t0) * s;
    // Coordinates beyond the range of doubles give no position at all.
    bool outside = std::isnan(t);
    if (t < t0) {
        if (extend0 || useNearest)
            t = t0;
        else
            outside = true;
    } else if (t > t1) {
        if (extend1 || useNearest)
            t = t1;
        else
            outside = true;
    }
    if (outside) {
        const GTable<double>& background = GetBackground();
        // False tells the caller there is nothing to paint here, and the colour is left untouched.
        if (background.GetCount() == 0)
            return false;
        color.SetComponents(background);
        return true;
    }
    EvaluateAt(t, mScratchOutputs);
    color.SetComponents(mScratchOutputs);
    return true;
}

bool GOShadingImp::SetFunctionWithinDomain(GOFunction* function) {
    const std::unique_ptr<GShadingFunctionAdapter> adapter = CreateFunctionAdapter();
    GTable<double> domain;
    GetDomainOrUnit(domain);
    if (!function || !adapter || function->GetInputCount() != adapter->GetInputCount() ||
        function->GetOutputCount() != adapter->GetOutputCount())
        return false;
    const GTable<double>& own = function->GetDomain();
    // The function's first domain pair must cover the shading's: for (0, 1), a function over (-1,
    // 2) passes and one over (0, 0.5) does not. The negated comparisons refuse NaN bounds too.
    if (own.GetCount() < 2 || domain.GetCount() < 2 || !(own[0] <= domain[0]) ||
        !(domain[1] <= own[1]))
        return false;
    SetFunctionObject(function);
    return true;
}

void GOShadingImp::GetDomainOrUnit(GTable<double>& domain) {
    // The qualified name picks this class's reading of the entry, whatever a subclass defines.
    GOShadingImp::GetDomain(domain);
    if (domain.GetCount() == 0) {
        domain.Append(0.0);
        domain.Append(1.0);
    }
}

// Hands out the copy while the colour space and its base are still the very objects noted when it
// was kept; otherwise the copy is dropped and null tells the caller to make a new one.
GOResource* GOShadingImp::GetPaintingCopy() {
    if (mPaintingCopy.IsNull())
        return nullptr;
    GOColorSpaceResource* space = GetColorSpace();
    if (space != mPaintingCopySpace.Get() ||
        (space ? space->GetBaseSpace() : nullptr) != mPaintingCopyBase.Get()) {
        DropPaintingCopy();
        return nullptr;
    }
    return mPaintingCopy.Get();
}

void GOShadingImp::KeepPaintingCopy(GOResource* copy) {
    DropPaintingCopy();
    if (!copy)
        return;
    // Fetched before anything is stored: if GetColorSpace raises, no copy is left without the
    // spaces it was made for.
    GOColorSpaceResource* space = GetColorSpace();
    mPaintingCopy = copy;
    mPaintingCopySpace = space;
    mPaintingCopyBase = space ? space->GetBaseSpace() : nullptr;
}

// The copy and its two spaces are cleared together, since GetPaintingCopy judges the copy by them.
void GOShadingImp::DropPaintingCopy() {
    mPaintingCopy = nullptr;
    mPaintingCopySpace = nullptr;
    mPaintingCopyBase = nullptr;
}
