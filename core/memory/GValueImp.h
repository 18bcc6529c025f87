#pragma once

#include "core/memory/GRefCount.h"

#include <cstdint>

// A counted value of some type, told apart by its type code: settings of visitors are kept as
// these, so that a pane or a variable binding can handle any setting through the code alone.
// The codes of the general types are given with GConcreteValueImp; the layers above give their
// own types codes from 1000 upward.
class GValueImp : public GRefCount {
public:
    ~GValueImp() override;
    virtual int32_t GetType() const = 0;
};
