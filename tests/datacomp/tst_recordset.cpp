// The detached record set, and finding files without regard to letter case.

#include "AppFolder.h"
#include "Recordset.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestRecordset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptySetIsAtStartAndEnd()
    {
        Recordset records({QStringLiteral("TrapID")}, {});
        QVERIFY(records.IsOpen());
        QVERIFY(records.IsBOF());
        QVERIFY(records.IsEOF());
        records.MoveFirst();
        QVERIFY(records.IsBOF() && records.IsEOF());
        QVERIFY(records.Fields(QStringLiteral("TrapID")).isNull());
    }

    void walksRowsAndFindsFieldsWithoutCase()
    {
        Recordset records({QStringLiteral("TrapID"), QStringLiteral("Qty")},
                          {{QStringLiteral("BN-1"), qlonglong(4)}, {QStringLiteral("BN-2"), QVariant()}});
        QCOMPARE(records.RecordCount(), 2);
        QStringList ids;
        for (records.MoveFirst(); !records.IsEOF(); records.MoveNext())
            ids << records.Fields(QStringLiteral("trapid")).toString();
        QCOMPARE(ids, (QStringList{QStringLiteral("BN-1"), QStringLiteral("BN-2")}));
        records.MoveNext(); // past the end stays at the end
        QVERIFY(records.IsEOF());
        QVERIFY(records.Fields(QStringLiteral("TrapID")).isNull());
        records.MoveFirst();
        QCOMPARE(records.Fields(QStringLiteral("QTY")), QVariant(qlonglong(4)));
        QVERIFY(records.Fields(QStringLiteral("NoSuchField")).isNull());

        records.Close();
        QVERIFY(!records.IsOpen());
        QVERIFY(records.IsBOF() && records.IsEOF());
        QCOMPARE(records.RecordCount(), 0);
    }

    void resolvePathIgnoresCase()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Traps/Sub")));
        QFile file(dir.filePath(QStringLiteral("Traps/Sub/Corvane.MGR")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(corvane::resolvePath(dir.path(), QStringLiteral("traps\\sub\\corvane.mgr")), file.fileName());
        QCOMPARE(corvane::resolvePath(dir.path(), QStringLiteral("TRAPS/missing/x.jpg")),
                 dir.path() + QStringLiteral("/Traps/missing/x.jpg"));
    }
};

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
