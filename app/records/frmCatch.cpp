#include "frmCatch.h"

#include "PickLists.h"
#include "RecordWidgets.h"
#include "Trap.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kTextLength = 35;
const QString kNotesTip = QStringLiteral(" 250 characters max! ");

} // namespace

int CatchEntry::build(QGridLayout* grid, QWidget* parent, QWidget* besideSize, int notesRows)
{
    cboBox[0] = PickLists::makeCombo(PickLists::trapTypes(), QStringLiteral("cboBox[0]"), parent);
    cboBox[1] = PickLists::makeCombo(PickLists::trapBrands(), QStringLiteral("cboBox[1]"), parent);
    cboBox[2] = PickLists::makeCombo(PickLists::trapSizes(), QStringLiteral("cboBox[2]"), parent);
    cboBox[3] = PickLists::makeCombo(PickLists::animals(), QStringLiteral("cboBox[3]"), parent);
    for (int i = 0; i < 3; ++i)
        txtBox[i] = RecordWidgets::textBox(QStringLiteral("txtBox[%1]").arg(i), kTextLength, parent);
    for (int i = 0; i < 2; ++i) {
        datBox[i] = RecordWidgets::datePicker(QStringLiteral("datBox[%1]").arg(i), parent);
        datBox[i]->setMaximumWidth(130);
    }
    rtBox = RecordWidgets::notesBox(QStringLiteral("rtBox"), parent);
    cboBox[2]->setMaximumWidth(130);

    RecordWidgets::addRow(grid, QStringLiteral(" Trap Type"), cboBox[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Trap Brand/Mfg"), cboBox[1], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Trap Size"), cboBox[2]);
    if (besideSize)
        grid->addWidget(besideSize, grid->rowCount() - 1, 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Set Location"), txtBox[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Set Type"), txtBox[1], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Date Set"), datBox[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Bait / Scent"), txtBox[2], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Catch (Animal)"), cboBox[3], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Date Pulled"), datBox[1], 2);

    const int notesRow = grid->rowCount();
    QLabel* notesCaption = RecordWidgets::caption(QStringLiteral(" Notes"), rtBox, parent);
    notesCaption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid->addWidget(notesCaption, notesRow, 0, Qt::AlignTop);
    grid->addWidget(rtBox, notesRow, 1, notesRows, 2);
    grid->setColumnStretch(2, 1);
    RecordWidgets::setTip(rtBox, kNotesTip);

    // Tab goes down the window, not in the order the controls were made.
    const QList<QWidget*> order{cboBox[0], cboBox[1], cboBox[2], txtBox[0], txtBox[1],
                                datBox[0], txtBox[2], cboBox[3], datBox[1], rtBox};
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
    return notesRow;
}

QList<RecordWindow::Check> CatchEntry::checks(bool placeholder) const
{
    using Check = RecordWindow::Check;
    return {
        Check::chosen(cboBox[0], QStringLiteral("Select Trap Type! "), placeholder),
        Check::chosen(cboBox[1], QStringLiteral("Select Trap Brand! "), placeholder),
        Check::chosen(cboBox[2], QStringLiteral("Select Trap Size! "), placeholder),
        Check::notLater(datBox[0], QStringLiteral("The Date Set is later than the current date! ")),
        Check::chosen(cboBox[3], QStringLiteral("Select Animal caught! ")),
        Check::notLater(datBox[1], QStringLiteral("The Date Pulled is later than the current date! ")),
    };
}

QList<QWidget*> CatchEntry::elements() const
{
    return {nullptr, cboBox[0], cboBox[1], cboBox[2], txtBox[0], txtBox[1], txtBox[2], cboBox[3], rtBox, nullptr};
}

QList<QDateTime> CatchEntry::datDate() const
{
    return {RecordWindow::dateOf(datBox[0]), RecordWindow::dateOf(datBox[1]), QDateTime()};
}

QList<QWidget*> CatchEntry::clears(bool withNotes) const
{
    QList<QWidget*> controls{cboBox[0], cboBox[1], cboBox[2], cboBox[3], txtBox[0],
                             txtBox[1], txtBox[2], datBox[0], datBox[1]};
    if (withNotes)
        controls.append(rtBox);
    return controls;
}

QList<QList<QWidget*>> CatchEntry::enterChains() const
{
    return {
        {cboBox[0], cboBox[1], cboBox[2], txtBox[0], txtBox[1], datBox[0]},
        {txtBox[2], cboBox[3], datBox[1]},
    };
}

RecordWindow::Area CatchEntry::area(Use use, QAbstractButton* cmdClear) const
{
    RecordWindow::Area area;
    // On entry the notes stay after a Clear: they often hold for the next catch too.
    area.clears = clears(use == Use::Update);
    area.checks = checks(use == Use::Add);
    area.elements = elements();
    area.keyElement = 0;
    area.clearFocus = cboBox[0];
    area.anotherFocus = cboBox[0];
    area.cmdClear = cmdClear;
    return area;
}

frmCatch::frmCatch(QWidget* parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmCatch"));

    QLabel* title = RecordWidgets::titleLabel(QStringLiteral("Catch Records"), this);
    auto* grid = new QGridLayout;
    const int notesRow = entry.build(grid, this, nullptr, 4);

    cmdSave = RecordWidgets::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), this);
    cmdClear = RecordWidgets::button(QStringLiteral("&Clear"), QStringLiteral("cmdClear"), this);
    cmdExit = RecordWidgets::button(QStringLiteral("e&Xit"), QStringLiteral("cmdExit"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    grid->addLayout(buttons, notesRow + 1, 0, 3, 1);

    // This window's captions are in the sans-serif face; the inputs keep the window font.
    QFont captionFont(QStringLiteral("Liberation Sans"));
    captionFont.setPointSizeF(font().pointSizeF());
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
    t.arraySize = CatchEntry::kArraySize;

    t.operations.prefix = QStringLiteral("C-");
    t.operations.newNumberField = QStringLiteral("NewCatchID");
    t.operations.newNumber = [](Trap& trap) { return trap.GetNewCatchID(); };
    t.operations.add = [this](Trap& trap, const QStringList& strText) {
        return trap.AddCatch(strText, entry.datDate());
    };

    t.texts.saved = QStringLiteral("New Catch Record Saved! ");
    t.texts.addAnother = QStringLiteral("Do you want to add another Catch record? ");
    t.texts.notSaved = QStringLiteral("Catch Record was NOT Saved! ");

    t.add = entry.area(CatchEntry::Use::Add, cmdClear);

    t.enterChains = entry.enterChains();
    t.cmdSave = cmdSave;
    t.cmdClose = cmdExit;
}
