/*
 * Keeps program-wide state in one function-local State object: the current trap and its factory, a
 * shared recordset, owner name, help file, named shutdown steps, an end hook and the instance
 * lock. The helpers around it trim text boxes, reset the pointer and pause on the current Clock.
 * EndProgram tears all of this down in a fixed order before calling the hook or exiting at once.
 */
#include "modGlobal.h"

#include "Clock.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace modGlobal {

namespace {

std::unique_ptr<Trap> makeTrap()
{
    return std::make_unique<Trap>();
}

struct State
{
    // Starts as makeTrap; calling setTrapFactory with an empty function puts it back.
    TrapFactory trapFactory = makeTrap;
    std::unique_ptr<Trap> currentTrap;
    std::unique_ptr<Recordset> sharedRecordset;
    QString ownerName;
    QString helpFile;
    QList<std::pair<QString, std::function<void()>>> shutdownSteps;
    std::function<void()> endProgramHook;
    std::unique_ptr<QLockFile> instanceLock;
};

State& state()
{
    static State s;
    return s;
}

// A line edit that belongs to a combo box or a date picker is part of that control, not a
// text box of its own.
bool isPartOfOtherControl(const QWidget* widget, const QWidget* window)
{
    // The walk stops at the window being trimmed, so ancestors outside that window are never
    // examined.
    for (const QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    }
    return false;
}

} // namespace

Trap* CurrentTrap()
{
    return state().currentTrap.get();
}

Trap* NewCurrentTrap()
{
    // The new object exists before the previous one goes, as an assignment would have it.
    auto fresh = state().trapFactory();
    state().currentTrap = std::move(fresh);
    return state().currentTrap.get();
}

void setTrapFactory(TrapFactory factory)
{
    state().trapFactory = factory ? std::move(factory) : TrapFactory(makeTrap);
}

void ReleaseCurrentTrap()
{
    state().currentTrap.reset();
}

std::unique_ptr<Recordset>& SharedRecordset()
{
    return state().sharedRecordset;
}

void CloseRecordset()
{
    // The pointer is moved out first, so SharedRecordset is already null while Close runs.
    std::unique_ptr<Recordset> held = std::move(state().sharedRecordset);
    if (held && held->IsOpen())
        held->Close();
}

QString OwnerName()
{
    return state().ownerName;
}

void SetOwnerName(const QString& name)
{
    state().ownerName = name;
}

QString HelpFile()
{
    return state().helpFile;
}

void SetHelpFile(const QString& path)
{
    state().helpFile = path;
}

void NormalPointer()
{
    // Override cursors exist only under a GUI application; each one set is pushed on a stack, so
    // the loop pops until none remain.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only the space character is trimmed; tabs and newlines stay. A text of nothing but spaces
    // becomes empty.
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

void TrimTexts(QWidget* window)
{
    if (!window)
        return;
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            if (isPartOfOtherControl(edit, window))
                continue;
            const QString trimmed = TrimBlanks(edit->text());
            if (trimmed != edit->text())
                edit->setText(trimmed);
        } else if (auto* notes = qobject_cast<QTextEdit*>(child)) {
            const QString text = notes->toPlainText();
            const QString trimmed = TrimBlanks(text);
            // setPlainText replaces any rich formatting, so formatting survives only when no
            // spaces were trimmed.
            if (trimmed != text)
                notes->setPlainText(trimmed);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(child)) {
            const QString text = plain->toPlainText();
            const QString trimmed = TrimBlanks(text);
            if (trimmed != text)
                plain->setPlainText(trimmed);
        }
    }
}

bool Pause(qint16 seconds)
{
    Clock& clock = Clock::current();
    auto wholeSeconds = [&clock] { return clock.msecsSinceEpoch() / 1000; };
    const qint64 start = wholeSeconds();
    // Whole seconds are compared, so Pause(1) started at 10.9 s returns only once the clock reads
    // 12.0 s, about 1.1 s later. Pause(0) waits for the next second boundary.
    while (wholeSeconds() - start <= seconds)
        clock.sleep(20);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return true;
}

void setShutdownStep(const QString& name, std::function<void()> step)
{
    auto& steps = state().shutdownSteps;
    // A name that is already registered keeps its place, and only its step is replaced.
    for (auto& entry : steps) {
        if (entry.first == name) {
            entry.second = std::move(step);
            return;
        }
    }
    steps.append({name, std::move(step)});
}

void setInstanceLock(std::unique_ptr<QLockFile> lock)
{
    state().instanceLock = std::move(lock);
}

void EndProgram()
{
    std::fflush(nullptr);
    // Steps run in the order they were first registered. An empty step is skipped, and an
    // exception from one is swallowed so the later steps still run.
    for (const auto& entry : std::as_const(state().shutdownSteps)) {
        if (!entry.second)
            continue;
        try {
            entry.second();
        } catch (...) {
        }
    }
    try {
        CloseRecordset();
        ReleaseCurrentTrap();
    } catch (...) {
    }
    NormalPointer();
    // Resetting the lock releases it before the process ends.
    state().instanceLock.reset();

    // With a hook set, the process keeps running after the cleanup. Otherwise _Exit ends it
    // without running static destructors or atexit handlers.
    if (state().endProgramHook) {
        state().endProgramHook();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void setEndProgramHook(std::function<void()> hook)
{
    state().endProgramHook = std::move(hook);
}

} // namespace modGlobal
