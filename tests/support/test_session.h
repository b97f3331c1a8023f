#pragma once
// The session a test talks to when it names none: the newest living
// TestSession, or else one the test process makes for itself and keeps to
// the end. A test that makes its own session makes a TestSession, so that
// code reaching for "the test's session" (fixtures, the views' QML types)
// finds it until it ends; then the one before it is again.

#include "services/session.h"

#include <memory>

class TestSession : public Session
{
public:
    // Null clock: the system's.
    explicit TestSession(std::unique_ptr<Clock> clock = nullptr, QObject *parent = nullptr);
    ~TestSession() override;
};

Session &currentSession();
