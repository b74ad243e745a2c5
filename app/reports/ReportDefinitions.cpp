/*
 * Builds the page layouts of the four reports as ReportDefinition values. Each builder starts from
 * newReport's letter paper and margins and registers its fonts through Fonts. It then fills the
 * page header, detail and footer bands with labels, fields and rules at fixed positions, and ends
 * with the shared page footer. The traps and fur sales tables go through addTable, which puts
 * column headings in the page header and one field per column in the detail. The catch and address
 * reports instead place caption and field pairs as a form. reportDefinition picks the builder for
 * a Report.
 */
#include "ReportDefinitions.h"

#include "AppInfo.h"

namespace reports {

namespace {

using Kind = ReportItem::Kind;

// A literal dollar sign, thousands separators and two decimals: 1234.5 shows as $1,234.50.
const QString Currency = QStringLiteral("\"$\"#,##0.00");

// Left, right, top, bottom: letter paper leaves room for the report's width between the side
// margins in both orientations (500 + 14500 + 500 landscape, 500 + 10620 + 500 portrait).
const QMargins Margins(500, 1000, 500, 400);

// Font indices into the definition. plain is index 0 with no call to addFont; the others hold what
// addFont returned. Members are initialised in declaration order, so that order, not the
// initialiser list's, decides the order in which fonts are added.
struct Fonts
{
    int plain = 0;
    int bold825;
    int bold975;
    int plain975;
    int bold12;
    int bold1425;

