/*
 * Reads, saves and applies the appearance of printed reports. A table of keys, record members and
 * default texts drives loading, saving and access by key, so each setting is described in one
 * place. RepSetStyle prepares a report for a print job: printer and margins, banner and header
 * lines, fonts, lines and colours, then the logo, title, filter and identifier. Its helpers signal
 * trouble by throwing, and the public styling functions catch and report it, so callers see no
 * exception. Object names in the templates decide which setting applies to which object.
 */
#include "reports/ReportStyle.h"

#include "connection/BasePar.h"
#include "connection/Connection.h"
#include "platform/ui/Ui.h"
#include "reports/MarginLayout.h"
#include "reports/PrintJob.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <variant>

namespace reports {

using reporting::ObjectKind;
using reporting::Report;

namespace {

// ---- Numbers as the stored texts give them -----------------------------------------------------

// A whole number in the range, halves to the even neighbour; nothing when out of it.
template <typename Int>
std::optional<Int> roundedInto(double value)
{
    // Has to come first: a NaN compares false with both limits below and would otherwise reach the
    // cast.
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::nearbyint(value); // the default rounding mode: halves to even
    // Compared as doubles before the cast, because casting a value out of range is undefined. For
    // qint16, 2.5 gives 2, 3.5 gives 4 and 40000 gives nothing.
    if (whole < double(std::numeric_limits<Int>::min()) || whole > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(whole);
}

// A stored text as a number: blanks around it, a decimal point or comma; nothing for other text.
template <typename Int>
std::optional<Int> storedNumber(const QString &text)
{
    // The whole text has to be a number, unlike in leadingNumber: " 12,5 " is read as 12.5 and
    // rounded to 12, while "12a" gives nothing.
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? roundedInto<Int>(value) : std::nullopt;
}

// The number a text begins with, blanks skipped (0 when it begins with none).
double leadingNumber(const QString &text)
{
    // Scans by hand for blanks, one sign, digits and a point with more digits, then converts just
    // that stretch. " -12.5abc" gives -12.5. A comma or an exponent ends the number, so "1e5"
    // gives 1.
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        ++at;
    while (at < text.size() && text.at(at).isDigit())
        ++at;
    if (at < text.size() && text.at(at) == QLatin1Char('.'))
        for (++at; at < text.size() && text.at(at).isDigit(); ++at) {
        }
    bool ok = false;
    const double value = text.mid(start, at - start).toDouble(&ok);
    // A stretch with no digits, such as a lone "-", does not convert and counts as 0.
    return ok ? value : 0;
}

template <typename Int>
Int leadingWhole(const QString &text)
{
    // A number too large for the type also becomes 0: "70000" read as qint16 gives 0.
    return roundedInto<Int>(leadingNumber(text)).value_or(0);
}

// ---- The record's fields by key ----------------------------------------------------------------

using Member = std::variant<QString RepStyleRec::*, qint16 RepStyleRec::*, qint32 RepStyleRec::*>;

// Ties a stored key to its member in the record. The member's type, held in the variant, decides
// whether the stored text is taken as it is or converted to a number. The default is a text too,
// so it takes the same path as a stored value.
struct StyleField {
    const char *key;
    Member member;
    const char *defaultText;
};

// In the order of reading and saving.
const std::vector<StyleField> &styleFields()
{
    // RapStandard has to stay first: RepStyleSave writes the first key from that member and goes
    // through the others with mid(1). A new setting needs a row here to be read, saved and
    // reachable by key.
    static const std::vector<StyleField> fields = {
        {"RapStandard", &RepStyleRec::RapStandard, "1"},
        {"RapRamStyl", &RepStyleRec::RapRamStyl, "1"},
        {"RapRamGrub", &RepStyleRec::RapRamGrub, "0"},
        {"RapRamCien", &RepStyleRec::RapRamCien, "0"},
        {"RapRamKolLini", &RepStyleRec::RapRamKolLini, "0"},
        {"RapRamKolTla", &RepStyleRec::RapRamKolTla, "16777215"},
        {"RapLogoMiejsce", &RepStyleRec::RapLogoMiejsce, "Lewy"},
        {"RapLogoRamka", &RepStyleRec::RapLogoRamka, "0"},
        {"RapLogoKolRamki", &RepStyleRec::RapLogoKolRamki, "0"},
        {"RapLogoCien", &RepStyleRec::RapLogoCien, "0"},
        {"RapLinieStyl", &RepStyleRec::RapLinieStyl, "1"},
        {"RapLinieKolor", &RepStyleRec::RapLinieKolor, "0"},
        {"RapEleNaglowek", &RepStyleRec::RapEleNaglowek, ""},
        {"RapEleIdentRap", &RepStyleRec::RapEleIdentRap, ""},
        {"RapEleTytulRap", &RepStyleRec::RapEleTytulRap, ""},
        {"RapElePodtytul", &RepStyleRec::RapElePodtytul, ""},
        {"RapEleFiltrRap", &RepStyleRec::RapEleFiltrRap, ""},
        {"RapEleNagKolum", &RepStyleRec::RapEleNagKolum, ""},
        {"RapElePoleText", &RepStyleRec::RapElePoleText, ""},
        {"RapElePoleNume", &RepStyleRec::RapElePoleNume, ""},
        {"RapElePoleData", &RepStyleRec::RapElePoleData, ""},
        {"RapElePoleSuma", &RepStyleRec::RapElePoleSuma, ""},
        {"RapElePoleUwag", &RepStyleRec::RapElePoleUwag, ""},
        {"RapElePoleOpis", &RepStyleRec::RapElePoleOpis, ""},
        {"RapElePoleInne", &RepStyleRec::RapElePoleInne, ""},
    };
    return fields;
}

const StyleField *fieldOf(const QString &key)
{
    // Exact, case-sensitive comparison. The pointer returned stays valid because the table is
    // static.
    for (const StyleField &field : styleFields())
        if (key == QLatin1String(field.key))
            return &field;
    return nullptr;
}

// ---- Report objects ------------------------------------------------------------------------------

// The layer's summaries and special values are fields of the report as the style sees them.
bool isFieldOrText(const reporting::ReportObject &object)
{
    switch (object.Kind) {
    case ObjectKind::Field:
    case ObjectKind::Text:
    case ObjectKind::Summary:
    case ObjectKind::Special:
        return true;
    default:
        return false;
    }
}

bool isLineOrBox(const reporting::ReportObject &object)
{
    return object.Kind == ObjectKind::Line || object.Kind == ObjectKind::Box;
}

bool isHeaderObject(const reporting::ReportObject &object)
{
    // The prefix covers the lines nagRap1 to nagRap6 that setHeaderLines fills, and any other text
    // named the same way.
    return isFieldOrText(object) && object.Name.startsWith(QLatin1String("nag"));
}

// A line style the report knows; any other number fails as the report component refuses it.
reporting::LineStyle lineStyle(int value)
{
    // The exception ends the styling in progress and is reported by the nearest handler, in
    // RapSetElement or in RepSetStyle.
    if (value < 0 || value > int(reporting::LineStyle::Dot))
        throw std::invalid_argument("no such line style");
    return reporting::LineStyle(value);
}

void setColor(reporting::WinColor &target, qint32 color)
{
    // kKeepColor stands for "no colour chosen" and leaves the template's own colour in place.
    if (color != kKeepColor)
        target = color;
}

// Used as the left edge of header texts and of a logo moved to the left, and also as the gap
// between the two.
constexpr double kHeaderLeft = 120;
constexpr double kLogoInsideBanner = 115;

void styleHeaderFrame(reporting::ReportObject &box, const RepStyleRec &style)
{
    box.LineStyle = lineStyle(style.RapRamStyl);
    box.HasDropShadow = style.RapRamCien != 0;
    setColor(box.LineColor, style.RapRamKolLini);
    // The thickness applies to a single line only; with another style the box keeps the thickness
    // of the template.
    if (box.LineStyle == reporting::LineStyle::Single)
        box.LineThickness = style.RapRamGrub;
    setColor(box.FillColor, style.RapRamKolTla);
}

void styleLine(reporting::ReportObject &line, const RepStyleRec &style)
{
    setColor(line.LineColor, style.RapLinieKolor);
    // Zero or less hides the line altogether; a positive number is checked by lineStyle.
    if (style.RapLinieStyl > 0)
        line.LineStyle = lineStyle(style.RapLinieStyl);
    else
        line.Suppress = true;
}

void styleBorders(reporting::ReportObject &object, const RepStyleRec &style)
{
    setColor(object.BorderColor, style.RapLinieKolor);
    for (reporting::LineStyle *side :
         {&object.BottomLineStyle, &object.TopLineStyle, &object.LeftLineStyle, &object.RightLineStyle})
        if (*side != reporting::LineStyle::None)
            *side = lineStyle(style.RapLinieStyl);
}

void styleText(reporting::ReportObject &object, const RepStyleRec &style, bool headerAtLeft)
{
    RapElementFont(object, styleValue(style, elementKeyFor(object.Name)));
    // Only the position changes here. The flag is set when no logo stands at the left, so header
    // texts can start at the edge.
    if (headerAtLeft && object.Name.startsWith(QLatin1String("nag")))
        object.Left = kHeaderLeft;
    styleBorders(object, style);
}

// ---- The steps of RepSetStyle -------------------------------------------------------------------

// The job's printer selected for the report, landscape paper when the code holds "<->".
void selectPrinter(Report &report, const QString &printer, const QString &paper)
{
    report.SelectPrinter(QString(), printer, QString());
    report.PaperOrientation = paper.contains(QLatin1String("<->")) ? 2 : 1;
}

// The margins the margins dialog shows for the printer and paper are those printed: the standard
// ones, or those saved, kept inside what the printer prints and the template leaves on the paper.
void applyMargins(Report &report, const QString &paper, const PageSetup &page)
{
    // The page width is asked of the report, so the printer and the orientation must already be
    // set.
    const PageMargins margins = printedMargins(report.pageSize().width(), templateWidth(paper), page.leastMargin,
                                               page.top, page.bottom, page.left);
    report.LeftMargin = margins.left;
    report.RightMargin = margins.right;
    report.TopMargin = margins.top;
    report.BottomMargin = margins.bottom;
}

void setHeaderLines(Report &report, const QStringList &header)
{
    for (int n = 1; n <= 5; ++n)
        if (header.size() > n)
            report.strictObject(QStringLiteral("nagRap%1").arg(n)).SetText(header.at(n));
    if (header.size() > 6)
        report.object(QStringLiteral("nagRap6")).SetText(header.at(6)); // a template may lack it
    // Guards the at() calls below, which need indexes 1 to 3 to exist.
    if (header.size() < 4)
        throw std::out_of_range("the header has fewer than three lines");
    // The whole section is hidden when the three company lines are empty. Nothing is trimmed, so a
    // line holding just blanks keeps the section on the page.
    if ((header.at(1) + header.at(2) + header.at(3)).isEmpty()) {
        reporting::Section *section = report.section(QStringLiteral("Section2"));
        if (!section)
            throw std::out_of_range("no section Section2");
        section->Suppress = true;
    }
}

// Each object of kind field, text, line or box, section by section.
template <typename Visit>
void walkObjects(Report &report, Visit visit)
{
    // The visitor gets each object by reference and may change it. An exception it throws ends the
    // walk, leaving the objects already visited changed.
    for (const auto &section : report.Sections())
        for (const auto &object : section->ReportObjects)
            visit(*object);
}

// The logo in the left corner: a template that draws it in the right half has it moved to the
// left edge, and the company header lines of its section that would start under it, and any other
// text it would cover, start beside it instead, keeping their right ends. A template that draws it
// at the left keeps its design.
void logoAtLeft(Report &report, reporting::ReportObject &logo)
{
    for (const auto &section : report.Sections()) {
        const auto &objects = section->ReportObjects;
        // Objects are compared by address, to find the section that owns this very logo.
        const bool holdsLogo =
            std::any_of(objects.begin(), objects.end(), [&](const auto &object) { return object.get() == &logo; });
        // Judged by the logo's centre: at left 7000 and 2000 wide in a section of 10000, the
        // centre 8000 lies beyond 5000 and the logo is moved.
        if (!holdsLogo || logo.Left + logo.Width / 2 <= section->Width / 2)
            continue;
        // The logo goes first, since the space for the texts is measured from its new place. A
        // logo 2000 wide then ends at 2120, and the texts start at 2240.
        logo.Left = kHeaderLeft;
        const double beside = logo.Right() + kHeaderLeft;
        // Tests vertical overlap only; the horizontal side is settled by the comparison with
        // `beside`. Edges that merely touch do not count as covered.
        const auto covered = [&](const reporting::ReportObject &object) {
            return isFieldOrText(object) && object.Top < logo.Bottom() && object.Bottom() > logo.Top;
        };
        for (const auto &object : objects) {
            // Header texts move whatever their height on the page, so that they stay aligned with
            // each other; other texts move only when the logo would cover them.
            if (object->Left >= beside || !(isHeaderObject(*object) || covered(*object)))
                continue;
            // Noted before Left changes, because the right end is computed from it. A text from
            // 1000 to 4000 moved to 2240 becomes 1760 wide; one that ended before 2240 gets width
            // 0 and not a negative one.
            const double right = object->Right();
            object->Left = beside;
            object->Width = std::max(0.0, right - beside);
        }
    }
}

void placeLogo(Report &report, const RepStyleRec &style, const QByteArray &picture, bool bezlogo)
{
    reporting::ReportObject &logo = report.strictObject(QStringLiteral("picLogo"));
    // No place chosen, or a job without logo: the object is hidden and its frame, colour and
    // position no longer matter.
    if (style.RapLogoMiejsce.isEmpty() || bezlogo) {
        logo.Suppress = true;
        return;
    }
    report.Logo = picture;
    // Without a picture the header texts take the free space at the left. The function goes on,
    // but the hidden logo is not moved to the left below.
    if (report.Logo.isEmpty()) {
        RapWithoutLogo(report);
        logo.Suppress = true;
    }
    setColor(logo.BorderColor, style.RapLogoKolRamki);
    logo.HasDropShadow = style.RapLogoCien != 0;
    const reporting::LineStyle frame = lineStyle(style.RapLogoRamka);
    logo.BottomLineStyle = frame;
    logo.TopLineStyle = frame;
    logo.LeftLineStyle = frame;
    logo.RightLineStyle = frame;
    if (style.RapLogoMiejsce == QLatin1String("Prawy")) {
        const reporting::ReportObject &banner = report.strictObject(QStringLiteral("rapPakiet"));
        // Aligns the logo's right end 115 inside that of the banner. With a banner at 120 that is
        // 10000 wide and a logo of 2000, the left edge is 120 + 10000 - 2000 - 115 = 8005.
        logo.Left = banner.Left + banner.Width - logo.Width - kLogoInsideBanner;
    } else if (!logo.Suppress) {
        // Reached for any place other than "Prawy", and only while the logo is shown.
        logoAtLeft(report, logo);
    }
}

} // namespace

// ---- The record ------------------------------------------------------------------------------------

RepStyleRec &RepStyleCurrent()
{
    static RepStyleRec style; // RapStandard empty: not read yet
    return style;
}

QStringList styleKeys()
{
    QStringList keys;
    for (const StyleField &field : styleFields())
        keys << QLatin1String(field.key);
    return keys;
}

QString styleValue(const RepStyleRec &style, const QString &key)
{
    // An unknown key gives the empty text, which RapElementFont takes as "leave the object alone".
    const StyleField *field = fieldOf(key);
    if (!field)
        return {};
    return std::visit(
        [&style](auto member) {
            // Resolved at compile time for each member type. Both branches have to return a
            // QString, as std::visit needs one result type for all alternatives.
            if constexpr (std::is_same_v<decltype(member), QString RepStyleRec::*>)
                return style.*member;
            else
                return QString::number(style.*member);
        },
        field->member);
}

bool setStyleValue(RepStyleRec &style, const QString &key, const QString &text)
{
    // False means an unknown key or a text that is no number in the member's range; the member
    // then keeps its earlier value. For a qint16 member "40000" is refused. Text members take any
    // text.
    const StyleField *field = fieldOf(key);
    if (!field)
        return false;
    return std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(style.*member)>;
            if constexpr (std::is_same_v<Value, QString>) {
                style.*member = text;
                return true;
            } else {
                const std::optional<Value> number = storedNumber<Value>(text);
                if (number)
                    style.*member = *number;
                return number.has_value();
            }
        },
        field->member);
}

