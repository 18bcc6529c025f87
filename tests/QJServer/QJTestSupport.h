#pragma once

// What the server-access tests share: a user record in its packed form as a server of version 1
// or 2 sends it (the reader of this library has no writer of it).

#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tstring.h"
#include "ZQTypes/zq_ttime.h"
#include "tests/RIZAror/hub/HubCodec.h"

#include <string>

namespace qjtest {

struct UserFields {
    std::string id = "u-1";
    std::int32_t flags = 7;
    std::string type = "person";
    std::string name = "ann";
    std::int64_t created = 1700000000;
    std::string email = "ann@example.org";
    std::string admin = "no";
    std::string displayName = "Ann Example";
    std::int64_t lastLogon = 1700000100;
    std::string description = "desk";
    std::string language = "de";
};

// The object "A_TUser" by name: version, the fields, with version 2 an extra item or two the
// reader skips, and the end marker.
inline hub::Bytes PackedUser(const UserFields& user, ZQ_TInt16 version, bool extras = false) {
    ZQ_TMemoryStream stream;
    stream.SetGrowable(true);
    ZQ_TDataStream out(&stream);
    static_cast<ZQ_IPacking&>(out).BeginClass("A_TUser");
    out.Pack(version);
    out.PackObject(ZQ_TString(user.id.c_str()));
    out.Pack(static_cast<ZQ_TInt32>(user.flags));
    out.PackObject(ZQ_TString(user.type.c_str()));
    out.PackObject(ZQ_TString(user.name.c_str()));
    out.PackObject(ZQ_TTime(static_cast<ZQ_TInt64>(user.created)));
    out.PackObject(ZQ_TString(user.email.c_str()));
    out.PackObject(ZQ_TString(user.admin.c_str()));
    out.PackObject(ZQ_TString(user.displayName.c_str()));
    out.PackObject(ZQ_TTime(static_cast<ZQ_TInt64>(user.lastLogon)));
    out.PackObject(ZQ_TString(user.description.c_str()));
    out.PackObject(ZQ_TString(user.language.c_str()));
    if (extras) {
        out.PackObject(ZQ_TString("a later field"));
        out.Pack(static_cast<ZQ_TUInt32>(99));
    }
    static_cast<ZQ_IPacking&>(out).EndClass("A_TUser");
    const ZQ_TUInt8* start = stream.GetBuffer();
    return hub::Bytes(start, start + stream.GetSize());
}

// An any holding the user record, as a reply carries it.
inline hub::Bytes AnyUser(const UserFields& user, ZQ_TInt16 version = 2) {
    return hub::Writer().Byte(hub::tag::kAny).UInt8(18).Raw(PackedUser(user, version)).Get();
}

} // namespace qjtest
