/*
 * Fills 16 bytes through getrandom, resuming after short reads and retrying when a signal
 * interrupts, then returns their hex text; any other failure gives an empty string.
 */
#include "NewPassword.h"

#include <QByteArray>

#include <cerrno>
#include <sys/random.h>

namespace corvane {

QString newPassword()
{
    constexpr qsizetype bytes = 16;
    QByteArray random(bytes, '\0');
    qsizetype filled = 0;
    while (filled < bytes) {
        const ssize_t got = getrandom(random.data() + filled, size_t(bytes - filled), 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {};
        }
        filled += got;
    }
    return QString::fromLatin1(random.toHex());
}

} // namespace corvane
