#include "ZQTypes/zq_eexception.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace {

// strerror_r comes in two forms; both give the text or nothing.
[[maybe_unused]] const char* ZQEExceptionErrorText(int result, const char* buffer) {
    return result == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* ZQEExceptionErrorText(const char* text, const char* /*buffer*/) {
    return text;
}

std::ostream& ZQEExceptionEndLine(std::ostream& out) {
    out << '\n';
    return out.flush();
}

ZQ_TObject* ZQEExceptionFactory() {
    return new ZQ_EException;
}
ZQ_TObject* ZQEExceptionStackEntryFactory() {
    return new ZQ_TStackEntry;
}

} // namespace

// ---- stack entries ----

ZQ_TStackEntry::ZQ_TStackEntry(const ZQ_TString& function, const ZQ_TString& file, ZQ_TUInt32 line)
    : m_function(function), m_file(file), m_line(line) {}

ZQ_TStackEntry& ZQ_TStackEntry::operator=(ZQ_TStackEntry&& other) noexcept {
    m_function = std::move(other.m_function);
    m_file = std::move(other.m_file);
    m_line = other.m_line;
    return *this;
}

ZQ_TStackEntry& ZQ_TStackEntry::operator=(const ZQ_TStackEntry& other) {
    m_function = other.m_function;
    m_file = other.m_file;
    m_line = other.m_line;
    return *this;
}

bool ZQ_TStackEntry::operator==(const ZQ_TStackEntry& other) const {
    return m_function == other.m_function && m_file == other.m_file && m_line == other.m_line;
}

void ZQ_TStackEntry::Pack(ZQ_IPacking& packer) const {
    packer.PackObject(m_function);
    packer.PackObject(m_file);
    packer.Pack(m_line);
}

void ZQ_TStackEntry::Unpack(ZQ_IUnpacking& unpacker) {
    unpacker.UnpackObject(m_function);
    unpacker.UnpackObject(m_file);
    unpacker.Unpack(m_line);
}

ZQ_IPackable* ZQ_TStackEntry::Clone() const {
    return new ZQ_TStackEntry(*this);
}

bool ZQ_TStackEntry::IsEqual(const ZQ_IPackable* other) const {
    const auto* entry = other == nullptr
                            ? nullptr
                            : static_cast<const ZQ_TStackEntry*>(other->CastTo("ZQ_TStackEntry"));
    return entry != nullptr && *entry == *this;
}

ZQ_IPackable* ZQ_TStackEntry::Duplicate() {
    auto* entry = new ZQ_TStackEntry;
    *entry = std::move(*this);
    return entry;
}

std::ostream& ZQ_TStackEntry::Print(std::ostream& out) const {
    if (m_function.IsEmpty()) {
        out << "<unnamed>";
    } else {
        m_function.Print(out);
    }
    if (!m_file.IsEmpty()) {
        out << " in ";
        m_file.Print(out);
    }
    if (m_line != 0) {
        out << " at line " << m_line;
    }
    return out;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TStackEntry, ZQ_TObject, &ZQEExceptionStackEntryFactory, nullptr,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IPrintable::StaticClassInfo)

void* ZQ_TStackEntry::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TStackEntry")) {
        return const_cast<ZQ_TStackEntry*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IPrintable::QueryPart(this, name);
}

// ---- the exception ----

ZQ_EException::ZQ_EException() {
    m_stack.Append(ZQ_TAny(ZQ_TStackEntry()));
}

ZQ_EException::ZQ_EException(const ZQ_TString& message) : m_message(message) {
    m_stack.Append(ZQ_TAny(ZQ_TStackEntry()));
}

ZQ_EException::ZQ_EException(const ZQ_TString& message, const ZQ_TAny& detail)
    : m_message(message), m_detail(detail) {
    m_stack.Append(ZQ_TAny(ZQ_TStackEntry()));
}

ZQ_EException::ZQ_EException(const ZQ_EException& other)
    : ZQ_IInterface(), ZQ_IThrowable(), ZQ_IPackable(), ZQ_IPrintable(), ZQ_TObject(other),
      m_stack(other.m_stack), m_message(other.m_message), m_detail(other.m_detail) {}

ZQ_EException::~ZQ_EException() = default;

