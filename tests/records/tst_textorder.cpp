// The order of names in the address list window and in the address list report: one table of
// names, checked under whatever locale the test runs in (it is registered under the C locale and
// under en_US.UTF-8).
#include "frmAddressBook.h"
#include "PdfText.h"
#include "MsgBox.h"
#include "ReportCommands.h"
#include "ReportPreview.h"
#include "TextOrder.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QToolButton>

#include <numeric>

namespace {

struct Name
{
    QString first;
    QString last;
};

// As a reader expects them: digits before letters, letter case ignored, accented letters beside
// their base letter, a blank before any letter; equal last names by first name.
// clang-format off
const QList<Name> ReadingOrder = {
    {QStringLiteral("Ida"), QStringLiteral("4 Seasons Fur")},
    {QStringLiteral("Rae"), QStringLiteral("le Blanc")},
    {QStringLiteral("Guy"), QStringLiteral("LeBlanc")},
    {QStringLiteral("Odile"), QStringLiteral("Lévesque")},
    {QStringLiteral("ana"), QStringLiteral("Lopez")},
    {QStringLiteral("Éric"), QStringLiteral("Lopez")},
    {QStringLiteral("Eva"), QStringLiteral("Öberg")},
    {QStringLiteral("Tom"), QStringLiteral("zoe")},
    {QStringLiteral("Luz"), QStringLiteral("Zúñiga")},
};
// clang-format on
// The order they are stored in: neither the reading order nor the byte order.
const int StoredOrder[] = {8, 1, 5, 0, 7, 3, 6, 2, 4};

const QString kList = QStringLiteral("lvNames");
constexpr int kLastNameColumn = 3;

QStringList lastNames(bool descending = false)
{
    QStringList names;
    for (const Name& name : ReadingOrder)
        names.append(name.last);
    if (descending)
        std::reverse(names.begin(), names.end());
    return names;
}

bool storeNames()
{
    Trap trap;
    int id = 0;
    for (const int i : StoredOrder) {
        QStringList strText(12);
        strText[0] = ReadingOrder.at(i).first;
        strText[1] = ReadingOrder.at(i).last;
        strText[3] = QStringLiteral("Ely");
        strText[4] = QStringLiteral("MN");
        strText[10] = ReadingOrder.at(i).first + QLatin1Char(' ') + ReadingOrder.at(i).last;
        strText[11] = QStringLiteral("A-%1").arg(++id);
        if (!trap.AddAddress(strText))
            return false;
    }
    return true;
}


} // namespace

class TestTextOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparison_data();
    void comparison();
    void rowsByLevels_data();
    void rowsByLevels();
    void everyPrintableCharacter_data();
    void everyPrintableCharacter();
    void addressList();
    void addressReport();
};

void TestTextOrder::comparison_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("digits before letters") << "9 Mile" << "Adams";
    QTest::newRow("small letter before capital further on") << "adams" << "Baker";
    QTest::newRow("accent beside its letter") << "Émile" << "Fox";
    QTest::newRow("capital umlaut beside O") << "Öberg" << "Olson";
    QTest::newRow("text order for numbers") << "BN-10" << "BN-2";
    QTest::newRow("shorter first") << "BN-1" << "BN-10";
    // clang-format on
}

// The comparison's few rules, and that letter case alone makes no difference.
void TestTextOrder::comparison()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QVERIFY(TextOrder::compare(before, after) < 0);
    QVERIFY(TextOrder::compare(after, before) > 0);
    QCOMPARE(TextOrder::compare(before.toUpper(), before.toLower()), 0);
}

void TestTextOrder::rowsByLevels_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("ascending") << int(Qt::AscendingOrder) << QList<int>{2, 4, 1, 5, 0, 3};
    QTest::newRow("descending") << int(Qt::DescendingOrder) << QList<int>{0, 3, 5, 1, 2, 4};
}

