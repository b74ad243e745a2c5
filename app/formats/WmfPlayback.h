#pragma once

#include "WmfRecords.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <vector>

namespace shell::wmf {

// Plays records onto a painter: the device context of the format (pen, brush, font, colours,
// modes, window mapping, current position), its object table and its stack of saved states.
// Records whose parameters do not fit their size are passed over.
class Playback
{
public:
    Playback(QPainter& painter, const QRectF& target, const QRect& frame);

    void record(quint16 function, const Params& p);

private:
    struct Object
    {
        enum Kind { Empty, Pen, Brush, Font, Other };
        explicit Object(Kind k = Empty) : kind(k) {}

        Kind kind;
        QPen pen;
        QBrush brush;
        QFont font;
        double escapement = 0; // degrees
    };

    struct DcState
    {
        QPen pen{Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
        QBrush brush{Qt::white};
        QFont font;
        double escapement = 0;
        QColor textColor{Qt::black};
        QColor bkColor{Qt::white};
        bool opaqueBk = true;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        quint16 textAlign = 0;
        int mapMode = 1;
        QPointF position;
        QPointF windowOrg;
        QSizeF windowExt;
    };

    bool setState(quint16 function, const Params& p);
    bool makeObject(quint16 function, const Params& p);
    void draw(quint16 function, const Params& p);
    bool prepare(bool withPen, bool withBrush);
    void addObject(const Object& object);
    void selectObject(int index);
    QFont readFont(const Params& p, double* escapement) const;
    void drawText(QPointF at, const QByteArray& text, quint16 options, const QRectF& box);
    void drawArc(quint16 function, const Params& p);

    QPainter& m_painter;
    QRectF m_target;
    QTransform m_base;
    DcState m_dc;
    std::vector<DcState> m_saved;
    std::vector<Object> m_objects;
};

} // namespace shell::wmf
