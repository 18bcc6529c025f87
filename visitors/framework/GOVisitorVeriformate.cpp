/*
 * Anchors the destructor and gives the default flags answer.
 */
#include "visitors/framework/GOVisitorVeriformate.h"

GOVisitorVeriformate::~GOVisitorVeriformate() = default;

uint32_t GOVisitorVeriformate::GetFlags() const {
    return mFlags;
}
