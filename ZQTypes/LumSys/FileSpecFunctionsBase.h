#pragma once

namespace LumSys {

// The root of the layer's operations on files as a whole.
class FileSpecFunctionsBase {
public:
    virtual ~FileSpecFunctionsBase() = default;
};

} // namespace LumSys
