#include "tests/RIZAror/hub/HubCodec.h"

#include <zlib.h>

namespace hub {

Writer& Writer::Byte(std::uint8_t value) {
    m_bytes.push_back(value);
    return *this;
}

Writer& Writer::Raw(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

Writer& Writer::Be(std::uint64_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
        m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    return *this;
}

Writer& Writer::Bool(bool value) {
    return Byte(tag::kBool).Byte(value ? 1 : 0);
}

Writer& Writer::UInt8(std::uint8_t value) {
    return Byte(tag::kUInt8).Byte(value);
}

Writer& Writer::UInt16(std::uint16_t value) {
    return Byte(tag::kUInt16).Be(value, 2);
}

Writer& Writer::UInt32(std::uint32_t value) {
    return Byte(tag::kUInt32).Be(value, 4);
}

Writer& Writer::Int16(std::int16_t value) {
    return Byte(tag::kInt16).Be(static_cast<std::uint16_t>(value), 2);
}

Writer& Writer::UInt64(std::uint64_t value) {
    return Byte(tag::kUInt64).Be(value, 8);
}

Writer& Writer::Int32(std::int32_t value) {
    return Byte(tag::kInt32).Be(static_cast<std::uint32_t>(value), 4);
}

namespace {

// UTF-8 to UTF-16 code units (the string's packed units).
std::vector<std::uint16_t> HubUtf16(const std::string& utf8) {
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t code = c;
        int extra = 0;
        if (c >= 0xF0) {
            code = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            code = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(code));
        }
    }
    return units;
}

std::string HubUtf8(const std::vector<std::uint16_t>& units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size()) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

} // namespace

Writer& Writer::String(const std::string& utf8) {
    const std::vector<std::uint16_t> units = HubUtf16(utf8);
    Byte(tag::kString).UInt32(static_cast<std::uint32_t>(units.size()));
    Byte(tag::kBlock).Be(units.size() * 2, 4);
    for (std::uint16_t unit : units) {
        Be(unit, 2);
    }
    return *this;
}

Writer& Writer::AnyNull() {
    return Byte(tag::kAny).UInt8(1);
}

Writer& Writer::AnyBool(bool value) {
    return Byte(tag::kAny).UInt8(10).Bool(value);
}

Writer& Writer::AnyUInt16(std::uint16_t value) {
    return Byte(tag::kAny).UInt8(7).UInt16(value);
}

Writer& Writer::AnyInt32(std::int32_t value) {
    return Byte(tag::kAny).UInt8(4).Int32(value);
}

Writer& Writer::AnyString(const std::string& utf8) {
    return Byte(tag::kAny).UInt8(18).String(utf8);
}

Writer& Writer::Name(std::uint8_t first, const std::string& name) {
    Byte(first).Be(name.size(), 4);
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    return *this;
}

Writer& Writer::AnyException(const std::string& className, const std::vector<std::string>& bases,
                             const std::string& message) {
    Byte(tag::kAny).UInt8(18);
    Name(tag::kNamed, className);
    for (const std::string& base : bases) {
        Name(tag::kSection, base);
    }
    // The stack: a list of one any holding a throw site (function, file, line).
    Byte(tag::kList).UInt32(1);
    Byte(tag::kAny).UInt8(18);
    Name(tag::kNamed, "ZQ_TStackEntry");
    String("").String("hub/server").UInt32(42);
    Byte(tag::kEnd);
    String(message);
    AnyNull();
    for (std::size_t i = 0; i < bases.size(); ++i) {
        Byte(tag::kEnd);
    }
    return Byte(tag::kEnd);
}

Writer& Writer::Dict(const std::vector<std::pair<std::string, Bytes>>& entries) {
    Byte(tag::kDict).UInt32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& entry : entries) {
        String(entry.first);
        Raw(entry.second);
    }
    return *this;
}

Writer& Writer::Time(std::uint64_t seconds, std::uint32_t microseconds) {
    Byte(tag::kTime);
    if (seconds <= 0xFFFFFFFFull) {
        UInt32(static_cast<std::uint32_t>(seconds));
    } else {
        UInt64(seconds);
    }
    return UInt32(microseconds);
}

Writer& Writer::Named(const std::string& className, const Bytes& body) {
    return Name(tag::kNamed, className).Raw(body).Byte(tag::kEnd);
}

