#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSmartPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOObject;

// A copy of selected objects; it owns them. An entry may be empty.
class GOObjectTable {
public:
    GOObjectTable();
    GOObjectTable(const GOObjectTable&) = delete;
    GOObjectTable& operator=(const GOObjectTable&) = delete;
    ~GOObjectTable();

    void Append(GOObject* object);
    int32_t GetCount() const { return static_cast<int32_t>(mObjects.size()); }
    GOObject* GetAt(int32_t index) const { return mObjects.at(static_cast<size_t>(index)).get(); }

private:
    std::vector<std::unique_ptr<GOObject>> mObjects;
};

// A shared table of page objects as a settings value (may be empty): a grabbed sample.
QZV_VALUE_TYPE_CODE(1020, GSmartPtr<GOObjectTable>);
