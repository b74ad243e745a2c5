#pragma once

#include <QString>

#include "BrackwenVersion.h"

// The program's identity: its title and version as every caption and box shows them.
namespace app {

inline QString AppTitle() { return QStringLiteral("Brackwen"); }
constexpr int VersionMajor = BRACKWEN_VERSION_MAJOR;
constexpr int VersionMinor = BRACKWEN_VERSION_MINOR;

// Major, ".", minor and ".1": 3.1.1.
inline QString VersionText()
{
    return QString::number(VersionMajor) + QLatin1Char('.') + QString::number(VersionMinor) + QStringLiteral(".1");
}
// The caption of every child window: "Brackwen - 3.1.1".
inline QString ChildCaption() { return AppTitle() + QStringLiteral(" - ") + VersionText(); }

} // namespace app
