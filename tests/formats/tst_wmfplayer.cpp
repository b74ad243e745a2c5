// The metafile player: what it draws, where, and that damaged files never take it down.

#include "WmfPicture.h"
#include "WmfPlayer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using shell::WmfPlayer;

namespace {

// The fill colour of every test image; a pixel still this colour was not painted by the player.
const QColor Sentinel(255, 0, 255);

// Builds small metafiles record by record: 16-bit words, as the format stores them.
class Metafile
{
public:
    Metafile& add(quint16 function, const QList<qint16>& words, const QByteArray& tail = {})
    {
        QByteArray params;
        for (qint16 w : words)
            put16(params, quint16(w));
        params += tail;
        if (params.size() % 2)
            params += '\0';
        // The size is counted in 16-bit words: three for the 32-bit size and the function, plus
        // the padded parameters. A rectangle's four words give a size of 7.
        put32(m_records, quint32(3 + params.size() / 2));
        put16(m_records, function);
        m_records += params;
        return *this;
    }
    // A colour as the two words of a COLORREF.
    static QList<qint16> colour(QColor c) { return {qint16(c.red() | (c.green() << 8)), qint16(c.blue())}; }

    Metafile& brush(QColor c) { return add(0x02FC, QList<qint16>{0} + colour(c) + QList<qint16>{0}); }
    Metafile& pen(QColor c, qint16 width) { return add(0x02FA, QList<qint16>{0, width, 0} + colour(c)); }
    Metafile& nullPen() { return add(0x02FA, {5, 0, 0, 0, 0}); }
    // Slots are handed out in creation order, so in redSquare the pen takes slot 0 and the brush
    // slot 1, as the freed-slot row relies on.
    Metafile& select(qint16 index) { return add(0x012D, {index}); }
    Metafile& rectangle(int l, int t, int r, int b)
    {
        // Parameters are stored last to first: bottom, right, top, left.
        return add(0x041B, {qint16(b), qint16(r), qint16(t), qint16(l)});
    }

    // With the placeable header and a 100 x 100 frame unless told otherwise.
    QByteArray bytes(bool placeable = true, QSize frame = QSize(100, 100)) const
    {
        QByteArray out;
        // The placeable header is the key, then a frame of the given width and height, then a
        // checksum.
        if (placeable) {
            QByteArray head;
            put32(head, 0x9AC6CDD7);
            for (int w : {0, 0, 0, frame.width(), frame.height(), 96})
                put16(head, quint16(w));
            put32(head, 0);
            // The checksum is the XOR of every 16-bit word written so far.
            quint16 sum = 0;
            for (int i = 0; i < head.size(); i += 2)
                sum ^= qFromLittleEndian<quint16>(head.constData() + i);
            put16(head, sum);
            out += head;
        }
        QByteArray body = m_records;
        // An end record, with size 3 and function 0, closes the records.
        put32(body, 3);
        put16(body, 0); // end of file
        for (int w : {1, 9, 0x0300})
            put16(out, quint16(w));
        // File size in words is the 9 header words plus the body. For redSquare the records take
        // 30 words and the end record 3, giving 42 words; with the 22-byte placeable header the
        // file is 106 bytes.
        put32(out, quint32(9 + body.size() / 2));
        put16(out, 16);
        put32(out, 64);
        put16(out, 0);
        return out + body;
    }

private:
    // Little-endian, low byte first; put32 writes the low word first.
    static void put16(QByteArray& a, quint16 v) { a.append(char(v & 0xFF)).append(char(v >> 8)); }
    static void put32(QByteArray& a, quint32 v) { put16(a, quint16(v & 0xFFFF)), put16(a, quint16(v >> 16)); }

    QByteArray m_records;
};

// On a failed load the image comes back all Sentinel; an empty target means the whole image.
QImage render(const QByteArray& data, QSize size = QSize(100, 100), QRectF target = {})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Sentinel);
    WmfPlayer player;
    if (player.load(data)) {
        // The painter lives only inside this block, so painting has ended before the image is
        // returned.
        QPainter painter(&image);
        player.play(painter, target.isEmpty() ? QRectF(QPointF(), size) : target);
    }
    return image;
}

