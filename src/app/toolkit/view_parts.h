#pragma once
// The views' share of one session: the objects QML knows as singletons
// (DialogHost, ItemObjects, Theme, Loc, Pictures, Router). Each is made the
// first time it is asked for, in the order the process has always made them,
// and goes with its session; a second session (a test's) has its own. Their
// create() hands an engine the parts of the session it shows; C++ code of the
// views asks the session it was given (ViewParts::of(session)).
//
// The router and the items belong to the modules above the toolkit: their
// accessors are defined there (router.cpp, item_objects.cpp), each keeping
// its part here through upper(), so that the toolkit itself never calls up
// into them. The dialog host is the toolkit's, kept the same way; the
// modules above extend each host as it is made (DialogHost::extendEach).

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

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

    // The part of type T a module above keeps here, made by `make` with the
    // first ask. Parts go in the reverse order of their making, before the
    // toolkit's own.
    template <class T>
    T &upper(const std::function<T *()> &make)
    {
        for (const std::unique_ptr<QObject> &part : m_upper)
            if (auto *found = qobject_cast<T *>(part.get()))
                return *found;
        T *made = make();
        m_upper.emplace_back(made);
        return *made;
    }

private:
    explicit ViewParts(Session &session);

    Session &m_session;
    // Declared so that each goes before what it was made from.
    std::unique_ptr<Loc> m_loc;
    std::unique_ptr<Theme> m_theme;
    std::unique_ptr<Pictures> m_pictures;
    std::vector<std::unique_ptr<QObject>> m_upper;
};
