#pragma once

// What the server-access tests share: a user record in its packed form as a server of version 1
// or 2 sends it, written by the test hub's own codec (the reader of this library has no writer
// of it, and the foundation's packer would share a fault with its reader).

#include "tests/RIZAror/hub/HubCodec.h"

namespace qjtest {

using UserFields = hub::HubUser;

// The object "A_TUser" by name: version, the fields, with extras a later item or two the reader
// skips, and the end marker.
inline hub::Bytes PackedUser(const UserFields& user, std::int16_t version, bool extras = false) {
    return hub::UserObject(user, version, extras);
}

// An any holding the user record, as a reply carries it.
inline hub::Bytes AnyUser(const UserFields& user, std::int16_t version = 2) {
    return hub::AnyUserObject(user, version);
}

} // namespace qjtest
