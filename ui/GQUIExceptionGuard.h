#pragma once

class QApplication;
class QEvent;
class QObject;

// The one guard between the event loop and the editors' handlers. An exception that leaves a
// handler of an event (with every slot the event's signals call directly) would end the program
// and lose every unsaved document; the host's notify passes each event through here instead.

// Delivers the event as QApplication::notify does. An exception that leaves the delivery is
// reported as an error with its text through the user-message interface, and the event counts
// as not handled; no window is closed and no document is touched.
bool GQUINotifyGuarded(QApplication& application, QObject* receiver, QEvent* event);

// Reports the exception being handled (call it only inside a catch block) as GQUINotifyGuarded
// does. Never raises.
void GQUIReportUnexpectedException();