namespace {

// Each field from its key's stored text.
void readStyle(RepStyleRec &style, const std::function<QString(const QString &key, const QString &defaultText)> &stored)
{
    // `stored` supplies the text for a key, or the default given. The result of setStyleValue is
    // not looked at, so a number that cannot be read leaves its member as it was and the other
    // settings are still read.
    for (const StyleField &field : styleFields()) {
        const QString key = QLatin1String(field.key);
        setStyleValue(style, key, stored(key, QString::fromLatin1(field.defaultText)));
    }
}

} // namespace

void RepStyleRead(RepStyleRec &style)
{
    db::Database &database = connection::BaseCurrent();
    readStyle(style, [&database](const QString &key, const QString &defaultText) {
        return connection::BaseParRead(database, key, defaultText);
    });
}

void RepStyleStored(db::Database &database, RepStyleRec &style)
{
    // Same reading as RepStyleRead, but from the database the caller passes and through
    // BaseParValue.
    readStyle(style, [&database](const QString &key, const QString &defaultText) {
        return connection::BaseParValue(database, key, defaultText);
    });
}

void RepStyleSave(RepStyleRec &style)
{
    ui::HourglassGuard hourglass;
    db::Database &database = connection::BaseCurrent();
    const QStringList keys = styleKeys();
    connection::BaseParSave(database, keys.first(), style.RapStandard);
    // The other settings are written only when RapStandard reads as 0, the choice of an own style.
    // With "1" they stay in the database untouched, so the own style is still there when the user
    // returns to it. A text that is no number also ends the saving here.
    if (storedNumber<qint64>(style.RapStandard) != std::optional<qint64>(0))
        return;
    for (const QString &key : keys.mid(1))
        connection::BaseParSave(database, key, styleValue(style, key));
}