QByteArray shippedBackground()
{
    QFile file(QStringLiteral(BRACKWEN_SOURCE_DIR "/assets/images/bn-02.wmf"));
    // If the file cannot be opened, the result is an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A red rectangle over the middle of the 100 x 100 frame; damage is appended after it.
Metafile redSquare()
{
    Metafile m;
    m.nullPen().select(0).brush(Qt::red).select(1).rectangle(30, 30, 70, 70);
    return m;
}

bool near(QColor a, QColor b, int tolerance = 40)
{
    // Sums the three channel differences against the tolerance; alpha is not compared.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Each test draws through WmfPlayer or WmfPicture onto an image pre-filled with Sentinel, then
// checks chosen pixels for a colour or for being untouched. Hand-built files come from Metafile;
// the other tests use the shipped background.
class TestWmfPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsTheShippedBackground_data();
    void drawsTheShippedBackground();
    void recordsDrawInPlace_data();
    void recordsDrawInPlace();
    void damagedInputIsSurvived_data();
    void damagedInputIsSurvived();
    void survivesRandomDamage();
    void hugeClaimDrawsAtShownSize();
};

void TestWmfPlayer::drawsTheShippedBackground_data()
{
    QTest::addColumn<QRect>("target");
    QTest::newRow("natural size") << QRect(0, 0, 640, 400);
    QTest::newRow("scaled and moved") << QRect(40, 30, 320, 200);
}

void TestWmfPlayer::drawsTheShippedBackground()
{
    QFETCH(QRect, target);
    WmfPlayer player;
    QVERIFY(player.load(shippedBackground()));
    QCOMPARE(player.naturalSize(), QSize(640, 400));

    const QImage image = render(shippedBackground(), QSize(700, 450), target);
    // The landscape covers its whole frame and nothing outside it.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const bool painted = image.pixelColor(x, y) != Sentinel;
            if (target.adjusted(1, 1, -1, -1).contains(x, y) && !painted)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 left empty").arg(x).arg(y)));
            if (!target.adjusted(-1, -1, 1, 1).contains(x, y) && painted)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 painted outside").arg(x).arg(y)));
        }
    }
    // Sky overhead, grass on the banks, water in the river (positions on the 640 x 400 frame).
    const auto at = [&](int x, int y) {
        // Maps a point of the 640 x 400 frame into the target; in the scaled row, (320, 8) lands
        // at (40 + 160, 30 + 4) = (200, 34).
        return image.pixelColor(target.x() + x * target.width() / 640, target.y() + y * target.height() / 400);
    };
    const QColor sky = at(320, 8), grass = at(200, 320), river = at(230, 392), sun = at(452, 150);
    // Colours are judged by which channel leads, not by exact values.
    QVERIFY2(sky.blue() > sky.red() + 60, qPrintable(sky.name()));
    QVERIFY2(grass.green() > grass.red() + 40 && grass.green() > grass.blue() + 40, qPrintable(grass.name()));
    QVERIFY2(river.blue() > river.red() + 60, qPrintable(river.name()));
    QVERIFY2(sun.red() > 240 && sun.green() > 230, qPrintable(sun.name()));
}

