/*
 * Sends every modal box of the program through one replaceable function. setBoxHook stores the
 * function under a mutex, and showBox copies it out under the same mutex and calls it after the
 * lock is released, so a hook may show another box or install a new hook. With no hook installed,
 * defaultHook builds a QMessageBox from the request and maps the clicked button back to a
 * BoxResult.
 */
#include "CorvaneBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>

namespace corvane {

namespace {

QMutex& hookMutex()
{
    static QMutex mutex;
    return mutex;
}

BoxHook& installedHook()
{
    static BoxHook hook;
    return hook;
}

QMessageBox::StandardButton standardButton(BoxResult result)
{
    switch (result) {
    case BoxResult::Ok:
        return QMessageBox::Ok;
    case BoxResult::Yes:
        return QMessageBox::Yes;
    case BoxResult::No:
        return QMessageBox::No;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Critical:
        return QMessageBox::Critical;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

BoxResult defaultHook(const BoxRequest& request)
{
    // A tool without windows (the new-database tool) has nobody to ask.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return request.defaultButton;
    QMessageBox box(messageIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (request.buttons == BoxButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Escape gives No, the refusing answer, for each of the two-button sets.
        box.setEscapeButton(QMessageBox::No);
    } else if (request.buttons == BoxButtons::RestoreExit) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Restore from Backup…"));
        box.button(QMessageBox::No)->setText(QStringLiteral("E&xit"));
        box.setEscapeButton(QMessageBox::No);
    } else if (request.buttons == BoxButtons::Exit) {
        box.setStandardButtons(QMessageBox::No);
        box.button(QMessageBox::No)->setText(QStringLiteral("E&xit"));
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setDefaultButton(standardButton(request.defaultButton));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return BoxResult::Yes;
    case QMessageBox::No:
        return BoxResult::No;
    case QMessageBox::Ok:
        return BoxResult::Ok;
    default:
        // Any other result from exec is taken as the refusing answer: Ok for an Ok box, No for
        // every other box.
        return request.buttons == BoxButtons::Ok ? BoxResult::Ok : BoxResult::No;
    }
}

} // namespace

void setBoxHook(BoxHook hook)
{
    QMutexLocker lock(&hookMutex());
    installedHook() = std::move(hook);
}

BoxResult showBox(const BoxRequest& request)
{
    BoxHook hook;
    {
        QMutexLocker lock(&hookMutex());
        hook = installedHook();
    }
    return hook ? hook(request) : defaultHook(request);
}

} // namespace corvane
