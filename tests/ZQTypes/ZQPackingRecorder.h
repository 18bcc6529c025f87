#pragma once

// A test double of the packing interfaces: the packer records every call as one line of text
// ("u32 2", "bytes 0061 0062", "begin ZQ_EException", "object ZQ_TString" ... "end object"),
// and the unpacker replays such a record, raising the packing exceptions where the record holds
// another item than the one asked for.

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

class ZQPackingRecorder : public ZQ_IPacking {
public:
    std::vector<std::string> lines;

    ZQ_IPacking& PackObject(const ZQ_IPackable& object) override {
        lines.push_back(std::string("object ") + object.GetPackClassInfo()->name);
        object.Pack(*this);
        lines.push_back("end object");
        return *this;
    }
    ZQ_IPacking& Pack(ZQ_TDouble v) override { return Line("f64 %.17g", v); }
    ZQ_IPacking& Pack(ZQ_TFloat v) override { return Line("f32 %.9g", double(v)); }
    ZQ_IPacking& Pack(ZQ_TChar v) override { return Line("char %d", int(v)); }
    ZQ_IPacking& Pack(ZQ_TBool v) override { return Line("bool %d", v ? 1 : 0); }
    ZQ_IPacking& Pack(ZQ_TUInt64 v) override { return Line("u64 %" PRIu64, v); }
    ZQ_IPacking& Pack(ZQ_TUInt32 v) override { return Line("u32 %" PRIu32, v); }
    ZQ_IPacking& Pack(ZQ_TUInt16 v) override { return Line("u16 %u", unsigned(v)); }
    ZQ_IPacking& Pack(ZQ_TUInt8 v) override { return Line("u8 %u", unsigned(v)); }
    ZQ_IPacking& Pack(ZQ_TInt64 v) override { return Line("i64 %" PRId64, v); }
    ZQ_IPacking& Pack(ZQ_TInt32 v) override { return Line("i32 %" PRId32, v); }
    ZQ_IPacking& Pack(ZQ_TInt16 v) override { return Line("i16 %d", int(v)); }
    ZQ_IPacking& Pack(ZQ_TInt8 v) override { return Line("i8 %d", int(v)); }
    ZQ_IPacking& PackBytes(const void* bytes, ZQ_TUInt32 count) override {
        std::string line = "bytes";
        for (ZQ_TUInt32 i = 0; i < count; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof(hex), "%02x", static_cast<const unsigned char*>(bytes)[i]);
            line += (i % 2 == 0 ? " " : "") + std::string(hex);
        }
        lines.push_back(line);
        return *this;
    }
    ZQ_IPacking& PackRaw(const void* bytes, ZQ_TUInt32 count) override {
        PackBytes(bytes, count);
        lines.back().replace(0, 5, "raw");
        return *this;
    }
    ZQ_IPacking& BeginClass(const char* className) override {
        lines.push_back(std::string("begin ") + className);
        return *this;
    }
    ZQ_IPacking& EndClass(const char* className) override {
        lines.push_back(std::string("end ") + className);
        return *this;
    }
    ZQ_IPacking& PackNull() override {
        lines.push_back("null");
        return *this;
    }

private:
    template <class T>
    ZQ_IPacking& Line(const char* format, T value) {
        char text[64];
        std::snprintf(text, sizeof(text), format, value);
        lines.emplace_back(text);
        return *this;
    }
};

class ZQPackingReplayer : public ZQ_IUnpacking {
public:
    using ZQ_IUnpacking::UnpackNewObject;
    explicit ZQPackingReplayer(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    bool AtEnd() const { return m_next == m_lines.size(); }

    ZQ_IUnpacking& UnpackObject(ZQ_IPackable& object) override {
        Expect("object ");
        object.Unpack(*this);
        Expect("end object");
        return *this;
    }
    ZQ_IUnpacking& Unpack(ZQ_TDouble& v) override { return Scan("f64 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TFloat& v) override { return Scan("f32 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TChar& v) override { return Scan("char ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TBool& v) override { return Scan("bool ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TUInt64& v) override { return Scan("u64 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TUInt32& v) override { return Scan("u32 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TUInt16& v) override { return Scan("u16 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TUInt8& v) override { return Scan("u8 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TInt64& v) override { return Scan("i64 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TInt32& v) override { return Scan("i32 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TInt16& v) override { return Scan("i16 ", v); }
    ZQ_IUnpacking& Unpack(ZQ_TInt8& v) override { return Scan("i8 ", v); }
    ZQ_TUInt32 UnpackBytes(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override {
        const std::string line = Expect("bytes");
        std::vector<unsigned char> bytes;
        for (size_t i = 5; i < line.size();) {
            if (line[i] == ' ') {
                ++i;
                continue;
            }
            bytes.push_back(static_cast<unsigned char>(std::stoi(line.substr(i, 2), nullptr, 16)));
            i += 2;
        }
        if (bytes.size() < minimum || bytes.size() > maximum) {
            Fail<ZQ_EWrongPacketSize>();
        }
        if (!bytes.empty()) {
            std::memcpy(buffer, bytes.data(), bytes.size());
        }
        return static_cast<ZQ_TUInt32>(bytes.size());
    }
    ZQ_IUnpacking& UnpackRaw(void* buffer, ZQ_TUInt32 count) override {
        m_lines[m_next].replace(0, 3, "bytes");
        UnpackBytes(buffer, count, count);
        return *this;
    }
    ZQ_IUnpacking& BeginClass(const char* className) override {
        Expect(std::string("begin ") + className, true);
        return *this;
    }
    ZQ_IUnpacking& EndClass(const char* className) override {
        Expect(std::string("end ") + className, true);
        return *this;
    }
    void SkipValue() override { ++m_next; }
    ZQ_TUInt8 Peek() override { return 0; }
    ZQ_IPackable* UnpackNewObject(bool /*keepUnknown*/) override {
        const std::string line = Expect("object ");
        ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass(line.substr(7).c_str());
        if (record == nullptr) {
            Fail<ZQ_EWrongPackedType>();
        }
        ZQ_TObject* object = record->CreateInstance();
        auto* packable = static_cast<ZQ_IPackable*>(ZQ_TObject::CastTo(object, "ZQ_IPackable"));
        packable->Unpack(*this);
        Expect("end object");
        return packable;
    }

private:
    template <class E>
    [[noreturn]] void Fail() {
        E exception;
        exception.SetOrigin(0, "ZQPackingReplayer").Throw();
        __builtin_unreachable();
    }
    std::string Expect(const std::string& prefix, bool exact = false) {
        if (AtEnd() || m_lines[m_next].compare(0, prefix.size(), prefix) != 0 ||
            (exact && m_lines[m_next] != prefix)) {
            Fail<ZQ_EWrongPackedType>();
        }
        return m_lines[m_next++];
    }
    template <class T>
    ZQ_IUnpacking& Scan(const char* prefix, T& value) {
        const std::string line = Expect(prefix);
        const std::string number = line.substr(std::strlen(prefix));
        if constexpr (std::is_floating_point<T>::value) {
            value = static_cast<T>(std::stod(number));
        } else if constexpr (std::is_same<T, bool>::value) {
            value = number != "0";
        } else if constexpr (std::is_signed<T>::value) {
            value = static_cast<T>(std::stoll(number));
        } else {
            value = static_cast<T>(std::stoull(number));
        }
        return *this;
    }

    std::vector<std::string> m_lines;
    size_t m_next = 0;
};
