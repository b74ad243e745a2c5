#pragma once

#include "CorvaneBox.h"

#include <QList>
#include <QString>

// Answers every message box of the program (the component's and the windows') while it
// lives: it records each box and answers from a script. When the script is empty a box is
// answered with its default button.
class BoxResponder
{
public:
    BoxResponder();
    ~BoxResponder();

    void answer(corvane::BoxResult result) { m_script.append(result); }
    void answerYes() { answer(corvane::BoxResult::Yes); }
    void answerNo() { answer(corvane::BoxResult::No); }

    const QList<corvane::BoxRequest>& boxes() const { return m_boxes; }
    int count() const { return int(m_boxes.size()); }
    const corvane::BoxRequest& last() const { return m_boxes.constLast(); }
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.constLast().text; }
    void clear() { m_boxes.clear(); }

private:
    QList<corvane::BoxRequest> m_boxes;
    QList<corvane::BoxResult> m_script;
};
