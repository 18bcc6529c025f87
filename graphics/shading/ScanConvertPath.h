#pragma once

namespace GraphicsTools {

class DevicePath;
class Ress;
struct PixelRect;
struct ScanRequest;

// Converts a device path into its pixel region through the scan converter, protecting it from
// coordinates beyond its safe range: a path that fits the range's extent is shifted near the
// origin and its region shifted back; a larger one is clipped to the safe box (in open form for
// strokes). Errors of the conversion pass through.
Ress ScanConvertPath(const DevicePath& path, const PixelRect& clip, const ScanRequest& request);

} // namespace GraphicsTools