void TestWmfPlayer::recordsDrawInPlace_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    QTest::addColumn<QColor>("colour");

    const QColor blue(0, 0, 255);
    // A null pen, so the shape's colour can only come from the blue brush.
    const auto filled = [&](quint16 function, const QList<qint16>& words) {
        Metafile m;
        m.nullPen().select(0).brush(blue).select(1).add(function, words);
        return m;
    };
    QTest::newRow("rectangle") << redSquare().bytes() << QPoint(50, 50) << QPoint(20, 50) << QColor(Qt::red);
    // Without a placeable header, the frame comes from the two window records; x = 80 is past the
    // square's right edge at 70.
    QTest::newRow("plain file, window set by records") << Metafile()
                                                              .add(0x020B, {0, 0})
                                                              .add(0x020C, {100, 100})
                                                              .nullPen()
                                                              .select(0)
                                                              .brush(Qt::red)
                                                              .select(1)
                                                              .rectangle(30, 30, 70, 70)
                                                              .bytes(false)
                                                       << QPoint(50, 50) << QPoint(80, 50) << QColor(Qt::red);
    // Parameters go y first, so the window spans x from -200 to 200 and y from -100 to 100. The
    // rectangle from (-200, -100) to (0, 0) therefore fills the upper left quarter, pixels 0 to
    // 50.
    QTest::newRow("window origin and extent") << Metafile()
                                                     .add(0x020B, {-100, -200})
                                                     .add(0x020C, {200, 400})
                                                     .nullPen()
                                                     .select(0)
                                                     .brush(blue)
                                                     .select(1)
                                                     .rectangle(-200, -100, 0, 0)
                                                     .bytes()
                                              << QPoint(25, 25) << QPoint(75, 75) << blue;
    // The ellipse fills 10 to 90 on both axes; (13, 13) lies inside its bounding box but outside
    // the curve.
    QTest::newRow("ellipse") << filled(0x0418, {90, 90, 10, 10}).bytes() << QPoint(50, 50) << QPoint(13, 13) << blue;
    // The last four words place the rectangle from 10 to 90; (11, 11) falls in a rounded corner.
    QTest::newRow("round rectangle") << filled(0x061C, {30, 30, 90, 90, 10, 10}).bytes() << QPoint(50, 50)
                                     << QPoint(11, 11) << blue;
    // A triangle with its corners stored as x, y pairs: left half of the square.
    QTest::newRow("polygon") << filled(0x0324, {3, 0, 0, 50, 100, 0, 100}).bytes() << QPoint(10, 60) << QPoint(60, 60)
                             << blue;
    // Two polygons of four points each: squares from 0 to 40 and from 60 to 100, with (50, 50) in
    // the gap between them.
    QTest::newRow("poly-polygon, two squares")
        << filled(0x0538, {2, 4, 4, 0, 0, 40, 0, 40, 40, 0, 40, 60, 60, 100, 60, 100, 100, 60, 100}).bytes()
        << QPoint(80, 80) << QPoint(50, 50) << blue;
    QTest::newRow("pie, upper right quarter")
        << filled(0x081A, {0, 50, 50, 100, 100, 100, 0, 0}).bytes() << QPoint(70, 30) << QPoint(30, 70) << blue;
    QTest::newRow("chord, upper half") << filled(0x0830, {50, 0, 50, 100, 100, 100, 0, 0}).bytes() << QPoint(50, 20)
                                       << QPoint(50, 80) << blue;
    // A 10-wide pen draws from (0, 50) to (100, 50), and (50, 20) lies well clear of it.
    QTest::newRow("line with a wide pen")
        << Metafile().pen(blue, 10).select(0).add(0x0214, {50, 0}).add(0x0213, {50, 100}).bytes() << QPoint(50, 50)
        << QPoint(50, 20) << blue;
    // After the save, a blue brush takes slot 2 and is selected; the restore returns to the state
    // saved before that, so the small rectangle comes out red.
    QTest::newRow("restored state brings the old brush back")
        << redSquare().add(0x001E, {}).brush(blue).select(2).add(0x0127, {-1}).rectangle(0, 0, 20, 20).bytes()
        << QPoint(10, 10) << QPoint(25, 25) << QColor(Qt::red);
    // Deleting the red brush frees slot 1; the next brush takes that slot.
    QTest::newRow("freed slot is reused")
        << redSquare().add(0x01F0, {1}).brush(blue).select(1).rectangle(0, 0, 20, 20).bytes() << QPoint(10, 10)
        << QPoint(25, 25) << blue;
    // Height -60, bold, then the face name.
    const QByteArray font = QByteArray::fromHex("c4ff000000000000bc02") + QByteArray(8, '\0') + "Liberation Sans";
    QByteArray text = QByteArrayLiteral("HH");
    // A font is created in slot 0 and selected, the text colour is set to blue, and the
    // two-character string is drawn. The check searches the top left instead of testing one point.
    QTest::newRow("text in the text colour") << Metafile()
                                                    .add(0x02FB, {}, font)
                                                    .select(0)
                                                    .add(0x0209, Metafile::colour(blue))
                                                    .add(0x0102, {1})
                                                    .add(0x0521, {2}, text + QByteArray::fromHex("14000a00"))
                                                    .bytes()
                                             << QPoint() << QPoint(90, 90) << blue;
}