// ---- Elements ------------------------------------------------------------------------------------

const std::vector<StyleElement> &styleElements()
{
    // The keys have to match those in styleFields, since elementStyle finds the member through
    // them. The thirteen rows cover each "RapEle" key of that table.
    static const std::vector<StyleElement> elements = {
        {"RapEleNaglowek", "Nagłówek raportu"},
        {"RapEleNagKolum", "Nagłowki kolumn"},
        {"RapElePoleText", "Pola tekstowe tabeli"},
        {"RapElePoleNume", "Pola liczbowe tabeli"},
        {"RapElePoleData", "Pola daty tabeli"},
        {"RapElePoleSuma", "Pola sum"},
        {"RapElePoleUwag", "Pola uwag"},
        {"RapElePoleOpis", "Opisy pól"},
        {"RapEleTytulRap", "Tytuł raportu"},
        {"RapElePodtytul", "Podtytuł raportu"},
        {"RapEleFiltrRap", "Filtr - warunek"},
        {"RapEleIdentRap", "Identyfikator raportu"},
        {"RapElePoleInne", "Pola, teksty inne"},
    };
    return elements;
}

QString elementKeyFor(const QString &objectName)
{
    // The prefixes all have three letters and differ from each other, so their order does not
    // matter. "nagRap1" gives "RapEleNaglowek"; the comparison is case-sensitive.
    static const std::pair<const char *, const char *> prefixes[] = {
        {"nag", "RapEleNaglowek"}, {"kol", "RapEleNagKolum"}, {"txt", "RapElePoleText"}, {"num", "RapElePoleNume"},
        {"dat", "RapElePoleData"}, {"sum", "RapElePoleSuma"}, {"uwa", "RapElePoleUwag"}, {"opi", "RapElePoleOpis"},
        {"tyt", "RapEleTytulRap"}, {"pty", "RapElePodtytul"},
    };
    for (const auto &[prefix, key] : prefixes)
        if (objectName.startsWith(QLatin1String(prefix)))
            return QLatin1String(key);
    if (objectName == QLatin1String("rapFiltr"))
        return QStringLiteral("RapEleFiltrRap");
    if (objectName == QLatin1String("rapIdent"))
        return QStringLiteral("RapEleIdentRap");
    // Whatever matches neither a prefix nor one of the two full names, "rapPakiet" for example,
    // gets the style for other texts.
    return QStringLiteral("RapElePoleInne");
}

