#include "shell/qml_error_policy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlEngine>
#include <QRegularExpression>

bool QmlErrorPolicy::isFatal(const QQmlError &error)
{
    // An uncaught exception of the JavaScript engine starts with its error
    // type's name. Component build errors do not pass through here: they come
    // through reportCreationFailure (or as "... is not a type" etc. from a
    // StackView or Loader that failed to build a page, matched below).
    static const QRegularExpression jsException(QStringLiteral(
        "^(?:Uncaught exception: )?(TypeError|ReferenceError|RangeError|SyntaxError|URIError|"
        "EvalError|Error):"));
    static const QRegularExpression buildError(QStringLiteral(
        "(is not a type|is not installed|Cannot assign to non-existent property|"
        "Non-existent attached object|No such file or directory|Expected token|"
        "Syntax error|Type \\S+ unavailable|Cannot load component)"));
    const QString text = error.description();
    return jsException.match(text).hasMatch() || buildError.match(text).hasMatch();
}

void QmlErrorPolicy::attach(QQmlEngine *engine, bool exitOnFatal)
{
    m_exitOnFatal = exitOnFatal;
    engine->setOutputWarningsToStandardError(false);
    connect(engine, &QQmlEngine::warnings, this, &QmlErrorPolicy::handle);
}

void QmlErrorPolicy::handle(const QList<QQmlError> &warnings)
{
    for (const QQmlError &w : warnings) {
        if (isFatal(w))
            fail(w);
        else
            qWarning().noquote() << w.toString();
    }
}

void QmlErrorPolicy::reportCreationFailure(const QList<QQmlError> &errors)
{
    for (const QQmlError &e : errors)
        fail(e);
    if (errors.isEmpty()) {
        QQmlError e;
        e.setDescription(QStringLiteral("the view could not be created"));
        fail(e);
    }
}

void QmlErrorPolicy::fail(const QQmlError &error)
{
    qCritical().noquote() << "UI error:" << error.toString();
    m_fatal.append(error);
    emit fatalError(error);
    // Before the event loop runs, exit() does nothing: the start-up sees
    // failed() and returns 1 itself.
    if (m_exitOnFatal)
        QCoreApplication::exit(1);
}
