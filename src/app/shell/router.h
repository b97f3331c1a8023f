#pragma once
// The routes for the views: the session's Navigator (which any C++ code of
// the session may call without a view) plus the page of each route. The root
// view follows the navigator's signals with its StackView. The router is a
// part of one session (ViewParts); an engine gets that of the session it shows.
//
//   Router.navigate("/dashboard")        // the usual rule (see Navigator)
//   Router.current, Router.arguments     // top route and its parameters
//   Router.pageUrl("/")                  // "qrc:/Quorvel/views/splash_page/SplashPage.qml"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Navigator;
class QQmlEngine;
class QJSEngine;
class ViewParts;

class Router : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QStringList routes READ routes CONSTANT)
    Q_PROPERTY(QString initialRoute READ initialRoute CONSTANT)
    Q_PROPERTY(QString current READ current NOTIFY stackChanged)
    Q_PROPERTY(QVariantMap arguments READ arguments NOTIFY stackChanged)
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

public:
    static Router *create(QQmlEngine *, QJSEngine *);

    QStringList routes() const;
    QString initialRoute() const;
    QString current() const;
    QVariantMap arguments() const;
    QStringList stack() const;
    int depth() const;

    Q_INVOKABLE bool navigate(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE bool replaceAll(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE bool push(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE bool pop();

    // The page type of a route ("SplashPage"), its file in the module
    // ("views/splash_page/SplashPage.qml") and that file's URL as text, the
    // form StackView takes ("qrc:/Quorvel/views/..."); "" for unknown routes.
    Q_INVOKABLE QString pageName(const QString &route) const;
    Q_INVOKABLE QString pageFile(const QString &route) const;
    Q_INVOKABLE QString pageUrl(const QString &route) const;

signals:
    void replacedAll(const QString &route, const QVariantMap &arguments);
    void pushed(const QString &route, const QVariantMap &arguments);
    void popped(const QString &route);
    void stackChanged();

private:
    friend class ViewParts;
    explicit Router(Navigator &navigator);
    Navigator &navigator() const { return m_navigator; }

    Navigator &m_navigator;
};
