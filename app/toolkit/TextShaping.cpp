#include "TextShaping.h"

#include <QApplication>
#include <QFont>

namespace TextShaping {

void shapeOnlyWhereNeeded()
{
    // Set on the application's font, from which every widget's font takes what it does not set
    // itself (a style sheet's font included).
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    QApplication::setFont(font);
}

} // namespace TextShaping