QString *elementStyle(RepStyleRec &style, const QString &key)
{
    const StyleField *field = fieldOf(key);
    // The prefix test protects std::get below, which throws for a member that is not a QString.
    // Keys starting with "RapEle" therefore have to stand for text members. The pointer goes into
    // `style` and lives as long as it does.
    if (!field || !key.startsWith(QLatin1String("RapEle")))
        return nullptr;
    return &(style.*std::get<QString RepStyleRec::*>(field->member));
}

namespace {

ElementParts splitElement(const QString &style, bool stopWithoutComma)
{
    ElementParts parts;
    QString rest = style;
    // Bold, italic and underline come in this order, each up to the next comma, and the rest is
    // the colour: "1,0,1,255" gives 1, 0, 1 and 255.
    for (int *flag : {&parts.bold, &parts.italic, &parts.underline}) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            // The two callers differ here on short texts. For "1,0" both take bold as 1; the
            // editor then stops with the other parts at their defaults, while printing skips the
            // missing flags and reads the remaining "0" as the colour.
            if (stopWithoutComma)
                return parts;
            continue;
        }
        *flag = leadingWhole<qint16>(rest.left(comma));
        rest = rest.mid(comma + 1);
    }
    parts.color = leadingWhole<qint32>(rest);
    return parts;
}

} // namespace

