#pragma once

// Xlib's keyboard indicators, kept apart: its macros (KeyPress, None, Bool) clash with Qt's names.

namespace WJAuthQt {

// 1 when the Caps Lock indicator of the core keyboard is on, else 0 (also without a display).
int XkbCapsLockState();

} // namespace WJAuthQt
