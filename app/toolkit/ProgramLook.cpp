#include "ProgramLook.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>

namespace ProgramLook {

namespace {

class ProgramStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // A text box's frame, drawn once for each size, focus and colours and then copied: the
    // style draws it as smoothed curves and lines, which cost more than everything else a record
    // window's boxes draw.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* frameOption = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const qreal ratio = painter && painter->device() ? painter->device()->devicePixelRatio() : 0;
        if (element != PE_FrameLineEdit || !frameOption || !painter || option->rect.isEmpty() ||
            option->rect.width() > 4096 || option->rect.height() > 256 || ratio < 1 || ratio != qRound(ratio) ||
            painter->transform().type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QString key = QStringLiteral("brackwen-frame-%1-%2-%3-%4-%5-%6-%7")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(int(option->state & (State_HasFocus | State_Enabled | State_Active)))
                                .arg(int(option->palette.currentColorGroup()))
                                .arg(option->palette.cacheKey())
                                .arg(frameOption->lineWidth)
                                .arg(ratio);
        QPixmap frame;
        if (!QPixmapCache::find(key, &frame)) {
            frame = QPixmap(option->rect.size() * ratio);
            frame.setDevicePixelRatio(ratio);
            frame.fill(Qt::transparent);
            QStyleOptionFrame atOrigin(*frameOption);
            atOrigin.rect.moveTo(0, 0);
            {
                QPainter onFrame(&frame);
                QProxyStyle::drawPrimitive(element, &atOrigin, &onFrame, widget);
            }
            QPixmapCache::insert(key, frame);
        }
        painter->drawPixmap(option->rect.topLeft(), frame);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (!isTitleBarIcon(icon))
            return QProxyStyle::standardIcon(icon, option, widget);
        auto kept = m_icons.constFind(icon);
        if (kept == m_icons.constEnd())
            kept = m_icons.insert(icon, QProxyStyle::standardIcon(icon, option, widget));
        return *kept;
    }

private:
    static bool isTitleBarIcon(StandardPixmap icon)
    {
        switch (icon) {
        case SP_TitleBarMenuButton:
        case SP_TitleBarMinButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarCloseButton:
        case SP_TitleBarNormalButton:
        case SP_TitleBarShadeButton:
        case SP_TitleBarUnshadeButton:
        case SP_TitleBarContextHelpButton:
            return true;
        default:
            return false;
        }
    }

    mutable QHash<int, QIcon> m_icons;
};

} // namespace

void apply()
{
    // Set on the application's font, from which every widget's font takes what it does not set
    // itself (a style sheet's font included).
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    QApplication::setFont(font);

    // The style the program would have had, behind the kept pictures and frames.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

} // namespace ProgramLook