// Rows by their first text, then their second (an accent counts only after the letters); rows
// equal at both levels (letter case aside) keep their order in either direction.
void TestTextOrder::rowsByLevels()
{
    QFETCH(int, order);
    QFETCH(QList<int>, expected);
    const QList<QStringList> texts = {{QStringLiteral("Baker"), QStringLiteral("Ann")},
                                      {QStringLiteral("adams"), QStringLiteral("Zoe")},
                                      {QStringLiteral("Adams"), QStringLiteral("ann")},
                                      {QStringLiteral("BAKER"), QStringLiteral("Ann")},
                                      {QStringLiteral("Adams"), QStringLiteral("Ann")},
                                      {QStringLiteral("\u00C1dams"), QStringLiteral("Ann")}};
    const std::vector<int> rows = TextOrder::sortedRows(
        int(texts.size()), 2, [&texts](int row, int level) { return texts.at(row).at(level); }, Qt::SortOrder(order));
    QCOMPARE(QList<int>(rows.begin(), rows.end()), expected);
}

void TestTextOrder::everyPrintableCharacter_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("ascending") << int(Qt::AscendingOrder);
    QTest::newRow("descending") << int(Qt::DescendingOrder);
}

// Lists of plain ASCII text are put in order without the collator's keys; the order is the
// collator's own, ties (letter case) in their first order, for texts made of every printable
// character, short ones that are the start of longer ones among them.
void TestTextOrder::everyPrintableCharacter()
{
    QFETCH(int, order);
    QRandomGenerator random(20261217);
    QStringList texts;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = random.bounded(7);
        for (int c = 0; c < length; ++c)
            text += QChar(char16_t(0x20 + random.bounded(0x5f)));
        texts << text;
        if (i % 5 == 0)
            texts << text.toUpper() << text.left(length / 2);
    }
    std::vector<int> expected(size_t(texts.size()));
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), [&texts, order](int a, int b) {
        const int sign = TextOrder::compare(texts.at(a), texts.at(b));
        return order == Qt::AscendingOrder ? sign < 0 : sign > 0;
    });
    const std::vector<int> rows = TextOrder::sortedRows(
        int(texts.size()), 1, [&texts](int row, int) { return texts.at(row); }, Qt::SortOrder(order));
    QCOMPARE(rows, expected);
}

// Kept sorted by last name when it opens; then header clicks sort descending and ascending.
void TestTextOrder::addressList()
{
    WindowDriver<frmAddressBook> d;
    QVERIFY(d.isValid());
    QVERIFY(storeNames());
    d.open();
    QCOMPARE(d.column(kList, kLastNameColumn), lastNames());

    d.clickHeader(kList, kLastNameColumn);
    QCOMPARE(d.column(kList, kLastNameColumn), lastNames(true));
    d.clickHeader(kList, kLastNameColumn);
    QCOMPARE(d.column(kList, kLastNameColumn), lastNames());
}

// The report lists one entry a page, by last name and then first name, in the same order.
void TestTextOrder::addressReport()
{
    TestAppFolder folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QVERIFY(storeNames());

    reports::ShowReport(reports::Report::AddressBook);
    auto* preview = qobject_cast<reports::ReportPreview*>(reports::PreviewWindow(reports::Report::AddressBook));
    QVERIFY(preview);
    const QString pdf = folder.file(QStringLiteral("addresses.pdf"));
    shell::setSaveFileHook([pdf](const QString&, const QString&, const QString&) { return pdf; });
    WindowDriver<>::find<QToolButton>(preview, QStringLiteral("cmdExport"))->click();
    const QStringList pages = pdfPages(pdf);

    shell::setSaveFileHook({});
    reports::ReleaseDataReport();
    delete preview;
    QDir::setCurrent(previous);

    QCOMPARE(pages.size(), ReadingOrder.size());
    for (int p = 0; p < pages.size(); ++p) {
        const QString name = ReadingOrder.at(p).first + QLatin1Char(' ') + ReadingOrder.at(p).last;
        QVERIFY2(pages.at(p).contains(name),
                 qPrintable(QStringLiteral("page %1 should name %2:\n%3").arg(p + 1).arg(name, pages.at(p))));
    }
}

QTEST_MAIN(TestTextOrder)
#include "tst_textorder.moc"
