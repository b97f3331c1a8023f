#pragma once
// What the client does with the errors and warnings of the QML engine.
//
// Fatal (printed, then the process ends with exit code 1):
//  - the root view, or a page or dialog created from a component, failed to
//    build (syntax errors, unknown types or properties, missing files);
//  - an uncaught JavaScript exception in a binding or a handler
//    ("TypeError: ...", "ReferenceError: ...", "RangeError: ...", "Error: ...").
// These are program faults: a view that half-built would show or do the wrong
// thing.
// Harmless (printed only): binding loops, a value that could not be assigned
// ("Unable to assign [undefined] to ..."), pictures that could not be loaded,
// deprecation and layout hints. The view stays usable; the message helps the
// developer.

#include <QList>
#include <QObject>
#include <QQmlError>

class QQmlEngine;

class QmlErrorPolicy : public QObject
{
    Q_OBJECT
public:
    explicit QmlErrorPolicy(QObject *parent = nullptr) : QObject(parent) {}

    static bool isFatal(const QQmlError &error);

    // Takes over the engine's warnings: prints each one, and remembers the
    // fatal ones. With exitOnFatal, a fatal error also ends the running event
    // loop with exit code 1 (the application); the render checks leave it off
    // and fail instead.
    void attach(QQmlEngine *engine, bool exitOnFatal);

    // Reports errors of a component that failed to build (the caller saw
    // QQmlComponent::isError or QQmlApplicationEngine::objectCreationFailed).
    void reportCreationFailure(const QList<QQmlError> &errors);

    bool failed() const { return !m_fatal.isEmpty(); }
    QList<QQmlError> fatalErrors() const { return m_fatal; }
    void clear() { m_fatal.clear(); }

signals:
    void fatalError(const QQmlError &error);

private:
    void handle(const QList<QQmlError> &warnings);
    void fail(const QQmlError &error);
    bool m_exitOnFatal = false;
    QList<QQmlError> m_fatal;
};