void TestWmfPlayer::recordsDrawInPlace()
{
    QFETCH(QByteArray, data);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QFETCH(QColor, colour);
    const QImage image = render(data);
    // A null inside point marks the text row.
    if (inside.isNull()) {
        // Text: some pixel of the colour somewhere in the top left quarter.
        bool found = false;
        for (int y = 0; y < 60 && !found; ++y)
            for (int x = 0; x < 60 && !found; ++x)
                found = near(image.pixelColor(x, y), colour);
        QVERIFY(found);
    } else {
        QVERIFY2(near(image.pixelColor(inside), colour), qPrintable(image.pixelColor(inside).name()));
    }
    // The outside point must be untouched in every row.
    QCOMPARE(image.pixelColor(outside), Sentinel);
}

void TestWmfPlayer::damagedInputIsSurvived_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("squareDrawn");

    const QByteArray whole = redSquare().bytes();
    // The records begin after the 22-byte placeable header and the 18-byte standard header.
    const int records = 22 + 18;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("placeable header only") << whole.left(22) << false;
    QTest::newRow("cut in the standard header") << whole.left(30) << false;
    QTest::newRow("not a metafile") << QByteArray("GIF89a and some more bytes to fill the header") << false;
    QTest::newRow("cut inside a record") << whole.left(records + 10) << false;
    // Cutting 8 bytes removes the end record and the last word of the rectangle; cutting only 6
    // removes just the end record, and the square is still drawn.
    QTest::newRow("cut inside the rectangle") << whole.left(whole.size() - 8) << false;
    QTest::newRow("end record missing") << whole.left(whole.size() - 6) << true;

    // Each damaged record replaces the end record, so the square drawn before it must still show.
    const auto after = [&](const QByteArray& damage) -> QByteArray {
        return whole.left(whole.size() - 6) + damage; // replaces the end record
    };
    // The record of size zero is followed by a proper end record.
    QTest::newRow("record of size zero") << after(QByteArray::fromHex("00000000ffff") + whole.right(6)) << true;
    QTest::newRow("record of size one") << after(QByteArray::fromHex("010000001b04")) << true;
    QTest::newRow("record longer than the file") << after(QByteArray::fromHex("ffffff7f1b04")) << true;
    QTest::newRow("record size past the end by one word") << after(QByteArray::fromHex("070000001b0400000000")) << true;
    QTest::newRow("polygon with a huge count") << after(QByteArray::fromHex("0500000024034f7e1000")) << true;
    QTest::newRow("polygon with a negative count") << after(QByteArray::fromHex("050000002403f0ff1000")) << true;
    QTest::newRow("poly-polygon with huge counts") << after(QByteArray::fromHex("060000003805ffffffffffff")) << true;
    QTest::newRow("poly-polygon counts past the points")
        << after(QByteArray::fromHex("090000003805020003004000000000000000")) << true;
    QTest::newRow("select an object that does not exist") << after(QByteArray::fromHex("040000002d01ff7f")) << true;
    QTest::newRow("delete an object that does not exist") << after(QByteArray::fromHex("04000000f001ffff")) << true;
    QTest::newRow("restore more states than saved") << after(QByteArray::fromHex("040000002701f0d8")) << true;
    QTest::newRow("restore a level never saved") << after(QByteArray::fromHex("0400000027016400")) << true;
    QTest::newRow("text longer than its record") << after(QByteArray::fromHex("0600000021054f7e41424344")) << true;
    QTest::newRow("extended text cut short") << after(QByteArray::fromHex("05000000320a0a000a00")) << true;
    QTest::newRow("font without the end of its name")
        << after(QByteArray::fromHex("0e000000fb0200800000000000000000000000000000") + QByteArray(4, 'A')) << true;
    QTest::newRow("window of zero extent, then a shape")
        << after(QByteArray::fromHex("050000000c020000000007000000180464006400000000")) << true;
    QTest::newRow("record with too few parameters") << after(QByteArray::fromHex("030000001b04")) << true;
    QTest::newRow("thousands of saved states") << after(QByteArray::fromHex("030000001e00").repeated(5000)) << true;
}

