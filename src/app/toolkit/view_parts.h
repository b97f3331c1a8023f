#pragma once
// The views' share of one session: the objects QML knows as singletons
// (DialogHost, ItemObjects, Theme, Loc, Pictures, Router). Each is made the
// first time it is asked for, in the order the process has always made them,
// and goes with its session; a second session (a test's) has its own. Their
// create() hands an engine the parts of the session it shows; C++ code of the
// views asks the session it was given (ViewParts::of(session)).

#include <QObject>

#include <memory>

class DialogHost;
class ItemObjects;
class Loc;
class Pictures;
class Router;
class Session;
class Theme;

class ViewParts : public QObject
{
    Q_OBJECT
public:
    // The session's parts (made with the first ask; a child of the session).
    static ViewParts &of(Session &session);
    ~ViewParts() override;

    Session &session() const { return m_session; }
    Loc &loc();
    Theme &theme();
    Pictures &pictures();
    Router &router();
    ItemObjects &items();
    DialogHost &dialogs();

private:
    explicit ViewParts(Session &session);

    Session &m_session;
    // Declared so that each goes before what it was made from.
    std::unique_ptr<Loc> m_loc;
    std::unique_ptr<Theme> m_theme;
    std::unique_ptr<Pictures> m_pictures;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<ItemObjects> m_items;
    std::unique_ptr<DialogHost> m_dialogs;
};
