#pragma once

#include "EventBroker/eb_tlistener.h"

#include <QObject>
#include <QString>

#include <cstdint>

class ZQ_TDict;

// Listens to the server's event broker for changes of its named values (the events of type
// "ZIV" on keys "Resources/tname_*") and reports each as a kind and the value's name.
class KeyLoomsListener : public QObject, public EB_TListener {
    Q_OBJECT

public:
    enum Kind : int32_t { kCreated = 1, kChanged = 2, kDeleted = 4 };

    // Connects to the broker of the host at once, with the heartbeat on; a failed first connect
    // throws.
    explicit KeyLoomsListener(const ZQ_TString& host);

    // Whether the event reports a named value's change; its kind and its name, which is the
    // key's text from its last "/" on.
    static bool Classify(const ZQ_TDict& event, int32_t& kind, QString& name);

    // Runs on the listener's dispatcher thread.
    void OnEvent(ZQ_TDict& event);
    // Delivers the signal to the receiver's slot on the receiver's own thread.
    template <class Receiver, class Slot>
    void Connect(Receiver* receiver, Slot slot) {
        QObject::connect(this, &KeyLoomsListener::KeyLoomChanged, receiver, slot,
                         Qt::QueuedConnection);
    }

signals:
    void KeyLoomChanged(qint32 kind, const QString& name);
};
