#pragma once

#include <cstdint>

// Every visitor id the visitor library and its kit register, with what each prototype must look
// like: the one place that keeps ids unique, since the registry itself looks for no duplicates.
// Rows are in registration order, list by list: the kit's, the edit visitors', then the library's
// control, change, check, inform and select lists and its two further registrations. A value
// that the class of the row settles once that class exists is kGOVVisitorIdOpen until then.

constexpr int64_t kGOVVisitorIdOpen = -1;

// The registration lists, in the order the starts create them.
enum class GOVRegistrationList : int32_t {
    kKit,
    kEdit,
    kControl,
    kChange,
    kCheck,
    kInform,
    kSelect,
    kFurther,
};

struct GOVVisitorIdRow {
    int32_t id;
    // GOVisitorBase's kind code.
    int32_t kind;
    const char* className;
    GOVRegistrationList list;
    // The creator within its list (a creator may register several ids of its class) and the
    // prototype's place in the list's registration order, both from 0.
    int32_t creator;
    int32_t place;
    // The Veriform flags word (0xffffffff when the creator leaves the fresh value).
    int64_t flags;
    int64_t subKind;
    // For a check, the class of the select visitor it carries and that visitor's id
    // (kGOVVisitorIdOpen when the check's arguments choose it); null and 0 otherwise.
    const char* selectClass;
    int64_t selectId;
    // The message GetName shows.
    int64_t nameMessage;
};

const GOVVisitorIdRow* GOVGetVisitorIdTable();
int32_t GOVGetVisitorIdCount();
// Null for an id no list registers.
const GOVVisitorIdRow* GOVFindVisitorIdRow(int32_t id);