Bytes UserObject(const HubUser& user, std::int16_t version, bool extras) {
    Writer body;
    body.Int16(version)
        .String(user.id)
        .Int32(user.flags)
        .String(user.type)
        .String(user.name)
        .Time(user.created)
        .String(user.email)
        .String(user.admin)
        .String(user.displayName)
        .Time(user.lastLogon)
        .String(user.description)
        .String(user.language);
    if (extras) {
        body.String("a later field").UInt32(99);
    }
    return Writer().Named("A_TUser", body.Get()).Get();
}

Bytes AnyUserObject(const HubUser& user, std::int16_t version, bool extras) {
    return Writer().Byte(tag::kAny).UInt8(18).Raw(UserObject(user, version, extras)).Get();
}

std::vector<std::string> ExceptionBases(const std::string& className) {
    if (className == "ZQ_EException") {
        return {};
    }
    if (className == "ZQM_EException" || className.rfind("ZQ_E", 0) == 0) {
        return {"ZQ_EException"};
    }
    if (className == "ZQM_EWrongConfiguration" || className == "ZQM_ENoServerImplementation") {
        return {"ZQM_EServerCouldNotStart", "ZQM_EException", "ZQ_EException"};
    }
    return {"ZQM_EException", "ZQ_EException"};
}

Bytes OkBody(const Bytes& any) {
    return Writer().Bool(true).Raw(any).Get();
}

Bytes FailureBody(const std::string& className, const std::string& message) {
    return Writer().Bool(false).AnyException(className, ExceptionBases(className), message).Get();
}

Bytes LegacyBody(const std::string& status, const Bytes& any) {
    return Writer().String(status).Raw(any).Get();
}

Bytes Gzip(const Bytes& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    Bytes out(deflateBound(&stream, bytes.size()) + 64);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    return out;
}

Bytes LegacyCompressedBody(const Bytes& any) {
    return Writer().String("11").Raw(Gzip(any)).Get();
}

Bytes GreetingBody(std::uint16_t major, std::uint16_t minor, const std::string& name) {
    return Writer().UInt16(major).UInt16(minor).String(name).Get();
}

