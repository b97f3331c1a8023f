#pragma once
// The shutter's tile drawn as one item.
//
//   CurtainFace { item: root.item; theme: Theme; metrics: Metrics; mirrored: LayoutMirroring.enabled }

#include "items/kind_objects.h"
#include "items/drawn_face.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// The picture the shutter's sequence has reached, centred in the tile less a
// margin of 10 all round, with its closed part shaded: from the top for the
// vertical axes, from both sides to the middle for the horizontal curtain.
// While it travels the shade glides towards the next picture's over one step
// period from the moment the board reports the motion, and an arrow in the
// bottom corner on the reading side's far end shows which way it goes. The
// horizontal door is not shaded (its tile plays an animation over the
// picture, `covered` while it plays). A page draws many shutters, and a
// picture, two shades, an arrow and an animation with their bindings cost a
// tile more than four bare ones. The pictures come from the engine's picture
// provider at twice their size, as an Image with that source size would
// show them.
class CurtainFace : public DrawnFace
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CurtainObject *item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY changed)
    // The door's animation plays over the picture: the picture is not drawn.
    Q_PROPERTY(bool covered READ covered WRITE setCovered NOTIFY changed)
    // The horizontal door, which plays its animation instead.
    Q_PROPERTY(bool animated READ animated NOTIFY stateChanged)
    // The picture's name (drawn unless covered).
    Q_PROPERTY(QString picture READ picture NOTIFY stateChanged)
    // The arrow's symbol while it travels, "" at rest.
    Q_PROPERTY(QString motion READ motion NOTIFY stateChanged)
    // The shade's part of the opening, and where it glides to in how long.
    Q_PROPERTY(double closedPart READ closedPart NOTIFY closedPartChanged)
    Q_PROPERTY(bool gliding READ gliding NOTIFY stateChanged)
    Q_PROPERTY(double glideTo READ glideTo NOTIFY stateChanged)
    Q_PROPERTY(int glideMs READ glideMs NOTIFY stateChanged)

public:
    explicit CurtainFace(QQuickItem *parent = nullptr);

    CurtainObject *item() const;
    void setItem(CurtainObject *item);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    bool covered() const { return m_covered; }
    void setCovered(bool covered);

    bool animated() const { return m_animated; }
    QString picture() const { return m_picture; }
    QString motion() const { return m_motion; }
    double closedPart() const { return m_closedPart; }
    bool gliding() const;
    double glideTo() const { return m_glideTo; }
    int glideMs() const { return m_glideMs; }

    // The boxes of the picture and of the arrow, in the item's coordinates.
    Q_INVOKABLE QRectF pictureRect() const;
    Q_INVOKABLE QRectF motionRect() const;

    void paint(QPainter *painter) override;

signals:
    void stateChanged();
    void closedPartChanged();

private:
    void follow() override;
    // The shade's place and pictures do not hang on the theme or size, and
    // reading the state again would restart a glide under way.
    void restyle() override {}
    void setClosedPart(double part);
    void fetch() override;
    double partOf(int frame) const;

    QPointer<CurtainObject> m_item;
    bool m_mirrored = false;
    bool m_covered = false;

    CurtainState m_state;
    bool m_animated = false;
    bool m_vertical = false;
    QString m_picture;
    QString m_motion;
    double m_closedPart = 1;
    double m_glideTo = 1;
    int m_glideMs = 0;
    // Made the first time the shutter travels: most tiles of a page never do.
    QVariantAnimation *m_glide = nullptr;

    // Fetched in the GUI thread; painting (maybe in the window's render
    // thread, the GUI thread waiting) only draws them.
    struct Fetched
    {
        QString picture;
        QString motion;
        int pixels = -1;
        int motionPixels = -1;
        QRgb colour = 0;
        bool operator==(const Fetched &) const = default;
    };
    Fetched m_fetched;
    QImage m_pictureImage;
    QImage m_motionImage;
    QColor m_shade;
};
