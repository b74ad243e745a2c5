#pragma once

#include "RecordModel.h"

#include <QTreeView>

// The list of stored records in a record window: one row per record, keyed by its control
// number. A header click sorts once by that column; the direction is one setting for the
// whole list that switches before every sort, so the first click sorts descending.
class RecordList : public QTreeView
{
    Q_OBJECT

public:
    // Which keys in the list load the selected row (a click always does).
    enum class LoadKeys { AnyCharacter, EnterOnly };

    struct Column
    {
        QString caption;
        QString field;
        int width = 100; // pixels
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    RecordList(const QString& objectName, const QString& keyField, const QList<Column>& columns,
               QWidget* parent = nullptr);

    RecordModel* records() const { return m_model; }
    void setLoadKeys(LoadKeys keys) { m_loadKeys = keys; }
    // Keeps the rows sorted ascending by `column` until the first header click.
    void keepSortedBy(int column) { m_model->keepSortedBy(column); }

    // Removes every row and fills again from `records` (null: the list stays empty).
    void refill(const Recordset* records);
    // The selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);
    // The direction the next header click sorts in.
    Qt::SortOrder nextSortOrder() const { return m_descending ? Qt::AscendingOrder : Qt::DescendingOrder; }

public Q_SLOTS:
    void sortByHeader(int column);

Q_SIGNALS:
    // The user asked for the selected row: a click in the list or a loading key.
    void rowChosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RecordModel* m_model;
    LoadKeys m_loadKeys = LoadKeys::AnyCharacter;
    bool m_descending = false;
};
