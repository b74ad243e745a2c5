// Pictures and icons read from the application folder.

#include "Picture.h"
#include "TestAppFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// This is the shipped images folder in the source tree. Names are appended by plain concatenation,
// so it ends in a slash.
const QString Shipped = QStringLiteral(BRACKWEN_SOURCE_DIR "/assets/images/");

// Returns an empty array when the file cannot be opened.
QByteArray shippedBytes(const QString& name)
{
    QFile file(Shipped + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadsTheShippedPictures_data();
    void loadsTheShippedPictures();
    void iconHoldsEverySize();
    void damagedFilesGiveNothing_data();
    void damagedFilesGiveNothing();

private:
    void put(const QString& relative, const QByteArray& bytes);

    std::unique_ptr<TestAppFolder> m_folder;
};

void TestPicture::init()
{
    // Each test gets a new application folder with copies of the shipped images, so damaged files
    // written by put do not carry over.
    m_folder = std::make_unique<TestAppFolder>(false);
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir().mkpath(m_folder->file(QStringLiteral("images"))));
    for (const QString& name : QDir(Shipped).entryList(QDir::Files))
        QVERIFY(QFile::copy(Shipped + name, m_folder->file(QStringLiteral("images/") + name)));
}

void TestPicture::cleanup()
{
    m_folder.reset();
}

// Writes into the application folder. Truncate makes a short write replace the whole old file.
void TestPicture::put(const QString& relative, const QByteArray& bytes)
{
    QFile file(m_folder->file(relative));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void TestPicture::loadsTheShippedPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("expected");

    // An empty QSize asks for the picture at its own size.
    QTest::newRow("splash") << "images/bn-03.jpg" << QSize() << QSize(140, 200);
    QTest::newRow("traps") << "images/trap_01.jpg" << QSize() << QSize(300, 120);
    QTest::newRow("fur sales") << "images/trap_02.jpg" << QSize() << QSize(300, 120);
    QTest::newRow("addresses, capital T") << "images/Trap_05.jpg" << QSize() << QSize(300, 120);
    // The lookup ignores letter case and backslashes, so "\IMAGES\trap_05.JPG" finds
    // images/Trap_05.jpg.
    QTest::newRow("letter case and separators ignored") << "\\IMAGES\\trap_05.JPG" << QSize() << QSize(300, 120);
    QTest::newRow("background at its own size") << "images/bn-02.wmf" << QSize() << QSize(640, 400);
    // The metafile is drawn at the asked size instead of its own.
    QTest::newRow("background at a given size") << "images/bn-02.wmf" << QSize(320, 200) << QSize(320, 200);
}

void TestPicture::loadsTheShippedPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, asked);
    QFETCH(QSize, expected);
    const QPixmap picture = shell::loadPicture(path, asked);
    QCOMPARE(picture.size(), expected);
    // Drawn, not just allocated: the middle is not left transparent.
    QVERIFY(picture.toImage().pixelColor(expected.width() / 2, expected.height() / 2).alpha() == 255);
}

void TestPicture::iconHoldsEverySize()
{
    const QIcon icon = shell::loadIcon(QStringLiteral("images/velmoor.ico"));
    QList<QSize> sizes = icon.availableSizes();
    // availableSizes gives no fixed order, so the sizes are sorted by width before comparing.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
    // Round badge: the corners are see-through, the middle is not.
    const QImage big = icon.pixmap(QSize(48, 48)).toImage();
    QCOMPARE(big.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(big.pixelColor(24, 24).alpha(), 255);
}

void TestPicture::damagedFilesGiveNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray jpg = shippedBytes(QStringLiteral("trap_01.jpg"));
    const QByteArray ico = shippedBytes(QStringLiteral("velmoor.ico"));
    const QByteArray wmf = shippedBytes(QStringLiteral("bn-02.wmf"));
    // A null QByteArray means nothing is written and the file stays missing. QByteArray("") is
    // empty but not null, so it writes an empty file.
    QTest::newRow("missing file") << "images/none.jpg" << QByteArray();
    QTest::newRow("empty jpg") << "images/trap_01.jpg" << QByteArray("");
    QTest::newRow("jpg cut in its header") << "images/trap_01.jpg" << jpg.left(40);
    QTest::newRow("text named jpg") << "images/trap_01.jpg" << QByteArray("not a picture at all\n");
    QTest::newRow("empty ico") << "images/velmoor.ico" << QByteArray("");
    QTest::newRow("ico cut in its directory") << "images/velmoor.ico" << ico.left(10);
    QTest::newRow("ico with its images cut off") << "images/velmoor.ico" << ico.left(60);
    QTest::newRow("wmf cut in its header") << "images/bn-02.wmf" << wmf.left(30);
    QTest::newRow("text named wmf") << "images/bn-02.wmf" << QByteArray("not a metafile either, but long enough\n");
}

void TestPicture::damagedFilesGiveNothing()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    // isNull tells the missing-file row apart from the empty-file rows.
    if (!bytes.isNull())
        put(path, bytes);
    QVERIFY(shell::loadPicture(path).isNull());
    QVERIFY(shell::loadPicture(path, QSize(100, 60)).isNull());
    // Each damaged file must give nothing from all three calls, with and without a size.
    QVERIFY(shell::loadIcon(path).isNull());
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
