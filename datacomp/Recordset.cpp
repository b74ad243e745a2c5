#include "Recordset.h"

Recordset::Recordset(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void Recordset::MoveFirst()
{
    m_position = 0;
}

void Recordset::MoveNext()
{
    if (m_position < m_rows.size())
        ++m_position;
}

bool Recordset::IsBOF() const
{
    return !m_open || m_rows.isEmpty() || m_position < 0;
}

bool Recordset::IsEOF() const
{
    return !m_open || m_rows.isEmpty() || m_position >= m_rows.size();
}

QVariant Recordset::Fields(const QString& name) const
{
    if (IsBOF() || IsEOF())
        return {};
    const int index = fieldIndex(name);
    if (index < 0)
        return {};
    return m_rows.at(m_position).value(index);
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Recordset::Close()
{
    m_open = false;
    m_rows.clear();
    m_position = 0;
}
