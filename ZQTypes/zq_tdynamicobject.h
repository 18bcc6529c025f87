#pragma once

// A dynamically loaded library: loading by path or name, the module's own initialisation
// function, exported symbols by name, unloading.

#include "ZQTypes/zq_tstring.h"

class ZQ_TDynamicObject : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TDynamicObject() = default;
    // Holds its own reference on the other's library (loaded again, without initialisation).
    ZQ_TDynamicObject(const ZQ_TDynamicObject& other);
    ~ZQ_TDynamicObject() override;

    virtual ZQ_TDynamicObject& operator=(const ZQ_TDynamicObject& other);
    // Unloads what is held, loads the library (the loader's search rules apply to a name
    // without "/") and runs its "__ZQ_INITIALIZATION_FUNCTION_<module>__", the module being the
    // file's base name without extension. ZQ_ECouldNotLoadDynamicObject, detail the name; the
    // message "Initialization Failed" when the function is missing or answers false.
    virtual ZQ_TDynamicObject& Load(const ZQ_TString& name);
    // ZQ_EDynamicObjectIsNotLoaded or ZQ_EDynamicObjectSymbolNotFound, detail the symbol.
    virtual void* GetSymbol(const ZQ_TString& symbol) const;
    // ZQ_ECouldNotUnloadDynamicObject when the loader refuses.
    ZQ_TDynamicObject& Unload();
    bool IsLoaded() const { return m_library != nullptr; }
    const ZQ_TString& GetName() const { return m_name; }
    // The module name Load forms from a library name.
    static ZQ_TString ModuleName(const ZQ_TString& name);

private:
    ZQ_TString m_name;
    void* m_library = nullptr;
};
