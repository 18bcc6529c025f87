#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GADict;
class GOCloneStrategy;

// The document model's PDF function: a function dictionary, a function stream or the name
// Identity. Made and shared by the object factory, one per PDF object, and evaluable by the
// graphics tools through its GFunction part. Values are read from the object on first use and
// kept; later changes to the object by others are not seen.
class GOFunction : public GRefCount, public GFastAllocatable, public GFunction {
public:
    // What GetFunctionKind answers. A sampled function is 1, not its FunctionType 0.
    enum Kind : int32_t {
        kSampled = 1,
        kExponential = 2,
        kStitching = 3,
        kCalculator = 4,
        kIdentity = 5,
    };

    explicit GOFunction(const GAObject& object);
    GOFunction(const GOFunction&) = delete;
    GOFunction& operator=(const GOFunction&) = delete;
    ~GOFunction() override;

    // The function a copy refers to: the object cloned with the strategy's object-layer
    // strategy when it has one (else the object itself), then the factory's function for it.
    // Borrowed from the factory.
    virtual GOFunction* Clone(GOCloneStrategy& strategy);
    virtual int32_t GetFunctionKind() const = 0;

    int32_t GetInputCount() const override { return GetDomainSize() / 2; }
    int32_t GetOutputCount() const override { return GetRangeSize() / 2; }
    int32_t GetDomainSize() const override { return GetDomain().GetCount(); }
    int32_t GetRangeSize() const override { return GetRange().GetCount(); }
    // "Domain", read once. A missing Domain or one that is not an array of numbers raises
    // GAExWrongObjectType and leaves nothing half read. The identity has no domain.
    const GTable<double>& GetDomain() const override;
    // A copy of the PDF range; empty when the object has no "Range".
    GTable<double> GetRange() const override;

    // Sets the flag of each output (one flag per output, in order) that can give another value
    // than the neutral one; flags already set stay set. What cannot be told counts as varying.
    void FindVaryingOutputs(double neutral, GTable<bool>& flags);
    // The sampled function's part: a Range of exactly [neutral neutral] fixes the output, else
    // the value at the zero input and then the samples decide.
    void FindVaryingSampledOutputs(double neutral, GTable<bool>& flags);

    const GAObject& GetPDFObject() const { return mObject; }
    // "Range", read once it is present; null while the dictionary has none.
    const GTable<double>* GetPDFRange() const;

    // The dictionary of a dictionary or stream object; false for any other object.
    static bool GetDictOf(const GAObject& object, GADict& dict);
    // The numbers of an array; GAExWrongObjectType when the object is not an array of numbers.
    static void ReadNumbers(const GAObject& array, GTable<double>& out);

protected:
    bool GetDict(GADict& dict) const { return GetDictOf(mObject, dict); }

private:
    void FindVaryingOutputsAt(double neutral, GTable<bool>& flags, int32_t depth);
    void FindVaryingExponentialOutputs(double neutral, GTable<bool>& flags);

    GAObject mObject;
    mutable std::unique_ptr<GTable<double>> mDomain;
    mutable std::unique_ptr<GTable<double>> mPDFRange;
};
