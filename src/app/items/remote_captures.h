#pragma once

// A transmitter's learned codes, heard by a view session (a key being
// learned, a brand being taught, a new air-conditioner remote) from listen()
// until end() or until the session goes, whichever comes first.

#include "models/items/universal_remote/universal_remote.h"

#include <QObject>

#include <memory>
#include <utility>
#include <vector>

namespace remote_captures {

template<typename Handler>
QMetaObject::Connection listen(const std::shared_ptr<UniversalRemote> &t, const QObject *session, Handler handler)
{
    if (!t)
        return {};
    return QObject::connect(t.get(), &UniversalRemote::codeCaptured, session, std::move(handler));
}

inline void end(QMetaObject::Connection &listening)
{
    QObject::disconnect(listening);
    listening = {};
}

} // namespace remote_captures
