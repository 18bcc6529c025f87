#pragma once

#include "core/memory/GSharedObject.h"
#include "core/memory/GValueImp.h"

#include <cstdint>

class GBuffer;
class GOVisitorBase;

// The setting values the page-box selections publish and load, shared by their files.
namespace pageboxselect {

GSharedObject<GValueImp> LongValue(int32_t value);
GSharedObject<GValueImp> DoubleValue(double value);
GSharedObject<GValueImp> BoolValue(bool value);
GSharedObject<GValueImp> BoxTypeValue(int32_t boxType);

// The setting when it holds a value of the type; otherwise the target stays as it is.
void LoadLong(const GOVisitorBase& visitor, const GBuffer& key, int32_t& target);
void LoadDouble(const GOVisitorBase& visitor, const GBuffer& key, double& target);
void LoadBool(const GOVisitorBase& visitor, const GBuffer& key, bool& target);
void LoadBoxType(const GOVisitorBase& visitor, const GBuffer& key, int32_t& target);
// A long setting that becomes 0 when it holds another type.
void LoadLongOrZero(const GOVisitorBase& visitor, const GBuffer& key, int32_t& target);

// Width and height of a box; both +inf when a coordinate is infinite.
void BoxExtent(double x0, double y0, double x1, double y1, double& width, double& height);

} // namespace pageboxselect