Bytes Block(const Bytes& payload) {
    Bytes block;
    const auto n = static_cast<std::uint32_t>(payload.size());
    block = {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
             static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}

namespace {

class HubReader {
public:
    explicit HubReader(const Bytes& bytes) : m_bytes(bytes) {}

    std::uint8_t Byte() {
        if (m_at >= m_bytes.size()) {
            throw DecodeError("packed data ends early");
        }
        return m_bytes[m_at++];
    }

    std::uint64_t Be(int width) {
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }

    std::uint64_t Scalar(std::uint8_t expected, int width) {
        const std::uint8_t found = Byte();
        if (found != expected) {
            throw DecodeError("tag " + std::to_string(found) + " where " +
                              std::to_string(expected) + " was expected");
        }
        return Be(width);
    }

    std::string Name() {
        const std::uint64_t length = Be(4);
        if (length > m_bytes.size() - m_at) {
            throw DecodeError("name longer than the data");
        }
        std::string name(m_bytes.begin() + static_cast<long>(m_at),
                         m_bytes.begin() + static_cast<long>(m_at + length));
        m_at += length;
        return name;
    }

    std::string StringBody() {
        const std::uint64_t units = Scalar(tag::kUInt32, 4);
        const std::uint64_t length = Scalar(tag::kBlock, 4);
        if (length != units * 2 || length > m_bytes.size() - m_at) {
            throw DecodeError("string block of the wrong size");
        }
        std::vector<std::uint16_t> text;
        for (std::uint64_t i = 0; i < units; ++i) {
            text.push_back(static_cast<std::uint16_t>(Be(2)));
        }
        return HubUtf8(text);
    }

    Item AnyBody() {
        Item item;
        item.anyCode = static_cast<int>(Scalar(tag::kUInt8, 1));
        static const int kWidths[] = {1, 2, 4, 8, 1, 2, 4, 8, 1, 1, 4, 8};
        if (item.anyCode >= 2 && item.anyCode <= 13) {
            const int scalarTag = item.anyCode - 1;
            const std::uint64_t raw =
                Scalar(static_cast<std::uint8_t>(scalarTag), kWidths[scalarTag - 1]);
            if (scalarTag <= tag::kInt64) {
                const int bits = kWidths[scalarTag - 1] * 8;
                item.kind = Item::Kind::kInteger;
                item.integer = bits == 64
                                   ? static_cast<std::int64_t>(raw)
                                   : static_cast<std::int64_t>(raw << (64 - bits)) >> (64 - bits);
            } else if (scalarTag <= tag::kUInt64) {
                item.kind = Item::Kind::kUnsigned;
                item.unsignedValue = raw;
            } else if (scalarTag == tag::kBool) {
                item.kind = Item::Kind::kBool;
                item.unsignedValue = raw != 0 ? 1 : 0;
            } else if (scalarTag == tag::kChar) {
                item.kind = Item::Kind::kChar;
                item.unsignedValue = raw;
            } else {
                item.kind = Item::Kind::kReal;
                item.unsignedValue = raw;
            }
        } else if (item.anyCode == 18) {
            Item inner = Object();
            const int code = item.anyCode;
            item = inner;
            item.anyCode = code;
        } else if (item.anyCode > 1) {
            throw DecodeError("any of type code " + std::to_string(item.anyCode));
        }
        return item;
    }

    void SkipToEnd() {
        for (;;) {
            if (m_at >= m_bytes.size()) {
                throw DecodeError("no end byte");
            }
            if (m_bytes[m_at] == tag::kEnd) {
                ++m_at;
                return;
            }
            Skip();
        }
    }

    void Skip() {
        const std::uint8_t first = Byte();
        static const int kWidths[] = {1, 2, 4, 8, 1, 2, 4, 8, 1, 1, 4, 8};
        if (first >= 1 && first <= 12) {
            Be(kWidths[first - 1]);
        } else if (first == tag::kBlock) {
            const std::uint64_t length = Be(4);
            if (length > m_bytes.size() - m_at) {
                throw DecodeError("block longer than the data");
            }
            m_at += length;
        } else if (first == tag::kNamed || first == tag::kSection) {
            Name();
            SkipToEnd();
        } else if (first != tag::kNull) {
            --m_at;
            Object();
        }
    }

    Item Object() {
        if (++m_depth > 64) {
            throw DecodeError("nested too deep");
        }
        Item item;
        const std::uint8_t first = Byte();
        switch (first) {
        case tag::kNull:
            break;
        case tag::kAny:
            item = AnyBody();
            break;
        case tag::kString:
            item.kind = Item::Kind::kString;
            item.text = StringBody();
            break;
        case tag::kDict: {
            item.kind = Item::Kind::kDict;
            const std::uint64_t count = Scalar(tag::kUInt32, 4);
            for (std::uint64_t i = 0; i < count; ++i) {
                Item key = Object();
                if (Byte() != tag::kAny) {
                    throw DecodeError("dict value that is no any");
                }
                item.dict[key.text] = AnyBody();
            }
            break;
        }
        case tag::kArray: {
            // Low and end bounds (signed 32-bit), the two fixed flags, then the elements of
            // [low, end) as any objects.
            item.kind = Item::Kind::kList;
            const auto low = static_cast<std::int32_t>(Scalar(tag::kInt32, 4));
            const auto end = static_cast<std::int32_t>(Scalar(tag::kInt32, 4));
            Scalar(tag::kBool, 1);
            Scalar(tag::kBool, 1);
            for (std::int64_t i = low; i < end; ++i) {
                item.list.push_back(Object());
            }
            break;
        }
        case tag::kList: {
            item.kind = Item::Kind::kList;
            const std::uint64_t count = Scalar(tag::kUInt32, 4);
            for (std::uint64_t i = 0; i < count; ++i) {
                item.list.push_back(Object());
            }
            break;
        }
        case tag::kNamed:
            item.kind = Item::Kind::kObject;
            item.text = Name();
            SkipToEnd();
            break;
        default:
            throw DecodeError("object item " + std::to_string(first));
        }
        --m_depth;
        return item;
    }

    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    const Bytes& m_bytes;
    std::size_t m_at = 0;
    int m_depth = 0;
};

} // namespace

Item DecodeObject(const Bytes& bytes) {
    HubReader reader(bytes);
    Item item = reader.Object();
    if (!reader.AtEnd()) {
        throw DecodeError("bytes after the object");
    }
    return item;
}

} // namespace hub
