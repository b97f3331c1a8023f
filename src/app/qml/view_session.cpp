/*
 * Forwards to Session::current() at each call and caches nothing.
 */
#include "qml/view_session.h"

#include "services/session.h"

Session &viewSession() { return Session::current(); }
