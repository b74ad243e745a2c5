#pragma once

#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A banded report described as data. Every position and size is in twips (1440 to the inch),
// measured from the top left corner of the item's band.
namespace reports {

enum class Align : quint8 { Left, Centre, Right };

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double points = 8.25;
    bool bold = false;

    bool operator==(const FontSpec&) const = default;
};

struct ReportItem
{
    enum class Kind : quint8 {
        Label,   // fixed text with the codes %i %d %D %p %P
        Field,   // a named field of the current row, with an optional format pattern
        Sum,     // the sum of a named field over all rows
        Average, // the arithmetic mean of a named field over all rows
        Rule     // a line: horizontal when the height is 0, vertical when the width is 0
    };

    Kind kind = Kind::Label;
    QRect rect;
    QString text; // the label's text, or the field's name
    QString format;
    int font = 0; // index into ReportDefinition::fonts
    Align align = Align::Left;

    static ReportItem label(const QString& text, QRect rect, int font = 0, Align align = Align::Left)
    {
        return {Kind::Label, rect, text, {}, font, align};
    }
    static ReportItem field(const QString& name, QRect rect, int font = 0, Align align = Align::Left,
                            const QString& format = {})
    {
        return {Kind::Field, rect, name, format, font, align};
    }
    static ReportItem function(Kind kind, const QString& name, QRect rect, const QString& format, int font = 0,
                               Align align = Align::Left)
    {
        return {kind, rect, name, format, font, align};
    }
    static ReportItem hrule(int left, int top, int width)
    {
        return {Kind::Rule, QRect(left, top, width, 0), {}, {}, 0, Align::Left};
    }
    static ReportItem vrule(int left, int top, int height)
    {
        return {Kind::Rule, QRect(left, top, 0, height), {}, {}, 0, Align::Left};
    }
};

struct Band
{
    int height = 0;
    std::vector<ReportItem> items;
};

struct ReportDefinition
{
    QString name;    // rptTraps ...
    QString caption; // the preview window's caption
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    int width = 0;    // the report's width
    QMargins margins; // left, top, right, bottom

    std::vector<FontSpec> fonts{FontSpec{}}; // font 0 is the default font

    Band reportHeader;
    Band pageHeader;
    Band detail;
    Band pageFooter;
    Band reportFooter;

    int addFont(const FontSpec& font)
    {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == font)
                return int(i);
        fonts.push_back(font);
        return int(fonts.size()) - 1;
    }
};

// The rows a report prints: column names and one list of values per row, as the data source
// delivered them. Field names are matched without regard to letter case.
struct ReportRows
{
    QStringList columns;
    QList<QVariantList> rows;

    int column(const QString& name) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

} // namespace reports