void TestWmfPlayer::damagedInputIsSurvived()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, squareDrawn);
    const QImage image = render(data);
    // The square shows exactly in the rows marked so, and (10, 10), outside it, must stay
    // untouched whatever the damage.
    QCOMPARE(image.pixelColor(50, 50) == QColor(Qt::red), squareDrawn);
    QCOMPARE(image.pixelColor(10, 10), Sentinel);
}

void TestWmfPlayer::survivesRandomDamage()
{
    const QByteArray original = shippedBackground();
    QVERIFY(!original.isEmpty());
    // A fixed seed makes the 3000 rounds the same on every run.
    QRandomGenerator random(20261216);
    QImage image(64, 40, QImage::Format_ARGB32_Premultiplied);
    for (int round = 0; round < 3000; ++round) {
        QByteArray data = original;
        // One to eight bytes change per round, and XOR with 1 to 255 always alters the byte.
        const int flips = 1 + random.bounded(8);
        for (int i = 0; i < flips; ++i)
            data[random.bounded(data.size())] ^= char(1 + random.bounded(255));
        // One round in eight also cuts the file short at a random length.
        if (random.bounded(8) == 0)
            data.truncate(random.bounded(data.size()));
        image.fill(Qt::white);
        WmfPlayer player;
        // Only survival is checked: a file that fails to load is skipped, and nothing drawn is
        // compared.
        if (!player.load(data))
            continue;
        // The painter ends with the loop body, before the next round fills the image.
        QPainter painter(&image);
        player.play(painter, QRectF(0, 0, 64, 40));
    }
}

// A 100-odd-byte file that claims 8192 x 8192 pixels is drawn at the size it is shown at; no
// image of the claimed size (256 MiB) is made.
void TestWmfPlayer::hugeClaimDrawsAtShownSize()
{
    Metafile m;
    m.nullPen().select(0).brush(Qt::red).select(1).rectangle(0, 0, 8192, 8192);
    const QByteArray bytes = m.bytes(true, QSize(8192, 8192));
    // The file must stay under 200 bytes while its header claims 8192 x 8192.
    QVERIFY(bytes.size() < 200);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("big.wmf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    shell::WmfPicture picture;
    QVERIFY(picture.load(file.fileName()));
    QCOMPARE(picture.naturalSize(), QSize(8192, 8192));
    QImage shown(300, 200, QImage::Format_ARGB32);
    shown.fill(Sentinel);
    {
        QPainter painter(&shown);
        picture.draw(painter, QRect(50, 0, 200, 200));
    }
    // The shown size is the target's 200 x 200, not the natural size.
    QCOMPARE(picture.shownSize(), QSize(200, 200));
    QVERIFY(near(shown.pixelColor(150, 100), Qt::red));
    // The target spans x from 50 to 250, so columns 20 and 280 must be untouched.
    QCOMPARE(shown.pixelColor(20, 100), Sentinel);
    QCOMPARE(shown.pixelColor(280, 100), Sentinel);
}

QTEST_MAIN(TestWmfPlayer)
#include "tst_wmfplayer.moc"
