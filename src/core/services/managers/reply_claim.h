#pragma once
// A reply that only one view may take: the one opened last among those still
// open. A view claims when it opens and releases when it closes (its
// destruction releases too); the replies go to the newest claim still held,
// so when the newest view closes the one opened before it takes over again.
//
//   // C++ view: claims and listens, with the view as the connection's context
//   handler.keyFobLearning.listen(&handler, &RemoteManagement::captured, this,
//                                 [this](int building, int code, int key) { ... });
//
//   // QML view: claim(root) on completion, and in its Connections handler
//   //   if (!claim.isHeldBy(root)) return
//
// Replies that every open view should hear are plain signals instead,
// connected with the view as context.

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

class ReplyClaim : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *holder READ holder NOTIFY holderChanged)

public:
    using QObject::QObject;

    // view becomes the holder (claiming again moves it to the top). Null is ignored.
    Q_INVOKABLE void claim(QObject *view);
    // view gives its claim up; the claim below it, if any, holds again.
    Q_INVOKABLE void release(QObject *view);
    // The newest claim still held; null when nobody holds.
    QObject *holder() const;
    Q_INVOKABLE bool isHeldBy(const QObject *view) const { return view && holder() == view; }
    bool isHeld() const { return holder() != nullptr; }

    // Claims for view and connects signal to f with view as context: f (which
    // takes all of the signal's arguments) runs only while view holds the
    // claim, and never after view is gone. Call it once per view.
    template <typename Sender, typename Signal, typename Functor>
    QMetaObject::Connection listen(const Sender *sender, Signal signal, QObject *view, Functor f)
    {
        claim(view);
        const QPointer<ReplyClaim> self(this);
        return QObject::connect(sender, signal, view,
                                [self, view, f = std::move(f)](const auto &...args) {
                                    if (self && self->isHeldBy(view))
                                        f(args...);
                                });
    }

signals:
    void holderChanged();

private:
    void forget(QObject *view);
    void announce();

    struct Claim
    {
        QObject *view; // only compared, never dereferenced
        QPointer<QObject> alive;
        QMetaObject::Connection onDestroyed;
    };
    std::vector<Claim> m_claims; // oldest first
    const QObject *m_announced = nullptr; // the holder last told of
};
