#pragma once
// The session the views show. The types QML makes (singletons, page models)
// are given it here, once, when they are made; nothing below the views looks
// it up. Each program defines it: the application's main shows the session it
// made, the test programs the test's own.

class Session;

Session &viewSession();
