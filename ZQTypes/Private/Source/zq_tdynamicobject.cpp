#include "ZQTypes/zq_tdynamicobject.h"

#include "ZQTypes/zq_exceptions.h"

#include <dlfcn.h>

#include <string>

namespace {

constexpr const char* kZQTDynamicObjectSource = "zq_tdynamicobject";

ZQ_TObject* ZQTDynamicObjectFactory() {
    return new ZQ_TDynamicObject;
}

template <class E>
[[noreturn]] void ZQTDynamicObjectRaise(const char* message, const ZQ_TString& detail,
                                        ZQ_TUInt32 line) {
    E failure{ZQ_TString(message), detail.GetLength() == 0 ? ZQ_TAny() : ZQ_TAny(detail)};
    failure.SetOrigin(line, kZQTDynamicObjectSource).Throw();
    __builtin_unreachable();
}

void* ZQTDynamicObjectOpen(const ZQ_TString& name) {
    void* library = dlopen(name.GetUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        ZQTDynamicObjectRaise<ZQ_ECouldNotLoadDynamicObject>("", name, __LINE__);
    }
    return library;
}

} // namespace

ZQ_TString ZQ_TDynamicObject::ModuleName(const ZQ_TString& name) {
    std::string text = name.GetUTF8();
    const size_t slash = text.find_last_of("/\\");
    if (slash != std::string::npos) {
        text = text.substr(slash + 1);
    }
    const size_t dot = text.find('.');
    if (dot != std::string::npos && dot != 0) {
        text = text.substr(0, dot);
    }
    return ZQ_TString(text.c_str(), static_cast<ZQ_TInt64>(text.size()));
}

ZQ_TDynamicObject::ZQ_TDynamicObject(const ZQ_TDynamicObject& other)
    : ZQ_IInterface(), ZQ_TObject(other) {
    *this = other;
}

ZQ_TDynamicObject::~ZQ_TDynamicObject() {
    if (m_library != nullptr) {
        dlclose(m_library);
    }
}

ZQ_TDynamicObject& ZQ_TDynamicObject::operator=(const ZQ_TDynamicObject& other) {
    if (&other == this) {
        return *this;
    }
    Unload();
    m_name = other.m_name;
    if (other.m_library != nullptr) {
        m_library = ZQTDynamicObjectOpen(m_name);
    }
    return *this;
}

ZQ_TDynamicObject& ZQ_TDynamicObject::Load(const ZQ_TString& name) {
    Unload();
    m_name = name;
    void* library = ZQTDynamicObjectOpen(name);
    const ZQ_TString module = ModuleName(name);
    if (module.GetLength() != 0) {
        const std::string exported =
            std::string("__ZQ_INITIALIZATION_FUNCTION_") + module.GetUTF8() + "__";
        auto* initialize = reinterpret_cast<bool (*)()>(dlsym(library, exported.c_str()));
        if (initialize == nullptr || !initialize()) {
            dlclose(library);
            ZQTDynamicObjectRaise<ZQ_ECouldNotLoadDynamicObject>("Initialization Failed", name,
                                                                 __LINE__);
        }
    }
    m_library = library;
    return *this;
}

void* ZQ_TDynamicObject::GetSymbol(const ZQ_TString& symbol) const {
    if (m_library == nullptr) {
        ZQTDynamicObjectRaise<ZQ_EDynamicObjectIsNotLoaded>("", symbol, __LINE__);
    }
    dlerror();
    void* address = dlsym(m_library, symbol.GetUTF8());
    if (address == nullptr) {
        ZQTDynamicObjectRaise<ZQ_EDynamicObjectSymbolNotFound>("", symbol, __LINE__);
    }
    return address;
}

ZQ_TDynamicObject& ZQ_TDynamicObject::Unload() {
    if (m_library != nullptr) {
        if (dlclose(m_library) != 0) {
            ZQTDynamicObjectRaise<ZQ_ECouldNotUnloadDynamicObject>("", ZQ_TString(), __LINE__);
        }
        m_library = nullptr;
    }
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TDynamicObject, ZQ_TObject, &ZQTDynamicObjectFactory, nullptr, nullptr)

void* ZQ_TDynamicObject::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TDynamicObject")) {
        return const_cast<ZQ_TDynamicObject*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}
