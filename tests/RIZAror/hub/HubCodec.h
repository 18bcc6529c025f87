#pragma once

// The test hub's own small codec of the packed form, written from the format's tables alone and
// sharing no code with the client's foundation, so that a fault both ends would share shows as a
// mismatch. It writes the few values the hub answers with and reads requests into a plain tree.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hub {

using Bytes = std::vector<std::uint8_t>;

// Item tags and pack indexes of the packed form.
namespace tag {
constexpr std::uint8_t kNull = 0, kInt8 = 1, kInt16 = 2, kInt32 = 3, kInt64 = 4, kUInt8 = 5,
                       kUInt16 = 6, kUInt32 = 7, kUInt64 = 8, kBool = 9, kChar = 10, kFloat = 11,
                       kDouble = 12, kNamed = 13, kSection = 14, kBlock = 15, kEnd = 255;
constexpr std::uint8_t kAny = 64, kString = 65, kDict = 69, kArray = 70, kList = 71, kTime = 72;
} // namespace tag

struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One decoded value. An any keeps its type code (2 = 8-bit signed ... 13 = double, 18 = object,
// 0 and 1 no value) and the value it holds.
struct Item {
    enum class Kind {
        kNone,
        kInteger,
        kUnsigned,
        kBool,
        kChar,
        kReal,
        kString,
        kDict,
        kList,
        kObject
    };
    Kind kind = Kind::kNone;
    int anyCode = -1;
    std::int64_t integer = 0;
    std::uint64_t unsignedValue = 0;
    double real = 0;
    std::string text; // a string as UTF-8; an object's class name
    std::map<std::string, Item> dict;
    std::vector<Item> list;
};

class Writer {
public:
    Writer& Byte(std::uint8_t value);
    Writer& Raw(const Bytes& bytes);
    Writer& Bool(bool value);
    Writer& UInt8(std::uint8_t value);
    Writer& UInt16(std::uint16_t value);
    Writer& UInt32(std::uint32_t value);
    Writer& Int16(std::int16_t value);
    Writer& Int32(std::int32_t value);
    Writer& UInt64(std::uint64_t value);
    // A string object (index 65) from UTF-8 text.
    Writer& String(const std::string& utf8);
    // Any objects (index 64) holding a value of each kind.
    Writer& AnyNull();
    Writer& AnyBool(bool value);
    Writer& AnyUInt16(std::uint16_t value);
    Writer& AnyInt32(std::int32_t value);
    Writer& AnyString(const std::string& utf8);
    // An any holding a middleware exception of the class, its bases from the direct one out to
    // "ZQ_EException" given in that order, with the message.
    Writer& AnyException(const std::string& className, const std::vector<std::string>& bases,
                         const std::string& message);
    // A dict object (index 69) of string keys and any values already packed.
    Writer& Dict(const std::vector<std::pair<std::string, Bytes>>& entries);
    // A time object (index 72): whole seconds (32 bits when they fit, else 64), microseconds.
    Writer& Time(std::uint64_t seconds, std::uint32_t microseconds = 0);
    // An object by class name: the name item, then what the body wrote, then the end marker.
    Writer& Named(const std::string& className, const Bytes& body);
    const Bytes& Get() const { return m_bytes; }

private:
    Writer& Be(std::uint64_t value, int width);
    Writer& Name(std::uint8_t first, const std::string& name);
    Bytes m_bytes;
};

// The user record "A_TUser" a sign-in server answers with.
struct HubUser {
    std::string id = "u-1";
    std::int32_t flags = 7;
    std::string type = "person";
    std::string name = "ann";
    std::uint64_t created = 1700000000;
    std::string email = "ann@example.org";
    std::string admin = "no";
    std::string displayName = "Ann Example";
    std::uint64_t lastLogon = 1700000100;
    std::string description = "desk";
    std::string language = "de";
};

// The record as an object item: its version (16-bit), the eleven fields in order, then with
// extras a later string and a 32-bit number a reader of version 2 and on passes over.
Bytes UserObject(const HubUser& user, std::int16_t version, bool extras = false);
// An any (type code 18) holding that object.
Bytes AnyUserObject(const HubUser& user, std::int16_t version, bool extras = false);

// The bases of a middleware exception class, direct base first.
std::vector<std::string> ExceptionBases(const std::string& className);

// Reply bodies: the current form (ok flag, then the reply any) and the legacy ones (a status
// string, then the any, compressed as one gzip member after "11").
Bytes OkBody(const Bytes& any);
Bytes FailureBody(const std::string& className, const std::string& message);
Bytes LegacyBody(const std::string& status, const Bytes& any);
Bytes LegacyCompressedBody(const Bytes& any);
// The greeting a direct server sends: major, minor, name.
Bytes GreetingBody(std::uint16_t major, std::uint16_t minor, const std::string& name);
// A direct block: big-endian length, then the bytes.
Bytes Block(const Bytes& payload);
Bytes Gzip(const Bytes& bytes);

// Reads one object item (a request dict, a string, an any ...).
Item DecodeObject(const Bytes& bytes);

} // namespace hub