    explicit Fonts(ReportDefinition& def)
        : bold825(def.addFont({QStringLiteral("Arial"), 8.25, true})),
          bold975(def.addFont({QStringLiteral("Arial"), 9.75, true})),
          plain975(def.addFont({QStringLiteral("Arial"), 9.75, false})),
          bold12(def.addFont({QStringLiteral("Arial"), 12, true})),
          bold1425(def.addFont({QStringLiteral("Arial"), 14.25, true}))
    {
    }
};

ReportDefinition newReport(const QString& name, const QString& caption, QPageLayout::Orientation orientation, int width)
{
    ReportDefinition def;
    def.name = name;
    def.caption = caption;
    def.orientation = orientation;
    def.paper = QPageSize::Letter;
    def.width = width;
    def.margins = Margins;
    return def;
}

// Page n of m at the left, the program's name in the middle, the maker's web address at the
// right, and a rule along the band's bottom edge as wide as the report's grid.
void addPageFooter(ReportDefinition& def, int height, int gridWidth, const QString& webAddress)
{
    Band& band = def.pageFooter;
    band.height = height;
    // Centres the 288-high line of text in the band, never above its top: a 444 band gives 78, and
    // a 288 band gives 0.
    const int top = qMax(0, (height - 288) / 2);
    band.items.push_back(ReportItem::label(QStringLiteral("Page"), QRect(144, top, 432, 285)));
    band.items.push_back(ReportItem::label(QStringLiteral("%p"), QRect(576, top, 432, 285), 0, Align::Centre));
    band.items.push_back(ReportItem::label(QStringLiteral("of"), QRect(1008, top, 432, 285), 0, Align::Centre));
    band.items.push_back(ReportItem::label(QStringLiteral("%P"), QRect(1440, top, 432, 285), 0, Align::Centre));
    // Centres the 2880-wide title on the grid that starts at 144: for a 14256 grid, 144 + 5688 =
    // 5832.
    const int middleLeft = 144 + (gridWidth - 2880) / 2;
    band.items.push_back(ReportItem::label(app::AppTitle(), QRect(middleLeft, top, 2880, 285), 0, Align::Centre));
    const int rightLeft = middleLeft + 2880;
    // The web address runs from the title's right edge to the grid's right edge at 144 +
    // gridWidth. With a 10224 grid it starts at 6696, is 3672 wide and ends at 10368.
    band.items.push_back(
        ReportItem::label(webAddress, QRect(rightLeft, top, 144 + gridWidth - rightLeft, 285), 0, Align::Right));
    band.items.push_back(ReportItem::hrule(144, height, gridWidth));
}

// Heading and field keep separate geometry because some columns differ slightly between the two;
// Brand / Mfg, for example, is 3018 wide over a 3024 field.
struct Column
{
    const char* heading;
    int headingLeft, headingWidth, headingHeight;
    const char* field;
    int fieldLeft, fieldWidth, fieldHeight;
    Align align;
    QString format;
};

// A table: headings in the page header at `headingTop`, one field per column in the detail at
// top 144, and the detail's vertical rules.
void addTable(ReportDefinition& def, const Fonts& fonts, const std::vector<Column>& columns, int headingTop,
              const std::vector<int>& verticals)
{
    // Headings use the bold 8.25 font, centred; fields use the plain font with the column's own
    // alignment and format.
    for (const Column& c : columns) {
        def.pageHeader.items.push_back(ReportItem::label(
            QString::fromUtf8(c.heading), QRect(c.headingLeft, headingTop, c.headingWidth, c.headingHeight),
            fonts.bold825, Align::Centre));
        def.detail.items.push_back(ReportItem::field(QString::fromUtf8(c.field),
                                                     QRect(c.fieldLeft, 144, c.fieldWidth, c.fieldHeight), fonts.plain,
                                                     c.align, c.format));
    }
    // Each vertical rule runs 435 down from the top of the detail band.
    for (int x : verticals)
        def.detail.items.push_back(ReportItem::vrule(x, 0, 435));
}

} // namespace

ReportDefinition rptTraps(const QString& webAddress)
{
    ReportDefinition def =
        newReport(QStringLiteral("rptTraps"), QStringLiteral("Trap Inventory"), QPageLayout::Landscape, 14500);
    const Fonts fonts(def);

    Band& header = def.pageHeader;
    header.height = 1596;
    header.items.push_back(
        ReportItem::label(QStringLiteral("%i"), QRect(3630, 0, 7335, 420), fonts.bold12, Align::Centre));
    header.items.push_back(
        ReportItem::label(QStringLiteral("Trap Inventory"), QRect(5137, 576, 4320, 285), fonts.bold975, Align::Centre));
    header.items.push_back(
        ReportItem::label(QStringLiteral("%d"), QRect(11952, 864, 2448, 288), fonts.plain, Align::Right));
    header.items.push_back(ReportItem::hrule(4995, 1008, 4605));

    // The headings start at 1296, in the row between the header rules at 1152 and 1584. Each
    // column's left edge also appears in the verticals list, whose last entry, 14400, is the
    // table's right edge (13392 + 1008).
    const std::vector<Column> columns{
        {"Control", 144, 1008, 285, "TrapID", 144, 1005, 285, Align::Centre, {}},
        {"Trap Type", 1152, 3024, 300, "TrapType", 1152, 3024, 300, Align::Centre, {}},
        {"Brand / Mfg", 4176, 3018, 285, "TrapBrand", 4176, 3024, 285, Align::Centre, {}},
        {"Size", 7200, 1728, 285, "TrapSize", 7200, 1728, 285, Align::Centre, {}},
        {"Modifications", 8928, 3165, 285, "Treatment", 8928, 3165, 285, Align::Centre, {}},
        {"Date Treated", 12096, 1305, 285, "TreatedDate", 12096, 1305, 285, Align::Centre, {}},
        {"Quantity", 13392, 1005, 300, "Qty", 13392, 1005, 300, Align::Centre, {}},
    };
    def.detail.height = 444;
    addTable(def, fonts, columns, 1296, {144, 1152, 4176, 7200, 8928, 12096, 13392, 14400});
    // Rules at the top (0) and at 432 box each detail row between the verticals.
    def.detail.items.push_back(ReportItem::hrule(144, 0, 14250));
    def.detail.items.push_back(ReportItem::hrule(144, 432, 14250));

    header.items.push_back(ReportItem::hrule(144, 1152, 14256));
    header.items.push_back(ReportItem::hrule(144, 1584, 14256));
    // The header's verticals run down from 1152. The two outer ones are 432 tall and end on the
    // rule at 1584; the inner ones are 435.
    for (int x : {144, 1152, 4176, 7200, 8928, 12096, 13392, 14400})
        header.items.push_back(ReportItem::vrule(x, 1152, x == 144 || x == 14400 ? 432 : 435));

    // 14256 is the grid width from 144 to 14400.
    addPageFooter(def, 444, 14256, webAddress);
    return def;
}

ReportDefinition rptPelts(const QString& webAddress)
{
    ReportDefinition def =
        newReport(QStringLiteral("rptPelts"), QStringLiteral("Fur Sale Records"), QPageLayout::Portrait, 10620);
    const Fonts fonts(def);

    Band& header = def.pageHeader;
    header.height = 1740;
    header.items.push_back(ReportItem::label(QStringLiteral("Fur Sales Report"), QRect(3368, 0, 3885, 435),
                                             fonts.bold1425, Align::Centre));
    header.items.push_back(
        ReportItem::label(QStringLiteral("%i"), QRect(2160, 576, 6330, 285), fonts.bold12, Align::Centre));
    header.items.push_back(
        ReportItem::label(QStringLiteral("%D"), QRect(3150, 1008, 4320, 240), fonts.plain, Align::Centre));

    // Quantity prints as a whole number (format 0), Price in the currency format and
    // right-aligned, and Date Sold as month/day/four-digit year.
    const std::vector<Column> columns{
        {"Control", 144, 855, 285, "PeltID", 144, 864, 285, Align::Centre, {}},
        {"Animal", 1008, 2160, 300, "Animal", 1008, 2160, 300, Align::Centre, {}},
        {"Grade", 3168, 1725, 285, "Grade", 3168, 1728, 285, Align::Centre, {}},
        {"Quantity", 4896, 870, 285, "Qty", 4896, 870, 285, Align::Centre, QStringLiteral("0")},
        {"Price", 5760, 870, 285, "Price", 5760, 800, 285, Align::Right, Currency},
        {"Buyer", 6624, 2445, 285, "Buyer", 6624, 2448, 285, Align::Centre, {}},
        {"Date Sold", 9072, 1290, 300, "DateSold", 9072, 1296, 300, Align::Centre, QStringLiteral("M/d/yyyy")},
    };
    // The detail and the header share this list so both draw the same column lines; 10368 is the
    // right edge (9072 + 1296).
    const std::vector<int> verticals{144, 1008, 3168, 4896, 5760, 6624, 9072, 10368};
    def.detail.height = 444;
    addTable(def, fonts, columns, 1440, verticals);
    def.detail.items.push_back(ReportItem::hrule(144, 432, 10215));

    header.items.push_back(ReportItem::hrule(144, 1296, 10215));
    header.items.push_back(ReportItem::hrule(144, 1728, 10215));
    for (int x : verticals)
        header.items.push_back(ReportItem::vrule(x, 1296, 435));

    Band& footer = def.reportFooter;
    footer.height = 435;
    footer.items.push_back(ReportItem::label(QStringLiteral("Total:"), QRect(144, 144, 576, 288), fonts.bold825));
    // Sum and Average items over the Price field, shown in the same currency format as the column.
    footer.items.push_back(
        ReportItem::function(Kind::Sum, QStringLiteral("Price"), QRect(720, 144, 1008, 288), Currency));
    footer.items.push_back(ReportItem::label(QStringLiteral("Average:"), QRect(2016, 144, 864, 288), fonts.bold825));
    footer.items.push_back(
        ReportItem::function(Kind::Average, QStringLiteral("Price"), QRect(2880, 144, 1440, 285), Currency));
    footer.items.push_back(ReportItem::hrule(144, 432, 10224));

    // The page footer is 576 tall here, so its text sits at (576 - 288) / 2 = 144.
    addPageFooter(def, 576, 10224, webAddress);
    return def;
}

ReportDefinition rptCatches(const QString& webAddress)
{
    ReportDefinition def =
        newReport(QStringLiteral("rptCatches"), QStringLiteral("Catch Records"), QPageLayout::Portrait, 10620);
    const Fonts fonts(def);

    Band& header = def.pageHeader;
    header.height = 1008;
    header.items.push_back(
        ReportItem::label(QStringLiteral("%i"), QRect(2430, 0, 5760, 435), fonts.bold1425, Align::Centre));
    header.items.push_back(
        ReportItem::label(QStringLiteral("Catch Record"), QRect(3510, 576, 3600, 300), fonts.bold12, Align::Centre));
    header.items.push_back(ReportItem::hrule(3222, 1008, 4176));

    struct Entry
    {
        const char* caption;
        int captionLeft;
        const char* field;
        int fieldLeft, fieldWidth, top;
    };
    // Two columns of caption and field pairs, each pair on the row given by top. On the left,
    // captions sit at 288 with fields at 1296; on the right, captions sit at 7200 with fields at
    // 8208.
    const Entry entries[] = {
        {"Control", 288, "CatchID", 1296, 1440, 144},        {"Animal", 288, "Animal", 1296, 3315, 576},
        {"Location", 288, "Location", 1296, 4755, 1008},     {"Set Type", 288, "SetType", 1296, 4755, 1440},
        {"Bait / Scent", 288, "Bait", 1296, 4755, 1872},     {"Trap Type", 7200, "TrapType", 8208, 1875, 144},
        {"Brand / Mfg", 7200, "TrapBrand", 8208, 1875, 576}, {"Trap Size", 7200, "TrapSize", 8208, 1872, 1008},
        {"Date Set", 7200, "DateSet", 8208, 1875, 1584},     {"Date Pulled", 7200, "DatePulled", 8208, 1875, 2016},
    };
    Band& detail = def.detail;
    detail.height = 12240;
    for (const Entry& e : entries) {
        detail.items.push_back(
            ReportItem::label(QString::fromUtf8(e.caption), QRect(e.captionLeft, e.top, 1005, 285), fonts.bold825));
        detail.items.push_back(
            ReportItem::field(QString::fromUtf8(e.field), QRect(e.fieldLeft, e.top, e.fieldWidth, 285), fonts.plain));
    }
    detail.items.push_back(
        ReportItem::label(QStringLiteral("Notes"), QRect(288, 2448, 10080, 285), fonts.bold825, Align::Centre));
    detail.items.push_back(ReportItem::field(QStringLiteral("Notes"), QRect(288, 2736, 10080, 1296), fonts.plain));
    // Ruled writing lines every 288 from 4464 through 12240, the detail's height: (12240 - 4464) /
    // 288 = 27 steps, so 28 lines.
    for (int top = 4464; top <= 12240; top += 288)
        detail.items.push_back(ReportItem::hrule(288, top, 10080));

    // A 288-high band puts the footer text at 0.
    addPageFooter(def, 288, 10224, webAddress);
    return def;
}

ReportDefinition rptAddress(const QString& webAddress)
{
    // Both this caption and the header title carry the program's name from app::AppTitle.
    ReportDefinition def = newReport(QStringLiteral("rptAddress"), app::AppTitle() + QStringLiteral(" - Address List"),
                                     QPageLayout::Portrait, 10620);
    const Fonts fonts(def);

    Band& header = def.pageHeader;
    header.height = 1296;
    header.items.push_back(ReportItem::label(app::AppTitle() + QStringLiteral(" Address List"),
                                             QRect(2430, 0, 5760, 420), fonts.bold1425, Align::Centre));
    header.items.push_back(
        ReportItem::label(QStringLiteral("%i"), QRect(1728, 720, 7200, 435), fonts.bold12, Align::Centre));
    header.items.push_back(ReportItem::hrule(2145, 1296, 6330));

    struct Entry
    {
        const char* caption;
        int captionLeft, captionWidth;
        const char* field;
        int fieldLeft, fieldWidth, top;
    };
    // State / Province has a narrow 855 field and EMail a wide 5475 one; the phone numbers form a
    // second column starting at 6192.
    const Entry entries[] = {
        {"Full Name", 144, 1728, "FullName", 1872, 3885, 144},
        {"Address", 144, 1728, "Address", 1872, 3885, 576},
        {"City", 144, 1728, "City", 1872, 3885, 1008},
        {"State / Province", 144, 1728, "State", 1872, 855, 1440},
        {"Postal Code", 144, 1728, "Zip", 1872, 2445, 1872},
        {"EMail Address", 144, 1728, "EMail", 1872, 5475, 2304},
        {"Home Phone", 6192, 1440, "HPhone", 7632, 2736, 144},
        {"Cell Phone", 6192, 1440, "CPhone", 7632, 2736, 576},
        {"Work Phone", 6192, 1440, "WPhone", 7632, 2736, 1008},
    };
    Band& detail = def.detail;
    detail.height = 11814;
    for (const Entry& e : entries) {
        detail.items.push_back(ReportItem::label(QString::fromUtf8(e.caption),
                                                 QRect(e.captionLeft, e.top, e.captionWidth, 300), fonts.bold975));
        detail.items.push_back(ReportItem::field(QString::fromUtf8(e.field),
                                                 QRect(e.fieldLeft, e.top, e.fieldWidth, 300), fonts.plain975));
    }
    detail.items.push_back(ReportItem::hrule(144, 0, 10224));
    // Three single rules below the fields, then ruled lines every 432 from 4464 through 11808.
    // That is (11808 - 4464) / 432 = 17 steps, so 18 lines, all within the 11814 detail.
    for (int top : {3024, 3456, 3888})
        detail.items.push_back(ReportItem::hrule(144, top, 10224));
    for (int top = 4464; top <= 11808; top += 432)
        detail.items.push_back(ReportItem::hrule(144, top, 10230));

    addPageFooter(def, 435, 10224, webAddress);
    return def;
}

ReportDefinition reportDefinition(Report report, const QString& webAddress)
{
    switch (report) {
    case Report::TrapInventory:
        return rptTraps(webAddress);
    case Report::Catches:
        return rptCatches(webAddress);
    case Report::FurSales:
        return rptPelts(webAddress);
    case Report::AddressBook:
        return rptAddress(webAddress);
    }
    // An empty definition, returned only for a value outside the enum.
    return {};
}

} // namespace reports
