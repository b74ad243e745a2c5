#include "ProgramLook.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace ProgramLook {

namespace {

class KeptTitleBarIcons : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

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

    // The style the program would have had, behind the kept pictures.
    QApplication::setStyle(new KeptTitleBarIcons(QApplication::style()->name()));
}

} // namespace ProgramLook