ElementParts splitForPrint(const QString &style)
{
    return splitElement(style, false);
}

ElementParts splitForEditor(const QString &style)
{
    return splitElement(style, true);
}

QString joinElement(const ElementParts &parts)
{
    // The same order that splitElement reads, so the parts survive being stored and split again.
    return QStringLiteral("%1,%2,%3,%4").arg(parts.bold).arg(parts.italic).arg(parts.underline).arg(parts.color);
}

// ---- Styling -------------------------------------------------------------------------------------

QString bannerText()
{
    return QStringLiteral("Kalvor ") + shell::programTitle() + QStringLiteral(" - ") + shell::StronaProgramu();
}

void RapElementFont(reporting::ReportObject &object, const QString &style)
{
    // An empty style leaves the template's font and colour untouched.
    if (style.isEmpty())
        return;
    const ElementParts parts = splitForPrint(style);
    setColor(object.TextColor, parts.color);
    // Only exactly 1 switches an attribute on. Any other number switches it off, even where the
    // template has it on.
    object.Font.bold = parts.bold == 1;
    object.Font.italic = parts.italic == 1;
    object.Font.underline = parts.underline == 1;
}

void RapWithoutLogo(Report &report)
{
    try {
        walkObjects(report, [](reporting::ReportObject &object) {
            // Only the left edge changes; the width stays, unlike in logoAtLeft, where the right
            // end is kept.
            if (isHeaderObject(object))
                object.Left = kHeaderLeft;
        });
    } catch (...) {
        // Caught here so that the caller's remaining steps still run.
        shell::ErrorReport(QStringLiteral("RapWithoutLogo"));
    }
}

