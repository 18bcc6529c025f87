#pragma once

#include "core/memory/GAllocator.h"

#include <cstdint>
#include <memory>

template <typename T>
class GTable;

// The numbers of one colour; which colour they mean is up to the colour space beside them. A
// value has exactly one owner and no count.
class GOColorValue : public GFastAllocatable {
public:
    enum Kind : int32_t {
        kRGB = 0,
        kCMYK = 1,
        kTint = 2,
        kLab = 3,
        kIndexed = 4,
        kN = 5,
    };

    GOColorValue() = default;
    GOColorValue(const GOColorValue&) = default;
    GOColorValue& operator=(const GOColorValue&) = default;
    virtual ~GOColorValue();

    virtual std::unique_ptr<GOColorValue> Clone() const = 0;
    // Same kind and every component nearly equal under the process-wide comparison tolerance
    // (indices compare exactly).
    virtual bool IsEqual(const GOColorValue& other) const = 0;
    // Takes the numbers of a value of the same kind, or the leading components of an N value.
    virtual void Assign(const GOColorValue& other) = 0;
    virtual int32_t GetKind() const = 0;
    virtual int32_t GetComponentCount() const = 0;
    // Multi-component values replace the table's contents; one-component values append.
    virtual void GetComponents(GTable<double>& components) const = 0;
};
