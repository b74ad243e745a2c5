/*
 * Catch entry window: a title, the catch entries on one grid, and a column of Save, Clear and Exit
 * buttons under the notes. fillTable fills only the add side of m_table (the control prefix, the
 * new-number operation, the add operation, the save texts and the add area), so there is no list,
 * update or delete here. The table must be complete before finishSetup runs.
 */
#include "frmCatch.h"

#include "RecordRules.h"
#include "RecordWidgets.h"
#include "Trap.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmCatch::frmCatch(QWidget* parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmCatch"));

    QLabel* title = RecordWidgets::titleLabel(QStringLiteral("Catch Records"), this);
    auto* grid = new QGridLayout;
    entry.build(grid, this, EntrySide{true, QStringLiteral("Box"), QString(), nullptr});

    cmdSave = RecordWidgets::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), this);
    cmdClear = RecordWidgets::button(QStringLiteral("&Clear"), QStringLiteral("cmdClear"), this);
    cmdExit = RecordWidgets::button(QStringLiteral("e&Xit"), QStringLiteral("cmdExit"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    // The buttons start on the row after the notes and span three rows of column 0.
    grid->addLayout(buttons, entry.notesRow + 1, 0, 3, 1);

    // This window's captions are in the sans-serif face; the inputs keep the window font.
    QFont captionFont(QStringLiteral("Liberation Sans"));
    // Only the face changes; the point size is taken from the window font.
    captionFont.setPointSizeF(font().pointSizeF());
    // This runs after the title and the entries exist, so it reaches their captions; a label
    // created later keeps the window font.
    for (QLabel* label : findChildren<QLabel*>())
        label->setFont(captionFont);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);

    fillTable();
    finishSetup();
}

void frmCatch::fillTable()
{
    Table& t = m_table;
    t.arraySize = entry.arraySize();

    t.operations.prefix = RecordRules::controlPrefix(RecordRules::Kind::Catches);
    t.operations.newNumberField = QStringLiteral("NewCatchID");
    t.operations.newNumber = [](Trap& trap) { return trap.GetNewCatchID(); };
    // The lambda reads entry.datDate() at the moment of saving, not when the table is filled.
    t.operations.add = [this](Trap& trap, const QStringList& strText) {
        return trap.AddCatch(strText, entry.datDate());
    };

    t.texts.saved = QStringLiteral("New Catch Record Saved! ");
    t.texts.addAnother = QStringLiteral("Do you want to add another Catch record? ");
    t.texts.notSaved = QStringLiteral("Catch Record was NOT Saved! ");

    // After Clear, the focus returns to the first entry.
    t.add = entry.area(true, cmdClear, entry.first(), entry.first());

    t.enterChains = entry.enterChains();
    t.cmdSave = cmdSave;
    t.cmdClose = cmdExit;
}