void RapSetElement(Report &report, const RepStyleRec &style, bool bezlogo)
{
    // True when the left corner is free: the logo stands at the right, has no place, or is left
    // out for this job.
    const bool headerAtLeft =
        style.RapLogoMiejsce == QLatin1String("Prawy") || style.RapLogoMiejsce.isEmpty() || bezlogo;
    try {
        walkObjects(report, [&](reporting::ReportObject &object) {
            if (isLineOrBox(object)) {
                // The frame around the header has settings of its own; other lines and boxes share
                // the line settings.
                if (object.Name == QLatin1String("boxNaglowek"))
                    styleHeaderFrame(object, style);
                else
                    styleLine(object, style);
            } else if (isFieldOrText(object)) {
                styleText(object, style, headerAtLeft);
            }
        });
    } catch (...) {
        // Objects after the failing one keep the template's look, and RepSetStyle carries on with
        // the logo and the texts.
        shell::ErrorReport(QStringLiteral("RapSetElement"));
    }
}

void RepSetStyle(Report &report, RepStyleRec &style, const PrintJob &job, const QStringList &header,
                 const QString &filter)
{
    try {
        // Printer and orientation come first because applyMargins works from the page size they
        // lead to. If a step throws, the later ones are skipped and the report keeps what was set
        // so far.
        selectPrinter(report, job.printer, job.paper);
        applyMargins(report, job.paper, job.page);
        report.strictObject(QStringLiteral("rapPakiet")).SetText(job.banner);
        setHeaderLines(report, header);
        if (style.RapStandard == QLatin1String("0")) {
            RapSetElement(report, style, job.bezlogo);
        } else {
            // The standard style has its logo at the left. This is written into the caller's
            // record and has to happen before placeLogo, which reads it.
            style.RapLogoMiejsce = QStringLiteral("Lewy");
            if (job.bezlogo)
                RapWithoutLogo(report);
        }
        placeLogo(report, style, job.logo, job.bezlogo);
        report.ReportComments = job.title;
        // The object is looked up only when there is a text for it, so a template need not have it
        // for a printout without a filter. The same holds for the identifier below.
        if (!filter.isEmpty())
            report.strictObject(QStringLiteral("rapFiltr")).SetText(filter);
        if (!job.ident.isEmpty())
            report.strictObject(QStringLiteral("rapIdent")).SetText(job.ident);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("RepSetStyle"));
    }
}

} // namespace reports
