#pragma once

#include <QString>

// The program's identity: its title and version as every caption and box shows them.
namespace app {

inline QString AppTitle() { return QStringLiteral("Brackwen"); }
constexpr int VersionMajor = 3;
constexpr int VersionMinor = 1;

// Major, ".", minor and ".1": 3.1.1.
inline QString VersionText()
{
    return QString::number(VersionMajor) + QLatin1Char('.') + QString::number(VersionMinor) + QStringLiteral(".1");
}
// The caption of every child window: "Brackwen - 3.1.1".
inline QString ChildCaption() { return AppTitle() + QStringLiteral(" - ") + VersionText(); }

} // namespace app
