#pragma once
// The session the views show: the one main made (in the view tests, the
// test's). The types QML makes (singletons, page models) are given it here,
// once, when they are made; nothing below the views looks it up.

class Session;

Session &viewSession();
