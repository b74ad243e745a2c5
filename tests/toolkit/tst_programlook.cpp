// The program's look: a text box's frame drawn from the kept copy is the frame the style draws,
// and Latin text is laid out letter by letter.
#include "ProgramLook.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QtTest>

#include <memory>

class tst_programlook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramLook::apply(); }
    void keptFrameIsTheDrawnFrame_data();
    void keptFrameIsTheDrawnFrame();
    void shapingWhereTheScriptNeedsIt();
};

void tst_programlook::keptFrameIsTheDrawnFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("box") << QSize(180, 22) << false << true;
    QTest::newRow("box with the focus") << QSize(180, 22) << true << true;
    QTest::newRow("switched-off box") << QSize(180, 22) << false << false;
    QTest::newRow("narrow box") << QSize(40, 22) << false << true;
    QTest::newRow("tall box") << QSize(300, 90) << true << true;
}

// Drawn twice (the second time from the kept copy), at an offset, over a coloured background:
// each pixel as the platform's own style draws it, to within the rounding of one blend.
void tst_programlook::keptFrameIsTheDrawnFrame()
{
    QFETCH(QSize, size);
    QFETCH(bool, focus);
    QFETCH(bool, enabled);
    QStyle* program = QApplication::style();
    const auto* proxy = qobject_cast<QProxyStyle*>(program);
    QVERIFY(proxy && proxy->baseStyle());
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(proxy->baseStyle()->name()));
    QVERIFY(platform);

    QStyleOptionFrame option;
    option.rect = QRect(QPoint(7, 5), size);
    option.palette = QApplication::palette();
    option.state = QStyle::State_Active;
    if (enabled)
        option.state |= QStyle::State_Enabled;
    else
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    if (focus)
        option.state |= QStyle::State_HasFocus;
    option.lineWidth = 1;

    const auto draw = [&](QStyle* style) {
        QImage image(size + QSize(14, 10), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x30, 0x90, 0xd0));
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, nullptr);
        return image;
    };
    const QImage expected = draw(platform.get());
    for (int time = 0; time < 2; ++time) {
        const QImage drawn = draw(program);
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("time %1: a channel off by %2").arg(time).arg(worst)));
    }
}

// Latin text takes each letter's own width: nothing moves a pair of letters closer.
void tst_programlook::shapingWhereTheScriptNeedsIt()
{
    QVERIFY(QApplication::font().styleStrategy() & QFont::PreferNoShaping);
    const QFontMetrics metrics(QApplication::font());
    const QString latin = QStringLiteral("Trap Brand/Mfg");
    int letters = 0;
    for (const QChar c : latin)
        letters += metrics.horizontalAdvance(c);
    QCOMPARE(metrics.horizontalAdvance(latin), letters);
}

QTEST_MAIN(tst_programlook)
#include "tst_programlook.moc"