ZQ_TUInt32 ZQ_EException::GetLine() const {
    if (m_stack.IsEmpty()) {
        return 0;
    }
    const ZQ_TAny& first = m_stack.GetFirst();
    return static_cast<const ZQ_TStackEntry*>(ZQ_TObject::CastTo(&first, "ZQ_TStackEntry"))
        ->GetLine();
}

ZQ_TString ZQ_EException::GetFile() const {
    if (m_stack.IsEmpty()) {
        return ZQ_TString();
    }
    const ZQ_TAny& first = m_stack.GetFirst();
    return static_cast<const ZQ_TStackEntry*>(ZQ_TObject::CastTo(&first, "ZQ_TStackEntry"))
        ->GetFile();
}

ZQ_EException& ZQ_EException::SetOrigin(ZQ_TUInt32 line, const char* file) {
    if (m_message.IsEmpty()) {
        const int code = errno;
        m_message = ZQ_TString(GetClassName());
        if (code != 0) {
            char buffer[256] = {0};
            const char* text =
                ZQEExceptionErrorText(strerror_r(code, buffer, sizeof(buffer)), buffer);
            bool appended = false;
            if (text != nullptr && *text != 0) {
                try {
                    ZQ_TString description(text);
                    m_message += ": ";
                    m_message += description;
                    appended = true;
                } catch (const ZQ_EIllegalUTF8Character&) {
                }
            }
            if (!appended) {
                m_message += ZQ_TString::Format(": errorcode : %d", code);
            }
            errno = 0;
        }
    }
    while (!m_stack.IsEmpty()) {
        m_stack.RemoveFirst();
    }
    m_stack.Append(ZQ_TAny(ZQ_TStackEntry(ZQ_TString(), ZQ_TString(file), line)));
    return *this;
}

void ZQ_EException::Throw() const {
    throw ZQ_EException(*this);
}

void ZQ_EException::Pack(ZQ_IPacking& packer) const {
    packer.PackObject(m_stack);
    packer.PackObject(m_message);
    packer.PackObject(m_detail);
}

void ZQ_EException::Unpack(ZQ_IUnpacking& unpacker) {
    unpacker.UnpackObject(m_stack);
    unpacker.UnpackObject(m_message);
    unpacker.UnpackObject(m_detail);
}

ZQ_IPackable* ZQ_EException::Clone() const {
    return new ZQ_EException(*this);
}

bool ZQ_EException::IsEqual(const ZQ_IPackable* other) const {
    const auto* exception = other == nullptr
                                ? nullptr
                                : static_cast<const ZQ_EException*>(other->CastTo("ZQ_EException"));
    return exception != nullptr && exception->m_stack == m_stack &&
           exception->m_message == m_message;
}

std::ostream& ZQ_EException::Print(std::ostream& out) const {
    out << "Exception of class " << GetClassName() << '\n';
    out << GetIndentText() << "raised at line " << GetLine() << " of file \"";
    GetFile().Print(out);
    out << "\"\n";
    out << GetIndentText() << "Additional message:";
    ZQEExceptionEndLine(out);
    Indent();
    out << GetIndentText();
    m_message.Print(out);
    ZQEExceptionEndLine(out);
    Unindent();
    if (m_detail != ZQ_TAny()) {
        out << GetIndentText() << "Additional data:";
        ZQEExceptionEndLine(out);
        Indent();
        out << GetIndentText();
        m_detail.Print(out);
        ZQEExceptionEndLine(out);
        Unindent();
    }
    if (!m_stack.IsEmpty()) {
        out << GetIndentText() << "Stack trace:";
        ZQEExceptionEndLine(out);
        Indent();
        ZQ_TUInt32 number = 1;
        for (ZQ_TListNode* node = m_stack.GetFirstNode(); node != nullptr; node = node->next) {
            out << GetIndentText() << '[' << number++ << "] ";
            node->value.Print(out);
            ZQEExceptionEndLine(out);
        }
        Unindent();
    }
    return out;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_EException, ZQ_TObject, &ZQEExceptionFactory, nullptr,
                       &ZQ_IThrowable::StaticClassInfo, &ZQ_IPackable::StaticClassInfo,
                       &ZQ_IPrintable::StaticClassInfo)

void* ZQ_EException::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_EException")) {
        return const_cast<ZQ_EException*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IThrowable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IPrintable::QueryPart(this, name);
}
