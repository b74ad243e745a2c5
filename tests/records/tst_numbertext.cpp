/*
 * Checks how NumberText reads and writes numbers under the user's regional format. It covers whole
 * quantities held to the 16-bit range with half-to-even rounding, the general number test and
 * single-precision reading, the text shown in a cell for each kind of stored value, and price text
 * with two decimals. Each `_data` slot builds its inputs with the locale's own decimal point, so
 * the same expectations hold whether that point is a period or a comma.
 */
#include "NumberText.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

// Runs under the user's regional format; the cases are written with its own separators.
class TestNumberText : public QObject
{
    Q_OBJECT

private:
    // Read from the system locale on every call, so each case follows the format the tests run
    // under.
    static QString dp() { return QLocale::system().decimalPoint(); }
    // The separator that is not this locale's decimal point: a period when the locale uses a
    // comma, otherwise a comma. "1" + it + "000" looks like a grouped thousand and must be
    // rejected.
    static QString otherSeparator() { return dp() == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(","); }

private Q_SLOTS:
    void quantity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");

        QTest::newRow("whole") << QStringLiteral("12") << true << 12;
        QTest::newRow("negative") << QStringLiteral("-3") << true << -3;
        QTest::newRow("plus sign") << QStringLiteral("+4") << true << 4;
        // Ties go to the even neighbour: 2.5 gives 2 here and 3.5 gives 4 below, so this is not
        // round-half-up.
        QTest::newRow("half to even down") << (QStringLiteral("2") + dp() + QStringLiteral("5")) << true << 2;
        QTest::newRow("half to even up") << (QStringLiteral("3") + dp() + QStringLiteral("5")) << true << 4;
        QTest::newRow("nearest") << (QStringLiteral("2") + dp() + QStringLiteral("6")) << true << 3;
        QTest::newRow("exponent") << QStringLiteral("1e3") << true << 1000;
        // The accepted range is exactly that of qint16: 32767 and -32768 pass, and 32768 one past
        // the top fails.
        QTest::newRow("largest") << QStringLiteral("32767") << true << 32767;
        QTest::newRow("smallest") << QStringLiteral("-32768") << true << -32768;
        QTest::newRow("too large") << QStringLiteral("99999") << false << 0;
        QTest::newRow("too large by one") << QStringLiteral("32768") << false << 0;
        // An exponent that leaves the range is rejected rather than clamped to 32767.
        QTest::newRow("exponent too large") << QStringLiteral("9e99") << false << 0;
        QTest::newRow("letter") << QStringLiteral("12a") << false << 0;
        // A null QString is rejected like any other text without digits.
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("currency") << QStringLiteral("$5") << false << 0;
        QTest::newRow("other separator") << (QStringLiteral("1") + otherSeparator() + QStringLiteral("000")) << false
                                         << 0;
        QTest::newRow("infinity") << QStringLiteral("inf") << false << 0;
        QTest::newRow("not a number") << QStringLiteral("nan") << false << 0;
        QTest::newRow("inner blank") << QStringLiteral("1 2") << false << 0;
        QTest::newRow("only a sign") << QStringLiteral("-") << false << 0;
    }

    void quantity()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        // The result tells acceptance through has_value(); the value is read only when it holds
        // one.
        const auto quantity = NumberText::toQuantity(text);
        QCOMPARE(quantity.has_value(), accepted);
        // Rejected rows carry 0, which is never compared.
        if (accepted)
            QCOMPARE(int(*quantity), value);
    }

    void numberAcceptsDecimalsAndExponents()
    {
        QVERIFY(NumberText::isNumber(QStringLiteral("12") + dp() + QStringLiteral("50")));
        // A sign, a decimal part and a signed exponent are accepted together.
        QVERIFY(NumberText::isNumber(QStringLiteral("-1") + dp() + QStringLiteral("5E-2")));
        QVERIFY(!NumberText::isNumber(QStringLiteral("12") + dp() + QStringLiteral("5a")));
        // A second decimal point makes the text no number.
        QVERIFY(!NumberText::isNumber(QStringLiteral("1") + dp() + QStringLiteral("2") + dp() + QStringLiteral("3")));
        // 12.5 is exact in single precision, so the result can be compared exactly.
        QCOMPARE(*NumberText::toSingle(QStringLiteral("12") + dp() + QStringLiteral("5")), 12.5f);
    }

    void cellText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");

        // An invalid QVariant, an empty cell, shows as an empty string.
        QTest::newRow("empty") << QVariant() << QString();
        QTest::newRow("text") << QVariant(QStringLiteral("Coil Spring")) << QStringLiteral("Coil Spring");
        QTest::newRow("whole") << QVariant(qlonglong(-3)) << QStringLiteral("-3");
        // Whole numbers are shown without the locale's group separator: 12345, not a grouped form.
        QTest::newRow("no group separator") << QVariant(qlonglong(12345)) << QStringLiteral("12345");
        // Prices are stored in single precision and come back as the nearest double.
        QTest::newRow("price") << QVariant(double(19.99f)) << (QStringLiteral("19") + dp() + QStringLiteral("99"));
        // 0.1f widened to double is not exactly 0.1, yet the cell shows "0.1", so the text follows
        // single-precision digits, not every digit of the double.
        QTest::newRow("tenth") << QVariant(double(0.1f)) << (QStringLiteral("0") + dp() + QStringLiteral("1"));
        QTest::newRow("seven digits") << QVariant(double(1234567.f)) << QStringLiteral("1234567");
        // 123456789 has no exact float; the nearest is 123456792, and the cell shows that whole
        // value without an exponent.
        QTest::newRow("large") << QVariant(double(123456789.f)) << QStringLiteral("123456792");
        const QDateTime date(QDate(2013, 7, 3), QTime(0, 0));
        // A date at midnight shows as the locale's short date, with no time.
        QTest::newRow("date") << QVariant(date) << QLocale::system().toString(date.date(), QLocale::ShortFormat);
    }

    void cellText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText::cellText(value), text);
    }

    void priceText()
    {
        // Prices always show two decimals: 12.5 gives "12" + point + "50".
        QCOMPARE(NumberText::priceText(12.5), QStringLiteral("12") + dp() + QStringLiteral("50"));
        // 1999.99f as a double is not exactly 1999.99, yet the price text rounds it back to two
        // decimals.
        QCOMPARE(NumberText::priceText(double(1999.99f)), QStringLiteral("1999") + dp() + QStringLiteral("99"));
    }
};

// No widgets are built, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
