/*
 * Holds the pick lists the record windows share and makes the editable combo boxes that show them.
 * Each list is a function-local static built on its first call and returned by reference, so every
 * caller reads the same object in the same order. makeCombo gives each box its own line edit,
 * turns off completion and insertion, loads the entries with no row selected and shows the initial
 * text. Only when that text is the placeholder does it attach PlaceholderSelector, whose event
 * filter selects the placeholder each time the box takes the focus.
 */
#include "PickLists.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// While a combo box shows the placeholder, taking the focus (the window's load, Tab or a click)
// selects the whole text, so what the user types replaces it instead of running on after it.
class PlaceholderSelector : public QObject
{
public:
    using QObject::QObject;

    // Acts only on FocusIn and always passes the event on to the base filter, so the combo box
    // still gets its focus.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* combo = qobject_cast<QComboBox*>(watched);
            // Once the user has typed or picked anything the text is no longer the placeholder,
            // and the focus leaves the cursor where Qt puts it.
            if (combo && combo->lineEdit() && combo->currentText() == PickLists::placeholder()) {
                // After the event: a click places the cursor once the focus has come.
                QPointer<QLineEdit> line = combo->lineEdit();
                // A zero-delay single shot runs after the pending events, once a click's press has
                // placed the cursor; with line as context Qt drops the call if the line edit is
                // destroyed first. Focus and text are checked again because either may have
                // changed by then.
                QTimer::singleShot(0, line, [line] {
                    if (line && line->hasFocus() && line->text() == PickLists::placeholder())
                        line->selectAll();
                });
                // Selecting at once as well covers Tab and the window's load, which place no
                // cursor afterwards.
                line->selectAll();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace PickLists {

const QStringList& trapTypes()
{
    // A local static is built once, on the first call, and lives until the program ends, so the
    // returned reference stays valid.
    static const QStringList list{
        QStringLiteral("Coil Spring"), QStringLiteral("Long Spring"),     QStringLiteral("Double Long Spring"),
        QStringLiteral("Bodygrip"),    QStringLiteral("Cable Restraint"), QStringLiteral("Cage"),
        QStringLiteral("Dog Proof"),   QStringLiteral("Colony"),          QStringLiteral("Snare"),
        QStringLiteral("Other")};
    return list;
}

const QStringList& trapBrands()
{
    static const QStringList list{QStringLiteral("Belisle"),
                                  QStringLiteral("Blake and Lamb"),
                                  QStringLiteral("BMI"),
                                  QStringLiteral("Bridger"),
                                  QStringLiteral("CDR"),
                                  QStringLiteral("Coon Cuff"),
                                  QStringLiteral("CSP Bandit Buster"),
                                  QStringLiteral("Duffer Coon Trap"),
                                  QStringLiteral("Duke"),
                                  QStringLiteral("Havahart"),
                                  QStringLiteral("HBC"),
                                  QStringLiteral("Heimbrocks"),
                                  QStringLiteral("Herters"),
                                  QStringLiteral("Jake (DW Quillan)"),
                                  QStringLiteral("KB Compound"),
                                  QStringLiteral("Lil Grizz Get'rz"),
                                  QStringLiteral("Minn Plasti Catch"),
                                  QStringLiteral("Minnesota Brand"),
                                  QStringLiteral("Montana"),
                                  QStringLiteral("Montgomery"),
                                  QStringLiteral("MPC"),
                                  QStringLiteral("Newhouse"),
                                  QStringLiteral("Northwoods"),
                                  QStringLiteral("RBG"),
                                  QStringLiteral("Selfmade"),
                                  QStringLiteral("Sleepy Creek"),
                                  QStringLiteral("Sterling"),
                                  QStringLiteral("Superbear"),
                                  QStringLiteral("Victor"),
                                  QStringLiteral("Other")};
    return list;
}

const QStringList& trapSizes()
{
    // The "------" rows only group the list; they are ordinary entries.
    static const QStringList list{
        QStringLiteral("0"),          QStringLiteral("1"),         QStringLiteral("1.5"),
        QStringLiteral("1.65"),       QStringLiteral("1.75"),      QStringLiteral("2"),
        QStringLiteral("3"),          QStringLiteral("4"),         QStringLiteral("4.5"),
        QStringLiteral("5"),          QStringLiteral("5.5"),       QStringLiteral("6"),
        QStringLiteral("7.5"),        QStringLiteral("11"),        QStringLiteral("15"),
        QStringLiteral("16"),         QStringLiteral("500"),       QStringLiteral("600"),
        QStringLiteral("660"),        QStringLiteral("800"),       QStringLiteral("CTM 126"),
        QStringLiteral("------"),     QStringLiteral("MB 650"),    QStringLiteral("MB 750"),
        QStringLiteral("------"),     QStringLiteral("60 - Reg"),  QStringLiteral("110 - Reg"),
        QStringLiteral("120 - Reg"),  QStringLiteral("150 - Reg"), QStringLiteral("155 - Reg"),
        QStringLiteral("160 - Reg"),  QStringLiteral("220 - Reg"), QStringLiteral("280 - Reg"),
        QStringLiteral("330 - Reg"),  QStringLiteral("440 - Reg"), QStringLiteral("450 - Reg"),
        QStringLiteral("455 - Reg"),  QStringLiteral("600 - Reg"), QStringLiteral("700 - Reg"),
        QStringLiteral("1000 - Reg"), QStringLiteral("60 - Mag"),  QStringLiteral("110 - Mag"),
        QStringLiteral("220 - Mag"),  QStringLiteral("280 - Mag"), QStringLiteral("330 - Mag"),
        QStringLiteral("------"),     QStringLiteral("Small"),     QStringLiteral("Medium"),
        QStringLiteral("Large")};
    return list;
}

const QStringList& animals()
{
    static const QStringList list{
        QStringLiteral("Arctic Fox"), QStringLiteral("Badger"),     QStringLiteral("Bear"),
        QStringLiteral("Beaver"),     QStringLiteral("Bobcat"),     QStringLiteral("Coyote"),
        QStringLiteral("Cougar"),     QStringLiteral("Cross Fox"),  QStringLiteral("Ermine"),
        QStringLiteral("Fischer"),    QStringLiteral("Gray Fox"),   QStringLiteral("Kit Fox"),
        QStringLiteral("Lynx"),       QStringLiteral("Mink"),       QStringLiteral("Mountain Lion"),
        QStringLiteral("Muskrat"),    QStringLiteral("Otter"),      QStringLiteral("Porcupine"),
        QStringLiteral("Possum"),     QStringLiteral("Rabbit"),     QStringLiteral("Racoon"),
        QStringLiteral("Red Fox"),    QStringLiteral("Samson Fox"), QStringLiteral("Silver Fox"),
        QStringLiteral("Skunk"),      QStringLiteral("Squirrel"),   QStringLiteral("Swift Fox"),
        QStringLiteral("Weasel"),     QStringLiteral("Wolf"),       QStringLiteral("Wolverine"),
        QStringLiteral("Other")};
    return list;
}

const QStringList& peltGrades()
{
    // The first grade is the same text as placeholder(), so picking it leaves the box looking
    // unchosen, and the add side's checks refuse it.
    static const QStringList list{QStringLiteral("Select"), QStringLiteral("One"),   QStringLiteral("One-Two"),
                                  QStringLiteral("Two"),    QStringLiteral("Three"), QStringLiteral("Four")};
    return list;
}

QComboBox* makeCombo(const QStringList& entries, const QString& objectName, QWidget* parent, const QString& initialText)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    // Editable through a line edit that comes with an empty completer: given none, the box makes
    // one over its list only for it to be taken off below (these boxes complete nothing), and
    // making a box editable otherwise builds its drop-down list before anyone opens it.
    auto* line = new QLineEdit(combo);
    line->setCompleter(new QCompleter(line));
    combo->setLineEdit(line);
    // Pressing Enter after typing keeps the text in the edit field and adds nothing to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
    // Past twelve entries the open drop-down scrolls.
    combo->setMaxVisibleItems(12);
    combo->addItems(entries);
    // No entry starts selected; setEditText then only sets the shown text, so with the default
    // empty initialText the box starts blank.
    combo->setCurrentIndex(-1);
    combo->setEditText(initialText);
    if (initialText == placeholder())
        combo->installEventFilter(new PlaceholderSelector(combo));
    return combo;
}

} // namespace PickLists
