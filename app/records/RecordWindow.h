#pragma once

#include "RecordList.h"

#include <functional>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class BusyPointer;
class QAbstractButton;
class QLabel;
class Recordset;
class Trap;

// What every record window does — fill its list, sort it by a header click, load a row,
// move on with Enter, check entries, make control numbers, save, update and delete with
// their boxes, clear and close — driven by the window's own table (RecordWindow::Table).
// A window builds its controls, fills m_table and calls finishSetup().
class RecordWindow : public QWidget
{
    Q_OBJECT

public:
    // One entry check; a window lists them in the order they are made.
    struct Check
    {
        enum class Kind {
            Chosen,   // combo box: refused when empty (or, with placeholder, exactly "Select")
            Required, // text or notes box: refused when empty
            Quantity, // refused when not empty and not a number that fits a 16-bit whole number
            Single,   // refused when not empty and not a number that fits a single-precision value
            NotLater, // date picker: refused when its date is after today
        };
        Kind kind;
        QWidget* control;
        QString message;
        bool placeholder = false;

        static Check chosen(QWidget* combo, const QString& message, bool placeholder = false)
        {
            return {Kind::Chosen, combo, message, placeholder};
        }
        static Check required(QWidget* box, const QString& message) { return {Kind::Required, box, message}; }
        static Check quantity(QWidget* box, const QString& message) { return {Kind::Quantity, box, message}; }
        static Check single(QWidget* box, const QString& message) { return {Kind::Single, box, message}; }
        static Check notLater(QWidget* picker, const QString& message) { return {Kind::NotLater, picker, message}; }
    };

    // One entry area (the add frame, or the update frame).
    struct Area
    {
        QList<QWidget*> clears;   // emptied by the area's Clear (combo boxes lose their "Select")
        QList<Check> checks;      // in order; the first failure stops
        QList<QWidget*> elements; // the field-text array, element by element (null: left empty)
        int keyElement = 0;       // where the control number goes
        std::function<void(QStringList&)> completeArray; // fills computed elements, if any
        QWidget* clearFocus = nullptr;                   // focus after the area's Clear
        QWidget* anotherFocus = nullptr; // focus after Yes to the success question (null: as Clear left it)
        QAbstractButton* cmdClear = nullptr;
    };

    // The user-visible texts of the flows.
    struct Texts
    {
        QString saved, addAnother, notSaved;
        QString selectToUpdate, updated, updateAnother, notUpdated;
        QString updatedTitle = QStringLiteral("Record Updated Successfully");
        QString selectToDelete, deleted, deleteAnother, notDeleted;
    };

    // The component's operations for this record kind.
    struct Operations
    {
        QString prefix;         // of the control number, e.g. "BN-"
        QString newNumberField; // the field of the new-number record set
        std::function<std::unique_ptr<Recordset>(Trap&)> load;
        std::function<std::unique_ptr<Recordset>(Trap&)> newNumber;
        std::function<bool(Trap&, const QStringList& strText)> add;
        std::function<bool(Trap&, const QStringList& strText)> update;
        std::function<bool(Trap&, const QString& strID)> remove;
    };

    struct Table
    {
        Operations operations;
        Texts texts;
        std::optional<Area> add;  // no add area: an update-only window
        std::optional<Area> edit; // no update area: an entry-only window
        RecordList* list = nullptr;
        QLabel* lblID = nullptr;
        // Update controls each list column loads into (null: not loaded), by column.
        QList<QWidget*> loadInto;
        // Per column, an optional reformatting of the stored value for its control.
        QList<std::function<QString(const QVariant&)>> loadText;
        QList<QList<QWidget*>> enterChains;
        QAbstractButton* cmdSave = nullptr;
        QAbstractButton* cmdUpdate = nullptr;
        QAbstractButton* cmdDelete = nullptr;
        QAbstractButton* cmdClose = nullptr;
        bool busyWhileWriting = true; // the busy pointer while save, update and delete wait
        int arraySize = 0;            // elements of the field-text array
    };

    explicit RecordWindow(QWidget* parent = nullptr);
    ~RecordWindow() override;

    // The date of a picker as the component takes it: the day, no time of day.
    static QDateTime dateOf(QWidget* picker);
    // The text a control holds: combo box, text box or notes box (plain text).
    static QString textOf(QWidget* control);

public Q_SLOTS:
    void saveRecord();
    void updateRecord();
    void deleteRecord();
    void clearAdd();
    void clearEdit();
    void refillList();
    void loadSelectedRow();

protected:
    // Connects the buttons, list and Enter chains, sets caption, icon and fixed size, makes a
    // new current data component object and fills the list.
    void finishSetup();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Table m_table;

private:
    bool passes(const QList<Check>& checks, std::optional<BusyPointer>& busy);
    bool refuses(const Check& check) const;
    QString newControlNumber();
    QStringList fieldTexts(const Area& area, const QString& controlNumber) const;
    void clearArea(const Area& area);
    bool askAnother(const QString& line, const QString& question, const QString& title);
    void closeWindow();
    static void setControlValue(QWidget* control, const QVariant& value, const QString& text);
    void startBusy(std::optional<BusyPointer>& busy);
};
